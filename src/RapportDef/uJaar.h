#pragma once
// A box for a year. Digits, "+" and the marks of a number or a calculation
// can be typed, four characters at most (no letters). On
// leaving, "+N" counts N years on from StartJaar (or from this year when it
// is 0), two digits get this century in front, and anything but "0" or four
// digits is refused with a message while the focus stays in the box.

#include "RapportDef/uTextBase.h"
#include "platform/ado/Variant.h"

#include <QDate>

#include <cstdint>
#include <functional>

class uJaar : public uTextBase {
public:
    explicit uJaar(QWidget* parent = nullptr);

    // -1: no relative entry; 0: relative to this year; else the base year.
    std::int16_t StartJaar = -1;
    // Where "this year" comes from.
    std::function<QDate()> Vandaag = [] { return QDate::currentDate(); };

    ado::Variant Text() const;
    void SetText(const ado::Variant& value);

    // Raised on leaving with an accepted year.
    std::function<void(std::int16_t nJaar)> Change;

protected:
    bool HandleKey(QKeyEvent& event) override;
    bool CheckLeaving() override;

private:
    QString Completed(QString text) const;
};

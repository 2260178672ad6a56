#pragma once
// A box for a whole number: anything can be typed; on leaving, Change reports
// the text as a 16-bit number (halves to the even neighbour).

#include "RapportDef/uTextBase.h"

#include <cstdint>
#include <functional>
#include <string>

class uInteger : public uTextBase {
public:
    explicit uInteger(QWidget* parent = nullptr);

    std::string Text() const { return Box().text().toStdString(); }
    void SetText(const std::string& text) { Box().setText(QString::fromStdString(text)); }

    // Raised on leaving when the box holds a number within 16 bits; an empty
    // box or other text raises nothing, and the focus moves on all the same.
    std::function<void(std::int16_t nWaarde)> Change;

protected:
    bool CheckLeaving() override;
};

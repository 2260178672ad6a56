#pragma once
// A box for a percentage: digits, "-" and the decimal separator can be typed;
// a typed point or comma becomes the separator of the user's notation.

#include "RapportDef/uTextBase.h"

class uPercentage : public uTextBase {
public:
    explicit uPercentage(QWidget* parent = nullptr);

    // 0 for an empty box or a text that is no number.
    double Value() const;
    void SetValue(double value);

protected:
    bool HandleKey(QKeyEvent& event) override;
    // A text that is no number is refused with a message, so that it is
    // never taken for 0 unseen.
    bool CheckLeaving() override;
};

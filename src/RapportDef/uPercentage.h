#pragma once
// A box for a percentage: digits, "-", a point and a comma can be typed, read
// in the user's notation as every number box reads them.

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

#pragma once
// A box for a time of day: a value set is shown as "HH:MM"; what the user
// types comes back as typed, unchecked.

#include "RapportDef/uTextBase.h"
#include "platform/ado/Variant.h"

class uTijd : public uTextBase {
public:
    explicit uTijd(QWidget* parent = nullptr) : uTextBase(parent, 975, 285) {}

    ado::Variant Text() const { return Box().text().toStdString(); }
    // A value that is no time is shown as its text.
    void SetText(const ado::Variant& value);
};

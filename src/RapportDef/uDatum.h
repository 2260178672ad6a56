#pragma once
// A box for a date: a value set is shown as "DD-MM-YYYY"; what the user types
// comes back as typed, unchecked.

#include "RapportDef/uTextBase.h"
#include "platform/ado/Variant.h"

class uDatum : public uTextBase {
public:
    explicit uDatum(QWidget* parent = nullptr) : uTextBase(parent, 975, 285) {}

    ado::Variant Text() const { return Box().text().toStdString(); }
    // A value that is no date is shown as its text.
    void SetText(const ado::Variant& value);
};

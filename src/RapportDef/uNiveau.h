#pragma once
// The levels to print: one check box per level. The last two rows added (the
// sort codes) take part in the value but are not shown.

#include "RapportDef/uCheckLijst.h"

#include <string>

class uNiveau : public uCheckLijst {
public:
    explicit uNiveau(QWidget* parent = nullptr);

    void AddNiveau(const std::string& sNaam);
    float Value() const { return float(Sum()); }
    void SetValue(float value) { SetBits(value); }
    // True when a row from the fourth added on is set, hidden rows included.
    bool fnbHogerNiveauGeselecteerd() const;

protected:
    void Arranged() override;
};

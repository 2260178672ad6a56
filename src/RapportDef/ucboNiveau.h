#pragma once
// A level picked from a list of names, each carrying its level number.

#include "RapportDef/uComboBase.h"

#include <cstdint>
#include <string>

class ucboNiveau : public uComboBase {
public:
    explicit ucboNiveau(QWidget* parent = nullptr) : uComboBase(parent, 2295, false) {}

    void Add(const std::string& sNaam, std::int16_t nNiveau);
    void Clear() { Combo().clear(); }
    // The level of the chosen entry, 0 when none is chosen.
    std::int16_t Niveau() const;
    // Chooses the first entry of that level; without one the choice stays.
    void SetNiveau(std::int16_t nNiveau);
};

#pragma once
// One report column of a run: which value it shows (KolID), whether it is
// printed, its heading, alignment (1 left, 2 centred, 3 right), width and left
// edge in twips.

#include <cstdint>
#include <string>

struct clsRapportAfdrKolom {
    std::int16_t ID = 0;
    std::int16_t KolID = 0;
    bool Enabled = false;
    std::string Caption;
    std::int32_t Uitlijnen = 0;
    std::int32_t Breedte = 0;
    std::int32_t Links = 0;
    // Left-aligned text after a column of right-aligned or centred text
    // starts this far in, so that the two never run together.
    std::int32_t Voorloop = 0;
};

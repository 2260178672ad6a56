#pragma once
// One print style of a report definition, as read from a style row's
// appearance string.

#include <string>

struct cAfdrFont {
    std::string Lettertype;      // font name
    float Lettergrootte = 0.0f;  // points
    bool Vet = false;
    bool Cursief = false;
    bool Onderstreept = false;
    long Kleur = 0;  // colour number as stored: red in the low byte
};

#pragma once
// The controls of this library are laid out in twips, as their stored sizes
// and the report definitions are; these turn twips into the screen's pixels
// and back.

namespace RapportTwips {

int ToPixelsX(double twips);
int ToPixelsY(double twips);
double ToTwipsX(int pixels);
double ToTwipsY(int pixels);

}  // namespace RapportTwips

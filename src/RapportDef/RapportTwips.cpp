/*
 * Converts by the screen's twips per pixel, with separate factors for the two directions;
 * std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
 */
#include "RapportDef/RapportTwips.h"

#include "platform/printer/PrintSurface.h"

#include <cmath>

namespace RapportTwips {

int ToPixelsX(double twips) { return int(std::lround(twips / printer::PrintSurface::TwipsPerPixelX())); }
int ToPixelsY(double twips) { return int(std::lround(twips / printer::PrintSurface::TwipsPerPixelY())); }
double ToTwipsX(int pixels) { return pixels * printer::PrintSurface::TwipsPerPixelX(); }
double ToTwipsY(int pixels) { return pixels * printer::PrintSurface::TwipsPerPixelY(); }

}  // namespace RapportTwips

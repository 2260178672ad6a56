#pragma once
// Places and sizes are stored in twips (1440 to the inch), so that stored
// window positions mean the same on every screen. This converts them to the
// pixels of the screen the program runs on and back.

namespace Twips {

double PerPixel();  // twips per pixel of the primary screen (15 at 96 dpi)
int ToPixels(double twips);
long FromPixels(double pixels);  // to the nearest whole twip

}  // namespace Twips

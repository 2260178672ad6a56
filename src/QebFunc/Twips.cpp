/*
 * Converts between twips and pixels through PerPixel: at 120 dpi that is 12, so 100 twips become 8
 * pixels.
 */
#include "QebFunc/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Twips {

double PerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen or a positive dpi, 96 applies.
    const double dpi = screen && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / dpi;
}

int ToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / PerPixel()));
}

long FromPixels(double pixels)
{
    return std::lround(pixels * PerPixel());
}

}  // namespace Twips

#pragma once
// The numbers through which the program talks to its print surface: colours
// as it stores them, pen and fill styles, orientations, duplex modes, paper
// codes and the preview's zoom modes. The values are those the program's
// report definitions and report code have always used, so they are fixed.

#include <QColor>

#include <cstdint>

namespace printer {

// Colours are the numbers the program stores: 0x00BBGGRR, red in the low byte.
using Color = std::uint32_t;

inline QColor ToQColor(Color color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

inline Color FromQColor(const QColor& color)
{
    return Color(color.red()) | (Color(color.green()) << 8) | (Color(color.blue()) << 16);
}

// How lines and the outlines of rectangles are drawn (PenStyle).
enum PenStyle : int {
    penSolid = 0,
    penDash = 1,
    penDot = 2,
    penDashDot = 3,
    penDashDotDot = 4,
    penTransparent = 5,
    penInsideSolid = 6,
};

// How rectangles are filled (BrushStyle): 0 solid in the brush colour,
// 1 not filled, the others hatched.
enum BrushStyle : int {
    brushSolid = 0,
    brushTransparent = 1,
    brushHorizontal = 2,
    brushVertical = 3,
    brushUpwardDiagonal = 4,
    brushDownwardDiagonal = 5,
    brushCross = 6,
    brushDiagonalCross = 7,
};

enum Orientation : int { orPortrait = 0, orLandscape = 1 };

// The printer's duplex setting, with the numbers printers have always used.
enum Duplex : int { dupSimplex = 1, dupLongEdge = 2, dupShortEdge = 3 };

// Paper sizes are the printers' paper codes (9 is A4); a few that the program names.
enum PaperCode : int { paperLetter = 1, paperA3 = 8, paperA4 = 9, paperA5 = 11, paperUser = 256 };

// How the preview sizes the page it shows (ZoomMode).
enum ZoomMode : int {
    zoomPercentage = 0,  // Zoom percent of the page's true size on screen
    zoomPageWidth = 1,   // the page's width fills the view
    zoomWholePage = 2,   // the whole page fits in the view
};

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;

}  // namespace printer

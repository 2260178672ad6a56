#pragma once
// Fonts in the print surface's own unit. A page is laid out in twips whatever
// it is later drawn on (screen, paper, PDF), so a font is made with its size in
// twips as its pixel size: text then measures the same on every device and
// without a screen. The fonts that stored reports name (Arial and its kin) are
// served by their metric-compatible Liberation faces, so widths match the
// widths the reports were laid out for.

#include <QFont>
#include <QString>

class QPaintDevice;

namespace printer {

struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const FontSpec&) const = default;
};

namespace TwipsFont {

// The font for `spec`, sized in twips (1 point = 20 twips).
QFont Make(const FontSpec& spec);

// Width of the text's widest line and height of its lines, in twips.
double TextWidth(const QFont& font, const QString& text);
double TextHeight(const QFont& font, const QString& text);

// A device with 1440 dots per inch: formatted text laid out on it measures in
// twips, with point sizes as the document gives them.
QPaintDevice& LayoutDevice();

}  // namespace TwipsFont

}  // namespace printer

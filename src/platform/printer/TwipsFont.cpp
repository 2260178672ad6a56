/*
 * Makes fonts whose pixel is one twip and measures plain text with them. Make registers the
 * substitute faces before it builds a font, so a font should come from there for its widths to
 * hold. TextWidth and TextHeight split a text into lines in the same way, so both see the same
 * line breaks. LayoutDevice serves formatted text, which carries point sizes instead.
 */
#include "platform/printer/TwipsFont.h"

#include "platform/printer/PrintTypes.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace printer::TwipsFont {

namespace {

// Reports name the common Windows faces; the Liberation faces have the same
// widths, so a text wraps and cuts where it always did.
void SubstituteMetricCompatibleFaces()
{
    // The initialiser of a static runs once, so the table is filled a single time however many
    // fonts are made.
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Arial Narrow"),
                                  QStringLiteral("Liberation Sans Narrow"));
        return true;
    }();
    (void)done;
}

QStringList Lines(const QString& text)
{
    QString lines = text;
    // CR LF goes first: the other way round, "a\r\nb" would become three lines instead of two.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    return lines.split(QChar('\n'));
}

}  // namespace

QFont Make(const FontSpec& spec)
{
    SubstituteMetricCompatibleFaces();
    QFont font(spec.name);
    // 10 points become 200 pixels. The lower bound of 1 is there because Qt rejects a pixel size
    // of zero or less.
    font.setPixelSize(std::max(1, int(std::lround(spec.size * kTwipsPerPoint))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikethru);
    // Outlines without hinting: the same advances at every scale it is drawn at.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

double TextWidth(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : Lines(text))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

double TextHeight(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    const auto lines = Lines(text).size();
    // Three lines measure one height plus two line spacings. An empty text still splits into one
    // line, so it is one line high though its width is 0.
    return metrics.height() + double(lines - 1) * metrics.lineSpacing();
}

QPaintDevice& LayoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage takes its resolution per metre: 1440 / 0.0254 gives 56693, which is 1440 per inch
        // again after rounding.
        const int dotsPerMeter = int(std::lround(kTwipsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

}  // namespace printer::TwipsFont

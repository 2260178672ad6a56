#pragma once
// What a page of a print document holds: the drawing commands in the order
// they were given, each with everything it needs to be drawn again (on the
// preview, on paper or into a PDF). Positions and sizes are twips from the
// page's top-left corner.

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <variant>

class QTextDocument;

namespace printer {

// One line of text whose top-left corner is `topLeft`.
struct TextCommand {
    QPointF topLeft;
    QString text;
    QFont font;    // sized in twips, see TwipsFont
    QColor color;
};

struct LineCommand {
    QLineF line;
    QPen pen;      // width in twips
};

struct RectangleCommand {
    QRectF rect;
    QPen pen;
    QBrush brush;
};

// A picture stretched into `rect`.
struct PictureCommand {
    QRectF rect;
    QImage image;
};

// Formatted text laid out at `width` twips (its own width when 0), drawn from
// `topLeft` and clipped to `height` twips when that is above 0.
struct RichTextCommand {
    QPointF topLeft;
    double width = 0;
    double height = 0;
    std::shared_ptr<QTextDocument> document;  // laid out on TwipsFont::LayoutDevice
};

using PageCommand =
    std::variant<TextCommand, LineCommand, RectangleCommand, PictureCommand, RichTextCommand>;

}  // namespace printer

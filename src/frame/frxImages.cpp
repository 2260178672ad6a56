/*
 * Paints the program's small pictures in code and hands them out through one shared holder. The
 * first call of Instance runs the constructor, which goes through three tables of drawings; Fill
 * turns each row into a pixmap of the list's own image size and adds it under its key. Draw picks
 * the outline by shape and leaves letters and marks to DrawSign. The logo is painted apart from
 * the lists, at the end of that same constructor.
 */
#include "frame/frxImages.h"

#include "frame/ProgramNames.h"

#include <QFont>
#include <QPainter>

#include <initializer_list>

namespace {

enum class Shape { Badge, Box, Round, Empty };

// One picture: a coloured badge with a sign on it, a check box or an option
// button in a state, or nothing.
struct Drawing {
    const char* key;
    Shape shape;
    QColor colour;
    // UTF-8 text, empty for no sign. For Round it is never written out; only whether it is empty
    // counts.
    const char* sign;
};

void DrawSign(QPainter& painter, const QRect& area, const char* sign, const QColor& colour)
{
    if (!sign || !*sign) return;
    QFont font = painter.font();
    // Follows the height of the area: a 16-pixel picture has an area 14 high, and 14 * 9 / 16
    // gives 7 pixels in whole numbers.
    font.setPixelSize(area.height() * 9 / 16);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, QString::fromUtf8(sign));
}

QPixmap Draw(const Drawing& drawing, QSize size)
{
    QPixmap picture(size);
    // A new pixmap's pixels are undefined until filled. For Empty this fill is the whole picture,
    // so its key still yields an image of the normal size.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel stays free on each side, because the outline and its smoothing reach past the
    // rectangle: 16 by 16 leaves 14 by 14.
    const QRect area(QPoint(1, 1), size - QSize(2, 2));
    switch (drawing.shape) {
    case Shape::Badge:
        painter.setPen(drawing.colour.darker(140));
        painter.setBrush(drawing.colour);
        painter.drawRoundedRect(area, 3, 3);
        DrawSign(painter, area, drawing.sign, Qt::white);
        break;
    case Shape::Box:
        painter.setPen(Qt::darkGray);
        painter.setBrush(Qt::white);
        painter.drawRect(area.adjusted(1, 1, -1, -1));
        DrawSign(painter, area, drawing.sign, drawing.colour);
        break;
    case Shape::Round:
        painter.setPen(Qt::darkGray);
        painter.setBrush(Qt::white);
        painter.drawEllipse(area.adjusted(1, 1, -1, -1));
        // A chosen option gets a filled dot instead of text, 14 - 10 = 4 pixels across in a
        // 16-pixel picture.
        if (drawing.sign && *drawing.sign) {
            painter.setBrush(drawing.colour);
            painter.drawEllipse(area.adjusted(5, 5, -5, -5));
        }
        break;
    case Shape::Empty:
        break;
    }
    return picture;
}

void Fill(ImageList& list, std::initializer_list<Drawing> drawings)
{
    for (const auto& drawing : drawings) list.Add(drawing.key, Draw(drawing, list.ImageSize()));
}

// Shared by the tables below, so a key that stands in both the grid and the tree, such as MAP or
// FOTO, looks the same in each.
const QColor kObject(0xC0, 0x90, 0x30);
const QColor kAction(0x30, 0x60, 0xB0);
const QColor kLine(0x40, 0x90, 0x40);
const QColor kResource(0x80, 0x50, 0xA0);
const QColor kDefect(0xC0, 0x30, 0x30);
const QColor kPlain(0x60, 0x70, 0x80);

QPixmap DrawLogo()
{
    QPixmap logo(240, 90);
    logo.fill(QColor(0x30, 0x60, 0xB0));
    QPainter painter(&logo);
    QFont font = painter.font();
    font.setPixelSize(44);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(logo.rect(), Qt::AlignCenter, QString::fromStdString(kProgramTitle));
    return logo;
}

}  // namespace

frxImages& frxImages::Instance()
{
    // Built by the first caller and kept until the program ends; the language guarantees a single
    // construction even when threads arrive together.
    static frxImages images;
    return images;
}

frxImages::frxImages() : grid_(QSize(16, 16)), treeview_(QSize(16, 16)), toolbar_(QSize(16, 16))
{
    // The open book differs from the closed one only in its lighter shade, as GEBREK1 does from
    // GEBREK.
    Fill(grid_, {{"MAP", Shape::Badge, kObject, "O"},
                 {"FOLDER", Shape::Badge, kObject, ""},
                 {"BOOK_CLOSE", Shape::Badge, kAction, "A"},
                 {"BOOK_OPEN", Shape::Badge, kAction.lighter(130), "A"},
                 {"FOTO", Shape::Badge, kPlain, "F"},
                 {"PROPERTIES", Shape::Badge, kLine, "B"},
                 {"OPTION", Shape::Badge, kResource, "M"},
                 {"WEB", Shape::Badge, kPlain, "W"},
                 {"DELETE", Shape::Badge, kDefect, "×"},
                 {"GEBREK1", Shape::Badge, kDefect.lighter(140), "G"},
                 {"GEBREK", Shape::Badge, kDefect, "G"},
                 {"SORTEERCODE", Shape::Badge, kPlain, "S"},
                 {"UP", Shape::Badge, kPlain, "▲"},
                 {"DOWN", Shape::Badge, kPlain, "▼"}});
    // EMPTY can pass a default colour because its shape reads neither colour nor sign.
    Fill(treeview_, {{"EMPTY", Shape::Empty, {}, ""},
                     {"WEB", Shape::Badge, kPlain, "W"},
                     {"NETWORK", Shape::Badge, kPlain, "N"},
                     {"PC", Shape::Badge, kPlain, "P"},
                     {"MAPVIEW", Shape::Badge, kObject.lighter(130), "O"},
                     {"MAP", Shape::Badge, kObject, "O"},
                     {"BOOK_CLOSE", Shape::Badge, kAction, "A"},
                     {"BOOK_OPEN", Shape::Badge, kAction.lighter(130), "A"},
                     {"FOTO", Shape::Badge, kPlain, "F"},
                     {"CD", Shape::Badge, kPlain, "C"},
                     {"PROPERTIES", Shape::Badge, kLine, "B"},
                     {"WORD_2000", Shape::Badge, kAction, "D"},
                     {"CHK_UNCHECKED", Shape::Box, Qt::black, ""},
                     {"CHK_CHECKED", Shape::Box, Qt::black, "✓"},
                     {"CHK_TRISTATE", Shape::Box, Qt::gray, "■"},
                     {"OPT_UNCHECKED", Shape::Round, Qt::black, ""},
                     {"OPT_CHECKED", Shape::Round, Qt::black, "•"},
                     {"OPTION", Shape::Badge, kResource, "M"}});
    Fill(toolbar_, {{"New", Shape::Badge, kLine, "+"},
                    {"Properties", Shape::Badge, kAction, "E"},
                    {"Delete", Shape::Badge, kDefect, "×"}});
    logo_ = DrawLogo();
}

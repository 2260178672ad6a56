/*
 * Draws the toolbar pictures and the logo as shapes instead of loading image files. Icon finds a
 * key's drawing function in the table of Drawings and has Render run it once for each icon size;
 * Logo passes its own function to the same Render. Render scales the painter, so drawings think
 * only in units of the 16 x 16 grid. The helpers leave their pen and brush set on the painter, so
 * the order of calls within a drawing decides both what covers what and which colours the next
 * shape gets.
 */
#include "frame/ToolIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace ToolIcons {

namespace {

// Every image is drawn on a 16 x 16 grid and scaled to the size asked.
using Drawing = std::function<void(QPainter&)>;

const QColor kOutline(60, 60, 70);
const QColor kPaper(255, 255, 255);
const QColor kFolder(232, 190, 80);
const QColor kBlue(40, 100, 190);
const QColor kGreen(40, 150, 60);
const QColor kRed(200, 40, 40);

// The width is in grid units and grows with the picture: 1.0 is one pixel at size 16 and three at
// size 48.
void Pen(QPainter& p, const QColor& color, double width = 1.0)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Page(QPainter& p, double x = 3.5, double y = 1.5, double w = 9, double h = 13)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 3, y);
    path.lineTo(x + w, y + 3);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    Pen(p, kOutline);
    p.setBrush(kPaper);
    p.drawPath(path);
    // These two lines close the triangle of the fold; the path itself only has the slanted side.
    p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
    p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
}

// Text lines two units apart: a count of 3 from y = 6 draws them at 6, 8 and 10.
void Lines(QPainter& p, double x, double y, int count, double width = 5)
{
    Pen(p, QColor(150, 150, 160));
    for (int i = 0; i < count; ++i) p.drawLine(QPointF(x, y + 2 * i), QPointF(x + width, y + 2 * i));
}

void Folder(QPainter& p, const QColor& color)
{
    Pen(p, kOutline);
    p.setBrush(color.darker(115));
    // The tab goes first because the body covers its lower half: the tab runs from 3.5 to 5.5 and
    // the body starts at 4.5.
    p.drawRect(QRectF(1.5, 3.5, 5, 2));
    p.setBrush(color);
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
}

// The two directions mirror each other around x = 8, so each x on one side is 16 minus that on the
// other (12.5 and 3.5, tip 2.5 and 13.5). Change both together.
void Arrow(QPainter& p, bool back)
{
    QPainterPath path;
    if (back) {
        path.moveTo(12.5, 12.5);
        path.cubicTo(13.5, 6, 8, 4.5, 4, 7);
    } else {
        path.moveTo(3.5, 12.5);
        path.cubicTo(2.5, 6, 8, 4.5, 12, 7);
    }
    // drawPath also fills an open path; with a brush left over, the area between the curve and its
    // chord would be coloured.
    p.setBrush(Qt::NoBrush);
    Pen(p, kBlue, 2);
    p.drawPath(path);
    p.setBrush(kBlue);
    Pen(p, kBlue, 1);
    const double tip = back ? 2.5 : 13.5;
    const double base = back ? 6.5 : 9.5;
    // The head reaches beyond the end of the curve (x = 2.5 against 4 for back), so it hides the
    // line's round end.
    p.drawPolygon(QPolygonF({QPointF(tip, 7.5), QPointF(base, 4), QPointF(base, 10.5)}));
}

void Magnifier(QPainter& p, double x, double y, double r)
{
    Pen(p, kOutline, 2);
    // The handle starts at 0.7 r in both directions, which is just about on the circle at 45
    // degrees. The lens is drawn afterwards and covers the part of the thick line that falls
    // inside it.
    p.drawLine(QPointF(x + r * 0.7, y + r * 0.7), QPointF(x + r * 1.7, y + r * 1.7));
    Pen(p, kOutline, 1.2);
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QPointF(x, y), r, r);
}

// Drawn last by the pictures that use it, so that the plus lies on top; it leaves the thick green
// pen set.
void Plus(QPainter& p, double x, double y)
{
    Pen(p, kGreen, 2.4);
    p.drawLine(QPointF(x - 3, y), QPointF(x + 3, y));
    p.drawLine(QPointF(x, y - 3), QPointF(x, y + 3));
}

const std::map<QString, Drawing>& Drawings()
{
    // Built on the first call and kept until the program ends, so references and iterators into it
    // stay valid. Keys match exactly, capitals included.
    static const std::map<QString, Drawing> drawings = {
        {"New", [](QPainter& p) { Page(p); Plus(p, 12, 12); }},
        {"Open", [](QPainter& p) {
             // The closed folder is the back; a lighter, slanted front laid over it makes it look
             // open. The outline pen is still the one Folder set.
             Folder(p, kFolder);
             p.setBrush(kFolder.lighter(120));
             p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
         }},
        {"ClosedFld", [](QPainter& p) { Folder(p, kFolder); }},
        {"Save", [](QPainter& p) {
             // Later shapes lie over the body: the paper label shares its top edge at 1.5, the
             // grey strip its bottom edge at 14.5.
             Pen(p, kOutline);
             p.setBrush(kBlue);
             p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
             p.setBrush(kPaper);
             p.drawRect(QRectF(4.5, 1.5, 7, 5));
             p.setBrush(QColor(210, 210, 215));
             p.drawRect(QRectF(4.5, 9.5, 7, 5));
         }},
        {"Print", [](QPainter& p) {
             // The upper sheet ends at 7.5 and the printer's body starts at 6.5, so the body must
             // follow to hide its lower edge. The lower sheet comes after the body and hangs out
             // of it, from 10.5 to 14.5.
             Page(p, 4.5, 1.5, 7, 6);
             Pen(p, kOutline);
             p.setBrush(QColor(190, 190, 200));
             p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
             p.setBrush(kPaper);
             p.drawRect(QRectF(4.5, 10.5, 7, 4));
             p.setBrush(kGreen);
             p.drawEllipse(QPointF(12.5, 8.5), 0.8, 0.8);
         }},
        {"Preview", [](QPainter& p) { Page(p, 2.5, 1.5, 9, 13); Lines(p, 4.5, 6, 3); Magnifier(p, 10, 10, 3); }},
        {"Property", [](QPainter& p) {
             Page(p);
             Lines(p, 5.5, 6, 4, 4);
             Pen(p, kBlue, 1.6);
             p.drawLine(QPointF(11, 6), QPointF(11, 12));
         }},
        {"Cut", [](QPainter& p) {
             Pen(p, kOutline, 1.4);
             p.drawLine(QPointF(5, 1.5), QPointF(10.5, 10));
             p.drawLine(QPointF(11, 1.5), QPointF(5.5, 10));
             p.setBrush(Qt::NoBrush);
             Pen(p, kRed, 1.4);
             p.drawEllipse(QPointF(4.5, 12), 2.3, 2.3);
             p.drawEllipse(QPointF(11.5, 12), 2.3, 2.3);
         }},
        {"Copy", [](QPainter& p) {
             // The back sheet gets its lines before the front sheet is drawn, whose white fill
             // then covers whatever lies under it.
             Page(p, 1.5, 1.5, 8, 10);
             Lines(p, 3.5, 5, 2, 3);
             Page(p, 6.5, 4.5, 8, 10);
             Lines(p, 8.5, 8, 3, 4);
         }},
        {"Paste", [](QPainter& p) {
             Pen(p, kOutline);
             p.setBrush(QColor(190, 140, 80));
             p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
             p.setBrush(QColor(200, 200, 205));
             p.drawRect(QRectF(4.5, 1.5, 4, 2));
             Page(p, 7.5, 6.5, 7, 8);
         }},
        {"Undo", [](QPainter& p) { Arrow(p, true); }},
        {"Redo", [](QPainter& p) { Arrow(p, false); }},
        {"Add", [](QPainter& p) {
             Pen(p, kOutline);
             p.setBrush(QColor(235, 240, 250));
             p.drawRect(QRectF(1.5, 2.5, 9, 4));
             p.drawRect(QRectF(1.5, 8.5, 9, 4));
             Plus(p, 12.5, 10.5);
         }},
        {"AddChild", [](QPainter& p) {
             Pen(p, kOutline);
             p.setBrush(QColor(235, 240, 250));
             p.drawRect(QRectF(1.5, 1.5, 8, 4));
             // The connector leaves the parent's bottom edge (1.5 + 4 = 5.5) and turns at 10.5,
             // the middle of the child box (8.5 + 2).
             p.drawLine(QPointF(3.5, 5.5), QPointF(3.5, 10.5));
             p.drawLine(QPointF(3.5, 10.5), QPointF(6, 10.5));
             p.drawRect(QRectF(6.5, 8.5, 5, 4));
             Plus(p, 12.5, 4.5);
         }},
        {"Delete", [](QPainter& p) {
             Pen(p, kRed, 2.6);
             p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
             p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
         }},
        {"Find", [](QPainter& p) { Magnifier(p, 6.5, 6.5, 4.2); }},
        {"Structure", [](QPainter& p) {
             Pen(p, kOutline);
             // The lines come before the boxes, so the top box covers the start of the trunk at y
             // = 4. The branches at 8.5 and 12.5 meet the middles of the boxes that start at 7 and
             // 11 and are 3 high.
             p.drawLine(QPointF(3.5, 4), QPointF(3.5, 12.5));
             p.drawLine(QPointF(3.5, 8.5), QPointF(7, 8.5));
             p.drawLine(QPointF(3.5, 12.5), QPointF(7, 12.5));
             p.setBrush(kFolder);
             p.drawRect(QRectF(1.5, 1.5, 5, 3));
             p.setBrush(kBlue.lighter(150));
             p.drawRect(QRectF(7.5, 7, 7, 3));
             p.drawRect(QRectF(7.5, 11, 7, 3));
         }},
        {"Years", [](QPainter& p) {
             Pen(p, kOutline);
             p.setBrush(kPaper);
             p.drawRect(QRectF(1.5, 2.5, 13, 12));
             p.setBrush(kRed);
             p.drawRect(QRectF(1.5, 2.5, 13, 3));
             Pen(p, QColor(150, 150, 160));
             // Three columns by two rows give six day cells. Only the pen was changed, so they are
             // filled with the red of the header.
             for (double x : {5.0, 8.5, 12.0})
                 for (double y : {8.0, 11.5}) p.drawRect(QRectF(x - 1, y - 1, 1.5, 1.5));
         }},
        {"Basis", [](QPainter& p) {
             Pen(p, kOutline);
             p.setBrush(QColor(140, 40, 40));
             p.drawRect(QRectF(2.5, 1.5, 10, 13));
             p.setBrush(kPaper);
             // The white strip ends flush with the cover's right and bottom edges and starts two
             // units in, which leaves the spine closed.
             p.drawRect(QRectF(4.5, 12.5, 8, 2));
             Pen(p, QColor(235, 200, 120), 1.2);
             p.drawLine(QPointF(5, 5), QPointF(10, 5));
         }},
        {"Help", [](QPainter& p) {
             Pen(p, kBlue.darker(130));
             p.setBrush(kBlue);
             p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
             QFont font("Liberation Sans");
             font.setBold(true);
             // The painter's scale applies to text too, so 10 is a size in grid units.
             font.setPixelSize(10);
             p.setFont(font);
             p.setPen(Qt::white);
             // The box is half a unit taller than the grid, which lowers the centred mark by a
             // quarter unit. Text takes its colour from the pen, hence the white pen above.
             p.drawText(QRectF(0, 0, 16, 16.5), Qt::AlignCenter, "?");
         }},
    };
    return drawings;
}

QPixmap Render(const Drawing& drawing, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; without this fill the parts not drawn on would show
    // them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Dividing by 16.0 keeps the fraction: size 24 scales by 1.5, where whole-number division
    // would give 1 and leave the picture in a corner.
    painter.scale(size / 16.0, size / 16.0);
    drawing(painter);
    return pixmap;
}

}  // namespace

QIcon Icon(const QString& key)
{
    // "Properties" is accepted as a second name for the "Property" picture.
    const auto found = Drawings().find(key == "Properties" ? QString("Property") : key);
    if (found == Drawings().end()) return {};
    QIcon icon;
    // Qt picks the best fitting pixmap, so small and high-resolution toolbars both get one drawn
    // for about their size. Each call draws all four again; nothing is cached.
    for (int size : {16, 24, 32, 48}) icon.addPixmap(Render(found->second, size));
    return icon;
}

QPixmap Logo(int size)
{
    return Render([](QPainter& p) {
        // The gradient's end points are grid units as well, so it runs from the top to the bottom
        // edge at any size.
        QLinearGradient sky(0, 0, 0, 16);
        sky.setColorAt(0, QColor(70, 130, 200));
        sky.setColorAt(1, QColor(30, 70, 140));
        p.setPen(Qt::NoPen);
        p.setBrush(sky);
        p.drawRoundedRect(QRectF(0, 0, 16, 16), 2.5, 2.5);
        // A building with a rising line of yearly costs in front of it.
        p.setBrush(QColor(245, 245, 250));
        p.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(3, 7), QPointF(7, 4), QPointF(11, 7), QPointF(11, 13)}));
        p.setBrush(QColor(30, 70, 140));
        p.drawRect(QRectF(6, 9.5, 2, 3.5));
        // The shapes so far had no outline; the cost line needs a pen again, and comes after the
        // building to run in front of it.
        Pen(p, QColor(250, 200, 60), 1.2);
        p.drawPolyline(QPolygonF({QPointF(2, 14.5), QPointF(6, 13), QPointF(9.5, 13.5), QPointF(14, 10)}));
        p.setBrush(QColor(250, 200, 60));
        p.drawEllipse(QPointF(14, 10), 0.9, 0.9);
    }, size);
}

}  // namespace ToolIcons

/*
 * Draws the tree's starting pictures in code and appends them to an image list, so no image files
 * have to be loaded. Fill decides the order and the keys; the helpers choose shapes and colours
 * and pass their strokes to Drawn, which supplies the canvas. Pixmaps need a running
 * QGuiApplication, so Fill has to come after the application object.
 */
#include "QebCntrl/TreePictures.h"

#include "QebCntrl/ImageList.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace QebCntrl::TreePictures {

namespace {

constexpr int kSize = 16;

QPixmap Drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap picture(kSize, kSize);
    // A new pixmap holds undefined pixels, so it is filled before anything is drawn; EMPTY relies
    // on this, as its callback draws nothing.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    draw(painter);
    return picture;
}

// State 0 gives an empty box, 2 a grey box with a grey tick, any other value a white box with a
// black tick.
QPixmap CheckBox(int state)
{
    return Drawn([state](QPainter& p) {
        p.setPen(Qt::black);
        p.setBrush(state == 2 ? QColor(Qt::lightGray) : QColor(Qt::white));
        p.drawRect(2, 2, 11, 11);
        if (state == 0)
            return;
        p.setPen(QPen(state == 2 ? Qt::darkGray : Qt::black, 2));
        p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 4)}));
    });
}

QPixmap OptionButton(bool checked)
{
    return Drawn([checked](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::black);
        p.drawEllipse(2, 2, 11, 11);
        if (checked) {
            p.setBrush(Qt::black);
            // The dot shares its centre with the ring: 2 + 11/2 and 5 + 5/2 are both 7.5.
            p.drawEllipse(5, 5, 5, 5);
        }
    });
}

// A symbol picture: a coloured tile with the first letter of its key.
QPixmap Symbol(const QString& key, const QColor& colour)
{
    return Drawn([&](QPainter& p) {
        p.setPen(colour.darker());
        p.setBrush(colour);
        p.drawRoundedRect(1, 1, 13, 13, 3, 3);
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(1, 1, 13, 13), Qt::AlignCenter, key.left(1));
    });
}

}  // namespace

void Fill(ImageList& list)
{
    list.Add(Drawn([](QPainter&) {}), QStringLiteral("EMPTY"));
    const char* symbols[] = {"PROJECT", "OBJECT", "BOUWLAAG", "WONINGTYPE", "ORGANISATIE",
                             "RELATIES", "PERSOON", "EVENT", "ACTION", "WEB", "NETWORK", "PC",
                             "MAPVIEW", "MAP", "BOOK_CLOSE", "BOOK_OPEN", "FOTO", "CD",
                             "PROPERTIES", "WORD_2000"};
    int hue = 0;
    for (const char* key : symbols) {
        list.Add(Symbol(QString::fromLatin1(key), QColor::fromHsv(hue, 160, 180)),
                 QString::fromLatin1(key));
        // 37 and 360 have no common factor, so no hue repeats in this loop: WEB gets 333, NETWORK
        // 370 % 360 = 10.
        hue = (hue + 37) % 360;
    }
    list.Add(CheckBox(0), QStringLiteral("CHK_UNCHECKED"));
    list.Add(CheckBox(1), QStringLiteral("CHK_CHECKED"));
    list.Add(CheckBox(2), QStringLiteral("CHK_TRISTATE"));
    list.Add(OptionButton(false), QStringLiteral("OPT_UNCHECKED"));
    list.Add(OptionButton(true), QStringLiteral("OPT_CHECKED"));
    list.Add(Symbol(QStringLiteral("OPTION"), QColor(Qt::darkCyan)), QStringLiteral("OPTION"));
}

}  // namespace QebCntrl::TreePictures

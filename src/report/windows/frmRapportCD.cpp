/*
 * Sizes a frameless dialog for one of the common dialog kinds and centres it over the main window;
 * an unknown kind leaves size and place alone, and without a main window only the size changes.
 */
#include "report/windows/frmRapportCD.h"

#include "QebFunc/Twips.h"
#include "frame/Global.h"
#include "frame/frmMain.h"

#include <QString>

frmRapportCD::frmRapportCD(QWidget* owner) : QDialog(owner)
{
    setObjectName("frmRapportCD");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setGeometry(Twips::ToPixels(3570), Twips::ToPixels(3810), Twips::ToPixels(6270), Twips::ToPixels(2985));
}

void frmRapportCD::ZetVenster(const std::string& Soort)
{
    const QString soort = QString::fromStdString(Soort).toLower();
    QSize maat;
    if (soort == "showopen" || soort == "showsave") maat = QSize(7500, 5500);
    else if (soort == "showprinter") maat = QSize(8000, 6000);
    else if (soort == "showfont") maat = QSize(6500, 8000);
    else if (soort == "showcolor") maat = QSize(7000, 5000);
    else return;
    resize(Twips::ToPixels(maat.width()), Twips::ToPixels(maat.height()));
    const QWidget* hoofd = Global::MainWindow();
    if (!hoofd) return;
    const QRect h = hoofd->geometry();
    // Uses the size just set: a main window 1000 wide at left 100 and a dialog 500 wide give 100 +
    // 250 = 350.
    move(h.left() + (h.width() - width()) / 2, h.top() + (h.height() - height()) / 2);
}

/*
 * Shows a drawn logo and one sentence split over three labels: the lead-in, the web address and
 * the closing full stop. The address is an ordinary label made clickable by an event filter on the
 * dialog, which hands the click to OpenWebSite. The constructor builds and centres the box, and
 * Info then sets the caption and the close button.
 */
#include "frame/frmAboutBrenx8.h"

#include "QebFunc/UtilsWindows.h"
#include "QebFunc/Twips.h"
#include "frame/WebSite.h"
#include "platform/ui/Modal.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

int Px(int twips) { return Twips::ToPixels(twips); }

// The maker's logo: its name in a coloured block.
QPixmap MakerLogo(int size)
{
    QPixmap logo(size, size);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(26, 60, 140));
    // The measures are fractions of the size. At 160 the block starts at 8, 40 and is 144 by 80,
    // so it lies centred and the name, centred on the whole square, falls in its middle.
    painter.drawRoundedRect(QRectF(size * 0.05, size * 0.25, size * 0.9, size * 0.5), size * 0.06, size * 0.06);
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(size / 5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, "Brenx8");
    return logo;
}

}  // namespace

frmAboutBrenx8::frmAboutBrenx8(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName("frmAboutBrenx8");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Px(8730), Px(5445));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());

    auto* logo = new QLabel(this);
    logo->setObjectName("imgLogo");
    logo->setGeometry(0, 0, Px(2400), Px(2400));
    logo->setPixmap(MakerLogo(logo->width()));

    QFont font("MS Sans Serif");
    font.setPointSize(12);
    const char* const names[3] = {"lblZin0", "lblZin1", "lblZin2"};
    for (int i = 0; i < 3; ++i) {
        lblZin_[i] = new QLabel(this);
        lblZin_[i]->setObjectName(names[i]);
        lblZin_[i]->setFont(font);
        lblZin_[i]->setStyleSheet(i == 1 ? "color: #1a3c8c; text-decoration: underline;" : "color: #1a3c8c;");
    }
    lblZin_[0]->setText("Voor meer informatie over Brenx8 en andere producten kijk op");
    lblZin_[0]->setWordWrap(true);
    lblZin_[0]->setGeometry(Px(120), Px(2880), Px(8490), Px(405));
    lblZin_[1]->setText(QString::fromStdString(WebSite()));
    lblZin_[1]->adjustSize();
    lblZin_[1]->move(Px(120), Px(3360));
    // A QLabel has no clicked signal, so the dialog watches the label's events itself.
    lblZin_[1]->installEventFilter(this);
    lblZin_[1]->setCursor(Qt::WhatsThisCursor);
    lblZin_[2]->setText(".");
    lblZin_[2]->adjustSize();
    // The address must have its text, size and place before this line. QRect's right() is the last
    // pixel inside, so with left 8 and width 100 it gives 107 and the full stop starts at 108.
    lblZin_[2]->move(lblZin_[1]->geometry().right() + 1, Px(3360));

    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    Utils::CenterScreen(*this);
    Info();
}

std::string frmAboutBrenx8::WebSite()
{
    // Uses the same argument as OpenWebSite; change both together, or the address shown and the
    // page opened may differ.
    return Utils::WebSiteAddress(1);
}

void frmAboutBrenx8::Info()
{
    setWindowTitle("Over Brenx8");
    cmdOK_->setText("&Sluiten");
    cmdOK_->setGeometry(width() - Px(1200) - Px(240), height() - 2 * Px(320), Px(1200), Px(320));
    unsetCursor();
}

void frmAboutBrenx8::OpenWebSite()
{
    Utils::OpenWebSite(1);
}

bool frmAboutBrenx8::eventFilter(QObject* watched, QEvent* event)
{
    // The click counts on release, whichever mouse button it was, and returning true ends the
    // event here. Everything else goes on to QDialog, so the label still paints and resizes as
    // usual.
    if (watched == lblZin_[1] && event->type() == QEvent::MouseButtonRelease) {
        OpenWebSite();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAboutBrenx8::Open(QWidget* mainWindow)
{
    frmAboutBrenx8 box(mainWindow);
    ui::ShowModal(box);
}

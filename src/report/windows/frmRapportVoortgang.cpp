/*
 * Builds a small progress window from a label, a bar and a button, laid out in twips that are
 * converted to pixels. Init sets the size, places the window and shows it; after that the run
 * feeds it through Tekst and Zetten and asks Geannuleerd whether to stop. The click handler only
 * sets a flag, and it can run only when events are processed, which is why several methods pump
 * the event loop while the caller is busy.
 */
#include "report/windows/frmRapportVoortgang.h"

#include "QebFunc/Twips.h"
#include "frame/Global.h"
#include "frame/frmMain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kBreedte = 4680;
constexpr int kHoogte = 1230;
// The bar ends at 380 + 320 = 700 twips and the button starts at 840, so this height keeps the bar
// and cuts off the button's strip.
constexpr int kHoogteZonderKnop = 900;

int Px(double twips) { return Twips::ToPixels(twips); }

}  // namespace

frmRapportVoortgang::frmRapportVoortgang(QWidget* owner) : QDialog(owner)
{
    setObjectName("frmRapportVoortgang");
    // No title, no control box: the window only reports; the run ends it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);

    lblTekst_ = new QLabel(this);
    lblTekst_->setObjectName("lblTekst");
    pgbVoortgang_ = new QProgressBar(this);
    pgbVoortgang_->setObjectName("pgbVoortgang");
    pgbVoortgang_->setRange(0, 100);
    pgbVoortgang_->setValue(0);
    cmdAnnuleren_ = new QPushButton("Annuleren", this);
    cmdAnnuleren_->setObjectName("cmdAnnuleren");
    cmdAnnuleren_->setCursor(Qt::ArrowCursor);
    connect(cmdAnnuleren_, &QPushButton::clicked, this, [this] { geannuleerd_ = true; });

    lblTekst_->setGeometry(Px(120), Px(120), Px(4455), Px(255));
    pgbVoortgang_->setGeometry(Px(120), Px(380), Px(4455), Px(320));
    cmdAnnuleren_->setGeometry(Px(1785), Px(840), Px(1200), Px(320));
    setFixedSize(Px(kBreedte), Px(kHoogte));
}

frmRapportVoortgang::~frmRapportVoortgang() = default;

void frmRapportVoortgang::Init(int actie)
{
    // The size must be final before Tonen, which centres with the current width and height.
    if (actie != 1) {
        cmdAnnuleren_->hide();
        setFixedSize(Px(kBreedte), Px(kHoogteZonderKnop));
    }
    Tonen();
    show();
    raise();
    lblTekst_->clear();
    // Lets the window paint before the caller goes on with work that blocks the event loop.
    QApplication::processEvents();
}

void frmRapportVoortgang::Tekst(const std::string& tekst)
{
    lblTekst_->setText(QString::fromStdString(tekst));
    QApplication::processEvents();
}

void frmRapportVoortgang::Tonen()
{
    // A main window at left 100 and 1000 wide puts a 300 wide dialog at 100 + (1000 - 300) / 2 =
    // 450.
    QWidget* hoofd = Global::MainWindow();
    QRect over;
    if (hoofd) over = hoofd->frameGeometry();
    else if (QScreen* scherm = QGuiApplication::primaryScreen()) over = scherm->availableGeometry();
    move(over.left() + (over.width() - width()) / 2, over.top() + (over.height() - height()) / 2);
}

// QProgressBar ignores a value outside its range, so without the clamp 104 would leave the bar
// where it was instead of full.
void frmRapportVoortgang::Zetten(int procent) { pgbVoortgang_->setValue(std::clamp(procent, 0, 100)); }

bool frmRapportVoortgang::Geannuleerd()
{
    // A click made while the run was busy is still queued; it has to be delivered before the flag
    // is read.
    QApplication::processEvents();
    return geannuleerd_;
}

void frmRapportVoortgang::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int breedte = width() - Px(240);
    lblTekst_->setGeometry(Px(120), Px(120), breedte, lblTekst_->height());
    // QRect's bottom is top + height - 1, so adding 1 puts the bar directly under the label.
    pgbVoortgang_->setGeometry(Px(120), lblTekst_->geometry().bottom() + 1, breedte, pgbVoortgang_->height());
    cmdAnnuleren_->move((width() - cmdAnnuleren_->width()) / 2, cmdAnnuleren_->y());
}

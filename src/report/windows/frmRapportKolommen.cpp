#include "report/windows/frmRapportKolommen.h"
#include "report/windows/mRapportRoutines.h"

#include "QebFunc/Twips.h"
#include "RapportDef/uColDef.h"
#include "frame/Global.h"
#include "frame/clsHelpFile.h"
#include "frame/frmMain.h"

#include <QKeyEvent>

namespace {

const char* const kHelpTopic = "5.2.2 Kolomindeling";

}  // namespace

frmRapportKolommen::frmRapportKolommen(QWidget* owner) : QDialog(owner), uColDef1_(new uColDef(this))
{
    setObjectName("frmRapportKolommen");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::ToPixels(8895), Twips::ToPixels(5760));
    uColDef1_->setObjectName("uColDef1");
    uColDef1_->setGeometry(0, 0, Twips::ToPixels(8895), Twips::ToPixels(5655));
    // Whether the column rows changed is the editor's business: both ways out
    // only end the modal showing.
    uColDef1_->SaveDef = [this] { hide(); };
    uColDef1_->CancelDef = [this] { hide(); };
    uColDef1_->Help = [this] { ToonHelp(); };
}

frmRapportKolommen::~frmRapportKolommen() = default;

void frmRapportKolommen::Laden()
{
    if (QWidget* hoofd = Global::MainWindow()) setWindowIcon(hoofd->windowIcon());
    setWindowTitle("Kolomindeling");
    mRapportRoutines::CentreerForm(*this);
    uColDef1_->Init(*AfdrDef);
}

void frmRapportKolommen::ToonHelp() { Global::HelpFile().Help(Global::MainWindow(), kHelpTopic); }

// The editor takes F1 itself while it has the keyboard; this one only sees
// the key when the window itself has it.
void frmRapportKolommen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        ToonHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

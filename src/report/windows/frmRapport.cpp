/*
 * Opens the definition store for a run and wires the definition manager's callbacks to this
 * dialog. Laden opens the store, reads the project data and only then starts the manager, whose
 * callbacks work on AfdrDef and AfdrData; both belong to the caller and must outlive the dialog.
 * Confirming stores the report number and leaves eActie as it was, while cancelling or closing
 * overwrites it, which is how the caller tells the two apart.
 */
#include "report/windows/frmRapport.h"
#include "report/windows/mRapportRoutines.h"

#include "report/RapportVensters.h"
#include "report/clsRapportLibAlgemeen.h"
#include "report/mRapportGlobal.h"

#include "QebFunc/Twips.h"
#include "RapportDef/cAfdrDef.h"
#include "RapportDef/uReportDef.h"
#include "frame/Global.h"
#include "frame/ProgramNames.h"
#include "frame/ProgramPaths.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "frame/frmMain.h"
#include "plan/clsPlan.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <filesystem>

namespace {

const char* const kHelpTopic = "5.2 Printrapporten";

}  // namespace

// The manager control is created with this dialog as its Qt parent, which deletes it; hence the
// plain pointer.
frmRapport::frmRapport(std::string programmaMap, QWidget* owner)
    : QDialog(owner), programmaMap_(std::move(programmaMap)), uReportDef1_(new uReportDef(this))
{
    setObjectName("frmRapport");
    setWindowTitle("Rapporten");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (owner) setWindowIcon(owner->windowIcon());
    uReportDef1_->setObjectName("uReportDef1");
    // The control is 75 twips wider and 15 higher than the window, so its right and bottom edges
    // fall outside view.
    uReportDef1_->setGeometry(0, 0, Twips::ToPixels(7815), Twips::ToPixels(5055));
    setFixedSize(Twips::ToPixels(7740), Twips::ToPixels(5040));
    mRapportRoutines::CentreerForm(*this);
    // Connected here so that the callbacks are in place before Laden starts the manager.
    KoppelGebeurtenissen();
}

frmRapport::~frmRapport() = default;

// The definitions are written, so they live in the data folder; the template
// was installed with the program.
std::string frmRapport::DefinitieBestand() const
{
    // A programmaMap of "/x" gives "/x/rapport/rapport.zqr", one folder below its template
    // "/x/rapport.zqt".
    return programmaMap_.empty() ? ProgramPaths::RapportDatabase() : programmaMap_ + "/rapport/rapport.zqr";
}

std::string frmRapport::DefinitieSjabloon() const
{
    return programmaMap_.empty() ? ProgramPaths::RapportTemplate() : programmaMap_ + "/rapport.zqt";
}

// Needs AfdrDef and AfdrData to be set, as both are used without a null test.
bool frmRapport::Laden()
{
    // A fresh program folder has no rapport/ yet; the template copy needs it.
    std::error_code geen;
    // The error code keeps a failure from throwing; the open that follows decides whether the file
    // can be used. A folder that already exists is no error.
    std::filesystem::create_directories(std::filesystem::path(DefinitieBestand()).parent_path(), geen);
    if (!AfdrDef->OpenDefinitie(DefinitieBestand(), DefinitieSjabloon())) {
        ui::MsgBox("Probleem bij het openen of aanmaken van het bestand " + DefinitieBestand(), ui::vbOKOnly,
                   kProgramTitle);
        // Set here as well, because the window is not shown after a failure and no cancel handler
        // will run.
        eActie = AfdrukPlan_Annuleren;
        return false;
    }
    AfdrDef->eActie = eActie;
    // Comes before Init, so the store already holds the project data when the manager starts.
    LeesProjectInfo();
    uReportDef1_->Init(*AfdrDef, std::int16_t(AfdrData->maxNiveau()), false);
    // The keyboard starts on the list of reports, not on its first button.
    uReportDef1_->SetFocus();
    return true;
}

// The report headers' project data from the plan's properties; a missing
// entry is made empty, as the properties window makes it.
void frmRapport::LeesProjectInfo()
{
    // A plan without an INI gives three empty texts instead of failing.
    clsINI* ini = AfdrData->INI();
    auto lees = [ini](const char* entry) {
        return ini ? ini->Variable("Tarvo4", "Eigenschappen", entry, std::string()).ToText() : std::string();
    };
    cAfdrProjectInfo& info = AfdrDef->ProjectInfo();
    info.ProjectNaam = lees("Project");
    info.ProjectNr = lees("Nummer");
    info.Valuta = lees("Valuta");
}

void frmRapport::KoppelGebeurtenissen()
{
    uReportDef& manager = *uReportDef1_;
    manager.SaveDef = [this](std::int16_t& n) { Bevestigd(n); };
    manager.CancelDef = [this] { reject(); };
    manager.Delete = [this](std::int16_t id, const std::string& omsch, bool& cancel) { Verwijderen(id, omsch, cancel); };
    manager.NewRapport = [](ado::Variant& sDescription) { sDescription = ado::Variant(std::string("<Nieuw rapport>")); };
    manager.Columns = [this] {
        // Tested at the moment of the call, so the caller can set the window after construction.
        if (kolommenVenster) kolommenVenster(*AfdrDef);
    };
    manager.Options = [this](bool& cancel) { Opties(cancel); };
    manager.HourGlassOn = [] { LibAlgemeen().Hourglass(); };
    manager.HourGlassOff = [] { LibAlgemeen().HourglassOff(); };
    manager.ReadOptions = [this](std::int16_t& n) { AfdrDef->LeesDefOpties(n, true); };
    manager.Help = [this] { ToonHelp(); };
    // Only notes the number and leaves the dialog open; SaveDef is the callback that also closes
    // it.
    manager.PrintDef = [this](std::int16_t& n) { RapportNummer = n; };
}

void frmRapport::Bevestigd(std::int16_t nRapportNr)
{
    // Keeps the chosen device beyond this dialog, for a later report run.
    LaatsteRapportApparaat() = AfdrDef->Device;
    RapportNummer = nRapportNr;
    accept();
}

void frmRapport::Verwijderen(std::int16_t, const std::string& sRapportOmsch, bool& Cancel)
{
    // Cancel is an output: anything but Yes sets it and so keeps the report.
    Cancel = ui::MsgBox("Rapport [" + sRapportOmsch + "] verwijderen?", ui::vbYesNo + ui::vbQuestion) != ui::vbYes;
}

void frmRapport::Opties(bool& Cancel)
{
    // A missing options window counts as not confirmed; the && stops before calling an empty
    // function.
    Cancel = !(optiesVenster && optiesVenster(*AfdrDef, *AfdrData));
}

void frmRapport::ToonHelp() { Global::HelpFile().Help(Global::MainWindow(), kHelpTopic); }

// The manager's cancel and the Escape key both end here. The action is set before the base call,
// which ends the modal loop.
void frmRapport::reject()
{
    eActie = AfdrukPlan_Annuleren;
    QDialog::reject();
}

// Makes closing from the title bar count as cancelling, so the caller's original action is not
// carried out.
void frmRapport::closeEvent(QCloseEvent* event)
{
    eActie = AfdrukPlan_Annuleren;
    QDialog::closeEvent(event);
}

void frmRapport::keyPressEvent(QKeyEvent* event)
{
    // F1 is used up here; other keys go to QDialog, which turns Escape into reject.
    if (event->key() == Qt::Key_F1) {
        ToonHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

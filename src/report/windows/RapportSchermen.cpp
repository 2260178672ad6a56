/*
 * Creates the windows of a report run and passes its progress, status and cursor requests on to
 * them. The chooser and preview exist for one modal call each, while the progress window lives
 * from VoortgangInit to VoortgangWeg. The zandloper_ flag records whether this object has set the
 * busy cursor, and both the preview and the destructor rely on it to keep Qt's override cursor
 * balanced.
 */
#include "report/windows/RapportSchermen.h"

#include "report/windows/frmRapport.h"
#include "report/windows/frmRapportKolommen.h"
#include "report/windows/frmRapportOpties.h"
#include "report/windows/frmRapportVoortgang.h"
#include "report/windows/frmRapportXPrev.h"

#include "frame/Global.h"
#include "frame/frmMain.h"
#include "platform/printer/PrintSurface.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QLabel>

RapportSchermen::RapportSchermen(std::string programmaMap) : programmaMap_(std::move(programmaMap)) {}

RapportSchermen::~RapportSchermen()
{
    // Without this the application would keep the busy cursor after the object is gone.
    if (zandloper_) QApplication::restoreOverrideCursor();
}

// Fills the chooser, loads it, shows it and reads back its action. The rapportNummer argument is
// written only when the user did not cancel, so after a cancel it still holds the caller's value.
enumAfdrukPlan RapportSchermen::KiesRapport(cAfdrDef& store, clsPlan& plan, enumAfdrukPlan actie, int& rapportNummer)
{
    frmRapport kiezer(programmaMap_, Global::MainWindow());
    kiezer.eActie = actie;
    kiezer.AfdrData = &plan;
    kiezer.AfdrDef = &store;
    // Capturing the local chooser by reference is sound because the callback is stored in that
    // chooser and goes with it.
    kiezer.kolommenVenster = [&kiezer](cAfdrDef& def) {
        frmRapportKolommen kolommen(&kiezer);
        kolommen.AfdrDef = &def;
        kolommen.Laden();
        ui::ShowModal(kolommen);
    };
    kiezer.optiesVenster = [&kiezer](cAfdrDef& def, clsPlan& data) {
        frmRapportOpties opties(&kiezer);
        opties.AfdrDef = &def;
        opties.AfdrData = &data;
        opties.Laden();
        ui::ShowModal(opties);
        return opties.bOK;
    };
    // Runs before Laden, so the chooser is fully set up by the time the definitions are opened.
    if (kiezerInrichten) kiezerInrichten(kiezer);
    if (!kiezer.Laden()) return AfdrukPlan_Annuleren;
    ui::ShowModal(kiezer);
    if (kiezer.eActie != AfdrukPlan_Annuleren) rapportNummer = kiezer.RapportNummer;
    return kiezer.eActie;
}

void RapportSchermen::VoortgangInit(int actie)
{
    // Every run gets a fresh window, as the last one was dropped with Weg.
    voortgang_ = std::make_unique<frmRapportVoortgang>(Global::MainWindow());
    voortgang_->Init(actie);
}

void RapportSchermen::VoortgangTekst(const std::string& tekst)
{
    // Texts that arrive while no progress window exists are dropped.
    if (voortgang_) voortgang_->Tekst(tekst);
}

void RapportSchermen::VoortgangZetten(int procent)
{
    if (voortgang_) voortgang_->Zetten(procent);
}

void RapportSchermen::VoortgangWeg()
{
    voortgang_.reset();
    // Handles pending events now, so that the screen is repainted before the run goes on.
    QApplication::processEvents();
}

// Without a progress window nothing can have been cancelled, so the answer is false.
bool RapportSchermen::Geannuleerd() { return voortgang_ && voortgang_->Geannuleerd(); }

void RapportSchermen::Status(const std::string& tekst)
{
    if (frmMain* hoofd = Global::MainWindow())
        if (QLabel* paneel = hoofd->Panel(2)) paneel->setText(QString::fromStdString(tekst));
}

void RapportSchermen::Zandloper(bool aan)
{
    // Qt stacks override cursors: two settings would need two restores. Ignoring a repeated
    // request keeps at most one on the stack from here.
    if (aan == zandloper_) return;
    zandloper_ = aan;
    if (aan) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void RapportSchermen::ToonModaal(const printer::PrintSurface& surface, int pagina)
{
    frmRapportXPrev voorbeeld(Global::MainWindow());
    voorbeeld.setWindowTitle(caption_);
    // The preview covers the same area as the main window.
    if (QWidget* hoofd = Global::MainWindow()) voorbeeld.setGeometry(hoofd->geometry());
    voorbeeld.ToonDocument(surface.Document(), pagina);
    // The busy cursor of the run must not stay over the document being read.
    const bool wasBezig = zandloper_;
    Zandloper(false);
    ui::ShowModal(voorbeeld);
    // Returns to the earlier state, so a preview opened without a busy cursor does not leave one
    // behind.
    Zandloper(wasBezig);
}

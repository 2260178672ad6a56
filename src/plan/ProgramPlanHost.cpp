/*
 * Answers a plan document's requests to the program around it by passing them on to the frame's
 * global state, so the document needs no knowledge of the frame. It keeps no state of its own
 * here; parts the program has not set up are passed over silently.
 */
#include "plan/ProgramPlanHost.h"

#include "frame/Global.h"
#include "frame/ProgramParts.h"
#include "frame/ProgramPaths.h"
#include "frame/frmMain.h"
#include "library/ProgramLibrary.h"
#include "model/clsBegrotingen.h"
#include "plan/clsPlan.h"
#include "plan/frmActualiseren.h"
#include "platform/ui/Modal.h"

bool ProgramPlanHost::IsBusy() const { return Global::IsBusy(); }

void ProgramPlanHost::SetBusy(bool busy) { Global::SetBusy(busy); }

clsINI* ProgramPlanHost::MainSettings() { return Global::Settings(); }

std::string ProgramPlanHost::ProgramFolder() const { return ProgramPaths::ProgramFolder() + "/"; }

std::string ProgramPlanHost::TemplatePath() const { return Global::TemplatePath(); }

void ProgramPlanHost::RefreshRecentFiles(const std::string& path)
{
    if (Global::Parts().refreshRecentFiles) Global::Parts().refreshRecentFiles(path);
}

void ProgramPlanHost::CloseToolWindows()
{
    Global::ShowZoeken(false);
    Global::ShowEdit(false);
}

void ProgramPlanHost::ShowPriceUpdate()
{
    // The shared pointer holds the plan for as long as the modal form works on it. Without a plan,
    // or a library whose base is loaded and has a database, nothing is shown.
    auto plan = std::dynamic_pointer_cast<clsPlan>(Begrotingen().ActivePlan());
    auto* library = dynamic_cast<ProgramLibrary*>(Global::Parts().library);
    if (!plan || !library || !library->Basis().Loaded() || !library->Basis().DataBase()) return;
    frmActualiseren form(*plan, *library->Basis().DataBase(), Global::MainWindow());
    ui::ShowModal(form);
}

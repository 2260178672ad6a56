#include "plan/ProgramPlanHost.h"

#include "frame/Global.h"
#include "frame/ProgramParts.h"
#include "frame/ProgramPaths.h"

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

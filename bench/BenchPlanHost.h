#pragma once
// The plans' host for the benchmarks: no windows, no main settings, the
// program folder of the build and its plan template.

#include "plan/PlanHost.h"
#include "plan/PlanWindow.h"

#include <memory>
#include <string>

namespace bench {

class BenchPlanHost : public PlanHost {
public:
    std::string templatePath = TARVO4_PROGRAM_DIR "/Template.mjd";
    bool IsBusy() const override { return false; }
    void SetBusy(bool) override {}
    clsINI* MainSettings() override { return nullptr; }
    std::string ProgramFolder() const override { return TARVO4_PROGRAM_DIR "/"; }
    std::string TemplatePath() const override { return templatePath; }
    std::unique_ptr<PlanWindow> CreatePlanWindow() override { return nullptr; }
    bool ShowNewPlanDialog(clsPlan&) override { return false; }
    void RefreshRecentFiles(const std::string&) override {}
    void PrintReport(bool) override {}
    void ExportReport(int, const std::string&) override {}
    void CloseToolWindows() override {}
};

}  // namespace bench

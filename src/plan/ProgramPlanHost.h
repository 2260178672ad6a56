#pragma once
// The program around a plan document: the frame's busy lock, settings store,
// program folder, template, recent files, tool windows, the new-plan dialog
// (through a hook the program sets, the dialog standing above the plan) and
// the price update from the library, the report's print, preview and
// export, the plan window and the element window (hooks as well: the
// windows stand above the plan document).

#include "plan/PlanHost.h"
#include "plan/PlanWindow.h"

#include <functional>

class ProgramPlanHost : public PlanHost {
public:
    bool IsBusy() const override;
    void SetBusy(bool busy) override;
    clsINI* MainSettings() override;
    std::string ProgramFolder() const override;
    std::string TemplatePath() const override;
    // The program's entry hands in the maker of plan windows; without it a
    // plan opens without a window.
    std::function<std::unique_ptr<PlanWindow>()> planWindow;
    std::unique_ptr<PlanWindow> CreatePlanWindow() override { return planWindow ? planWindow() : nullptr; }
    // The new-plan dialog stands above the plan document: the program's entry
    // hands it in; without it no new plan can be made.
    std::function<bool(clsPlan&)> newPlanDialog;
    bool ShowNewPlanDialog(clsPlan& plan) override { return newPlanDialog && newPlanDialog(plan); }
    void RefreshRecentFiles(const std::string& path) override;
    // The report engine stands above the plan as well: the program's entry
    // hands in its print/preview and export entry points.
    std::function<void(bool)> printReport;
    std::function<void(int, const std::string&)> exportReport;
    void PrintReport(bool preview) override
    {
        if (printReport) printReport(preview);
    }
    void ExportReport(int kind, const std::string& file) override
    {
        if (exportReport) exportReport(kind, file);
    }
    void CloseToolWindows() override;
    // The element properties window stands above the plan as well: the
    // program's entry hands in the maker of one.
    std::function<std::unique_ptr<ElementWindow>()> elementWindow;
    std::unique_ptr<ElementWindow> CreateElementWindow() override
    {
        return elementWindow ? elementWindow() : nullptr;
    }
    // The price update from the library, on the active plan.
    void ShowPriceUpdate() override;
};

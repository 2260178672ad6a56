#pragma once
// What the plan document asks of the program around it: the program-wide busy
// lock, the main settings store, the program folder and the database
// template, a new plan window, the new-plan dialog, the recent files, the
// report engine's print and export entries, the tool windows that close
// with the last plan, and the element and price-update windows of the
// editing commands. The frame implements it; tests fake it.

#include "plan/ElementWindow.h"

#include <memory>
#include <string>

class clsINI;
class clsPlan;
class PlanWindow;

class PlanHost {
public:
    virtual ~PlanHost() = default;

    // The nesting busy lock: held while a long operation runs.
    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool busy) = 0;

    // The main settings store (over the program database); nullptr once it
    // has been released at shut-down.
    virtual clsINI* MainSettings() = 0;

    // The program folder, with its closing "/".
    virtual std::string ProgramFolder() const = 0;
    // The database template every plan file and working copy starts from.
    virtual std::string TemplatePath() const = 0;

    // A new plan window, neither loaded nor shown; nullptr while the program
    // has none.
    virtual std::unique_ptr<PlanWindow> CreatePlanWindow() = 0;

    // Shows the new-plan dialog modally for the plan; true when it closed
    // with OK (it has then made and opened the plan's working copy).
    virtual bool ShowNewPlanDialog(clsPlan& plan) = 0;

    // Puts the path first among the recent files of the File menu.
    virtual void RefreshRecentFiles(const std::string& path) = 0;

    // The active plan's report: printed or previewed; exported to the file as
    // kind 0 PDF, 1 spreadsheet, 2 XML.
    virtual void PrintReport(bool preview) = 0;
    virtual void ExportReport(int kind, const std::string& file) = 0;

    // Closes the find and group-edit windows (when the last plan closed).
    virtual void CloseToolWindows() = 0;

    // --- Editing ------------------------------------------------------------
    // A new element properties window; nullptr while the program has none.
    virtual std::unique_ptr<ElementWindow> CreateElementWindow() { return nullptr; }
    // Shows the library's price-update window modally; it works on the active
    // plan.
    virtual void ShowPriceUpdate() {}
};

#pragma once
// A stand-in for the program around the plan document: a busy lock the test
// can hold, an optional main settings store, the program folder and template
// of a scratch folder, fake plan windows, and a log of what the plan asked
// for (new-plan dialogs, recent files, prints, exports, tool windows closed,
// element windows, price updates).

#include "plan/FakeElementWindow.h"
#include "plan/FakePlanWindow.h"
#include "plan/PlanHost.h"
#include "frame/Err.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class FakePlanHost : public PlanHost {
public:
    int busy = 0;
    clsINI* mainSettings = nullptr;
    std::string programFolder = "/nergens/";
    std::string templatePath;
    bool makesWindows = true;
    bool failWindow = false;  // making a window raises an error
    WindowRecord window;  // of the last window made
    // Makes the plan windows instead of the fakes (the real window's tests).
    std::function<std::unique_ptr<PlanWindow>()> windowMaker;
    std::function<bool(clsPlan&)> newPlanDialog;
    std::vector<std::string> recentFiles;
    std::vector<bool> prints;
    std::vector<std::pair<int, std::string>> exports;
    int toolWindowsClosed = 0;
    bool makesElementWindows = true;
    ElementRecord elementWindow;  // of every element window made
    // Makes the element windows instead of the stand-in when set.
    std::function<std::unique_ptr<ElementWindow>()> elementWindowMaker;
    int priceUpdates = 0;

    bool IsBusy() const override { return busy > 0; }
    void SetBusy(bool take) override
    {
        if (take) ++busy;
        else if (busy > 0) --busy;
    }
    clsINI* MainSettings() override { return mainSettings; }
    std::string ProgramFolder() const override { return programFolder; }
    std::string TemplatePath() const override { return templatePath; }
    std::unique_ptr<PlanWindow> CreatePlanWindow() override
    {
        if (failWindow) throw Err(Err::kOutOfMemory, "Onvoldoende geheugen");
        if (!makesWindows) return nullptr;
        if (windowMaker) return windowMaker();
        window = WindowRecord{};
        return std::make_unique<FakePlanWindow>(window);
    }
    bool ShowNewPlanDialog(clsPlan& plan) override { return newPlanDialog && newPlanDialog(plan); }
    void RefreshRecentFiles(const std::string& path) override { recentFiles.push_back(path); }
    void PrintReport(bool preview) override { prints.push_back(preview); }
    void ExportReport(int kind, const std::string& file) override { exports.emplace_back(kind, file); }
    void CloseToolWindows() override { ++toolWindowsClosed; }
    std::unique_ptr<ElementWindow> CreateElementWindow() override
    {
        if (!makesElementWindows) return nullptr;
        if (elementWindowMaker) return elementWindowMaker();
        return std::make_unique<FakeElementWindow>(elementWindow);
    }
    void ShowPriceUpdate() override { ++priceUpdates; }
};

}  // namespace testing_support

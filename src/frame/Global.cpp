#include "frame/Global.h"

#include "frame/PassOver.h"
#include "frame/FramePlan.h"
#include "frame/Guard.h"
#include "frame/ProgramNames.h"
#include "frame/clsHelpFile.h"
#include "frame/clsINI.h"
#include "frame/frmMain.h"
#include "platform/ui/Script.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <chrono>
#include <utility>

namespace Global {

namespace {

struct State {
    ProgramParts parts;
    clsINI* settings = nullptr;
    QPointer<frmMain> mainWindow;
    clsMenu* menu = nullptr;
    std::string templatePath;
    long dialogResult = 0;
    ado::Variant dialogValue;
    std::string settingsUser = kSettingsUser;
    std::string passingStatus;
    int busyCount = 0;
    bool busy = false;
    // The control that had the keyboard when the busy lock was taken.
    QPointer<QWidget> keyboardBeforeBusy;
    std::chrono::steady_clock::time_point progressShown;
};

State& Program()
{
    static State state;
    return state;
}

void LetEventsRun() { QApplication::processEvents(); }

FramePlan* ActivePlan()
{
    OpenPlans* plans = Program().parts.plans;
    return plans ? plans->ActivePlan() : nullptr;
}

// A long read moves the bar a hundred times within a second or less: it is
// painted, and events let run, some thirty times a second at most, which
// looks the same to the eye and spares the read most of those paints.
bool TimeToShowProgress()
{
    constexpr auto kBetweenPaints = std::chrono::milliseconds(33);
    const auto now = std::chrono::steady_clock::now();
    if (now - Program().progressShown < kBetweenPaints) return false;
    Program().progressShown = now;
    return true;
}

// A long task holds the event loop up until it is through: the busy lock, or
// a progress bar that shows.
bool LongTaskRuns(frmMain& window) { return IsBusy() || !window.pgbProgress()->isHidden(); }

}  // namespace

ProgramParts& Parts() { return Program().parts; }
void SetParts(const ProgramParts& parts) { Program().parts = parts; }
clsINI* Settings() { return Program().settings; }
void SetSettings(clsINI* settings) { Program().settings = settings; }
frmMain* MainWindow() { return Program().mainWindow.data(); }
void SetMainWindow(frmMain* window) { Program().mainWindow = window; }
clsMenu* Menu() { return Program().menu; }
void SetMenu(clsMenu* menu) { Program().menu = menu; }

clsHelpFile& HelpFile()
{
    // Lives until the process ends, so that help stays reachable to the last.
    static clsHelpFile help;
    return help;
}

const std::string& TemplatePath() { return Program().templatePath; }
void SetTemplatePath(const std::string& path) { Program().templatePath = path; }
long DialogResult() { return Program().dialogResult; }
void SetDialogResult(long result) { Program().dialogResult = result; }
const ado::Variant& DialogValue() { return Program().dialogValue; }
void SetDialogValue(const ado::Variant& value) { Program().dialogValue = value; }
const std::string& SettingsUser() { return Program().settingsUser; }
void SetSettingsUser(const std::string& user) { Program().settingsUser = user; }

void Status(const std::string& text, int panel)
{
    Guard guard("Global.Status");
    guard.Run([&] {
        frmMain* window = MainWindow();
        if (!window) return;
        if (panel <= 0 || panel > frmMain::kPanelCount) panel = 1;
        QLabel* label = window->Panel(panel);
        const QString shown = QString::fromStdString(text);
        if (label->text() == shown && (text.empty() || label->isVisible())) return;
        label->setText(shown);
        if (!text.empty()) label->show();
        // Painted at once only while a long task holds the event loop up,
        // so that the word shows during the work it names. Otherwise the
        // event loop paints it: painting at once paints all of the main
        // window that waits for paint, and a row count is set again from
        // inside a plan window's resize, where a window being arranged is
        // only half laid out (what of it was painted then stayed a flat grey).
        if (LongTaskRuns(*window)) window->stsProject()->repaint();
    });
}

void PassingStatus(const std::string& text)
{
    Status(text);
    Program().passingStatus = text;
}

void ForgetPassingStatus()
{
    std::string& passing = Program().passingStatus;
    if (passing.empty()) return;
    const std::string text = std::exchange(passing, {});
    PassOver([&] {
        frmMain* window = MainWindow();
        QLabel* label = window ? window->Panel(1) : nullptr;
        if (label && label->text() == QString::fromStdString(text)) Status({});
    });
}

void Progress(long value)
{
    Guard guard("Global.Progress");
    guard.Run([&] {
        frmMain* window = MainWindow();
        if (!window) return;
        QProgressBar* bar = window->pgbProgress();
        const bool moves = value >= 1 && value <= 100 && bar->value() != value;
        const bool appears = value > 0 && bar->isHidden();
        if (moves) bar->setValue(int(value));
        bar->setVisible(value > 0);
        // Shown before it is painted, and painted as it appears: a hidden bar
        // paints nothing, and a save's first value would show only at its
        // next step, most of a second later on a large plan.
        if ((moves || appears) && (TimeToShowProgress() || appears)) {
            if (QLayout* layout = bar->parentWidget() ? bar->parentWidget()->layout() : nullptr) layout->activate();
            bar->repaint();
            LetEventsRun();
        }
    });
}

namespace {

// Greying out the toolbar and the plan windows takes the keyboard from the
// control that has it (a year box whose year was just taken, or the box Tab
// was going to), and Qt does not give it back. It goes back once the step
// that took the lock has run to its end (a box's own check may still be
// under way when the lock ends), unless the step gave the keyboard to a
// control of its own.
void GiveKeyboardBack(QWidget* control)
{
    if (!control) return;
    QTimer::singleShot(0, control, [control] {
        const bool nobodyHasIt = QApplication::focusWidget() == nullptr;
        if (nobodyHasIt && Program().busyCount == 0 && control->isVisible() && control->isEnabled())
            control->setFocus(Qt::OtherFocusReason);
    });
}

}  // namespace

void SetBusy(bool busy)
{
    State& state = Program();
    if (busy)
        ++state.busyCount;
    else if (state.busyCount > 0)
        --state.busyCount;
    const bool newState = state.busyCount > 0;
    if (newState == state.busy) return;

    if (newState) state.keyboardBeforeBusy = QApplication::focusWidget();
    frmMain* window = MainWindow();
    if (window) window->LockToolbar(newState);
    if (OpenPlans* plans = state.parts.plans) {
        for (FramePlan* plan : plans->Plans()) {
            if (plan->Visible()) plan->SetLocked(newState);
            LetEventsRun();
        }
    }
    if (window) window->LockFileMenu(newState);
    state.busy = newState;
    if (!newState) GiveKeyboardBack(std::exchange(state.keyboardBeforeBusy, nullptr));
}

bool IsBusy() { return Program().busy; }

void LogAction(const std::string&) {}

void ShowZoeken(bool show)
{
    ToolWindow* find = Parts().findWindow ? Parts().findWindow(show) : nullptr;
    if (!find) return;
    if (!show) {
        PassOver([&] { find->Unload(); });
        return;
    }
    PassOver([&] { find->SetSelecteren(false); });
    PassOver([&] {
        if (frmMain* window = MainWindow()) find->Show(*window);
    });
    OpenPlans* plans = Parts().plans;
    if (plans && plans->BasisActive()) {
        FrameLibrary* library = Parts().library;
        FrameGrid* grid = library ? library->BasisGrid() : nullptr;
        PassOver([&] { if (grid) grid->SetFocussed(true); });
        PassOver([&] { find->SetActiveGrid(grid); });
        PassOver([&] { find->TakeKeyboard(); });
        return;
    }
    FramePlan* plan = ActivePlan();
    FrameGrid* grid = plan ? plan->PlanGrid() : nullptr;
    PassOver([&] { if (grid) grid->SetFocussed(true); });
    PassOver([&] { if (grid) find->SetActiveGrid(grid); });
    PassOver([&] { find->TakeKeyboard(); });
}

void ShowSelecteren(bool show)
{
    ToolWindow* find = Parts().findWindow ? Parts().findWindow(show) : nullptr;
    if (!find) return;
    if (!show) {
        PassOver([&] { find->Unload(); });
        return;
    }
    PassOver([&] { find->SetSelecteren(true); });
    PassOver([&] { find->SetCaption("Selecteren speciaal"); });
    PassOver([&] {
        if (frmMain* window = MainWindow()) find->Show(*window);
    });
    FramePlan* plan = ActivePlan();
    FrameGrid* grid = plan ? plan->PlanGrid() : nullptr;
    PassOver([&] { if (grid) grid->SetFocussed(true); });
    PassOver([&] { if (grid) find->SetActiveGrid(grid); });
    PassOver([&] { find->TakeKeyboard(); });
}

void ShowEdit(bool show)
{
    ToolWindow* edit = Parts().editWindow ? Parts().editWindow(show) : nullptr;
    if (!edit) return;
    if (!show) {
        PassOver([&] { edit->Unload(); });
        return;
    }
    PassOver([&] {
        if (frmMain* window = MainWindow()) edit->Show(*window);
    });
    FramePlan* plan = ActivePlan();
    if (!plan) return;
    PassOver([&] {
        FrameGrid* planGrid = plan->PlanGrid();
        FrameGrid* grid = planGrid && planGrid->Focussed() ? planGrid : plan->TakenGrid();
        if (grid) edit->SetActiveGrid(grid);
    });
    PassOver([&] { edit->TakeKeyboard(); });
}

void ShowBasis(bool)
{
    FrameLibrary* library = Parts().library;
    if (!library || !library->Loaded()) return;
    frmMain* window = MainWindow();
    PassOver([&] {
        if (library->Visible()) {
            library->HideWindow();
        } else if (window) {
            library->ShowWindow(*window);
            if (Parts().refreshRecentFiles) Parts().refreshRecentFiles({});
        }
    });
    // What the caller asked for is the toggle's aim; what is stored is what
    // the window actually became, so the setting never claims a hidden window
    // is shown.
    const bool shown = library->Visible();
    PassOver([&] {
        if (window) window->Button("Basis")->setChecked(shown);
    });
    PassOver([&] {
        if (clsINI* settings = Settings())
            settings->SetVariable(kSettingsUser, "Beeld", "Basisbestand", ado::Variant(shown));
    });
}

bool BasisVisibleSetting()
{
    FrameLibrary* library = Parts().library;
    clsINI* settings = Settings();
    if (!library || !library->Loaded() || !settings) return false;
    bool shown = false;
    PassOver([&] {
        shown = settings->Variable(kSettingsUser, "Beeld", "Basisbestand", ado::Variant(false)).ToBool();
    });
    return shown;
}

}  // namespace Global

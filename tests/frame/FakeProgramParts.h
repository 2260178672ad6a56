/*
 * Provides in-memory versions of the frame's interfaces, steered and read through public fields. A
 * test sets the answers beforehand, lets the frame work on the objects, and then reads the
 * recorded requests: FakePlan logs to calls, FakePlans to asked, and the library and tool window
 * keep counters and their last state. FakePlans owns its plans, and each plan owns its grids and
 * menus, so the pointers handed to the frame last only as long as the plan stays in the list.
 */
#pragma once
// Stand-ins for the layers above the frame: open plans that record what the
// frame asks of them, a library document and a tool window.

#include "FakePlanMenus.h"
#include "QebFunc/UtilsLists.h"
#include "frame/FramePlan.h"
#include "frame/ProgramParts.h"

#include <QComboBox>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <set>
#include <vector>

namespace frame_test {

// A grid with one header row and a data row per outline level in `levels`.
class FakeGrid : public FrameGrid {
public:
    bool Focussed() const override { return focussed; }
    void SetFocussed(bool value) override { focussed = value; }
    long SelectionCount() const override { return selected; }
    // The header is row 0 and levels[0] belongs to row 1: with levels {0, 1} there are 3 rows and
    // row 2 has level 1. A row outside the data gives level -1 and empty row data.
    long Rows() const override { return 1 + long(levels.size()); }
    long FixedRows() const override { return 1; }
    long Row() const override { return row; }
    long RowOutlineLevel(long at) const override { return IsDataRow(at) ? levels[at - 1] : -1; }
    std::string RowData(long at) const override { return IsDataRow(at) ? "ROW" + std::to_string(at) : ""; }
    // Every row reads as expanded and the setter changes nothing, so this grid cannot show the
    // effect of collapsing.
    int IsCollapsed(long) const override { return flexOutlineExpanded; }
    void SetIsCollapsed(long, int) override {}

    bool focussed = false;
    std::vector<long> levels;
    long row = 0;
    long selected = 0;
};

class FakePlan : public FramePlan {
public:
    explicit FakePlan(std::string working = "/tmp/Kw40001.tmp") : working_(std::move(working)) {}

    std::string WorkingDatabase() const override { return working_; }
    bool Visible() const override { return visible; }
    // Both directions share one setter but leave different words in the log, so a test can check
    // that each Lock is followed by its Unlock.
    void SetLocked(bool locked) override { Call(locked ? "Lock" : "Unlock"); }
    bool SaveFile() override { return Call("SaveFile"), true; }
    void Afdrukken(bool preview) override { Call(preview ? "Preview" : "Print"); }
    bool CanUndo() const override { return canUndo; }
    void Undo() override { Call("Undo"); }
    bool CanRedo() const override { return canRedo; }
    void Redo() override { Call("Redo"); }
    void Cut() override { Call("Cut"); }
    void Copy() override { Call("Copy"); }
    // The comma operator logs first and then answers, so a refused paste is recorded too.
    bool Paste() override { return Call("Paste"), pasteFits; }
    void Properties() override { Call("Properties"); }
    void InsertEx() override { Call("InsertEx"); }
    void VoegToeChild() override { Call("VoegToeChild"); }
    void Delete() override { Call("Delete"); }
    void StructuurAanUit() override { Call("StructuurAanUit"); }
    void JarenOverzichtAanUit() override { Call("JarenOverzichtAanUit"); }
    long ViewMode() const override { return viewMode; }
    // Stores the mode, so that ViewMode() returns it afterwards, and logs it with its value:
    // setting -1 adds "ViewMode -1".
    void SetViewMode(long mode) override { viewMode = mode; Call("ViewMode " + std::to_string(mode)); }
    long StartJaar() const override { return startJaar; }
    void SetStartJaar(long year) override { startJaar = year; Call("StartJaar " + std::to_string(year)); }
    long EindJaar() const override { return eindJaar; }
    void SetEindJaar(long year) override { eindJaar = year; Call("EindJaar " + std::to_string(year)); }
    void ResizeForm(bool) override { Call("ResizeForm"); }
    FrameGrid* PlanGrid() override { return &planGrid; }
    FrameGrid* TakenGrid() override { return &takenGrid; }
    FrameKey CurrentKey() override { return key; }
    std::string UndoActionText() const override { return undoText; }
    std::string RedoActionText() const override { return redoText; }
    bool CanCopy() const override { return canCopy; }
    bool CanPaste() const override { return canPaste; }
    clsINI* INI() override { return ini; }
    clsDataBase* DataBase() override { return database; }
    void ReadViewModes(QComboBox& list) override
    {
        // The two fixed modes use negative numbers and the sort views follow with their own ids.
        // Both vectors must grow together, since a text and its mode share a position: a view
        // {"Naam", 3} adds "Gesorteerd - Naam" and 3.
        std::vector<std::string> texts{"Bedragen", "Aantallen"};
        std::vector<int> modes{-2, -1};
        for (const auto& [name, id] : sortViews) texts.push_back("Gesorteerd - " + name), modes.push_back(id);
        Utils::FillListBox(list, texts, modes);
    }
    // Null stands for a plan without a window, which callers have to expect.
    PlanMenus* Menus() override { return hasWindow ? &menus : nullptr; }

    void Call(const std::string& what) { calls.push_back(what); }

    std::vector<std::string> calls;
    bool visible = true;
    bool canUndo = true;
    bool canRedo = true;
    bool pasteFits = true;
    long viewMode = -2;
    long startJaar = 2020;
    long eindJaar = 2030;
    FakeGrid planGrid;
    FakeGrid takenGrid;
    FrameKey key;
    std::string undoText;
    std::string redoText;
    bool canCopy = false;
    bool canPaste = false;
    // Not owned: a test that sets ini or database must keep the object alive as long as the plan
    // uses it.
    clsINI* ini = nullptr;
    clsDataBase* database = nullptr;
    std::vector<std::pair<std::string, int>> sortViews;
    bool hasWindow = true;
    FakePlanMenus menus;

private:
    std::string working_;
};

// Each plan sits behind its own unique_ptr, so active and the references from AddActive stay valid
// when the list grows. Removing the active plan from the list requires setting active anew.
class FakePlans : public OpenPlans {
public:
    FramePlan* ActivePlan() override { return active; }
    std::vector<FramePlan*> Plans() override
    {
        std::vector<FramePlan*> list;
        for (auto& plan : plans) list.push_back(plan.get());
        return list;
    }
    bool IsOpen(const std::string& working) override
    {
        return std::any_of(plans.begin(), plans.end(),
                           [&](const auto& plan) { return plan->WorkingDatabase() == working; });
    }
    bool BasisActive() const override { return basisActive; }
    // NewPlan and OpenPlan only record the request and report failure; no plan is added.
    bool NewPlan() override { return asked.push_back("New"), false; }
    bool OpenPlan(const std::string& path) override { return asked.push_back("Open " + path), false; }
    bool RecoverPlan(const std::string& working) override
    {
        asked.push_back("Recover " + working);
        // A refused recovery is already in the log but adds no plan. A successful one adds the
        // plan without making it active.
        if (!recoverSucceeds) return false;
        plans.push_back(std::make_unique<FakePlan>(working));
        return true;
    }
    // With both sets empty, every path is recoverable and holds work; a test names the exceptions.
    // The sets are read separately, so a path whose making was cut off must be put in both.
    bool Recoverable(const std::string& working) override { return !unsound.contains(working); }
    bool HoldsWork(const std::string& working) override { return !unfilled.contains(working); }
    bool CloseAll() override
    {
        asked.push_back("CloseAll");
        // Runs before closeAllowed is read, so the callback can still change the outcome. The
        // plans stay in the list whatever the answer.
        if (onCloseAll) onCloseAll();  // where the plans' save questions come
        return closeAllowed;
    }

    FakePlan& AddActive(std::string working = "/tmp/Kw40001.tmp")
    {
        // Two calls without an argument give two plans with the same working path, which IsOpen
        // cannot tell apart.
        plans.push_back(std::make_unique<FakePlan>(std::move(working)));
        active = plans.back().get();
        return *plans.back();
    }

    std::function<void()> onCloseAll;
    std::vector<std::unique_ptr<FakePlan>> plans;
    FakePlan* active = nullptr;
    std::vector<std::string> asked;
    std::set<std::string> unsound;  // working copies that are no sound plan
    std::set<std::string> unfilled;  // of those, the ones whose making was cut off
    bool basisActive = false;
    bool closeAllowed = true;
    bool recoverSucceeds = true;
};

class FakeLibrary : public FrameLibrary {
public:
    // A failed open also clears loaded, even when a document was loaded before.
    bool OpenFile(const std::string& path) override { return opened.push_back(path), loaded = opens; }
    bool CloseFile() override { return ++closed, loaded = false, true; }
    bool Loaded() const override { return loaded; }
    bool Visible() const override { return visible; }
    // With showable false the window stays hidden, without an error to the caller, who has to ask
    // Visible().
    void ShowWindow(QWidget&) override { visible = showable; }
    void HideWindow() override { visible = false; }
    FrameGrid* BasisGrid() override { return &grid; }

    std::vector<std::string> opened;
    int closed = 0;
    bool opens = true;
    bool loaded = false;
    bool visible = false;
    bool showable = true;
    FakeGrid grid;
};

class FakeToolWindow : public ToolWindow {
public:
    void SetSelecteren(bool value) override { selecteren = value; }
    void SetCaption(const std::string& text) override { caption = text; }
    void Show(QWidget&) override { shown = true; }
    // Caption, selection flag and grid keep their last values, so they can still be read after
    // unloading.
    void Unload() override { shown = false, ++unloaded; }
    void SetActiveGrid(FrameGrid* value) override { grid = value; }

    bool selecteren = false;
    std::string caption;
    bool shown = false;
    int unloaded = 0;
    FrameGrid* grid = nullptr;
};

}  // namespace frame_test

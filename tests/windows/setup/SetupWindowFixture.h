#pragma once
// The plan set-up windows over the fixture plan, opened as the active plan
// with the program-wide settings over a copy of the program database, and
// what a user's hands do in them: typing into a cell, picking from a cell's
// list, clicking a tool or a button.

#include "frame/Global.h"
#include "grid/Grid.h"
#include "grid/GridButton.h"
#include "model/clsBegrotingen.h"
#include "plan/PlanDocumentFixture.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Script.h"

#include <QDialog>
#include <QPushButton>

#include <functional>
#include <string>

namespace setup_test {

class SetupWindowTest : public testing_support::PlanDocumentTest {
protected:
    void SetUp() override
    {
        Global::SetSettings(&mainSettings);
        Global::SetDialogResult(0);
        Global::SetDialogValue(ado::Variant());
    }
    void TearDown() override { Global::SetSettings(nullptr); }

    // Opens the fixture plan (with the extra statements run on it first) and
    // makes it the active plan.
    clsPlan& OpenActive(const std::vector<std::string>& extra = {})
    {
        for (const std::string& sql : extra) plan.Run(sql);
        document = Open(plan.Path());
        Begrotingen().SetActivePlan(document);
        return *document;
    }

    // A value of the plan's working copy.
    std::string Stored(const std::string& sql, const std::string& field)
    {
        return document->DataBase().TableValue(sql, field, std::string("<geen>")).ToText();
    }
    long Count(const std::string& sql) { return document->DataBase().TableValue(sql, "n", -1L).ToLong(); }

    // Shows the window modally and lets `act` work it; `answers` adds the
    // answers to what the window asks meanwhile.
    static void Show(QDialog& window, ui::Script& script, const std::function<void()>& act)
    {
        Show(window, script, [](ui::Script&) {}, act);
    }
    static void Show(QDialog& window, ui::Script& script, const std::function<void(ui::Script&)>& answers,
                     const std::function<void()>& act)
    {
        script.Window([&](QDialog&) { act(); });
        answers(script);
        ui::ShowModal(window);
    }

    std::shared_ptr<clsPlan> document;
};

inline std::string Cell(const Grid& grid, long row, const char* key)
{
    return grid.Value(key, row, 0, std::string()).ToText();
}

// Types a text into a cell and presses Enter; false when the entry was
// refused, which leaves the cell's editor open (it is closed here).
inline bool Edit(Grid& grid, long row, const char* key, const std::string& text)
{
    grid.SetRow(row);
    grid.SetCol(grid.ColIndex(key));
    grid.vsGrid().EditCell();
    if (!grid.vsGrid().IsEditing()) return false;
    grid.vsGrid().SetEditText(text);
    grid.vsGrid().FinishEditing();
    if (!grid.vsGrid().IsEditing()) return true;
    grid.vsGrid().FinishEditing(true);
    return false;
}

// Picks the entry at `index` from the open list of a cell.
inline bool Pick(Grid& grid, long row, const char* key, long index)
{
    grid.SetRow(row);
    grid.SetCol(grid.ColIndex(key));
    grid.vsGrid().EditCell();
    if (!grid.vsGrid().IsEditing()) return false;
    grid.vsGrid().SetComboIndex(index);
    grid.vsGrid().FinishEditing();
    if (!grid.vsGrid().IsEditing()) return true;
    grid.vsGrid().FinishEditing(true);
    return false;
}

inline void Tool(Grid& grid, const char* key)
{
    grid.Tools().Item(key)->Action()->trigger();
}

inline bool ToolEnabled(Grid& grid, const char* key)
{
    grid.RefreshTools();
    return grid.Tools().Item(key)->Enabled();
}

inline void Press(QDialog& window, const char* button)
{
    window.findChild<QPushButton*>(button)->click();
}

inline long DataRows(const Grid& grid) { return grid.Rows() - 1; }

}  // namespace setup_test

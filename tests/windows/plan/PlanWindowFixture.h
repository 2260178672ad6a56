#pragma once
// The plan window over the fixture plan: the plan document opened with a
// real frmPlan (standing on its own, without a main window), the
// program-wide settings over a copy of the program database, and helpers to
// find rows by key and read cells as the user sees them.

#include "frame/Global.h"
#include "grid/Grid.h"
#include "model/clsBegrotingen.h"
#include "plan/PlanDocumentFixture.h"
#include "platform/ui/Script.h"
#include "windows/plan/frmPlan.h"

#include <QFile>
#include <QLocale>

#include <string>
#include <vector>

namespace plan_window_test {

class PlanWindowTest : public testing_support::PlanDocumentTest {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        Global::SetSettings(&mainSettings);
        host.windowMaker = [] { return std::make_unique<frmPlan>(); };
        // A fixed year range, whatever year it is now.
        plan.Run("INSERT INTO INI ([User], Section, Entry, Data) VALUES ('Tarvo4', 'Taken', 'EindJaar', '2040')");
    }
    void TearDown() override
    {
        if (document) {
            ui::Script script;
            script.Reply(ui::vbNo);
            document->CloseFile();
        }
        document.reset();
        Global::SetSettings(nullptr);
        QLocale::setDefault(QLocale::c());
    }

    // Opens the fixture plan (with the extra statements run on it first) in
    // its window.
    frmPlan& OpenWindow(const std::vector<std::string>& extra = {})
    {
        for (const std::string& sql : extra) plan.Run(sql);
        document = Open(plan.Path());
        Begrotingen().SetActivePlan(document);
        window = dynamic_cast<frmPlan*>(document->PlanWindow());
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // The example plan that ships with the program, copied (with the extra
    // statements run on the copy) and opened in its window.
    frmPlan& OpenExample(const std::vector<std::string>& extra = {})
    {
        const std::string copy = plan.File("Voorbeeld.mjp");
        EXPECT_TRUE(QFile::copy(TARVO4_PROGRAM_DIR "/Voorbeelden/Voorbeeld.mjp", QString::fromStdString(copy)));
        QFile::setPermissions(QString::fromStdString(copy), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (const std::string& sql : extra) testing_support::Run(copy, sql);
        document = Open(copy);
        Begrotingen().SetActivePlan(document);
        window = dynamic_cast<frmPlan*>(document->PlanWindow());
        EXPECT_NE(window, nullptr);
        return *window;
    }

    Grid& PlanGrid() { return *window->PlanGrid(); }
    Grid& Years() { return *window->TakenGrid(); }

    // The element grid's row of an element; -1 when it has none.
    long RowOf(int kind, int id)
    {
        clsKey key;
        key.InitKey(kind, id, 0);
        return PlanGrid().vsGrid().Data().GetNode(key.ToString());
    }
    // A cell as the grid shows it.
    std::string Shown(Grid& grid, long row, const std::string& column)
    {
        const long col = grid.ColIndex(column);
        if (col < 0) return "<geen kolom>";
        return grid.vsGrid().Cell(flex::cellTextDisplay, row, col).ToText();
    }
    long BackColour(Grid& grid, long row, const std::string& column)
    {
        return long(grid.vsGrid().Cell(flex::cellBackColor, row, grid.ColIndex(column)).ToLong());
    }
    // Whether the grid lets the user start editing the cell.
    bool Opens(Grid& grid, long row, const std::string& column)
    {
        bool cancel = false;
        grid.SetRow(row);
        if (grid.On.BeforeEdit) grid.On.BeforeEdit(row, column, cancel);
        return !cancel;
    }
    std::vector<std::string> ColumnKeys(Grid& grid)
    {
        std::vector<std::string> keys;
        for (long col = 0; col < grid.Cols(); ++col)
            if (!grid.ColHidden(col)) keys.push_back(grid.ColKey(col));
        return keys;
    }

    std::shared_ptr<clsPlan> document;
    frmPlan* window = nullptr;
};

}  // namespace plan_window_test

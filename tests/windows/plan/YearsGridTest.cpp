// The years grid beside the element grid of the example plan: it shows the
// same rows through every run of view switches, year ranges and folds, and
// after an edit its figures are exactly those a fresh read gives.
#include "windows/plan/PlanWindowFixture.h"

#include "editing/clsUndoList.h"
#include "plan/CycleRows.h"
#include "plan/PlanClipboard.h"
#include "windows/plan/frmEdit.h"
#include "platform/ado/Recordset.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <map>

using plan_window_test::PlanWindowTest;

namespace {

constexpr long kAmounts = -2;
constexpr long kQuantities = -1;
constexpr long kPerDiscipline = 1128;
constexpr long kPerPriority = 1129;
constexpr int kVW01 = 102;
constexpr int kRoof2701 = 218;
constexpr int kVW02 = 513;
constexpr int kDAK02 = 231;

class YearsGridTest : public PlanWindowTest {
protected:
    // Folds or unfolds an object's row as a click on its outline button does.
    void Fold(int object, bool folded)
    {
        const long row = RowOf(1, object);
        ASSERT_GT(row, 0) << object;
        PlanGrid().vsGrid().SetIsCollapsed(row, folded ? 2 : 0);
    }

    // Every row the element grid hides the years grid hides, and no other.
    void ExpectInStep(const std::string& step)
    {
        ASSERT_EQ(PlanGrid().Rows(), Years().Rows()) << step;
        long shown = 0;
        for (long row = 1; row < PlanGrid().Rows(); ++row) {
            ASSERT_EQ(PlanGrid().RowHidden(row), Years().RowHidden(row)) << step << ", row " << row;
            if (!PlanGrid().RowHidden(row)) ++shown;
        }
        EXPECT_GT(shown, 0) << step;
    }

    std::vector<std::vector<std::string>> YearTexts()
    {
        std::vector<std::vector<std::string>> texts;
        for (long row = 1; row < Years().Rows(); ++row) {
            texts.emplace_back();
            for (long col = 0; col < Years().Cols(); ++col) texts.back().push_back(Years().vsGrid().TextMatrix(row, col));
        }
        return texts;
    }

    // Every year cell's text, original year and colour, and the element
    // grid's cycle columns.
    std::vector<std::string> YearCells()
    {
        std::vector<std::string> cells;
        flex::FlexGrid& years = Years().vsGrid();
        for (long row = 1; row < years.Rows(); ++row) {
            std::string line = std::to_string(row);
            for (long col = 0; col < years.Cols(); ++col)
                line += ";" + years.TextMatrix(row, col) + "/" + years.Cell(flex::cellData, row, col).ToText() + "/" +
                        years.Cell(flex::cellBackColor, row, col).ToText();
            for (const char* column : {"nCyclus", "nType", "nStartjaar", "nEindjaar"})
                line += ";" + Shown(PlanGrid(), row, column);
            cells.push_back(line);
        }
        return cells;
    }

    // The years grid built from the cycles the plan holds open is the one a
    // build from the database gives.
    void ExpectAsFromTheDatabase(const std::string& step)
    {
        ado::RecordsetPtr cycles = document->DataSet(clsPlan::tkCyclus);
        ado::RecordsetPtr elements = document->DataSet(clsPlan::tkElement);
        ASSERT_TRUE(cycles && elements);
        EXPECT_TRUE(CycleRows::Read(*cycles, *elements, document->StartJaar(), document->EindJaar())) << step;
        document->ReadTaken();
        const auto fromTables = YearCells();
        // A sorted table is not taken for the query's rows.
        cycles->SetSort("ID_Cyclus");
        EXPECT_FALSE(CycleRows::Read(*cycles, *elements, document->StartJaar(), document->EindJaar())) << step;
        document->ReadTaken();
        cycles->SetSort("");
        EXPECT_EQ(fromTables, YearCells()) << step;
    }

    // A cell typed as the element grid hands it over.
    void Type(int kind, int id, const std::string& column, std::string text)
    {
        const long row = RowOf(kind, id);
        ASSERT_GT(row, 0);
        document->BeginUndoGroup("Wijzigen element");
        EXPECT_TRUE(window->UpdateValue(row, column, text));
        document->EndUndoGroup();
    }
};

struct Step {
    const char* name;
    std::function<void()> run;
};

}  // namespace

// The run that left figures beside the wrong rows until F5, and some more.
TEST_F(YearsGridTest, BothGridsShowTheSameRowsThroughViewsYearsAndFolds)
{
    OpenExample();
    const std::vector<Step> steps = {
        {"quantities", [this] { document->SetViewMode(kQuantities); }},
        {"VW.01 unfolded", [this] { Fold(kVW01, false); }},
        {"27.01 unfolded", [this] { Fold(kRoof2701, false); }},
        {"by priority", [this] { document->SetViewMode(kPerPriority); }},
        {"by discipline", [this] { document->SetViewMode(kPerDiscipline); }},
        {"from 2030", [this] { document->SetStartJaar(2030); }},
        {"to 2060", [this] { document->SetEindJaar(2060); }},
        {"from 2027", [this] { document->SetStartJaar(2027); }},
        {"to 2046", [this] { document->SetEindJaar(2046); }},
        {"amounts", [this] { document->SetViewMode(kAmounts); }},
        {"VW.02 unfolded", [this] { Fold(kVW02, false); }},
        {"quantities again", [this] { document->SetViewMode(kQuantities); }},
        {"VW.01 folded", [this] { Fold(kVW01, true); }},
        {"amounts again", [this] { document->SetViewMode(kAmounts); }},
        {"by discipline again", [this] { document->SetViewMode(kPerDiscipline); }},
        {"quantities at last", [this] { document->SetViewMode(kQuantities); }},
    };
    ExpectInStep("opened");
    for (const Step& step : steps) {
        step.run();
        ExpectInStep(step.name);
    }
}

// The amounts stand beside their own rows to the last row: at a small and a
// large window, folded and unfolded, after Ctrl+End and Home, the wheel to
// the end of either grid's range and Down to the last row. At the end of
// the range the first row shown is cut: by as much in both grids.
TEST_F(YearsGridTest, TheAmountsStandBesideTheirRowsAtTheEndOfTheGrid)
{
    OpenExample();
    flex::FlexGrid& plan = PlanGrid().vsGrid();
    flex::FlexGrid& years = Years().vsGrid();
    const auto expectBeside = [&](const std::string& step) {
        QApplication::processEvents();
        ASSERT_EQ(plan.viewport()->height(), years.viewport()->height()) << step;
        const auto& shown = plan.Data().ShownRows();
        ASSERT_EQ(shown, years.Data().ShownRows()) << step;
        for (std::size_t i = 0; i < shown.size(); ++i)
            ASSERT_EQ(plan.rowViewportPosition(int(i)), years.rowViewportPosition(int(i)))
                << step << ", row " << shown[i];
    };
    const auto wheelToTheEnd = [](flex::FlexGrid& grid) {
        for (int turn = 0; turn < 400 && grid.verticalScrollBar()->value() < grid.verticalScrollBar()->maximum();
             ++turn) {
            const QPointF at = grid.viewport()->rect().center();
            QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid.viewport(), &wheel);
        }
    };
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{760, 420}, Size{1500, 900}}) {
        window->Form().resize(size.width, size.height);
        window->Form().show();
        for (const bool unfolded : {false, true}) {
            Fold(kVW01, !unfolded);
            Fold(kVW02, !unfolded);
            const std::string at =
                std::to_string(size.width) + "x" + std::to_string(size.height) + (unfolded ? " unfolded" : " folded");
            for (flex::FlexGrid* grid : {&plan, &years}) {
                const std::string in = at + (grid == &plan ? ", element grid" : ", years grid");
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
                expectBeside(in + ": Ctrl+End");
                QTest::keyClick(grid, Qt::Key_Home);
                expectBeside(in + ": Home");
                QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
                wheelToTheEnd(*grid);
                expectBeside(in + ": the wheel to the end");
                QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
                for (std::size_t i = 0; i < plan.Data().ShownRows().size(); ++i) QTest::keyClick(grid, Qt::Key_Down);
                expectBeside(in + ": Down to the last row");
            }
        }
    }
}

// A quantity typed on a roof action: the object's year totals are the exact
// sums of the actions below, rounded once, as a fresh read shows them.
TEST_F(YearsGridTest, AnEditLeavesTheYearFiguresOfAFreshRead)
{
    OpenExample();
    document->SetViewMode(kAmounts);
    Fold(kVW01, false);
    Fold(kRoof2701, false);
    const std::vector<std::pair<std::string, std::string>> edits = {{"dAantal", "2"}, {"dAantal", "620,5"},
                                                                    {"dAantal", "3"}};
    for (const auto& [column, text] : edits) {
        Type(2, kDAK02, column, text);
        const auto afterEdit = YearTexts();
        document->ReadTaken();
        EXPECT_EQ(afterEdit, YearTexts()) << column << " := " << text;
    }
}

// A sort view takes the exact amounts of the plain view it left (they do
// not depend on the view) where its rows come out the same: edits in the
// sort views, after other years and an undo, leave the figures of a fresh
// read in every view.
TEST_F(YearsGridTest, EditsInSortViewsLeaveTheYearFiguresOfAFreshRead)
{
    OpenExample();
    document->SetViewMode(kAmounts);
    // A sort view shows the action on a row per sort code, each with a key
    // of its own: typed on the first.
    const auto dak02 = [this](const std::string& text) {
        return [this, text] {
            const long row = PlanGrid().vsGrid().Data().FindRow("ACT" + std::to_string(kDAK02) + "|", 1, -1, false, false);
            ASSERT_GT(row, 0);
            std::string typed = text;
            document->BeginUndoGroup("Wijzigen element");
            EXPECT_TRUE(window->UpdateValue(row, "dAantal", typed));
            document->EndUndoGroup();
        };
    };
    const std::vector<Step> steps = {
        {"by discipline", [this] { document->SetViewMode(kPerDiscipline); }},
        {"typed in it", dak02("2")},
        {"by priority", [this] { document->SetViewMode(kPerPriority); }},
        {"typed there", dak02("620,5")},
        {"amounts", [this] { document->SetViewMode(kAmounts); }},
        {"by discipline again", [this] { document->SetViewMode(kPerDiscipline); }},
        {"from 2030", [this] { document->SetStartJaar(2030); }},
        {"typed after", dak02("3")},
        {"quantities", [this] { document->SetViewMode(kQuantities); }},
        {"by priority again", [this] { document->SetViewMode(kPerPriority); }},
        {"typed once more", dak02("7")},
        {"undone", [this] { document->Undo().Undo(); }},
        {"amounts at last", [this] { document->SetViewMode(kAmounts); }},
        {"typed at last", dak02("4")},
    };
    for (const Step& step : steps) {
        step.run();
        const auto shown = YearTexts();
        document->ReadTaken();
        EXPECT_EQ(shown, YearTexts()) << step.name;
    }
}

// The commands that change many actions at once hold the sums above them
// until they are through, and so do their undo and redo: a paste of a roof's
// actions under another building, a group edit of their prices, each undone
// and redone, leave the figures of a fresh read. The undo of a paste takes the pasted rows out: the rows above
// them still get their sums.
TEST_F(YearsGridTest, BulkCommandsTheirUndoAndRedoLeaveTheYearFiguresOfAFreshRead)
{
    OpenExample();
    frmEdit edit;
    for (const long view : {kAmounts}) {
        document->SetViewMode(view);
        Fold(kVW01, false);
        Fold(kRoof2701, false);
        // The actions right under the roof, selected.
        Grid& grid = PlanGrid();
        const flex::FlexGridData& rows = grid.vsGrid().Data();
        const long roof = RowOf(1, kRoof2701);
        std::vector<long> actions;
        grid.Selections().Clear();
        for (long row = roof + 1; row < rows.Rows() && rows.RowOutlineLevel(row) > rows.RowOutlineLevel(roof); ++row)
            if (rows.GetNodeRow(row, flex::nodeParent) == roof && grid.RowData(row).rfind("ACT", 0) == 0) {
                grid.Selections().add(ado::Variant(row));
                actions.push_back(row);
            }
        ASSERT_GE(actions.size(), 2u) << view;
        PlanClipboard::Copy(*document);
        const auto selectActions = [&] {
            grid.Selections().Clear();
            for (const long row : actions) grid.Selections().add(ado::Variant(row));
        };
        edit.SetActiveGrid(&grid);
        Grid& changes = edit.EditGrid();
        long priceRow = 1;
        while (priceRow < changes.Rows() && changes.Value("sColKey", priceRow, 20, ado::Variant(std::string())).ToText() != "dPrijs")
            ++priceRow;
        ASSERT_LT(priceRow, changes.Rows());
        changes.SetValue("sValue", priceRow, ado::Variant("10"));
        changes.SetValue("sActie", priceRow, ado::Variant("+ %"));
        const long elsewhere = RowOf(1, kVW02);
        const std::vector<Step> steps = {
            {"pasted under another building",
             [&] {
                 grid.SetRow(elsewhere > 0 ? elsewhere : roof);
                 ui::Script quiet;
                 PlanClipboard::Paste(*document);
             }},
            {"the paste undone", [&] { document->Undo().Undo(); }},
            {"the paste redone", [&] { document->Undo().Redo(); }},
            {"the paste undone again", [&] { document->Undo().Undo(); }},
            {"prices raised by 10 %",
             [&] {
                 selectActions();
                 // The actions whose price is their budget lines' are left
                 // out, with a word.
                 ui::Script quiet;
                 quiet.Reply(ui::vbOK);
                 edit.DoChange();
             }},
            {"the raise undone", [&] { document->Undo().Undo(); }},
            {"the raise redone", [&] { document->Undo().Redo(); }},
        };
        for (const Step& step : steps) {
            step.run();
            const auto shown = YearTexts();
            document->ReadTaken();
            EXPECT_EQ(shown, YearTexts()) << step.name << " in view " << view;
        }
        edit.Unload();
    }
}

// Level 3 of the example in a 12 pt font, larger than the grids' own: after
// every build of the grids (the opening, a view switch, other years) no
// amount the years grid shows is cut, and its rows stand as high as those of
// the element grid.
TEST_F(YearsGridTest, ALargerLevelFontCutsNoAmountAfterAnyBuild)
{
    OpenExample({"UPDATE Niveau SET mOpmaak = '[FNM=MS Sans Serif][FSZ=1200][FWD=0][FBD=Y][FIT=N][FUN=N][FST=N]"
                 "[CFR=255][CBK=16777215][ALG=9]' WHERE nNiveau = 3"});
    const auto expectFits = [this](const std::string& step) {
        QCoreApplication::processEvents();  // the grids are measured once they show their rows
        flex::FlexGrid& years = Years().vsGrid();
        for (long col = 0; col < years.Cols(); ++col)
            EXPECT_LE(static_cast<const QAbstractItemView&>(years).sizeHintForColumn(int(col)), years.columnWidth(int(col)))
                << step << ", year column " << col;
        for (long row = 1; row < PlanGrid().Rows() && row < years.Rows(); ++row)
            ASSERT_EQ(years.RowHeight(row), PlanGrid().vsGrid().RowHeight(row)) << step << ", row " << row;
    };
    expectFits("opened");
    const std::vector<Step> steps = {
        {"VW.01 unfolded", [this] { Fold(kVW01, false); }},
        {"quantities", [this] { document->SetViewMode(kQuantities); }},
        {"amounts", [this] { document->SetViewMode(kAmounts); }},
        {"to 2039", [this] { document->SetEindJaar(2039); }},
    };
    for (const Step& step : steps) {
        step.run();
        expectFits(step.name);
    }
}

// The cycles and costs are taken from the tables the plan holds open: after
// typing, undoing, writing to the plan and in every view the years grid is
// the one the database gives.
TEST_F(YearsGridTest, TheCyclesOfTheOpenTablesBuildWhatTheDatabaseBuilds)
{
    OpenExample();
    Fold(kVW01, false);
    Fold(kRoof2701, false);
    const std::vector<Step> steps = {
        {"opened", [] {}},
        {"a quantity typed", [this] { Type(2, kDAK02, "dAantal", "620,5"); }},
        {"a cycle typed", [this] { Type(2, kDAK02, "nCyclus", "3"); }},
        {"a first year typed", [this] { Type(2, kDAK02, "nStartjaar", "2031"); }},
        {"undone", [this] { document->Undo().Undo(); }},
        {"a price written", [this] {
             clsKey dak;
             dak.InitKey(2, kDAK02, 0);
             document->SetKey(&dak);
             auto elements = document->DataSet(clsPlan::tkElement);
             elements->Fields("dKosten").SetValue(1234.5);
             elements->Update();
         }},
        {"quantities", [this] { document->SetViewMode(kQuantities); }},
        {"by discipline", [this] { document->SetViewMode(kPerDiscipline); }},
        {"from 2030", [this] { document->SetStartJaar(2030); }},
        {"amounts", [this] { document->SetViewMode(kAmounts); }},
    };
    for (const Step& step : steps) {
        step.run();
        ExpectAsFromTheDatabase(step.name);
    }
}

// A full read adds up the sums of the rows above the actions in one pass;
// an edit makes them anew, per row above, from the amounts kept per action.
// Every action written again as an edit writes it (its cycle, as the full
// read's query gives it) leaves the years grid and the cycle columns exactly
// as the full read built them, in the plain views and the sort views, whose
// actions stand under several rows.
TEST_F(YearsGridTest, EveryActionWrittenAsAnEditLeavesTheFullRead)
{
    OpenExample();
    Fold(kVW01, false);
    for (const long view : {kAmounts, kPerDiscipline, kQuantities, kPerPriority}) {
        document->SetViewMode(view);
        const auto built = YearCells();
        std::map<long, double> costs;
        const ado::RecordsetPtr elements = document->DataSet(clsPlan::tkElement)->Clone();
        for (elements->MoveFirst(); !elements->IsEOF(); elements->MoveNext()) {
            const ado::Variant& cost = elements->Fields("dKosten").Value();
            costs[long(elements->Fields("ID_Element").Value().ToLong())] = cost.IsNull() ? 0.0 : cost.ToDouble();
        }
        const ado::RecordsetPtr cycles = document->DataSet(clsPlan::tkCyclus)->Clone();
        long written = 0;
        for (cycles->MoveFirst(); !cycles->IsEOF(); cycles->MoveNext()) {
            const long first = long(cycles->Fields("nStartjaar").Value().ToLong());
            const long last = long(cycles->Fields("nEindjaar").Value().ToLong());
            if (first > document->EindJaar() || (last < document->StartJaar() && last != 0)) continue;
            const long element = long(cycles->Fields("ID_Element").Value().ToLong());
            clsKey action;
            action.InitKey(2, int(element), 0);
            document->FillTaskRow(action, costs[element], *cycles);
            ++written;
        }
        EXPECT_GT(written, 10) << view;
        EXPECT_EQ(built, YearCells()) << view;
    }
}

// In a sort view an action stands on a row of its own under each of its
// options: a cycle or first year typed there, and its undo, leave every row
// of the action with only the years of its new cycle, as a fresh read shows
// them (the years of the old cycle stayed on the action's rows).
TEST_F(YearsGridTest, ACycleTypedInASortViewLeavesNoOldYearOnTheActionsRows)
{
    OpenExample({"INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) VALUES (5001, 231, 30, 32)"});
    document->SetViewMode(kPerDiscipline);
    const auto actionRow = [this] {
        const flex::FlexGridData& data = PlanGrid().vsGrid().Data();
        for (long row = 1; row < data.Rows(); ++row)
            if (data.RowData(row).ToText().rfind("ACT" + std::to_string(kDAK02) + "|", 0) == 0) return row;
        return -1L;
    };
    const std::vector<std::pair<std::string, std::string>> edits = {{"nStartjaar", "2031"}, {"nCyclus", "5"}};
    for (const auto& [column, text] : edits) {
        const long row = actionRow();
        ASSERT_GT(row, 0);
        std::string typed = text;
        document->BeginUndoGroup("Wijzigen element");
        EXPECT_TRUE(window->UpdateValue(row, column, typed));
        document->EndUndoGroup();
        const auto afterEdit = YearTexts();
        document->ReadTaken();
        EXPECT_EQ(afterEdit, YearTexts()) << column << " := " << text;
    }
    document->Undo().Undo();
    const auto afterUndo = YearTexts();
    document->ReadTaken();
    EXPECT_EQ(afterUndo, YearTexts()) << "undone";
}

// A sort view after a command and its undo shows the rows that reading the
// plan anew shows: an element whose option of the view's sort code changes
// moves to the group of its new option, and back with the undo.
#include "PlanWindowFixture.h"

#include "editing/clsUndoList.h"
#include "model/Structs.h"
#include "windows/plan/frmEdit.h"

#include <QCoreApplication>

#include <set>
#include <string>
#include <vector>

using plan_window_test::PlanWindowTest;
using Strings = std::vector<std::string>;

namespace {

constexpr long kPerDiscipline = 1128;  // "Gesorteerd - Per discipline"
constexpr long kBouwkundig = 31;       // option "BK" of Discipline
constexpr long kElektro = 33;          // option "E"

class SortViewAfterCommandsTest : public PlanWindowTest {
protected:
    // Every row of the element grid: its outline level and its key.
    Strings Rows()
    {
        Strings rows;
        const flex::FlexGridData& data = PlanGrid().vsGrid().Data();
        for (long row = 1; row < data.Rows(); ++row)
            rows.push_back(std::to_string(data.RowOutlineLevel(row)) + " " + data.RowData(row).ToText());
        return rows;
    }
    // The rows reading the plan anew gives (the grid then holds them).
    Strings ReadAnew()
    {
        document->LoadTreeComplete();
        return Rows();
    }
    // What the program does once the command's event has ended.
    static void EventEnds()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // The first row of action GEV01 (ID 104), and the option it stands under.
    long ActionRow()
    {
        const flex::FlexGridData& data = PlanGrid().vsGrid().Data();
        for (long row = 1; row < data.Rows(); ++row)
            if (data.RowData(row).ToText().rfind("ACT104|", 0) == 0) return row;
        return -1;
    }
    long OptionAbove(long row)
    {
        for (long parent = PlanGrid().vsGrid().GetNodeRow(row, flex::nodeParent); parent >= 1;
             parent = PlanGrid().vsGrid().GetNodeRow(parent, flex::nodeParent)) {
            clsKey key;
            key.FromString(PlanGrid().RowData(parent));
            if (key.Kind == Structs::dkSortOption) return key.ID;
        }
        return 0;
    }
    std::string Linked()
    {
        return testing_support::Value(document->WorkingDatabase(),
                                      "SELECT ID_Optie FROM SorteerKoppel WHERE ID_Element = 104 AND ID_Sorteer = 30");
    }
    std::string CountOfOption(long option)
    {
        return testing_support::Value(document->WorkingDatabase(),
                                      "SELECT COUNT(*) FROM SorteerKoppel WHERE ID_Optie = " + std::to_string(option));
    }
    // The rows the selection names, and the rows painted in the highlight.
    std::set<long> SelectedRows()
    {
        std::set<long> rows;
        for (const auto& entry : PlanGrid().Selections().NewEnum()) rows.insert(entry->Row());
        return rows;
    }
    std::set<long> PaintedRows()
    {
        std::set<long> rows;
        const flex::FlexGrid& inner = PlanGrid().vsGrid();
        for (long row = 1; row < inner.Rows(); ++row)
            if (inner.Cell(flex::cellBackColor, row, 1).ToLong() == long(flex::colourHighlight)) rows.insert(row);
        return rows;
    }
    // GEV01 current and its level selected (Selecteren > Niveau).
    std::size_t SelectGev01AndSiblings()
    {
        PlanGrid().SetRow(ActionRow());
        window->popSelecteren_Click(1);
        return std::size_t(PlanGrid().Selections().Count());
    }
    // "Wijzigen selectie" with Discipline "E" typed.
    void GroupEditDisciplineE()
    {
        frmEdit edit;
        edit.SetActiveGrid(&PlanGrid());
        edit.Reset();
        Grid& rows = edit.EditGrid();
        long row = 1;
        while (row < rows.Rows() &&
               rows.Value("sColKey", row, flex::cellData, ado::Variant(std::string())).ToText() != "sc_Discipline")
            ++row;
        ASSERT_LT(row, rows.Rows());
        rows.SetValue("sValue", row, ado::Variant("E"));
        edit.DoChange();
    }
};

TEST_F(SortViewAfterCommandsTest, AnElementFollowsItsNewOptionAndTheUndoBringsItBack)
{
    OpenExample();
    document->SetViewMode(kPerDiscipline);
    const Strings before = Rows();
    ASSERT_EQ(ReadAnew(), before);
    ASSERT_EQ(OptionAbove(ActionRow()), kBouwkundig);

    // Discipline "E" picked in GEV01's cell, the entry taken by the grid.
    Grid& grid = PlanGrid();
    const long col = grid.ColIndex("sc_Discipline");
    ASSERT_GE(col, 0);
    grid.SetRow(ActionRow());
    grid.SetCol(col);
    grid.vsGrid().EditCell();
    ASSERT_TRUE(grid.vsGrid().IsEditing());
    long index = 0;
    while (index < grid.vsGrid().ComboCount() && grid.vsGrid().ComboItem(index).rfind("E", 0) != 0) ++index;
    ASSERT_LT(index, grid.vsGrid().ComboCount());
    grid.vsGrid().SetComboIndex(index);
    grid.vsGrid().FinishEditing();
    ASSERT_FALSE(grid.vsGrid().IsEditing());
    EventEnds();
    EXPECT_EQ(Linked(), std::to_string(kElektro));
    const Strings after = Rows();
    EXPECT_EQ(OptionAbove(ActionRow()), kElektro) << "GEV01 stayed in its old group";
    EXPECT_EQ(ReadAnew(), after);

    document->Undo().Undo();
    EventEnds();
    EXPECT_EQ(Linked(), std::to_string(kBouwkundig));
    EXPECT_EQ(Rows(), before) << "after the undo";

    document->Undo().Redo();
    EventEnds();
    EXPECT_EQ(Rows(), after) << "after the redo";
}

// A selection standing when the rows are read anew (a sort view after the
// group edit moved its rows to another option, F5 in a sort view and in the
// plain tree) names only rows that are painted, and every painted row: the
// status bar counts it and the group edit and Del take it as it shows.
TEST_F(SortViewAfterCommandsTest, ASelectionAfterTheRowsAreReadAnewIsTheOneThatIsPainted)
{
    struct Road {
        const char* what;
        long view;
        bool groupEdit;  // else F5 (Beeld > Verversen)
    };
    OpenExample();
    for (const Road& road : {Road{"group edit of the sort code", kPerDiscipline, true},
                             Road{"F5 in the sort view", kPerDiscipline, false},
                             Road{"F5 in the amounts", -2, false}}) {
        SCOPED_TRACE(road.what);
        document->SetViewMode(road.view);
        ASSERT_EQ(SelectGev01AndSiblings(), 6u);  // GEV01 to GEV06 under 21.01
        ASSERT_EQ(SelectedRows(), PaintedRows());
        const std::string inElektro = CountOfOption(kElektro);
        if (road.groupEdit)
            GroupEditDisciplineE();
        else
            window->mnuBeeld_Click(7);
        EventEnds();
        if (road.groupEdit) {
            EXPECT_EQ(Linked(), std::to_string(kElektro));
            EXPECT_EQ(std::stol(CountOfOption(kElektro)), std::stol(inElektro) + 6);
            EXPECT_EQ(OptionAbove(ActionRow()), kElektro);
        }
        const std::set<long> rows = SelectedRows();
        EXPECT_EQ(rows.count(0), 0u) << "the selection counts rows that are not in the grid";
        EXPECT_EQ(rows, PaintedRows());
        EXPECT_EQ(std::size_t(PlanGrid().Selections().Count()), PaintedRows().size());
    }
}

}  // namespace

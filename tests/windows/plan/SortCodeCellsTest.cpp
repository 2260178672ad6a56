// The sort-code cells a view's read writes from the tables the plan holds
// open must be the cells the database's query writes, for all elements at
// once and element by element, in the plain view and in the sort views.
#include "PlanWindowFixture.h"

#include "plan/SortLinkRows.h"

#include <string>
#include <vector>

using plan_window_test::PlanWindowTest;
using Strings = std::vector<std::string>;

namespace {

class SortCodeCellsTest : public PlanWindowTest {
protected:
    // The example plan with a code stored with blanks, an inactive code
    // (without a column), elements carrying two options of one code (under
    // both in a sort view), elements of other kinds carrying options, and
    // actions carrying none.
    void OpenPlan()
    {
        OpenExample({
            "UPDATE SorteerCode SET sSorteerCode = ' Prioriteit ' WHERE ID_Sorteer = 39",
            "UPDATE SorteerCode SET bActief = 0 WHERE ID_Sorteer = 34",
            "INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) VALUES (5001, 114, 30, 32)",
            "INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) VALUES (5002, 124, 39, 40)",
            "INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) VALUES (5003, 101, 30, 33)",
            "INSERT INTO SorteerKoppel (ID_Koppel, ID_Element, ID_Sorteer, ID_Optie) SELECT 5004, MIN(ID_Element), "
            "30, 31 FROM Element WHERE nType = 3",
            "DELETE FROM SorteerKoppel WHERE ID_Element IN (132, 104)",
        });
    }

    // Every sort-code cell with a text, as "row key: column = text".
    Strings Cells()
    {
        Strings cells;
        flex::FlexGridData& data = PlanGrid().vsGrid().Data();
        for (long row = 1; row < data.Rows(); ++row)
            for (long col = 0; col < data.Cols(); ++col)
                if (PlanGrid().ColKey(col).rfind("sc_", 0) == 0 && !data.TextView(row, col).empty())
                    cells.push_back(data.RowData(row).ToText() + ": " + PlanGrid().ColKey(col) + " = " +
                                    data.TextMatrix(row, col));
        return cells;
    }
    void ClearCells()
    {
        flex::FlexGridData& data = PlanGrid().vsGrid().Data();
        for (long row = 1; row < data.Rows(); ++row)
            for (long col = 0; col < data.Cols(); ++col)
                if (PlanGrid().ColKey(col).rfind("sc_", 0) == 0) data.SetTextMatrix(row, col, "");
    }
    bool TablesAnswer()
    {
        return bool(ReadSortLinkRows({*document->OpenSortLinks(), *document->OpenSortCodes(),
                                      *document->OpenSortOptions(), *document->OpenElements()}));
    }
    // The cells the database's query writes: all at once, or element by
    // element.
    Strings CellsFromDatabase()
    {
        document->OpenSortLinks()->SetSort("ID_Optie");  // the tables then leave the answer to the query
        EXPECT_FALSE(TablesAnswer());
        ClearCells();
        document->ReadSorteerCodes(0);
        const Strings cells = Cells();
        document->OpenSortLinks()->SetSort("");
        return cells;
    }
    Strings CellsElementByElement()
    {
        ClearCells();
        ado::RecordsetPtr elements = document->OpenElements()->Clone();
        for (elements->MoveFirst(); !elements->IsEOF(); elements->MoveNext())
            document->ReadSorteerCodes(long(elements->Fields("ID_Element").Value().ToLong()));
        return Cells();
    }
};

TEST_F(SortCodeCellsTest, TheCellsFromTheOpenTablesAreTheCellsFromTheDatabaseInEveryView)
{
    OpenPlan();
    ASSERT_GE(PlanGrid().ColIndex("sc_Prioriteit"), 0);
    ASSERT_LT(PlanGrid().ColIndex("sc_Onderhoudstype"), 0);
    for (const long view : {-2L, 1128L, 1129L, -1L}) {
        SCOPED_TRACE(view);
        document->SetViewMode(view);
        ASSERT_TRUE(TablesAnswer());
        const Strings read = Cells();  // as the view's read wrote them
        EXPECT_GT(read.size(), 200u);
        ClearCells();
        document->ReadSorteerCodes(0);
        EXPECT_EQ(Cells(), read);
        EXPECT_EQ(CellsFromDatabase(), read);
        EXPECT_EQ(CellsElementByElement(), read);
    }
    // An element under two options of one code shows the option read last
    // under both; one without links shows none.
    const long col = PlanGrid().ColIndex("sc_Discipline");
    document->SetViewMode(-2);
    ASSERT_GT(RowOf(2, 132), 0);
    EXPECT_EQ(PlanGrid().vsGrid().TextMatrix(RowOf(2, 132), col), "");
    EXPECT_EQ(PlanGrid().vsGrid().TextMatrix(RowOf(2, 114), col), "32");
    document->SetViewMode(1128);
    flex::FlexGridData& data = PlanGrid().vsGrid().Data();
    Strings twice;
    for (long row = 1; row < data.Rows(); ++row)
        if (data.RowData(row).ToText().rfind("ACT114|", 0) == 0) twice.push_back(data.TextMatrix(row, col));
    EXPECT_EQ(twice, Strings({"32", "32"}));
}

// A code switched off or deleted in the sort codes window takes its column
// along, also where the view's stored column layout still names it: such a
// column, without the code's list of options, showed the options' IDs.
TEST_F(SortCodeCellsTest, ACodeSwitchedOffOrDeletedLeavesNoColumnBehind)
{
    for (const std::string change :
         {"UPDATE SorteerCode SET bActief = 0 WHERE ID_Sorteer = 39", "DELETE FROM SorteerCode WHERE ID_Sorteer = 39"}) {
        SCOPED_TRACE(change);
        OpenExample();
        // The amounts view's column layout stored, the code's column in it.
        document->SetViewMode(-1);
        document->SetViewMode(-2);
        ASSERT_GE(PlanGrid().ColIndex("sc_Prioriteit"), 0);
        document->DataBase().Execute(change);
        // As the sort codes window's Ok leaves the plan.
        document->SetSorteerCodes(true);
        document->LoadTreeComplete();
        EXPECT_LT(PlanGrid().ColIndex("sc_Prioriteit"), 0);
        EXPECT_GE(PlanGrid().ColIndex("sc_Discipline"), 0);
        // Nor does it come back with the next view.
        document->SetViewMode(-1);
        EXPECT_LT(PlanGrid().ColIndex("sc_Prioriteit"), 0);
        TearDown();
        QFile::remove(QString::fromStdString(plan.File("Voorbeeld.mjp")));
        SetUp();
    }
}

}  // namespace

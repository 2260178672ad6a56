// Column definitions on the cell grid: the unbound and the bound pass, check
// boxes, lists and buttons, the bold header of the focused grid, layouts put
// in through ColumnDefinitions and ranges of rows selected.
#include "GridTestSupport.h"

#include "platform/ado/Recordset.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using grid_test::Host;

namespace {

// Reads the keys from left to right, so comparing the result with a list checks the order and the
// number of columns at once.
std::vector<std::string> Keys(const Grid& grid)
{
    std::vector<std::string> keys;
    for (long col = 0; col < grid.Cols(); ++col) keys.push_back(grid.ColKey(col));
    return keys;
}

}  // namespace

// The bag lists positions 3, 1 and 2. POS decides the column, not the place in the bag, and it
// counts from 1 while columns count from 0: sCode at POS=1 becomes column 0 and dPrijs at POS=3
// becomes column 2. A hidden definition still takes its column, so ID_Element stands at index 1.
TEST(GridColumns, UnboundGridShowsEachDefinitionAtItsPosition)
{
    Host host;
    Grid& grid = *host.grid;
    grid.Columns().SetPropertyBag(0,
        "{[CAP=Prijs][FLD=dPrijs][POS=3][WDT=1200][ALG=7][FMT=#,##0.00][TYP=5][HID=N]}"
        "{[CAP=Code][FLD=sCode][POS=1][WDT=900][ALG=1][TYP=8][HID=N]}"
        "{[CAP=Intern][FLD=ID_Element][POS=2][WDT=500][TYP=3][HID=Y]}");
    grid.RefreshColumns();
    flex::FlexGrid& g = grid.vsGrid();
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(Keys(grid), (std::vector<std::string>{"sCode", "ID_Element", "dPrijs"}));
    EXPECT_EQ(g.TextMatrix(0, 0), "Code");
    EXPECT_EQ(g.ColWidth(0), 900);
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_EQ(g.ColFormat(2), "#,##0.00");
    EXPECT_EQ(g.ColAlignment(2), 7);
    EXPECT_EQ(g.ColDataType(2), 5);
    // A key is found whatever its case: the definition spells it dPrijs.
    EXPECT_EQ(grid.ColIndex("DPRIJS"), 2);
}

// A definition gets a column even when the recordset has no such field, as X shows. A field
// without a definition, here A, is put behind the defined ones and hidden, so it can still be
// reached by key.
TEST(GridColumns, BoundGridPutsDefinedColumnsFirstAndHidesTheRest)
{
    testing_support::TestDatabase db({"CREATE TABLE T (A INTEGER, C TEXT(50))",
                                      "INSERT INTO T VALUES (1, 'een')", "INSERT INTO T VALUES (2, 'twee')"});
    ado::Recordset rs;
    rs.Open("SELECT A, C FROM T", db.Connection(), ado::adOpenStatic, ado::adLockOptimistic);
    Host host;
    Grid& grid = *host.grid;
    grid.Columns().SetPropertyBag(0, "{[CAP=Tekst][FLD=C][POS=1][WDT=1500][HID=N]}"
                                     "{[CAP=Extra][FLD=X][POS=2][WDT=700][HID=N]}");
    grid.SetDataMode(1);
    grid.SetRecordset(&rs);
    EXPECT_EQ(Keys(grid), (std::vector<std::string>{"C", "X", "A"}));
    EXPECT_TRUE(grid.vsGrid().ColHidden(2));
    EXPECT_EQ(grid.vsGrid().TextMatrix(0, 0), "Tekst");
    // Row 0 holds the captions, so the second record is on row 2.
    EXPECT_EQ(grid.vsGrid().TextMatrix(2, 0), "twee");
    EXPECT_EQ(grid.vsGrid().ColWidth(1), 700);
    // Refreshing again changes nothing.
    grid.RefreshColumns();
    EXPECT_EQ(Keys(grid), (std::vector<std::string>{"C", "X", "A"}));
    // The grid was handed the address of a local recordset, so it is told to let go of it before
    // the test's objects are destroyed.
    grid.SetRecordset(nullptr);
}

// Definitions reach the cell grid through RefreshColumns: a list is passed on as it is written, a
// button becomes "..." and a check box fills its column's cells. A column with both a ComboList
// and Button set, such as sEenheid, shows the list.
TEST(GridColumns, CheckBoxesListsAndButtons)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetCols(3);
    for (int i = 0; i < 4; ++i) grid.AddRow();
    auto check = grid.Columns().add("Opgelost", "bOpgelost", 1);
    check->Checkbox = true;
    auto listed = grid.Columns().add("Eenheid", "sEenheid", 2);
    listed->ComboList = "m2|m3|st|";
    listed->Button = true;
    auto button = grid.Columns().add("Foto", "sFoto", 3);
    button->Button = true;
    // Puts an old list on the button's column behind the definitions' back. RefreshColumns has to
    // replace it with "...", not merely fill columns that have none.
    grid.vsGrid().SetColComboList(2, "oud|");
    grid.RefreshColumns();
    // An unchecked box reads as 2 and a checked one as 1. The rows existed before the definitions,
    // so it is the refresh that gives their cells the unchecked state.
    for (long row = 1; row <= 4; ++row) EXPECT_EQ(grid.vsGrid().Cell(flex::cellChecked, row, 0).ToLong(), 2);
    EXPECT_EQ(grid.vsGrid().ColComboList(1), "m2|m3|st|");
    EXPECT_EQ(grid.vsGrid().ColComboList(2), "...");
    // Taking the button away must also clear the "..." it left in the cell grid, or the column
    // would go on behaving as a button.
    button->Button = false;
    grid.RefreshColumns();
    EXPECT_EQ(grid.vsGrid().ColComboList(2), "");
    grid.CheckItem("bOpgelost", 2, true);
    EXPECT_EQ(grid.Value("bOpgelost", 2, flex::cellChecked).ToLong(), 1);
}

TEST(GridColumns, HeaderIsBoldWhileTheGridHasTheFocus)
{
    Host host;
    Grid& grid = *host.grid;
    grid.Columns().add("Code", "sCode", 1);
    grid.Columns().add("Naam", "sNaam", 2);
    grid.RefreshColumns();
    EXPECT_FALSE(grid.vsGrid().Cell(flex::cellBold, 0, 1).ToBool());
    // The refresh follows the focus flag because the header is read only after RefreshColumns has
    // run with the flag set.
    grid.SetFocussed(true);
    grid.RefreshColumns();
    EXPECT_TRUE(grid.vsGrid().Cell(flex::cellBold, 0, 0).ToBool());
    EXPECT_TRUE(grid.vsGrid().Cell(flex::cellBold, 0, 1).ToBool());
    // Without a fixed row no caption is written and nothing is made bold.
    Host bare;
    // With no fixed rows, row 0 is a data row, and writing the caption "Code" there would
    // overwrite the "x".
    bare.grid->SetFixedRows(0);
    bare.grid->SetCols(1);
    bare.grid->vsGrid().SetTextMatrix(0, 0, "x");
    bare.grid->Columns().add("Code", "sCode", 1);
    bare.grid->SetFocussed(true);
    bare.grid->RefreshColumns();
    EXPECT_EQ(bare.grid->vsGrid().TextMatrix(0, 0), "x");
    EXPECT_FALSE(bare.grid->vsGrid().Cell(flex::cellBold, 0, 0).ToBool());
}

TEST(GridColumns, ColumnDefinitionsTakeALayoutAndClearTheChangeFlag)
{
    Host host;
    Grid& grid = *host.grid;
    int notices = 0;
    // The comparison adds 1 for a notice about "Columns" and 0 for another name, so other
    // properties do not disturb the count.
    grid.PropertyChanged = [&](const std::string& name) { notices += name == "Columns"; };
    grid.Columns().add("Code", "sCode", 1);
    grid.Columns().add("Naam", "sNaam", 2);
    grid.SetColumnDefinitions("");
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_FALSE(grid.Columns().ColumnChanged);
    // The two definitions change places. The one for sCode names no width and comes back below
    // with 1000, the width that add gives a definition.
    grid.SetColumnDefinitions("{[CAP=Naam][FLD=sNaam][POS=1][WDT=2500][TAG=]}{[CAP=Code][FLD=sCode][POS=2]}");
    EXPECT_EQ(Keys(grid), (std::vector<std::string>{"sNaam", "sCode"}));
    EXPECT_EQ(grid.vsGrid().ColWidth(0), 2500);
    EXPECT_FALSE(grid.Columns().ColumnChanged);
    // A layout is written with five parts for each column, fewer than the design settings hold.
    // sNaam now comes first although it was added second, so taking a layout reorders the list as
    // well as the positions.
    EXPECT_EQ(grid.ColumnDefinitions(),
              "{[CAP=Naam][FLD=sNaam][POS=1][WDT=2500][TAG=]}{[CAP=Code][FLD=sCode][POS=2][WDT=1000][TAG=]}");
    EXPECT_EQ(notices, 2);
    // Another list of definitions, shared with the host.
    auto other = std::make_shared<clsColumns>();
    other->add("Jaar", "nJaar", 1);
    grid.SetColumns(other);
    EXPECT_EQ(Keys(grid), (std::vector<std::string>{"nJaar"}));
    // Changed through the host's own pointer. The grid works on the same list, so the new caption
    // shows after a refresh without another SetColumns.
    other->Item("nJaar")->Caption = "Jaartal";
    grid.RefreshColumns();
    EXPECT_EQ(grid.vsGrid().TextMatrix(0, 0), "Jaartal");
}

// Rows are asked for one by one from the first number to the second, also when that runs upwards.
// A refusal drops that row and the walk goes on: of 7, 6, 5 and 4, only 6 is refused, which leaves
// three selected.
TEST(GridColumns, SelectRowsAsksForEachRowInTheDirectionGiven)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetCols(1);
    for (int i = 1; i <= 8; ++i) grid.SetRowData(grid.AddRow({"r"}), "K" + std::to_string(i));
    std::vector<long> asked;
    grid.On.BeforeSelect = [&](long row, bool& cancel) {
        asked.push_back(row);
        cancel = row == 6;
    };
    grid.SelectRows(0, 7, 4);
    EXPECT_EQ(asked, (std::vector<long>{7, 6, 5, 4}));
    EXPECT_EQ(grid.Selections().Count(), 3);
    EXPECT_FALSE(grid.Selections().Exists(6));
    asked.clear();
    // A start of 0 does not begin a range at the header: only row 2 is asked for.
    grid.SelectRows(0, 0, 2);
    EXPECT_EQ(asked, (std::vector<long>{2}));
    // With 2 as the first argument a call turns the row's state round: the first one selects row
    // 3, the same call again takes it out.
    grid.SelectRows(2, 3, 3);
    EXPECT_TRUE(grid.Selections().Exists(3));
    grid.SelectRows(2, 3, 3);
    EXPECT_FALSE(grid.Selections().Exists(3));
    // Whatever SelectRows does with the redraw lock, it must not leave it on.
    EXPECT_FALSE(grid.Updating());
}

// A range takes the rows it shows: the children of a folded row between its
// ends are neither asked for nor selected, in either direction; one row
// asked for by itself is taken though it is out of sight.
TEST(GridColumns, ARangeTakesTheRowsItShowsNotThoseUnderAFoldedRow)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetCols(1);
    const int levels[] = {0, 1, 1, 0, 1, 1, 0, 1};  // rows 1-8; row 4 folds 5 and 6
    for (int i = 1; i <= 8; ++i) {
        const long row = grid.AddRow({"r"});
        grid.SetRowData(row, "K" + std::to_string(i));
        grid.SetRowOutlineLevel(row, levels[i - 1]);
        grid.SetIsSubtotal(row, true);
    }
    grid.SetIsCollapsed(4, 2);
    // The premise of the test: if the fold hid nothing, the lists below would fail for another
    // reason. Row 7 has level 0 again and so stays in sight.
    ASSERT_TRUE(grid.RowHidden(5) && grid.RowHidden(6));
    std::vector<long> asked;
    grid.On.BeforeSelect = [&](long row, bool&) { asked.push_back(row); };
    for (const auto& [from, to, want] : {std::tuple{2L, 8L, std::vector<long>{2, 3, 4, 7, 8}},
                                         std::tuple{8L, 2L, std::vector<long>{8, 7, 4, 3, 2}}}) {
        asked.clear();
        // Starts each direction without a selection, so the count is that of this range alone.
        grid.Selections().Clear();
        grid.SelectRows(1, from, to);
        EXPECT_EQ(asked, want);
        EXPECT_EQ(grid.Selections().Count(), long(want.size()));
        EXPECT_FALSE(grid.Selections().Exists(5));
        EXPECT_FALSE(grid.Selections().Exists(6));
    }
    grid.Selections().Clear();
    grid.SelectRows(0, 5, 5);
    EXPECT_TRUE(grid.Selections().Exists(5));
}

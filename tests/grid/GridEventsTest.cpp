// The grid's events as a host sees them while a user works the grid: cell
// edits asked, checked and changed by the host, moves with the keys reported
// by column key, the definitions following moved and resized columns, sorts
// by a header, double clicks, focus and the data refresh.
#include "GridTestSupport.h"

#include "platform/ado/Recordset.h"
#include "support/TestDatabase.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <gtest/gtest.h>

using grid_test::Host;
using grid_test::KeyClick;
using grid_test::Type;

namespace {

// Three defined columns (code editable, description read-only, a button
// column), one column without a definition, three rows; shown, current cell
// on row 1, code.
class GridEventsTest : public ::testing::Test {
protected:
    // Init lays out the three defined columns first. The fourth is added on the cell grid
    // afterwards and gets a key but no definition, which the tests use to see how such a column is
    // treated. Each row's data is its code.
    GridEventsTest()
    {
        grid().Columns().SetPropertyBag(0,
            "{[CAP=Code][FLD=sCode][POS=1][WDT=1000][HID=N][EDT=Y]}"
            "{[CAP=Omschrijving][FLD=mOmschrijving][POS=2][WDT=2000][HID=N][EDT=N]}"
            "{[CAP=Foto][FLD=sFoto][POS=3][WDT=800][HID=N][EDT=Y][BUT=Y]}");
        grid().Init();
        grid().vsGrid().SetCols(4);
        grid().vsGrid().SetColKey(3, "vrij");
        for (const char* code : {"A", "B", "C"}) grid().SetRowData(grid().AddRow({code, "tekst", "", "x"}), code);
        host.window.show();
        QApplication::processEvents();
        grid().SetRow(1);
        grid().SetCol(0);
    }
    // The handlers hold references to the test's locals and to seen. Locals are gone by now, and
    // seen is destroyed before host because it is declared after it. Emptying the handlers here
    // keeps an event raised while the host is torn down from reaching either.
    ~GridEventsTest() override { grid().On = GridEvents(); }

    Grid& grid() { return *host.grid; }
    // The widget that gets the keys while no editor is open. Once one is open, the tests send the
    // keys to host.Editor().
    QWidget* cells() { return &grid().vsGrid(); }

    Host host;
    std::vector<std::string> seen;
};

}  // namespace

// The first character typed on the cell opens the editor, and the rest goes to the editor itself.
// Return then asks the host to validate the text. The host may replace it through the reference:
// "7,6" goes in, "8" comes back and is what the cell holds.
TEST_F(GridEventsTest, TypedEditIsAskedValidatedAndChangedByTheHost)
{
    grid().On.BeforeEdit = [&](long row, const std::string& key, bool&) {
        // Records whether the grid already counts as editing. The expected text lacks " editing",
        // so Editing() must turn true only after the host has been asked.
        seen.push_back("before " + std::to_string(row) + " " + key + (grid().Editing() ? " editing" : ""));
    };
    grid().On.ValidateEdit = [&](long row, const std::string& key, std::string& value, bool& cancel) {
        seen.push_back("validate " + std::to_string(row) + " " + key + " " + value);
        // Refusing sets cancel, and then AfterEdit is not raised.
        cancel = value == "fout";
        if (value == "7,6") value = "8";
    };
    grid().On.AfterEdit = [&](long row, const std::string& key) {
        seen.push_back("after " + std::to_string(row) + " " + key);
    };
    Type(cells(), "7");
    EXPECT_TRUE(grid().Editing());
    ASSERT_NE(host.Editor(), nullptr);
    Type(host.Editor(), ",6");
    KeyClick(host.Editor(), Qt::Key_Return);
    EXPECT_FALSE(grid().Editing());
    EXPECT_EQ(grid().Value("sCode", 1).ToText(), "8");
    EXPECT_EQ(seen, (std::vector<std::string>{"before 1 sCode", "validate 1 sCode 7,6", "after 1 sCode"}));

    // A refused entry leaves the cell as it was.
    seen.clear();
    Type(cells(), "f");
    Type(host.Editor(), "out");
    KeyClick(host.Editor(), Qt::Key_Return);
    EXPECT_EQ(seen, (std::vector<std::string>{"before 1 sCode", "validate 1 sCode fout"}));
    // After a refusal Editing() is false again. The Escape that follows must not change the cell
    // either, which still holds the "8" of the first edit.
    EXPECT_FALSE(grid().Editing());
    KeyClick(host.Editor(), Qt::Key_Escape);
    EXPECT_EQ(grid().Value("sCode", 1).ToText(), "8");
}

// BeforeEdit is raised for none of the three columns, each for its own reason. The button column
// is marked editable too, yet F2 raises ButtonClick instead of opening an editor.
TEST_F(GridEventsTest, ColumnsThatAreNotEditableOrCarryAButtonAskNothing)
{
    int asked = 0;
    grid().On.BeforeEdit = [&](long, const std::string&, bool&) { ++asked; };
    std::vector<std::string> buttons;
    grid().On.ButtonClick = [&](long row, const std::string& key) {
        buttons.push_back(std::to_string(row) + " " + key);
    };
    grid().SetCol(1);  // read-only: the edit is refused
    Type(cells(), "x");
    EXPECT_EQ(host.Editor(), nullptr);
    grid().SetCol(2);  // a button: clicked, no editor, no question
    KeyClick(cells(), Qt::Key_F2);
    EXPECT_EQ(buttons, (std::vector<std::string>{"1 sFoto"}));
    grid().SetCol(3);  // no definition: edited without a question
    Type(cells(), "y");
    ASSERT_NE(host.Editor(), nullptr);
    // An open editor is not the same as Editing(): for a column without a definition the grid does
    // not report an edit, although the text still reaches the cell.
    EXPECT_FALSE(grid().Editing());
    KeyClick(host.Editor(), Qt::Key_Return);
    EXPECT_EQ(grid().vsGrid().TextMatrix(1, 3), "y");
    EXPECT_EQ(asked, 0);
}

// One move raises four events in a fixed order: CellLeave with the old cell, RowColChange,
// CellEnter with the new cell and AfterRowColChange. The change number is 0 for a move to another
// row and 1 for a move to another column.
TEST_F(GridEventsTest, KeyMovesAreReportedByColumnKey)
{
    grid().On.RowColChange = [&](ado::Recordset*, long row, const std::string& key, long oldRow,
                                 const std::string& oldKey, long eChange) {
        seen.push_back("change " + std::to_string(eChange) + " " + std::to_string(oldRow) + oldKey + ">" +
                       std::to_string(row) + key);
    };
    grid().On.CellLeave = [&](long row, const std::string& key) { seen.push_back("leave " + std::to_string(row) + key); };
    grid().On.CellEnter = [&](long row, const std::string& key) { seen.push_back("enter " + std::to_string(row) + key); };
    grid().On.AfterRowColChange = [&](ado::Recordset*, long row, const std::string& key, long oldRow,
                                      const std::string& oldKey) {
        seen.push_back("after " + std::to_string(oldRow) + oldKey + ">" + std::to_string(row) + key);
    };
    KeyClick(cells(), Qt::Key_Down);
    KeyClick(cells(), Qt::Key_Right);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "leave 1sCode", "change 0 1sCode>2sCode", "enter 2sCode", "after 1sCode>2sCode",
                        "leave 2sCode", "change 1 2sCode>2mOmschrijving", "enter 2mOmschrijving",
                        "after 2sCode>2mOmschrijving"}));
    // Under the redraw lock the host hears nothing, but the cell is recorded.
    seen.clear();
    // The Down key moves to row 3 unheard. That move is later seen only as a leave and an enter,
    // without RowColChange or AfterRowColChange, ahead of the four events of the Left key.
    grid().SetUpdating(true);
    KeyClick(cells(), Qt::Key_Down);
    grid().SetUpdating(false);
    KeyClick(cells(), Qt::Key_Left);
    // CellLeave names the cell the grid recorded last: under the lock that
    // was row 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"leave 2mOmschrijving", "enter 3mOmschrijving",
                                              "leave 3mOmschrijving", "change 1 3mOmschrijving>3sCode",
                                              "enter 3sCode", "after 3mOmschrijving>3sCode"}));
}

TEST_F(GridEventsTest, AKeyMoveEndsTheSelection)
{
    // Starts on the second column so that Shift+Backtab has a column to its left to go to.
    grid().SetCol(1);
    grid().Selections().add(2);
    grid().Selections().add(3);
    // Only a key below code 32 with Shift, Ctrl or Alt keeps the selection.
    KeyClick(cells(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid().Col(), 0);
    EXPECT_EQ(grid().Selections().Count(), 2);
    // The same kind of move without a modifier key, which clears the selection of rows 2 and 3.
    KeyClick(cells(), Qt::Key_Down);
    EXPECT_EQ(grid().Selections().Count(), 0);
}

TEST_F(GridEventsTest, MovedAndResizedColumnsChangeTheDefinitions)
{
    std::vector<std::string> resized;
    grid().On.AfterUserResize = [&](long, const std::string& key) { resized.push_back(key); };
    // Cleared first, so that the flag seen below can only come from the move.
    grid().Columns().ColumnChanged = false;
    QHeaderView* header = grid().vsGrid().horizontalHeader();
    // Moving the section from code takes the header's own path for a dragged column. The button
    // column goes from third to first, and the positions of the other two definitions each shift
    // up by one.
    header->moveSection(2, 0);  // the user drags the button column to the front
    EXPECT_EQ(grid().ColKey(0), "sFoto");
    EXPECT_EQ(grid().Columns().Item("sFoto")->Position, 1);
    EXPECT_EQ(grid().Columns().Item("sCode")->Position, 2);
    EXPECT_EQ(grid().Columns().Item("mOmschrijving")->Position, 3);
    EXPECT_TRUE(grid().Columns().ColumnChanged);
    EXPECT_EQ(resized, (std::vector<std::string>{"vrij"}));  // the last column's key

    grid().Columns().ColumnChanged = false;
    // Qt takes a logical index here, not the place on the screen. Index 1 is sCode because the
    // grid has put its own columns in the new order after the move, as ColKey(0) shows.
    header->resizeSection(1, header->sectionSize(1) + 40);
    // Only the direction is checked, since the section is resized in pixels and the definition has
    // a width of its own.
    EXPECT_GT(grid().Columns().Item("sCode")->Width, 1000);
    header->resizeSection(3, header->sectionSize(3) + 40);  // no definition: still a change
    EXPECT_TRUE(grid().Columns().ColumnChanged);
    EXPECT_EQ(resized.back(), "vrij");
    std::string offered;
    grid().On.ColumnsSave = [&](const std::string& layout) { offered = layout; };
    // Terminate hands out the layout because the change flag is set.
    grid().Terminate();
    // Written in the list's order, which the move did not change.
    EXPECT_EQ(offered.substr(0, 28), "{[CAP=Code][FLD=sCode][POS=2");
    EXPECT_NE(offered.find("[FLD=sFoto][POS=1]"), std::string::npos);
}

// The handler switches editing off during the double click, and afterwards it must be on again:
// the grid puts its edit settings back once the host has returned.
TEST_F(GridEventsTest, DoubleClickOnADataRowKeepsTheEditSettings)
{
    int clicks = 0;
    grid().On.DblClick = [&] {
        ++clicks;
        grid().SetEditeable(false);
    };
    // Raised by hand before a mouse event has reached the grid. There is no row to tell, so the
    // host is not called.
    grid().vsGrid().On.DblClick();  // nothing under the mouse yet
    EXPECT_EQ(clicks, 0);
    flex::FlexGrid& g = grid().vsGrid();
    // visualRect gives viewport coordinates, which is why the event is sent to the viewport and
    // not to the grid. sendEvent delivers at once, so the count can be read on the next line.
    const QPoint at = g.visualRect(g.model()->index(1, 1)).center();
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), g.viewport()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(g.viewport(), &event);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(grid().Editeable());
}

TEST_F(GridEventsTest, FocusShowsTheToolBarAndTheBoldHeader)
{
    grid().SetToolbarVisibility(Grid::tvFocused);
    // Done before the handlers are set, so seen holds only what the focus brings about.
    grid().InitTools();
    grid().On.Focused = [&] { seen.push_back("focused"); };
    grid().On.FocusLost = [&] { seen.push_back("lost"); };
    grid().On.ToolsAvailable = [&](GridButtons&) { seen.push_back("tools"); };
    // Calls the cell grid's event directly, so the test does not depend on the window system
    // giving the focus. The tools are refreshed before the host hears of the focus. Losing it
    // hides the tool bar and the bold header without another refresh of the tools.
    grid().vsGrid().On.GotFocus();
    EXPECT_TRUE(grid().Focussed());
    EXPECT_TRUE(grid().ToolbarShown());
    EXPECT_TRUE(grid().vsGrid().Cell(flex::cellBold, 0, 2).ToBool());
    grid().vsGrid().On.LostFocus();
    EXPECT_FALSE(grid().Focussed());
    EXPECT_FALSE(grid().ToolbarShown());
    EXPECT_FALSE(grid().vsGrid().Cell(flex::cellBold, 0, 2).ToBool());
    EXPECT_EQ(seen, (std::vector<std::string>{"tools", "focused", "lost"}));
}

TEST_F(GridEventsTest, ScrollTipComesFromTheHost)
{
    // An old tip is left in place: without a handler at the host the tip must become empty, not
    // stay as it was.
    grid().vsGrid().SetScrollTipText("oud");
    grid().vsGrid().On.BeforeScrollTip(2);
    EXPECT_EQ(grid().vsGrid().ScrollTipText(), "");
    grid().On.BeforeScrollTip = [](long row, std::string& tip) { tip = "Rij " + std::to_string(row); };
    grid().vsGrid().On.BeforeScrollTip(2);
    EXPECT_EQ(grid().vsGrid().ScrollTipText(), "Rij 2");
}

// A click on a header is turned into a sort of the recordset. The first click on sCode sorts up,
// the next one down. A column without a definition leaves the sort alone.
TEST(GridBoundEvents, HeaderSortsTheRecordsetAndRefreshReportsInOrder)
{
    testing_support::TestDatabase db({"CREATE TABLE T (sCode TEXT(10), nAantal INTEGER)",
                                      "INSERT INTO T VALUES ('b', 2)", "INSERT INTO T VALUES ('a', 1)"});
    ado::Recordset rs;
    rs.Open("SELECT * FROM T", db.Connection(), ado::adOpenStatic, ado::adLockOptimistic);
    Host host;
    Grid& grid = *host.grid;
    grid.Columns().SetPropertyBag(0, "{[CAP=Code][FLD=sCode][POS=1][WDT=1000][HID=N][EDT=Y]}");
    grid.SetDataMode(flex::dataBound);
    std::vector<std::string> seen;
    grid.On.UnboundReadData = [&] { seen.push_back("unbound"); };
    grid.On.AfterDataRefresh = [&] { seen.push_back("refreshed"); };
    grid.On.RowColChange = [&](ado::Recordset*, long, const std::string&, long, const std::string&, long eChange) {
        seen.push_back("change " + std::to_string(eChange));
    };
    grid.SetRecordset(&rs);
    // UnboundReadData is raised for a bound grid too, and the two row changes, 2 and 3, come only
    // after the refresh is reported.
    EXPECT_EQ(seen, (std::vector<std::string>{"unbound", "refreshed", "change 2", "change 3"}));

    int order = 0;
    grid.vsGrid().On.BeforeSort(grid.ColIndex("sCode"), order);
    EXPECT_EQ(rs.Sort(), "sCode ASC");
    grid.vsGrid().On.BeforeSort(grid.ColIndex("sCode"), order);
    EXPECT_EQ(rs.Sort(), "sCode DESC");
    grid.vsGrid().On.BeforeSort(grid.ColIndex("nAantal"), order);  // no definition
    EXPECT_EQ(rs.Sort(), "sCode DESC");
    // A sort on more columns does not count as a sort on sCode to be turned round: the click
    // replaces it with sCode alone, ascending.
    rs.SetSort("sCode ASC, nAantal DESC");
    grid.vsGrid().On.BeforeSort(grid.ColIndex("sCode"), order);
    EXPECT_EQ(rs.Sort(), "sCode ASC");

    // An edit of a bound cell reaches the record of its row.
    rs.SetSort("");
    // Drops the handlers that write to seen, leaving only the validation set on the next line.
    grid.On = GridEvents();
    grid.On.ValidateEdit = [](long, const std::string&, std::string& value, bool&) { value += "!"; };
    host.window.show();
    // Row 2 is the second record, the one with nAantal 1, which the query below looks up.
    grid.SetRow(2);
    grid.SetCol(grid.ColIndex("sCode"));
    Type(&grid.vsGrid(), "z");
    KeyClick(host.Editor(), Qt::Key_Return);
    // Read back through a second recordset, so the check sees what reached the table and not what
    // rs holds. The typed "z" arrives with the "!" that the host added.
    ado::Recordset check;
    check.Open("SELECT sCode FROM T WHERE nAantal = 1", db.Connection());
    EXPECT_EQ(check.Fields("sCode").Value().ToText(), "z!");
    // The grid must let go of the local recordset before the test ends.
    grid.SetRecordset(nullptr);
}

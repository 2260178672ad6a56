// The grid as a window hosts it: its design settings, Init and Terminate with
// the layout offered, the settings passed to the cell grid, the tool bar's
// strip and the Insert, Delete and keypad keys.
#include "GridTestSupport.h"

#include "QebCntrl/PropertyBag.h"

#include <QToolBar>
#include <gtest/gtest.h>

using grid_test::Host;
using grid_test::KeyClick;

// Reading an empty bag must set each property to its default, and the data mode must reach the
// cell grid as well. Writing leaves out values equal to their default, so a default changed on one
// side only would break designs already written.
TEST(GridHosting, MissingDesignSettingsReadAsTheirDefaults)
{
    Host host;
    Grid& grid = *host.grid;
    grid.ReadProperties(QebCntrl::PropertyBag());
    EXPECT_TRUE(grid.Editeable());
    EXPECT_FALSE(grid.CanSelect());
    EXPECT_EQ(grid.Columns().Count(), 0);
    EXPECT_EQ(grid.DataMode(), 1);
    EXPECT_EQ(grid.vsGrid().DataMode(), 1);
    EXPECT_EQ(grid.ToolbarVisibility(), 2);
    EXPECT_EQ(grid.ToolbarAppearance(), 0);
    EXPECT_EQ(grid.ToolbarStyle(), 1);
    EXPECT_FALSE(grid.ScrollTips());
    QebCntrl::PropertyBag written;
    grid.WriteProperties(written);
    EXPECT_EQ(written.Count(), 0u);  // every value is its default
}

// A design is written by one grid and read by another, so nothing can be left over from the first.
TEST(GridHosting, DesignSettingsSurviveWritingAndReading)
{
    Host designed;
    std::vector<std::string> changed;
    designed.grid->PropertyChanged = [&](const std::string& name) { changed.push_back(name); };
    designed.grid->SetEditeable(false);
    designed.grid->SetScrollTips(true);
    designed.grid->SetCanSelect(true);
    designed.grid->SetDataMode(0);
    designed.grid->SetToolbarVisibility(0);
    designed.grid->Columns().add("Code", "sCode", 1);
    // One name for each setter, in the order of the calls. Adding a column gives no notice here.
    EXPECT_EQ(changed, (std::vector<std::string>{"Editeable", "ScrollTips", "CanSelect", "DataMode",
                                                 "ToolbarVisibility"}));
    QebCntrl::PropertyBag bag;
    designed.grid->WriteProperties(bag);
    // The design settings hold the full form of a definition, with format, type and the yes or no
    // parts. A layout holds only caption, field, position, width and tag.
    EXPECT_EQ(bag.ReadProperty("Columns").ToText(),
              "{[CAP=Code][FLD=sCode][POS=1][WDT=1000][ALG=0][FMT=][TYP=0][HID=N][EDT=N][BUT=N][HYP=N][CHK=N][TAG=]}");

    Host read;
    read.grid->ReadProperties(bag);
    EXPECT_FALSE(read.grid->Editeable());
    EXPECT_TRUE(read.grid->ScrollTips());
    EXPECT_TRUE(read.grid->CanSelect());
    EXPECT_EQ(read.grid->DataMode(), 0);
    EXPECT_EQ(read.grid->ToolbarVisibility(), 0);
    EXPECT_EQ(read.grid->Cols(), 1);  // the design's columns are applied
    EXPECT_EQ(read.grid->ColKey(0), "sCode");

    // The windows' designs hold the names in lower case.
    Host lower;
    // The names are found whatever their case, as the grid itself writes them as "Columns" or
    // "Editeable".
    lower.grid->ReadProperties(QebCntrl::PropertyBag{{"editeable", false}, {"toolbarvisibility", 1}});
    EXPECT_FALSE(lower.grid->Editeable());
    EXPECT_EQ(lower.grid->ToolbarVisibility(), 1);
}

// Init asks the host for a layout and then for the tools, so both handlers have to be set before
// it is called. The layout lays its order, captions and widths over the definitions, but not HID:
// mOmschrijving stays visible.
TEST(GridHosting, InitLoadsTheLayoutAndFillsTheToolBar)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetDataMode(0);
    grid.SetToolbarVisibility(1);
    grid.Columns().SetPropertyBag(0, "{[CAP=Code][FLD=sCode][POS=1][WDT=1000][HID=N][EDT=Y]}"
                                     "{[CAP=Omschrijving][FLD=mOmschrijving][POS=2][WDT=2000][HID=N]}");
    std::string askedFor;
    grid.On.ColumnsLoad = [&](std::string& layout) {
        // Shows that the grid already knows its ID when it asks, so the host can look up the
        // layout by it.
        askedFor = grid.ID();
        layout = "{[CAP=Omschr.][FLD=mOmschrijving][POS=1][WDT=3000][HID=Y]}{[CAP=Code][FLD=sCode][POS=2][WDT=800]}";
    };
    grid.On.ToolsInit = [&](GridButtons& tools) {
        tools.Add("New", "Nieuw");
        tools.Add("Delete", "Verwijderen");
    };
    grid.Init();
    EXPECT_EQ(askedFor, "frmTest.vsTest");
    EXPECT_EQ(grid.ColKey(0), "mOmschrijving");
    EXPECT_EQ(grid.vsGrid().TextMatrix(0, 0), "Omschr.");
    EXPECT_EQ(grid.vsGrid().ColWidth(0), 3000);
    EXPECT_FALSE(grid.vsGrid().ColHidden(0));  // a layout does not hide a column
    EXPECT_EQ(grid.vsGrid().ColWidth(1), 800);
    EXPECT_FALSE(grid.Columns().ColumnChanged);
    EXPECT_EQ(grid.Tools().Count(), 2);
    EXPECT_TRUE(grid.ToolbarShown());

    // Init again starts the tool bar afresh.
    grid.On.ToolsInit = nullptr;
    grid.Init();
    EXPECT_EQ(grid.Tools().Count(), 0);
}

// Each Terminate reports change 4 with row -1 and an empty key. The layout is offered only while
// the change flag is set, and offering it clears the way for the second call to save nothing.
TEST(GridHosting, TerminateReportsTheEndAndOffersAChangedLayoutOnce)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetDataMode(0);
    grid.Columns().add("Code", "sCode", 1);
    grid.Init();
    std::vector<long> changes;
    std::vector<std::string> saved;
    grid.On.RowColChange = [&](ado::Recordset*, long row, const std::string& key, long, const std::string&,
                               long eChange) {
        EXPECT_EQ(row, -1);
        EXPECT_EQ(key, "");
        changes.push_back(eChange);
    };
    grid.On.ColumnsSave = [&](const std::string& layout) { saved.push_back(layout); };
    grid.Columns().Item("sCode")->Width = 1500;
    // Set by the test itself, as a user's resize would do.
    grid.Columns().ColumnChanged = true;
    grid.Terminate();
    grid.Terminate();
    EXPECT_EQ(changes, (std::vector<long>{4, 4}));
    EXPECT_EQ(saved, (std::vector<std::string>{"{[CAP=Code][FLD=sCode][POS=1][WDT=1500][TAG=]}"}));

    // An unchanged layout is not offered.
    Host quiet;
    bool offered = false;
    quiet.grid->On.ColumnsSave = [&](const std::string&) { offered = true; };
    quiet.grid->Columns().add("Code", "sCode", 1);
    quiet.grid->Init();
    quiet.grid->Terminate();
    EXPECT_FALSE(offered);
}

TEST(GridHosting, SettingsPassedToTheCellGridStayInRange)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetDataMode(0);
    grid.SetCols(2);
    grid.AddRow({"a", "b"});
    grid.SetRowData(1, "K1");
    grid.SetRowOutlineLevel(1, 2);
    // The two nearest numbers outside the rows: valid rows run from 0 to Rows() - 1. Reading there
    // gives -1, an empty text or false, and writing is ignored.
    for (long row : {-1L, grid.Rows()}) {
        EXPECT_EQ(grid.RowOutlineLevel(row), -1);
        EXPECT_EQ(grid.RowData(row), "");
        EXPECT_TRUE(grid.RowDataValue(row).IsEmpty());
        EXPECT_FALSE(grid.RowHidden(row));
        grid.SetRowData(row, "X");  // ignored
        grid.SetRowOutlineLevel(row, 3);
    }
    // The row next to the limit must not have taken the values written outside it.
    EXPECT_EQ(grid.RowData(1), "K1");
    EXPECT_EQ(grid.RowOutlineLevel(1), 2);
    // A column too narrow to be seen counts as hidden, although it was not hidden as such: 5 is
    // enough for that here.
    grid.vsGrid().SetColWidth(1, 5);
    EXPECT_TRUE(grid.ColHidden(1));
    EXPECT_FALSE(grid.ColHidden(0));
    EXPECT_FALSE(grid.ColHidden(9));
    EXPECT_EQ(grid.ColKey(9), "");
}

// The last argument takes the rows below along. From row 1 with level 0 the state goes to rows 2
// and 3, with levels 1 and 2, and stops at row 4, which is back at level 0.
TEST(GridHosting, OutlineStateSetsASubtreeOrOneRow)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetCols(1);
    const int levels[] = {0, 1, 2, 0};
    for (int level : levels) {
        long row = grid.AddRow({"x"});
        grid.SetRowOutlineLevel(row, level);
        grid.SetIsSubtotal(row, true);
    }
    grid.OutlineState(1, flex::outlineCollapsed, true);
    EXPECT_EQ(grid.IsCollapsed(1), flex::outlineCollapsed);
    EXPECT_EQ(grid.IsCollapsed(2), flex::outlineCollapsed);
    EXPECT_EQ(grid.IsCollapsed(3), flex::outlineCollapsed);
    EXPECT_EQ(grid.IsCollapsed(4), flex::outlineExpanded);
    // No row follows this one, so the walk over the rows below has to end at the grid's last row.
    grid.OutlineState(4, flex::outlineCollapsed, true);  // the last row: only itself
    EXPECT_EQ(grid.IsCollapsed(4), flex::outlineCollapsed);
}

TEST(GridHosting, ToolBarStripAndVisibility)
{
    Host host;
    Grid& grid = *host.grid;
    int inits = 0, refreshes = 0;
    grid.On.ToolsInit = [&](GridButtons&) { ++inits; };
    grid.On.ToolsAvailable = [&](GridButtons&) { ++refreshes; };
    grid.SetToolbarVisibility(0);
    grid.InitTools();
    grid.RefreshTools();
    // With visibility 0 the host is asked for nothing, and no room is kept at the left.
    EXPECT_EQ(inits + refreshes, 0);
    EXPECT_FALSE(grid.ToolbarShown());
    EXPECT_EQ(grid.vsGrid().geometry().left(), 0);

    grid.SetToolbarVisibility(2);
    grid.InitTools();
    // The tools are asked for although the bar is not in sight, so that they are ready when the
    // focus comes.
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(grid.ToolbarShown());  // shown only while focused
    EXPECT_GT(grid.vsGrid().geometry().left(), 0);  // the strip stays free
    grid.RefreshTools();
    EXPECT_EQ(refreshes, 1);
}

// Insert and Delete act as clicks on the buttons with the keys "New" and "Delete". Without such a
// button the key does nothing.
TEST(GridHosting, InsertDeleteAndKeypadKeys)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetDataMode(0);
    grid.SetToolbarVisibility(1);
    grid.Columns().SetPropertyBag(0, "{[CAP=Aantal][FLD=dAantal][POS=1][WDT=1000][HID=N][EDT=Y]}");
    grid.Init();
    grid.AddRow({"1"});
    host.window.show();
    grid.SetRow(1);
    std::vector<std::string> clicks;
    grid.On.ToolClick = [&](GridButton& tool) { clicks.push_back(tool.Key()); };
    KeyClick(&grid.vsGrid(), Qt::Key_Insert);  // no "New" button yet
    EXPECT_TRUE(clicks.empty());
    grid.On.ToolsInit = [](GridButtons& tools) {
        tools.Add("New");
        tools.Add("Delete");
    };
    // A new ToolsInit handler has no effect until the tools are set up again.
    grid.InitTools();
    KeyClick(&grid.vsGrid(), Qt::Key_Insert);
    KeyClick(&grid.vsGrid(), Qt::Key_Delete);
    EXPECT_EQ(clicks, (std::vector<std::string>{"New", "Delete"}));

    // The keypad's decimal key types a comma.
    KeyClick(&grid.vsGrid(), Qt::Key_Period, Qt::KeypadModifier, ".");
    // The key on the cell has opened the editor, so it starts with the comma already typed.
    ASSERT_NE(host.Editor(), nullptr);
    EXPECT_EQ(host.Editor()->text(), ",");
    EXPECT_TRUE(grid.Editing());
    clicks.clear();
    // Sent to the cell grid, not to the editor, to show that the grid itself holds the key back
    // during an edit.
    KeyClick(&grid.vsGrid(), Qt::Key_Insert);  // not while a cell is edited
    EXPECT_TRUE(clicks.empty());
    KeyClick(host.Editor(), Qt::Key_Escape);
}

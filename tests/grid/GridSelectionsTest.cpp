// Selected rows kept by their keys: what the list adds, refuses, removes and
// announces, how an entry finds its row again, and how the grid paints and
// reports it; the redraw lock and the edit and selection modes.
#include "GridTestSupport.h"

#include "frame/ImageList.h"

#include <gtest/gtest.h>

using grid_test::Host;

namespace {

// Five data rows with the keys K1 .. K5, every announcement written down.
class Selections : public ::testing::Test {
protected:
    Selections()
    {
        grid().SetCols(2);
        for (int i = 1; i <= 5; ++i) grid().SetRowData(grid().AddRow({"r", "s"}), "K" + std::to_string(i));
        grid().On.AfterSelect = [this](long row) { seen.push_back("select " + std::to_string(row)); };
        grid().On.UnSelect = [this](long row) { seen.push_back("unselect " + std::to_string(row)); };
        grid().On.SelectionChanged = [this] { seen.push_back("changed"); };
    }
    ~Selections() override { grid().On = GridEvents(); }

    Grid& grid() { return *host.grid; }
    clsSelections& list() { return grid().Selections(); }

    Host host;
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(Selections, AddRefusesTwiceAndTheHeaderRow)
{
    ASSERT_NE(list().add(3), nullptr);
    EXPECT_EQ(list().add(3), nullptr);
    EXPECT_EQ(list().add("K3"), nullptr);
    EXPECT_EQ(list().add(0), nullptr);
    ASSERT_NE(list().add("2"), nullptr);  // numeric text is a row
    EXPECT_EQ(seen, (std::vector<std::string>{"select 3", "changed", "select 2", "changed"}));
    EXPECT_EQ(list().Count(), 2);
    EXPECT_EQ(list().Item(1)->Key(), "K3");
    EXPECT_EQ(list().Item("k2")->Row(), 2);
    // The grid painted the selected row in the highlight colours.
    EXPECT_EQ(grid().vsGrid().Cell(flex::cellBackColor, 3, 1).ToLong(), long(flex::colourHighlight));
    EXPECT_EQ(grid().SelectionCount(), 2);
}

TEST_F(Selections, AnEntryFollowsItsKey)
{
    list().add(2);
    grid().SetRowData(2, "K9");  // rows re-read in another order
    grid().SetRowData(4, "K2");
    EXPECT_EQ(list().Item(1)->Row(), 4);
    grid().RemoveRow(4);  // a removal through the grid takes the entry too
    EXPECT_EQ(list().Count(), 0);
    list().add(3);
    grid().vsGrid().RemoveItem(3);  // gone behind the list's back
    EXPECT_EQ(list().Item(1)->Row(), 0);
    EXPECT_EQ(list().Count(), 1);

    clsSelection entry(&grid(), "K1");
    entry.SetRow(2);
    EXPECT_EQ(entry.Key(), "K9");
    grid().SetRowData(2, ado::Variant());
    entry.SetRow(2);
    EXPECT_EQ(entry.Key(), "");
    EXPECT_EQ(entry.Row(), 0);
}

TEST_F(Selections, RemoveClearAndExists)
{
    list().add(1);
    list().add(2);
    list().add(4);
    EXPECT_TRUE(list().Exists(2));
    EXPECT_TRUE(list().Exists("K4"));
    EXPECT_FALSE(list().Exists(3));
    EXPECT_FALSE(list().Exists(99));
    seen.clear();
    list().Remove(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"unselect 2", "changed"}));
    EXPECT_THROW(list().Remove(2), std::exception);  // callers test with Exists first
    seen.clear();
    grid().SetRowData(1, "gone");
    list().Clear();
    EXPECT_EQ(seen, (std::vector<std::string>{"unselect 4", "changed"}));
    seen.clear();
    list().Clear();
    EXPECT_EQ(seen, (std::vector<std::string>{"changed"}));
}

// A row taken out of the selection loses the highlight whatever look its
// host paints it back with: a look naming no colours (a level without an
// appearance, or one that cannot be read) leaves the grid's own colours,
// alternate rows included; a look with colours gives those.
TEST_F(Selections, ARowUnselectedLosesTheHighlightWhateverItsLook)
{
    std::string look;
    grid().On.UnSelect = [this, &look](long row) { grid().SetRowAppearance(row, -1, look); };
    const flex::FlexGridData& cells = grid().vsGrid().Data();
    for (const std::string& none : {std::string(), std::string("onleesbaar"), std::string("[FBD=Y]")}) {
        SCOPED_TRACE("look '" + none + "'");
        look = none;
        list().add(3);
        ASSERT_EQ(grid().vsGrid().Cell(flex::cellBackColor, 3, 1).ToLong(), long(flex::colourHighlight));
        list().Remove(3);
        for (long col = 0; col < 2; ++col) {
            const flex::CellStyle* style = cells.Style(3, col);
            EXPECT_FALSE(style && style->backColor) << "column " << col;
            EXPECT_FALSE(style && style->foreColor) << "column " << col;
        }
    }
    look = "[CFR=255][CBK=65535]";
    list().add(2);
    list().Clear();
    EXPECT_EQ(grid().vsGrid().Cell(flex::cellBackColor, 2, 1).ToLong(), 65535);
    EXPECT_EQ(grid().vsGrid().Cell(flex::cellForeColor, 2, 1).ToLong(), 255);
}

TEST_F(Selections, RepaintAnnouncesTheRowsStillThere)
{
    list().add(1);
    list().add(5);
    list().add(3);
    grid().SetRowData(5, "other");
    seen.clear();
    list().Repaint();
    EXPECT_EQ(seen, (std::vector<std::string>{"select 1", "select 3"}));
}

TEST(GridModes, RedrawLockNests)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetUpdating(false);  // nothing to end
    EXPECT_FALSE(grid.Updating());
    EXPECT_TRUE(grid.vsGrid().Redraw());
    grid.SetUpdating(true);
    grid.SetUpdating(true);
    grid.SetUpdating(false);
    EXPECT_TRUE(grid.Updating());
    EXPECT_FALSE(grid.vsGrid().Redraw());
    EXPECT_EQ(grid.cursor().shape(), Qt::WaitCursor);
    grid.SetUpdating(false);
    EXPECT_FALSE(grid.Updating());
    EXPECT_TRUE(grid.vsGrid().Redraw());
    grid.SetUpdating(false);
    EXPECT_FALSE(grid.Updating());
}

TEST(GridModes, EditeableAndSelecting)
{
    Host host;
    Grid& grid = *host.grid;
    std::vector<long> modes;
    grid.On.SelectionMode = [&](long mode) { modes.push_back(mode); };
    EXPECT_TRUE(grid.Editeable());
    EXPECT_FALSE(grid.Selecting());
    grid.SetEditeable(false);
    EXPECT_TRUE(grid.Selecting());
    EXPECT_EQ(grid.vsGrid().Editable(), flex::editNone);
    EXPECT_TRUE(modes.empty());
    grid.SetSelecting(false);
    EXPECT_EQ(modes, (std::vector<long>{0}));
    EXPECT_FALSE(grid.Selecting());
    EXPECT_FALSE(grid.Editeable());
    grid.SetSelecting(true);
    EXPECT_EQ(modes, (std::vector<long>{0, 3}));
    EXPECT_EQ(grid.vsGrid().SelectionMode(), flex::selectionListBox);
}

TEST(GridModes, PictureListKeepsThePictureThatWasThere)
{
    Host host;
    ImageList images(QSize(16, 16));
    QPixmap red(16, 16), blue(16, 16);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    host.grid->IImages().SetImageList(&images);
    host.grid->IImages().add(red, "LINK");
    host.grid->IImages().add(blue, "LINK");
    EXPECT_EQ(images.Picture("LINK").toImage().pixelColor(0, 0), QColor(Qt::red));
}

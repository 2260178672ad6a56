// The grid's rows without a screen: cells, row data, the outline with its
// collapsed nodes and node relations, node lookup, list texts and formats.
#include "platform/flexgrid/FlexComboList.h"
#include "platform/flexgrid/FlexGridData.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace flex;

namespace {

// A header row and one data row per level, each row a node keyed "K<row>".
void Tree(FlexGridData& grid, std::initializer_list<int> levels)
{
    grid.SetCols(2);
    for (int level : levels) {
        long row = grid.AddItem("");
        grid.SetRowData(row, "K" + std::to_string(row));
        grid.SetRowOutlineLevel(row, level);
        grid.SetIsSubtotal(row, true);
    }
}

std::vector<long> Shown(const FlexGridData& grid) { return grid.ShownRows(); }

}  // namespace

TEST(FlexGridData, CellsKeepTextAndSettingsApart)
{
    FlexGridData grid;
    grid.SetCols(3);
    long row = grid.AddItem("a\tb\tc\tspill");
    EXPECT_EQ(grid.TextMatrix(row, 2), "c");  // no fourth column to spill into
    grid.SetCell(cellData, row, 1, 42);
    grid.SetCell(cellBackColor, row, 0, row, 2, long(colourButtonFace));
    EXPECT_EQ(grid.Cell(cellText, row, 1).ToText(), "b");
    EXPECT_EQ(grid.Cell(cellData, row, 1).ToLong(), 42);
    EXPECT_EQ(grid.Cell(cellBackColor, row, 2).ToLong(), long(colourButtonFace));
    EXPECT_EQ(grid.Cell(cellBackColor, 0, 2).ToLong(), long(colourWindow));  // never set: the grid's
    EXPECT_TRUE(grid.Cell(cellData, 0, 0).IsEmpty());
    EXPECT_THROW(grid.TextMatrix(5, 0), std::out_of_range);
}

TEST(FlexGridData, InsertAndRemoveKeepRowsAndNodeLookup)
{
    FlexGridData grid;
    Tree(grid, {0, 1, 1});
    EXPECT_EQ(grid.GetNode("K3"), 3);
    long inserted = grid.AddItem("x", 2);
    EXPECT_EQ(inserted, 2);
    EXPECT_EQ(grid.GetNode("K3"), 4);  // moved down with its row
    grid.RemoveItem(1);
    EXPECT_EQ(grid.GetNode("K1"), -1);
    EXPECT_EQ(grid.GetNode("K2"), 2);
    grid.SetRowData(2, "new");
    EXPECT_EQ(grid.GetNode("new"), 2);
    EXPECT_EQ(grid.GetNode("K2"), -1);
    EXPECT_EQ(grid.FindRow("K", 1, -1, false, false), 3);  // prefix search over the row data
    EXPECT_EQ(grid.FindRow("k3", 0, -1, true, true), -1);
}

TEST(FlexGridData, CollapsedNodesHideTheirSubtreesOnly)
{
    //                    1  2  3  4  5  6
    FlexGridData grid;
    Tree(grid, {0, 1, 2, 1, 0, 1});
    grid.SetIsCollapsed(2, outlineCollapsed);
    EXPECT_TRUE(grid.RowHidden(3));
    EXPECT_FALSE(grid.RowHidden(4));
    grid.SetIsCollapsed(1, outlineCollapsed);
    EXPECT_EQ(Shown(grid), (std::vector<long>{1, 5, 6}));
    // Expanding the outer node leaves the inner one collapsed.
    grid.SetIsCollapsed(1, outlineExpanded);
    EXPECT_EQ(Shown(grid), (std::vector<long>{1, 2, 4, 5, 6}));
    EXPECT_EQ(grid.IsCollapsed(2), outlineCollapsed);
    // A row inserted into a collapsed subtree stays out of sight.
    long row = grid.AddItem("", 3);
    grid.SetRowOutlineLevel(row, 2);
    EXPECT_TRUE(grid.RowHidden(row));
    // Only nodes collapse.
    grid.SetIsSubtotal(5, false);
    grid.SetIsCollapsed(5, outlineCollapsed);
    EXPECT_EQ(grid.IsCollapsed(5), outlineExpanded);
    EXPECT_FALSE(grid.RowHidden(7));
}

TEST(FlexGridData, NodeRelations)
{
    //                    1  2  3  4  5  6
    FlexGridData grid;
    Tree(grid, {0, 1, 2, 1, 0, 1});
    struct Case { long row; int relation; long expected; };
    for (Case c : {Case{3, nodeParent, 2}, Case{4, nodeParent, 1}, Case{1, nodeParent, -1},
                   Case{1, nodeFirstChild, 2}, Case{3, nodeFirstChild, -1}, Case{1, nodeLastChild, 4},
                   Case{4, nodeFirstSibling, 2}, Case{2, nodeNextSibling, 4}, Case{4, nodeNextSibling, -1},
                   Case{1, nodeNextSibling, 5}, Case{5, nodeFirstSibling, 1}, Case{4, nodePreviousSibling, 2},
                   Case{0, nodeParent, -1}, Case{9, nodeParent, -1}})
        EXPECT_EQ(grid.GetNodeRow(c.row, c.relation), c.expected) << "row " << c.row << " relation " << c.relation;
}

TEST(FlexGridData, ListsAndFormatsShapeTheShownText)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    FlexGridData grid;
    grid.SetCols(2);
    long row = grid.AddItem("2\t1234,5");
    grid.Column(0).comboList = "#1;Ernstig|#2;Serieus|#3;Gering|";
    grid.Column(1).format = "###,###,##0.00";
    EXPECT_EQ(grid.Cell(cellTextDisplay, row, 0).ToText(), "Serieus");
    EXPECT_EQ(grid.TextMatrix(row, 0), "2");
    EXPECT_DOUBLE_EQ(grid.Cell(cellValue, row, 1).ToDouble(), 1234.5);
    EXPECT_EQ(grid.Cell(cellTextDisplay, row, 1).ToText(), "1.234,50");
    QLocale::setDefault(before);

    FlexComboList editable("|Normaal|Productie|Vast|");
    EXPECT_TRUE(editable.IsEditable());
    ASSERT_EQ(editable.Items().size(), 3u);
    EXPECT_EQ(editable.ValueOf(1), "Productie");
    EXPECT_TRUE(FlexComboList("...").IsButton());
    FlexComboList ids("#0;jaar|#1;per jaar|");
    EXPECT_EQ(ids.ValueOf(1), "1");
    EXPECT_EQ(ids.IndexOfValue("0"), 0);
}

TEST(FlexGridData, ColumnMovesTakeTheirCells)
{
    FlexGridData grid;
    grid.SetCols(3);
    long row = grid.AddItem("a\tb\tc");
    grid.Column(2).key = "C";
    grid.MoveColumn(2, 0);
    EXPECT_EQ(grid.ColIndex("c"), 0);
    EXPECT_EQ(grid.TextMatrix(row, 0), "c");
    EXPECT_EQ(grid.TextMatrix(row, 1), "a");
}

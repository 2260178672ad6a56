// The grid's rows without a screen: cells, row data, the outline with its
// collapsed nodes and node relations, node lookup, list texts and formats.
#include "platform/flexgrid/FlexComboList.h"
#include "platform/flexgrid/FlexGridData.h"
#include "platform/flexgrid/FlexKeySet.h"
#include "platform/flexgrid/FlexNumberText.h"
#include "platform/flexgrid/FlexRowPool.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <tuple>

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

// The key index follows every insert, removal and change of key, looked up
// between the changes too (a lookup may renumber rows that moved).
TEST(FlexGridData, NodeLookupFollowsInsertsRemovalsAndKeyChanges)
{
    enum Op { insert, remove, rekey, fixed, rows, expect };
    struct Step { Op op; long row; std::string key; };
    struct Case { const char* name; std::vector<Step> steps; };
    // Every case starts from the header row and the rows K1 .. K5.
    const std::vector<Case> cases = {
        {"an insert moves the rows below it only",
         {{expect, 3, "K3"}, {insert, 2, "N"}, {expect, 1, "K1"}, {expect, 2, "N"}, {expect, 3, "K2"},
          {expect, 6, "K5"}}},
        {"a removal drops the key and moves the rows below up",
         {{expect, 5, "K5"}, {remove, 2, ""}, {expect, -1, "K2"}, {expect, 1, "K1"}, {expect, 4, "K5"}}},
        {"inserts one after another at one place, looked up above and below",
         {{insert, 3, "A"}, {expect, 2, "K2"}, {insert, 3, "B"}, {expect, 5, "K3"}, {insert, 3, "C"},
          {expect, 3, "C"}, {expect, 4, "B"}, {expect, 5, "A"}, {expect, 8, "K5"}}},
        {"inserts and removals mixed before any lookup",
         {{insert, 1, "A"}, {remove, 4, ""}, {insert, 5, "B"}, {remove, 2, ""}, {expect, 1, "A"},
          {expect, -1, "K1"}, {expect, 2, "K2"}, {expect, -1, "K3"}, {expect, 3, "K4"}, {expect, 4, "B"},
          {expect, 5, "K5"}}},
        {"a new key replaces the old one",
         {{rekey, 2, "X"}, {expect, -1, "K2"}, {expect, 2, "X"}, {rekey, 2, "K2"}, {expect, 2, "K2"},
          {expect, -1, "X"}}},
        {"an empty key is found by no lookup", {{rekey, 3, ""}, {expect, -1, "K3"}, {expect, -1, ""}}},
        {"of rows sharing a key the first one is found",
         {{rekey, 4, "K2"}, {expect, 2, "K2"}, {rekey, 2, "Y"}, {expect, 4, "K2"}, {rekey, 1, "K2"},
          {expect, 1, "K2"}, {remove, 1, ""}, {expect, 3, "K2"}, {insert, 1, "K2"}, {expect, 1, "K2"}}},
        {"a moved row keeps its key when it takes another",
         {{insert, 1, "A"}, {rekey, 4, "K3b"}, {expect, -1, "K3"}, {expect, 4, "K3b"}, {expect, 6, "K5"}}},
        {"fixed rows are not searched",
         {{rekey, 0, "H"}, {expect, -1, "H"}, {fixed, 0, ""}, {expect, 0, "H"}, {rekey, 1, "H"},
          {expect, 0, "H"}, {fixed, 2, ""}, {expect, -1, "H"}, {expect, 2, "K2"}}},
        {"rows dropped from the end lose their keys, new rows get theirs",
         {{rows, 3, ""}, {expect, -1, "K3"}, {expect, 2, "K2"}, {rows, 5, ""}, {rekey, 4, "K3"},
          {expect, 4, "K3"}, {insert, 1, "A"}, {expect, 5, "K3"}}},
    };
    for (const Case& c : cases) {
        FlexGridData grid;
        Tree(grid, {0, 1, 1, 0, 1});
        int step = 0;
        for (const Step& s : c.steps) {
            ++step;
            switch (s.op) {
            case insert: grid.SetRowData(grid.AddItem("", s.row), s.key); break;
            case remove: grid.RemoveItem(s.row); break;
            case rekey: grid.SetRowData(s.row, s.key); break;
            case fixed: grid.SetFixedRows(s.row); break;
            case rows: grid.SetRows(s.row); break;
            case expect: EXPECT_EQ(grid.GetNode(s.key), s.row) << c.name << ", step " << step << ": " << s.key; break;
            }
        }
    }
}

// Many random changes on a larger grid, each lookup checked against a plain
// scan of the row data.
TEST(FlexGridData, NodeLookupAgreesWithAScanAfterRandomChanges)
{
    FlexGridData grid;
    grid.SetCols(1);
    for (int i = 0; i < 200; ++i) grid.SetRowData(grid.AddItem(""), "K" + std::to_string(i % 150));
    std::mt19937 random(18);
    auto pick = [&random](long count) { return long(random() % std::uint32_t(count)); };
    for (int round = 0; round < 3000; ++round) {
        const std::string key = "K" + std::to_string(pick(170));
        switch (pick(4)) {
        case 0: grid.SetRowData(grid.AddItem("", 1 + pick(grid.Rows())), key); break;
        case 1: if (grid.Rows() > 2) grid.RemoveItem(1 + pick(grid.Rows() - 1)); break;
        case 2: if (grid.Rows() > 1) grid.SetRowData(1 + pick(grid.Rows() - 1), key); break;
        default: break;
        }
        const std::string looked = "K" + std::to_string(pick(170));
        ASSERT_EQ(grid.GetNode(looked), grid.FindRow(looked, 1, -1, true, true)) << "round " << round << ": " << looked;
    }
}

// Runs of rows put in and taken out near one place (as an undo or a redo of
// a paste makes them), rows dropped from the end and grown again, then
// lookups above, within and below the run: every lookup agrees with a plain
// scan of the row data, whether the row is found near its old number or the
// numbers are set again.
TEST(FlexGridData, NodeLookupAgreesWithAScanAfterRunsOfChangesAtOnePlace)
{
    FlexGridData grid;
    grid.SetCols(1);
    for (int i = 0; i < 3000; ++i) grid.SetRowData(grid.AddItem(""), "R" + std::to_string(i));
    std::mt19937 random(79);
    auto pick = [&random](long count) { return long(random() % std::uint32_t(std::max(1L, count))); };
    int made = 3000;
    for (int round = 0; round < 400; ++round) {
        long place = 1 + pick(grid.Rows() - 1);
        const long run = 1 + pick(40);
        for (long step = 0; step < run; ++step) {
            if (pick(2) == 0) {
                grid.SetRowData(grid.AddItem("", place), "R" + std::to_string(made++));
                place += pick(2);
            } else if (grid.Rows() > 2) {
                grid.RemoveItem(std::clamp(place, 1L, grid.Rows() - 1));
                place -= pick(2);
            }
            place = std::clamp(place, 1L, grid.Rows());
        }
        if (pick(25) == 0) {
            grid.SetRows(std::max(2L, grid.Rows() - pick(30)));
            while (grid.Rows() < 2500) grid.SetRowData(grid.AddItem(""), "R" + std::to_string(made++));
        }
        for (int look = 0; look < 12; ++look) {
            const long near = std::clamp(place - 45 + pick(90), 1L, grid.Rows() - 1);
            const long row = look < 8 ? near : 1 + pick(grid.Rows() - 1);
            const std::string key = look == 11 ? "R" + std::to_string(pick(made)) : grid.RowData(row).ToText();
            ASSERT_EQ(grid.GetNode(key), grid.FindRow(key, 1, -1, true, true)) << "round " << round << ": " << key;
        }
    }
}

TEST(FlexGridData, RowHeightsBelowTheFixedRowsAreTold)
{
    FlexGridData grid;
    Tree(grid, {0, 1, 1});
    grid.SetRowHeight(0, 400);  // the header's own height
    EXPECT_FALSE(grid.DataRowsHaveHeights());
    grid.SetRowHeight(2, 300);
    EXPECT_TRUE(grid.DataRowsHaveHeights());
    grid.RemoveItem(2);
    EXPECT_FALSE(grid.DataRowsHaveHeights());
    grid.SetRowHeight(2, 300);
    grid.SetRows(2);  // drops that row
    EXPECT_FALSE(grid.DataRowsHaveHeights());
    grid.SetRowHeight(1, 300);
    grid.SetRowHeight(1, -1);
    EXPECT_FALSE(grid.DataRowsHaveHeights());
    grid.SetRowHeight(1, 300);
    grid.SetFixedRows(2);  // now a fixed row's height
    EXPECT_FALSE(grid.DataRowsHaveHeights());
}

// Rows set aside leave the header; put back in place of other rows they
// are found by their keys again, with their cells, looks, heights and
// outline, and the rows they replace are gone from the key index.
TEST(FlexGridData, RowsSetAsideComeBackWithKeysLooksAndHeights)
{
    FlexGridData grid;
    Tree(grid, {0, 1, 2, 1});
    grid.SetTextMatrix(0, 1, "header");
    grid.SetRowData(0, "H");
    grid.SetTextMatrix(3, 1, "a long text kept on the heap");
    grid.SetCell(cellBackColor, 2, 0, 2, 1, 255L);
    grid.SetRowHeight(4, 300);
    grid.SetIsCollapsed(2, outlineCollapsed);
    FlexGridData::RowsAside aside = grid.SetRowsAside();
    EXPECT_EQ(aside.Count(), 4);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.GetNode("K2"), -1);
    EXPECT_EQ(grid.RowData(0).ToText(), "H");
    EXPECT_FALSE(grid.DataRowsHaveHeights());

    Tree(grid, {0, 0});
    grid.SetRowData(1, "other");
    grid.SetCell(cellBackColor, 1, 0, 1, 1, 255L);
    grid.PutRowsBack(std::move(aside));
    EXPECT_EQ(aside.Count(), 0);
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.GetNode("other"), -1);
    grid.SetRowData(0, "K1");  // a header with a data row's key: the data row is found
    EXPECT_EQ(grid.GetNode("K1"), 1);
    for (long row = 1; row <= 4; ++row) EXPECT_EQ(grid.GetNode("K" + std::to_string(row)), row);
    EXPECT_EQ(grid.TextMatrix(0, 1), "header");
    EXPECT_EQ(grid.TextMatrix(3, 1), "a long text kept on the heap");
    EXPECT_EQ(grid.Cell(cellBackColor, 2, 1).ToLong(), 255L);
    EXPECT_EQ(grid.Cell(cellBackColor, 1, 1).ToLong(), long(colourWindow));
    EXPECT_TRUE(grid.DataRowsHaveHeights());
    EXPECT_EQ(grid.RowOutlineLevel(3), 2);
    EXPECT_EQ(Shown(grid), (std::vector<long>{1, 2, 4}));
    grid.RemoveItem(1);
    EXPECT_EQ(grid.GetNode("K4"), 3);
    grid.SetRowData(3, "K9");
    EXPECT_EQ(grid.GetNode("K4"), -1);
    EXPECT_EQ(grid.GetNode("K9"), 3);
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

// Rows inserted into a large outline, given levels, made nodes and folded
// (as a paste adds its rows) are worked out around the change only: what
// shows agrees after every step with the outline worked out from scratch,
// also with rows above level 0 that end no stretch, and under one row of
// level 0 (a plan of one complex), where the work starts at the last row
// shown before the change.
TEST(FlexGridData, TheOutlineAfterInsertsAndFoldsAgreesWithOneWorkedOutAnew)
{
    struct Node {
        int level = 0;
        bool node = false, folded = false;
    };
    enum Shape { levelsFrom0, negativeLevel, oneComplex };
    for (const Shape shape : {levelsFrom0, negativeLevel, oneComplex}) {
        const bool negative = shape == negativeLevel;
        SCOPED_TRACE(shape == negativeLevel ? "with a row above level 0"
                     : shape == oneComplex  ? "under one row of level 0"
                                            : "levels from 0");
        FlexGridData grid;
        grid.SetCols(1);
        std::vector<Node> nodes(1);  // the header row
        std::mt19937 random(60 + unsigned(shape));
        auto pick = [&](int below) { return int(random() % unsigned(below)); };
        // A level: under one complex only the first row has level 0.
        auto level = [&](int below) { return shape == oneComplex ? 1 + pick(below - 1) : pick(below); };
        for (int row = 0; row < 300; ++row) {
            nodes.push_back({row == 0 ? 0 : level(4), true, pick(5) == 0});
            const long added = grid.AddItem("");
            grid.SetRowOutlineLevel(added, nodes.back().level);
            grid.SetIsSubtotal(added, true);
            grid.SetIsCollapsed(added, nodes.back().folded ? outlineCollapsed : outlineExpanded);
        }
        auto expected = [&] {
            std::vector<long> shown;
            bool hiding = false;
            int above = 0;
            for (std::size_t row = 1; row < nodes.size(); ++row) {
                if (hiding && nodes[row].level > above) continue;
                hiding = nodes[row].node && nodes[row].folded;
                above = nodes[row].level;
                shown.push_back(long(row));
            }
            return shown;
        };
        for (int step = 0; step < 400; ++step) {
            const long row = 1 + pick(int(nodes.size()) - 1);
            switch (pick(4)) {
            case 0: {  // a row inserted, given its level, made a node, folded
                const Node added{negative && step == 200 ? -1 : level(5), pick(2) == 0, pick(3) == 0};
                grid.AddItem("", row);
                nodes.insert(nodes.begin() + row, Node{});
                nodes[std::size_t(row)] = added;
                grid.SetRowOutlineLevel(row, added.level);
                grid.SetIsSubtotal(row, added.node);
                grid.SetIsCollapsed(row, added.folded ? outlineCollapsed : outlineExpanded);
                break;
            }
            case 1:
                nodes[std::size_t(row)].level = level(5);
                grid.SetRowOutlineLevel(row, nodes[std::size_t(row)].level);
                break;
            case 2:
                nodes[std::size_t(row)].node = !nodes[std::size_t(row)].node;
                grid.SetIsSubtotal(row, nodes[std::size_t(row)].node);
                break;
            default:
                nodes[std::size_t(row)].folded = !nodes[std::size_t(row)].folded;
                grid.SetIsCollapsed(row, nodes[std::size_t(row)].folded ? outlineCollapsed : outlineExpanded);
                break;
            }
            if (step % 3 == 0) continue;  // changes that pile up before the next look
            ASSERT_EQ(Shown(grid), expected()) << "step " << step;
        }
    }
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

// Short texts are kept in the cell itself, longer ones on the heap: every
// length on both sides of the border reads back whole, also after the row
// moved, a cell was overwritten with a text of the other form, and the
// columns were moved.
TEST(FlexGridData, TextsOfEveryLengthReadBackWhole)
{
    const std::vector<std::string> texts = {"",        "a",        "1234567",   "12345678",
                                            "€ 12,50", "€ 123,50", std::string(300, 'x'),
                                            std::string("a\0b", 3)};
    FlexGridData grid;
    grid.SetCols(long(texts.size()));
    const long row = grid.AddItem("");
    for (std::size_t col = 0; col < texts.size(); ++col) grid.SetTextMatrix(row, long(col), texts[col]);
    grid.AddItem("before", row);  // the row moves down one
    for (std::size_t col = 0; col < texts.size(); ++col)
        EXPECT_EQ(grid.TextMatrix(row + 1, long(col)), texts[col]) << col;
    for (std::size_t col = 0; col < texts.size(); ++col)
        grid.SetTextMatrix(row + 1, long(col), texts[texts.size() - 1 - col]);
    grid.MoveColumn(0, long(texts.size()) - 1);
    for (std::size_t col = 0; col + 1 < texts.size(); ++col)
        EXPECT_EQ(grid.TextMatrix(row + 1, long(col)), texts[texts.size() - 2 - col]) << col;
    EXPECT_EQ(grid.TextMatrix(row + 1, long(texts.size()) - 1), texts.back());
    EXPECT_EQ(grid.Cell(cellText, row + 1, 2).ToText(), texts[texts.size() - 4]);
}

// Styles are shared and given back when no cell uses them any more; a
// style made later must never show in a cell that held an earlier one.
TEST(FlexGridData, StylesGivenBackDoNotShowElsewhere)
{
    FlexGridData grid;
    grid.SetCols(4);
    for (int i = 0; i < 3; ++i) grid.AddItem("a\tb\tc\td");
    for (long colour = 1; colour <= 200; ++colour) grid.SetCell(cellBackColor, 1, 0, colour);
    grid.SetCell(cellBackColor, 2, 0, 2, 3, 7L);  // the whole row
    grid.SetCell(cellBold, 2, 1, true);
    grid.ClearRowStyles(1);
    grid.RemoveItem(3);
    grid.SetCols(2);
    for (long colour = 300; colour < 400; ++colour) grid.SetCell(cellForeColor, 1, 1, colour);
    EXPECT_EQ(grid.Cell(cellBackColor, 1, 0).ToLong(), long(colourWindow));
    EXPECT_EQ(grid.Cell(cellForeColor, 1, 1).ToLong(), 399);
    EXPECT_EQ(grid.Cell(cellBackColor, 2, 0).ToLong(), 7);
    EXPECT_EQ(grid.Cell(cellBackColor, 2, 1).ToLong(), 7);
    EXPECT_TRUE(grid.Cell(cellBold, 2, 1).ToBool());
    EXPECT_FALSE(grid.Cell(cellBold, 2, 0).ToBool());
    grid.Clear();
    grid.SetCell(cellItalic, 2, 0, true);
    EXPECT_EQ(grid.Cell(cellBackColor, 2, 0).ToLong(), long(colourWindow));
    EXPECT_TRUE(grid.Cell(cellItalic, 2, 0).ToBool());
    EXPECT_FALSE(grid.Cell(cellItalic, 2, 1).ToBool());
}

// A row's looks cleared leave its cells fewer bytes: a cell written past
// them after a search read through the row goes after its last cell still.
TEST(FlexGridData, ACellWrittenAfterARowsLooksWereClearedFollowsItsCells)
{
    FlexGridData grid;
    grid.SetCols(6);
    grid.AddItem("een\ttwee\tdrie");
    for (long col = 0; col < 3; ++col) grid.SetCell(cellBackColor, 1, col, 100 + col);
    EXPECT_EQ(grid.TextView(1, 5), "");  // read through the row
    grid.ClearRowStyles(1);
    grid.SetTextMatrix(1, 4, "vier");
    const std::vector<std::string> expected = {"een", "twee", "drie", "", "vier", ""};
    for (long col = 0; col < 6; ++col) {
        EXPECT_EQ(grid.TextView(1, col), expected[std::size_t(col)]) << col;
        EXPECT_EQ(grid.Cell(cellBackColor, 1, col).ToLong(), long(colourWindow)) << col;
    }
}

// Plain digits are read without the regional settings: the same numbers as
// the settings give, in a notation with a decimal comma and in one with a
// decimal point.
TEST(FlexGridData, PlainDigitsReadAsTheRegionalSettingsReadThem)
{
    const QLocale before;
    for (const char* name : {"nl_NL", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (std::string text : {"0", "007", "2026", "123456789012345", "1234567890123456", "12 3", "1.5", "1,5", ""}) {
            bool ok = false;
            const double expected = QLocale().toDouble(QString::fromStdString(text).trimmed(), &ok);
            const auto parsed = FlexNumberText::Parse(text);
            if (!ok) continue;  // not a plain number here; other texts are not this test's
            ASSERT_TRUE(parsed.has_value()) << name << " " << text;
            EXPECT_EQ(*parsed, expected) << name << " " << text;
        }
    }
    QLocale::setDefault(before);
}

// A number is shown rounded as it is written, halves away from zero, not as
// the double nearest to it happens to lie: 2,485 shows 2,49 as everywhere
// else in the program.
TEST(FlexGridData, ANumberIsRoundedAsWrittenNotAsItsBinaryValue)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    const std::pair<const char*, const char*> cases[] = {
        {"2,485", "2,49"},     {"-2,485", "-2,49"},   {"1,005", "1,01"},       {"2,484999", "2,48"},
        {"9,995", "10,00"},    {"0,125", "0,13"},     {"0,004", "0,00"},       {"96,0695555555", "96,07"},
        {"14", "14,00"},       {"1234567,125", "1.234.567,13"}, {"0", "0,00"},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(FlexNumberText::Format(stored, "#,##0.00"), shown) << stored;
    EXPECT_EQ(FlexNumberText::Format("1,0005", "0.000"), "1,001");
    EXPECT_EQ(FlexNumberText::Format("2,5", "0"), "3");
    QLocale::setDefault(before);
}

// Cells written row after row, as a fill writes them, with rows of every
// width, rows inserted and removed between, styles and empty texts, read
// back as a plain table of the same writes does: the room each row is given
// while it is filled never changes what it holds.
TEST(FlexGridData, CellsWrittenInRunsReadBackAsWritten)
{
    constexpr long kCols = 24;
    FlexGridData grid;
    grid.SetCols(kCols);
    grid.SetRows(1);
    std::vector<std::vector<std::string>> expected(1, std::vector<std::string>(kCols));
    std::mt19937 random(31);
    auto pick = [&random](long count) { return long(random() % std::uint32_t(count)); };
    const std::vector<std::string> texts = {"", "7", "1.234,56", "een langere omschrijving van een element", "x"};
    for (int round = 0; round < 3000; ++round) {
        switch (pick(10)) {
        case 0: {
            const long at = 1 + pick(grid.Rows());
            grid.AddItem("", at);
            expected.insert(expected.begin() + at, std::vector<std::string>(kCols));
            break;
        }
        case 1:
            if (grid.Rows() > 2) {
                const long at = 1 + pick(grid.Rows() - 1);
                grid.RemoveItem(at);
                expected.erase(expected.begin() + at);
            }
            break;
        default: {
            if (grid.Rows() < 2) {
                grid.AddItem("");
                expected.emplace_back(kCols);
            }
            const long row = 1 + pick(grid.Rows() - 1);
            const long width = pick(3) == 0 ? pick(kCols + 1) : 10 + pick(4);
            for (long i = 0; i < width; ++i) {
                const long col = pick(kCols);
                if (pick(4) == 0) {
                    grid.SetCell(cellBackColor, row, col, long(pick(3)));
                    continue;
                }
                const std::string& text = texts[std::size_t(pick(long(texts.size())))];
                grid.SetTextMatrix(row, col, text);
                expected[std::size_t(row)][std::size_t(col)] = text;
            }
        }
        }
        if (round % 50 != 0) continue;
        ASSERT_EQ(grid.Rows(), long(expected.size()));
        for (long row = 0; row < grid.Rows(); ++row)
            for (long col = 0; col < kCols; ++col)
                ASSERT_EQ(grid.TextView(row, col), expected[std::size_t(row)][std::size_t(col)])
                    << "round " << round << " row " << row << " col " << col;
    }
}

namespace {

// A grid as a plain table: what every row holds, compared cell by cell.
struct ModelRow {
    std::vector<std::string> texts;
    std::vector<long> colours;  // -1: none of its own
    long rowColour = -1;
    std::string key;
    int level = 0;
    long height = -1;
};

class ModelGrid {
public:
    explicit ModelGrid(long cols) : cols_(cols) {}
    ModelRow Row() const
    {
        ModelRow row;
        row.texts.resize(std::size_t(cols_));
        row.colours.assign(std::size_t(cols_), -1);
        return row;
    }
    void SetCols(long cols)
    {
        cols_ = cols;
        for (auto* rows : {&rows_, &aside_})
            for (ModelRow& row : *rows) {
                row.texts.resize(std::size_t(cols));
                row.colours.resize(std::size_t(cols), -1);
            }
    }
    long Node(const std::string& key) const
    {
        if (key.empty()) return -1;
        for (std::size_t row = 1; row < rows_.size(); ++row)
            if (rows_[row].key == key) return long(row);
        return -1;
    }
    void Check(const FlexGridData& grid, int round) const
    {
        ASSERT_EQ(grid.Rows(), long(rows_.size())) << "round " << round;
        ASSERT_EQ(grid.Cols(), cols_) << "round " << round;
        bool heights = false;
        for (long row = 0; row < grid.Rows(); ++row) {
            const ModelRow& expected = rows_[std::size_t(row)];
            ASSERT_EQ(grid.RowData(row).ToText(), expected.key) << "round " << round << " row " << row;
            ASSERT_EQ(grid.RowOutlineLevel(row), expected.level) << "round " << round << " row " << row;
            ASSERT_EQ(grid.RowHeight(row), expected.height) << "round " << round << " row " << row;
            heights = heights || (row >= 1 && expected.height >= 0);
            ASSERT_EQ(grid.GetNode(expected.key), Node(expected.key)) << "round " << round << " row " << row;
            for (long col = 0; col < cols_; ++col) {
                ASSERT_EQ(grid.TextView(row, col), expected.texts[std::size_t(col)])
                    << "round " << round << " row " << row << " col " << col;
                const long own = expected.colours[std::size_t(col)];
                const long colour = own >= 0 ? own : expected.rowColour >= 0 ? expected.rowColour : long(colourWindow);
                ASSERT_EQ(grid.Cell(cellBackColor, row, col).ToLong(), colour)
                    << "round " << round << " row " << row << " col " << col;
            }
        }
        ASSERT_EQ(grid.DataRowsHaveHeights(), heights) << "round " << round;
    }

    long cols_;
    std::vector<ModelRow> rows_;
    std::vector<ModelRow> aside_;
    bool hasAside_ = false;
};

}  // namespace

namespace {

// The rows, their cells, texts, looks and keys live in the grid's pool and
// move between pools when rows are dropped wholesale or set aside and put
// back: many random changes of every kind, checked against a plain table.
// With `wideStyles`, so many looks are alive that every new one takes an id
// beyond the sixteen bits a cell keeps, and waits in the grid's table of
// those.
void RowsAgreeWithAPlainTable(std::uint32_t seed, bool wideStyles)
{
    FlexGridData grid;
    ModelGrid model(6);
    grid.SetCols(6);
    model.rows_.push_back(model.Row());
    std::vector<FlexGridData::Look> held;
    if (wideStyles) {
        for (long colour = 0; colour < 66000; ++colour) {
            grid.SetCell(cellBackColor, 0, 5, 100000 + colour);
            held.push_back(grid.CellLook(0, 5));
        }
        model.rows_[0].colours[5] = 100000 + 65999;
    }
    std::mt19937 random(seed);
    auto pick = [&random](long count) { return long(random() % std::uint32_t(std::max(1L, count))); };
    const std::vector<std::string> texts = {"", "7", "1.234,56", "een langere omschrijving van een element",
                                            std::string(5000, 'z'), "x"};
    const auto dataRow = [&] { return 1 + pick(grid.Rows() - 1); };
    FlexGridData::RowsAside aside;
    for (int round = 0; round < 4000; ++round) {
        switch (pick(16)) {
        case 0: {  // a row inserted
            const long at = 1 + pick(grid.Rows());
            const long row = grid.AddItem("a\t\tlonger text here", at);
            ModelRow added = model.Row();
            added.texts[0] = "a";
            added.texts[2] = "longer text here";
            model.rows_.insert(model.rows_.begin() + row, added);
            break;
        }
        case 1:
            if (grid.Rows() > 1) {
                const long row = dataRow();
                grid.RemoveItem(row);
                model.rows_.erase(model.rows_.begin() + row);
            }
            break;
        case 2: {  // rows dropped from the end, few or nearly all, or added
            const long count = pick(3) == 0 ? 1 + pick(3) : 1 + pick(grid.Rows() + 40);
            grid.SetRows(count);
            model.rows_.resize(std::size_t(count), model.Row());
            break;
        }
        case 3:
            if (grid.Rows() > 1) {
                const long row = dataRow();
                const std::string key = pick(5) == 0 ? std::string() : "K" + std::to_string(pick(60));
                if (pick(2) == 0) grid.SetRowData(row, key);
                else grid.SetRowKey(row, key);
                model.rows_[std::size_t(row)].key = key;
            }
            break;
        case 4:
            if (pick(3) == 0) {
                grid.SetRowData(0, "K" + std::to_string(pick(60)));  // a header with a key, never found
                model.rows_[0].key = grid.RowData(0).ToText();
            }
            break;
        case 5: {  // a whole row coloured
            const long row = pick(grid.Rows());
            const long colour = 1 + pick(4);
            grid.SetCell(cellBackColor, row, 0, row, grid.Cols() - 1, colour);
            ModelRow& changed = model.rows_[std::size_t(row)];
            changed.rowColour = colour;
            for (long& own : changed.colours)
                if (own >= 0) own = colour;
            break;
        }
        case 6: {
            const long row = pick(grid.Rows()), col = pick(grid.Cols());
            const long colour = 10 + pick(4);
            grid.SetCell(cellBackColor, row, col, colour);
            model.rows_[std::size_t(row)].colours[std::size_t(col)] = colour;
            break;
        }
        case 7:
            if (!model.hasAside_) {
                aside = grid.SetRowsAside();
                model.aside_.assign(model.rows_.begin() + 1, model.rows_.end());
                model.rows_.resize(1);
                model.hasAside_ = true;
            }
            break;
        case 8:
            if (model.hasAside_ && pick(2) == 0) {
                grid.PutRowsBack(std::move(aside));
                model.rows_.resize(1);
                model.rows_.insert(model.rows_.end(), model.aside_.begin(), model.aside_.end());
            } else {
                aside = FlexGridData::RowsAside();  // dropped unused
            }
            model.aside_.clear();
            model.hasAside_ = false;
            break;
        case 9:
            if (pick(8) == 0) {
                grid.Clear();
                for (ModelRow& row : model.rows_) {
                    row = ModelRow{model.Row().texts, model.Row().colours, -1, row.key, row.level, row.height};
                }
            }
            break;
        case 10:
            if (pick(6) == 0 && !model.hasAside_) {  // rows aside keep the columns they were set aside with
                const long cols = 3 + pick(5);
                grid.SetCols(cols);
                model.SetCols(cols);
            }
            break;
        case 11: {
            if (pick(4) == 0 && !model.hasAside_) {  // a column moved, its cells with it
                const long from = pick(grid.Cols()), to = pick(grid.Cols());
                grid.MoveColumn(from, to);
                for (ModelRow& changed : model.rows_) {
                    auto move = [from, to](auto& items) {
                        if (from < to) std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + to + 1);
                        else if (to < from) std::rotate(items.begin() + to, items.begin() + from, items.begin() + from + 1);
                    };
                    move(changed.texts);
                    move(changed.colours);
                }
                break;
            }
            const long row = pick(grid.Rows());
            const long height = pick(3) == 0 ? -1 : 200 + pick(100);
            grid.SetRowHeight(row, height);
            model.rows_[std::size_t(row)].height = height;
            break;
        }
        case 12:
            if (grid.Rows() > 1) {
                const long row = dataRow();
                const int level = int(pick(4));
                grid.SetRowOutlineLevel(row, level);
                model.rows_[std::size_t(row)].level = level;
            }
            break;
        default: {  // texts written row after row, as a fill does
            if (grid.Rows() < 2) {
                grid.AddItem("");
                model.rows_.push_back(model.Row());
            }
            const long row = dataRow();
            if (pick(3) == 0) {
                // Several cells of the row in one write, as a pass over a
                // filled grid adds them: some in one column twice, some
                // texts read from the row's own cells.
                std::vector<FlexGridData::ColText> written;
                for (long i = 0, width = pick(grid.Cols() + 1); i < width; ++i) {
                    const long col = pick(grid.Cols());
                    const std::string_view text = pick(4) == 0 ? grid.TextView(row, pick(grid.Cols()))
                                                               : texts[std::size_t(pick(long(texts.size())))];
                    written.push_back({col, text});
                }
                if (pick(2) == 0) {  // in column order, each column once, as most passes give them
                    std::stable_sort(written.begin(), written.end(),
                                     [](const auto& a, const auto& b) { return a.col < b.col; });
                    written.erase(std::unique(written.begin(), written.end(),
                                              [](const auto& a, const auto& b) { return a.col == b.col; }),
                                  written.end());
                }
                std::vector<std::string> expected;
                for (const auto& cell : written) expected.emplace_back(cell.text);
                grid.SetRowTexts(row, written);
                for (std::size_t i = 0; i < written.size(); ++i)
                    model.rows_[std::size_t(row)].texts[std::size_t(written[i].col)] = expected[i];
                break;
            }
            if (pick(3) == 0) grid.ReserveRoom(row, std::size_t(pick(40)));  // as a full read before a row's fill
            for (long i = 0, width = pick(grid.Cols() + 1); i < width; ++i) {
                const long col = pick(grid.Cols());
                const std::string& text = texts[std::size_t(pick(long(texts.size())))];
                grid.SetTextMatrix(row, col, text);
                model.rows_[std::size_t(row)].texts[std::size_t(col)] = text;
            }
        }
        }
        if (round % 25 == 0) model.Check(grid, round);
        if (::testing::Test::HasFatalFailure()) return;
    }
    model.Check(grid, -1);
}

}  // namespace

TEST(FlexGridData, RowsInThePoolAgreeWithAPlainTable) { RowsAgreeWithAPlainTable(57, false); }

TEST(FlexGridData, RowsWithLooksBeyondSixteenBitsAgreeWithAPlainTable) { RowsAgreeWithAPlainTable(58, true); }

// A key copied out of a row stays whole after the grid is gone (it keeps
// its block of keys alive); keys longer than a block are kept as well.
TEST(FlexGridData, RowKeysOutliveTheirGrid)
{
    ado::Variant kept, longKey;
    {
        FlexGridData grid;
        grid.SetRows(3);
        grid.SetRowKey(1, "E12|0");
        grid.SetRowData(2, std::string(5000, 'k'));
        kept = grid.RowData(1);
        longKey = grid.RowData(2);
        EXPECT_EQ(grid.GetNode("E12|0"), 1);
        EXPECT_EQ(grid.GetNode(std::string(5000, 'k')), 2);
        grid.SetRowData(1, 12L);  // no longer a text, and no longer a key of the index
        EXPECT_EQ(grid.GetNode("E12|0"), -1);
        EXPECT_EQ(grid.GetNode("12"), 1);
    }
    EXPECT_EQ(kept.ToText(), "E12|0");
    EXPECT_EQ(longKey.ToText(), std::string(5000, 'k'));
}

// A cell keeps its column in sixteen bits: a grid has at most that many
// columns, the last of them a cell like any other; outline levels are
// kept in sixteen bits too.
TEST(FlexGridData, ColumnsAndLevelsStayWithinSixteenBits)
{
    FlexGridData grid;
    grid.SetCols(100000);
    EXPECT_EQ(grid.Cols(), FlexGridData::kMostCols);
    grid.SetRows(2);
    grid.SetTextMatrix(1, grid.Cols() - 1, "last");
    grid.SetTextMatrix(1, 0, "first");
    EXPECT_EQ(grid.TextView(1, grid.Cols() - 1), "last");
    EXPECT_EQ(grid.TextView(1, 0), "first");
    grid.SetRowOutlineLevel(1, 70000);
    EXPECT_EQ(grid.RowOutlineLevel(1), 32767);
    grid.SetRowOutlineLevel(1, 3);
    EXPECT_EQ(grid.RowOutlineLevel(1), 3);
}

// The compact set of keys answers as a set of strings does, through clears
// and keys that share a hash bucket, are empty, long (a length in more than
// one byte) or longer than a chunk of texts.
TEST(FlexKeySet, AgreesWithASetOfStrings)
{
    FlexKeySet keys;
    std::set<std::string> expected;
    std::mt19937 random(5);
    auto keyOf = [](long n) {
        return n == 0 ? std::string() : n == 1 ? std::string(6000, 'k') : n == 2 ? std::string(70000, 'l') + "|2"
                                                                              : "E" + std::to_string(n) + "|0";
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string key = keyOf(long(random() % 3000));
        if (random() % 5000 == 0) {
            keys.clear();
            expected.clear();
            keys.reserve(std::size_t(random() % 2000));  // room made ahead changes no answer
        } else if (random() % 2 == 0) {
            keys.emplace(key);
            expected.insert(key);
        }
        const std::string looked = keyOf(long(random() % 3000));
        ASSERT_EQ(keys.contains(looked), expected.count(looked) > 0) << "round " << round << ": " << looked;
        ASSERT_EQ(keys.size(), expected.size()) << "round " << round;
    }
}

// The keys of a large view's collapsed rows, over many chunks of texts: every
// one is found, no other is, and each takes some thirty bytes with its
// entry (a string of its own and an entry of sixteen bytes took sixty).
TEST(FlexKeySet, HoldsTheKeysOfALargeViewCompactly)
{
    FlexKeySet keys;
    constexpr long count = 200000;
    keys.reserve(count / 2);
    for (long n = 0; n < count; n += 2) keys.emplace("ELM" + std::to_string(n) + "|0");
    for (long n = 0; n < count; ++n) ASSERT_EQ(keys.contains("ELM" + std::to_string(n) + "|0"), n % 2 == 0) << n;
    EXPECT_EQ(keys.size(), std::size_t(count / 2));
    EXPECT_LT(keys.BytesHeld(), std::size_t(count / 2) * 36);
    FlexKeySet moved = std::move(keys);
    EXPECT_TRUE(moved.contains("ELM1234|0"));
    EXPECT_FALSE(keys.contains("ELM1234|0"));
    EXPECT_EQ(keys.size(), 0u);
}

// A piece cut last grows where it lies while its block has room; any other
// piece does not. A piece made shorter gives back its end, which the next
// piece of that size takes.
TEST(FlexRowPool, PiecesGrowAndShrinkWhereTheyLie)
{
    flex::FlexRowPool pool;
    auto* first = static_cast<std::byte*>(pool.Allocate(64));
    EXPECT_TRUE(pool.ResizeInPlace(first, 64, 128));  // cut last
    auto* second = static_cast<std::byte*>(pool.Allocate(32));
    EXPECT_EQ(second, first + 128) << "the grown piece keeps its length";
    EXPECT_FALSE(pool.ResizeInPlace(first, 128, 256)) << "another piece lies behind it";
    EXPECT_TRUE(pool.ResizeInPlace(first, 128, 48));
    EXPECT_EQ(pool.Allocate(80), first + 48) << "its end is given back";
    EXPECT_TRUE(pool.ResizeInPlace(second, 32, 16));  // cut last: its end goes back to the block
    EXPECT_EQ(pool.Allocate(16), second + 16);
    EXPECT_FALSE(pool.ResizeInPlace(nullptr, 0, 16));
    EXPECT_FALSE(pool.ResizeInPlace(second, 16, 8192)) << "a large piece is heap of its own";
    const std::size_t held = pool.BytesHeld();
    auto* last = static_cast<std::byte*>(pool.Allocate(16));
    EXPECT_FALSE(pool.ResizeInPlace(last, 16, 4096 * 2)) << "no larger than the largest pooled piece";
    EXPECT_EQ(pool.BytesHeld(), held);
}

// A row with no room to spare that takes new cells beside cells it already
// has: its cells move, and the cells it had still take their new texts.
TEST(FlexGridData, ARowThatMovesToTakeCellsKeepsTheTextsWrittenToItsOwn)
{
    FlexGridData grid;
    grid.SetCols(8);
    const long first = grid.AddItem("a\t\tc");         // two cells, room for four
    const long second = grid.AddItem("d\te\tf\tg");  // cut behind the first row's cells
    const std::string longer(40, 'x');
    const FlexGridData::ColText texts[] = {{0, "new"}, {1, "b"}, {2, longer}, {3, "h"}, {5, "i"}};
    grid.SetRowTexts(first, texts);
    for (const auto& [col, text] : texts) EXPECT_EQ(grid.TextMatrix(first, col), text) << "column " << col;
    EXPECT_EQ(grid.TextMatrix(second, 0), "d");
    EXPECT_EQ(grid.TextMatrix(second, 3), "g");
}

// A fill that writes each row's texts in one call gives the rows what a
// fill that writes them one by one gives: rows of several shapes (a look
// set before the texts and colours after them, empty texts, texts the cells
// hold already, cells a later pass writes) come out with the same texts and
// looks, and the later pass finds the room reserved for it in the rows of
// either: it moves none of them.
TEST(FlexGridData, RowsFilledAtOnceAgreeWithRowsFilledCellByCell)
{
    const long rows = 500;
    std::mt19937 random(41);
    auto pick = [&](long below) { return long(random() % std::uint32_t(below)); };
    const std::vector<std::string> texts = {"", "c1", "m2", "12,5", std::string(30, 'd'), "1234567", "x"};
    FlexGridData byCell, atOnce;
    for (FlexGridData* grid : {&byCell, &atOnce}) {
        grid->SetCols(16);
        grid->SetRows(rows + 1);
    }
    const std::vector<long> sortCodes = {13, 14, 15};
    std::vector<bool> actions(std::size_t(rows + 1));
    for (long row = 1; row <= rows; ++row) {
        const bool action = pick(4) != 0;  // runs of rows of one shape, now and then another
        actions[std::size_t(row)] = action;
        std::vector<std::string> held = {"c" + std::to_string(row % 50)};
        for (long col = 1; col < 5 + (action ? 2 : 0); ++col) held.push_back(texts[std::size_t(pick(long(texts.size())))]);
        std::vector<FlexGridData::ColText> written;
        for (std::size_t col = 0; col < held.size(); ++col) written.push_back({long(col), held[col]});
        const bool holdsText = pick(5) == 0;
        for (FlexGridData* grid : {&byCell, &atOnce}) {
            grid->ReserveRoom(row, (action ? 7 : 3) * 6);
            grid->SetCell(cellAlignment, row, 0, 1L);
            if (holdsText) grid->SetTextMatrix(row, 2, held[2]);  // the cell holds its text already
            if (grid == &atOnce)
                grid->SetRowTexts(row, written);
            else
                for (const auto& cell : written) grid->SetTextMatrix(row, cell.col, cell.text);
            grid->SetCell(cellBackColor, row, 7, 255L);
            if (!action) grid->SetCell(cellBackColor, row, 8, 255L);
        }
    }
    for (FlexGridData* grid : {&byCell, &atOnce}) {
        const std::size_t cutAtFill = grid->RowBytesCut();
        for (long row = 1; row <= rows; ++row)
            for (long col : sortCodes) grid->SetTextMatrix(row, col, std::to_string(col));
        for (long row = 1; row <= rows; ++row) {
            if (!actions[std::size_t(row)]) continue;
            const FlexGridData::ColText cycle[] = {{8, "5"}, {9, "1"}, {10, "2024"}, {11, "2040"}};
            grid->SetRowTexts(row, cycle);
        }
        // Only the last row's cells, cut last, may grow where they lie.
        EXPECT_LE(grid->RowBytesCut(), cutAtFill + 48) << (grid == &atOnce ? "at once" : "cell by cell") << ": rows moved";
    }
    for (long row = 1; row <= rows; ++row)
        for (long col = 0; col < 16; ++col) {
            ASSERT_EQ(atOnce.TextMatrix(row, col), byCell.TextMatrix(row, col)) << "row " << row << " column " << col;
            for (int setting : {cellAlignment, cellBackColor})
                ASSERT_EQ(atOnce.Cell(setting, row, col).ToLong(), byCell.Cell(setting, row, col).ToLong())
                    << "row " << row << " column " << col;
        }
}

// Cells a later pass writes into rows already filled (a full read: the
// sort codes' cells by element, then an action's cycle cells in one write),
// in an order of their own, join the cells each row holds. Each row was
// given room for them at its fill, and takes them there: no row's cells
// move, so no pieces are cut from the pool for them (each row's old place
// would lie unused while the rows last).
TEST(FlexGridData, CellsWrittenLaterIntoFilledRowsJoinTheirCellsInTheRoomLeftForThem)
{
    FlexGridData grid;
    grid.SetCols(14);
    const long rows = 600;
    grid.SetRows(rows + 1);
    const std::vector<long> sortCodes = {11, 12, 13};
    const std::string description(40, 'd');
    for (long row = 1; row <= rows; ++row) {
        const bool action = row % 3 != 0;
        grid.ReserveRoom(row, (action ? 7 : 3) * 6);
        grid.SetTextMatrix(row, 0, "c" + std::to_string(row % 100));
        grid.SetTextMatrix(row, 1, "c" + std::to_string(row % 100));
        grid.SetTextMatrix(row, 2, description);  // kept in the pool, behind the row's cells
        if (action) {  // wider than the row before it, when that is no action
            grid.SetTextMatrix(row, 3, "m2");
            grid.SetTextMatrix(row, 4, "12,5");
        }
        grid.SetCell(cellBackColor, row, 5, 255L);
        if (!action) grid.SetCell(cellBackColor, row, 6, 255L);
    }
    const std::size_t cutAtFill = grid.RowBytesCut();
    // The sort codes come by element, not in the order of the rows; some
    // rows have fewer than all.
    for (long step = 0; step < rows; ++step) {
        const long row = 1 + (step * 7) % rows;
        for (long col : sortCodes)
            if ((row + col) % 4 != 0) grid.SetTextMatrix(row, col, std::to_string(col));
    }
    for (long step = 0; step < rows; ++step) {
        const long row = 1 + (step * 11) % rows;
        if (row % 3 == 0) continue;
        const FlexGridData::ColText cycle[] = {{6, "5"}, {7, "1"}, {8, "2024"}, {9, "2040"}};
        grid.SetRowTexts(row, cycle);
    }
    // Only the last row's cells, cut last, may grow where they lie.
    EXPECT_LE(grid.RowBytesCut(), cutAtFill + 48) << "rows moved to take their later cells";
    for (long row = 1; row <= rows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(grid.TextMatrix(row, 0), "c" + std::to_string(row % 100));
        EXPECT_EQ(grid.TextMatrix(row, 2), description);
        EXPECT_EQ(grid.Cell(cellBackColor, row, 5).ToLong(), 255L);
        for (long col : sortCodes) EXPECT_EQ(grid.TextMatrix(row, col), (row + col) % 4 != 0 ? std::to_string(col) : "");
        EXPECT_EQ(grid.TextMatrix(row, 8), row % 3 != 0 ? "2024" : "");
        if (::testing::Test::HasFailure()) return;
    }
}

namespace {

// A few changes of cells' and the row's looks, as a row's colouring makes
// them: colours, data and pictures of cells, fonts of the whole row; with
// `texts`, a row's fill before: texts too.
void ChangeLooks(FlexGridData& grid, long row, std::uint32_t seed, int changes, const QImage& picture, bool texts)
{
    std::mt19937 random(seed);
    const long last = grid.Cols() - 1;
    for (int i = 0; i < changes; ++i) {
        const long col = long(random() % std::uint32_t(grid.Cols()));
        const long value = long(random() % 3);
        switch (random() % (texts ? 6 : 5)) {
        case 0: grid.SetCell(cellBackColor, row, col, 100 + value); break;
        case 1: grid.SetCell(cellBold, row, 0, row, last, value == 0); break;
        case 2: grid.SetCell(cellForeColor, row, 0, row, last, value); break;
        case 3: grid.SetCellPicture(row, col, picture); break;
        case 4: grid.SetCell(cellData, row, col, value == 1); break;
        default: grid.SetTextMatrix(row, col, std::to_string(value)); break;
        }
    }
}

// A row's cells as they read and which of them have a look of their own.
std::string RowLooksText(FlexGridData& grid, long row)
{
    std::string text = "own:";
    for (const auto& [col, look] : grid.LooksOfRow(row).cells) text += " " + std::to_string(col);
    for (long col = 0; col < grid.Cols(); ++col) {
        text += " | " + grid.TextMatrix(row, col);
        for (int setting : {cellBackColor, cellForeColor, cellBold, cellData, cellAlignment})
            text += ";" + grid.Cell(setting, row, col).ToText();
        const CellStyle* style = grid.Style(row, col);
        text += style && !style->picture.isNull() ? ";picture" : ";-";
    }
    return text;
}

void LearnedRowLooksAgreeWithChangesCellByCell(bool wideStyles)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (std::uint32_t seed = 1; seed <= (wideStyles ? 20u : 200u); ++seed) {
        FlexGridData grid, byItself;
        std::vector<FlexGridData::Look> held;
        for (FlexGridData* g : {&grid, &byItself}) {
            g->SetCols(7);
            g->SetRows(4);
            if (wideStyles)  // the looks made below take ids beyond a cell's sixteen bits
                for (long colour = 0; colour < 66000; ++colour) {
                    g->SetCell(cellBackColor, 0, 5, 100000 + colour);
                    held.push_back(g->CellLook(0, 5));
                }
        }
        // Rows 1 and 2 start alike, and as byItself's row 1; row 3 otherwise.
        ChangeLooks(grid, 1, seed, 5, picture, true);
        ChangeLooks(grid, 2, seed, 5, picture, true);
        ChangeLooks(byItself, 1, seed, 5, picture, true);
        ChangeLooks(grid, 3, seed + 7000, 5, picture, true);
        const FlexGridData::RowLooks before = grid.LooksOfRow(1);
        ASSERT_TRUE(grid.RowLooksAre(2, before)) << seed;
        // Row 1 is coloured change by change, and so is byItself's row.
        ChangeLooks(grid, 1, seed + 1000, 6, picture, false);
        ChangeLooks(byItself, 1, seed + 1000, 6, picture, false);
        const FlexGridData::RowLooks after = grid.LooksOfRow(1);
        // Row 2 takes the learned looks at once; row 3, from another start,
        // is left as it is.
        const std::string other = RowLooksText(grid, 3);
        const bool otherAlike = grid.RowLooksAre(3, before);
        EXPECT_TRUE(grid.ChangeRowLooks(2, before, after)) << seed;
        EXPECT_EQ(grid.ChangeRowLooks(3, before, after), otherAlike) << seed;
        EXPECT_TRUE(grid.RowLooksAre(2, after)) << seed;
        EXPECT_EQ(RowLooksText(grid, 2), RowLooksText(byItself, 1)) << seed;
        if (!otherAlike) {
            EXPECT_EQ(RowLooksText(grid, 3), other) << seed;
        }
        // Given again, row 2 holds `after`, no longer `before`.
        EXPECT_EQ(grid.ChangeRowLooks(2, before, after), grid.RowLooksAre(2, before)) << seed;
        EXPECT_EQ(RowLooksText(grid, 2), RowLooksText(byItself, 1)) << seed;
    }
}

}  // namespace

// A fill that learns a row's looks from another row that started alike
// gives them in one step: the row ends as the same changes made cell by
// cell leave it, with its texts, and a row that started otherwise is left
// as it is.
TEST(FlexGridData, LearnedRowLooksAgreeWithChangesCellByCell) { LearnedRowLooksAgreeWithChangesCellByCell(false); }
TEST(FlexGridData, LearnedRowLooksBeyondSixteenBitsAgreeWithChangesCellByCell)
{
    LearnedRowLooksAgreeWithChangesCellByCell(true);
}

namespace {

// Year cells marked as a years grid marks them: with an original year as
// their data and a colour by the kind of year, each look made once from
// the look the cell had and handed on.
struct YearMark {
    long col;
    long original;
    long colour;
    std::string text;
};

// The one pass: looks kept by the id of the look a cell had.
class MarksAtOnce : public FlexGridData::Restyle {
public:
    void Write(FlexGridData& grid, long row, const std::vector<YearMark>& marks, bool withTexts)
    {
        grid_ = &grid;
        marks_ = &marks;
        std::vector<FlexGridData::LookedText> cells;
        for (const YearMark& mark : marks) cells.push_back({mark.col, mark.text});
        grid.SetRowLooksAndTexts(row, cells, *this, withTexts);
    }
    const FlexGridData::Look& LookFor(std::size_t cell, FlexCellStyles::Id had) override
    {
        const YearMark& mark = (*marks_)[cell];
        const auto key = std::make_tuple(had, mark.original, mark.colour);
        auto made = looks_.find(key);
        if (made == looks_.end()) {
            FlexGridData::Look from = grid_->LookOf(had);
            FlexGridData::Look marked = grid_->ChangedLook(grid_->ChangedLook(from, cellData, mark.original),
                                                           cellBackColor, mark.colour);
            made = looks_.emplace(key, std::make_pair(std::move(from), std::move(marked))).first;
        }
        return made->second.second;
    }

private:
    FlexGridData* grid_ = nullptr;
    const std::vector<YearMark>* marks_ = nullptr;
    std::map<std::tuple<FlexCellStyles::Id, long, long>, std::pair<FlexGridData::Look, FlexGridData::Look>> looks_;
};

// Cell by cell, as the years grid was written before: the look asked of
// the cell, the settings written to the first cell of each look, the text
// after it.
class MarksByCell {
public:
    void Write(FlexGridData& grid, long row, const std::vector<YearMark>& marks, bool withTexts)
    {
        for (const YearMark& mark : marks) {
            const auto key = std::make_tuple(grid.Style(row, mark.col), mark.original, mark.colour);
            if (const auto made = looks_.find(key); made != looks_.end()) {
                grid.SetCellLook(row, mark.col, made->second.second);
            } else {
                FlexGridData::Look from = grid.CellLook(row, mark.col);
                grid.SetCell(cellData, row, mark.col, mark.original);
                grid.SetCell(cellBackColor, row, mark.col, mark.colour);
                looks_.emplace(key, std::make_pair(std::move(from), grid.CellLook(row, mark.col)));
            }
            if (withTexts) grid.SetTextMatrix(row, mark.col, mark.text);
        }
    }

private:
    std::map<std::tuple<const CellStyle*, long, long>, std::pair<FlexGridData::Look, FlexGridData::Look>> looks_;
};

// Two grids set up alike at random: rows with a colour of their own, a bold
// cell or a text (in one of the first `textCols` columns).
void SetUpAlike(FlexGridData& one, FlexGridData& other, long rows, long cols, long textCols,
                const std::vector<std::string>& texts, std::mt19937& random)
{
    auto pick = [&](long below) { return long(random() % std::uint32_t(below)); };
    for (FlexGridData* grid : {&one, &other}) {
        grid->SetCols(cols);
        grid->SetRows(rows + 1);
    }
    for (long row = 1; row <= rows; ++row) {
        const long rowColour = pick(3) == 0 ? 1000 + pick(3) : -1;
        const long boldCol = pick(2) == 0 ? pick(cols) : -1;
        const long textCol = pick(2) == 0 ? pick(textCols) : -1;
        const std::string& text = texts[std::size_t(pick(long(texts.size())))];
        for (FlexGridData* grid : {&one, &other}) {
            if (rowColour >= 0) grid->SetCell(cellBackColor, row, 0, row, cols - 1, rowColour);
            if (boldCol >= 0) grid->SetCell(cellBold, row, boldCol, true);
            if (textCol >= 0) grid->SetTextMatrix(row, textCol, text);
        }
    }
}

}  // namespace

// A row's year cells marked and given their texts in one pass come out as
// marked cell by cell: random rows, some with a look of their own or cells
// holding texts and looks already, written in a random order, some twice
// (an action with two cycles), with random original years, colours and
// texts; now and then a column twice in one write, more cells than a pass
// takes at once, or no texts.
TEST(FlexGridData, YearCellsMarkedAtOnceAgreeWithYearCellsMarkedOneByOne)
{
    const long rows = 400, cols = 70;  // beyond the 64 columns checked by a mask
    std::mt19937 random(42);
    auto pick = [&](long below) { return long(random() % std::uint32_t(below)); };
    const std::vector<std::string> texts = {"", "7", "1.234", "12.345.678", std::string(30, 'a'), "-0"};
    const std::vector<long> colours = {33023, 65280, 65535};
    FlexGridData atOnce, byCell;
    SetUpAlike(atOnce, byCell, rows, cols, cols, texts, random);
    MarksAtOnce oneCall;
    MarksByCell oneByOne;
    for (long write = 0; write < rows * 3 / 2; ++write) {
        const long row = 1 + pick(rows);
        const bool wide = pick(10) == 0;  // beyond the cells a pass takes at once, or just within
        const long count = wide ? 60 + pick(10) : pick(12);
        const long first = pick(cols);
        std::vector<YearMark> marks;
        for (long i = 0; i < count; ++i) {
            const long col = wide ? (first + i) % cols : pick(8) == 0 ? pick(cols) : (first + i * (1 + pick(3))) % cols;
            marks.push_back({col, 2020 + pick(40), colours[std::size_t(pick(3))],
                             texts[std::size_t(pick(long(texts.size())))]});
        }
        const bool withTexts = pick(6) != 0;
        oneCall.Write(atOnce, row, marks, withTexts);
        oneByOne.Write(byCell, row, marks, withTexts);
    }
    for (long row = 1; row <= rows; ++row)
        for (long col = 0; col < cols; ++col) {
            ASSERT_EQ(atOnce.TextMatrix(row, col), byCell.TextMatrix(row, col)) << "row " << row << " column " << col;
            for (int setting : {cellData, cellBackColor, cellBold})
                ASSERT_EQ(atOnce.Cell(setting, row, col).ToText(), byCell.Cell(setting, row, col).ToText())
                    << "row " << row << " column " << col << " setting " << setting;
        }
}

namespace {

// The looks of a fill's settings: a cell that had a look takes the look
// that setting gives it, kept by the look it had.
class SettingLooks : public FlexGridData::Restyle {
public:
    SettingLooks(FlexGridData& grid, const std::vector<std::pair<int, ado::Variant>>& settings)
        : grid_(grid), settings_(settings)
    {
    }
    const FlexGridData::Look& LookFor(std::size_t cell, FlexCellStyles::Id had) override
    {
        const auto& [setting, value] = settings_[cell];
        const auto key = std::make_tuple(had, setting, value.ToText() + "/" + std::to_string(int(value.Type())));
        auto made = looks_.find(key);
        if (made == looks_.end())
            made = looks_.emplace(key, grid_.ChangedLook(grid_.LookOf(had), setting, value)).first;
        return made->second;
    }

private:
    FlexGridData& grid_;
    const std::vector<std::pair<int, ado::Variant>>& settings_;
    std::map<std::tuple<FlexCellStyles::Id, int, std::string>, FlexGridData::Look> looks_;
};

}  // namespace

// A row's texts written with a setting of some of its cells in one pass
// come out as the settings given cell by cell before the texts: random
// rows, some with looks of their own, looks of the whole row or cells
// holding texts already, given alignments, data of truth values and
// colours with texts (empty ones, ones the cells hold already); now and
// then a column twice in one write or more cells than a pass takes at once.
TEST(FlexGridData, RowTextsWithSettingsAgreeWithSettingsThenTexts)
{
    const long rows = 300, cols = 70;
    std::mt19937 random(43);
    auto pick = [&](long below) { return long(random() % std::uint32_t(below)); };
    const std::vector<std::string> texts = {"", "7", "12,50", "een omschrijving", std::string(30, 'a'), "x"};
    const std::vector<std::pair<int, ado::Variant>> settings = {
        {cellAlignment, ado::Variant(1L)}, {cellAlignment, ado::Variant(4L)}, {cellData, ado::Variant(true)},
        {cellData, ado::Variant(false)},   {cellData, ado::Variant(1L)},      {cellBackColor, ado::Variant(255L)}};
    FlexGridData atOnce, byCell;
    SetUpAlike(atOnce, byCell, rows, cols, 8, texts, random);
    for (long write = 0; write < rows * 2; ++write) {
        const long row = 1 + pick(rows);
        const bool wide = pick(12) == 0;  // beyond the cells a pass takes at once
        const long count = wide ? 66 + pick(4) : pick(12);
        std::vector<FlexGridData::ColTextAndLook> cells;
        std::vector<std::pair<int, ado::Variant>> given;
        for (long i = 0; i < count; ++i) {
            const long col = wide ? i : pick(10) == 0 ? pick(cols) : i;  // mostly ascending, as a fill writes them
            cells.push_back({col, texts[std::size_t(pick(long(texts.size())))], pick(3) == 0});
            given.push_back(settings[std::size_t(pick(long(settings.size())))]);
        }
        SettingLooks looks(atOnce, given);
        atOnce.SetRowTexts(row, cells, looks);
        // Cell by cell: the settings first, then the texts in one write.
        std::vector<FlexGridData::ColText> plain;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].withLook) byCell.SetCell(given[i].first, row, cells[i].col, given[i].second);
            plain.push_back({cells[i].col, cells[i].text});
        }
        byCell.SetRowTexts(row, plain);
        ASSERT_EQ(RowLooksText(atOnce, row), RowLooksText(byCell, row)) << "write " << write << " row " << row;
        for (long col = 0; col < cols; ++col)
            ASSERT_EQ(atOnce.Cell(cellData, row, col).Type(), byCell.Cell(cellData, row, col).Type())
                << "write " << write << " row " << row << " column " << col;
    }
}

// The picked rows are moved along as single rows come and go, not found
// again by a pass over every row: after every step they must be exactly the
// rows that a look at each row finds picked.
TEST(FlexGridData, PickedRowsFollowRowsAddedAndRemovedOneByOne)
{
    FlexGridData grid;
    grid.SetCols(2);
    grid.SetFixedRows(1);
    grid.SetRows(30);
    std::mt19937 random(74);
    const auto pick = [&](long from, long count) { return from + long(random() % std::uint32_t(count)); };
    for (long row = 1; row < grid.Rows(); row += 4) grid.SetIsSelected(row, true);
    for (int step = 0; step < 600; ++step) {
        switch (random() % 4) {
        case 0: grid.AddItem("nieuw", pick(1, grid.Rows())); break;
        case 1: grid.AddItem("achteraan"); break;
        case 2:
            if (grid.Rows() > 2) grid.RemoveItem(pick(1, grid.Rows() - 1));
            break;
        default: {
            const long row = pick(1, grid.Rows() - 1);
            grid.SetIsSelected(row, !grid.IsSelected(row));
        }
        }
        std::vector<long> expected, picked;
        for (long row = 0; row < grid.Rows(); ++row)
            if (grid.IsSelected(row)) expected.push_back(row);
        for (long index = 0; index < grid.SelectedRows(); ++index) picked.push_back(grid.SelectedRow(index));
        ASSERT_EQ(picked, expected) << "after step " << step;
    }
}

// The grid's rows without a screen: cells, row data, the outline with its
// collapsed nodes and node relations, node lookup, list texts and formats.
#include "platform/flexgrid/FlexComboList.h"
#include "platform/flexgrid/FlexGridData.h"
#include "platform/flexgrid/FlexNumberText.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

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

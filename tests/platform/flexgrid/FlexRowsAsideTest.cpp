// Rows set aside wait packed in few bytes and are unpacked when put back:
// random grids with every kind of row and cell setting come back exactly,
// and go on to behave as a grid whose rows were never set aside.
#include "platform/flexgrid/FlexGridData.h"
#include "platform/flexgrid/FlexRowsPacked.h"
#include "support/OneByteApart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace flex;

namespace {

struct Random {
    std::mt19937 engine;
    long Pick(long count) { return long(engine() % std::uint32_t(std::max(1L, count))); }
    bool OneIn(long count) { return Pick(count) == 0; }
};

const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = {
        "", "7", "1.234", "1234567", "12345678", "een langere omschrijving van een element",
        std::string(300, 'y'), std::string(5000, 'z'), "Ëén één", std::string("a\0b", 3)};
    return texts;
}

ado::Variant SomeData(Random& random)
{
    switch (random.Pick(8)) {
    case 0: return {};
    case 1: return ado::Variant::Null();
    case 2: return long(random.Pick(100000)) - 50000;
    case 3: return 1.5 * double(random.Pick(100));
    case 4: return (1LL << 50) + random.Pick(10);
    case 5: return "";
    default: return "K" + std::to_string(random.Pick(120));  // keys, some shared
    }
}

// Every setting of a cell, as the grid reads it.
constexpr int kSettings[] = {cellText,      cellAlignment, cellPictureAlignment, cellChecked,  cellBackColor,
                             cellForeColor, cellFloodPercent, cellFloodColor,   cellFontName, cellFontSize,
                             cellBold,      cellItalic,    cellUnderline,        cellStrikethru, cellFontWidth,
                             cellValue,     cellTextDisplay, cellData};

std::string Describe(const ado::Variant& value)
{
    std::ostringstream out;
    out << int(value.Type()) << ':';
    if (!value.IsNull() && value.Type() != ado::VarType::Bytes) out << value.ToText();
    return out.str();
}

// All the grid shows and answers, one line a row. `styles`: the cells'
// styles by address too (within one grid, which keeps its styles).
std::vector<std::string> Everything(const FlexGridData& grid, bool styles)
{
    std::vector<std::string> lines;
    for (long row = 0; row < grid.Rows(); ++row) {
        std::ostringstream line;
        const ado::Variant& data = grid.RowData(row);
        line << Describe(data) << " level " << grid.RowOutlineLevel(row) << " node " << grid.IsSubtotal(row)
             << " collapsed " << grid.IsCollapsed(row) << " hidden " << grid.RowHidden(row) << " height "
             << grid.RowHeight(row) << " selected " << grid.IsSelected(row) << " end " << grid.SubtreeEnd(row);
        if (data.IsText()) line << " found " << grid.GetNode(data.AsText());
        for (long col = 0; col < grid.Cols(); ++col) {
            line << " |";
            for (const int setting : kSettings) line << ' ' << Describe(grid.Cell(setting, row, col));
            if (styles) line << " style " << static_cast<const void*>(grid.Style(row, col));
        }
        lines.push_back(line.str());
    }
    std::ostringstream totals;
    totals << "shown";
    for (const long row : grid.ShownRows()) totals << ' ' << row;
    totals << " selected " << grid.SelectedRows() << " heights " << grid.DataRowsHaveHeights();
    lines.push_back(totals.str());
    return lines;
}

// Random changes of every kind; two grids given the same seed end alike.
void Change(FlexGridData& grid, Random& random, int steps)
{
    for (int step = 0; step < steps; ++step) {
        const long row = grid.FixedRows() + random.Pick(grid.Rows() - grid.FixedRows());
        const long col = random.Pick(grid.Cols());
        if (row >= grid.Rows()) {
            grid.AddItem("nieuw");
            continue;
        }
        switch (random.Pick(16)) {
        case 0: grid.SetRowData(row, SomeData(random)); break;
        case 1: grid.SetRowOutlineLevel(row, int(random.Pick(4))); break;
        case 2: grid.SetIsSubtotal(row, random.OneIn(2)); break;
        case 3: grid.SetIsCollapsed(row, random.OneIn(2) ? outlineCollapsed : outlineExpanded); break;
        case 4: grid.SetCollapsedQuietly(row, random.OneIn(2) ? outlineCollapsed : outlineExpanded); break;
        case 5: grid.SetRowHidden(row, random.OneIn(3)); break;
        case 6: grid.SetRowHeight(row, random.OneIn(3) ? -1 : 200 + random.Pick(300)); break;
        case 7: grid.SetIsSelected(row, random.OneIn(2)); break;
        case 8: grid.SetCell(cellBackColor, row, 0, row, grid.Cols() - 1, 1 + random.Pick(3)); break;
        case 9: grid.SetCell(cellForeColor, row, col, 10 + random.Pick(3)); break;
        case 10: grid.SetCell(cellBold, row, col, random.OneIn(2)); break;
        case 11: grid.SetCell(cellData, row, col, SomeData(random)); break;
        case 12: grid.SetCell(cellFontName, row, col, random.OneIn(2) ? "Arial" : "Courier"); break;
        case 13: grid.AddItem("a\t\tb", row); break;
        case 14: if (random.OneIn(4)) grid.RemoveItem(row); break;
        default: grid.SetTextMatrix(row, col, Texts()[std::size_t(random.Pick(long(Texts().size())))]); break;
        }
    }
}

void Fill(FlexGridData& grid, unsigned seed, long fixedRows)
{
    grid.SetCols(7);
    grid.SetFixedRows(fixedRows);
    grid.SetRows(fixedRows + 120);
    grid.Column(3).format = "#,##0.00";
    grid.Column(5).comboList = "#1;een|#2;twee";
    for (long row = 0; row < fixedRows; ++row) {
        grid.SetTextMatrix(row, 1, "kop");
        grid.SetRowData(row, "K" + std::to_string(row + 3));  // a header with a data row's key
    }
    Random random{std::mt19937(seed)};
    Change(grid, random, 1200);
}

}  // namespace

// Random rows set aside, other rows shown in their place, and the rows put
// back: every setting reads as before, and as in the same grid that never
// set them aside, also after further changes.
TEST(FlexGridData, RandomRowsSetAsideComeBackExactlyAsTheyWere)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const long fixedRows = 1 + long(seed % 2);
        FlexGridData grid, never;
        Fill(grid, seed, fixedRows);
        Fill(never, seed, fixedRows);
        const std::vector<std::string> before = Everything(grid, true);
        ASSERT_EQ(Everything(never, false), Everything(grid, false));

        FlexGridData::RowsAside aside = grid.SetRowsAside();
        EXPECT_EQ(aside.Count(), never.Rows() - fixedRows);
        EXPECT_EQ(grid.Rows(), fixedRows);
        Random other{std::mt19937(seed + 100)};
        grid.SetRows(fixedRows + long(seed) * 20);
        Change(grid, other, 500);  // other rows, some with the same keys
        grid.PutRowsBack(std::move(aside));
        EXPECT_EQ(aside.Count(), 0);

        const std::vector<std::string> after = Everything(grid, true);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t line = 0; line < before.size(); ++line)
            ASSERT_EQ(after[line], before[line]) << "row " << line;

        Random more{std::mt19937(seed + 200)};
        Random same{std::mt19937(seed + 200)};
        Change(grid, more, 600);
        Change(never, same, 600);
        const std::vector<std::string> changed = Everything(grid, false);
        const std::vector<std::string> expected = Everything(never, false);
        ASSERT_EQ(changed.size(), expected.size());
        for (std::size_t line = 0; line < expected.size(); ++line)
            ASSERT_EQ(changed[line], expected[line]) << "row " << line << " after further changes";
    }
}

// The packed rows take a fraction of what the rows take in the grid: a
// grid row of 48 bytes and cells of sixteen become a few bytes each.
TEST(FlexGridData, RowsSetAsideTakeFewBytes)
{
    FlexGridData grid;
    grid.SetCols(30);
    const long rows = 20000;
    grid.SetRows(rows + 1);
    for (long row = 1; row <= rows; ++row) {
        grid.SetRowData(row, "E" + std::to_string(row) + "|0");
        for (long col = 0; col < 30; col += 2) grid.SetTextMatrix(row, col, std::to_string(row % 1000));
    }
    FlexGridData::RowsAside aside = grid.SetRowsAside();
    // 48 + 15 * 16 bytes a row in the grid; packed a few bytes a cell.
    EXPECT_LT(aside.BytesHeld(), std::size_t(rows) * 100);
    grid.PutRowsBack(std::move(aside));
    EXPECT_EQ(grid.TextMatrix(rows, 28), std::to_string(rows % 1000));
    EXPECT_EQ(grid.GetNode("E77|0"), 77);
}

namespace {

// A row as written, to compare with what is read back.
struct PlainRow {
    ado::Variant data;
    std::int32_t height = -1;
    int level = 0;
    std::uint32_t style = 0;
    std::uint8_t flags = 0;
    std::vector<std::uint32_t> cols, styles;
    std::vector<std::string> texts;
};

// Texts of every kind the packing tells apart: short texts that repeat in
// their column or in the cell before, numbers that read back as numbers and
// look-alikes that do not, long texts, empty ones.
std::string SomeText(Random& random, std::uint32_t col)
{
    static const std::vector<std::string> kinds = {
        "0", "1", "Vast", "post", "m\xC2\xB2", "2033", "-0", "007", "1,23", "1.", ".5", "0.50", "-1,234.5",
        "123,456,789", "999999999999999", "9999999999999999", "1,234,567.125", "12,34", "1.2345", "--1", "1e5",
        "exactly fifteen", "sixteen bytes ok", std::string("a\0b", 3), "Ëén één", std::string(300, 'y'),
        // numbers that do not read back as written
        "0,123", "1234,567", "1,234,56", ",123", "1,", "-", "-.5", "00", "0.000", "-0.0", "1,000.", "1.2.3",
        "-12,345.678", "12,345,678", "0.5", "-0", "0", "1,0000", "1 000", "+1", "1.23,4", "0.1234", "1,23,456",
        "12,3,456", "1,2"};
    switch (random.Pick(6)) {
    case 0: return kinds[std::size_t(random.Pick(long(kinds.size())))];
    case 1: return std::to_string(random.Pick(3000000) - 1000000);
    case 2: return "sc" + std::to_string(col) + "_" + std::to_string(random.Pick(6));  // few per column
    case 3: {
        std::string number = std::to_string(random.Pick(1000000));
        for (std::size_t at = number.size(); at > 3; at -= 3) number.insert(at - 3, ",");
        return random.OneIn(2) ? number + "." + std::to_string(10 + random.Pick(90)) : number;
    }
    case 4: {  // texts that end in a number, and some that seem to
        static const std::vector<std::string> heads = {"Omschrijving ", "E", "OBJ|", "fifteen bytes: ", "sixteen bytes :)", "A0", "7"};
        return heads[std::size_t(random.Pick(long(heads.size())))] + std::to_string(random.Pick(100000));
    }
    default: return std::string(std::size_t(random.Pick(20)), char('a' + random.Pick(3)));
    }
}

PlainRow SomeRow(Random& random, const PlainRow& before)
{
    PlainRow row;
    switch (random.Pick(6)) {
    case 0: row.data = SomeData(random); break;
    case 1: row.data = {}; break;
    default: row.data = "OBJ" + std::to_string(random.Pick(200000)) + "|" + std::to_string(random.Pick(3)); break;
    }
    if (random.OneIn(3)) {  // much like the row above, as in a view
        row.height = before.height, row.level = before.level, row.style = before.style, row.flags = before.flags;
        row.cols = before.cols, row.styles = before.styles;
        for (std::size_t i = 0; i < row.cols.size(); ++i)
            row.texts.push_back(random.OneIn(3) ? before.texts[i] : random.OneIn(5) ? "" : SomeText(random, row.cols[i]));
        return row;
    }
    row.height = random.OneIn(7) ? std::int32_t(random.Pick(1000)) : -1;
    row.level = int(random.Pick(9)) - 1;
    row.style = random.OneIn(3) ? 0 : std::uint32_t(random.Pick(3) == 0 ? 70000 + random.Pick(5) : random.Pick(5));
    row.flags = std::uint8_t(random.Pick(64));
    std::uint32_t col = std::uint32_t(random.Pick(3));
    for (long cells = random.Pick(20); cells > 0; --cells) {
        row.cols.push_back(col);
        row.styles.push_back(random.OneIn(3) ? std::uint32_t(random.Pick(random.OneIn(9) ? 100000 : 12)) : 0);
        const long kind = random.Pick(6);
        row.texts.push_back(kind == 0 ? "" : kind == 1 && !row.texts.empty() ? row.texts.back() : SomeText(random, col));
        col += 1 + std::uint32_t(random.OneIn(4) ? random.Pick(3) : 0) + (random.OneIn(60) ? 3000u : 0u);
    }
    return row;
}

}  // namespace

// Random rows, packed and read back: every setting, key, row data and cell
// text as written, in order, also across chunks and over a full table of
// shapes; the memory goes as the rows are read.
TEST(FlexRowsPacked, RandomRowsReadBackExactlyAsWritten)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random{std::mt19937(seed)};
        std::vector<PlainRow> plain(1);
        const long rows = seed == 6 ? 30000 : 4000;  // the last: more shapes than the table keeps
        for (long row = 0; row < rows; ++row) plain.push_back(SomeRow(random, plain.back()));
        plain.erase(plain.begin());

        FlexRowsPacked packed;
        std::vector<FlexRowsPacked::Cell> cells;
        for (const PlainRow& row : plain) {
            cells.clear();
            for (std::size_t i = 0; i < row.cols.size(); ++i) cells.push_back({row.cols[i], row.styles[i], row.texts[i]});
            packed.Add({row.data, {}, false, row.height, row.level, row.style, row.flags}, cells);
        }
        EXPECT_EQ(packed.Count(), plain.size());

        FlexRowsPacked::Row read;
        for (std::size_t row = 0; row < plain.size(); ++row) {
            const PlainRow& was = plain[row];
            ASSERT_TRUE(packed.Next(read, cells)) << "row " << row;
            if (was.data.IsText()) {
                ASSERT_TRUE(read.keyed) << "row " << row;
                ASSERT_EQ(read.key, was.data.AsText()) << "row " << row;
                ASSERT_TRUE(read.data.IsEmpty());
            } else {
                ASSERT_FALSE(read.keyed) << "row " << row;
                ASSERT_EQ(Describe(read.data), Describe(was.data)) << "row " << row;
            }
            ASSERT_EQ(read.height, was.height) << "row " << row;
            ASSERT_EQ(read.level, was.level) << "row " << row;
            ASSERT_EQ(read.style, was.style) << "row " << row;
            ASSERT_EQ(read.flags, was.flags) << "row " << row;
            ASSERT_EQ(cells.size(), was.cols.size()) << "row " << row;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                ASSERT_EQ(cells[i].col, was.cols[i]) << "row " << row << " cell " << i;
                ASSERT_EQ(cells[i].style, was.styles[i]) << "row " << row << " cell " << i;
                ASSERT_EQ(cells[i].text, was.texts[i]) << "row " << row << " cell " << i;
            }
        }
        EXPECT_FALSE(packed.Next(read, cells));
        EXPECT_EQ(packed.BytesHeld(), 0u);
    }
}

// Rows of a view, alike in their columns and looks, with texts that repeat
// above or beside, take a few bytes a row beside their longer texts.
TEST(FlexRowsPacked, RowsOfAViewTakeLittleBeyondTheirLongerTexts)
{
    FlexRowsPacked packed;
    const std::uint32_t rows = 20000;
    std::vector<FlexRowsPacked::Cell> cells;
    std::vector<std::string> texts;
    for (std::uint32_t row = 0; row < rows; ++row) {
        const std::string code = "E" + std::to_string(10000 + row);
        texts = {code, code, "Kozijn " + std::to_string(row), "post", std::to_string(row % 1000) + ".75",
                 std::to_string(row * 7), "1", "Vast", std::to_string(2025 + row % 4), "3" + std::to_string(row % 3)};
        cells.clear();
        for (std::uint32_t col = 0; col < texts.size(); ++col) cells.push_back({col, col == 4 ? 6u : 0u, texts[col]});
        cells.push_back({10, 6, ""});
        packed.Add({"OBJ" + std::to_string(80000 + row) + "|0", {}, false, -1, int(row % 3), 0, 1}, cells);
    }
    // Held in the grid: 40 bytes a row, 12 a cell, the code and the
    // description (more than seven bytes) in the pool: some 200 bytes a row.
    // Packed: the description's bytes, the code's and key's last digits, the
    // numbers in two or three bytes, a byte for each text that repeats.
    EXPECT_LT(packed.BytesHeld(), std::size_t(rows) * 45);
    FlexRowsPacked::Row read;
    for (std::uint32_t row = 0; row < rows; ++row) {
        ASSERT_TRUE(packed.Next(read, cells));
        ASSERT_EQ(read.key, "OBJ" + std::to_string(80000 + row) + "|0");
        ASSERT_EQ(cells.size(), 11u);
        ASSERT_EQ(cells[1].text, "E" + std::to_string(10000 + row));
        ASSERT_EQ(cells[4].text, std::to_string(row % 1000) + ".75");
        ASSERT_EQ(cells[9].text, "3" + std::to_string(row % 3));
    }
}

namespace {

// A large grid, its rows and texts over many blocks of its pool.
void FillLarge(FlexGridData& grid, long rows, const std::string& tag)
{
    grid.SetCols(16);
    grid.SetRows(rows + 1);
    for (long row = 1; row <= rows; ++row) {
        grid.SetRowData(row, tag + std::to_string(row) + "|0");
        for (long col = 0; col < 16; ++col)
            grid.SetTextMatrix(row, col, col % 3 == 0 ? tag + " omschrijving " + std::to_string(row) : std::to_string(row % 100));
    }
}

void ExpectLarge(const FlexGridData& grid, long rows, const std::string& tag)
{
    ASSERT_EQ(grid.Rows(), rows + 1);
    for (long row = 1; row <= rows; ++row)
        for (long col = 0; col < 16; ++col)
            ASSERT_EQ(grid.TextView(row, col),
                      col % 3 == 0 ? tag + " omschrijving " + std::to_string(row) : std::to_string(row % 100))
                << tag << " row " << row << " col " << col;
    EXPECT_EQ(grid.GetNode(tag + "77|0"), 77);
}

}  // namespace

// Large grids that set their rows aside, fill others and put them back in
// turn, over many blocks of their pools: each still reads its own.
TEST(FlexGridData, LargeGridsTakingTheBlocksAnotherGaveBackReadTheirOwn)
{
    constexpr long rows = 30000;
    FlexGridData plain, sorted;
    FillLarge(plain, rows, "P");
    FlexGridData::RowsAside aside = plain.SetRowsAside();
    FillLarge(sorted, rows, "S");
    FillLarge(plain, rows / 2, "Q");
    ExpectLarge(sorted, rows, "S");
    sorted.SetRows(1);
    plain.PutRowsBack(std::move(aside));
    FillLarge(sorted, rows, "T");
    ExpectLarge(plain, rows, "P");
    ExpectLarge(sorted, rows, "T");
}

namespace {

// Rows of one cell per column, written and read back; the texts as read.
std::vector<std::vector<std::string>> PackAndRead(const std::vector<std::vector<std::string>>& rows,
                                                  const std::vector<std::uint32_t>& cols)
{
    FlexRowsPacked packed;
    std::vector<FlexRowsPacked::Cell> cells;
    for (const auto& row : rows) {
        cells.clear();
        for (std::size_t i = 0; i < row.size(); ++i) cells.push_back({cols[i], 0, row[i]});
        packed.Add({}, cells);
    }
    std::vector<std::vector<std::string>> read;
    FlexRowsPacked::Row row;
    while (packed.Next(row, cells)) {
        read.emplace_back();
        for (const FlexRowsPacked::Cell& cell : cells) read.back().emplace_back(cell.text);
    }
    return read;
}

}  // namespace

// Texts of every length up to beyond the short ones, told apart by a single
// byte anywhere (a zero or beyond ASCII among them), each again and again
// in its column and beside itself: a text repeated is known by all its
// bytes, never taken for another.
TEST(FlexRowsPacked, TextsDifferingInOneByteReadBackAsWritten)
{
    const std::vector<std::string> texts = testing_support::TextsOneByteApart(17, {'b', '\0', '\xC3'});
    std::mt19937 engine(7);
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < 6000; ++row) {
        // A few of the texts at a time, so that most repeat one of the column's last.
        const std::size_t from = std::size_t(row / 40) % texts.size();
        const auto some = [&] { return texts[(from + engine() % 6) % texts.size()]; };
        const std::string first = some();
        rows.push_back({first, engine() % 2 ? first : some(), some()});
    }
    EXPECT_EQ(PackAndRead(rows, {0, 1, 5}), rows);
}

// Rows of many shapes, alike ones in runs, taking turns and far apart:
// each row comes back with its own columns and empty cells.
TEST(FlexRowsPacked, RowsOfShapesTakingTurnsReadBackAsWritten)
{
    std::mt19937 engine(11);
    FlexRowsPacked packed;
    std::vector<std::vector<FlexRowsPacked::Cell>> written;
    std::vector<std::vector<std::string>> texts;
    for (int row = 0; row < 8000; ++row) {
        // Shapes in turn, in runs, or at random among hundreds alike in size; the shape tells
        // the columns, the looks and which cells are empty.
        const unsigned shape = row < 1000 ? unsigned(row % 3) : row < 2000 ? unsigned(row / 7 % 20)
                               : row < 3000 ? unsigned(row % 11) : unsigned(engine() % 600);
        texts.emplace_back();
        std::vector<FlexRowsPacked::Cell> cells;
        for (std::uint32_t col = 0; col < 4 + shape % 5; ++col) {
            const bool empty = (shape >> (col % 5)) & 1;
            texts.back().push_back(empty ? "" : std::to_string(engine() % 50));
        }
        for (std::uint32_t col = 0; col < texts.back().size(); ++col)
            cells.push_back({col * (1 + shape / 5), shape, texts.back()[col]});
        packed.Add({ado::Variant(long(row)), {}, false, int(shape) - 1, int(shape % 4), shape, std::uint8_t(shape % 64)},
                   cells);
        written.push_back(std::move(cells));
    }
    FlexRowsPacked::Row read;
    std::vector<FlexRowsPacked::Cell> cells;
    for (std::size_t row = 0; row < written.size(); ++row) {
        ASSERT_TRUE(packed.Next(read, cells));
        const unsigned shape = written[row].front().style;
        ASSERT_EQ(read.data.ToText(), std::to_string(row));
        ASSERT_EQ(read.height, int(shape) - 1) << "row " << row;
        ASSERT_EQ(read.level, int(shape % 4)) << "row " << row;
        ASSERT_EQ(read.flags, shape % 64) << "row " << row;
        ASSERT_EQ(cells.size(), written[row].size()) << "row " << row;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            ASSERT_EQ(cells[i].col, written[row][i].col) << "row " << row;
            ASSERT_EQ(cells[i].style, shape) << "row " << row;
            ASSERT_EQ(cells[i].text, texts[row][i]) << "row " << row << " cell " << i;
        }
    }
    EXPECT_FALSE(packed.Next(read, cells));
}

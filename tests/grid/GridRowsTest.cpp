// Rows added and removed, values read and written by column key with the
// type of the bound field, the bound recordset found, read again and bound.
#include "GridTestSupport.h"

#include "platform/ado/Recordset.h"
#include "support/TestDatabase.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using grid_test::Host;

namespace {

// Regional numbers with a decimal comma while a test runs.
struct DutchNumbers {
    DutchNumbers() : before(QLocale()) { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }
    ~DutchNumbers() { QLocale::setDefault(before); }
    QLocale before;
};

// Units: a whole number, a double, a text, a date, one row per unit.
class BoundGrid : public ::testing::Test {
protected:
    BoundGrid()
        : db({"CREATE TABLE Eenheid (ID_Eenheid INTEGER PRIMARY KEY, nAantal INTEGER, dPrijs REAL, "
              "sNaam TEXT(20), dtDatum DATETIME)",
              "INSERT INTO Eenheid VALUES (1, 10, 1.5, 'm2', NULL)",
              "INSERT INTO Eenheid VALUES (2, 20, 2.5, 'm3', NULL)",
              "INSERT INTO Eenheid VALUES (3, 30, 3.5, 'st', NULL)"})
    {
        rs.Open("SELECT * FROM Eenheid ORDER BY ID_Eenheid", db.Connection(), ado::adOpenStatic,
                ado::adLockOptimistic);
        grid().Columns().SetPropertyBag(0, "{[CAP=Naam][FLD=sNaam][POS=1][WDT=1000][HID=N][EDT=Y]}"
                                           "{[CAP=Aantal][FLD=nAantal][POS=2][WDT=1000][HID=N][EDT=Y]}");
        grid().SetDataMode(flex::dataBound);
        grid().SetRecordset(&rs);
    }
    ~BoundGrid() override
    {
        grid().On = GridEvents();  // the handlers saw the test's locals
        grid().SetRecordset(nullptr);
    }

    Grid& grid() { return *host.grid; }

    DutchNumbers dutch;
    testing_support::TestDatabase db;
    ado::Recordset rs;
    Host host;
};

}  // namespace

TEST(GridRows, AddRowAppendsOrInsertsAndFillsFromColumnZero)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetCols(3);
    EXPECT_EQ(grid.AddRow(), 1);
    EXPECT_EQ(grid.AddRow({}, -1), 2);
    EXPECT_EQ(grid.AddRow({}, 0), 3);
    EXPECT_EQ(grid.AddRow({}, grid.Rows()), 4);
    EXPECT_EQ(grid.AddRow({"a", 2, "c\td"}, 2), 2);
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.vsGrid().TextMatrix(2, 0), "a");
    EXPECT_EQ(grid.vsGrid().TextMatrix(2, 1), "2");
    EXPECT_EQ(grid.vsGrid().TextMatrix(2, 2), "c");  // a TAB spills into the next column
    EXPECT_EQ(grid.AddRow({"x", ado::Variant::Null()}), 0);  // null has no text: nothing added
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_FALSE(grid.Updating());
}

TEST(GridRows, RemoveRowTakesItsSelectionFirst)
{
    Host host;
    Grid& grid = *host.grid;
    grid.SetCols(1);
    for (const char* key : {"A", "B", "C"}) grid.SetRowData(grid.AddRow({key}), key);
    grid.Selections().add(2);
    std::vector<std::string> seen;
    grid.On.UnSelect = [&](long row) { seen.push_back("unselect " + std::to_string(row)); };
    grid.On.SelectionChanged = [&] { seen.push_back("changed"); };
    grid.On.ToolsAvailable = [&](GridButtons&) { seen.push_back("tools " + std::to_string(grid.Rows())); };
    grid.RemoveRow(0);
    grid.RemoveRow(grid.Rows());
    EXPECT_TRUE(seen.empty());
    grid.RemoveRow(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"unselect 2", "changed", "tools 3"}));
    EXPECT_EQ(grid.RowData(2), "C");
    EXPECT_EQ(grid.Selections().Count(), 0);
}

TEST(GridRows, UnboundValuesByKeyAndRow)
{
    Host host;
    Grid& grid = *host.grid;
    grid.Columns().add("Code", "sCode", 1);
    grid.Columns().add("Prijs", "dPrijs", 2);
    grid.RefreshColumns();
    // No data rows: nothing to read.
    EXPECT_TRUE(grid.Value("sCode").IsMissing());
    EXPECT_EQ(grid.Value("sCode", -1, 0, "leeg").ToText(), "leeg");
    grid.AddRow({"A", "1,5"});
    grid.AddRow({"B", ""});
    grid.SetRow(2);
    EXPECT_EQ(grid.Value("sCode", -1).ToText(), "B");  // out of the data rows: the current row
    EXPECT_EQ(grid.Value("sCode", 1).ToText(), "A");
    EXPECT_EQ(grid.Value("dPrijs", 1).ToText(), "1,5");  // unbound: as the cell holds it
    grid.SetValue("sCode", 1, "Z");
    grid.SetValue("dPrijs", 1, flex::cellData, 42);
    grid.SetValue("sCode", 0, flex::cellBackColor, 255);  // the fixed row: the current row's cell
    EXPECT_EQ(grid.vsGrid().TextMatrix(1, 0), "Z");
    EXPECT_EQ(grid.Value("dPrijs", 1, flex::cellData).ToLong(), 42);
    EXPECT_EQ(grid.vsGrid().Cell(flex::cellBackColor, 2, 0).ToLong(), 255);
    EXPECT_TRUE(grid.Value("nGeen", 1).IsMissing());  // no such column, no recordset
}

// A row's cells written in one call, as a fill writes them, come out as
// written one by one: texts, numbers (amounts in cents, other numbers,
// negative zero, numbers Qt writes with an exponent), whole numbers, yes/no,
// Null and Empty, over cells that hold a text already (the same one or
// another), with looks set before, in Dutch and in plain numbers.
TEST(GridRows, CellsWrittenAtOnceAreTheCellsWrittenOneByOne)
{
    std::mt19937 random(41);
    auto pick = [&](long below) { return long(random() % std::uint32_t(below)); };
    const std::vector<ado::Variant> values = {
        ado::Variant(std::string("m2")), ado::Variant(std::string(40, 'o')), ado::Variant(std::string()),
        ado::Variant(12.5), ado::Variant(0.0), ado::Variant(-0.0), ado::Variant(1234567.89), ado::Variant(1e6),
        ado::Variant(100000.0), ado::Variant(1.0 / 3), ado::Variant(-0.05), ado::Variant(7L), ado::Variant(true),
        ado::Variant::Null(), ado::Variant()};
    for (const bool dutch : {true, false}) {
        const QLocale before;
        if (dutch) QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        Host oneByOne, atOnce;
        for (Host* host : {&oneByOne, &atOnce}) {
            host->grid->SetCols(14);
            host->grid->SetRows(61);
        }
        for (int round = 0; round < 600; ++round) {
            const long row = 1 + pick(60);
            if (pick(4) == 0) {  // a look first, as a fill sets a cell's alignment
                const long col = pick(14);
                for (Host* host : {&oneByOne, &atOnce}) host->grid->vsGrid().SetCell(flex::cellAlignment, row, col, 1L);
            }
            std::vector<ado::Variant> made;
            made.reserve(14);
            std::vector<Grid::CellValueView> cells;
            for (long i = 0, width = pick(13); i < width; ++i) {
                const long col = pick(14);
                if (pick(3) == 0)
                    made.push_back(double(long(random() % 2000000) - 1000000) / 100);
                else
                    made.push_back(values[std::size_t(pick(long(values.size())))]);
                cells.push_back({col, &made.back()});
            }
            for (const Grid::CellValueView& cell : cells) oneByOne.grid->SetCellText(row, cell.col, *cell.value);
            atOnce.grid->SetCellTexts(row, cells);
            for (long col = 0; col < 14; ++col) {
                ASSERT_EQ(atOnce.grid->vsGrid().TextMatrix(row, col), oneByOne.grid->vsGrid().TextMatrix(row, col))
                    << "round " << round << " column " << col;
                ASSERT_EQ(atOnce.grid->vsGrid().Cell(flex::cellAlignment, row, col).ToLong(),
                          oneByOne.grid->vsGrid().Cell(flex::cellAlignment, row, col).ToLong());
            }
        }
        QLocale::setDefault(before);
    }
}

// A cell given a look with its text is known by its place among the cells
// of the call, also after a cell whose value cannot be made into text (a
// blob): that cell keeps its text, the others take theirs and the cell
// given a look the look of its place.
TEST(GridRows, CellsWithLooksAreKnownByTheirPlaceAfterAValueWithoutText)
{
    Host host;
    host.grid->SetCols(3);
    host.grid->SetRows(2);
    flex::FlexGridData& data = host.grid->vsGrid().Data();
    data.SetTextMatrix(1, 0, "x");
    struct ByPlace final : flex::FlexGridData::Restyle {
        flex::FlexGridData& data;
        std::vector<flex::FlexGridData::Look> made;
        explicit ByPlace(flex::FlexGridData& grid) : data(grid) { made.reserve(8); }
        const flex::FlexGridData::Look& LookFor(std::size_t cell, flex::FlexCellStyles::Id had) override
        {
            made.push_back(data.ChangedLook(data.LookOf(had), flex::cellAlignment, ado::Variant(long(cell) + 1)));
            return made.back();
        }
    } restyle(data);
    const ado::Variant blob(ado::Bytes{1, 2, 3}), code(std::string("a")), price(5.0);
    const std::vector<Grid::CellValueView> cells = {{0, &blob, false}, {1, &code, true}, {2, &price, false}};
    host.grid->SetCellTexts(1, cells, restyle);
    EXPECT_EQ(data.TextMatrix(1, 0), "x");
    EXPECT_EQ(data.TextMatrix(1, 1), "a");
    EXPECT_EQ(data.Cell(flex::cellAlignment, 1, 1).ToLong(), 2);
    EXPECT_NE(data.TextMatrix(1, 2), "");
}

TEST_F(BoundGrid, BindingShowsTheRecordsAndFollowsTheRecordset)
{
    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_TRUE(grid().Editeable());
    EXPECT_EQ(grid().Value("sNaam", 2).ToText(), "m3");
    grid().SetRows(1);  // ignored while bound
    EXPECT_EQ(grid().Rows(), 4);
    // Moving the current row moves the record the host reads through Value.
    grid().SetRow(3);
    EXPECT_EQ(rs.AbsolutePosition(), 3);

    // Read-only records make a read-only grid; no recordset an empty,
    // editable one.
    ado::Recordset readOnly;
    readOnly.Open("SELECT * FROM Eenheid", db.Connection(), ado::adOpenStatic, ado::adLockReadOnly);
    grid().SetRecordset(&readOnly);
    EXPECT_FALSE(grid().Editeable());
    std::vector<long> reasons;
    grid().On.RowColChange = [&](ado::Recordset* recordset, long, const std::string&, long oldRow,
                                 const std::string& oldCol, long eChange) {
        EXPECT_EQ(recordset, nullptr);
        EXPECT_EQ(oldRow, -1);
        EXPECT_EQ(oldCol, "");
        reasons.push_back(eChange);
    };
    grid().SetRecordset(nullptr);
    EXPECT_EQ(reasons, (std::vector<long>{3}));
    EXPECT_TRUE(grid().Editeable());
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_EQ(grid().DataMode(), flex::dataBound);  // the setting stays
}

TEST_F(BoundGrid, ValuesReadThroughTheFieldType)
{
    grid().vsGrid().SetTextMatrix(1, grid().ColIndex("nAantal"), "");
    EXPECT_EQ(grid().Value("nAantal", 1).ToLong(), 0);  // empty text in a numeric field
    EXPECT_EQ(grid().Value("nAantal", 1, 0, 7).ToLong(), 7);
    grid().vsGrid().SetTextMatrix(1, grid().ColIndex("dPrijs"), "12,50");
    const ado::Variant price = grid().Value("dPrijs", 1);
    EXPECT_TRUE(price.IsText());
    EXPECT_EQ(price.ToText(), "12,50");
    EXPECT_EQ(grid().Value("dtDatum", 1, 0, "geen").ToText(), "");  // an empty cell is no null
    // A field that no column shows reads the record of the row, through a
    // clone: the recordset stays where it is.
    grid().vsGrid().SetColKey(grid().ColIndex("dPrijs"), "");
    rs.SetAbsolutePosition(1);
    EXPECT_DOUBLE_EQ(grid().Value("dPrijs", 3).ToDouble(), 3.5);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_DOUBLE_EQ(grid().Value("dPrijs", 0).ToDouble(), 1.5);  // the current record
}

TEST_F(BoundGrid, ValuesWrittenInTheFieldType)
{
    struct Case {
        ado::Variant written;
        std::string shown;
    };
    const Case cases[] = {
        {"7,6", "8"}, {"x", "0"}, {"-3", "-3"}, {ado::Variant::Null(), ""}, {"5000000000", "5000000000"},
    };
    for (const Case& c : cases) {
        grid().SetValue("nAantal", 2, c.written);
        EXPECT_EQ(grid().vsGrid().TextMatrix(2, grid().ColIndex("nAantal")), c.shown) << c.written.ToText();
    }
    grid().SetValue("dPrijs", 2, "1,234567");
    EXPECT_EQ(grid().vsGrid().TextMatrix(2, grid().ColIndex("dPrijs")), "1,2346");
    grid().SetValue("sNaam", 2, 12.5);
    EXPECT_EQ(grid().vsGrid().TextMatrix(2, grid().ColIndex("sNaam")), "12,5");

    // A field without a column: only the current record, at once.
    grid().vsGrid().SetColKey(grid().ColIndex("dPrijs"), "");
    rs.SetAbsolutePosition(2);
    grid().SetValue("dPrijs", 5, "9");
    grid().SetValue("dPrijs", 0, "9,5");
    ado::Recordset check;
    check.Open("SELECT dPrijs FROM Eenheid WHERE ID_Eenheid = 2", db.Connection());
    EXPECT_DOUBLE_EQ(check.Fields("dPrijs").Value().ToDouble(), 9.5);
}

TEST_F(BoundGrid, FindAndRefresh)
{
    rs.SetAbsolutePosition(2);
    EXPECT_TRUE(grid().Find("sNaam = 'm3'"));  // the current record itself
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_FALSE(grid().Find("sNaam = 'm2'"));  // behind the current record
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_TRUE(grid().Find("sNaam = 'm2'", true));
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(grid().Row(), 1);

    db.Connection().Execute("INSERT INTO Eenheid VALUES (4, 40, 4.5, 'kg', NULL)");
    std::vector<std::string> seen;
    grid().On.RowColChange = [&](ado::Recordset*, long row, const std::string&, long oldRow, const std::string&,
                                 long eChange) {
        seen.push_back("change " + std::to_string(eChange) + " row " + std::to_string(row) + " from " +
                       std::to_string(oldRow));
    };
    grid().On.AfterRefresh = [&] { seen.push_back("refreshed"); };
    grid().RefreshData("sNaam = 'kg'");
    EXPECT_EQ(grid().Rows(), 5);
    EXPECT_EQ(grid().Row(), 4);
    EXPECT_EQ(seen.back(), "refreshed");
    EXPECT_EQ(seen.at(seen.size() - 2), "change 2 row 4 from -1");
    EXPECT_FALSE(grid().Updating());
}

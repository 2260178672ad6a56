// The row-appearance table over a database's levels and sort codes: which
// rows give a record, which record a grid row gets, and the repaint of a
// plan grid with the heights fitted and copied.
#include "GridTestSupport.h"

#include "frame/clsDataBase.h"
#include "grid/AppearancePlan.h"
#include "grid/clsRowAppearances.h"
#include "platform/ui/Script.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

using grid_test::Host;
using testing_support::TestDatabase;

namespace {

const char* const kBold = "[FBD=Y][ZZZ=kept as stored]";

class RowAppearancesTest : public ::testing::Test {
protected:
    RowAppearancesTest()
        : file({
              "CREATE TABLE Niveau (ID_Niveau INTEGER, nNiveau INTEGER, nType INTEGER, mOpmaak TEXT)",
              "CREATE TABLE SorteerCode (ID_Sorteer INTEGER, nNiveau INTEGER, mOpmaak TEXT)",
              "CREATE TABLE SorteerOptie (ID_Optie INTEGER, ID_Sorteer INTEGER)",
              "INSERT INTO Niveau VALUES (1, 0, 1, '[CFR=1]')",
              "INSERT INTO Niveau VALUES (2, 2, 1, '[FBD=Y][ZZZ=kept as stored]')",
              "INSERT INTO Niveau VALUES (3, 3, 2, '[CFR=2]')",
              "INSERT INTO Niveau VALUES (4, 4, 2, '[CFR=3]')",
              "INSERT INTO Niveau VALUES (5, NULL, 3, '[CFR=4]')",
              "INSERT INTO Niveau VALUES (6, -1, 4, '[CFR=5]')",
              "INSERT INTO Niveau VALUES (7, 5, NULL, NULL)",
              "INSERT INTO SorteerCode VALUES (1, 1, '[CBK=6]')",
              "INSERT INTO SorteerCode VALUES (2, -1, '[CBK=7]')",
              "INSERT INTO SorteerOptie VALUES (17, 1)",
              "INSERT INTO SorteerOptie VALUES (18, 1)",
              "INSERT INTO SorteerOptie VALUES (19, 2)",
          })
    {
        db.SetConnectionString(file.Path());
    }

    TestDatabase file;
    clsDataBase db;
    clsRowAppearances table;
};

std::vector<std::string> Keys(const clsRowAppearances& table)
{
    std::vector<std::string> keys;
    for (const auto& [key, item] : table.NewEnum()) keys.push_back(key);
    return keys;
}

}  // namespace

TEST_F(RowAppearancesTest, OneRecordPerLevelKindAndSortOption)
{
    table.SetDataBase(&db);
    EXPECT_EQ(Keys(table), (std::vector<std::string>{"OPM1|0", "OPM1|-2", "OPM2|0", "OPM1|-5", "OPM32|17",
                                                     "OPM32|18"}));
    EXPECT_EQ(table.Item("OPM1|-2")->Kind(), 1);
    EXPECT_EQ(table.Item("OPM1|-2")->Level(), -2);
    EXPECT_TRUE(table.Item("OPM1|-2")->FontBold);
    EXPECT_EQ(table.Item(6)->Level(), 18);

    struct Case {
        long kind, id, level;
        std::string appearance;
    } cases[] = {
        {1, 99, 0, "[CFR=1]"},   // an object level 0
        {1, 99, 2, kBold},       // the stored text itself, unknown items too
        {1, 99, 3, ""},          // no such object level
        {2, 99, 7, "[CFR=2]"},   // the first action level gives every action row
        {3, 99, 0, ""},          // a level without a number is not read
        {4, 99, 0, ""},          // nor one with a negative number
        {32, 17, 0, "[CBK=6]"},
        {32, 19, 0, ""},         // the options of a sort code with a negative level
        {31, 1, 0, ""},          // a kind without levels
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.RowAppearance(c.kind, c.id, c.level), c.appearance) << c.kind << " " << c.level;
}

TEST_F(RowAppearancesTest, NoDatabaseKeepsTheRecordsAndRefreshReadsAgain)
{
    table.SetDataBase(&db);
    table.Remove("OPM2|0");
    table.Remove(1);
    EXPECT_EQ(table.Count(), 4);
    table.SetDataBase(nullptr);
    EXPECT_EQ(table.Count(), 4);
    table.SetDataBase(&db);
    EXPECT_EQ(table.Count(), 6);
    db.Execute("DELETE FROM Niveau");
    table.Refresh();
    EXPECT_EQ(Keys(table), (std::vector<std::string>{"OPM32|17", "OPM32|18"}));
}

TEST_F(RowAppearancesTest, QueryThatCannotRunLeavesTheTableEmpty)
{
    table.SetDataBase(&db);
    db.Execute("DROP TABLE SorteerOptie");
    ui::Script script;
    script.Reply(ui::vbOK).Window([](QDialog& dialog) {
        dialog.findChild<QPushButton*>("cmdExitProc")->click();
    });
    table.Refresh();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(script.Pending(), 0u);
}

namespace {

// A plan as the table sees it, over a grid with a tree column and a style
// column.
struct FakePlan : AppearancePlan {
    Grid& PlanGrid() override { return *host.grid; }
    void SetLocked(bool locked) override { calls.push_back(locked ? "lock" : "unlock"); }
    void RowColors(const std::string& rowKey, long row) override
    {
        calls.push_back("colors " + rowKey + " " + std::to_string(row));
        host.grid->SetRowAppearance(row, -1, "[FSZ=2400]");
    }
    void ReadTaken() override { calls.push_back("years"); }

    Host host;
    std::vector<std::string> calls;
};

}  // namespace

TEST(RowAppearancesGrid, RepaintColoursEveryRowFitsHeightsAndKeepsTheHeader)
{
    FakePlan plan;
    Grid& grid = plan.PlanGrid();
    grid.SetCols(2);
    grid.SetRows(1);
    const long header = grid.vsGrid().RowHeight(0);
    clsRowAppearances table;

    table.RefreshGrid(plan);
    EXPECT_EQ(plan.calls, (std::vector<std::string>{"lock", "years", "unlock"}));

    for (const char* key : {"1|11", "2|12"}) grid.SetRowData(grid.AddRow({"x", "y"}), std::string(key));
    const long plain = grid.vsGrid().RowHeight(1);
    plan.calls.clear();
    table.RefreshGrid(plan);
    EXPECT_EQ(plan.calls, (std::vector<std::string>{"lock", "colors 1|11 1", "colors 2|12 2", "years", "unlock"}));
    EXPECT_GT(grid.vsGrid().RowHeight(1), plain);
    EXPECT_EQ(grid.vsGrid().RowHeight(0), header);
    EXPECT_FALSE(grid.vsGrid().WordWrap());

    // The heights go over to another grid, header aside.
    Host years;
    years.grid->SetCols(1);
    years.grid->SetRows(3);
    const long yearsHeader = years.grid->vsGrid().RowHeight(0);
    table.CopyRowHeight(grid, *years.grid);
    EXPECT_EQ(years.grid->vsGrid().RowHeight(2), grid.vsGrid().RowHeight(2));
    EXPECT_EQ(years.grid->vsGrid().RowHeight(0), yearsHeader);
}

TEST(RowAppearancesGrid, CopyingIntoAShorterGridStopsAtItsEnd)
{
    Host from, to;
    from.grid->SetRows(4);
    to.grid->SetRows(2);
    for (long row = 1; row < 4; ++row) from.grid->vsGrid().SetRowHeight(row, 600 + row * 15);
    ui::Script script;
    script.Window([](QDialog& dialog) { dialog.findChild<QPushButton*>("cmdExitProc")->click(); });
    clsRowAppearances().CopyRowHeight(*from.grid, *to.grid);
    EXPECT_EQ(to.grid->vsGrid().RowHeight(1), from.grid->vsGrid().RowHeight(1));
    EXPECT_EQ(script.Pending(), 0u);

    // A source with only its header row changes nothing.
    Host lone;
    lone.grid->SetRows(1);
    const long before = to.grid->vsGrid().RowHeight(1);
    clsRowAppearances().CopyRowHeight(*lone.grid, *to.grid);
    EXPECT_EQ(to.grid->vsGrid().RowHeight(1), before);
}

// A large font of a level widens a number column that no longer holds its
// amounts; a text column and a wide enough number column keep their widths.
TEST(RowAppearancesGrid, ALargerFontWidensNumberColumnsThatCutTheirAmounts)
{
    FakePlan plan;
    Grid& grid = plan.PlanGrid();
    grid.SetCols(4);
    grid.SetRows(1);
    flex::FlexGrid& cells = grid.vsGrid();
    for (long col : {1L, 3L}) cells.SetColDataType(col, 6);
    cells.SetColDataType(2, 8);
    for (long col = 0; col < 4; ++col) cells.SetColWidth(col, col == 3 ? 6000 : 600);
    grid.SetRowData(grid.AddRow({"x", "12.847,25", "Buitenschilderwerk kozijnen", "12.847,25"}), std::string("1|11"));
    plan.host.window.show();
    clsRowAppearances table;
    table.RefreshGrid(plan);
    EXPECT_GT(cells.ColWidth(1), 600) << "the amount is cut";
    EXPECT_EQ(cells.ColWidth(2), 600) << "text keeps the user's width";
    EXPECT_EQ(cells.ColWidth(3), 6000) << "a wide column stays as it is";
}

#include "model/GridRows.h"

#include "frame/clsDataBase.h"
#include "support/FakeOutlineGrid.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using testing_support::FakeOutlineGrid;
using testing_support::TestDatabase;
using namespace Utils;

namespace {

clsKey KeyOf(int kind) { return clsKey().InitKey(kind, 99, 0); }

// A plan of five levels: objects on levels 1 and 2, actions on 3 (A = 3),
// budget lines on 4, resources on 5. The grid's outline level of a row is its
// level number - 1.
class GridRowsTest : public ::testing::Test {
protected:
    GridRowsTest()
        : file({"CREATE TABLE Niveau (nNiveau LONG PRIMARY KEY, nType LONG, sOmschrijving TEXT(50))",
                "INSERT INTO Niveau VALUES (1, 1, 'Complex')", "INSERT INTO Niveau VALUES (2, 1, 'Gebouw')",
                "INSERT INTO Niveau VALUES (3, 2, 'Activiteit')", "INSERT INTO Niveau VALUES (4, 3, 'Begroting')",
                "INSERT INTO Niveau VALUES (5, 4, 'Middel')"},
               "plan.mjp")
    {
        db.SetConnectionString(file.Path());
        grid.current = 8;
    }

    TestDatabase file;
    clsDataBase db;
    FakeOutlineGrid grid{{0, "OBJ1|0"},  // 1
                         {1, "OBJ2|0"},  // 2
                         {2, "ACT3|0"},  // 3
                         {3, "BGR4|0"},  // 4
                         {4, "MDL5|0"},  // 5
                         {0, "OBJ6|0"},  // 6
                         {1, "OBJ7|0"},  // 7
                         {2, "ACT8|0"}}; // 8
};

}  // namespace

TEST_F(GridRowsTest, CanInsertAtDecidesByKindAndLevelWhereTheCopyGoes)
{
    struct Case {
        int kind;
        bool fromLibrary;
        long level, row;
        bool allowed;
        long landsUnder;
    };
    const std::vector<Case> cases = {
        // Onto an object: an action only when the object's children are on the action level.
        {2, false, 0, 2, true, 2},
        {2, false, 0, 1, false, 1},
        // An object keeps its level: A - L - 2 under the row itself, one more under its parent,
        // less is refused.
        {1, false, 0, 2, true, 2},
        {1, false, 1, 2, true, 1},
        {1, false, 2, 2, true, kRootRow},
        {1, false, 0, 1, false, 1},
        {1, false, 1, 1, true, 1},
        {1, false, 2, 1, true, kRootRow},
        {1, false, 2, 6, true, kRootRow},
        {1, true, 0, 1, true, 1},  // from the library: under the object itself
        {3, false, 0, 2, false, 2},
        {5, false, 0, 2, false, 2},
        // Onto other rows: nothing more than one kind below the row's kind.
        {4, false, 0, 3, false, 3},
        {5, false, 0, 4, false, 4},
        // An action goes under the nearest object, a budget line under the nearest action,
        // a resource under the nearest budget line.
        {2, false, 0, 4, true, 2},
        {2, false, 0, 3, true, 2},
        {3, false, 0, 3, true, 3},
        {3, false, 0, 5, true, 3},
        {4, false, 0, 4, true, 4},
        {4, false, 0, 5, true, 4},
        {5, false, 0, 5, true, 5},
        // An object onto an action climbs its level's distance.
        {1, false, 1, 3, true, 1},
        {1, false, 2, 3, true, kRootRow},
        {1, false, 1, 8, true, 6},
    };
    for (const auto& c : cases) {
        long row = c.row;
        EXPECT_EQ(CanInsertAt(db, grid, c.fromLibrary, row, KeyOf(c.kind), c.level), c.allowed)
            << "kind " << c.kind << " level " << c.level << " row " << c.row;
        if (c.allowed) {
            EXPECT_EQ(row, c.landsUnder) << "kind " << c.kind << " level " << c.level << " row " << c.row;
        }
    }
}

// A sort view groups elements under a code's options: an element's parent
// is never found above such a row, so a copy whose parent lies there is
// refused (it went under the plan's root, an action at the top level).
// One that goes under the target row itself, below the options, is taken.
TEST_F(GridRowsTest, NoCopyGoesUnderARowAboveASortViewsOptions)
{
    FakeOutlineGrid sorted{{0, "SRO31|0"},   // 1
                           {1, "ACT3|0"},    // 2
                           {2, "BGR4|0"},    // 3
                           {3, "MDL5|0"},    // 4
                           {1, "OBJ2|0"}};   // 5
    struct Case {
        int kind;
        long level, row;
        bool allowed;
        long landsUnder;
    };
    const std::vector<Case> cases = {
        {2, 0, 1, false, 0}, {1, 0, 1, false, 0}, {1, 2, 1, false, 0}, {3, 0, 1, false, 0},
        {2, 0, 2, false, 0}, {2, 0, 3, false, 0}, {1, 1, 2, false, 0}, {1, 2, 5, false, 0},
        {3, 0, 2, true, 2},  {3, 0, 4, true, 2},  {4, 0, 3, true, 3},
    };
    for (const auto& c : cases) {
        long row = c.row;
        EXPECT_EQ(CanInsertAt(db, sorted, false, row, KeyOf(c.kind), c.level), c.allowed)
            << "kind " << c.kind << " level " << c.level << " row " << c.row;
        if (c.allowed) {
            EXPECT_EQ(row, c.landsUnder) << "kind " << c.kind << " row " << c.row;
        }
    }
}

TEST_F(GridRowsTest, CanInsertAtTakesARowOutOfRangeForTheCurrentRow)
{
    grid.current = 2;
    for (const long target : {-1L, 0L, 9L}) {
        long row = target;
        // The current row's own outline level decides: its children are actions.
        EXPECT_TRUE(CanInsertAt(db, grid, false, row, KeyOf(2), 0)) << target;
        EXPECT_EQ(row, 2);
    }
}

TEST_F(GridRowsTest, InAnEmptyPlanOnlyObjectsGoUnderTheRoot)
{
    FakeOutlineGrid empty;
    long row = 0;
    EXPECT_TRUE(CanInsertAt(db, empty, false, row, KeyOf(1), 2));
    EXPECT_EQ(row, kRootRow);
    row = -1;
    EXPECT_FALSE(CanInsertAt(db, empty, false, row, KeyOf(2), 0));
}

TEST_F(GridRowsTest, ACopyForTheRootGoesUnderThePlansRootNotTheCurrentRow)
{
    long row = 6;
    ASSERT_TRUE(CanInsertAt(db, grid, false, row, KeyOf(1), 2));
    ASSERT_EQ(row, kRootRow);
    EXPECT_EQ(ParentKeyAt(grid, row).ToString(), "1|0");
    EXPECT_EQ(ParentKeyAt(grid, 2).ToString(), "OBJ2|0");
}

TEST_F(GridRowsTest, GetParentRowStopsAtTheRoot)
{
    grid.current = 5;  // the current row is never taken for the root
    EXPECT_EQ(GetParentRow(grid, 1, 0, 5), 2);
    EXPECT_EQ(GetParentRow(grid, 1, 1, 5), 2);  // the climb to the object uses up the step
    EXPECT_EQ(GetParentRow(grid, 1, 4, 5), 1);
    EXPECT_EQ(GetParentRow(grid, 1, 5, 5), kRootRow);
    EXPECT_EQ(GetParentRow(grid, 4, 0, 5), 5);
    EXPECT_EQ(GetParentRow(grid, 1, 1, 6), kRootRow);
    EXPECT_EQ(GetParentRow(grid, 1, 3, kRootRow), kRootRow);

    // In a sort view the tops are sort options: nothing at or above them is an object.
    const FakeOutlineGrid sorted{{0, "SRO4|0"}, {1, "OBJ1|0"}, {2, "ACT2|0"}, {0, "SRO5|0"}};
    EXPECT_EQ(GetParentRow(sorted, 1, 0, 3), 2);
    EXPECT_EQ(GetParentRow(sorted, 1, 0, 4), kRootRow);
    EXPECT_EQ(GetParentRow(sorted, 1, 1, 2), kRootRow);
}

TEST_F(GridRowsTest, RowKeyReadsTheRowDataOrTheCurrentRow)
{
    const FakeOutlineGrid rows{{0, "OBJ1|0"}, {1, "ACT17|0"}, {1, "1|0"}, {1, ""}};
    FakeOutlineGrid current = rows;
    current.current = 2;
    struct Case {
        long row;
        long resolved;
        int kind, id;
    };
    const std::vector<Case> cases = {
        {1, 1, 1, 1}, {2, 2, 2, 17}, {3, 3, 0, 0}, {4, 4, 0, 0}, {-1, 2, 2, 17}, {0, 2, 2, 17}, {5, 2, 2, 17}};
    for (const auto& c : cases) {
        long row = c.row;
        const clsKey key = RowKey(current, row);
        EXPECT_EQ(row, c.resolved) << c.row;
        EXPECT_EQ(key.Kind, c.kind) << c.row;
        EXPECT_EQ(key.ID, c.id) << c.row;
    }
}

TEST_F(GridRowsTest, FindKeyRowFindsTheRowOfAKeyOrAnswersZero)
{
    EXPECT_EQ(FindKeyRow(grid, clsKey().InitKey(2, 8, 0)), 8);
    EXPECT_EQ(FindKeyRow(grid, clsKey().InitKey(1, 1, 0)), 1);
    EXPECT_EQ(FindKeyRow(grid, clsKey().InitKey(2, 1, 0)), 0);
    EXPECT_EQ(FindKeyRow(grid, clsKey().InitKey(1, 1, 3)), 0);
    EXPECT_EQ(FindKeyRow(FakeOutlineGrid{}, clsKey().InitKey(1, 1, 0)), 0);
}

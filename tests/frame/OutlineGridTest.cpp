/*
 * Checks how an outline grid derives its tree from row levels alone and how it finds a row by its
 * data, with 1-based rows and -1 for no result.
 */
#include "frame/OutlineGrid.h"

#include "support/FakeOutlineGrid.h"

#include <gtest/gtest.h>

using testing_support::FakeOutlineGrid;

TEST(OutlineGrid, TheParentIsTheNearestRowAboveWithALowerLevel)
{
    const FakeOutlineGrid grid{{0, "OBJ1|0"},  // 1
                               {1, "OBJ2|0"},  // 2
                               {2, "ACT3|0"},  // 3
                               {3, "BGR4|0"},  // 4
                               {2, "ACT5|0"},  // 5
                               {0, "OBJ6|0"},  // 6
                               {2, "ACT7|0"}}; // 7: a level skipped
    // Row 5 has level 2, so the search passes rows 4 (level 3) and 3 (level 2) and stops at row 2
    // (level 1). Row numbers outside 1 to 7 give -1.
    const std::vector<std::pair<long, long>> parents = {
        {1, -1}, {2, 1}, {3, 2}, {4, 3}, {5, 2}, {6, -1}, {7, 6}, {0, -1}, {-1, -1}, {8, -1}};
    for (const auto& [row, parent] : parents) EXPECT_EQ(grid.ParentRow(row), parent) << row;
}

TEST(OutlineGrid, FindsTheFirstRowWithTheData)
{
    // ACT2|0 stands in rows 2 and 3 and the upper one wins; the match is case-sensitive.
    const FakeOutlineGrid grid{{0, "OBJ1|0"}, {1, "ACT2|0"}, {0, "ACT2|0"}};
    EXPECT_EQ(grid.FindRow("ACT2|0"), 2);
    EXPECT_EQ(grid.FindRow("OBJ1|0"), 1);
    EXPECT_EQ(grid.FindRow("act2|0"), -1);
    EXPECT_EQ(grid.FindRow(""), -1);  // the header row is never found
    EXPECT_EQ(FakeOutlineGrid{}.FindRow("OBJ1|0"), -1);
}

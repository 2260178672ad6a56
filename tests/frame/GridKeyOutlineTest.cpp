/*
 * Checks that GridKeyOutline opens the current node on Ctrl+Right and closes it on Ctrl+Left. The
 * key is passed by reference and set to 0 once handled, which keeps the grid from acting on it as
 * well; other keys come back unchanged.
 */
#include "frame/GridKeyOutline.h"

#include "support/FakeOutlineGrid.h"

#include <gtest/gtest.h>

using testing_support::FakeOutlineGrid;
using namespace Utils;

namespace {

constexpr int kCollapsed = OutlineGrid::flexOutlineCollapsed;
constexpr int kExpanded = OutlineGrid::flexOutlineExpanded;

// Row 1 is a node with row 2 as its child; row 3 is a sibling that must never change along with
// it.
FakeOutlineGrid Tree()
{
    return FakeOutlineGrid{{0, "OBJ1|0"}, {1, "ACT2|0"}, {0, "OBJ3|0"}};
}

}  // namespace

TEST(GridKeyOutline, CtrlArrowsOpenAndCloseTheCurrentNodeAndSwallowTheKey)
{
    struct Case {
        int key, shift, stateBefore;
        int keyAfter, stateAfter;
    };
    // Ctrl is tested as one bit of the mask, so Ctrl with Shift works too. A node already in the
    // wanted state still swallows the key.
    const std::vector<Case> cases = {
        {vbKeyRight, vbCtrlMask, kCollapsed, 0, kExpanded},
        {vbKeyRight, vbCtrlMask, kExpanded, 0, kExpanded},
        {vbKeyLeft, vbCtrlMask, kExpanded, 0, kCollapsed},
        {vbKeyLeft, vbCtrlMask, kCollapsed, 0, kCollapsed},
        {vbKeyLeft, vbCtrlMask | vbShiftMask, kExpanded, 0, kCollapsed},
        {vbKeyRight, 0, kCollapsed, vbKeyRight, kCollapsed},
        {vbKeyLeft, vbShiftMask, kExpanded, vbKeyLeft, kExpanded},
        {vbKeyRight, vbAltMask, kCollapsed, vbKeyRight, kCollapsed},
        {38, vbCtrlMask, kCollapsed, 38, kCollapsed},  // up arrow
    };
    for (const auto& c : cases) {
        auto grid = Tree();
        grid.current = 1;
        grid.SetIsCollapsed(1, c.stateBefore);
        int key = c.key;
        GridKeyOutline(grid, key, c.shift);
        EXPECT_EQ(key, c.keyAfter) << c.key << " " << c.shift << " " << c.stateBefore;
        EXPECT_EQ(grid.IsCollapsed(1), c.stateAfter) << c.key << " " << c.shift << " " << c.stateBefore;
        EXPECT_EQ(grid.IsCollapsed(3), kExpanded);
    }
}

TEST(GridKeyOutline, WithoutACurrentRowOrOnAFailingGridTheKeyIsStillSwallowed)
{
    auto grid = Tree();
    // Row 0 is the header and -1 is no row at all; neither they nor the failure at 9 may change a
    // node.
    for (const long current : {0L, -1L, 9L}) {  // 9 is past the last row: the grid fails
        grid.current = current;
        int key = vbKeyLeft;
        EXPECT_NO_THROW(GridKeyOutline(grid, key, vbCtrlMask));
        EXPECT_EQ(key, 0);
    }
    for (long row = 1; row < grid.Rows(); ++row) EXPECT_EQ(grid.IsCollapsed(row), kExpanded);
}

#include "frame/GridKeyOutline.h"

#include "platform/ui/Script.h"

#include <exception>

namespace Utils {

namespace {

// Puts the current row's node in `wanted` state when it is in `from` state.
void SwitchCurrentNode(OutlineGrid& grid, int from, int wanted)
{
    const long row = grid.Row();
    if (row <= 0) return;
    if (grid.IsCollapsed(row) == from) grid.SetIsCollapsed(row, wanted);
}

}  // namespace

void GridKeyOutline(OutlineGrid& grid, int& keyCode, int shift)
{
    if ((shift & vbCtrlMask) == 0) return;
    if (keyCode != vbKeyRight && keyCode != vbKeyLeft) return;
    const bool expand = keyCode == vbKeyRight;
    keyCode = 0;
    try {
        if (expand)
            SwitchCurrentNode(grid, OutlineGrid::flexOutlineCollapsed, OutlineGrid::flexOutlineExpanded);
        else
            SwitchCurrentNode(grid, OutlineGrid::flexOutlineExpanded, OutlineGrid::flexOutlineCollapsed);
    } catch (const ui::Script::Error&) {
        throw;
    } catch (const std::exception&) {
        // A key press is no reason to bother the user: the node stays as it is.
    }
}

}  // namespace Utils

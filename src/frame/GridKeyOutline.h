#pragma once
// The outline keys of the program's tree grids: Ctrl+Right opens the current
// row's node, Ctrl+Left closes it. The key-down handlers of the plan grid and
// of the library window's grids pass every key through here first.

#include "frame/OutlineGrid.h"

namespace Utils {

// Key codes and shift bits as the grid's key events hand them over.
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// With Ctrl held, Right expands a collapsed current node and Left collapses an
// expanded one; both keys are then swallowed (keyCode becomes 0), whether a
// node changed or not, so the grid does not move its cursor as well. Other
// keys, and the arrows without Ctrl, are left alone. A grid that fails is
// left as it is, without a message.
void GridKeyOutline(OutlineGrid& grid, int& keyCode, int shift);

}  // namespace Utils

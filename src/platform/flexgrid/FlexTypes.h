#pragma once
// The numbers through which the program addresses its cell grid: cell
// settings, node relations, selection and edit modes, data modes and colours.
// The numbering is the one the program's stored layouts, appearance strings
// and grid code have always used, so the values are fixed.

#include <cstdint>

namespace flex {

// One setting of a cell, read and written through FlexGrid::Cell.
enum CellSetting : int {
    cellText = 0,
    cellAlignment = 2,         // 0..8, see Alignment; 9 general
    cellPicture = 3,
    cellPictureAlignment = 4,  // 0..8 as the alignment
    cellChecked = 5,           // 0 none, 1 checked, 2 unchecked
    cellBackColor = 6,
    cellForeColor = 7,
    cellFloodPercent = 8,
    cellFloodColor = 9,
    cellFontName = 11,
    cellFontSize = 12,
    cellBold = 13,
    cellItalic = 14,
    cellUnderline = 15,
    cellStrikethru = 16,
    cellFontWidth = 17,
    cellValue = 18,        // read only: the text as a number, 0 when it is none
    cellTextDisplay = 19,  // read only: the text as shown (format, list item)
    cellData = 20,         // a value kept with the cell and never shown
};

// The states of a cell's own check box (cellChecked).
enum CheckState : int { checkNone = 0, checkTicked = 1, checkUnticked = 2 };

// The column data type of yes/no values: such a column shows a check box
// and no text, whatever spelling of true or false its cells hold.
constexpr int dataTypeBoolean = 11;

// Alignments: left/centre/right by top/centre/bottom, and general.
enum Alignment : int {
    alignLeftTop = 0, alignLeftCenter, alignLeftBottom,
    alignCenterTop, alignCenterCenter, alignCenterBottom,
    alignRightTop, alignRightCenter, alignRightBottom,
    alignGeneral = 9,  // text left, numbers right
};

// Relations of an outline node to other rows (GetNodeRow).
enum NodeRelation : int {
    nodeParent = 1,
    nodeFirstChild = 2,
    nodeLastChild = 3,
    nodeFirstSibling = 4,
    nodeLastSibling = 5,
    nodeNextSibling = 6,
    nodePreviousSibling = 7,
};

// The collapsed state of a node (IsCollapsed).
enum OutlineState : int { outlineExpanded = 0, outlineCollapsed = 2 };

// How the user selects cells (SelectionMode).
enum SelectionMode : int {
    selectionFree = 0,     // a range of cells from the current cell
    selectionByRow = 1,    // a range of whole rows
    selectionByColumn = 2, // a range of whole columns
    selectionListBox = 3,  // whole rows, each picked on its own (Ctrl, Shift)
};

// Whether the user may edit cells (Editable).
enum EditMode : int { editNone = 0, editKeyboard = 1, editKeyboardMouse = 2 };

// Where the rows come from (DataMode).
enum DataMode : int {
    dataFree = 0,       // unbound; a data source is read once into the cells
    dataBound = 1,      // bound: edits are written to the record at once
    dataBoundBatch = 2, // bound: edits stay in the recordset's batch
};

// How the outline tree is drawn in the outline column (OutlineBar).
enum OutlineBar : int { outlineBarNone = 0, outlineBarComplete = 4, outlineBarCompleteLeaf = 5 };

// Mouse buttons and shift bits as the events carry them.
enum MouseButton : int { buttonNone = 0, buttonLeft = 1, buttonRight = 2, buttonMiddle = 4 };
enum ShiftBits : int { shiftShift = 1, shiftCtrl = 2, shiftAlt = 4 };

// Colours are 32-bit numbers, red + 256 x green + 65536 x blue; from
// 0x80000000 up they name a system colour by its index.
using Colour = std::int32_t;
constexpr Colour SystemColour(int index) { return Colour(0x80000000u | unsigned(index)); }
constexpr Colour colourWindow = SystemColour(5);
constexpr Colour colourWindowText = SystemColour(8);
constexpr Colour colourButtonFace = SystemColour(15);
constexpr Colour colourHighlight = SystemColour(13);
constexpr Colour colourHighlightText = SystemColour(14);
constexpr Colour colourButtonText = SystemColour(18);

}  // namespace flex

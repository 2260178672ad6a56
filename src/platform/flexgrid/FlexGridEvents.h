#pragma once
// The events of the cell grid. Each is a std::function that the host sets;
// an unset event is not raised. Arguments passed by reference are in/out:
// the value the host leaves is what the grid goes on with (a cancel flag, a
// key code, the edited text). Rows and columns are grid indexes, fixed rows
// and columns included; X and Y are twips from the grid's top left corner.

#include <functional>

class QMimeData;

namespace flex {

struct FlexGridEvents {
    // Current cell. Before may cancel the move; the cell-change order is
    // BeforeRowColChange, LeaveCell, RowColChange, EnterCell, AfterRowColChange.
    std::function<void(long oldRow, long oldCol, long newRow, long newCol, bool& cancel)> BeforeRowColChange;
    std::function<void()> LeaveCell;
    std::function<void()> RowColChange;
    std::function<void()> EnterCell;
    std::function<void(long oldRow, long oldCol, long newRow, long newCol)> AfterRowColChange;

    // Selected range (RowSel, ColSel) and the list-box selection.
    std::function<void(long oldRowSel, long oldColSel, long newRowSel, long newColSel, bool& cancel)> BeforeSelChange;
    std::function<void()> SelChange;
    std::function<void(long oldRowSel, long oldColSel, long newRowSel, long newColSel)> AfterSelChange;

    // Scrolling (TopRow, LeftCol).
    std::function<void(long oldTopRow, long oldLeftCol, long newTopRow, long newLeftCol, bool& cancel)> BeforeScroll;
    std::function<void(long oldTopRow, long oldLeftCol, long newTopRow, long newLeftCol)> AfterScroll;
    std::function<void(long row)> BeforeScrollTip;  // the host sets ScrollTipText

    // Outline: state is the node's new state (0 expanded, 2 collapsed).
    std::function<void(long row, int state, bool& cancel)> BeforeCollapse;
    std::function<void(long row, int state)> AfterCollapse;

    // In-cell editing: BeforeEdit and StartEdit may refuse the edit;
    // ValidateEdit sees EditText and may refuse the entry (the editor stays
    // open and the cell keeps its old text); AfterEdit follows a taken entry.
    std::function<void(long row, long col, bool& cancel)> BeforeEdit;
    std::function<void(long row, long col, bool& cancel)> StartEdit;
    std::function<void(long row, long col, bool& cancel)> ValidateEdit;
    std::function<void(long row, long col)> AfterEdit;
    std::function<void(long row, long col, int& keyAscii)> KeyPressEdit;
    std::function<void(long row, long col)> CellButtonClick;
    std::function<void(long row, long col)> ComboDropDown;
    std::function<void(long row, long col, bool& finishEdit)> ComboCloseUp;

    // Columns moved or resized by the user.
    std::function<void(long col, long position)> AfterMoveColumn;
    std::function<void(long row, long col)> AfterUserResize;
    std::function<void(long col, int& order)> BeforeSort;

    // Keys and mouse. KeyCode is the Windows virtual-key code; Shift holds
    // the ShiftBits. A KeyDown handler that sets KeyCode to 0 swallows the key.
    std::function<void(int& keyCode, int& shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int& shift)> KeyUp;
    std::function<void(int& button, int& shift, float& x, float& y)> MouseDown;
    std::function<void(int& button, int& shift, float& x, float& y)> MouseMove;
    std::function<void(int& button, int& shift, float& x, float& y)> MouseUp;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

    // Dragging (OLEDrag) and dropping (OLEDropMode 1). Effects: 0 none,
    // 1 copy, 2 move (added up for the allowed ones); drag-over states:
    // 0 enter, 1 leave, 2 over. OLEStartDrag gets an empty data object to
    // fill (text for plain text); a drag starts only when it holds something
    // and some effect is allowed. The drop events get the dragged data, which
    // is none on leaving.
    std::function<void(QMimeData*& data, long& allowedEffects)> OLEStartDrag;
    std::function<void(long& effect, bool& defaultCursors)> OLEGiveFeedback;
    std::function<void(QMimeData*& data, long& effect, int button, int shift, float x, float y, int& state)>
        OLEDragOver;
    std::function<void(QMimeData*& data, long& effect, int button, int shift, float x, float y)> OLEDragDrop;
    std::function<void(long& effect)> OLECompleteDrag;

    // Bound data: raised after the rows were read again from the data source.
    std::function<void()> AfterDataRefresh;
};

}  // namespace flex

#pragma once
// The events by which a grid tells its host window what happens, in their
// order of declaration. Each is a std::function that the host sets; an unset
// event is not raised. Arguments passed by reference are in/out: what the
// host's handler leaves in them is what the grid goes on with. Columns are
// named by key (the column definition's data field), never by index.
//
// RowColChange's eChange: 0 the row changed, 1 only the column, 2 the data
// were read again, 3 a recordset was bound, 4 the grid ends.

#include <functional>
#include <string>

class GridButton;
class GridButtons;
class QMimeData;

namespace ado {
class Recordset;
}

struct GridEvents {
    using Rs = ado::Recordset*;

    std::function<void()> AfterRefresh;
    std::function<void()> AfterDataRefresh;
    std::function<void()> UnboundReadData;
    std::function<void(long lRow, const std::string& sColKey, bool& Cancel)> BeforeEdit;
    std::function<void(long lRow, const std::string& sColKey)> AfterEdit;
    std::function<void(long lRow, const std::string& sColKey, std::string& sValue, bool& Cancel)> ValidateEdit;
    std::function<void(int& KeyCode, int& Shift)> KeyDown;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(int& KeyCode, int& Shift)> KeyUp;
    std::function<void(Rs pRecordset, long lNewRow, const std::string& sNewCol, long lOldRow,
                       const std::string& sOldCol)>
        AfterRowColChange;
    std::function<void(Rs pRecordset, long lNewRow, const std::string& sNewCol, long lOldRow,
                       const std::string& sOldCol, bool& Cancel)>
        BeforeRowColChange;
    std::function<void(Rs pRecordset, long lRow, const std::string& sColKey, long lOldRow,
                       const std::string& sOldCol, long eChange)>
        RowColChange;
    std::function<void(long lOldTopRow, long lOldLeftCol, long lNewTopRow, long lNewLeftCol)> AfterScroll;
    std::function<void(long lOldTopRow, long lOldLeftCol, long lNewTopRow, long lNewLeftCol, bool& Cancel)>
        BeforeScroll;
    std::function<void(long lRow, std::string& sTip)> BeforeScrollTip;
    std::function<void(long Row, int State)> AfterCollapse;
    std::function<void(long Row, int State, bool& Cancel)> BeforeCollapse;
    std::function<void(long Row, const std::string& sColKey)> AfterUserResize;
    std::function<void(long lRow, const std::string& sColKey)> ButtonClick;
    std::function<void(long lRow, const std::string& sColKey)> ButtonDown;
    std::function<void(long lRow, const std::string& sColKey)> ButtonUp;
    std::function<void(long lRow, const std::string& sColKey)> HyperlinkClick;
    std::function<void(long lRow, const std::string& sColKey)> CellEnter;
    std::function<void(long lRow, const std::string& sColKey)> CellLeave;
    std::function<void(long lOldRowSel, long lOldColSel, long lNewRowSel, long lNewColSel)> AfterSelChange;
    std::function<void(long lOldRowSel, long lOldColSel, long lNewRowSel, long lNewColSel, bool& bCancel)>
        BeforeSelChange;
    std::function<void()> SelChange;
    std::function<void()> DblClick;
    std::function<void()> Focused;
    std::function<void()> FocusLost;
    std::function<void(int& Button, int& Shift, float& X, float& Y)> MouseDown;
    std::function<void(int& Button, int& Shift, float& X, float& Y)> MouseMove;
    std::function<void(int& Button, int& Shift, float& X, float& Y)> MouseUp;
    std::function<void(long eMode)> SelectionMode;
    std::function<void(GridButton& Tool)> ToolClick;
    std::function<void(GridButtons& Tools)> ToolsInit;
    std::function<void(GridButtons& Tools)> ToolsAvailable;
    std::function<void(long lRow, bool& bCancel)> BeforeSelect;
    std::function<void(long lRow)> AfterSelect;
    std::function<void(long lRow)> UnSelect;
    std::function<void()> SelectionChanged;
    std::function<void(const std::string& sLayout)> ColumnsSave;
    std::function<void(std::string& sLayout)> ColumnsLoad;
    // Dragging rows out of the grid (raised by the grid's mouse handling).
    std::function<void(bool& Cancel)> OLECanDrag;
    std::function<void(QMimeData*& Data, long& AllowedEffects)> OLEStartDrag;
    std::function<void(long& Effect)> OLECompleteDrag;
    std::function<void(QMimeData*& Data, long& Effect, int Button, int Shift, float X, float Y)> OLEDragDrop;
    std::function<void(QMimeData*& Data, long& Effect, int Button, int Shift, float X, float Y, int& State)>
        OLEDragOver;
    std::function<void(long& Effect, bool& DefaultCursors)> OLEGiveFeedback;
};

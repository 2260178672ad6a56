// Grid: the relays of the cell grid's events to the grid's own, with columns
// named by key, and what the grid does besides: the definitions follow the
// user's column moves and resizes, a header click sorts a bound recordset,
// editing is refused in columns that are not editable, the grid keeps its
// own record of the current cell, and the tool bar and the bold header row
// follow the focus.
#include "grid/Grid.h"

#include "frame/Guard.h"
#include "grid/GridSteps.h"
#include "platform/ado/Recordset.h"

#include <QToolBar>

using GridSteps::Quietly;

namespace {

// A relay whose failure goes to the central error handler under
// "Grid.vsGrid_" + the cell grid's event name.
template <class Step>
void Guarded(const char* event, Step&& step)
{
    Guard guard(std::string("Grid.vsGrid_") + event);
    guard.Run(std::forward<Step>(step));
}

}  // namespace

void Grid::ConnectRelays()
{
    ConnectPlainRelays();
    ConnectCellRelays();
    ConnectEditRelays();
    ConnectColumnRelays();
    ConnectFocusRelays();
    ConnectMouseRelays();
}

void Grid::ConnectPlainRelays()
{
    flex::FlexGridEvents& in = vsGrid_->On;
    in.AfterScroll = [this](long oldTop, long oldLeft, long newTop, long newLeft) {
        Guarded("AfterScroll", [&] { if (On.AfterScroll) On.AfterScroll(oldTop, oldLeft, newTop, newLeft); });
    };
    in.BeforeScroll = [this](long oldTop, long oldLeft, long newTop, long newLeft, bool& cancel) {
        Guarded("BeforeScroll", [&] { if (On.BeforeScroll) On.BeforeScroll(oldTop, oldLeft, newTop, newLeft, cancel); });
    };
    in.AfterCollapse = [this](long row, int state) {
        Guarded("AfterCollapse", [&] { if (On.AfterCollapse) On.AfterCollapse(row, state); });
    };
    in.BeforeCollapse = [this](long row, int state, bool& cancel) {
        Guarded("BeforeCollapse", [&] { if (On.BeforeCollapse) On.BeforeCollapse(row, state, cancel); });
    };
    in.AfterSelChange = [this](long oldRow, long oldCol, long newRow, long newCol) {
        Guarded("AfterSelChange", [&] { if (On.AfterSelChange) On.AfterSelChange(oldRow, oldCol, newRow, newCol); });
    };
    in.BeforeSelChange = [this](long oldRow, long oldCol, long newRow, long newCol, bool& cancel) {
        Guarded("BeforeSelChange",
                [&] { if (On.BeforeSelChange) On.BeforeSelChange(oldRow, oldCol, newRow, newCol, cancel); });
    };
    // A row the list box picks on a click shows picked only while it is
    // selected; the host hears of the change after that.
    in.SelChange = [this] {
        Quietly([&] { UnpickRowsOutsideSelection(); });
        Guarded("SelChange", [&] { if (On.SelChange) On.SelChange(); });
    };
    in.KeyDown = [this](int& keyCode, int& shift) { OnKeyDown(keyCode, shift); };
    in.KeyPress = [this](int& keyAscii) { Guarded("KeyPress", [&] { if (On.KeyPress) On.KeyPress(keyAscii); }); };
    in.KeyUp = [this](int& keyCode, int& shift) {
        Guarded("KeyUp", [&] { if (On.KeyUp) On.KeyUp(keyCode, shift); });
    };
    in.KeyPressEdit = [this](long, long, int& keyAscii) {
        Quietly([&] { if (On.KeyPress) On.KeyPress(keyAscii); });
    };
    in.Click = [this] {
        Guarded("Click", [&] { if (!focussed_) vsGrid_->setFocus(Qt::MouseFocusReason); });
    };
    in.DblClick = [this] { Guarded("DblClick", [&] { OnDblClick(); }); };
    in.BeforeScrollTip = [this](long row) {
        Guarded("BeforeScrollTip", [&] {
            std::string tip;
            if (On.BeforeScrollTip) On.BeforeScrollTip(row, tip);
            vsGrid_->SetScrollTipText(tip);
        });
    };
}

void Grid::ConnectCellRelays()
{
    flex::FlexGridEvents& in = vsGrid_->On;
    in.AfterDataRefresh = [this] { OnAfterDataRefresh(); };
    in.RowColChange = [this] { OnRowColChange(); };
    in.BeforeRowColChange = [this](long oldRow, long oldCol, long newRow, long newCol, bool& cancel) {
        OnBeforeRowColChange(oldRow, oldCol, newRow, newCol, cancel);
    };
    in.AfterRowColChange = [this](long oldRow, long oldCol, long, long) { OnAfterRowColChange(oldRow, oldCol); };
    in.EnterCell = [this] {
        Quietly([&] { if (On.CellEnter) On.CellEnter(vsGrid_->Row(), ColKey(vsGrid_->Col())); });
    };
    in.LeaveCell = [this] {
        Guarded("LeaveCell", [&] { if (On.CellLeave) On.CellLeave(currentRow_, currentColKey_); });
    };
}

void Grid::ConnectEditRelays()
{
    flex::FlexGridEvents& in = vsGrid_->On;
    in.StartEdit = [this](long row, long col, bool& cancel) {
        Guarded("StartEdit", [&] { OnStartEdit(row, col, cancel); });
    };
    in.ValidateEdit = [this](long row, long col, bool& cancel) {
        Guarded("ValidateEdit", [&] { OnValidateEdit(row, col, cancel); });
    };
    in.AfterEdit = [this](long row, long col) {
        Guarded("AfterEdit", [&] { if (On.AfterEdit) On.AfterEdit(row, ColKey(col)); });
        editing_ = false;
    };
    in.CellButtonClick = [this](long row, long col) {
        Guarded("CellButtonClick", [&] { if (On.ButtonClick) On.ButtonClick(row, ColKey(col)); });
    };
    in.ComboDropDown = [this](long row, long col) {
        Guarded("ComboDropDown", [&] { if (On.ButtonDown) On.ButtonDown(row, ColKey(col)); });
    };
    in.ComboCloseUp = [this](long row, long col, bool&) {
        Guarded("ComboCloseUp", [&] { if (On.ButtonUp) On.ButtonUp(row, ColKey(col)); });
    };
}

void Grid::ConnectColumnRelays()
{
    flex::FlexGridEvents& in = vsGrid_->On;
    in.AfterMoveColumn = [this](long, long) { Guarded("AfterMoveColumn", [&] { OnAfterMoveColumn(); }); };
    in.AfterUserResize = [this](long row, long col) {
        Guarded("AfterUserResize", [&] { OnAfterUserResize(row, col); });
    };
    in.BeforeSort = [this](long col, int&) { OnBeforeSort(col); };
}

void Grid::ConnectFocusRelays()
{
    vsGrid_->On.GotFocus = [this] { OnGotFocus(); };
    vsGrid_->On.LostFocus = [this] { OnLostFocus(); };
}

// ---- data refresh and the current cell ---------------------------------------------

void Grid::OnAfterDataRefresh()
{
    Guard guard("Grid.vsGrid_AfterDataRefresh");
    guard.Run([&] { SetUpdating(true); });
    guard.Run([&] { RefreshColumns(); });
    guard.Run([&] { if (On.UnboundReadData) On.UnboundReadData(); });
    guard.Run([&] { if (On.AfterDataRefresh) On.AfterDataRefresh(); });
    guard.Run([&] { ReportPosition(rcRefresh); });
    guard.Run([&] { RefreshTools(); });
    guard.Run([&] { SetUpdating(false); });
}

void Grid::OnRowColChange()
{
    const long row = vsGrid_->Row();
    const std::string key = ColKey(vsGrid_->Col());
    Quietly([&] { FollowRow(); });
    if (!Updating()) {
        Quietly([&] {
            if (row != currentRow_) {
                if (On.RowColChange) On.RowColChange(mrsData_, row, key, currentRow_, currentColKey_, rcRow);
            } else if (key != currentColKey_) {
                if (On.RowColChange) On.RowColChange(mrsData_, row, key, currentRow_, currentColKey_, rcCol);
            }
        });
        Quietly([&] { RefreshTools(); });
    }
    currentRow_ = row;
    currentColKey_ = key;
}

// A press on a row selected before it keeps the current cell (so that a drag
// can start from the selection); a press that selects its row moves the
// current cell there as any click does; a move that the mouse starts outside the first column
// ends the selection, whether the host let the move go on or not.
void Grid::OnBeforeRowColChange(long oldRow, long oldCol, long newRow, long newCol, bool& cancel)
{
    if (pressKeepsCurrent_) {
        cancel = true;
        return;
    }
    if (Updating()) return;
    Quietly([&] {
        if (On.BeforeRowColChange)
            On.BeforeRowColChange(mrsData_, newRow, ColKey(newCol), oldRow, ColKey(oldCol), cancel);
    });
    Quietly([&] {
        if (vsGrid_->MouseCol() > 0 && selections_->Count() > 0) selections_->Clear();
    });
}

// The new cell reported is the grid's own record of the current cell. A move
// by a plain key ends the selection.
void Grid::OnAfterRowColChange(long oldRow, long oldCol)
{
    if (Updating()) return;
    Quietly([&] {
        if (On.AfterRowColChange) On.AfterRowColChange(mrsData_, currentRow_, currentColKey_, oldRow, ColKey(oldCol));
    });
    Quietly([&] {
        if (!keyMoved_) return;
        keyMoved_ = false;
        if (selections_->Count() > 0) selections_->Clear();
    });
}

void Grid::OnKeyDown(int& keyCode, int& shift)
{
    keyMoved_ = keyCode >= 32 || (shift & (flex::shiftShift | flex::shiftCtrl | flex::shiftAlt)) == 0;
    Guarded("KeyDown", [&] { if (On.KeyDown) On.KeyDown(keyCode, shift); });
}

// ---- columns moved, resized and sorted by the user -------------------------------------

void Grid::OnAfterMoveColumn()
{
    long n = 0;
    std::string key;
    for (long col = 0; col < vsGrid_->Cols(); ++col) {
        key = vsGrid_->ColKey(col);
        if (auto definition = columns_->Item(key)) definition->Position = ++n;
    }
    columns_->ColumnChanged = true;
    if (On.AfterUserResize) On.AfterUserResize(vsGrid_->Row(), key);
}

void Grid::OnAfterUserResize(long row, long col)
{
    const std::string key = vsGrid_->ColKey(col);
    if (auto definition = columns_->Item(key)) definition->Width = vsGrid_->ColWidth(col);
    columns_->ColumnChanged = true;
    if (On.AfterUserResize) On.AfterUserResize(row, key);
}

// A header click sorts the bound recordset by the column's field, ascending
// first and then alternating.
void Grid::OnBeforeSort(long col)
{
    if (!mrsData_) return;
    std::string key;
    Quietly([&] { key = vsGrid_->ColKey(col); });
    bool sortable = false;
    Quietly([&] { sortable = mrsData_->HasField(key) && columns_->Item(key) != nullptr; });
    if (!sortable) return;
    Quietly([&] { mrsData_->SetSort(mrsData_->Sort() == key + " ASC" ? key + " DESC" : key + " ASC"); });
}

// ---- double click and focus --------------------------------------------------------------

// The edit and selection settings come back as they were, whatever the host
// changed during the event.
void Grid::OnDblClick()
{
    if (vsGrid_->MouseRow() <= 0) return;
    const bool editeable = Editeable();
    if (On.DblClick) On.DblClick();
    SetEditeable(editeable);
}

void Grid::OnGotFocus()
{
    Quietly([&] {
        if (toolbarVisibility_ == tvNever) return;
        tlbTools_->setVisible(true);
        RefreshTools();
    });
    Quietly([&] { HeaderBold(true); });
    focussed_ = true;
    Quietly([&] { if (On.Focused) On.Focused(); });
}

void Grid::OnLostFocus()
{
    Quietly([&] { SetHyperlink(hoverRow_, hoverCol_, false); });
    Quietly([&] { HeaderBold(false); });
    Quietly([&] {
        if (toolbarVisibility_ != tvAlways) tlbTools_->setVisible(false);
    });
    focussed_ = false;
    Quietly([&] { if (On.FocusLost) On.FocusLost(); });
}

// ---- editing ---------------------------------------------------------------------------------

// A column without a definition, or with a cell button, edits without asking
// the host; a column that is not editable refuses the edit.
void Grid::OnStartEdit(long row, long col, bool& cancel)
{
    editing_ = false;
    auto definition = GetColumn(col);
    if (!definition || definition->Button) return;
    cancel = !definition->Editeable;
    if (!cancel && On.BeforeEdit) On.BeforeEdit(row, ColKey(col), cancel);
    editing_ = !cancel;
}

// The text the host leaves in sValue is the text the edit ends with.
void Grid::OnValidateEdit(long row, long col, bool& cancel)
{
    std::string value = vsGrid_->EditText();
    if (On.ValidateEdit) On.ValidateEdit(row, ColKey(col), value, cancel);
    if (!cancel) cancel = TypedValueRefused(ColKey(col), value);
    if (cancel) {
        editing_ = false;
        return;
    }
    if (vsGrid_->EditText() != value) vsGrid_->SetEditText(value);
    editing_ = false;
}

// FlexGrid: the current cell, the selection, scrolling, keys and mouse.
#include "platform/flexgrid/FlexGrid.h"

#include "platform/flexgrid/FlexComboList.h"
#include "platform/flexgrid/FlexGridDelegate.h"
#include "platform/flexgrid/FlexGridModel.h"
#include "platform/flexgrid/FlexKeys.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace flex {

// Moves the current cell, raising the cell-change events; `extend` keeps
// the selection's other corner where it is. Returns false when the host
// cancelled the move.
bool FlexGrid::MoveTo(long row, long col, bool extend)
{
    row = std::clamp(row, 0L, std::max(0L, Rows() - 1));
    col = std::clamp(col, 0L, std::max(0L, Cols() - 1));
    if (row == row_ && col == col_) {
        if (!extend) SetSelection(row, col);
        return true;
    }
    long oldRow = row_, oldCol = col_;
    bool cancel = false;
    if (On.BeforeRowColChange) On.BeforeRowColChange(oldRow, oldCol, row, col, cancel);
    if (cancel) return false;
    // A move that the handling of an entry makes itself (a roll-up visiting
    // the rows above and coming back) leaves that entry to the edit it is
    // part of, which takes it once its handling has returned.
    if (IsEditing() && !validating_) {
        FinishEditing(false);
        if (IsEditing()) return false;  // the entry was refused: the editor stays
    }
    if (On.LeaveCell) On.LeaveCell();
    long oldRowSel = rowSel_, oldColSel = colSel_;
    row_ = row;
    col_ = col;
    if (!extend) rowSel_ = row, colSel_ = col;
    if (On.RowColChange) On.RowColChange();
    SyncCurrent();
    if (On.EnterCell) On.EnterCell();
    if (On.AfterRowColChange) On.AfterRowColChange(oldRow, oldCol, row_, col_);
    if (oldRowSel != rowSel_ || oldColSel != colSel_) {
        if (On.SelChange) On.SelChange();
        if (On.AfterSelChange) On.AfterSelChange(oldRowSel, oldColSel, rowSel_, colSel_);
    }
    return true;
}

void FlexGrid::SetSelection(long rowSel, long colSel)
{
    rowSel = std::clamp(rowSel, 0L, std::max(0L, Rows() - 1));
    colSel = std::clamp(colSel, 0L, std::max(0L, Cols() - 1));
    if (rowSel == rowSel_ && colSel == colSel_) return;
    bool cancel = false;
    if (On.BeforeSelChange) On.BeforeSelChange(rowSel_, colSel_, rowSel, colSel, cancel);
    if (cancel) return;
    long oldRowSel = rowSel_, oldColSel = colSel_;
    rowSel_ = rowSel;
    colSel_ = colSel;
    SyncCurrent();
    if (On.SelChange) On.SelChange();
    if (On.AfterSelChange) On.AfterSelChange(oldRowSel, oldColSel, rowSel_, colSel_);
}

void FlexGrid::SetRowSel(long row) { SetSelection(row, colSel_); }
void FlexGrid::SetColSel(long col) { SetSelection(rowSel_, col); }

void FlexGrid::Select(long row, long col, long rowSel, long colSel)
{
    if (MoveTo(row, col, true)) SetSelection(rowSel < 0 ? row : rowSel, colSel < 0 ? col : colSel);
}

void FlexGrid::SetSelectionMode(int mode)
{
    selectionMode_ = mode;
    if (mode != selectionListBox) data_.ClearSelectedRows();
    SyncCurrent();
}

long FlexGrid::TopRow() const
{
    long row = model_->GridRow(rowAt(0));
    return row >= 0 ? row : (Rows() > FixedRows() ? FixedRows() : 0);
}

void FlexGrid::SetTopRow(long row)
{
    SyncView();
    int viewRow = model_->ViewRow(row);
    if (viewRow >= 0) verticalScrollBar()->setValue(viewRow);
}

void FlexGrid::ScrollAlongWith(const FlexGrid& leader)
{
    SyncView();
    updateGeometries();  // the range as the rows stand now
    const QScrollBar& theirs = *leader.verticalScrollBar();
    QScrollBar& mine = *verticalScrollBar();
    if (theirs.maximum() > 0 && theirs.value() == theirs.maximum())
        mine.setValue(mine.maximum());
    else
        SetTopRow(leader.TopRow());
}

long FlexGrid::LeftCol() const
{
    int col = columnAt(0);
    return col >= 0 ? col : 0;
}

long FlexGrid::BottomRow() const
{
    int viewRow = rowAt(viewport()->height() - 1);
    if (viewRow < 0) viewRow = model_->rowCount() - 1;
    return std::max(0L, model_->GridRow(viewRow));
}

void FlexGrid::ShowCell(long row, long col)
{
    SyncView();
    int viewRow = model_->ViewRow(row);
    if (viewRow < 0 || !data_.IsCol(col)) return;
    scrollTo(model_->index(viewRow, int(col)));
    // The fixed columns (a plan's tree, where rows are selected and drags
    // start) scroll with the others: a cell that fits in sight beside them
    // shows them too, so that Home or Left brings them back.
    const int right = columnViewportPosition(int(col)) + horizontalOffset() + columnWidth(int(col));
    if (FixedCols() > 0 && right <= viewport()->width()) horizontalScrollBar()->setValue(0);
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    long top = TopRow(), left = LeftCol();
    // A step to the end of the range moves the rows without changing the
    // top row (it is cut now, the last row stands whole): a scroll too.
    if (top == lastTopRow_ && left == lastLeftCol_ && dy == 0) return;
    long oldTop = lastTopRow_, oldLeft = lastLeftCol_;
    lastTopRow_ = top;
    lastLeftCol_ = left;
    if (On.AfterScroll) On.AfterScroll(oldTop, oldLeft, top, left);
    if (scrollTips_ && On.BeforeScrollTip && verticalScrollBar()->isSliderDown()) On.BeforeScrollTip(top);
}

// ---- navigation ---------------------------------------------------------------

long FlexGrid::NextShownRow(long row, int step) const
{
    const auto& shown = data_.ShownRows();
    if (shown.empty()) return row;
    auto at = std::lower_bound(shown.begin(), shown.end(), row);
    long index = long(at - shown.begin());
    if (step < 0 && (at == shown.end() || *at != row)) index -= 0;
    index = std::clamp(index + step, 0L, long(shown.size()) - 1);
    return shown[std::size_t(index)];
}

long FlexGrid::NextShownCol(long col, int step) const
{
    long next = col;
    for (long c = col + step; c >= FixedCols() && c < Cols(); c += step)
        if (!data_.Column(c).hidden) return c;
    return next;
}

void FlexGrid::Navigate(int keyCode, int shift)
{
    bool extend = (shift & shiftShift) && selectionMode_ != selectionListBox && allowSelection_;
    long from = extend ? rowSel_ : row_;
    long fromCol = extend ? colSel_ : col_;
    int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) - 1);
    long row = from, col = fromCol;
    const auto& shown = data_.ShownRows();
    switch (keyCode) {
    case 38: row = NextShownRow(from, -1); break;
    case 40: row = NextShownRow(from, 1); break;
    case 33: row = NextShownRow(from, -page); break;
    case 34: row = NextShownRow(from, page); break;
    case 37: col = NextShownCol(fromCol, -1); break;
    case 39: col = NextShownCol(fromCol, 1); break;
    case 36: col = NextShownCol(FixedCols() - 1, 1); if (shift & shiftCtrl && !shown.empty()) row = shown.front(); break;
    case 35: col = NextShownCol(Cols(), -1); if (shift & shiftCtrl && !shown.empty()) row = shown.back(); break;
    case 9: col = NextShownCol(fromCol, (shift & shiftShift) ? -1 : 1); extend = false; break;
    default: return;
    }
    if (extend) {
        SetSelection(row, col);
        ShowCell(row, col);
    } else if (MoveTo(row, col, false)) {
        ShowCell(row_, col_);
    }
}

// ---- keys -----------------------------------------------------------------------

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    SyncView();
    int keyCode = FlexKeys::KeyCode(*event);
    int shift = FlexKeys::ShiftBits(event->modifiers());
    if (On.KeyDown && keyCode != 0) On.KeyDown(keyCode, shift);
    if (keyCode == 0 && FlexKeys::KeyCode(*event) != 0) return;  // swallowed
    switch (keyCode) {
    case 37: case 38: case 39: case 40: case 33: case 34: case 35: case 36: case 9:
        Navigate(keyCode, shift);
        return;
    case 113:  // F2
        if (editable_ != editNone && !StartEdit(0)) QApplication::beep();
        return;
    case 13:
        // Enter opens the cell; on a cell that cannot open it goes on to the
        // window, whose default button (OK) it presses.
        if (editable_ != editNone && StartEdit(0)) return;
        event->ignore();
        return;
    case 112:  // F1 is the window's help: it goes on to the window.
        event->ignore();
        return;
    default: break;
    }
    QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() || FlexKeys::IsChord(*event)) {
        event->ignore();  // Escape, F1, Alt+N and the like go on to the window
        return;
    }
    int keyAscii = text.at(0).unicode();
    if (On.KeyPress) On.KeyPress(keyAscii);
    if (keyAscii == 0 || editable_ == editNone) return;
    // A check box takes Space alone; a character typed where no edit opens
    // is not dropped without a sound.
    const bool refused = IsCheckCell(row_, col_) && keyAscii != ' ';
    if (refused || !StartEdit(keyAscii)) QApplication::beep();
}

// Tab walks the cells of the current row, as it does from the cell editor,
// so that F2 and typing still reach a cell; only past the row's first or
// last cell does the focus go on to the window's next control.
bool FlexGrid::focusNextPrevChild(bool next)
{
    if (hasFocus() && !IsEditing() && row_ >= FixedRows() && row_ < Rows() &&
        NextShownCol(col_, next ? 1 : -1) != col_) {
        Navigate(9, next ? 0 : shiftShift);
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* event)
{
    int keyCode = FlexKeys::KeyCode(*event);
    int shift = FlexKeys::ShiftBits(event->modifiers());
    if (On.KeyUp && keyCode != 0) On.KeyUp(keyCode, shift);
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    if (On.GotFocus && !IsEditing() && !closingEditor_) On.GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (On.LostFocus && !IsEditing()) On.LostFocus();
}

// ---- mouse ------------------------------------------------------------------------

void FlexGrid::HitTest(const QPoint& pos, long& row, long& col) const
{
    int viewRow = rowAt(pos.y());
    row = viewRow >= 0 ? model_->GridRow(viewRow) : (pos.y() < 0 && FixedRows() > 0 ? 0 : -1);
    int viewCol = columnAt(pos.x());
    col = viewCol;
}

bool FlexGrid::OnOutlineButton(const QPoint& pos, long row, long col) const
{
    if (outlineBar_ == outlineBarNone || col != outlineCol_ || row < FixedRows()) return false;
    if (!data_.IsSubtotal(row) || !data_.HasChildren(row)) return false;
    QRect cell = visualRect(model_->index(model_->ViewRow(row), int(col)));
    return FlexGridDelegate::ButtonRect(cell, std::max(0, data_.RowOutlineLevel(row))).adjusted(-2, -2, 2, 2).contains(pos);
}

// Raises a mouse event; returns false when the host's handler took the
// button away (set it to 0).
bool FlexGrid::RaiseMouse(const std::function<void(int&, int&, float&, float&)>& handler, QMouseEvent* event,
                          int buttons)
{
    if (!handler) return true;
    int shift = FlexKeys::ShiftBits(event->modifiers());
    float x = float(ToTwipsX(event->position().toPoint().x()));
    float y = float(ToTwipsY(event->position().toPoint().y() + horizontalHeader()->height()));
    handler(buttons, shift, x, y);
    return buttons != 0;
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    SyncView();
    HitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    int button = FlexKeys::Buttons(event->button());
    if (!RaiseMouse(On.MouseDown, event, button) || button != buttonLeft) return;
    if (IsEditing()) FinishEditing(false);
    if (mouseRow_ < FixedRows() || mouseCol_ < 0) return;
    if (OnOutlineButton(event->position().toPoint(), mouseRow_, mouseCol_)) {
        SetIsCollapsed(mouseRow_, IsCollapsed(mouseRow_) == outlineCollapsed ? outlineExpanded : outlineCollapsed);
        // Otherwise a press on its row: the host that selected the row at
        // the press finds it current, as after a press beside the button;
        // the column stays.
        MoveTo(mouseRow_, col_, false);
        return;
    }
    int shift = FlexKeys::ShiftBits(event->modifiers());
    if (selectionMode_ == selectionListBox) {
        ListBoxClick(mouseRow_, shift);
        // A plain click picks the row and ticks or clears the box it fell on.
        if (!(shift & (shiftShift | shiftCtrl)) && ClickFellOnCheckCell()) StartEdit(0);
        return;
    }
    if ((shift & shiftShift) && allowSelection_)
        SetSelection(mouseRow_, mouseCol_);
    else if (!MoveTo(mouseRow_, mouseCol_, false) || editable_ != editKeyboardMouse || !comboList_.empty())
        return;
    else if (FlexComboList(ColComboList(col_)).IsButton() && On.CellButtonClick)
        On.CellButtonClick(row_, col_);
    else if (ClickFellOnCheckCell())
        StartEdit(0);  // a click on a check box ticks or clears it
}

// The click made a check box the current cell of a grid that edits by mouse.
bool FlexGrid::ClickFellOnCheckCell() const
{
    return row_ == mouseRow_ && col_ == mouseCol_ && editable_ == editKeyboardMouse && comboList_.empty() &&
           IsCheckCell(row_, col_);
}

// List-box selection: a click picks one row, Ctrl toggles a row, Shift adds
// the rows from the last picked one.
void FlexGrid::ListBoxClick(long row, int shift)
{
    if (shift & shiftShift && anchorRow_ >= FixedRows()) {
        for (long r = std::min(anchorRow_, row); r <= std::max(anchorRow_, row); ++r)
            if (!data_.RowHidden(r)) data_.SetIsSelected(r, true);
    } else if (shift & shiftCtrl) {
        data_.SetIsSelected(row, !data_.IsSelected(row));
        anchorRow_ = row;
    } else {
        data_.ClearSelectedRows();
        data_.SetIsSelected(row, true);
        anchorRow_ = row;
    }
    MoveTo(row, mouseCol_, true);
    if (On.SelChange) On.SelChange();
    viewport()->update();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    HitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    int buttons = FlexKeys::Buttons(event->buttons());
    if (!RaiseMouse(On.MouseMove, event, buttons)) return;
    bool dragging = (buttons & buttonLeft) && mouseRow_ >= FixedRows() && mouseCol_ >= 0;
    if (dragging && allowSelection_ && selectionMode_ != selectionListBox) SetSelection(mouseRow_, mouseCol_);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    HitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    int button = FlexKeys::Buttons(event->button());
    RaiseMouse(On.MouseUp, event, button);
    if (button == buttonLeft && On.Click) On.Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    HitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    if (OnOutlineButton(event->position().toPoint(), mouseRow_, mouseCol_)) return;
    doubleClickTaken_ = false;
    if (On.DblClick) On.DblClick();
    if (doubleClickTaken_) return;
    if (editable_ == editKeyboardMouse && mouseRow_ == row_ && mouseCol_ == col_ && !IsEditing() &&
        mouseRow_ >= FixedRows())
        StartEdit(0);
}

}  // namespace flex

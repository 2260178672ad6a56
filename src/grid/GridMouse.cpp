// Grid: whole rows selected with the mouse in the row-header column (a plain
// press picks one row, Shift extends from the anchor row, Ctrl toggles, a
// Shift move adds every row passed), a drag of the selection started once
// the mouse has moved more than 200 twips from a plain press on a row (the
// row pressed, or the selection it belongs to), and hyperlink cells lit under
// the mouse.
#include "grid/Grid.h"

#include "frame/Guard.h"
#include "grid/AppearanceText.h"
#include "grid/GridSteps.h"

#include <cmath>

using GridSteps::Quietly;

namespace {

constexpr float kDragThreshold = 200;  // twips

template <class Step>
void Guarded(const char* event, Step&& step)
{
    Guard guard(std::string("Grid.vsGrid_") + event);
    guard.Run(std::forward<Step>(step));
}

}  // namespace

void Grid::ConnectMouseRelays()
{
    flex::FlexGridEvents& in = vsGrid_->On;
    in.MouseDown = [this](int& button, int& shift, float& x, float& y) { OnMouseDown(button, shift, x, y); };
    in.MouseMove = [this](int& button, int& shift, float& x, float& y) { OnMouseMove(button, shift, x, y); };
    in.MouseUp = [this](int& button, int& shift, float& x, float& y) { OnMouseUp(button, shift, x, y); };
    ConnectDragRelays();
}

void Grid::ConnectDragRelays()
{
    flex::FlexGridEvents& in = vsGrid_->On;
    in.OLEStartDrag = [this](QMimeData*& data, long& allowed) {
        Guarded("OLEStartDrag", [&] { if (On.OLEStartDrag) On.OLEStartDrag(data, allowed); });
    };
    in.OLEGiveFeedback = [this](long& effect, bool& defaultCursors) {
        Guarded("OLEGiveFeedback", [&] { if (On.OLEGiveFeedback) On.OLEGiveFeedback(effect, defaultCursors); });
    };
    in.OLEDragOver = [this](QMimeData*& data, long& effect, int button, int shift, float x, float y, int& state) {
        Guarded("OLEDragOver", [&] {
            if (On.OLEDragOver) On.OLEDragOver(data, effect, button, shift, x, y, state);
        });
    };
    in.OLEDragDrop = [this](QMimeData*& data, long& effect, int button, int shift, float x, float y) {
        pressedOnSelection_ = pressKeepsCurrent_ = false;
        Guarded("OLEDragDrop", [&] { if (On.OLEDragDrop) On.OLEDragDrop(data, effect, button, shift, x, y); });
    };
    // The drag ends the press that started it; Qt gives the mouse back by
    // itself when a drag is over.
    in.OLECompleteDrag = [this](long& effect) {
        dragging_ = false;
        Guarded("OLECompleteDrag", [&] { if (On.OLECompleteDrag) On.OLECompleteDrag(effect); });
    };
}

// Every step on its own: a failing one leaves the rest to be done.
void Grid::OnMouseDown(int& button, int& shift, float& x, float& y)
{
    Quietly([&] {
        mouseDownX_ = AppearanceText::RoundHalfEven(x);
        mouseDownY_ = AppearanceText::RoundHalfEven(y);
    });
    dragging_ = false;
    pressedOnSelection_ = pressKeepsCurrent_ = false;
    pressedRow_ = 0;
    Quietly([&] { if (!focussed_) vsGrid_->setFocus(Qt::MouseFocusReason); });
    Quietly([&] { if (On.MouseDown) On.MouseDown(button, shift, x, y); });
    if (button != flex::buttonLeft) return;
    const long row = vsGrid_->MouseRow();
    const long col = vsGrid_->MouseCol();
    if (dragFromCells_ && canSelect_ && row >= vsGrid_->FixedRows() && !(shift & (flex::shiftShift | flex::shiftCtrl)))
        PressOnCell(row, col);
    if (col < vsGrid_->FixedCols()) {
        if (canSelect_ && row > 0) PressOnRowHeader(shift, row);
        return;
    }
    Quietly([&] {
        if (!linkShown_ || hoverRow_ < vsGrid_->FixedRows() || hoverCol_ < vsGrid_->FixedCols()) return;
        const std::string key = vsGrid_->ColKey(hoverCol_);
        if (columns_->Item(key) && On.HyperlinkClick) On.HyperlinkClick(hoverRow_, key);
    });
}

// A plain press on a cell may start a drag of its row. On a row selected
// before it the press keeps the selection and the current cell, as a press
// on the row header does, so that the drag takes every row painted; a
// release without a drag then does what the click does.
void Grid::PressOnCell(long row, long col)
{
    pressedRow_ = row;
    if (col >= vsGrid_->FixedCols() && selections_->Exists(row)) pressKeepsCurrent_ = true;
}

void Grid::ReleaseOnCell()
{
    const long row = vsGrid_->MouseRow(), col = vsGrid_->MouseCol();
    pressKeepsCurrent_ = false;
    selections_->Clear();
    if (row >= vsGrid_->FixedRows() && col >= vsGrid_->FixedCols()) vsGrid_->Select(row, col);
}

// A press on a row that is selected already keeps the whole selection, so
// that it can be dragged; a plain press on another row selects that row
// alone, and the same press can drag it at once, as a row from the library
// is dragged.
void Grid::PressOnRowHeader(int shift, long row)
{
    if (shift & flex::shiftShift)
        Quietly([&] { SelectRows(1, anchorRow_, row); });
    else if (shift & flex::shiftCtrl)
        Quietly([&] { SelectRows(shift, row, row); });
    else if (selections_->Exists(row))
        pressedOnSelection_ = pressKeepsCurrent_ = true;
    else
        Quietly([&] {
            clsSelections::Batch batch(*selections_);
            selections_->Clear();
            SelectRows(0, row, row);
            pressedOnSelection_ = selections_->Exists(row);
        });
    anchorRow_ = row;
}

void Grid::OnMouseMove(int& button, int& shift, float& x, float& y)
{
    Quietly([&] { if (On.MouseMove) On.MouseMove(button, shift, x, y); });
    const long row = vsGrid_->MouseRow();
    const long col = vsGrid_->MouseCol();
    if (button == flex::buttonLeft && canSelect_ && col < vsGrid_->FixedCols())
        ShiftOverRowHeader(shift, x, y, row);
    if (button == flex::buttonLeft && !dragging_ && !pressedOnSelection_ && pressedRow_ > 0)
        DragPressedRow(shift, x, y);
    if (button == flex::buttonNone && (row != hoverRow_ || col != hoverCol_)) {
        Quietly([&] { SetHyperlink(hoverRow_, hoverCol_, false); });
        Quietly([&] { SetHyperlink(row, col, true); });
    }
    hoverRow_ = row;
    hoverCol_ = col;
}

// The threshold is tested only while the mouse is over the row-header
// column; a host that refuses the drag is asked again on the next move.
void Grid::ShiftOverRowHeader(int shift, float x, float y, long row)
{
    if (shift & flex::shiftShift) {
        if (row > 0 && row != anchorRow_) {
            Quietly([&] { SelectRows(1, anchorRow_, row); });
            anchorRow_ = row;
        }
        return;
    }
    if (shift & flex::shiftCtrl) return;
    if (dragging_ || !pressedOnSelection_) return;
    if (PastDragThreshold(x, y)) StartDrag();
}

bool Grid::PastDragThreshold(float x, float y) const
{
    return std::fabs(x - float(mouseDownX_)) > kDragThreshold || std::fabs(y - float(mouseDownY_)) > kDragThreshold;
}

// A row pressed in any of its cells is dragged as a planner expects: when it
// is not selected yet it becomes the selection (the host's BeforeSelect may
// refuse it, and then nothing is dragged); when it is, the whole selection
// goes.
void Grid::DragPressedRow(int shift, float x, float y)
{
    if (shift & (flex::shiftShift | flex::shiftCtrl) || !PastDragThreshold(x, y)) return;
    const long row = pressedRow_;
    pressedRow_ = 0;
    if (row >= vsGrid_->Rows()) return;
    if (!selections_->Exists(row))
        Quietly([&] {
            clsSelections::Batch batch(*selections_);
            selections_->Clear();
            SelectRows(0, row, row);
            anchorRow_ = row;
        });
    if (selections_->Exists(row)) StartDrag();
}

// The whole drag runs inside the cell grid's OLEDrag, its events nested.
void Grid::StartDrag()
{
    bool cancel = false;
    Quietly([&] { if (On.OLECanDrag) On.OLECanDrag(cancel); });
    if (cancel) return;
    dragging_ = true;
    Quietly([&] {
        vsGrid_->SetOLEDragMode(0);
        vsGrid_->SetOLEDropMode(1);
        vsGrid_->OLEDrag();
    });
    dragging_ = false;
    pressedOnSelection_ = pressKeepsCurrent_ = false;
    pressedRow_ = 0;  // one press, one drag
}

// A plain release over the row header, without a drag, leaves the anchor
// row alone selected.
void Grid::OnMouseUp(int& button, int& shift, float& x, float& y)
{
    Guard guard("Grid.vsGrid_MouseUp");
    guard.Run([&] { if (On.MouseUp) On.MouseUp(button, shift, x, y); });
    guard.Run([&] {
        if (button == flex::buttonLeft && pressKeepsCurrent_ && !pressedOnSelection_ && pressedRow_ > 0 && !dragging_)
            ReleaseOnCell();
    });
    guard.Run([&] {
        if (button != flex::buttonLeft || !canSelect_ || shift != 0 || dragging_) return;
        if (vsGrid_->MouseRow() <= 0 || vsGrid_->MouseCol() >= vsGrid_->FixedCols()) return;
        clsSelections::Batch batch(*selections_);
        selections_->Clear();
        SelectRows(0, anchorRow_, anchorRow_);
    });
    guard.Run([&] { pressedOnSelection_ = pressKeepsCurrent_ = false; });
    pressedRow_ = 0;
}

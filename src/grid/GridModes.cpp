// Grid: the tool bar, the edit and selection modes, the redraw lock and the
// relays of the selection list.
#include "grid/Grid.h"

#include "frame/Guard.h"
#include "grid/GridSteps.h"

#include <QToolBar>

#include <utility>
#include <vector>

using GridSteps::Quietly;

// ---- tool bar ------------------------------------------------------------------

void Grid::SetToolbarVisibility(long visibility)
{
    toolbarVisibility_ = visibility;
    LayoutControl();
    Changed("ToolbarVisibility");
}

void Grid::SetToolbarStyle(long style)
{
    toolbarStyle_ = style;
    ApplyToolbarLook();
    Changed("ToolbarStyle");
}

void Grid::SetToolbarAppearance(long appearance)
{
    toolbarAppearance_ = appearance;
    ApplyToolbarLook();
    Changed("ToolbarAppearance");
}

// Standard buttons (style 0) show their frame always, flat ones (1) only
// under the mouse; a three-dimensional tool bar (appearance 1) has a raised
// edge.
void Grid::ApplyToolbarLook()
{
    QString sheet;
    if (toolbarStyle_ == 0) sheet += "QToolButton { border: 1px solid palette(mid); }";
    if (toolbarAppearance_ == 1) sheet += "QToolBar { border: 1px outset palette(mid); }";
    tlbTools_->setStyleSheet(sheet);
}

bool Grid::ToolbarEnabled() const { return tlbTools_->isEnabled(); }
void Grid::SetToolbarEnabled(bool enabled) { tlbTools_->setEnabled(enabled); }
bool Grid::ToolbarShown() const { return !tlbTools_->isHidden(); }

void Grid::InitTools()
{
    Quietly([&] { buttons_->Clear(); });
    if (toolbarVisibility_ != tvNever)
        Quietly([&] {
            if (On.ToolsInit) On.ToolsInit(*buttons_);
        });
    Quietly([&] { tlbTools_->setVisible(toolbarVisibility_ == tvAlways); });
}

void Grid::RefreshTools()
{
    if (toolbarVisibility_ == tvNever) return;
    Guard guard("Grid.RefreshTools");
    guard.Run([&] {
        if (On.ToolsAvailable) On.ToolsAvailable(*buttons_);
    });
}

// ---- modes -------------------------------------------------------------------------

bool Grid::Editeable() const { return vsGrid_->Editable() == flex::editKeyboardMouse; }

// An editable grid selects free ranges with a heavy frame round the current
// cell; a read-only one picks whole rows, with a light frame.
void Grid::SetEditeable(bool editeable)
{
    vsGrid_->SetEditable(editeable ? flex::editKeyboardMouse : flex::editNone);
    vsGrid_->SetSelectionMode(editeable ? flex::selectionFree : flex::selectionListBox);
    vsGrid_->SetFocusRect(editeable ? 2 : 1);
    RefreshTools();
    Changed("Editeable");
}

void Grid::SetCanSelect(bool canSelect)
{
    canSelect_ = canSelect;
    Changed("CanSelect");
}

bool Grid::Selecting() const { return vsGrid_->SelectionMode() != flex::selectionFree; }

void Grid::SetSelecting(bool selecting)
{
    Quietly([&] { vsGrid_->SetAllowBigSelection(false); });
    Quietly([&] { vsGrid_->SetAllowSelection(selecting); });
    Quietly([&] { vsGrid_->SetSelectionMode(selecting ? flex::selectionListBox : flex::selectionFree); });
    if (!selecting) Quietly([&] { vsGrid_->Select(vsGrid_->Row(), vsGrid_->Col()); });
    Quietly([&] {
        if (On.SelectionMode) On.SelectionMode(vsGrid_->SelectionMode());
    });
    Quietly([&] { RefreshTools(); });
}

void Grid::SetUpdating(bool updating)
{
    if (updating) {
        if (redrawCount_ < 32767) ++redrawCount_;
    } else if (redrawCount_ > 0) {
        --redrawCount_;
    }
    const bool off = redrawCount_ > 0;
    if (off == redrawOff_) return;
    if (!off) ShowAddedRows();
    vsGrid_->SetRedraw(!off);
    if (off)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    redrawOff_ = off;
}

// The scrolls to the rows added while not updating, made before the current
// row or the folding changes and before the view follows the current row: as
// when each row was scrolled to at once. They stand for scrolls made under the
// host's lock, which the host let pass: they are not relayed either.
void Grid::ShowAddedRows()
{
    if (lowestAdded_ == 0 && lastAdded_ == 0) return;
    const long rows[] = {std::exchange(lowestAdded_, 0), std::exchange(lastAdded_, 0)};
    auto relay = std::exchange(vsGrid_->On.AfterScroll, nullptr);
    for (const long row : rows)
        if (row > 0 && row < Rows()) Quietly([&] { vsGrid_->ShowCell(row, vsGrid_->Col()); });
    vsGrid_->On.AfterScroll = std::move(relay);
}

void Grid::SetScrollTips(bool on)
{
    vsGrid_->SetScrollTips(on);
    Changed("ScrollTips");
}

// ---- the selection list ------------------------------------------------------------

namespace {

// The highlight taken back before the host paints the row again: a look
// that names no colours (a level without an appearance, or one that cannot
// be read) sets none, and the row would stay painted as selected. An Empty
// colour gives the row the grid's own colours until its look gives others.
void UnpaintSelected(flex::FlexGrid& cells, long row)
{
    if (row < 0 || row >= cells.Rows() || cells.Cols() == 0) return;
    cells.SetCell(flex::cellBackColor, row, 0, row, cells.Cols() - 1, ado::Variant());
    cells.SetCell(flex::cellForeColor, row, 0, row, cells.Cols() - 1, ado::Variant());
}

}  // namespace

void Grid::ConnectSelections()
{
    selections_->Selected = [this](long row) {
        Quietly([&] { PaintSelected(row); });
        Quietly([&] {
            if (On.AfterSelect) On.AfterSelect(row);
        });
    };
    selections_->Unselected = [this](long row) {
        Guard guard("Grid.mcSelections_Unselected");
        Quietly([&] { UnpaintSelected(*vsGrid_, row); });
        guard.Run([&] {
            if (On.UnSelect) On.UnSelect(row);
        });
    };
    selections_->Changed = [this] {
        Guard guard("Grid.mcSelections_Changed");
        guard.Run([&] { UnpickRowsOutsideSelection(); });
        guard.Run([&] {
            if (On.SelectionChanged) On.SelectionChanged();
        });
    };
}

// The rows painted as picked are the selection and nothing else, so that a
// command on the selection acts on exactly the rows shown. The cell grid's
// list box picks the row clicked (the plan window switches it on while no
// row is selected), and a paste, an undo or a find changes the selection
// beside it: a pick outside the selection is taken back. A row that is only
// current shows by the frame round its current cell. Only the picked rows
// are looked at, not every row of the grid.
void Grid::UnpickRowsOutsideSelection()
{
    std::vector<long> outside;
    const long picked = vsGrid_->SelectedRows();
    for (long i = 0; i < picked; ++i) {
        const long row = vsGrid_->SelectedRow(i);
        if (row >= vsGrid_->FixedRows() && !selections_->Exists(row)) outside.push_back(row);
    }
    for (const long row : outside) vsGrid_->SetIsSelected(row, false);
}

// The whole row in the highlight colours; the host paints an unselected row
// back itself.
void Grid::PaintSelected(long row)
{
    if (row < 0 || row >= Rows() || Cols() == 0) return;
    vsGrid_->SetCell(flex::cellBackColor, row, 0, row, Cols() - 1, long(flex::colourHighlight));
    vsGrid_->SetCell(flex::cellForeColor, row, 0, row, Cols() - 1, long(vsGrid_->ForeColorSel()));
}


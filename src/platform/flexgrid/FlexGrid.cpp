/*
 * Keeps a Qt table view in step with the grid's own data. Setters for rows, cells and columns
 * write to FlexGridData, whose two callbacks lead back here: row changes mark the view stale and
 * end in SyncView, which refreshes model, columns, heights and current cell, while a single cell
 * goes straight to the model. With Redraw off both wait and the screen is frozen at the first
 * change; SetRedraw(true) catches up. While viewStale_ is set, view rows and grid rows may
 * disagree, so several methods check it before they touch the view. Sizes are stored in twips and
 * turned into pixels for the view.
 */
#include "platform/flexgrid/FlexGrid.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/flexgrid/FlexComboList.h"
#include "platform/flexgrid/FlexGridDelegate.h"
#include "platform/flexgrid/FlexGridModel.h"
#include "platform/flexgrid/FlexKeys.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace flex {

namespace {
constexpr long defaultColWidth = 960;  // twips
}

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent)
{
    model_ = new FlexGridModel(data_, this);
    setModel(model_);
    delegate_ = new FlexGridDelegate(data_, [this](int viewRow) { return model_->GridRow(viewRow); }, this);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setWordWrap(false);
    setMouseTracking(true);
    // An open edit is dealt with at once, while the refresh of the view may wait for the event
    // loop or for Redraw.
    data_.rowsChanged = [this] {
        DropEditOverChangedRows();
        ScheduleSync();
    };
    // With Redraw off the cell itself is not remembered, only that something changed; SetRedraw
    // then refreshes the whole view.
    data_.cellChanged = [this](long row, long col) {
        if (!redraw_) {
            changedUnseen_ = true;
            HoldScreen();
            return;
        }
        // A stale view gets a full refresh anyway, and until then its rows may not match the
        // grid's, so the model is told of a single cell only when the view is current.
        if (!viewStale_) model_->CellChanged(row, col);
    };
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int oldSize, int newSize) { ColumnResized(col, oldSize, newSize); });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int logical, int oldVisual, int newVisual) { ColumnMoved(logical, oldVisual, newVisual); });
    SetAllowUserResizing(0);
}

FlexGrid::~FlexGrid()
{
    // Both callbacks capture this grid, so they are cut before its members are torn down.
    data_.rowsChanged = nullptr;
    data_.cellChanged = nullptr;
}

// ---- view upkeep --------------------------------------------------------

// Row changes reach the view at once while it redraws; a run of changes is
// taken in one refresh when the event loop comes round, and while Redraw is
// off only when it is switched on again.
void FlexGrid::ScheduleSync()
{
    // Set before anything else, so that cell changes that follow in the same run are left to the
    // coming refresh.
    viewStale_ = true;
    if (!redraw_) HoldScreen();
    if (!redraw_ || syncPosted_) return;
    syncPosted_ = true;
    // The timer is tied to this grid and dies with it. If Redraw has gone off by the time it
    // fires, viewStale_ stays set and SetRedraw(true) does the work.
    QTimer::singleShot(0, this, [this] {
        syncPosted_ = false;
        if (redraw_) SyncView();
    });
}

void FlexGrid::SyncView()
{
    if (!viewStale_) return;
    // Cleared before the work, so a row change reported during the refresh marks the view stale
    // again instead of being lost.
    viewStale_ = false;
    model_->Refresh();
    for (long col = 0; col < Cols(); ++col) ApplyColumn(col);
    if (horizontalHeader()->isHidden() != (FixedRows() < 1)) horizontalHeader()->setVisible(FixedRows() >= 1);
    const auto& shown = data_.ShownRows();
    // Walking every row only to find no height costs much in a large grid.
    if (data_.DataRowsHaveHeights())
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (long height = data_.RowHeight(shown[i]); height >= 0) setRowHeight(int(i), ToPixelsY(height));
    SyncCurrent();
    viewport()->update();
}

// The model learns the current cell and the selection; the rows whose look
// that changes are repainted, not the whole view (a key move in a grid of
// 100,000 rows repaints two rows).
void FlexGrid::SyncCurrent()
{
    // The old range is read before the model is overwritten, because the rows that lose their
    // highlight need a repaint as well as those that gain it.
    const long oldRow = model_->currentRow, oldRowSel = model_->rowSel;
    const long oldCol = model_->currentCol, oldColSel = model_->colSel;
    const int oldMode = model_->selectionMode;
    model_->currentRow = row_;
    model_->currentCol = col_;
    model_->rowSel = rowSel_;
    model_->colSel = colSel_;
    model_->selectionMode = selectionMode_;
    int viewRow = model_->ViewRow(row_);
    movingCurrent_ = true;
    // NoUpdate moves only Qt's current index; the grid's selected range lives in the model's own
    // fields. A current row that is not shown leaves Qt's index where it was.
    if (viewRow >= 0 && col_ >= 0 && col_ < Cols())
        selectionModel()->setCurrentIndex(model_->index(viewRow, int(col_)), QItemSelectionModel::NoUpdate);
    movingCurrent_ = false;
    const bool columnsChanged = oldCol != col_ || oldColSel != colSel_;
    // A change of selected columns runs through every row in sight, and a new selection mode can
    // alter the look of any row, so both repaint the whole viewport.
    if (oldMode != selectionMode_ || (selectionMode_ == selectionByColumn && columnsChanged)) {
        viewport()->update();
        return;
    }
    UpdateRows(std::min(oldRow, oldRowSel), std::max(oldRow, oldRowSel));
    UpdateRows(std::min(row_, rowSel_), std::max(row_, rowSel_));
}

// Repaints the shown rows from grid row `first` to `last` that are in sight.
void FlexGrid::UpdateRows(long first, long last)
{
    const auto [top, bottom] = model_->ViewRows(first, last);
    // An empty span means that none of these rows is shown.
    if (top > bottom) return;
    // Clipped to the viewport, so a range that lies wholly above or below it gives y2 <= y1 and no
    // repaint.
    const int y1 = std::max(0, rowViewportPosition(top));
    const int y2 = std::min(viewport()->height(), rowViewportPosition(bottom) + rowHeight(bottom));
    if (y2 > y1) viewport()->update(QRect(0, y1, viewport()->width(), y2 - y1));
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
}

void FlexGrid::ApplyColumn(long col)
{
    const FlexColumn& column = data_.Column(col);
    setColumnHidden(int(col), column.hidden);
    // A negative width stands for the default: 960 twips are 64 pixels at 96 dpi.
    if (!column.hidden) setColumnWidth(int(col), ToPixelsX(column.width < 0 ? defaultColWidth : column.width));
}

void FlexGrid::SetRedraw(bool redraw)
{
    if (redraw_ == redraw) return;
    redraw_ = redraw;
    if (!redraw) return;
    // Updates come back on before the sync, so that the repaints it asks for are not swallowed.
    if (screenHeld_) {
        screenHeld_ = false;
        setUpdatesEnabled(true);
    }
    // A redraw lock under which nothing changed (one grid following the
    // other's current row) costs no rebuild of the view.
    if (changedUnseen_) viewStale_ = true;
    changedUnseen_ = false;
    // Without a stale view the current cell may still have moved under the lock, which SyncCurrent
    // shows by repainting only the rows concerned.
    if (viewStale_)
        SyncView();
    else
        SyncCurrent();
}

// While Redraw is off the screen is held from the first change of rows or
// cells on, so that it never shows them half changed. A redraw lock under
// which nothing changed holds nothing, and costs no repaint of the view.
void FlexGrid::HoldScreen()
{
    if (screenHeld_) return;
    screenHeld_ = true;
    setUpdatesEnabled(false);
}

// An inch has 1440 twips, so at 96 dpi a pixel is 15 twips. The division drops the remainder: 1000
// twips become 66 pixels, and those come back as 990 twips. The dpi is kept at 1 or more to avoid
// a division by zero.
long FlexGrid::ToTwipsX(int pixels) const { return long(pixels) * 1440 / std::max(1, logicalDpiX()); }
long FlexGrid::ToTwipsY(int pixels) const { return long(pixels) * 1440 / std::max(1, logicalDpiY()); }
int FlexGrid::ToPixelsX(long twips) const { return int(twips * std::max(1, logicalDpiX()) / 1440); }
int FlexGrid::ToPixelsY(long twips) const { return int(twips * std::max(1, logicalDpiY()) / 1440); }

// ---- size and rows ------------------------------------------------------

void FlexGrid::SetRows(long count)
{
    data_.SetRows(count);
    // The current row is pulled back to the last one left; with no rows at all that gives -1.
    if (row_ >= count || rowSel_ >= count) Select(std::min(row_, count - 1), col_);
}

void FlexGrid::SetCols(long count)
{
    data_.SetCols(count);
    if (col_ >= count) Select(row_, std::max(0L, count - 1));
}

void FlexGrid::SetFixedRows(long count)
{
    data_.SetFixedRows(count);
    // Leads to a refresh, in which SyncView shows the header only when there is at least one fixed
    // row.
    data_.rowsChanged();
}

long FlexGrid::AddItem(std::string_view text, long index) { return data_.AddItem(text, index); }

void FlexGrid::RemoveItem(long row)
{
    // The edit is cancelled while its row still exists, so its text cannot land in the row that
    // moves up into the same number.
    if (IsEditing() && editRow_ == row) FinishEditing(true);
    data_.RemoveItem(row);
    // Removing the last row leaves the current one a step past the end; in an emptied grid it
    // becomes -1.
    if (row_ >= Rows()) row_ = Rows() - 1;
    if (rowSel_ >= Rows()) rowSel_ = Rows() - 1;
}

long FlexGrid::RowHeight(long row) const
{
    long height = data_.RowHeight(row);
    return height >= 0 ? height : ToTwipsY(verticalHeader()->defaultSectionSize());
}

void FlexGrid::SetRowHeight(long row, long twips)
{
    data_.SetRowHeight(row, twips);
    int viewRow = model_->ViewRow(row);
    // A stale view takes the height from the data in its next sync.
    if (viewRow >= 0 && !viewStale_) setRowHeight(viewRow, ToPixelsY(twips));
}

// ---- outline --------------------------------------------------------------

void FlexGrid::SetOutlineCol(long col)
{
    outlineCol_ = col;
    // Column -1 tells the delegate that no outline is drawn, while outlineCol_ keeps the chosen
    // column for when the bar is switched on again.
    delegate_->outlineCol = outlineBar_ == outlineBarNone ? -1 : outlineCol_;
}

void FlexGrid::SetOutlineBar(int bar)
{
    outlineBar_ = bar;
    SetOutlineCol(outlineCol_);
}

void FlexGrid::SetIsCollapsed(long row, int state)
{
    // Any state other than expanded counts as collapsed.
    int wanted = state == outlineExpanded ? outlineExpanded : outlineCollapsed;
    // A row that is no node, or a node already in the wanted state, raises no events.
    if (!data_.IsSubtotal(row) || data_.IsCollapsed(row) == wanted) {
        data_.SetIsCollapsed(row, wanted);
        return;
    }
    bool cancel = false;
    if (On.BeforeCollapse) On.BeforeCollapse(row, wanted, cancel);
    if (cancel) return;
    // The state changes between the two events, so a cancel in BeforeCollapse leaves the data
    // untouched.
    data_.SetIsCollapsed(row, wanted);
    // The current cell may not stay on a row that went out of sight.
    if (wanted == outlineCollapsed && row_ > row && row_ < data_.SubtreeEnd(row)) MoveTo(row, col_, false);
    if (On.AfterCollapse) On.AfterCollapse(row, wanted);
}

std::optional<FlexNode> FlexGrid::GetNode(std::string_view key) const
{
    long row = data_.GetNode(key);
    if (row < 0) return std::nullopt;
    return FlexNode{row};
}

// ---- columns --------------------------------------------------------------

long FlexGrid::ColWidth(long col) const
{
    long width = data_.Column(col).width;
    return width < 0 ? defaultColWidth : width;
}

void FlexGrid::SetColWidth(long col, long twips)
{
    data_.Column(col).width = twips;
    if (!viewStale_) ApplyColumn(col);
}

void FlexGrid::SetColHidden(long col, bool hidden)
{
    data_.Column(col).hidden = hidden;
    if (!viewStale_) ApplyColumn(col);
}

void FlexGrid::SetColFormat(long col, const std::string& format)
{
    data_.Column(col).format = format;
    // The format touches no single cell, hence -1 for both. Going through the callback also lets
    // the change wait while Redraw is off.
    data_.cellChanged(-1, -1);
}

void FlexGrid::SetColAlignment(long col, int alignment)
{
    data_.Column(col).alignment = alignment;
    data_.cellChanged(-1, -1);
}

void FlexGrid::SetColComboList(long col, const std::string& list)
{
    data_.Column(col).comboList = list;
    data_.cellChanged(-1, -1);
}

void FlexGrid::SetColPosition(long col, long position)
{
    if (col == col_) col_ = position;
    data_.MoveColumn(col, position);
}

void FlexGrid::AutoSize(long col1, long col2)
{
    // The sizes are measured in the view, so it must first hold the current rows and columns.
    SyncView();
    // The default col2 of -1 means just col1.
    if (col2 < col1) col2 = col1;
    if (autoSizeRows_) {
        resizeRowsToContents();
        // Measured heights go back into the data, or the next sync would not know them. The column
        // arguments play no part in this mode.
        for (int viewRow = 0; viewRow < model_->rowCount(); ++viewRow)
            data_.SetRowHeight(model_->GridRow(viewRow), ToTwipsY(rowHeight(viewRow)));
        return;
    }
    for (long col = std::max(0L, col1); col <= col2 && col < Cols(); ++col) {
        resizeColumnToContents(int(col));
        // Stored for the same reason: ApplyColumn sets the width from the data at each sync.
        data_.Column(col).width = ToTwipsX(columnWidth(int(col)));
    }
}

void FlexGrid::SetWordWrap(bool on)
{
    wordWrap_ = on;
    setWordWrap(on);
}

void FlexGrid::SetAllowUserResizing(int mode)
{
    allowUserResizing_ = mode;
    horizontalHeader()->setSectionResizeMode(mode == 0 ? QHeaderView::Fixed : QHeaderView::Interactive);
}

void FlexGrid::SetExplorerBar(int mode)
{
    explorerBar_ = mode;
    // Only the bit with value 2 counts: modes 2 and 3 let the user move columns, 0 and 1 do not.
    horizontalHeader()->setSectionsMovable(mode & 2);
}

void FlexGrid::ColumnResized(int col, int, int newSize)
{
    if (viewStale_ || !data_.IsCol(col) || data_.Column(col).hidden) return;
    long twips = ToTwipsX(newSize);
    // A width of 1000 twips is shown as 66 pixels at 96 dpi and reported back as 990; the
    // difference of 10 is within one pixel, so the stored 1000 stays and no event is raised.
    if (std::abs(twips - ColWidth(col)) <= 15) return;  // our own rounding
    data_.Column(col).width = twips;
    if (On.AfterUserResize) On.AfterUserResize(-1, col);
}

// The user drags a header: the column moves in the grid itself, and the
// header goes back to showing the columns in their own order.
void FlexGrid::ColumnMoved(int logical, int oldVisual, int newVisual)
{
    if (viewStale_) return;
    QHeaderView* header = horizontalHeader();
    // Moving the section back would otherwise raise sectionMoved and enter this method again.
    QSignalBlocker block(header);
    header->moveSection(newVisual, oldVisual);
    SetColPosition(logical, newVisual);
    // A refresh that is due is done now, before the host hears of the move.
    SyncView();
    if (On.AfterMoveColumn) On.AfterMoveColumn(logical, newVisual);
}

// ---- look -------------------------------------------------------------------

void FlexGrid::SetBackColor(Colour colour)
{
    data_.backColor = colour;
    viewport()->update();
}

void FlexGrid::SetForeColor(Colour colour)
{
    data_.foreColor = colour;
    viewport()->update();
}

Colour FlexGrid::BackColorSel() const { return model_->backColorSel; }
void FlexGrid::SetBackColorSel(Colour colour)
{
    model_->backColorSel = colour;
    viewport()->update();
}
Colour FlexGrid::ForeColorSel() const { return model_->foreColorSel; }
void FlexGrid::SetForeColorSel(Colour colour)
{
    model_->foreColorSel = colour;
    viewport()->update();
}

void FlexGrid::SetBackColorAlternate(Colour colour)
{
    backColorAlternate_ = colour;
    model_->backColorAlternate = colour;
    // An alternate colour equal to the back colour switches the striping off.
    model_->alternate = colour != data_.backColor;
    viewport()->update();
}

}  // namespace flex

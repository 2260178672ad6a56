// Grid: creation, hosting, design settings, layout, keys and the cell grid's
// own settings passed through.
#include "grid/Grid.h"

#include "QebCntrl/PropertyBag.h"
#include "frame/Guard.h"
#include "frame/clsINI.h"
#include "grid/GridSteps.h"
#include "platform/ado/Recordset.h"
#include "platform/flexgrid/FlexKeys.h"

#include <QCoreApplication>

#include <QKeyEvent>
#include <QToolBar>

using GridSteps::Quietly;

namespace {

constexpr long kToolbarTwips = 330;
// Three equal parts of 240, one to a byte, make 15790320, a light grey that is the same whichever
// end of the number holds red.
constexpr flex::Colour kAlternateRows = 240 + 256 * 240 + 65536 * 240;

// A design setting under its name as written, or in lower case as the
// windows' designs hold them.
ado::Variant ReadSetting(const QebCntrl::PropertyBag& bag, const std::string& name, const ado::Variant& fallback)
{
    if (bag.Contains(name)) return bag.ReadProperty(name, fallback);
    return bag.ReadProperty(QString::fromStdString(name).toLower().toStdString(), fallback);
}

}  // namespace

// The order matters: the buttons need the tool bar, and CreateDefaults makes columns_ and
// selections_ before the relays are connected and the design setters run.
Grid::Grid(QWidget* parent) : QWidget(parent)
{
    vsGrid_ = new flex::FlexGrid(this);
    vsGrid_->setObjectName("vsGrid");
    tlbTools_ = new QToolBar(this);
    tlbTools_->setOrientation(Qt::Vertical);
    tlbTools_->setIconSize(QSize(16, 16));
    tlbTools_->hide();
    buttons_ = std::make_unique<GridButtons>(*tlbTools_);
    buttons_->clicked = [this](GridButton& button) {
        if (On.ToolClick) On.ToolClick(button);
    };
    vsGrid_->installEventFilter(this);
    CreateDefaults();
    ConnectRelays();
    DesignDefaults();
}

Grid::~Grid()
{
    // The host may be gone: nothing is raised any more.
    On = GridEvents();
    PropertyChanged = nullptr;
    // The recordset is still held here when Terminate was not called or bNoCloseInTerminate kept
    // it; it must drop this listener before the grid's memory goes.
    if (mrsData_) mrsData_->RemoveListener(this);
    mrsData_ = nullptr;
    if (selections_) {
        selections_->Selected = nullptr;
        selections_->Unselected = nullptr;
        selections_->Changed = nullptr;
    }
    // The cell grid is a child widget, deleted by QWidget's destructor after this class's own
    // members are gone, so a handler left in it could run on destroyed members.
    vsGrid_->On = flex::FlexGridEvents();
}

void Grid::CreateDefaults()
{
    SetUpdating(true);
    Quietly([&] { vsGrid_->SetAllowUserResizing(1); });
    Quietly([&] { vsGrid_->SetExplorerBar(7); });
    // The rows follow the scroll box while the user drags it.
    Quietly([&] { vsGrid_->SetScrollTrack(true); });
    Quietly([&] { vsGrid_->SetBackColorAlternate(kAlternateRows); });
    Quietly([&] { vsGrid_->SetFixedCols(0); });
    Quietly([&] { vsGrid_->SetRows(1); });
    columns_ = std::make_shared<clsColumns>();
    selections_ = std::make_unique<clsSelections>();
    selections_->SetGrid(this);
    ConnectSelections();
    focussed_ = false;
    SetSelecting(false);
    SetUpdating(false);
}

// A grid made in code starts as a window's design without settings would
// read, except that it is unbound: every window's design stores data mode 0.
void Grid::DesignDefaults()
{
    // Apart from the data mode, these values match the fallbacks in ReadProperties and the
    // defaults in WriteProperties; a changed default belongs in all three places.
    SetEditeable(true);
    canSelect_ = false;
    SetDataMode(flex::dataFree);
    toolbarAppearance_ = 0;
    toolbarStyle_ = 1;
    SetToolbarVisibility(tvFocused);
}

// ---- hosting -----------------------------------------------------------------

void Grid::Init()
{
    Quietly([&] { id_ = clsINI::GridID(*this); });
    Quietly([&] { LoadColumns(); });
    Quietly([&] { InitTools(); });
}

void Grid::Terminate()
{
    // Raised before anything is let go, so the handler still gets the recordset with the row and
    // column being left; row -1 and an empty key stand for no next cell.
    Quietly([&] {
        if (On.RowColChange) On.RowColChange(mrsData_, -1, {}, currentRow_, currentColKey_, rcEnd);
    });
    if (!columnsReleased_) {
        // The flag is set before the work, so a second Terminate, even one called from a handler
        // below, skips this block; selectionsReleased_ does the same for the selections.
        columnsReleased_ = true;
        Quietly([&] {
            if (vsGrid_->DataMode() != flex::dataFree) vsGrid_->SetDataSource(nullptr);
        });
        Quietly([&] { SaveColumns(); });
        if (mrsData_ && !bNoCloseInTerminate) {
            mrsData_->RemoveListener(this);
            mrsData_ = nullptr;
        }
        images_.SetImageList(nullptr);
    }
    if (!selectionsReleased_) {
        selectionsReleased_ = true;
        Quietly([&] { selections_->Clear(); });
    }
}

// ---- design settings -------------------------------------------------------------

void Grid::ReadProperties(const QebCntrl::PropertyBag& bag)
{
    Guard guard("Grid.UserControl_ReadProperties");
    guard.Run([&] { SetEditeable(ReadSetting(bag, "Editeable", true).ToBool()); });
    guard.Run([&] { canSelect_ = ReadSetting(bag, "CanSelect", false).ToBool(); });
    guard.Run([&] { columns_->SetPropertyBag(clsColumn::cmFull, ReadSetting(bag, "Columns", "").ToText()); });
    guard.Run([&] { SetDataMode(long(ReadSetting(bag, "DataMode", 1).ToLong())); });
    guard.Run([&] { SetToolbarVisibility(long(ReadSetting(bag, "ToolbarVisibility", 2).ToLong())); });
    guard.Run([&] { SetToolbarAppearance(long(ReadSetting(bag, "ToolbarAppearance", 0).ToLong())); });
    guard.Run([&] { SetToolbarStyle(long(ReadSetting(bag, "ToolbarStyle", 1).ToLong())); });
    guard.Run([&] { SetScrollTips(ReadSetting(bag, "ScrollTips", false).ToBool()); });
    // This comes last because it applies the column definitions read above to the cell grid, by
    // then under the data mode just set.
    guard.Run([&] { RefreshColumns(); });
}

void Grid::WriteProperties(QebCntrl::PropertyBag& bag) const
{
    Guard guard("Grid.UserControl_WriteProperties");
    guard.Run([&] { bag.WriteProperty("Editeable", Editeable(), true); });
    guard.Run([&] { bag.WriteProperty("CanSelect", canSelect_, false); });
    guard.Run([&] { bag.WriteProperty("Columns", columns_->PropertyBag(clsColumn::cmFull), ""); });
    guard.Run([&] { bag.WriteProperty("DataMode", dataMode_, 1); });
    guard.Run([&] { bag.WriteProperty("ToolbarStyle", toolbarStyle_, 1); });
    guard.Run([&] { bag.WriteProperty("ToolbarAppearance", toolbarAppearance_, 0); });
    guard.Run([&] { bag.WriteProperty("ToolbarVisibility", toolbarVisibility_, 2); });
    guard.Run([&] { bag.WriteProperty("ScrollTips", ScrollTips(), false); });
}

void Grid::Changed(const char* property)
{
    if (PropertyChanged) PropertyChanged(property);
}

// ---- layout ------------------------------------------------------------------------

void Grid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControl();
}

// With a tool bar the cell grid leaves a strip at the left edge for it, also
// while the tool bar is hidden (shown only while focused).
void Grid::LayoutControl()
{
    const QRect inner = contentsRect();
    if (toolbarVisibility_ != tvNever) {
        // The wider of the two counts. At 15 twips to a pixel the constant makes 330 / 15 = 22
        // pixels: a tool bar that asks for 18 gets 22, one that asks for 30 gets 30.
        const int strip = std::max(vsGrid_->ToPixelsX(kToolbarTwips), tlbTools_->sizeHint().width());
        // The width stops at 0 in a very narrow control: 15 pixels less a strip of 22 would
        // otherwise give -7.
        vsGrid_->setGeometry(inner.left() + strip, inner.top(), std::max(0, inner.width() - strip), inner.height());
        tlbTools_->setGeometry(inner.left(), inner.top(), strip, inner.height());
    } else {
        vsGrid_->setGeometry(inner);
    }
}

// ---- keys --------------------------------------------------------------------------

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vsGrid_ && event->type() == QEvent::KeyPress) return PreviewKey(*static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// Insert and Delete reach the host's "New" and "Delete" buttons; the keypad's
// decimal key types a comma. Nothing of this while a cell is edited.
bool Grid::PreviewKey(QKeyEvent& event)
{
    // False passes the key on untouched, so during an edit Insert and Delete press no host button.
    if (editing_) return false;
    const int keyCode = flex::FlexKeys::KeyCode(event);
    // Insert and Delete are not taken here: after the click the method runs on to return false, so
    // the cell grid gets the key as well.
    if (keyCode == 45) ClickTool("New");
    if (keyCode == 46) ClickTool("Delete");
    if (keyCode != 110) return false;
    QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, event.modifiers() & ~Qt::KeypadModifier, ",");
    // With the filter off, the comma goes straight to the cell grid and not through PreviewKey
    // again. sendEvent returns only after delivery, so the filter can go back at once and the
    // event can live on the stack.
    vsGrid_->removeEventFilter(this);
    QCoreApplication::sendEvent(vsGrid_, &comma);
    vsGrid_->installEventFilter(this);
    return true;
}

void Grid::ClickTool(const char* key)
{
    Quietly([&] {
        if (GridButton* button = buttons_->Item(std::string(key)); button && On.ToolClick) On.ToolClick(*button);
    });
}

// ---- the cell grid's own settings ------------------------------------------------

void Grid::SetRow(long row)
{
    ShowAddedRows();
    Quietly([&] { vsGrid_->SetRow(row); });
}
void Grid::SetCol(long col) { Quietly([&] { vsGrid_->SetCol(col); }); }

void Grid::SetRows(long rows)
{
    if (vsGrid_->DataMode() != flex::dataFree) return;
    Quietly([&] { vsGrid_->SetRows(rows); });
}

void Grid::SetCols(long cols)
{
    if (vsGrid_->DataMode() != flex::dataFree) return;
    Quietly([&] { vsGrid_->SetCols(cols); });
}

void Grid::SetFixedRows(long rows) { Quietly([&] { vsGrid_->SetFixedRows(rows); }); }
void Grid::SetFixedCols(long cols) { Quietly([&] { vsGrid_->SetFixedCols(cols); }); }

std::string Grid::RowData(long row) const
{
    const ado::Variant data = RowDataValue(row);
    // Empty, Null and Missing all become the empty text, as does a row out of range; a caller that
    // must tell Null from Empty needs RowDataValue.
    if (data.IsEmpty() || data.IsNull() || data.IsMissing()) return {};
    std::string text;
    Quietly([&] { text = data.ToText(); });
    return text;
}

ado::Variant Grid::RowDataValue(long row) const
{
    if (row < 0 || row >= Rows()) return {};
    ado::Variant data;
    Quietly([&] { data = vsGrid_->RowData(row); });
    return data;
}

void Grid::SetRowData(long row, const ado::Variant& data)
{
    if (row >= 0 && row < Rows()) Quietly([&] { vsGrid_->SetRowData(row, data); });
}

long Grid::RowOutlineLevel(long row) const
{
    if (row < 0 || row >= Rows()) return -1;
    long level = -1;
    // Levels go through short here and in SetRowOutlineLevel, so they must fit sixteen bits: 70000
    // would become 70000 - 65536 = 4464.
    Quietly([&] { level = short(vsGrid_->RowOutlineLevel(row)); });
    return level;
}

void Grid::SetRowOutlineLevel(long row, long level)
{
    if (row >= 0 && row < Rows()) Quietly([&] { vsGrid_->SetRowOutlineLevel(row, short(level)); });
}

bool Grid::IsSubtotal(long row) const { return row >= 0 && row < Rows() && vsGrid_->IsSubtotal(row); }

void Grid::SetIsSubtotal(long row, bool node)
{
    if (row >= 0 && row < Rows()) Quietly([&] { vsGrid_->SetIsSubtotal(row, node); });
}

bool Grid::RowHidden(long row) const { return row >= 0 && row < Rows() && vsGrid_->RowHidden(row); }

void Grid::SetRowHidden(long row, bool hidden)
{
    if (row >= 0 && row < Rows()) Quietly([&] { vsGrid_->SetRowHidden(row, hidden); });
}

bool Grid::ColHidden(long col) const
{
    if (col < 0 || col >= Cols()) return false;
    // At 9 twips a column counts as hidden even with its hidden flag off; at 10 the flag alone
    // decides.
    return vsGrid_->ColWidth(col) < 10 || vsGrid_->ColHidden(col);
}

void Grid::SetColHidden(long col, bool hidden)
{
    if (col >= 0 && col < Cols()) Quietly([&] { vsGrid_->SetColHidden(col, hidden); });
}

std::string Grid::ColKey(long col) const
{
    if (col < 0 || col >= Cols()) return {};
    return vsGrid_->ColKey(col);
}

int Grid::IsCollapsed(long row) const
{
    return row >= 0 && row < Rows() ? vsGrid_->IsCollapsed(row) : flex::outlineExpanded;
}

void Grid::SetIsCollapsed(long row, int state)
{
    ShowAddedRows();
    if (row >= 0 && row < Rows()) Quietly([&] { vsGrid_->SetIsCollapsed(row, state); });
}

long Grid::FindRow(std::string_view data) const
{
    auto node = vsGrid_->GetNode(data);
    // A hit in the fixed rows counts as no hit: with one fixed row, a node on row 0 gives -1 and a
    // node on row 1 gives 1.
    return node && node->Row >= FixedRows() ? node->Row : -1;
}

void Grid::OutlineState(long row, int state, bool bChildren)
{
    // Without this test, row -1 would read as level -1, and with bChildren the loop below would
    // start at row 0 and take rows of level 0 and deeper for its subtree.
    if (row < 0 || row >= Rows()) return;
    SetIsCollapsed(row, state);
    if (!bChildren) return;
    const long level = RowOutlineLevel(row);
    // The subtree is the run of deeper rows straight after the node. With levels 1, 2, 3, 2, 1 and
    // the first row as the node, the next three rows are set and the last one, level 1 again, ends
    // the loop.
    for (long next = row + 1; next < Rows() && RowOutlineLevel(next) > level; ++next) SetIsCollapsed(next, state);
}

void Grid::SetFocussed(bool focussed)
{
    // The flag is set before setFocus, which can deliver focus events during the call, so handlers
    // already read the new state. Passing false clears only the flag and leaves the keyboard focus
    // where it is.
    focussed_ = focussed;
    if (focussed) vsGrid_->setFocus(Qt::OtherFocusReason);
}

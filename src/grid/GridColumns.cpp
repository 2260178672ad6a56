// Grid: the column definitions applied to the cell grid, the layout loaded
// from and offered to the host, hyperlink cells and ranges of selected rows.
#include "grid/Grid.h"

#include "frame/Guard.h"
#include "grid/GridSteps.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QPainter>

using GridSteps::Quietly;

namespace {

constexpr int kLongVarBinary = 205;

// The small picture at the top right of a lit hyperlink cell.
const QImage& LinkPicture()
{
    static const QImage picture = [] {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(0, 0, 204), 2));
        painter.drawLine(4, 12, 12, 4);
        painter.drawLine(7, 4, 12, 4);
        painter.drawLine(12, 4, 12, 9);
        return image;
    }();
    return picture;
}

}  // namespace

void Grid::RefreshColumns()
{
    SetUpdating(true);
    if (mrsData_)
        Quietly([&] { BoundColumns(); });
    else
        Quietly([&] { UnboundColumns(); });
    Quietly([&] { HeaderBold(focussed_); });
    SetUpdating(false);
}

// Defined columns stand in position order at the left, the columns of fields
// without a definition (hidden) after them; a definition without a field
// gets a column of its own.
void Grid::BoundColumns()
{
    ado::Recordset& rs = *mrsData_;
    long n = 0;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        ado::Field& field = rs.Fields(i);
        if (int(field.Type()) == kLongVarBinary) continue;
        const std::string name = field.Name();
        long col = vsGrid_->ColIndex(name);
        if (col < 0) col = n;
        auto definition = columns_->Item(name);
        SetColumn(col, definition.get(), name);
        ++n;
    }
    for (long position = 1; position <= columns_->Count(); ++position) {
        auto definition = columns_->Item(columns_->ColByPosition(position));
        if (!definition) throw std::out_of_range("Grid.RefreshColumns: position without a column");
        const std::string key = definition->DataField;
        if (vsGrid_->ColIndex(key) < 0) {
            vsGrid_->SetCols(vsGrid_->Cols() + 1);
            SetColumn(vsGrid_->Cols() - 1, definition.get(), key);
        }
        vsGrid_->SetColPosition(vsGrid_->ColIndex(key), definition->Position - 1);
    }
}

void Grid::UnboundColumns()
{
    const long count = columns_->Count();
    vsGrid_->SetCols(count);
    for (long position = 1; position <= count; ++position) {
        const long index = columns_->ColByPosition(position);
        if (index < 1 || index > count) continue;
        auto definition = columns_->Item(index);
        SetColumn(position - 1, definition.get(), definition->DataField);
    }
}

// Every setting on its own: one the cell grid refuses leaves the others.
void Grid::SetColumn(long col, const clsColumn* definition, const std::string& key)
{
    flex::FlexGrid& g = *vsGrid_;
    if (!definition) {
        Quietly([&] { g.SetColHidden(col, true); });
        Quietly([&] { g.SetColKey(col, key); });
        return;
    }
    Quietly([&] { g.SetColKey(col, key); });
    Quietly([&] { g.SetColWidth(col, definition->Width); });
    Quietly([&] { g.SetColHidden(col, definition->Hidden); });
    Quietly([&] { g.SetColFormat(col, definition->ColFormat); });
    Quietly([&] { g.SetColAlignment(col, int(definition->ColAlignment)); });
    if (g.DataMode() == flex::dataFree) Quietly([&] { g.SetColDataType(col, int(definition->ColDataType)); });
    if (g.FixedRows() >= 1) Quietly([&] { g.SetTextMatrix(0, col, definition->Caption); });
    if (definition->Checkbox && g.FixedRows() < g.Rows() && g.DataMode() == flex::dataFree)
        Quietly([&] { g.SetCell(flex::cellChecked, g.FixedRows(), col, g.Rows() - 1, col, 2); });
    Quietly([&] {
        g.SetColComboList(col, !definition->ComboList.empty() ? definition->ComboList
                               : definition->Button            ? std::string("...")
                                                               : std::string());
    });
}

clsColumns::ColumnPtr Grid::GetColumn(long col) const
{
    clsColumns::ColumnPtr definition;
    Quietly([&] {
        if (col >= 0 && col < vsGrid_->Cols()) definition = columns_->Item(vsGrid_->ColKey(col));
    });
    return definition;
}

void Grid::HeaderBold(bool bold)
{
    if (vsGrid_->FixedRows() > 0 && vsGrid_->Cols() > 0)
        vsGrid_->SetCell(flex::cellBold, 0, 0, 0, vsGrid_->Cols() - 1, bold);
}

void Grid::SetColumns(std::shared_ptr<clsColumns> columns)
{
    if (!columns) return;
    columns_ = std::move(columns);
    RefreshColumns();
    Changed("Columns");
}

void Grid::SetColumnDefinitions(const std::string& layout)
{
    if (!layout.empty()) Quietly([&] { columns_->SetPropertyBag(clsColumn::cmShort, layout); });
    Quietly([&] { RefreshColumns(); });
    columns_->ColumnChanged = false;
    Changed("Columns");
}

void Grid::LoadColumns()
{
    Guard guard("Grid.LoadColumns");
    std::string layout;
    guard.Run([&] {
        if (On.ColumnsLoad) On.ColumnsLoad(layout);
    });
    guard.Run([&] {
        if (!layout.empty()) columns_->SetPropertyBag(clsColumn::cmShort, layout);
    });
    guard.Run([&] { RefreshColumns(); });
    guard.Run([&] { columns_->ColumnChanged = false; });
}

void Grid::SaveColumns()
{
    Guard guard("Grid.SaveColumns");
    if (!columns_->ColumnChanged) return;
    guard.Run([&] {
        if (On.ColumnsSave) On.ColumnsSave(columns_->PropertyBag(clsColumn::cmShort));
    });
    guard.Run([&] { columns_->ColumnChanged = false; });
}

// The link look (a picture at the top right, italic and underlined) on a
// data cell with text in a hyperlink column, or off again.
void Grid::SetHyperlink(long row, long col, bool show)
{
    linkShown_ = false;
    flex::FlexGrid& g = *vsGrid_;
    if (row < g.FixedRows() || row >= g.Rows() || col < g.FixedCols() || col >= g.Cols()) return;
    Guard guard("Grid.SetHyperlink");
    guard.Run([&] {
        const std::string key = g.ColKey(col);
        if (g.Cell(flex::cellTextDisplay, row, col).ToText().empty()) return;
        auto definition = columns_->Item(key);
        if (!definition || !definition->Hyperlink) return;
        g.SetCellPicture(row, col, show ? LinkPicture() : QImage());
        g.SetCell(flex::cellPictureAlignment, row, col, flex::alignRightTop);
        g.SetCell(flex::cellItalic, row, col, show);
        g.SetCell(flex::cellUnderline, row, col, show);
        linkShown_ = show;
    });
}

// The selection's change is announced once, after the last row: a Shift
// click over a thousand rows recounts and repaints once. A range takes the
// rows it shows, as a tree view does: the rows under a folded row are out
// of sight, and a command on the selection would take them unseen (counted,
// copied, deleted). One row asked for by itself is taken as it is.
void Grid::SelectRows(int flags, long fromRow, long toRow)
{
    SetUpdating(true);
    clsSelections::Batch batch(*selections_);
    Quietly([&] {
        if (fromRow <= 0) fromRow = toRow;
        if (toRow <= 0) toRow = fromRow;
        const long step = toRow >= fromRow ? 1 : -1;
        const bool range = fromRow != toRow;
        for (long row = fromRow;; row += step) {
            if (range && vsGrid_->RowHidden(row)) {
                if (row == toRow) break;
                continue;
            }
            bool cancel = false;
            if (On.BeforeSelect) On.BeforeSelect(row, cancel);
            if (!cancel) {
                if ((flags & 2) && selections_->Exists(row))
                    selections_->Remove(row);
                else
                    selections_->add(row);
            }
            if (row == toRow) break;
        }
    });
    SetUpdating(false);
}

/*
 * Answers a Qt view's requests from a FlexGridData, with rows_ turning view rows into grid rows.
 * Cell requests arrive through data or multiData, are resolved once by CellAt and answered role by
 * role in RoleData; headings skip that path and come straight from grid row 0. The selection and
 * colour fields are read at the moment of each request, so changing one shows only when the view
 * asks again. Once the data's set of shown rows or its columns change, Refresh must run before
 * view positions match the data again.
 */
#include "platform/flexgrid/FlexGridModel.h"

#include "platform/flexgrid/FlexComboList.h"
#include "platform/flexgrid/FlexNumberText.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include <algorithm>

namespace flex {

namespace {

// Codes 0 to 8 run down the three vertical places, column by column: 7 is right (6 and up) and, as
// 7 % 3 is 1, centred vertically. A code outside that range is the general alignment, which
// depends on `number`.
Qt::Alignment ToQtAlignment(int alignment, bool number)
{
    if (alignment < 0 || alignment > 8) alignment = number ? alignRightCenter : alignLeftCenter;
    Qt::Alignment horizontal = alignment < 3 ? Qt::AlignLeft : alignment < 6 ? Qt::AlignHCenter : Qt::AlignRight;
    int vertical = alignment % 3;
    return horizontal | (vertical == 0 ? Qt::AlignTop : vertical == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
}

}  // namespace

// A yes/no cell as the data layer and the program write it: "True" or "-1"
// (any non-zero number) is yes; "False", "0" and an empty cell are no.
bool FlexGridModel::IsTrueText(std::string_view text)
{
    if (text.empty()) return false;
    if (QString::fromUtf8(text.data(), qsizetype(text.size())).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    // Text that does not parse as a number leaves no value here and counts as no.
    const auto number = FlexNumberText::Parse(text);
    return number && *number != 0;
}

bool FlexGridModel::ShowsTextAsCheck(long row, long col) const
{
    if (row < data_.FixedRows() || !data_.IsRow(row) || !data_.IsCol(col)) return false;
    const CellStyle* style = data_.Style(row, col);
    // A style whose `checked` is not 0 has a box of its own, which RoleData shows instead of the
    // one made from the text.
    return (!style || style->checked == 0) && data_.Column(col).dataType == dataTypeBoolean &&
           (cellsFromRecords || !data_.TextView(row, col).empty());
}

FlexGridModel::FlexGridModel(FlexGridData& data, QObject* parent) : QAbstractTableModel(parent), data_(data)
{
    Refresh();
}

QColor FlexGridModel::ToQColor(Colour colour)
{
    auto value = std::uint32_t(colour);
    // With the top bit set, the low byte picks a palette colour, read afresh on each call so that
    // it follows the application's palette.
    if (value & 0x80000000u) {
        QPalette palette = QApplication::palette();
        switch (value & 0xFFu) {
        case 5: return palette.color(QPalette::Base);
        case 8: return palette.color(QPalette::Text);
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 15: return palette.color(QPalette::Button);
        case 18: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
        }
    }
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void FlexGridModel::Refresh()
{
    beginResetModel();
    // Both copies change between the begin and end of the reset, as rowCount and columnCount
    // answer from them and the view drops its old indexes only through the reset.
    rows_ = data_.ShownRows();
    cols_ = int(data_.Cols());
    endResetModel();
}

void FlexGridModel::CellChanged(long row, long col)
{
    // An empty model has no valid index for dataChanged to name.
    if (rows_.empty() || cols_ == 0) return;
    if (row < 0) {
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, cols_ - 1));
        return;
    }
    int viewRow = ViewRow(row);
    // Fixed rows are shown by headerData, so the whole header is announced whatever `col` is. This
    // stands before the test of viewRow, which would end the call for a row missing from rows_.
    if (row < data_.FixedRows()) {
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        return;
    }
    if (viewRow < 0) return;
    if (col < 0 || col >= cols_)
        emit dataChanged(index(viewRow, 0), index(viewRow, cols_ - 1));
    else
        emit dataChanged(index(viewRow, int(col)), index(viewRow, int(col)));
}

long FlexGridModel::GridRow(int viewRow) const
{
    return viewRow >= 0 && viewRow < int(rows_.size()) ? rows_[std::size_t(viewRow)] : -1;
}

// The binary search needs rows_ in ascending order. With rows_ 1, 2, 5, grid row 5 gives 2 and the
// hidden row 3 gives -1.
int FlexGridModel::ViewRow(long gridRow) const
{
    auto found = std::lower_bound(rows_.begin(), rows_.end(), gridRow);
    return found != rows_.end() && *found == gridRow ? int(found - rows_.begin()) : -1;
}

// With rows_ 1, 2, 5, 6, the range 3 to 5 gives {2, 2}, and 3 to 4, where nothing shows, gives {2,
// 1}.
std::pair<int, int> FlexGridModel::ViewRows(long first, long last) const
{
    const auto from = std::lower_bound(rows_.begin(), rows_.end(), first);
    const auto to = std::upper_bound(from, rows_.end(), last);
    return {int(from - rows_.begin()), int(to - rows_.begin()) - 1};
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

bool FlexGridModel::IsInSelection(long row, long col) const
{
    if (row < 0) return false;
    if (selectionMode == selectionListBox) return data_.IsRow(row) && data_.IsSelected(row);
    // The selection may reach either way from the current cell: currentRow 5 with rowSel 2 covers
    // rows 2 to 5.
    bool inRows = row >= std::min(currentRow, rowSel) && row <= std::max(currentRow, rowSel);
    bool inCols = col >= std::min(currentCol, colSel) && col <= std::max(currentCol, colSel);
    // Whole-row and whole-column selections return here, before the current cell is left out, so
    // it is coloured with the rest.
    if (selectionMode == selectionByRow) return inRows;
    if (selectionMode == selectionByColumn) return inCols;
    // The current cell alone is no selection: it shows by its frame.
    if (row == currentRow && col == currentCol) return false;
    return inRows && inCols;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    const Cell cell = CellAt(index);
    return cell.row < 0 ? QVariant() : RoleData(cell, role);
}

// A painted cell asks for all its roles at once: the cell is looked up once.
void FlexGridModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    const Cell cell = CellAt(index);
    for (QModelRoleData& roleData : roleDataSpan)
        roleData.setData(cell.row < 0 ? QVariant() : RoleData(cell, roleData.role()));
}

FlexGridModel::Cell FlexGridModel::CellAt(const QModelIndex& index) const
{
    const long row = GridRow(index.row());
    const long col = index.column();
    // rows_ may lag behind the data until the next Refresh, so the row is checked against the data
    // too. The default Cell, with row -1, makes the callers answer with an empty value.
    if (row < 0 || !data_.IsRow(row) || !data_.IsCol(col)) return {};
    return {row, col, index.row(), data_.Style(row, col)};
}

QVariant FlexGridModel::RoleData(const Cell& cell, int role) const
{
    const long row = cell.row, col = cell.col;
    const CellStyle* style = cell.style;
    switch (role) {
    case Qt::DisplayRole: {
        const FlexColumn& column = data_.Column(col);
        // Body cells of a yes/no column give no text; their value shows through CheckStateRole.
        if (column.dataType == dataTypeBoolean && row >= data_.FixedRows()) return QString();
        const std::string_view text = data_.TextView(row, col);
        // A combo list goes before the column's format: the stored text is looked up in the list,
        // and the format is not applied.
        const std::string shown = column.comboList.empty() ? FlexNumberText::Format(text, column.format)
                                                           : FlexComboList(column.comboList).Display(text);
        return QString::fromStdString(shown);
    }
    case Qt::TextAlignmentRole: {
        // A cell's own alignment wins over the column's unless it is negative.
        const int alignment = style && style->alignment >= 0 ? style->alignment : data_.Column(col).alignment;
        // Only the general alignment depends on whether the text is a number.
        const bool general = alignment < 0 || alignment > 8;
        const bool number = general && FlexNumberText::Parse(data_.TextView(row, col)).has_value();
        return QVariant::fromValue(ToQtAlignment(alignment, number));
    }
    case Qt::BackgroundRole:
        // The first match wins: selection, the cell's own colour, the alternate stripe, then the
        // grid's colour.
        if (IsInSelection(row, col)) return ToQColor(backColorSel);
        if (style && style->backColor) return ToQColor(*style->backColor);
        // Stripes count view rows, so they stay regular around hidden rows: of shown grid rows 1,
        // 2, 5 only row 2 is striped.
        if (alternate && cell.viewRow % 2 == 1) return ToQColor(backColorAlternate);
        return ToQColor(data_.backColor);
    case Qt::ForegroundRole:
        if (IsInSelection(row, col)) return ToQColor(foreColorSel);
        return ToQColor(style && style->foreColor ? *style->foreColor : data_.foreColor);
    case Qt::FontRole: {
        // Without a style the view keeps its own font. With one, family and size are set only
        // where the style gives them, but the four flags are set regardless, an unset one as off.
        if (!style) return {};
        QFont font;
        if (!style->fontName.empty()) font.setFamily(QString::fromStdString(style->fontName));
        if (style->fontSize > 0) font.setPointSizeF(style->fontSize);
        font.setBold(style->bold.value_or(false));
        font.setItalic(style->italic.value_or(false));
        font.setUnderline(style->underline.value_or(false));
        font.setStrikeOut(style->strikethru.value_or(false));
        return font;
    }
    case Qt::CheckStateRole:
        if (ShowsTextAsCheck(row, col))
            return IsTrueText(data_.TextView(row, col)) ? Qt::Checked : Qt::Unchecked;
        if (!style || style->checked == 0) return {};
        // A box of the cell's own is ticked only for 1; any other non-zero value shows it
        // unticked.
        return style->checked == 1 ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        if (!style || style->picture.isNull()) return {};
        return style->picture;
    default: return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || data_.FixedRows() < 1 || !data_.IsCol(section)) return {};
    const CellStyle* style = data_.Style(0, section);
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(data_.TextMatrix(0, section));
    case Qt::FontRole: {
        QFont font;
        font.setBold(style && style->bold.value_or(false));
        return font;
    }
    case Qt::BackgroundRole:
        if (style && style->backColor) return ToQColor(*style->backColor);
        return {};
    default: return {};
    }
}

}  // namespace flex

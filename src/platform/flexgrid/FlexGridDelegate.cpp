#include "platform/flexgrid/FlexGridDelegate.h"

#include "platform/flexgrid/FlexGridModel.h"

#include <QPainter>

namespace flex {

FlexGridDelegate::FlexGridDelegate(FlexGridData& data, std::function<long(int)> gridRow, QObject* parent)
    : QStyledItemDelegate(parent), data_(data), gridRow_(std::move(gridRow))
{
}

QRect FlexGridDelegate::ButtonRect(const QRect& cell, int level)
{
    int size = 9;
    return QRect(cell.left() + 2 + level * indent, cell.center().y() - size / 2, size, size);
}

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    long row = gridRow_(index.row());
    const CellStyle* style = data_.IsRow(row) && data_.IsCol(index.column()) ? data_.Style(row, index.column()) : nullptr;
    if (style && style->floodPercent != 0) {
        QRect bar = option.rect;
        bar.setWidth(option.rect.width() * std::min(100, std::abs(style->floodPercent)) / 100);
        painter->fillRect(bar, FlexGridModel::ToQColor(style->floodColor));
    }
    if (index.column() != outlineCol || !data_.IsRow(row)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    int level = std::max(0, data_.RowOutlineLevel(row));
    QStyleOptionViewItem shifted = option;
    shifted.rect.setLeft(option.rect.left() + (level + 1) * indent);
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    QStyledItemDelegate::paint(painter, shifted, index);
    if (!data_.IsSubtotal(row) || !data_.HasChildren(row)) return;
    QRect box = ButtonRect(option.rect, level);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawRect(box);
    painter->drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
    if (data_.IsCollapsed(row) == outlineCollapsed)
        painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    painter->restore();
}

}  // namespace flex

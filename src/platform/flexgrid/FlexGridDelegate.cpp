/*
 * Paints grid cells that need more than Qt's standard item painting: a partial colour bar behind
 * the text, or an outline column with indentation and fold buttons. The view's row is first mapped
 * to a grid row, whose style and outline state then decide what is drawn. Other cells go straight
 * to the base delegate.
 */
#include "platform/flexgrid/FlexGridDelegate.h"

#include "platform/flexgrid/FlexGridModel.h"

#include <QApplication>
#include <QPainter>

namespace flex {

FlexGridDelegate::FlexGridDelegate(FlexGridData& data, std::function<long(int)> gridRow, QObject* parent)
    : QStyledItemDelegate(parent), data_(data), gridRow_(std::move(gridRow))
{
}

// The odd size leaves a middle pixel, so the strokes drawn through the centre sit evenly.
QRect FlexGridDelegate::ButtonRect(const QRect& cell, int level)
{
    int size = 9;
    return QRect(cell.left() + 2 + level * indent, cell.center().y() - size / 2, size, size);
}

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    long row = gridRow_(index.row());
    // Style is asked only for a row and column inside the grid; otherwise the cell counts as
    // unstyled.
    const CellStyle* style = data_.IsRow(row) && data_.IsCol(index.column()) ? data_.Style(row, index.column()) : nullptr;
    const bool flooded = style && style->floodPercent != 0;
    const bool outline = index.column() == outlineCol && data_.IsRow(row);
    if (!flooded && !outline) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The background first, then the flood bar, then the text over both:
    // the cell's own paint would fill its background over the bar.
    const QColor background = index.data(Qt::BackgroundRole).value<QColor>();
    if (background.isValid()) painter->fillRect(option.rect, background);
    if (flooded) {
        QRect bar = option.rect;
        // The sign is ignored and the share capped: in a cell 80 wide, 25 or -25 gives 20, and 150
        // gives 80.
        bar.setWidth(option.rect.width() * std::min(100, std::abs(style->floodPercent)) / 100);
        painter->fillRect(bar, FlexGridModel::ToQColor(style->floodColor));
    }
    const int level = outline ? std::max(0, data_.RowOutlineLevel(row)) : 0;
    QStyleOptionViewItem text = option;
    // One extra step keeps the button's place free even at level 0, so texts of one level align
    // with or without a button.
    if (outline) text.rect.setLeft(option.rect.left() + (level + 1) * indent);
    PaintOverBackground(painter, text, index);
    if (!outline || !data_.IsSubtotal(row) || !data_.HasChildren(row)) return;
    QRect box = ButtonRect(option.rect, level);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawRect(box);
    painter->drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
    // The upright stroke turns the minus into a plus.
    if (data_.IsCollapsed(row) == outlineCollapsed)
        painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    painter->restore();
}

// The cell's own paint (selection, text, check mark) without its background.
void FlexGridDelegate::PaintOverBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Must follow initStyleOption, which fills this brush from the model.
    cell.backgroundBrush = Qt::NoBrush;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

}  // namespace flex

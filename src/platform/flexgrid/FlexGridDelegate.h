#pragma once
// Paints a grid cell: the model's text, colours and picture, and in the
// outline column the tree: the text indented by the row's outline level and,
// for a node with children, a box with "+" (collapsed) or "-" (expanded)
// that a click opens or closes. A flood bar fills part of a cell with a
// colour from its left edge.

#include "platform/flexgrid/FlexGridData.h"

#include <QStyledItemDelegate>

#include <functional>

namespace flex {

class FlexGridDelegate : public QStyledItemDelegate {
public:
    FlexGridDelegate(FlexGridData& data, std::function<long(int)> gridRow, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int indent = 14;  // pixels per outline level
    long outlineCol = -1;              // -1: no tree drawn
    // The box of a node in a cell rectangle, at the row's outline level.
    static QRect ButtonRect(const QRect& cell, int level);

private:
    void PaintOverBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    FlexGridData& data_;
    std::function<long(int)> gridRow_;
};

}  // namespace flex

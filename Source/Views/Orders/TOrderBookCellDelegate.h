#pragma once
// Draws the special cells of an order book grid: the tick boxes of the
// check columns and the push buttons (caption and picture) of the button
// columns. Text cells are drawn as the grid draws them.
#include <QStyledItemDelegate>

class TOrderBookCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

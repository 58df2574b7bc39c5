#pragma once
// Paints the price list's cells straight from its model: a busy list
// repaints every visible cell many times a second, and the style's generic
// item painting (a dozen role look-ups and a styled panel per cell) would
// cost several times more. The row or flash background, the text with a
// bid's or ask's arrow, in the cell's colour. Editors stay the standard ones.
#include <QStyledItemDelegate>

class TmultiPriceModel;

class TmultiPriceDelegate : public QStyledItemDelegate
{
public:
    TmultiPriceDelegate(TmultiPriceModel *model, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TmultiPriceModel *m_model;
};

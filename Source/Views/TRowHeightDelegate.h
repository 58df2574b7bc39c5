#pragma once
// Grid rows as high as the font asks: the font size × 1.75, rounded up.
// The grids of the monitors, the announcement history and the position
// monitor share this measure.
//
// Main thread only.
#include <QStyledItemDelegate>

class QAbstractItemView;
class QFont;

// Ceil(|size| × 1.75) of a font, in the font's own unit (points, or pixels
// for a font that has only a pixel size).
int GridRowHeight(const QFont &font);

// A delegate whose rows are GridRowHeight of the font each cell is drawn
// with, so the rows follow the view's font whenever it changes.
class TRowHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Gives the view a delegate of this kind, owned by the view.
    static void Install(QAbstractItemView *view);
};

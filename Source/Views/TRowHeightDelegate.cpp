/*
 * Derives a grid row's height from the cell's font and lets the item delegate report it in place
 * of the style's own height.
 */
#include "Source/Views/TRowHeightDelegate.h"

#include <QAbstractItemView>
#include <QFont>

#include <cmath>

int GridRowHeight(const QFont &font)
{
    // Qt reports a point size of -1 for a font set in pixels. A 9 point font gives 15.75, so 16.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : double(font.pixelSize());
    return int(std::ceil(std::fabs(size) * 1.75));
}

QSize TRowHeightDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (const int height = GridRowHeight(option.font); height > 0)
        size.setHeight(height);
    return size;
}

void TRowHeightDelegate::Install(QAbstractItemView *view)
{
    if (view)
        view->setItemDelegate(new TRowHeightDelegate(view));
}

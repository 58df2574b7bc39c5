/*
 * Builds a dragged node's data as QTreeWidget does, then marks it with this tree as the drag's
 * source.
 */
#include "Source/Views/Market/TPriceTreeView.h"

#include "tickpanes/TDragSource.h"

#include <QMimeData>

TPriceTreeView::TPriceTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
}

QMimeData *TPriceTreeView::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    QMimeData *data = QTreeWidget::mimeData(items);
    if (data)
        TDragSource::Mark(*data, const_cast<TPriceTreeView *>(this));
    return data;
}

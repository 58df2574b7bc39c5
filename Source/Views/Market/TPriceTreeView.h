#pragma once
// The product tree's tree: a drag of a node carries the tree as its source,
// so that a price list it is dropped on finds the node (the tree's selected
// node) even when the drag's own source is not known.
#include <QTreeWidget>

class TPriceTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TPriceTreeView(QWidget *parent = nullptr);

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
};

#pragma once
// The order book's grid: the rows of its model (TOrderBookGridModel) as a
// tree under a header of columns, one row height for every row.
//
// Where each row stands is worked out from counts the rows keep themselves
// (how many rows a row and its open rows take, and how many its earlier
// siblings take), and only a row whose rows changed is counted again. A
// busy book adds sub-order and trade rows under open orders and moves
// orders to their sorted places at every repaint; a grid that placed every
// open row again after each such change would spend its time there, with
// ten thousand orders shown, rather than on the rows on screen.
//
// It answers what the order book view asks of a tree grid (open and close
// rows, hide rows, the row below, where a row is drawn and which row is
// at a point) and draws the tree's branches in the order number's column.
#include <QAbstractItemView>

#include <cstdint>
#include <functional>

class QHeaderView;
class QPainter;
struct TOrderBookNode;
class TOrderBookGridModel;

class TOrderBookGrid : public QAbstractItemView
{
    Q_OBJECT
public:
    explicit TOrderBookGrid(QWidget *parent = nullptr);
    ~TOrderBookGrid() override;

    // Only a TOrderBookGridModel's rows are shown.
    void setModel(QAbstractItemModel *model) override;
    QHeaderView *header() const { return m_header; }

    // --- the tree
    bool isExpanded(const QModelIndex &index) const;
    void setExpanded(const QModelIndex &index, bool expanded);
    void expand(const QModelIndex &index) { setExpanded(index, true); }
    void collapse(const QModelIndex &index) { setExpanded(index, false); }
    // Every row that can hold rows, open or closed; neither says so per row.
    void expandAll();
    void collapseAll();
    // The row and the rows under it down to depth levels (-1: all).
    void expandRecursively(const QModelIndex &index, int depth = -1);
    bool isRowHidden(int row, const QModelIndex &parent) const;
    void setRowHidden(int row, const QModelIndex &parent, bool hide);
    // The next and previous row on screen order (hidden rows and rows
    // under closed ones skipped); invalid past either end.
    QModelIndex indexBelow(const QModelIndex &index) const;
    QModelIndex indexAbove(const QModelIndex &index) const;
    // The column (logical) that holds the branches; -1: the first shown.
    int treePosition() const;
    void setTreePosition(int logicalIndex) { m_treePosition = logicalIndex; viewport()->update(); }
    int indentation() const { return m_indentation; }
    void setIndentation(int width);
    bool rootIsDecorated() const { return m_rootDecorated; }
    void setRootIsDecorated(bool decorated);
    // Every row is one height: the grid is built for it.
    bool uniformRowHeights() const { return true; }
    void setUniformRowHeights(bool) {}
    bool expandsOnDoubleClick() const { return m_expandsOnDoubleClick; }
    void setExpandsOnDoubleClick(bool expands) { m_expandsOnDoubleClick = expands; }
    // The height of every row: the first row's tallest cell, worked out
    // again after a reset, a change of font, style or columns, or when told.
    int RowHeight() const;
    // The delegate's row height changed.
    void RowHeightChanged();
    // How many rows are on screen order in all (rows under closed rows not).
    int ShownRowCount() const;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;
    void reset() override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    int sizeHintForColumn(int column) const override;
    void selectAll() override;

signals:
    void expanded(const QModelIndex &index);
    void collapsed(const QModelIndex &index);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

private:
    // The grid's state of a row, brought up to the current reset first.
    TOrderBookNode *Synced(TOrderBookNode *node) const;
    TOrderBookNode *Root() const;
    // The row's count of rows (itself and its open rows), counted again
    // when stale; its children's counts and places with it.
    int Fresh(TOrderBookNode *node) const;
    // The row's rows changed: it and every row above it count again.
    void MarkStale(TOrderBookNode *node) const;
    // Every row counts again (a change that names no rows).
    void MarkAllStale();
    // The row at a place on screen order (0 the first), or none.
    TOrderBookNode *RowAt(int place) const;
    // The row's place on screen order, -1 when not shown.
    int PlaceOf(const TOrderBookNode *node) const;
    TOrderBookNode *Below(const TOrderBookNode *node) const;
    TOrderBookNode *Above(const TOrderBookNode *node) const;
    int Depth(const TOrderBookNode *node) const;
    bool HasRows(const TOrderBookNode *node) const;
    bool CanOpen(const TOrderBookNode *node) const;
    QModelIndex IndexOf(const TOrderBookNode *node, int column = 0) const;
    TOrderBookNode *NodeAt(const QModelIndex &index) const;
    // The first place shown at the top.
    int TopPlace() const;
    int RowsPerPage() const;
    // The width the branches take before a row's cell in the tree column.
    int IndentOf(const TOrderBookNode *node) const;
    // Where the branch of the row at the point is, when it is on one.
    bool OnBranch(const TOrderBookNode *node, const QPoint &point) const;
    void DrawRow(QPainter &painter, const QStyleOptionViewItem &base, TOrderBookNode *node, int top,
                 const QRect &area) const;
    void DrawBranches(QPainter &painter, const QRect &rect, const TOrderBookNode *node) const;
    void ForEachRow(TOrderBookNode *node, const std::function<void(TOrderBookNode *)> &visit);
    // Selects the rows from one place on screen order to another, columns
    // left to right, one range per run of siblings.
    void SelectPlaces(int from, int to, int left, int right, QItemSelectionModel::SelectionFlags command);

    QHeaderView *m_header = nullptr;
    TOrderBookGridModel *m_model = nullptr;
    // Rows whose reset mark differs hold the state of an earlier tree: they
    // read as closed, shown and stale.
    uint16_t m_reset = 1;
    int m_treePosition = -1;
    int m_indentation = 20;
    bool m_rootDecorated = true;
    bool m_expandsOnDoubleClick = true;
    mutable int m_rowHeight = 0;
    bool m_inGeometries = false;
};

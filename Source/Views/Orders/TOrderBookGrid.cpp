/*
 * Shows a tree of TOrderBookNode rows that all have one height, keeping row counts in the nodes
 * instead of a flat list of rows. GridRows tells how many rows a node takes and GridBefore how
 * many its earlier siblings take, so RowAt finds a row by binary search and PlaceOf finds a place
 * by climbing to the root. A change marks the node and its ancestors stale and schedules a layout;
 * Fresh then recounts the stale branches, and updateGeometries sets the scroll bars. The vertical
 * bar counts rows, not pixels. Below and Above read the counts as they stand, so the counts must
 * be made fresh before either is called.
 */
#include "Source/Views/Orders/TOrderBookGrid.h"

#include "Source/Views/Orders/TOrderBookGridModel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace {

// The children the views know of: rows still waiting at either end are not
// shown yet.
size_t FirstKnown(const TOrderBookNode *node)
{
    return size_t(node->WaitFront);
}

// One past the last known child. With 10 children, WaitFront 2 and WaitBack 3, the known ones are
// at 2 to 6, and the model's row 0 is child 2.
size_t EndKnown(const TOrderBookNode *node)
{
    return node->Children.size() - size_t(node->WaitBack);
}

// Rounds down, also for points above the grid.
int FloorDiv(int value, int by)
{
    // Plain division rounds toward zero, which would put a point just above the grid into the
    // first row. With a height of 20, -1 gives -1 and -21 gives -2. The divisor must be positive.
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

// Rows come and go under a busy book at every repaint, and each change
// moves the scroll bar's range by a few rows out of thousands: the bar is
// drawn again only when what it shows changes (where its handle stands,
// or whether it is at either end).
//
// The scroll area lays its children out again only when a bar comes or
// goes (its range turns empty or not): Qt's own layout after every change
// of range raises both bars, which repaints them both, and a busy book
// changes the range at nearly every repaint.
class TRowsScrollBar : public QScrollBar
{
public:
    TRowsScrollBar(Qt::Orientation orientation, QAbstractScrollArea *area)
        : QScrollBar(orientation, area), m_area(area), m_hasRange(minimum() < maximum())
    {
    }
    // Leaves the area's layouts to the bar: the area's own answer to a
    // change of range is the layout above. Harmless where Qt names its
    // answer otherwise (the bars then repaint as before).
    static void TakeLayouts(QAbstractScrollArea *area)
    {
        for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            QObject::disconnect(bar, SIGNAL(rangeChanged(int, int)), area, SLOT(_q_showOrHideScrollBars()));
    }

protected:
    void sliderChange(SliderChange change) override
    {
        // Stands before the early return below, since the area must lay out again even when the
        // bar itself looks the same.
        if (change == SliderRangeChange && (minimum() < maximum()) != m_hasRange) {
            m_hasRange = minimum() < maximum();
            // Posted and not sent, so the layout runs after the range change has finished instead
            // of in the middle of it.
            if (m_area)
                QCoreApplication::postEvent(m_area, new QEvent(QEvent::LayoutRequest));
        }
        // Skips the base class's repaint; the slider's value and range are already stored by then.
        // Until the first paint there are no looks to compare with, so the change goes through.
        if (m_drawn && Looks() == m_drawnLooks)
            return;
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent *event) override
    {
        // Taken at paint time, so later changes are compared with what is really on screen and not
        // with the last change that was skipped.
        m_drawnLooks = Looks();
        m_drawn = true;
        QScrollBar::paintEvent(event);
    }

private:
    // The handle is compared in whole pixels: a range growing from 5000 to 5003 rows usually
    // leaves it in place. The two ends are kept apart, because value 0 and value 1 can give the
    // same rectangle while a style may draw the bar differently at its end.
    struct TLooks {
        QRect Handle;
        bool AtStart = false;
        bool AtEnd = false;
        bool operator==(const TLooks &) const = default;
    };
    TLooks Looks() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum()};
    }

    QPointer<QAbstractScrollArea> m_area;
    bool m_hasRange;
    TLooks m_drawnLooks;
    bool m_drawn = false;
};

} // namespace

TOrderBookGrid::TOrderBookGrid(QWidget *parent) : QAbstractItemView(parent)
{
    // Both bars must be in place before TakeLayouts: installing a bar is what makes the area's
    // connection that TakeLayouts cuts.
    setVerticalScrollBar(new TRowsScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new TRowsScrollBar(Qt::Horizontal, this));
    TRowsScrollBar::TakeLayouts(this);
    m_header = new QHeaderView(Qt::Horizontal, this);
    m_header->setSectionsMovable(true);
    m_header->setFirstSectionMovable(false);
    m_header->setStretchLastSection(true);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_indentation = style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, this);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // A new width changes the header's length and with it the horizontal range; a moved section
    // changes neither, so the next handler just repaints.
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(m_header, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
    connect(m_header, &QHeaderView::sectionCountChanged, this, [this] {
        // The row height is the tallest cell over all shown columns, so another set of columns
        // means measuring again.
        m_rowHeight = 0;
        scheduleDelayedItemsLayout();
    });
    connect(m_header, &QHeaderView::geometriesChanged, this, [this] { updateGeometries(); });
}

TOrderBookGrid::~TOrderBookGrid()
{
    // The base class hides the header as it closes the grid, after this
    // class is gone: nothing of the header or the model reaches it then.
    disconnect(m_header, nullptr, this, nullptr);
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
}

void TOrderBookGrid::setModel(QAbstractItemModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    // A model of another class leaves m_model null, and the grid then shows no rows.
    m_model = qobject_cast<TOrderBookGridModel *>(model);
    // A new mark makes Synced treat the state in all nodes as out of date, including nodes that an
    // earlier use of the model left marked.
    if (++m_reset == 0)
        m_reset = 1;
    m_rowHeight = 0;
    if (m_model) {
        // Before the views' own handlers: the rows whose children changed
        // count again, and only those.
        connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] {
            // An empty list means the change is not tied to certain parents, so the whole tree is
            // counted again.
            if (m_model->m_layoutParents.empty()) {
                MarkAllStale();
                return;
            }
            for (TOrderBookNode *parent : m_model->m_layoutParents)
                MarkStale(parent);
        });
        connect(m_model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &from, int, int, const QModelIndex &to) {
                    // Both ends of a move count again, as one loses rows and the other gains them.
                    // An invalid index stands for the root.
                    MarkStale(from.isValid() ? NodeAt(from) : m_model->Root());
                    MarkStale(to.isValid() ? NodeAt(to) : m_model->Root());
                });
    }
    // Comes after the connections above: Qt calls slots in the order they were connected, so the
    // counts are marked before the base class reacts.
    QAbstractItemView::setModel(model);
    m_header->setModel(model);
}

// --- the rows' counts

TOrderBookNode *TOrderBookGrid::Synced(TOrderBookNode *node) const
{
    // A node with an older mark gets the state of a new row on first touch: closed, not hidden,
    // not counted. A reset is therefore one counter step and no walk of the tree. Code that reads
    // a Grid field must have been through here for that node since the last reset, directly or by
    // way of Fresh.
    if (node->GridReset != m_reset) {
        node->GridReset = m_reset;
        // The root has no row to click on, so it starts open; closed, it would hide the whole
        // tree.
        node->GridOpen = node->Parent == nullptr;
        node->GridHidden = false;
        node->GridStale = true;
        node->GridRows = 0;
        node->GridBefore = 0;
    }
    return node;
}

TOrderBookNode *TOrderBookGrid::Root() const
{
    return m_model ? Synced(m_model->Root()) : nullptr;
}

// Returns the rows a node takes, its own included. Take an open group with order A closed and
// order B open over three trades: A takes 1 and B takes 4, their GridBefore are 0 and 1, and the
// group takes 6.
int TOrderBookGrid::Fresh(TOrderBookNode *node) const
{
    Synced(node);
    // A fresh node can be trusted without looking below it, because MarkStale marks all ancestors
    // of a changed row. Marking a node without its ancestors would leave old counts in use.
    if (!node->GridStale)
        return node->GridRows;
    // The root row itself is not shown.
    const int own = node->Parent ? 1 : 0;
    int rows = 0;
    if (!node->GridHidden) {
        rows = own;
        // Below a closed or hidden row nothing is visited. Its children keep their stale marks and
        // are counted when the row opens or shows again.
        if (node->GridOpen) {
            const size_t end = EndKnown(node);
            for (size_t i = FirstKnown(node); i < end; ++i) {
                TOrderBookNode *child = node->Children[i].get();
                const int childRows = Fresh(child);
                // Counted from the parent's first child, without the parent's own row; RowAt and
                // PlaceOf add or take off that row themselves.
                child->GridBefore = rows - own;
                rows += childRows;
            }
        }
    }
    node->GridRows = rows;
    node->GridStale = false;
    return rows;
}

// Goes all the way up and does not stop at a node that is already stale. A null node is a no-op,
// so callers may pass on what NodeAt gave them.
void TOrderBookGrid::MarkStale(TOrderBookNode *node) const
{
    for (; node; node = node->Parent)
        Synced(node)->GridStale = true;
}

// The visitor is empty because ForEachRow marks each node it passes.
void TOrderBookGrid::MarkAllStale()
{
    if (m_model)
        ForEachRow(m_model->Root(), [](TOrderBookNode *) {});
}

// Reaches closed and hidden rows too, parents before children. The root is marked but not given to
// the visitor, so visitors cannot close it.
void TOrderBookGrid::ForEachRow(TOrderBookNode *node, const std::function<void(TOrderBookNode *)> &visit)
{
    Synced(node)->GridStale = true;
    if (node->Parent)
        visit(node);
    const size_t end = EndKnown(node);
    for (size_t i = FirstKnown(node); i < end; ++i)
        ForEachRow(node->Children[i].get(), visit);
}

// Runs a waiting layout first, so the count and the scroll bars belong to the same state of the
// tree.
int TOrderBookGrid::ShownRowCount() const
{
    const_cast<TOrderBookGrid *>(this)->executeDelayedItemsLayout();
    TOrderBookNode *root = Root();
    return root ? Fresh(root) : 0;
}

// Finds the row at a place counted from 0 over all shown rows. In the group of six rows, place 3
// takes off the group's row and leaves 2; B starts at 1, which leaves 1; taking off B's row leaves
// 0, the first trade.
TOrderBookNode *TOrderBookGrid::RowAt(int place) const
{
    TOrderBookNode *node = Root();
    if (!node || place < 0 || place >= Fresh(node))
        return nullptr;
    for (;;) {
        // The last child whose earlier siblings take no more rows than the
        // place: the place is in its rows.
        const auto &children = node->Children;
        const size_t first = FirstKnown(node);
        size_t low = first, high = EndKnown(node);
        // GridBefore never falls from one child to the next. A hidden child has the same value as
        // the sibling after it, and taking the last match skips the hidden one.
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            if (children[middle]->GridBefore <= place)
                low = middle + 1;
            else
                high = middle;
        }
        if (low == first)
            return nullptr;
        TOrderBookNode *child = children[low - 1].get();
        place -= child->GridBefore;
        if (place == 0)
            return child;
        if (place >= child->GridRows)
            return nullptr;
        // Takes off the child's own row, so the place counts from its first child in the next
        // round.
        place -= 1;
        node = child;
    }
}

// The reverse of RowAt, or -1 when the row is not shown. For the first trade under B it adds 0 +
// 1, then 1 + 1, then 0 at the group, whose parent is the root: place 3.
int TOrderBookGrid::PlaceOf(const TOrderBookNode *node) const
{
    TOrderBookNode *root = Root();
    if (!node || !root || node == root)
        return -1;
    // The GridBefore values read on the way up are right only after the whole tree has been
    // counted.
    Fresh(root);
    int place = 0;
    for (const TOrderBookNode *at = node; at->Parent; at = at->Parent) {
        TOrderBookNode *parent = Synced(at->Parent);
        // One closed or hidden row on the path is enough to keep the node off the screen, however
        // far up it is.
        if (parent->GridHidden || !parent->GridOpen || Synced(const_cast<TOrderBookNode *>(at))->GridHidden)
            return -1;
        // Row() counts waiting siblings too, so it is compared with the known range before the
        // place is believed.
        const size_t row = size_t(at->Row());
        if (row < FirstKnown(parent) || row >= EndKnown(parent))
            return -1;
        place += at->GridBefore + (parent->Parent ? 1 : 0);
    }
    return place;
}

// Next row on screen order: the first child that takes rows, else the next such sibling of the
// node or of its nearest ancestor that has one. Null after the last row. Stepping this way saves a
// new search from the root for each painted row.
TOrderBookNode *TOrderBookGrid::Below(const TOrderBookNode *node) const
{
    if (node->GridOpen && !node->GridHidden) {
        const size_t end = EndKnown(node);
        for (size_t i = FirstKnown(node); i < end; ++i)
            if (node->Children[i]->GridRows > 0)
                return node->Children[i].get();
    }
    for (const TOrderBookNode *at = node; at->Parent; at = at->Parent) {
        const TOrderBookNode *parent = at->Parent;
        const size_t end = EndKnown(parent);
        for (size_t i = size_t(at->Row()) + 1; i < end; ++i)
            if (parent->Children[i]->GridRows > 0)
                return parent->Children[i].get();
    }
    return nullptr;
}

// Previous row on screen order: the deepest last row under the nearest earlier sibling that takes
// rows, else the parent. The first row of the grid gives null, since the root has no row.
TOrderBookNode *TOrderBookGrid::Above(const TOrderBookNode *node) const
{
    const TOrderBookNode *parent = node->Parent;
    if (!parent)
        return nullptr;
    const size_t first = FirstKnown(parent);
    for (size_t i = size_t(node->Row()); i > first; --i) {
        TOrderBookNode *before = parent->Children[i - 1].get();
        if (before->GridRows == 0)
            continue;
        // The last row shown under it.
        for (;;) {
            TOrderBookNode *last = nullptr;
            if (before->GridOpen)
                for (size_t j = EndKnown(before); j > FirstKnown(before) && !last; --j)
                    if (before->Children[j - 1]->GridRows > 0)
                        last = before->Children[j - 1].get();
            // Nothing shown below this row, so it is itself the last one.
            if (!last)
                return before;
            before = last;
        }
    }
    return parent->Parent ? const_cast<TOrderBookNode *>(parent) : nullptr;
}

// Top rows have depth 0, as the root is not counted.
int TOrderBookGrid::Depth(const TOrderBookNode *node) const
{
    int depth = 0;
    for (const TOrderBookNode *at = node->Parent; at && at->Parent; at = at->Parent)
        ++depth;
    return depth;
}

// Counts known children even when all are hidden, so a row can have a branch to click and still
// show nothing below it.
bool TOrderBookGrid::HasRows(const TOrderBookNode *node) const
{
    return EndKnown(node) > FirstKnown(node);
}

bool TOrderBookGrid::CanOpen(const TOrderBookNode *node) const
{
    // As the model says of the row (trade rows never hold rows).
    return m_model && !(m_model->flags(IndexOf(node)) & Qt::ItemNeverHasChildren);
}

QModelIndex TOrderBookGrid::IndexOf(const TOrderBookNode *node, int column) const
{
    return m_model ? m_model->MakeIndex(node, column) : QModelIndex();
}

TOrderBookNode *TOrderBookGrid::NodeAt(const QModelIndex &index) const
{
    // An index of another model is refused before its inner pointer is read as a node.
    return index.model() == m_model ? TOrderBookGridModel::NodeOf(index) : nullptr;
}

// --- the tree

bool TOrderBookGrid::isExpanded(const QModelIndex &index) const
{
    TOrderBookNode *node = NodeAt(index.siblingAtColumn(0));
    return node && Synced(node)->GridOpen;
}

void TOrderBookGrid::setExpanded(const QModelIndex &index, bool open)
{
    TOrderBookNode *node = NodeAt(index.siblingAtColumn(0));
    // Nothing to do means no signal either. Opening is refused for rows that cannot hold children;
    // closing is not.
    if (!node || Synced(node)->GridOpen == open || (open && !CanOpen(node)))
        return;
    const QPersistentModelIndex kept(index.siblingAtColumn(0));
    // State and stale marks are set before the signals go out, so a handler that asks isExpanded
    // or for a row count gets the new answer.
    node->GridOpen = open;
    MarkStale(node);
    scheduleDelayedItemsLayout();
    viewport()->update();
    if (open)
        emit expanded(kept);
    else
        emit collapsed(kept);
}

void TOrderBookGrid::expandAll()
{
    if (!m_model)
        return;
    // Opens the rows known now and sends no expanded signals. Rows that come later start closed
    // through Synced.
    ForEachRow(m_model->Root(), [this](TOrderBookNode *node) {
        if (CanOpen(node))
            node->GridOpen = true;
    });
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void TOrderBookGrid::collapseAll()
{
    if (!m_model)
        return;
    // The root is not visited and stays open, so the top rows remain. No collapsed signals are
    // sent.
    ForEachRow(m_model->Root(), [](TOrderBookNode *node) { node->GridOpen = false; });
    scheduleDelayedItemsLayout();
    viewport()->update();
}

// A negative depth means no limit. Depth 0 opens the row alone and depth 1 its children as well.
// An invalid index starts at the root as level 0, so depth 1 then opens the top rows.
void TOrderBookGrid::expandRecursively(const QModelIndex &index, int depth)
{
    TOrderBookNode *node = index.isValid() ? NodeAt(index.siblingAtColumn(0)) : (m_model ? m_model->Root() : nullptr);
    if (!node)
        return;
    const std::function<void(TOrderBookNode *, int)> open = [&](TOrderBookNode *row, int level) {
        Synced(row)->GridStale = true;
        if (row->Parent && CanOpen(row))
            row->GridOpen = true;
        if (depth >= 0 && level >= depth)
            return;
        const size_t end = EndKnown(row);
        for (size_t i = FirstKnown(row); i < end; ++i)
            open(row->Children[i].get(), level + 1);
    };
    open(node, 0);
    // The walk marks downward; this marks the ancestors, without which Fresh would stop above the
    // change.
    MarkStale(node);
    scheduleDelayedItemsLayout();
    viewport()->update();
}

bool TOrderBookGrid::isRowHidden(int row, const QModelIndex &parent) const
{
    TOrderBookNode *owner = parent.isValid() ? NodeAt(parent.siblingAtColumn(0)) : (m_model ? m_model->Root() : nullptr);
    // The row is the model's number, counted from the first known child. With WaitFront 2, row 0
    // reads child 2. Rows outside the known range read as not hidden.
    if (!owner || row < 0 || size_t(row) >= EndKnown(owner) - FirstKnown(owner))
        return false;
    return Synced(owner->Children[FirstKnown(owner) + size_t(row)].get())->GridHidden;
}

void TOrderBookGrid::setRowHidden(int row, const QModelIndex &parent, bool hide)
{
    TOrderBookNode *owner = parent.isValid() ? NodeAt(parent.siblingAtColumn(0)) : (m_model ? m_model->Root() : nullptr);
    if (!owner || row < 0 || size_t(row) >= EndKnown(owner) - FirstKnown(owner))
        return;
    TOrderBookNode *node = Synced(owner->Children[FirstKnown(owner) + size_t(row)].get());
    if (node->GridHidden == hide)
        return;
    // The open state is left alone, so a row shown again comes back with its children as they
    // were.
    node->GridHidden = hide;
    MarkStale(node);
    scheduleDelayedItemsLayout();
    viewport()->update();
}

QModelIndex TOrderBookGrid::indexBelow(const QModelIndex &index) const
{
    const TOrderBookNode *node = NodeAt(index);
    // PlaceOf does two jobs: it refuses rows that are not on screen order, and it makes the counts
    // fresh for Below.
    if (!node || PlaceOf(node) < 0)
        return {};
    const TOrderBookNode *below = Below(node);
    return below ? IndexOf(below, index.column()) : QModelIndex();
}

QModelIndex TOrderBookGrid::indexAbove(const QModelIndex &index) const
{
    const TOrderBookNode *node = NodeAt(index);
    if (!node || PlaceOf(node) < 0)
        return {};
    const TOrderBookNode *above = Above(node);
    return above ? IndexOf(above, index.column()) : QModelIndex();
}

int TOrderBookGrid::treePosition() const
{
    return m_treePosition;
}

void TOrderBookGrid::setIndentation(int width)
{
    m_indentation = std::max(0, width);
    viewport()->update();
}

void TOrderBookGrid::setRootIsDecorated(bool decorated)
{
    m_rootDecorated = decorated;
    viewport()->update();
}

// --- places on screen

int TOrderBookGrid::RowHeight() const
{
    // Zero means not measured yet. Measuring asks the delegate once per column, too much for each
    // repaint, so the result is kept until columns, font, style or model change.
    if (m_rowHeight > 0)
        return m_rowHeight;
    // Every row is as high as the first: the tallest of its cells.
    QStyleOptionViewItem option;
    const_cast<TOrderBookGrid *>(this)->initViewItemOption(&option);
    int height = 0;
    TOrderBookNode *root = Root();
    if (root && HasRows(root) && itemDelegate()) {
        const TOrderBookNode *first = root->Children[FirstKnown(root)].get();
        for (int column = 0; column < m_header->count(); ++column)
            if (!m_header->isSectionHidden(column))
                height = std::max(height, itemDelegate()->sizeHint(option, IndexOf(first, column)).height());
    }
    // An empty grid gets a guess from the font, which is not kept, so the first real row is still
    // measured. The result is at least 1, as other methods divide by it.
    if (height <= 0)
        return std::max(1, fontMetrics().height() + 2);
    m_rowHeight = height;
    return height;
}

int TOrderBookGrid::TopPlace() const
{
    // The bar's value is the place of the top row, so the first row on screen is never cut off at
    // the top.
    return verticalScrollBar()->value();
}

int TOrderBookGrid::RowsPerPage() const
{
    // Counts whole rows: 610 pixels at 20 each are 30, and the half row at the bottom is left out.
    // At least 1, so paging moves even in a tiny view.
    return std::max(1, viewport()->height() / RowHeight());
}

int TOrderBookGrid::IndentOf(const TOrderBookNode *node) const
{
    // With a width of 20 and a decorated root, depth 2 is indented by 60; without decoration by
    // 40.
    return (Depth(node) + (m_rootDecorated ? 1 : 0)) * m_indentation;
}

// Tests the horizontal position alone; the caller has already found the node from the vertical
// one. Rows without known children have no branch to hit.
bool TOrderBookGrid::OnBranch(const TOrderBookNode *node, const QPoint &point) const
{
    if (!node || !HasRows(node) || (!m_rootDecorated && Depth(node) == 0))
        return false;
    // Without a set tree position the branches are in the column shown first, so they follow when
    // columns are moved.
    const int tree = m_treePosition >= 0 ? m_treePosition : m_header->logicalIndex(0);
    if (tree < 0 || m_header->isSectionHidden(tree))
        return false;
    // The branch is the last indentation step before the text. With a width of 20 and an indent of
    // 40, the hits are from 20 to 39 within the column.
    const int left = m_header->sectionViewportPosition(tree) + IndentOf(node) - m_indentation;
    return point.x() >= left && point.x() < left + m_indentation;
}

QRect TOrderBookGrid::visualRect(const QModelIndex &index) const
{
    const_cast<TOrderBookGrid *>(this)->executeDelayedItemsLayout();
    const TOrderBookNode *node = NodeAt(index);
    if (!node || m_header->isSectionHidden(index.column()))
        return {};
    const int place = PlaceOf(node);
    if (place < 0)
        return {};
    const int height = RowHeight();
    int x = m_header->sectionViewportPosition(index.column());
    int width = m_header->sectionSize(index.column());
    if (index.column() == (m_treePosition >= 0 ? m_treePosition : m_header->logicalIndex(0))) {
        // Cut to the column's width, so a narrow column gives an empty cell and not a negative
        // width.
        const int indent = std::min(IndentOf(node), width);
        x += indent;
        width -= indent;
    }
    // Rows scrolled out get a rectangle above or below the viewport; an empty one is left for rows
    // and columns that are not shown.
    return QRect(x, (place - TopPlace()) * height, width, height);
}

QModelIndex TOrderBookGrid::indexAt(const QPoint &point) const
{
    const_cast<TOrderBookGrid *>(this)->executeDelayedItemsLayout();
    // A negative height is refused here, because division would round it into the top row.
    if (!m_model || point.y() < 0)
        return {};
    // With top place 100 and a row height of 20, y 45 gives place 102.
    const TOrderBookNode *node = RowAt(TopPlace() + point.y() / RowHeight());
    const int column = m_header->logicalIndexAt(point.x());
    if (!node || column < 0)
        return {};
    return IndexOf(node, column);
}

void TOrderBookGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    TOrderBookNode *node = NodeAt(index);
    if (!node)
        return;
    // A row inside closed rows is opened to, as tree views do.
    if (state() == NoState)
        for (TOrderBookNode *parent = node->Parent; parent && parent->Parent; parent = parent->Parent)
            if (!Synced(parent)->GridOpen)
                setExpanded(IndexOf(parent), true);
    executeDelayedItemsLayout();
    const int place = PlaceOf(node);
    if (place < 0)
        return;
    const int page = RowsPerPage();
    const int top = TopPlace();
    int value = top;
    switch (hint) {
    // With a page of 30 and place 100, the top row becomes 100, 71 for the bottom and 85 for the
    // centre. EnsureVisible moves no further than needed, and not at all for a row already in the
    // page.
    case PositionAtTop: value = place; break;
    case PositionAtBottom: value = place - page + 1; break;
    case PositionAtCenter: value = place - page / 2; break;
    case EnsureVisible:
        if (place < top)
            value = place;
        else if (place >= top + page)
            value = place - page + 1;
        break;
    }
    QScrollBar *vertical = verticalScrollBar();
    // The range comes before the value, since setValue cuts to the bar's maximum and rows opened
    // just now may lie beyond the old one.
    vertical->setRange(0, std::max(0, ShownRowCount() - page));
    vertical->setValue(std::clamp(value, 0, vertical->maximum()));
    // The cell's column into view across, when it is not the branches'.
    const int column = index.column();
    if (column >= 0 && column < m_header->count() && !m_header->isSectionHidden(column)) {
        const int x = m_header->sectionPosition(column);
        const int width = m_header->sectionSize(column);
        const int shown = viewport()->width();
        QScrollBar *across = horizontalScrollBar();
        const int offset = across->value();
        if (x < offset)
            across->setValue(x);
        else if (x + width > offset + shown)
            across->setValue(width > shown ? x : x + width - shown);
    }
}

void TOrderBookGrid::RowHeightChanged()
{
    m_rowHeight = 0;
    scheduleDelayedItemsLayout();
}

void TOrderBookGrid::doItemsLayout()
{
    // Counts before the base class goes on, whose layout leads to updateGeometries and the scroll
    // bar ranges.
    if (TOrderBookNode *root = Root())
        Fresh(root);
    QAbstractItemView::doItemsLayout();
}

void TOrderBookGrid::reset()
{
    // The rows of the tree before the reset may be gone: every row now
    // reads as new.
    // Rows are never read at mark 0: a row made since is new either way.
    if (++m_reset == 0)
        m_reset = 1;
    m_rowHeight = 0;
    QAbstractItemView::reset();
}

void TOrderBookGrid::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // The rows' own rectangles, across the whole width.
    if (topLeft.isValid() && bottomRight.isValid() && topLeft.parent() == bottomRight.parent() && isVisible() &&
        !viewport()->testAttribute(Qt::WA_UpdatesDisabled)) {
        const TOrderBookNode *first = NodeAt(topLeft.siblingAtColumn(0));
        const TOrderBookNode *last = NodeAt(bottomRight.siblingAtColumn(0));
        const int from = first ? PlaceOf(first) : -1;
        const int to = last ? PlaceOf(last) : -1;
        // Siblings keep their order on screen, so one rectangle from the first row to the last
        // covers all between, rows opened under them included.
        if (from >= 0 && to >= from) {
            const int height = RowHeight();
            const int top = (from - TopPlace()) * height;
            const int bottom = (to - TopPlace() + 1) * height;
            if (bottom > 0 && top < viewport()->height())
                viewport()->update(QRect(0, top, viewport()->width(), bottom - top));
        } else if (from < 0 && to < 0) {
            // Not on screen order.
        } else {
            // One end is shown and the other is not, so the places do not bound the changed rows
            // and the whole viewport is redrawn.
            viewport()->update();
        }
    }
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

int TOrderBookGrid::sizeHintForColumn(int column) const
{
    // The widest cell among the rows on screen.
    const_cast<TOrderBookGrid *>(this)->executeDelayedItemsLayout();
    QStyleOptionViewItem option;
    const_cast<TOrderBookGrid *>(this)->initViewItemOption(&option);
    int width = -1;
    // One more than the whole rows, for the partly shown row at the bottom. With no rows the width
    // stays -1.
    const int rows = RowsPerPage() + 1;
    const TOrderBookNode *node = RowAt(TopPlace());
    for (int i = 0; i < rows && node; ++i, node = Below(node)) {
        int cell = itemDelegate()->sizeHint(option, IndexOf(node, column)).width();
        // The delegate knows nothing of the branches, so their room is added in the tree column.
        if (column == (m_treePosition >= 0 ? m_treePosition : m_header->logicalIndex(0)))
            cell += IndentOf(node);
        width = std::max(width, cell);
    }
    return width;
}

// --- the item view's parts

QModelIndex TOrderBookGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    executeDelayedItemsLayout();
    const QModelIndex current = currentIndex();
    TOrderBookNode *node = NodeAt(current);
    const int total = ShownRowCount();
    // With no current row, or one that is hidden or closed away, any key goes to the first row. An
    // invalid index has column -1, which is raised to 0.
    if (!node || PlaceOf(node) < 0) {
        const TOrderBookNode *first = RowAt(0);
        return first ? IndexOf(first, std::max(0, current.column())) : QModelIndex();
    }
    const int column = current.column();
    const int place = PlaceOf(node);
    const TOrderBookNode *to = node;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious: to = Above(node); break;
    case MoveDown:
    case MoveNext: to = Below(node); break;
    // Page steps are cut to the first and last place, so RowAt gets a valid one. The total is at
    // least 1 here, as the current row has a place.
    case MovePageUp: to = RowAt(std::max(0, place - RowsPerPage())); break;
    case MovePageDown: to = RowAt(std::min(total - 1, place + RowsPerPage())); break;
    case MoveHome: to = RowAt(0); break;
    case MoveEnd: to = RowAt(total - 1); break;
    case MoveLeft:
        // Left closes an open row first and keeps the cursor there; the next press goes to the
        // parent. A closed top row stays where it is.
        if (node->GridOpen && HasRows(node)) {
            collapse(IndexOf(node));
            return current;
        }
        to = node->Parent && node->Parent->Parent ? node->Parent : node;
        break;
    case MoveRight:
        if (!node->GridOpen && HasRows(node) && CanOpen(node)) {
            expand(IndexOf(node));
            return current;
        }
        // The row below an open row is its first shown child. Any other row there means it has
        // none, and the cursor stays.
        to = Below(node);
        if (to && to->Parent != node)
            to = node;
        break;
    }
    // Null comes from moving past either end and leaves the cursor where it is.
    return to ? IndexOf(to, column) : current;
}

int TOrderBookGrid::horizontalOffset() const
{
    return m_header->offset();
}

int TOrderBookGrid::verticalOffset() const
{
    // In pixels, as the base class expects, although the bar counts rows.
    return TopPlace() * RowHeight();
}

bool TOrderBookGrid::isIndexHidden(const QModelIndex &index) const
{
    const TOrderBookNode *node = NodeAt(index);
    // Asks the row's own flag and the column; a row inside a closed parent does not count as
    // hidden here.
    return !node || Synced(const_cast<TOrderBookNode *>(node))->GridHidden || m_header->isSectionHidden(index.column());
}

void TOrderBookGrid::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel() || !m_model)
        return;
    executeDelayedItemsLayout();
    const int total = ShownRowCount();
    if (total == 0) {
        // The command is still given with an empty selection, so one that clears takes effect in
        // an empty grid too.
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    const int height = RowHeight();
    const QRect area = rect.normalized();
    // A band pulled 5 pixels above the view gives top place minus 1, not the top row again. Places
    // beyond either end are cut to the first and last row.
    const int from = std::clamp(TopPlace() + FloorDiv(area.top(), height), 0, total - 1);
    const int to = std::clamp(TopPlace() + FloorDiv(area.bottom(), height), 0, total - 1);
    int left = 0, right = m_model->columnCount() - 1;
    if (selectionBehavior() != SelectRows) {
        // A band edge outside the columns stands for the first or the last column. The smaller
        // number becomes the left one, as moved sections can put a higher column further left.
        const int a = m_header->logicalIndexAt(area.left()), b = m_header->logicalIndexAt(area.right());
        left = std::min(a < 0 ? 0 : a, b < 0 ? right : b);
        right = std::max(a < 0 ? 0 : a, b < 0 ? right : b);
    }
    SelectPlaces(from, to, left, right, command);
}

void TOrderBookGrid::selectAll()
{
    // Every row on screen order, as a tree view selects them: rows under
    // closed rows are not.
    if (!selectionModel() || !m_model || selectionMode() == SingleSelection || selectionMode() == NoSelection)
        return;
    executeDelayedItemsLayout();
    const int total = ShownRowCount();
    if (total > 0)
        SelectPlaces(0, total - 1, 0, m_model->columnCount() - 1,
                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A selection range holds rows of one parent, so the places are split into runs. The group of six
// rows gives three: the group, A with B, and the three trades. Both places must be within the
// shown rows.
void TOrderBookGrid::SelectPlaces(int from, int to, int left, int right, QItemSelectionModel::SelectionFlags command)
{
    // Runs of siblings, each one range.
    QItemSelection selection;
    const TOrderBookNode *runParent = nullptr;
    int runFirst = -1, runLast = -1;
    const auto flush = [&] {
        if (!runParent)
            return;
        const QModelIndex parent = runParent->Parent ? IndexOf(runParent) : QModelIndex();
        selection.append(QItemSelectionRange(m_model->index(runFirst, left, parent), m_model->index(runLast, right, parent)));
    };
    // RowAt makes the counts fresh, which the steps with Below then rely on.
    const TOrderBookNode *node = RowAt(from);
    for (int place = from; place <= to && node; ++place, node = Below(node)) {
        // Row() includes the rows waiting in front, which the model's numbers leave out.
        const int row = node->Row() - node->Parent->WaitFront;
        // A gap in the numbers, such as a hidden sibling, ends the run, so hidden rows are not
        // selected along with their neighbours.
        if (node->Parent == runParent && row == runLast + 1) {
            runLast = row;
            continue;
        }
        flush();
        runParent = node->Parent;
        runFirst = runLast = row;
    }
    // The last run is still open when the loop ends. All runs then go into one select call, so a
    // command that clears does not wipe out earlier runs.
    flush();
    selectionModel()->select(selection, command);
}

QRegion TOrderBookGrid::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    if (!m_model)
        return region;
    const int height = RowHeight();
    const int top = TopPlace();
    const int shown = viewport()->height();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid())
            continue;
        const TOrderBookNode *parent = range.parent().isValid() ? NodeAt(range.parent()) : m_model->Root();
        if (!parent)
            continue;
        // Ranges beyond the known rows are skipped before the children are indexed.
        const size_t known = EndKnown(parent) - FirstKnown(parent);
        if (range.top() < 0 || size_t(range.bottom()) >= known)
            continue;
        int from = PlaceOf(parent->Children[FirstKnown(parent) + size_t(range.top())].get());
        int to = PlaceOf(parent->Children[FirstKnown(parent) + size_t(range.bottom())].get());
        if (from < 0 && to < 0)
            continue;
        if (from < 0)
            from = to;
        if (to < 0)
            to = from;
        // Cut to one pixel outside the view on each side: a selection of thousands of rows needs
        // no larger rectangle.
        const int y0 = std::max(-1, (from - top) * height);
        const int y1 = std::min(shown + 1, (to - top + 1) * height);
        if (y1 > y0)
            region += QRect(0, y0, viewport()->width(), y1 - y0);
    }
    return region;
}

void TOrderBookGrid::paintEvent(QPaintEvent *event)
{
    // Waiting changes are laid out first, so the rows drawn and the counts used to find them
    // agree.
    executeDelayedItemsLayout();
    if (!m_model)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int height = RowHeight();
    const QRect area = event->rect();
    // Starts at the row under the top of the dirty area: y 45 at a height of 20 starts with row 2
    // of the view, drawn from 40. Rows outside the area are not touched.
    const int first = std::max(0, area.top()) / height;
    int top = first * height;
    for (TOrderBookNode *node = RowAt(TopPlace() + first); node && top <= area.bottom(); node = Below(node), top += height)
        DrawRow(painter, option, node, top, area);
}

void TOrderBookGrid::DrawRow(QPainter &painter, const QStyleOptionViewItem &base, TOrderBookNode *node, int top,
                             const QRect &area) const
{
    const int height = RowHeight();
    const QItemSelectionModel *selection = selectionModel();
    const QModelIndex current = currentIndex();
    const int tree = m_treePosition >= 0 ? m_treePosition : m_header->logicalIndex(0);
    const bool focused = hasFocus();
    const int count = m_header->count();
    // Begins with the column at the left edge of the dirty area. An area right of the last column
    // gives -1, and the walk then starts at the first.
    int visual = m_header->visualIndexAt(std::max(0, area.left()));
    if (visual < 0)
        visual = 0;
    for (; visual < count; ++visual) {
        const int column = m_header->logicalIndex(visual);
        if (column < 0 || m_header->isSectionHidden(column))
            continue;
        const int x = m_header->sectionViewportPosition(column);
        // Columns are taken in the order shown, left to right, so all that follow are outside the
        // area too.
        if (x > area.right())
            break;
        const int width = m_header->sectionSize(column);
        if (width <= 0)
            continue;
        const QModelIndex index = IndexOf(node, column);
        // A fresh copy for each cell, so selected and focus states do not carry over to the next.
        QStyleOptionViewItem option = base;
        option.rect = QRect(x, top, width, height);
        const bool selected = selection && selection->isSelected(index);
        if (selected)
            option.state |= QStyle::State_Selected;
        if (focused && index == current)
            option.state |= QStyle::State_HasFocus;
        if (column == tree) {
            // The delegate paints only the part right of the indent, so the branches' ground is
            // filled here, with the highlight or the row's own colour, to make the row look of one
            // piece.
            const int indent = std::min(IndentOf(node), width);
            const QRect branches(x, top, indent, height);
            if (selected)
                painter.fillRect(branches, option.palette.brush(QPalette::Highlight));
            else if (const QColor ground = m_model->RowBackground(node); ground.isValid())
                painter.fillRect(branches, ground);
            DrawBranches(painter, branches, node);
            option.rect.setLeft(x + indent);
        }
        if (option.rect.width() > 0)
            itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void TOrderBookGrid::DrawBranches(QPainter &painter, const QRect &rect, const TOrderBookNode *node) const
{
    // A column narrower than one step has no room for the branch, and undecorated top rows have
    // none.
    if (rect.width() < m_indentation || (!m_rootDecorated && Depth(node) == 0))
        return;
    QStyleOption branch;
    branch.initFrom(this);
    // Just the step next to the text is drawn, the same one OnBranch tests. The 1 is added because
    // a QRect's right edge is its last pixel.
    branch.rect = QRect(rect.right() + 1 - m_indentation, rect.top(), m_indentation, rect.height());
    branch.state = QStyle::State_Item;
    if (isEnabled())
        branch.state |= QStyle::State_Enabled;
    if (HasRows(node)) {
        branch.state |= QStyle::State_Children;
        if (node->GridOpen)
            branch.state |= QStyle::State_Open;
    }
    const TOrderBookNode *parent = node->Parent;
    // Only a later sibling that takes rows counts, so no line leads on to hidden ones.
    for (size_t i = size_t(node->Row()) + 1; parent && i < EndKnown(parent); ++i)
        if (parent->Children[i]->GridRows > 0) {
            branch.state |= QStyle::State_Sibling;
            break;
        }
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &painter, this);
}

void TOrderBookGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(point);
        TOrderBookNode *node = NodeAt(index);
        if (node && OnBranch(node, point)) {
            // The branch opens or closes its row and selects nothing.
            setExpanded(IndexOf(node), !node->GridOpen);
            return;
        }
    }
    QAbstractItemView::mousePressEvent(event);
}

void TOrderBookGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    // The second of two quick clicks arrives as a double click. Passing it on as a press lets each
    // click on a branch open or close the row.
    if (TOrderBookNode *node = NodeAt(index); node && OnBranch(node, point)) {
        mousePressEvent(event);
        return;
    }
    // What the double click's handlers do may take the row away.
    const QPersistentModelIndex row(index.siblingAtColumn(0));
    QAbstractItemView::mouseDoubleClickEvent(event);
    // The base class may have started an editor, and the row is then left as it is.
    if (!m_expandsOnDoubleClick || !row.isValid() || state() != NoState)
        return;
    TOrderBookNode *node = NodeAt(row);
    if (node && HasRows(node))
        setExpanded(row, !Synced(node)->GridOpen);
}

void TOrderBookGrid::scrollContentsBy(int dx, int)
{
    if (dx != 0)
        m_header->setOffset(horizontalScrollBar()->value());
    // Nothing is shifted by pixels, since the vertical steps are rows; the viewport is drawn again
    // from the bars' new values.
    viewport()->update();
}

void TOrderBookGrid::updateGeometries()
{
    // The calls below lead back here: the header's geometry signal is connected to this method,
    // and ShownRowCount may run a waiting layout.
    if (m_inGeometries)
        return;
    m_inGeometries = true;
    const int headerHeight =
        m_header->isHidden() ? 0
                             : std::clamp(m_header->sizeHint().height(), m_header->minimumHeight(), m_header->maximumHeight());
    // Set only when they change: a change lays the scroll area out again,
    // which repaints the scroll bars with it.
    if (viewportMargins() != QMargins(0, headerHeight, 0, 0))
        setViewportMargins(0, headerHeight, 0, 0);
    // Read after the margins are set, as they move the viewport down to make room for the header.
    const QRect shown = viewport()->geometry();
    const QRect headerPlace(shown.left(), shown.top() - headerHeight, shown.width(), headerHeight);
    if (m_header->geometry() != headerPlace)
        m_header->setGeometry(headerPlace);
    // Called by name because the method is protected in the header's class.
    QMetaObject::invokeMethod(m_header, "updateGeometries");
    const int page = RowsPerPage();
    QScrollBar *vertical = verticalScrollBar();
    // The largest value puts the last row at the bottom of a full page: 5000 rows with a page of
    // 30 end at 4970. Fewer rows than a page leave the range empty.
    vertical->setRange(0, std::max(0, (m_model ? ShownRowCount() : 0) - page));
    vertical->setPageStep(page);
    vertical->setSingleStep(1);
    QScrollBar *across = horizontalScrollBar();
    // Unlike the vertical bar, this one counts pixels.
    across->setRange(0, std::max(0, m_header->length() - shown.width()));
    across->setPageStep(shown.width());
    across->setSingleStep(20);
    // A smaller range may have cut the bar's value, so the header takes it over again.
    m_header->setOffset(across->value());
    QAbstractItemView::updateGeometries();
    m_inGeometries = false;
}

void TOrderBookGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_rowHeight = 0;
        // The indentation comes from the style and not from the font, so it is read again for a
        // style change alone.
        if (event->type() == QEvent::StyleChange)
            m_indentation = style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, this);
        scheduleDelayedItemsLayout();
    }
    QAbstractItemView::changeEvent(event);
}

void TOrderBookGrid::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // Marking the parent is enough: new nodes start stale, and the recount gives all siblings
    // their new GridBefore.
    if (m_model)
        MarkStale(parent.isValid() ? NodeAt(parent) : m_model->Root());
    scheduleDelayedItemsLayout();
    QAbstractItemView::rowsInserted(parent, start, end);
}

void TOrderBookGrid::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // Marked while the parent's index still holds; its ancestors are marked with it, as their
    // counts include the rows that leave.
    if (m_model)
        MarkStale(parent.isValid() ? NodeAt(parent) : m_model->Root());
    scheduleDelayedItemsLayout();
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

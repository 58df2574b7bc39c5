// The order book view's levels and selection: the level buttons that open
// the rows down to parents, orders, exchange orders or trades, the top row
// kept while the user opens and closes rows, the selected rows and the row
// that takes the selection when a selected row is hidden, and the rows the
// histories and the account filter pick out.
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "ui_TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QToolButton>

namespace {

// The OrderFlags2 bit that marks an order as a work child; expandparent leaves the parents of such
// rows closed, and SetApprovalorderHighLight opens them.
constexpr qint32 kWorkChild = 0x20000000;

// Null comes back for a null row, for a row of another kind and for a record that is not a
// TtolvOrder, so callers need only one test.
TtolvOrder *OrderOfRow(const TOrderBookNode *row)
{
    return row && row->Kind == TOrderBookNode::Order ? dynamic_cast<TtolvOrder *>(row->Record) : nullptr;
}

bool IsWorkChildRow(const TOrderBookNode *row)
{
    const TtolvOrder *order = OrderOfRow(row);
    return order && (order->OrderFlags2 & kWorkChild);
}

// Counts the parent links up to the root: the root and a null row give 0, a top row 1, a child of
// a top row 2.
int Depth(const TOrderBookNode *row)
{
    int depth = 0;
    for (; row && row->Parent; row = row->Parent)
        ++depth;
    return depth;
}

// Lists all descendants from top to bottom, each parent before its children and without the node
// itself. Closed and hidden rows are listed too, so the caller has to filter them.
void PreOrder(TOrderBookNode *node, QList<TOrderBookNode *> &out)
{
    for (const auto &child : node->Children) {
        out.append(child.get());
        PreOrder(child.get(), out);
    }
}

} // namespace

// Level buttons, row clicks, opening and closing, and header moves all reach their handlers from
// here. Clicks are turned into the cell of column 0 first, so that a click on another column finds
// the same row.
void TOrderBookFlyTreeView::ConnectSelection()
{
    TOrderBookGrid *grid = ui->OrderGrid;
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(ui->ShowParentOrderBtn, &QToolButton::clicked, this, [this] { expandparent(ui->ShowParentOrderBtn); });
    connect(ui->ShowOrderBtn, &QToolButton::clicked, this, [this] { expandorder(ui->ShowOrderBtn); });
    connect(ui->ShowExchBtn, &QToolButton::clicked, this, [this] { expandexch(ui->ShowExchBtn); });
    connect(ui->ShowTradeBtn, &QToolButton::clicked, this, [this] { expandtrade(ui->ShowTradeBtn); });
    connect(grid, &TOrderBookGrid::clicked, this,
            [this](const QModelIndex &index) { OrderSelect(ui->OrderGrid, TOrderBookGridModel::NodeOf(index.siblingAtColumn(0))); });
    // Opening and closing share one handler. It returns at once while ExpandingAll is set, so the
    // level buttons can open many rows without a selection change for each.
    const auto afterExpColl = [this](const QModelIndex &index) {
        OrderbookRefreshE(ui->OrderGrid, TOrderBookGridModel::NodeOf(index));
    };
    connect(grid, &TOrderBookGrid::expanded, this, afterExpColl);
    connect(grid, &TOrderBookGrid::collapsed, this, afterExpColl);
    // The logical index is dropped: OrderbookRefreshM works on the old and new visual positions,
    // which match places in m_currentColumns.
    connect(grid->header(), &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { OrderbookRefreshM(ui->OrderGrid->header(), from, to); });
}

// --- rows on screen

bool TOrderBookFlyTreeView::IsExpanded(const TOrderBookNode *row) const
{
    // A row still waiting for the grid reaches it closed.
    return row && m_model->InView(row) && ui->OrderGrid->isExpanded(m_model->IndexOf(row));
}

// Walks from the row up to the root. A hidden row anywhere on the way, or a closed row above the
// starting one, takes it off the screen; whether the row itself is open does not matter. A trade
// under a closed exchange order is therefore not shown.
bool TOrderBookFlyTreeView::IsRowShown(const TOrderBookNode *row) const
{
    if (!row || row == const_cast<TOrderBookGridModel *>(m_model)->Root())
        return false;
    for (const TOrderBookNode *at = row; at && at->Parent; at = at->Parent) {
        if (at->Hidden)
            return false;
        if (at != row && !IsExpanded(at))
            return false;
    }
    return true;
}

// The result follows the order of the selection's ranges, which need not be the order on screen,
// and it can contain rows marked Hidden.
QList<TOrderBookNode *> TOrderBookFlyTreeView::SelectedRows() const
{
    // By range, not selectedRows(): a row whose button or tick cells take
    // no selection still counts as selected.
    QList<TOrderBookNode *> rows;
    // Ranges that cover different columns of one row would list that row twice without this set.
    QSet<const TOrderBookNode *> seen;
    for (const QItemSelectionRange &range : ui->OrderGrid->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (TOrderBookNode *row = TOrderBookGridModel::NodeOf(m_model->index(r, 0, range.parent()));
                row && !seen.contains(row)) {
                seen.insert(row);
                rows.append(row);
            }
    return rows;
}

TOrderBookNode *TOrderBookFlyTreeView::CurrentRow() const
{
    const QModelIndex current = ui->OrderGrid->currentIndex();
    return current.isValid() ? TOrderBookGridModel::NodeOf(current.siblingAtColumn(0)) : nullptr;
}

// Finds the row under a point just inside the viewport's upper left corner; null when no row lies
// there, as in an empty grid.
TOrderBookNode *TOrderBookFlyTreeView::TopRow() const
{
    const QModelIndex top = ui->OrderGrid->indexAt(QPoint(1, 1));
    return top.isValid() ? TOrderBookGridModel::NodeOf(top.siblingAtColumn(0)) : nullptr;
}

// Each call needs its ReleaseGrid. Holds nest: OrderbookRefreshE holds the grid and then calls
// OrderSelect, which holds it again.
void TOrderBookFlyTreeView::HoldGrid()
{
    BeginUpdate();
}

void TOrderBookFlyTreeView::ReleaseGrid()
{
    EndUpdate();
}

// Only the selection goes; the current index stays where it was.
void TOrderBookFlyTreeView::DeselectAll()
{
    ui->OrderGrid->selectionModel()->clearSelection();
}

// Adds the whole row to what is selected already, so a caller that wants this row alone calls
// DeselectAll first.
void TOrderBookFlyTreeView::SelectRow(TOrderBookNode *row)
{
    if (row)
        ui->OrderGrid->selectionModel()->select(m_model->IndexOf(row),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The root and rows without children are passed over. allLevels counts only when opening: it opens
// the row with everything below it, while closing touches this row alone.
void TOrderBookFlyTreeView::SetRowExpanded(TOrderBookNode *row, bool open, bool allLevels)
{
    if (!row || row == m_model->Root() || row->Children.empty())
        return;
    const QModelIndex index = m_model->IndexOf(row);
    if (!open)
        ui->OrderGrid->collapse(index);
    else if (allLevels)
        ui->OrderGrid->expandRecursively(index);
    else
        ui->OrderGrid->expand(index);
}

void TOrderBookFlyTreeView::CollapseAll()
{
    ui->OrderGrid->collapseAll();
}

// --- selection

void TOrderBookFlyTreeView::OrderSelect(QObject *sender, TOrderBookNode *row)
{
    // KeyState, when set, stands in for the real keyboard.
    const Qt::KeyboardModifiers keys = KeyState ? KeyState() : QGuiApplication::keyboardModifiers();
    SelectedNodeList.clear();
    // A null sender means no hold is taken here; ResetSelectedNode and setHighlight call it that
    // way.
    if (sender)
        HoldGrid();
    // With Shift or Control down the grid's own multiple selection must survive, so only
    // SelectedNodeList is emptied and the buttons keep their state. Otherwise the row becomes the
    // sole selection, and a row without an order turns the actions off.
    if (!(keys & (Qt::ShiftModifier | Qt::ControlModifier)) && row) {
        DeselectAll();
        SelectRow(row);
        SelectedNodeList.insert(row->Text(), row);
        if (TtolvOrder *order = OrderOfRow(row))
            OnOrderSelected(this, order);
        else
            setbutton(QString(), {});
    }
    if (sender)
        ReleaseGrid();
}

// Rebuilds the list from the grid's selection, leaving out rows that are selected but hidden.
void TOrderBookFlyTreeView::GetOrderGridSelectedNodeList()
{
    SelectedNodeList.clear();
    for (TOrderBookNode *row : SelectedRows())
        if (!row->Hidden)
            SelectedNodeList.insert(row->Text(), row);
}

// Brings the buttons in line with the grid's selection. No visible row turns the actions off,
// exactly one is reported like a click, and several leave the buttons and the current row as they
// are.
void TOrderBookFlyTreeView::resetSelectedNodeList()
{
    GetOrderGridSelectedNodeList();
    if (SelectedNodeList.isEmpty()) {
        setbutton(QString(), {});
        return;
    }
    if (SelectedNodeList.size() != 1)
        return;
    TOrderBookNode *row = SelectedNodeList.begin().value();
    // NoUpdate moves the current row without changing what is selected.
    ui->OrderGrid->selectionModel()->setCurrentIndex(m_model->IndexOf(row), QItemSelectionModel::NoUpdate);
    if (TtolvOrder *order = OrderOfRow(row))
        OnOrderSelected(this, order);
    else
        setbutton(QString(), {});
}

// Actions for an order are passed on only while its row is on screen; otherwise the set goes out
// empty, still with the order number. An empty number skips that test.
void TOrderBookFlyTreeView::setbutton(const QString &orderNo, const QSet<int> &actions)
{
    QSet<int> allowed = actions;
    if (!orderNo.isEmpty()) {
        const TOrderBookNode *row = FindOrderNode(orderNo);
        if (!row || !IsRowShown(row))
            allowed.clear();
    }
    OnSelectionChanged(allowed, orderNo);
}

// Hands the selection on when a selected row goes away; a row that is not selected needs nothing.
void TOrderBookFlyTreeView::ResetSelectedNode(TOrderBookNode *row)
{
    if (!row || !ui->OrderGrid->selectionModel()->isSelected(m_model->IndexOf(row)))
        return;
    QList<TOrderBookNode *> rows;
    PreOrder(m_model->Root(), rows);
    const qsizetype at = rows.indexOf(row);
    const int depth = Depth(row);
    // The successor must be on screen and no deeper than the row. For an order at depth 2, its
    // sibling or a top row will do, but an exchange order at depth 3 is passed over.
    const auto fits = [&](const TOrderBookNode *other) { return other != row && Depth(other) <= depth && IsRowShown(other); };
    TOrderBookNode *next = nullptr;
    for (qsizetype i = at + 1; i < rows.size() && !next; ++i)
        if (fits(rows[i]))
            next = rows[i];
    // Runs only when nothing below fitted. Going upwards, the nearest match may be the row's own
    // parent.
    for (qsizetype i = at - 1; i >= 0 && !next; --i)
        if (fits(rows[i]))
            next = rows[i];
    // With no row to take over, the selection stays untouched.
    if (!next)
        return;
    OrderSelect(nullptr, next);
    ui->OrderGrid->selectionModel()->setCurrentIndex(m_model->IndexOf(next), QItemSelectionModel::NoUpdate);
}

// --- level buttons

namespace {
// Remembers the current row and holds the grid and the expanding switch
// while the levels change.
struct LevelWalk {
    TOrderBookFlyTreeView &view;
    TOrderBookNode *remembered;
    // The switch makes OrderbookRefreshE return at once, so the signals of the opening rows
    // neither select nor scroll.
    explicit LevelWalk(TOrderBookFlyTreeView &v) : view(v), remembered(v.CurrentRow()) { view.ExpandingAll = true; }
    // Runs when the calling method ends, after its ReleaseGrid, because the walk is declared
    // first. The remembered row becomes current again without being selected.
    ~LevelWalk()
    {
        view.ExpandingAll = false;
        if (remembered)
            view.OrderGrid()->selectionModel()->setCurrentIndex(view.GridModel()->IndexOf(remembered),
                                                                 QItemSelectionModel::NoUpdate);
    }
};
} // namespace

// Closes everything, then opens the direct parent of each order that is not a work child. Orders
// inside a group come into view, while a parent order whose children are all work children stays
// closed.
void TOrderBookFlyTreeView::expandparent(QObject *)
{
    LevelWalk walk(*this);
    HoldGrid();
    CollapseAll();
    for (TOrderBookNode *row : std::as_const(OrderNodeList))
        if (row->Record && !IsWorkChildRow(row) && row->Parent != m_model->Root())
            SetRowExpanded(row->Parent, true, false);
    ReleaseGrid();
    ExpandLevel = elParent;
}

// With an order number, and ReceiveOrdReq set in the profile, only that order's parent is opened
// and ExpandLevel keeps its value. In all other cases the whole book goes to the order level, work
// children included.
void TOrderBookFlyTreeView::expandorder(QObject *, const QString &orderNo)
{
    LevelWalk walk(*this);
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    const bool one = !orderNo.isEmpty() && profile && profile->ReceiveOrdReq;
    HoldGrid();
    if (one) {
        if (TOrderBookNode *row = FindOrderNode(orderNo); row && row->Parent != m_model->Root())
            SetRowExpanded(row->Parent, true, false);
    } else {
        CollapseAll();
        for (TOrderBookNode *row : std::as_const(OrderNodeList))
            if (row->Record && row->Parent != m_model->Root())
                SetRowExpanded(row->Parent, true, false);
        ExpandLevel = elOrder;
    }
    ReleaseGrid();
}

// Opens the order rows themselves, which brings their direct children into view; the rows above
// the orders are not opened here.
void TOrderBookFlyTreeView::expandexch(QObject *)
{
    LevelWalk walk(*this);
    HoldGrid();
    CollapseAll();
    for (TOrderBookNode *row : std::as_const(OrderNodeList))
        if (row->Record)
            SetRowExpanded(row, true, false);
    ReleaseGrid();
    ExpandLevel = elExch;
}

// Nothing is closed first, since this is the deepest level: each order row opens with everything
// below it.
void TOrderBookFlyTreeView::expandtrade(QObject *)
{
    LevelWalk walk(*this);
    HoldGrid();
    for (TOrderBookNode *row : std::as_const(OrderNodeList))
        if (row->Record)
            SetRowExpanded(row, true, true);
    ReleaseGrid();
    ExpandLevel = elTrade;
}

// A trade lies two levels below its order, so the row opened is the parent of its parent.
// ExpandLevel does not change, because only one branch was opened.
void TOrderBookFlyTreeView::expandTradeX(QObject *, const QString &tradeNo)
{
    TOrderBookNode *trade = FindTradeNode(tradeNo);
    if (!trade || !trade->Parent || !trade->Parent->Parent)
        return;
    LevelWalk walk(*this);
    HoldGrid();
    SetRowExpanded(trade->Parent->Parent, true, true);
    ReleaseGrid();
}

void TOrderBookFlyTreeView::ExpandNodeAferReload()
{
    if (GroupNodeList1.isEmpty() && GroupNodeList2.isEmpty())
        return;
    // The old value is put back rather than cleared, so that a caller which had set the switch
    // itself keeps it.
    const bool was = ExpandingAll;
    ExpandingAll = true;
    HoldGrid();
    // The grid skips a row already open; a row still waiting reaches it
    // through the index handed out, as every open does.
    for (const auto *list : {&GroupNodeList1, &GroupNodeList2})
        for (TOrderBookNode *row : *list)
            SetRowExpanded(row, true, false);
    ReleaseGrid();
    ExpandingAll = was;
}

// --- the top row across expand and collapse

void TOrderBookFlyTreeView::OrderGridExpColling()
{
    // Has to run before the grid opens or closes a row, while the old top row is still in place.
    // The persistent index follows that row when others are inserted or moved and turns invalid
    // when it is removed.
    TOrderBookNode *top = TopRow();
    m_savedTopRow = top ? QPersistentModelIndex(m_model->IndexOf(top)) : QPersistentModelIndex();
}

void TOrderBookFlyTreeView::OrderbookRefreshE(QObject *, TOrderBookNode *row)
{
    if (ExpandingAll)
        return;
    HoldGrid();
    // A top row inside a closed branch is not scrolled to: the grid would
    // open the branch again.
    if (m_savedTopRow.isValid()) {
        TOrderBookNode *top = TOrderBookGridModel::NodeOf(m_savedTopRow);
        if (IsRowShown(top))
            ui->OrderGrid->scrollTo(m_savedTopRow, QAbstractItemView::PositionAtTop);
    }
    if (row)
        OrderSelect(this, row);
    ReleaseGrid();
    if (row) {
        // The grid would scroll to its new current row: the top row stays.
        TOrderBookGrid *grid = ui->OrderGrid;
        const bool scrolls = grid->hasAutoScroll();
        grid->setAutoScroll(false);
        grid->selectionModel()->setCurrentIndex(m_model->IndexOf(row), QItemSelectionModel::NoUpdate);
        grid->setAutoScroll(scrolls);
    }
}

void TOrderBookFlyTreeView::OrderbookRefreshM(QObject *, int from, int to)
{
    // Comes before the range test, so a move that is turned down below still repaints the grid.
    RepaintAll();
    if (from < 0 || to < 0 || from >= m_currentColumns.size() || to >= m_currentColumns.size() || from == to)
        return;
    // Widths are kept by column key and must be read before the list changes, while section i
    // still belongs to key i.
    QHash<QString, int> widths;
    for (int i = 0; i < m_currentColumns.size(); ++i)
        widths.insert(m_currentColumns[i], ui->OrderGrid->header()->sectionSize(i));
    // Moving 0 to 2 turns the keys A, B, C into B, C, A.
    m_currentColumns.move(from, to);
    // The grid's sections follow the list, so that keys, widths and the
    // description agree.
    QHeaderView *header = ui->OrderGrid->header();
    // moveSection emits sectionMoved, which is connected to this very method; without the blocker
    // each step below would enter it again.
    const QSignalBlocker block(header);
    // Puts section i back at visual position i. Going upwards keeps the sections already settled
    // on the left in place.
    for (int i = 0; i < header->count(); ++i)
        header->moveSection(header->visualIndex(i), i);
    initialcolhead();
    for (int i = 0; i < m_currentColumns.size(); ++i)
        header->resizeSection(i, widths.value(m_currentColumns[i]));
}

// The group keys are comma-separated and only the first part is compared, ignoring case: with the
// value "a1" the group "A1,X" stays and "B2,X" is hidden.
void TOrderBookFlyTreeView::RefreshAccount(const QString &value)
{
    HoldGrid();
    for (auto it = GroupNodeList2.cbegin(); it != GroupNodeList2.cend(); ++it)
        SetNodeHidden(it.value(), it.key().section(u',', 0, 0).compare(value, Qt::CaseInsensitive) != 0);
    ReleaseGrid();
}

int TOrderBookFlyTreeView::getIndexByID(const QString &fieldId)
{
    return getColumnIndex(getColheadbyFieldid(fieldId));
}

// --- one record picked from a history

void TOrderBookFlyTreeView::setHighlight(const QString &number, int kind)
{
    // Kind 1 looks for an order number and kind 3 for a trade number. The level is opened only
    // when the book is not yet that deep.
    if (kind == 1 && ExpandLevel < elOrder)
        expandorder(nullptr, number);
    else if (kind == 3 && ExpandLevel < elTrade)
        expandTradeX(nullptr, number);
    // Cleared before the lookup, so a number that is not found leaves nothing selected.
    DeselectAll();
    TOrderBookNode *row = kind == 1 ? FindOrderNode(number) : kind == 3 ? FindTradeNode(number) : nullptr;
    if (!row || row->Hidden)
        return;
    // The user chose this record: the rows above it open, also the group
    // rows the level buttons leave closed.
    const bool was = ExpandingAll;
    ExpandingAll = true;
    for (TOrderBookNode *at = row->Parent; at && at != m_model->Root(); at = at->Parent)
        if (!IsExpanded(at))
            SetRowExpanded(at, true, false);
    ExpandingAll = was;
    // A hidden row further up can still keep this one off the screen after all the opening.
    if (!IsRowShown(row))
        return;
    // OrderSelect does not select while Shift or Control is held, so the row is selected here
    // first.
    SelectRow(row);
    OrderSelect(nullptr, row);
    ui->OrderGrid->selectionModel()->setCurrentIndex(m_model->IndexOf(row), QItemSelectionModel::NoUpdate);
    ui->OrderGrid->scrollTo(m_model->IndexOf(row));
}

// Opens a parent only for a work child. An order of another kind is highlighted only if its row is
// already on screen.
void TOrderBookFlyTreeView::SetApprovalorderHighLight(const QString &orderNo)
{
    TOrderBookNode *row = FindOrderNode(orderNo);
    if (row && IsWorkChildRow(row) && row->Parent != m_model->Root()) {
        const bool was = ExpandingAll;
        ExpandingAll = true;
        SetRowExpanded(row->Parent, true, false);
        ExpandingAll = was;
    }
    DeselectAll();
    if (!row || row->Hidden || !IsRowShown(row))
        return;
    SelectRow(row);
    OrderSelect(nullptr, row);
    ui->OrderGrid->selectionModel()->setCurrentIndex(m_model->IndexOf(row), QItemSelectionModel::NoUpdate);
}

// The order book view's rows: full loads, one order's row, exchange-order
// and trade rows under it, and the live reports with their repaint
// throttle. Rows borrow their records from the order store.
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Orders/TOrderBookCellDelegate.h"
#include "Source/Views/Orders/TOrderBookCells.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TOrderBookScreenRows.h"
#include "tolvlib/tolvLog.h"
#include "ui_TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QHeaderView>
#include <QDateTime>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <ctime>

namespace {

constexpr qint32 kWorkParent = 0x10000000;
constexpr qint32 kWorkChild = 0x20000000;
constexpr qint32 kAlertOrder = 0x40000;
// A repaint at most about once a second: 1.1574e-5 day.
constexpr double kRepaintGap = 1.1574e-5;
const QString kExchPrefix = TOrderBookFlyTreeView::kExchRowPrefix.toString();
const QString kTradePrefix = TOrderBookFlyTreeView::kTradeRowPrefix.toString();

bool IsWorkChild(const TtolvOrder *order)
{
    return order && (order->OrderFlags2 & kWorkChild);
}
bool IsWorkParent(const TtolvOrder *order)
{
    return order && (order->OrderFlags2 & kWorkParent);
}

// The record as a client order: by its class, which every report names,
// rather than a cast that walks the class tree at every report.
TtolvOrder *AsOrder(TPublishedRecord *record)
{
    if (!record)
        return nullptr;
    switch (record->recordClass()) {
    case TRecordClass::ClientOrder: return static_cast<TtolvOrder *>(record);
    case TRecordClass::Other: return dynamic_cast<TtolvOrder *>(record);
    default: return nullptr;
    }
}

TtolvOrder *StoredOrder(const QString &orderNo)
{
    TTOLVOrderBaseList *store = TTOLVOrderBaseList::GetInstance();
    return store && !orderNo.isEmpty() ? store->getOrderByOrderNum(orderNo) : nullptr;
}

} // namespace

// The order's value of a group field: the order's own text for the two
// groupings every tree view uses, else read into read.
const QString &TOrderBookFlyTreeView::GroupValue(TtolvOrder *order, TGroupField kind, const QString &field, QString &read)
{
    if (kind == gfUser)
        return order->User;
    if (kind == gfAccount)
        return order->Account;
    QVariant value;
    read = field.isEmpty() || !order->readProperty(field, value) ? QString() : value.toString();
    return read;
}

namespace {

// The edition's custom view has order rows only.
bool CustomViewOn_()
{
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    return profile && profile->CustomView;
}

} // namespace

double OrderBookNowInDays()
{
    // Asked at every report: the clock only measures gaps of a second, so it
    // reads the system clock without the time zone (a local date-time looks
    // the zone up every time) and at the kernel's tick (a few milliseconds),
    // which costs no read of the processor's counter; as days in the
    // date-time calendar's numbering.
    constexpr double kUnixEpochJulianDay = 2440587.5;
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        return double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0 + kUnixEpochJulianDay;
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9) / 86400.0 + kUnixEpochJulianDay;
}

// --- repaint

void TOrderBookFlyTreeView::BeginUpdate()
{
    if (m_holdCount++ == 0) {
        m_repaintAll = true;
        ui->OrderGrid->viewport()->setUpdatesEnabled(false);
        // New rows wait in the model and reach the grid in one batch at the
        // release, so the grid lays its open rows out once per repaint.
        m_model->HoldInserts();
    }
}

void TOrderBookFlyTreeView::HoldForReports()
{
    if (m_holdCount++ > 0)
        return;
    m_repaintAll = false;
    // Repaints off by the flag alone: turning them on again through
    // setUpdatesEnabled would repaint the whole screen.
    QWidget *viewport = ui->OrderGrid->viewport();
    m_repaintsWereOff = !viewport->updatesEnabled();
    viewport->setAttribute(Qt::WA_UpdatesDisabled, true);
    m_model->HoldInserts();
}

void TOrderBookFlyTreeView::RepaintAll()
{
    if (IsHeld())
        m_repaintAll = true;
    else
        ui->OrderGrid->viewport()->update();
}

void TOrderBookFlyTreeView::EndUpdate()
{
    if (m_holdCount == 0)
        return;
    if (--m_holdCount > 0)
        return;
    m_model->ReleaseInserts();
    QWidget *viewport = ui->OrderGrid->viewport();
    if (m_repaintAll && viewport->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
        viewport->setUpdatesEnabled(true);
        viewport->update();
        return;
    }
    // Laid out and compared while repaints are still off: the layout's own
    // repaint is the whole screen. A grid off screen paints all when shown.
    QRegion changed;
    if (!viewport->isVisible())
        m_screenRows->Forget();
    else
        changed = m_repaintAll ? QRegion(viewport->rect()) : m_screenRows->Changed();
    if (!m_repaintsWereOff)
        viewport->setAttribute(Qt::WA_UpdatesDisabled, false);
    m_repaintsWereOff = false;
    if (changed.isEmpty())
        return;
    // The changed rows are painted now, before the next report holds the
    // grid again: a paint that found the grid held would show rows not yet
    // compared, and the release after it would repaint the whole screen.
    if (changed == QRegion(viewport->rect()))
        viewport->update();
    else
        viewport->repaint(changed);
}

void TOrderBookFlyTreeView::RowsAttached(TOrderBookNode *row)
{
    // What was decided for the rows while they waited: hidden rows.
    if (row->Hidden) {
        const QModelIndex index = m_model->IndexOf(row);
        ui->OrderGrid->setRowHidden(index.row(), index.parent(), true);
    }
    for (const auto &child : row->Children)
        RowsAttached(child.get());
}

int TOrderBookFlyTreeView::RefreshInterval() const
{
    return RefreshTimer->interval();
}

void TOrderBookFlyTreeView::Refresh()
{
    if (IsHeld()) {
        EndUpdate();
        const int wanted = int(OrderNodeList.size() / 10000) * 50;
        const int current = RefreshTimer->interval();
        if (wanted > current && current < 1000) {
            RefreshTimer->setInterval(wanted);
            tolvLogMsg(QStringLiteral("Increasing refresh interval to %1").arg(wanted), tolvLogInfo);
        }
    }
    TOrderBookNode *focus = FocusNodeAfterRefresh;
    TOrderBookGrid *grid = ui->OrderGrid;
    if (focus)
        grid->setCurrentIndex(m_model->IndexOf(focus));
    LastRefreshTime = Clock();
    if (focus) {
        grid->scrollTo(m_model->IndexOf(focus), QAbstractItemView::PositionAtTop);
        FocusNodeAfterRefresh = nullptr;
    }
    // What the repainted rows allow now: the menu follows.
    if (grid->selectionModel()->hasSelection()) {
        GetOrderGridSelectedNodeList();
        setMultiSelectOption();
    }
}

void TOrderBookFlyTreeView::RefreshdoTimer()
{
    if (NeedRefresh) {
        Refresh();
        NeedRefresh = false;
    }
}

bool TOrderBookFlyTreeView::eventFilter(QObject *watched, QEvent *event)
{
    TOrderBookGrid *grid = ui->OrderGrid;
    if (grid && (watched == grid->viewport() || watched == grid)) {
        switch (event->type()) {
        case QEvent::Paint:
            if (watched == grid->viewport()) {
                ++m_paintCount;
                m_delegate->NewPaint();
                // A paint of a held grid shows rows the release has not
                // compared yet: the release repaints the whole screen.
                if (IsHeld())
                    m_screenRows->Forget();
                else
                    m_screenRows->Painted();
            }
            break;
        case QEvent::KeyPress:
            OrderGridExpColling();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Before the grid opens or closes a row: the top row to keep.
            OrderGridExpColling();
            [[fallthrough]];
        case QEvent::MouseMove:
            if (watched == grid->viewport())
                ShowOrderHint(static_cast<QMouseEvent *>(event)->position().toPoint());
            [[fallthrough]];
        case QEvent::WindowActivate:
        case QEvent::Show:
        case QEvent::Resize:
            // Nobody acts on a frozen picture: a pending repaint goes first.
            if (IsHeld()) {
                NeedRefresh = false;
                Refresh();
            }
            break;
        default: break;
        }
    }
    return TOrderBookBaseView::eventFilter(watched, event);
}

// --- cells

QString TOrderBookFlyTreeView::CellText(const TOrderBookNode *node, const QString &key)
{
    const QString field = getFieldID(key);
    if (field.isEmpty() || !node->Record)
        return {};
    return m_cells->Cell(node->Record, field);
}

void TOrderBookFlyTreeView::displaydata(TPublishedRecord *record, TOrderBookNode *row)
{
    if (!row)
        return;
    row->Record = record;
    // The sort keys read before are out of date.
    ++row->Version;
    TtolvOrder *order = AsOrder(record);
    if (order)
        HandleAlertOrder(order, row);
    // A new report ends the company-trade cells of the one before.
    if (!row->Cells.isEmpty()) {
        // Asked at every report of a row with a cell of its own (the
        // acknowledge cell): the keys are made once.
        static const QString keys[] = {QStringLiteral("STATUS"), QStringLiteral("FILL_QTY"), QStringLiteral("FILL_PRICE")};
        for (const QString &key : keys)
            row->Cells.remove(key);
    }
    const bool repaintParent = ParentRepaintDue(record, row);
    // A held grid is not told (a notice per row would only cost a row
    // search each): its release repaints the rows on screen that changed.
    if (IsHeld())
        TOrderBookGridModel::NodeTouched(row);
    else
        m_model->NodeChanged(row);
    if (repaintParent) {
        if (order)
            RepaintParentOrder(order);
        else if (auto *sub = dynamic_cast<TexchOrder *>(record); sub && !dynamic_cast<TtolvTrade *>(record))
            if (TOrderBookNode *orderRow = FindOrderNode(sub->TolvOrderNo))
                RepaintParentOrder(dynamic_cast<TtolvOrder *>(orderRow->Record));
    }
}

// --- group rows

void TOrderBookFlyTreeView::updategroupby(TtolvOrder *order)
{
    QString firstRead, secondRead;
    updategroupby(order, GroupValue(order, m_group1Kind, m_group1, firstRead),
                  GroupValue(order, m_group2Kind, m_group2, secondRead));
}

TOrderBookNode *TOrderBookFlyTreeView::updategroupby(TtolvOrder *order, const QString &first, const QString &second)
{
    return updategroupby(order, first, second, TOrderGroupTable::HashOf(first, second));
}

TOrderBookNode *TOrderBookFlyTreeView::updategroupby(TtolvOrder *order, const QString &first, const QString &second,
                                                     uint32_t hash)
{
    // Asked for every order of a load: the two values find the row without
    // a key text made for them.
    if (TOrderBookNode *known = m_groupRows.Find(first, second, hash))
        return known;
    TOrderBookNode *top = GroupNodeList1.value(first);
    if (!top) {
        top = m_model->AddNode(nullptr, TOrderBookNode::Group, getRowTag(order, m_group1), nullptr, AddChildMode);
        GroupNodeList1.insert(first, top);
    }
    TOrderBookNode *row = m_model->AddNode(top, TOrderBookNode::Group, getRowTag(order, m_group2), nullptr, true);
    GroupNodeList2.insert(second % u',' % first, row);
    m_groupRows.Insert(first, second, hash, row);
    return row;
}

TOrderBookNode *TOrderBookFlyTreeView::picknode(const QString &first, const QString &second) const
{
    if (!GroupNodeList1.contains(first))
        return nullptr;
    return m_groupRows.Find(first, second);
}

// The row an order's row goes under; nullptr at the top level. A work child
// whose parent has no row gets none (its own row waits).
TOrderBookNode *TOrderBookFlyTreeView::ParentRowOf(TtolvOrder *order, bool create)
{
    if (IsWorkChild(order))
        return FindOrderNode(order->BasketID);
    if (ViewType != vTree)
        return nullptr;
    QString firstRead, secondRead;
    const QString &first = GroupValue(order, m_group1Kind, m_group1, firstRead);
    const QString &second = GroupValue(order, m_group2Kind, m_group2, secondRead);
    if (first.isEmpty() || second.isEmpty())
        return nullptr;
    if (create)
        return updategroupby(order, first, second);
    return picknode(first, second);
}

// --- one order

TOrderBookNode *TOrderBookFlyTreeView::FindOrderNode(const QString &orderNo) const
{
    return OrderNodeList.value(orderNo);
}
TOrderBookNode *TOrderBookFlyTreeView::NotedRow(const TPublishedRecord *record, int kind) const
{
    const TReaderNote &note = record->ReaderNote;
    if (note.Token != m_rowToken)
        return nullptr;
    auto *row = static_cast<TOrderBookNode *>(note.Value);
    return row->Record == record && row->Kind == kind ? row : nullptr;
}

void TOrderBookFlyTreeView::NoteRow(const TPublishedRecord *record, TOrderBookNode *row) const
{
    record->ReaderNote.Token = m_rowToken;
    record->ReaderNote.Value = row;
}

TOrderBookNode *TOrderBookFlyTreeView::FindRecordRow(const TOrderRowIndex &rows, const TPublishedRecord *record,
                                                     const QString &key, int kind) const
{
    if (TOrderBookNode *row = NotedRow(record, kind))
        return row;
    TOrderBookNode *row = rows.Find(key, TOrderRowIndex::HashOf(key), record).Row;
    if (row && row->Record == record)
        NoteRow(record, row);
    return row;
}

TOrderBookNode *TOrderBookFlyTreeView::FindOrderNode(const TtolvOrder *order) const
{
    return order ? FindRecordRow(OrderNodeList, order, order->TolvOrderNo, TOrderBookNode::Order) : nullptr;
}
TOrderBookNode *TOrderBookFlyTreeView::FindExchNode(const QString &exchNo) const
{
    return ExchNodeList.value(exchNo);
}
TOrderBookNode *TOrderBookFlyTreeView::FindExchNode(const TexchOrder *exchOrder) const
{
    return exchOrder ? FindRecordRow(ExchNodeList, exchOrder, exchOrder->OrderNo, TOrderBookNode::Exch) : nullptr;
}
TOrderBookNode *TOrderBookFlyTreeView::FindExchNode(const TtolvTrade *trade) const
{
    return trade ? FindExchNode(trade->ExchNo) : nullptr;
}
TOrderBookNode *TOrderBookFlyTreeView::FindTradeNode(const QString &tradeNo) const
{
    return TradeNodeList.value(tradeNo);
}
TOrderBookNode *TOrderBookFlyTreeView::FindTradeNode(const TtolvTrade *trade) const
{
    return trade ? FindRecordRow(TradeNodeList, trade, trade->TradeNo, TOrderBookNode::Trade) : nullptr;
}

void TOrderBookFlyTreeView::SortOrderChildren(TOrderBookNode *row)
{
    // Exchange orders and work children by their row text, the newest
    // first as the sort part orders them until it says otherwise.
    if (!row || row->Children.size() < 2)
        return;
    m_model->SortChildren(row, [](const TOrderBookNode *a, const TOrderBookNode *b) {
        if (a->Kind != b->Kind)
            return a->Kind < b->Kind;
        return a->Text() < b->Text();
    });
}

void TOrderBookFlyTreeView::display(TtolvOrder *order)
{
    DisplayRow(order);
}

TOrderBookNode *TOrderBookFlyTreeView::DisplayRow(TtolvOrder *order, TOrderBookNode *known)
{
    if (!order)
        return nullptr;
    const QString &no = order->TolvOrderNo;
    if (TOrderBookNode *row = known ? known : FindOrderNode(order)) {
        displaydata(order, row);
        if (!row->Hidden || IsVisibleOrder(order))
            ShowOrderNode(row, true);
        return row;
    }
    TOrderBookNode *parent = nullptr;
    if (IsWorkChild(order)) {
        parent = FindOrderNode(order->BasketID);
        if (!parent)
            return nullptr;
    } else {
        parent = ParentRowOf(order, true);
    }
    TOrderBookNode *row = m_model->AddNode(parent, TOrderBookNode::Order, no, order, AddChildMode);
    OrderNodeList.insert(no, row);
    NoteRow(order, row);
    OnNewOrderRow(order);
    displaydata(order, row);
    if (IsWorkChild(order)) {
        SortOrderChildren(parent);
        return row;
    }
    if (const auto *subs = order->exchOrderList())
        for (const auto &[key, sub] : *subs)
            if (sub && sub != order)
                displayexch(sub, row);
    ShowOrderNode(row, true);
    if (SelfOrderChecking(order))
        FocusNodeAfterRefresh = row;
    return row;
}

void TOrderBookFlyTreeView::displayOrder(TtolvOrder *order, TtolvOrder *before)
{
    PlaceRow(order, nullptr, before ? FindOrderNode(before) : nullptr);
}

TOrderBookNode *TOrderBookFlyTreeView::PlaceRow(TtolvOrder *order, TOrderBookNode *row, TOrderBookNode *before)
{
    row = DisplayRow(order, row);
    if (!row)
        return nullptr;
    m_model->MoveNode(row, row->Parent == m_model->Root() ? nullptr : row->Parent,
                      before && before->Parent == row->Parent ? before : nullptr);
    return row;
}

void TOrderBookFlyTreeView::displayexch(TexchOrder *exchOrder, TOrderBookNode *orderRow)
{
    if (CustomViewOn_())
        return;
    if (!orderRow)
        orderRow = FindOrderNode(exchOrder->TolvOrderNo);
    if (!orderRow)
        return;
    TOrderBookNode *row = FindExchNode(exchOrder);
    if (!row) {
        const QString text = kExchPrefix + exchOrder->OrderNo;
        row = m_model->AddNode(orderRow, TOrderBookNode::Exch, text, exchOrder, true);
        FillExchNodeList(text, exchOrder, {});
        ExchNodeList.insert(exchOrder->OrderNo, row);
        NoteRow(exchOrder, row);
    }
    displaydata(exchOrder, row);
    if (const auto *trades = exchOrder->tradeList())
        for (const auto &[no, trade] : *trades) {
            if (!trade)
                continue;
            TOrderBookNode *tradeRow = FindTradeNode(trade);
            if (!tradeRow) {
                tradeRow = m_model->AddNode(row, TOrderBookNode::Trade, kTradePrefix + trade->TradeNo, trade, true);
                TradeNodeList.insert(trade->TradeNo, tradeRow);
                NoteRow(trade, tradeRow);
            }
            displaydata(trade, tradeRow);
        }
}

void TOrderBookFlyTreeView::displayExchOrder(TexchOrder *exchOrder)
{
    if (!exchOrder || CustomViewOn_())
        return;
    TOrderBookNode *row = FindExchNode(exchOrder);
    // A sub-order's row stands under its order's row while the sub-order
    // names that order: then the order's row needs no look-up.
    TOrderBookNode *orderRow = nullptr;
    if (row && row->Parent && row->Parent->Kind == TOrderBookNode::Order &&
        static_cast<const TtolvOrder *>(row->Parent->Record)->TolvOrderNo == exchOrder->TolvOrderNo)
        orderRow = row->Parent;
    else
        orderRow = FindOrderNode(exchOrder->TolvOrderNo);
    if (!orderRow)
        return; // the next full load shows it
    if (row) {
        if (row->Parent != orderRow)
            m_model->MoveNode(row, orderRow);
        displaydata(exchOrder, row);
        return;
    }
    displayexch(exchOrder, orderRow);
    SortOrderChildren(orderRow);
}

void TOrderBookFlyTreeView::displayTrade(TtolvTrade *trade)
{
    if (!trade || CustomViewOn_())
        return;
    TOrderBookNode *row = FindTradeNode(trade);
    // The same for a trade under its sub-order's row.
    TOrderBookNode *exchRow = nullptr;
    if (row && row->Parent && row->Parent->Kind == TOrderBookNode::Exch &&
        QStringView(row->Parent->Text()).mid(kExchPrefix.size()) == trade->ExchNo)
        exchRow = row->Parent;
    else
        exchRow = FindExchNode(trade);
    if (!exchRow)
        return;
    if (row) {
        if (row->Parent != exchRow)
            m_model->MoveNode(row, exchRow);
        displaydata(trade, row);
        return;
    }
    row = m_model->AddNode(exchRow, TOrderBookNode::Trade, kTradePrefix + trade->TradeNo, trade, true);
    TradeNodeList.insert(trade->TradeNo, row);
    NoteRow(trade, row);
    displaydata(trade, row);
}

// --- full loads

namespace {

inline void Prefetch(const void *address, bool write = false)
{
#if defined(__GNUC__) || defined(__clang__)
    if (write)
        __builtin_prefetch(address, 1);
    else
        __builtin_prefetch(address);
#else
    (void)address;
    (void)write;
#endif
}

} // namespace

void TOrderBookFlyTreeView::ReadAhead(const TOrderList &orders, qsizetype at)
{
    // Two steps: the record's fields first; the texts they point at once
    // those fields have come in, a few orders later.
    constexpr qsizetype kFields = 20;
    constexpr qsizetype kTexts = 13;
    if (at + kFields < orders.size())
        if (const TtolvOrder *order = orders.at(at + kFields)) {
            // The class (its table of functions, and the published
            // record's, which stands further in and tells the filter the
            // record's class), the number, account, user and reference, the
            // status and flags, and the progress, grouping, parent and
            // sub-order list that stand together after them.
            Prefetch(order);
            Prefetch(static_cast<const TPublishedRecord *>(order));
            Prefetch(&order->TolvOrderNo);
            Prefetch(&order->Account);
            Prefetch(&order->UserRef);
            Prefetch(&order->Status);
            Prefetch(&order->ProgressFlags);
            Prefetch(&order->BasketID + 1);
        }
    if (at + kTexts < orders.size())
        if (const TtolvOrder *order = orders.at(at + kTexts)) {
            Prefetch(order->TolvOrderNo.constData());
            Prefetch(order->User.constData());
            Prefetch(order->Account.constData());
            Prefetch(order->UserRef.constData());
            // The filled quantity stands on a line of its own, which the
            // state filter reads only for these states (the status has
            // come in by now).
            if (order->Status == 2 || order->Status == 4 || order->Status == -1)
                Prefetch(&order->FillQty);
        }
}

void TOrderBookFlyTreeView::LookAhead(TtolvOrder *order, qsizetype at, TLoadAhead &ahead) const
{
    ahead = TLoadAhead();
    ahead.At = at;
    if (!order)
        return;
    ahead.RowHash = TOrderRowIndex::HashOf(order->TolvOrderNo);
    OrderNodeList.ReadAhead(ahead.RowHash);
    // Work children go under their parent's row; groups other than the
    // user and the account read a field, which is left to the load itself.
    ahead.Grouped = ViewType == vTree && !IsWorkChild(order) && (m_group1Kind == gfUser || m_group1Kind == gfAccount) &&
                    (m_group2Kind == gfUser || m_group2Kind == gfAccount);
    if (!ahead.Grouped)
        return;
    QString unused;
    ahead.GroupHash = TOrderGroupTable::HashOf(GroupValue(order, m_group1Kind, m_group1, unused),
                                               GroupValue(order, m_group2Kind, m_group2, unused));
    m_groupRows.ReadAhead(ahead.GroupHash);
}

void TOrderBookFlyTreeView::GroupAhead(TtolvOrder *order, TLoadAhead &ahead) const
{
    if (!order || !ahead.Grouped)
        return;
    QString unused;
    const QString &first = GroupValue(order, m_group1Kind, m_group1, unused);
    const QString &second = GroupValue(order, m_group2Kind, m_group2, unused);
    if (first.isEmpty() || second.isEmpty())
        return;
    // A group row is never let go of during a load: the row found now is
    // the order's parent when its turn comes.
    ahead.Group = m_groupRows.Find(first, second, ahead.GroupHash);
    if (ahead.Group)
        Prefetch(&ahead.Group->Children, true);
}

TOrderBookNode *TOrderBookFlyTreeView::LoadedGroupRow(TtolvOrder *order, uint32_t hash)
{
    QString unused;
    const QString &first = GroupValue(order, m_group1Kind, m_group1, unused);
    const QString &second = GroupValue(order, m_group2Kind, m_group2, unused);
    if (first.isEmpty() || second.isEmpty())
        return nullptr;
    return updategroupby(order, first, second, hash);
}

void TOrderBookFlyTreeView::initialize()
{
    RefreshAllList();
    updateColor();
}

void TOrderBookFlyTreeView::RefreshAllList()
{
    FocusNodeAfterRefresh = nullptr;
    // A full load shows every record as it stands; what was parked is
    // older and may name records the store has since let go.
    HiddenOrderList.Clear();
    HiddenExchList.Clear();
    HiddenTradeList.Clear();
    PendingChildList.Clear();
    SelectedNodeList.clear();
    m_savedTopRow = QPersistentModelIndex();
    OrderNodeList.clear();
    // Notes this view left on records name the rows let go here.
    m_rowToken = TPublishedRecord::NewReaderToken();
    ClearSortedLists();
    m_sortedListsStale = true;
    // The next load makes about as many rows of each kind: room for them
    // at once, rather than the tables grown again step by step.
    for (TOrderRowIndex *list : {&ExchNodeList, &TradeNodeList}) {
        const qsizetype count = list->size();
        list->clear();
        list->reserve(size_t(count));
    }
    for (QHash<QString, TOrderBookNode *> *list : {&GroupNodeList1, &GroupNodeList2}) {
        const qsizetype count = list->size();
        list->clear();
        list->reserve(count);
    }
    const size_t groups = m_groupRows.size();
    m_groupRows.clear();
    m_groupRows.reserve(groups);
    m_model->Clear();
}

void TOrderBookFlyTreeView::LoadOrders(const TOrderList &orders, bool inactiveOnly)
{
    ViewType = m_group1.isEmpty() || m_group2.isEmpty() ? vGrid : vTree;
    initialize();
    if (!m_initialised)
        setfilterdisplay();
    m_initialised = true;
    BeginUpdate();
    m_model->BeginBulk();
    PendingChildList.Clear();
    VisibleOrderList.clear();
    VisibleOrderList.reserve(orders.size());
    OrderNodeList.reserve(size_t(orders.size()));
    // Whether a row's alert state shows or is told: asked once per load.
    const bool alerts = getColumnIndex(QStringLiteral("ACKNOWLEDGE")) >= 0 || OnAlertOrder.Assigned();
    // One pass: whether an order shows depends on the filter and the store,
    // never on the rows made so far, so each order is decided and given its
    // row while its record is at hand (a second pass over 10,000 records
    // would read them all from memory again).
    std::array<TLoadAhead, 16> ahead;
    constexpr qsizetype kKeysAhead = 9;
    constexpr qsizetype kGroupAhead = 5;
    constexpr qsizetype kListAhead = 2;
    static_assert(kKeysAhead < qsizetype(std::tuple_size_v<decltype(ahead)>), "the ring holds the orders looked ahead");
    for (qsizetype i = 0; i < orders.size(); ++i) {
        ReadAhead(orders, i);
        if (i + kKeysAhead < orders.size())
            LookAhead(orders.at(i + kKeysAhead), i + kKeysAhead, ahead[size_t(i + kKeysAhead) % ahead.size()]);
        if (i + kGroupAhead < orders.size())
            if (TLoadAhead &next = ahead[size_t(i + kGroupAhead) % ahead.size()]; next.At == i + kGroupAhead)
                GroupAhead(orders.at(i + kGroupAhead), next);
        // The group row of an order about to be handled has come in: where
        // the order's row will join the group's list.
        if (i + kListAhead < orders.size())
            if (const TLoadAhead &next = ahead[size_t(i + kListAhead) % ahead.size()];
                next.At == i + kListAhead && next.Group)
                if (const auto &rows = next.Group->Children; rows.size() < rows.capacity())
                    Prefetch(rows.data() + rows.size(), true);
        TtolvOrder *order = orders.at(i);
        if (!order)
            continue;
        if (inactiveOnly && !(order->Status == 5 || (order->OrderFlags & 0x40)))
            continue;
        if (!IsVisibleOrder(order))
            continue;
        VisibleOrderList.append(order);
        if (!isDisplayOrder(order))
            continue;
        if (IsWorkChild(order) && !FindOrderNode(order->BasketID)) {
            PendingChildList.Put(order->TolvOrderNo, order);
            continue;
        }
        TLoadAhead &mine = ahead[size_t(i) % ahead.size()];
        if (mine.At != i)
            LookAhead(order, i, mine);
        TOrderBookNode *parent = mine.Group     ? mine.Group
                                 : mine.Grouped ? LoadedGroupRow(order, mine.GroupHash)
                                                : ParentRowOf(order, true);
        // One look-up finds the row or makes its place (nothing else joins
        // the index before the place is filled).
        const TOrderRowIndex::TPlace place = OrderNodeList.Find(order->TolvOrderNo, mine.RowHash);
        TOrderBookNode *row = place.Row;
        if (!row) {
            row = m_model->AddNode(parent, TOrderBookNode::Order, order->TolvOrderNo, order, AddChildMode);
            OrderNodeList.Put(place, row);
            NoteRow(order, row);
        }
        if (alerts)
            HandleAlertOrder(order, row);
        if (const auto *subs = order->exchOrderList())
            for (const auto &[key, sub] : *subs)
                if (sub && sub != order)
                    displayexch(sub, row);
        SortOrderChildren(row);
    }
    for (TtolvOrder *child : PendingChildList.Items())
        if (isDisplayOrder(child))
            display(child);
    PendingChildList.Clear();
    m_model->EndBulk();
    if (inactiveOnly)
        HideUserAccountNode(nullptr);
    ExpandNodeAferReload();
    EndUpdate();
}

void TOrderBookFlyTreeView::displayAll(const TOrderList &orders)
{
    m_loadedOrders = orders;
    m_loadedInactive = false;
    LoadOrders(orders, false);
}

void TOrderBookFlyTreeView::displayAllInac(const TOrderList &orders)
{
    m_loadedOrders = orders;
    m_loadedInactive = true;
    LoadOrders(orders, true);
}

// --- live reports

void TOrderBookFlyTreeView::processUpdate(TPublishedRecord *record)
{
    if (!record)
        return;
    const auto held = [this] {
        if (!IsHeld())
            HoldForReports();
    };
    const TTOLVOrderBaseList::TRecordKind kind = TTOLVOrderBaseList::KindOf(record);
    TtolvOrder *order = kind.Order;
    TtolvTrade *trade = kind.Trade;
    TexchOrder *exchOrder = kind.ExchOrder;
    if (order) {
        if (!ViewShown) {
            HiddenOrderList.Put(order->TolvOrderNo, order);
            return;
        }
        if (!isDisplayOrder(order))
            return;
        held();
        // The row's refresh gives the order its alert state; an order whose
        // row was not refreshed gets it here. Either way one alert event
        // per report.
        m_alertHandled = nullptr;
        ProcessOrderUpdate(order);
        TOrderBookNode *row = FindOrderNode(order);
        RenewSingleSelection(row);
        if (m_alertHandled != order)
            HandleAlertOrder(order, row);
        m_alertHandled = nullptr;
    } else if (trade) {
        if (!ViewShown) {
            HiddenTradeList.Put(trade->TradeNo, trade);
            return;
        }
        held();
        displayTrade(trade);
        RenewSingleSelection(FindTradeNode(trade));
    } else if (exchOrder) {
        if (!ViewShown) {
            HiddenExchList.Put(exchOrder->OrderNo, exchOrder);
            return;
        }
        held();
        displayExchOrder(exchOrder);
        RenewSingleSelection(FindExchNode(exchOrder));
    } else {
        return;
    }
    if (Clock() - LastRefreshTime > kRepaintGap) {
        Refresh();
        NeedRefresh = false;
    } else {
        NeedRefresh = true;
    }
}

void TOrderBookFlyTreeView::RenewSingleSelection(const TOrderBookNode *row)
{
    if (!row || row->Hidden || !ui->OrderGrid->selectionModel()->hasSelection())
        return;
    const QList<TOrderBookNode *> selected = SelectedRows();
    if (selected.size() != 1 || selected.first() != row)
        return;
    GetOrderGridSelectedNodeList();
    setMultiSelectOption();
}

void TOrderBookFlyTreeView::PlaceOrder(TtolvOrder *order)
{
    // A sorted view with "OBSortRealTime" moves the one row to its place.
    if (OBSortRealTime && (isNeedSort || IsMultiSort) && order && !TOrderBookCells::isWorkChildOrder(order))
        RealtimeSort(order);
    else
        display(order);
}

void TOrderBookFlyTreeView::HideRow(TOrderBookNode *row)
{
    if (row && !row->Hidden) {
        if (ui->OrderGrid->currentIndex().isValid() && TOrderBookGridModel::NodeOf(ui->OrderGrid->currentIndex()) == row)
            ui->OrderGrid->setCurrentIndex({});
        SetNodeHidden(row, true);
    }
}

void TOrderBookFlyTreeView::ProcessOrderUpdate(TtolvOrder *order)
{
    if (!order)
        return;
    if (IsWorkChild(order)) {
        TtolvOrder *parent = StoredOrder(order->BasketID);
        if (!parent) {
            tolvLogMsg(QStringLiteral("Order %1 : not find its parent order and not show this order!").arg(order->BasketID),
                       tolvLogInfo);
            return;
        }
        if (IsVisibleOrder(order)) {
            if (!IsVisibleOrder(parent))
                return;
            TOrderBookNode *parentRow = FindOrderNode(parent->TolvOrderNo);
            if (!parentRow || parentRow->Hidden)
                PlaceOrder(parent);
            display(order);
        } else if (TOrderBookNode *row = FindOrderNode(order)) {
            HideRow(row);
            if (!IsVisibleOrder(parent)) {
                TOrderBookNode *parentRow = FindOrderNode(parent->TolvOrderNo);
                HideRow(parentRow);
                if (parentRow)
                    HideUserAccountNode(parentRow);
            }
        }
        return;
    }
    if (IsWorkParent(order)) {
        if (IsVisibleOrder(order)) {
            PlaceOrder(order);
            if (const auto *children = order->GetChildWorkOrderList())
                for (const auto &[no, child] : *children) {
                    if (!child)
                        continue;
                    TOrderBookNode *row = FindOrderNode(child->TolvOrderNo);
                    if (IsVisibleOrder(child)) {
                        if (!row)
                            display(child);
                        else if (row->Hidden)
                            setVisible(child->TolvOrderNo);
                    } else {
                        HideRow(row);
                    }
                }
        } else if (TOrderBookNode *row = FindOrderNode(order)) {
            for (auto &child : row->Children)
                if (child->Kind == TOrderBookNode::Order)
                    HideRow(child.get());
            HideRow(row);
            HideUserAccountNode(row);
        }
        return;
    }
    if (IsVisibleOrder(order)) {
        PlaceOrder(order);
    } else if (TOrderBookNode *row = FindOrderNode(order)) {
        HideRow(row);
        HideUserAccountNode(row);
    }
}

void TOrderBookFlyTreeView::DisplayOrderChangeView(TtolvOrder *order)
{
    TOrderBookNode *row = FindOrderNode(order);
    if (!row)
        return;
    if (const auto *subs = order->exchOrderList())
        for (const auto &[key, sub] : *subs) {
            if (!sub || sub == order)
                continue;
            HiddenExchList.Remove(sub->OrderNo);
            displayExchOrder(sub);
            if (const auto *trades = sub->tradeList())
                for (const auto &[no, trade] : *trades)
                    if (trade) {
                        displayTrade(trade);
                        HiddenTradeList.Remove(trade->TradeNo);
                    }
        }
    SortOrderChildren(row);
}

void TOrderBookFlyTreeView::displayAllChangeView()
{
    BeginUpdate();
    for (TtolvOrder *order : HiddenOrderList.Items()) {
        if (!isDisplayOrder(order))
            continue;
        if (!IsVisibleOrder(order)) {
            HideRow(FindOrderNode(order));
            continue;
        }
        if (IsWorkChild(order)) {
            if (!FindOrderNode(order->BasketID)) {
                PendingChildList.Put(order->TolvOrderNo, order);
                continue;
            }
            display(order);
        } else {
            PlaceOrder(order);
        }
        DisplayOrderChangeView(order);
    }
    for (TtolvOrder *child : PendingChildList.Items()) {
        display(child);
        DisplayOrderChangeView(child);
    }
    for (TexchOrder *exchOrder : HiddenExchList.Items()) {
        displayExchOrder(exchOrder);
        if (const auto *trades = exchOrder->tradeList())
            for (const auto &[no, trade] : *trades)
                if (trade) {
                    displayTrade(trade);
                    HiddenTradeList.Remove(trade->TradeNo);
                }
    }
    HiddenExchList.Clear();
    for (TtolvTrade *trade : HiddenTradeList.Items())
        displayTrade(trade);
    HideUserAccountNode(nullptr);
    HiddenTradeList.Clear();
    EndUpdate();
    HiddenOrderList.Clear();
    PendingChildList.Clear();
}

void TOrderBookFlyTreeView::RefreshOrderList()
{
    TTOLVOrderBaseList *store = TTOLVOrderBaseList::GetInstance();
    if (!store || !m_initialised)
        return;
    TOrderList orders;
    orders.reserve(store->getOrderCount());
    for (int i = 0; i < store->getOrderCount(); ++i)
        if (TtolvOrder *order = store->getOrderByIndex(i))
            orders.append(order);
    if (m_loadedInactive)
        displayAllInac(orders);
    else
        displayAll(orders);
    SortOrderBookAfterReload();
    ExpandNodeAferReload();
}

bool TOrderBookFlyTreeView::Holds(const TtolvOrder *order) const
{
    return order && HoldsAny({order});
}

bool TOrderBookFlyTreeView::HoldsAny(const QSet<const TtolvOrder *> &orders) const
{
    if (orders.isEmpty())
        return false;
    for (const TtolvOrder *order : orders) {
        const QString &no = order->TolvOrderNo;
        if (OrderNodeList.contains(no) || HiddenOrderList.Contains(no) || PendingChildList.Contains(no))
            return true;
    }
    // One walk of each list, whatever the number of orders asked about.
    const auto listed = [&orders](const TOrderList &list) {
        return std::any_of(list.cbegin(), list.cend(), [&orders](const TtolvOrder *order) { return orders.contains(order); });
    };
    return listed(m_loadedOrders) || listed(VisibleOrderList);
}

// --- alerts and focus

QString TOrderBookFlyTreeView::GetAlertSalesOrderDealerID(TtolvOrder *order)
{
    QString dealer = order->GetDealer();
    if (IsWorkChild(order) && FindOrderNode(order->BasketID))
        if (TtolvOrder *parent = StoredOrder(order->BasketID); parent && !parent->OptionList.isEmpty())
            dealer = parent->GetDealer();
    return dealer;
}

void TOrderBookFlyTreeView::HandleAlertOrder(TtolvOrder *order, TOrderBookNode *row)
{
    if (!order)
        return;
    m_alertHandled = order;
    const bool shown = getColumnIndex(QStringLiteral("ACKNOWLEDGE")) >= 0;
    if (!shown && !OnAlertOrder.Assigned())
        return;
    if (!row)
        row = FindOrderNode(order);
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    const bool receive = profile && profile->ReceiveOrdReq;
    const QString dealer = GetAlertSalesOrderDealerID(order);
    const auto write = [&](const char *value) {
        if (shown && row && row->Cells.value(QStringLiteral("ACKNOWLEDGE")) != QLatin1String(value)) {
            row->Cells.insert(QStringLiteral("ACKNOWLEDGE"), QString::fromLatin1(value));
            if (IsHeld())
                TOrderBookGridModel::NodeTouched(row);
            else
                m_model->NodeChanged(row);
        }
    };
    if (order->OrderFlags2 & kAlertOrder) {
        const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
        const QString user = session ? session->GetLoginID() : QString();
        bool counts;
        if (!dealer.isEmpty())
            counts = receive ? (IsTraderGroup(dealer) || dealer == user) : dealer == user;
        else
            counts = !receive;
        if (AlertOption && counts && OnAlertOrder.Assigned())
            OnAlertOrder(order, dealer.isEmpty() ? QStringLiteral("FixAlertOrder") : QStringLiteral("SalesAlertOrder"), false);
        write("0");
        return;
    }
    write("1");
    if (!OnAlertOrder.Assigned())
        return;
    if (!dealer.isEmpty())
        OnAlertOrder(order, QStringLiteral("SalesAlertOrder"), true);
    else if (!receive)
        OnAlertOrder(order, QStringLiteral("FixAlertOrder"), true);
}

bool TOrderBookFlyTreeView::SelfOrderChecking(TtolvOrder *order) const
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return order && AutoFocusMode.toUpper() == QLatin1String("SELFORDER") && session &&
           order->User == session->GetLoginID() && order->OptionValue(QStringLiteral("MWS")).isEmpty();
}

bool TOrderBookFlyTreeView::handleAutoFocusNewOrder(TtolvOrder *order)
{
    TOrderBookNode *row = order ? FindOrderNode(order) : nullptr;
    if (!row || row->Hidden)
        return false;
    const QModelIndex index = m_model->IndexOf(row);
    if (ui->OrderGrid->isRowHidden(index.row(), index.parent()))
        return false;
    if (ui->OrderGrid->currentIndex().siblingAtColumn(0) != index)
        ui->OrderGrid->setCurrentIndex(index);
    return ui->OrderGrid->currentIndex().siblingAtColumn(0) == index;
}

// --- dump

QString TOrderBookFlyTreeView::DumpRows() const
{
    QString out;
    std::function<void(const TOrderBookNode *, int)> walk = [&](const TOrderBookNode *node, int depth) {
        for (const auto &child : node->Children) {
            if (child->Hidden)
                continue;
            QStringList cells;
            const QModelIndex at = m_model->IndexOf(child.get());
            for (int c = 1; c < m_model->columnCount(); ++c) {
                QString text;
                TOrderBookCellDelegate::SplitColorTag(m_model->data(at.siblingAtColumn(c)).toString(), &text);
                cells << text;
            }
            out += QString(depth * 2, u' ') + child->Text() + u'|' + cells.join(u'|') + u'\n';
            walk(child.get(), depth + 1);
        }
    };
    walk(const_cast<TOrderBookGridModel *>(m_model)->Root(), 0);
    return out;
}

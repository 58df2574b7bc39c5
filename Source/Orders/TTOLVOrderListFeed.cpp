// The order store's DB-Mode side: the subscriptions on the order data feed
// of the server instances, the feed handlers that turn items into records
// for the pipelines, the reloads from the broker database and the recovery
// of sub-orders and trades that arrived before the client owned their order.
#include "Source/Orders/TTOLVOrderList.h"

#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Core/Records/DDSItemValues.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TSocketInstance.h"
#include "Source/Orders/TOrderLoader.h"
#include "platform/CodePage.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/tolvLog.h"

namespace {

// An item brings nothing new when the feed reported an error for it or
// invalidated it (its values are then those of before the break).
bool NothingNew(const TsubItem *item)
{
    // A null item counts as bringing nothing too, so the handlers can pass on what they were given
    // without a check of their own.
    return !item || item->ErrorCode < 0 || item->State < 0;
}

// Logs the item ("DDS>|" + its text) and reads its record. A plain item is
// rendered once, in bytes, for both; any other is logged from its text and
// read from its values.
template <class Record>
std::unique_ptr<Record> LogFeedItem(const TsubItem &item, TDDSItemText &text)
{
    if (text.Render(QLatin1StringView("DDS>|"), item)) {
        tolvLogMsg(text.Line(), tolvLogInfo);
        return text.Create<Record>();
    }
    QString line = item.getAttrValueList();
    line.prepend(QLatin1String("DDS>|"));
    tolvLogMsg(line, tolvLogInfo);
    return DDSCreateFromValues<Record>(item);
}

// As LogFeedItem, handing the rendered values to line (the store reads them
// into a record of its own) or, for an item read from its values, the record
// to built.
template <class Record, class Line, class Built>
auto MergeFeedItem(const TsubItem &item, TDDSItemText &text, Line line, Built built)
{
    // Render decides the path: when it succeeds, the same rendered text serves the log and the
    // merge; when it fails, line is not called and the record is built from the item's values.
    // Both callables must return the same type, because the auto return type is deduced from both
    // return statements.
    if (text.Render(QLatin1StringView("DDS>|"), item)) {
        tolvLogMsg(text.Line(), tolvLogInfo);
        return line(text.RecordLine());
    }
    QString logged = item.getAttrValueList();
    logged.prepend(QLatin1String("DDS>|"));
    tolvLogMsg(logged, tolvLogInfo);
    return built(DDSCreateFromValues<Record>(item));
}

} // namespace

// Copies the ids out in table order, so a caller can loop over them or lend the list to a loader
// without holding on to m_users.
QStringList TTOLVOrderList::UserIds() const
{
    QStringList ids;
    ids.reserve(m_users.Count());
    for (int i = 0; i < m_users.Count(); ++i)
        ids << m_users.GetByIndex(i)->Id;
    return ids;
}

// Notes a callback just added, so that DropFeedRegistrations can find it again by manager and key.
// The same manager, key and kind are kept once, however often a subscription is repeated.
void TTOLVOrderList::Registered(TsubMgr *manager, const QString &key, FeedKind kind)
{
    for (const FeedRegistration &r : m_feeds)
        if (r.manager == manager && r.key == key && r.kind == kind)
            return;
    m_feeds.push_back({manager, key, kind});
}

// Undoes the noted subscriptions by owner pointer, looking each item or list up again by its key;
// one that is no longer found is passed over. The callbacks capture a bare this, so they must be
// off before the store is destroyed.
void TTOLVOrderList::DropFeedRegistrations()
{
    for (const FeedRegistration &r : m_feeds) {
        if (!r.manager)
            continue;
        switch (r.kind) {
        case FeedKind::Item:
            if (TsubItem *item = r.manager->FindItem(r.key))
                item->DeleteAllOnData(this);
            break;
        case FeedKind::List:
            if (TsubList *list = r.manager->FindList(r.key))
                list->DeleteOnComplete(this);
            break;
        case FeedKind::ListData:
            // The cast is valid only for a list that says it is list data, so that is tested
            // first.
            if (TsubList *list = r.manager->FindList(r.key); list && list->IsListData())
                static_cast<TsubListData *>(list)->DeleteOnData(this);
            break;
        }
    }
    m_feeds.clear();
}

// --- subscriptions ----------------------------------------------------------------------

void TTOLVOrderList::subscribeUpdate(TSocketInstance *socket)
{
    // Orders come first: rows the feed already holds are merged during this call, so later
    // sub-orders and trades can find their order. A failure here is logged and does not stop the
    // exchange subscriptions.
    SubscribeTOLVOrder(socket);
    SubscribeExchangeOrderTrade();
}

void TTOLVOrderList::SubscribeTOLVOrder(TSocketInstance *socket)
{
    if (!socket) {
        tolvLogMsg("Order feed: no order data socket given; the users' orders are not subscribed", tolvLogError);
        return;
    }
    const QString key = TSubMgrTable::OrderDataKey(socket->InstanceID);
    TsubMgr *manager = TSubMgrTable::GetInstance()->Examine(key);
    if (!manager) {
        tolvLogMsg(QStringLiteral("Order feed: no feed manager registered under %1 (instance %2); the users' orders "
                                  "are not subscribed")
                       .arg(key, socket->InstanceID),
                   tolvLogError);
        return;
    }
    for (const QString &user : UserIds()) {
        const QString name = QStringLiteral("ORD_") + user;
        TsubListData *list = manager->listDataOf(name, true);
        if (!list)
            continue;
        // The this passed as first argument is the owner key under which DropFeedRegistrations
        // later removes the callback.
        list->AddOnData(static_cast<const void *>(this), [this](TsubItem *row) { OnTOLVOrderReceived(row); });
        Registered(manager, manager->ListPrefix + name, FeedKind::ListData);
        // Rows already in the list go through the same handler, after the callback is in place. A
        // row that comes both ways does no harm to the count of orders, since the store merges by
        // order number.
        for (TsubItem *row : list->Rows())
            OnTOLVOrderReceived(row);
    }
}

// Finds the feed manager of the instance that serves the login, which need not be the instance
// given to SubscribeTOLVOrder. step only names the subscription in the log; on nullptr the reason
// is already logged and callers simply return.
TsubMgr *TTOLVOrderList::LoginFeedManager(const QString &step)
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(login, false);
    if (!instance) {
        tolvLogMsg(QStringLiteral("Order feed: no server instance serves the login %1; %2 not subscribed").arg(login, step),
                   tolvLogError);
        return nullptr;
    }
    const QString key = TSubMgrTable::OrderDataKey(instance->InstanceID);
    TsubMgr *manager = TSubMgrTable::GetInstance()->Examine(key);
    if (!manager)
        tolvLogMsg(QStringLiteral("Order feed: no feed manager registered under %1 (instance %2); %3 not subscribed")
                       .arg(key, instance->InstanceID, step),
                   tolvLogError);
    return manager;
}

void TTOLVOrderList::SubscribeExchangeOrderTrade()
{
    TsubMgr *manager = LoginFeedManager(QStringLiteral("EXCHANGE"));
    if (!manager)
        return;
    const QString name = QStringLiteral("EXCHANGE");
    TsubList *list = manager->listOf(name, true);
    if (!list)
        return;
    // Waits for completion only while State is not 1 and the list is empty. With State 0 and two
    // codes the walk starts at once; with State 1 and no codes it runs and subscribes nothing.
    if (list->State != 1 && list->Count() == 0) {
        list->AddOnComplete(static_cast<const void *>(this), [this](TsubList *l) { OnExchangeListReceived(l); });
        Registered(manager, name, FeedKind::List);
        return;
    }
    OnExchangeListReceived(list);
}

void TTOLVOrderList::OnExchangeListReceived(TsubList *list)
{
    if (!list || list->IsListData())
        return;
    // Copied: subscribing may let the feed add to the list under the walk.
    const QStringList codes = list->Strings;
    for (const QString &exchange : codes) {
        // m_exchanges makes repeated calls harmless: from the codes A, empty, A only the first A
        // is subscribed, and a later list adds just the codes not seen before.
        if (exchange.isEmpty() || m_exchanges.contains(exchange))
            continue;
        // Noted before subscribing, so that a nested call for the same list takes this code as
        // done.
        m_exchanges << exchange;
        SubscribeEXCHOrderByExchange(exchange);
        SubscribeTOLVTradeByExchange(exchange);
        if (SubscribeCMPTrade)
            SubscribeCompanyTradeByExchange(exchange);
    }
}

void TTOLVOrderList::SubscribeEXCHOrderByExchange(const QString &exchange)
{
    // The item is named by exchange alone, not by user, so whose sub-order it is has to be settled
    // in the pipeline and not by the choice of subscription.
    const QString name = QStringLiteral("SUBORDER_") + exchange;
    TsubMgr *manager = LoginFeedManager(name);
    if (!manager)
        return;
    manager->symbolOf(name)->AddOnData(static_cast<const void *>(this),
                                       [this](TsubItem *item) { OnEXCHOrderReceived(item); });
    Registered(manager, name, FeedKind::Item);
}

void TTOLVOrderList::SubscribeTOLVTradeByExchange(const QString &exchange)
{
    const QString name = QStringLiteral("TRADE_") + exchange;
    TsubMgr *manager = LoginFeedManager(name);
    if (!manager)
        return;
    manager->symbolOf(name)->AddOnData(static_cast<const void *>(this),
                                       [this](TsubItem *item) { OnTOLVTradeReceived(item); });
    Registered(manager, name, FeedKind::Item);
}

void TTOLVOrderList::SubscribeCompanyTradeByExchange(const QString &exchange)
{
    // One item per exchange and user: two exchanges and three users make six. They share the trade
    // handler, which tells them apart by key.
    for (const QString &user : UserIds()) {
        const QString name = QStringLiteral("CMPTRD_%1_%2").arg(exchange, user);
        TsubMgr *manager = LoginFeedManager(name);
        // The manager depends on the login and not on the user, so if it is missing for one user
        // there is no point in trying the rest.
        if (!manager)
            return;
        manager->symbolOf(name)->AddOnData(static_cast<const void *>(this),
                                           [this](TsubItem *item) { OnTOLVTradeReceived(item); });
        Registered(manager, name, FeedKind::Item);
    }
}

// --- feed handlers ----------------------------------------------------------------------

namespace {
// What was written before the subscription opened is read first, once.
void ReloadBeforeFirstData(TTOLVOrderList &list)
{
    if (!list.FirstData)
        return;
    // Lowered before the reload, not after: reloadTrade passes sub-orders through
    // OnEXCHOrderReceived, which comes back here and would otherwise start the reload again
    // without end.
    list.FirstData = false;
    list.reloadExchTradeFromDB();
}
} // namespace

void TTOLVOrderList::OnTOLVOrderReceived(TsubItem *item)
{
    if (NothingNew(item))
        return;
    MergeFeedItem<TtolvOrder>(
        *item, m_feedText, [this](const QByteArray &line) { return ProcessTOLVOrderLine(line); },
        [this](std::unique_ptr<TtolvOrder> order) { return ProcessTOLVOrderReceived(std::move(order)); });
}

void TTOLVOrderList::OnEXCHOrderReceived(TsubItem *item)
{
    // Runs ahead of the check below, so even a first item in error brings the database reload.
    ReloadBeforeFirstData(*this);
    if (NothingNew(item))
        return;
    MergeFeedItem<TexchOrder>(
        *item, m_feedText, [this](const QByteArray &line) { return ProcessExchOrderLine(line); },
        [this](std::unique_ptr<TexchOrder> exchOrder) { return ProcessExchOrderReceived(std::move(exchOrder)); });
}

void TTOLVOrderList::OnTOLVTradeReceived(TsubItem *item)
{
    ReloadBeforeFirstData(*this);
    if (NothingNew(item))
        return;
    // Company trades have no line pipeline, so a record is always built for them, and they go to
    // their own table instead of the trade pipeline.
    if (item->Key().startsWith(QLatin1String("CMPTRD"))) {
        ProcessCMPTradeReceived(LogFeedItem<TtolvTrade>(*item, m_feedText));
        return;
    }
    MergeFeedItem<TtolvTrade>(
        *item, m_feedText, [this](const QByteArray &line) { return ProcessTradeLine(line); },
        [this](std::unique_ptr<TtolvTrade> trade) { return ProcessTradeReceived(std::move(trade)); });
}

// --- database recovery and reloads ------------------------------------------------------

void TTOLVOrderList::recoverFromDB()
{
    Loading = true;
    clearOrders();
    // Without SafeOrderMode the recovery only empties the store. The loads run from parent to
    // child, so that a sub-order finds its order and a trade its sub-order instead of waiting in
    // the orphan lists.
    if (SafeOrderMode) {
        const QStringList users = UserIds();
        orderLoadUserOrders(LoadAll, &users, &createOrder, [this](std::unique_ptr<TtolvOrder> o) { loadOrder(std::move(o)); });
        orderLoadUserExchOrders(LoadAll, &users, &createExchOrder,
                                [this](std::unique_ptr<TexchOrder> x) { loadExchOrder(std::move(x)); });
        orderLoadUserTrades(LoadAll, &users, [this](std::unique_ptr<TtolvTrade> t) { loadTrade(std::move(t)); });
    }
    Loading = false;
}

void TTOLVOrderList::reloadExchTradeFromDB()
{
    // Merges into what is stored without clearing it, and leaves the orders themselves unread.
    Loading = true;
    const QStringList users = UserIds();
    orderLoadUserExchOrders(LoadAll, &users, &createExchOrder,
                            [this](std::unique_ptr<TexchOrder> x) { reloadExchOrder(std::move(x)); });
    orderLoadUserTrades(LoadAll, &users, [this](std::unique_ptr<TtolvTrade> t) { reloadTrade(std::move(t)); });
    // The flags are set before the fire, so reload listeners see a store that is no longer loading
    // and counts as reloaded.
    Loading = false;
    Reloaded = true;
    FireReload();
}

void TTOLVOrderList::reloadTolvOrder()
{
    const QStringList users = UserIds();
    // reloadOrder works on a copy, so the loaded record stays with the lambda and is freed when it
    // returns. Unlike reloadExchTradeFromDB, this reload leaves the Loading flag alone and fires
    // no reload event.
    orderLoadUserOrders(LoadAll, &users, &createOrder, [this](std::unique_ptr<TtolvOrder> o) { reloadOrder(o.get()); });
    orderLoadUserExchOrders(LoadAll, &users, &createExchOrder,
                            [this](std::unique_ptr<TexchOrder> x) { reloadExchOrder(std::move(x)); });
    orderLoadUserTrades(LoadAll, &users, [this](std::unique_ptr<TtolvTrade> t) { reloadTrade(std::move(t)); });
}

void TTOLVOrderList::reloadOrder(const TtolvOrder *order)
{
    if (!order)
        return;
    // The pipeline takes ownership of what it is given, while callers here often pass the stored
    // order itself. Handing that over would give one object two owners.
    auto copy = createOrder();
    copy->assign(*order);
    ProcessTOLVOrderReceived(std::move(copy));
}

void TTOLVOrderList::reloadExchOrder(std::unique_ptr<TexchOrder> exchOrder)
{
    // nullptr means the sub-order was dropped or queued; its order then does not pass again from
    // here.
    const TexchOrder *stored = RunExchOrder(std::move(exchOrder), Pipeline::Reload);
    if (!stored)
        return;
    // The order's listeners see the new sub-order.
    if (const TtolvOrder *order = FindQuiet(stored->TolvOrderNo))
        reloadOrder(order);
}

void TTOLVOrderList::reloadTrade(std::unique_ptr<TtolvTrade> trade)
{
    const TtolvTrade *stored = RunTrade(std::move(trade), Pipeline::Reload);
    if (!stored)
        return;
    const TexchOrder *exchOrder = m_exchOrders.GetItem(stored->ExchNo);
    if (!exchOrder)
        return;
    // Copied before the sub-order passes again, because that merge may change the stored record's
    // fields.
    const QString orderNo = exchOrder->TolvOrderNo;
    {
        // The sub-order passes again as if the feed had sent it, so that it
        // shows the trade.
        const QString key = QStringLiteral("SUBORDER_") + exchOrder->Exch;
        TsubItem item;
        item.SetKey(key);
        // Builds the line a feed would send: for an exchange X it reads image|SUBORDER_X| followed
        // by the sub-order's own message.
        item.processCommand(platform::FromUnicode(QStringLiteral("image|") + key + u'|' + exchOrder->DDSImageMessage()));
        // Taking the handler and not the pipeline also logs the item, and if FirstData still
        // stands the database reload runs first.
        OnEXCHOrderReceived(&item);
    }
    if (const TtolvOrder *order = FindQuiet(orderNo))
        reloadOrder(order);
}

// --- missing-data recovery ("ReceiveOrderMode" 1) ---------------------------------------

void TTOLVOrderList::procMissExchOrdNTradeByOrder(TtolvOrder *order)
{
    if (!order)
        return;
    // A copy, since the reloads below run merges that may touch the order.
    const QString number = order->TolvOrderNo;
    if (m_missingOrders && m_missingOrders->GetItem(number)) {
        tolvLogMsg(QStringLiteral("Load miss subOrder by order[%1]from DB.").arg(number), tolvLogInfo);
        orderLoadExchOrdersByOrderNum(number, &createExchOrder,
                                      [this](std::unique_ptr<TexchOrder> x) { reloadExchOrder(std::move(x)); });
        m_missingOrders->DeleteItem(number);
    }
    if (!m_missingExchOrders)
        return;
    QStringList found;
    // Looked up after the load above, so sub-orders it has just linked are checked for missing
    // trades as well.
    if (const TtolvOrder *stored = FindQuiet(number); stored && stored->exchOrderList())
        for (const auto &[exchNo, exchOrder] : *stored->exchOrderList())
            if (m_missingExchOrders->GetItem(exchNo))
                found << exchNo;
    if (found.isEmpty())
        return;
    // Taken off the list before the load, so a call made during the reloads does not find them
    // again. One load by order number serves them all: two sub-orders lacking trades cost one
    // query, not two.
    for (const QString &exchNo : found)
        m_missingExchOrders->DeleteItem(exchNo);
    tolvLogMsg(QStringLiteral("Load miss trade by order[%1]from DB.").arg(number), tolvLogInfo);
    orderLoadTradesByOrderNum(number, [this](std::unique_ptr<TtolvTrade> t) { reloadTrade(std::move(t)); });
}

void TTOLVOrderList::procMissTradeByExchOrder(TexchOrder *exchOrder)
{
    if (!exchOrder || !m_missingExchOrders || !m_missingExchOrders->GetItem(exchOrder->OrderNo))
        return;
    // Copied because the number is still needed after the load, whose reloads pass this sub-order
    // through the pipeline again.
    const QString number = exchOrder->OrderNo;
    tolvLogMsg(QStringLiteral("Load miss trade by subOrder[%1]from DB.").arg(number), tolvLogInfo);
    orderLoadTradesByExchNum(number, [this](std::unique_ptr<TtolvTrade> t) { reloadTrade(std::move(t)); });
    m_missingExchOrders->DeleteItem(number);
}

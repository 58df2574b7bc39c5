/*
 * Connects an order store to the order feed and routes what arrives to the store's handlers. User
 * order lists use the server instance the caller names; the exchange list and the per-exchange
 * items use the instance that serves the login. New exchange codes go back through the store's own
 * steps, which decide what is subscribed for each. Every callback added is also noted in m_feeds,
 * from which Drop later finds and removes it.
 */
#include "Source/Orders/TOrderFeedSubscriptions.h"

#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Links/TLineLink.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

TOrderFeedSubscriptions::TOrderFeedSubscriptions(TTOLVOrderList &store)
    : m_store(store)
{
}

TOrderFeedSubscriptions::~TOrderFeedSubscriptions()
{
    // The callbacks hold a bare pointer to the store, so they must be gone before the store is.
    Drop();
}

const void *TOrderFeedSubscriptions::Owner() const
{
    return static_cast<const void *>(&m_store);
}

void TOrderFeedSubscriptions::Registered(TsubMgr *manager, const QString &key, Kind kind)
{
    // One entry per manager, key and kind is enough, because Drop removes by owner. An entry whose
    // manager was destroyed holds null and so does not match a new manager.
    for (const Registration &r : m_feeds)
        if (r.manager == manager && r.key == key && r.kind == kind)
            return;
    m_feeds.push_back({manager, key, kind});
}

void TOrderFeedSubscriptions::Drop()
{
    for (const Registration &r : m_feeds) {
        if (!r.manager)
            continue;
        switch (r.kind) {
        case Kind::Item:
            // Items and lists are found again by key instead of being kept as pointers, so one
            // that no longer exists is skipped.
            if (TsubItem *item = r.manager->FindItem(r.key))
                item->DeleteAllOnData(Owner());
            break;
        case Kind::List:
            if (TsubList *list = r.manager->FindList(r.key))
                list->DeleteOnComplete(Owner());
            break;
        case Kind::ListData:
            // The downcast is valid only after IsListData has confirmed the type.
            if (TsubList *list = r.manager->FindList(r.key); list && list->IsListData())
                static_cast<TsubListData *>(list)->DeleteOnData(Owner());
            break;
        }
    }
    // Makes a second Drop, such as the destructor's, do nothing. m_exchanges keeps its codes, so
    // ExchangeListReceived still passes over them.
    m_feeds.clear();
}

void TOrderFeedSubscriptions::SubscribeUserOrders(const QString &instanceId, const QStringList &users)
{
    if (instanceId.isEmpty()) {
        tolvLogMsg("Order feed: no server instance given; the users' orders are not subscribed", tolvLogError);
        return;
    }
    const QString key = TSubMgrTable::OrderDataKey(instanceId);
    TsubMgr *manager = TSubMgrTable::GetInstance()->Examine(key);
    if (!manager) {
        tolvLogMsg(QStringLiteral("Order feed: no feed manager registered under %1 (instance %2); the users' orders "
                                  "are not subscribed")
                       .arg(key, instanceId),
                   tolvLogError);
        return;
    }
    TTOLVOrderList *store = &m_store;
    for (const QString &user : users) {
        const QString name = QStringLiteral("ORD_") + user;
        TsubListData *list = manager->listDataOf(name, true);
        if (!list)
            continue;
        // The callback is added before the rows already held are handed over, so no row falls
        // between the two. Calling again for the same user hands the held rows over again.
        list->AddOnData(Owner(), [store](TsubItem *row) { store->OnTOLVOrderReceived(row); });
        // This is the key Drop passes to FindList, so it includes the manager's ListPrefix: for
        // user U1, the prefix followed by "ORD_U1".
        Registered(manager, manager->ListPrefix + name, Kind::ListData);
        for (TsubItem *row : list->Rows())
            m_store.OnTOLVOrderReceived(row);
    }
}

TsubMgr *TOrderFeedSubscriptions::LoginFeedManager(const QString &step)
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    TLineLink *link = TLineLink::GetInstance();
    // Without a line link the id stays empty, so both failures share the branch below, and the
    // message adds the missing link. The step serves only the log text.
    const QString instanceId = link ? link->InstanceOf(login, false) : QString();
    if (instanceId.isEmpty()) {
        tolvLogMsg(QStringLiteral("Order feed: no server instance serves the login %1%2; %3 not subscribed")
                       .arg(login, link ? QString() : QStringLiteral(" (no line link installed)"), step),
                   tolvLogError);
        return nullptr;
    }
    const QString key = TSubMgrTable::OrderDataKey(instanceId);
    TsubMgr *manager = TSubMgrTable::GetInstance()->Examine(key);
    if (!manager)
        tolvLogMsg(QStringLiteral("Order feed: no feed manager registered under %1 (instance %2); %3 not subscribed")
                       .arg(key, instanceId, step),
                   tolvLogError);
    return manager;
}

void TOrderFeedSubscriptions::SubscribeExchangeList()
{
    TsubMgr *manager = LoginFeedManager(QStringLiteral("EXCHANGE"));
    if (!manager)
        return;
    const QString name = QStringLiteral("EXCHANGE");
    TsubList *list = manager->listOf(name, true);
    if (!list)
        return;
    // Waits only when the list is both unfinished and empty. State 0 with three codes is read at
    // once, and so is State 1 with none.
    if (list->State != 1 && list->Count() == 0) {
        TTOLVOrderList *store = &m_store;
        list->AddOnComplete(Owner(), [store](TsubList *l) { store->OnExchangeListReceived(l); });
        Registered(manager, name, Kind::List);
        return;
    }
    m_store.OnExchangeListReceived(list);
}

void TOrderFeedSubscriptions::ExchangeListReceived(TsubList *list)
{
    // Only a plain list's Strings are read as exchange codes.
    if (!list || list->IsListData())
        return;
    // Copied: subscribing may let the feed add to the list under the walk.
    const QStringList codes = list->Strings;
    for (const QString &exchange : codes) {
        if (exchange.isEmpty() || m_exchanges.contains(exchange))
            continue;
        // Noted before the subscriptions, so a nested call for the same list does not subscribe
        // the code again. The codes A, empty, A, B lead to one round for A and one for B.
        m_exchanges << exchange;
        m_store.SubscribeEXCHOrderByExchange(exchange);
        m_store.SubscribeTOLVTradeByExchange(exchange);
        // Read when a code is first seen; switching it on later adds no company trades for codes
        // already noted.
        if (m_store.SubscribeCMPTrade)
            m_store.SubscribeCompanyTradeByExchange(exchange);
    }
}

void TOrderFeedSubscriptions::SubscribeSubOrders(const QString &exchange)
{
    const QString name = QStringLiteral("SUBORDER_") + exchange;
    TsubMgr *manager = LoginFeedManager(name);
    if (!manager)
        return;
    TTOLVOrderList *store = &m_store;
    // The callback captures the store and not this object, so it goes to the store's handler
    // directly.
    manager->symbolOf(name)->AddOnData(Owner(), [store](TsubItem *item) { store->OnEXCHOrderReceived(item); });
    Registered(manager, name, Kind::Item);
}

void TOrderFeedSubscriptions::SubscribeTrades(const QString &exchange)
{
    const QString name = QStringLiteral("TRADE_") + exchange;
    TsubMgr *manager = LoginFeedManager(name);
    if (!manager)
        return;
    TTOLVOrderList *store = &m_store;
    manager->symbolOf(name)->AddOnData(Owner(), [store](TsubItem *item) { store->OnTOLVTradeReceived(item); });
    Registered(manager, name, Kind::Item);
}

void TOrderFeedSubscriptions::SubscribeCompanyTrades(const QString &exchange, const QStringList &users)
{
    TTOLVOrderList *store = &m_store;
    for (const QString &user : users) {
        // The two-argument form fills both places in one pass, so a percent sign in the exchange
        // code is not taken for a place. X and U1 give "CMPTRD_X_U1".
        const QString name = QStringLiteral("CMPTRD_%1_%2").arg(exchange, user);
        TsubMgr *manager = LoginFeedManager(name);
        // Ends the whole loop: the manager depends on the login and not on the user, so the
        // remaining users would fail alike and only repeat the log entry.
        if (!manager)
            return;
        // Company trades arrive at the same store handler as the exchange's own trades.
        manager->symbolOf(name)->AddOnData(Owner(), [store](TsubItem *item) { store->OnTOLVTradeReceived(item); });
        Registered(manager, name, Kind::Item);
    }
}

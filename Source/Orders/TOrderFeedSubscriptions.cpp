#include "Source/Orders/TOrderFeedSubscriptions.h"

#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TSocketInstance.h"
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
    Drop();
}

const void *TOrderFeedSubscriptions::Owner() const
{
    return static_cast<const void *>(&m_store);
}

void TOrderFeedSubscriptions::Registered(TsubMgr *manager, const QString &key, Kind kind)
{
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
            if (TsubItem *item = r.manager->FindItem(r.key))
                item->DeleteAllOnData(Owner());
            break;
        case Kind::List:
            if (TsubList *list = r.manager->FindList(r.key))
                list->DeleteOnComplete(Owner());
            break;
        case Kind::ListData:
            if (TsubList *list = r.manager->FindList(r.key); list && list->IsListData())
                static_cast<TsubListData *>(list)->DeleteOnData(Owner());
            break;
        }
    }
    m_feeds.clear();
}

void TOrderFeedSubscriptions::SubscribeUserOrders(TSocketInstance *socket, const QStringList &users)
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
    TTOLVOrderList *store = &m_store;
    for (const QString &user : users) {
        const QString name = QStringLiteral("ORD_") + user;
        TsubListData *list = manager->listDataOf(name, true);
        if (!list)
            continue;
        list->AddOnData(Owner(), [store](TsubItem *row) { store->OnTOLVOrderReceived(row); });
        Registered(manager, manager->ListPrefix + name, Kind::ListData);
        for (TsubItem *row : list->Rows())
            m_store.OnTOLVOrderReceived(row);
    }
}

TsubMgr *TOrderFeedSubscriptions::LoginFeedManager(const QString &step)
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(login, false);
    if (!instance) {
        tolvLogMsg(
            QStringLiteral("Order feed: no server instance serves the login %1; %2 not subscribed").arg(login, step),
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

void TOrderFeedSubscriptions::SubscribeExchangeList()
{
    TsubMgr *manager = LoginFeedManager(QStringLiteral("EXCHANGE"));
    if (!manager)
        return;
    const QString name = QStringLiteral("EXCHANGE");
    TsubList *list = manager->listOf(name, true);
    if (!list)
        return;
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
    if (!list || list->IsListData())
        return;
    // Copied: subscribing may let the feed add to the list under the walk.
    const QStringList codes = list->Strings;
    for (const QString &exchange : codes) {
        if (exchange.isEmpty() || m_exchanges.contains(exchange))
            continue;
        m_exchanges << exchange;
        m_store.SubscribeEXCHOrderByExchange(exchange);
        m_store.SubscribeTOLVTradeByExchange(exchange);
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
        const QString name = QStringLiteral("CMPTRD_%1_%2").arg(exchange, user);
        TsubMgr *manager = LoginFeedManager(name);
        if (!manager)
            return;
        manager->symbolOf(name)->AddOnData(Owner(), [store](TsubItem *item) { store->OnTOLVTradeReceived(item); });
        Registered(manager, name, Kind::Item);
    }
}

#include "Source/WorkModes/TsTOLVOrderList.h"

#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TServerInstance.h"
#include "Source/Links/TSocketInstance.h"
#include "Source/Orders/TOrderLoader.h"
#include "Source/WorkModes/TrvSubMgr.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/tolvLog.h"

namespace {

constexpr int kSelectedAccount = 10;
const QString kOrderData = QStringLiteral("ORDDDS");

QString AccountList(const QString &account)
{
    return QStringLiteral("ORDA_") + account;
}

bool TsTOLVOrderListUsable(const TsubItem *item)
{
    return item && item->ErrorCode >= 0;
}

void Dump(const QString &text)
{
    tolvLogMsg(QStringLiteral("DDS>|") + text, tolvLogInfo);
}

bool ToInt(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

TsTOLVOrderList::TsTOLVOrderList(TOrderListSettingReader reader) : TTOLVOrderList(reader)
{
    int limit = 0;
    // A limit below one would let go of the account just selected.
    if (reader && ToInt(reader(QStringLiteral("RecentListCount")), limit) && limit > 0)
        m_limit = limit;
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    const QString selected = selection->getValue(kSelectedAccount);
    if (!selected.isEmpty())
        HandleUpdateAccount(selected);
    selection->Listen(TGlobalSelection::Channel(kSelectedAccount), static_cast<void *>(this),
                      [this](const TSelectionChange &change) {
                          if (const auto *values = std::get_if<const TAttrObject *>(&change))
                              UpdateAccount(*values);
                      });
}

TsTOLVOrderList::~TsTOLVOrderList()
{
    TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(kSelectedAccount), this);
    for (const Registration &r : m_registrations) {
        if (!r.manager)
            continue;
        if (!r.list) {
            if (TsubItem *item = r.manager->FindItem(r.key))
                item->DeleteAllOnData(this);
        } else if (TsubList *list = r.manager->FindList(r.manager->ListPrefix + r.key); list && list->IsListData()) {
            static_cast<TsubListData *>(list)->DeleteOnData(this);
        }
    }
}

void TsTOLVOrderList::Registered(TsubMgr *manager, const QString &key, bool list)
{
    for (const Registration &r : m_registrations)
        if (r.manager == manager && r.key == key && r.list == list)
            return;
    m_registrations.push_back({manager, key, list});
}

TsubMgr *TsTOLVOrderList::Manager(const QString &feedKey)
{
    return TSubMgrTable::GetInstance()->Examine(feedKey);
}

QString TsTOLVOrderList::FeedKeyOf(const QString &instanceId)
{
    return TSubMgrTable::FeedKey(instanceId, kOrderData);
}

QStringList TsTOLVOrderList::RecentAccounts() const
{
    QStringList out;
    for (int i = 0; i < m_recent.Count(); ++i)
        out << m_recent.GetByIndex(i)->Account;
    return out;
}

QStringList TsTOLVOrderList::AccountsOf(const QString &feedKey) const
{
    const QStringList *accounts = m_accountsByFeed.GetItem(feedKey);
    return accounts ? *accounts : QStringList();
}

// --- following the selected account -----------------------------------------------------

void TsTOLVOrderList::UpdateAccount(const TAttrObject *values)
{
    if (values)
        HandleUpdateAccount(values->getValue(kSelectedAccount));
}

void TsTOLVOrderList::HandleUpdateAccount(const QString &account)
{
    if (account.isEmpty() || m_recent.Contains(account))
        return;
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(account, true);
    TSocketInstance *socket = instance ? instance->GetSocketInstance(kOrderData) : nullptr;
    if (!socket)
        return;
    const QString feedKey = FeedKeyOf(socket->InstanceID);
    TsubMgr *manager = Manager(feedKey);
    if (!manager)
        return;
    if (socket->Connected && !m_exchangeCodes.isEmpty()) {
        AddAccount(account, feedKey);
        SubscribeTOLVOrderBy(account, manager);
        for (const QString &exchange : QStringList(m_exchangeCodes))
            SubscribeSubOrderAndTradeByExch(exchange, manager, feedKey + u'_' + exchange);
        recoverFromDBVia(account);
        m_pending.removeAll(account);
    } else if (!m_pending.contains(account)) {
        m_pending << account;
    }
}

void TsTOLVOrderList::AddAccount(const QString &account, const QString &feedKey)
{
    if (!m_recent.Contains(account))
        m_recent.Add(account, std::make_unique<TRecentAccountItem>(account, feedKey));
    QStringList *accounts = m_accountsByFeed.GetItem(feedKey);
    if (!accounts)
        accounts = m_accountsByFeed.Add(feedKey, std::make_unique<QStringList>());
    if (!accounts->contains(account))
        *accounts << account;
    if (m_recent.Count() > m_limit)
        DeleteFirstAccount();
}

void TsTOLVOrderList::DeleteFirstAccount()
{
    const TRecentAccountItem *oldest = m_recent.GetByIndex(0);
    if (!oldest)
        return;
    const std::unique_ptr<TRecentAccountItem> item = m_recent.Take(oldest->Account);
    m_pending.removeAll(item->Account);
    TsubMgr *manager = Manager(item->FeedKey);
    if (manager) {
        const QString name = AccountList(item->Account);
        if (TsubList *list = manager->FindList(manager->ListPrefix + name); list && list->IsListData())
            static_cast<TsubListData *>(list)->DeleteOnData(this);
        if (auto *closer = dynamic_cast<TrvSubMgr *>(manager))
            closer->CloseListDataSymbol(name);
    }
    QStringList *accounts = m_accountsByFeed.GetItem(item->FeedKey);
    if (!accounts)
        return;
    accounts->removeAll(item->Account);
    if (!accounts->isEmpty() || !manager)
        return;
    for (const QString &exchange : QStringList(m_exchangeCodes))
        UnsubscribeSubOrderAndTradeByExch(exchange, manager, item->FeedKey + u'_' + exchange);
}

// --- subscriptions ----------------------------------------------------------------------

void TsTOLVOrderList::subscribeUpdate(const QString &instanceId)
{
    SubscribeInacTOLVOrder(instanceId);
    SubscribeExchangeOrderTrade();
    if (instanceId.isEmpty())
        return;
    for (const QString &account : AccountsOf(FeedKeyOf(instanceId)))
        HandleUpdateAccount(account);
}

void TsTOLVOrderList::SubscribeInacTOLVOrder(const QString &instanceId)
{
    TsubMgr *manager = instanceId.isEmpty() ? nullptr : Manager(FeedKeyOf(instanceId));
    if (!manager)
        return;
    for (int i = 0; i < m_users.Count(); ++i) {
        const QString topic = (UseORDN ? QStringLiteral("ORDN_") : QStringLiteral("ORD_")) + m_users.GetByIndex(i)->Id;
        Dump(topic);
        TsubListData *list = manager->listDataOf(topic, true);
        if (!list)
            continue;
        list->AddOnData(static_cast<const void *>(this), [this](TsubItem *row) { OnTOLVInacOrderReceived(row); });
        Registered(manager, topic, true);
        for (TsubItem *row : list->Rows())
            OnTOLVInacOrderReceived(row);
    }
}

void TsTOLVOrderList::SubscribeTOLVOrderBy(const QString &account, TsubMgr *manager)
{
    if (account.isEmpty() || !manager)
        return;
    const QString name = AccountList(account);
    TsubListData *list = manager->listDataOf(name, true);
    if (!list)
        return;
    list->DeleteOnData(static_cast<const void *>(this));
    list->AddOnData(static_cast<const void *>(this), [this](TsubItem *row) { OnTOLVOrderReceived(row); });
    Registered(manager, name, true);
    for (TsubItem *row : list->Rows())
        OnTOLVOrderReceived(row);
}

void TsTOLVOrderList::SubscribeSubOrderAndTradeByExch(const QString &exchange, TsubMgr *manager, const QString &key)
{
    if (!manager || m_exchangeSubscriptions.contains(key))
        return;
    m_exchangeSubscriptions << key;
    const QString subOrders = QStringLiteral("SUBORDER_") + exchange;
    const QString trades = QStringLiteral("TRADE_") + exchange;
    manager->symbolOf(subOrders)->AddOnData(static_cast<const void *>(this),
                                            [this](TsubItem *item) { OnEXCHOrderReceived(item); });
    Registered(manager, subOrders, false);
    manager->symbolOf(trades)->AddOnData(static_cast<const void *>(this),
                                         [this](TsubItem *item) { OnTOLVTradeReceived(item); });
    Registered(manager, trades, false);
}

void TsTOLVOrderList::UnsubscribeSubOrderAndTradeByExch(const QString &exchange, TsubMgr *manager,
                                                        const QString &key)
{
    if (manager) {
        for (const QString &name : {QStringLiteral("SUBORDER_") + exchange, QStringLiteral("TRADE_") + exchange}) {
            TsubItem *item = manager->FindItem(name);
            if (!item)
                continue;
            item->DeleteAllOnData(this);
            if (auto *closer = dynamic_cast<TrvSubMgr *>(manager))
                closer->CloseListDataSymbol(name);
        }
    }
    m_exchangeSubscriptions.removeAll(key);
}

// --- feed handlers ----------------------------------------------------------------------

void TsTOLVOrderList::OnExchangeListReceived(TsubList *list)
{
    if (!list || list->IsListData())
        return;
    for (const QString &code : QStringList(list->Strings))
        if (!code.isEmpty() && !m_exchangeCodes.contains(code))
            m_exchangeCodes << code;
    for (const QString &account : QStringList(m_pending))
        HandleUpdateAccount(account);
}

void TsTOLVOrderList::OnTOLVOrderReceived(TsubItem *item)
{
    if (!TsTOLVOrderListUsable(item) || !isMyValidAccount(item->getValue(10)))
        return;
    const QString text = item->getAttrValueList();
    Dump(text);
    ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(text));
}

void TsTOLVOrderList::OnTOLVInacOrderReceived(TsubItem *item)
{
    if (!TsTOLVOrderListUsable(item))
        return;
    const QString text = item->getAttrValueList();
    if (!UseORDN) {
        Dump(text);
        int status = 0;
        if (!ToInt(item->getValue(5), status))
            return;
        int flags = 0;
        ToInt(item->getValue(40), flags);
        if (status != 5 && !(flags & 0x40))
            return;
    }
    ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(text));
}

void TsTOLVOrderList::OnEXCHOrderReceived(TsubItem *item)
{
    if (item && !isMyValidAccount(item->getValue(10)) && item->getValue(43).trimmed() == QLatin1String("0"))
        return;
    TTOLVOrderList::OnEXCHOrderReceived(item);
}

void TsTOLVOrderList::OnTOLVTradeReceived(TsubItem *item)
{
    if (item && !isMyValidAccount(item->getValue(10)) && item->getValue(43).trimmed() == QLatin1String("0"))
        return;
    TTOLVOrderList::OnTOLVTradeReceived(item);
}

// --- database ---------------------------------------------------------------------------

void TsTOLVOrderList::recoverFromDB()
{
    if (m_recent.Count() == 0)
        return;
    Loading = true;
    clearOrders();
    if (SafeOrderMode) {
        const QStringList accounts = RecentAccounts();
        orderLoadAccountOrders(accounts, &createOrder, [this](std::unique_ptr<TtolvOrder> o) { loadOrder(std::move(o)); });
        orderLoadAccountExchOrders(accounts, &createExchOrder,
                                   [this](std::unique_ptr<TexchOrder> x) { loadExchOrder(std::move(x)); });
        orderLoadAccountTrades(accounts, [this](std::unique_ptr<TtolvTrade> t) { loadTrade(std::move(t)); });
    }
    Loading = false;
}

void TsTOLVOrderList::recoverFromDBVia(const QString &account)
{
    Loading = true;
    orderLoadAccountOrders(account, &createOrder, [this](std::unique_ptr<TtolvOrder> o) { loadOrder(std::move(o)); });
    orderLoadAccountExchOrders(account, &createExchOrder,
                               [this](std::unique_ptr<TexchOrder> x) { loadExchOrder(std::move(x)); });
    orderLoadAccountTrades(account, [this](std::unique_ptr<TtolvTrade> t) { loadTrade(std::move(t)); });
    Loading = false;
    Reloaded = true;
    FireAccountOrder();
}

void TsTOLVOrderList::reloadTolvOrder()
{
    if (m_recent.Count() == 0)
        return;
    orderLoadAccountOrders(RecentAccounts(), &createOrder,
                           [this](std::unique_ptr<TtolvOrder> o) { reloadOrder(o.get()); });
    reloadExchTradeFromDB();
}

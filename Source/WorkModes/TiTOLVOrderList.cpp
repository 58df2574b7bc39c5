#include "Source/WorkModes/TiTOLVOrderList.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/orderITS.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"

#include <utility>

namespace {

// The account's details came from this login's own queries.
bool HasOwnAccountMark(const TAccount &account)
{
    return account.Flag20;
}

bool Usable(const TsubItem *item)
{
    return item && item->ErrorCode >= 0;
}

} // namespace

TiTOLVOrderList::TiTOLVOrderList(TOrderListSettingReader reader, orderITS *client)
    : TTOLVOrderList(std::move(reader)),
      m_client(client ? client : orderITS::GetInstance())
{
    SafeOrderMode = true;
    Wire();
}

TiTOLVOrderList::~TiTOLVOrderList()
{
    Unwire();
    if (m_client)
        if (TsubListData *list = m_client->ListItems.GetItem(QStringLiteral("EXCHANGE")))
            list->DeleteOnData(static_cast<const void *>(this));
}

void TiTOLVOrderList::Wire()
{
    if (!m_client)
        return;
    const void *me = this;
    m_client->OnOrder.Set(me, [this](std::unique_ptr<TtolvOrder> o) { OnTOLVOrderReceived(std::move(o)); });
    m_client->OnAcctOrder.Set(me, [this](std::unique_ptr<TtolvOrder> o) { OnTOLVOrderReceived(std::move(o)); });
    m_client->OnExchOrder.Set(me, [this](std::unique_ptr<TexchOrder> x) { OnEXCHOrderReceived(std::move(x)); });
    m_client->OnTrade.Set(me, [this](std::unique_ptr<TtolvTrade> t) { OnTOLVTradeReceived(std::move(t)); });
    m_client->OnCMPTrade.Set(me, [this](std::unique_ptr<TtolvTrade> t) { ProcessCMPTradeReceived(std::move(t)); });
}

void TiTOLVOrderList::Unwire()
{
    if (!m_client)
        return;
    const void *me = this;
    m_client->OnOrder.Clear(me);
    m_client->OnAcctOrder.Clear(me);
    m_client->OnExchOrder.Clear(me);
    m_client->OnTrade.Clear(me);
    m_client->OnCMPTrade.Clear(me);
}

QString TiTOLVOrderList::LoginId()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->GetLoginID() : QString();
}

// --- subscriptions ----------------------------------------------------------------------

void TiTOLVOrderList::subscribeUpdate(const QString &)
{
    SubscribeExchangeOrderTrade();
}

bool TiTOLVOrderList::ExchangeListComplete() const
{
    const TsubListData *list = m_client ? m_client->ListItems.GetItem(QStringLiteral("EXCHANGE")) : nullptr;
    return list && list->State == 1;
}

void TiTOLVOrderList::SubscribeExchangeOrderTrade()
{
    if (!m_client)
        return;
    TsubListData *list = m_client->SubscribeList(QStringLiteral("EXCHANGE"));
    if (!list)
        return;
    if (list->State != 1 && list->getDataCount() == 0) {
        list->DeleteOnData(static_cast<const void *>(this));
        list->AddOnData(static_cast<const void *>(this), [this](TsubItem *row) { OnExchangeListReceived(row); });
        return;
    }
    for (TsubItem *row : list->Rows())
        OnExchangeListReceived(row);
}

void TiTOLVOrderList::OnExchangeListReceived(TsubItem *row)
{
    if (!row)
        return;
    if (!m_pendingRecovery.isEmpty() && m_client) {
        const QStringList accounts = std::exchange(m_pendingRecovery, {});
        m_client->RecoverSubOrderNTradeByAccount(accounts);
    }
    // A row without a code names no exchange: opening "SUBORDER_" alone
    // would ask for nothing the server knows.
    const QString exchange = row->getValue(0);
    if (!exchange.isEmpty())
        SubscribeITSExchange(exchange);
}

void TiTOLVOrderList::SubscribeITSExchange(const QString &exchange)
{
    if (m_client)
        m_client->subscribeExchange(exchange);
}

void TiTOLVOrderList::recoverFromNetwork()
{
    Loading = true;
    clearOrders();
    Reloaded = true;
    Loading = false;
}

// --- records ----------------------------------------------------------------------------

bool TiTOLVOrderList::RunOrWait(std::function<void()> work)
{
    if (IsFiring() || !m_waiting.empty()) {
        m_waiting.push_back(std::move(work));
        if (!IsFiring())
            RunWaiting();
        return false;
    }
    work();
    RunWaiting();
    return true;
}

void TiTOLVOrderList::RunWaiting()
{
    if (m_runningWaiting)
        return;
    m_runningWaiting = true;
    while (!m_waiting.empty() && !IsFiring()) {
        std::function<void()> work = std::move(m_waiting.front());
        m_waiting.pop_front();
        work();
    }
    m_runningWaiting = false;
}

TtolvOrder *TiTOLVOrderList::MergeOrder(std::unique_ptr<TtolvOrder> order, bool announceNew)
{
    if (!order || order->TolvOrderNo.isEmpty())
        return nullptr;
    if (TemplateFilter && order->WaveID.toUpper() == QLatin1String("TEMPLATE"))
        return nullptr;
    const bool known = m_orders.Contains(order->TolvOrderNo);
    TtolvOrder *stored = AddOrder(std::move(order));
    FireChange(TOrderStoreChange(stored, known ? TStoreChangeKind::Updated : TStoreChangeKind::New));
    if (announceNew && !known)
        FireUpdateNewOrder(stored);
    return stored;
}

void TiTOLVOrderList::OnTOLVOrderReceived(TsubItem *item)
{
    if (Usable(item))
        MergeOrder(TtolvOrder::CreateFromCommand(item->getAttrValueList()), false);
}

void TiTOLVOrderList::OnTOLVOrderReceived(std::unique_ptr<TtolvOrder> order)
{
    if (Waits(order, [this](std::unique_ptr<TtolvOrder> o) { OnTOLVOrderReceived(std::move(o)); }))
        return;
    MergeOrder(std::move(order), true);
    RunWaiting();
}

void TiTOLVOrderList::OnEXCHOrderReceived(TsubItem *item)
{
    if (!Usable(item))
        return;
    auto exchOrder = TexchOrder::CreateFromCommand(item->getAttrValueList());
    if (!isMyUser(exchOrder->User))
        return;
    FireEvent(AddExchOrder(std::move(exchOrder)));
}

void TiTOLVOrderList::OnEXCHOrderReceived(std::unique_ptr<TexchOrder> exchOrder)
{
    if (Waits(exchOrder, [this](std::unique_ptr<TexchOrder> x) { OnEXCHOrderReceived(std::move(x)); }))
        return;
    if (!exchOrder || !isMyAccount(exchOrder->Account))
        return;
    const TtolvOrder *parent = m_orders.GetItem(exchOrder->TolvOrderNo);
    if (parent)
        exchOrder->Side = parent->Side;
    TexchOrder *stored = AddExchOrder(std::move(exchOrder));
    // An orphan waits for its order; its listeners hear of it then.
    if (parent)
        FireEvent(stored);
    RunWaiting();
}

void TiTOLVOrderList::OnTOLVTradeReceived(TsubItem *item)
{
    if (!Usable(item))
        return;
    auto trade = TtolvTrade::CreateFromCommand(item->getAttrValueList());
    if (!isMyUser(trade->User))
        return;
    FireEvent(AddTrade(std::move(trade)));
}

void TiTOLVOrderList::OnTOLVTradeReceived(std::unique_ptr<TtolvTrade> trade)
{
    if (Waits(trade, [this](std::unique_ptr<TtolvTrade> t) { OnTOLVTradeReceived(std::move(t)); }))
        return;
    if (!trade)
        return;
    if (isMyAccount(trade->Account)) {
        TtolvTrade *stored = AddTrade(std::move(trade));
        FireEvent(stored);
        FireAllTrade(stored);
    } else {
        // Not kept: the all-trades listeners see it, then it goes.
        FireAllTrade(trade.get());
    }
    RunWaiting();
}

// --- accounts ---------------------------------------------------------------------------

bool TiTOLVOrderList::isMyAccount(const QString &account) const
{
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    if (profile && profile->GetIsMasterLogin()) {
        const TAccountModel *model = TAccountModel::GetInstance();
        const TAccount *held = model ? model->Accounts.GetItem(account) : nullptr;
        return held && HasOwnAccountMark(*held);
    }
    return !account.isEmpty() && account == LoginId();
}

void TiTOLVOrderList::MasterSubAccountLoaded(void *, void *)
{
    const TAccountModel *model = TAccountModel::GetInstance();
    if (!model || !m_client)
        return;
    const QString login = LoginId();
    QStringList accounts;
    for (int i = 0; i < model->Accounts.Count(); ++i) {
        const TAccount *account = model->Accounts.GetByIndex(i);
        if (!account || !HasOwnAccountMark(*account))
            continue;
        if (account->AcctId != login) {
            accounts << account->AcctId;
            m_client->subscribeOrderByAccount(account->AcctId);
            if (!m_client)
                return;
        }
        m_client->SubscribeErrorByUser(account->AcctId);
        if (!m_client)
            return;
    }
    if (accounts.isEmpty())
        return;
    if (ExchangeListComplete())
        m_client->RecoverSubOrderNTradeByAccount(accounts);
    else
        m_pendingRecovery = accounts;
}

/*
 * Keeps the orders, sub-orders and trades of several users up to date from one trading client.
 * Users come in by two routes: a plain login subscribes those in m_users and those the client
 * announces, while a multi-instance login follows the user filter. Received records pass an
 * ownership test before they are stored and fired to the views. Handlers that could change the
 * store during a running fire put themselves off, and RunWaiting picks them up afterwards. The
 * first sub-order or trade also sets off one recovery request.
 */
#include "Source/WorkModes/TAETOLVOrderList.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/orderITS.h"
#include "tolvlib/TsubItem.h"

#include <vector>

namespace {
// The user filter list of a multi-instance login.
constexpr int kUserFilterList = 4008;
const QString kUserProfileBack = QStringLiteral("CID_USERPROFILEBACK");
} // namespace

const QString TAETOLVOrderList::RefreshOrderListChannel = QStringLiteral("CID_REFRESHORDERLIST");

TAETOLVOrderList::TAETOLVOrderList(TOrderListSettingReader reader, orderITS *client)
    : TiTOLVOrderList(std::move(reader), client)
{
    // Registered under this, the same key the destructor passes when it removes the callback; the
    // lambda captures this and must not outlive the list.
    if (m_client)
        m_client->RegisterChannelizedCallback(
            kUserProfileBack, [this](void *data, void *custom) { AddNewUser(data, custom); }, this);
    // The instance list is consulted once for the wiring. m_filterWired keeps the outcome, so the
    // destructor undoes what was done here even if the session answers differently by then.
    if (MultiInstanceLogin()) {
        TGlobalSelection::GetInstance()->Listen(TGlobalSelection::Channel(kUserFilterList), static_cast<void *>(this),
                                                [this](const TSelectionChange &change) {
                                                    // A selection change can carry other kinds of value;
                                                    // those, and a null entry, are passed over.
                                                    if (const auto *entry = std::get_if<const TListObject *>(&change);
                                                        entry && *entry)
                                                        FilterUserChange(**entry);
                                                });
        m_filterWired = true;
    }
}

TAETOLVOrderList::~TAETOLVOrderList()
{
    if (m_client)
        m_client->RemoveChannelizedCallback(kUserProfileBack, this);
    if (m_filterWired)
        TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(kUserFilterList), this);
}

bool TAETOLVOrderList::MultiInstanceLogin()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && !session->InstanceList.isEmpty();
}

// --- users ------------------------------------------------------------------------------

bool TAETOLVOrderList::MaySubscribeUsers() const
{
    // SubscribeUser uses m_client without a check of its own, so its callers rely on this test or
    // repeat the client part of it.
    return m_client && !MultiInstanceLogin();
}

// Finds or creates the user's record, then subscribes him unless his record is already marked.
// m_client must be set.
void TAETOLVOrderList::SubscribeUser(const QString &userId)
{
    TCustomRecord *record = m_users.GetItem(userId);
    if (!record)
        record = m_users.Add(userId, std::make_unique<TCustomRecord>(userId));
    if (record->Flags & kOrdersSubscribed)
        return;
    // Marked before the call: the client may announce users while subscribing, and a nested call
    // for the same user then stops at the flag test. Other flag bits stay, so 3 becomes 19.
    record->Flags |= kOrdersSubscribed;
    m_client->subscribeOrderByUser(userId);
}

void TAETOLVOrderList::subscribeUpdate(const QString &instanceId)
{
    SubscribeTOLVOrder(instanceId);
    SubscribeExchangeOrderTrade();
}

void TAETOLVOrderList::SubscribeTOLVOrder(const QString &)
{
    if (!MaySubscribeUsers())
        return;
    // Copied: subscribing may bring users in through the client's channel.
    std::vector<QString> users;
    for (int i = 0; i < m_users.Count(); ++i)
        users.push_back(m_users.GetByIndex(i)->Id);
    for (const QString &user : users) {
        // Tested again on each round, because the subscription before it may have run other code.
        if (!m_client)
            return;
        SubscribeUser(user);
    }
}

// Takes the announced TUserProfile as untyped data. A null profile, an empty user id or a
// multi-instance login leaves the user table as it is.
void TAETOLVOrderList::AddNewUser(void *data, void *)
{
    const auto *profile = static_cast<const TUserProfile *>(data);
    if (!profile || profile->UserId.isEmpty() || !MaySubscribeUsers())
        return;
    SubscribeUser(profile->UserId);
}

// Subscribes the user a filter change adds, or unsubscribes a removed one and takes out the orders
// he runs. Any other state is ignored.
void TAETOLVOrderList::FilterUserChange(const TListObject &change)
{
    if (!m_client)
        return;
    // Orders may leave the store: never under a running fire. The change
    // as it was announced waits with them.
    if (IsFiring()) {
        // Captured by value, since the caller's reference need not last until the waiting call
        // runs.
        const TListObject copy = change;
        RunOrWait([this, copy] { FilterUserChange(copy); });
        return;
    }
    const QString user = change.Value;
    if (change.State == TListObject::lsAdded) {
        // Goes straight to the client: neither the user table nor its kOrdersSubscribed mark is
        // involved on the filter's route.
        m_client->subscribeOrderByUser(user);
        return;
    }
    if (change.State != TListObject::lsRemoved)
        return;
    m_client->UnSubscribeOrderByUser(user);
    // Ownership moves out of the store into this vector, so the orders are gone from lookups but
    // their addresses stay valid while the views are told.
    std::vector<std::unique_ptr<TtolvOrder>> taken = TakeRunnerOrders(user);
    if (taken.empty())
        return;
    // The views drop what they hold of them here; the orders die after.
    FireChannelizedEvent(RefreshOrderListChannel, const_cast<TListObject *>(&change));
    // Must follow the refresh event above, as views may hold plain pointers to these orders until
    // they have handled it.
    FreeTaken(taken);
    RunWaiting();
}

// --- recovery ---------------------------------------------------------------------------

void TAETOLVOrderList::recoverFromNetwork()
{
    // Loading spans only the sending of the request; it is false again when this returns, whether
    // or not the replies have come.
    Loading = true;
    if (m_client) {
        QStringList users;
        if (TUserProfile::IsInstalled()) {
            const TCustomRecordTable &accessible = TUserProfile::GetInstance()->GetAccessableUser();
            for (int i = 0; i < accessible.Count(); ++i)
                users << accessible.GetByIndex(i)->Id;
        }
        // Without an installed user profile the list goes out empty.
        m_client->RecoverSubOrderNTradeByUser(users);
    }
    Reloaded = true;
    Loading = false;
}

void TAETOLVOrderList::RecoverOnFirstData()
{
    if (!FirstData)
        return;
    // Cleared before the request, so that a record arriving while it is being made does not start
    // a second recovery.
    FirstData = false;
    recoverFromNetwork();
}

void TAETOLVOrderList::OnExchangeListReceived(TsubItem *row)
{
    if (row && !row->getValue(0).isEmpty())
        SubscribeITSExchange(row->getValue(0));
}

// --- records ----------------------------------------------------------------------------

void TAETOLVOrderList::OnEXCHOrderReceived(TsubItem *item)
{
    // Runs before the item is checked, so even an empty or failed first item sets off the
    // recovery.
    RecoverOnFirstData();
    if (!item || item->ErrorCode < 0)
        return;
    auto exchOrder = TexchOrder::CreateFromCommand(item->getAttrValueList());
    // This path accepts by the record's own user alone; the overload taking a finished record also
    // accepts by the runner.
    if (isMyUser(exchOrder->User))
        FireEvent(AddExchOrder(std::move(exchOrder)));
}

// Takes ownership of the sub-order. While a fire is running, Waits keeps it and the lambda hands
// it back to this method later.
void TAETOLVOrderList::OnEXCHOrderReceived(std::unique_ptr<TexchOrder> exchOrder)
{
    if (Waits(exchOrder, [this](std::unique_ptr<TexchOrder> x) { OnEXCHOrderReceived(std::move(x)); }))
        return;
    RecoverOnFirstData();
    if (!exchOrder)
        return;
    // Comes before the ownership test, so these listeners also get sub-orders of other users, and
    // get them before the runner and side are filled in below.
    FireAllExch(exchOrder.get());
    if (exchOrder->Runner.isEmpty())
        exchOrder->Runner = GetRunnerByExchOrderNum(exchOrder->TolvOrderNo);
    if (!Mine(exchOrder->User, exchOrder->Runner))
        return;
    // Looked up while exchOrder still holds the number; the move into AddExchOrder empties the
    // pointer.
    const TtolvOrder *parent = m_orders.GetItem(exchOrder->TolvOrderNo);
    if (parent)
        exchOrder->Side = parent->Side;
    TexchOrder *stored = AddExchOrder(std::move(exchOrder));
    // A sub-order whose parent order is not in the store is kept but not announced to the views.
    if (parent)
        FireEvent(stored);
    RunWaiting();
}

void TAETOLVOrderList::OnTOLVTradeReceived(TsubItem *item)
{
    RecoverOnFirstData();
    if (!item || item->ErrorCode < 0)
        return;
    auto trade = TtolvTrade::CreateFromCommand(item->getAttrValueList());
    if (isMyUser(trade->User))
        FireEvent(AddTrade(std::move(trade)));
}

void TAETOLVOrderList::OnTOLVTradeReceived(std::unique_ptr<TtolvTrade> trade)
{
    if (Waits(trade, [this](std::unique_ptr<TtolvTrade> t) { OnTOLVTradeReceived(std::move(t)); }))
        return;
    RecoverOnFirstData();
    if (!trade)
        return;
    // Set from the exchange number whatever the trade carried, and needed before the test below,
    // which accepts a trade by its user or its runner.
    trade->Runner = GetRunnerByTradeExchNum(trade->ExchNo);
    if (Mine(trade->User, trade->Runner)) {
        // From here the list owns the trade, and both fires use the stored object. In the other
        // branch the trade is still owned here and is freed on return, so its listeners must not
        // keep the pointer.
        TtolvTrade *stored = AddTrade(std::move(trade));
        FireEvent(stored);
        FireAllTrade(stored);
    } else {
        FireAllTrade(trade.get());
    }
    RunWaiting();
}

/*
 * Spreads changes of orders, exchange orders and trades to listeners in three separate ways: a
 * typed change per record kind, a named channel with one data pointer, and the last-state layer,
 * whose listeners get the record together with its original. A listener hears only the layer it
 * registered with. In the typed and last-state layers listeners may come and go while a fire runs:
 * a removal then only marks the record, and an outermost walk frees it later. Exceptions from
 * those listeners are logged and the walk goes on. The installed list is also what the lower
 * layers' lookups point to.
 */
#include "Source/Orders/TTOLVOrderBaseList.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "platform/HandlerMark.h"
#include "tolvlib/tolvLog.h"

#include <QByteArray>

#include <algorithm>
#include <exception>

namespace {

TTOLVOrderBaseList *g_instance = nullptr;
TTOLVReqOrderBaseList *g_reqInstance = nullptr;

bool FirstIs(const QString &text, QChar letter)
{
    // No trimming: "yes" and "Y" match 'Y', while " Y" and an empty setting do not.
    return !text.isEmpty() && text.at(0).toUpper() == letter;
}

void LogListenerFault(const QString &what)
{
    tolvLogMsg(QStringLiteral("Order list listener failed: ") + what, tolvLogError);
}

} // namespace

// The names are matched as plain text between registering and firing. AllTradeChannel and
// AllExchChannel serve both the plain channels and the last-state ones, which keep separate
// listeners under the same name.
const QString TTOLVOrderBaseList::NewOrderChannel = QStringLiteral("NEWORDER");
const QString TTOLVOrderBaseList::UpdateParentOrderChannel = QStringLiteral("UPDATEPARENTORDER");
const QString TTOLVOrderBaseList::TransferTraderChannel = QStringLiteral("TRANSFERTRADER");
const QString TTOLVOrderBaseList::TakeOwnerChannel = QStringLiteral("TAKEOWNER");
const QString TTOLVOrderBaseList::AllTradeChannel = QStringLiteral("ALLTRADE");
const QString TTOLVOrderBaseList::AllExchChannel = QStringLiteral("ALLEXCH");
const QString TTOLVOrderBaseList::CMPTradeChannel = QStringLiteral("CMPTRADE");
const QString TTOLVOrderBaseList::ManualTradeChannel = QStringLiteral("CID_ManualTrade");
const QString TTOLVOrderBaseList::ReloadChannel = QStringLiteral("CID_Reload");
const QString TTOLVOrderBaseList::AccountOrderChannel = QStringLiteral("CID_SuperModeOrder");

TTOLVOrderBaseList::TTOLVOrderBaseList(TOrderListSettingReader reader)
{
    SetListenerFaultHandler(LogListenerFault);
    // Without a reader the settings come from the "CLIENT APP" section of the application profile;
    // a given reader replaces that source for every key.
    if (!reader)
        reader = [](const QString &key) {
            return TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), key);
        };
    ReadSettings(reader);
}

TTOLVOrderBaseList::~TTOLVOrderBaseList()
{
    // Only the installed list clears the pointers. One that was already replaced must leave its
    // successor in place.
    if (g_instance == this)
        SetInstance(nullptr);
}

void TTOLVOrderBaseList::ReadSettings(const TOrderListSettingReader &reader)
{
    const QString cmp = reader(QStringLiteral("SubscribeCMPTrade"));
    SubscribeCMPTrade = FirstIs(cmp, u'Y');
    SafeOrderMode = FirstIs(reader(QStringLiteral("SafeOrderMode")), u'Y');
    TemplateFilter = FirstIs(reader(QStringLiteral("CustomerType")), u'G');
    const QString mode = reader(QStringLiteral("ReceiveOrderMode"));
    // toInt reports a failure through ok: "2" gives 2, and text that is no number, or no text,
    // gives 0.
    bool ok = false;
    const int value = mode.toInt(&ok);
    ReceiveOrderMode = ok ? value : 0;
}

TTOLVOrderBaseList *TTOLVOrderBaseList::GetInstance()
{
    return g_instance;
}

// nullptr is allowed and clears all three pointers together.
void TTOLVOrderBaseList::SetInstance(TTOLVOrderBaseList *list)
{
    // The lookups the lower layers read belong to the installed list only:
    // a list that is replaced leaves them to its successor.
    g_instance = list;
    TExchOrderLookup::SetInstance(list);
    TOrderListLink::SetInstance(list);
}

// --- the last-state layer -------------------------------------------------------------

void TTOLVOrderBaseList::RegisterLastCallback(void *custom, TLastNotifyEvent callback)
{
    // The same custom may be registered more than once; it is then called once per record, and one
    // removal takes them all.
    auto record = std::make_unique<TLastNotifyRecord>();
    record->Callback = std::move(callback);
    record->Custom = custom;
    m_last.push_back(std::move(record));
}

void TTOLVOrderBaseList::MarkOrErase(LastList &list, const void *custom, bool deferred)
{
    // Erasing while a walk is on would shift the entries it has still to visit or free the
    // callback that is running, so the record is only marked.
    if (deferred) {
        for (auto &r : list)
            if (r->Custom == custom)
                r->Deleted = true;
        return;
    }
    list.erase(std::remove_if(list.begin(), list.end(), [custom](const auto &r) { return r->Custom == custom; }),
               list.end());
}

void TTOLVOrderBaseList::RemoveLastCallback(const void *custom)
{
    MarkOrErase(m_last, custom, m_lastFiring > 0);
}

TTOLVOrderBaseList::LastChannel *TTOLVOrderBaseList::FindLastChannel(const QString &name)
{
    for (auto &c : m_lastChannels)
        if (c->name == name)
            return c.get();
    return nullptr;
}

const TTOLVOrderBaseList::LastChannel *TTOLVOrderBaseList::FindLastChannel(const QString &name) const
{
    for (const auto &c : m_lastChannels)
        if (c->name == name)
            return c.get();
    return nullptr;
}

void TTOLVOrderBaseList::RegisterLastChannelizedCallback(const QString &channel, void *custom,
                                                         TLastNotifyEvent callback)
{
    LastChannel *c = FindLastChannel(channel);
    if (!c) {
        // Held by pointer, so a channel added by a listener does not move the one a fire is
        // walking.
        m_lastChannels.push_back(std::make_unique<LastChannel>());
        c = m_lastChannels.back().get();
        c->name = channel;
    }
    auto record = std::make_unique<TLastNotifyRecord>();
    record->Callback = std::move(callback);
    record->Custom = custom;
    c->records.push_back(std::move(record));
}

void TTOLVOrderBaseList::RemoveLastChannelizedCallback(const QString &channel, const void *custom)
{
    if (LastChannel *c = FindLastChannel(channel))
        MarkOrErase(c->records, custom, m_lastChannelFiring > 0);
}

void TTOLVOrderBaseList::WalkLast(LastList &list, int depth, TPublishedRecord *data, TPublishedRecord *original)
{
    // By index, re-reading the size: a listener added behind the running one
    // is called in this fire. A marked record is dropped when the outermost
    // walk reaches it, which never shifts an entry a walk has still to visit
    // (a nested walk leaves it for the outer one).
    size_t i = 0;
    // Example: with A, B, C at depth 1, A's callback removes B. B is marked, erased when the index
    // reaches 1, and C moves into that place, so it is not missed. A listener that removes itself
    // has already been passed and is freed by a later outermost walk.
    while (i < list.size()) {
        if (list[i]->Deleted) {
            if (depth == 1)
                list.erase(list.begin() + std::ptrdiff_t(i));
            else
                ++i;
            continue;
        }
        // Called where it lives: a record is freed only by the outermost
        // walk, after the walk has passed it.
        TLastNotifyRecord *record = list[i].get();
        ++i;
        try {
            record->Callback(data, original, record->Custom);
        } catch (const std::exception &e) {
            LogListenerFault(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            LogListenerFault(QStringLiteral("unknown exception"));
        }
    }
}

// Every fire carries the platform's handler mark: a listener must not open
// a box or a nested wait (the alerter defers its boxes for that reason).
void TTOLVOrderBaseList::FireWithOriginal(TPublishedRecord *data, TPublishedRecord *original)
{
    if (!Enabled())
        return;
    FireScope scope(*this);
    const platform::HandlerMark mark;
    ++m_lastFiring;
    // Lowers the depth on every way out. Left at 1, removals would be marked for good and the next
    // walk would start at depth 2, where nothing is erased.
    struct Lower {
        int &depth;
        ~Lower() { --depth; }
    } lower{m_lastFiring};
    WalkLast(m_last, m_lastFiring, data, original);
}

void TTOLVOrderBaseList::FireWithOriginalChannelized(const QString &channel, TPublishedRecord *data,
                                                     TPublishedRecord *original)
{
    if (!Enabled())
        return;
    // A channel exists only once someone has registered for it; without one there is no one to
    // call.
    LastChannel *c = FindLastChannel(channel);
    if (!c)
        return;
    FireScope scope(*this);
    const platform::HandlerMark mark;
    ++m_lastChannelFiring;
    struct Lower {
        int &depth;
        ~Lower() { --depth; }
    } lower{m_lastChannelFiring};
    WalkLast(c->records, m_lastChannelFiring, data, original);
}

int TTOLVOrderBaseList::LastCallbackCount() const
{
    // Marked records can still sit in the list during and after a fire, so the counts and listener
    // tests leave them out.
    return int(std::count_if(m_last.begin(), m_last.end(), [](const auto &r) { return !r->Deleted; }));
}

bool TTOLVOrderBaseList::HasLastListeners() const
{
    return std::any_of(m_last.begin(), m_last.end(), [](const auto &r) { return !r->Deleted; });
}

bool TTOLVOrderBaseList::HasLastChannelListeners(const QString &channel) const
{
    const LastChannel *c = FindLastChannel(channel);
    return c && std::any_of(c->records.begin(), c->records.end(), [](const auto &r) { return !r->Deleted; });
}

int TTOLVOrderBaseList::LastChannelCallbackCount(const QString &channel) const
{
    const LastChannel *c = FindLastChannel(channel);
    return c ? int(std::count_if(c->records.begin(), c->records.end(), [](const auto &r) { return !r->Deleted; }))
             : 0;
}

// --- the plain layer and the channels -------------------------------------------------------

void TTOLVOrderBaseList::Listen(const void *owner, TStoreKinds kinds, TOrderStoreListener listener,
                                const QObject *guard)
{
    // A listener for two kinds gets two records, one in each kind's list, with its own copy of the
    // function.
    for (TStoreRecordKind kind : {TStoreRecordKind::Order, TStoreRecordKind::ExchOrder, TStoreRecordKind::Trade}) {
        if (!kinds.Has(kind))
            continue;
        auto record = std::make_unique<ChangeRecord>();
        record->Listener = listener;
        record->Owner = owner;
        record->Guard = guard;
        // Tells a listener that never had a guard, which is called regardless, from one whose
        // Guard has become null, which FireChange skips.
        record->Guarded = guard != nullptr;
        m_changes[size_t(KindSlot(kind))].push_back(std::move(record));
    }
}

void TTOLVOrderBaseList::StopListening(const void *owner)
{
    for (ChangeList &list : m_changes) {
        // The depth covers all kinds: a fire for trades also defers removals from the order lists.
        // m_changesMarked asks the outermost fire to sweep up.
        if (m_changeFiring > 0) {
            for (auto &r : list)
                if (r->Owner == owner) {
                    r->Deleted = true;
                    m_changesMarked = true;
                }
            continue;
        }
        list.erase(std::remove_if(list.begin(), list.end(), [owner](const auto &r) { return r->Owner == owner; }),
                   list.end());
    }
}

int TTOLVOrderBaseList::ListenerCount(TStoreRecordKind kind) const
{
    const ChangeList &list = m_changes[size_t(KindSlot(kind))];
    return int(std::count_if(list.begin(), list.end(), [](const auto &r) { return !r->Deleted; }));
}

void TTOLVOrderBaseList::FireChange(const TOrderStoreChange &change)
{
    // Done before the checks below, so m_workingCloses follows the orders even while firing is
    // disabled or no one listens. A removed order is taken out; any other change brings it up to
    // date.
    if (TtolvOrder *order = change.Order()) {
        if (change.What() == TStoreChangeKind::Removed)
            m_workingCloses.Remove(order);
        else
            m_workingCloses.Update(*order);
    }
    if (!Enabled())
        return;
    ChangeList &list = m_changes[size_t(KindSlot(change.Kind()))];
    if (list.empty())
        return;
    FireScope scope(*this);
    const platform::HandlerMark mark;
    // Needs no guard object as in the last-state layer, because listener exceptions are caught
    // inside the loop and the decrement is reached.
    ++m_changeFiring;
    // By index, re-reading the size, as the other layers walk. A record is
    // called where it lives: removals during a fire only mark it, and the
    // outermost fire drops the marked ones once every walk has ended.
    for (size_t i = 0; i < list.size(); ++i) {
        ChangeRecord *record = list[i].get();
        if (record->Deleted || (record->Guarded && !record->Guard))
            continue;
        try {
            record->Listener(change);
        } catch (const std::exception &e) {
            LogListenerFault(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            LogListenerFault(QStringLiteral("unknown exception"));
        }
    }
    // A nested fire lowers the depth from 2 to 1 and leaves the marks; the outer one reaches 0 and
    // sweeps the lists of all kinds, not just the one it walked.
    if (--m_changeFiring == 0 && m_changesMarked) {
        m_changesMarked = false;
        for (ChangeList &l : m_changes)
            l.erase(std::remove_if(l.begin(), l.end(), [](const auto &r) { return r->Deleted; }), l.end());
    }
}

void TTOLVOrderBaseList::FireEvent(TPublishedRecord *record)
{
    // An untyped record is turned into a typed change, which is reported as Updated whatever
    // happened to it; additions and removals have to go to FireChange directly to be told apart.
    if (!record)
        return;
    switch (record->recordClass()) {
    case TRecordClass::ClientOrder:
        FireChange(TOrderStoreChange(static_cast<TtolvOrder *>(record), TStoreChangeKind::Updated));
        return;
    case TRecordClass::ExchangeOrder:
        FireChange(TOrderStoreChange(static_cast<TexchOrder *>(record), TStoreChangeKind::Updated));
        return;
    case TRecordClass::Trade:
    case TRecordClass::ManualTrade:
        FireChange(TOrderStoreChange(static_cast<TtolvTrade *>(record), TStoreChangeKind::Updated));
        return;
    case TRecordClass::Other:
        break;
    }
    // A subclass that reports no class of its own.
    if (auto *order = dynamic_cast<TtolvOrder *>(record))
        FireChange(TOrderStoreChange(order, TStoreChangeKind::Updated));
    else if (auto *exchOrder = dynamic_cast<TexchOrder *>(record))
        FireChange(TOrderStoreChange(exchOrder, TStoreChangeKind::Updated));
    else if (auto *trade = dynamic_cast<TtolvTrade *>(record))
        FireChange(TOrderStoreChange(trade, TStoreChangeKind::Updated));
}

void TTOLVOrderBaseList::FireChannelizedEvent(const QString &channel, void *data)
{
    // The channel fires below come through here, so they carry the same scope and handler mark as
    // the other layers.
    FireScope scope(*this);
    const platform::HandlerMark mark;
    TChangeNotifier::FireChannelizedEvent(channel, data);
}

void TTOLVOrderBaseList::RegisterUpdateNewOrder(void *custom, TChangeNotifyEvent callback)
{
    // custom is the key: the Remove call must be given the same pointer. The register and remove
    // pairs below work alike on their own channels.
    RegisterChannelizedCallback(NewOrderChannel, std::move(callback), custom);
}
void TTOLVOrderBaseList::RemoveUpdateNewOrderCallback(const void *custom)
{
    RemoveChannelizedCallback(NewOrderChannel, custom);
}
void TTOLVOrderBaseList::FireUpdateNewOrder(TtolvOrder *order)
{
    // A listener gets an untyped pointer and has to know from the channel which record type it
    // stands for: here an order, for ManualTradeChannel a trade.
    FireChannelizedEvent(NewOrderChannel, RecordData(order));
}

void TTOLVOrderBaseList::RegisterUpdateParentOrder(void *custom, TChangeNotifyEvent callback)
{
    RegisterChannelizedCallback(UpdateParentOrderChannel, std::move(callback), custom);
}
void TTOLVOrderBaseList::RemoveUpdateParentOrderCallback(const void *custom)
{
    RemoveChannelizedCallback(UpdateParentOrderChannel, custom);
}
void TTOLVOrderBaseList::FireUpdateParentOrder(TtolvOrder *order)
{
    FireChannelizedEvent(UpdateParentOrderChannel, RecordData(order));
}

void TTOLVOrderBaseList::FireTransferTrader(TtolvOrder *order)
{
    FireChannelizedEvent(TransferTraderChannel, RecordData(order));
}

void TTOLVOrderBaseList::RegisterTakenOwnership(void *custom, TChangeNotifyEvent callback)
{
    RegisterChannelizedCallback(TakeOwnerChannel, std::move(callback), custom);
}
void TTOLVOrderBaseList::RemoveTakenOwnershipCallback(const void *custom)
{
    RemoveChannelizedCallback(TakeOwnerChannel, custom);
}
void TTOLVOrderBaseList::FireTakeOwnership(TtolvOrder *update)
{
    FireChannelizedEvent(TakeOwnerChannel, RecordData(update));
}

void TTOLVOrderBaseList::FireAllTrade(TtolvTrade *trade)
{
    // Reaches the plain channel listeners only. Those registered with
    // RegisterLastChannelizedCallback under the same name are called by FireAllTradeWithOriginal.
    FireChannelizedEvent(AllTradeChannel, RecordData(trade));
}
void TTOLVOrderBaseList::FireAllExch(TexchOrder *exchOrder)
{
    FireChannelizedEvent(AllExchChannel, RecordData(exchOrder));
}

void TTOLVOrderBaseList::RegisterCMPTrade(void *custom, TChangeNotifyEvent callback)
{
    RegisterChannelizedCallback(CMPTradeChannel, std::move(callback), custom);
}
void TTOLVOrderBaseList::RemoveCMPTradeCallback(const void *custom)
{
    RemoveChannelizedCallback(CMPTradeChannel, custom);
}
void TTOLVOrderBaseList::FireCMPTradeForOrder(TtolvOrder *order)
{
    FireChannelizedEvent(CMPTradeChannel, RecordData(order));
}

void TTOLVOrderBaseList::RegisterManualTrade(void *custom, TChangeNotifyEvent callback)
{
    RegisterChannelizedCallback(ManualTradeChannel, std::move(callback), custom);
}
void TTOLVOrderBaseList::RemoveManualTradeCallback(const void *custom)
{
    RemoveChannelizedCallback(ManualTradeChannel, custom);
}
void TTOLVOrderBaseList::FireManualTrade(TtolvTrade *trade)
{
    FireChannelizedEvent(ManualTradeChannel, RecordData(trade));
}

void TTOLVOrderBaseList::RegisterReload(void *custom, TChangeNotifyEvent callback)
{
    RegisterChannelizedCallback(ReloadChannel, std::move(callback), custom);
}
void TTOLVOrderBaseList::RemoveReloadCallBack(const void *custom)
{
    RemoveChannelizedCallback(ReloadChannel, custom);
}
void TTOLVOrderBaseList::FireReload()
{
    // No single record belongs to a reload, so listeners get a null pointer and must not read
    // through it.
    FireChannelizedEvent(ReloadChannel, nullptr);
}

void TTOLVOrderBaseList::RegisterAccountOrderCallBack(void *custom, TChangeNotifyEvent callback)
{
    RegisterChannelizedCallback(AccountOrderChannel, std::move(callback), custom);
}
void TTOLVOrderBaseList::RemoveAccountOrderCallBack(const void *custom)
{
    RemoveChannelizedCallback(AccountOrderChannel, custom);
}
void TTOLVOrderBaseList::FireAccountOrder()
{
    FireChannelizedEvent(AccountOrderChannel, nullptr);
}

void TTOLVOrderBaseList::FireAllTradeWithOriginal(TtolvTrade *trade, TtolvTrade *original)
{
    FireWithOriginalChannelized(AllTradeChannel, trade, original);
}

void TTOLVOrderBaseList::FireAllExchWithOriginal(TexchOrder *exchOrder, TexchOrder *original)
{
    FireWithOriginalChannelized(AllExchChannel, exchOrder, original);
}

void TTOLVOrderBaseList::MasterSubAccountLoaded(void *, void *) {}

// --- request-order list -----------------------------------------------------------------

TTOLVReqOrderBaseList *TTOLVReqOrderBaseList::GetInstance()
{
    return g_reqInstance;
}

void TTOLVReqOrderBaseList::SetInstance(TTOLVReqOrderBaseList *list)
{
    // Unlike the order list's SetInstance this touches no lookup of the lower layers.
    g_reqInstance = list;
}

bool TTOLVReqOrderBaseList::IsTrader(const QString &userId) const
{
    // An empty id is no trader, and neither is anyone while Traders is empty.
    return !userId.isEmpty() && Traders.Count() > 0 && Traders.Contains(userId);
}

bool TTOLVReqOrderBaseList::InGroup(const QString &) const
{
    // No group is known at this level, so the answer is false for each name.
    return false;
}

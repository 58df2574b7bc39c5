/*
 * Keeps the user's alerts, follows the price, account, position and order data they watch, and
 * makes a trigger record when a condition starts to hold. A running alert is counted on its symbol
 * or accounts; data callbacks pick the alerts concerned, test them within their daily window and
 * pass a record first to the channels and then to OnTrigger. Edge bits in AlertState keep a
 * lasting condition from firing again. Listeners may change or delete alerts during any such call,
 * so alerts are looked up again afterwards and deleted ones are freed when the outermost
 * evaluation ends.
 */
#include "Source/WorkModes/TRV7PriceAlertModel.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Text/TResourceText.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/WorkModes/TPriceAlertFile.h"
#include "platform/Locations.h"
#include "platform/NumberFormat.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QFile>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A value this close to its threshold counts as reached from either side. With a threshold of 100,
// a price of 99.9999995 meets "above": the difference of -0.0000005 is greater than -0.000001.
constexpr double kTolerance = 0.000001;
// The two lowest bits of AlertState, so they fit the 8-bit copy that each RunningPrice keeps.
constexpr std::uint32_t kPriceBits = TPriceAlertObj::bitAbvPrc | TPriceAlertObj::bitBlwPrc;

// The running price alerts of a symbol stand in list order.
constexpr auto ListOrderBefore = [](std::uint64_t order, const auto &running) {
    // Written for std::upper_bound, which then gives the first running alert that comes after the
    // given order.
    return order < running.alert->ListOrder;
};

// What a firing names, in the current language.
constexpr const char *kRV7PriceAlertModelTexts = "TRV7PriceAlertModel";
constexpr TResourceText kBid{kRV7PriceAlertModelTexts, "Bid"};
constexpr TResourceText kAsk{kRV7PriceAlertModelTexts, "Ask"};
constexpr TResourceText kRiskRatio{kRV7PriceAlertModelTexts, "Risk ratio"};
constexpr TResourceText kNetEquity{kRV7PriceAlertModelTexts, "Net equity"};
constexpr TResourceText kTotalPL{kRV7PriceAlertModelTexts, "Total PL"};
constexpr TResourceText kMaintenanceMargin{kRV7PriceAlertModelTexts, "Maintenance margin"};
constexpr TResourceText kCash{kRV7PriceAlertModelTexts, "Cash in/out"};
constexpr TResourceText kLong{kRV7PriceAlertModelTexts, "Long"};
constexpr TResourceText kShort{kRV7PriceAlertModelTexts, "Short"};
constexpr TResourceText kNet{kRV7PriceAlertModelTexts, "Net"};
constexpr TResourceText kPlaceOrder{kRV7PriceAlertModelTexts, "Place Order"};

std::unique_ptr<TRV7PriceAlertModel> &Instance()
{
    static std::unique_ptr<TRV7PriceAlertModel> instance;
    return instance;
}

double MachineTimeOfDay()
{
    // Local time as a fraction of the day, the same measure as Begin and End: noon is 0.5.
    return QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
}

QString Amount(double v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.##"), v);
}

QString Quantity(double v)
{
    return platform::FormatFloat(QStringLiteral("#,##0"), v);
}

tolvHandlerKey SymbolUpdateKey()
{
    // The handler is added and removed under this key together with this model as owner. Both
    // places must use the same key, or the removal would not find what was added.
    return tolvHandlerKey::Of(&TRV7PriceAlertModel::SymbolUpdate);
}

} // namespace

// Counts one evaluation running; alerts deleted meanwhile wait for its end.
class TRV7PriceAlertModel::Evaluating
{
public:
    // Evaluations nest, since a listener may call back into the model, so this is a count and not
    // a flag.
    explicit Evaluating(TRV7PriceAlertModel &model) : m_model(model) { ++m_model.m_evaluating; }
    ~Evaluating()
    {
        // Only the outermost one frees the deleted entries; the callers further out may still hold
        // pointers to their alerts.
        if (--m_model.m_evaluating == 0 && !m_model.m_deleted.empty())
            m_model.m_deleted.clear();
    }
    // A copy would lower the count twice and free entries too early.
    Evaluating(const Evaluating &) = delete;
    Evaluating &operator=(const Evaluating &) = delete;

private:
    TRV7PriceAlertModel &m_model;
};

namespace {

// The conditions of one evaluation and the record they make.
class Conditions
{
public:
    // The clock is read when the first condition fires.
    Conditions(TPriceAlertObj &alert, const TRV7PriceAlertModel::TClock &clock) : m_alert(alert), m_clock(clock) {}

    // One condition of a pair; returns whether it fired. A below condition
    // whose pair's above condition fired in this evaluation adds no text
    // (the value would repeat).
    bool Compare(bool on, bool above, double value, double threshold, std::uint32_t bit, const TResourceText &label,
                 const std::function<QString()> &text, bool aboveFired = false)
    {
        if (!on)
            return false;
        // Equality counts for both directions, so a pair with the same threshold has both
        // conditions met at that value.
        const bool met = above ? value - threshold > -kTolerance : threshold - value > -kTolerance;
        return Edge(met, bit, label, text, aboveFired);
    }
    bool Reached(bool on, qint64 value, qint64 threshold, std::uint32_t bit, const TResourceText &label)
    {
        if (!on)
            return false;
        // Quantities are whole numbers and are compared without a tolerance. A threshold of 0 is
        // reached by an empty position.
        return Edge(value >= threshold, bit, label, [value] { return Quantity(double(value)); }, false);
    }
    // Gives null when no condition fired, which the model's Fire accepts.
    std::unique_ptr<TTriggerRecord> Take() { return std::move(m_record); }

private:
    bool Edge(bool met, std::uint32_t bit, const TResourceText &label, const std::function<QString()> &text, bool silent)
    {
        // The bit makes a condition fire on its edge. With "above 100" and the prices 99, 101,
        // 102, 99, 101, the second fires and sets the bit, the third finds it set, the fourth
        // clears it and the fifth fires again.
        if (!met) {
            m_alert.AlertState &= ~bit;
            return false;
        }
        if (m_alert.AlertState & bit)
            return false;
        m_alert.AlertState |= bit;
        // All conditions that fire in one evaluation share one record: the first makes it and
        // stamps the time, later ones add to its text after a comma. A silent one adds nothing but
        // still sets its bit and counts as fired.
        if (!m_record) {
            const double now = m_clock();
            m_alert.AlertedTime = now;
            m_record = std::make_unique<TTriggerRecord>();
            m_record->AlertId = m_alert.Id;
            m_record->TriggerTime = now;
            m_record->Text = label.Fetch() + u':' + text();
        } else if (!silent) {
            m_record->Text += u',' + label.Fetch() + u':' + text();
        }
        return true;
    }

    TPriceAlertObj &m_alert;
    // Held by reference, so the clock must outlive this object; the model passes its own member.
    const TRV7PriceAlertModel::TClock &m_clock;
    std::unique_ptr<TTriggerRecord> m_record;
};

} // namespace

TRV7PriceAlertModel *TRV7PriceAlertModel::GetInstance()
{
    auto &instance = Instance();
    if (!instance) {
        // This one setting decides both whether the file is loaded here and whether the
        // constructor follows accounts, portfolios and orders.
        const bool qtx = TRv7ApplicationProfile::GetInstance()->CustomView;
        // The model is stored before the file is loaded, so a call to GetInstance during the load
        // finds it and does not make a second one.
        instance = std::make_unique<TRV7PriceAlertModel>(qtx);
        if (qtx)
            instance->LoadDataFromFile();
    }
    return instance.get();
}

TRV7PriceAlertModel *TRV7PriceAlertModel::Existing()
{
    // Null as long as GetInstance has not made the model; asking here does not make it.
    return Instance().get();
}

void TRV7PriceAlertModel::FreeInstance()
{
    Instance().reset();
}

// An empty clock is replaced by the machine's, so m_clock can be called without a test. Tests can
// pass a clock and a file name of their own.
TRV7PriceAlertModel::TRV7PriceAlertModel(bool qtxEdition, QString fileName, TClock clock)
    : m_qtx(qtxEdition), m_fileName(std::move(fileName)), m_clock(clock ? std::move(clock) : TClock(MachineTimeOfDay))
{
    m_timer.setInterval(kExpiryInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { CheckExpired(); });
    // The window check runs in both editions, while the three data sources below are followed only
    // in one.
    m_timer.start();
    if (!m_qtx)
        return;
    if ((m_accountModel = TAccountModel::GetInstance()))
        m_accountModel->RegisterCallback([this](void *a, void *c) { AccountUpdate(a, c); }, this, this);
    if ((m_portfolios = TPortfolioList::GetInstance()))
        m_portfolios->RegisterPortfolioChange(this, [this](void *p, void *c) { PortfolioUpdate(p, c); }, this);
    if ((m_orders = TTOLVOrderBaseList::GetInstance()))
        m_orders->Listen(this, TStoreRecordKind::Order, [this](const TOrderStoreChange &c) { OrderUpdate(c); }, this);
}

TRV7PriceAlertModel::~TRV7PriceAlertModel()
{
    m_timer.stop();
    // Listeners go first, so that nothing done during the rest of the teardown reaches them.
    m_notifier.ClearAllChanelCallback();
    m_notifier.ClearAllCallback();
    for (auto it = m_prices.begin(); it != m_prices.end(); ++it)
        if ((*it)->sub.RefCount > 0)
            RemovePriceCallback(**it);
    // The models followed may have gone already: only those still installed
    // are told.
    if (m_accountModel && TAccountModel::GetInstance() == m_accountModel)
        m_accountModel->RemoveCallback(this);
    if (m_portfolios && TPortfolioList::GetInstance() == m_portfolios)
        m_portfolios->RemovePortfolioChange(this);
    if (m_orders && TTOLVOrderBaseList::GetInstance() == m_orders)
        m_orders->StopListening(this);
}

QString TRV7PriceAlertModel::DefaultFileName()
{
    // Worked out at each call, so the name follows whoever is signed in at that moment: the
    // profile's user first, the login id when that is empty.
    QString user;
    if (TUserProfile::IsInstalled())
        user = TUserProfile::GetInstance()->UserId;
    if (user.isEmpty() && TRv7BaseSessionModel::GetInstance())
        user = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    return platform::PathJoin(TUserConfigMgr::GetInstance()->GetUserDocumentPath(),
                              TUserConfigMgr::FileNameSafe(user) + QStringLiteral("_RV7Alert.alt"));
}

QString TRV7PriceAlertModel::FileName() const
{
    return m_fileName.isEmpty() ? DefaultFileName() : m_fileName;
}

TRV7PriceAlertModel::Entry *TRV7PriceAlertModel::Find(const QString &id) const
{
    // The map points into entries owned by m_alerts. These are held by pointer, so their addresses
    // stay the same when the list grows or shrinks.
    return m_byId.value(id, nullptr);
}

TRV7PriceAlertModel::Entry *TRV7PriceAlertModel::EntryOf(const TPriceAlertObj *alert) const
{
    // Tells whether this very object is still in the model, which an id alone cannot: another
    // alert may have been stored under it since. The object's id is read, so it must still be
    // alive, and callers therefore hold an Evaluating.
    Entry *e = alert ? Find(alert->Id) : nullptr;
    return e && e->alert.get() == alert ? e : nullptr;
}

TPriceAlertObj *TRV7PriceAlertModel::GetRecordByID(const QString &id) const
{
    const Entry *e = Find(id);
    return e ? e->alert.get() : nullptr;
}

TPriceAlertObj *TRV7PriceAlertModel::Store(std::unique_ptr<TPriceAlertObj> alert)
{
    // The order grows with each store and entries are added at the end, so m_alerts stays sorted
    // by it. The id must be set and free before this call, as the map takes it from here.
    alert->ListOrder = ++m_listOrder;
    auto entry = std::make_unique<Entry>();
    entry->alert = std::move(alert);
    m_byId.insert(entry->alert->Id, entry.get());
    m_alerts.push_back(std::move(entry));
    return m_alerts.back()->alert.get();
}

bool TRV7PriceAlertModel::HandleAddAlert(const TPriceAlertObj *alert, QString &id)
{
    if (!alert)
        return false;
    auto copy = std::make_unique<TPriceAlertObj>();
    copy->Assigned(*alert);
    // The caller's own id is ignored. Numbers in use are passed over, and id tells the caller
    // which one was given.
    id = QString::number(GenSeqNo());
    while (Find(id))
        id = QString::number(GenSeqNo());
    copy->Id = id;
    copy->IsExpired = !IsInDuration(*copy);
    // Opened before storing: subscribing a running alert can fire at once, and a listener may then
    // delete it while stored is still needed.
    Evaluating evaluating(*this);
    TPriceAlertObj *stored = Store(std::move(copy));
    Subscribe(*m_alerts.back());
    // The alert may have fired before it is announced as added, or be gone already. The result is
    // true in either case.
    if (Find(id))
        m_notifier.Fire(AlertAddChannel, stored);
    return true;
}

void TRV7PriceAlertModel::HandleChgAlert(const TPriceAlertObj &alert)
{
    Entry *old = Find(alert.Id);
    if (!old)
        return;
    // The copy must come first. The alert given may be the stored one, and its deletion stops it,
    // which would turn IsMonitor off and leave the changed alert stopped.
    auto copy = std::make_unique<TPriceAlertObj>();
    copy->Assigned(alert);
    copy->Id = alert.Id;
    Evaluating evaluating(*this);
    // A change is a deletion and a new store under the old id, so listeners hear a deletion before
    // the change, and the alert moves to the end of the list.
    HandleDeleteAlert(*old->alert);
    if (Find(copy->Id))
        return; // a listener of the deletion added one under that id
    copy->IsExpired = !IsInDuration(*copy);
    TPriceAlertObj *stored = Store(std::move(copy));
    Subscribe(*m_alerts.back());
    if (EntryOf(stored))
        m_notifier.Fire(AlertChangeChannel, stored);
}

void TRV7PriceAlertModel::HandleDeleteAlert(const TPriceAlertObj &alert)
{
    HandleDeleteAlert(std::vector<const TPriceAlertObj *>{&alert});
}

void TRV7PriceAlertModel::HandleDeleteAlert(const std::vector<const TPriceAlertObj *> &alerts)
{
    // The ids first: the objects given may be the stored ones.
    QStringList ids;
    for (const TPriceAlertObj *a : alerts)
        if (a)
            ids << a->Id;
    Evaluating evaluating(*this);
    // The entry is looked up again after each call out, since a listener may delete it itself. An
    // id given twice is simply not found the second time.
    for (const QString &id : ids) {
        Entry *e = Find(id);
        if (!e)
            continue;
        // Stopping first gives the subscriptions back and tells the listeners of the stop before
        // they hear of the deletion.
        if (e->alert->IsMonitor)
            HandleStopAlert(*e->alert);
        if ((e = Find(id))) {
            m_notifier.Fire(AlertDelChannel, e->alert.get());
            if ((e = Find(id)))
                DeleteEntry(e);
        }
    }
}

void TRV7PriceAlertModel::DeleteEntry(Entry *entry)
{
    // Must come before the entry leaves the model: it finds the alert's row among the symbol's
    // running ones by the alert's address.
    Uncount(*entry);
    m_byId.remove(entry->alert->Id);
    auto it = std::find_if(m_alerts.begin(), m_alerts.end(), [entry](const auto &e) { return e.get() == entry; });
    if (it == m_alerts.end())
        return;
    // An evaluation may still hold the alert: it is freed when none runs.
    m_deleted.push_back(std::move(*it));
    m_alerts.erase(it);
}

void TRV7PriceAlertModel::HandleRunAlert(const TPriceAlertObj &alert)
{
    Entry *e = Find(alert.Id);
    // Running an alert twice changes nothing, so it cannot be counted twice or announced again.
    if (!e || e->alert->IsMonitor)
        return;
    Evaluating evaluating(*this);
    TPriceAlertObj *stored = e->alert.get();
    stored->IsMonitor = true;
    // May evaluate the alert at once. The edge bits outlast a stop, so a condition that had fired
    // and still holds does not fire again because of the restart.
    Subscribe(*e);
    if (EntryOf(stored))
        m_notifier.Fire(AlertChangeChannel, stored);
}

void TRV7PriceAlertModel::HandleRunAllAlert()
{
    // The ids are gathered first because each run may call listeners that change m_alerts, which
    // would break a loop over it.
    QStringList ids;
    for (const auto &e : m_alerts)
        if (!e->alert->IsMonitor)
            ids << e->alert->Id;
    for (const QString &id : ids)
        if (const TPriceAlertObj *a = GetRecordByID(id))
            HandleRunAlert(*a);
}

void TRV7PriceAlertModel::HandleStopAlert(const TPriceAlertObj &alert)
{
    Entry *e = Find(alert.Id);
    if (!e || !e->alert->IsMonitor)
        return;
    Evaluating evaluating(*this);
    TPriceAlertObj *stored = e->alert.get();
    // Cleared before Subscribe, which goes by this flag and then gives the counts back.
    stored->IsMonitor = false;
    Subscribe(*e);
    if (EntryOf(stored))
        m_notifier.Fire(AlertChangeChannel, stored);
}

void TRV7PriceAlertModel::HandleStopAllAlert()
{
    // Gathered first for the same reason as when running all; an alert deleted on the way is
    // passed over.
    QStringList ids;
    for (const auto &e : m_alerts)
        if (e->alert->IsMonitor)
            ids << e->alert->Id;
    for (const QString &id : ids)
        if (const TPriceAlertObj *a = GetRecordByID(id))
            HandleStopAlert(*a);
}

// --- subscriptions

void TRV7PriceAlertModel::Subscribe(Entry &entry)
{
    // Brings the counts in line with IsMonitor and may call listeners through a first evaluation.
    // Callers need an open Evaluating, so that the entry outlives a deletion in there.
    TPriceAlertObj &a = *entry.alert;
    if (!a.IsMonitor) {
        // Only what this alert counted is given back: a stopped alert that
        // is added or changed must not lower the count of another one.
        Uncount(entry);
        return;
    }
    // A filled list is the mark of an alert that has been counted, and guards against a second
    // count that would not be given back.
    if (!entry.counted.isEmpty())
        return; // counted already
    switch (a.Type) {
    case TPriceAlertObj::tyPrice:
        ProcessPriceAlert(entry);
        break;
    case TPriceAlertObj::tyRisk:
        if (!a.Account.isEmpty())
            ProcessAccountAlert(entry, {a.Account}, true, true);
        break;
    case TPriceAlertObj::tyPosition: {
        const QStringList accounts = WatchedAccounts(a);
        // The account goes on the global list only if positions are checked. An alert on orders
        // alone still counts it, because OrderUpdate passes over accounts without a count.
        if (!accounts.isEmpty())
            ProcessAccountAlert(entry, accounts, a.IsCheckPositionAlert, true);
        break;
    }
    default:
        break;
    }
}

QStringList TRV7PriceAlertModel::MemberAccounts() const
{
    QStringList out;
    // Without an installed profile there are no member accounts, and a user alert then watches
    // nothing.
    if (!TUserProfile::IsInstalled())
        return out;
    const TUserProfile *p = TUserProfile::GetInstance();
    if (!p->SeniorMemberAccount.isEmpty())
        out << p->SeniorMemberAccount;
    if (!p->SyntheticMemberAccount.isEmpty())
        out << p->SyntheticMemberAccount;
    return out;
}

QStringList TRV7PriceAlertModel::WatchedAccounts(const TPriceAlertObj &alert) const
{
    // For a user alert the account only has to be filled in; what is watched are the profile's
    // member accounts, not that one.
    if (alert.IsUserAlert)
        return alert.Account.isEmpty() ? QStringList() : MemberAccounts();
    return alert.Account.isEmpty() ? QStringList() : QStringList{alert.Account};
}

void TRV7PriceAlertModel::ProcessPriceAlert(Entry &entry)
{
    TPriceAlertObj *a = entry.alert.get();
    if (a->Symbol.isEmpty())
        return;
    // Entries stay in the map when their count falls to 0 and are used again by the next alert on
    // the symbol.
    auto &slot = m_prices[a->Symbol];
    if (!slot) {
        slot = std::make_shared<PriceSub>();
        slot->sub.Key = a->Symbol;
    }
    // Keeps the entry by its own pointer, because slot refers into the map and an evaluation
    // further down may lead to new symbols being added to it.
    const std::shared_ptr<PriceSub> sub = slot;
    const auto at = std::upper_bound(sub->running.begin(), sub->running.end(), a->ListOrder, ListOrderBefore);
    RunningPrice r;
    r.alert = a;
    // The row repeats what a price line needs, so that most lines are settled without touching the
    // alert. The copies stay right because a changed alert is deleted and stored anew.
    r.above = a->AbovePrice;
    r.below = a->BelowPrice;
    // A side other than bid or ask becomes 0, which EvaluateSymbol passes over.
    r.side = a->Side == 1 || a->Side == 2 ? std::uint8_t(a->Side) : 0;
    r.checkAbove = a->IsCheckAbvPrc;
    r.checkBelow = a->IsCheckBlwPrc;
    // The same rule as in IsInDuration: a negative time or two equal ones mean no window, and the
    // clock need not be read for this alert.
    r.windowed = !(a->Begin < 0 || a->End < 0 || a->Begin == a->End);
    r.bits = std::uint8_t(a->AlertState & kPriceBits);
    sub->running.insert(at, r);
    // Tells an EvaluateSymbol loop further up the stack that the rows have moved and its
    // references no longer hold.
    ++sub->version;
    sub->joined = true;
    // Noted before anything can be evaluated, so that a listener deleting the alert gives the
    // count back.
    entry.counted = QStringList{a->Symbol};
    entry.countedPrice = true;
    // Only the first alert adds the data handler. Later ones wait for the next line, which joined
    // makes count for both sides even if neither price has changed.
    if (++sub->sub.RefCount != 1) {
        return;
    }
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    // The handler must later be removed from the manager it was added to, and TsubMgr::last may
    // name another one by then.
    sub->manager = mgr;
    TsubItem *item = mgr->symbolOf(a->Symbol);
    if (!item)
        return;
    // The plain pointer holds for as long as the handler does: entries are not taken out of
    // m_prices, and the destructor removes the handlers still in place.
    PriceSub *raw = sub.get();
    item->AddOnData(static_cast<QObject *>(this), [this, raw](TsubItem *s) { EvaluateSymbol(*raw, s); },
                    SymbolUpdateKey());
    // The symbol may have data already, and a quiet one might send no new line for long, so the
    // alert is tested now.
    if (item->State != 0)
        CheckAlert(a);
}

void TRV7PriceAlertModel::ProcessAccountAlert(Entry &entry, const QStringList &accounts, bool listIt, bool evaluate)
{
    TPriceAlertObj *a = entry.alert.get();
    // The accounts are kept as they were counted. The profile's member accounts may differ later,
    // and Uncount must give back these and no others.
    entry.counted = accounts;
    entry.countedPrice = false;
    entry.countedListed = listIt;
    for (const QString &account : accounts) {
        auto &slot = m_accounts[account];
        if (!slot) {
            slot = std::make_shared<AccountSub>();
            slot->sub.Key = account;
        }
        // RefCount counts every alert, listHolders only those that need the account listed. An
        // order alert followed by a risk alert gives 1 and 0, then 2 and 1, and the account is
        // listed at the second step.
        ++slot->sub.RefCount;
        // Listed by whichever alert wants the data first, not only by the
        // one that happens to count the account first.
        if (listIt && ++slot->listHolders == 1)
            TGlobalSelection::GetInstance()->AddListValue(kAccountListKey, account);
    }
    // Listing the accounts may have reached code that stopped or deleted the alert, so both are
    // checked again.
    if (evaluate && EntryOf(a) && a->IsMonitor)
        CheckAlert(a);
}

void TRV7PriceAlertModel::Uncount(Entry &entry)
{
    // Emptying the list at once makes a second call harmless: it finds no keys and lowers nothing.
    const QStringList keys = std::exchange(entry.counted, {});
    if (entry.countedPrice) {
        entry.countedPrice = false;
        for (const QString &symbol : keys) {
            const std::shared_ptr<PriceSub> sub = m_prices.value(symbol);
            if (!sub)
                continue;
            auto &r = sub->running;
            TPriceAlertObj *gone = entry.alert.get();
            r.erase(std::remove_if(r.begin(), r.end(), [gone](const RunningPrice &x) { return x.alert == gone; }),
                    r.end());
            ++sub->version;
            // The handler goes with the last alert. The entry itself stays, with a count of 0.
            if (sub->sub.RefCount > 0 && --sub->sub.RefCount == 0)
                RemovePriceCallback(*sub);
        }
        return;
    }
    // Only an alert that had its accounts listed gives up that share, so an order alert that stops
    // does not take the account from a risk alert.
    const bool listed = std::exchange(entry.countedListed, false);
    for (const QString &account : keys) {
        const std::shared_ptr<AccountSub> sub = m_accounts.value(account);
        if (!sub || sub->sub.RefCount <= 0)
            continue;
        --sub->sub.RefCount;
        if (listed && sub->listHolders > 0 && --sub->listHolders == 0)
            TGlobalSelection::GetInstance()->RemoveListValue(kAccountListKey, account);
    }
}

void TRV7PriceAlertModel::RemovePriceCallback(PriceSub &sub)
{
    if (sub.manager)
        if (TsubItem *item = sub.manager->FindItem(sub.sub.Key))
            item->DeleteOnData(static_cast<const void *>(this), SymbolUpdateKey());
}

const TSubscribeObj *TRV7PriceAlertModel::PriceSubscription(const QString &symbol) const
{
    const auto sub = m_prices.value(symbol);
    // Null for a symbol that was never counted; one that has been given up still has its entry,
    // with a RefCount of 0.
    return sub ? &sub->sub : nullptr;
}

const TSubscribeObj *TRV7PriceAlertModel::AccountSubscription(const QString &account) const
{
    const auto sub = m_accounts.value(account);
    return sub ? &sub->sub : nullptr;
}

// --- data callbacks

void TRV7PriceAlertModel::SymbolUpdate(TsubItem *item)
{
    if (!item)
        return;
    // Does by lookup what the registered handler does directly with the entry it holds.
    const std::shared_ptr<PriceSub> sub = m_prices.value(item->Key());
    if (sub)
        EvaluateSymbol(*sub, item);
}

void TRV7PriceAlertModel::EvaluateSymbol(PriceSub &sub, TsubItem *item)
{
    // No alert is left on the symbol, so the handler takes itself off.
    if (sub.sub.RefCount == 0) {
        item->DeleteOnData(static_cast<const void *>(this), SymbolUpdateKey());
        return;
    }
    if (item->State != 1)
        return;
    // The symbol's list is seldom in the cache when its line comes: fetch
    // it while the line's ids are looked at.
    for (size_t k = 0; k < sub.running.size(); k += 2)
        __builtin_prefetch(&sub.running[k]);
    Evaluating evaluating(*this);
    // The bid and the ask are read once for all the symbol's alerts. An
    // update that left one as it was changes nothing for its alerts: they
    // found on that value what they would find again (an alert that starts,
    // changes or enters its window is evaluated then).
    double prices[2] = {0, 0};
    bool read[2] = {false, false};
    bool changed[2] = {true, true};
    const int *ids = nullptr;
    int count = 0;
    // Bit k of the mask stands for ids[k], so 32 is the most it can describe. With the ids 5, 1, 2
    // and only bit 1 set, the bid alone has changed. When the ids are not to be had, both sides
    // count as changed.
    if (!sub.joined && item->DispatchedIds(ids, count) && count <= 32) {
        changed[0] = changed[1] = false;
        const std::uint32_t bits = item->LastUpdateChanged();
        for (int k = 0; k < count; ++k)
            if ((bits >> k) & 1u) {
                if (ids[k] == 1)
                    changed[0] = true;
                else if (ids[k] == 2)
                    changed[1] = true;
            }
        if (!changed[0] && !changed[1])
            return;
    }
    // Alerts that joined since the last line have not seen these values.
    sub.joined = false;
    size_t i = 0;
    while (i < sub.running.size()) {
        RunningPrice &r = sub.running[i];
        TPriceAlertObj *a = r.alert;
        // Taken before the check, because afterwards r may point at a row that has moved or gone.
        const unsigned version = sub.version;
        // The clock is read only for alerts with a window. Each price is fetched at the first
        // alert that needs it, so a side nobody watches is not fetched at all.
        if (r.side != 0 && changed[r.side - 1] && (!r.windowed || IsInDuration(*a))) {
            const int side = r.side - 1;
            if (!read[side]) {
                prices[side] = item->getDoubleValue(r.side);
                read[side] = true;
            }
            CheckPrice(r, prices[side]);
        }
        if (version == sub.version) {
            ++i;
            continue;
        }
        // A listener ran, stopped or deleted alerts: go on after this one
        // (a deleted alert is freed only when the evaluation ends).
        i = size_t(std::upper_bound(sub.running.begin(), sub.running.end(), a->ListOrder, ListOrderBefore)
                   - sub.running.begin());
    }
}

void TRV7PriceAlertModel::CheckPrice(RunningPrice &r, double price)
{
    // The same tests as in the check on the alert itself, done on the row's copies. The two must
    // agree, or a firing found here would come to nothing there.
    const bool up = r.checkAbove && price - r.above > -kTolerance;
    const bool down = r.checkBelow && r.below - price > -kTolerance;
    const bool fires = (up && !(r.bits & TPriceAlertObj::bitAbvPrc)) || (down && !(r.bits & TPriceAlertObj::bitBlwPrc));
    if (!fires) {
        std::uint8_t bits = r.bits;
        if (!up)
            bits &= std::uint8_t(~TPriceAlertObj::bitAbvPrc);
        if (!down)
            bits &= std::uint8_t(~TPriceAlertObj::bitBlwPrc);
        // A condition that no longer holds loses its bit and can fire again. The alert is written
        // only when a bit changes, and then both copies are kept alike.
        if (bits != r.bits) {
            r.bits = bits;
            r.alert->AlertState = (r.alert->AlertState & ~kPriceBits) | bits;
        }
        return;
    }
    // A firing works on the alert itself (its listeners may change the
    // symbol's alerts: r may move).
    TPriceAlertObj *alert = r.alert;
    // The alert is given the row's bits first, since the full check decides by AlertState. What it
    // sets there is carried back to the row afterwards.
    alert->AlertState = (alert->AlertState & ~kPriceBits) | r.bits;
    CheckPrice(*alert, price);
    SyncPriceBits(*alert);
}

void TRV7PriceAlertModel::SyncPriceBits(const TPriceAlertObj &alert)
{
    const std::shared_ptr<PriceSub> sub = m_prices.value(alert.Symbol);
    if (!sub)
        return;
    // The row is searched by the alert's address. If a listener stopped the alert there is none,
    // and its AlertState alone holds the bits.
    for (RunningPrice &x : sub->running)
        if (x.alert == &alert)
            x.bits = std::uint8_t(alert.AlertState & kPriceBits);
}

void TRV7PriceAlertModel::AccountUpdate(void *data, void *)
{
    if (!m_qtx || !data)
        return;
    const auto *account = static_cast<const TAccount *>(data);
    // Accounts without a running alert on them are left here, before the list of alerts is gone
    // through.
    const TSubscribeObj *sub = AccountSubscription(account->AcctId);
    if (!sub || sub->RefCount <= 0)
        return;
    const QString id = account->AcctId;
    Evaluating evaluating(*this);
    QStringList ids;
    for (const auto &e : m_alerts)
        if (e->alert->IsMonitor && e->alert->Type == TPriceAlertObj::tyRisk && e->alert->Account == id)
            ids << e->alert->Id;
    // Each alert is looked up and tested for running again, as the firing of an earlier one may
    // have deleted or stopped it.
    for (const QString &alertId : ids)
        if (TPriceAlertObj *a = GetRecordByID(alertId); a && a->IsMonitor)
            CheckAlert(a);
}

void TRV7PriceAlertModel::PortfolioUpdate(void *data, void *)
{
    if (!m_qtx || !data)
        return;
    const QString account = static_cast<const TPortfolioClass *>(data)->Account;
    const TSubscribeObj *sub = AccountSubscription(account);
    if (!sub || sub->RefCount < 1)
        return;
    // A user alert is concerned when the portfolio is one of the member accounts, any other
    // position alert only when it is its own account.
    const bool memberAccount = MemberAccounts().contains(account);
    Evaluating evaluating(*this);
    QStringList ids;
    for (const auto &e : m_alerts) {
        const TPriceAlertObj &a = *e->alert;
        if (a.IsMonitor && a.Type == TPriceAlertObj::tyPosition
            && (a.IsUserAlert ? memberAccount : a.Account == account))
            ids << a.Id;
    }
    for (const QString &alertId : ids)
        if (TPriceAlertObj *a = GetRecordByID(alertId); a && a->IsMonitor)
            CheckAlert(a);
}

void TRV7PriceAlertModel::OrderUpdate(const TOrderStoreChange &change)
{
    TtolvOrder *order = change.Order();
    if (!m_qtx || !order)
        return;
    const QString account = order->Account;
    const TSubscribeObj *sub = AccountSubscription(account);
    if (!sub || sub->RefCount <= 0)
        return;
    // A member of a linked group fires as its group, once for the group.
    const bool grouped = order->Grouped && !order->GroupNum.isEmpty();
    const QString key = grouped ? order->GroupNum : order->TolvOrderNo;
    // An order without a number could not be told from the next, so it is passed over. An order
    // that no alert takes is not noted and can still fire on a later change.
    if (key.isEmpty() || m_alertedOrders.contains(key))
        return;
    const QStringList members = MemberAccounts();
    Evaluating evaluating(*this);
    for (const auto &e : m_alerts) {
        TPriceAlertObj &a = *e->alert;
        if (!a.IsMonitor || a.Type != TPriceAlertObj::tyPosition || !a.IsCheckOrderAlert || !IsInDuration(a))
            continue;
        if (a.IsUserAlert ? !members.contains(account) : a.Account != account)
            continue;
        // Noted before the listeners are called, so that an update of the same order coming from
        // one of them does not fire again.
        m_alertedOrders.insert(key);
        const double now = m_clock();
        a.AlertedTime = now;
        // RepeatCount stays 0 and Frequency is not looked at, so an order is reported once.
        auto record = std::make_unique<TTriggerRecord>();
        record->AlertId = a.Id;
        record->TriggerTime = now;
        record->IsPlaceOrder = true;
        record->Text = kPlaceOrder.Fetch() + u':' + key;
        TTriggerRecord *stored = record.get();
        m_triggers.push_back(std::move(record));
        tolvLogMsg(QStringLiteral("Alert %1 triggered: %2").arg(a.Id, stored->Text), tolvLogInfo);
        m_notifier.Fire(AlertTriggerChannel, &a);
        m_notifier.Fire(TriggerRecordChannel, stored);
        if (OnTrigger)
            OnTrigger(stored);
        // The order is taken: the alerts that follow see it as alerted.
        return;
    }
}

// --- evaluation

bool TRV7PriceAlertModel::IsInDuration(const TPriceAlertObj &alert) const
{
    return IsInDuration(alert.Begin, alert.End);
}

bool TRV7PriceAlertModel::IsInDuration(double begin, double end) const
{
    // No window means at any time; without it, two equal times would leave a single instant.
    if (begin < 0 || end < 0 || begin == end)
        return true;
    const double t = m_clock();
    if (begin < end)
        return begin <= t && t <= end;
    // A window that begins later than it ends runs over midnight. From 0.9 to 0.1, the times 0.95
    // and 0.05 are inside and 0.5 is outside; both ends belong to it.
    return t <= end || t >= begin;
}

void TRV7PriceAlertModel::CheckAlert(TPriceAlertObj *alert)
{
    // Outside the window nothing is tested and the edge bits stay as they are.
    if (!alert || !IsInDuration(*alert))
        return;
    Evaluating evaluating(*this);
    switch (alert->Type) {
    case TPriceAlertObj::tyPrice: {
        TsubMgr *mgr = TsubMgr::last();
        if (const TsubItem *item = mgr ? mgr->FindItem(alert->Symbol) : nullptr) {
            CheckPrice(*alert, *item);
            // The check changed AlertState only, so the row's copy must follow, or the next line
            // could fire the same condition again. A deleted alert has no row left.
            if (EntryOf(alert))
                SyncPriceBits(*alert);
        }
        break;
    }
    case TPriceAlertObj::tyRisk:
        CheckRisk(*alert);
        break;
    case TPriceAlertObj::tyPosition:
        CheckPosition(*alert);
        break;
    default:
        break;
    }
}

void TRV7PriceAlertModel::CheckPrice(TPriceAlertObj &a, const TsubItem &item)
{
    // Prices count only in state 1, and only a bid or an ask can be compared.
    if (item.State != 1 || (a.Side != 1 && a.Side != 2))
        return;
    CheckPrice(a, item.getDoubleValue(a.Side));
}

void TRV7PriceAlertModel::CheckPrice(TPriceAlertObj &a, double price)
{
    // Nearly every line reaches no condition: settle that without making
    // anything.
    const bool up = a.IsCheckAbvPrc && price - a.AbovePrice > -kTolerance;
    const bool down = a.IsCheckBlwPrc && a.BelowPrice - price > -kTolerance;
    if (!(up && !(a.AlertState & TPriceAlertObj::bitAbvPrc)) && !(down && !(a.AlertState & TPriceAlertObj::bitBlwPrc))) {
        if (!up)
            a.AlertState &= ~TPriceAlertObj::bitAbvPrc;
        if (!down)
            a.AlertState &= ~TPriceAlertObj::bitBlwPrc;
        return;
    }
    Conditions c(a, m_clock);
    const TResourceText &label = a.Side == 1 ? kBid : kAsk;
    const auto text = [price] { return Amount(price); };
    const bool above = c.Compare(a.IsCheckAbvPrc, true, price, a.AbovePrice, TPriceAlertObj::bitAbvPrc, label, text);
    // Knowing that the above condition fired keeps the text single: with both thresholds at 100
    // and a bid of 100, both bits are set but the bid is named once.
    c.Compare(a.IsCheckBlwPrc, false, price, a.BelowPrice, TPriceAlertObj::bitBlwPrc, label, text, above);
    Fire(a, c.Take().release());
}

void TRV7PriceAlertModel::CheckRisk(TPriceAlertObj &a)
{
    TAccountModel *model = TAccountModel::GetInstance();
    TAccount *account = model ? model->GetAccountInfo(a.Account) : nullptr;
    // Until the account's values have come in, unfilled ones could meet a below condition.
    if (!account || !account->IsSubscribed() || !account->IsInfoReceived())
        return;
    // The balance values by the attribute that fills them: risk ratio 3320,
    // net equity 1503, total P/L 607, maintenance margin 606, cash 895 - 894.
    const double ratio = account->Amount21;
    const double equity = account->Amount19;
    const double pl = account->Amount9;
    const double margin = account->Amount7;
    const double cash = account->Amount16 - account->Amount15;
    Conditions c(a, m_clock);
    using O = TPriceAlertObj;
    // Thresholds and ratio are compared as fractions; only the text is turned into percent, 0.8
    // giving 80%.
    const auto ratioText = [ratio] { return Amount(ratio * 100) + u'%'; };
    bool up = c.Compare(a.IsCheckAbvRisk, true, ratio, a.AboveRisk, O::bitAbvRisk, kRiskRatio, ratioText);
    c.Compare(a.IsCheckBlwRisk, false, ratio, a.BelowRisk, O::bitBlwRisk, kRiskRatio, ratioText, up);
    // Tests above first and then below on one value, so that a pair crossing together names the
    // value once. Every pair adds to the same record, and a line of values gives at most one
    // firing.
    const auto pair = [&c](bool onA, double thA, bool onB, double thB, double v, std::uint32_t bitA,
                           std::uint32_t bitB, const TResourceText &label) {
        const auto text = [v] { return Amount(v); };
        const bool fired = c.Compare(onA, true, v, thA, bitA, label, text);
        c.Compare(onB, false, v, thB, bitB, label, text, fired);
    };
    pair(a.IsCheckAbvEquity, a.AboveEquity, a.IsCheckBlwEquity, a.BelowEquity, equity, O::bitAbvEquity,
         O::bitBlwEquity, kNetEquity);
    pair(a.IsCheckAbvPL, a.AbovePL, a.IsCheckBlwPL, a.BelowPL, pl, O::bitAbvPL, O::bitBlwPL, kTotalPL);
    pair(a.IsCheckAbvMMargin, a.AboveMMargin, a.IsCheckBlwMMargin, a.BelowMMargin, margin, O::bitAbvMMargin,
         O::bitBlwMMargin, kMaintenanceMargin);
    pair(a.IsCheckAbvCash, a.AboveCash, a.IsCheckBlwCash, a.BelowCash, cash, O::bitAbvCash, O::bitBlwCash, kCash);
    Fire(a, c.Take().release());
}

void TRV7PriceAlertModel::CheckPosition(TPriceAlertObj &a)
{
    if (!a.IsCheckPositionAlert)
        return;
    TPortfolioList *list = TPortfolioList::GetInstance();
    if (!list)
        return;
    qint64 longQty = 0, shortQty = 0, net = 0;
    if (!a.IsUserAlert) {
        const TPortfolioClass *p = list->getPortfolio(a.Account);
        // Subscribed and loaded.
        if (!p || !p->ModelFlag1 || !p->ModelFlag2)
            return;
        // Without a position in the symbol nothing is compared, and the edge bits keep their last
        // state.
        const TPositionDataClass *pos = p->getPosData(a.Symbol);
        if (!pos)
            return;
        longQty = pos->LongQty;
        shortQty = pos->ShortQty;
        net = longQty - shortQty;
    } else {
        if (!TUserProfile::IsInstalled())
            return;
        const TUserProfile *profile = TUserProfile::GetInstance();
        // The net is the sum over both member accounts, while long and short come from the one
        // that fits the user's role. With 5 long and 2 short in one and 1 long and 6 short in the
        // other, the net is 3 - 5 = -2.
        const auto take = [&](const QString &account, bool own) {
            if (account.isEmpty())
                return;
            const TPortfolioClass *p = list->getPortfolio(account);
            const TPositionDataClass *pos = p ? p->getPosData(a.Symbol) : nullptr;
            if (!pos)
                return;
            // Widened before subtracting, so that large quantities cannot overflow.
            net += qint64(pos->LongQty) - qint64(pos->ShortQty);
            if (own) {
                longQty = pos->LongQty;
                shortQty = pos->ShortQty;
            }
        };
        take(profile->SeniorMemberAccount, profile->RoleText == QLatin1String("ROLE.SENIORMEM"));
        take(profile->SyntheticMemberAccount, profile->RoleText == QLatin1String("ROLE.SYNTHETICMEM"));
    }
    Conditions c(a, m_clock);
    c.Reached(a.IsCheckLongPosition, longQty, a.LongPosition, TPriceAlertObj::bitLong, kLong);
    c.Reached(a.IsCheckShortPosition, shortQty, a.ShortPosition, TPriceAlertObj::bitShort, kShort);
    // The size of the net counts, not its direction: a net of -12 reaches a threshold of 10, and
    // the text shows 12.
    c.Reached(a.IsCheckNetPosition, std::llabs(net), a.NetPosition, TPriceAlertObj::bitNet, kNet);
    Fire(a, c.Take().release());
}

void TRV7PriceAlertModel::Fire(TPriceAlertObj &alert, TTriggerRecord *made)
{
    if (!made)
        return;
    // Takes over the record, which the callers release to it. A null one means that nothing fired.
    std::unique_ptr<TTriggerRecord> owned(made);
    // The whole number of showings, the first included; the engine counts it down on this same
    // record.
    owned->RepeatCount = alert.Frequency == 0 ? 1 : 3;
    owned->SeqNo = GetTriggerSeqNo();
    TTriggerRecord *record = owned.get();
    // Stored before the listeners run, so that the pointer they and the engine keep stays good
    // after this call.
    m_triggers.push_back(std::move(owned));
    tolvLogMsg(QStringLiteral("Alert %1 triggered: %2").arg(alert.Id, record->Text), tolvLogInfo);
    Evaluating evaluating(*this);
    m_notifier.Fire(AlertTriggerChannel, &alert);
    m_notifier.Fire(TriggerRecordChannel, record);
    // The engine comes last. A listener that deleted the alert before this leaves the engine
    // nothing to show.
    if (OnTrigger)
        OnTrigger(record);
}

void TRV7PriceAlertModel::CheckExpired()
{
    Evaluating evaluating(*this);
    QStringList ids;
    for (const auto &e : m_alerts)
        ids << e->alert->Id;
    for (const QString &id : ids) {
        TPriceAlertObj *a = GetRecordByID(id);
        if (!a)
            continue;
        const bool out = !IsInDuration(*a);
        // Listeners hear only of a change between inside and outside, not of every tick.
        if (out == a->IsExpired)
            continue;
        a->IsExpired = out;
        m_notifier.Fire(AlertChangeChannel, a);
        // An alert that enters its window is tested at once: its condition may have come true
        // outside, and EvaluateSymbol passes over prices that have not changed.
        if (!out && EntryOf(a) && a->IsMonitor)
            CheckAlert(a);
    }
}

// --- the file

void TRV7PriceAlertModel::LoadDataFromFile()
{
    if (m_fileLoaded)
        return;
    const QString name = FileName();
    // A missing file does not count as loaded, so a later call may still read one.
    if (!QFile::exists(name))
        return;
    m_fileLoaded = true;
    // Set even when lines could not be read: the file may be replaced, but m_fileDamaged makes the
    // next save keep a copy of it first.
    m_fileOwned = true;
    TPriceAlertFileContent content = ReadPriceAlertFile(name);
    for (const QString &problem : content.problems)
        tolvLogMsg(QStringLiteral("Load RV7Alert.alt file failed:") + problem, tolvLogError);
    m_fileDamaged = !content.complete;
    for (auto &alert : content.alerts) {
        QString id = QString::number(GenSeqNo());
        while (Find(id))
            id = QString::number(GenSeqNo());
        alert->Id = id;
        // Loaded alerts are stored only, neither counted nor announced; running one later does
        // both.
        Store(std::move(alert));
    }
}

void TRV7PriceAlertModel::SaveDataToFile()
{
    const QString name = FileName();
    if (!m_fileOwned && QFile::exists(name)) {
        // Never read by this edition: replacing it would lose the alerts the
        // user keeps there.
        tolvLogMsg(QStringLiteral("Save RV7Alert.alt file skipped: %1 was not loaded and is kept").arg(name),
                   tolvLogWarning);
        return;
    }
    std::vector<const TPriceAlertObj *> alerts;
    alerts.reserve(m_alerts.size());
    for (const auto &e : m_alerts)
        alerts.push_back(e->alert.get());
    QString error;
    // After a failure both flags stay as they are, so the next try again keeps the damaged file
    // before replacing it.
    if (!SavePriceAlertFile(name, WritePriceAlertText(alerts), m_fileDamaged, &error)) {
        tolvLogMsg(QStringLiteral("Save RV7Alert.alt file failed:") + error, tolvLogError);
        return;
    }
    m_fileOwned = true;
    // The file is whole now. Without this the next save would put it over the damaged copy kept
    // beside it.
    m_fileDamaged = false;
}

void TRV7PriceAlertModel::RegisterChannelizedCallback(const QString &channel, void *owner, TChangeNotifyEvent handler,
                                                      const QObject *guard)
{
    m_notifier.RegisterChannelizedCallback(channel, std::move(handler), owner, guard);
}

void TRV7PriceAlertModel::RemoveChannelizedCallback(const QString &channel, const void *owner)
{
    m_notifier.RemoveChannelizedCallback(channel, owner);
}

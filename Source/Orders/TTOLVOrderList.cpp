#include "Source/Orders/TTOLVOrderList.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Text/TextPrefetch.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TOrderFeedSubscriptions.h"
#include "Source/Orders/TOrderLoader.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvLog.h"

#include <QDateTime>
#include <QList>

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace {

TTOLVOrderList *g_store = nullptr;

// The entry of the missing-number tables: only the keys count.
TCustomRecord g_missingMarker;

constexpr qint32 kGroupMember489 = 0x08000000;
constexpr qint32 kChildWorkOrder489 = 0x20000000;
constexpr qint32 kDealerRequest489 = 0x00040000;
constexpr qint32 kGroupMember490 = 0x00800000;
constexpr qint32 kBracketLegs490 = 0x00080000 | 0x00100000;

bool IsChildWorkOrder(const TtolvOrder &o)
{
    return (o.OrderFlags2 & kChildWorkOrder489) != 0;
}

// A time text of an order or trade, when it reads as one.
bool ReadTime(const QString &text, QDateTime &time)
{
    return !text.isEmpty() && platform::TryStrToDateTime(text, time);
}

// True when later reads as a time strictly after the one earlier reads as.
bool IsLater(const QString &later, const QString &earlier)
{
    QDateTime a, b;
    return ReadTime(later, a) && ReadTime(earlier, b) && a > b;
}

enum class GroupKind { None, OAO, OCO };

// The group id and kind an order's algorithm command names.
QString GetGroupOrderNum(const QString &algoCommand, GroupKind &kind)
{
    QString text = algoCommand;
    text.replace(u';', u',').replace(u':', u',');
    const QStringList entries = platform::FromCommaText(text);
    auto value = [&entries](QLatin1StringView name) {
        for (const QString &e : entries) {
            const qsizetype eq = e.indexOf(u'=');
            if (eq >= 0 && QStringView(e).left(eq).compare(name, Qt::CaseInsensitive) == 0)
                return e.mid(eq + 1).trimmed();
        }
        return QString();
    };
    QString id = value(QLatin1StringView("OAOGroup"));
    kind = GroupKind::OAO;
    if (id.isEmpty()) {
        id = value(QLatin1StringView("OCOGroup"));
        kind = GroupKind::OCO;
    }
    if (id.isEmpty())
        kind = GroupKind::None;
    return id;
}

// What the store keeps of an order besides its wire fields: an update
// carries none of it, so a merge must not wipe it.
struct StoreFields {
    bool grouped, groupMark, oaoMark;
    QString groupNum, bankAcctId;
    TQuantity cmpQty;
    double cmpAvg;
    qint32 cmpStatus;
    explicit StoreFields(const TtolvOrder &o)
        : grouped(o.Grouped), groupMark(o.GroupMark), oaoMark(o.OAOMark), groupNum(o.GroupNum),
          bankAcctId(o.BankAcctId), cmpQty(o.CMPTradeQty), cmpAvg(o.CMPTradeAvgPrice), cmpStatus(o.CMPTradeStatus)
    {
    }
    void RestoreTo(TtolvOrder &o) const
    {
        o.Grouped = o.Grouped || grouped;
        o.GroupMark = o.GroupMark || groupMark;
        if (groupMark)
            o.OAOMark = oaoMark;
        if (o.GroupNum.isEmpty())
            o.GroupNum = groupNum;
        if (o.BankAcctId.isEmpty())
            o.BankAcctId = bankAcctId;
        o.CMPTradeQty = cmpQty;
        o.CMPTradeAvgPrice = cmpAvg;
        o.CMPTradeStatus = cmpStatus;
    }
};

// Asks the processor early for the buffers of a stored record's texts: a
// merge exchanges every field and gives the texts of the state before back
// when its listeners are done, and a record met once in ten thousand lines
// has them all out of the caches. Fetched together they overlap, while the
// line's own work goes on.
//
// These helpers that ask the processor early for memory are always inlined:
// g++ counts a prefetch as no effect at all, so a helper that only
// prefetches and stays a call of its own is found to do nothing, and every
// call to it is left out of the build.
[[gnu::always_inline]] inline void PrefetchTexts(std::initializer_list<const QString *> texts)
{
    // The buffer's header, where its count is read when it is given back.
    for (const QString *text : texts)
        textprefetch::Header(*text);
}

[[gnu::always_inline]] inline void PrefetchTexts(const TexchOrder &r)
{
    PrefetchTexts({&r.TolvOrderNo, &r.OrderNo, &r.RefNo, &r.Symbol, &r.Account, &r.User, &r.CounterParty, &r.Remark,
                   &r.ExchTime, &r.OrderTime, &r.OrderDate, &r.SymbolAttr23, &r.Exch, &r.BrokerID, &r.UserRef,
                   &r.Runner, &r.LastModTime, &r.Text191});
    for (const QString &entry : r.OptionList)
        PrefetchTexts({&entry});
}

[[gnu::always_inline]] inline void PrefetchTexts(const TtolvOrder &r)
{
    PrefetchTexts(static_cast<const TexchOrder &>(r));
    PrefetchTexts({&r.OrderSource, &r.BasketID, &r.WaveID, &r.Text457, &r.ApprovalID, &r.RejectID, &r.LastUser,
                   &r.ExeTime, &r.Text485, &r.SysRefValue, &r.GoodTillDate, &r.Text488, &r.Currency, &r.Text187,
                   &r.Text402, &r.Text405, &r.Text406, &r.AlgoCommand, &r.TradeNo, &r.Text454});
}

[[gnu::always_inline]] inline void PrefetchTexts(const TtolvTrade &r)
{
    PrefetchTexts({&r.ExchNo, &r.TradeNo, &r.Symbol, &r.Account, &r.User, &r.BrokerID, &r.Remark, &r.ExeTime, &r.Exch,
                   &r.Text78, &r.Text160, &r.TolvOrderNo, &r.Runner, &r.Text176});
}

// Asks for the cache lines of size bytes from at.
[[gnu::always_inline]] inline void PrefetchBytes(const void *at, size_t size)
{
    const char *from = static_cast<const char *>(at);
    const char *last = from + size - 1;
    for (const char *line = from; line <= last; line += 64)
        __builtin_prefetch(line);
    __builtin_prefetch(last);
}

// Asks for the cache line of each member.
[[gnu::always_inline]] inline void PrefetchMembers(std::initializer_list<const void *> members)
{
    for (const void *member : members)
        __builtin_prefetch(member);
}

// The texts an order's runner is read from (GetRunnerByExchOrderNum).
[[gnu::always_inline]] inline void PrefetchRunner(const TtolvOrder &order)
{
    PrefetchTexts({&order.Runner});
    for (const QString &entry : order.OptionList)
        PrefetchTexts({&entry});
}

// The value of tag among the first pairs of a received line (the servers
// put a record's numbers first); empty when it is not among them.
QByteArrayView LeadingValue(const QByteArray &line, QByteArrayView tag)
{
    constexpr int kPairs = 3;
    const char *const begin = line.constData();
    const qsizetype n = line.size();
    // The tokens are short: a plain walk, no call per token.
    const auto next = [begin, n](qsizetype from) {
        while (from < n && begin[from] != '|')
            ++from;
        return from;
    };
    qsizetype at = next(0) + 1;
    for (int pair = 0; pair < kPairs && at < n; ++pair) {
        const qsizetype tagEnd = next(at);
        if (tagEnd >= n)
            return {};
        const qsizetype valueEnd = next(tagEnd + 1);
        if (QByteArrayView(begin + at, tagEnd - at) == tag)
            return QByteArrayView(begin + tagEnd + 1, valueEnd - tagEnd - 1);
        at = valueEnd + 1;
    }
    return {};
}

// The stored record a received line names by its number, looked up from the
// line's bytes before the line is read into a record: a record met once in
// ten thousand lines is in no cache, and asked for now it arrives while the
// line is read. A hint only (nullptr when the number is not among the first
// pairs, not plain ASCII or not stored): the pipeline looks the number up
// again from the record it reads. key is a buffer kept for the purpose, so
// that no text is made per line.
template <class Record>
const Record *PeekStored(const TOwnedElHashList<Record> &table, QString &key, const QByteArray &line, QByteArrayView tag)
{
    constexpr qsizetype kLongest = 32;
    const QByteArrayView value = LeadingValue(line, tag);
    if (value.isEmpty() || value.size() > kLongest)
        return nullptr;
    key.resize(value.size());
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x80)
            return nullptr;
        out[i] = c;
    }
    return table.GetItem(key);
}

// The record a line's peek found, when it is the one stored under the number
// read from the line: the peek's key then is that number, and reading the
// line changed no table. nullptr otherwise (the caller looks it up).
template <class Record>
Record *PeekedFor(const Record *peeked, const QString &key, const QString &number)
{
    return peeked && key == number ? const_cast<Record *>(peeked) : nullptr;
}

// The stored record of the number read from a line: the peeked one when it
// is that number's, else looked up.
template <class Record>
const Record *StoredFor(const TOwnedElHashList<Record> &table, const Record *peeked, const QString &key,
                        const QString &number)
{
    if (const Record *found = PeekedFor(peeked, key, number))
        return found;
    return table.GetItem(number);
}

// Holds a depth counter raised for as long as it lives.
class DepthScope
{
public:
    explicit DepthScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthScope() { --m_depth; }
    DepthScope(const DepthScope &) = delete;
    DepthScope &operator=(const DepthScope &) = delete;

private:
    int &m_depth;
};

QString OwnUserId()
{
    if (TUserProfile::IsInstalled())
        return TUserProfile::GetInstance()->UserId;
    return TRv7BaseSessionModel::GetInstance()->GetLoginID();
}

} // namespace

TTOLVOrderList::TTOLVOrderList(TOrderListSettingReader reader)
    : TTOLVOrderBaseList(std::move(reader))
    , m_feed(std::make_unique<TOrderFeedSubscriptions>(*this))
{
    OrderRequests = TRv7ApplicationProfile::GetInstance()->ReceiveOrdReq;
    if (TUserProfile::IsInstalled()) {
        const TUserProfile *profile = TUserProfile::GetInstance();
        TUserProfile::MemberListToHashList(m_users, profile->Member, profile->UserId);
    }
}

TTOLVOrderList::~TTOLVOrderList()
{
    if (g_store == this)
        g_store = nullptr;
    if (TTOLVOrderBaseList::GetInstance() == this)
        TTOLVOrderBaseList::SetInstance(nullptr);
    m_feed->Drop();
    m_queued.clear();
    clearOrders();
}

TTOLVOrderList *TTOLVOrderList::getInstance()
{
    return g_store;
}

void TTOLVOrderList::setInstance(TTOLVOrderList *list)
{
    g_store = list;
}

// --- reads ------------------------------------------------------------------------------

TtolvOrder *TTOLVOrderList::getOrderByOrderNum(const QString &orderNo)
{
    TtolvOrder *order = m_orders.GetItem(orderNo);
    if (!order)
        tolvLogMsg(QStringLiteral("Cannot find order of ") + orderNo, tolvLogError);
    return order;
}

TexchOrder *TTOLVOrderList::getExchOrder(const QString &exchOrderNo)
{
    TexchOrder *exchOrder = m_exchOrders.GetItem(exchOrderNo);
    if (!exchOrder)
        tolvLogMsg(QStringLiteral("Cannot find suborder of ") + exchOrderNo, tolvLogError);
    return exchOrder;
}

TtolvTrade *TTOLVOrderList::getTradeByTradeNum(const QString &tradeNo)
{
    TtolvTrade *trade = m_trades.GetItem(tradeNo);
    if (!trade)
        tolvLogMsg(QStringLiteral("Cannot find trade of ") + tradeNo, tolvLogError);
    return trade;
}

void TTOLVOrderList::orderUpdate(TPublishedRecord *object)
{
    const auto *order = dynamic_cast<TtolvOrder *>(object);
    if (!order)
        return;
    if (TtolvOrder *stored = FindQuiet(order->TolvOrderNo))
        FireEvent(stored);
}

void TTOLVOrderList::getDisplayCMPOrders(TElHashList<TtolvOrder> *table)
{
    if (!table)
        return;
    table->Clear();
    for (int i = 0; i < m_cmpTrades.Count(); ++i) {
        const TexchOrder *exchOrder = m_exchOrders.GetItem(m_cmpTrades.GetByIndex(i)->ExchNo);
        TtolvOrder *order = exchOrder ? FindQuiet(exchOrder->TolvOrderNo) : nullptr;
        if (order && order->exchOrderList() && !order->exchOrderList()->IsEmpty()
            && order->CMPTradeQty > order->FillQty)
            table->AddItem(order->TolvOrderNo, order);
    }
}

std::unique_ptr<TtolvOrder> TTOLVOrderList::createOrder()
{
    return std::make_unique<TtolvOrder>();
}

std::unique_ptr<TexchOrder> TTOLVOrderList::createExchOrder()
{
    return std::make_unique<TexchOrder>();
}

std::unique_ptr<TtolvTrade> TTOLVOrderList::createTrade()
{
    return std::make_unique<TtolvTrade>();
}

namespace {

QString RunnerOf(const TtolvOrder *order)
{
    if (!order)
        return QString();
    return order->Runner.isEmpty() ? order->PassOption() : order->Runner;
}

} // namespace

QString TTOLVOrderList::GetRunnerByExchOrderNum(const QString &orderNo)
{
    return RunnerOf(FindQuiet(orderNo));
}

QString TTOLVOrderList::GetRunnerByTradeExchNum(const QString &exchOrderNo)
{
    return RunnerOf(FindTradeParents(exchOrderNo).order);
}

TTOLVOrderList::TradeParents TTOLVOrderList::FindTradeParents(const QString &exchNo) const
{
    TradeParents parents;
    parents.exchOrder = m_exchOrders.GetItem(exchNo);
    if (parents.exchOrder)
        parents.order = FindQuiet(parents.exchOrder->TolvOrderNo);
    return parents;
}

void TTOLVOrderList::clearOrders()
{
    // The orphan lists borrow from the tables: empty them first, so that
    // nothing points at a freed record.
    m_orphanExchOrders.Clear();
    m_orphanTrades.Clear();
    m_orphanTradesByExch.clear();
    m_orders.Clear();
    m_exchOrders.Clear();
    m_trades.Clear();
    m_cmpTrades.Clear();
    m_movedTrades.Clear();
    m_workingCloses.Clear();
    m_byRunner.clear();
    m_holders.clear();
    if (m_missingOrders)
        m_missingOrders->Clear();
    if (m_missingExchOrders)
        m_missingExchOrders->Clear();
}

std::unique_ptr<TtolvOrder> TTOLVOrderList::TakeOrder(const QString &orderNo)
{
    std::vector<std::unique_ptr<TtolvOrder>> taken = TakeOrders(QStringList{orderNo});
    return taken.empty() ? nullptr : std::move(taken.front());
}

std::vector<std::unique_ptr<TtolvOrder>> TTOLVOrderList::TakeOrders(const QStringList &orderNos)
{
    QSet<const TtolvOrder *> leaving;
    leaving.reserve(orderNos.size());
    for (const QString &number : orderNos)
        if (const TtolvOrder *order = FindQuiet(number))
            leaving.insert(order);
    return TakeOrderSet(leaving, false);
}

std::vector<std::unique_ptr<TtolvOrder>> TTOLVOrderList::TakeRunnerOrders(const QString &runner)
{
    // The runner's whole entry goes: no order taken is looked up in the
    // index again.
    return TakeOrderSet(m_byRunner.take(runner), true);
}

std::vector<std::unique_ptr<TtolvOrder>> TTOLVOrderList::TakeOrderSet(const QSet<const TtolvOrder *> &leaving,
                                                                     bool unindexed)
{
    if (leaving.isEmpty())
        return {};
    std::vector<std::unique_ptr<TtolvOrder>> taken = m_orders.TakeItems(leaving);
    if (!unindexed)
        for (const auto &order : taken)
            if (const auto runs = m_byRunner.find(order->Runner);
                runs != m_byRunner.end() && runs->remove(order.get()) && runs->isEmpty())
                m_byRunner.erase(runs);
    m_holders.removeIf([&leaving](const TtolvOrder *holder) { return leaving.contains(holder); });
    for (TtolvOrder *holder : std::as_const(m_holders))
        holder->ForgetOrders(leaving);
    // Every order of the take is out of the tables before the first notice;
    // each notice says how many follow.
    for (size_t i = 0; i < taken.size(); ++i)
        FireChange(TOrderStoreChange(taken[i].get(), TStoreChangeKind::Removed, int(taken.size() - 1 - i)));
    return taken;
}

void TTOLVOrderList::FreeTaken(std::vector<std::unique_ptr<TtolvOrder>> &orders)
{
    // A record is fetched far enough ahead to arrive while those before it
    // are freed; half way there, with the record at hand, its texts are
    // fetched too. Near enough for both to stay in the cache until its turn.
    constexpr size_t kAhead = 8;
    constexpr size_t kTextsAhead = kAhead / 2;
    const size_t n = orders.size();
    for (size_t i = 0; i < n && i < kAhead; ++i)
        if (orders[i])
            PrefetchBytes(orders[i].get(), sizeof(TtolvOrder));
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && orders[i + kAhead])
            PrefetchBytes(orders[i + kAhead].get(), sizeof(TtolvOrder));
        if (i + kTextsAhead < n && orders[i + kTextsAhead])
            PrefetchTexts(*orders[i + kTextsAhead]);
        orders[i].reset();
    }
    orders.clear();
}

void TTOLVOrderList::IndexRunner(const TtolvOrder *order)
{
    m_byRunner[order->Runner].insert(order);
}

void TTOLVOrderList::RunnerChanged(const TtolvOrder *order, const QString &was)
{
    if (order->Runner == was)
        return;
    if (const auto runs = m_byRunner.find(was); runs != m_byRunner.end() && runs->remove(order) && runs->isEmpty())
        m_byRunner.erase(runs);
    IndexRunner(order);
}

// --- merges -----------------------------------------------------------------------------

TtolvOrder *TTOLVOrderList::AddOrder(std::unique_ptr<TtolvOrder> update)
{
    TtolvOrder *stored = update ? FindQuiet(update->TolvOrderNo) : nullptr;
    return MergeOrder(std::move(update), stored, nullptr);
}

namespace {

// The record of the state before a merge: the update record, which holds
// that state after the exchange, or a new one of the kind taking it over
// when the update is of a derived class or something else sets it apart
// from a new record. Value35 is not among the exchanged fields and is a new
// record's there.
template <class Record>
std::unique_ptr<Record> StateBefore(std::unique_ptr<Record> update)
{
    if constexpr (!std::is_same_v<Record, TtolvTrade>)
        update->Value35 = 0;
    if (typeid(*update) == typeid(Record) && update->isBare())
        return update;
    auto made = std::make_unique<Record>();
    made->swapFields(*update);
    return made;
}

// Keeps a received record for the next line when it is of exactly the kind
// and nothing but its fields was ever set.
template <class Record>
void KeepSpare(std::unique_ptr<Record> record, std::unique_ptr<Record> &spare)
{
    if (!record || spare || typeid(*record) != typeid(Record))
        return;
    record->clearFields();
    if constexpr (!std::is_same_v<Record, TtolvTrade>)
        record->Value35 = 0;
    if (record->isBare())
        spare = std::move(record);
}

// A record for the next line: the kept one, else a new one.
template <class Record>
std::unique_ptr<Record> TakeSpare(std::unique_ptr<Record> &spare)
{
    return spare ? std::move(spare) : std::make_unique<Record>();
}

} // namespace

void TTOLVOrderList::Recycle(std::unique_ptr<TtolvOrder> record)
{
    KeepSpare(std::move(record), m_spareOrder);
}

void TTOLVOrderList::Recycle(std::unique_ptr<TexchOrder> record)
{
    KeepSpare(std::move(record), m_spareExchOrder);
}

void TTOLVOrderList::Recycle(std::unique_ptr<TtolvTrade> record)
{
    KeepSpare(std::move(record), m_spareTrade);
}

TtolvOrder *TTOLVOrderList::MergeOrder(std::unique_ptr<TtolvOrder> update, TtolvOrder *stored,
                                       std::unique_ptr<TtolvOrder> *before)
{
    if (!update)
        return nullptr;
    if (stored) {
        if (update->Quantity != stored->Quantity || update->Price != stored->Price
            || update->Status != stored->Status || update->Remark != stored->Remark)
            stored->ChangeMark = true;
        const StoreFields kept(*stored);
        const QString runner = stored->Runner;
        // The update's values go into the stored order and the stored ones
        // into the update, which then holds the state before; no text is
        // copied.
        stored->swapFields(*update);
        if (before)
            *before = StateBefore(std::move(update));
        else
            Recycle(std::move(update));
        kept.RestoreTo(*stored);
        RunnerChanged(stored, runner);
        // The stored order now carries every wire value of the update.
        GroupUpdate(*stored, stored);
        if (stored->Status == 3)
            stored->ExeTime = stored->ExchTime;
        AttachToParent(stored);
        m_workingCloses.Update(*stored);
        return stored;
    }
    GroupUpdate(*update, nullptr);
    const QString number = update->TolvOrderNo;
    TtolvOrder *order = m_orders.Add(number, std::move(update));
    IndexRunner(order);
    // Each of its sub-orders and trades asks for the order's runner, long
    // after its options went out of the caches: the "PASS" entry is looked
    // for now, while they are still in.
    (void)order->PassOption();
    order->ChangeMark = true;
    if (order->Status == 3)
        order->ExeTime = order->ExchTime;
    AdoptOrphanExchOrders(order);
    AttachToParent(order);
    m_workingCloses.Update(*order);
    return order;
}

void TTOLVOrderList::AttachToParent(TtolvOrder *order)
{
    if (!IsChildWorkOrder(*order))
        return;
    if (TtolvOrder *parent = FindQuiet(order->BasketID); parent && parent != order) {
        parent->AddChildWorkOrder(order);
        if (parent->GetChildWorkOrderList())
            m_holders.insert(parent);
    }
}

void TTOLVOrderList::AdoptOrphanExchOrders(TtolvOrder *order)
{
    int i = 0;
    while (i < m_orphanExchOrders.Count()) {
        TexchOrder *exchOrder = m_orphanExchOrders.GetByIndex(i);
        if (exchOrder->TolvOrderNo != order->TolvOrderNo) {
            ++i;
            continue;
        }
        order->addExchOrder(exchOrder);
        if (const TRecordList<TtolvTrade> *trades = exchOrder->tradeList())
            for (const auto &[number, trade] : *trades)
                ExecTimeUpdate(*trade);
        exchOrder->Side = order->Side;
        m_orphanExchOrders.DeleteItem(exchOrder->OrderNo);
    }
}

TexchOrder *TTOLVOrderList::AddExchOrder(std::unique_ptr<TexchOrder> update)
{
    TexchOrder *stored = update ? m_exchOrders.GetItem(update->OrderNo) : nullptr;
    return MergeExchOrder(std::move(update), stored, nullptr);
}

TexchOrder *TTOLVOrderList::MergeExchOrder(std::unique_ptr<TexchOrder> update, TexchOrder *stored,
                                           std::unique_ptr<TexchOrder> *before)
{
    if (!update)
        return nullptr;
    if (stored) {
        stored->swapFields(*update);
        if (before)
            *before = StateBefore(std::move(update));
        else
            Recycle(std::move(update));
    } else {
        const QString number = update->OrderNo;
        stored = m_exchOrders.Add(number, std::move(update));
        TtolvOrder *order = getOrderByOrderNum(stored->TolvOrderNo);
        if (!order)
            m_orphanExchOrders.AddItem(number, stored);
        else
            order->addExchOrder(stored);
        // The trades that waited for this sub-order, in number order.
        if (const auto waiting = m_orphanTradesByExch.find(number); waiting != m_orphanTradesByExch.end()) {
            QList<TtolvTrade *> trades = std::move(*waiting);
            m_orphanTradesByExch.erase(waiting);
            std::sort(trades.begin(), trades.end(),
                      [](const TtolvTrade *a, const TtolvTrade *b) { return a->TradeNo < b->TradeNo; });
            for (TtolvTrade *trade : std::as_const(trades)) {
                stored->addTrade(trade);
                m_orphanTrades.DeleteItem(trade->TradeNo);
            }
        }
        if (order && stored->tradeList() && !stored->tradeList()->IsEmpty())
            order->ChangeMark = true;
    }
    MoveExchOrder(stored);
    return stored;
}

void TTOLVOrderList::MoveExchOrder(TexchOrder *exchOrder)
{
    const QString fromNo = exchOrder->OptionValue(QStringLiteral("fOrd"));
    if (fromNo.isEmpty())
        return;
    TtolvOrder *from = getOrderByOrderNum(fromNo);
    TtolvOrder *to = getOrderByOrderNum(exchOrder->TolvOrderNo);
    // A sub-order naming its own order as the one it came from has not
    // moved; taking it off would lose it.
    if (from && from == to)
        return;
    const bool heldByFrom = from && from->exchOrderList() && from->exchOrderList()->IndexOf(exchOrder->OrderNo) >= 0
                            && from->exchOrderList()->Find(exchOrder->OrderNo) == exchOrder;
    if (heldByFrom && exchOrder->tradeList()) {
        // Snapshot: firing may not change the list, but the copies must not
        // depend on it.
        std::vector<TtolvTrade *> trades;
        for (const auto &[number, trade] : *exchOrder->tradeList())
            trades.push_back(trade);
        for (TtolvTrade *trade : trades) {
            auto copy = std::make_unique<TtolvTrade>();
            copy->assign(*trade);
            copy->FillQty = 0;
            TtolvTrade *entry = m_movedTrades.GetItem(copy->TradeNo);
            const bool known = entry != nullptr;
            if (known) {
                entry->assign(*copy);
            } else {
                const QString number = copy->TradeNo;
                entry = m_movedTrades.Add(number, std::move(copy));
            }
            FireChange(TOrderStoreChange(entry, known ? TStoreChangeKind::Updated : TStoreChangeKind::New));
        }
    }
    if (to)
        to->addExchOrder(exchOrder);
    else
        m_orphanExchOrders.AddItem(exchOrder->OrderNo, exchOrder);
    if (from)
        from->RemoveExchOrder(exchOrder);
}

TtolvTrade *TTOLVOrderList::AddTrade(std::unique_ptr<TtolvTrade> update)
{
    TtolvTrade *stored = update ? m_trades.GetItem(update->TradeNo) : nullptr;
    return MergeTrade(std::move(update), stored, nullptr);
}

TtolvTrade *TTOLVOrderList::MergeTrade(std::unique_ptr<TtolvTrade> update, TtolvTrade *stored,
                                       std::unique_ptr<TtolvTrade> *before, const TradeParents *parents)
{
    if (!update)
        return nullptr;
    if (stored) {
        // The parents found for the line's sub-order serve the stored trade
        // too while it names the same one (a trade stays with its sub-order
        // but for a correction).
        TtolvOrder *was = parents && stored->ExchNo == update->ExchNo ? parents->order
                                                                      : FindTradeParents(stored->ExchNo).order;
        if (was)
            was->ChangeMark = true;
        if (parents)
            ExecTimeUpdate(*update, parents->order);
        else
            ExecTimeUpdate(*update);
        const QString exchNo = stored->ExchNo;
        stored->swapFields(*update);
        if (before)
            *before = StateBefore(std::move(update));
        else
            Recycle(std::move(update));
        // A waiting trade now waits for the sub-order it names.
        if (stored->ExchNo != exchNo && m_orphanTrades.GetItem(stored->TradeNo) == stored) {
            if (const auto waiting = m_orphanTradesByExch.find(exchNo); waiting != m_orphanTradesByExch.end()) {
                waiting->removeOne(stored);
                if (waiting->isEmpty())
                    m_orphanTradesByExch.erase(waiting);
            }
            m_orphanTradesByExch[stored->ExchNo].append(stored);
        }
        return stored;
    }
    const QString number = update->TradeNo;
    TtolvTrade *trade = m_trades.Add(number, std::move(update));
    if (TexchOrder *exchOrder = getExchOrder(trade->ExchNo)) {
        exchOrder->addTrade(trade);
        if (TtolvOrder *order = FindQuiet(exchOrder->TolvOrderNo); order && (trade->Status == 2 || trade->Status == 3))
            order->ChangeMark = true;
        ExecTimeUpdate(*trade);
    } else if (!m_orphanTrades.GetItem(number)) {
        m_orphanTrades.AddItem(number, trade);
        m_orphanTradesByExch[trade->ExchNo].append(trade);
    }
    return trade;
}

bool TTOLVOrderList::ExecTimeUpdate(const TtolvTrade &trade)
{
    return ExecTimeUpdate(trade, FindTradeParents(trade.ExchNo).order);
}

bool TTOLVOrderList::ExecTimeUpdate(const TtolvTrade &trade, TtolvOrder *order)
{
    if (!order)
        return false;
    if (trade.Status == -1)
        (void)order->SetOption(QStringLiteral("LastTradeStatus"), QStringLiteral("-1"));
    order->ExeTime = trade.ExeTime;
    FireChange(TOrderStoreChange(order, TStoreChangeKind::Updated));
    ExecTimeUpdate4lv(trade);
    return true;
}

void TTOLVOrderList::ExecTimeUpdate4lv(const TtolvTrade &trade)
{
    const TexchOrder *exchOrder = m_exchOrders.GetItem(trade.ExchNo);
    const TtolvOrder *order = exchOrder ? FindQuiet(exchOrder->TolvOrderNo) : nullptr;
    if (!order || !IsChildWorkOrder(*order))
        return;
    TtolvOrder *parent = FindQuiet(order->BasketID);
    if (!parent || parent == order)
        return;
    if (trade.Status == -1)
        (void)parent->SetOption(QStringLiteral("LastTradeStatus"), QStringLiteral("-1"));
    if (parent->ExeTime.isEmpty() || IsLater(trade.ExeTime, parent->ExeTime)) {
        parent->ExeTime = trade.ExeTime;
        FireChange(TOrderStoreChange(parent, TStoreChangeKind::Updated));
    }
}

// --- groups -------------------------------------------------------------------------------

void TTOLVOrderList::GroupUpdate(TtolvOrder &update, TtolvOrder *stored)
{
    if (!(update.OrderFlags2 & kGroupMember489) || !(update.OrderFlags3 & kGroupMember490))
        return;
    GroupKind kind = GroupKind::None;
    const QString groupId = GetGroupOrderNum(update.AlgoCommand, kind);
    if (groupId.isEmpty())
        return;
    TtolvOrder *group = FindQuiet(groupId);
    // A group id that names a real order (or the member itself) must never
    // turn that order into a group: the update stays an ordinary order.
    if ((group && !group->GroupMark) || groupId == update.TolvOrderNo) {
        tolvLogMsg(QStringLiteral("Group id %1 of order %2 names an order that is not a group; group update skipped")
                       .arg(groupId, update.TolvOrderNo),
                   tolvLogError);
        return;
    }
    if (!group) {
        auto made = std::make_unique<TtolvOrder>();
        made->TolvOrderNo = groupId;
        made->GroupMark = true;
        group = m_orders.Add(groupId, std::move(made));
        IndexRunner(group);
    }
    const QString groupRunner = group->Runner;
    group->Account = update.Account;
    group->User = update.User;
    group->Symbol = update.Symbol;
    group->Quantity = update.Quantity;
    group->ExchTime = update.ExchTime;
    group->OrderDate = update.OrderDate;
    group->Currency = update.Currency;
    group->Runner = update.Runner;
    RunnerChanged(group, groupRunner);
    group->OrderSource = update.OrderSource;
    group->Text191 = update.Text191;
    group->OAOMark = kind == GroupKind::OAO;
    const bool copyLeg = kind == GroupKind::OCO || (update.OrderFlags3 & kBracketLegs490) == 0;
    if (kind == GroupKind::OAO && copyLeg)
        group->Price = update.Price;
    if (copyLeg) {
        group->OpenClose = update.OpenClose;
        group->Side = update.Side;
        group->OrderFlags = update.OrderFlags;
        group->OrderFlags2 = update.OrderFlags2;
        group->OrderFlags3 = update.OrderFlags3;
    }
    if (kind == GroupKind::OCO || !copyLeg)
        group->AlgoCommand = update.AlgoCommand;

    if (stored) {
        stored->Grouped = true;
        stored->GroupNum = groupId;
    }
    update.Grouped = true;
    update.GroupNum = groupId;
    group->GroupMark = true;
    group->AddGroupSubOrder(stored ? stored : &update);
    m_holders.insert(group);
    ApplyGroupStatus(*group);
    if (group->Status == 3) {
        group->FillQty = update.Quantity;
    } else if (group->Status == 1) {
        group->FillQty = 0;
        group->Value35 = update.Quantity;
    }
    if (update.Status == 3 && kind == GroupKind::OCO) {
        group->FillPrice = update.FillPrice;
        group->AvgPrice = update.AvgPrice;
    }
}

void TTOLVOrderList::ApplyGroupStatus(TtolvOrder &group)
{
    const TElHashList<TtolvOrder> *members = group.groupSubOrderList();
    if (!members) {
        group.Status = 1;
        return;
    }
    int pending = 0, completed = 0, cancelled = 0, rejected = 0;
    qint32 queue = 0;
    QString latest;
    QDateTime latestTime;
    QStringList trades;
    for (int i = 0; i < members->Count(); ++i) {
        const TtolvOrder *m = members->GetByIndex(i);
        switch (m->Status) {
        case 1:
            ++pending;
            if (m->QueueQty > 0)
                queue = m->QueueQty;
            break;
        case 3: {
            ++completed;
            QDateTime t;
            if (ReadTime(m->ExchTime, t) && (latestTime.isNull() || t > latestTime)) {
                latestTime = t;
                latest = m->ExchTime;
            }
            trades << m->TradeNo;
            break;
        }
        case 4: ++cancelled; break;
        case -1: ++rejected; break;
        default: break;
        }
    }
    if (pending > 0) {
        group.Status = 1;
        group.QueueQty = queue;
    } else if (completed > 0) {
        group.Status = 3;
        group.ExeTime = latest;
        group.TradeNo = trades.join(u',');
    } else if (cancelled > 0) {
        group.Status = 4;
    } else if (rejected > 0) {
        group.Status = -1;
    } else {
        group.Status = 1;
    }
}

// --- pipelines ------------------------------------------------------------------------------

struct TTOLVOrderList::Queued
{
    std::unique_ptr<TtolvOrder> order;
    std::unique_ptr<TexchOrder> exchOrder;
    std::unique_ptr<TtolvTrade> trade;
    bool company = false;
    Pipeline pipeline = Pipeline::Feed;
};

TtolvOrder *TTOLVOrderList::ProcessTOLVOrderReceived(std::unique_ptr<TtolvOrder> order)
{
    return RunOrder(std::move(order), nullptr);
}

TtolvOrder *TTOLVOrderList::RunOrder(std::unique_ptr<TtolvOrder> order, TtolvOrder *known)
{
    if (IsFiring()) {
        // Merged later, when the order found now may be gone.
        m_queued.push_back(std::make_unique<Queued>(Queued{std::move(order), nullptr, nullptr, false, Pipeline::Feed}));
        return nullptr;
    }
    TtolvOrder *stored = nullptr;
    {
        DepthScope merging(m_mergeDepth);
        stored = DoProcessOrder(std::move(order), known);
    }
    RunQueued();
    return stored;
}

TexchOrder *TTOLVOrderList::ProcessExchOrderReceived(std::unique_ptr<TexchOrder> exchOrder)
{
    return RunExchOrder(std::move(exchOrder), Pipeline::Feed);
}

TexchOrder *TTOLVOrderList::RunExchOrder(std::unique_ptr<TexchOrder> exchOrder, Pipeline pipeline)
{
    if (IsFiring()) {
        m_queued.push_back(std::make_unique<Queued>(Queued{nullptr, std::move(exchOrder), nullptr, false, pipeline}));
        return nullptr;
    }
    TexchOrder *stored = nullptr;
    {
        DepthScope merging(m_mergeDepth);
        stored = DoProcessExchOrder(std::move(exchOrder), pipeline);
    }
    RunQueued();
    return stored;
}

TtolvTrade *TTOLVOrderList::ProcessTradeReceived(std::unique_ptr<TtolvTrade> trade)
{
    return RunTrade(std::move(trade), Pipeline::Feed);
}

TtolvTrade *TTOLVOrderList::RunTrade(std::unique_ptr<TtolvTrade> trade, Pipeline pipeline)
{
    if (IsFiring()) {
        m_queued.push_back(std::make_unique<Queued>(Queued{nullptr, nullptr, std::move(trade), false, pipeline}));
        return nullptr;
    }
    TtolvTrade *stored = nullptr;
    {
        DepthScope merging(m_mergeDepth);
        stored = DoProcessTrade(std::move(trade), pipeline);
    }
    RunQueued();
    return stored;
}

TtolvTrade *TTOLVOrderList::ProcessCMPTradeReceived(std::unique_ptr<TtolvTrade> trade)
{
    if (IsFiring()) {
        m_queued.push_back(std::make_unique<Queued>(Queued{nullptr, nullptr, std::move(trade), true, Pipeline::Feed}));
        return nullptr;
    }
    TtolvTrade *stored = nullptr;
    {
        DepthScope merging(m_mergeDepth);
        stored = DoProcessCMPTrade(std::move(trade));
    }
    RunQueued();
    return stored;
}

void TTOLVOrderList::RunQueued()
{
    // Only once the outermost merge has returned, and only one drain at a
    // time: what arrives while a queued merge fires joins the queue's end.
    if (m_mergeDepth > 0 || m_draining)
        return;
    m_draining = true;
    struct Lower {
        bool &flag;
        ~Lower() { flag = false; }
    } lower{m_draining};
    while (!m_queued.empty()) {
        std::unique_ptr<Queued> next = std::move(m_queued.front());
        m_queued.pop_front();
        DepthScope merging(m_mergeDepth);
        if (next->order)
            DoProcessOrder(std::move(next->order));
        else if (next->exchOrder)
            DoProcessExchOrder(std::move(next->exchOrder), next->pipeline);
        else if (next->company)
            DoProcessCMPTrade(std::move(next->trade));
        else if (next->trade)
            DoProcessTrade(std::move(next->trade), next->pipeline);
    }
}

bool TTOLVOrderList::TraderChanged(const TtolvOrder &update, const TtolvOrder &stored) const
{
    if (!OrderRequests || (update.OrderFlags2 & kDealerRequest489))
        return false;
    const QString was = stored.GetDealer();
    const QString now = update.GetDealer();
    if (!was.isEmpty() && !now.isEmpty())
        return was.compare(now, Qt::CaseInsensitive) != 0 && !(IsTraderGroup(was) && IsTraderGroup(now));
    if (was.isEmpty() && !now.isEmpty())
        return now.compare(OwnUserId(), Qt::CaseInsensitive) == 0;
    return false;
}

bool TTOLVOrderList::ParentUpdated(const TtolvOrder &update, const TtolvOrder &stored)
{
    if (!IsChildWorkOrder(update))
        return false;
    return ((stored.Status == 5 || stored.Status == 1) && update.Status == 4)
           || (stored.Status == 1 && update.Status == 1 && stored.Quantity != update.Quantity);
}

void TTOLVOrderList::TakeOverCheck(TtolvOrder &update, const TtolvOrder &stored)
{
    if (!OrderRequests || !(stored.OrderFlags2 & kDealerRequest489) || (update.OrderFlags2 & kDealerRequest489))
        return;
    if (update.Text187 != QLatin1String("schange")
        || update.LastUser != TRv7BaseSessionModel::GetInstance()->GetLoginID())
        return;
    const QString dealer = update.GetDealer();
    TTOLVReqOrderBaseList *requests = TTOLVReqOrderBaseList::GetInstance();
    if (!IsTraderGroup(dealer) || !requests)
        return;
    QString members;
    requests->GetTraderGroupMembers(dealer, members);
    if (platform::FromCommaText(members).contains(update.LastUser))
        FireTakeOwnership(&update);
}

// The line pipelines ask for the stored records a line names before they
// read it (PeekStored): what the merge touches of them then arrives while
// the line is read, instead of stalling the merge once it is read. A record
// found so serves the line once read only for the number read (the line may
// name a number twice, and the peek takes the first), and only until a
// listener is called; else the number read is looked up.
TtolvOrder *TTOLVOrderList::ProcessTOLVOrderLine(const QByteArray &line)
{
    const TtolvOrder *peeked = PeekStored(m_orders, m_peekKey, line, "6");
    if (peeked)
        PrefetchBytes(peeked, sizeof(TtolvOrder));
    std::unique_ptr<TtolvOrder> order = TakeSpare(m_spareOrder);
    order->ApplyCommand(line);
    TtolvOrder *known = PeekedFor(peeked, m_peekKey, order->TolvOrderNo);
    return RunOrder(std::move(order), known);
}

TexchOrder *TTOLVOrderList::ProcessExchOrderLine(const QByteArray &line)
{
    // The sub-order, and of its order what the pipeline reads (its runner).
    const TexchOrder *peeked = PeekStored(m_exchOrders, m_peekKey, line, "7");
    if (peeked)
        PrefetchBytes(peeked, sizeof(TexchOrder));
    const TtolvOrder *peekedOrder = PeekStored(m_orders, m_peekOrderKey, line, "6");
    if (peekedOrder)
        PrefetchMembers({&peekedOrder->Runner, &peekedOrder->OptionList});
    std::unique_ptr<TexchOrder> exchOrder = TakeSpare(m_spareExchOrder);
    exchOrder->ApplyCommand(line);
    // Once read, the records of the numbers read have their texts asked
    // for: the merge gives the sub-order's texts back and reads the order's
    // runner.
    if (const TexchOrder *stored = StoredFor(m_exchOrders, peeked, m_peekKey, exchOrder->OrderNo))
        PrefetchTexts(*stored);
    if (const TtolvOrder *order = StoredFor(m_orders, peekedOrder, m_peekOrderKey, exchOrder->TolvOrderNo))
        PrefetchRunner(*order);
    return ProcessExchOrderReceived(std::move(exchOrder));
}

TtolvTrade *TTOLVOrderList::ProcessTradeLine(const QByteArray &line)
{
    // The trade, and of its sub-order the number of its order, which the
    // pipeline looks up next.
    const TtolvTrade *peeked = PeekStored(m_trades, m_peekKey, line, "8");
    if (peeked)
        PrefetchBytes(peeked, sizeof(TtolvTrade));
    const TexchOrder *peekedExch = PeekStored(m_exchOrders, m_peekOrderKey, line, "7");
    if (peekedExch)
        PrefetchMembers({&peekedExch->TolvOrderNo});
    std::unique_ptr<TtolvTrade> trade = TakeSpare(m_spareTrade);
    trade->ApplyCommand(line);
    // As for a sub-order; of the order the merge also writes the change mark
    // and the execution time (whose text before goes), and its change notice
    // re-reads it into the close index.
    if (const TtolvTrade *stored = StoredFor(m_trades, peeked, m_peekKey, trade->TradeNo))
        PrefetchTexts(*stored);
    if (const TexchOrder *exchOrder = StoredFor(m_exchOrders, peekedExch, m_peekOrderKey, trade->ExchNo))
        if (const TtolvOrder *order = FindQuiet(exchOrder->TolvOrderNo)) {
            PrefetchMembers({&order->ChangeMark, &order->ExeTime, &order->Account, &order->OpenClose,
                             &order->OrderFlags2});
            PrefetchTexts({&order->ExeTime});
            PrefetchRunner(*order);
        }
    return ProcessTradeReceived(std::move(trade));
}

TtolvOrder *TTOLVOrderList::DoProcessOrder(std::unique_ptr<TtolvOrder> update, TtolvOrder *found)
{
    if (!update)
        return nullptr;
    if (update->TolvOrderNo.isEmpty()
        || (!isMyUser(update->User) && !isMyUser(update->Runner)
            && !isMyUser(update->PassOption()))
        || (TemplateFilter && update->WaveID.toUpper() == QLatin1String("TEMPLATE"))) {
        Recycle(std::move(update));
        return nullptr;
    }

    // The one look-up of the order's number (none when the line pipeline
    // found the order).
    TtolvOrder *stored = found ? found : FindQuiet(update->TolvOrderNo);
    const bool known = stored != nullptr;
    bool traderChange = false, parentUpdate = false;
    if (known) {
        PrefetchTexts(*stored);
        if (HasChangeListeners(TStoreRecordKind::Order))
            PrefetchMembers({static_cast<const TPublishedRecord *>(stored)});
        traderChange = TraderChanged(*update, *stored);
        parentUpdate = ParentUpdated(*update, *stored);
        TakeOverCheck(*update, *stored);
        // The state before the merge is kept only for a listener that reads it.
        std::unique_ptr<TtolvOrder> before;
        stored = MergeOrder(std::move(update), stored, HasLastListeners() ? &before : nullptr);
        FireWithOriginal(stored, before.get());
        Recycle(std::move(before));
    } else {
        stored = MergeOrder(std::move(update), nullptr, nullptr);
        FireWithOriginal(stored, nullptr);
    }
    FireChange(TOrderStoreChange(stored, known ? TStoreChangeKind::Updated : TStoreChangeKind::New));
    if (!known && ReceiveOrderMode == 1)
        procMissExchOrdNTradeByOrder(stored);
    if (known && traderChange)
        FireTransferTrader(stored);
    if (known && parentUpdate)
        FireUpdateParentOrder(stored);
    if (!known)
        FireUpdateNewOrder(stored);
    return stored;
}

TexchOrder *TTOLVOrderList::DoProcessExchOrder(std::unique_ptr<TexchOrder> update, Pipeline pipeline)
{
    if (!update)
        return nullptr;
    FireAllExch(update.get());
    update->Runner = GetRunnerByExchOrderNum(update->TolvOrderNo);
    if (!Owned(update->User, update->Runner)) {
        // A reloaded sub-order of another user is only dropped.
        if (pipeline == Pipeline::Reload)
            return nullptr;
        if (!update->OptionValue(QStringLiteral("fOrd")).isEmpty()) {
            if (TexchOrder *stored = m_exchOrders.GetItem(update->OrderNo)) {
                stored->assign(*update);
                MoveExchOrder(stored);
            }
        } else if (ReceiveOrderMode == 1) {
            addToExtraExchOrderList(*update);
        }
        Recycle(std::move(update));
        return nullptr;
    }
    TexchOrder *was = m_exchOrders.GetItem(update->OrderNo);
    const bool known = was != nullptr;
    if (known && HasChangeListeners(TStoreRecordKind::ExchOrder))
        PrefetchMembers({static_cast<const TPublishedRecord *>(was)});
    std::unique_ptr<TexchOrder> before;
    TexchOrder *stored = MergeExchOrder(std::move(update), was,
                                        known && HasLastChannelListeners(AllExchChannel) ? &before : nullptr);
    FireAllExchWithOriginal(stored, before.get());
    Recycle(std::move(before));
    FireChange(TOrderStoreChange(stored, known ? TStoreChangeKind::Updated : TStoreChangeKind::New));
    if (!known && ReceiveOrderMode == 1 && pipeline == Pipeline::Feed)
        procMissTradeByExchOrder(stored);
    return stored;
}

TtolvTrade *TTOLVOrderList::DoProcessTrade(std::unique_ptr<TtolvTrade> update, Pipeline pipeline)
{
    if (!update)
        return nullptr;
    FireAllTrade(update.get());
    // The sub-order and its order, looked up once for the line: no listener
    // is called from here until the order's change notice, after which the
    // parent part looks them up again.
    const TradeParents parents = FindTradeParents(update->ExchNo);
    update->Runner = RunnerOf(parents.order);
    if (!Owned(update->User, update->Runner)) {
        // A reloaded trade of another user is only dropped.
        if (pipeline == Pipeline::Reload)
            return nullptr;
        if (update->TradeType != 0)
            FireManualTrade(update.get());
        else if (ReceiveOrderMode == 1)
            addToExtraTradeList(*update);
        Recycle(std::move(update));
        return nullptr;
    }
    TtolvTrade *was = m_trades.GetItem(update->TradeNo);
    const bool known = was != nullptr;
    if (known && HasChangeListeners(TStoreRecordKind::Trade))
        PrefetchMembers({static_cast<const TPublishedRecord *>(was)});
    std::unique_ptr<TtolvTrade> before;
    TtolvTrade *stored = MergeTrade(std::move(update), was,
                                    known && HasLastChannelListeners(AllTradeChannel) ? &before : nullptr, &parents);
    FireAllTradeWithOriginal(stored, before.get());
    Recycle(std::move(before));
    FireChange(TOrderStoreChange(stored, known ? TStoreChangeKind::Updated : TStoreChangeKind::New));
    if (!known && pipeline == Pipeline::Feed)
        ExecTimeUpdate4lv(*stored);
    return stored;
}

TtolvTrade *TTOLVOrderList::DoProcessCMPTrade(std::unique_ptr<TtolvTrade> trade)
{
    if (!trade)
        return nullptr;
    if (!m_cmpGateOpen) {
        // The feed replays the last company trade when the subscription
        // opens; it was counted before, so the first one only opens the gate.
        m_cmpGateOpen = true;
        tolvLogMsg(QStringLiteral("Company trade %1 opens the company-trade gate and is not counted").arg(trade->TradeNo),
                   tolvLogInfo);
        return nullptr;
    }
    if (m_cmpTrades.Contains(trade->TradeNo))
        return nullptr;
    const QString number = trade->TradeNo;
    TtolvTrade *stored = m_cmpTrades.Add(number, std::move(trade));
    TexchOrder *exchOrder = getExchOrder(stored->ExchNo);
    if (!exchOrder)
        return stored;
    exchOrder->addCMPTrade(stored);
    TtolvOrder *order = FindQuiet(exchOrder->TolvOrderNo);
    if (!order || !order->exchOrderList() || order->exchOrderList()->IsEmpty())
        return stored;
    TQuantity total = 0;
    double amount = 0;
    for (const auto &[subNo, sub] : *order->exchOrderList())
        if (const TRecordList<TtolvTrade> *cmp = sub->cmpTradeList())
            for (const auto &[tradeNo, t] : *cmp) {
                total += t->FillQty;
                amount += double(t->FillQty) * double(t->FillPrice);
            }
    order->CMPTradeQty = total;
    if (total > 0)
        order->CMPTradeAvgPrice = amount / total;
    order->CMPTradeStatus = total == order->Quantity ? 3 : 2;
    if (total > order->FillQty)
        FireCMPTradeForOrder(order);
    return stored;
}

void TTOLVOrderList::addToExtraExchOrderList(const TexchOrder &exchOrder)
{
    if (!m_missingOrders)
        m_missingOrders = std::make_unique<TElHashList<TCustomRecord>>();
    m_missingOrders->AddItem(exchOrder.TolvOrderNo, &g_missingMarker);
}

void TTOLVOrderList::addToExtraTradeList(const TtolvTrade &trade)
{
    if (!m_missingExchOrders)
        m_missingExchOrders = std::make_unique<TElHashList<TCustomRecord>>();
    m_missingExchOrders->AddItem(trade.ExchNo, &g_missingMarker);
}

QStringList TTOLVOrderList::UserIds() const
{
    QStringList ids;
    ids.reserve(m_users.Count());
    for (int i = 0; i < m_users.Count(); ++i)
        ids << m_users.GetByIndex(i)->Id;
    return ids;
}

// --- the order feed (TOrderFeedSubscriptions) ------------------------------------------

void TTOLVOrderList::subscribeUpdate(const QString &instanceId)
{
    SubscribeTOLVOrder(instanceId);
    SubscribeExchangeOrderTrade();
}

void TTOLVOrderList::SubscribeTOLVOrder(const QString &instanceId)
{
    m_feed->SubscribeUserOrders(instanceId, UserIds());
}

void TTOLVOrderList::SubscribeExchangeOrderTrade()
{
    m_feed->SubscribeExchangeList();
}

void TTOLVOrderList::OnExchangeListReceived(TsubList *list)
{
    m_feed->ExchangeListReceived(list);
}

void TTOLVOrderList::SubscribeEXCHOrderByExchange(const QString &exchange)
{
    m_feed->SubscribeSubOrders(exchange);
}

void TTOLVOrderList::SubscribeTOLVTradeByExchange(const QString &exchange)
{
    m_feed->SubscribeTrades(exchange);
}

void TTOLVOrderList::SubscribeCompanyTradeByExchange(const QString &exchange)
{
    m_feed->SubscribeCompanyTrades(exchange, UserIds());
}

const QStringList &TTOLVOrderList::exchangeList() const
{
    return m_feed->Exchanges();
}

namespace {

// An item brings nothing new when the feed reported an error for it or
// invalidated it (its values are then those of before the break).
bool NothingNew(const TsubItem *item)
{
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

// --- feed handlers ----------------------------------------------------------------------

namespace {
// What was written before the subscription opened is read first, once.
void ReloadBeforeFirstData(TTOLVOrderList &list)
{
    if (!list.FirstData)
        return;
    list.FirstData = false;
    list.reloadExchTradeFromDB();
}
} // namespace

// The feed handlers ask for the stored records an item names before they
// render and log it: the item's values are kept sorted by their tags' text,
// so the numbers come late in its rendered line, past where the line
// pipelines look (PeekStored).
void TTOLVOrderList::OnTOLVOrderReceived(TsubItem *item)
{
    if (NothingNew(item))
        return;
    if (const QString *number = item->findValue(6))
        if (const TtolvOrder *stored = FindQuiet(*number))
            PrefetchBytes(stored, sizeof(TtolvOrder));
    MergeFeedItem<TtolvOrder>(
        *item, m_feedText, [this](const QByteArray &line) { return ProcessTOLVOrderLine(line); },
        [this](std::unique_ptr<TtolvOrder> order) { return ProcessTOLVOrderReceived(std::move(order)); });
}

void TTOLVOrderList::OnEXCHOrderReceived(TsubItem *item)
{
    ReloadBeforeFirstData(*this);
    if (NothingNew(item))
        return;
    if (const QString *number = item->findValue(7))
        if (const TexchOrder *stored = m_exchOrders.GetItem(*number))
            PrefetchBytes(stored, sizeof(TexchOrder));
    if (const QString *number = item->findValue(6))
        if (const TtolvOrder *order = FindQuiet(*number))
            PrefetchMembers({&order->Runner, &order->OptionList});
    MergeFeedItem<TexchOrder>(
        *item, m_feedText, [this](const QByteArray &line) { return ProcessExchOrderLine(line); },
        [this](std::unique_ptr<TexchOrder> exchOrder) { return ProcessExchOrderReceived(std::move(exchOrder)); });
}

void TTOLVOrderList::OnTOLVTradeReceived(TsubItem *item)
{
    ReloadBeforeFirstData(*this);
    if (NothingNew(item))
        return;
    if (item->Key().startsWith(QLatin1String("CMPTRD"))) {
        ProcessCMPTradeReceived(LogFeedItem<TtolvTrade>(*item, m_feedText));
        return;
    }
    if (const QString *number = item->findValue(8))
        if (const TtolvTrade *stored = m_trades.GetItem(*number))
            PrefetchBytes(stored, sizeof(TtolvTrade));
    if (const QString *number = item->findValue(7))
        if (const TexchOrder *exchOrder = m_exchOrders.GetItem(*number))
            PrefetchMembers({&exchOrder->TolvOrderNo});
    MergeFeedItem<TtolvTrade>(
        *item, m_feedText, [this](const QByteArray &line) { return ProcessTradeLine(line); },
        [this](std::unique_ptr<TtolvTrade> trade) { return ProcessTradeReceived(std::move(trade)); });
}

// --- database recovery and reloads ------------------------------------------------------

void TTOLVOrderList::recoverFromDB()
{
    Loading = true;
    clearOrders();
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
    Loading = true;
    const QStringList users = UserIds();
    orderLoadUserExchOrders(LoadAll, &users, &createExchOrder,
                            [this](std::unique_ptr<TexchOrder> x) { reloadExchOrder(std::move(x)); });
    orderLoadUserTrades(LoadAll, &users, [this](std::unique_ptr<TtolvTrade> t) { reloadTrade(std::move(t)); });
    Loading = false;
    Reloaded = true;
    FireReload();
}

void TTOLVOrderList::reloadTolvOrder()
{
    const QStringList users = UserIds();
    orderLoadUserOrders(LoadAll, &users, &createOrder, [this](std::unique_ptr<TtolvOrder> o) { reloadOrder(o.get()); });
    orderLoadUserExchOrders(LoadAll, &users, &createExchOrder,
                            [this](std::unique_ptr<TexchOrder> x) { reloadExchOrder(std::move(x)); });
    orderLoadUserTrades(LoadAll, &users, [this](std::unique_ptr<TtolvTrade> t) { reloadTrade(std::move(t)); });
}

void TTOLVOrderList::reloadOrder(const TtolvOrder *order)
{
    if (!order)
        return;
    auto copy = createOrder();
    copy->assign(*order);
    ProcessTOLVOrderReceived(std::move(copy));
}

void TTOLVOrderList::reloadExchOrder(std::unique_ptr<TexchOrder> exchOrder)
{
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
    const QString orderNo = exchOrder->TolvOrderNo;
    {
        // The sub-order passes again as if the feed had sent it, so that it
        // shows the trade.
        const QString key = QStringLiteral("SUBORDER_") + exchOrder->Exch;
        TsubItem item;
        item.SetKey(key);
        item.processCommand(platform::FromUnicode(QStringLiteral("image|") + key + u'|' + exchOrder->DDSImageMessage()));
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
    if (const TtolvOrder *stored = FindQuiet(number); stored && stored->exchOrderList())
        for (const auto &[exchNo, exchOrder] : *stored->exchOrderList())
            if (m_missingExchOrders->GetItem(exchNo))
                found << exchNo;
    if (found.isEmpty())
        return;
    for (const QString &exchNo : found)
        m_missingExchOrders->DeleteItem(exchNo);
    tolvLogMsg(QStringLiteral("Load miss trade by order[%1]from DB.").arg(number), tolvLogInfo);
    orderLoadTradesByOrderNum(number, [this](std::unique_ptr<TtolvTrade> t) { reloadTrade(std::move(t)); });
}

void TTOLVOrderList::procMissTradeByExchOrder(TexchOrder *exchOrder)
{
    if (!exchOrder || !m_missingExchOrders || !m_missingExchOrders->GetItem(exchOrder->OrderNo))
        return;
    const QString number = exchOrder->OrderNo;
    tolvLogMsg(QStringLiteral("Load miss trade by subOrder[%1]from DB.").arg(number), tolvLogInfo);
    orderLoadTradesByExchNum(number, [this](std::unique_ptr<TtolvTrade> t) { reloadTrade(std::move(t)); });
    m_missingExchOrders->DeleteItem(number);
}

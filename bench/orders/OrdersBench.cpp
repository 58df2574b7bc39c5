// The order store's merge path, next to only reading the same lines into
// records. A store of 10,000 orders of 50 users, 20 no-op listeners on each
// layer (last state, plain, the new-order and all-sub-order/all-trade
// channels and their last-state forms), and a stream of the lines the order
// servers push: order updates (status, fill, queue), full order images,
// sub-order images and trades. After the runs the store's cost per line
// against the bare reading is printed, taken from BM_MergeAgainstReading,
// where the two run in turns; the figure "lines/s" of BM_StoreMerge is the
// other aim (at least 300,000 on one core). The store
// takes one round of the stream untimed before BM_StoreMerge times it, so
// that every timed line updates a stored record, as the reading side's
// lines are all alike too.
//
// ORDER_BENCH_ORDERS and ORDER_BENCH_LISTENERS change the store's size and
// its listeners per layer for a run (docs/speed.md splits the merge's cost
// against reading that way: the store's own work in a store that stays in
// the caches, then what the larger store and the listeners add).
//
// BM_FeedPath runs the same lines the way the DB-Mode order data feed
// delivers them: each line lands on its feed item (the order list's row,
// "SUBORDER_SEHK" or "TRADE_SEHK"), whose callback is the store's feed
// handler, which logs the item's text ("DDS>|", into an open log file)
// and builds the record from it before the merge. Its cost against the
// merge alone is the third figure (aim at most 1.5), taken from
// BM_FeedPathAgainstMerge: the two run there in alternating short slices of
// one run, each on a store of its own, so that a change of load on a shared
// machine falls on both alike.
//
// BM_LoginReplay is a fresh store's first round on its own, as a login
// replays the day: every order, then a sub-order and a trade per order,
// numbered as the servers number them (one width per day). Its cost per
// order at 20,000 against 1,000 is the replay aim (at most 1.5), taken from
// BM_LoginReplayInTurns, where rounds of the two sizes alternate; the heap
// the store holds per order after it, and the growth of the process's
// resident memory per order in the first round of each size, are printed.
// BM_LoginReplayColdInTurns is the same with every round of either size
// starting on caches that hold other data, as a login's one replay does:
// there the small size cannot reuse what the round before it left in the
// last-level cache. Both ratios are printed.
//
// BM_OrderChange is one order's change as a position grid sees it: a store
// of 1,000 or 20,000 orders of 50 accounts, a grid model of one account's
// positions listening for order changes, and a close order of that account
// whose quantity changes. The grid takes the symbol's working closes from
// the store's index and announces the rows that moved; its cost per change
// at 20,000 against 1,000 is the aim (at most 1.5), and a reset is counted
// (there must be none).
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "bench/support/InTurns.h"
#include "bench/support/ThreadTime.h"
#include "bench/support/TurnProcess.h"
#include "bench/orders/OrderLines.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "platform/BlockPool.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace orderlines;
// No-op listeners on each layer: 20, or ORDER_BENCH_LISTENERS where it is set
// (0 shows what the listeners' calls add to a line).
const int kListeners = CountSetting("ORDER_BENCH_LISTENERS", 20, 0);

void Count(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations());
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CreateFromCommand(benchmark::State &state)
{
    const auto &lines = TheStream();
    size_t i = 0;
    for (auto _ : state) {
        const Line &l = lines[i];
        switch (l.kind) {
        case Kind::Order: benchmark::DoNotOptimize(TtolvOrder::CreateFromCommand(l.text).get()); break;
        case Kind::Exch: benchmark::DoNotOptimize(TexchOrder::CreateFromCommand(l.text).get()); break;
        case Kind::Trade: benchmark::DoNotOptimize(TtolvTrade::CreateFromCommand(l.text).get()); break;
        }
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
}

// The store of 10,000 orders with the listeners.
std::unique_ptr<TTOLVOrderList> FilledStore(int &owner)
{
    auto made = std::make_unique<TTOLVOrderList>([](const QString &) { return QString(); });
    TTOLVOrderList &store = *made;
    // No reload from a database on the first feed item.
    store.FirstData = false;
    std::mt19937 rng(5);
    for (int n = 0; n < kOrders; ++n)
        store.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(OrderImage(n, rng)));
    for (int k = 0; k < kListeners; ++k) {
        store.RegisterLastCallback(&owner, [](TPublishedRecord *, TPublishedRecord *, void *) {});
        store.Listen(&owner, TStoreKinds::All(), [](const TOrderStoreChange &) {});
        for (const QString &channel : {TTOLVOrderBaseList::NewOrderChannel, TTOLVOrderBaseList::AllExchChannel,
                                       TTOLVOrderBaseList::AllTradeChannel}) {
            store.RegisterChannelizedCallback(channel, [](void *, void *) {}, &owner);
            store.RegisterLastChannelizedCallback(channel, &owner, [](TPublishedRecord *, TPublishedRecord *, void *) {});
        }
    }
    return made;
}

// The stream's line i merged as the order servers push it, through the
// store's line pipelines (the feed handlers' way in).
void Merge(TTOLVOrderList &store, size_t i)
{
    const Line &l = TheStream()[i];
    switch (l.kind) {
    case Kind::Order: benchmark::DoNotOptimize(store.ProcessTOLVOrderLine(l.text)); break;
    case Kind::Exch: benchmark::DoNotOptimize(store.ProcessExchOrderLine(l.text)); break;
    case Kind::Trade: benchmark::DoNotOptimize(store.ProcessTradeLine(l.text)); break;
    }
}

void BM_StoreMerge(benchmark::State &state)
{
    int owner = 0;
    const std::unique_ptr<TTOLVOrderList> made = FilledStore(owner);
    TTOLVOrderList &store = *made;
    const auto &lines = TheStream();
    // One round untimed first: it adds the sub-orders and trades of the
    // pools (a fresh store's first round, which BM_LoginReplay measures on
    // its own), while every later line updates a stored record, the steady
    // state this figure is about. Timed, the share of the run that fell into
    // the first round would depend on how many lines the run took.
    for (size_t n = 0; n < lines.size(); ++n)
        Merge(store, n);
    size_t i = 0;
    for (auto _ : state) {
        Merge(store, i);
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
    state.counters["orders"] = store.getOrderCount();
}

// The stream's lines as the feed sends them: "image|" + the item's key + the
// pairs.
std::vector<QByteArray> FeedLines()
{
    std::vector<QByteArray> out;
    for (const Line &l : TheStream()) {
        const QByteArray key = l.kind == Kind::Order ? "#ORD_U0_1" : l.kind == Kind::Exch ? "SUBORDER_SEHK" : "TRADE_SEHK";
        out.push_back("image|" + key + l.text.mid(5));
    }
    return out;
}

// The three feed items of the order data feed, their callbacks the store's
// feed handlers.
struct FeedItems {
    TsubItem row, exch, trade;
    FeedItems(TTOLVOrderList &store, const void *owner)
    {
        row.SetKey("1");
        exch.SetKey("SUBORDER_SEHK");
        trade.SetKey("TRADE_SEHK");
        row.AddOnData(owner, [&store](TsubItem *i) { store.OnTOLVOrderReceived(i); });
        exch.AddOnData(owner, [&store](TsubItem *i) { store.OnEXCHOrderReceived(i); });
        trade.AddOnData(owner, [&store](TsubItem *i) { store.OnTOLVTradeReceived(i); });
    }
    // The stream's line i as the feed delivers it.
    void Deliver(size_t i)
    {
        static const std::vector<QByteArray> feed = FeedLines();
        const Kind kind = TheStream()[i].kind;
        TsubItem &item = kind == Kind::Order ? row : kind == Kind::Exch ? exch : trade;
        item.processCommand(feed[i]);
        item.State = 1;
        item.DispatchData(feed[i]);
    }
};

void BM_FeedPath(benchmark::State &state)
{
    int owner = 0;
    const std::unique_ptr<TTOLVOrderList> made = FilledStore(owner);
    FeedItems items(*made, &owner);
    const size_t count = TheStream().size();
    size_t i = 0;
    for (auto _ : state) {
        items.Deliver(i);
        if (++i == count)
            i = 0;
    }
    Count(state);
}

// A slice of the stream on each side, from line i on (out of line, so that
// a profile of the benchmark tells the two apart).
[[gnu::noinline]] void MergeSlice(TTOLVOrderList &store, size_t &i, size_t lines)
{
    for (size_t n = 0; n < lines; ++n) {
        Merge(store, i);
        if (++i == TheStream().size())
            i = 0;
    }
}

[[gnu::noinline]] void FeedSlice(FeedItems &items, size_t &i, size_t lines)
{
    for (size_t n = 0; n < lines; ++n) {
        items.Deliver(i);
        if (++i == TheStream().size())
            i = 0;
    }
}

// Reading a slice of the stream into records, each freed at once, as
// BM_CreateFromCommand does line by line.
[[gnu::noinline]] void ReadSlice(size_t &i, size_t lines)
{
    for (size_t n = 0; n < lines; ++n) {
        const Line &l = TheStream()[i];
        switch (l.kind) {
        case Kind::Order: benchmark::DoNotOptimize(TtolvOrder::CreateFromCommand(l.text).get()); break;
        case Kind::Exch: benchmark::DoNotOptimize(TexchOrder::CreateFromCommand(l.text).get()); break;
        case Kind::Trade: benchmark::DoNotOptimize(TtolvTrade::CreateFromCommand(l.text).get()); break;
        }
        if (++i == TheStream().size())
            i = 0;
    }
}

// The store's merge (BM_StoreMerge) and the bare reading of the same lines
// (BM_CreateFromCommand) in turns, a slice of lines each, both from the
// stream's first line on: each side is what its own benchmark measures (the
// store takes the same untimed first round), but both run under the same
// load, which on a shared machine moves within seconds; two separate runs
// of them, at different moments, swung the ratio more than any change to
// the store did. Each side is charged the thread's processor time of its
// own turns.
void BM_MergeAgainstReading(benchmark::State &state)
{
    constexpr size_t kSlice = 500;
    enum { MergeSide = 0, ReadSide = 1 };
    int owner = 0;
    const std::unique_ptr<TTOLVOrderList> store = FilledStore(owner);
    for (size_t i = 0; i < TheStream().size(); ++i)
        Merge(*store, i);
    size_t next[2] = {};
    benchsupport::TInTurns turns;
    turns.Run(
        state, [&] { MergeSlice(*store, next[MergeSide], kSlice); }, [&] { ReadSlice(next[ReadSide], kSlice); });
    state.SetItemsProcessed(qint64(turns.Turns(MergeSide) + turns.Turns(ReadSide)) * qint64(kSlice));
    if (turns.Both()) {
        state.counters["merge ns/line"] = turns.NsPerTurn(MergeSide) / kSlice;
        state.counters["reading ns/line"] = turns.NsPerTurn(ReadSide) / kSlice;
    }
}

// The merge alone and the feed path in turns, a slice of lines each (merge,
// feed, feed, merge, ... so that neither always runs first), each on a store
// of its own that sees the whole stream in order. Both first take one round
// of the stream untimed: the first round adds the sub-orders and trades of
// the pools, the later ones update them (the store's steady state), and how
// much of a run fell into the first round would otherwise depend on how
// many lines the run took. The time is the thread's processor time, so a
// slice the machine took the processor away from is not charged for the
// wait.
void BM_FeedPathAgainstMerge(benchmark::State &state)
{
    constexpr size_t kSlice = 500;
    enum { MergeSide = 0, FeedSide = 1 };
    int owner = 0;
    const std::unique_ptr<TTOLVOrderList> mergeStore = FilledStore(owner);
    const std::unique_ptr<TTOLVOrderList> feedStore = FilledStore(owner);
    FeedItems items(*feedStore, &owner);
    for (size_t i = 0; i < TheStream().size(); ++i) {
        Merge(*mergeStore, i);
        items.Deliver(i);
    }
    size_t next[2] = {};
    benchsupport::TInTurns turns;
    turns.Run(
        state, [&] { MergeSlice(*mergeStore, next[MergeSide], kSlice); },
        [&] { FeedSlice(items, next[FeedSide], kSlice); });
    state.SetItemsProcessed(qint64(turns.Turns(MergeSide) + turns.Turns(FeedSide)) * qint64(kSlice));
    if (turns.Both()) {
        state.counters["merge ns/line"] = turns.NsPerTurn(MergeSide) / kSlice;
        state.counters["feed ns/line"] = turns.NsPerTurn(FeedSide) / kSlice;
    }
}

// --- a login's replay -------------------------------------------------------------------

QByteArray Fixed(qint64 n)
{
    return QByteArray::number(n).rightJustified(8, '0');
}

// The day as a login replays it: orders, then their sub-orders, then trades.
std::vector<Line> Replay(int orders)
{
    std::mt19937 rng(17);
    std::vector<Line> lines;
    lines.reserve(size_t(orders) * 3);
    for (int n = 0; n < orders; ++n)
        lines.push_back({Kind::Order, OrderImage(n, rng)});
    for (int n = 0; n < orders; ++n)
        lines.push_back({Kind::Exch, "image|7|X" + Fixed(n) + ExchImage(n, n, rng).mid(ExchImage(n, n, rng).indexOf("|6|"))});
    for (int n = 0; n < orders; ++n)
        lines.push_back({Kind::Trade, "image|8|T" + Fixed(n) + "|7|X" + Fixed(n) +
                                          Trade(n, n, n, rng).mid(Trade(n, n, n, rng).indexOf("|0|"))});
    return lines;
}

qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The heap's blocks in use, with the records' own pools.
qint64 HeapBytes()
{
    return qint64(mallinfo2().uordblks) + qint64(platform::TBlockPool::BytesInUse());
}

// A fresh store for a login, with kListeners listeners on every kind.
std::unique_ptr<TTOLVOrderList> LoginStore(int *owner)
{
    auto store = std::make_unique<TTOLVOrderList>([](const QString &) { return QString(); });
    store->FirstData = false;
    for (int k = 0; k < kListeners; ++k)
        store->Listen(owner, TStoreKinds::All(), [](const TOrderStoreChange &) {});
    return store;
}

void ReplayLines(TTOLVOrderList &store, const std::vector<Line> &lines)
{
    for (const Line &l : lines) {
        switch (l.kind) {
        case Kind::Order: store.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(l.text)); break;
        case Kind::Exch: store.ProcessExchOrderReceived(TexchOrder::CreateFromCommand(l.text)); break;
        case Kind::Trade: store.ProcessTradeReceived(TtolvTrade::CreateFromCommand(l.text)); break;
        }
    }
}

// One login's replay into a fresh store; the store is handed back for the
// caller to check and free.
std::unique_ptr<TTOLVOrderList> ReplayInto(const std::vector<Line> &lines, benchmark::State *timed, int *owner)
{
    if (timed)
        timed->PauseTiming();
    std::unique_ptr<TTOLVOrderList> store = LoginStore(owner);
    if (timed)
        timed->ResumeTiming();
    ReplayLines(*store, lines);
    return store;
}

void BM_LoginReplay(benchmark::State &state)
{
    const int orders = int(state.range(0));
    const std::vector<Line> lines = Replay(orders);
    int owner = 0;
    // A first, untimed round: the memory a replay of this size takes (the
    // heap the store holds, and how far the process's resident memory grew)
    // is read there. It also leaves the process as any earlier login leaves
    // it, so that every timed round of either size starts alike: otherwise
    // the one round of 20,000 orders a short run makes would be the only
    // one to grow the heap, while the rounds of 1,000 reuse what the round
    // before them freed.
    const qint64 heap = HeapBytes(), resident = ResidentBytes();
    std::unique_ptr<TTOLVOrderList> first = ReplayInto(lines, nullptr, &owner);
    const double heapPerOrder = double(HeapBytes() - heap) / orders;
    const double residentPerOrder = double(ResidentBytes() - resident) / orders;
    first.reset();
    for (auto _ : state) {
        std::unique_ptr<TTOLVOrderList> store = ReplayInto(lines, &state, &owner);
        state.PauseTiming();
        if (store->getOrderCount() != orders || store->getTradeCount() != orders)
            state.SkipWithError("the replay did not keep every order and trade");
        store.reset();
        state.ResumeTiming();
    }
    state.counters["orders/s"] = benchmark::Counter(double(orders) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["heap B/order"] = heapPerOrder;
    state.counters["RSS B/order"] = residentPerOrder;
}

// Other data for the processor's caches to hold when a cold round starts:
// four times the last-level cache one core shares on the machines the
// benchmarks run on (32 MB), its pages made once. Reading it through leaves
// the caches full of its clean lines, so a round after it finds none of the
// store, the pools or the lines of the round before, and evicting the
// buffer's lines again costs the round no write-back.
class OtherData
{
public:
    OtherData() : m_bytes(size_t(128) << 20, 1) {}
    [[gnu::noinline]] void ReadThrough() const
    {
        unsigned sum = 0;
        for (size_t at = 0; at < m_bytes.size(); at += 64)
            sum += m_bytes[at];
        benchmark::DoNotOptimize(sum);
    }

private:
    std::vector<unsigned char> m_bytes;
};

// Rounds of one size's replay as BM_LoginReplay runs them: one untimed
// round first, then each round into a fresh store built untimed, its
// replay timed by the thread's processor time, the store checked and freed
// untimed. With other data, each round starts once it was read through
// (untimed), as a login's replay starts with caches that hold whatever the
// program did before, not the blocks a replay of a moment ago freed.
// Answers the time charged, or -1 when a replay did not keep every order
// and trade.
[[gnu::noinline]] qint64 ReplayRounds(const std::vector<Line> &lines, int orders, int rounds, int *owner,
                                      const OtherData *other = nullptr)
{
    {
        std::unique_ptr<TTOLVOrderList> first = LoginStore(owner);
        ReplayLines(*first, lines);
    }
    qint64 charged = 0;
    for (int r = 0; r < rounds; ++r) {
        std::unique_ptr<TTOLVOrderList> store = LoginStore(owner);
        if (other)
            other->ReadThrough();
        const qint64 start = benchsupport::ThreadNs();
        ReplayLines(*store, lines);
        charged += benchsupport::ThreadNs() - start;
        if (store->getOrderCount() != orders || store->getTradeCount() != orders)
            return -1;
    }
    return charged;
}

// The replay aim's two sizes in turns: the rounds of 1,000 orders and those
// of 20,000 alternate within one run (the small size twenty rounds a turn,
// so that both replay as many orders a turn), so that the load of a shared
// machine, which moves within seconds, falls on both alike. Each turn is a
// fresh run of this program (TurnProcess.h, ReplayTurn), so that neither
// size runs on the heap the other or an earlier benchmark left; each round
// is what BM_LoginReplay times. The figures are nanoseconds per order.
void BM_LoginReplayInTurns(benchmark::State &state)
{
    benchsupport::SizesInTurns(state, QStringLiteral("replay"), 1000, 20000,
                               "a replay did not keep every order and trade, or its turn did not run");
}

// The same turns with every round starting on caches that hold other data
// (ReplayRounds): in BM_LoginReplayInTurns the small size's rounds after
// the first take the blocks and pooled texts the round before freed while
// they are still in the last-level cache (a store of 1,000 orders and its
// lines fit there, one of 20,000 does not), which a login's one replay
// never finds. Here neither size starts with anything of a replay in the
// caches.
void BM_LoginReplayColdInTurns(benchmark::State &state)
{
    benchsupport::SizesInTurns(state, QStringLiteral("coldreplay"), 1000, 20000,
                               "a replay did not keep every order and trade, or its turn did not run");
}

// A turn of BM_LoginReplayInTurns ("replay:<orders>:<rounds>") or of
// BM_LoginReplayColdInTurns ("coldreplay:...") in this run of the program.
// The time charged, or -1.
qint64 ReplayTurn(const QString &turn)
{
    int orders = 0, rounds = 0;
    int owner = 0;
    if (benchsupport::TurnOf(turn, QStringLiteral("replay"), orders, rounds))
        return ReplayRounds(Replay(orders), orders, rounds, &owner);
    if (benchsupport::TurnOf(turn, QStringLiteral("coldreplay"), orders, rounds)) {
        const OtherData other;
        return ReplayRounds(Replay(orders), orders, rounds, &owner, &other);
    }
    return -1;
}

// --- one order's change in a position grid ----------------------------------------------

constexpr int kAccounts = 50;
constexpr int kSymbols = 200;

QByteArray SymbolOf(int n)
{
    return QByteArray::number(10000 + n % kSymbols);
}

QByteArray CloseOrder(int n, int quantity)
{
    return "image|6|C" + Fixed(n) + "|0|" + SymbolOf(n / kAccounts) + "|10|ACC" + QByteArray::number(n % kAccounts) +
           "|11|" + QByteArray::number(n % 2) + "|13|U" + QByteArray::number(n % kUsers) + "|4|" +
           QByteArray::number(quantity) + "|3|10.5|5|1|12|2|20|SEHK|";
}

// A grid of one account's positions, a long and a short row per symbol,
// showing what is still free to close, as the position monitor's model
// does: an order change reaches only the rows of its symbol.
class CloseGrid : public QAbstractTableModel
{
public:
    CloseGrid(TTOLVOrderList &store, QString account) : m_store(store), m_account(std::move(account))
    {
        for (int s = 0; s < kSymbols; ++s)
            for (int side = 0; side < 2; ++side) {
                m_rowsOf[QString::fromLatin1(SymbolOf(s))].push_back(int(m_rows.size()));
                m_rows.push_back({QString::fromLatin1(SymbolOf(s)), side, 1000000, 1000000});
            }
        store.Listen(this, TStoreRecordKind::Order, [this](const TOrderStoreChange &c) { Changed(c); });
        connect(this, &QAbstractItemModel::modelReset, this, [this] { ++Resets; });
        connect(this, &QAbstractItemModel::dataChanged, this, [this] { ++Changes; });
    }
    ~CloseGrid() override { m_store.StopListening(this); }
    int rowCount(const QModelIndex & = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex & = {}) const override { return 4; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_rows[size_t(index.row())].available) : QVariant();
    }
    qint64 Resets = 0, Changes = 0;

private:
    struct Row {
        QString symbol;
        int side;
        qint64 held, available;
    };
    void Changed(const TOrderStoreChange &c)
    {
        const TtolvOrder *order = c.Order();
        if (order->OpenClose != 2 || order->Account != m_account)
            return;
        const TWorkingCloseIndex::Sums sums = m_store.WorkingCloses().Of(m_account, order->Symbol);
        const auto rows = m_rowsOf.constFind(order->Symbol);
        if (rows == m_rowsOf.cend())
            return;
        for (int r : *rows) {
            Row &row = m_rows[size_t(r)];
            const qint64 available = std::max<qint64>(0, row.held - (row.side == 0 ? sums.Sell : sums.Buy));
            if (available == row.available)
                continue;
            row.available = available;
            emit dataChanged(index(r, 0), index(r, columnCount() - 1));
        }
    }
    TTOLVOrderList &m_store;
    QString m_account;
    std::vector<Row> m_rows;
    QHash<QString, std::vector<int>> m_rowsOf;
};

void BM_OrderChange(benchmark::State &state)
{
    const int orders = int(state.range(0));
    TTOLVOrderList store([](const QString &) { return QString(); });
    store.FirstData = false;
    for (int n = 0; n < orders; ++n)
        store.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(CloseOrder(n, 100)));
    CloseGrid grid(store, QStringLiteral("ACC0"));
    // The changes: the account's close orders, each in turn, its quantity
    // moving between two values.
    std::vector<QByteArray> changes;
    for (int n = 0; n < std::min(orders, 1000); n += kAccounts)
        for (int quantity : {200, 100})
            changes.push_back(CloseOrder(n, quantity));
    size_t i = 0;
    for (auto _ : state) {
        store.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(changes[i]));
        if (++i == changes.size())
            i = 0;
    }
    state.counters["changes/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rows changed/change"] = double(grid.Changes) / double(state.iterations());
    state.counters["resets"] = double(grid.Resets);
}

BENCHMARK(BM_LoginReplay)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
// A turn is up to a second of replay: a fixed number of them, whatever the
// minimum time asked for.
BENCHMARK(BM_LoginReplayInTurns)->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginReplayColdInTurns)->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderChange)->Arg(1000)->Arg(20000);
BENCHMARK(BM_CreateFromCommand);
BENCHMARK(BM_StoreMerge);
BENCHMARK(BM_FeedPath);
BENCHMARK(BM_FeedPathAgainstMerge);
BENCHMARK(BM_MergeAgainstReading);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A configuration of its own (nothing downloaded, no user file touched)
    // and a login whose members own the orders.
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=D\n");
    TiUserProfile *profile = TiUserProfile::Create("U0", "");
    QString members;
    for (int u = 1; u < kUsers; ++u)
        members += "U" + QString::number(u) + "\r\n";
    profile->SetMemberList(members);
    TUserProfile::setInstance(profile);

    // The feed handlers write every item into the log, as in the program.
    tolvLogOpen(config.FilePath("orders.log"), config.FilePath("orders.dump"));

    if (const QString turn = benchsupport::AskedTurn(argc, argv); !turn.isEmpty())
        return benchsupport::TurnResult(ReplayTurn(turn));

    benchreport::CounterRatio("store merge of pushed lines / reading them (aim also: BM_StoreMerge >= 300000 lines/s)",
                              "BM_MergeAgainstReading", "merge ns/line", "reading ns/line", "<= 2.5");
    benchreport::Rate("store merge, thousands of lines/s (aim >= 300)", "BM_StoreMerge", "lines/s", 1e3, ">= 300");
    benchreport::CounterRatio("login replay per order, 20,000 orders / 1,000", "BM_LoginReplayInTurns",
                              "ns/order at 20,000", "ns/order at 1,000", "<= 1.5");
    benchreport::CounterRatio("login replay per order, 20,000 / 1,000, each round on cold caches",
                              "BM_LoginReplayColdInTurns", "ns/order at 20,000", "ns/order at 1,000", "<= 1.5");
    benchreport::Ratio("one order change in a position grid, 20,000 orders / 1,000", "BM_OrderChange/20000",
                       "BM_OrderChange/1000", "changes/s", "<= 1.5", true);
    benchreport::CounterRatio("feed path (item, handler with its log line, store) / store merge alone",
                              "BM_FeedPathAgainstMerge", "feed ns/line", "merge ns/line", "<= 1.5");
    return benchreport::Run(argc, argv);
}

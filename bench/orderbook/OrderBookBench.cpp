// The order book's rows under the order servers' pushed lines: order,
// sub-order and trade updates merged into a store of 10,000 orders while a
// tree view shows them and a grid view is parked (not the current view of
// its window), the event loop running between bursts; against the same
// lines through the store's merge alone (aim at most 2x).
//
// The same lines through a whole order book window: the window's control
// routes every change to its two views (a tree shown, a grid parked) and
// to its order, trade and approval histories (aim at most 2x as well; a
// history's drop-down changes at most once per refresh tick).
//
// Every view shows every column of the catalogue. Each ratio's two sides
// run in turns within one benchmark, each timed by the thread's processor
// time, so that the load of a shared machine, which moves from second to
// second, falls on both alike; the store's merge alone (BM_StoreMerge) is
// printed on its own besides.
//
// Printed besides: paints per refresh tick of the shown view (at most 1),
// record cells that data() formatted per paint (only those on screen), the
// parked view's replay (one pass per distinct number), and a full load of
// the 10,000 orders into the tree view against sorting their numbers (aim
// at most 3x; every filter change runs one).
//
// A header click on the price column of the tree view (every level sorted
// inside one update) against std::stable_sort of the same orders by price
// (aim at most 3x); the clicks repeat over unchanged rows, and the first
// click of a fresh view is printed besides ("first click ms").
//
// The shown tree view sorted by price with real-time placement under the
// same pushed lines (aim at most 2x the merge alone).
//
// A user's orders let go of by the store (the user left the watched list)
// through a whole order book window: the cost per order taken with 2,000
// and 20,000 stored orders, a fiftieth of them the user's (aim: at most
// 1.5x per order, one pass of the window however many orders go). Printed
// besides: the take's cost in full displays of the window.
#include "bench/orders/OrderLines.h"
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "bench/support/InTurns.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookContainer.h"
#include "Source/Views/Orders/TOrderBookControl.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderHistory.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace orderlines;

// Lines merged between two turns of the event loop: a burst from the feed.
constexpr size_t kBurst = 50;

std::unique_ptr<TTOLVOrderList> FilledStore()
{
    auto made = std::make_unique<TTOLVOrderList>([](const QString &) { return QString(); });
    made->FirstData = false;
    std::mt19937 rng(5);
    for (int n = 0; n < kOrders; ++n)
        made->ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(OrderImage(n, rng)));
    return made;
}

void Merge(TTOLVOrderList &store, size_t i)
{
    const Line &l = TheStream()[i];
    switch (l.kind) {
    case Kind::Order: benchmark::DoNotOptimize(store.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(l.text))); break;
    case Kind::Exch: benchmark::DoNotOptimize(store.ProcessExchOrderReceived(TexchOrder::CreateFromCommand(l.text))); break;
    case Kind::Trade: benchmark::DoNotOptimize(store.ProcessTradeReceived(TtolvTrade::CreateFromCommand(l.text))); break;
    }
}

TOrderBookBaseView::TOrderList AllOrders(TTOLVOrderList &store)
{
    TOrderBookBaseView::TOrderList orders;
    for (int i = 0; i < store.getOrderCount(); ++i)
        orders.append(store.getOrderByIndex(i));
    return orders;
}

std::unique_ptr<TOrderBookFlyTreeView> MakeView(bool tree)
{
    auto view = std::make_unique<TOrderBookFlyTreeView>(nullptr, tree ? QStringList{"RUser", "RAccount"} : QStringList{});
    // Every column, so that every cell rule runs on what is on screen.
    view->setColumnHeader(view->GetAllColHead());
    view->resize(900, 600);
    return view;
}

// The merge alone and the measured side in turns, a slice of lines each
// (merge, measured, measured, merge, ... so that neither always runs
// first), each on a store of its own that takes the stream in the same
// order from its first line: at any moment both have taken the same lines,
// so the share of first rounds (sub-orders and trades added, rows made)
// is the same on both sides however long the run. A change of load on a
// shared machine falls on both alike, and the time is the thread's
// processor time. The measured side turns the event loop after every
// burst, so its views paint at their ticks; the merge alone has nothing
// waiting on the loop, and turning it there would run the measured side's
// paints on the merge's time.
struct TAgainstMerge {
    enum { MergeSide = 0, MeasuredSide = 1 };
    static constexpr size_t kSlice = 500;
    size_t next[2] = {};
    benchsupport::TInTurns turns;

    [[gnu::noinline]] static void MergeSlice(TTOLVOrderList &store, size_t &i)
    {
        for (size_t n = 0; n < kSlice; ++n)
            Next(store, i);
    }
    [[gnu::noinline]] static void MeasuredSlice(TTOLVOrderList &store, size_t &i)
    {
        for (size_t n = 0; n < kSlice; ++n)
            if (Next(store, i) % kBurst == 0)
                QApplication::processEvents();
    }
    static size_t Next(TTOLVOrderList &store, size_t &i)
    {
        Merge(store, i);
        if (++i == TheStream().size())
            i = 0;
        return i;
    }

    void Run(benchmark::State &state, TTOLVOrderList &mergeStore, TTOLVOrderList &measuredStore)
    {
        turns.Run(
            state, [&] { MergeSlice(mergeStore, next[MergeSide]); },
            [&] { MeasuredSlice(measuredStore, next[MeasuredSide]); });
        QApplication::processEvents();
    }
    // "merge ns/line" and the measured side's own figure.
    void Report(benchmark::State &state, const char *measured) const
    {
        state.SetItemsProcessed(qint64(turns.Turns(MergeSide) + turns.Turns(MeasuredSide)) * qint64(kSlice));
        if (turns.Both()) {
            state.counters["merge ns/line"] = turns.NsPerTurn(MergeSide) / kSlice;
            state.counters[measured] = turns.NsPerTurn(MeasuredSide) / kSlice;
        }
    }
};

void BM_StoreMerge(benchmark::State &state)
{
    const auto made = FilledStore();
    TTOLVOrderList &store = *made;
    TTOLVOrderBaseList::SetInstance(&store);
    const auto &lines = TheStream();
    size_t i = 0;
    for (auto _ : state) {
        Merge(store, i);
        if (++i % kBurst == 0)
            QApplication::processEvents();
        if (i == lines.size())
            i = 0;
    }
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    TTOLVOrderBaseList::SetInstance(nullptr);
}

void BM_StoreMergeWithViews(benchmark::State &state)
{
    const auto made = FilledStore();
    TTOLVOrderList &store = *made;
    TTOLVOrderBaseList::SetInstance(&store);
    const auto shown = MakeView(true);
    const auto parked = MakeView(false);
    shown->ViewShown = true;
    shown->show();
    shown->displayAll(AllOrders(store));
    shown->OrderGrid()->expandAll();
    parked->displayAll(AllOrders(store));
    QApplication::processEvents();
    int owner = 0;
    store.Listen(&owner, TStoreKinds::All(), [&](const TOrderStoreChange &change) {
        shown->processUpdate(change.Record());
        parked->processUpdate(change.Record());
    });
    int inserts = 0, moves = 0, layouts = 0, removes = 0, resets = 0;
    QAbstractItemModel *m = shown->GridModel();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    QObject::connect(m, &QAbstractItemModel::rowsMoved, [&] { ++moves; });
    QObject::connect(m, &QAbstractItemModel::layoutChanged, [&] { ++layouts; });
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, [&] { ++removes; });
    QObject::connect(m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    const int paints0 = shown->PaintCount();
    const qint64 cells0 = shown->GridModel()->CellRequests();
    const auto alone = FilledStore();
    TAgainstMerge run;
    QElapsedTimer clock;
    clock.start();
    run.Run(state, *alone, store);
    const double ticks = double(clock.elapsed()) / shown->RefreshInterval();
    const int paints = shown->PaintCount() - paints0;
    run.Report(state, "views ns/line");
    state.counters["paints/tick"] = ticks > 0 ? paints / ticks : 0;
    state.counters["inserts"] = inserts;
    state.counters["moves"] = moves;
    state.counters["layouts"] = layouts;
    state.counters["removes"] = removes;
    state.counters["resets"] = resets;
    state.counters["cells/paint"] = paints > 0 ? double(shown->GridModel()->CellRequests() - cells0) / paints : 0;
    const int parkedNumbers = parked->ParkedCount();
    int replayed = 0;
    parked->OnNewOrderRow.Set(parked.get(), [&](TtolvOrder *) { ++replayed; });
    parked->ViewShown = true;
    parked->displayAllChangeView();
    state.counters["parked numbers"] = parkedNumbers;
    state.counters["parked after replay"] = parked->ParkedCount();
    store.StopListening(&owner);
    TTOLVOrderBaseList::SetInstance(nullptr);
}

// The shown tree view sorted by price with "OBSortRealTime": every changed
// order moves to its sorted place (aim at most 2x the merge alone).
void BM_StoreMergeWithRealTimeSort(benchmark::State &state)
{
    const auto made = FilledStore();
    TTOLVOrderList &store = *made;
    TTOLVOrderBaseList::SetInstance(&store);
    const auto shown = MakeView(true);
    shown->ViewShown = true;
    shown->OBSortRealTime = true;
    shown->show();
    shown->displayAll(AllOrders(store));
    shown->setNeedSort(shown->getColumnIndex(QStringLiteral("PRICE")));
    shown->OrderGrid()->expandAll();
    QApplication::processEvents();
    int owner = 0;
    store.Listen(&owner, TStoreKinds::All(), [&](const TOrderStoreChange &change) { shown->processUpdate(change.Record()); });
    int moves = 0, layouts = 0;
    QObject::connect(shown->GridModel(), &QAbstractItemModel::rowsMoved, [&] { ++moves; });
    QObject::connect(shown->GridModel(), &QAbstractItemModel::layoutChanged, [&] { ++layouts; });
    const auto alone = FilledStore();
    TAgainstMerge run;
    run.Run(state, *alone, store);
    run.Report(state, "sorted view ns/line");
    state.counters["moves"] = moves;
    state.counters["layouts"] = layouts;
    store.StopListening(&owner);
    TTOLVOrderBaseList::SetInstance(nullptr);
}

// The window as a dealer keeps it: both histories with others' orders, the
// approval history, the default views with every column.
void SetUpWholeWindow(TOrderBookContainer &window)
{
    window.OrderHistory()->ShowOthersOrder = true;
    window.TradeHistory()->ShowOthersOrder = true;
    window.SetApprovalHist(true);
    window.createdefaultvw();
    for (int i = 0; i < window.getViewCount(); ++i)
        window.getView(i)->setColumnHeader(window.getView(i)->GetAllColHead());
}

void BM_StoreMergeThroughWindow(benchmark::State &state)
{
    const auto made = FilledStore();
    TTOLVOrderList &store = *made;
    TTOLVOrderBaseList::SetInstance(&store);
    store.Reloaded = true;
    TOrderBookContainer window;
    TOrderBookControl control(&window, &store);
    SetUpWholeWindow(window);
    control.DisplayAllReload();
    window.resize(1200, 600);
    window.show();
    window.CurrentView()->OrderGrid()->expandAll();
    QApplication::processEvents();
    const int syncs0 = window.OrderHistory()->SyncCount();
    const auto alone = FilledStore();
    TAgainstMerge run;
    QElapsedTimer clock;
    clock.start();
    run.Run(state, *alone, store);
    run.Report(state, "window ns/line");
    // Drop-down refills of the order history per 20 ms tick.
    const double ticks = double(clock.elapsed()) / 20.0;
    state.counters["history syncs/tick"] = ticks > 0 ? (window.OrderHistory()->SyncCount() - syncs0) / ticks : 0;
    state.counters["history entries"] = window.OrderHistory()->Count();
    TTOLVOrderBaseList::SetInstance(nullptr);
}

// A store of n orders of the bench's users; the numbers and images of
// user U0's orders, to take them and bring them back.
struct UserOrders {
    std::unique_ptr<TTOLVOrderList> store;
    QStringList numbers;
    std::vector<QByteArray> images;
};

UserOrders StoreOf(int n)
{
    UserOrders made;
    made.store = std::make_unique<TTOLVOrderList>([](const QString &) { return QString(); });
    made.store->FirstData = false;
    std::mt19937 rng(5);
    for (int i = 0; i < n; ++i) {
        const QByteArray image = OrderImage(i, rng);
        made.store->ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(image));
        if (i % kUsers == 0) {
            made.numbers << QString::fromLatin1(OrderNo(i));
            made.images.push_back(image);
        }
    }
    return made;
}

void BM_TakeUserOrdersThroughWindow(benchmark::State &state)
{
    UserOrders made = StoreOf(int(state.range(0)));
    TTOLVOrderList &store = *made.store;
    TTOLVOrderBaseList::SetInstance(&store);
    store.Reloaded = true;
    TOrderBookContainer window;
    TOrderBookControl control(&window, &store);
    SetUpWholeWindow(window);
    window.resize(1200, 600);
    window.show();
    QApplication::processEvents();
    qint64 reloadNs = 0, takeNs = 0;
    size_t taken = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        // The user's orders are back and the window shows the whole list.
        if (store.getOrderByOrderNum(made.numbers.first()) == nullptr)
            for (const QByteArray &image : made.images)
                store.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(image));
        clock.start();
        control.DisplayAllReload();
        reloadNs += clock.nsecsElapsed();
        state.ResumeTiming();
        clock.start();
        const auto gone = store.TakeOrders(made.numbers);
        takeNs += clock.nsecsElapsed();
        taken += gone.size();
    }
    QApplication::processEvents();
    if (taken != size_t(state.iterations()) * size_t(made.numbers.size()))
        state.SkipWithError("the user's orders were not all taken");
    state.counters["orders/s"] = benchmark::Counter(double(taken), benchmark::Counter::kIsRate);
    state.counters["user orders"] = made.numbers.size();
    // The take's cost in full displays of the window (both views and the
    // histories shown again).
    state.counters["displays per take"] = reloadNs > 0 ? double(takeNs) / double(reloadNs) : 0;
    TTOLVOrderBaseList::SetInstance(nullptr);
}

// Sorting the orders' numbers: the least a full load must do.
[[gnu::noinline]] void SortNumbers(const TOrderBookBaseView::TOrderList &orders)
{
    QStringList numbers;
    numbers.reserve(orders.size());
    for (TtolvOrder *order : orders)
        numbers << order->TolvOrderNo;
    std::reverse(numbers.begin(), numbers.end());
    numbers.sort();
    benchmark::DoNotOptimize(numbers.data());
}

// std::stable_sort of the orders by price, each time the other way.
[[gnu::noinline]] void StableSortByPrice(const TOrderBookBaseView::TOrderList &orders, bool down)
{
    std::vector<TtolvOrder *> rows(orders.begin(), orders.end());
    std::stable_sort(rows.begin(), rows.end(), [down](const TtolvOrder *a, const TtolvOrder *b) {
        return down ? a->Price > b->Price : a->Price < b->Price;
    });
    benchmark::DoNotOptimize(rows.data());
}

// The measured work and its baseline in turns on the same orders; "ms"
// of each side per round.
template <class Measured, class Baseline>
void InTurns(benchmark::State &state, Measured measured, Baseline baseline, const char *measuredName,
             const char *baselineName)
{
    benchsupport::TInTurns turns;
    turns.Run(state, measured, baseline);
    if (turns.Both()) {
        state.counters[measuredName] = turns.NsPerTurn(0) / 1e6;
        state.counters[baselineName] = turns.NsPerTurn(1) / 1e6;
    }
}

// A full load of the 10,000 orders into the tree view (every filter change
// runs one) against sorting their numbers.
void BM_FullLoad(benchmark::State &state)
{
    const auto made = FilledStore();
    TTOLVOrderList &store = *made;
    TTOLVOrderBaseList::SetInstance(&store);
    const auto view = MakeView(true);
    view->ViewShown = true;
    const auto orders = AllOrders(store);
    InTurns(
        state, [&] { view->displayAll(orders); }, [&] { SortNumbers(orders); }, "load ms", "sort ms");
    state.counters["rows"] = view->OrderRowCount();
    TTOLVOrderBaseList::SetInstance(nullptr);
}

// A header click on the price column of the tree view (every level sorted
// inside one update) against std::stable_sort of the same orders by price.
void BM_HeaderClick(benchmark::State &state)
{
    const auto made = FilledStore();
    TTOLVOrderList &store = *made;
    TTOLVOrderBaseList::SetInstance(&store);
    const auto view = MakeView(true);
    view->ViewShown = true;
    const auto orders = AllOrders(store);
    view->displayAll(orders);
    const int column = view->getColumnIndex(QStringLiteral("PRICE"));
    QElapsedTimer first;
    first.start();
    view->setNeedSort(column);
    const double firstMs = double(first.nsecsElapsed()) / 1e6;
    bool down = false;
    InTurns(
        state, [&] { view->setNeedSort(column); },
        [&] {
            StableSortByPrice(orders, down);
            down = !down;
        },
        "click ms", "stable sort ms");
    state.counters["first click ms"] = firstMs;
    TTOLVOrderBaseList::SetInstance(nullptr);
}

BENCHMARK(BM_StoreMerge);
BENCHMARK(BM_StoreMergeWithViews);
BENCHMARK(BM_StoreMergeWithRealTimeSort);
BENCHMARK(BM_StoreMergeThroughWindow);
BENCHMARK(BM_TakeUserOrdersThroughWindow)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderClick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=D\n");
    TiUserProfile *profile = TiUserProfile::Create("U0", "");
    QString members;
    for (int u = 1; u < kUsers; ++u)
        members += "U" + QString::number(u) + "\r\n";
    profile->SetMemberList(members);
    TUserProfile::setInstance(profile);

    benchreport::CounterRatio("order book views under pushed lines / store merge alone", "BM_StoreMergeWithViews",
                              "views ns/line", "merge ns/line", "<= 2");
    benchreport::CounterRatio("order book window (control, two views, histories) under pushed lines / store merge alone",
                              "BM_StoreMergeThroughWindow", "window ns/line", "merge ns/line", "<= 2");
    benchreport::CounterRatio("sorted tree view with real-time placement under pushed lines / store merge alone",
                              "BM_StoreMergeWithRealTimeSort", "sorted view ns/line", "merge ns/line", "<= 2");
    benchreport::CounterRatio("header click on 10,000 orders in a tree / std::stable_sort by the same key",
                              "BM_HeaderClick", "click ms", "stable sort ms", "<= 3");
    benchreport::CounterRatio("full load of 10,000 orders / sorting their numbers", "BM_FullLoad", "load ms", "sort ms",
                              "<= 3");
    benchreport::Ratio("a user's orders taken through an order book window, 20,000 / 2,000 stored (cost per order)",
                       "BM_TakeUserOrdersThroughWindow/20000", "BM_TakeUserOrdersThroughWindow/2000", "orders/s",
                       "<= 1.5", true);
    return benchreport::Run(argc, argv);
}

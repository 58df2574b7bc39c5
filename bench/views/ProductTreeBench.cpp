// The product tree placing one underlyer's option list of 5,000 series
// (25 months, calls and puts, 100 strikes each) in one tree update, against
// creating the same month, call/put and leaf nodes directly in a bare tree.
// Aim: at most 2x the bare nodes.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Views/Market/TPriceTreeFrm.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Compares placing a large option list in the product tree with building a tree of the same shape
// by hand. The tree run prepares a manager, an expanded underlyer and a filled list off the clock,
// then times the one dispatch that makes the tree place the series. A third run times only the
// subscribing of the items, to show how much of the cost comes from there. All three use the same
// symbols and counter, and main sets the first and third against the bare nodes.
constexpr int kSeries = 5000;

// HSI<strike><month letter><year digit>: A-L calls, M-X puts.
QStringList OptionSymbols()
{
    QStringList symbols;
    // Each block of 200 is one month, its first 100 calls and the rest puts, with strikes from
    // 15000 to 24900. Index 250 is month 1, a call, strike 20000: HSI20000B7. The last, 4999, is
    // in block 24, which wraps to month 0 of year 9, a put: HSI24900M9.
    for (int i = 0; i < kSeries; ++i) {
        const int month = (i / 200) % 12;
        const int year = 7 + (i / 200) / 12;
        const bool call = (i / 100) % 2 == 0;
        const char letter = char((call ? 'A' : 'M') + month);
        symbols << QStringLiteral("HSI%1%2%3").arg(15000 + (i % 100) * 100).arg(QLatin1Char(letter)).arg(year % 10);
    }
    return symbols;
}

void BM_PlaceOptionList(benchmark::State &state)
{
    const QStringList symbols = OptionSymbols();
    for (auto _ : state) {
        state.PauseTiming();
        auto mgr = std::make_unique<TsubMgr>(nullptr);
        auto tree = std::make_unique<TPriceTreeFrm>();
        tree->SetExchange(QStringLiteral("HKFE"));
        // This message puts HSI in the exchange's group, so it must come after SetExchange and
        // before FindNode, whose result is used without a check.
        mgr->processDDSMessage(nullptr, "image|HKFE_GROUP|1400|HSI|");
        tree->FindNode(QStringLiteral("HSI"))->setExpanded(true);
        TsubList *list = mgr->FindList(QStringLiteral("HSI*"));
        list->Strings = symbols;
        list->State = 1;
        state.ResumeTiming();
        // Only this dispatch and the lookup after it are timed; the list was filled and its state
        // set beforehand.
        list->DispatchComplete();
        benchmark::DoNotOptimize(tree->FindNode(QStringLiteral("HSI_Option")));
        // The tree and the manager's items go outside the timing, as the
        // baselines' do.
        state.PauseTiming();
        tree.reset();
        mgr.reset();
        state.ResumeTiming();
    }
    state.counters["series/s"] = benchmark::Counter(double(state.iterations()) * kSeries, benchmark::Counter::kIsRate);
}

void BM_CreateNodesDirectly(benchmark::State &state)
{
    const QStringList symbols = OptionSymbols();
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<QTreeWidget>();
        auto *root = new QTreeWidgetItem(tree.get(), {QStringLiteral("HSI")});
        root->setExpanded(true);
        state.ResumeTiming();
        // Updates are held back while the nodes are added, so that the baseline is one tree update
        // too.
        tree->setUpdatesEnabled(false);
        auto *options = new QTreeWidgetItem(root, {QStringLiteral("Options")});
        QTreeWidgetItem *month = nullptr;
        QTreeWidgetItem *side = nullptr;
        // The month test comes first because an index divisible by 200 is also divisible by 100,
        // and the new side must hang under the new month. Index 0 passes both, so neither pointer
        // is null when used. That makes 25 months, 50 sides and 5,000 leaves.
        for (int i = 0; i < kSeries; ++i) {
            if (i % 200 == 0)
                month = new QTreeWidgetItem(options, {QString::number(i)});
            if (i % 100 == 0)
                side = new QTreeWidgetItem(month, {QStringLiteral("Call")});
            // The parent item owns the new one, so tree.reset() frees them all.
            new QTreeWidgetItem(side, {symbols.at(i)});
        }
        tree->setUpdatesEnabled(true);
        benchmark::DoNotOptimize(options);
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.counters["series/s"] = benchmark::Counter(double(state.iterations()) * kSeries, benchmark::Counter::kIsRate);
}

// What the tree cannot do without: each series' live item, subscribed and
// watched until its first data (the leaves' part of the placing).
void BM_SubscribeItemsOnly(benchmark::State &state)
{
    const QStringList symbols = OptionSymbols();
    // Only its address is passed, as the owner of the callbacks. It is declared outside the loop
    // so that it outlives each manager.
    const int owner = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto mgr = std::make_unique<TsubMgr>(nullptr);
        state.ResumeTiming();
        for (const QString &s : symbols)
            mgr->symbolOf(s)->AddOnData(&owner, [](TsubItem *) {});
        state.PauseTiming();
        mgr.reset();
        state.ResumeTiming();
    }
    state.counters["series/s"] = benchmark::Counter(double(state.iterations()) * kSeries, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PlaceOptionList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubscribeItemsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateNodesDirectly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nLanguage=1\n");
    benchreport::Ratio("5000 option series placed by the tree / the same nodes made directly (cost)",
                       "BM_PlaceOptionList", "BM_CreateNodesDirectly", "series/s", "<= 2", true);
    // Has a label where the other ratio has a limit: it is there to read the first one against, as
    // the part of the cost that subscribing alone takes.
    benchreport::Ratio("5000 series' items subscribed and watched / the same nodes made directly (cost)",
                       "BM_SubscribeItemsOnly", "BM_CreateNodesDirectly", "series/s", "(floor)", true);
    return benchreport::Run(argc, argv);
}

// "Load All Products" putting a market list of 5,000 symbols on an empty
// page of the market price window, against the page's price list taking the
// same symbols as comma text. Aim: at most 1.5x the comma text.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Views/Market/TRV7MarketPriceFrm.h"
#include "platform/CommaText.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TcolList.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times two ways of putting kSymbols generated symbols on a market price page and reports the cost
// of one against the other. The window path leaves the symbols as a finished list in a TsubMgr and
// runs the load button's handler; the comma path hands one text to a bare price frame. Each
// iteration builds fresh objects with the clock stopped, so that a page starts empty. Both publish
// a symbols/s counter, which main compares by benchmark name.
constexpr int kSymbols = 5000;

// Padding to five digits keeps the codes distinct and of one length, from S00000 to S04999, so
// text order is also number order.
QStringList Symbols()
{
    QStringList symbols;
    for (int i = 0; i < kSymbols; ++i)
        symbols << QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0'));
    return symbols;
}

void BM_LoadAllProducts(benchmark::State &state)
{
    const QStringList symbols = Symbols();
    for (auto _ : state) {
        state.PauseTiming();
        auto mgr = std::make_unique<TsubMgr>(nullptr);
        TsubList *list = mgr->listOf(QStringLiteral("QTX"), true);
        list->Strings = symbols;
        list->State = 1;
        TRV7MarketPriceFrm prototype;
        std::unique_ptr<TRV7MarketPriceFrm> window(static_cast<TRV7MarketPriceFrm *>(prototype.Clone()));
        state.ResumeTiming();
        window->HandleLoadBtnClick();
        benchmark::DoNotOptimize(window->PageFrame(0)->getCount());
        state.PauseTiming();
        // The window goes before the manager whose list it loaded from, and both go while the
        // clock is stopped.
        window.reset();
        mgr.reset();
        state.ResumeTiming();
    }
    state.counters["symbols/s"] = benchmark::Counter(double(state.iterations()) * kSymbols, benchmark::Counter::kIsRate);
}

void BM_SetCommaSymbols(benchmark::State &state)
{
    // The text is joined once, ahead of the loop, so the timing covers taking it in but not
    // building it.
    const QString text = platform::ToCommaText(Symbols());
    const auto columns = TRV7MarketPriceFrm::InitDefaultColList(QString(), 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto mgr = std::make_unique<TsubMgr>(nullptr);
        auto frame = std::make_unique<TmultiPriceFr>();
        // The frame gets a pointer to this list, so the list has to outlive it: frame.reset()
        // below runs before own leaves the loop body.
        TcolList own;
        own.Assign(*columns);
        frame->setColList(&own);
        frame->autoExpand = true;
        state.ResumeTiming();
        frame->setCommaSymbols(text);
        benchmark::DoNotOptimize(frame->getCount());
        state.PauseTiming();
        frame.reset();
        mgr.reset();
        state.ResumeTiming();
    }
    state.counters["symbols/s"] = benchmark::Counter(double(state.iterations()) * kSymbols, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_LoadAllProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetCommaSymbols)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nLanguage=1\n");
    benchreport::Ratio("5000 products loaded onto an empty page / the same symbols as comma text (cost)",
                       "BM_LoadAllProducts", "BM_SetCommaSymbols", "symbols/s", "<= 1.5", true);
    return benchreport::Run(argc, argv);
}

// The order entry window under a busy price feed: an open window (offscreen)
// showing a buy "Limit Order" of one symbol, whose item is updated 10,000
// times a run, each update moving bid and ask.
// - The window's updates, in one burst, next to formatting the same five
//   prices (bid and ask bounds, price, gain and loss bounds) with
//   DisplayFormat alone. Aim: at most 2x. The same updates each in a turn
//   of the event loop of its own (each one shown) are a figure beside it.
// - An update that changes no price sets no reference text again (checked:
//   a run where one is set again fails).
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"
#include "tolvlib/tolvServiceClient.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kUpdates = 10000;
const QString kSymbol = QStringLiteral("BENCH1");

// The i-th quote: bid and ask step through 50 ticks.
double Bid(int i)
{
    return 100 + (i % 50) * 0.05;
}

struct World {
    tolvServiceClient client{nullptr, QStringLiteral("127.0.0.1"), 1, false};
    TsubMgr prices{&client};
    TsubItem *item = nullptr;
    std::unique_ptr<TRv7QTXEntryFrm> frame;

    World()
    {
        for (int i = 0; i < 50; ++i) {
            bids << QString::number(Bid(i), 'f', 2);
            asks << QString::number(Bid(i) + 0.05, 'f', 2);
        }
        item = prices.symbolOf(kSymbol);
        item->setValue(1, QStringLiteral("100"));
        item->setValue(2, QStringLiteral("100.05"));
        item->setValue(20, QStringLiteral("HKFE"));
        item->setValue(3307, QStringLiteral("0.2"));
        item->setValue(3308, QStringLiteral("0.5"));
        item->State = 1;
        TRv7QTXEntryFrm prototype;
        frame.reset(static_cast<TRv7QTXEntryFrm *>(prototype.Clone()));
        frame->SetOrderTypes({QStringLiteral("Limit Order")});
        frame->SetOrderType(QStringLiteral("Limit Order"));
        frame->SymbolEdit->SetSymbolText(kSymbol);
        frame->SymbolEditExit();
        frame->findChild<QRadioButton *>(QStringLiteral("rbBuy"))->setChecked(true);
        frame->edtQty->SetValue(1);
        frame->resize(360, 490);
        frame->show();
        QApplication::processEvents();
    }
    // The quotes' texts as the feed would hand them.
    QStringList bids, asks;
    void Update(int i)
    {
        item->setValue(1, bids.at(i % 50));
        item->setValue(2, asks.at(i % 50));
        item->DispatchData(QByteArrayLiteral("update|BENCH1|1|"));
    }
};

World *g_world = nullptr;

// A busy feed: the updates come in one burst (as lines of one read), then
// the event loop turns and the window shows the newest texts.
void BM_WindowUpdates(benchmark::State &state)
{
    World &world = *g_world;
    for (auto _ : state) {
        for (int i = 0; i < kUpdates; ++i)
            world.Update(i);
        QCoreApplication::processEvents();
    }
    state.counters["updates/s"] =
        benchmark::Counter(double(state.iterations()) * kUpdates, benchmark::Counter::kIsRate);
}

// A quiet feed: every update in a turn of its own, so every one is shown.
// A figure, not held to the aim.
void BM_WindowUpdatesEachShown(benchmark::State &state)
{
    World &world = *g_world;
    for (auto _ : state)
        for (int i = 0; i < kUpdates; ++i) {
            world.Update(i);
            QCoreApplication::processEvents();
        }
    state.counters["updates/s"] =
        benchmark::Counter(double(state.iterations()) * kUpdates, benchmark::Counter::kIsRate);
}

void BM_FormatFiveAlone(benchmark::State &state)
{
    const double d = 0.2;
    const double q = 0.5;
    qint64 length = 0;
    for (auto _ : state) {
        for (int i = 0; i < kUpdates; ++i) {
            const double bid = Bid(i);
            const double ask = bid + 0.05;
            const double p = bid - d;
            for (double x : {bid - d, ask + d, bid - d, p - q + d, p - q - d})
                length += DisplayFormat(kSymbol, x, -1, false, false, true, 0).size();
        }
    }
    benchmark::DoNotOptimize(length);
    state.counters["updates/s"] =
        benchmark::Counter(double(state.iterations()) * kUpdates, benchmark::Counter::kIsRate);
}

void BM_UnchangedQuote(benchmark::State &state)
{
    World &world = *g_world;
    QList<QLineEdit *> texts;
    for (const char *name : {"eBidPrice", "eAskPrice", "ePrice", "eGain", "eLoss"})
        texts << world.frame->findChild<QLineEdit *>(QString::fromLatin1(name));
    int set = 0;
    QList<QMetaObject::Connection> watches;
    for (QLineEdit *text : texts)
        watches << QObject::connect(text, &QLineEdit::textChanged, [&set] { ++set; });
    world.Update(7);
    for (auto _ : state) {
        set = 0;
        for (int i = 0; i < kUpdates; ++i)
            world.item->DispatchData(QByteArrayLiteral("update|BENCH1|3|1|"));
        if (set != 0)
            state.SkipWithError("an unchanged reference text was set again");
    }
    for (const auto &watch : watches)
        QObject::disconnect(watch);
    state.counters["updates/s"] =
        benchmark::Counter(double(state.iterations()) * kUpdates, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_WindowUpdates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowUpdatesEachShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatFiveAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedQuote)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=A\n");
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    benchreport::Ratio("order entry window: 10000 price updates / formatting their five prices alone (cost)",
                       "BM_WindowUpdates", "BM_FormatFiveAlone", "updates/s", "<= 2", true);
    int result = 0;
    {
        World world;
        g_world = &world;
        result = benchreport::Run(argc, argv);
        g_world = nullptr;
    }
    return result;
}

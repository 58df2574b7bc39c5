// Updates per second through the subscription manager's line handler:
// 1,000 subscribed items with 3 callbacks each, fed "update" lines.
#include "tolvlib/TsubMgr.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_UpdatesThroughManager(benchmark::State &state)
{
    TsubMgr mgr(nullptr);
    QObject owner;
    std::vector<QByteArray> lines;
    long long seen = 0;
    for (int i = 0; i < 1000; ++i) {
        const QString symbol = QString::number(10000 + i);
        TsubItem *item = mgr.symbolOf(symbol);
        for (int c = 0; c < 3; ++c)
            item->AddOnData(&owner, [&seen](TsubItem *) { ++seen; }, tolvHandlerKey(quintptr(c + 1)));
        mgr.processDDSMessage(nullptr, "image|" + symbol.toLatin1() + "|22|1|31|12.340000000|17|1000|38|HK|");
    }
    for (int i = 0; i < 1000; ++i)
        lines.push_back("update|" + QByteArray::number(10000 + i) + "|31|12.360000000|17|" + QByteArray::number(i)
                        + "|");
    size_t n = 0;
    for (auto _ : state) {
        mgr.processDDSMessage(nullptr, lines[n]);
        if (++n == lines.size())
            n = 0;
    }
    state.counters["updates/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_UpdatesThroughManager);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

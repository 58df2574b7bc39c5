// Price lines through the subscription manager to the user alert model: 10
// running alerts on 2 symbols, and 10,000 running alerts on 2,000 symbols
// (five bid and ask alerts per symbol, none of them reached), next to the
// same lines dispatched to one callback per item that does nothing. Aims: a
// line with 10,000 alerts costs at most 1.5x one with 10 (no cost grows with
// the number of alerts), and at most 2x the dispatch to the no-op callback.
// The no-op callback on 2 symbols shows what the manager itself pays for
// 2,000 symbols instead of 2.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "tolvlib/TsubMgr.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

QByteArray Symbol(int i)
{
    return QByteArray::number(10000 + i);
}

std::vector<QByteArray> Lines(int symbols)
{
    std::vector<QByteArray> lines;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < symbols; ++i)
            lines.push_back("update|" + Symbol(i) + "|1|" + (round ? "12.36" : "12.35") + "|2|12.38|17|"
                            + QByteArray::number(i) + '|');
    return lines;
}

void Image(TsubMgr &mgr, int symbols)
{
    for (int i = 0; i < symbols; ++i)
        mgr.processDDSMessage(nullptr, "image|" + Symbol(i) + "|1|12.34|2|12.38|17|1000|31|12.36|");
}

void Count(benchmark::State &state)
{
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AlertLines(benchmark::State &state)
{
    const int alerts = int(state.range(0));
    const int symbols = int(state.range(1));
    QTemporaryDir dir;
    TsubMgr mgr(nullptr);
    TRV7PriceAlertModel model(false, dir.filePath("bench_RV7Alert.alt"), [] { return 0.5; });
    for (int a = 0; a < alerts; ++a) {
        TPriceAlertObj alert;
        alert.Type = TPriceAlertObj::tyPrice;
        alert.Symbol = QString::fromLatin1(Symbol(a % symbols));
        alert.Side = a % 2 ? 2 : 1;
        alert.IsCheckAbvPrc = true;
        alert.AbovePrice = 20 + a % 7;
        alert.IsCheckBlwPrc = true;
        alert.BelowPrice = 5;
        alert.IsMonitor = true;
        QString id;
        model.HandleAddAlert(&alert, id);
    }
    Image(mgr, symbols);
    const std::vector<QByteArray> lines = Lines(symbols);
    size_t n = 0;
    for (auto _ : state) {
        mgr.processDDSMessage(nullptr, lines[n]);
        if (++n == lines.size())
            n = 0;
    }
    if (model.TriggerCount() != 0)
        state.SkipWithError("an alert fired");
    Count(state);
}
BENCHMARK(BM_AlertLines)->Args({10, 2})->Args({10000, 2000});

void BM_NoopCallback(benchmark::State &state)
{
    const int symbols = int(state.range(0));
    TsubMgr mgr(nullptr);
    QObject owner;
    for (int i = 0; i < symbols; ++i)
        mgr.symbolOf(QString::fromLatin1(Symbol(i)))->AddOnData(&owner, [](TsubItem *) {});
    Image(mgr, symbols);
    const std::vector<QByteArray> lines = Lines(symbols);
    size_t n = 0;
    for (auto _ : state) {
        mgr.processDDSMessage(nullptr, lines[n]);
        if (++n == lines.size())
            n = 0;
    }
    Count(state);
}
BENCHMARK(BM_NoopCallback)->Arg(2)->Arg(2000);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=I\n");
    benchreport::Ratio("price line, 10000 alerts on 2000 symbols / 10 on 2 (cost)", "BM_AlertLines/10000/2000",
                       "BM_AlertLines/10/2", "lines/s", "<= 1.5", true);
    benchreport::Ratio("price line to 10000 alerts / to one no-op callback (cost)", "BM_AlertLines/10000/2000",
                       "BM_NoopCallback/2000", "lines/s", "<= 2", true);
    return benchreport::Run(argc, argv);
}

// Order, exchange-order and trade lines as the trading server pushes them,
// through the trading-server client's line handler to the records handed to
// the order lists, next to only cutting the same lines into tokens with the
// line tokenizer. After the runs the lines per second of each and the cost
// against tokenizing are printed.
#include "bench/support/BenchReport.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/orderITS.h"
#include "tolvlib/LineParser.h"

#include <QByteArray>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

QByteArray Price(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> ticks(100, 400000);
    return QByteArray::number(ticks(rng) / 1000.0, 'f', 3);
}

QByteArray Num(long long n)
{
    return QByteArray::number(n);
}

struct Lines {
    std::vector<QByteArray> orders, exchOrders, trades;
    Lines()
    {
        std::mt19937 rng(7);
        for (int n = 0; n < 2000; ++n) {
            const QByteArray no = Num(20261213000000LL + n);
            const QByteArray user = "U" + Num(n % 50);
            const QByteArray acct = "A" + Num(100000 + n % 700);
            const QByteArray sym = Num(n % 3000).rightJustified(5, '0');
            const int qty = (1 + n % 200) * 100;
            const char *cmd = n % 4 == 0 ? "image" : "update";
            orders.push_back(QByteArray(cmd) + "|ORS_ORD_" + user + "|6|" + no + "|0|" + sym + "|10|" + acct +
                             "|11|" + Num(n % 2) + "|13|" + user + "|4|" + Num(qty) + "|3|" + Price(rng) + "|5|" +
                             Num(1 + n % 4) + "|501|09:" + Num(10 + n % 50) + ":" + Num(10 + n % 49) +
                             "|25|client note|34|" + Num(qty / 2) + "|35|0|40|128|489|1|42|" + Price(rng) +
                             "|12|1|46|12|20|SEHK|78|B" + Num(n % 90) + "|44|0|43|0|74|REF" + Num(n) +
                             "|502|TRADE|400|I|23|HKD|486|" + Num(n) + "|463|" + user + "|442|0|122|" +
                             Num(qty / 4) + "|");
            exchOrders.push_back("image|ORS_SUBORDER_" + user + "|6|" + no + "|7|X" + no + "|0|" + sym + "|10|" +
                                 acct + "|11|1|13|" + user + "|4|4000|3|" + Price(rng) +
                                 "|5|2|33|09:31:02|34|2000|35|0|40|128|20|SEHK|44|0|43|0|502|TRADE|");
            trades.push_back("image|ORS_TRADE_" + user + "|6|" + no + "|7|X" + no + "|0|" + sym + "|10|" + acct +
                             "|11|" + Num(n % 2) + "|13|" + user + "|4|" + Num(qty) + "|3|" + Price(rng) +
                             "|33|09:31:02|20|SEHK|23|HKD|");
        }
    }
};

const Lines &TheLines()
{
    static const Lines lines;
    return lines;
}

void Count(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations());
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void Tokenize(benchmark::State &state, const std::vector<QByteArray> &lines)
{
    size_t i = 0;
    for (auto _ : state) {
        LineParser parser(lines[i], false, "|");
        QByteArrayView token;
        int n = 0;
        while (parser.Next(token))
            n += int(token.size());
        benchmark::DoNotOptimize(n);
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
}

// The client as the work mode wires it: every record event assigned; the
// receiver takes the record and lets it go (as a full list would drop a
// duplicate). AE-Mode rules are not needed: the lines are the login's own.
orderITS &Client()
{
    static orderITS *its = [] {
        TRv7ApplicationProfile::GetInstance()->LoginType = 9; // every exchange order passes
        auto *c = new orderITS(nullptr, QStringLiteral("ITS"), QStringLiteral("ITS"));
        static int sink = 0;
        c->OnOrder.Set(&sink, [](std::unique_ptr<TtolvOrder> o) { benchmark::DoNotOptimize(o.get()); });
        c->OnExchOrder.Set(&sink, [](std::unique_ptr<TexchOrder> o) { benchmark::DoNotOptimize(o.get()); });
        c->OnTrade.Set(&sink, [](std::unique_ptr<TtolvTrade> t) { benchmark::DoNotOptimize(t.get()); });
        return c;
    }();
    return *its;
}

void Dispatch(benchmark::State &state, const std::vector<QByteArray> &lines)
{
    orderITS &its = Client();
    size_t i = 0;
    for (auto _ : state) {
        its.processITSMessage(nullptr, lines[i]);
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
}

// The records alone, built from the same lines without the dispatch: what
// the dispatch adds is the difference.
void BM_RecordsOfOrders(benchmark::State &state)
{
    const auto &lines = TheLines().orders;
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray &line = lines[i];
        auto order = TtolvOrder::CreateFromCommand(line.mid(line.indexOf('|') + 1));
        benchmark::DoNotOptimize(order.get());
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
}

void BM_TokenizeOrders(benchmark::State &s) { Tokenize(s, TheLines().orders); }
void BM_DispatchOrders(benchmark::State &s) { Dispatch(s, TheLines().orders); }
void BM_TokenizeExchOrders(benchmark::State &s) { Tokenize(s, TheLines().exchOrders); }
void BM_DispatchExchOrders(benchmark::State &s) { Dispatch(s, TheLines().exchOrders); }
void BM_TokenizeTrades(benchmark::State &s) { Tokenize(s, TheLines().trades); }
void BM_DispatchTrades(benchmark::State &s) { Dispatch(s, TheLines().trades); }

BENCHMARK(BM_TokenizeOrders);
BENCHMARK(BM_RecordsOfOrders);
BENCHMARK(BM_DispatchOrders);
BENCHMARK(BM_TokenizeExchOrders);
BENCHMARK(BM_DispatchExchOrders);
BENCHMARK(BM_TokenizeTrades);
BENCHMARK(BM_DispatchTrades);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchreport::Ratio("cost of order records alone / tokenizing", "BM_RecordsOfOrders", "BM_TokenizeOrders", "lines/s", "", true);
    benchreport::Ratio("cost of dispatching order lines / tokenizing", "BM_DispatchOrders", "BM_TokenizeOrders", "lines/s", "", true);
    benchreport::Ratio("cost of dispatching exchange-order lines / tokenizing", "BM_DispatchExchOrders", "BM_TokenizeExchOrders", "lines/s", "", true);
    benchreport::Ratio("cost of dispatching trade lines / tokenizing", "BM_DispatchTrades", "BM_TokenizeTrades", "lines/s", "", true);
    return benchreport::Run(argc, argv);
}

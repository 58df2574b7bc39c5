// Reading order records from pushed lines, next to only cutting the same
// lines into tokens with the line tokenizer. Realistic lines: client-order
// images of about 35 pairs as the order servers push them (a word, then
// the pairs), exchange-order
// images, and short update lines of status, fill and queue changes applied
// to records that exist. After the runs the cost of each reading against
// tokenizing the same lines is printed.
#include "bench/support/BenchReport.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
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

// Builds 2000 synthetic lines of each of three kinds from one seeded generator, then times cutting
// them into tokens and reading them into records. The line sets are made once, on first use and
// outside the timed loops; each pass handles one line and wraps at the end of its set. Lines with
// the same index carry the same order number in all three sets, which lets the update run address
// existing records. Prices are drawn as thousandths, so 12345 becomes 12.345000000.
QByteArray PriceText(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> ticks(100, 400000);
    return QByteArray::number(ticks(rng) / 1000.0, 'f', 9);
}

QByteArray OrderImage(int n, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> lots(1, 200);
    std::uniform_int_distribution<int> status(1, 4);
    // n = 5 gives 20261213000005. ExchImage and OrderUpdate repeat this base, and changing it here
    // alone would break the match between updates and orders.
    const QByteArray no = QByteArray::number(20261213000000LL + n);
    // A multiple of 100 from 100 to 20000, so the half and the quarter written below are exact:
    // 700 gives 350 and 175.
    const int qty = lots(rng) * 100;
    // For n = 5, key 0 holds 00005, key 10 A100005, key 501 09:15:15 and key 40 1048576, which is
    // 0x100000 in decimal; an n not divisible by 5 gets 128 there. Adding 10 keeps minutes and
    // seconds at two digits. Key 23 occurs twice with the same value, so the reader also meets a
    // repeated key.
    QByteArray line = "image|6|" + no + "|0|" +
                      QByteArray::number(n % 3000).rightJustified(5, '0') + "|10|A" +
                      QByteArray::number(100000 + n % 700) + "|11|" + QByteArray::number(n % 2) + "|13|U" +
                      QByteArray::number(n % 50) + "|4|" + QByteArray::number(qty) + "|3|" + PriceText(rng) +
                      "|5|" + QByteArray::number(status(rng)) + "|501|09:" + QByteArray::number(10 + n % 50) +
                      ":" + QByteArray::number(10 + n % 49) + "|25|client note|34|" +
                      QByteArray::number(qty / 2) + "|35|0|40|" + QByteArray::number(n % 5 == 0 ? 0x100000 : 0x80) +
                      "|489|1|42|" + PriceText(rng) + "|12|1|46|12|20|SEHK|78|B" + QByteArray::number(n % 90) +
                      "|44|0|43|0|74|REF" + QByteArray::number(n) + "|487|InvestorID=I" + QByteArray::number(n % 400) +
                      ",DLR=D7|502|TRADE|400|I|23|HKD|486|" + QByteArray::number(n) + "|23|HKD|463|U" +
                      QByteArray::number(n % 50) + "|442|0|122|" + QByteArray::number(qty / 4) + "|";
    return line;
}

QByteArray ExchImage(int n, std::mt19937 &rng)
{
    const QByteArray no = QByteArray::number(20261213000000LL + n);
    return "image|6|" + no + "|7|X" + no + "|0|" + QByteArray::number(n % 3000).rightJustified(5, '0') +
           "|10|A" + QByteArray::number(100000 + n % 700) + "|11|1|13|U1|4|4000|3|" + PriceText(rng) +
           "|5|2|33|09:31:02|34|2000|35|0|40|128|20|SEHK|44|0|43|0|502|TRADE|";
}

QByteArray OrderUpdate(int n, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> lots(1, 40);
    return "update|6|" + QByteArray::number(20261213000000LL + n) + "|5|2|34|" +
           QByteArray::number(lots(rng) * 100) + "|42|" + PriceText(rng) + "|122|" +
           QByteArray::number(lots(rng) * 100) + "|463|U7|";
}

struct Lines {
    std::vector<QByteArray> orders, exchOrders, updates;
    Lines()
    {
        // The fixed seed gives a build the same lines on each start. The three builders share rng,
        // so an extra draw in one shifts the random values of all that follow.
        std::mt19937 rng(7);
        for (int n = 0; n < 2000; ++n) {
            orders.push_back(OrderImage(n, rng));
            exchOrders.push_back(ExchImage(n, rng));
            updates.push_back(OrderUpdate(n, rng));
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
    // One iteration is one line, so the iteration count serves as the line count, and kIsRate has
    // the library divide it by the measured time. The report in main refers to this counter by
    // name.
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void Tokenize(benchmark::State &state, const std::vector<QByteArray> &lines)
{
    size_t i = 0;
    for (auto _ : state) {
        LineParser parser(lines[i], true, "|");
        QByteArrayView token;
        int n = 0;
        // Summing the lengths uses each token, so the compiler cannot drop the cutting as dead
        // work.
        while (parser.Next(token))
            n += int(token.size());
        benchmark::DoNotOptimize(n);
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
}

void BM_TokenizeOrderImages(benchmark::State &s) { Tokenize(s, TheLines().orders); }
void BM_TokenizeExchImages(benchmark::State &s) { Tokenize(s, TheLines().exchOrders); }
void BM_TokenizeOrderUpdates(benchmark::State &s) { Tokenize(s, TheLines().updates); }

void BM_CreateOrders(benchmark::State &state)
{
    const auto &lines = TheLines().orders;
    size_t i = 0;
    for (auto _ : state) {
        // The record is freed at the end of each pass, so the time covers building and destroying
        // it.
        auto order = TtolvOrder::CreateFromCommand(lines[i]);
        benchmark::DoNotOptimize(order.get());
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
}

void BM_CreateExchOrders(benchmark::State &state)
{
    const auto &lines = TheLines().exchOrders;
    size_t i = 0;
    for (auto _ : state) {
        auto order = TexchOrder::CreateFromCommand(lines[i]);
        benchmark::DoNotOptimize(order.get());
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
}

// Update lines merged into the orders they name through the records' shared
// line reader, as the order store merges pushed changes.
void BM_UpdateOrders(benchmark::State &state)
{
    const auto &lines = TheLines().updates;
    // One record per order line, in line order and before timing starts, so orders[i] and lines[i]
    // share an order number. The two sets must stay equally long, because i wraps on the updates
    // alone.
    std::vector<std::unique_ptr<TtolvOrder>> orders;
    for (const QByteArray &image : TheLines().orders)
        orders.push_back(TtolvOrder::CreateFromCommand(image));
    size_t i = 0;
    for (auto _ : state) {
        TtolvOrder &order = *orders[i];
        order.ApplyCommand(lines[i]);
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
}

BENCHMARK(BM_TokenizeOrderImages);
BENCHMARK(BM_CreateOrders);
BENCHMARK(BM_TokenizeExchImages);
BENCHMARK(BM_CreateExchOrders);
BENCHMARK(BM_TokenizeOrderUpdates);
BENCHMARK(BM_UpdateOrders);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchreport::Rate("order images read, M lines/s", "BM_CreateOrders", "lines/s", 1e6, ">= 1");
    // Cost per line is the inverse of lines/s: tokenizing at 3 M and reading at 2 M means a cost
    // of 1.5, within the limit of 2.
    benchreport::Ratio("cost of reading order images / tokenizing them", "BM_CreateOrders", "BM_TokenizeOrderImages", "lines/s", "<= 2", true);
    benchreport::Ratio("cost of reading exchange-order images / tokenizing them", "BM_CreateExchOrders", "BM_TokenizeExchImages", "lines/s", "<= 2", true);
    benchreport::Ratio("cost of applying order updates / tokenizing them", "BM_UpdateOrders", "BM_TokenizeOrderUpdates", "lines/s", "<= 2", true);
    return benchreport::Run(argc, argv);
}

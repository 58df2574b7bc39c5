// Price grids format every cell on each update: number and date text must
// stay cheap.
#include "bench/support/BenchReport.h"
#include "platform/DateTimeFormat.h"
#include "platform/NumberFormat.h"
#include "tolvlib/tolvPriceText.h"
#include "tolvlib/tolvTickSize.h"

#include <benchmark/benchmark.h>

namespace {

// Times the program's number, date and uptick functions one call at a time. Inputs that need
// building, such as patterns, strings and the tick ladder, are made before each timed loop, so
// only the call under test is measured, and DoNotOptimize keeps its unused result from being
// dropped. The number benchmarks cycle through a small fixed set of values, so no single magnitude
// decides the result.
const double kPrices[] = {0.001, 12.345, 99.5078125, 1234.5, 25.05, 2500000.0, 0.125, 87654.321};

void BM_FloatToStr(benchmark::State &state)
{
    // The index is never reset and the remainder picks the entry: with eight prices, the ninth
    // call has i = 8 and reads kPrices[0] again.
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::FloatToStr(kPrices[i++ % std::size(kPrices)]));
}
BENCHMARK(BM_FloatToStr);

void BM_FormatFloat(benchmark::State &state)
{
    const QString pattern = QStringLiteral("#,##0.000");
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::FormatFloat(pattern, kPrices[i++ % std::size(kPrices)]));
}
BENCHMARK(BM_FormatFloat);

void BM_myFormatfloat(benchmark::State &state)
{
    const QString texts[] = {"12.345", "1234.5", "2500000", "0.125"};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(myFormatfloat(texts[i++ % std::size(texts)], 3, false, false, false));
}
BENCHMARK(BM_myFormatfloat);

void BM_BondFormatPrice(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(BondFormatPrice(kPrices[i++ % std::size(kPrices)], 32, false));
}
BENCHMARK(BM_BondFormatPrice);

void BM_FormatDateTime(benchmark::State &state)
{
    // The last QTime argument is milliseconds, so this moment is 15:07:09.045, not 15:07:09.45.
    const QDateTime t(QDate(2009, 3, 14), QTime(15, 7, 9, 45));
    const QString pattern = QStringLiteral("hh:nn:ss.zzz");
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::FormatDateTime(pattern, t));
}
BENCHMARK(BM_FormatDateTime);

void BM_Uptick(benchmark::State &state)
{
    const tolvTickSize ladder(QByteArray("X|73|0.25,0.001,0.5,0.005,10,0.01,20,0.02,100,0.05|"));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ladder.uptick(kPrices[i++ % std::size(kPrices)], 3));
}
BENCHMARK(BM_Uptick);

} // namespace

int main(int argc, char **argv) { return benchreport::Run(argc, argv); }

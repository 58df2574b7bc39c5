// One drawing pass of each chart indicator over 100,000 bars (the
// correlation against a second store of that size), next to the bare
// enumeration of the same bars by the store: the ratio is what the
// indicator's own arithmetic costs. The aim is a pass under 20 ms.
#include "bench/support/BenchReport.h"
#include "tolvPlotvane/tolvPlotvane.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int BarCount = 100000;

// A deterministic random walk of daily bars.
std::unique_ptr<TStockData> MakeStore(std::uint32_t seed)
{
    auto store = std::make_unique<TStockData>();
    std::uint32_t state = seed;
    auto next = [&state] {
        // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus, so a seed
        // always yields the same bars. Dropping the low 8 bits leaves 24, hence a result from 0 up
        // to but not including 1. Seed 7 gives state 1025555898, then 4006077 / 16777216, about
        // 0.239.
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    double close = 100;
    for (int i = 0; i < BarCount; ++i) {
        const double open = close;
        // The step lies between -1 and 1: a draw of 0.239 moves the close from 100 to about 99.48.
        // The floor of 1.0 keeps prices positive.
        close = std::max(1.0, close + (next() - 0.5) * 2);
        const double high = std::max(open, close) + next();
        // Open and close never fall below 1.0, so the floor of 0.5 still leaves low at or under
        // both, as high is at or above both.
        const double low = std::max(0.5, std::min(open, close) - next());
        // Dates rise by one per bar, from 40000 to 139999, with no weekend gaps. First() and
        // Last() rely on this order.
        store->Add(40000.0 + i, high, low, open, close, 1000 + int(next() * 9000));
    }
    return store;
}

TStockData &Store()
{
    static const std::unique_ptr<TStockData> store = MakeStore(7);
    return *store;
}

TStockData &OtherStore()
{
    // Another seed than Store()'s, so the two series differ while their dates match bar for bar.
    static const std::unique_ptr<TStockData> store = MakeStore(11);
    return *store;
}

double First()
{
    return Store().Items().front().Date;
}

double Last()
{
    return Store().Items().back().Date;
}

void BM_BareEnumClose(benchmark::State &state)
{
    // Only its address is used, as the opaque pointer the enumeration takes; the callback ignores
    // it.
    int canvas = 0;
    double sink = 0;
    // The callback does next to nothing, so the time is that of the enumeration itself. Summing
    // into sink, which DoNotOptimize then reads, keeps the compiler from dropping the work.
    const TEnumCloseCallBack callback = [&sink](double, double close, int index, void *) {
        if (index > 0)
            sink += close;
    };
    for (auto _ : state) {
        Store().EnumClose(First(), Last(), callback, &canvas, 20);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_BareEnumClose)->Unit(benchmark::kMillisecond);

void BM_BareEnumRecord(benchmark::State &state)
{
    int canvas = 0;
    double sink = 0;
    const TEnumRecordCallBack callback = [&sink](double, double high, double low, double, double close, int,
                                                 int index, void *) {
        if (index > 0)
            sink += high - low + close;
    };
    for (auto _ : state) {
        Store().EnumRecord(First(), Last(), callback, &canvas, 20);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_BareEnumRecord)->Unit(benchmark::kMillisecond);

// One row per benchmark: param goes to SetParam() as text, and fullBar picks the baseline,
// BM_BareEnumRecord when true and BM_BareEnumClose when false.
struct Indicator {
    const char *name;
    TStockFunctionClass create;
    const char *param;
    bool fullBar;
};

// The reporter finds a benchmark by the start of its name, so no name here should be the beginning
// of another. The registered lambdas keep references to these rows, which therefore have to last
// as long as the program.
const Indicator Indicators[] = {
    {"MovingAverage", &CreateStockFunction<TMovingAverageFunction>, "20", false},
    {"RelativeStrength", &CreateStockFunction<TRelativeStrengthFunction>, "14", false},
    {"BollingersBand", &CreateStockFunction<TBollingersBandFunction>, "20,2", false},
    {"MACD", &CreateStockFunction<TMACDFunction>, "12,26,9", false},
    {"Momentum", &CreateStockFunction<TMomentumFunction>, "10", false},
    {"HistoricalVolatility", &CreateStockFunction<THistoricalVolatilityFunction>, "20", false},
    {"HistoricalCorrelation", &CreateStockFunction<THistoricalCorrelationFunction>, "OTHER,20", false},
    {"PriceRateOfChange", &CreateStockFunction<TPriceRateOfChangeFunction>, "12", false},
    {"DetrendedPriceOscillator", &CreateStockFunction<TDetrendedPriceOscillatorFunction>, "20", false},
    {"Stochastic", &CreateStockFunction<TStochasticFunction>, "14,3", true},
    {"DirectionalMovementIndex", &CreateStockFunction<TDirectionalMovementIndexFunction>, "14", true},
    {"ParabolicSAR", &CreateStockFunction<TParabolicSARFunction>, "2,20", true},
    {"OnBalanceVolume", &CreateStockFunction<TOnBalanceVolumeFunction>, "", true},
    {"KDJ", &CreateStockFunction<TKDJFunction>, "9,3,3", true},
    {"WilliamsPercentR", &CreateStockFunction<TWalliamsPercentRFunction>, "14", true},
    {"CommodityChannelIndex", &CreateStockFunction<TCommodityChannelIndexFunction>, "20", true},
    {"DirectionalMovementSystem", &CreateStockFunction<TDirectionalMovementSystemFunction>, "14", true},
    {"RangeIndicator", &CreateStockFunction<TRangeIndicatorFunction>, "14,3", true},
};

void DrawingPass(benchmark::State &state, const Indicator &indicator)
{
    std::unique_ptr<TStockFunction> f = indicator.create(&Store());
    f->SetParam(QString::fromLatin1(indicator.param));
    // Answers the second store whatever name is asked for, so the OTHER in the correlation's
    // parameter is never looked up.
    f->OnDataRequire = [](TStockFunction &, const QString &) { return &OtherStore(); };
    double sink = 0;
    std::int64_t values = 0;
    // Counts and sums instead of drawing, so no painting enters the measured time.
    f->OnFunctionValue = [&](double, double value, int, void *) {
        sink += value;
        ++values;
    };
    int canvas = 0;
    for (auto _ : state) {
        f->EnumFunctionValue(First(), Last(), &canvas);
        benchmark::DoNotOptimize(sink);
    }
    // The count runs over all iterations, so it is divided back to one pass: 900,000 values in 3
    // iterations are reported as 300,000.
    state.counters["values"] = double(values) / double(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    // Both stores are built on first use. Asking for them here keeps the building of 100,000 bars
    // out of the first benchmark that needs them.
    Store();
    OtherStore();
    for (const Indicator &indicator : Indicators) {
        const std::string name = std::string("BM_Draw") + indicator.name;
        benchmark::RegisterBenchmark(name.c_str(), [&indicator](benchmark::State &state) {
            DrawingPass(state, indicator);
        })->Unit(benchmark::kMillisecond);
        // Uses the same name as the registration, since the ratio is looked up by it after the
        // run. A pass of 6 ms against a bare enumeration of 2 ms prints 3.000.
        benchreport::Ratio(std::string(indicator.name) + " pass / bare enumeration", name,
                           indicator.fullBar ? "BM_BareEnumRecord" : "BM_BareEnumClose", "ms",
                           "pass < 20 ms");
    }
    return benchreport::Run(argc, argv);
}

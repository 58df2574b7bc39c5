// Indicator parameter texts, as the saved chart settings hand them over. Any
// text makes any indicator either draw nothing or draw finite values with
// all of its value sets per bar, the same on every pass, over bars with a
// gap, a flat stretch and a zero close.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvPlotvane/tolvPlotvane.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

TStockData &Store(int seed)
{
    // One slot per seed, so seed must be 0 or 1. Each store is filled on first use and kept for
    // later runs.
    static std::unique_ptr<TStockData> stores[2];
    std::unique_ptr<TStockData> &store = stores[seed];
    if (!store) {
        store = std::make_unique<TStockData>();
        for (int i = 0; i < 40; ++i) {
            // Bars 12 to 17 are flat at 12.25 and bar 25 closes at 0. The rest repeat every 7 +
            // seed bars, so the two stores drift out of step: bar 8 closes at 10.4 for seed 0 and
            // at 11 for seed 1.
            const double close = i == 25 ? 0 : (i >= 12 && i < 18 ? 12.25 : 10 + (i % (7 + seed)) * 0.4 + seed);
            // Dates skip four extra days from bar 20 on: bar 19 is 46019, bar 20 is 46024.
            store->Add(46000.0 + i + (i >= 20 ? 4 : 0), close + 0.3, close - 0.2, close, close,
                       100 + i);
        }
    }
    return *store;
}

// The entry point picks from this table with % 18, its exact length; change both together, or a
// new entry is never chosen or a removed one is read past the end.
const TStockFunctionClass Classes[] = {
    &CreateStockFunction<TMovingAverageFunction>,          &CreateStockFunction<TRelativeStrengthFunction>,
    &CreateStockFunction<TBollingersBandFunction>,         &CreateStockFunction<TMACDFunction>,
    &CreateStockFunction<TMomentumFunction>,               &CreateStockFunction<THistoricalVolatilityFunction>,
    &CreateStockFunction<THistoricalCorrelationFunction>,  &CreateStockFunction<TPriceRateOfChangeFunction>,
    &CreateStockFunction<TDetrendedPriceOscillatorFunction>, &CreateStockFunction<TStochasticFunction>,
    &CreateStockFunction<TDirectionalMovementIndexFunction>, &CreateStockFunction<TParabolicSARFunction>,
    &CreateStockFunction<TOnBalanceVolumeFunction>,        &CreateStockFunction<TKDJFunction>,
    &CreateStockFunction<TWalliamsPercentRFunction>,       &CreateStockFunction<TCommodityChannelIndexFunction>,
    &CreateStockFunction<TDirectionalMovementSystemFunction>, &CreateStockFunction<TRangeIndicatorFunction>,
};

struct Value {
    double d, value;
    int index;
};

std::vector<Value> Pass(TStockFunction &f, double start, double end)
{
    std::vector<Value> out;
    // Only the address is used, as a non-null canvas pointer that the callback ignores.
    int canvas = 0;
    f.OnFunctionValue = [&](double d, double value, int index, void *) { out.push_back({d, value, index}); };
    f.EnumFunctionValue(start, end, &canvas);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t choice = fuzz::TakeByte(data, size);
    const uint8_t period = fuzz::TakeByte(data, size);
    TStockData &store = Store(0);
    auto f = Classes[choice % 18](&store);
    // Whatever name a function asks for, it gets the second store.
    f->OnDataRequire = [](TStockFunction &, const QString &) { return &Store(1); };
    f->SetParam(QString::fromUtf8(fuzz::Bytes(data, size)));

    const auto &items = store.Items();
    // The modulo keeps the start within the 40 bars: a period byte of 45 starts at bar 5. Byte 39
    // makes start and end the same bar.
    const double start = items[size_t(period % 40)].Date, end = items.back().Date;
    double max = 0, min = 0;
    f->GetFunctionRange(start, end, max, min);
    FUZZ_CHECK(std::isfinite(max) && std::isfinite(min) && min <= max);

    const std::vector<Value> first = Pass(*f, start, end);
    const size_t sets = size_t(f->GetValueSetCount());
    FUZZ_CHECK(first.size() % sets == 0);
    for (size_t i = 0; i < first.size(); ++i) {
        FUZZ_CHECK(std::isfinite(first[i].value));
        FUZZ_CHECK(first[i].index >= 1);
        // Values come in groups of one per set, and a group must share one index. With 3 sets,
        // value 4 is compared with value 3, the first of its group.
        FUZZ_CHECK(first[i].index == first[i - i % sets].index);
    }
    const std::vector<Value> second = Pass(*f, start, end);
    FUZZ_CHECK(second.size() == first.size());
    for (size_t i = 0; i < first.size(); ++i)
        FUZZ_CHECK(second[i].value == first[i].value && second[i].index == first[i].index);
    return 0;
}

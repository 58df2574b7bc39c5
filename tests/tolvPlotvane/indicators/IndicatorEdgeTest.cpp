// The indicators' edge cases: warm-up at the start of the data, the lengths
// the settings string may hand over, and the places where a formula differs
// from the textbook on purpose.
#include "tests/tolvPlotvane/indicators/IndicatorFixture.h"
#include "tolvPlotvane/tolvPlotvane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace plotvane_test;

namespace {

// Keeps the values in the order of delivery and drops index and date. For an indicator with
// several curves the values are interleaved bar by bar: all curves of one bar, then those of the
// next.
std::vector<double> Values(const std::vector<Delivered> &got)
{
    std::vector<double> v;
    for (const Delivered &d : got)
        v.push_back(d.value);
    return v;
}

// Closes that go up and down, never flat, never 0.
std::vector<double> Wavy(int count)
{
    // The series begins 10, 10.45, 10.9, 9.25: two short cycles on a slow rise, so most windows
    // hold gains as well as losses.
    std::vector<double> closes;
    for (int i = 0; i < count; ++i)
        closes.push_back(10 + (i % 3) * 0.7 - (i % 5) * 0.3 + i * 0.05);
    return closes;
}

TEST(ClosingPriceIndicators, MovingAverageAveragesWhatThereIsAtTheStartOfTheData)
{
    auto store = CloseStore({1, 2, 3, 4, 5, 6, 7, 8});
    TMovingAverageFunction ma(store.get());
    ma.SetParam(QStringLiteral("5"));
    // Absolute indexes count from 0, so the drawing starts at the third bar. The bars before it
    // still count: the first value is the mean of 1, 2 and 3, and the full length of five is
    // reached at the third value.
    const auto got = Draw(ma, store->DateByAbsIndex(2), store->DateByAbsIndex(7));
    EXPECT_EQ(Values(got), (std::vector<double>{2, 2.5, 3, 4, 5, 6}));
    // The delivered index counts from 1 at the first drawn bar, not from the start of the store.
    EXPECT_EQ(got.front().index, 1);
}

TEST(ClosingPriceIndicators, RelativeStrengthNeedsFifteenEarlierBarsForAValueAtTheFirstBar)
{
    auto store = CloseStore(Wavy(40));
    TRelativeStrengthFunction rsi(store.get());
    rsi.SetParam(QStringLiteral("14"));
    const double end = store->DateByAbsIndex(39);
    // Absolute index 15 has bars 0 to 14 before it, just enough for a value at the first drawn
    // bar.
    const auto with15 = Draw(rsi, store->DateByAbsIndex(15), end);
    ASSERT_FALSE(with15.empty());
    EXPECT_EQ(with15.front().index, 1);
    const auto with14 = Draw(rsi, store->DateByAbsIndex(14), end);
    ASSERT_FALSE(with14.empty());
    // With one earlier bar fewer, the first drawn bar gets no value. In both cases the first value
    // belongs to absolute bar 15.
    EXPECT_EQ(with14.front().index, 2);
    for (const Delivered &d : with15) {
        // Strictly between the limits, as the wavy closes give both gains and losses to compare.
        EXPECT_GT(d.value, 0);
        EXPECT_LT(d.value, 100);
    }

    EXPECT_TRUE(rsi.GetIsTickOverride());
    // The indicator supplies its own axis marks, at 30 and 70, in place of marks derived from the
    // data.
    ASSERT_EQ(rsi.GetTickCount(), 2);
    EXPECT_EQ(rsi.GetTicks(0), 30);
    EXPECT_EQ(rsi.GetTicks(1), 70);
}

TEST(ClosingPriceIndicators, MacdNeedsTwentySixBarsAndDrawsItsDifferenceAsBars)
{
    // Names and drawing styles do not depend on data, so no store is needed.
    TMACDFunction probe(nullptr);
    ASSERT_EQ(probe.GetValueSetCount(), 3);
    EXPECT_EQ(probe.GetCurveName(0), QStringLiteral("MACD1"));
    EXPECT_EQ(probe.GetCurveName(1), QStringLiteral("MACD2"));
    EXPECT_EQ(probe.GetCurveName(2), QStringLiteral("DIFF"));
    EXPECT_EQ(probe.GetDrawingConvention(0), dcLine);
    EXPECT_EQ(probe.GetDrawingConvention(1), dcLine);
    EXPECT_EQ(probe.GetDrawingConvention(2), dcBar);

    // One bar fewer than the slow length of 26, so not even the seed of the slow average can be
    // formed.
    auto short25 = CloseStore(Wavy(25));
    TMACDFunction macd(short25.get());
    macd.SetParam(QStringLiteral("12,26,9"));
    EXPECT_TRUE(DrawAll(macd, *short25).empty());

    // The 26th close seeds both averages; the 27th is the first with values.
    auto store27 = CloseStore(Wavy(27));
    TMACDFunction macd27(store27.get());
    macd27.SetParam(QStringLiteral("12,26,9"));
    const auto got = DrawAll(macd27, *store27);
    // Three values, one for each curve, and all of them for bar 27.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].index, 27);
    // One difference in the signal window: the signal is that difference.
    EXPECT_DOUBLE_EQ(got[1].value, got[0].value);
    // DIFF is the first curve less the signal, and the two are equal here.
    EXPECT_DOUBLE_EQ(got[2].value, 0);
}

TEST(ClosingPriceIndicators, DetrendedOscillatorOfTwentyShiftsByEleven)
{
    auto store = CloseStore(Wavy(60));
    TDetrendedPriceOscillatorFunction dpo(store.get());
    dpo.SetParam(QStringLiteral("20"));
    // Half the length plus one: 20 / 2 + 1 = 11.
    EXPECT_EQ(dpo.Shift(), 11);
    const auto got = Draw(dpo, store->DateByAbsIndex(30), store->DateByAbsIndex(59));
    // Each value is drawn eleven bars before the bar that completes it, so the last eleven of the
    // 30 drawn bars have none.
    ASSERT_EQ(got.size(), 30u - 11u);
    EXPECT_EQ(got.front().index, 1);
    // Computed at the twelfth bar of the period, for the first.
    EXPECT_EQ(got.front().date, store->DateByAbsIndex(41));
    // The close eleven bars back less the mean of the last twenty.
    const auto &items = store->Items();
    double mean = 0;
    // The twenty closes end at bar 41, where the value is computed. The close compared with their
    // mean is eleven bars back, 41 - 11 = 30.
    for (int i = 22; i <= 41; ++i)
        mean += items[size_t(i)].Close;
    EXPECT_NEAR(got.front().value, items[30].Close - mean / 20, 1e-12);
}

TEST(ClosingPriceIndicators, VolatilityAnnualisesForTheBarInterval)
{
    const std::vector<double> closes = Wavy(30);
    auto daily = CloseStore(closes);
    // The same closes, five minutes apart: 1 / 288 of a day. Only the spacing differs, so the
    // ratio of the results shows the annual factor alone.
    auto fiveMinute = CloseStore(closes, 1.0 / 288);
    THistoricalVolatilityFunction dv(daily.get()), mv(fiveMinute.get());
    dv.SetParam(QStringLiteral("10"));
    mv.SetParam(QStringLiteral("10"));
    const auto d = DrawAll(dv, *daily);
    const auto m = DrawAll(mv, *fiveMinute);
    ASSERT_EQ(d.size(), m.size());
    ASSERT_FALSE(d.empty());
    // A day holds 288 five-minute bars, and volatility grows with the square root of the number of
    // periods.
    for (size_t i = 0; i < d.size(); ++i)
        EXPECT_NEAR(m[i].value / d[i].value, std::sqrt(288.0), 1e-6);

    // Daily: sqrt(252) with the chart's own variance of the log changes (the
    // first bar of a pass has no previous close and counts as no change).
    std::vector<double> changes = {0};
    // Nine real changes follow the leading 0, which makes ten entries for the length of 10.
    for (size_t i = 1; i < 10; ++i)
        changes.push_back(std::log(closes[i] / closes[i - 1]));
    const double s = std::accumulate(changes.begin(), changes.end(), 0.0);
    double q = 0;
    for (double x : changes)
        q += x * x;
    // With n = 10 the divisors are n - 2 = 8 and (n - 2)(n - 1) = 72, where the usual sample
    // variance has 9 and 90. A change to the textbook form would fail here.
    const double var = q / 8 - s * s / (8 * 9);
    EXPECT_EQ(d[7].index, 10);
    EXPECT_NEAR(d[7].value, std::sqrt(252.0) * std::sqrt(var) * 100, 1e-9);

    EXPECT_TRUE(dv.GetIsLabelFormatOverride());
    EXPECT_EQ(dv.FormatValue(12.5), QStringLiteral("12.50"));
    // Formatting must also work without a store.
    THistoricalVolatilityFunction unbound(nullptr);
    EXPECT_EQ(unbound.FormatValue(3.25), QStringLiteral("3.25"));
}

TEST(ClosingPriceIndicators, CorrelationWithoutDateMatchesKeepsTheOtherReturnsAtZero)
{
    auto own = CloseStore(Wavy(20));
    // The other symbol's bars fall at noon: never on one of our dates.
    std::vector<Bar> bars;
    for (int i = 0; i < 20; ++i)
        bars.push_back({own->DateByAbsIndex(i) + 0.5, 0, 0, 0, 20.0 + i, 100});
    // Shifted by half a day, so an exact match on the date never succeeds and only the rule for
    // the last earlier close applies.
    auto other = StoreOf(bars);

    THistoricalCorrelationFunction cor(own.get());
    // The parameter names the other symbol first and then the length.
    cor.SetParam(QStringLiteral("OTHER,5"));
    EXPECT_TRUE(DrawAll(cor, *own).empty()) << "no second store without the event";
    cor.OnDataRequire = [](TStockFunction &, const QString &) -> TStockData * { return nullptr; };
    EXPECT_TRUE(DrawAll(cor, *own).empty()) << "no second store for the symbol";

    QString asked;
    // The indicator asks for the second store by symbol and passes itself as the sender, so one
    // handler can serve several indicators.
    cor.OnDataRequire = [&](TStockFunction &sender, const QString &symbol) {
        EXPECT_EQ(&sender, &cor);
        asked = symbol;
        return other.get();
    };
    const auto got = DrawAll(cor, *own);
    EXPECT_EQ(asked, QStringLiteral("OTHER"));
    // The first bar of the store has nothing to correlate with; the others
    // give the last value, 0, as the other side never moves.
    ASSERT_EQ(got.size(), 19u);
    EXPECT_EQ(got.front().index, 2);
    for (const Delivered &d : got)
        EXPECT_EQ(d.value, 0);
    const auto &records = cor.Records();
    // Each bar has a record, including the first one, which delivers no value.
    ASSERT_EQ(records.size(), 20u);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Return2, 0);
        // The other symbol's last close at or before the record: the noon
        // bar of the day before (none for the first record).
        EXPECT_EQ(records[i].Close2, i == 0 ? 0.0 : 20.0 + double(i) - 1);
    }
}

TEST(FullBarIndicators, StochasticLowestLowIsZeroUntilTheWindowFills)
{
    // The fields of a bar are date, high, low, open, close and volume.
    auto store = StoreOf({{1, 11, 9, 10, 10, 100}, {2, 12, 10, 11, 11, 100}, {3, 12.5, 10.5, 11, 12, 100}});
    TStochasticFunction st(store.get());
    st.SetParam(QStringLiteral("5,3"));
    EXPECT_EQ(st.GetCurveName(0), QStringLiteral("%K"));
    EXPECT_EQ(st.GetCurveName(1), QStringLiteral("%D"));
    const auto got = DrawAll(st, *store);
    ASSERT_EQ(got.size(), 6u);
    // With a length of 5 and only one bar, the lowest low counts as 0 and not as the bar's 9, so
    // %K is (10 - 0) / (11 - 0). The later bars follow the same rule: 11 / 12 and 12 / 12.5.
    EXPECT_DOUBLE_EQ(got[0].value, 10.0 / 11 * 100);
    // %D divides by its full length of 3 from the start, so the first value is a third of %K and
    // not equal to it.
    EXPECT_DOUBLE_EQ(got[1].value, got[0].value / 3);
    EXPECT_DOUBLE_EQ(got[2].value, 11.0 / 12 * 100);
    EXPECT_DOUBLE_EQ(got[4].value, 12.0 / 12.5 * 100);
}

TEST(FullBarIndicators, KdjLineFallsBelowKWhileTheRawValueRises)
{
    std::vector<Bar> bars;
    // Each bar lies one point above the last and closes near its high, which keeps the raw value
    // rising during warm-up.
    for (int i = 0; i < 12; ++i)
        bars.push_back({double(i + 1), 11.0 + i, 9.0 + i, 10.0 + i, 10.8 + i, 100});
    auto store = StoreOf(bars);
    TKDJFunction kdj(store.get());
    // A single item sets only the length; both smoothings keep their default of 3.
    kdj.SetParam(QStringLiteral("5"));
    EXPECT_EQ(kdj.KSmoothing(), 3);
    EXPECT_EQ(kdj.DSmoothing(), 3);
    const auto got = DrawAll(kdj, *store);
    ASSERT_EQ(got.size(), 36u);
    for (size_t i = 0; i < got.size(); i += 3) {
        const double k = got[i].value, d = got[i + 1].value, j = got[i + 2].value;
        // The more common form is 3K - 2D; this one swaps the two lines. As J - K = 3(D - K), J
        // lies below K whenever K is above D.
        EXPECT_DOUBLE_EQ(j, 3 * d - 2 * k);
        EXPECT_GT(k, d);
        EXPECT_LT(j, k);
    }
}

TEST(FullBarIndicators, ParabolicSarAcceleratesToItsMaximumAndResetsOnReversal)
{
    std::vector<Bar> bars;
    // Fifteen rising bars, with highs from 10 to 24, keep the indicator long. The two bars added
    // after them force the reversal.
    for (int i = 0; i < 15; ++i)
        bars.push_back({double(i + 1), 10.0 + i, 9.0 + i, 9.5 + i, 9.5 + i, 100});
    bars.push_back({16, 24.5, 15, 20, 16, 100});
    bars.push_back({17, 16, 14.5, 15.5, 15, 100});
    auto store = StoreOf(bars);
    TParabolicSARFunction sar(store.get());
    // Step and maximum are given in percent, so 2 and 20 become 0.02 and 0.20.
    sar.SetParam(QStringLiteral("2,20"));
    EXPECT_DOUBLE_EQ(sar.Step(), 0.02);
    EXPECT_DOUBLE_EQ(sar.Maximum(), 0.20);
    EXPECT_EQ(sar.GetDrawingConvention(0), dcDot);
    const std::vector<double> v = Values(DrawAll(sar, *store));
    ASSERT_EQ(v.size(), 17u);
    EXPECT_EQ(v[0], 9); // the first bar's low
    // While long the extreme is the previous bar's high; the step grows by
    // 0.02 per new high up to 0.20.
    for (size_t k = 1; k < 15; ++k) {
        // Solves the update for the step: SAR = previous + a * (extreme - previous). At k = 1 the
        // extreme is 10 and the SAR moves from 9 to 9.02, so a is 0.02. The limit of 0.20 is
        // reached at k = 10.
        const double a = (v[k] - v[k - 1]) / (bars[k - 1].high - v[k - 1]);
        EXPECT_NEAR(a, std::min(0.20, 0.02 * double(k)), 1e-9) << k;
    }
    // The low of the 16th bar crosses: the SAR jumps to the highest high.
    EXPECT_EQ(v[15], 24);
    // Short from there, with the step back at 0.02 towards the new low.
    EXPECT_NEAR((v[16] - v[15]) / (15 - v[15]), 0.02, 1e-12);
}

TEST(FullBarIndicators, OnBalanceVolumeIgnoresCloseChangesWithinAMillionth)
{
    auto store = StoreOf({{1, 0, 0, 0, 10, 100},
                          {2, 0, 0, 0, 10.0000005, 200},
                          {3, 0, 0, 0, 10.0000005, 300},
                          {4, 0, 0, 0, 11, 400},
                          {5, 0, 0, 0, 10, 500}});
    TOnBalanceVolumeFunction obv(store.get());
    obv.SetParam(QStringLiteral("ignored"));
    // The first bar brings its own volume of 100. The next close differs by 0.0000005 and the
    // third not at all, so nothing is added. The rise to 11 adds 400, and the fall to 10 takes 500
    // away, leaving 0.
    EXPECT_EQ(Values(DrawAll(obv, *store)), (std::vector<double>{100, 100, 100, 500, 0}));
}

// With all prices equal, the high-low range and the mean deviation are both 0. These are the
// divisors of the two formulas, so no value may be delivered.
TEST(FullBarIndicators, FlatBarsGiveNoWilliamsRAndNoCci)
{
    std::vector<Bar> bars;
    for (int i = 0; i < 6; ++i)
        bars.push_back({double(i + 1), 12.25, 12.25, 12.25, 12.25, 100});
    auto store = StoreOf(bars);
    TWalliamsPercentRFunction wr(store.get());
    wr.SetParam(QStringLiteral("5"));
    TCommodityChannelIndexFunction cci(store.get());
    cci.SetParam(QStringLiteral("5"));
    EXPECT_TRUE(DrawAll(wr, *store).empty());
    EXPECT_TRUE(DrawAll(cci, *store).empty());
}

TEST(FullBarIndicators, DirectionalMovementComparesPastABarWithoutTrueRange)
{
    const Bar x{3, 11, 10, 10, 10.5, 100}, y{4, 11.5, 10.5, 10.5, 11, 100}, z{5, 11.2, 10.1, 11, 10.4, 100};
    // Bar 2 repeats the prices of bar 1 and so has a true range of 0. The second store is the same
    // without it.
    auto withFlat = StoreOf({{1, 10, 10, 10, 10, 100}, {2, 10, 10, 10, 10, 100}, x, y, z});
    auto without = StoreOf({{1, 10, 10, 10, 10, 100}, x, y, z});
    for (const QString &name : {QStringLiteral("TDirectionalMovementIndexFunction"),
                               QStringLiteral("TDirectionalMovementSystemFunction")}) {
        auto a = CreateByName(name, withFlat.get());
        auto b = CreateByName(name, without.get());
        a->SetParam(QStringLiteral("3"));
        b->SetParam(QStringLiteral("3"));
        const auto ga = DrawAll(*a, *withFlat), gb = DrawAll(*b, *without);
        ASSERT_FALSE(ga.empty());
        ASSERT_EQ(ga.size(), gb.size()) << name.toStdString();
        // The extra bar moves the first value along by one position but must not change any value,
        // so the lists are compared exactly.
        EXPECT_EQ(ga.front().index, gb.front().index + 1);
        EXPECT_EQ(Values(ga), Values(gb)) << name.toStdString();
    }
    TDirectionalMovementIndexFunction dmi(nullptr);
    EXPECT_EQ(dmi.GetCurveName(0), QStringLiteral("+DI"));
    EXPECT_EQ(dmi.GetCurveName(1), QStringLiteral("-DI"));
    EXPECT_EQ(dmi.GetCurveName(2), QStringLiteral("ADX"));
    // An index past the last curve gives an empty name.
    EXPECT_EQ(dmi.GetCurveName(3), QString());
}

TEST(FullBarIndicators, RangeIndicatorSeedsFromTheBarsBeforeIt)
{
    auto store = CloseStore(Wavy(10));
    TRangeIndicatorFunction ri(store.get());
    ri.SetParam(QStringLiteral("5,3"));
    // Drawn from the store's first bar: nothing earlier to seed from, so the
    // first value comes with the second bar (the first bar's stochastic, 0).
    const auto got = DrawAll(ri, *store);
    // Ten bars give nine values, as the first bar only supplies the seed.
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got.front().index, 2);
    EXPECT_EQ(got.front().value, 0);
}

// Texts the settings string may hand to each indicator that give it no
// usable length: nothing is drawn, nothing divides by zero.
struct BadParam {
    // The class is given by name, so one loop can create each indicator through CreateByName.
    const char *className;
    std::vector<const char *> params;
};

TEST(IndicatorParameters, LengthsOfZeroOrBelowAndMalformedItemsDrawNothing)
{
    const std::vector<BadParam> cases = {
        {"TMovingAverageFunction", {"0", "-3", "abc", "", "5,3"}},
        {"TRelativeStrengthFunction", {"0", "-1", "x"}},
        {"TBollingersBandFunction", {"0,2", "-5,2", "x,2", "5"}},
        {"TMACDFunction", {"0,26,9", "12,0,9", "12,26,0", "12,26,-9", "a,b,c", "12,26"}},
        {"TMomentumFunction", {"0", "-2", "?"}},
        {"THistoricalVolatilityFunction", {"0", "-2", "1.5"}},
        {"THistoricalCorrelationFunction", {"OTHER,0", "OTHER,-1", "OTHER,z", "OTHER"}},
        {"TPriceRateOfChangeFunction", {"0", "-4"}},
        {"TDetrendedPriceOscillatorFunction", {"0", "-20"}},
        {"TStochasticFunction", {"0,3", "5,0", "-5,3", "5", "5,3,3"}},
        {"TDirectionalMovementIndexFunction", {"0", "-14"}},
        {"TKDJFunction", {"0", "9,0,3", "9,3,0", "9,3"}},
        {"TWalliamsPercentRFunction", {"0", "-14"}},
        {"TCommodityChannelIndexFunction", {"0", "-14"}},
        {"TDirectionalMovementSystemFunction", {"0", "-14"}},
        {"TRangeIndicatorFunction", {"0,3", "5,0", "5,-1", "5,-2", "5"}},
    };
    auto store = StoreFromCsv(QStringLiteral("bars.csv"));
    for (const BadParam &c : cases) {
        for (const char *param : c.params) {
            auto f = CreateByName(QString::fromLatin1(c.className), store.get());
            ASSERT_TRUE(f) << c.className;
            // Set for each class, though it matters for the correlation: without a second store it
            // would draw nothing for that reason, and its bad lengths would go untested.
            f->OnDataRequire = [&](TStockFunction &, const QString &) { return store.get(); };
            f->SetParam(QString::fromLatin1(param));
            // The text is kept as given, even when no usable length comes out of it.
            EXPECT_EQ(f->Param(), QString::fromLatin1(param));
            EXPECT_TRUE(DrawAll(*f, *store).empty()) << c.className << " \"" << param << "\"";
            double max = 0, min = 0;
            // The results are not checked. The call only has to return, as the range is computed
            // on a path separate from drawing.
            f->GetFunctionRange(store->Items().front().Date, store->Items().back().Date, max, min);
        }
    }
}

TEST(IndicatorParameters, HugeLengthsNeitherOverflowNorExhaustMemory)
{
    auto store = StoreFromCsv(QStringLiteral("bars.csv"));
    const char *const classes[] = {"TMovingAverageFunction", "TRelativeStrengthFunction",
                                   "TMomentumFunction", "THistoricalVolatilityFunction",
                                   "TPriceRateOfChangeFunction", "TDetrendedPriceOscillatorFunction",
                                   "TDirectionalMovementIndexFunction", "TWalliamsPercentRFunction",
                                   "TCommodityChannelIndexFunction", "TDirectionalMovementSystemFunction",
                                   "TKDJFunction"};
    for (const char *name : classes) {
        auto f = CreateByName(QString::fromLatin1(name), store.get());
        // The largest 32-bit int: adding 1 to it or doubling it would overflow, and a buffer of
        // that length would use up the memory.
        f->SetParam(QStringLiteral("2147483647"));
        // There is nothing to compare; the test passes if the drawing comes back.
        DrawAll(*f, *store);
    }
    // These take several items, so the large length has to be placed within a valid list to get
    // past the item count.
    const std::pair<const char *, const char *> multi[] = {
        {"TBollingersBandFunction", "2147483647,2"},  {"TMACDFunction", "2147483647,2147483647,2147483647"},
        {"TStochasticFunction", "2147483647,2147483647"}, {"TRangeIndicatorFunction", "2147483647,2147483647"},
        {"THistoricalCorrelationFunction", "OTHER,2147483647"}};
    for (const auto &[name, param] : multi) {
        auto f = CreateByName(QString::fromLatin1(name), store.get());
        f->OnDataRequire = [&](TStockFunction &, const QString &) { return store.get(); };
        f->SetParam(QString::fromLatin1(param));
        DrawAll(*f, *store);
    }
    // A moving average longer than the data averages every close so far.
    TMovingAverageFunction ma(store.get());
    ma.SetParam(QStringLiteral("2147483647"));
    const auto got = DrawAll(ma, *store);
    // One value for each of the 32 bars in the file, as the average does not wait for its window
    // to fill.
    ASSERT_EQ(got.size(), 32u);
    EXPECT_DOUBLE_EQ(got[1].value, 10.0);
}

TEST(IndicatorParameters, AWrongNumberOfItemsKeepsThePreviousParameters)
{
    TMACDFunction macd(nullptr);
    macd.SetParam(QStringLiteral("12,26,9"));
    // Two items where three are needed: the lengths stay at 12, 26 and 9, but Param returns the
    // new text. The text and the numbers in use can therefore differ.
    macd.SetParam(QStringLiteral("5,6"));
    EXPECT_EQ(macd.Fast(), 12);
    EXPECT_EQ(macd.Slow(), 26);
    EXPECT_EQ(macd.Signal(), 9);
    EXPECT_EQ(macd.Param(), QStringLiteral("5,6"));

    TStochasticFunction st(nullptr);
    // A space separates items just as a comma does.
    st.SetParam(QStringLiteral("14 3"));
    st.SetParam(QStringLiteral("1,2,3"));
    EXPECT_EQ(st.KLength(), 14);
    EXPECT_EQ(st.DLength(), 3);

    TKDJFunction kdj(nullptr);
    kdj.SetParam(QStringLiteral("9,4,5"));
    // Either one item or three are accepted here, so two leave all three numbers as they were.
    kdj.SetParam(QStringLiteral("7,2"));
    EXPECT_EQ(kdj.Length(), 9);
    EXPECT_EQ(kdj.KSmoothing(), 4);
    EXPECT_EQ(kdj.DSmoothing(), 5);

    TBollingersBandFunction bb(nullptr);
    // A third item is ignored and does not cause the list to be refused, unlike the extra item
    // given to the stochastic above.
    bb.SetParam(QStringLiteral("20,2,99"));
    EXPECT_EQ(bb.Length(), 20);
    EXPECT_EQ(bb.Width(), 2);
    EXPECT_EQ(bb.GetValueSetCount(), 2);
    EXPECT_FALSE(bb.GetIsAreaFunction());
}

} // namespace

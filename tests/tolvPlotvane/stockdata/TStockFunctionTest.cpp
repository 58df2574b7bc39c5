// The indicator framework through a small indicator of its own: a moving
// average with a second curve, the value window, range and drawing passes,
// parameter texts and bars skipped for failed arithmetic.
#include "platform/DateTimeFormat.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvPlotvane/TStockFunction.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The fixture's store holds days 0 to 9, so an index such as 40 gives a period without bars.
double StockFunctionD(int i)
{
    return platform::DateTimeToDouble(QDateTime(QDate(2026, 1, 5), QTime(0, 0))) + i;
}

// Average of the last N closes, and close / (close - Skip): a bar whose close
// equals Skip divides by zero and is skipped whole.
class TAverageFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    // The number of closes averaged; it also sets the window size and, less one, the warm-up bars.
    int N = 3;
    // With closes of 10 and more, the default gives a divisor of close + 1, so no bar is skipped
    // until a parameter says so.
    double Skip = -1;

    // Must match the number of values handed to DeliverValues for each bar and the names
    // GetCurveName gives.
    int GetValueSetCount() const override { return 2; }
    QString GetCurveName(int index) const override { return index == 0 ? QStringLiteral("MA") : QStringLiteral("R"); }
    void SetParam(const QString &param) override
    {
        // The base class stores the text first, so Param() returns it even when its items are not
        // usable below.
        TStockFunction::SetParam(param);
        // The number of items decides: one sets N, two set N and Skip, any other count changes
        // neither.
        const QStringList items = SplitParam(param);
        if (items.size() == 1) {
            TryParamInt(items[0], N);
        } else if (items.size() == 2) {
            TryParamInt(items[0], N);
            TryParamDouble(items[1], Skip);
        }
    }
    void EnumFunctionValue(double startDate, double endDate, void *custom) override
    {
        // Both calls come before the enumeration: the window needs room for N closes, and values
        // left from an earlier pass would enter the first averages and make repeated passes
        // differ.
        SetBufferSize(N);
        ResetArray();
        // N - 1 warm-up bars fill the window, so the period's first bar already has an average.
        // With N = 3 and a start on day 4, days 2 and 3 come first.
        StockData()->EnumClose(startDate, endDate,
                               [this](double d, double close, int index, void *c) { onClose(d, close, index, c); },
                               custom, N - 1);
    }

private:
    void onClose(double d, double close, int index, void *custom)
    {
        double ratio = 0;
        // The division precedes PushValue, so a bar that fails is absent from later averages as
        // well.
        if (!TryDivide(close, close - Skip, ratio))
            return; // the bar leaves no trace in the window either
        PushValue(close);
        // Warm-up bars normally end here: they fill the window but do not complete it. The same
        // holds for a period's first bars when the list has too few before them.
        if (FilledCount() < N)
            return;
        double sum = 0;
        for (int i = 0; i < FilledCount(); ++i)
            sum += GetBufferValue(i);
        // The order in the list is the order of the curves, and both values share the bar's date
        // and index.
        DeliverValues(d, index, custom, {sum / N, ratio});
    }
};

struct Value {
    double d;
    double v;
    int index;
    // Compares doubles exactly, so two whole passes can be tested for identical results.
    bool operator==(const Value &) const = default;
};

// Runs one drawing pass with a callback of its own. The address of the local canvas serves as a
// token to check that the custom pointer arrives unchanged.
std::vector<Value> draw(TStockFunction &f, double from, double to)
{
    std::vector<Value> out;
    int canvas = 0;
    f.OnFunctionValue = [&](double d, double v, int i, void *c) {
        EXPECT_EQ(c, &canvas);
        out.push_back({d, v, i});
    };
    f.EnumFunctionValue(from, to, &canvas);
    // The callback refers to locals of this function, so it must be unbound before they go out of
    // scope; a later pass would otherwise write into them.
    f.OnFunctionValue = nullptr;
    return out;
}

class StockFunction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Zero high, low and open take the close, so the closes 10 to 19 are all that matters.
        for (int i = 0; i < 10; ++i)
            store.Add(StockFunctionD(i), 0, 0, 0, 10 + i, 1);
    }
    TStockData store;
};

TEST_F(StockFunction, BaseBehaviourOfAnIndicator)
{
    TAverageFunction f(&store);
    EXPECT_EQ(f.StockData(), &store);
    EXPECT_FALSE(f.GetIsTickOverride());
    EXPECT_EQ(f.GetTickCount(), 0);
    EXPECT_EQ(f.GetTicks(0), 0.0);
    // The indicator does not override these queries, so the answers are the defaults it inherits.
    EXPECT_EQ(f.GetParameterSetCount(), 0);
    EXPECT_FALSE(f.GetIsAreaFunction());
    EXPECT_EQ(f.GetDrawingConvention(1), dcLine);
    EXPECT_FALSE(f.GetIsLabelFormatOverride());
    EXPECT_TRUE(f.FormatValue(1.5).isEmpty());
    EXPECT_FALSE(f.OnFunctionValue);
    EXPECT_FALSE(f.OnDataRequire);

    // An indicator class is represented by a pointer to its creating function; the caller receives
    // ownership of the new object through unique_ptr.
    TStockFunctionClass cls = &CreateStockFunction<TAverageFunction>;
    std::unique_ptr<TStockFunction> made = cls(&store);
    EXPECT_EQ(made->StockData(), &store);
    EXPECT_EQ(made->GetCurveName(0), QStringLiteral("MA"));
}

TEST_F(StockFunction, DrawingPassesAreRepeatableAroundARangePass)
{
    TAverageFunction f(&store);
    f.SetParam(QStringLiteral("3"));
    // Three bars give two values each, six in all: averages at even places, ratios at odd ones.
    const auto first = draw(f, StockFunctionD(4), StockFunctionD(6));
    // Warm-up bars 2 and 3 fill the window: the first drawn average is (12+13+14)/3.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[0], (Value{StockFunctionD(4), 13, 1}));
    // With Skip at -1 the ratio for close 14 is 14 / (14 + 1).
    EXPECT_DOUBLE_EQ(first[1].v, 14.0 / 15.0);
    EXPECT_EQ(first[4], (Value{StockFunctionD(6), 15, 3}));

    double max = -1, min = -1;
    // The range covers both curves: the maximum comes from the averages 13, 14 and 15, the minimum
    // from the smallest ratio.
    EXPECT_FALSE(f.GetFunctionRange(StockFunctionD(4), StockFunctionD(6), max, min));
    EXPECT_EQ(max, 15);
    EXPECT_DOUBLE_EQ(min, 14.0 / 15.0);
    EXPECT_EQ(f.RangeMax(), max);
    EXPECT_EQ(f.RangeMin(), min);
    // A drawing pass after the range pass must give the same values, so the range pass may leave
    // nothing behind in the window.
    EXPECT_EQ(draw(f, StockFunctionD(4), StockFunctionD(6)), first);

    // A period without bars leaves the range as it was.
    double max2 = 0, min2 = 0;
    // The zeros passed in are replaced by the range of the previous call.
    f.GetFunctionRange(StockFunctionD(40), StockFunctionD(50), max2, min2);
    EXPECT_EQ(max2, max);
    EXPECT_EQ(min2, min);
    // A pass without a bound callback delivers nowhere and harms nothing.
    int canvas = 0;
    // draw has unbound its callback, so this pass runs the whole calculation without a receiver.
    f.EnumFunctionValue(StockFunctionD(4), StockFunctionD(6), &canvas);
    EXPECT_EQ(draw(f, StockFunctionD(4), StockFunctionD(6)), first);
}

TEST_F(StockFunction, FailedArithmeticSkipsTheWholeBar)
{
    TAverageFunction f(&store);
    f.SetParam(QStringLiteral("2,15"));
    EXPECT_EQ(f.N, 2);
    EXPECT_EQ(f.Skip, 15);
    // Closes 13 to 17 with one warm-up bar, 12. Each delivered index appears twice, once per
    // curve.
    const auto got = draw(f, StockFunctionD(3), StockFunctionD(7));
    std::vector<int> indexes;
    for (const Value &v : got) {
        EXPECT_TRUE(std::isfinite(v.v));
        indexes.push_back(v.index);
    }
    // The bar with close 15 (index 3) is skipped and leaves no window entry:
    // the next average is (14 + 16) / 2.
    EXPECT_EQ(indexes, (std::vector<int>{1, 1, 2, 2, 4, 4, 5, 5}));
    // Place 4 is the average at index 4, the first bar after the skipped one.
    EXPECT_EQ(got[4].v, 15);

    // The 7 is a marker: the failing calls below must leave the result variable untouched.
    double r = 7;
    EXPECT_FALSE(TStockFunction::TryDivide(1, 0, r));
    // The divisor is not zero here, but the quotient exceeds the range of a double, which counts
    // as a failure too.
    EXPECT_FALSE(TStockFunction::TryDivide(1e308, 1e-308, r));
    EXPECT_FALSE(TStockFunction::TrySqrt(-1e-9, r));
    EXPECT_FALSE(TStockFunction::TryLn(0, r));
    EXPECT_FALSE(TStockFunction::TryLn(-2, r));
    EXPECT_FALSE(TStockFunction::TryLn(std::numeric_limits<double>::quiet_NaN(), r));
    EXPECT_EQ(r, 7);
    EXPECT_TRUE(TStockFunction::TrySqrt(0, r));
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(TStockFunction::TryLn(1, r));
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(TStockFunction::TryDivide(1, 4, r));
    EXPECT_EQ(r, 0.25);
}

TEST_F(StockFunction, ParameterTextsSplitAtCommasOrBlanks)
{
    // Commas and blanks both separate, a blank beside a comma adds no empty item, and quotes keep
    // the blank in "1 2" inside one item.
    struct Case {
        const char *text;
        QStringList items;
    } cases[] = {
        {"14", {"14"}},
        {"12,26,9", {"12", "26", "9"}},
        {"12 26 9", {"12", "26", "9"}},
        {" 12, 26 ,9", {"12", "26", "9"}},
        {"\"1 2\",3", {"1 2", "3"}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TStockFunction::SplitParam(QLatin1String(c.text)), c.items) << c.text;

    TAverageFunction f(&store);
    f.SetParam(QStringLiteral("5"));
    EXPECT_EQ(f.Param(), QStringLiteral("5"));
    EXPECT_EQ(f.N, 5);
    f.SetParam(QStringLiteral("1 2 3")); // three items: not this indicator's count
    EXPECT_EQ(f.Param(), QStringLiteral("1 2 3"));
    EXPECT_EQ(f.N, 5);
    f.SetParam(QStringLiteral("x")); // malformed: the value stays
    EXPECT_EQ(f.N, 5);

    int i = 3;
    EXPECT_FALSE(TStockFunction::TryParamInt(QStringLiteral("$10"), i));
    EXPECT_FALSE(TStockFunction::TryParamInt(QStringLiteral("1.5"), i));
    // Surrounding blanks and a sign are accepted, while the fraction above is refused instead of
    // being cut to 1.
    EXPECT_TRUE(TStockFunction::TryParamInt(QStringLiteral(" -7 "), i));
    EXPECT_EQ(i, -7);
    double d = 1;
    EXPECT_TRUE(TStockFunction::TryParamDouble(QStringLiteral("0.015"), d));
    EXPECT_EQ(d, 0.015);
    // A decimal comma is refused; in a parameter text the comma separates items.
    EXPECT_FALSE(TStockFunction::TryParamDouble(QStringLiteral("0,015"), d));
}

TEST(HistoricalRelatedFunction, ValueWindow)
{
    TStockData store;
    TAverageFunction f(&store);
    EXPECT_EQ(f.BufferSize(), 0);
    f.PushValue(1); // no window yet: nothing to write
    f.SetBufferSize(10);
    f.SetBufferSize(5);
    // Asking for a smaller size keeps the larger window.
    EXPECT_EQ(f.BufferSize(), 10);
    f.ResetArray();
    EXPECT_EQ(f.GetFormerValue(1), 0.0);
    f.PushValue(1.5);
    // GetFormerValue counts back from the newest value, which is 0; a step back beyond what was
    // pushed gives 0.0.
    EXPECT_EQ(f.GetFormerValue(0), 1.5);
    EXPECT_EQ(f.GetFormerValue(1), 0.0);
    f.PushValue(2.5);
    EXPECT_EQ(f.GetFormerValue(1), 1.5);
    EXPECT_EQ(f.FilledCount(), 2);
    EXPECT_EQ(f.WritePos(), 2);

    TAverageFunction g(&store);
    g.SetBufferSize(3);
    // Five values in three slots: 4 overwrites 1 and 5 overwrites 2, leaving 4, 5, 3, and the next
    // write goes to slot 2.
    for (int v = 1; v <= 5; ++v)
        g.PushValue(v);
    EXPECT_EQ(g.FilledCount(), 3);
    EXPECT_EQ(g.WritePos(), 2);
    // GetBufferValue goes by slot and not by age, which suits a sum; GetFormerValue is the one to
    // use when order matters, as it gives 5 and, two steps back, 3.
    EXPECT_EQ(g.GetBufferValue(0), 4);
    EXPECT_EQ(g.GetBufferValue(1), 5);
    EXPECT_EQ(g.GetBufferValue(2), 3);
    EXPECT_EQ(g.GetBufferValue(3), 0.0);
    EXPECT_EQ(g.GetFormerValue(0), 5);
    EXPECT_EQ(g.GetFormerValue(2), 3);
    EXPECT_EQ(g.GetFormerValue(3), 0.0);
    // After a reset the old values can no longer be read through either getter.
    g.ResetArray();
    EXPECT_EQ(g.FilledCount(), 0);
    EXPECT_EQ(g.GetBufferValue(1), 0.0);
    EXPECT_EQ(g.GetFormerValue(0), 0.0);
}

} // namespace

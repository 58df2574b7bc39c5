// The chart series drawn in a real multi-panel chart: candles in both forms,
// a comparison sharing the price scale, volume bars, indicator curves with
// their legends and fixed scales, and the value texts under the cursor.
#include "ChartTestSupport.h"
#include "tolvPlotvane/TFunctionSeries.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvPlotvane/TStockSeries.h"
#include "tolvPlotvane/indicators/TMACDFunction.h"
#include "tolvPlotvane/indicators/TRelativeStrengthFunction.h"
#include "tolvlib/tolvPriceText.h"

#include <QDir>
#include <cmath>
#include <QFontMetrics>
#include <gtest/gtest.h>

using charttest::AnyPixelOf;
using charttest::PixelAt;
using platform::clBlack;
using platform::clGray;
using platform::clLime;
using platform::clRed;
using platform::clSilver;
using platform::clWhite;
using platform::clYellow;

namespace {

constexpr platform::TColor clAqua = 0xFFFF00;
constexpr platform::TColor clFuchsia = 0xFF00FF;

double D(int i)
{
    return 46000.0 + i;
}

// Three curves as the MACD draws them: two lines and the difference as bars.
class FakeMacd : public TStockFunction
{
public:
    using TStockFunction::TStockFunction;
    int GetValueSetCount() const override { return 3; }
    TDrawingConvention GetDrawingConvention(int i) const override { return i == 2 ? dcBar : dcLine; }
    QString GetCurveName(int i) const override
    {
        static const char *names[] = {"MACD1", "MACD2", "DIFF"};
        return i >= 0 && i < 3 ? QLatin1String(names[i]) : QString();
    }
    void EnumFunctionValue(double s, double e, void *custom) override
    {
        StockData()->EnumClose(
            s, e, [&](double d, double c, int i, void *p) { DeliverValues(d, i, p, {c - 10, c - 11, c - 14}); },
            custom, 0);
    }
};

// A fixed 0..100 scale with its own ticks at 30 and 70.
class FakeRsi : public TStockFunction
{
public:
    using TStockFunction::TStockFunction;
    bool GetIsTickOverride() const override { return true; }
    int GetTickCount() const override { return 2; }
    double GetTicks(int i) const override { return i == 0 ? 30 : 70; }
    bool GetFunctionRange(double s, double e, double &max, double &min) override
    {
        TStockFunction::GetFunctionRange(s, e, max, min);
        max = 100;
        min = 0;
        return true;
    }
    void EnumFunctionValue(double s, double e, void *custom) override
    {
        StockData()->EnumClose(s, e, [&](double d, double, int i, void *p) { DeliverValue(d, 50, i, p); }, custom,
                               0);
    }
};

// The close itself, as a moving average of one bar would be.
class FakeClose : public TStockFunction
{
public:
    using TStockFunction::TStockFunction;
    void EnumFunctionValue(double s, double e, void *custom) override
    {
        StockData()->EnumClose(s, e, [&](double d, double c, int i, void *p) { DeliverValue(d, c, i, p); }, custom,
                               0);
    }
};

struct LegendEntry {
    QString name;
    QString value;
    std::vector<platform::TColor> colors;
    bool showColor;
    bool operator==(const LegendEntry &) const = default;
};

std::vector<LegendEntry> Legend(TMultiChartSeries &s, int x)
{
    std::vector<LegendEntry> out;
    s.EnumLegendLabels(
        x,
        [&](TMultiChartSeries *, const QString &n, const QString &v, const std::vector<platform::TColor> &c, bool show,
            void *) { out.push_back({n, v, c, show}); },
        nullptr);
    return out;
}

template <class T, class... Args>
T *AddTo(TMultiChart &chart, const QString &panel, Args &&...args)
{
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T *raw = s.get();
    EXPECT_TRUE(chart.AddSeries(panel, std::move(s)));
    return raw;
}

class ChartSeries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.SetSize(600, 334);
        main = chart.AddPanel(QStringLiteral("MAIN"), 100, true);
    }
    template <class S>
    void Window(S *s, int first, int last)
    {
        s->WindowStart = D(first) - 0.5;
        s->WindowEnd = D(last) + 0.5;
    }
    TMultiChart chart;
    TMultiChartPanel *main = nullptr;
};

TEST_F(ChartSeries, CandlesInTheWideForm)
{
    TStockData store;
    store.Add(D(0), 14, 8, 10, 12, 1);  // rising
    store.Add(D(1), 13, 9, 12, 10, 1);  // falling
    store.Add(D(2), 12, 10, 11, 11, 1); // open = close
    store.Add(D(3), 12, 10, 11, 11.5, 1);
    auto *s = AddTo<THLCSeries>(chart, QStringLiteral("MAIN"), &store);
    s->Name = QStringLiteral("Price");
    s->UpColor = clRed;
    s->DownColor = clLime;
    Window(s, 0, 3);
    chart.Plot();
    EXPECT_NEAR(s->TopValue, 14.6, 1e-9);
    EXPECT_NEAR(s->BottomValue, 7.4, 1e-9);
    EXPECT_EQ(s->RightValue, 5);
    ASSERT_EQ(s->GetTickWidth(1.0), 100);

    const int x1 = s->XByValue(1), x2 = s->XByValue(2), x3 = s->XByValue(3);
    EXPECT_EQ(PixelAt(chart, x1, s->YByValue(13.5)), clSilver);     // wick
    EXPECT_EQ(PixelAt(chart, x1 - 10, s->YByValue(11)), clRed);     // rising body
    EXPECT_EQ(PixelAt(chart, x1 - 40, s->YByValue(11)), clSilver);  // body outline
    EXPECT_EQ(PixelAt(chart, x1 + 40, s->YByValue(11)), clBlack);   // w = 80: right edge left out
    EXPECT_EQ(PixelAt(chart, x2 - 10, s->YByValue(11)), clLime);    // falling body
    EXPECT_EQ(PixelAt(chart, x3 - 30, s->YByValue(11)), clSilver);  // open = close: a line
    EXPECT_EQ(PixelAt(chart, x3 - 30, s->YByValue(11) - 1), clBlack);
    EXPECT_EQ(PixelAt(chart, x3 - 30, s->YByValue(11) + 1), clBlack);

    // The legend swatch of a candle series shows both colours.
    EXPECT_EQ(PixelAt(chart, main->Left + 12, main->Top + 8), clRed);
    EXPECT_EQ(PixelAt(chart, main->Left + 18, main->Top + 8), clLime);
    const auto legend = Legend(*s, 0);
    ASSERT_EQ(legend.size(), 1u);
    EXPECT_EQ(legend[0], (LegendEntry{"Price", "11.50", {clRed, clLime}, true}));
    EXPECT_EQ(s->GetValueStringAtX(x2), QStringLiteral("10.00"));
    EXPECT_EQ(s->GetValueStringAtX(x2 + 2), QStringLiteral("10.00"));
    EXPECT_EQ(s->GetValueStringAtX(main->ValueRight - 2), QStringLiteral("-------")); // no bar there
}

TEST_F(ChartSeries, CandlesInTheNarrowForm)
{
    TStockData store;
    store.Add(D(0), 14, 8, 10, 12, 1);
    store.Add(D(1), 13, 9, 12, 10, 1);
    store.Add(D(2), 12, 10, 11, 11, 1);
    store.Add(D(3), 12, 10, 11, 11.5, 1);
    auto *s = AddTo<THLCSeries>(chart, QStringLiteral("MAIN"), &store);
    s->UpColor = clRed;
    s->DownColor = clLime;
    s->ThinCandles = true;
    Window(s, 0, 3);
    chart.Plot();
    const int x1 = s->XByValue(1), x2 = s->XByValue(2), x3 = s->XByValue(3);
    EXPECT_EQ(PixelAt(chart, x1, s->YByValue(13.5)), clRed);       // wick in the body colour
    EXPECT_EQ(PixelAt(chart, x1 - 40, s->YByValue(11)), clRed);    // rising: outlined
    EXPECT_EQ(PixelAt(chart, x1 - 10, s->YByValue(11)), clBlack);
    EXPECT_EQ(PixelAt(chart, x1, s->YByValue(11)), clBlack);       // no wick through the body
    EXPECT_EQ(PixelAt(chart, x2 - 10, s->YByValue(11)), clLime);   // falling: filled
    EXPECT_EQ(PixelAt(chart, x2, s->YByValue(12.5)), clLime);
    EXPECT_EQ(PixelAt(chart, x3 - 30, s->YByValue(11)), clRed);    // open = close: a line

    s->FilledUpCandles = true;
    chart.Plot();
    EXPECT_EQ(PixelAt(chart, x1 - 10, s->YByValue(11)), clRed);
    EXPECT_EQ(PixelAt(chart, x2 - 10, s->YByValue(11)), clBlack);
    EXPECT_EQ(PixelAt(chart, x2 - 40, s->YByValue(11)), clLime);

    // Five pixels or less is always narrow, also without ThinCandles.
    TStockData many;
    for (int i = 0; i < 100; ++i)
        many.Add(D(i), 14, 8, 10, 12, 1);
    TMultiChart dense;
    dense.SetSize(600, 334);
    dense.AddPanel(QStringLiteral("MAIN"), 100, true);
    auto *d = AddTo<THLCSeries>(dense, QStringLiteral("MAIN"), &many);
    d->UpColor = clRed;
    d->WindowStart = D(0) - 0.5;
    d->WindowEnd = D(99) + 0.5;
    dense.Plot();
    ASSERT_LE(ChartRound(0.8 * d->GetTickWidth(1.0)), 5);
    EXPECT_EQ(PixelAt(dense, d->XByValue(50), d->YByValue(13)), clRed);
}

TEST_F(ChartSeries, StickStyleAndCloseLine)
{
    TStockData store;
    store.Add(D(0), 14, 8, 10, 12, 1);
    store.Add(D(1), 13, 9, 12, 10, 1);
    auto *s = AddTo<THLCSeries>(chart, QStringLiteral("MAIN"), &store);
    s->Style = smStick;
    s->Color = clYellow;
    Window(s, 0, 1);
    chart.Plot();
    const int tw = s->GetTickWidth(1.0);
    const int a = std::max(tw / 2, 1);
    const int x1 = s->XByValue(1);
    EXPECT_EQ(PixelAt(chart, x1 - a / 2, s->YByValue(13)), clYellow);
    EXPECT_EQ(PixelAt(chart, x1 - a / 2 + a - 1, s->YByValue(9)), clYellow);
    EXPECT_EQ(PixelAt(chart, x1 - a / 2 + a + 1, s->YByValue(12)), clYellow); // the close tick
    EXPECT_EQ(PixelAt(chart, x1 - a / 2 - 1, s->YByValue(13)), clBlack);

    s->Style = smCloseLine;
    chart.Plot();
    EXPECT_EQ(PixelAt(chart, x1, s->YByValue(12)), clYellow);
    EXPECT_EQ(PixelAt(chart, s->XByValue(2), s->YByValue(10)), clBlack); // end pixel left out
}

TEST_F(ChartSeries, ComparisonSharesThePriceScale)
{
    TStockData price, other;
    const double closes[] = {100, 102, 105};
    const double others[] = {50, 52, 55};
    for (int i = 0; i < 3; ++i) {
        price.Add(D(i), 0, 0, 0, closes[i], 1);
        other.Add(D(i), 0, 0, 0, others[i], 1);
    }
    auto *p = AddTo<THLCSeries>(chart, QStringLiteral("MAIN"), &price);
    auto *c = AddTo<TCompareSeries>(chart, QStringLiteral("MAIN"), &other);
    c->ScaleMode = smRightMajor;
    c->Color = clYellow;
    Window(p, 0, 2);
    Window(c, 0, 2);
    p->AddCompareSeries(c);
    EXPECT_EQ(p->Style, smCloseLine);
    chart.Plot();
    EXPECT_NEAR(p->TopValue, 111, 1e-9);
    EXPECT_NEAR(p->BottomValue, 99, 1e-9);
    EXPECT_NEAR(c->TopValue, 11, 1e-9);
    EXPECT_NEAR(c->BottomValue, -1, 1e-9);
    EXPECT_EQ(c->BaseClose, 50);
    // +10 % of the comparison and +10 % of the price are one row.
    EXPECT_EQ(main->GetYByValue(p, 110), main->GetYByValue(c, 10));
    EXPECT_EQ(main->GetYByValue(p, 105), main->GetYByValue(c, 5));
    EXPECT_EQ(PixelAt(chart, c->XByValue(2), c->YByValue(4)), clYellow);
    EXPECT_TRUE(c->GetIsLabelFormatOverride());
    EXPECT_EQ(c->FormatValue(10), QStringLiteral("10%"));
    EXPECT_EQ(c->FormatValue(2.5), QStringLiteral("2.5%"));
    EXPECT_EQ(c->GetValueStringAtX(0), QStringLiteral("55.00"));
}

TEST_F(ChartSeries, VolumeBarsAndAZeroVolume)
{
    TStockData store;
    const int volumes[] = {0, 100, 50};
    for (int i = 0; i < 3; ++i)
        store.Add(D(i), 0, 0, 0, 10, volumes[i]);
    auto *v = AddTo<TVolumeSeries>(chart, QStringLiteral("MAIN"), &store);
    v->Color = clYellow;
    Window(v, 0, 2);
    chart.Plot();
    EXPECT_EQ(v->TopValue, 110);
    EXPECT_EQ(v->BottomValue, 0);
    const int w = std::max(1, ChartRound(0.75 * v->GetTickWidth(1.0)));
    const int x1 = v->XByValue(1), x2 = v->XByValue(2);
    EXPECT_FALSE(AnyPixelOf(chart, x1 - w / 2, main->ValueTop, x1 - w / 2 + w, main->ValueBottom, clYellow));
    EXPECT_EQ(PixelAt(chart, x2, v->YByValue(100)), clYellow);
    EXPECT_EQ(PixelAt(chart, x2 - w / 2, v->YByValue(50)), clYellow);
    EXPECT_EQ(PixelAt(chart, x2 - w / 2 - 1, v->YByValue(50)), clBlack);
    EXPECT_EQ(PixelAt(chart, x2, v->YByValue(0) - 1), clBlack);
    EXPECT_EQ(v->GetValueStringAtX(0), QStringLiteral("50"));
    EXPECT_EQ(v->GetValueStringAtX(x1), QStringLiteral("0"));
    EXPECT_EQ(v->GetValueStringAtX(x2), QStringLiteral("100"));
}

TEST_F(ChartSeries, MacdCurvesAndLegend)
{
    TStockData store;
    for (int i = 0; i < 10; ++i)
        store.Add(D(i), 0, 0, 0, 10 + i, 1);
    auto *f = AddTo<TFunctionSeries>(chart, QStringLiteral("MAIN"), &store, &CreateStockFunction<FakeMacd>,
                                     QStringLiteral("12,26,9"));
    f->Name = QStringLiteral("MACD");
    f->SetColor(0, clYellow);
    f->SetColor(1, clAqua);
    f->SetColor(2, clFuchsia);
    f->SetColor(5, clRed);
    EXPECT_EQ(f->GetColor(2), clFuchsia);
    EXPECT_EQ(f->GetColor(3), clBlack);
    Window(f, 0, 9);
    chart.Plot();
    EXPECT_NEAR(f->TopValue, 9 + 13 * 0.1, 1e-9);
    EXPECT_NEAR(f->BottomValue, -4 - 13 * 0.1, 1e-9);

    const auto legend = Legend(*f, 0);
    const std::vector<LegendEntry> expected = {
        {"MACD (12,26,9)", "", {}, false},
        {"MACD1", "9.00", {clYellow}, true},
        {"MACD2", "8.00", {clAqua}, true},
        {"DIFF", "5.00", {clFuchsia}, true},
    };
    EXPECT_EQ(legend, expected);
    const int x3 = f->XByValue(3);
    EXPECT_EQ(Legend(*f, x3)[3], (LegendEntry{"DIFF", "-2.00", {clFuchsia}, true}));
    EXPECT_EQ(f->GetValueStringAtX(x3, 0), QStringLiteral("2.00"));
    EXPECT_EQ(f->GetValueStringAtX(x3), QStringLiteral("2.00"));
    EXPECT_EQ(f->LastValues, (std::vector<double>{9, 8, 5}));

    // DIFF as bars from the zero line; the lines join the same value set's points.
    const int x1 = f->XByValue(1);
    EXPECT_EQ(PixelAt(chart, x1, f->YByValue(-2)), clFuchsia);
    EXPECT_EQ(PixelAt(chart, x1, f->YByValue(-4) + 2), clBlack);
    EXPECT_EQ(PixelAt(chart, f->XByValue(9), f->YByValue(7)), clAqua);
    EXPECT_EQ(f->PointCount(), 30);

    // The legend strip: a title without a swatch, then one swatch per curve.
    const QFontMetrics fm(chart.Font);
    const int titleWidth = fm.horizontalAdvance(QStringLiteral("MACD (12,26,9)")) + 20;
    EXPECT_EQ(PixelAt(chart, main->Left + titleWidth + 15, main->Top + 8), clYellow);
}

TEST_F(ChartSeries, RsiHasAFixedScaleWithItsOwnTicks)
{
    TStockData store;
    for (int i = 0; i < 5; ++i)
        store.Add(D(i), 0, 0, 0, 10 + i, 1);
    chart.TickLineColor = clGray;
    auto *f =
        AddTo<TFunctionSeries>(chart, QStringLiteral("MAIN"), &store, &CreateStockFunction<FakeRsi>, QStringLiteral("14"));
    f->Name = QStringLiteral("RSI");
    Window(f, 0, 4);
    chart.Plot();
    EXPECT_EQ(f->TopValue, 100);
    EXPECT_EQ(f->BottomValue, 0);
    EXPECT_TRUE(f->GetIsTickOverride());
    EXPECT_EQ(main->PrimaryTickSeries, f);
    for (double v : {30.0, 70.0}) {
        const int y = f->YByValue(v);
        EXPECT_EQ(PixelAt(chart, main->Left + 1, y), clGray) << v;
        EXPECT_EQ(PixelAt(chart, main->Right + 1, y), clSilver) << v;
    }
    for (double v : {20.0, 40.0, 60.0, 80.0})
        EXPECT_FALSE(AnyPixelOf(chart, main->Left + 1, f->YByValue(v), main->Right - 1, f->YByValue(v) + 1, clGray))
            << v;
    EXPECT_EQ(Legend(*f, 0), (std::vector<LegendEntry>{{"RSI (14)", "50.00", {clWhite}, true}}));
}

TEST_F(ChartSeries, BondPricesByTheSeriesName)
{
    TStockData store;
    store.SetDisplayRatio(32);
    store.Add(D(0), 0, 0, 0, 99.5, 1);
    store.Add(D(1), 0, 0, 0, 100.25, 1);
    struct Case {
        const char *name;
        bool bond;
    } cases[] = {{"MA", true},   {"MA(5)", true},  {"SAR", true}, {"Bollinger's Band", true},
                 {"MACD", false}, {"RSI", false}};
    for (const Case &c : cases) {
        TMultiChart ch;
        ch.AddPanel(QStringLiteral("MAIN"), 100, true);
        auto *f = AddTo<TFunctionSeries>(ch, QStringLiteral("MAIN"), &store, &CreateStockFunction<FakeClose>, QString());
        f->Name = QLatin1String(c.name);
        f->WindowStart = D(0) - 0.5;
        f->WindowEnd = D(1) + 0.5;
        ch.Plot();
        EXPECT_EQ(f->NeedSupportBondFormat(), c.bond) << c.name;
        EXPECT_EQ(f->GetValueStringAtX(0), c.bond ? BondFormatPrice(100.25, 32, true) : QStringLiteral("100.25"))
            << c.name;
        EXPECT_EQ(Legend(*f, 0)[0].name, QLatin1String(c.name));
    }
    auto *p = AddTo<THLCSeries>(chart, QStringLiteral("MAIN"), &store);
    Window(p, 0, 1);
    chart.Plot();
    EXPECT_TRUE(p->IsBondFormat());
    EXPECT_EQ(p->GetValueStringAtX(0), BondFormatPrice(100.25, 32, true));
    store.SetDisplayRatio(0);
    EXPECT_FALSE(p->IsBondFormat());
    EXPECT_EQ(p->GetValueStringAtX(0), QStringLiteral("100.25"));
}

TEST_F(ChartSeries, AnEmptyPeriodDrawsNothingAndShowsDashes)
{
    TStockData store;
    for (int i = 0; i < 3; ++i)
        store.Add(D(i), 0, 0, 0, 10 + i, 5);
    auto *p = AddTo<THLCSeries>(chart, QStringLiteral("MAIN"), &store);
    auto *v = AddTo<TVolumeSeries>(chart, QStringLiteral("MAIN"), &store);
    auto *f = AddTo<TFunctionSeries>(chart, QStringLiteral("MAIN"), &store, &CreateStockFunction<FakeClose>,
                                     QStringLiteral("5"));
    p->Color = v->Color = f->Color = clYellow;
    p->UpColor = p->DownColor = clYellow;
    f->SetColor(0, clYellow);
    for (TStockSeries *s : std::initializer_list<TStockSeries *>{p, v, f}) {
        s->WindowStart = D(10);
        s->WindowEnd = D(20);
    }
    chart.Plot();
    EXPECT_FALSE(AnyPixelOf(chart, main->ValueLeft, main->ValueTop, main->ValueRight, main->ValueBottom, clYellow));
    for (int x : {0, 100, 300}) {
        EXPECT_EQ(p->GetValueStringAtX(x), QStringLiteral("-------"));
        EXPECT_EQ(v->GetValueStringAtX(x), QStringLiteral("-------"));
        EXPECT_EQ(f->GetValueStringAtX(x), QStringLiteral("------"));
    }
    EXPECT_EQ(p->PointCount(), 0);
}

TEST_F(ChartSeries, TheMacdAndRsiIndicatorsInTheirPanels)
{
    TStockData store;
    for (int i = 0; i < 80; ++i)
        store.Add(D(i), 0, 0, 0, 20 + 3 * std::sin(i / 5.0) + (i % 3) * 0.25, 100);
    chart.TickLineColor = clGray;
    TMultiChartPanel *rsiPanel = chart.AddPanel(QStringLiteral("RSI"), 40, true);
    auto *macd = AddTo<TFunctionSeries>(chart, QStringLiteral("MAIN"), &store, &CreateStockFunction<TMACDFunction>,
                                        QStringLiteral("12,26,9"));
    macd->Name = QStringLiteral("MACD");
    auto *rsi = AddTo<TFunctionSeries>(chart, QStringLiteral("RSI"), &store,
                                       &CreateStockFunction<TRelativeStrengthFunction>, QStringLiteral("14"));
    rsi->Name = QStringLiteral("RSI");
    Window(macd, 40, 79);
    Window(rsi, 40, 79);
    chart.Plot();

    const auto legend = Legend(*macd, 0);
    ASSERT_EQ(legend.size(), 4u);
    EXPECT_EQ(legend[0], (LegendEntry{"MACD (12,26,9)", "", {}, false}));
    const char *curves[] = {"MACD1", "MACD2", "DIFF"};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(legend[size_t(j + 1)].name, QLatin1String(curves[j]));
        EXPECT_NE(legend[size_t(j + 1)].value, QStringLiteral("------")) << j;
    }
    EXPECT_FALSE(macd->NeedSupportBondFormat());

    EXPECT_EQ(rsi->TopValue, 100);
    EXPECT_EQ(rsi->BottomValue, 0);
    EXPECT_EQ(rsiPanel->PrimaryTickSeries, rsi);
    for (double v : {30.0, 70.0})
        EXPECT_EQ(PixelAt(chart, rsiPanel->Left + 1, rsi->YByValue(v)), clGray) << v;
    EXPECT_FALSE(AnyPixelOf(chart, rsiPanel->Left + 1, rsi->YByValue(50), rsiPanel->Left + 4, rsi->YByValue(50) + 1,
                            clGray));
    EXPECT_EQ(Legend(*rsi, 0)[0].name, QStringLiteral("RSI (14)"));
}

TEST(StockSeries, SearchValueIndexAndTheDataRequireForward)
{
    TStockData store;
    TVolumeSeries s(&store);
    EXPECT_EQ(s.SearchValueIndex(1, true), -1);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{1, 10}, {2, 20}, {2, 21}, {3, 30}})
        s.PushValue(x, y);
    struct Case {
        double x;
        bool nearest;
        int index;
    } cases[] = {{1, false, 0}, {2, false, 1}, {2.5, false, -1}, {2.5, true, 3},
                 {3, false, 3}, {0.5, true, -1}, {3.5, true, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(s.SearchValueIndex(c.x, c.nearest), c.index) << c.x << c.nearest;

    TStockData other;
    TFunctionSeries f(&store, &CreateStockFunction<FakeClose>, QStringLiteral("3"));
    EXPECT_EQ(f.StockFunction()->Param(), QStringLiteral("3"));
    ASSERT_TRUE(f.StockFunction()->OnDataRequire);
    EXPECT_EQ(f.StockFunction()->OnDataRequire(*f.StockFunction(), QStringLiteral("X")), nullptr);
    f.OnDataRequire = [&](TStockFunction &, const QString &symbol) {
        return symbol == QLatin1String("00005") ? &other : nullptr;
    };
    EXPECT_EQ(f.StockFunction()->OnDataRequire(*f.StockFunction(), QStringLiteral("00005")), &other);
}

TEST_F(ChartSeries, TickByTickLine)
{
    TStockData ticks;
    ticks.SetIsTickData(true);
    ticks.SetTickWindow(4);
    const double prices[] = {10, 11, 12, 11.5, 11.75, 12.25};
    for (int i = 0; i < 6; ++i)
        ticks.AddTicker(D(0) + i / 1440.0, prices[i], 1);
    auto *t = AddTo<TTickByTickSeries>(chart, QStringLiteral("MAIN"), &ticks);
    t->Color = clYellow;
    chart.Plot();
    EXPECT_FALSE(t->GetIsIndexedTiming());
    EXPECT_EQ(t->RightValue, 4);
    EXPECT_NEAR(t->TopValue, 12.25 + 0.075, 1e-9);
    EXPECT_EQ(t->PointCount(), 4);
    EXPECT_EQ(t->Points()[0].x(), D(0) + 2 / 1440.0);
    EXPECT_EQ(PixelAt(chart, t->XByValue(1), t->YByValue(12)), clYellow);
    EXPECT_EQ(t->GetValueStringAtX(0), QStringLiteral("12.25"));
}

} // namespace

namespace {

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
TEST(ChartScreens, PriceVolumeAndMacdPanels)
{
    TStockData store;
    // Closes around 12, so that the MACD stand-in swings about its zero line.
    double close = 12;
    for (int i = 0; i < 60; ++i) {
        const double open = close;
        close = open + ((i * 7) % 11 - 5) * 0.1;
        store.Add(D(i), std::max(open, close) + 0.2, std::min(open, close) - 0.15, open, close, 1000 + (i * 37) % 900);
    }
    TMultiChart chart;
    chart.SetSize(800, 500);
    chart.TickLineColor = clGray;
    chart.AddPanel(QStringLiteral("MAIN"), 100, true);
    chart.AddPanel(QStringLiteral("VOLUME"), 40, true);
    chart.AddPanel(QStringLiteral("MACD"), 40, true);
    auto *p = AddTo<THLCSeries>(chart, QStringLiteral("MAIN"), &store);
    p->Name = QStringLiteral("Price");
    p->UpColor = clRed;
    p->DownColor = clLime;
    auto *v = AddTo<TVolumeSeries>(chart, QStringLiteral("VOLUME"), &store);
    v->Name = QStringLiteral("Volume");
    v->Color = clYellow;
    auto *f = AddTo<TFunctionSeries>(chart, QStringLiteral("MACD"), &store, &CreateStockFunction<FakeMacd>,
                                     QStringLiteral("12,26,9"));
    f->Name = QStringLiteral("MACD");
    f->SetColor(0, clYellow);
    f->SetColor(1, clAqua);
    f->SetColor(2, clFuchsia);
    for (TStockSeries *s : std::initializer_list<TStockSeries *>{p, v, f}) {
        s->WindowStart = D(0) - 0.5;
        s->WindowEnd = D(59) + 0.5;
    }
    for (int i = 0; i < 60; i += 10)
        chart.AddVerticalTick(i + 1, QStringLiteral("%1").arg(i + 1), QStringLiteral("Jan"));
    chart.Plot();
    const QString folder = QStringLiteral(ZORVAL_SCREENS_DIR);
    QDir().mkpath(folder);
    EXPECT_TRUE(chart.Image().save(folder + QStringLiteral("/TMultiChart.png")));
}

} // namespace

// The stock chart: stores per symbol, series creation and the master series,
// trading sessions (also across midnight), the time labels of each density,
// session time on a time axis that does not count bars, and a full plot.
#include "platform/DateTimeFormat.h"
#include "platform/FormatSettings.h"
#include "tolvPlotvane/TStockChart.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvPlotvane/indicators/TMACDFunction.h"
#include "tolvPlotvane/indicators/TMovingAverageFunction.h"

#include <QDir>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using platform::clLime;
using platform::clRed;
using platform::clWhite;
using platform::clYellow;

namespace {

// Chart times are doubles that count days, so adding m / 1440.0 to a result moves it on by m
// minutes.
double T(int y, int mo, int d, int h = 0, int mi = 0)
{
    return platform::DateTimeToDouble(QDateTime(QDate(y, mo, d), QTime(h, mi)));
}

// A time of day as a fraction of a day, the form the sessions use: 09:30 is 570 / 1440, about
// 0.396.
double Hm(int h, int mi)
{
    return (h * 60 + mi) / 1440.0;
}

const QString Sym = QStringLiteral("00005");
const QString Main = QStringLiteral("MAIN");

// A chart with the loader's panels.
std::unique_ptr<TStockChart> MakeChart()
{
    auto chart = std::make_unique<TStockChart>();
    // The order of the calls sets the panel index: MAIN is panel 0, and FUNC0 to FUNC2 are panels
    // 1 to 3.
    chart->AddPanel(Main, 100, true);
    for (int i = 0; i < 3; ++i)
        chart->AddPanel(QStringLiteral("FUNC%1").arg(i), 40, true);
    return chart;
}

// The symbol is also used as the name of the series, which is why a comparison can later name Sym
// as its base. Data for the symbol has to be added first, otherwise the result is null.
THLCSeries *AddPrice(TStockChart &chart, const QString &symbol = Sym, TScaleMode mode = smSuperior)
{
    return chart.AddHLCSeries(symbol, symbol, Main, smCandle, {clWhite, clRed, clLime}, false, false, mode);
}

// One daily bar per weekday from first to last: a deterministic random walk.
void AddDailyBars(TStockChart &chart, double first, double last, const QString &symbol = Sym)
{
    // A fixed start value gives the same sequence on each call, so two symbols filled over the
    // same dates get the same bars.
    std::uint32_t state = 7;
    auto next = [&state] {
        // Unsigned arithmetic wraps at 32 bits, which is well defined. Dropping the low eight bits
        // and dividing by 2^24 gives a number from 0 up to but not including 1.
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    double close = 100;
    for (double d = first; d <= last; d += 1) {
        const int dow = platform::DoubleToDateTime(d).date().dayOfWeek();
        // Qt numbers the days from Monday as 1, so 6 and 7 are the weekend.
        if (dow >= 6)
            continue;
        const double open = close;
        // A day moves the price by at most one, and the floor of 1 keeps the walk positive. The
        // low is less than one below the smaller of open and close, so it stays above zero as
        // well.
        close = std::max(1.0, open + (next() - 0.5) * 2);
        chart.AddData(symbol, d, std::max(open, close) + next(), std::min(open, close) - next(), open, close,
                      1000 + int(next() * 9000), -1);
    }
}

// The parts of a tick record that the tests compare. The defaulted comparison is exact for Value
// too, which suits bar counts; times reached by repeated steps need a tolerance instead.
struct Tick {
    double Value;
    QString Caption;
    QString SubCaption;
    bool operator==(const Tick &) const = default;
};

// Stands in the same namespace as Tick, so argument-dependent lookup finds it and a failed
// comparison prints readable ticks.
std::ostream &operator<<(std::ostream &os, const Tick &t)
{
    return os << "{" << t.Value << ", " << t.Caption.toStdString() << ", " << t.SubCaption.toStdString() << "}";
}

// Reads the first panel only; the ticks must have been made before, by DrawVerticalTicks or
// DrawNonIndexedVerticalTicks.
std::vector<Tick> TicksOf(TStockChart &chart)
{
    std::vector<Tick> ticks;
    for (const TVerticalTickRecord &r : chart.GetPanel(0)->VerticalTicks())
        ticks.push_back({r.Value, r.Caption, r.SubCaption});
    return ticks;
}

} // namespace

TEST(TStockChart, StoresAreCreatedOnRequestAndSeriesNeedOne)
{
    auto chart = MakeChart();
    // Asking with FindStockData does not create a store, so null here also shows that a new chart
    // has none.
    EXPECT_EQ(chart->FindStockData(Sym), nullptr);
    EXPECT_EQ(AddPrice(*chart), nullptr) << "no store yet: nothing is created";
    EXPECT_EQ(chart->GetSeriesCount(), 0);

    // The first bar of a symbol creates its store, and the last argument becomes the store's
    // display ratio.
    chart->AddData(Sym, T(2026, 3, 2), 11, 9, 10, 10.5, 100, 4);
    TStockData *store = chart->FindStockData(Sym);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(chart->GetStockData(Sym), store);
    EXPECT_EQ(store->DisplayRatio(), 4);
    EXPECT_EQ(store->GetItemCount(), 1);
    chart->UpdateData(Sym, T(2026, 3, 2), 12, 9, 99, 11, 150, 8);
    EXPECT_EQ(store->Items()[0].High, 12);
    // The update passes 99 as the open, but the bar keeps the 10 it was added with, while its high
    // and the ratio take the new values.
    EXPECT_EQ(store->Items()[0].Open, 10);
    EXPECT_EQ(store->DisplayRatio(), 8);
    // A trade has a single price, which is stored as the close; high, low and open are passed as
    // 0.
    chart->AddTickerData(QStringLiteral("T"), T(2026, 3, 2, 10), 0, 0, 0, 7.5, 30, 1);
    EXPECT_TRUE(chart->FindStockData(QStringLiteral("T"))->IsTickData());
    EXPECT_EQ(chart->FindStockData(QStringLiteral("T"))->Items()[0].Close, 7.5);

    EXPECT_EQ(chart->GetStockDataCount(), 2);

    chart->WindowStart = T(2026, 3, 1);
    chart->WindowEnd = T(2026, 3, 31);
    // The panel name is unknown, so the call returns null. This would be the first series of the
    // chart, and the next check makes sure that it does not stay behind as the master.
    EXPECT_EQ(chart->AddHLCSeries(Sym, Sym, QStringLiteral("NOPANEL"), smCandle, {clWhite, clRed, clLime}, false,
                                  false, smSuperior),
              nullptr);
    EXPECT_EQ(chart->MasterSeries(), nullptr) << "a series no panel took is not the master";
    THLCSeries *price = chart->AddHLCSeries(Sym, Sym, Main, smStick, {clYellow, clRed, clLime}, true, false,
                                            smSuperior);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->Style, smStick);
    EXPECT_EQ(price->Color, clYellow);
    EXPECT_EQ(price->UpColor, clRed);
    EXPECT_EQ(price->DownColor, clLime);
    EXPECT_TRUE(price->ThinCandles);
    EXPECT_FALSE(price->FilledUpCandles);
    // A new series is given the chart's window, so the tests set the window before they add
    // series.
    EXPECT_EQ(price->WindowStart, chart->WindowStart);
    EXPECT_EQ(price->WindowEnd, chart->WindowEnd);
    EXPECT_EQ(chart->MasterSeries(), price);
    // Without a symbol the chart answers with the store of the master series, although a second
    // store exists for T.
    EXPECT_EQ(chart->GetStockData(), store);

    // The stores go, and the series that read them with them.
    chart->ClearData();
    // The pointers store and price refer to deleted objects from here on and must not be used
    // again.
    EXPECT_EQ(chart->GetStockDataCount(), 0);
    EXPECT_EQ(chart->GetSeriesCount(), 0);
    EXPECT_EQ(chart->MasterSeries(), nullptr);
    EXPECT_EQ(chart->GetStockData(), nullptr);
    EXPECT_EQ(chart->GetTickWidth(), 0);
}

TEST(TStockChart, VolumeAddedFirstBecomesMasterAndComparisonsNeedAPriceBase)
{
    auto chart = MakeChart();
    AddDailyBars(*chart, T(2026, 1, 5), T(2026, 2, 27));
    AddDailyBars(*chart, T(2026, 1, 5), T(2026, 2, 27), QStringLiteral("00001"));
    chart->WindowStart = T(2026, 1, 5);
    chart->WindowEnd = T(2026, 2, 27);

    TVolumeSeries *volume = chart->AddVolumeSeries(QStringLiteral("Volume"), Sym, QStringLiteral("FUNC0"),
                                                   clYellow, smSuperior);
    ASSERT_NE(volume, nullptr);
    THLCSeries *price = AddPrice(*chart);
    ASSERT_NE(price, nullptr);
    // The first series added is the master, whatever its kind; the price series that follows does
    // not take over.
    EXPECT_EQ(chart->MasterSeries(), volume);

    // A comparison needs a price series as its base.
    const int before = chart->GetSeriesCount();
    EXPECT_EQ(chart->AddCompareSeries(QStringLiteral("00001"), QStringLiteral("00001"), QStringLiteral("Volume"), Main,
                                      clRed, smRightMajor),
              nullptr);
    EXPECT_EQ(chart->AddCompareSeries(QStringLiteral("00001"), QStringLiteral("00001"), QStringLiteral("None"), Main,
                                      clRed, smRightMajor),
              nullptr);
    // Volume exists but holds no prices, and None does not exist at all. Both calls must return
    // null without leaving a half-made series in the chart.
    EXPECT_EQ(chart->GetSeriesCount(), before);
    TCompareSeries *compare = chart->AddCompareSeries(QStringLiteral("00001"), QStringLiteral("00001"), Sym, Main,
                                                      clRed, smRightMajor);
    ASSERT_NE(compare, nullptr);
    ASSERT_EQ(price->CompareSeries().size(), 1u);
    EXPECT_EQ(price->CompareSeries()[0], compare);
    // The price series was added as candles. Gaining a comparison switches it to a close line.
    EXPECT_EQ(price->Style, smCloseLine);

    // An indicator gets its colours and reaches other symbols' stores only
    // when they exist.
    TFunctionSeries *macd = chart->AddFunctionSeries(QStringLiteral("MACD"), Sym, QStringLiteral("FUNC1"),
                                                     &CreateStockFunction<TMACDFunction>, QStringLiteral("12,26,9"),
                                                     {clYellow, clRed, clLime}, smLeftMajor);
    ASSERT_NE(macd, nullptr);
    // The first colour of the list becomes the series' own Color; the later ones are reached by
    // index through GetColor.
    EXPECT_EQ(macd->Color, clYellow);
    EXPECT_EQ(macd->GetColor(1), clRed);
    EXPECT_EQ(macd->GetColor(2), clLime);
    EXPECT_EQ(macd->DataRequireHandler(*macd->StockFunction(), QStringLiteral("00001")),
              chart->FindStockData(QStringLiteral("00001")));
    EXPECT_EQ(macd->DataRequireHandler(*macd->StockFunction(), QStringLiteral("99999")), nullptr);
    // The request for 99999 must not have created an empty store, so there are still two.
    EXPECT_EQ(chart->GetStockDataCount(), 2);

    // Removes the series and with them the master, but keeps the stores, so new series could be
    // added without loading again. Clear, called below, removes the stores too.
    chart->ClearSeries();
    EXPECT_EQ(chart->MasterSeries(), nullptr);
    EXPECT_EQ(chart->GetStockDataCount(), 2);
    chart->Clear();
    EXPECT_EQ(chart->GetStockDataCount(), 0);
}

TEST(TStockChart, SessionAcrossMidnightIsSplitAndHoldsTheNextMorning)
{
    auto chart = MakeChart();
    // The end lies before the start, which marks a session that runs past midnight. It is kept as
    // two ranges, 21:00 to the end of the day and 00:00 to 02:00.
    chart->AddDisplayTimeRange(Hm(21, 0), Hm(2, 0));
    const auto &ranges = chart->DisplayTimeRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].StartTime, Hm(21, 0));
    // The first part ends one millisecond before midnight, since 24:00 would already be time 0 of
    // the next day.
    EXPECT_EQ(platform::DoubleToDateTime(ranges[0].EndTime).time(), QTime(23, 59, 59, 999));
    EXPECT_FALSE(ranges[0].IsOvernight);
    EXPECT_EQ(ranges[1].StartTime, 0);
    EXPECT_EQ(ranges[1].EndTime, Hm(2, 0));
    EXPECT_TRUE(ranges[1].IsOvernight);
    EXPECT_TRUE(chart->HasOvernightRange());
    EXPECT_EQ(chart->OvernightEnd(), Hm(2, 0));
    // The overnight part starts at 0 but does not count here: the trading day begins at 21:00.
    EXPECT_EQ(chart->EarliestSessionStart(), Hm(21, 0));

    // Night-session bars of a one-day window.
    for (int m = 0; m < 6 * 60; m += 30)
        chart->AddData(Sym, T(2026, 3, 2, 20) + m / 1440.0, 11, 9, 10, 10, 10, -1);
    // The window covers 2 March alone, while the bars run from 20:00 to 01:30 on 3 March, so the
    // last ones belong to the session but lie past the window's end.
    chart->WindowStart = T(2026, 3, 2);
    chart->WindowEnd = T(2026, 3, 2, 23, 59);
    ASSERT_NE(AddPrice(*chart), nullptr);
    TStockData *store = chart->FindStockData(Sym);
    ASSERT_TRUE(store->GetIsIntraday());
    // Adding the price series as master is what installs the filter, so this can only be checked
    // after AddPrice.
    ASSERT_TRUE(store->OnDataFilter()) << "an intraday master filters its bars by session";

    const struct {
        double time;
        bool in;
    } cases[] = {
        {T(2026, 3, 2, 20, 30), false}, {T(2026, 3, 2, 21, 0), true},  {T(2026, 3, 2, 23, 30), true},
        {T(2026, 3, 3, 1, 30), true},   {T(2026, 3, 3, 2, 0), true},   {T(2026, 3, 3, 2, 30), false},
        {T(2026, 3, 2, 1, 30), true},   {T(2026, 3, 4, 1, 30), false}, {T(2026, 3, 3, 22, 0), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chart->CheckTimeInRange(c.time), c.in) << platform::DoubleToDateTime(c.time).toString().toStdString();
    // The store's own check goes through the filter and has to agree with CheckTimeInRange.
    EXPECT_TRUE(store->CheckIsValidRecord(T(2026, 3, 3, 1, 30)));
    EXPECT_FALSE(store->CheckIsValidRecord(T(2026, 3, 2, 20, 30)));

    // A second session starting earlier becomes the earliest start.
    chart->AddDisplayTimeRange(Hm(9, 15), Hm(12, 0));
    EXPECT_EQ(chart->DisplayTimeRanges().size(), 3u);
    EXPECT_EQ(chart->EarliestSessionStart(), Hm(9, 15));
    chart->ClearDisplayTimeRange();
    EXPECT_FALSE(chart->HasOvernightRange());
    EXPECT_TRUE(chart->CheckTimeInRange(T(2026, 3, 2, 20, 30))) << "no sessions: every time is in range";
    chart->AddDisplayTimeRange(Hm(10, 0), Hm(11, 0));
    EXPECT_EQ(chart->OvernightEnd(), 0);
    // The cleared session began at 09:15. Had that start survived, it would still be earlier than
    // 10:00.
    EXPECT_EQ(chart->EarliestSessionStart(), Hm(10, 0));
}

TEST(TStockChart, TimeLabelsFollowTheDensity)
{
    // A tick's value counts bars, with the first bar of the window as 1. In the first row 15
    // November is 1, and the twelve weekdays to 30 November put 1 December at 13. December has 21
    // weekdays, which puts 1 January at 34, and January's 23 lead to 57 for 1 February. Value 0
    // lies one step before the first bar.
    struct Case {
        const char *what;
        TTickTimeDensity density;
        double windowStart, windowEnd;
        std::vector<Tick> expected;
    };
    // Daily weekday bars from 2023-10-02 to 2024-03-29; intraday tables below.
    const std::vector<Case> cases = {
        {"months: the first bar carries the year, later a new year",
         ttdMonth,
         T(2023, 11, 15),
         T(2024, 2, 29),
         {{0, "Nov", "2023"}, {13, "Dec", ""}, {34, "Jan", "2024"}, {57, "Feb", ""}}},
        {"months: a window opening on a new month ticks its first bar at 1",
         ttdMonth,
         T(2023, 12, 1),
         T(2024, 1, 31),
         {{1, "Dec", "2023"}, {22, "Jan", "2024"}}},
        {"years",
         ttdYear,
         T(2023, 10, 2),
         T(2024, 3, 29),
         {{1, "2023", ""}, {66, "2024", ""}}},
        {"days: the month name on the first bar and on a new month",
         ttdDay,
         T(2023, 11, 28),
         T(2023, 12, 5),
         {{1, "28", "Nov"}, {2, "29", ""}, {3, "30", ""}, {4, "1", "Dec"}, {5, "4", ""}, {6, "5", ""}}},
        {"hours over midnight bars: only the first bar, at 0",
         ttdHour,
         T(2023, 11, 1),
         T(2023, 11, 30),
         {{0, "00:00", "01 Nov"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new chart for each row, so that neither ticks nor series are carried over from the row
        // before.
        auto chart = MakeChart();
        AddDailyBars(*chart, T(2023, 10, 2), T(2024, 3, 29));
        chart->WindowStart = c.windowStart;
        chart->WindowEnd = c.windowEnd;
        chart->TickDensity = c.density;
        // Comes after the window is set, because the series takes the window over from the chart,
        // and before the ticks, which are counted along the master's bars.
        ASSERT_NE(AddPrice(*chart), nullptr);
        // Makes the ticks without a full plot, so no chart size is needed here.
        chart->DrawVerticalTicks();
        EXPECT_EQ(TicksOf(*chart), c.expected);
        // Every panel gets the same ticks.
        EXPECT_EQ(chart->GetPanel(3)->VerticalTickCount(), int(c.expected.size()));
    }
}

TEST(TStockChart, HourLabelsOfIntradayBarsSkipBarsOutsideTheSessions)
{
    auto chart = MakeChart();
    // Half-hour bars from 09:00 to 17:30 on two days.
    for (int day = 2; day <= 3; ++day)
        for (int m = 9 * 60; m <= 17 * 60 + 30; m += 30)
            chart->AddData(Sym, T(2026, 3, day) + m / 1440.0, 11, 9, 10, 10, 10, -1);
    // Two sessions with a gap at midday; the bars between them and after 15:00 must neither be
    // counted nor labelled.
    chart->AddDisplayTimeRange(Hm(9, 30), Hm(11, 0));
    chart->AddDisplayTimeRange(Hm(14, 0), Hm(15, 0));
    chart->WindowStart = T(2026, 3, 3);
    chart->WindowEnd = T(2026, 3, 3, 23, 59);
    chart->TickDensity = ttdHour;
    ASSERT_NE(AddPrice(*chart), nullptr);
    chart->DrawVerticalTicks();
    // The bar before the window is 15:00 of the day before; the window's
    // session bars are 09:30, 10:00, 10:30, 11:00, 14:00, 14:30, 15:00.
    const std::vector<Tick> expected = {
        {1, "09:30", "03 Mar"}, {2, "10:00", ""}, {4, "11:00", ""}, {5, "14:00", ""}, {7, "15:00", ""}};
    // Bars 3 and 6 are 10:30 and 14:30 and get no label because they are not whole hours; 09:30
    // gets one as the first bar. 11:00 and 14:00 are bars 4 and 5, next to each other, since the
    // bars of the break are not counted.
    EXPECT_EQ(TicksOf(*chart), expected);
    // The data goes on until 17:30, but 15:00 is the last bar inside a session.
    EXPECT_EQ(chart->LastTickTime(), T(2026, 3, 3, 15));

    // A plot without a reload makes the same ticks, not a second set.
    chart->DrawVerticalTicks();
    EXPECT_EQ(TicksOf(*chart), expected);
}

TEST(TStockChart, MonthNamesAreEnglishWhateverTheUserSettings)
{
    platform::FormatSettings german = platform::DefaultFormatSettings();
    // Index 0 is January. This name and the dot as time separator are the two settings that would
    // show in the label if the chart used them.
    german.ShortMonthNames[0] = QStringLiteral("Jän");
    german.TimeSeparator = u'.';
    platform::ScopedFormatSettings scoped(german);
    auto chart = MakeChart();
    AddDailyBars(*chart, T(2024, 1, 2), T(2024, 1, 31));
    chart->WindowStart = T(2024, 1, 2);
    chart->WindowEnd = T(2024, 1, 31);
    chart->TickDensity = ttdHour;
    ASSERT_NE(AddPrice(*chart), nullptr);
    chart->DrawVerticalTicks();
    // The label keeps the colon and the English name. The tick stands at 0 even though the data
    // has no bar before the window.
    EXPECT_EQ(TicksOf(*chart), (std::vector<Tick>{{0, "00:00", "02 Jan"}}));
}

TEST(TStockChart, SessionTimeOnATickAxisSkipsTheWeekend)
{
    auto chart = MakeChart();
    // Without a master there is no axis to measure on, and the length comes back as 0.
    EXPECT_EQ(chart->GetValueLength(chart->GetPanel(0), mcaX, 1, 2), 0) << "no master";
    chart->AddTickerData(Sym, T(2026, 3, 6, 15), 0, 0, 0, 10, 1, -1);
    chart->WindowStart = T(2026, 3, 6);
    chart->WindowEnd = T(2026, 3, 10, 23, 59);
    // A series of single trades as master gives an axis that runs on time instead of counted bars.
    ASSERT_NE(chart->AddTickByTickSeries(Sym, Sym, Main, clWhite, smSuperior), nullptr);
    EXPECT_FALSE(chart->FindStockData(Sym)->OnDataFilter()) << "the tick series never filters its store";
    TMultiChartPanel *panel = chart->GetPanel(0);
    // The third argument is where the length starts and the fourth is the length itself; with no
    // sessions it comes back unchanged.
    EXPECT_EQ(chart->GetValueLength(panel, mcaX, 5, 2), 2) << "no sessions: linear";
    EXPECT_EQ(chart->GetValueLength(panel, mcaY, 5, 2), 2);

    chart->AddDisplayTimeRange(Hm(9, 30), Hm(16, 0));
    // Friday 2026-03-06 15:00 plus two hours of session time: one hour on
    // Friday, then Monday from 09:30.
    const double friday = T(2026, 3, 6, 15);
    // The result is a length on the calendar: from Friday 15:00 to Monday 10:30 is 67.5 hours, or
    // 2.8125 days, for two hours of trading.
    EXPECT_NEAR(chart->GetValueLength(panel, mcaX, friday, 2.0 / 24), T(2026, 3, 9, 10, 30) - friday, 1e-9);
    // Half an hour from 15:00 ends before the session does, so session time and calendar time are
    // the same.
    EXPECT_NEAR(chart->GetValueLength(panel, mcaX, friday, 0.5 / 24), 0.5 / 24, 1e-9);
    // Beyond the window: the last session end reached.
    EXPECT_NEAR(chart->GetValueLength(panel, mcaX, friday, 30), T(2026, 3, 10, 16) - friday, 1e-9);
    // The width between two values is their plain difference, even while a session is set.
    EXPECT_EQ(chart->GetValueWidth(panel, mcaX, 3, 10), 7);
}

TEST(TStockChart, TimeAndPositionConvertBothWaysOnADailyChart)
{
    auto chart = MakeChart();
    chart->SetSize(800, 500);
    AddDailyBars(*chart, T(2026, 1, 5), T(2026, 3, 31));
    // Time and position both answer 0 while there is no master, so 0 has to be read as no answer.
    EXPECT_EQ(chart->GetXByTime(T(2026, 2, 2)), 0) << "no master";
    EXPECT_EQ(chart->GetTimeByX(100), 0);
    chart->WindowStart = T(2026, 2, 1);
    chart->WindowEnd = T(2026, 3, 31);
    chart->TickDensity = ttdMonth;
    ASSERT_NE(AddPrice(*chart), nullptr);
    // The bar width comes from plotting, so the conversions below need a size, a window, a series
    // and then this call.
    chart->Plot();
    EXPECT_GT(chart->GetTickWidth(), 0);
    // The store does hold a bar for this day, but it lies before the window and therefore has no
    // position.
    EXPECT_EQ(chart->GetXByTime(T(2026, 1, 20)), 0) << "before the window";
    // Starting from 0 makes the first position prove itself too: a 0 for no answer would fail.
    int previous = 0;
    for (double d : {T(2026, 2, 2), T(2026, 2, 3), T(2026, 3, 2), T(2026, 3, 31)}) {
        const int x = chart->GetXByTime(d);
        EXPECT_GT(x, previous);
        // Each date is a weekday with a bar. The time must come back exactly, since a position
        // inside a bar gives the bar's own time.
        EXPECT_EQ(chart->GetTimeByX(x), d);
        previous = x;
    }
}

TEST(TStockChart, PlotDrawsTheTitleStripAboveThePlot)
{
    auto chart = MakeChart();
    chart->SetSize(800, 500);
    AddDailyBars(*chart, T(2026, 1, 5), T(2026, 3, 31));
    chart->WindowStart = T(2026, 1, 5);
    chart->WindowEnd = T(2026, 3, 31);
    // The title strip is filled with this colour, which the pixel checks below look for.
    chart->BorderColor = platform::clGray;
    ASSERT_NE(AddPrice(*chart), nullptr);
    chart->LeftTitle = QStringLiteral("#00005   HSBC");
    chart->RightTitle = QStringLiteral("Date: 2026/03/31");
    chart->Plot();
    TChartCanvas &canvas = chart->Canvas();
    QFont bold = chart->Font;
    bold.setBold(true);
    // The height of the bold title font tells which rows above the plot hold the text.
    const int h = QFontMetrics(bold).height();
    // The strip's far corners are border-coloured, and the titles put dark
    // text on it.
    EXPECT_EQ(canvas.Pixel(chart->PlotRight - 1, chart->PlotTop - h - 1), platform::clGray);
    // The strip reaches down to the row directly above the plot, and the first check looks one row
    // above the text.
    EXPECT_EQ(canvas.Pixel(chart->PlotLeft, chart->PlotTop - 1), platform::clGray);
    bool leftText = false, rightText = false;
    for (int y = chart->PlotTop - h; y < chart->PlotTop; ++y) {
        // Searches sixty pixels at the left end, leaving out the first three. One pure black pixel
        // is enough, so the check does not depend on letter shapes.
        for (int x = chart->PlotLeft + 3; x < chart->PlotLeft + 60; ++x)
            leftText = leftText || canvas.Pixel(x, y) == platform::clBlack;
        for (int x = chart->PlotRight - 60; x < chart->PlotRight - 3; ++x)
            rightText = rightText || canvas.Pixel(x, y) == platform::clBlack;
    }
    EXPECT_TRUE(leftText);
    EXPECT_TRUE(rightText);
    // Empties both titles, so a chart that is used again does not show the old ones.
    chart->ClearLabels();
    EXPECT_TRUE(chart->LeftTitle.isEmpty());
    EXPECT_TRUE(chart->RightTitle.isEmpty());
}

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
TEST(StockChartScreens, FiveYearDailyChart)
{
    auto chart = MakeChart();
    chart->SetSize(1000, 600);
    chart->TickLineColor = platform::clGray;
    AddDailyBars(*chart, T(2021, 1, 4), T(2025, 12, 31));
    chart->WindowStart = T(2021, 1, 4);
    chart->WindowEnd = T(2025, 12, 31);
    chart->TickDensity = ttdYear;
    // Added first, so that the price becomes the master the other series follow.
    AddPrice(*chart);
    chart->AddFunctionSeries(QStringLiteral("MA"), Sym, Main, &CreateStockFunction<TMovingAverageFunction>,
                             QStringLiteral("20"), {clYellow}, smLeftMajor);
    chart->AddVolumeSeries(QStringLiteral("Volume"), Sym, QStringLiteral("FUNC0"), clYellow, smLeftMajor);
    // Colour numbers keep red in the lowest byte, as clYellow = 0x00FFFF shows, so 0xFFFF00 is
    // cyan and 0xFF00FF magenta.
    chart->AddFunctionSeries(QStringLiteral("MACD"), Sym, QStringLiteral("FUNC1"), &CreateStockFunction<TMACDFunction>,
                             QStringLiteral("12,26,9"), {clYellow, 0xFFFF00, 0xFF00FF}, smLeftMajor);
    chart->LeftTitle = QStringLiteral("#00005   HSBC HOLDINGS");
    chart->RightTitle = QStringLiteral("Date: 2025/12/31");
    chart->Plot();
    // The folder has to come from the build as a string literal, because QStringLiteral does not
    // take a variable.
    const QString folder = QStringLiteral(ZORVAL_SCREENS_DIR);
    // Creates missing parent folders as well and does nothing if the folder is there, so the save
    // below can only fail for other reasons.
    QDir().mkpath(folder);
    EXPECT_TRUE(chart->Image().save(folder + QStringLiteral("/TStockChart.png")));
}

TEST(TStockChart, CalendarSteppedTicksLabelTimes)
{
    auto chart = MakeChart();
    chart->WindowStart = T(2026, 2, 27);
    chart->WindowEnd = T(2026, 3, 2, 12);
    chart->TickDensity = ttdDay;
    // Works without data or series: the steps run over the calendar from the window's start to its
    // end.
    chart->DrawNonIndexedVerticalTicks();
    // Values are times here, not bar counts. The weekend days 28 February and 1 March get ticks
    // like the others, and each tick carries its month.
    EXPECT_EQ(TicksOf(*chart), (std::vector<Tick>{{T(2026, 2, 27), "27", "Feb"},
                                                  {T(2026, 2, 28), "28", "Feb"},
                                                  {T(2026, 3, 1), "1", "Mar"},
                                                  {T(2026, 3, 2), "2", "Mar"}}));

    auto hours = MakeChart();
    hours->AddDisplayTimeRange(Hm(9, 30), Hm(11, 0));
    hours->WindowStart = T(2026, 3, 2);
    hours->WindowEnd = T(2026, 3, 3, 23);
    hours->TickDensity = ttdHour;
    hours->DrawNonIndexedVerticalTicks();
    // The first day's session start and end, then the whole hours inside
    // the session.
    const std::vector<Tick> expected = {{T(2026, 3, 2, 9, 30), "09:30", "02 Mar"}, {T(2026, 3, 2, 10), "10:00", "02 Mar"},
                                        {T(2026, 3, 2, 11), "11:00", "02 Mar"},    {T(2026, 3, 2, 11), "11:00", "02 Mar"},
                                        {T(2026, 3, 3, 10), "10:00", "03 Mar"},    {T(2026, 3, 3, 11), "11:00", "03 Mar"}};
    // In the expected list 11:00 appears twice on 2 March, once as the end of the session and once
    // as a whole hour. On 3 March only the whole hours 10:00 and 11:00 are labelled, without the
    // start at 09:30.
    const std::vector<Tick> got = TicksOf(*hours);
    // Stops the test if the counts differ, because the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // Times built up from fractions of a day carry rounding errors, so they are compared
        // within 1e-6 of a day, less than a tenth of a second; the captions must match exactly.
        EXPECT_NEAR(got[i].Value, expected[i].Value, 1e-6) << i;
        EXPECT_EQ(got[i].Caption, expected[i].Caption) << i;
        EXPECT_EQ(got[i].SubCaption, expected[i].SubCaption) << i;
    }
}

// The price-bar store: insertion in either order, searches, period queries
// through the session filter, enumeration with warm-up bars, the tick window,
// the price format and the CSV export.
#include "platform/DateTimeFormat.h"
#include "platform/FormatSettings.h"
#include "tests/support/CommaLocale.h"
#include "tolvPlotvane/PlotvaneErrorLog.h"
#include "tolvPlotvane/TStockData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// The result counts in days, so tests step it with plain arithmetic: + 1 is a day, 5.0 / 1440 five
// minutes and i / 86400.0 i seconds.
double Day(int y, int m, int d, int h = 0, int mi = 0)
{
    return platform::DateTimeToDouble(QDateTime(QDate(y, m, d), QTime(h, mi)));
}

// Monday 5 January 2026 onwards, one bar a calendar day.
double D(int i)
{
    // A negative i gives days before the first bar, which the tests use for periods that end
    // before the data begins.
    return Day(2026, 1, 5) + i;
}

struct Delivered {
    double date;
    double close;
    int index;
};

// Runs one EnumClose pass and keeps each delivery in the order it came. Warm-up bars are part of
// the result and can be told by index 0; bars of the period count from 1.
std::vector<Delivered> closes(const TStockData &s, double from, double to, int preCount)
{
    std::vector<Delivered> out;
    // The callback writes into the local vector by reference, which works because the deliveries
    // happen before EnumClose returns.
    s.EnumClose(from, to, [&](double d, double c, int i, void *) { out.push_back({d, c, i}); }, nullptr, preCount);
    return out;
}

// Bars on days 0..n-1 with close 10 + day.
void fill(TStockData &s, int n)
{
    // Prices rise by one a day and volume by 100, so each expected value can be worked out from
    // the day: day 5 has high 16, low 14, open and close 15 and volume 600.
    for (int i = 0; i < n; ++i)
        s.Add(D(i), 11 + i, 9 + i, 10 + i, 10 + i, 100 * (i + 1));
}

// A zero price counts as not given, and a high or low on the wrong side of the close is replaced
// by the close. The fields eh, el and eo hold the expected high, low and open.
TEST(TStockData, AddNormalisesPricesAgainstTheClose)
{
    struct Case {
        double h, l, o, c;
        double eh, el, eo;
    } cases[] = {
        {0, 0, 0, 10, 10, 10, 10},     // only a close: all four equal
        {9, 11, 0, 10, 10, 10, 10},    // a high below and a low above the close take it
        {12, 8, 9, 10, 12, 8, 9},      // a sound bar stays as it is
        {12, 0, 11, 10, 12, 10, 11},   // a zero low alone
    };
    // Each case gets a store of its own, because a second Add on D(0) would be dropped as a
    // duplicate.
    for (const Case &c : cases) {
        TStockData s;
        s.Add(D(0), c.h, c.l, c.o, c.c, 5);
        const TStockDataRecord *r = s.GetLastStockData();
        // The assertion ends the test here on null, before the lines below dereference the
        // pointer.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->High, c.eh) << c.h;
        EXPECT_EQ(r->Low, c.el) << c.l;
        EXPECT_EQ(r->Open, c.eo) << c.o;
        EXPECT_EQ(r->Close, c.c);
    }
}

TEST(TStockData, NewestFirstLoadingInsertsAtTheFrontAndFindsTheDailyInterval)
{
    TStockData s;
    EXPECT_EQ(s.GetLastStockData(), nullptr);
    // With no pair of bars to measure, the interval stands at 1000 days, so a first real gap is
    // smaller and can replace it.
    EXPECT_EQ(s.MinInterval(), 1000.0);
    // Two weeks of weekdays, newest first: the weekend gaps are three days.
    std::vector<double> days;
    // Day 0 is a Monday, so i % 7 below 5 keeps Monday to Friday. From 13 down to 0 this leaves
    // days 11 to 7 and 4 to 0, ten bars.
    for (int i = 13; i >= 0; --i)
        if ((i % 7) < 5)
            days.push_back(D(i));
    for (double d : days) {
        s.Add(d, 0, 0, 0, 10, 1);
        // Each date is older than those stored, so it goes to position 0, and LastIndex and
        // LastDate follow the insert, not the newest bar.
        EXPECT_EQ(s.LastIndex(), 0);
        EXPECT_EQ(s.LastDate(), d);
    }
    EXPECT_EQ(s.GetItemCount(), 10);
    for (int i = 0; i + 1 < s.GetItemCount(); ++i)
        EXPECT_LT(s.Items()[i].Date, s.Items()[i + 1].Date);
    // The interval is the smallest gap between neighbours: the three days from D(4) to D(7) do not
    // count against the single days inside a week.
    EXPECT_DOUBLE_EQ(s.MinInterval(), 1.0);
    EXPECT_FALSE(s.GetIsIntraday());

    TStockData minutes;
    for (int i = 0; i < 5; ++i)
        minutes.Add(Day(2026, 1, 5, 10, i * 5), 0, 0, 0, 10, 1);
    // Fractions of a day such as 5 / 1440 have no exact binary form, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(minutes.MinInterval(), 5.0 / 1440, 1e-9);
    EXPECT_TRUE(minutes.GetIsIntraday());
    // An old bar filled in later does not turn the minutes into days.
    minutes.Add(Day(2025, 12, 1, 10, 0), 0, 0, 0, 10, 1);
    EXPECT_TRUE(minutes.GetIsIntraday());
    // The December bar went in at the front, yet the five-minute gap already found remains the
    // smallest.
    EXPECT_EQ(minutes.LastIndex(), 0);
}

TEST(TStockData, InsertionInTheMiddleUsesTheNeighbourhoodOfTheLastInsert)
{
    TStockData s;
    // The order exercises different moves from the last insert: 6 and 7 land directly behind it, 3
    // before it, 8 further back in the list, and 1 near the front again.
    for (int i : {0, 10, 5, 6, 7, 3, 8, 1})
        s.Add(D(i), 0, 0, 0, 10 + i, 1);
    ASSERT_EQ(s.GetItemCount(), 8);
    std::vector<double> dates;
    for (const auto &r : s.Items())
        dates.push_back(r.Date);
    EXPECT_EQ(dates, (std::vector<double>{D(0), D(1), D(3), D(5), D(6), D(7), D(8), D(10)}));
    // D(1) was added last and sits at position 1, which is where the searches below start from.
    EXPECT_EQ(s.LastIndex(), 1);
    // Around the last insert (position 1) and away from it.
    struct Case {
        double date;
        // Position a new bar of this date would take, or -1 when the date is already stored. D(9)
        // gives 7, the place now held by D(10).
        int insert;
        // Position of the stored bar, or -1 when there is none. In each row exactly one of the two
        // results is -1.
        int found;
    } cases[] = {
        {D(2), 2, -1}, {D(1), -1, 1},  {D(0), -1, 0}, {D(10), -1, 7}, {D(9), 7, -1},
        {D(11), 8, -1}, {D(-1), 0, -1}, {D(4), 3, -1}, {D(7), -1, 5},  {D(5) + 0.5, 4, -1},
    };
    for (const Case &c : cases) {
        // The message prints the offset in days from D(0), which is easier to match with the table
        // than the raw date.
        EXPECT_EQ(s.SearchInsertIndex(c.date), c.insert) << c.date - D(0);
        EXPECT_EQ(s.SearchIndex(c.date), c.found) << c.date - D(0);
    }
    // Dates match within a small tolerance: 5e-9 of a day is about 0.4 milliseconds, so D(7) is
    // still found.
    EXPECT_EQ(s.SearchIndex(D(7) + 5e-9), 5);
    EXPECT_EQ(TStockData().SearchIndex(D(0)), -1);
    // In an empty store the first bar goes to position 0, while the plain search reports -1.
    EXPECT_EQ(TStockData().SearchInsertIndex(D(0)), 0);
}

TEST(TStockData, DuplicateDatesAreIgnoredByAddAndReplacedByUpdate)
{
    TStockData s;
    fill(s, 3);
    // Tries the first and the last bar, the two ends of the list. The prices 99, 1 and 60 must
    // leave no trace in the stored close.
    for (int i : {0, 2}) {
        s.Add(D(i), 99, 1, 50, 60, 7);
        EXPECT_EQ(s.GetItemCount(), 3);
        EXPECT_EQ(s.Items()[i].Close, 10 + i);
    }
    EXPECT_EQ(s.LastIndex(), 2);

    // The arguments run date, high, low, open, close, volume. For a stored date the open of 50 is
    // dropped and the other values are overwritten.
    s.UpdateData(D(0), 20, 5, 50, 15, 777);
    const TStockDataRecord &r = s.Items()[0];
    EXPECT_EQ(r.High, 20);
    EXPECT_EQ(r.Low, 5);
    EXPECT_EQ(r.Open, 10); // the open stays
    EXPECT_EQ(r.Close, 15);
    EXPECT_EQ(r.Volume, 777);
    // Extremes and the last insert stay with Add.
    EXPECT_EQ(s.MaxHigh(), 13);
    // The extremes still come from fill: high 11 + 2, low 9 + 0 and volume 100 * 3, although bar 0
    // now holds 20, 5 and 777. Code that needs them exact after an update cannot rely on these
    // getters.
    EXPECT_EQ(s.MinLow(), 9);
    EXPECT_EQ(s.MaxVolume(), 300);
    EXPECT_EQ(s.LastIndex(), 2);

    // An update of a new date adds the bar, which then widens.
    s.UpdateData(D(5), 30, 2, 0, 25, 900);
    EXPECT_EQ(s.GetItemCount(), 4);
    // The new bar goes through the same steps as Add: the maximum moves from 13 to 30, the minimum
    // from 9 to 2, and the zero open becomes the close, 25.
    EXPECT_EQ(s.MaxHigh(), 30);
    EXPECT_EQ(s.MinLow(), 2);
    EXPECT_EQ(s.MaxVolume(), 900);
    EXPECT_EQ(s.Items()[3].Open, 25);
    s.Add(D(6), 40, 0, 0, 26, 1);
    EXPECT_EQ(s.MaxHigh(), 40);
}

TEST(TStockData, PeriodQueriesOfAnEmptyPeriodGiveTheirNeutralValues)
{
    TStockData s;
    fill(s, 5);
    // The three periods lie behind the last bar, before the first one, and between two
    // neighbouring bars.
    for (auto [from, to] : std::vector<std::pair<double, double>>{{D(10), D(20)}, {D(-9), D(-1)}, {D(1) + 0.2, D(1) + 0.8}}) {
        EXPECT_EQ(s.ItemCountInRange(from, to), 0);
        // The minimum of nothing is a very high number and the maximum is 0, so a caller has to
        // tell these values from real prices.
        EXPECT_EQ(s.GetMinValueInRange(from, to), 9999999.0);
        EXPECT_EQ(s.GetMaxValueInRange(from, to), 0.0);
        EXPECT_EQ(s.GetMaxVolumeInRange(from, to), 0);
        EXPECT_EQ(s.GetFirstCloseInRange(from, to), 0.0);
        EXPECT_EQ(s.IndexByDate(from, to, to), 0);
        // Warm-up bars come only along with a period that has bars: five bars lie before D(10),
        // yet none is delivered.
        EXPECT_TRUE(closes(s, from, to, 5).empty());
    }
    TStockData empty;
    EXPECT_EQ(empty.GetMinValueInRange(D(0), D(9)), 9999999.0);
    // An empty store answers both date lookups with 0.0 instead of touching a list without items.
    EXPECT_EQ(empty.DateByIndex(D(0), D(9), 1), 0.0);
    EXPECT_EQ(empty.DateByAbsIndex(0), 0.0);
}

TEST(TStockData, PeriodQueriesOverTheClosedInterval)
{
    TStockData s;
    fill(s, 10);
    // Both ends belong to the period, so days 2, 3, 4 and 5 count.
    EXPECT_EQ(s.ItemCountInRange(D(2), D(5)), 4);
    // The maximum is taken from the highs and the minimum from the lows: 11 + 5 = 16 and 9 + 2 =
    // 11.
    EXPECT_EQ(s.GetMaxValueInRange(D(2), D(5)), 16);
    EXPECT_EQ(s.GetMinValueInRange(D(2), D(5)), 11);
    EXPECT_EQ(s.GetMaxVolumeInRange(D(2), D(5)), 600);
    // A bar exactly at the start is not the first close.
    EXPECT_EQ(s.GetFirstCloseInRange(D(2), D(5)), 13);
    // With the start half a day earlier, D(2) lies strictly after it and its close of 12 is
    // returned.
    EXPECT_EQ(s.GetFirstCloseInRange(D(2) - 0.5, D(5)), 12);
    // The bar number counts from 1 at the period's first bar, and 0 is treated like 1.
    EXPECT_EQ(s.DateByIndex(D(2), D(5), 1), D(2));
    EXPECT_EQ(s.DateByIndex(D(2), D(5), 0), D(2));
    EXPECT_EQ(s.DateByIndex(D(2), D(5), 3), D(4));
    // Without a filter the n-th bar is counted past the period's end, up to the last.
    EXPECT_EQ(s.DateByIndex(D(2), D(5), 6), D(7));
    EXPECT_EQ(s.DateByIndex(D(2), D(5), 60), D(9));
    // Gives the 1-based place of a date within the period, the reverse of DateByIndex. A date
    // between two bars gives the bar before it, and one behind the period gives its last place, 4.
    EXPECT_EQ(s.IndexByDate(D(2), D(5), D(4)), 3);
    EXPECT_EQ(s.IndexByDate(D(2), D(5), D(4) + 0.5), 3);
    EXPECT_EQ(s.IndexByDate(D(2), D(5), D(8)), 4);
    // The absolute index is the zero-based position in the whole list, without any period; a
    // position outside the list gives 0.0.
    EXPECT_EQ(s.DateByAbsIndex(3), D(3));
    EXPECT_EQ(s.DateByAbsIndex(10), 0.0);
    EXPECT_EQ(s.DateByAbsIndex(-1), 0.0);

    // A period that starts earlier than the cached one walks from the front.
    EXPECT_EQ(s.SearchFirstIndexInRange(D(6), D(9)), 6);
    // The position found is kept for the next search, so the calls that follow depend on this one:
    // D(1) lies before it, and D(7) after the new one.
    EXPECT_EQ(s.LastSearchIndex(), 6);
    EXPECT_EQ(s.SearchFirstIndexInRange(D(1), D(9)), 1);
    EXPECT_EQ(s.SearchFirstIndexInRange(D(7), D(9)), 7);
    // Past the end of the list: none; a period before a bar: that bar.
    EXPECT_EQ(s.SearchFirstIndexInRange(D(20), D(30)), -1);
    // Only the start is compared here, so a caller must check for itself that the bar returned is
    // not later than the period's end.
    EXPECT_EQ(s.SearchFirstIndexInRange(D(-5), D(-1)), 0);
    // Bars inserted in front of a cached position are still found.
    s.SearchFirstIndexInRange(D(5), D(9));
    TStockData g;
    for (int i : {0, 2, 4, 6, 8})
        g.Add(D(i), 0, 0, 0, 10 + i, 1);
    // No bar lies on D(5) yet, so the first one at or after it is D(6) at position 3.
    EXPECT_EQ(g.SearchFirstIndexInRange(D(5), D(9)), 3);
    g.Add(D(5), 0, 0, 0, 15, 1);
    // The new bar takes position 3 and pushes D(6) to 4. A search that trusted the cached position
    // without looking back could miss a bar placed before it.
    EXPECT_EQ(g.SearchFirstIndexInRange(D(5), D(9)), 3);
    EXPECT_EQ(g.Items()[3].Date, D(5));
}

TEST(TStockData, SessionFilterHidesBarsFromEveryPeriodQuery)
{
    TStockData s;
    fill(s, 10);
    // The filter compares for exact equality, which works because these are the same values that
    // fill computed for the stored dates.
    const double hidden1 = D(3), hidden2 = D(4);
    int calls = 0;
    // Returning true keeps a bar visible. The callback also checks that it receives the store
    // being queried.
    s.SetOnDataFilter([&](const TStockData &sender, double d) {
        EXPECT_EQ(&sender, &s);
        ++calls;
        return d != hidden1 && d != hidden2;
    });
    EXPECT_FALSE(s.CheckIsValidRecord(hidden1));
    EXPECT_TRUE(s.CheckIsValidRecord(D(5)));
    // Days 2, 5 and 6 remain of the five.
    EXPECT_EQ(s.ItemCountInRange(D(2), D(6)), 3);
    // A period whose bars are all hidden answers like an empty one.
    EXPECT_EQ(s.GetMaxValueInRange(D(3), D(4)), 0.0);
    EXPECT_EQ(s.GetMaxValueInRange(D(2), D(6)), 17);
    // Days 5 and 6 are left, so the lowest low is 9 + 5 = 14 and not the 12 of day 3.
    EXPECT_EQ(s.GetMinValueInRange(D(3), D(6)), 14);
    // The bar on the start itself does not count and the next two are hidden, so the close of day
    // 5 is the first.
    EXPECT_EQ(s.GetFirstCloseInRange(D(2), D(6)), 15);
    // The first valid bar of a period that starts on a hidden one.
    EXPECT_EQ(s.SearchFirstIndexInRange(D(3), D(8)), 5);
    // Hidden bars are not numbered: D(2) is bar 1 and D(5) bar 2.
    EXPECT_EQ(s.DateByIndex(D(2), D(9), 2), D(5));
    EXPECT_EQ(s.DateByIndex(D(2), D(6), 9), D(6)); // the bar at the period's end
    EXPECT_EQ(s.DateByIndex(D(2), D(9), 40), D(9)); // the last bar of the list
    EXPECT_EQ(s.IndexByDate(D(2), D(9), D(6)), 3);
    // D(4) is hidden, so the count up to it holds only D(2).
    EXPECT_EQ(s.IndexByDate(D(2), D(9), D(4)), 1);
    // Three warm-up bars are asked for, but only two lie before D(2).
    const auto got = closes(s, D(2), D(6), 3);
    std::vector<std::pair<double, int>> seen;
    for (const auto &g : got)
        seen.push_back({g.date, g.index});
    // Warm-up bars are delivered whatever the filter says.
    EXPECT_EQ(seen, (std::vector<std::pair<double, int>>{
                        {D(0), 0}, {D(1), 0}, {D(2), 1}, {D(5), 2}, {D(6), 3}}));
    // Makes sure the filter ran at all; otherwise the check of the sender inside it would prove
    // nothing.
    EXPECT_GT(calls, 0);
}

TEST(TStockData, EnumerationDeliversWarmUpBarsWithIndexZero)
{
    TStockData s;
    fill(s, 8);
    // PreCount 5 on a period whose first bar is at position 2.
    const auto got = closes(s, D(2), D(4), 5);
    ASSERT_EQ(got.size(), 5u);
    const int positions[] = {0, 1, 2, 3, 4};
    // Five warm-up bars are requested and two exist, so the run starts at the front of the list.
    // Both carry 0, and the period's first bar starts the count at 1.
    const int indexes[] = {0, 0, 1, 2, 3};
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].date, D(positions[k]));
        EXPECT_EQ(got[k].close, 10 + positions[k]);
        EXPECT_EQ(got[k].index, indexes[k]);
    }
    // Two bars back from D(5) is D(3): with enough bars in front, the full number is delivered.
    EXPECT_EQ(closes(s, D(5), D(6), 2).front().date, D(3));
    EXPECT_EQ(closes(s, D(5), D(6), 0).front().index, 1);

    std::vector<std::vector<double>> records;
    int custom = 0;
    // The callback takes high, low, open, close in the order of Add, then volume, index and the
    // caller's own pointer, which is handed through unchanged.
    s.EnumRecord(D(6), D(20), [&](double d, double h, double l, double o, double c, int v, int i, void *p) {
        EXPECT_EQ(p, &custom);
        records.push_back({d, h, l, o, c, double(v), double(i)});
    }, &custom, 1);
    // The period runs past the last bar, so it holds days 6 and 7, plus the one warm-up bar, D(5).
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (std::vector<double>{D(5), 16, 14, 15, 15, 600, 0}));
    EXPECT_EQ(records[2], (std::vector<double>{D(7), 18, 16, 17, 17, 800, 2}));
}

TEST(TStockData, ACallbackThatThrowsLosesOnlyItsOwnRecord)
{
    QTemporaryDir state;
    // The variable belongs to the whole process, so its value is kept and put back at the end of
    // the test.
    const QByteArray savedState = qgetenv("XDG_STATE_HOME");
    // Has to be set before the log path is asked for, since the path is built from it; entries
    // then go to the temporary folder.
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    SetErrorLogName(QStringLiteral("error.log"));
    const QString logPath = QDir(state.path()).filePath(QStringLiteral("zorval/log/error.log"));
    EXPECT_EQ(ErrorLogFilePath(), logPath);

    // Builds a callback that throws on the bar with index 2. It holds a reference to the vector,
    // which must outlive the enumeration.
    auto failOnSecond = [](std::vector<int> &seen) {
        return [&seen](double, double, int index, void *) {
            if (index == 2)
                throw std::runtime_error("boom");
            seen.push_back(index);
        };
    };
    TStockData bars;
    fill(bars, 4);
    std::vector<int> seen;
    bars.EnumClose(D(0), D(3), failOnSecond(seen), nullptr, 0);
    // The pass goes on after the exception and the numbering does not close up: 2 is missing, 3
    // and 4 keep their numbers.
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(QFile::exists(logPath)); // a bar store does not log

    TStockData ticks;
    ticks.SetIsTickData(true);
    // One tick a minute from 09:30, so the second is the one at 09:31 with close 10.5 + 1 = 11.5,
    // which the log entry below names.
    for (int i = 0; i < 4; ++i)
        ticks.AddTicker(Day(2026, 1, 5, 9, 30 + i), 10.5 + i, 1);
    seen.clear();
    ticks.EnumClose(0, 0, failOnSecond(seen), nullptr, 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4}));
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The comparison covers the whole file, so exactly one entry was written, with the exception's
    // text and the failing tick's time and close.
    EXPECT_EQ(log.readAll(), QByteArray("EnumClose: boom\r\nt=26/01/05 09:31:00,c=11.500000,i=0\r\n\r\n\n"));

    // Clears the log path before the temporary folder is removed, so tests that run later in this
    // process do not log into it.
    SetErrorLogName(QString());
    EXPECT_TRUE(ErrorLogFilePath().isEmpty());
    // qgetenv returns an empty array for an unset variable; removing it then restores that state
    // instead of leaving an empty value behind.
    if (savedState.isEmpty())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", savedState);
}

TEST(TStockData, TickStoreShowsItsWindowOfRecentTicks)
{
    TStockData s;
    s.SetIsTickData(true);
    EXPECT_EQ(s.TickWindow(), 200);
    // One tick a second with price 100 + i and volume i, so a tick's position can be read from
    // either value.
    for (int i = 0; i < 250; ++i)
        s.AddTicker(Day(2026, 1, 5, 9, 0) + i / 86400.0, 100 + i, i);
    EXPECT_EQ(s.GetItemCount(), 250);
    EXPECT_TRUE(s.GetIsIntraday());
    EXPECT_EQ(s.GetLastStockData(), nullptr); // ticks are no inserted bars
    // A tick store takes no notice of the dates: zeros, a real day and even a reversed period all
    // give the window.
    for (auto [from, to] : std::vector<std::pair<double, double>>{{0, 0}, {D(0), D(1)}, {D(100), D(-100)}})
        EXPECT_EQ(s.ItemCountInRange(from, to), 200);
    // The window starts at 250 - 200 = 50, so the lowest price in it is 150 and the highest 349.
    EXPECT_EQ(s.SearchFirstIndexInRange(0, 0), 50);
    EXPECT_EQ(s.GetMaxValueInRange(0, 0), 349);
    EXPECT_EQ(s.GetMinValueInRange(0, 0), 150);
    EXPECT_EQ(s.GetMaxVolumeInRange(0, 0), 249);
    // Unlike a bar period, where a bar exactly at the start is passed over, the window's first
    // tick supplies the first close.
    EXPECT_EQ(s.GetFirstCloseInRange(0, 0), 150);

    const auto got = closes(s, 0, 0, 3);
    // The 200 ticks of the window and three warm-up ticks before it, positions 47 to 49, with
    // closes from 147.
    ASSERT_EQ(got.size(), 203u);
    EXPECT_EQ(got[0].close, 147);
    EXPECT_EQ(got[0].index, 0);
    EXPECT_EQ(got[3].close, 150);
    EXPECT_EQ(got[3].index, 1);
    EXPECT_EQ(got.back().close, 349);
    EXPECT_EQ(got.back().index, 200);

    int n = 0;
    // A tick has a single price, which stands in for high, low and open as well.
    s.EnumRecord(0, 0, [&](double, double h, double l, double o, double c, int, int, void *) {
        EXPECT_EQ(h, c);
        EXPECT_EQ(l, c);
        EXPECT_EQ(o, c);
        ++n;
    }, nullptr, 0);
    EXPECT_EQ(n, 200);

    s.SetTickWindow(220);
    EXPECT_EQ(s.ItemCountInRange(0, 0), 220);
    // A window of 220 starts at position 30, hence the close of 130; a new size applies from the
    // next query on.
    EXPECT_EQ(closes(s, 0, 0, 0).front().close, 130);
}

TEST(TStockData, DataFormatWidensAndNeverNarrows)
{
    // Each step gives a price and the format expected after it. All steps share one store, so a
    // price with fewer decimals, such as 7, shows the width reached before, and seven decimals
    // stop at six.
    struct Step {
        double price;
        const char *format;
        int decimals;
    } steps[] = {
        {12.5, "0.00", 2},     {12.125, "0.000", 3},     {12.12345, "0.00000", 5},
        {12.5, "0.00000", 5},  {7, "0.00000", 5},        {1.1234567, "0.000000", 6},
        {0.0000001, "0.000000", 6},
    };
    TStockData s;
    EXPECT_EQ(s.DataFormat(), QStringLiteral("0.00"));
    for (const Step &st : steps) {
        // The step's place in the array serves as its day, because Add drops a repeated date and
        // the price would not be seen.
        s.Add(D(int(&st - steps)), 0, 0, 0, st.price, 1);
        EXPECT_EQ(s.DataFormat(), QLatin1String(st.format)) << st.price;
        EXPECT_EQ(s.DecimalCount(), st.decimals) << st.price;
    }
    TStockData t;
    t.AddTicker(D(0), 3.141, 1);
    EXPECT_EQ(t.DataFormat(), QStringLiteral("0.000"));
    TStockData u;
    u.Add(D(0), 0, 0, 0, 5, 1);
    // Updating an existing bar widens the format too: 5.0625 needs four decimals.
    u.UpdateData(D(0), 5.5, 4.25, 0, 5.0625, 1);
    EXPECT_EQ(u.DataFormat(), QStringLiteral("0.0000"));
}

// Parameterised fixture: its test body runs once for each locale supplied by the instantiation
// below it.
class TStockDataExport : public testsupport::CommaLocaleTest
{
};

TEST_P(TStockDataExport, WritesPointDecimalsWhateverTheUsersSettings)
{
    QTemporaryDir dir;
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    // Every separator differs from what the file needs for its numbers; a decimal comma would be
    // read as a further column.
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u'.';
    platform::ScopedFormatSettings scoped(fs);

    TStockData s;
    s.Add(Day(2026, 3, 9, 14, 5), 12.5, 11.25, 12, 12.125, 1500);
    // The earlier bar is added second, so the expected rows also show that the export follows date
    // order.
    s.Add(Day(2026, 3, 9, 9, 30), 0, 0, 0, 1234.5, 0);
    const QString file = dir.filePath(QStringLiteral("out.csv"));
    QString error;
    ASSERT_TRUE(s.DoExportData(file, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The columns put the open first, unlike Add, which takes high, low, open. Dates do use the
    // dash and point set above, while prices keep a decimal point and six places.
    EXPECT_EQ(f.readAll(),
              QByteArray("DateTime, Open, High, Low, Close, Volume\r\n"
                         "26-03-09 09.30.00,1234.500000,1234.500000,1234.500000,1234.500000,0\r\n"
                         "26-03-09 14.05.00,12.000000,12.500000,11.250000,12.125000,1500\r\n"));
}
// A TEST_P without an instantiation has no parameters and would not run.
ZORVAL_INSTANTIATE_LOCALES(TStockDataExport);

TEST(TStockData, ExportOfAnEmptyStoreAndFilesThatCannotBeWritten)
{
    QTemporaryDir dir;
    TStockData s;
    const QString file = dir.filePath(QStringLiteral("empty.csv"));
    // An empty store is no error: the export succeeds and writes just the header.
    ASSERT_TRUE(s.DoExportData(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("DateTime, Open, High, Low, Close, Volume\r\n"));

    // A comma separator of the user's would split the date field.
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    fs.DateSeparator = u',';
    platform::ScopedFormatSettings scoped(fs);
    s.Add(Day(2026, 3, 9), 0, 0, 0, 1, 2);
    ASSERT_TRUE(s.DoExportData(file));
    // Closing and reopening makes the file object read the newly exported content from the
    // beginning.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The date falls back to slashes. Splitting at the line feed leaves the carriage return on the
    // row.
    EXPECT_EQ(f.readAll().split('\n').at(1), QByteArray("26/03/09 00:00:00,1.000000,1.000000,1.000000,1.000000,2\r"));

    QString error;
    // The export does not create missing folders; it fails and fills in the message.
    EXPECT_FALSE(s.DoExportData(dir.filePath(QStringLiteral("missing/folder/x.csv")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(s.DoExportData(dir.path(), &error)); // a folder, not a file
    // On Linux this device can be opened but refuses written data for lack of space, so the export
    // must notice a failed write and not just a failed open. Systems without it pass over the
    // check.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // The failures above left a text behind, which would satisfy the check that follows.
        error.clear();
        EXPECT_FALSE(s.DoExportData(QStringLiteral("/dev/full"), &error));
        EXPECT_FALSE(error.isEmpty());
    }

    // No name: today's file in the current folder.
    const QString saved = QDir::currentPath();
    // The current folder is shared by the whole process, so it is restored below, before the
    // temporary folder is deleted.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(s.DoExportData(QString()));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("ChartData_") + today + QStringLiteral(".csv"))));
    QDir::setCurrent(saved);
}

} // namespace

// The period a chart loads for each date range, at fixed moments.
#include "platform/DateTimeFormat.h"
#include "tolvPlotvane/TChartPeriod.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Gives days as a double: the whole part is the date and the fraction the time of day, so 10:00
// adds 10/24.
double ChartPeriodAt(int y, int m, int d, int h = 0, int min = 0)
{
    return platform::DateTimeToDouble(QDateTime(QDate(y, m, d), QTime(h, min)));
}

QDate DayOf(double t) { return platform::DoubleToDateTime(t).date(); }

} // namespace

TEST(ChartPeriod, NamesAndOffers)
{
    EXPECT_EQ(QString(ChartTypeConst[ct5Min]), QStringLiteral("5MinInterval"));
    EXPECT_EQ(QString(DateRangeConst[dr3Month]), QStringLiteral("3Month"));
    // An offer runs from the longest range to the shortest, so First is five years here and Last
    // six months.
    EXPECT_EQ(DateRangeOfferOf(ctWeekly).First, dr5Year);
    EXPECT_EQ(DateRangeOfferOf(ctWeekly).Last, dr6Month);
    EXPECT_EQ(DateRangeOfferOf(ctDaily).Default, dr6Month);
    EXPECT_EQ(DateRangeOfferOf(ctTickbyTick).First, dr3Day);
    EXPECT_EQ(DateRangeOfferOf(ctCustomize).Count(), 3);
    EXPECT_EQ(ChartTypeText(ct3Min), QStringLiteral("3 Min. Interval"));
    EXPECT_EQ(DateRangeText(dr2Week), QStringLiteral("2 weeks"));
    // Days count from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek, which starts with
    // Monday as 1.
    EXPECT_EQ(DayOfWeekOf(ChartPeriodAt(2026, 12, 13)), 1); // a Sunday
    EXPECT_EQ(DayOfWeekOf(ChartPeriodAt(2026, 12, 19)), 7);
}

// Short ranges widen over weekends so that they still hold the trading days.
TEST(ChartPeriod, RangeStartsAndWeekendWidening)
{
    // A range of n days includes today and so starts n - 1 days back, then two more if a weekend
    // is touched. Three days on Tuesday the 15th give Sunday the 13th, moved to Friday the 11th.
    // Ranges in weeks, months and years are not widened.
    struct Case {
        TDateRange range;
        QDate today;
        QDate start;
    } cases[] = {
        {dr3Day, QDate(2026, 12, 14), QDate(2026, 12, 10)}, // Monday: Sat -> Thursday
        {dr5Day, QDate(2026, 12, 14), QDate(2026, 12, 8)},  // Monday: Thu -> Tuesday
        {dr3Day, QDate(2026, 12, 15), QDate(2026, 12, 11)}, // Tuesday: Sun -> Friday
        {dr1Day, QDate(2026, 12, 16), QDate(2026, 12, 16)}, // a Wednesday stays
        {dr1Day, QDate(2026, 12, 13), QDate(2026, 12, 11)}, // Sunday -> Friday
        {dr2Week, QDate(2026, 12, 14), QDate(2026, 11, 30)},
        {dr1Week, QDate(2026, 12, 14), QDate(2026, 12, 7)},
        {dr1Month, QDate(2026, 3, 31), QDate(2026, 2, 28)}, // calendar months keep to the month's end
        {dr6Month, QDate(2026, 12, 14), QDate(2026, 6, 14)},
        {dr5Year, QDate(2026, 12, 14), QDate(2021, 12, 14)},
    };
    for (const Case &c : cases) {
        const double now = ChartPeriodAt(c.today.year(), c.today.month(), c.today.day(), 10, 0);
        const TChartPeriod p = ChartPeriodOf(c.range, now, {}, 0);
        EXPECT_EQ(DayOf(p.StartDate), c.start) << DateRangeConst[c.range].data() << " " << c.today.toString().toStdString();
        // The start is a whole number, midnight, although now is 10:00. The end is 23:59:59 of the
        // same day.
        EXPECT_DOUBLE_EQ(p.StartDate, std::floor(p.StartDate));
        EXPECT_NEAR(p.EndDate, ChartPeriodAt(c.today.year(), c.today.month(), c.today.day(), 23, 59) + 59.0 / 86400, 1e-9);
    }
    // With no range chosen, the start passed as the last argument comes back unchanged.
    EXPECT_DOUBLE_EQ(ChartPeriodOf(drNone, ChartPeriodAt(2026, 12, 14), {}, 123.0).StartDate, 123.0);
}

// A one-day chart of a night session, before that session has ended,
// starts the day before.
TEST(ChartPeriod, OneDayAcrossMidnight)
{
    // The night session ends at 01:00. At 00:30 it is still running, so the chart starts on the
    // 15th; at exactly 01:00 it counts as over and the start is the 16th.
    TOvernightSpan night{true, 1.0 / 24, 9.25 / 24};
    EXPECT_EQ(DayOf(ChartPeriodOf(dr1Day, ChartPeriodAt(2026, 12, 16, 0, 30), night, 0).StartDate), QDate(2026, 12, 15));
    EXPECT_EQ(DayOf(ChartPeriodOf(dr1Day, ChartPeriodAt(2026, 12, 16, 1, 0), night, 0).StartDate), QDate(2026, 12, 16));
    EXPECT_EQ(DayOf(ChartPeriodOf(dr1Day, ChartPeriodAt(2026, 12, 16, 10, 0), night, 0).StartDate), QDate(2026, 12, 16));
    // With the flag off the times are ignored, and 00:30 stays on its own day.
    TOvernightSpan none{false, 1.0 / 24, 9.25 / 24};
    EXPECT_EQ(DayOf(ChartPeriodOf(dr1Day, ChartPeriodAt(2026, 12, 16, 0, 30), none, 0).StartDate), QDate(2026, 12, 16));
    // Monday just after midnight: the day before is Sunday, widened to Friday.
    EXPECT_EQ(DayOf(ChartPeriodOf(dr1Day, ChartPeriodAt(2026, 12, 14, 0, 30), night, 0).StartDate), QDate(2026, 12, 11));
}

TEST(ChartPeriod, ExtraSessionOffsets)
{
    TExtraSession night(17.25 / 24, 1.0 / 24);
    TExtraSession day(9.25 / 24, 16.5 / 24);
    std::vector<TExtraSession *> list{&night};
    double s = 1, e = 1;
    // Starting values that no case below expects, so a result left unwritten would show.
    std::vector<TTradingSession> sessions;
    ExtraSessionRange(list, ChartPeriodAt(2026, 12, 16, 10, 0), s, e, sessions);
    // Offsets are in days from today's midnight. The session runs from 17:15 to 01:00, and at
    // 10:00 the latest one began yesterday evening: 0.71875 - 1 = -0.28125.
    EXPECT_NEAR(s, 17.25 / 24 - 1, 1e-12);
    EXPECT_NEAR(e, 1.0 / 24, 1e-12);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_NEAR(sessions[0].OpenTime, 17.25 / 24 - 1, 1e-12);
    EXPECT_NEAR(sessions[0].CloseTime, 1.0 / 24, 1e-12);

    list = {&day, &night};
    ExtraSessionRange(list, ChartPeriodAt(2026, 12, 16, 10, 0), s, e, sessions);
    // At 10:00 the first session has opened at 09:15, so the range starts today and runs to 01:00
    // tomorrow, 1 + 1/24.
    EXPECT_NEAR(s, 9.25 / 24, 1e-12);
    EXPECT_NEAR(e, 1 + 1.0 / 24, 1e-12);
    // At 08:00 the first session has not opened yet, so the range moves back a day and starts at
    // 09:15 yesterday.
    ExtraSessionRange(list, ChartPeriodAt(2026, 12, 16, 8, 0), s, e, sessions);
    EXPECT_NEAR(s, 9.25 / 24 - 1, 1e-12);

    TExtraSession more[3];
    list = {&day, &more[0], &more[1], &night};
    ExtraSessionRange(list, ChartPeriodAt(2026, 12, 16, 10, 0), s, e, sessions);
    // The vector is filled anew at each call; entries kept from the calls above would make it
    // longer than three.
    EXPECT_EQ(sessions.size(), 3u); // the fourth is not used
}

/*
 * Works out the start and end of the period a chart loads, and gives the texts and range choices
 * for chart types. ChartPeriodOf cuts the moment to a whole day, lets DateRangeStart count back
 * from it, then moves the start for a running night session and last for weekends, because the
 * weekend step needs the weekday of the moved start. Times are day numbers whose fraction is the
 * time of day. ExtraSessionRange works separately, on a product's own sessions.
 */
#include "tolvPlotvane/TChartPeriod.h"

#include "platform/DateTimeFormat.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

// Whole seconds of the day of a time; day fractions of hours and minutes are
// not exact in binary, so round rather than cut.
qint64 SecondsOfDay(double t)
{
    const double frac = t - std::floor(t);
    return std::llround(frac * 86400.0);
}

// QDate::addMonths falls back to the month's last day, so 31 August less six months gives 28 or 29
// February. A number that gives no valid date comes back unchanged.
double IncMonths(double today, int months)
{
    const QDateTime d = platform::DoubleToDateTime(today);
    if (!d.isValid())
        return today;
    return platform::DateTimeToDouble(QDateTime(d.date().addMonths(months), QTime(0, 0)));
}

// Indexed by the TChartType value, so the order must follow that enum. The texts are only marked
// here; ChartTypeText translates them at each call.
const char *const ChartTypeTexts[ChartTypeCount] = {
    QT_TRANSLATE_NOOP("TPlotvane", "Weekly"),          QT_TRANSLATE_NOOP("TPlotvane", "Daily"),
    QT_TRANSLATE_NOOP("TPlotvane", "5 Min. Interval"), QT_TRANSLATE_NOOP("TPlotvane", "3 Min. Interval"),
    QT_TRANSLATE_NOOP("TPlotvane", "1 Min. Interval"), QT_TRANSLATE_NOOP("TPlotvane", "Tick by Tick"),
    QT_TRANSLATE_NOOP("TPlotvane", "Customize")};
const char *const DateRangeTexts[DateRangeCount] = {
    QT_TRANSLATE_NOOP("TPlotvane", "5 years"),  QT_TRANSLATE_NOOP("TPlotvane", "3 years"),
    QT_TRANSLATE_NOOP("TPlotvane", "1 year"),   QT_TRANSLATE_NOOP("TPlotvane", "6 months"),
    QT_TRANSLATE_NOOP("TPlotvane", "3 months"), QT_TRANSLATE_NOOP("TPlotvane", "1 month"),
    QT_TRANSLATE_NOOP("TPlotvane", "2 weeks"),  QT_TRANSLATE_NOOP("TPlotvane", "1 week"),
    QT_TRANSLATE_NOOP("TPlotvane", "5 days"),   QT_TRANSLATE_NOOP("TPlotvane", "3 days"),
    QT_TRANSLATE_NOOP("TPlotvane", "1 day")};

} // namespace

TDateRangeOffer DateRangeOfferOf(TChartType type)
{
    switch (type) {
    case ctWeekly: return {dr5Year, dr6Month, dr3Year};
    case ctDaily: return {dr3Year, dr2Week, dr6Month};
    case ctTickbyTick: return {dr3Day, dr1Day, dr1Day};
    case ct5Min:
    case ct3Min:
    case ct1Min:
    case ctCustomize:
    default: return {dr5Day, dr1Day, dr1Day};
    }
}

QString ChartTypeText(TChartType type)
{
    if (type < 0 || type >= ChartTypeCount)
        return QString();
    return QCoreApplication::translate("TPlotvane", ChartTypeTexts[type]);
}

QString DateRangeText(TDateRange range)
{
    if (range < 0 || range >= DateRangeCount)
        return QString();
    return QCoreApplication::translate("TPlotvane", DateRangeTexts[range]);
}

QString MinIntervalText() { return QCoreApplication::translate("TPlotvane", "Min. Interval"); }

int DayOfWeekOf(double dateTime)
{
    // Day 0 (30 December 1899) was a Saturday.
    const qint64 day = qint64(std::floor(dateTime));
    // The added 7 keeps days before day 0 positive: day 0 gives 13 % 7 + 1 = 7, day -1 gives 12 %
    // 7 + 1 = 6, a Friday.
    return int(((day % 7) + 7 + 6) % 7) + 1;
}

double DateRangeStart(TDateRange range, double today, double previous)
{
    switch (range) {
    case dr5Year: return IncMonths(today, -60);
    case dr3Year: return IncMonths(today, -36);
    case dr1Year: return IncMonths(today, -12);
    case dr6Month: return IncMonths(today, -6);
    case dr3Month: return IncMonths(today, -3);
    case dr1Month: return IncMonths(today, -1);
    case dr2Week: return today - 14;
    case dr1Week: return today - 7;
    case dr5Day: return today - 4;
    case dr3Day: return today - 2;
    case dr1Day: return today;
    case drNone:
    default: return previous;
    }
}

TChartPeriod ChartPeriodOf(TDateRange range, double now, const TOvernightSpan &overnight, double previousStart)
{
    const double today = std::floor(now);
    TChartPeriod p;
    p.StartDate = DateRangeStart(range, today, previousStart);
    // One second short of midnight, so DayOfWeekOf(EndDate) below still reads today, not tomorrow.
    p.EndDate = today + 1 - 1.0 / 86400;

    if (range == dr1Day && overnight.HasOvernightRange && overnight.OvernightEnd != 0
        && overnight.EarliestSessionStart != 0) {
        const qint64 nowSec = SecondsOfDay(now);
        const qint64 endSec = SecondsOfDay(overnight.OvernightEnd);
        const qint64 firstSec = SecondsOfDay(overnight.EarliestSessionStart);
        // At 02:00, with the night ending at 03:00 and the first session at 09:15, 7200 < 10800 <
        // 33300 moves the start to yesterday.
        if (nowSec < endSec && endSec < firstSec)
            p.StartDate -= 1;
    }

    // Weekdays past Saturday run on as 8, 9 and so on, so 7 and 8 mark the weekend inside the
    // span. Five days on a Wednesday start on Saturday: d1 = 7, d2 = 4 + 7 = 11, w = 2, and the
    // start moves to Thursday. A Sunday start takes 2 at once, to get past the Saturday before it.
    if (range == dr5Day || range == dr3Day || range == dr1Day) {
        int w = int(std::ceil(p.EndDate - p.StartDate)) / 7;
        const int d1 = DayOfWeekOf(p.StartDate);
        int d2 = DayOfWeekOf(p.EndDate);
        if (d1 > d2)
            d2 += 7;
        if (d1 == 1)
            w += 2;
        if (d1 <= 7 && 7 <= d2)
            w += 1;
        if (d1 <= 8 && 8 <= d2)
            w += 1;
        p.StartDate -= w;
    }
    return p;
}

void ExtraSessionRange(const std::vector<TExtraSession *> &list, double now, double &startOffset, double &endOffset,
                       std::vector<TTradingSession> &sessions)
{
    startOffset = 0;
    endOffset = 0;
    sessions.clear();
    const size_t n = std::min<size_t>(3, list.size());
    for (size_t i = 0; i < n; ++i) {
        const TExtraSession *s = list[i];
        if (!s)
            continue;
        // A close before its start lies on the next day: 21:00 to 03:00 becomes 0.875 to 1.125.
        const double close = s->CloseTime + (s->CloseTime < s->StartTime ? 1 : 0);
        if (startOffset == 0 || s->StartTime < startOffset)
            startOffset = s->StartTime;
        if (endOffset == 0 || close > endOffset)
            endOffset = close;
    }
    const double timeOfDay = now - std::floor(now);
    // One shift serves all the sessions, so it has to wait for the earliest start; that is why the
    // list is walked twice.
    const double shift = timeOfDay < startOffset ? -1 : 0;
    startOffset += shift;
    endOffset += shift;
    for (size_t i = 0; i < n; ++i) {
        const TExtraSession *s = list[i];
        if (!s)
            continue;
        const double close = s->CloseTime + shift + (s->CloseTime < s->StartTime ? 1 : 0);
        sessions.push_back({true, s->StartTime + shift, close});
    }
}

/*
 * Turns price feed updates into bars and hands them to the chart's data target. Apply sends tick
 * charts to Tick, which adds one point per trade, and intraday charts to Interval, which keeps the
 * open bar in the record's Last... fields between calls. Volumes come from the feed as a running
 * day total, so a bar's own volume is the difference from the total at its start. Daily and weekly
 * charts are left alone.
 */
#include "tolvPlotvane/TChartLiveBars.h"

#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/PlotvaneReplyText.h"
#include "tolvlib/TsubItem.h"

#include <algorithm>
#include <cmath>

using namespace plotvanereply;

namespace {

// Bar length in seconds. Zero means the type has no fixed length, and Interval must stop on it
// before dividing by it.
int BarLength(const TDataLoadRecord &record)
{
    switch (record.ChartType) {
    case ct5Min:
        return 300;
    case ct3Min:
        return 180;
    case ct1Min:
        return 60;
    case ctCustomize:
        return record.CustItv > 0 ? record.CustItv * 60 : 0;
    default:
        return 0;
    }
}

// The volume of the bar that began at barStart, of the day's volume: none
// when the feed's day counts less than the bars before it did (the history
// and the feed come from different servers, and a feed that restarts counts
// from nought again).
int BarVolume(qint64 dayVolume, qint64 barStart)
{
    // With a day total of 5000 and 4200 at the bar's start the bar holds 800; if the feed has
    // restarted and says 100, the result is 0 rather than -4100.
    return ClampVolume(std::max<qint64>(0, dayVolume - barStart));
}

} // namespace

TChartLiveBars::TChartLiveBars(TChartDataTarget &target)
    : m_target(target)
{
}

bool TChartLiveBars::Apply(TDataLoadRecord &record, const TsubItem &item, bool realTimeDrawing)
{
    if (record.ChartType == ctWeekly || record.ChartType == ctDaily || record.ChartType == ctNone)
        return false;
    return record.ChartType == ctTickbyTick ? Tick(record, item) : Interval(record, item, realTimeDrawing);
}

// Item 110 holds the trade as words: time, quantity, price, a fourth word that is not read here,
// then the trade type. Returns false, with nothing added, when one of the first three is missing
// or unreadable.
bool TChartLiveBars::Tick(TDataLoadRecord &record, const TsubItem &item)
{
    const QString line = item.getValue(110).trimmed();
    if (line.isEmpty())
        return false;
    const QStringList tokens = line.split(u' ', Qt::SkipEmptyParts);
    if (tokens.size() < 3)
        return false;
    // Some trade types are not market trades and stay off the chart.
    bool typed = false;
    // With fewer than five words the joined text is empty and toInt fails, so a trade without a
    // type is kept.
    const int type = tokens.mid(4).join(u' ').toInt(&typed);
    if (typed && type >= 32 && type <= 35)
        return false;
    int seconds = 0;
    double price = 0;
    qint64 quantity = 0;
    if (!ReadTime(tokens.at(0), seconds) || !ReadVolume(tokens.at(1), quantity) || !ReadPrice(tokens.at(2), price))
        return false;
    price *= record.DisplayRatio;
    m_target.AddTickerData(record.Key(), PlotvaneToday() + double(seconds) / SecondsPerDay, price, price, price,
                           price, ClampVolume(quantity), record.Denominator);
    return true;
}

// Returns true when the chart needs a redraw, which without real-time drawing is only when a bar
// opens. All input is read and checked before the record is touched, so a bad update leaves it
// unchanged.
bool TChartLiveBars::Interval(TDataLoadRecord &record, const TsubItem &item, bool realTimeDrawing)
{
    const QString timeText = item.getValue(33).trimmed();
    if (timeText.isEmpty())
        return false;
    double price = 0;
    if (!ReadPrice(item.getValue(3), price))
        return false;
    price *= record.DisplayRatio;
    qint64 cumulative = 0;
    // An unreadable volume does not discard the update; the price still counts.
    if (!ReadVolume(item.getValue(17), cumulative))
        cumulative = 0;
    int s = 0;
    if (!ReadTime(timeText, s))
        return false;
    const int length = BarLength(record);
    if (length <= 0)
        return false;
    const QString key = record.Key();
    const double today = PlotvaneToday();

    // No bar yet, or the last one is from an earlier day: the whole part of the time is the day.
    // The day's first bar starts from this price alone.
    if (record.LastBarTime == 0 || std::floor(record.LastBarTime) < today) {
        // Integer division rounds down to the bar's start: 09:42:10 is second 34930, and 34930 /
        // 300 * 300 = 34800, which is 09:40.
        const double barTime = today + double(s / length * length) / SecondsPerDay;
        m_target.AddData(key, barTime, price, price, price, price, 0, record.Denominator);
        record.LastBarTime = barTime;
        record.LastOpen = record.LastHigh = record.LastLow = record.LastClose = price;
        record.BarStartVolume = record.DayVolume = cumulative;
        return true;
    }
    qint64 day = 0;
    int b = 0;
    SplitTime(record.LastBarTime, day, b);
    // A start of 0 is taken as not known yet, so volume counts from this update on and not from
    // the start of the day.
    if (record.BarStartVolume == 0)
        record.BarStartVolume = cumulative;
    const auto takePrice = [&] {
        record.LastHigh = std::max(record.LastHigh, price);
        record.LastLow = std::min(record.LastLow, price);
        record.LastClose = price;
    };
    // The new bar opens at the last close, so takePrice must run after it to bring in the current
    // price. Intervals without trades are skipped: from 09:30 (34200) with s = 34930 and 300 s
    // bars, 730 / 300 = 2 steps lead to 34800.
    const auto openNewBar = [&] {
        record.LastOpen = record.LastHigh = record.LastLow = record.LastClose;
        b += (s - b) / length * length;
        record.LastBarTime = double(day) + double(b) / SecondsPerDay;
    };
    if (realTimeDrawing) {
        // A trade older than the open bar is ignored; finished bars are not reopened.
        if (s < b)
            return false;
        if (s - b < length) {
            takePrice();
            record.DayVolume = cumulative;
            m_target.UpdateData(key, record.LastBarTime, record.LastHigh, record.LastLow, record.LastOpen,
                                record.LastClose, BarVolume(cumulative, record.BarStartVolume), record.Denominator);
        } else {
            // Closes the old bar with the day total of the previous update, since this trade
            // already belongs to the next bar.
            m_target.UpdateData(key, record.LastBarTime, record.LastHigh, record.LastLow, record.LastOpen,
                                record.LastClose, BarVolume(record.DayVolume, record.BarStartVolume),
                                record.Denominator);
            // Must come before DayVolume is overwritten: the old total is where the new bar starts
            // counting.
            record.BarStartVolume = record.DayVolume;
            record.DayVolume = cumulative;
            openNewBar();
            takePrice();
        }
        return true;
    }
    if (s - b >= length) {
        const qint64 volume = cumulative - record.BarStartVolume;
        // A bar during which the day total did not grow is not stored.
        if (volume > 0)
            m_target.AddData(key, record.LastBarTime, record.LastHigh, record.LastLow, record.LastOpen,
                             record.LastClose, ClampVolume(volume), record.Denominator);
        record.BarStartVolume = cumulative;
        openNewBar();
        takePrice();
        return true;
    }
    takePrice();
    // The open bar changed only in the record, not in the store, so there is nothing to redraw.
    return false;
}

/*
 * Reads a history reply line by line and hands its bars to the target store, with one method for
 * each reply shape. Each method splits a line into fields, passes lines other than "TICK" to
 * CommonLine and stops when that returns true; otherwise it reads the fields, scales the prices by
 * the record's DisplayRatio and adds the bar. Weekly and customised bars are gathered in local
 * variables and written once the next week or slot begins, so lines have to come in time order,
 * and the last one is written after the loop. Interval and trade replies also update the record's
 * newest bar time.
 */
#include "tolvPlotvane/TChartReplyParser.h"

#include "platform/CommaText.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/PlotvaneReplyText.h"

#include <QDate>
#include <algorithm>
#include <cmath>

using namespace plotvanereply;

namespace {

// Customised bars are cut in slots counted from the market's opening.
constexpr int SlotOrigin = 9 * 3600 + 30 * 60;

// The reply's lines as a string list reads a text: a last line end adds no line.
QStringList ReplyLines(const QString &body)
{
    // An empty body splits into one empty string, which is then removed; Interval relies on the
    // resulting empty list to report NotFound.
    QStringList lines = body.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

// Daily and weekly replies keep a name's blanks as "$" (the loader turns
// them back); in the others a blank splits a field.
QStringList ReplyFields(QString line, bool interday)
{
    if (interday)
        line.replace(u' ', u'$');
    line.replace(u'|', u',');
    return platform::FromCommaText(line);
}

} // namespace

// Both arguments are kept as references, so they must outlive the parser.
TChartReplyParser::TChartReplyParser(TChartDataTarget &target, const TChartReplyEvents &events)
    : m_target(target), m_events(events)
{
}

// True tells the caller to return without touching the target or the record again, as a handler
// may have destroyed the chart. "ERROR" therefore stops whatever NotFound returns, and a week or
// slot still open is not written.
bool TChartReplyParser::CommonLine(const QStringList &fields)
{
    const QString &kind = fields.at(0);
    if (kind == QLatin1String("ERROR")) {
        if (m_events.NotFound)
            m_events.NotFound();
        return true;
    }
    // The second field is one language letter followed by "NAME": "ENAME" passes "E" to the
    // handler. With no handler set the line is ignored.
    if (kind == QLatin1String("NOTE") && fields.size() >= 3 && fields.at(1).size() == 5 &&
        fields.at(1).endsWith(QLatin1String("NAME")) && m_events.Name)
        return !m_events.Name(fields.at(2), fields.at(1).left(1));
    return false;
}

void TChartReplyParser::Interday(const QString &body, TDataLoadRecord &record)
{
    const bool weekly = record.ChartType == ctWeekly;
    const QString key = record.Key();
    const double ratio = record.DisplayRatio;
    bool havePrevious = false;
    double previousClose = 0;
    bool weekOpen = false;
    double weekStart = 0, weekDate = 0, wOpen = 0, wHigh = 0, wLow = 0, wClose = 0;
    qint64 wVolume = 0;
    for (const QString &line : ReplyLines(body)) {
        const QStringList fields = ReplyFields(line, true);
        if (fields.isEmpty())
            continue;
        if (fields.at(0) != QLatin1String("TICK")) {
            if (CommonLine(fields))
                return;
            continue;
        }
        if (fields.size() < 8)
            continue;
        QDate date;
        double high = 0, low = 0, close = 0, open = 0;
        qint64 volume = 0;
        if (!ReadDate(fields.at(2), date) || !ReadPrice(fields.at(3), high) || !ReadPrice(fields.at(4), low) ||
            !ReadPrice(fields.at(5), close) || !ReadVolume(fields.at(6), volume))
            continue;
        const bool hasOpen = fields.size() > 8 && !fields.at(8).isEmpty();
        if (hasOpen && !ReadPrice(fields.at(8), open))
            continue;
        high *= ratio;
        low *= ratio;
        close *= ratio;
        // Without an open field the bar opens at the previous close, or at its own close if it is
        // the first. previousClose is already scaled, so it must not be multiplied again.
        if (hasOpen)
            open *= ratio;
        else
            open = havePrevious ? previousClose : close;
        havePrevious = true;
        previousClose = close;
        // A borrowed open can lie outside the bar: a previous close of 105 with a high of 103
        // opens at 103.
        open = std::max(low, std::min(high, open));
        const double day = DayNumber(date);
        if (!weekly) {
            m_target.AddData(key, day, high, low, open, close, ClampVolume(volume), record.Denominator);
            continue;
        }
        // A week is named by its Sunday.
        const double sunday = day - double(date.dayOfWeek() % 7);
        if (!weekOpen || sunday != weekStart) {
            if (weekOpen)
                m_target.AddData(key, weekDate, wHigh, wLow, wOpen, wClose, ClampVolume(wVolume), record.Denominator);
            weekOpen = true;
            weekStart = sunday;
            wOpen = open;
            wHigh = high;
            wLow = low;
            wClose = close;
            wVolume = volume;
        } else {
            wHigh = std::max(wHigh, high);
            wLow = std::min(wLow, low);
            wClose = close;
            wVolume += volume;
        }
        weekDate = day;
    }
    if (weekOpen)
        m_target.AddData(key, weekDate, wHigh, wLow, wOpen, wClose, ClampVolume(wVolume), record.Denominator);
}

void TChartReplyParser::AddIntervalBar(TDataLoadRecord &record, double time, double open, double high, double low,
                                       double close, qint64 volume)
{
    m_target.AddData(record.Key(), time, high, low, open, close, ClampVolume(volume), record.Denominator);
    // Only a bar newer than the last one changes the record, so bars read again on a later load do
    // not add their volume twice.
    if (time > record.LastBarTime) {
        record.LastBarTime = time;
        record.LastOpen = open;
        record.LastHigh = high;
        record.LastLow = low;
        record.LastClose = close;
        // Taken before the bar's own volume is added: with 500 traded so far today and a bar of
        // 40, BarStartVolume is 500 and DayVolume becomes 540.
        record.BarStartVolume = record.DayVolume;
        if (std::floor(time) == PlotvaneToday())
            record.DayVolume += volume;
    }
}

void TChartReplyParser::Interval(const QString &body, TDataLoadRecord &record)
{
    const QStringList lines = ReplyLines(body);
    if (lines.isEmpty()) {
        if (m_events.NotFound)
            m_events.NotFound();
        return;
    }
    const double ratio = record.DisplayRatio;
    const bool custom = record.ChartType == ctCustomize;
    // At least one minute, since the slot arithmetic below divides by the length.
    const qint64 length = qint64(std::max(1, record.CustItv)) * 60;
    bool slotOpen = false;
    QDate slotDate, previousDate;
    qint64 slotStart = 0;
    int previousSeconds = 0;
    double sOpen = 0, sHigh = 0, sLow = 0, sClose = 0;
    qint64 sVolume = 0;
    // Reads the slot variables by reference, so it must run before any of them takes the next
    // slot's values. The bar carries the time its slot starts, not that of its last line.
    const auto closeSlot = [&] {
        AddIntervalBar(record, DayNumber(slotDate) + double(slotStart) / SecondsPerDay, sOpen, sHigh, sLow, sClose,
                       sVolume);
    };
    for (const QString &line : lines) {
        const QStringList fields = ReplyFields(line, false);
        if (fields.isEmpty())
            continue;
        if (fields.at(0) != QLatin1String("TICK")) {
            if (CommonLine(fields))
                return;
            continue;
        }
        if (fields.size() < 9)
            continue;
        QDate date;
        int seconds = 0;
        double open = 0, high = 0, low = 0, close = 0;
        qint64 volume = 0;
        if (!ReadDate(fields.at(2), date) || !ReadTime(fields.at(3), seconds) || !ReadPrice(fields.at(4), open) ||
            !ReadPrice(fields.at(5), high) || !ReadPrice(fields.at(6), low) || !ReadPrice(fields.at(7), close) ||
            !ReadVolume(fields.at(8), volume))
            continue;
        open *= ratio;
        high *= ratio;
        low *= ratio;
        close *= ratio;
        if (!custom) {
            AddIntervalBar(record, DayNumber(date) + double(seconds) / SecondsPerDay, open, high, low, close, volume);
            continue;
        }
        const bool newDay = slotOpen && date > previousDate && seconds < previousSeconds;
        if (!slotOpen || newDay || seconds >= slotStart + length) {
            if (!slotOpen || newDay) {
                if (slotOpen)
                    closeSlot();
                // Slots line up with SlotOrigin, not with the first bar: at 15 minutes, a bar at
                // 09:47 is 1020 seconds past 09:30, which holds one length of 900, so its slot
                // starts at 09:45.
                slotStart = FloorDiv(seconds - SlotOrigin, length) * length + SlotOrigin;
            } else {
                closeSlot();
                // Moves on by whole slots, so a gap adds no empty bars: from 09:30 a bar at 10:05
                // is 2100 seconds on, 2100 / 900 = 2, and the slot starts at 10:00.
                slotStart += (seconds - slotStart) / length * length;
            }
            slotOpen = true;
            slotDate = date;
            sOpen = open;
            sHigh = high;
            sLow = low;
            sClose = close;
            sVolume = volume;
        } else {
            sHigh = std::max(sHigh, high);
            sLow = std::min(sLow, low);
            sClose = close;
            sVolume += volume;
        }
        previousDate = date;
        previousSeconds = seconds;
    }
    if (slotOpen)
        closeSlot();
}

void TChartReplyParser::TickByTick(const QString &body, TDataLoadRecord &record)
{
    const QString key = record.Key();
    for (const QString &line : ReplyLines(body)) {
        const QStringList fields = ReplyFields(line, false);
        if (fields.isEmpty())
            continue;
        if (fields.at(0) != QLatin1String("TICK")) {
            if (CommonLine(fields))
                return;
            continue;
        }
        if (fields.size() < 9)
            continue;
        QDate date;
        int seconds = 0;
        double price = 0;
        if (!ReadDate(fields.at(2), date) || !ReadTime(fields.at(3), seconds) || !ReadPrice(fields.at(6), price))
            continue;
        price *= record.DisplayRatio;
        const double time = DayNumber(date) + double(seconds) / SecondsPerDay;
        // A trade has one price, so it serves as high, low, open and close. The volume goes in as
        // 0, and the record's day volume and last prices stay as they were.
        m_target.AddData(key, time, price, price, price, price, 0, record.Denominator);
        if (time > record.LastBarTime)
            record.LastBarTime = time;
    }
}

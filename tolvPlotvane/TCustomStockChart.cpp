/*
 * Holds one bar store per symbol and puts the series that read those stores on the chart's panels.
 * Bars go in first, since a series is created only for a symbol that already has a store. The
 * first smSuperior series becomes the master: its store supplies the bars of the time axis, and
 * its indexing decides whether axis values count bars or are times. The window and the sessions
 * settle which intraday bars count, both for the store's filter and for the time labels. Series
 * borrow their stores, so they are cleared before them.
 */
#include "tolvPlotvane/TCustomStockChart.h"

#include "platform/DateTimeFormat.h"
#include "platform/NumberFormat.h"
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvSecureServ/DateRoutines.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

// The last moment of a day, where the first half of a session across
// midnight ends.
constexpr double EndOfDay = (86400000.0 - 1.0) / 86400000.0;

// The serial-date walks below never need more days than the calendar has.
constexpr double MaxWalkDays = 3700000;

// The calendar parts the time labels compare and print. Worked out from the
// day number directly: going through a local date-time would consult the
// time-zone database for every bar of the axis.
struct CalendarParts {
    int Year = 0, Month = 0, Day = 0, Hour = 0;
    QDate Date;
    QTime Time;
    // UTC has no daylight-saving jumps, so the hourly steps of DrawNonIndexedVerticalTicks stay
    // even.
    QDateTime Value() const { return QDateTime(Date, Time, QTimeZone::utc()); }
};

// Splits a serial day number into date and time of day. The whole part is cut towards zero and the
// fraction counts forward even for negative numbers: -1.25 is day -1 at 06:00, that is 29 December
// 1899. NaN and numbers outside the range give an invalid date and zero parts.
CalendarParts PartsOf(double t)
{
    CalendarParts p;
    // Day numbers of the years 1 to 9999.
    if (!(t > -693594.0 && t < 2958466.0))
        return p;
    const double days = std::trunc(t);
    qint64 msecs = std::llround(std::fabs(t - days) * 86400000.0);
    QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    // A fraction just below 1 can round up to a full 86400000 ms, which QTime cannot hold. The
    // excess becomes midnight of the next day number, counted away from zero as the fraction was.
    if (msecs >= 86400000) {
        msecs -= 86400000;
        date = date.addDays(t >= 0 ? 1 : -1);
    }
    p.Date = date;
    p.Time = QTime::fromMSecsSinceStartOfDay(int(msecs));
    p.Year = date.year();
    p.Month = date.month();
    p.Day = date.day();
    p.Hour = p.Time.hour();
    return p;
}

// Whole seconds since midnight, dropping the date and the milliseconds: 37/96 (09:15) gives 33300.
// A value PartsOf refuses gives 0.
int SecondsOfDay(double t)
{
    const QTime time = PartsOf(t).Time;
    return time.isValid() ? time.hour() * 3600 + time.minute() * 60 + time.second() : 0;
}

// Labels always carry the English month names and ":" between hours and
// minutes, whatever the user's settings say.
const platform::FormatSettings &LabelSettings()
{
    return platform::DefaultFormatSettings();
}

QString ShortMonthName(int month)
{
    // PartsOf reports month 0 for a time it cannot convert; without this test that would read
    // before the start of the names.
    if (month < 1 || month > 12)
        return QString();
    return LabelSettings().ShortMonthNames[size_t(month - 1)];
}

QString FormatLabel(const QString &pattern, const QDateTime &value)
{
    return value.isValid() ? platform::FormatDateTime(pattern, value, LabelSettings()) : QString();
}

// Saturday and Sunday of a serial day (day 0 was a Saturday).
bool IsWeekend(double day)
{
    // The floor keeps the remainder between 0 and 7 for negative days too. Day 45292, 1 January
    // 2024, leaves 2 and so is a Monday; 0 and 1 are the weekend.
    const double dow = day - 7.0 * std::floor(day / 7.0);
    return dow < 1.5;
}

} // namespace

TCustomStockChart::TCustomStockChart()
{
    // The time labels name months in English; the package sets the names
    // process-wide when a chart is made.
    SetMonthName();
    TitleFont = TChartCanvas::MakeFont(QStringLiteral("Arial"), 8);
    TitleFont.setBold(true);
}

TCustomStockChart::~TCustomStockChart()
{
    // The series read the stores: they go before them.
    TMultiChart::ClearSeries();
    m_masterSeries = nullptr;
    m_stores.clear();
    m_ranges.clear();
}

// ---------------------------------------------------------------------------
// Data

TStockData *TCustomStockChart::GetStockData(const QString &symbol)
{
    if (TStockData *store = FindStockData(symbol))
        return store;
    // The stores sit behind unique_ptr so that their addresses survive when the vector grows; the
    // series and callers keep plain pointers to them.
    m_stores.emplace_back(symbol, std::make_unique<TStockData>());
    return m_stores.back().second.get();
}

TStockData *TCustomStockChart::FindStockData(const QString &symbol) const
{
    for (const auto &[name, store] : m_stores)
        if (name == symbol)
            return store.get();
    return nullptr;
}

void TCustomStockChart::AddData(const QString &symbol, double time, double high, double low, double open,
                                double close, int volume, int ratio)
{
    TStockData *store = GetStockData(symbol);
    store->SetDisplayRatio(ratio);
    store->Add(time, high, low, open, close, volume);
}

void TCustomStockChart::UpdateData(const QString &symbol, double time, double high, double low, double open,
                                   double close, int volume, int ratio)
{
    TStockData *store = GetStockData(symbol);
    store->SetDisplayRatio(ratio);
    store->UpdateData(time, high, low, open, close, volume);
}

// Only the time, close and volume of a tick are used; the unnamed high, low and open are there to
// match the other feed methods.
void TCustomStockChart::AddTickerData(const QString &symbol, double time, double, double, double, double close,
                                      int volume, int ratio)
{
    TStockData *store = GetStockData(symbol);
    store->SetDisplayRatio(ratio);
    store->SetIsTickData(true);
    store->AddTicker(time, close, volume);
}

// Looks the symbol up without creating a store, so a function series asking for a symbol that was
// never fed gets null.
TStockData *TCustomStockChart::DataRequireHandler(TStockFunction &, const QString &symbol)
{
    return FindStockData(symbol);
}

void TCustomStockChart::ClearData()
{
    // A series left behind would draw from a freed store.
    if (GetSeriesCount() > 0)
        ClearSeries();
    m_stores.clear();
}

void TCustomStockChart::ClearSeries()
{
    TMultiChart::ClearSeries();
    // The base class has just dropped the series, so the borrowed pointer must go too. The next
    // smSuperior series added can then become master.
    m_masterSeries = nullptr;
}

// Drops series and stores but keeps titles, window and sessions, which have their own clearing
// methods or are overwritten by the caller.
void TCustomStockChart::Clear()
{
    ClearSeries();
    ClearData();
}

void TCustomStockChart::ClearLabels()
{
    LeftTitle.clear();
    RightTitle.clear();
}

void TCustomStockChart::ClearDisplayTimeRange()
{
    m_ranges.clear();
    m_hasOvernightRange = false;
}

TStockData *TCustomStockChart::GetStockData()
{
    return m_masterSeries ? m_masterSeries->Data() : nullptr;
}

int TCustomStockChart::GetTickWidth()
{
    return m_masterSeries ? m_masterSeries->GetTickWidth(1.0) : 0;
}

// ---------------------------------------------------------------------------
// Series creation

template <class T>
T *TCustomStockChart::addSeries(std::unique_ptr<T> series, const QString &name, const QString &panelName,
                                platform::TColor color, TScaleMode scaleMode)
{
    // The window is copied here, so changing WindowStart or WindowEnd later does not reach a
    // series that already exists. Set the window before creating series.
    series->Name = name;
    series->WindowStart = WindowStart;
    series->WindowEnd = WindowEnd;
    series->Color = color;
    series->ScaleMode = scaleMode;
    // Taken before the move empties the unique_ptr; from then on the chart owns the series and
    // this pointer is borrowed.
    T *raw = series.get();
    if (!AddSeries(panelName, std::move(series)))
        return nullptr;
    return raw;
}

// Makes the series the master if there is none yet and it has smSuperior scaling; later ones leave
// the master alone. The Add methods call it only after the series has joined a panel, so a failed
// add never becomes master.
void TCustomStockChart::becomeMasterIfFirst(TStockSeries *series, bool bindFilter)
{
    if (m_masterSeries || series->ScaleMode != smSuperior)
        return;
    m_masterSeries = series;
    TStockData *store = series->Data();
    // The store is asked whether it is intraday just once, here, so bars that decide this must be
    // loaded before the series is added.
    if (bindFilter && store && store->GetIsIntraday())
        // The chart owns the store, so the filter never outlives the chart.
        // The newest bar stays in whatever the sessions say: it is the one
        // the feed trades into, and a market trading outside the sessions
        // the chart was given (a lunch break, a later afternoon start, the
        // evening) would otherwise leave the legend at an older bar's close
        // while the price moves on.
        store->SetOnDataFilter([this](const TStockData &data, double d) {
            // The filter calls CheckTimeInRange each time it runs, so sessions added or cleared
            // later take effect without binding it again.
            return CheckTimeInRange(d) || (!data.Items().empty() && d == data.Items().back().Date);
        });
}

THLCSeries *TCustomStockChart::AddHLCSeries(const QString &name, const QString &symbol, const QString &panelName,
                                            THLCStyle style, const std::array<platform::TColor, 3> &colors,
                                            bool thinCandles, bool filledUpCandles, TScaleMode scaleMode)
{
    TStockData *store = FindStockData(symbol);
    if (!store)
        return nullptr;
    auto series = std::make_unique<THLCSeries>(store);
    series->Style = style;
    series->UpColor = colors[1];
    series->DownColor = colors[2];
    series->ThinCandles = thinCandles;
    series->FilledUpCandles = filledUpCandles;
    // colors[0] becomes the series' general colour, while 1 and 2 were set above as the up and
    // down colours.
    THLCSeries *added = addSeries(std::move(series), name, panelName, colors[0], scaleMode);
    if (added)
        becomeMasterIfFirst(added, true);
    return added;
}

TVolumeSeries *TCustomStockChart::AddVolumeSeries(const QString &name, const QString &symbol,
                                                  const QString &panelName, platform::TColor color,
                                                  TScaleMode scaleMode)
{
    TStockData *store = FindStockData(symbol);
    if (!store)
        return nullptr;
    TVolumeSeries *added = addSeries(std::make_unique<TVolumeSeries>(store), name, panelName, color, scaleMode);
    // A volume series that becomes master binds the session filter only when its axis counts bars;
    // on a time axis the store stays unfiltered from here.
    if (added)
        becomeMasterIfFirst(added, added->GetIsIndexedTiming());
    return added;
}

TCompareSeries *TCustomStockChart::AddCompareSeries(const QString &name, const QString &symbol,
                                                    const QString &baseSeriesName, const QString &panelName,
                                                    platform::TColor color, TScaleMode scaleMode)
{
    TStockData *store = FindStockData(symbol);
    if (!store)
        return nullptr;
    // The cast gives null both for an unknown name and for a series that is not a THLCSeries. It
    // is tested before anything is created, so a refused comparison leaves the chart unchanged.
    auto *base = dynamic_cast<THLCSeries *>(FindSeries(baseSeriesName));
    if (!base)
        return nullptr;
    TCompareSeries *added = addSeries(std::make_unique<TCompareSeries>(store), name, panelName, color, scaleMode);
    if (!added)
        return nullptr;
    becomeMasterIfFirst(added, true);
    base->AddCompareSeries(added);
    return added;
}

TTickByTickSeries *TCustomStockChart::AddTickByTickSeries(const QString &name, const QString &symbol,
                                                          const QString &panelName, platform::TColor color,
                                                          TScaleMode scaleMode)
{
    TStockData *store = FindStockData(symbol);
    if (!store)
        return nullptr;
    TTickByTickSeries *added =
        addSeries(std::make_unique<TTickByTickSeries>(store), name, panelName, color, scaleMode);
    // No session filter is bound for a tick series, so as master it leaves its store's ticks
    // unfiltered.
    if (added)
        becomeMasterIfFirst(added, false);
    return added;
}

TFunctionSeries *TCustomStockChart::AddFunctionSeries(const QString &name, const QString &symbol,
                                                      const QString &panelName, TStockFunctionClass functionClass,
                                                      const QString &parameters,
                                                      const std::vector<platform::TColor> &colors,
                                                      TScaleMode scaleMode)
{
    TStockData *store = FindStockData(symbol);
    if (!store)
        return nullptr;
    auto series = std::make_unique<TFunctionSeries>(store, functionClass, parameters);
    for (int i = 0; i < int(colors.size()); ++i)
        series->SetColor(i, colors[size_t(i)]);
    // Capturing the chart is sound because it owns the series, which are cleared before the chart
    // goes.
    series->OnDataRequire = [this](TStockFunction &sender, const QString &s) { return DataRequireHandler(sender, s); };
    // With no colours given, the series keeps its own default. It has to be read here, before the
    // series is moved away.
    const platform::TColor first = colors.empty() ? series->Color : colors.front();
    TFunctionSeries *added = addSeries(std::move(series), name, panelName, first, scaleMode);
    if (added)
        becomeMasterIfFirst(added, true);
    return added;
}

// ---------------------------------------------------------------------------
// Sessions

void TCustomStockChart::AddDisplayTimeRange(double startTime, double endTime)
{
    // The first session of a new list resets these two, because ClearDisplayTimeRange leaves them
    // as they were.
    if (m_ranges.empty()) {
        m_overnightEnd = 0;
        m_earliestSessionStart = 0;
    }
    const int start = SecondsOfDay(startTime), end = SecondsOfDay(endTime);
    // Compared in whole seconds of the day, whatever order the sessions arrive in: after 13:30
    // (48600), a session at 09:15 (33300) takes over as the earliest.
    if (m_earliestSessionStart == 0 || SecondsOfDay(m_earliestSessionStart) > start)
        m_earliestSessionStart = startTime;
    // A start later than the end means the session crosses midnight. 21:30 to 02:00 is 77400
    // against 7200 seconds and becomes 21:30 to the end of the day plus 00:00 to 02:00 marked
    // overnight. Equal times stay one range.
    if (start > end) {
        m_hasOvernightRange = true;
        m_ranges.push_back({startTime, EndOfDay, false});
        m_ranges.push_back({0.0, endTime, true});
        m_overnightEnd = endTime;
    } else {
        m_ranges.push_back({startTime, endTime, false});
    }
}

bool TCustomStockChart::CheckTimeInRange(double time) const
{
    // This comes before the finite test, so without sessions even a non-finite time passes.
    if (m_ranges.empty())
        return true;
    if (!std::isfinite(time))
        return false;
    // The master's own copy of the window is used when there is one, so the answer matches the
    // period its series was created with.
    const double windowStart = m_masterSeries ? m_masterSeries->WindowStart : WindowStart;
    const double windowEnd = m_masterSeries ? m_masterSeries->WindowEnd : WindowEnd;
    const double firstDay = std::floor(windowStart), lastDay = std::floor(windowEnd);
    // A session lies within its own day, so only the time's day (or, for the
    // part after midnight, the day before) can hold it.
    for (const TDisplayTimeRangeRecord &r : m_ranges) {
        // The day tried is the one the session belongs to, and it must lie in the window; both end
        // days count whole.
        for (double d : {std::floor(time), std::floor(time) - 1}) {
            if (d < firstDay || d > lastDay)
                continue;
            if (time >= d + r.StartTime && time <= d + r.EndTime)
                return true;
            // The part after midnight is moved on one day from its session's day. With 21:30 to
            // 02:00 and a window ending on day 100, time 101.05 (01:12) fails as day 101 but
            // passes here as day 100.
            if (r.IsOvernight && time >= d + 1 + r.StartTime && time <= d + 1 + r.EndTime)
                return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Axis mapping

bool TCustomStockChart::masterIsIndexed() const
{
    return m_masterSeries && m_masterSeries->GetIsIndexedTiming();
}

double TCustomStockChart::GetValueWidth(TMultiChartPanel *sender, TMultiChartAxis axis, double value1,
                                        double value2)
{
    return TMultiChart::GetValueWidth(sender, axis, value1, value2);
}

// On a time axis with sessions, value2 is an amount of session time, and the result is the
// calendar span from value1 that holds it. Bar-counting axes, the y axis and charts without
// sessions use the base class's plain mapping.
double TCustomStockChart::GetValueLength(TMultiChartPanel *sender, TMultiChartAxis axis, double value1,
                                         double value2)
{
    if (!m_masterSeries)
        return 0;
    if (axis == mcaY || m_ranges.empty() || masterIsIndexed())
        return TMultiChart::GetValueLength(sender, axis, value1, value2);
    if (!std::isfinite(value1) || !std::isfinite(value2))
        return 0;
    // Walks the session time of the weekdays from value1 on.
    double remaining = value2;
    double reached = 0;
    const double lastDay = std::floor(WindowEnd);
    double d = std::floor(value1);
    // Bounds the walk when value1 lies absurdly far before the window; otherwise the loop could
    // run almost without end.
    if (lastDay - d > MaxWalkDays)
        d = lastDay - MaxWalkDays;
    for (; d <= lastDay; d += 1) {
        if (IsWeekend(d))
            continue;
        for (const TDisplayTimeRangeRecord &r : m_ranges) {
            const double s = d + r.StartTime, e = d + r.EndTime;
            if (e < value1)
                continue;
            // Only the part of the session from value1 on is counted, so starting mid-session does
            // not use up time already past.
            remaining -= e - std::max(s, value1);
            // remaining is now zero or negative, and adding it steps back from the session's end
            // to the exact point. With 09:00 to 12:00 sessions, 4.5 hours from Monday 09:00 use 3
            // hours on Monday and overshoot by 1.5 on Tuesday, giving Tuesday 10:30, a span of
            // 1.0625 days.
            if (remaining <= 0)
                return e + remaining - value1;
            // Kept for when the window's days run out before the requested length; the span then
            // ends at the last session end passed.
            reached = e;
        }
    }
    return reached - value1;
}

int TCustomStockChart::GetXByTime(double time)
{
    TMultiChartPanel *panel = GetPanel(0);
    if (!panel || !m_masterSeries)
        return 0;
    // On a bar-counting axis the time must first become an ordinal within the window. Ordinals
    // start at 1, so 0 or less gives x 0.
    if (masterIsIndexed()) {
        TStockData *store = m_masterSeries->Data();
        const int i = store ? store->IndexByDate(WindowStart, WindowEnd, time) : 0;
        return i <= 0 ? 0 : panel->GetXByValue(nullptr, i);
    }
    return panel->GetXByValue(nullptr, time);
}

// The reverse of GetXByTime: the axis value under x is rounded to a bar ordinal and looked up in
// the master's store, or is itself the time when the axis does not count bars.
double TCustomStockChart::GetTimeByX(int x)
{
    TMultiChartPanel *panel = GetPanel(0);
    if (!panel || !m_masterSeries)
        return 0;
    const double v = panel->GetValueByX(nullptr, x);
    if (masterIsIndexed()) {
        TStockData *store = m_masterSeries->Data();
        return store ? store->DateByIndex(WindowStart, WindowEnd, ChartRound(v)) : 0;
    }
    return v;
}

void TCustomStockChart::RedrawLegendAtX(int x)
{
    for (int i = 0; i < GetPanelCount(); ++i) {
        TMultiChartPanel *panel = GetPanel(i);
        if (panel->Visible)
            panel->DrawLegend(Canvas(), x);
    }
}

// ---------------------------------------------------------------------------
// Time ticks

void TCustomStockChart::DrawVerticalTicks()
{
    if (!m_masterSeries || !m_masterSeries->Data())
        return;
    // Each plot makes the whole axis afresh: ticks kept from the previous
    // plot would pile up with every redraw that does not reload.
    for (int i = 0; i < GetPanelCount(); ++i)
        GetPanel(i)->ClearVerticalTicks();
    // Time 0 lies in December 1899, so the first bar handled normally counts as a change of year,
    // month or day.
    m_lastTickTime = 0;
    m_masterSeries->Data()->EnumRecord(
        WindowStart, WindowEnd,
        [this](double d, double, double, double, double, int, int index, void *) { VerticalTicksHandler(d, index); },
        nullptr, 1);
}

void TCustomStockChart::VerticalTicksHandler(double time, int index)
{
    TStockData *store = m_masterSeries ? m_masterSeries->Data() : nullptr;
    // A bar outside the sessions returns before m_lastTickTime is touched, so the next bar inside
    // is still compared with the last one that made a tick.
    if (store && store->GetIsIntraday() && !CheckTimeInRange(time))
        return;
    const CalendarParts now = PartsOf(time), last = PartsOf(m_lastTickTime);
    bool changed = false;
    switch (TickDensity) {
    case ttdYear: changed = now.Year != last.Year; break;
    case ttdMonth: changed = now.Month != last.Month; break;
    case ttdDay: changed = now.Day != last.Day; break;
    case ttdHour: changed = now.Hour != last.Hour; break;
    }
    // The window's first bar goes on even without a change, so that the axis has a label at its
    // left end.
    if (!changed && index != 1)
        return;

    QString caption, subCaption;
    switch (TickDensity) {
    case ttdYear:
        caption = QString::number(now.Year);
        break;
    case ttdMonth:
        caption = ShortMonthName(now.Month);
        // The second line appears only where the larger unit changes or the axis begins: after Dec
        // 2023 comes Jan with 2024 below it, then Feb alone. The day and hour cases work the same
        // way.
        if (now.Year != last.Year || index == 1)
            subCaption = QString::number(now.Year);
        break;
    case ttdDay:
        caption = QString::number(now.Day);
        if (now.Month != last.Month || index == 1)
            subCaption = ShortMonthName(now.Month);
        break;
    case ttdHour:
        // The bar's real time is printed, not the full hour, so a first bar at 09:15 is labelled
        // 09:15.
        caption = FormatLabel(QStringLiteral("hh:nn"), now.Value());
        if (now.Day != last.Day || index == 1)
            subCaption = FormatLabel(QStringLiteral("dd mmm"), now.Value());
        break;
    }
    // The bar before the window has index 0: it draws nothing but still sets m_lastTickTime. With
    // month labels, bars on 30 and 31 January put the first label at 0, the left edge, as the
    // month had already begun; 31 January and 1 February put it at 1, on the bar that starts the
    // month.
    if (index == 1 && !changed)
        AddVerticalTick(0, caption, subCaption);
    else if (index > 0)
        AddVerticalTick(index, caption, subCaption);
    m_lastTickTime = time;
}

void TCustomStockChart::DrawNonIndexedVerticalTicks()
{
    const QDateTime start = PartsOf(WindowStart).Value();
    // Written as a negated comparison so that a NaN window end is refused as well.
    if (!start.isValid() || !(WindowEnd >= WindowStart))
        return;
    // Bounded: a drawable axis has far fewer labels.
    constexpr int MaxTicks = 100000;
    int count = 0;
    auto add = [&](double t, const QString &caption, const QString &subCaption) {
        AddVerticalTick(t, caption, subCaption);
        ++count;
    };
    switch (TickDensity) {
    case ttdYear:
        // The steps run from WindowStart itself, not from 1 January: a window opening on 15 March
        // has each label on a 15 March. The month, day and hour loops also start there.
        for (QDateTime t = start; count < MaxTicks; t = t.addYears(1)) {
            const double v = platform::DateTimeToDouble(t);
            if (!t.isValid() || v > WindowEnd)
                break;
            add(v, QString::number(t.date().year()), QString());
        }
        break;
    case ttdMonth:
        for (QDateTime t = start; count < MaxTicks; t = t.addMonths(1)) {
            const double v = platform::DateTimeToDouble(t);
            if (!t.isValid() || v > WindowEnd)
                break;
            add(v, ShortMonthName(t.date().month()), QString::number(t.date().year()));
        }
        break;
    case ttdDay:
        for (QDateTime t = start; count < MaxTicks; t = t.addDays(1)) {
            const double v = platform::DateTimeToDouble(t);
            if (!t.isValid() || v > WindowEnd)
                break;
            add(v, QString::number(t.date().day()), ShortMonthName(t.date().month()));
        }
        break;
    case ttdHour: {
        const double firstDay = std::floor(WindowStart);
        // The session starts and the last session end of the first day come first.
        if (!m_ranges.empty()) {
            // With sessions 09:15 to 12:00 and 13:30 to 16:15 this gives 09:15, 13:30 and, from
            // the lines after the loop, 16:15. These labels are added without checking them
            // against the window.
            for (const TDisplayTimeRangeRecord &r : m_ranges) {
                const double v = firstDay + r.StartTime;
                const QDateTime t = PartsOf(v).Value();
                add(v, FormatLabel(QStringLiteral("hh:nn"), t), FormatLabel(QStringLiteral("dd mmm"), t));
            }
            const double v = firstDay + m_ranges.back().EndTime;
            const QDateTime t = PartsOf(v).Value();
            add(v, FormatLabel(QStringLiteral("hh:nn"), t), FormatLabel(QStringLiteral("dd mmm"), t));
        }
        for (QDateTime t = start; count < MaxTicks; t = t.addSecs(3600)) {
            const double v = platform::DateTimeToDouble(t);
            if (!t.isValid() || v > WindowEnd)
                break;
            // Hours outside the sessions get no label, but the step still advances by a full hour,
            // so the labels after a break keep the same minute.
            if (CheckTimeInRange(v))
                add(v, FormatLabel(QStringLiteral("hh:nn"), t), FormatLabel(QStringLiteral("dd mmm"), t));
        }
        break;
    }
    }
}

// ---------------------------------------------------------------------------
// Plot

void TCustomStockChart::Plot()
{
    // The base class draws the panels first; the title strip is then painted over the area just
    // above PlotTop.
    TMultiChart::Plot();
    drawTitles();
}

void TCustomStockChart::drawTitles()
{
    TChartCanvas &canvas = Canvas();
    const platform::TColor savedBrush = canvas.Brush.Color;
    QFont bold = canvas.Font;
    bold.setBold(true);
    canvas.Font = bold;
    // The taller title sets the height of the strip, measured in the canvas's current font made
    // bold.
    const int h = std::max(canvas.TextHeight(LeftTitle), canvas.TextHeight(RightTitle));
    canvas.Brush = {BorderColor, bsSolid};
    canvas.FillRect(PlotLeft, PlotTop - h - 1, PlotRight, PlotTop);
    canvas.Font = TitleFont;
    canvas.FontColor = TitleFontColor;
    canvas.TextOut(PlotLeft + 3, PlotTop - h, LeftTitle);
    // Right-aligned by its measured width, so TitleFont must be set before this: with PlotRight
    // 500 and a title 60 wide, the text starts at 437.
    canvas.TextOut(PlotRight - 3 - canvas.TextWidth(RightTitle), PlotTop - h, RightTitle);
    // Only the brush colour is put back; the canvas keeps the title font, its colour and the solid
    // brush style, so later drawing must set its own.
    canvas.Brush.Color = savedBrush;
}

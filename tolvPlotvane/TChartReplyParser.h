#pragma once
// The three shapes of a history reply (daily and weekly bars, interval bars,
// single trades) turned into bars of the chart's stores. A reply is lines of
// "|"-separated fields; field 0 names the line: "TICK" carries a bar or a
// trade, "NOTE" the symbol's name in one language, "ERROR" ends the reply as
// not found. Lines that do not read are skipped.
#include "tolvPlotvane/TDataLoadRecord.h"

#include <QString>
#include <functional>

// What a reply reports besides its bars. Each handler returns false when it
// destroyed the chart being loaded; the parser then stops at once.
struct TChartReplyEvents {
    // "ERROR", or an interval reply without a line.
    std::function<bool()> NotFound;
    // A "NOTE" line with a name: (name, language letter).
    std::function<bool(const QString &name, const QString &lang)> Name;
};

class TChartReplyParser
{
public:
    TChartReplyParser(TChartDataTarget &target, const TChartReplyEvents &events);

    // Daily and weekly bars; a week is one bar named by its last day.
    void Interday(const QString &body, TDataLoadRecord &record);
    // 5/3/1-minute bars; customised charts gather the 1-minute bars into slots.
    void Interval(const QString &body, TDataLoadRecord &record);
    // Each trade a bar of its price.
    void TickByTick(const QString &body, TDataLoadRecord &record);

private:
    // Handles "NOTE" and "ERROR"; true when the reply ends here.
    bool CommonLine(const QStringList &fields);
    // A bar of an interval reply; keeps the record's newest bar.
    void AddIntervalBar(TDataLoadRecord &record, double time, double open, double high, double low, double close,
                        qint64 volume);

    TChartDataTarget &m_target;
    const TChartReplyEvents &m_events;
};

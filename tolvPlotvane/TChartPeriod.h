#pragma once
// The period a chart shows, worked out from the chosen date range at a given
// moment (the package clock's, for the frame), and the product sessions that
// move it across midnight.
#include "tolvPlotvane/TDateRange.h"

#include <vector>

// What the price chart knows of a session running past midnight.
struct TOvernightSpan {
    bool HasOvernightRange = false;
    double OvernightEnd = 0;
    double EarliestSessionStart = 0;
};

struct TChartPeriod {
    double StartDate = 0;
    double EndDate = 0;
};

// The first day of a range counted back from today (months by the
// calendar); drNone gives `previous`.
double DateRangeStart(TDateRange range, double today, double previous);

// The period to load for a range at `now`: from the range's first day to the
// end of today, a day earlier for a one-day chart before the night session
// ends, and widened so that short ranges still hold that many trading days
// across a weekend. drNone keeps `previousStart`.
TChartPeriod ChartPeriodOf(TDateRange range, double now, const TOvernightSpan &overnight, double previousStart);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeekOf(double dateTime);

// The offsets from the day's start of a product's first session start and
// last session close (at most three sessions), moved a day back while the
// day's first session has not begun; `sessions` receives what the loader is
// to use.
void ExtraSessionRange(const std::vector<TExtraSession *> &list, double now, double &startOffset, double &endOffset,
                       std::vector<TTradingSession> &sessions);

#include "tolvPlotvane/PlotvaneClock.h"

#include "platform/DateTimeFormat.h"

#include <cmath>

namespace {
TPlotvaneClock &installedClock()
{
    static TPlotvaneClock clock;
    return clock;
}
} // namespace

QDateTime PlotvaneNow()
{
    const TPlotvaneClock &clock = installedClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

double PlotvaneNowValue()
{
    return platform::DateTimeToDouble(PlotvaneNow());
}

double PlotvaneToday()
{
    return std::floor(PlotvaneNowValue());
}

void SetPlotvaneClock(TPlotvaneClock clock)
{
    installedClock() = std::move(clock);
}

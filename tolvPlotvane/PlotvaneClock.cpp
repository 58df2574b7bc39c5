#include "tolvPlotvane/PlotvaneClock.h"

#include "platform/DateTimeFormat.h"

#include <QDateTime>

namespace {

std::function<double()> &Clock()
{
    static std::function<double()> clock;
    return clock;
}

} // namespace

double PlotvaneNow()
{
    if (Clock())
        return Clock()();
    return platform::DateTimeToDouble(QDateTime::currentDateTime());
}

void SetPlotvaneClock(std::function<double()> clock)
{
    Clock() = std::move(clock);
}

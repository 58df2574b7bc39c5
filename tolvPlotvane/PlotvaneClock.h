#pragma once
// The package's one clock: "today" and "now" of the charts (download
// periods, live bars, date titles) are read here, so that a test can stand
// the charts at any moment. Local time, as the price feed writes it.
#include <QDateTime>
#include <functional>

using TPlotvaneClock = std::function<QDateTime()>;

// The current local date and time (the installed clock, else the system's).
QDateTime PlotvaneNow();
// PlotvaneNow as a day number (platform::DateTimeToDouble).
double PlotvaneNowValue();
// Midnight of today as a day number.
double PlotvaneToday();
// Installs a clock; an empty function restores the system clock.
void SetPlotvaneClock(TPlotvaneClock clock);

#pragma once
// The charting package's clock, as the class library's day numbers
// (platform::DateTimeToDouble). Everything in the package that measures time
// reads it here, so tests can set the time instead of waiting for it.
#include <functional>

double PlotvaneNow();
// Replaces the clock; an empty function brings back the system clock.
void SetPlotvaneClock(std::function<double()> clock);

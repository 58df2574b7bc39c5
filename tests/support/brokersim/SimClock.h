#pragma once
// The simulator's clock: the time of day its price ticks carry, its margin
// refreshes and the moment its chart history runs up to. The system's
// local time, unless a test stands the simulator at a moment of its own, so
// that what the test sees does not depend on the hour it runs at (the
// history's sessions and a chart's hidden hours fall differently through
// the day).
#include <QDateTime>

#include <functional>

namespace brokersim {

using SimClock = std::function<QDateTime()>;

// The installed clock's moment, else the system's local time.
QDateTime SimNow();
// Installs a clock; an empty function restores the system's.
void SetSimClock(SimClock clock);

} // namespace brokersim

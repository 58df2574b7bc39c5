/*
 * Keeps the one installed clock and asks it afresh on every call, falling back to the system's
 * local time.
 */
#include "tests/support/brokersim/SimClock.h"

namespace brokersim {

namespace {

SimClock &InstalledClock()
{
    static SimClock clock;
    return clock;
}

} // namespace

QDateTime SimNow()
{
    const SimClock &clock = InstalledClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

void SetSimClock(SimClock clock)
{
    InstalledClock() = std::move(clock);
}

} // namespace brokersim

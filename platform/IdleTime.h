#pragma once
// How long the user has left this program alone: the time since the last
// key, mouse, wheel or touch input any of its windows received. An
// application-wide event filter notes each input, so it works the same on
// every display server (and none). The clock behind it is monotonic
// milliseconds, which tests replace with a clock of their own.
//
// Main thread only.
#include <QtGlobal>

#include <functional>

class QEvent;

namespace platform {

using MsClock = std::function<qint64()>;

// Milliseconds of a monotonic clock (the installed one, when there is one).
qint64 MonotonicMs();

// Installs a clock for the lifetime of the object (tests).
class ScopedMsClock
{
public:
    explicit ScopedMsClock(MsClock clock);
    ~ScopedMsClock();
    ScopedMsClock(const ScopedMsClock &) = delete;
    ScopedMsClock &operator=(const ScopedMsClock &) = delete;

private:
    MsClock m_saved;
};

// Starts watching the application's input (once; later calls do nothing).
// Needs the application object; the count starts now.
void WatchUserInput();
// Counts as input now.
void NoteUserInput();
// Whether the event is user input that ends idleness.
bool IsUserInputEvent(const QEvent &event);
// Milliseconds since the last input (since the watch began when none yet).
qint64 UserIdleMs();

} // namespace platform

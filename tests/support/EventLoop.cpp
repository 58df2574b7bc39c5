/*
 * Alternates short event-loop passes with brief sleeps, so timers and sockets keep working while a
 * test waits; g_exact is shared by all callers of WaitUntil.
 */
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace testsupport {

namespace {
bool g_exact = false;
}

void SetExactWaits(bool exact)
{
    g_exact = exact;
}

bool WaitUntil(const std::function<bool()> &pred, int timeoutMs)
{
    const int limit = g_exact ? timeoutMs : std::max(timeoutMs, MinimumWaitMs);
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        // Asked once more at the limit, since the condition may have come true after the loop's
        // test.
        if (t.elapsed() >= limit)
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
    return true;
}

void Pump(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
}

} // namespace testsupport

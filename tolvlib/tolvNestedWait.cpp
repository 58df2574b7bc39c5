/*
 * Blocks a caller in a nested event loop until a quit request, the loss of a guarded object or the
 * timer sets a flag and quits it; Run then turns the flags into one outcome.
 */
#include "tolvlib/tolvNestedWait.h"

#include "platform/FaultSeam.h"
#include "tolvlib/tolvLineDispatch.h"
#include "tolvlib/tolvLog.h"

#include <algorithm>

namespace {
thread_local int t_depth = 0;
}

tolvNestedWait::tolvNestedWait(int timeoutMs, const char *file, int line, const char *function)
    : m_file(file)
    , m_line(line)
    , m_function(function)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(std::max(0, timeoutMs));
    QObject::connect(&m_timer, &QTimer::timeout, &m_loop, [this] {
        m_timedOut = true;
        m_loop.quit();
    });
}

tolvNestedWait::~tolvNestedWait() = default;

void tolvNestedWait::Guard(const QObject *object)
{
    if (!object) {
        m_gone = true;
        return;
    }
    // With m_loop as context the connection ends with this wait, so an object destroyed later
    // calls nothing.
    QObject::connect(object, &QObject::destroyed, &m_loop, [this] {
        m_gone = true;
        m_loop.quit();
    });
}

void tolvNestedWait::Quit()
{
    m_ended = true;
    m_loop.quit();
}

tolvNestedWait::Outcome tolvNestedWait::Run()
{
    // Quitting a loop that is not running has no effect, so an earlier end is known only by its
    // flag.
    if (!m_ended && !m_gone) {
        if (tolvLineDispatch::Depth() > 0) {
            const QString text = QStringLiteral("Nested wait started inside a line handler by %1 (%2:%3)")
                                     .arg(QString::fromUtf8(m_function), QString::fromUtf8(m_file))
                                     .arg(m_line);
            // Logged at error level by the fault seam.
            platform::ReportFault(text);
        }
        ++t_depth;
        m_timer.start();
        m_loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_timer.stop();
        --t_depth;
    }
    // Gone wins even when Quit came too; a loop left with no flag set, as on application exit,
    // counts as Ended.
    if (m_gone)
        return Gone;
    if (m_ended)
        return Ended;
    return m_timedOut ? TimedOut : Ended;
}

int tolvNestedWait::Depth() { return t_depth; }

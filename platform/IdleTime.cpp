#include "platform/IdleTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <utility>

namespace platform {

namespace {

MsClock &InstalledClock()
{
    static MsClock clock;
    return clock;
}

qint64 &LastInputMs()
{
    static qint64 last = 0;
    return last;
}

// Watches every event of the application before its receiver sees it and
// lets it pass unchanged.
class InputWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event && IsUserInputEvent(*event))
            NoteUserInput();
        return QObject::eventFilter(watched, event);
    }
};

QPointer<InputWatch> &Watch()
{
    static QPointer<InputWatch> watch;
    return watch;
}

} // namespace

qint64 MonotonicMs()
{
    if (InstalledClock())
        return InstalledClock()();
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

ScopedMsClock::ScopedMsClock(MsClock clock)
    : m_saved(std::exchange(InstalledClock(), std::move(clock)))
{
}

ScopedMsClock::~ScopedMsClock()
{
    InstalledClock() = std::move(m_saved);
}

void WatchUserInput()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || Watch())
        return;
    // The application owns the watch: it goes with the application.
    Watch() = new InputWatch(app);
    app->installEventFilter(Watch());
    NoteUserInput();
}

void NoteUserInput()
{
    LastInputMs() = MonotonicMs();
}

bool IsUserInputEvent(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

qint64 UserIdleMs()
{
    return MonotonicMs() - LastInputMs();
}

} // namespace platform

// The user's idle time: which events count as input, on an injected clock.
#include "platform/IdleTime.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QTouchEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(IdleTime, InputEndsIdlenessOtherEventsDoNot)
{
    qint64 now = 5000;
    platform::ScopedMsClock clock([&] { return now; });
    EXPECT_EQ(platform::MonotonicMs(), 5000);
    platform::WatchUserInput();
    platform::WatchUserInput(); // once is enough
    platform::NoteUserInput();
    now += 700;
    EXPECT_EQ(platform::UserIdleMs(), 700);

    QObject target;
    const QPointF at(3, 4);
    struct Case {
        const char *name;
        std::function<std::unique_ptr<QEvent>()> make;
        bool input;
    } cases[] = {
        {"key press", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier); }, true},
        {"key release", [] { return std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier); },
         true},
        {"mouse move",
         [&] {
             return std::make_unique<QMouseEvent>(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton,
                                                  Qt::NoModifier);
         },
         true},
        {"mouse press",
         [&] {
             return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                                                  Qt::NoModifier);
         },
         true},
        {"wheel",
         [&] {
             return std::make_unique<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                                  Qt::NoScrollPhase, false);
         },
         true},
        {"touch", [] { return std::make_unique<QTouchEvent>(QEvent::TouchBegin); }, true},
        {"timer", [] { return std::make_unique<QTimerEvent>(1); }, false},
        {"paint-like update", [] { return std::make_unique<QEvent>(QEvent::UpdateRequest); }, false},
        {"show", [] { return std::make_unique<QEvent>(QEvent::Show); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QEvent> event = c.make();
        EXPECT_EQ(platform::IsUserInputEvent(*event), c.input);
        now += 1000;
        const qint64 before = platform::UserIdleMs();
        ASSERT_GT(before, 0);
        QCoreApplication::sendEvent(&target, event.get());
        EXPECT_EQ(platform::UserIdleMs(), c.input ? 0 : before);
    }
}

TEST(IdleTime, TheClockComesBack)
{
    const qint64 real = platform::MonotonicMs();
    {
        platform::ScopedMsClock clock([] { return qint64(42); });
        EXPECT_EQ(platform::MonotonicMs(), 42);
    }
    EXPECT_GE(platform::MonotonicMs(), real);
}

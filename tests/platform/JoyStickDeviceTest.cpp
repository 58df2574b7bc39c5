// The Linux joystick device read from a stream of the interface's events:
// the opening state stays unreported, buttons report the buttons held,
// moves report on the 0-65535 scale, and moves close together arrive as one.
#include "platform/JoyStick.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <linux/joystick.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Runs the event loop until the condition holds or five seconds pass.
template <class Condition>
bool WaitFor(Condition condition)
{
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

void Send(int fd, std::vector<js_event> events)
{
    const ssize_t size = ssize_t(events.size() * sizeof(js_event));
    ASSERT_EQ(::write(fd, events.data(), std::size_t(size)), size);
}

js_event Event(std::uint8_t type, std::uint8_t number, std::int16_t value)
{
    js_event event{};
    event.type = type;
    event.number = number;
    event.value = value;
    return event;
}

} // namespace

TEST(JoyStickDevice, ReportsChangesAfterTheOpeningState)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("js0").toLocal8Bit();
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    std::unique_ptr<platform::JoyStickDevice> device = platform::OpenJoyStickDevice(dir.filePath("js0"));
    ASSERT_NE(device, nullptr);
    const int writer = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);

    // Not a joystick: no capabilities.
    platform::JoyStickCaps caps;
    EXPECT_FALSE(device->GetCaps(caps));

    std::vector<unsigned> buttons;
    std::vector<std::pair<int, int>> moves;
    device->OnButton = [&buttons](unsigned held) { buttons.push_back(held); };
    device->OnMove = [&moves](int x, int y) { moves.emplace_back(x, y); };
    ASSERT_TRUE(device->Capture(100));

    // The state on opening: button 2 held, stick to the left.
    Send(writer, {Event(JS_EVENT_BUTTON | JS_EVENT_INIT, 1, 1), Event(JS_EVENT_AXIS | JS_EVENT_INIT, 0, -32767),
                  Event(JS_EVENT_AXIS | JS_EVENT_INIT, 1, 0)});
    // Button 1 pressed while 2 is held; button 5 is not one of the four.
    Send(writer, {Event(JS_EVENT_BUTTON, 0, 1), Event(JS_EVENT_BUTTON, 4, 1), Event(JS_EVENT_BUTTON, 0, 0)});
    ASSERT_TRUE(WaitFor([&] { return !buttons.empty(); }));
    EXPECT_EQ(buttons, std::vector<unsigned>({platform::kJoyButton1 | platform::kJoyButton2}));

    // Up and right in one burst: one move.
    Send(writer, {Event(JS_EVENT_AXIS, 0, 32767), Event(JS_EVENT_AXIS, 1, -32767)});
    ASSERT_TRUE(WaitFor([&] { return !moves.empty(); }));
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(65535, 1));

    // Back to the centre.
    Send(writer, {Event(JS_EVENT_AXIS, 0, 0), Event(JS_EVENT_AXIS, 1, 0)});
    ASSERT_TRUE(WaitFor([&] { return moves.size() == 2; }));
    EXPECT_EQ(moves[1], std::make_pair(32768, 32768));
    ::close(writer);
    device.reset();
}

TEST(JoyStickDevice, NoSuchDevice)
{
    EXPECT_EQ(platform::OpenJoyStickDevice(QStringLiteral("/nonexistent/js0")), nullptr);
}

/*
 * Reads a Linux joystick device without blocking and turns its events into button and move
 * callbacks. A socket notifier wakes the read loop, which drains the waiting events: presses are
 * passed on at once, while axis moves only update the position and leave the callback to a
 * single-shot timer that keeps to the period. Both need a running Qt event loop, and nothing is
 * heard before Capture. Opening goes through a replaceable opener, or else takes the
 * lowest-numbered js device.
 */
#include "platform/JoyStick.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <linux/joystick.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {

JoyStickDevice::~JoyStickDevice() = default;

namespace {

// A joystick of the Linux joystick interface (/dev/input/jsN).
class LinuxJoyStick final : public JoyStickDevice
{
public:
    explicit LinuxJoyStick(int fd) : m_fd(fd) {}
    ~LinuxJoyStick() override { ::close(m_fd); }

    bool GetCaps(JoyStickCaps &caps) const override
    {
        unsigned char axes = 0;
        if (::ioctl(m_fd, JSIOCGAXES, &axes) < 0 || axes < 2)
            return false;
        caps = JoyStickCaps{};
        return true;
    }

    bool Capture(int periodMs) override
    {
        m_period = std::max(periodMs, 1);
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { Read(); });
        m_report.setSingleShot(true);
        QObject::connect(&m_report, &QTimer::timeout, &m_report, [this] { Report(); });
        return true;
    }

private:
    // The driver's axis range is -32767 ... 32767.
    static int Scale(int value) { return std::clamp(value + 32768, 0, 65535); }

    void Read()
    {
        js_event event{};
        for (;;) {
            const ssize_t got = ::read(m_fd, &event, sizeof event);
            if (got != ssize_t(sizeof event)) {
                // The device went away: stop listening rather than spin.
                if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR))
                    m_notifier->setEnabled(false);
                break;
            }
            // On opening, the driver sends the present state as events marked JS_EVENT_INIT. They
            // set the starting state without calling back.
            if (event.type & JS_EVENT_INIT) {
                ApplyQuietly(event);
                continue;
            }
            if ((event.type & JS_EVENT_BUTTON) && event.number < 4) {
                const unsigned bit = 1u << event.number;
                // A release clears its bit silently; only a press calls OnButton, with the buttons
                // still held included. Pressing the third button while the first is held gives 0x1
                // | 0x4 = 0x5.
                m_buttons = event.value ? (m_buttons | bit) : (m_buttons & ~bit);
                if (event.value && OnButton)
                    OnButton(m_buttons);
            } else if ((event.type & JS_EVENT_AXIS) && event.number < 2) {
                (event.number == 0 ? m_x : m_y) = Scale(event.value);
                m_moved = true;
            }
        }
        // Waits out the rest of the period: with 100 ms and the last report 30 ms ago, the timer
        // runs 70 ms. A first move, or one after a longer pause, gets 0 and is reported on the
        // next turn of the event loop. A running timer is left alone, so further moves cannot put
        // the report off.
        if (m_moved && !m_report.isActive())
            m_report.start(m_sinceReport.isValid() ? std::max(0, m_period - int(m_sinceReport.elapsed())) : 0);
    }

    void ApplyQuietly(const js_event &event)
    {
        if ((event.type & JS_EVENT_BUTTON) && event.number < 4 && event.value)
            m_buttons |= 1u << event.number;
        else if ((event.type & JS_EVENT_AXIS) && event.number < 2)
            (event.number == 0 ? m_x : m_y) = Scale(event.value);
        // The starting position also becomes the last reported one, so Report finds no difference.
        m_lastX = m_x;
        m_lastY = m_y;
    }

    void Report()
    {
        m_moved = false;
        m_sinceReport.start();
        // A stick that moved and came back within the period is not reported.
        if (m_x == m_lastX && m_y == m_lastY)
            return;
        m_lastX = m_x;
        m_lastY = m_y;
        if (OnMove)
            OnMove(m_x, m_y);
    }

    int m_fd;
    int m_period = 100;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_report;
    QElapsedTimer m_sinceReport;
    unsigned m_buttons = 0;
    int m_x = 32768;
    int m_y = 32768;
    int m_lastX = 32768;
    int m_lastY = 32768;
    bool m_moved = false;
};

std::unique_ptr<JoyStickDevice> OpenFirstDevice()
{
    // Device nodes are not regular files, so QDir lists them only with QDir::System.
    QStringList names = QDir(QStringLiteral("/dev/input")).entryList({QStringLiteral("js*")}, QDir::System);
    // js2 before js10.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    if (names.isEmpty())
        return nullptr;
    return OpenJoyStickDevice(QStringLiteral("/dev/input/") + names.first());
}

JoyStickOpener &Opener()
{
    static JoyStickOpener opener;
    return opener;
}

} // namespace

std::unique_ptr<JoyStickDevice> OpenJoyStickDevice(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::make_unique<LinuxJoyStick>(fd);
}

std::unique_ptr<JoyStickDevice> OpenJoyStick()
{
    if (Opener())
        return Opener()();
    return OpenFirstDevice();
}

JoyStickOpener SetJoyStickOpener(JoyStickOpener opener)
{
    JoyStickOpener old = std::move(Opener());
    Opener() = std::move(opener);
    return old;
}

} // namespace platform

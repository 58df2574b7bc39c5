#pragma once
// The joystick behind one seam. The program asks for the machine's first
// joystick and hears its button presses and moves; positions are on the
// 0 ... 65535 scale of the Windows joystick calls the program was written
// against, so that its centre and dead zone keep their meaning. Tests
// install an opener that hands out a device they drive themselves.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// Button flags of JoyStickDevice::OnButton.
constexpr unsigned kJoyButton1 = 0x1;
constexpr unsigned kJoyButton2 = 0x2;
constexpr unsigned kJoyButton3 = 0x4;
constexpr unsigned kJoyButton4 = 0x8;

struct JoyStickCaps
{
    int xMin = 0;
    int xMax = 65535;
    int yMin = 0;
    int yMax = 65535;
};

class JoyStickDevice
{
public:
    virtual ~JoyStickDevice();

    // False when the device's capabilities cannot be read.
    virtual bool GetCaps(JoyStickCaps &caps) const = 0;
    // Starts reporting: a button press with the flags of the buttons held
    // (first four buttons), a move with the new position, each only when
    // something changed, at most once per period. The state the device
    // reports on opening is not reported. False when it cannot report.
    virtual bool Capture(int periodMs) = 0;

    std::function<void(unsigned buttons)> OnButton;
    std::function<void(int x, int y)> OnMove;
};

// The first joystick of the machine; nullptr when there is none.
std::unique_ptr<JoyStickDevice> OpenJoyStick();
// A device of the Linux joystick interface (/dev/input/jsN); nullptr when it
// cannot be opened.
std::unique_ptr<JoyStickDevice> OpenJoyStickDevice(const QString &path);

using JoyStickOpener = std::function<std::unique_ptr<JoyStickDevice>()>;
// Installs an opener (nullptr restores the machine's); returns the old one.
JoyStickOpener SetJoyStickOpener(JoyStickOpener opener);

class ScopedJoyStickOpener
{
public:
    explicit ScopedJoyStickOpener(JoyStickOpener opener) : m_saved(SetJoyStickOpener(std::move(opener))) {}
    ~ScopedJoyStickOpener() { SetJoyStickOpener(std::move(m_saved)); }
    ScopedJoyStickOpener(const ScopedJoyStickOpener &) = delete;
    ScopedJoyStickOpener &operator=(const ScopedJoyStickOpener &) = delete;

private:
    JoyStickOpener m_saved;
};

} // namespace platform

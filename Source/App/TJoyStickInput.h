#pragma once
// The joystick as event texts: a button press gives "BUTTON1" ... "BUTTON4"
// (the highest button held wins), a move out of the dead zone "MOVEUP",
// "MOVEDOWN", "MOVELEFT" or "MOVERIGHT" (a diagonal reads as sideways). A
// move held repeats its text on the repeat timer (30 ms) once it has been
// held 400 ms; back in the centre the repeat stops. The texts go to the
// handler given at creation, which binds them to actions.
//
// Owns the device (the platform's first joystick, if one can be captured)
// and the repeat timer. Main thread only.
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace platform {
class JoyStickDevice;
}

class TJoyStickInput
{
public:
    using TEventHandler = std::function<void(const QString &text)>;

    // Opens and captures the device; without one nothing ever fires.
    explicit TJoyStickInput(TEventHandler onEvent);
    ~TJoyStickInput();
    TJoyStickInput(const TJoyStickInput &) = delete;
    TJoyStickInput &operator=(const TJoyStickInput &) = delete;

    // Button flags held; moves on the 0 ... 65535 scale; the timer's tick.
    void Button(unsigned buttons);
    void Move(int x, int y);
    void TimerTick();

    const QTimer &Timer() const { return m_timer; }
    bool Captured() const { return m_device != nullptr; }

private:
    void Fire(const QString &text);

    TEventHandler m_onEvent;
    std::unique_ptr<platform::JoyStickDevice> m_device;
    QTimer m_timer;
    int m_centerX = 0;
    int m_centerY = 0;
    QString m_moveText;
    int m_held = 0;
};

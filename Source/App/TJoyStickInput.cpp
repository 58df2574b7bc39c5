/*
 * Turns the joystick's button and position reports into texts for a single handler. The device's
 * callbacks enter through Button and Move, and both end in Fire. Move also keeps its text and runs
 * the timer, whose TimerTick fires that text again while the stick is held.
 */
#include "Source/App/TJoyStickInput.h"

#include "platform/JoyStick.h"

#include <cmath>

namespace {

constexpr int kJoyDeadZone = 1000;
constexpr int kJoyRepeatAfterMs = 400;

} // namespace

TJoyStickInput::TJoyStickInput(TEventHandler onEvent) : m_onEvent(std::move(onEvent))
{
    m_timer.setInterval(30);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { TimerTick(); });
    m_device = platform::OpenJoyStick();
    platform::JoyStickCaps caps;
    if (m_device && m_device->GetCaps(caps)) {
        // Halves round to even (nearbyint under the default rounding mode).
        m_centerX = int(std::nearbyint((caps.xMax - caps.xMin) / 2.0)) - 1;
        // A range of 0 to 65535 gives 32767.5, rounded to 32768, less 1: a centre of 32767. With
        // the dead zone of 1000, up is below 31767 and down above 33767.
        m_centerY = int(std::nearbyint((caps.yMax - caps.yMin) / 2.0)) - 1;
        m_device->OnButton = [this](unsigned buttons) { Button(buttons); };
        m_device->OnMove = [this](int x, int y) { Move(x, y); };
        // The handlers are set before capturing. If capturing fails the device is dropped, so
        // Captured tells the truth.
        if (!m_device->Capture(100))
            m_device.reset();
    } else {
        m_device.reset();
    }
}

TJoyStickInput::~TJoyStickInput()
{
    // The device first: nothing reaches a half-destroyed input.
    m_device.reset();
    m_timer.stop();
}

void TJoyStickInput::Button(unsigned buttons)
{
    QString text;
    if (buttons & platform::kJoyButton1)
        text = QStringLiteral("BUTTON1");
    if (buttons & platform::kJoyButton2)
        text = QStringLiteral("BUTTON2");
    if (buttons & platform::kJoyButton3)
        text = QStringLiteral("BUTTON3");
    if (buttons & platform::kJoyButton4)
        text = QStringLiteral("BUTTON4");
    // With no button held the text is empty, and the handler is still called.
    Fire(text);
}

void TJoyStickInput::Move(int x, int y)
{
    // A later match replaces an earlier one: a diagonal reads as sideways.
    QString text;
    if (y < m_centerY - kJoyDeadZone)
        text = QStringLiteral("MOVEUP");
    if (y > m_centerY + kJoyDeadZone)
        text = QStringLiteral("MOVEDOWN");
    if (x < m_centerX - kJoyDeadZone)
        text = QStringLiteral("MOVELEFT");
    if (x > m_centerX + kJoyDeadZone)
        text = QStringLiteral("MOVERIGHT");
    m_moveText = text;
    Fire(text);
    if (!text.isEmpty()) {
        // Every move report outside the dead zone starts the hold anew. At 30 ms a tick, the 13th
        // reaches 390 and the 14th, at 420, fires first.
        m_held = 0;
        m_timer.start();
    } else {
        m_timer.stop();
    }
}

void TJoyStickInput::TimerTick()
{
    m_held += m_timer.interval();
    if (m_held >= kJoyRepeatAfterMs)
        Fire(m_moveText);
}

void TJoyStickInput::Fire(const QString &text)
{
    if (m_onEvent)
        m_onEvent(text);
}

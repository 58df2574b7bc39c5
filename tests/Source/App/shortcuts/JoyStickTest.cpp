// The joystick through the platform's seam: moves and buttons reach the
// actions bound to them, a held move repeats, and without a device nothing
// listens.
#include "platform/JoyStick.h"
#include "tests/Source/App/shortcuts/ShortcutWorld.h"

#include <QTest>

using namespace shortcuttest;

namespace {

// The configuration and session come from ShortcutActionsTest.cpp (one per
// program).

// A device the test moves by hand.
class SyntheticJoyStick : public platform::JoyStickDevice
{
public:
    // The flag is fixed at construction and becomes the answer of GetCaps, so false gives a device
    // that opens but whose capabilities cannot be read.
    explicit SyntheticJoyStick(bool readable) : m_readable(readable) {}
    bool GetCaps(platform::JoyStickCaps &caps) const override
    {
        // The output is reset even when the answer is false, so a caller is not left with stale
        // values.
        caps = platform::JoyStickCaps{};
        return m_readable;
    }
    bool Capture(int periodMs) override
    {
        period = periodMs;
        return true;
    }
    int period = 0;

private:
    bool m_readable;
};

// Joystick codes of the registry's table: "1" to "4" buttons, "5" to "8" moves.
const std::vector<std::pair<int, char>> kBindings = {{501, '1'}, {502, '2'}, {503, '3'}, {504, '4'},
                                                     {505, '5'}, {506, '6'}, {507, '7'}, {508, '8'}};

class JoyStick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is one object for the whole program, so what is set here outlives the test
        // and TearDown has to take it back.
        TRv7MainControl *registry = TRv7MainControl::GetInstance();
        for (const auto &[tag, code] : kBindings)
            registry->SetJoyStick(QString::number(tag), std::uint16_t(code));
    }
    void TearDown() override
    {
        for (const auto &[tag, code] : kBindings)
            TRv7MainControl::GetInstance()->SetJoyStick(QString::number(tag), 0);
    }
};

} // namespace

TEST_F(JoyStick, HeldMoveRepeatsFromTheFourteenthTickAndStopsOnRelease)
{
    // A borrowed pointer: the opener hands ownership to its caller, and the test only keeps the
    // address to move the device by hand.
    SyntheticJoyStick *device = nullptr;
    // Has to be in place before TestMain is built, since the capture is already checked right
    // after construction. Being declared first, it also outlives main.
    platform::ScopedJoyStickOpener opener([&device]() -> std::unique_ptr<platform::JoyStickDevice> {
        auto made = std::make_unique<SyntheticJoyStick>(true);
        device = made.get();
        return made;
    });
    TestMain main;
    ASSERT_TRUE(main.JoyStickCaptured());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->period, 100);
    // Capturing alone starts no timer; it runs only while a move is held.
    EXPECT_FALSE(main.JoyStickTimer().isActive());

    TestView view("Order Book", {501, 502, 503, 504, 505, 506, 507, 508});
    main.HookShortcutEvents(&view);
    view.ProcessActivateEvent(&view);

    LogLines log;
    // Centre 32767, dead zone 1000 either side.
    device->OnMove(31767, 32767);
    EXPECT_EQ(view.fired.value(507), 0);
    EXPECT_FALSE(main.JoyStickTimer().isActive());
    // The edge itself still counts as centre: 32767 - 1000 = 31767 fired nothing above, and 31766
    // is the first value outside.
    device->OnMove(31766, 32767);
    EXPECT_EQ(view.fired.value(507), 1);
    EXPECT_TRUE(main.JoyStickTimer().isActive());
    EXPECT_EQ(main.JoyStickTimer().interval(), 30);
    EXPECT_TRUE(log.Has("INFO|Menu Category->(Caption 507) executed", tolvLogInfo));
    // Ticks are called directly instead of waited for, which keeps the counts exact. Ticks 1 to 13
    // leave the count at 1, the 14th makes it 2 and the 15th makes it 3, so after the delay each
    // tick repeats.
    for (int tick = 1; tick <= 13; ++tick)
        main.JoyStickTimerTick();
    EXPECT_EQ(view.fired.value(507), 1);
    main.JoyStickTimerTick();
    EXPECT_EQ(view.fired.value(507), 2);
    main.JoyStickTimerTick();
    EXPECT_EQ(view.fired.value(507), 3);

    // The real timer repeats too (bounded wait).
    QTRY_VERIFY_WITH_TIMEOUT(view.fired.value(507) >= 4, 5000);

    // Back inside the dead zone: the repeat stops.
    device->OnMove(32767, 33767);
    // The upper edge is inclusive as well: y = 32767 + 1000 = 33767 is still centre.
    EXPECT_FALSE(main.JoyStickTimer().isActive());
    // Sampled here because the real timer may have gone past 4 during the wait. The 100 ms that
    // follow cover three 30 ms intervals, so a timer still running would show.
    const int stopped = view.fired.value(507);
    QTest::qWait(100);
    EXPECT_EQ(view.fired.value(507), stopped);

    // A diagonal reads as sideways; each direction fires its own action.
    struct Move
    {
        int x;
        int y;
        int tag;
    };
    // In {40000, 20000} both axes are outside the dead zone and x decides, giving 508; {20000,
    // 40000} gives 507 likewise. The stick is not centred between moves, so a change of direction
    // must fire at once, and exactly once.
    for (const Move &m : {Move{40000, 20000, 508}, Move{32767, 20000, 505}, Move{32767, 40000, 506},
                          Move{20000, 40000, 507}}) {
        const int before = view.fired.value(m.tag);
        device->OnMove(m.x, m.y);
        EXPECT_EQ(view.fired.value(m.tag), before + 1) << m.tag;
    }
    device->OnMove(32767, 32767);
    EXPECT_FALSE(main.JoyStickTimer().isActive());
}

TEST_F(JoyStick, ButtonsOneToFour)
{
    SyntheticJoyStick *device = nullptr;
    platform::ScopedJoyStickOpener opener([&device]() -> std::unique_ptr<platform::JoyStickDevice> {
        auto made = std::make_unique<SyntheticJoyStick>(true);
        device = made.get();
        return made;
    });
    TestMain main;
    TestView view("Order Book", {501, 502, 503, 504});
    main.HookShortcutEvents(&view);
    view.ProcessActivateEvent(&view);
    // The highest of the buttons held names the press.
    struct Press
    {
        unsigned buttons;
        int tag;
    };
    using namespace platform;
    // Buttons 1 and 2 together fire 502 only, and 4 with 1 fires 504 only. No release is sent
    // between the presses.
    for (const Press &p : {Press{kJoyButton1, 501}, Press{kJoyButton1 | kJoyButton2, 502}, Press{kJoyButton3, 503},
                           Press{kJoyButton4 | kJoyButton1, 504}}) {
        const int before = view.fired.value(p.tag);
        device->OnButton(p.buttons);
        EXPECT_EQ(view.fired.value(p.tag), before + 1) << p.buttons;
    }
    device->OnButton(0);
    int total = 0;
    for (const int count : std::as_const(view.fired))
        total += count;
    // One press for each of the four tags; a fifth would mean that the release or a lower held
    // button had fired too.
    EXPECT_EQ(total, 4);
    EXPECT_FALSE(main.JoyStickTimer().isActive());

    // Without a target the binding does nothing.
    view.ProcessCloseEvent(&view);
    device->OnButton(platform::kJoyButton1);
    // Still the single press counted in the loop.
    EXPECT_EQ(view.fired.value(501), 1);
}

TEST_F(JoyStick, NoDeviceNoTimer)
{
    {
        // First way to have no joystick: the opener returns null. The block ends this opener's
        // life before the next one is installed.
        platform::ScopedJoyStickOpener none([]() -> std::unique_ptr<platform::JoyStickDevice> { return nullptr; });
        TestMain main;
        EXPECT_FALSE(main.JoyStickCaptured());
        EXPECT_FALSE(main.JoyStickTimer().isActive());
    }
    {
        bool made = false;
        platform::ScopedJoyStickOpener unreadable([&made]() -> std::unique_ptr<platform::JoyStickDevice> {
            // Proves that the opener was asked, so the failed capture below comes from the
            // unreadable capabilities and not from a device never opened.
            made = true;
            return std::make_unique<SyntheticJoyStick>(false);
        });
        TestMain main;
        EXPECT_TRUE(made);
        EXPECT_FALSE(main.JoyStickCaptured());
        EXPECT_FALSE(main.JoyStickTimer().isActive());
    }
}

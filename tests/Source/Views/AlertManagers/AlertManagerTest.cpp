// The pending-alert manager: keys counted once, the 2000 ms timer running
// from the first pending alert until the last goes or the last alert
// window goes, attention asked for each hosting window on every tick when
// flashing is on, and the sound on every tick while alerts are pending.
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/Views/System/TAlertControlMgr.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "tests/Source/Links/LinksConfigWorld.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the alert manager without waiting for real time: a desk swaps the sound player and the
// flash call for recorders, and its tick empties the records and calls the timer handler directly.
// Alert keys enter through the event handler or a bus item, and views through the add and remove
// calls. The tests then compare the pending keys, the number of views, the running state and the
// records. The configuration world is registered while statics are initialised, so the test
// framework sets it up before the first test and deletes it afterwards.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\n"));

// Keeps the file names it is asked to play, in order, and makes no sound.
class RecordingPlayer : public TSoundAlert
{
public:
    void PlayAlert(const QString &fileName) override { played << fileName; }
    QStringList played;
};

class AlertView : public TFrameRv7Base
{
public:
    QString GetFrameName() const override { return QStringLiteral("AlertView"); }
    bool GetIsSingleInstance() const override { return false; }
};

// A manager with a recording player, two order-book-like views in their
// hosting windows and one view without a window.
struct Desk {
    // The manager holds a pointer to this player. Members are destroyed in reverse order, so
    // declaring the player first keeps it alive until the manager is gone.
    RecordingPlayer player;
    TAlertControlMgr manager;
    // These turn null when a test deletes a window itself, so the destructor then deletes null,
    // which does nothing.
    QPointer<TFormChild> first, second;
    AlertView *firstView = new AlertView;
    AlertView *secondView = new AlertView;
    std::unique_ptr<AlertView> loose = std::make_unique<AlertView>();
    QList<QWidget *> flashed;

    explicit Desk(bool flashOn)
    {
        manager.SoundPlayer = &player;
        manager.SoundFile = QStringLiteral("sound\\alert.wav");
        manager.FlashOn = flashOn;
        manager.Flash = [this](QWidget *w) { flashed << w; };
        first = new TFormChild(nullptr, false, firstView);
        second = new TFormChild(nullptr, false, secondView);
        manager.AddAlertForm(firstView);
        manager.AddAlertForm(secondView);
        // Counts as an alert view but has no window to flash: the desk has three views and gives
        // at most two flashes a tick.
        manager.AddAlertForm(loose.get());
    }
    ~Desk()
    {
        delete first.data();
        delete second.data();
    }
    void Tick()
    {
        // Emptied first so that the counts after a tick belong to that tick alone.
        flashed.clear();
        player.played.clear();
        manager.AlertTimer();
    }
};

TEST(AlertControlMgr, StartsIdleWithItsInterval)
{
    TAlertControlMgr manager;
    EXPECT_FALSE(manager.Flashing());
    EXPECT_EQ(manager.Timer().interval(), 2000);
}

TEST(AlertControlMgr, KeysCountOnceAndTheirRemovalStopsTheTimer)
{
    struct Step {
        const char *key;
        bool remove;
        QStringList pending;
        bool flashing;
    };
    // The steps run in order on one manager, and each row gives the whole list expected after it.
    // Adding N1 again while N2 waits moves it to the end, from N1, N2 to N2, N1. Removing the
    // unknown N9, or N1 a second time, changes nothing.
    const Step steps[] = {
        {"N1", false, {"N1"}, true},
        {"N1", false, {"N1"}, true},
        {"N2", false, {"N1", "N2"}, true},
        {"N1", false, {"N2", "N1"}, true},
        {"N9", true, {"N2", "N1"}, true},
        {"N2", true, {"N1"}, true},
        {"N1", true, {}, false},
        {"N1", true, {}, false},
    };
    Desk desk(true);
    for (const Step &s : steps) {
        desk.manager.HandleAlertEvent(QString::fromLatin1(s.key), s.remove);
        EXPECT_EQ(desk.manager.PendingAlerts(), s.pending) << s.key << (s.remove ? " removed" : " added");
        EXPECT_EQ(desk.manager.Flashing(), s.flashing) << s.key;
    }
}

TEST(AlertControlMgr, TicksFlashHostingWindowsAndPlayWhilePending)
{
    struct Case {
        const char *name;
        bool flashOn;
        bool pending;
        int flashes;
        int sounds;
    };
    // Flashing follows only the switch and the sound follows only the pending keys. The second
    // case flashes with nothing pending because the tick is called by hand; in normal running the
    // timer is stopped by then.
    const Case cases[] = {
        {"flashing on, alerts pending", true, true, 2, 1},
        {"flashing on, nothing pending", true, false, 2, 0},
        {"flashing off: the sound still repeats", false, true, 0, 1},
        {"flashing off, nothing pending", false, false, 0, 0},
    };
    for (const Case &c : cases) {
        Desk desk(c.flashOn);
        if (c.pending)
            desk.manager.HandleAlertEvent(QStringLiteral("N1"), false);
        // Three ticks show that flash and sound repeat and are not spent on the first one.
        for (int tick = 0; tick < 3; ++tick) {
            desk.Tick();
            EXPECT_EQ(desk.flashed.size(), c.flashes) << c.name;
            EXPECT_EQ(desk.player.played.size(), c.sounds) << c.name;
        }
        if (c.flashOn) {
            // The windows come in the order their views were added.
            EXPECT_EQ(desk.flashed, (QList<QWidget *>{desk.first.data(), desk.second.data()})) << c.name;
        }
        if (c.sounds) {
            EXPECT_EQ(desk.player.played, QStringList{"sound\\alert.wav"}) << c.name;
        }
    }
}

TEST(AlertControlMgr, TheLastWindowGoneStopsTheTimerWithAlertsPending)
{
    Desk desk(true);
    desk.manager.HandleAlertEvent(QStringLiteral("N1"), false);
    // The windowless view goes second, which leaves one view, so the timer must survive two
    // removals and stop at the third.
    desk.manager.RemoveAlertForm(desk.firstView);
    EXPECT_TRUE(desk.manager.Flashing());
    desk.manager.RemoveAlertForm(desk.loose.get());
    EXPECT_TRUE(desk.manager.Flashing());
    desk.manager.RemoveAlertForm(desk.secondView);
    EXPECT_FALSE(desk.manager.Flashing());
    // Losing the views stops the timer but does not settle the alert: N1 stays pending.
    EXPECT_EQ(desk.manager.PendingAlerts(), QStringList{"N1"});
    EXPECT_EQ(desk.manager.AlertFormCount(), 0);
}

// A window that closes without saying so is no longer flashed.
TEST(AlertControlMgr, AClosedWindowIsForgotten)
{
    Desk desk(true);
    desk.manager.HandleAlertEvent(QStringLiteral("N1"), false);
    // Only the window is deleted and RemoveAlertForm is not called; the manager has to notice by
    // itself, and its count falls from 3 to 2.
    delete desk.first.data();
    desk.Tick();
    EXPECT_EQ(desk.flashed, QList<QWidget *>{desk.second.data()});
    EXPECT_EQ(desk.manager.AlertFormCount(), 2);
}

// The bus items: the order book's alert dispatch and its window handles.
TEST(AlertControlMgr, BusItemsAndHandles)
{
    Desk desk(true);
    TDispatchItem item;
    item.Text = QStringLiteral("N7");
    desk.manager.ReceiveAlertOrder(&item);
    EXPECT_EQ(desk.manager.PendingAlerts(), QStringList{"N7"});
    // The same item with the flag set takes the key away; with the flag left at its default it
    // added it.
    item.Flag = true;
    desk.manager.ReceiveAlertOrder(&item);
    EXPECT_TRUE(desk.manager.PendingAlerts().isEmpty());
    desk.manager.ReceiveRemoveAlertForm(static_cast<QObject *>(desk.firstView));
    EXPECT_EQ(desk.manager.AlertFormCount(), 2);
    desk.manager.ReceiveAddAlertForm(static_cast<QObject *>(desk.firstView));
    // The second add of the same view is ignored: the count goes from 2 to 3, not to 4.
    desk.manager.ReceiveAddAlertForm(static_cast<QObject *>(desk.firstView));
    EXPECT_EQ(desk.manager.AlertFormCount(), 3);
}

} // namespace

// The user alert engine on a live feed: what a firing shows and plays, the
// repeats of alerts set to fire three times, and the sound of each kind.
#include "Source/WorkModes/TPriceAlertObj.h"
#include "Source/WorkModes/TRV7PriceAlertControl.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "tests/Source/WorkModes/alerts/AlertWorld.h"
#include "tests/Source/WorkModes/alerts/FakeMessageWindow.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace alerttest;

namespace {

// Sends quotes for S1 to a price alert model and checks what the control on top of it shows and
// plays. A quote that meets an alert's condition fires it, and the alert's action decides between
// window, sound, both or neither. An alert of frequency 1 stays pending for two repeats. The tests
// call AlertTimer themselves instead of waiting for the three-second timer, and read the results
// from the fake window and the list of played files.
struct Engine {
    Feed feed;
    TRV7PriceAlertModel model{false, QString(), [] { return At(12, 0); }};
    // Declared ahead of engine, whose lambda reads this table, so the table is already built when
    // the engine's constructor runs.
    QHash<QString, QString> soundSettings{{"PriceAlertSound", "price.wav"}, {"AlertSound", "alert.wav"}};
    TRV7PriceAlertControl engine{&model, [this](const QString &key) { return soundSettings.value(key); }};
    FakeMessageWindow window;
    QStringList played;

    Engine()
    {
        // The bid starts at 9, below the default limit of 10, so the later update to 10 is what
        // fires the alert. Reaching the limit is enough.
        feed.Send("S1", "image|S1|1|9|");
        // Playing is replaced by a record of the file name, so a test can count the sounds.
        engine.PlayFile = [this](const QString &f) { played << f; };
    }
    QString Add(std::uint8_t action, std::uint8_t frequency, const QString &remark = QString(), double above = 10)
    {
        TPriceAlertObj a = PriceAlert("S1");
        a.IsCheckAbvPrc = true;
        a.AbovePrice = above;
        a.Action = action;
        a.Frequency = frequency;
        a.Remark = remark;
        QString id;
        // The engine gives the id back through the second argument; the tests need it to build the
        // expected texts.
        EXPECT_TRUE(engine.AddAlert(&a, id));
        return id;
    }
};

TEST(AlertEngine, PopupAndSoundRepeatTwiceThreeSecondsApart)
{
    Engine e;
    const QString id = e.Add(TPriceAlertObj::atPopupNSound, 1);
    testsupport::LogCapture log;
    e.feed.Send("S1", "update|S1|1|10|");
    const QString text = "[Price Alert " + id + "]\r\nBid:10";
    EXPECT_EQ(e.window.shown, QStringList{text});
    EXPECT_EQ(e.played, QStringList{"price.wav"});
    EXPECT_EQ(log.Count("Popup message,Alert trigger:" + text), 1) << log.Lines().join('\n').toStdString();
    EXPECT_EQ(log.Count("Play sound,Alert trigger:" + id), 1);
    EXPECT_TRUE(e.engine.RepeatTimer().isActive());
    EXPECT_EQ(e.engine.RepeatTimer().interval(), 3000);

    // The two ticks: the window, still showing, is hidden and shows the
    // repeat alone.
    for (int tick = 1; tick <= 2; ++tick) {
        // Each call stands for one run of the timer. With the first firing that makes three
        // showings and three sounds, and the second call also stops the timer.
        e.engine.AlertTimer();
        EXPECT_EQ(e.window.shown.size(), tick + 1);
        EXPECT_EQ(e.window.shown.last(), text + "\r\n\r\n");
        EXPECT_EQ(e.played.size(), tick + 1);
    }
    EXPECT_TRUE(e.window.calls.contains("hide"));
    EXPECT_FALSE(e.engine.RepeatTimer().isActive());
    EXPECT_EQ(log.Count("Popup message,Alert trigger:" + text), 3);
    EXPECT_EQ(log.Count("Play sound,Alert trigger:" + id), 3);
    // A further tick finds nothing pending and must leave the counts at three.
    e.engine.AlertTimer();
    EXPECT_EQ(e.window.shown.size(), 3);
    EXPECT_EQ(e.played.size(), 3);
}

TEST(AlertEngine, RepeatsDueTogetherShowInOneText)
{
    Engine e;
    const QString a = e.Add(TPriceAlertObj::atPopUpMsg, 1, "call the desk");
    const QString b = e.Add(TPriceAlertObj::atPopUpMsg, 1);
    e.feed.Send("S1", "update|S1|1|10|");
    // Each firing on its own at first (the second appends to the showing
    // window); the remark on its own line.
    EXPECT_EQ(e.window.text, "[Price Alert " + a + "]\r\nBid:10\r\ncall the desk\r\n\r\n[Price Alert " + b + "]\r\nBid:10");
    // With the window closed, the repeat is shown as a new text and not joined to the one before.
    // The repeat puts a blank line after each alert, hence the trailing one that the first showing
    // lacks.
    e.window.Close();
    e.engine.AlertTimer();
    EXPECT_EQ(e.window.shown.last(), "[Price Alert " + a + "]\r\nBid:10\r\ncall the desk\r\n\r\n[Price Alert " + b
                                         + "]\r\nBid:10\r\n\r\n");
    EXPECT_TRUE(e.played.isEmpty());
}

TEST(AlertEngine, ADeletedAlertStopsItsRepeats)
{
    Engine e;
    const QString id = e.Add(TPriceAlertObj::atPopupNSound, 1);
    e.feed.Send("S1", "update|S1|1|10|");
    ASSERT_EQ(e.engine.PendingCount(), 1);
    e.engine.DeletAlert(*e.model.GetRecordByID(id));
    e.window.Close();
    e.engine.AlertTimer();
    // Two ticks, as many as the deleted alert had repeats left.
    e.engine.AlertTimer();
    EXPECT_EQ(e.window.shown.size(), 1);
    EXPECT_EQ(e.played.size(), 1);
    EXPECT_EQ(e.engine.PendingCount(), 0);
    EXPECT_FALSE(e.engine.RepeatTimer().isActive());
}

TEST(AlertEngine, OrderAndSilentActionsShowAndPlayNothing)
{
    for (const std::uint8_t action :
         {TPriceAlertObj::atActiveOrd, TPriceAlertObj::atPopMsgNActOrd, TPriceAlertObj::atNull}) {
        Engine e;
        e.Add(action, 0);
        e.feed.Send("S1", "update|S1|1|10|");
        // The trigger count shows that the alert did fire, so the empty window and sound lists
        // come from its action and not from a missed condition.
        EXPECT_EQ(e.model.TriggerCount(), 1) << int(action);
        EXPECT_TRUE(e.window.shown.isEmpty()) << int(action);
        EXPECT_TRUE(e.played.isEmpty()) << int(action);
        EXPECT_EQ(e.engine.PendingCount(), 0);
    }
}

TEST(AlertEngine, SoundOfEachKindFallsBackToAlertSound)
{
    // The values stand in the order alert, position, risk, price, order. The order sound applies
    // when a position alert also places an order; a kind without a file of its own takes the first
    // value.
    const TAlertSounds all{"alert.wav", "pos.wav", "risk.wav", "price.wav", "order.wav"};
    const TAlertSounds onlyAlert{"alert.wav", "", "", "", ""};
    const TAlertSounds none;
    struct Case {
        const TAlertSounds &sounds;
        int type;
        bool placeOrder;
        const char *file;
    };
    const Case cases[] = {
        {all, TPriceAlertObj::tyPrice, false, "price.wav"},
        {all, TPriceAlertObj::tyRisk, false, "risk.wav"},
        {all, TPriceAlertObj::tyPosition, false, "pos.wav"},
        {all, TPriceAlertObj::tyPosition, true, "order.wav"},
        {onlyAlert, TPriceAlertObj::tyPrice, false, "alert.wav"},
        {onlyAlert, TPriceAlertObj::tyPosition, true, "alert.wav"},
        {none, TPriceAlertObj::tyPrice, false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.sounds.For(c.type, c.placeOrder), QString::fromLatin1(c.file)) << c.type << c.placeOrder;
}

TEST(AlertEngine, SoundSettingsAreReadByKey)
{
    Engine e;
    e.soundSettings = {{"PriceAlertSound", ""}, {"AlertSound", "fallback.wav"}};
    // The settings changed after the engine was built with price.wav, so it is told to read them
    // again before the alert fires.
    e.engine.UpdateSound();
    e.Add(TPriceAlertObj::atSound, 0);
    e.feed.Send("S1", "update|S1|1|10|");
    EXPECT_EQ(e.played, QStringList{"fallback.wav"});
    EXPECT_TRUE(e.window.shown.isEmpty());
}

} // namespace

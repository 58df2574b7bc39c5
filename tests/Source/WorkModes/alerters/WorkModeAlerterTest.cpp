// The alerters of i-Mode and AE-Mode on an injected clock: the completed-
// order sound and its time window, one sound per completed order and per
// trade whatever the routing, the order error windows once per text, and
// the general errors' boxes by code.
#include "Source/WorkModes/TAEAlerter.h"
#include "Source/WorkModes/TiAlerter.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Orders/alerts/AlerterWorld.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/TAttrObject.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace alerttest;

namespace {

// Hands built orders, trades and error messages to the i-Mode and AE-Mode alerters and compares
// the sounds, windows and boxes that result, in order, with the expected list. AlertConfig
// prepares the configuration and sound profiles before the tests run. ModeWorld then puts a login,
// an order store and an alerter together, with the settings and the clock in the test's hands. A
// message goes in through Send or General, which clear the recorder, wait until no alert is
// pending and return what was recorded.
class AlertConfig : public linkstest::ConfigWorld
{
public:
    AlertConfig() : ConfigWorld(MainFile()) {}
    void SetUp() override
    {
        ConfigWorld::SetUp();
        // Written after the base SetUp, into the directory that is current by then.
        QFile profiles(QDir::current().filePath("tolvProfile.ini"));
        ASSERT_TRUE(profiles.open(QIODevice::WriteOnly));
        profiles.write(SoundProfiles());
    }
};
// Registered while the globals are initialised, before the tests are run. googletest takes
// ownership of the environment, so nothing here deletes it.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new AlertConfig);

// The login "alice" (operator code "I", session "S1") in a work mode, the
// store, the recorder and the mode's alerter on a clock at 10:00:20.
template <class Alerter>
struct ModeWorld {
    // Declared first, so the login in the given mode exists before the store and the alerter are
    // built and is destroyed after them.
    Login login;
    TTOLVOrderList store;
    Settings settings;
    Recorder rec;
    std::unique_ptr<Alerter> alerter;
    QTime now{10, 0, 20};

    ModeWorld(Settings s, int mode) : login(mode), settings(std::move(s))
    {
        settings.insert("color", "Scheme1");
        // The store is installed as the instance of both the base list and the derived list; the
        // destructor has to clear both.
        TTOLVOrderBaseList::SetInstance(&store);
        TTOLVOrderList::setInstance(&store);
        // The settings are looked up by key alone, the section is ignored. The lambda reads the
        // live table, so a value inserted later is seen by any later lookup.
        alerter = std::make_unique<Alerter>([this](const QString &, const QString &key) { return settings.value(key); });
        alerter->Clock = [this] { return now; };
        alerter->FlashTaskBar = [this] { rec.seen << "flash"; };
    }
    ~ModeWorld()
    {
        // The alerter goes first, while the store is still installed and its hooks into this
        // object are still valid.
        alerter.reset();
        TTOLVOrderList::setInstance(nullptr);
        TTOLVOrderBaseList::SetInstance(nullptr);
    }
    void Settle()
    {
        // Alerts open from the event loop after the handler has returned, so a check made straight
        // after receiveMessage would see too little. The loop runs until none is pending and then
        // once more.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return alerter->PendingAlerts() == 0; }));
        testsupport::Pump(1);
    }
    QStringList Send(TPublishedRecord *record, std::uint8_t kind)
    {
        // Clears the recorder but not what the alerter remembers, so sending the same record twice
        // shows whether it is alerted once.
        rec.seen.clear();
        alerter->receiveMessage(record, kind);
        Settle();
        return rec.seen;
    }
    QStringList General(const QByteArray &line)
    {
        rec.seen.clear();
        TAttrObject message;
        message.processCommand(line);
        alerter->processGeneralErr(message);
        Settle();
        return rec.seen;
    }
};

using IWorld = ModeWorld<TiAlerter>;
using AEWorld = ModeWorld<TAEAlerter>;

// alice's completed order, placed by this session's operator code.
const char *const kCompleted = "6|N1|0|00005|10|alice|13|alice|400|I|5|3|11|0|4|1000|3|45.5|20|SEHK|";

std::unique_ptr<TtolvOrder> Completed(const QString &exeTime)
{
    // kCompleted carries no execution time, so it is set on the order itself.
    auto order = Order(kCompleted);
    order->ExeTime = exeTime;
    return order;
}

// The order's age must be below CompSoundTime. With the clock at 10:00:20 and a window of 5, an
// order of 10:00:17 is 3 seconds old and plays, while one of 10:00:15 is exactly 5 and stays
// silent. "0" switches the check off, and a missing or unreadable time does not silence the sound.
TEST(IModeAlerter, CompletedSoundWithinTheAllowedSeconds)
{
    struct Case {
        const char *name;
        const char *compSoundTime;
        QString exeTime;
        bool plays;
    };
    const Case cases[] = {
        {"no window", "0", "09:00:00", true},
        {"3 s old", "5", "10:00:17", true},
        {"7 s old", "5", "10:00:13", false},
        {"5 s old: not below", "5", "10:00:15", false},
        {"dated time 2 s old", "5", "2026-12-15 10:00:18", true},
        {"unreadable time", "5", "ten past ten", true},
        {"no time", "5", "", true},
    };
    for (const Case &c : cases) {
        IWorld w(Parse("CompOrdSound=Y"), cmIMode);
        w.settings.insert("CompSoundTime", c.compSoundTime);
        // The world built its alerter before CompSoundTime was in the settings, so a new one is
        // made with the value in place. It starts without the hooks of the first, which is why the
        // clock is set again.
        w.alerter = std::make_unique<TiAlerter>([&w](const QString &, const QString &key) { return w.settings.value(key); });
        w.alerter->Clock = [&w] { return w.now; };
        auto order = Completed(c.exeTime);
        testsupport::LogCapture log;
        const QStringList seen = w.Send(order.get(), TAlerter::akOrderStore);
        EXPECT_EQ(seen, c.plays ? QStringList{"sound:comp.wav"} : QStringList{}) << c.name;
        // The log line about the check is expected whenever a window is set, even if the time
        // cannot be read; the line about playing is expected just when the sound plays.
        const bool windowed = QString::fromLatin1(c.compSoundTime) != "0";
        EXPECT_EQ(log.Contains("Sound alert for complete order checking,exe time:"), windowed) << c.name;
        EXPECT_EQ(log.Contains("Play Sound,Receive order:N1,"), c.plays) << c.name;
    }
}

TEST(IModeAlerter, ACompletedOrderReportedAgainPlaysNoSecondSound)
{
    IWorld w(Parse("CompOrdSound=Y"), cmIMode);
    // With the window off, the order's age cannot be what silences the second report.
    w.settings.insert("CompSoundTime", "0");
    w.alerter = std::make_unique<TiAlerter>([&w](const QString &, const QString &key) { return w.settings.value(key); });
    w.alerter->Clock = [&w] { return w.now; };
    auto order = Completed("09:00:00");
    EXPECT_EQ(w.Send(order.get(), TAlerter::akOrderStore), QStringList{"sound:comp.wav"});
    EXPECT_EQ(w.Send(order.get(), TAlerter::akOrderStore), QStringList{});
}

// Each record reaches the i-Mode dispatch once, by whichever route: one
// sound per completed order and per trade.
TEST(IModeAlerter, OneSoundPerRecordWhateverTheRoute)
{
    struct Case {
        const char *name;
        QString record;
        std::uint8_t kind;
        QStringList expected;
    };
    // The variants differ from a sounding record in one point: 400|D is another operator, 10|AC2
    // another account, 43|1 marks a manual trade, and 5|1 in place of 5|3 is a trade not done.
    const Case cases[] = {
        {"order from the store", QString("order:") + kCompleted, TAlerter::akOrderStore, {"sound:comp.wav"}},
        {"order from the alert control", QString("order:") + kCompleted, TAlerter::akAlertControl, {"sound:comp.wav"}},
        {"another operator's order", QString("order:") + QString(kCompleted).replace("400|I", "400|D"),
         TAlerter::akOrderStore, {}},
        {"another account's order", QString("order:") + QString(kCompleted).replace("10|alice", "10|AC2"),
         TAlerter::akOrderStore, {}},
        {"done trade", "trade:8|T1|7|E5|13|alice|5|3|4|200|3|45.5|20|SEHK|", TAlerter::akOrderStore,
         {"sound:trade.wav"}},
        {"manual trade mark", "trade:8|T1|7|E5|13|alice|5|3|43|1|4|200|3|45.5|20|SEHK|", TAlerter::akOrderStore, {}},
        {"trade not done", "trade:8|T1|7|E5|13|alice|5|1|4|200|3|45.5|20|SEHK|", TAlerter::akOrderStore, {}},
    };
    for (const Case &c : cases) {
        // The orders share the number N1, so a world kept across the cases would silence the later
        // ones as repeats.
        IWorld w(Parse("CompOrdSound=Y;CompTradeSound=Y"), cmIMode);
        // Takes everything after the first colon; the prefix before it just chooses between Order
        // and Trade.
        const QString pairs = c.record.section(':', 1);
        std::unique_ptr<TPublishedRecord> record;
        if (c.record.startsWith("order:"))
            record = Order(pairs);
        else
            record = Trade(pairs);
        EXPECT_EQ(w.Send(record.get(), c.kind), c.expected) << c.name;
    }
}

// The completed-order window of the plain alerter, for the login's own
// orders placed by this session, once per order.
TEST(IModeAlerter, CompletedWindowOfOwnOrders)
{
    struct Case {
        const char *name;
        QString pairs;
        std::uint8_t kind;
        QStringList expected;
    };
    const Case cases[] = {
        {"own order", kCompleted, TAlerter::akOrderStore, {"sound:comp.wav", "completed:N1"}},
        {"from the alert control", kCompleted, TAlerter::akAlertControl, {"sound:comp.wav", "completed:N1"}},
        {"another account", QString(kCompleted).replace("10|alice", "10|AC2"), TAlerter::akOrderStore, {}},
        {"another operator", QString(kCompleted).replace("400|I", "400|D"), TAlerter::akOrderStore, {}},
    };
    for (const Case &c : cases) {
        IWorld w(Parse("CompOrdSound=Y;CompPopup=Y"), cmIMode);
        auto order = Order(c.pairs);
        // Both effects come from one report, the sound ahead of the window.
        EXPECT_EQ(w.Send(order.get(), c.kind), c.expected) << c.name;
        // Reported again: the window and the sound once.
        EXPECT_EQ(w.Send(order.get(), c.kind), QStringList{}) << c.name << ": once";
    }
}

TEST(IModeAlerter, TradeSoundOnlyInIMode)
{
    IWorld w(Parse("CompTradeSound=Y"), cmAEMode);
    auto trade = Trade("8|T1|7|E5|13|alice|5|3|4|200|3|45.5|20|SEHK|");
    EXPECT_EQ(w.Send(trade.get(), TAlerter::akOrderStore), QStringList{});
    // The same trade in the right mode, but with the setting off. This world takes over the store
    // instances while w still lives, so w must not be used from here on.
    IWorld off(Parse("CompTradeSound=N"), cmIMode);
    EXPECT_EQ(off.Send(trade.get(), TAlerter::akOrderStore), QStringList{});
}

TEST(IModeAlerter, ErrorWindowOncePerText)
{
    IWorld w(Settings{}, cmIMode);
    // The text under tag 25 is left off, so the two orders differ in nothing else. That shows a
    // changed text opens a new window for the same order.
    const char *base = "6|N1|10|alice|13|alice|400|I|5|1|39|-37|464|5|20|SEHK|";
    auto first = Order(QString(base) + "25|Price out of range|");
    EXPECT_EQ(w.Send(first.get(), TAlerter::akOrderStore), QStringList{"error:N1:Price out of range"});
    EXPECT_EQ(w.Send(first.get(), TAlerter::akOrderStore), QStringList{}) << "the same text again";
    auto changed = Order(QString(base) + "25|Market closed|");
    EXPECT_EQ(w.Send(changed.get(), TAlerter::akOrderStore), QStringList{"error:N1:Market closed"});

    struct Case {
        const char *name;
        QString pairs;
    };
    // Each case has its own order number, so its silence comes from the code, account, operator or
    // session and not from a repeated text.
    const Case silent[] = {
        {"code 2", QString("6|N2|10|alice|400|I|5|1|39|-2|25|x|")},
        {"no code", QString("6|N3|10|alice|400|I|5|1|25|x|")},
        {"another account", QString("6|N4|10|AC2|400|I|5|1|39|5|25|x|")},
        {"another operator", QString("6|N5|10|alice|400|D|5|1|39|5|25|x|")},
        {"another session", QString("6|N6|10|alice|400|I|191|S2|5|1|39|5|25|x|")},
    };
    for (const Case &c : silent) {
        auto order = Order(c.pairs);
        EXPECT_EQ(w.Send(order.get(), TAlerter::akOrderStore), QStringList{}) << c.name;
    }
}

TEST(WorkModeAlerters, GeneralErrorsByCode)
{
    struct Case {
        const char *line;
        QStringList expected;
    };
    // Three codes open no box. For 111, 13 and 123 the box has a text of its own in place of the
    // message's X, while an unknown code such as 98765, or one that is no number, shows X.
    const Case cases[] = {
        {"image|ITS|39|110|25|X|", {}},
        {"image|ITS|39|130|25|X|", {}},
        {"image|ITS|39|-2|25|X|", {}},
        {"image|ITS|39|111|25|X|", {"box:Error (111):ITS command invalid"}},
        {"image|ITS|39|13|25|X|", {"box:Error (13):User suspended or disabled"}},
        {"image|ITS|39|123|25|X|", {"box:Error (123):Trading password verification failed"}},
        {"image|ITS|39|98765|25|X|", {"box:Error (98765):X"}},
        {"image|ITS|39|abc|25|X|", {"box:Error (abc):X"}},
    };
    for (const Case &c : cases) {
        AEWorld ae(Settings{}, cmAEMode);
        EXPECT_EQ(ae.General(c.line), c.expected) << c.line;
        IWorld i(Settings{}, cmIMode);
        EXPECT_EQ(i.General(c.line), c.expected) << c.line;
    }
}

// Errors that arrive together open one after the other, in arrival order,
// after the handler that received them.
TEST(WorkModeAlerters, ErrorBoxesOpenAfterTheHandlerInOrder)
{
    AEWorld ae(Settings{}, cmAEMode);
    TAttrObject first, second;
    first.processCommand("image|ITS|39|abc|25|first|");
    second.processCommand("image|ITS|39|abc|25|second|");
    ae.rec.seen.clear();
    // The handler is called directly because General would settle after the first error, and the
    // two would never be pending together.
    ae.alerter->processGeneralErr(first);
    ae.alerter->processGeneralErr(second);
    EXPECT_TRUE(ae.rec.seen.isEmpty()) << "nothing opens inside the handler";
    ae.Settle();
    EXPECT_EQ(ae.rec.seen, (QStringList{"box:Error (abc):first", "box:Error (abc):second"}));
}

} // namespace

// The alerter: which events alert (record class, kind, mask, ownership),
// the time windows on the injected clock, which sound plays, the texts of
// its boxes and windows, de-duplication, and the boxes opening after the
// store's notification in arrival order while the store goes on merging.
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "platform/FormatSettings.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Orders/alerts/AlerterWorld.h"
#include "Source/Core/Events/TScreenLockGate.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace alerttest;

namespace {

// The one configuration of this program (its other files share it), with
// the sound profiles in the current folder.
class AlertConfig : public linkstest::ConfigWorld
{
public:
    AlertConfig() : ConfigWorld(MainFile()) {}
    // The base set-up runs first, and the profile path is then resolved against whatever folder is
    // current at that point. An ASSERT that fails here returns from SetUp, so nothing is written
    // through a file that did not open.
    void SetUp() override
    {
        ConfigWorld::SetUp();
        QFile profiles(QDir::current().filePath("tolvProfile.ini"));
        ASSERT_TRUE(profiles.open(QIODevice::WriteOnly));
        profiles.write(SoundProfiles());
    }
};
// Registering during static initialization puts the environment in place before the tests are run.
// GoogleTest takes ownership of the object, so it must not be deleted here. SetUp runs once for
// the whole program, which means a test that changes the configuration or the profile file has to
// put it back.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new AlertConfig);

// The stored orders the sub-order and trade tests look up: N1 alice's
// (session S1), N2 alice's fill-or-kill order, N3 bob's (awaiting a
// cancel reply), N5 last handled by alice, N6 last handled by bob.
struct Seeded : World {
    TOrderActionControl control;
    explicit Seeded(Settings s = {}) : World(std::move(s))
    {
        for (const char *pairs :
             {"6|N1|13|alice|10|AC1|191|S1|0|00005|5|1|", "6|N2|13|alice|10|AC1|40|256|0|00005|5|1|",
              "6|N3|13|bob|10|AC2|0|00005|5|1|", "6|N5|13|alice|10|AC1|463|alice|5|1|",
              "6|N6|13|alice|10|AC1|463|bob|5|1|"})
            store.AddOrder(Order(QString::fromLatin1(pairs)));
        // E5 and E6 tie trades to the two orders with different last handlers. A trade record
        // names only its sub-order, so a trade on E5 leads through E5 to N5 (alice) and a trade on
        // E6 to N6 (bob).
        store.AddExchOrder(ExchOrder("7|E5|6|N5|13|alice|5|2|"));
        store.AddExchOrder(ExchOrder("7|E6|6|N6|13|alice|5|2|"));
        // Being on the submitted list is what lets bob's sub-order of N3 alert alice in the route
        // table, while the same sub-order on N1 stays silent.
        control.AddSubmittedOrder("N3");
        alerter->AttachOrderActions(&control);
    }
    // The member control is destroyed before the World base, which holds the alerter. Detaching in
    // this body keeps the alerter from holding a pointer to a control that is already gone.
    ~Seeded() { alerter->AttachOrderActions(nullptr); }
};

// The text before the first colon picks the record class, and everything after that colon is the
// list of pairs. A prefix other than "order:" or "exch:" is parsed as a trade, so a misspelled one
// raises no error. The caller owns the result and must keep it alive while it is being sent.
std::unique_ptr<TPublishedRecord> Record(const QString &spec)
{
    const QString pairs = spec.section(':', 1);
    if (spec.startsWith("order:"))
        return Order(pairs);
    if (spec.startsWith("exch:"))
        return ExchOrder(pairs);
    return Trade(pairs);
}

// The cases start from the full mask and clear one bit each, for example kAll &
// ~TAlerter::amOrder. That way a silent result is down to that single bit.
constexpr std::uint8_t kAll = TAlerter::amAll;

// The tables build variants of these records with QString::replace, which leaves the text
// unchanged when the pattern is not found. Changing a piece such as "20|SEHK" or "400|alice" here
// therefore means changing the patterns in the cases too, or they would send the unmodified
// record.
const char *const kCompleted = "order:6|N1|0|00005|10|AC1|13|alice|400|alice|5|3|11|0|4|1000|3|45.5|20|SEHK|";
// Status is -1 and field 39 is -37, yet the expected window text is the one in field 25.
// TheErrorWindow has the other case, a code whose own text replaces field 25.
const char *const kRejected = "order:6|N1|10|AC1|13|alice|400|alice|5|-1|25|Price out of range|39|-37|464|5|20|SEHK|";
const char *const kMfts = "order:6|N1|7|E1|10|AC1|463|alice|25|No match|20|MFTS|";
// This one record serves both sub-order paths. With kind 0 the box reads "Order N1 - Queue full",
// and with kind 1 it reads "Order N1 : Queue full", so the separator shows which path ran.
const char *const kExch = "exch:7|E1|6|N1|13|alice|10|AC1|5|1|25|Queue full|39|5|20|SEHK|";
const char *const kTrade = "trade:8|T1|7|E5|13|alice|5|3|4|200|3|45.5|20|SEHK|";

struct RouteCase {
    const char *name;
    const char *settings;
    std::uint8_t mask;
    QString record;
    // The kind goes to the alerter next to the record and changes its path: the rows use 1 for
    // order and sub-order errors, 2 for the MFTS user's box and 3 for the manual trade channel.
    std::uint8_t kind;
    const char *mftsUser;
    // What the recorder saw, in the order it happened, so a flash listed before a sound must also
    // come before it. An empty list means the record must cause nothing at all.
    QStringList expected;
};

TEST(AlerterRoutes, ClassKindMaskAndOwnership)
{
    // All pop-ups and sounds are switched on for each row, so a row that expects silence tests the
    // mask, the ownership or its own extra setting rather than a switch that was off from the
    // start.
    const char *base = "CompPopup=Y;CompOrdSound=Y;OtherCompOrdSound=Y;CompTradeSound=Y;";
    // Session comes before operator for order errors: kRejected has 400|alice, and adding 191|S2
    // silences it although alice is the operator. Without field 191 the operator decides. With
    // SkipSubErrBySessionID on, the sub-order's session is taken first and then its order's. N3
    // has neither, so its sub-order stays silent even though N3 is on the submitted list. The
    // fill-or-kill row has the flag on order N2 and not on the sub-order itself.
    const RouteCase cases[] = {
        {"own completed order", "", kAll, kCompleted, 0, "", {"sound:comp.wav", "completed:N1"}},
        {"MANU never alerts", "", kAll, QString(kCompleted).replace("20|SEHK", "20|MANU"), 0, "", {}},
        {"bit 1 cleared: no completed pop-up or sound", "", kAll & ~TAlerter::amOrder, kCompleted, 0, "", {}},
        {"bit 1 cleared: order errors still pop up", "", kAll & ~TAlerter::amOrder, kRejected, 1, "",
         {"error:N1:Price out of range"}},
        {"bit 2 cleared: no order errors", "", kAll & ~TAlerter::amOrderError, kRejected, 1, "", {}},
        {"order errors off", "orderErrorAlert=no", kAll, kRejected, 1, "", {}},
        {"order error of another session", "", kAll, QString(kRejected) + "191|S2|", 1, "", {}},
        {"order error of this session", "", kAll, QString(kRejected) + "191|S1|", 1, "",
         {"error:N1:Price out of range"}},
        {"order error without session of another operator", "", kAll,
         QString(kRejected).replace("400|alice", "400|bob"), 1, "", {}},
        {"MANU order error", "", kAll, QString(kRejected).replace("20|SEHK", "20|MANU"), 1, "", {}},
        {"kind 2 for the MFTS user", "", kAll, kMfts, 2, "alice",
         {"box:Order No : N1\n\rExch No : E1\n\rError Message : No match"}},
        {"kind 2 for another user", "", kAll, kMfts, 2, "bob", {}},
        {"kind 2 without an MFTS user", "", kAll, kMfts, 2, "", {}},
        {"bit 32 cleared", "", kAll & ~TAlerter::amMFTSError, kMfts, 2, "alice", {}},
        {"own sub-order", "", kAll, kExch, 0, "", {"box:Order N1 - Queue full"}},
        {"sub-order alerts off", "exchErrorAlert=N", kAll, kExch, 0, "", {}},
        {"bit 4 cleared", "", kAll & ~TAlerter::amExchOrder, kExch, 0, "", {}},
        {"completed sub-order", "", kAll, QString(kExch).replace("5|1|", "5|3|"), 0, "", {}},
        {"sub-order without alert code", "", kAll, QString(kExch).replace("39|5|", ""), 0, "", {}},
        {"another user's sub-order", "", kAll, QString(kExch).replace("13|alice", "13|bob"), 0, "", {}},
        {"another user's sub-order awaiting a reply", "", kAll,
         QString(kExch).replace("13|alice", "13|bob").replace("6|N1|", "6|N3|"), 0, "",
         {"box:Order N3 - Queue full"}},
        {"sub-order error", "", kAll, kExch, 1, "", {"box:Order N1 : Queue full"}},
        {"bit 8 cleared", "", kAll & ~TAlerter::amExchOrderError, kExch, 1, "", {}},
        {"by session: the sub-order's", "SkipSubErrBySessionID=Y", kAll,
         QString(kExch).replace("13|alice", "13|bob") + "191|S1|", 0, "", {"box:Order N1 - Queue full"}},
        {"by session: another session", "SkipSubErrBySessionID=Y", kAll, QString(kExch) + "191|S2|", 0, "", {}},
        {"by session: the order's", "SkipSubErrBySessionID=y", kAll, kExch, 0, "", {"box:Order N1 - Queue full"}},
        {"by session: neither has one", "SkipSubErrBySessionID=Y", kAll, QString(kExch).replace("6|N1|", "6|N3|"),
         0, "", {}},
        {"fill-and-kill sub-order", "", kAll, QString(kExch) + "40|128|", 0, "", {}},
        {"fill-and-kill sub-order, warnings on", "FAKFOKWarning=Y", kAll, QString(kExch) + "40|128|", 0, "",
         {"box:Order N1 - Queue full"}},
        {"sub-order of a fill-or-kill order", "", kAll, QString(kExch).replace("6|N1|", "6|N2|"), 0, "", {}},
        {"own trade", "", kAll, kTrade, 0, "", {"sound:trade.wav"}},
        {"bit 16 cleared", "TradeFlash=Y", kAll & ~TAlerter::amTrade, kTrade, 0, "", {}},
        {"trade flash", "TradeFlash=Y", kAll, kTrade, 0, "", {"flash", "sound:trade.wav"}},
        {"manual trade channel flashes too", "TradeFlash=Y", kAll, QString(kTrade) + "43|1|", 3, "", {"flash"}},
    };
    for (const RouteCase &k : cases) {
        // Each row gets its own world. The alerter remembers which texts and orders it has already
        // reported, so a shared one would silence later rows that reuse N1 with the same text.
        Seeded w(Parse((std::string(base) + k.settings).c_str()));
        w.alerter->AlertMask = k.mask;
        w.alerter->SetMFTSUser(QString::fromLatin1(k.mftsUser));
        const std::unique_ptr<TPublishedRecord> record = Record(k.record);
        EXPECT_EQ(w.Send(record.get(), k.kind), k.expected) << k.name;
    }
}

TEST(AlerterRoutes, ACompletedOrCancelledOrderLeavesTheSubmittedList)
{
    Seeded w;
    // N4 is not among the stored orders. It sits on the submitted list alone, which is enough for
    // its removal to be tested below.
    w.control.AddSubmittedOrder("N4");
    // Statuses 1, 2 and 5 leave the order on the list; further down, 4 and 3 take it off.
    for (const char *status : {"1", "2", "5"}) {
        auto order = Order("6|N3|13|bob|10|AC2|5|" + QString::fromLatin1(status) + "|");
        w.Send(order.get(), 0);
    }
    EXPECT_EQ(w.control.SubmittedOrders(), QStringList({"N3", "N4"}));
    auto cancelled = Order("6|N3|13|bob|10|AC2|5|4|");
    // Taking an order off the list is bookkeeping and not an alert, so it has to work with every
    // mask bit cleared and also when the record comes in as kind 1.
    w.alerter->AlertMask = 0;
    w.Send(cancelled.get(), 1);
    EXPECT_EQ(w.control.SubmittedOrders(), QStringList({"N4"}));
    auto completed = Order("6|N4|13|bob|10|AC2|5|3|");
    w.Send(completed.get(), 0);
    EXPECT_TRUE(w.control.SubmittedOrders().isEmpty());
}

// --- time windows ---------------------------------------------------------

struct TimeCase {
    const char *settings;
    const char *exeTime;
    // The clock value is a time of day without a date, so a date in front of the execution time
    // plays no part in the comparison.
    QTime now;
    QStringList expected;
};

TEST(AlerterTimes, PopupAndSoundWindowsOnTheClock)
{
    const QString order = "6|N1|10|AC1|13|alice|400|alice|5|3|11|0|20|SEHK|";
    // With a limit of 30, an order done at 10:00:00 is 20 seconds old at 10:00:20 and alerts, but
    // at 45 seconds it does not. An execution time ahead of the clock, 10:00:50 against 10:00:20,
    // gives -30 and shows no pop-up, although -30 is below the limit. A limit that is not a
    // number, an empty execution time, an unreadable one for the sound, and a sound limit of 0 all
    // let the alert through.
    const TimeCase cases[] = {
        {"CompPopup=Y;PopupTime=30", "10:00:00", QTime(10, 0, 45), {}},
        {"CompPopup=Y;PopupTime=30", "10:00:00", QTime(10, 0, 20), {"completed:N1"}},
        {"CompPopup=Y;PopupTime=30", "10:00:50", QTime(10, 0, 20), {}},
        {"CompPopup=Y;PopupTime=30", "2026-12-13 10:00:00", QTime(10, 0, 20), {"completed:N1"}},
        {"CompPopup=Y;PopupTime=x", "09:00:00", QTime(10, 0, 45), {"completed:N1"}},
        {"CompPopup=Y;PopupTime=30", "", QTime(10, 0, 45), {"completed:N1"}},
        {"CompPopup=N;PopupTime=0", "10:00:00", QTime(10, 0, 20), {}},
        {"CompOrdSound=Y;CompSoundTime=30", "10:00:00", QTime(10, 0, 45), {}},
        {"CompOrdSound=Y;CompSoundTime=30", "10:00:00", QTime(10, 0, 20), {"sound:comp.wav"}},
        {"CompOrdSound=Y;CompSoundTime=30", "20261213 10:00:00", QTime(10, 0, 20), {"sound:comp.wav"}},
        {"CompOrdSound=Y;CompSoundTime=30", "", QTime(10, 0, 45), {"sound:comp.wav"}},
        {"CompOrdSound=Y;CompSoundTime=30", "late", QTime(10, 0, 45), {"sound:comp.wav"}},
        {"CompOrdSound=Y;CompSoundTime=0", "08:00:00", QTime(10, 0, 45), {"sound:comp.wav"}},
    };
    // A copy taken before the first case, to be compared with the global settings after the last
    // one.
    const platform::FormatSettings before = platform::GlobalFormatSettings();
    for (const TimeCase &k : cases) {
        World w(Parse(k.settings));
        w.now = k.now;
        auto o = Order(order);
        // The execution time is set on the record directly, so values such as an empty text or
        // "late" reach the alerter exactly as the case gives them.
        o->ExeTime = QString::fromLatin1(k.exeTime);
        EXPECT_EQ(w.Send(o.get(), 0), k.expected) << k.settings << " exe " << k.exeTime << " at "
                                                  << k.now.toString().toStdString();
    }
    // The times are read with their own formats: the process's date and
    // time settings stay as they were.
    EXPECT_EQ(platform::GlobalFormatSettings().ShortDateFormat, before.ShortDateFormat);
    EXPECT_EQ(platform::GlobalFormatSettings().DateSeparator, before.DateSeparator);
    EXPECT_EQ(platform::GlobalFormatSettings().ShortTimeFormat, before.ShortTimeFormat);
}

// A filled order is reported again (its trades, a remark): its sound plays
// once, in each work mode's alerter.
TEST(AlerterTimes, ACompletedOrderReportedAgainPlaysNoSecondSound)
{
    // A limit of 0 switches the age check off, so the silence at the second report can come only
    // from the memory of orders already played. N2 then shows that this memory goes by order and
    // not by sound.
    World w(Parse("CompOrdSound=Y;CompSoundTime=0"));
    auto o = Order("6|N1|10|AC1|13|alice|400|alice|5|3|11|0|20|SEHK|");
    EXPECT_EQ(w.Send(o.get(), 0), QStringList{"sound:comp.wav"});
    EXPECT_EQ(w.Send(o.get(), 0), QStringList{});
    auto other = Order("6|N2|10|AC1|13|alice|400|alice|5|3|11|0|20|SEHK|");
    EXPECT_EQ(w.Send(other.get(), 0), QStringList{"sound:comp.wav"});
}

TEST(AlerterTimes, TheChecksAreLogged)
{
    testsupport::LogCapture log;
    World w(Parse("CompPopup=Y;PopupTime=30;CompOrdSound=Y;CompSoundTime=30"));
    // 10:00:20 is 10 * 3600 + 20 = 36020 seconds, the number expected in the log lines below.
    w.now = QTime(10, 0, 20);
    auto o = Order("6|N1|10|AC1|13|alice|400|alice|5|3|20|SEHK|");
    w.Send(o.get(), 0);
    EXPECT_TRUE(log.Contains("Order N1 status is " + o->statusMessage() + ",but its exe time is null"));
    // Without an execution time the current time takes its place. Both sides then read 36020, the
    // age is 0 and the order passes the limit.
    EXPECT_TRUE(log.Contains("CompPopUp: Order#:N1 curr=10:00:20 36020 trade=10:00:20 36020 0 < 30"));
    // A new order number is needed because a second N1 would be dropped as already shown. Its age
    // is 36020 - 36000 = 20 seconds.
    auto later = Order("6|N7|10|AC1|13|alice|400|alice|5|3|20|SEHK|");
    later->ExeTime = "10:00:00";
    w.Send(later.get(), 0);
    EXPECT_TRUE(log.Contains("CompPopUp: Order#:N7 curr=10:00:20 36020 trade=10:00:00 36000 20 < 30"));
    EXPECT_TRUE(log.Contains("Sound alert for complete order checking,exe time:10:00:00,local time:10:00:20"));
    EXPECT_TRUE(log.Contains("Play Sound,Receive order:N7,"));
    EXPECT_TRUE(log.Contains("Play sound file:"));
}

TEST(AlerterTimes, GetSecond)
{
    // Fields count from the right, so "5" is 5 seconds and "1:02" is 62. Three fields give, for
    // example, 9 * 3600 + 5 * 60 + 7 = 32707. A part that is not a number counts as 0 while the
    // others are kept, so "10:xx:45" is still 36045. Midnight, empty text and unreadable text all
    // give 0, and a caller cannot tell them apart from the result.
    const std::pair<const char *, int> cases[] = {
        {"", 0},          {"10:00:45", 36045},           {" 10:00:45 ", 36045}, {"2026-12-13 09:05:07", 32707},
        {"00:00:00", 0},  {"23:59:59", 86399},           {"5", 5},              {"1:02", 62},  {"   ", 0},
        {"ab:cd:ef", 0},  {"10:xx:45", 36045},
    };
    for (const auto &[text, seconds] : cases)
        EXPECT_EQ(TAlerter::getSecond(QString::fromLatin1(text)), seconds) << text;
}

// --- sounds ---------------------------------------------------------------

struct SoundCase {
    const char *settings;
    QString record;
    QStringList expected;
};

TEST(AlerterSounds, ByOwnerSideOpenCloseAndTradeMode)
{
    // The user stays alice in every row built from this record, and the rows change the account.
    // AC1 and AC1B get alice's own sounds while AC9 gets the other-order sound, even for a buy
    // that opens a position, so the account decides and not the user.
    const QString own = "order:6|N1|13|alice|10|AC1|5|3|20|SEHK|";
    // A row's settings are appended to this text. In a row such as "CompTradeSound=N" the key
    // appears twice, and the later value has to win.
    const char *sounds = "CompOrdSound=Y;OtherCompOrdSound=Y;CompTradeSound=Y;";
    // The trade rows set the trade's user against the last handler of its order. By default the
    // trade's user decides, in mode 1 the last handler, in mode 2 either one is enough, and mode 3
    // plays nothing. E6 with alice thus sounds by default and in mode 2 but not in mode 1, and E5
    // with bob does the reverse for the default and mode 1. A trade in status 1 makes no sound but
    // still flashes when TradeFlash is on.
    const SoundCase cases[] = {
        {"", own + "11|0|12|1|", {"sound:long.wav"}},
        {"", own + "11|1|12|1|", {"sound:short.wav"}},
        {"", own + "11|0|12|2|", {"sound:close.wav"}},
        {"", own + "11|1|12|2|", {"sound:close.wav"}},
        {"", own + "11|0|12|3|", {"sound:comp.wav"}},
        {"", own + "11|1|", {"sound:comp.wav"}},
        {"", QString(own).replace("10|AC1", "10|AC1B") + "11|0|12|1|", {"sound:long.wav"}},
        {"", QString(own).replace("10|AC1", "10|AC9") + "11|0|12|1|", {"sound:other.wav"}},
        {"OtherCompOrdSound=N", QString(own).replace("10|AC1", "10|AC9"), {}},
        {"CompOrdSound=N", own, {}},
        // Trades: alice's on an order bob last handled, bob's on one alice
        // last handled.
        {"", "trade:8|T1|7|E6|13|alice|5|3|", {"sound:trade.wav"}},
        {"", "trade:8|T1|7|E5|13|bob|5|3|", {}},
        {"TradeSoundMode=1", "trade:8|T1|7|E6|13|alice|5|3|", {}},
        {"TradeSoundMode= 1 ", "trade:8|T1|7|E5|13|bob|5|3|", {"sound:trade.wav"}},
        {"TradeSoundMode=2", "trade:8|T1|7|E5|13|bob|5|3|", {"sound:trade.wav"}},
        {"TradeSoundMode=2", "trade:8|T1|7|E6|13|alice|5|3|", {"sound:trade.wav"}},
        {"TradeSoundMode=2", "trade:8|T1|7|E6|13|bob|5|3|", {}},
        {"TradeSoundMode=3", "trade:8|T1|7|E5|13|bob|5|3|", {}},
        {"CompTradeSound=N", "trade:8|T1|7|E6|13|alice|5|3|", {}},
        {"", "trade:8|T1|7|E6|13|alice|5|1|", {}},
        {"", "trade:8|T1|7|E6|13|alice|5|3|43|1|", {}},
        {"TradeFlash=Y", "trade:8|T1|7|E6|13|alice|5|1|", {"flash"}},
        {"TradeFlash=N", "trade:8|T1|7|E6|13|bob|5|3|", {}},
    };
    for (const SoundCase &k : cases) {
        Seeded w(Parse((std::string(sounds) + k.settings).c_str()));
        const std::unique_ptr<TPublishedRecord> record = Record(k.record);
        EXPECT_EQ(w.Send(record.get(), 0), k.expected) << k.settings << " " << k.record.toStdString();
    }
}

TEST(AlerterSounds, SoundsAreReadAgainWhenTheirSettingsChange)
{
    Settings s = Parse("CompOrdSound=Y");
    World w(s);
    // A new completed order each time: one order's sound plays once.
    int next = 0;
    // The record is a temporary that lives until the end of the full statement, which covers the
    // Send call it is passed to. Nothing may keep the pointer after that.
    const auto completed = [&next] {
        return Order(QStringLiteral("6|N%1|13|alice|10|AC1|5|3|11|0|12|1|20|SEHK|").arg(++next));
    };
    EXPECT_EQ(w.Send(completed().get(), 0), QStringList{"sound:long.wav"});
    // A style without the position sounds falls back on the completed-order
    // sound, not on the default style's.
    ASSERT_TRUE(TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "sound", "DefaultSound"));
    // The stored style is announced on the sound channel, and the alerter loads its sounds again
    // in response.
    TRv7EventMgr::GetInstance()->DispatchSoundUpdate(nullptr);
    EXPECT_EQ(w.Send(completed().get(), 0), QStringList{"sound:default-long.wav"});
    ASSERT_TRUE(TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "sound", "NoSuchStyle"));
    TRv7EventMgr::GetInstance()->DispatchSoundUpdate(nullptr);
    EXPECT_EQ(w.Send(completed().get(), 0), QStringList{"sound:comp.wav"});
    w.settings.insert("CompOrdSound", "N");
    TRv7EventMgr::GetInstance()->DispatchSoundUpdate(nullptr);
    EXPECT_TRUE(w.Send(completed().get(), 0).isEmpty());
    // The configuration is shared by the whole program. Leaving the unknown style in place would
    // give later tests the plain completed sound where they expect the long or short one.
    ASSERT_TRUE(TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "sound", "Style1"));
}

// Sound settings that name no file, in the custom-settings file the profile
// reads: completed orders and trades play nothing and log no sound file.
TEST(AlerterSounds, ASoundSettingWithoutAFilePlaysNothing)
{
    const QString profiles = QDir::current().filePath("tolvProfile.ini");
    // The ASSERTs return from this lambda and not from the test. The file object is closed when
    // the lambda ends, so the text is on disk before a world is built on it.
    const auto write = [&profiles](const QByteArray &text) {
        QFile file(profiles);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    };
    // Set up before the first rewrite so that the shared profile is restored however the test is
    // left.
    const auto restore = qScopeGuard([&write] { write(SoundProfiles()); });
    // Three ways for a sound to be missing: keys with an empty or blank value, sections without
    // keys, and a file without sections. In each of them the fallback from the style to the
    // default sounds must also end with nothing to play.
    const char *const inis[] = {
        "[DefaultSound]\r\nCompOrderSound=\r\nTradeArriveSound=\r\nOtherCompOrderSound=\r\n"
        "[Style1]\r\nCompOpenLongSound=\r\nCompOpenShortSound= \r\nCompCloseSound=\r\n",
        "[DefaultSound]\r\n[Style1]\r\n",
        "",
    };
    const QString own = "order:6|N1|13|alice|10|AC1|5|3|20|SEHK|";
    const QString records[] = {
        own + "11|0|12|1|", own + "11|1|12|1|", own + "11|0|12|2|", own + "11|0|",
        QString(own).replace("10|AC1", "10|AC9"), "trade:8|T1|7|E6|13|alice|5|3|",
    };
    for (const char *ini : inis) {
        SCOPED_TRACE(ini);
        write(ini);
        // The world is built after the rewrite so that its alerter starts from this text, and the
        // log capture begins after that so that it counts the sends below.
        Seeded w(Parse("CompOrdSound=Y;OtherCompOrdSound=Y;CompTradeSound=Y;"));
        testsupport::LogCapture log;
        for (const QString &text : records) {
            const std::unique_ptr<TPublishedRecord> record = Record(text);
            EXPECT_EQ(w.Send(record.get(), 0), QStringList()) << text.toStdString();
        }
        EXPECT_EQ(log.Count("Play sound file:"), 0) << log.Lines().join('\n').toStdString();
    }
}

TEST(AlerterSounds, ThePopupSwitchIsReadAgainOnItsChannel)
{
    World w(Parse("CompPopup=N"));
    EXPECT_FALSE(w.alerter->Settings().CompPopup);
    w.settings.insert("CompPopup", "Y");
    // The alerter works from a copy of its settings. Changing the source has no effect until the
    // pop-up preference channel announces it.
    EXPECT_FALSE(w.alerter->Settings().CompPopup);
    TRv7EventMgr::GetInstance()->DispatchMessagePopupPrefUpdate(nullptr);
    EXPECT_TRUE(w.alerter->Settings().CompPopup);
}

// --- texts and de-duplication ---------------------------------------------------------

TEST(AlerterTexts, OneBoxPerTextAndOrder)
{
    Seeded w;
    auto rejected = Record(kRejected);
    EXPECT_EQ(w.Send(rejected.get(), 1), QStringList{"error:N1:Price out of range"});
    // A text counts as shown per order. The same text on N1 is dropped, a new text on N1 opens,
    // and a text already shown for N1 still opens for N9.
    EXPECT_TRUE(w.Send(rejected.get(), 1).isEmpty());
    auto changed = Record(QString(kRejected).replace("Price out of range", "Account suspended"));
    EXPECT_EQ(w.Send(changed.get(), 1), QStringList{"error:N1:Account suspended"});
    // The same text on the order's own alert shares the table.
    auto inline_ = Record("order:6|N1|10|AC1|400|alice|5|1|25|Account suspended|39|5|20|SEHK|");
    EXPECT_TRUE(w.Send(inline_.get(), 0).isEmpty());
    auto other = Record("order:6|N9|10|AC1|400|alice|5|1|25|Account suspended|39|5|20|SEHK|");
    EXPECT_EQ(w.Send(other.get(), 0), QStringList{"error:N9:Account suspended"});

    auto exch = Record(kExch);
    EXPECT_EQ(w.Send(exch.get(), 0), QStringList{"box:Order N1 - Queue full"});
    EXPECT_TRUE(w.Send(exch.get(), 0).isEmpty());
}

TEST(AlerterTexts, OrderAlertsByCodeOperatorSessionAndStatus)
{
    const QString base = "order:6|N1|10|AC1|400|alice|25|Limit|20|SEHK|";
    // The pairs are read two at a time, so "39|5|5|1|" is field 39 with value 5 and then field 5
    // with value 1. Codes 0, 2 and -2 do not alert, while 5 and -3 do. A foreign session silences
    // the alert even with alice as operator, and so does a missing text in field 25.
    const std::pair<QString, bool> cases[] = {
        {base + "39|5|5|1|", true},          {base + "39|0|5|1|", false},
        {base + "39|2|5|1|", false},         {base + "39|-2|5|1|", false},
        {base + "39|-3|5|1|191|S1|", true},  {base + "39|5|5|1|191|S2|", false},
        {QString(base).replace("400|alice", "400|bob") + "39|5|", false},
        {QString(base).replace("25|Limit|", "") + "39|5|", false},
        {base + "39|5|5|5|", true},
    };
    for (const auto &[record, shown] : cases) {
        // A new world per record, since these share order N1 and the text "Limit" and would
        // otherwise be dropped as repeats.
        World w;
        auto o = Record(record);
        EXPECT_EQ(w.Send(o.get(), 0).size(), shown ? 1 : 0) << record.toStdString();
    }
    // Status 5 alerts in the table above with default settings, and this switch turns off just
    // that case.
    World inactiveOff(Parse("NeedShowINACAlertBox=n"));
    auto inactive = Record(base + "39|5|5|5|");
    EXPECT_TRUE(inactiveOff.Send(inactive.get(), 0).isEmpty());
}

TEST(AlerterTexts, TheCompletedWindowShowsOnce)
{
    testsupport::LogCapture log;
    World w(Parse("CompPopup=Y;ConfirmPopupLeft=120;ConfirmPopupTop=80"));
    auto buy = Record(kCompleted);
    EXPECT_EQ(w.Send(buy.get(), 0), QStringList{"completed:N1"});
    EXPECT_TRUE(w.Send(buy.get(), 0).isEmpty());
    EXPECT_TRUE(log.Contains("Order:N1 Complete pop up has been pop up before, ignore this pop up"));
    ASSERT_EQ(w.rec.completed.size(), 1);
    const TOrderCompletedRequest &r = w.rec.completed[0];
    EXPECT_EQ(r.caption, "  Pop Up Order N1 Complete Message");
    // The record has no time of its own, so the window shows the world's clock.
    EXPECT_EQ(r.time, "10:00:20");
    EXPECT_TRUE(r.buySide);
    EXPECT_EQ(r.color, platform::TColor(0x00FFE0C0));
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 80);
    EXPECT_FALSE(r.side.isEmpty());
    EXPECT_FALSE(r.quantity.isEmpty());

    // A second world, because the first has already shown the completed window for N1 and would
    // ignore the sell.
    World sell(Parse("CompPopup=Y"));
    auto sold = Record(QString(kCompleted).replace("11|0|", "11|1|"));
    sell.Send(sold.get(), 0);
    ASSERT_EQ(sell.rec.completed.size(), 1);
    EXPECT_FALSE(sell.rec.completed[0].buySide);
    EXPECT_EQ(sell.rec.completed[0].color, platform::TColor(0x00C0C0FF));
    // Without a configured position the request carries -1 instead of a coordinate.
    EXPECT_EQ(sell.rec.completed[0].left, -1);
}

TEST(AlerterTexts, TheErrorWindow)
{
    World w;
    auto rejected = Record(kRejected);
    w.Send(rejected.get(), 1);
    ASSERT_EQ(w.rec.errors.size(), 1);
    // This refers to an element of the recorder's list. The next send appends to that list and may
    // move its elements, so the reference is not used after it.
    const TOrderErrorRequest &r = w.rec.errors[0];
    EXPECT_TRUE(r.rejected);
    EXPECT_EQ(r.caption, "Order Error:");
    EXPECT_EQ(r.back, platform::TColor(0x0000FFFF));
    EXPECT_EQ(r.font, platform::TColor(0x00000080));
    EXPECT_EQ(r.captionFont, platform::TColor(0x000000FF));
    EXPECT_EQ(r.account, "AC1");

    // A reject code with a text shows that text.
    auto coded = Record("order:6|N2|10|AC1|400|alice|5|1|25|x|39|-9|464|5|20|SEHK|");
    w.Send(coded.get(), 1);
    ASSERT_EQ(w.rec.errors.size(), 2);
    EXPECT_EQ(w.rec.errors[1].text, GetOrderErrorMsg(-9, 5));
    EXPECT_FALSE(w.rec.errors[1].rejected);
    EXPECT_EQ(w.rec.errors[1].caption, "Order N2");
}

TEST(AlerterTexts, TradeSummaryPerPrice)
{
    World w;
    w.store.AddOrder(Order("6|N1|13|alice|10|AC1|5|3|4|600|"));
    w.store.AddExchOrder(ExchOrder("7|E1|6|N1|13|alice|5|3|"));
    w.store.AddExchOrder(ExchOrder("7|E2|6|N1|13|alice|5|3|"));
    w.store.AddTrade(Trade("8|T1|7|E1|4|200|3|45.5|5|3|"));
    w.store.AddTrade(Trade("8|T2|7|E2|4|100|3|45.5|5|3|"));
    w.store.AddTrade(Trade("8|T3|7|E2|4|300|3|45.6|5|3|"));
    w.store.AddTrade(Trade("8|T4|7|E2|4|900|3|47|5|4|"));
    // Trades are summed per price across the order's sub-orders: T1 on E1 and T2 on E2 give 200 +
    // 100 = 300 at 45.5. T4 at 47 has status 4 and is left out, so its 900 appears nowhere.
    EXPECT_EQ(w.alerter->getTradeMsg(w.store.getOrderByOrderNum("N1")), "45.5 @ 300\r\n45.6 @ 300\r\n");
    EXPECT_TRUE(w.alerter->getTradeMsg(nullptr).isEmpty());
    auto bare = Order("6|N9|");
    EXPECT_TRUE(w.alerter->getTradeMsg(bare.get()).isEmpty());
}

TEST(AlerterTexts, Settlement)
{
    World w;
    w.alerter->ProcessSettlement("sendmessage|160|Settled 100 HKD|");
    w.Settle();
    EXPECT_EQ(w.rec.seen, QStringList{"box:Settlement message: Settled 100 HKD"});
    w.rec.seen.clear();
    // The box text comes from field 160. A message without that field opens nothing, even when it
    // has text in another one.
    w.alerter->ProcessSettlement("sendmessage|25|nothing|");
    w.Settle();
    EXPECT_TRUE(w.rec.seen.isEmpty());
}

// --- boxes after the notification --------------------------------------------------------

TEST(AlerterBoxes, OpenAfterTheNotificationInArrivalOrder)
{
    Seeded w(Parse("CompPopup=Y;CompOrdSound=Y"));
    w.store.Listen(
        w.alerter.get(), TStoreKinds::All(),
        [&](const TOrderStoreChange &change) { w.alerter->receiveMessage(change.Record(), 0); }, w.alerter.get());
    QStringList duringFire;
    // This second listener notes what the recorder holds at each notification, which is how the
    // test can tell a box opened inside the store's call from one opened later.
    w.store.Listen(&duringFire, TStoreKinds::All(),
                   [&](const TOrderStoreChange &) { duringFire << w.rec.seen.join(','); });
    w.rec.seen.clear();
    w.store.ProcessTOLVOrderReceived(Order("6|N8|0|00005|10|AC1|13|alice|400|alice|5|1|25|Limit|39|5|20|SEHK|"));
    w.store.ProcessTOLVOrderReceived(Order("6|N7|0|00005|10|AC1|13|alice|400|alice|5|3|11|0|20|SEHK|"));
    w.store.ProcessExchOrderReceived(ExchOrder("7|E1|6|N1|13|alice|10|AC1|5|1|25|Queue full|39|5|20|SEHK|"));
    // Inside the notifications only the sound happened.
    ASSERT_FALSE(duringFire.isEmpty());
    for (const QString &seen : duringFire)
        EXPECT_TRUE(seen.isEmpty() || seen == "sound:comp.wav") << seen.toStdString();
    // One alert waits for each of the three records. The sound of N7 is not among them because it
    // has already played.
    EXPECT_EQ(w.alerter->PendingAlerts(), 3);
    w.Settle();
    EXPECT_EQ(w.rec.seen,
              QStringList({"sound:comp.wav", "error:N8:Limit", "completed:N7", "box:Order N1 - Queue full"}));
    w.store.StopListening(w.alerter.get());
    // Both listeners use locals of this test, and the list was declared after the world and is
    // destroyed first, so the store has to let go of them here.
    w.store.StopListening(&duringFire);
}

// The screen locked (its gate closed): the sound still plays at the event,
// but the error window, the completed window and the boxes, which show the
// orders, wait for the unlock and then open in the order they came. A lock
// that comes again inside one of them (in its loop) keeps the rest back
// until that lock ends.
TEST(AlerterBoxes, TheyWaitForTheUnlock)
{
    Seeded w(Parse("CompPopup=Y;CompOrdSound=Y"));
    w.store.Listen(
        w.alerter.get(), TStoreKinds::All(),
        [&](const TOrderStoreChange &change) { w.alerter->receiveMessage(change.Record(), 0); }, w.alerter.get());
    // The gate stays closed as long as the hold exists. Keeping it in an optional lets the test
    // unlock at a chosen moment with reset().
    std::optional<TScreenLockGate::Hold> locked = TScreenLockGate::Close();
    std::optional<TScreenLockGate::Hold> lockedAgain;
    w.rec.onWindow = [&] {
        // The first window is up when the screen locks again.
        if (!lockedAgain && w.rec.seen.size() == 2)
            lockedAgain = TScreenLockGate::Close();
    };
    w.rec.seen.clear();
    w.store.ProcessTOLVOrderReceived(Order("6|N8|0|00005|10|AC1|13|alice|400|alice|5|1|25|Limit|39|5|20|SEHK|"));
    w.store.ProcessTOLVOrderReceived(Order("6|N7|0|00005|10|AC1|13|alice|400|alice|5|3|11|0|20|SEHK|"));
    w.store.ProcessExchOrderReceived(ExchOrder("7|E1|6|N1|13|alice|10|AC1|5|1|25|Queue full|39|5|20|SEHK|"));
    // Running the event loop for a while gives a window that ignores the lock the chance to open
    // and be noticed.
    testsupport::Pump(50);
    EXPECT_EQ(w.rec.seen, QStringList{"sound:comp.wav"}) << "shown on the locked screen";
    EXPECT_EQ(w.alerter->PendingAlerts(), 3);

    locked.reset();
    // Waiting windows open from the event loop and not inside reset(), so the test waits until the
    // first one has locked the screen again.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return lockedAgain.has_value(); }));
    testsupport::Pump(50);
    EXPECT_EQ(w.rec.seen, (QStringList{"sound:comp.wav", "error:N8:Limit"}));
    EXPECT_EQ(w.alerter->PendingAlerts(), 2);

    lockedAgain.reset();
    w.Settle();
    EXPECT_EQ(w.rec.seen,
              QStringList({"sound:comp.wav", "error:N8:Limit", "completed:N7", "box:Order N1 - Queue full"}));
    // The gate belongs to the whole process, so anything still kept in it would carry over into
    // later tests.
    EXPECT_EQ(TScreenLockGate::Kept(), 0);
    w.store.StopListening(w.alerter.get());
}

TEST(AlerterBoxes, TheStoreKeepsMergingWhileABoxIsOpen)
{
    Seeded w;
    w.store.Listen(
        w.alerter.get(), TStoreKinds::All(),
        [&](const TOrderStoreChange &change) { w.alerter->receiveMessage(change.Record(), 1); }, w.alerter.get());
    int windows = 0;
    QString statusWhileOpen;
    w.rec.onWindow = [&] {
        // The hook also runs for the second window. Returning early there keeps it from sending
        // the update and making the checks again.
        if (++windows > 1)
            return;
        // An update arrives while the first window is open: the store takes
        // it at once and its own window waits for this one.
        w.store.ProcessTOLVOrderReceived(Order("6|N1|13|alice|10|AC1|400|alice|5|-1|25|Second|39|5|20|SEHK|"));
        // Despite its name the variable holds the remark, here "Second", which shows that the
        // store merged the update while the window was up.
        statusWhileOpen = w.store.getOrderByOrderNum("N1")->Remark;
        EXPECT_EQ(w.alerter->PendingAlerts(), 1);
        // Runs the event loop from inside the open window. The waiting alert must not open on top
        // of it, so there is still one error window afterwards.
        testsupport::Pump(5);
        EXPECT_EQ(w.rec.errors.size(), 1);
    };
    w.store.ProcessTOLVOrderReceived(Order("6|N1|13|alice|10|AC1|400|alice|5|-1|25|First|39|5|20|SEHK|"));
    w.Settle();
    EXPECT_EQ(statusWhileOpen, "Second");
    ASSERT_EQ(w.rec.errors.size(), 2);
    EXPECT_EQ(w.rec.errors[0].text, "First");
    EXPECT_EQ(w.rec.errors[1].text, "Second");
    w.store.StopListening(w.alerter.get());
}

// A burst of rejects: a few open one by one; past that, everything waiting
// opens as one box that lists the first of them and counts the rest.
TEST(AlerterBoxes, ABurstOfRejectsOpensOneBoxWithTheCount)
{
    const struct {
        int rejects;
        // The number of separate error windows, which is 0 when everything is merged into one box.
        int windows;
        const char *box; // the start of the merged box, nullptr: none
        const char *more;
    } cases[] = {
        {1, 1, nullptr, nullptr},
        {3, 3, nullptr, nullptr},
        {4, 0, "box:4 alerts:\n\nOrder Error: R0 - Rejected 0\n", nullptr},
        {500, 0, "box:500 alerts:\n\nOrder Error: R0 - Rejected 0\nOrder Error: R1 - Rejected 1\n",
         "... and 490 more"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rejects);
        Seeded w;
        w.store.Listen(w.alerter.get(), TStoreKinds::All(),
                       [&](const TOrderStoreChange &change) { w.alerter->receiveMessage(change.Record(), 1); });
        w.rec.seen.clear();
        // The rejects are handed over without running the event loop in between, so all of them
        // are waiting before the first could open. Up to three open one by one and a fourth makes
        // them merge.
        for (int i = 0; i < c.rejects; ++i)
            w.store.ProcessTOLVOrderReceived(
                Order(QStringLiteral("6|R%1|13|alice|10|AC1|400|alice|5|-1|25|Rejected %1|39|5|20|SEHK|").arg(i)));
        EXPECT_EQ(w.alerter->PendingAlerts(), c.rejects);
        w.Settle();
        EXPECT_EQ(w.rec.errors.size(), c.windows);
        if (c.box) {
            ASSERT_EQ(w.rec.seen.size(), 1) << w.rec.seen.join('\n').left(400).toStdString();
            EXPECT_TRUE(w.rec.seen[0].startsWith(QString::fromLatin1(c.box))) << w.rec.seen[0].left(300).toStdString();
            // The box lists at most MergedListed alerts. For 500 rejects the expected ending "...
            // and 490 more" leaves 10 listed, and for 4 all of them are listed and no count
            // follows.
            EXPECT_EQ(w.rec.seen[0].count(QStringLiteral("Order Error:")), std::min(c.rejects, TAlerter::MergedListed));
            if (c.more) {
                EXPECT_TRUE(w.rec.seen[0].endsWith(QString::fromLatin1(c.more)))
                    << w.rec.seen[0].right(100).toStdString();
            }
        } else {
            EXPECT_EQ(w.rec.seen.size(), c.windows);
        }
        w.store.StopListening(w.alerter.get());
    }
}

TEST(AlerterBoxes, TheErrorWindowsChoiceGoesToTheOrderActions)
{
    Seeded w;
    QList<QByteArray> sent;
    // Takes the place of the connection: it keeps each line and returns true, so the control sees
    // the send as done.
    w.control.OnSendMessage.Set(&sent, [&](const QByteArray &line, const QString &, bool, int) {
        sent << line;
        return true;
    });
    // With no receiver for a copied order, the test looks at the sent line alone.
    w.control.OnCopyOrder.Clear();
    auto rejected = Record("order:6|N1|0|00005|10|AC1|13|alice|400|alice|5|-1|4|1000|34|200|25|Halted|39|5|20|SEHK|");
    // The window as shown offers no choice: nothing is sent.
    w.Send(rejected.get(), 1);
    EXPECT_TRUE(sent.isEmpty());
    // A choice made in the window: the remainder goes to order entry and
    // the order is cancelled.
    w.rec.errorAnswer = 6;
    // The text differs from the first reject because a repeat of "Halted" on N1 would be dropped,
    // and without a window there would be no answer to act on.
    auto again = Record("order:6|N1|0|00005|10|AC1|13|alice|400|alice|5|-1|4|1000|34|200|25|Halted again|39|5|20|SEHK|");
    w.Send(again.get(), 1);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith("cancel|")) << sent[0].toStdString();
    EXPECT_TRUE(sent[0].contains("|6|N1|")) << sent[0].toStdString();
}

} // namespace

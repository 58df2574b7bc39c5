// Close-position orders: their price by mode and market, the lists of close
// orders with their one warning and one question, the single close order
// handed to order entry, linked order groups, and the preference channels.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Orders/TSoundAlert.h"
#include "tests/Source/Orders/placing/PlacingWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace placingtest;

namespace {

// Side 0 is a buy and side 1 a sell. The orders of the table enter at 1.0, so an expected price of
// 1.0 means that the order was left as it was.
struct PriceCase {
    const char *symbol;
    int side;
    int mode;
    double expected;
};

TEST(ClosePrice, ByModeAndMarket)
{
    // On the stock's ladder a buy in mode 1 gets 45.50 and each further mode adds a tick of 0.05,
    // so mode 3 gives 45.50 + 2 * 0.05 = 45.60. A sell goes down from 45.45, so mode 3 gives
    // 45.35. A negative mode takes the price of the opposite side: a buy in mode -3 gets the 45.35
    // of a sell in mode 3. Mode 0 gives both sides the same price. For XYZ the sign makes no
    // difference: 3 and -3 both give 10.3.
    const PriceCase cases[] = {
        // "SEHK": by spread on the stock's ladder (0.05 here).
        {"00005", 0, 0, 45.40}, {"00005", 1, 0, 45.40},  {"00005", 0, 1, 45.50},  {"00005", 1, 1, 45.45},
        {"00005", 0, -1, 45.45}, {"00005", 1, -1, 45.50}, {"00005", 0, 2, 45.55},  {"00005", 0, 3, 45.60},
        {"00005", 0, -3, 45.35}, {"00005", 1, 3, 45.35},  {"00005", 1, -3, 45.60},
        // "HKFE": by field, the levels of one side or the other.
        {"HSIZ6", 0, 0, 20000},  {"HSIZ6", 0, 1, 20001},  {"HSIZ6", 1, 1, 20000},  {"HSIZ6", 0, 3, 20003},
        {"HSIZ6", 1, 3, 19998},  {"HSIZ6", 0, -3, 19998}, {"HSIZ6", 1, -3, 20003}, {"HSIZ6", 0, 2, 20002},
        // Any other market: the field of the second side for every level.
        {"XYZ", 0, 3, 10.3},     {"XYZ", 1, 3, 10.3},     {"XYZ", 0, -3, 10.3},    {"XYZ", 1, -1, 10.1},
        // Modes outside -5 to 5, and sides that are neither: as entered.
        {"00005", 0, 6, 1.0},    {"00005", 0, -6, 1.0},   {"00005", 2, 1, 1.0},
    };
    Market market;
    market.Standard();
    actiontest::Control c(cmDBMode);
    for (const PriceCase &k : cases) {
        // The order's own exchange is "X" for all cases, so the rule for the market has to come
        // from the symbol's price data and not from the order.
        auto order = NewOrder(k.symbol, "X", k.side, 1, 1.0);
        c.control.setCloseOrderPrice(order.get(), k.mode);
        EXPECT_NEAR(double(order->Price), k.expected, 1e-9) << k.symbol << " side " << k.side << " mode " << k.mode;
        // A price that was set, or left alone, adds no order flag; the order stays a limit order.
        EXPECT_EQ(order->OrderFlags, 0);
    }
}

TEST(ClosePrice, MissingOrBrokenDataLeavesTheEnteredPrice)
{
    Market market;
    market.Standard();
    // Fields 1 and 2 hold no number, but field 3 does. The order must keep its 12.5, so 12.3 would
    // betray a silent switch to field 3.
    market.Item("00011", {{1, "-"}, {2, ""}, {3, "12.3"}, {20, "SEHK"}, {73, "LAD1"}});
    // Both prices are good here, but the named ladder does not exist. Mode 3 needs ticks to step
    // by, so the order keeps its entered price instead of getting the first level.
    market.Item("00012", {{1, "5"}, {2, "5.1"}, {20, "SEHK"}, {73, "NOLADDER"}});
    market.Item("00013", {{1, "5"}, {2, "5.1"}}, 0);
    struct Case {
        const char *symbol;
        int mode;
        const char *log;
    };
    const Case cases[] = {
        {"00011", 1, "Cannot get Close Price"}, {"00011", -1, "Cannot get Close Price"},
        {"00012", 3, "no tick ladder"},        {"00013", 0, ""},
    };
    actiontest::Control c(cmDBMode);
    for (const Case &k : cases) {
        // A new capture for each case, so that a message logged for one symbol cannot satisfy the
        // check of the next.
        testsupport::LogCapture log;
        auto order = NewOrder(k.symbol, "SEHK", 0, 1, 12.5);
        c.control.setCloseOrderPrice(order.get(), k.mode);
        EXPECT_NEAR(double(order->Price), 12.5, 1e-9) << k.symbol;
        // An empty text means that no message is demanded; it does not check that the log stayed
        // empty.
        if (*k.log) {
            EXPECT_TRUE(log.Contains(k.log)) << k.symbol;
        }
    }
}

TEST(ClosePrice, TheQtxViewClosesAtMarket)
{
    Market market;
    market.Standard();
    actiontest::Control c(cmDBMode, {{"CustomView", "QTX"}});
    auto order = NewOrder("00005", "SEHK", 0, 1, 45.5);
    // Mode 3 would give 45.60 in the test above. This view ignores the mode: the price becomes 0
    // and bit 0x1 is set, and the two belong together, because a price of 0 without that bit is a
    // limit order at zero.
    c.control.setCloseOrderPrice(order.get(), 3);
    EXPECT_EQ(double(order->Price), 0.0);
    EXPECT_EQ(order->OrderFlags & 0x1, 0x1);
}

// Owns the orders while handing out the list of plain pointers that AddAllOrder takes, in the
// order of adding. It must outlive the call and the use of a pointer returned by Add. Growth of
// the vector moves the owners and not the orders, so earlier pointers stay good.
struct ListOrders {
    std::vector<std::unique_ptr<TtolvOrder>> owned;
    QList<TtolvOrder *> list;
    TtolvOrder *Add(std::unique_ptr<TtolvOrder> order)
    {
        // The pointer is taken before the move, since the argument is empty afterwards.
        list << order.get();
        owned.push_back(std::move(order));
        return list.last();
    }
};

TEST(CloseOrderList, OneWarningOneQuestionTwoLines)
{
    Market market;
    market.Standard();
    Settings preferences = QuietPreferences();
    preferences.insert("ConfirmationClosePosition", "y");
    // The mode is set in the preferences and in the control's settings alike, so this test does
    // not depend on which of the two is read. The preference channel test below tells them apart.
    preferences.insert("closePositionMode", "1");
    ScopedPreferences scoped(preferences);
    actiontest::Control c(cmDBMode, {{"NonAOExchList", "XSES"}, {"closePositionMode", "1"}});
    Boxes boxes(c.control);
    ListOrders orders;
    orders.Add(NewOrder("00005", "SEHK", 1, 2000, 0));
    // Flag 0x200 makes this an AO order, and its exchange is in NonAOExchList. It is taken out
    // with a warning before the question is put, so the question names the two other orders.
    orders.Add(NewOrder("D05", "XSES", 1, 300, 0))->OrderFlags = 0x200;
    orders.Add(NewOrder("HSIZ6", "HKFE", 0, 3, 0));
    // The list still counts as placed, although one of its three orders was left out.
    EXPECT_TRUE(c.control.AddAllOrder(orders.list, true));
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0], "D05<XSES> @ SELL, 300\r\ndoes not support AO order");
    EXPECT_EQ(boxes.shown[1], "Place these orders:\r\n00005 @ SELL, 2,000\r\nHSIZ6 @ BUY, 3\r\n");
    const auto sent = SentOrders(c);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0]->Symbol, "00005");
    EXPECT_NEAR(double(sent[0]->Price), 45.45, 1e-9); // mode 1: a sell at the bid
    EXPECT_EQ(sent[0]->OrderSource, "I");
    EXPECT_EQ(sent[1]->Symbol, "HSIZ6");
    EXPECT_NEAR(double(sent[1]->Price), 20001, 1e-9);
    for (const actiontest::Sent &s : c.sent) {
        // The control in cmDBMode writes the bare "add|", while the strategy orders below, sent in
        // cmIMode, begin with "ORD|add|".
        EXPECT_TRUE(s.line.startsWith("add|")) << s.line.constData();
    }
}

TEST(CloseOrderList, QuestionsByFormAndSetting)
{
    Market market;
    market.Standard();
    struct Case {
        const char *name;
        int form; // 1: the first form; 2: the second with closePosition; 3: without
        const char *closePosition;
        const char *placeOrd;
        const char *tradingPwd;
        QList<int> answers;
        int asked;
        int sent;
        bool result;
    };
    // The first form, and the second with closePosition, follow ConfirmationClosePosition; the
    // second without it follows ConfirmationPlaceOrd. The first five cases set the two preferences
    // against each other, so reading the wrong one changes the number of questions. In the last
    // case both are off and the trading password alone brings up the question. mrYes and mrOk both
    // count as consent.
    const Case cases[] = {
        {"no question without the preference", 1, "n", "y", "", {}, 0, 2, true},
        {"declined: nothing sent", 1, "y", "n", "", {platform::mrNo}, 1, 0, false},
        {"second form under the close preference", 2, "y", "n", "", {platform::mrYes}, 1, 2, true},
        {"second form without closePosition under the place preference", 3, "y", "n", "", {}, 0, 2, true},
        {"second form, place preference on", 3, "n", "y", "", {platform::mrOk}, 1, 2, true},
        {"the trading password always asks", 2, "n", "n", "Y", {platform::mrNo}, 1, 0, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Settings preferences = QuietPreferences();
        preferences.insert("ConfirmationClosePosition", k.closePosition);
        preferences.insert("ConfirmationPlaceOrd", k.placeOrd);
        ScopedPreferences scoped(preferences);
        actiontest::Control c(cmIMode, {{"EnableTradingPwd", k.tradingPwd}});
        Boxes boxes(c.control);
        boxes.answers = k.answers;
        ListOrders orders;
        // Two orders, because a lone close order can be handed to order entry instead of being
        // sent, as a later test shows.
        orders.Add(NewOrder("00005", "SEHK", 1, 100, 45.5));
        orders.Add(NewOrder("HSIZ6", "HKFE", 1, 1, 20000));
        // The two forms differ in their arguments: a bool alone picks the first, a pointer
        // followed by the closePosition flag picks the second.
        const bool result = k.form == 1 ? c.control.AddAllOrder(orders.list, true)
                                        : c.control.AddAllOrder(orders.list, nullptr, k.form == 2);
        EXPECT_EQ(result, k.result);
        EXPECT_EQ(boxes.shown.size(), k.asked);
        EXPECT_EQ(c.sent.size(), k.sent);
    }
}

TEST(CloseOrderList, RefusedOrdersAreDroppedAndTheOthersGoOn)
{
    Market market;
    market.Standard();
    Settings preferences = QuietPreferences();
    preferences.insert("MaxLotSize", "5");
    ScopedPreferences scoped(preferences);
    actiontest::Control c(cmDBMode);
    Boxes boxes(c.control);
    ListOrders orders;
    orders.Add(NewOrder("HSIZ6", "HKFE", 1, 6, 0));
    orders.Add(NewOrder("00005", "SEHK", 1, 100, 0));
    // The future is refused because 6 is more than 5, while the stock order of 100 passes under
    // the same preference. A refusal by the checks does not fail the list, so a caller cannot read
    // true as proof that every order went out.
    EXPECT_TRUE(c.control.AddAllOrder(orders.list, true));
    EXPECT_EQ(boxes.shown, QStringList{"Order size for [HSIZ6] is over the max quantity 5, order is rejected."});
    ASSERT_EQ(c.sent.size(), 1);
    EXPECT_EQ(SentOrders(c)[0]->Symbol, "00005");
    // An empty list places nothing and counts as failure in both forms.
    EXPECT_FALSE(c.control.AddAllOrder({}, true));
    EXPECT_FALSE(c.control.AddAllOrder({}, nullptr, true));
}

TEST(CloseOrderList, ALimitCloseOrderAtZeroIsNeverSent)
{
    Market market;
    market.Standard();
    market.Item("00011", {{1, "0"}, {2, "0"}, {3, "0"}, {20, "SEHK"}, {73, "LAD1"}});
    // Unreadable prices leave the entered price in place, so the two orders for this symbol part
    // ways: the one entered at 0 is dropped and the one at 3.2 is sent. For 00011 the zeros are
    // readable numbers, so the 0 comes from the market itself. The check for a zero price thus has
    // to come after the close price is set.
    market.Item("00012", {{1, "x"}, {2, "x"}, {3, "x"}, {20, "SEHK"}, {73, "LAD1"}});
    ScopedPreferences scoped(QuietPreferences());
    actiontest::Control c(cmDBMode);
    Boxes boxes(c.control);
    testsupport::LogCapture log;
    ListOrders orders;
    orders.Add(NewOrder("00011", "SEHK", 1, 100, 0));  // the market's price is 0
    orders.Add(NewOrder("00012", "SEHK", 1, 100, 0));  // no price, none entered
    orders.Add(NewOrder("00012", "SEHK", 1, 100, 3.2)); // no price, one entered
    EXPECT_TRUE(c.control.AddAllOrder(orders.list, true));
    EXPECT_EQ(boxes.shown, (QStringList{"Close order for [00011] has no price, order is not sent.",
                                        "Close order for [00012] has no price, order is not sent."}));
    const auto sent = SentOrders(c);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_NEAR(double(sent[0]->Price), 3.2, 1e-9);
    // Each dropped order leaves a log line as well as its message box.
    EXPECT_EQ(log.Count("a limit order at price 0"), 2);
}

TEST(CloseOrderList, OneCloseOrderFromThePositionMonitorGoesToOrderEntry)
{
    Market market;
    market.Standard();
    Settings preferences = QuietPreferences();
    preferences.insert("ConfirmationClosePosition", "y");
    ScopedPreferences scoped(preferences);
    actiontest::Control c(cmDBMode, {{"closePositionMode", "-1"}});
    Boxes boxes(c.control);
    TtolvOrder *handed = nullptr;
    // With this handler set, a single order closing a position goes to the handler, and its result
    // stands for that of the whole call.
    c.control.OnCloseSinglePosition.Set(&c, [&](void *, TtolvOrder *order) {
        handed = order;
        return true;
    });
    ListOrders orders;
    TtolvOrder *order = orders.Add(NewOrder("00005", "SEHK", 0, 100, 1));
    EXPECT_TRUE(c.control.AddAllOrder(orders.list, nullptr, true));
    // The handler gets the caller's own order and not a copy, with price and source already filled
    // in: mode -1 turns the entered 1 into 45.45 for a buy. No question appears although the
    // preference asks for one, and nothing is sent from here.
    EXPECT_EQ(handed, order);
    EXPECT_NEAR(double(order->Price), 45.45, 1e-9);
    EXPECT_EQ(order->OrderSource, "I");
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(c.sent.isEmpty());
}

TEST(StrategyOrders, OneQuestionThenEveryLegInOrder)
{
    Market market;
    market.Standard();
    // The window asks for the question by its own preference.
    struct Case {
        bool confirm;
        const char *tradingPwd;
        QList<int> answers;
        int asked;
        int sent;
    };
    // Consent sends all three legs and a refusal sends none, so a group is not cut short by the
    // answer. In the last case the caller wants no question, but the trading password setting asks
    // all the same.
    const Case cases[] = {
        {true, "", {platform::mrYes}, 1, 3},
        {true, "", {platform::mrNo}, 1, 0},
        {false, "", {}, 0, 3},
        {false, "Y", {platform::mrOk}, 1, 3},
    };
    for (const Case &k : cases) {
        // The preference plays no part: the caller's flag decides.
        Settings preferences = QuietPreferences();
        // Set to the opposite of the flag, so code that followed the preference would ask when it
        // should not, or the reverse.
        preferences.insert("ConfirmationPlaceOrd", k.confirm ? "n" : "y");
        ScopedPreferences scoped(preferences);
        actiontest::Control c(cmIMode, {{"EnableTradingPwd", k.tradingPwd}});
        Boxes boxes(c.control);
        boxes.answers = k.answers;
        QStringList prompted;
        c.control.OnAddPromptOrderID.Set(&c, [&](void *, const QString &id) {
            prompted << id;
            return true;
        });
        ListOrders orders;
        orders.Add(NewOrder("HSIZ6", "HKFE", 0, 1, 20001));
        TtolvOrder *gain = orders.Add(NewOrder("HSIZ6", "HKFE", 1, 1, 20100));
        // This flag and the command below make the leg one with a close remark, which the question
        // shows right after the line of that leg.
        gain->OrderFlags2 = 0x8000000;
        gain->AlgoCommand = "BBO:BBOGroup=7,TRIGGER=0";
        ASSERT_TRUE(gain->SetOption("PopupID", "P-1"));
        TtolvOrder *loss = orders.Add(NewOrder("HSIZ6", "HKFE", 1, 1, 19900));
        ASSERT_TRUE(loss->SetOption("PopupID", "P-2"));
        EXPECT_EQ(c.control.AddStrategyOrderNoCheck(orders.list, k.confirm), k.sent > 0);
        ASSERT_EQ(boxes.shown.size(), k.asked);
        if (k.asked) {
            // Compares the beginning alone, so the text that follows the remark is left open.
            EXPECT_TRUE(boxes.shown[0].startsWith(
                "Place these orders:\r\nHSIZ6 @ BUY, 1\r\nHSIZ6 @ SELL, 1\r\n" + gain->GetBBOCloseRemark()))
                << boxes.shown[0].toStdString();
        }
        ASSERT_EQ(c.sent.size(), k.sent);
        // Both exit legs carry a PopupID, but just the one with the flag and the command is
        // reported. After a refusal none is, since the report belongs to orders that were sent.
        EXPECT_EQ(prompted, k.sent ? QStringList{"P-1"} : QStringList{});
        for (const actiontest::Sent &s : c.sent) {
            EXPECT_TRUE(s.line.startsWith("ORD|add|")) << s.line.constData();
        }
    }
}

// A group one of whose orders did not go out is reported as failed,
// whichever order it was; the others still go, in list order.
TEST(StrategyOrders, AnOrderNotSentFailsTheGroup)
{
    Market market;
    market.Standard();
    ScopedPreferences scoped(QuietPreferences());
    const struct {
        int refused; // the line the sender refuses; -1 none
        bool result;
    } cases[] = {{-1, true}, {0, false}, {1, false}, {2, false}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.refused);
        actiontest::Control c(cmIMode);
        Boxes boxes(c.control);
        int line = 0;
        // This takes the place of the control's own recorder, so it has to fill c.sent itself. The
        // line is recorded before it is refused, which lets the count below include the refused
        // one. With -1 the counter never matches and every line is accepted.
        c.control.OnSendMessage.Set(&c, [&](const QByteArray &text, const QString &key, bool isAccount, int target) {
            c.sent << actiontest::Sent{text, key, isAccount, target};
            return line++ != k.refused;
        });
        ListOrders orders;
        orders.Add(NewOrder("HSIZ6", "HKFE", 0, 1, 20001));
        orders.Add(NewOrder("HSIZ6", "HKFE", 1, 1, 20100));
        orders.Add(NewOrder("HSIZ6", "HKFE", 1, 1, 19900));
        EXPECT_EQ(c.control.AddStrategyOrderNoCheck(orders.list, false), k.result);
        // Three attempts even when the first leg is refused: the group does not stop at a failure.
        // A split futures order behaves differently and holds back its open part once the close
        // part has failed.
        EXPECT_EQ(c.sent.size(), 3);
    }
}

class RecordingPlayer : public TSoundAlert
{
public:
    void PlayAlert(const QString &file) override { played << file; }
    QStringList played;
};

TEST(PreferenceChannels, SoundAndCloseModeAreReadAgainWhenAnnounced)
{
    Market market;
    market.Standard();
    Settings preferences = QuietPreferences();
    preferences.insert("closePositionMode", "2");
    preferences.insert("sound", "");
    ScopedPreferences scoped(preferences);
    TiUserProfile *profile = TiUserProfile::Create("alice", "");
    profile->CustomSections.clear();
    // The single sound of this profile. The check below looks at the end of the played name, so
    // the folder put in front is left open.
    profile->CustomSections.insert("DefaultSound", {"OrderSentSound=sound\\sent.wav"});
    TUserProfile::setInstance(profile);
    RecordingPlayer player;
    // The player is a local object behind a shared pointer, as is the profile set above. Both are
    // withdrawn at the end, after the inner block has destroyed the control that uses them.
    TSoundAlert::SetInstance(&player);
    {
        // The settings say 0 and sound on, the preferences say 2 and sound off. The values differ
        // so that each result shows its source: a new control starts from its settings, and an
        // announcement makes it read the preference.
        actiontest::Control c(cmDBMode, {{"closePositionMode", "0"}, {"PlaceOrdSound", "Y"}});
        EXPECT_EQ(c.control.ClosePositionMode(), 0);
        TRv7EventMgr::GetInstance()->DispatchClosePosModelUpdate(nullptr);
        EXPECT_EQ(c.control.ClosePositionMode(), 2);

        auto order = NewOrder("00005", "SEHK", 0, 1, 45.5);
        EXPECT_TRUE(c.control.AddOrder(nullptr, order.get()));
        ASSERT_EQ(player.played.size(), 1);
        EXPECT_TRUE(player.played[0].endsWith("sent.wav")) << player.played[0].toStdString();
        // Without checks no sound.
        EXPECT_TRUE(c.control.AddOrderNoCheck(nullptr, order.get()));
        EXPECT_EQ(player.played.size(), 1);
        // The preference (off here) is read again when announced.
        TRv7EventMgr::GetInstance()->DispatchSoundUpdate(nullptr);
        // The same order as before, yet the count stays at 1, because the empty preference has
        // replaced the "Y" the control started with.
        EXPECT_TRUE(c.control.AddOrder(nullptr, order.get()));
        EXPECT_EQ(player.played.size(), 1);
    }
    TSoundAlert::SetInstance(nullptr);
    TUserProfile::setInstance(nullptr);
}

TEST(PreferenceChannels, AControlGoneIsNoLongerCalled)
{
    {
        // The control lives for this block alone. Its destructor has to take it off the event
        // manager, which outlives it; otherwise the announcements below would call into a
        // destroyed object. Getting past them without a crash is the whole check.
        actiontest::Control c(cmDBMode);
    }
    TRv7EventMgr::GetInstance()->DispatchClosePosModelUpdate(nullptr);
    TRv7EventMgr::GetInstance()->DispatchSoundUpdate(nullptr);
    SUCCEED();
}

} // namespace

// The stop legs of a bracket: code 85 on a bracket and on a lone leg, the
// choice of the nearer working leg (market price 0 without a price feed),
// a trailing leg's trigger, and moving both triggers at once.
#include "tests/Source/Orders/cancelchange/CancelChangeWorld.h"

#include <gtest/gtest.h>

using namespace cancelchangetest;

namespace {

// Group member bits, plus the leg's own (gain 0x80000, loss 0x100000,
// trailing 0x400000) in tag 490.
QByteArray Member(int seq, int legFlags, int status, const char *price, const QByteArray &algo = {})
{
    // With no explicit algo text, the group membership is built here. A main leg (legFlags 0) gets
    // the OAO part alone, while a gain or loss leg also gets the OCO part that ties it to its
    // counterpart.
    const QByteArray instruction = algo.isEmpty() ? "OAO:OAOGroup=G1,SEQ=" + QByteArray::number(seq) +
                                                        (legFlags ? ";OCO:OCOGroup=G1" : "")
                                                  : algo;
    // Member(2, 0x80000, 1, "50") gives 490|8912896, which is 0x800000 plus the gain bit, then
    // status 1 in tag 5 and price 50 in tag 3.
    return "489|134217728|490|" + QByteArray::number(0x800000 | legFlags) + "|440|" + instruction + "|5|" +
           QByteArray::number(status) + "|3|" + price + "|";
}

// The stretch that follows the order number in every line expected here: the login and a fixed
// time. It holds only because the world's clock does not move.
const QString kStamp = QStringLiteral("|13|alice|33|09:30:15|");

// One bracket and the lines it must send. An empty lossAlgo makes a plain loss leg, any other text
// a trailing one, and an empty expected list means that nothing may be sent.
struct BracketCase {
    const char *name;
    int mainStatus; // 0: no main leg
    int gainStatus, lossStatus; // 0: no such leg
    const char *gainPrice, *lossPrice;
    QByteArray lossAlgo;
    QStringList expected;
};

// Each case stores its legs in a new World, fetches the group they form and applies the change to
// the group, so the control has to pick the leg itself.
TEST(BracketLegs, CodeEightyFiveOnABracket)
{
    const QByteArray trailing = "OAO:OAOGroup=G1,SEQ=3;OCO:OCOGroup=G1;TRAILSTOP:STOPLOSS=40,TRAIL=1,IsPercent=False";
    // Distances are taken from 0, so 44 beats 50 and the loss leg goes; at 46 against 46 the gain
    // leg wins the tie. The trailing leg is judged by its STOPLOSS of 40, not its price of 60, and
    // so beats 45. Price no longer matters when only one leg works: the loss leg at 60 goes
    // because the gain leg has status 3. A main leg still at status 1 blocks everything.
    const BracketCase cases[] = {
        {"main leg pending", 1, 1, 1, "50", "44", {}, {}},
        {"nearer leg", 3, 1, 1, "50", "44", {}, {"schange|6|LOSS" + kStamp + "491|8192|400|I|191|S1|"}},
        {"equal distance", 3, 1, 1, "46", "46", {}, {"schange|6|GAIN" + kStamp + "491|8192|400|I|191|S1|"}},
        {"trailing loss leg", 3, 1, 1, "45", "60", trailing,
         {"schange|6|LOSS" + kStamp + "491|8192|400|I|191|S1|"}},
        {"one leg working", 3, 3, 5, "45", "60", {}, {"schange|6|LOSS" + kStamp + "491|8192|400|I|191|S1|"}},
        {"none working", 3, 4, 4, "45", "60", {}, {}},
        {"lone gain leg after its main leg", 3, 1, 0, "45", "", {},
         {"change|6|GAIN" + kStamp + "3|0.000000000|40|1|400|I|191|S1|"}},
        {"no main leg", 0, 1, 1, "50", "44", {}, {"schange|6|LOSS" + kStamp + "491|8192|400|I|191|S1|"}},
    };
    for (const BracketCase &k : cases) {
        World w;
        if (k.mainStatus)
            w.Put(OrderPairs("MAIN", Member(1, 0, k.mainStatus, "45.5")));
        if (k.gainStatus)
            w.Put(OrderPairs("GAIN", Member(2, 0x80000, k.gainStatus, k.gainPrice)));
        // 0x500000 is the loss bit 0x100000 together with the trailing bit 0x400000.
        if (k.lossStatus)
            w.Put(OrderPairs("LOSS", Member(3, k.lossAlgo.isEmpty() ? 0x100000 : 0x500000, k.lossStatus, k.lossPrice,
                                            k.lossAlgo)));
        // No order was stored as G1: the store answers the group under the name its legs carry in
        // tag 440.
        TtolvOrder *group = w.store.getOrderByOrderNum("G1");
        ASSERT_NE(group, nullptr) << k.name;
        ASSERT_TRUE(group->GroupMark) << k.name;
        w.control().ChangeStopToMarketOrder(nullptr, group);
        EXPECT_EQ(w.Lines(), k.expected) << k.name;
    }
}

TEST(BracketLegs, CodeEightyFiveOnALoneLeg)
{
    World w;
    // A lone leg is changed itself: its tag 40 goes from 16 to 17 and its price to 0. PLAIN has no
    // leg bit in tag 490 and DONE has status 3, so neither adds a line.
    w.control().ChangeStopToMarketOrder(nullptr, w.Put(OrderPairs("GL", "40|16|490|524288|")));
    w.control().ChangeStopToMarketOrder(nullptr, w.Put(OrderPairs("PLAIN")));
    w.control().ChangeStopToMarketOrder(nullptr, w.Put(OrderPairs("DONE", "490|524288|5|3|")));
    EXPECT_EQ(w.Lines(), QStringList{"change|6|GL" + kStamp + "3|0.000000000|40|17|400|I|191|S1|"});
}

TEST(BracketLegs, ChoosingBetweenLegsGivenDirectly)
{
    World w;
    // Status 4 on both legs of a bracket sends nothing in the test above; here the same status
    // does not stop the leg, because there is no other one to weigh it against.
    TtolvOrder *gain = w.Put(OrderPairs("GAIN", "490|524288|5|4|"));
    EXPECT_FALSE(w.control().ChangeGainLossOrder(nullptr, nullptr));
    // A lone leg is chosen whatever its status.
    EXPECT_TRUE(w.control().ChangeGainLossOrder(gain, nullptr));
    EXPECT_EQ(w.Lines(), QStringList{"schange|6|GAIN" + kStamp + "491|8192|400|I|191|S1|"});
}

struct MoveCase {
    const char *name;
    double gainTrigger, lossTrigger;
    QStringList expected;
};

TEST(BracketLegs, MovingTheTriggersSendsOneLinePerChangedLeg)
{
    // The stored triggers are 50 and 44, so a leg gets a line only where the request differs from
    // those. 50.0000001 is off by 0.0000001 and counts as unchanged.
    const MoveCase cases[] = {
        {"gain only", 52, 44, {"change|6|GAIN" + kStamp + "3|52.000000000|400|I|191|S1|"}},
        {"both", 52, 43.5,
         {"change|6|GAIN" + kStamp + "3|52.000000000|400|I|191|S1|",
          "change|6|LOSS" + kStamp + "3|43.500000000|400|I|191|S1|"}},
        {"within the tolerance", 50.0000001, 44, {}},
    };
    for (const MoveCase &k : cases) {
        Pref warn("ConfirmationChangeOrd", "Y");
        World w;
        w.Put(OrderPairs("MAIN", Member(1, 0, 3, "45.5")));
        w.Put(OrderPairs("GAIN", Member(2, 0x80000, 1, "50")));
        w.Put(OrderPairs("LOSS", Member(3, 0x100000, 1, "44")));
        // The request names the group, not a leg, and carries both new triggers: the gain leg's in
        // StopPrice and the loss leg's in AvgPrice.
        TtolvOrder request;
        request.TolvOrderNo = "G1";
        request.Side = 1;
        request.StopPrice = k.gainTrigger;
        request.AvgPrice = k.lossTrigger;
        w.control().ChangeStopGroupOrder(nullptr, &request);
        EXPECT_EQ(w.Lines(), k.expected) << k.name;
        // With no leg changed the user must not be asked either, although the preference is on.
        if (k.expected.isEmpty()) {
            EXPECT_TRUE(w.asked.isEmpty()) << k.name;
            continue;
        }
        // One question covers the whole move, even when two lines follow from it.
        ASSERT_EQ(w.asked.size(), 1) << k.name;
        EXPECT_TRUE(w.asked[0].text.startsWith("Change this order?\r\n00005 @ 1,000(Gain Order)\r\n"))
            << w.asked[0].text;
        EXPECT_EQ(w.asked[0].kind, 2);
    }
}

// Refuses the loss leg alone, so a test can tell whether the gain leg was sent before the loss leg
// was checked.
class BracketLegsRefusing : public TOrderActionControl
{
public:
    using TOrderActionControl::TOrderActionControl;
    bool ValidateChangedOrder(TtolvOrder *order) override { return order->TolvOrderNo != "LOSS"; }
};

TEST(BracketLegs, AFailedValidationOfEitherLegSendsNone)
{
    actiontest::Login login(cmDBMode);
    BracketLegsRefusing control(actiontest::Reader({}));
    int sent = 0;
    // Counts the lines and reports each one as sent.
    control.OnSendMessage.Set(&sent, [&](const QByteArray &, const QString &, bool, int) { return ++sent > 0; });
    TTOLVOrderList store;
    control.OrderList = &store;
    for (const QByteArray &pairs : {OrderPairs("GAIN", Member(2, 0x80000, 1, "50")),
                                    OrderPairs("LOSS", Member(3, 0x100000, 1, "44"))})
        store.AddOrder(TtolvOrder::CreateFromCommand("image|" + pairs));
    TtolvOrder request;
    request.TolvOrderNo = "G1";
    request.StopPrice = 52;
    request.AvgPrice = 43;
    // Both triggers differ here. The gain leg would pass, but the refused loss leg must hold it
    // back too, so both checks have to come before the first send.
    EXPECT_FALSE(control.ChangeStopGroupOrder(nullptr, &request));
    EXPECT_EQ(sent, 0);
    // 44 is the loss leg's stored trigger. An unchanged leg needs no approval, so the gain leg now
    // goes out alone even though this control still refuses LOSS.
    request.AvgPrice = 44;
    EXPECT_TRUE(control.ChangeStopGroupOrder(nullptr, &request));
    EXPECT_EQ(sent, 1);
}

} // namespace

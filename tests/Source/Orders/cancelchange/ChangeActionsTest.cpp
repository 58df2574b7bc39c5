// The change family: each condition's tags on "change|", the state and
// system-reference "schange|" lines, the reset, the questions, the auction
// and validation refusals, the one-spread steps without spread data and
// the reverse's question.
#include "tests/Source/Orders/cancelchange/CancelChangeWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cancelchangetest;

namespace {

// The change of N1 to 2000 @ 46, from a copy of the stored order.
const QString kChange = QStringLiteral("change|6|N1|13|alice|33|09:30:15|3|46.000000000|4|2000|");

// One row of the table. When amend is set it runs on the copy alone, after the new price and
// quantity are in, so a row can hold a value that the stored order does not have.
struct ChangeCase {
    const char *name;
    Settings settings;
    const char *stored; // extra pairs of the stored order (and its copy)
    std::function<void(TtolvOrder &)> amend;
    QString expected;
};

// ChangeOrder finds the stored order by number and takes the new values from the copy passed in.
// Each row gets a World of its own, so Lines() holds just that row's line.
TEST(ChangeActions, EachConditionAddsItsTags)
{
    // The stored flags are not simply echoed. In "change request" 655392 is 655360 + 32, and the
    // line carries 40|655360; in "request flags" 6144 goes out as 489|1024 together with account
    // and symbol; in "working" 2 goes out as 3. With both settings on, two separate 489 tags are
    // sent, 1024 and then 1. Whole lines are compared, so tag order counts too: the good till and
    // change request tags stand before 400, the other additions between 400 and 191.
    const ChangeCase cases[] = {
        {"plain", {}, "", {}, kChange + "400|I|191|S1|"},
        {"good till", {}, "40|1048576|495|20261231|1304|45.5,1000|", {},
         kChange + "495|20261231|1304|45.5,1000|400|I|191|S1|"},
        {"change request", {}, "40|655392|45|CP9|43|2|101|3|47|4|46|5|44|6|", {},
         kChange + "45|CP9|40|655360|43|2|101|3|47|4|46|5|44|6|400|I|191|S1|"},
        {"stop trigger", {}, "40|2048|41|44|", {}, kChange + "400|I|40|2048|41|44.000000000|191|S1|"},
        {"own system reference", {}, "485|DLR|486|bob|", {}, kChange + "400|I|485|DLR|486|bob|191|S1|"},
        {"user reference", {}, "", [](TtolvOrder &o) { ASSERT_TRUE(o.SetUserRef("R1")); }, kChange + "400|I|74|R1|191|S1|"},
        {"instruction", {}, "489|134217728|440|TRACE:ACTMODE=UP,TRIGGER=46,EXEPRICE=ASK|", {},
         kChange + "400|I|40|0|489|134217728|440|TRACE:ACTMODE=UP,TRIGGER=46,EXEPRICE=ASK|191|S1|"},
        {"request flags", {{"DoOrdRequest", "Y"}}, "489|6144|", {},
         kChange + "400|I|489|1024|10|AC1|0|00005|191|S1|"},
        {"working", {{"ChangeOrderAddWorking", "Y"}}, "489|2|", {}, kChange + "400|I|489|3|191|S1|"},
        {"request flags and working", {{"DoOrdRequest", "Y"}, {"ChangeOrderAddWorking", "Y"}}, "489|2048|", {},
         kChange + "400|I|489|1024|10|AC1|0|00005|489|1|191|S1|"},
        {"trigger of a gain or loss", {}, "489|524288|41|47|", {}, kChange + "400|I|41|47.000000000|191|S1|"},
        {"desk", {{"DESK", "D1"}}, "", {}, kChange + "400|I|488|D1|191|S1|"},
    };
    for (const ChangeCase &k : cases) {
        World w(cmDBMode, k.settings);
        const TtolvOrder *stored = w.Put(OrderPairs("N1", k.stored));
        TtolvOrder copy;
        copy.assign(*stored);
        copy.Price = 46;
        copy.Quantity = 2000;
        if (k.amend)
            k.amend(copy);
        EXPECT_TRUE(w.control().ChangeOrder(nullptr, &copy)) << k.name;
        EXPECT_EQ(w.Lines(), QStringList{k.expected}) << k.name;
        // The flags worked out for the line must not leave the stored order and the copy with
        // different OrderFlags2.
        EXPECT_EQ(stored->OrderFlags2, copy.OrderFlags2) << k.name;
    }
}

// A refused question makes ChangeOrder return false with nothing sent, and the same copy can be
// submitted again afterwards.
TEST(ChangeActions, TheQuestionAndItsRefusal)
{
    // Turns the confirmation on for this test; the destructor stores "N" again, so later tests are
    // not asked.
    Pref warn("ConfirmationChangeOrd", "Y");
    World w;
    w.answer = platform::mrNo;
    TtolvOrder copy;
    copy.assign(*w.Put(OrderPairs("N1", "11|1|")));
    copy.Quantity = 2000;
    EXPECT_FALSE(w.control().ChangeOrder(nullptr, &copy));
    ASSERT_EQ(w.asked.size(), 1);
    // The quantity shown is the copy's new 2000, not the stored 1000.
    EXPECT_EQ(w.asked[0].text, "Change this order?\r\nN1, 00005 @ 2000");
    EXPECT_EQ(w.asked[0].kind, 2);
    // mrOk counts as consent just as mrYes does.
    w.answer = platform::mrOk;
    EXPECT_TRUE(w.control().ChangeOrder(nullptr, &copy));
    EXPECT_EQ(w.Lines().size(), 1);
}

// Both the change and the state change must refuse a new price on such an order, each with its own
// message box and before a line is sent.
TEST(ChangeActions, AnAuctionOrderWithoutPriceKeepsItOnSEHK)
{
    struct Case {
        const char *exchange;
        bool refused;
    };
    // "sehkx" is refused like "SEHK", so the exchange test ignores case and does not need the
    // whole name to match. "HKFE" shows that the rule is tied to the exchange and not to the order
    // flag alone.
    for (const Case &k : {Case{"SEHK", true}, Case{"sehkx", true}, Case{"HKFE", false}}) {
        World w;
        QList<QString> boxes;
        // Answers the message boxes in code and collects their texts, for this pass of the loop.
        platform::ScopedMessageResponder responder([&](platform::MessageRequest &r) {
            boxes << r.text;
            return int(platform::mrOk);
        });
        // The later 3|0 overrides the 3|45.5 of OrderPairs, which gives an order with flag 512 and
        // no price; the copy's 46 is then a price change.
        TtolvOrder *stored = w.Put(OrderPairs("N1", "40|512|3|0|"));
        stored->Exch = QString::fromLatin1(k.exchange);
        TtolvOrder copy;
        copy.assign(*stored);
        copy.Price = 46;
        EXPECT_EQ(w.control().ChangeOrder(nullptr, &copy), !k.refused) << k.exchange;
        EXPECT_EQ(w.control().ChangeOrderState(nullptr, &copy), !k.refused) << k.exchange;
        const QList<QString> expected = k.refused ? QList<QString>{"Change price not allowed for AO order.",
                                                                   "Change price not allowed for AO order."}
                                                  : QList<QString>{};
        EXPECT_EQ(boxes, expected) << k.exchange;
        // The accepted case sends two lines, one from ChangeOrder and one from ChangeOrderState.
        EXPECT_EQ(w.Lines().size(), k.refused ? 0 : 2) << k.exchange;
    }
}

// A control whose validation fails for every order and which records the order numbers it was
// asked about, so a test can tell a validation refusal from an earlier one.
class Refusing : public TOrderActionControl
{
public:
    using TOrderActionControl::TOrderActionControl;
    bool ValidateChangedOrder(TtolvOrder *order) override
    {
        checked << order->TolvOrderNo;
        return false;
    }
    QStringList checked;
};

// World holds a plain control, so the login, store and send handler are set up here around the
// refusing one.
TEST(ChangeActions, AFailedValidationSendsNothing)
{
    actiontest::Login login(cmDBMode);
    Refusing control(actiontest::Reader({}));
    int sent = 0;
    control.OnSendMessage.Set(&sent, [&](const QByteArray &, const QString &, bool, int) { return ++sent > 0; });
    TTOLVOrderList store;
    control.OrderList = &store;
    TtolvOrder *stored = store.AddOrder(TtolvOrder::CreateFromCommand(QByteArray("image|") + OrderPairs("N1")));
    TtolvOrder copy;
    copy.assign(*stored);
    // With this reference ChangeOrderState asks no question, so its false result comes from the
    // validation; no question handler is bound here.
    ASSERT_TRUE(copy.SetUserRef("SPT:0"));
    EXPECT_FALSE(control.ChangeOrder(nullptr, &copy));
    EXPECT_FALSE(control.ChangeOrderState(nullptr, &copy));
    // One entry for each of the two calls: both got as far as validation.
    EXPECT_EQ(control.checked, (QStringList{"N1", "N1"}));
    EXPECT_EQ(sent, 0);
    // The unchecked change does not validate.
    EXPECT_TRUE(control.ChangeOrderNoCheck(nullptr, &copy));
    EXPECT_EQ(sent, 1);
}

// N9 is built but never put into the store, so the lookup by number fails and both calls return
// false.
TEST(ChangeActions, AnOrderNotInTheStoreIsNotChanged)
{
    World w;
    auto order = actiontest::MakeOrder("N9", "AC1", 0, 100);
    EXPECT_FALSE(w.control().ChangeOrder(nullptr, order.get()));
    EXPECT_FALSE(w.control().ChangeOrderState(nullptr, order.get()));
    EXPECT_TRUE(w.Lines().isEmpty());
}

// The trigger and the request tags are still sent, but the order's 485, 486 and 74 and the desk's
// 488 are left out although all of them are set. A null order returns false.
TEST(ChangeActions, TheUncheckedChangeCarriesOnlyItsOwnTags)
{
    World w(cmDBMode, {{"DESK", "D1"}, {"DoOrdRequest", "Y"}});
    TtolvOrder copy;
    copy.assign(*w.Put(OrderPairs("N1", "40|2048|41|44|485|DLR|486|bob|74|R1|")));
    copy.Price = 46;
    copy.Quantity = 2000;
    EXPECT_TRUE(w.control().ChangeOrderNoCheck(nullptr, &copy));
    EXPECT_FALSE(w.control().ChangeOrderNoCheck(nullptr, nullptr));
    EXPECT_EQ(w.Lines(),
              QStringList{kChange + "400|I|40|2048|41|44.000000000|489|1024|10|AC1|0|00005|191|S1|"});
}

// The first call goes out unasked; the second asks because of R2 and is refused, so one line
// remains. That line has neither price nor quantity, only the references, the desk and an empty
// 25.
TEST(ChangeActions, StateChangeAsksUnlessTheReferenceIsSPT0)
{
    World w(cmDBMode, {{"DESK", "D1"}});
    TtolvOrder *stored = w.Put(OrderPairs("N1", "485|DLR|486|bob|"));
    TtolvOrder copy;
    copy.assign(*stored);
    ASSERT_TRUE(copy.SetUserRef("SPT:0"));
    EXPECT_TRUE(w.control().ChangeOrderState(nullptr, &copy));
    EXPECT_TRUE(w.asked.isEmpty());
    ASSERT_TRUE(copy.SetUserRef("R2"));
    w.answer = platform::mrNo;
    EXPECT_FALSE(w.control().ChangeOrderState(nullptr, &copy));
    ASSERT_EQ(w.asked.size(), 1);
    EXPECT_TRUE(w.asked[0].text.startsWith("Change this order reference?\r\nOrder : N1\r\nAccount : AC1\r\n"
                                           "Symbol : 00005\r\nSide : BUY\r\nNew reference : "))
        << w.asked[0].text;
    EXPECT_EQ(w.Lines(), QStringList{"schange|6|N1|13|alice|33|09:30:15|40|0|25||400|I|485|DLR|486|bob|74|SPT:0|"
                                     "488|D1|191|S1|"});
}

// The system reference line leaves out 485 and 486 while they are empty, and never carries the
// desk, which the reset line does add. None of the three calls asks here.
TEST(ChangeActions, SystemReferenceAndReset)
{
    World w(cmDBMode, {{"DESK", "D1"}});
    TtolvOrder *stored = w.Put(OrderPairs("N1"));
    EXPECT_TRUE(w.control().ChangeOrdSysRef(nullptr, stored));
    stored->Text485 = "DLR";
    stored->SysRefValue = "alice";
    EXPECT_TRUE(w.control().ChangeOrdSysRef(nullptr, stored));
    w.control().ResetOrder(stored);
    EXPECT_EQ(w.Lines(), (QStringList{"schange|6|N1|13|alice|191|S1|", "schange|6|N1|13|alice|485|DLR|486|alice|191|S1|",
                                      "reset|6|N1|13|alice|33|09:30:15|488|D1|191|S1|"}));
    EXPECT_TRUE(w.asked.isEmpty());
}

// With no handler bound the prompt counts as answered OK and the reset is sent. Once bound, its
// mrNo stops the second reset, so one line is left. In this mode the line starts with "ORD|" and
// ends with 510.
TEST(ChangeActions, ResetAsksThroughTheResetPromptWhenBound)
{
    World w(cmIMode);
    TtolvOrder *stored = w.Put(OrderPairs("N1"));
    // i-Mode without the trading password: the reset prompt answers OK.
    w.control().ResetOrder(stored);
    QStringList asked;
    w.control().OnResetMsgDlg.Set(&asked, [&](const QString &text, platform::MsgDlgType, int, int, bool) {
        asked << text;
        return int(platform::mrNo);
    });
    w.control().ResetOrder(stored);
    EXPECT_EQ(asked, QStringList{"Reset this order?"});
    EXPECT_EQ(w.Lines(), QStringList{"ORD|reset|6|N1|13|alice|33|09:30:15|191|S1|510|pw1|"});
}

// OrderBookActionWarn would make OnOrdAdd ask, yet nothing is asked: the spread is looked up
// before the question. The variant without a check reports the same failure.
TEST(ChangeActions, ASpreadStepWithoutSpreadDataSaysSoAndSendsNothing)
{
    World w(cmDBMode, {{"OrderBookActionWarn", "Y"}});
    QList<QString> boxes;
    platform::ScopedMessageResponder responder([&](platform::MessageRequest &r) {
        boxes << r.text;
        return int(platform::mrOk);
    });
    TtolvOrder *stored = w.Put(OrderPairs("N1"));
    w.control().OnOrdAdd(nullptr, stored);
    w.control().OnOrdDedNoCheck(nullptr, stored);
    EXPECT_EQ(boxes, (QList<QString>{"Order N1: Change Order Failed. Can not get spread. ",
                                     "Order N1: Change Order Failed. Can not get spread. "}));
    EXPECT_TRUE(w.asked.isEmpty());
    EXPECT_TRUE(w.Lines().isEmpty());
}

// The same stored order is reversed twice, first refused and then accepted, which shows that a
// refusal leaves nothing behind.
TEST(ChangeActions, TheReverseAsksWithItsOwnText)
{
    World w(cmDBMode, {{"OrderBookActionWarn", "Y"}});
    w.answer = platform::mrNo;
    // 5|3 overrides the pending 5|1 of OrderPairs, and 34|1000 is the filled quantity that the
    // reverse will use.
    TtolvOrder *stored = w.Put(OrderPairs("N1", "5|3|34|1000|"));
    w.control().OnOrdRevs(nullptr, stored);
    ASSERT_EQ(w.asked.size(), 1);
    EXPECT_EQ(w.asked[0].text, "Revsers Order N1");
    EXPECT_EQ(w.asked[0].kind, 0);
    EXPECT_TRUE(w.Lines().isEmpty());
    // A completed order is reversed at once, for what was filled.
    w.answer = platform::mrYes;
    w.control().OnOrdRevs(nullptr, stored);
    ASSERT_EQ(w.Lines().size(), 1);
    EXPECT_TRUE(w.Lines()[0].startsWith("add|")) << w.Lines()[0];
    // The stored side is 11|0, so the reverse carries the opposite, 11|1.
    EXPECT_TRUE(w.Lines()[0].contains("|11|1|")) << w.Lines()[0];
    EXPECT_TRUE(w.Lines()[0].contains("|4|1000|")) << w.Lines()[0];
    // Nothing filled: no reverse at all.
    w.control().OnOrdRevsNoCheck(nullptr, w.Put(OrderPairs("N2", "5|4|")));
    EXPECT_EQ(w.Lines().size(), 1);
}

} // namespace

namespace {

TEST(ChangeActions, AMasterLoginsTagsTakeThePlaceOfTheOrdersOwnReference)
{
    // The profile is shared by the whole test program, so the login type has to go back to 0
    // before the test ends or later tests would run as a master login.
    TRv7ApplicationProfile::GetInstance()->LoginType = 10;
    World w;
    TtolvOrder copy;
    copy.assign(*w.Put(OrderPairs("N1", "485|DLR|486|bob|")));
    copy.Price = 46;
    copy.Quantity = 2000;
    EXPECT_TRUE(w.control().ChangeOrder(nullptr, &copy));
    TRv7ApplicationProfile::GetInstance()->LoginType = 0;
    // DLR and bob are replaced, not joined, by LastMaster and the session's own user alice.
    EXPECT_EQ(w.Lines(), QStringList{kChange + "400|I|485|LastMaster|486|alice|191|S1|"});
}

} // namespace

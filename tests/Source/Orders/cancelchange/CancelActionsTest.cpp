// The cancel family: the lines each cancel sends under each condition, the
// questions asked before them, and what a refusal leaves unsent.
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Orders/cancelchange/CancelChangeWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cancelchangetest;

namespace {

// The one configuration of this program (its other files share it): the
// held-line window, and every confirmation off unless a test asks for it.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nConnectionMode=0\nStartTime=09:00:00\nEndTime=12:00:00\nConfirmationPlaceOrd=N\n"
    "ConfirmationChangeOrd=N\nConfirmationCancelOrd=N\nConfirmationParentCancelOrd=N\n"
    "ConfirmationCancelAllOrd=N\n"));

// What follows the order number in each cancel line. Tags that depend on the case come between
// this and the closing 191|S1|, so the expected lines are put together from three pieces.
const QString kHead = QStringLiteral("|13|alice|33|09:30:15|400|I|");

// One cancel under one set of settings. The act stores its own orders and may check more than the
// lines, such as the stored order afterwards.
struct CancelCase {
    const char *name;
    Settings settings;
    std::function<void(World &)> act;
    QStringList expected;
};

// Every case runs in its own World with the confirmations off, so the lines depend on the settings
// and the stored orders alone, and no question may appear.
TEST(CancelActions, GoldenLinesByCondition)
{
    const CancelCase cases[] = {
        {"plain", {}, [](World &w) { w.control().CancelOrderNoCheck(nullptr, w.Put(OrderPairs("N1"))); },
         {"cancel|6|N1" + kHead + "191|S1|"}},
        {"request flags once, from a copy", {{"DoOrdRequest", "Y"}},
         [](World &w) {
             // 6148 is 4 + 2048 + 4096. The line must carry 1028, which is 4 + 1024: the two high
             // bits are dropped and the cancel's own bit is added. This is worked out on a copy,
             // so the stored order keeps 6148.
             TtolvOrder *o = w.Put(OrderPairs("N1", "489|6148|"));
             w.control().CancelOrderNoCheck(nullptr, o);
             // The stored order changes only by the servers' updates.
             EXPECT_EQ(o->OrderFlags2, 6148);
         },
         {"cancel|6|N1" + kHead + "489|1028|10|AC1|0|00005|3|45.500000000|4|1000|191|S1|"}},
        {"another login's LastMaster", {},
         [](World &w) { w.control().CancelOrderNoCheck(nullptr, w.Put(OrderPairs("N1", "487|LastMaster=bob|"))); },
         {"cancel|6|N1" + kHead + "485|LastMaster|486| |191|S1|"}},
        {"desk", {{"DESK", "D1"}}, [](World &w) { w.control().CancelOrderNoCheck(nullptr, w.Put(OrderPairs("N1"))); },
         {"cancel|6|N1" + kHead + "488|D1|191|S1|"}},
        {"parents cancel their work", {{"CancelParent", "N"}},
         [](World &w) { w.control().CancelOrderNoCheck(nullptr, w.Put(OrderPairs("N1", "489|1|"))); }, {}},
        {"a group: one line per working member", {},
         [](World &w) {
             // 8388608 is 0x800000, a group member with neither the gain nor the loss bit.
             const QByteArray member = "489|134217728|490|8388608|440|OCO:OCOGroup=G1|";
             w.Put(OrderPairs("L1", member));
             w.Put(OrderPairs("L2", member + "5|3|"));
             w.Put(OrderPairs("L3", member + "5|5|"));
             // Cancelling the group reaches its members one by one. L2 has status 3 and is passed
             // over; L3 with status 5 is still cancelled.
             w.control().CancelOrderNoCheck(nullptr, w.store.getOrderByOrderNum("G1"));
         },
         {"cancel|6|L1" + kHead + "191|S1|", "cancel|6|L3" + kHead + "191|S1|"}},
        {"code 24 on a plain order: its live exchange orders", {},
         [](World &w) {
             TtolvOrder *o = w.Put(OrderPairs("N1"));
             // E3 gets status 3 and must be left alone; E1 and E2 have status 1 and each get a
             // line sent direct to their exchange.
             for (const char *no : {"E1", "E2", "E3"}) {
                 auto x = TexchOrder::CreateFromCommand(QByteArray("image|7|") + no + "|6|N1|13|alice|10|AC1|20|SEHK|5|" +
                                                        (QByteArray(no) == "E3" ? "3" : "1") + "|");
                 // The store takes ownership first, and only then is the order linked to its
                 // parent through the pointer the store answers. The local x is empty after the
                 // move and must not be used for the link.
                 w.store.AddExchOrder(std::move(x));
                 o->addExchOrder(w.store.getExchOrder(QString::fromLatin1(no)));
             }
             w.control().CancelWorkOrder(nullptr, o);
         },
         {"direct|SEHK|cancel|7|E1" + kHead + "191|S1|", "direct|SEHK|cancel|7|E2" + kHead + "191|S1|"}},
        {"an exchange order through the order server", {},
         [](World &w) {
             w.Put(OrderPairs("N1"));
             w.store.AddExchOrder(TexchOrder::CreateFromCommand(QByteArray("image|7|E1|6|N1|13|alice|10|AC1|20|SEHK|5|1|")));
             // This route names both orders in its line, the client order in tag 6 and the
             // exchange order in tag 7, and does not go direct to SEHK.
             EXPECT_TRUE(w.control().CancelNonWorkExchOrder(w.store.getExchOrder("E1")));
         },
         {"cancelExch|6|N1|7|E1" + kHead + "191|S1|"}},
        {"a stop leg", {{"DESK", "D1"}},
         [](World &w) {
             // The desk setting and the other login's LastMaster would both add tags to an
             // ordinary cancel. A stop leg's line carries neither.
             w.control().CancelStopOrder(w.Put(OrderPairs("S1", "487|LastMaster=bob|")));
             // Status 3 sends nothing here as well.
             w.control().CancelStopOrder(w.Put(OrderPairs("S2", "5|3|")));
         },
         {"cancel|6|S1" + kHead + "191|S1|"}},
        {"an account's pending and inactive orders", {},
         [](World &w) {
             w.Put(OrderPairs("N1"));
             w.Put(OrderPairs("N2", "5|2|"));
             w.Put(OrderPairs("N3", "5|5|"));
             // N4 has status 1 like a pending order, so only its account AC2 keeps it out. It is
             // spelled out in full to give it that account.
             w.Put("6|N4|13|alice|0|00005|10|AC2|11|0|4|1000|3|45.5|5|1|");
             w.control().CancelAccountOrders(nullptr, "AC1");
             // An empty account matches no order; it does not mean all accounts.
             w.control().CancelAccountOrders(nullptr, QString());
         },
         {"cancel|6|N1" + kHead + "191|S1|", "cancel|6|N3" + kHead + "191|S1|"}},
    };
    for (const CancelCase &k : cases) {
        World w(cmDBMode, k.settings);
        k.act(w);
        EXPECT_EQ(w.Lines(), k.expected) << k.name;
        EXPECT_TRUE(w.asked.isEmpty()) << k.name;
    }
}

TEST(CancelActions, AMasterLoginNamesItselfOnOtherAccounts)
{
    // The login type belongs to the one application profile shared by the whole program, so it has
    // to be put back to 0 or later tests would run as a master login.
    TRv7ApplicationProfile::GetInstance()->LoginType = 9;
    World w;
    w.control().CancelOrderNoCheck(nullptr, w.Put(OrderPairs("N1")));
    // The account of N2 is the login itself, alice, so no LastMaster pair is added. N1 on AC1 gets
    // alice as its LastMaster.
    w.control().CancelOrderNoCheck(nullptr, w.Put("6|N2|13|alice|0|5|10|alice|11|0|4|10|3|1|5|1|"));
    TRv7ApplicationProfile::GetInstance()->LoginType = 0;
    EXPECT_EQ(w.Lines(), (QStringList{"cancel|6|N1" + kHead + "485|LastMaster|486|alice|191|S1|",
                                      "cancel|6|N2" + kHead + "191|S1|"}));
}

// Both orders carry flag 1 and differ only in their user: W1 belongs to bob and is noted, W2
// belongs to the login and is not.
TEST(CancelActions, AnotherUsersWorkOrderIsNotedAsSubmitted)
{
    World w;
    w.control().CancelOrderNoCheck(nullptr, w.Put("6|W1|13|bob|0|5|10|AC1|11|0|4|10|3|1|5|1|489|1|"));
    w.control().CancelOrderNoCheck(nullptr, w.Put("6|W2|13|alice|0|5|10|AC1|11|0|4|10|3|1|5|1|489|1|"));
    EXPECT_EQ(w.control().SubmittedOrders(), QStringList{"W1"});
}

TEST(CancelActions, TheQuestionNamesTheLegAndTheCurrency)
{
    Pref warn("ConfirmationCancelOrd", "Y");
    // A program-wide switch, like the login type above: it is turned off again below, which also
    // gives the second question its case without a currency.
    TUserConfigMgr::GetInstance()->IsMultiCurrency = true;
    World w;
    w.answer = platform::mrNo;
    // 8912896 is 0x800000 plus the gain bit 0x80000, hence "Gain Order" in the question; side 1 in
    // tag 11 reads as SELL.
    const QByteArray member = "489|134217728|490|8912896|440|OAO:OAOGroup=G1,SEQ=2;OCO:OCOGroup=G1|23|HKD|11|1|";
    TtolvOrder *gain = w.Put(OrderPairs("L1", member));
    w.control().CancelOrder(nullptr, gain);
    TUserConfigMgr::GetInstance()->IsMultiCurrency = false;
    w.control().CancelOrder(nullptr, gain);
    EXPECT_TRUE(w.Lines().isEmpty());
    ASSERT_EQ(w.asked.size(), 2);
    // The question names the group G1, not the leg's own number L1.
    EXPECT_EQ(w.asked[0].text, "Cancel this order?\r\nOrder : G1(Gain Order)\r\nAccount : AC1\r\nSymbol : 00005\r\n"
                               "Side : SELL\r\nCurrency : HKD");
    EXPECT_EQ(w.asked[0].kind, 2);
    EXPECT_FALSE(w.asked[1].text.contains("Currency"));
    w.answer = platform::mrYes;
    w.control().CancelOrder(nullptr, gain);
    // The two refused attempts sent nothing, so this one line comes from the last call.
    EXPECT_EQ(w.Lines().size(), 1);
}

TEST(CancelActions, NoQuestionWithoutTheWarningsAndOneForAParentWithItsOwn)
{
    World w;
    w.control().CancelOrder(nullptr, w.Put(OrderPairs("N1")));
    EXPECT_TRUE(w.asked.isEmpty());
    // This preference covers parents only: N2, a plain order, still goes without a question, while
    // N3 with flag 268435456 is asked about.
    Pref parent("ConfirmationParentCancelOrd", "Y");
    w.control().CancelOrder(nullptr, w.Put(OrderPairs("N2")));
    EXPECT_TRUE(w.asked.isEmpty());
    w.control().CancelWorkOrder(nullptr, w.Put(OrderPairs("N3", "489|268435456|")));
    ASSERT_EQ(w.asked.size(), 1);
    EXPECT_TRUE(w.asked[0].text.startsWith("Cancel this order?\r\nOrder : N3\r\n")) << w.asked[0].text;
}

// The store frees the order while its question is open (a reload): the
// answer finds it again by number, and with it gone nothing is sent; an
// order stored again under its number is the one cancelled.
TEST(CancelActions, AnOrderFreedUnderTheQuestionIsFoundAgainByNumber)
{
    Pref warn("ConfirmationCancelOrd", "Y");
    const struct {
        const char *what;
        bool storedAgain;
        int lines;
    } cases[] = {{"gone", false, 0}, {"stored again", true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        // Stands in for the world's answer: it empties the store while CancelOrder is still
        // waiting, so the pointer given to CancelOrder is dead when the answer comes back and only
        // the number can be used.
        w.c.control.OnOrderMsgDlg.Set(&w, [&](const QString &, platform::MsgDlgType, int, int, bool) {
            w.store.clearOrders();
            if (c.storedAgain)
                w.Put(OrderPairs("N1"));
            return int(platform::mrYes);
        });
        w.control().CancelOrder(nullptr, w.Put(OrderPairs("N1")));
        ASSERT_EQ(w.Lines().size(), c.lines);
        if (c.lines) {
            EXPECT_TRUE(w.Lines()[0].contains("|6|N1|")) << w.Lines()[0].toStdString();
        }
        // The handler puts back N1 and never N2, so the count must stay where the first cancel
        // left it: 0 when gone, 1 when stored again.
        w.control().CancelWorkOrder(nullptr, w.Put(OrderPairs("N2", "489|268435456|")));
        EXPECT_EQ(w.Lines().size(), c.lines);
    }
}

TEST(CancelActions, ARefusedExchangeCancelSendsNothingAndSaysSo)
{
    // Cancelling an exchange order asks under the place-order preference; the cancel preferences
    // stay off in this test.
    Pref warn("ConfirmationPlaceOrd", "Y");
    World w;
    w.answer = platform::mrNo;
    w.Put(OrderPairs("N1"));
    w.store.AddExchOrder(TexchOrder::CreateFromCommand(QByteArray("image|7|E1|6|N1|13|alice|10|AC1|20|SEHK|5|1|0|5|")));
    TexchOrder *x = w.store.getExchOrder("E1");
    // Both ways of cancelling an exchange order ask for themselves and must answer false on No.
    EXPECT_FALSE(w.control().CancelNonWorkExchOrder(x));
    EXPECT_FALSE(w.control().CancelExchorder(nullptr, x));
    ASSERT_EQ(w.asked.size(), 2);
    EXPECT_TRUE(w.asked[0].text.startsWith("Cancel this exchange?\r\nExch : E1\r\nAccount : AC1\r\nSymbol : 5\r\n"))
        << w.asked[0].text;
    // mrOk counts as consent to this question.
    w.answer = platform::mrOk;
    EXPECT_TRUE(w.control().CancelExchorder(nullptr, x));
    // A single line in all shows that the two refusals before it sent nothing.
    EXPECT_EQ(w.Lines(), QStringList{"direct|SEHK|cancel|7|E1" + kHead + "191|S1|"});
}

TEST(CancelActions, CancelAllGoesOnOnlyOnYes)
{
    Pref warn("ConfirmationCancelAllOrd", "Y");
    // Closing the box or giving no answer must count as a refusal, just like No and Cancel; only
    // the last of the five lets the cancels go.
    const int answers[] = {platform::mrCancel, platform::mrNo, platform::mrClose, platform::mrNone, platform::mrYes};
    for (int answer : answers) {
        // PWDFAllOrder makes the question ask for the password too, checked below through
        // askPassword.
        World w(cmDBMode, {{"PWDFAllOrder", "Y"}});
        w.answer = answer;
        w.Put(OrderPairs("N1"));
        w.Put(OrderPairs("N2", "5|3|"));
        w.Put(OrderPairs("N3", "5|5|"));
        // N2 has status 3 and is dropped before the question is put, so the text lists N1 and N3,
        // the same two orders that are cancelled on Yes.
        const bool result = w.control().CancelAllOrder(nullptr, {"N1", "N2", "N3"});
        EXPECT_EQ(result, answer == platform::mrYes) << answer;
        ASSERT_EQ(w.asked.size(), 1);
        EXPECT_EQ(w.asked[0].text, "Cancel all the orders?\r\nN1\r\nN3\r\n");
        EXPECT_TRUE(w.asked[0].askPassword);
        EXPECT_EQ(w.asked[0].kind, 0);
        const QStringList expected = answer == platform::mrYes ? QStringList{"cancel|6|N1" + kHead + "191|S1|",
                                                                             "cancel|6|N3" + kHead + "191|S1|"}
                                                               : QStringList();
        EXPECT_EQ(w.Lines(), expected) << answer;
    }
}

TEST(CancelActions, CancelAllOfNothingCancellableAsksNothing)
{
    // The question is switched on, so its absence below can only come from there being nothing to
    // cancel.
    Pref warn("ConfirmationCancelAllOrd", "Y");
    World w;
    w.Put(OrderPairs("N2", "5|3|"));
    EXPECT_FALSE(w.control().CancelAllOrder(nullptr, {}));
    EXPECT_FALSE(w.control().CancelAllOrder(nullptr, {"N2"}));
    const QStringList selection{"N2"};
    // The selection is passed by pointer, and a null one is answered like a selection without
    // cancellable orders.
    EXPECT_FALSE(w.control().OnMutiSelectCancel(&selection, nullptr));
    EXPECT_FALSE(w.control().OnMutiSelectCancel(nullptr, nullptr));
    EXPECT_TRUE(w.asked.isEmpty());
    EXPECT_TRUE(w.Lines().isEmpty());
}

// Activate-all and inactivate-all go through each order's allowed actions,
// which never hold activation or inactivation: nothing is sent or asked.
TEST(CancelActions, ActivateAndInactivateAllActOnlyOnOrdersThatAllowIt)
{
    World w;
    w.Put(OrderPairs("N1"));
    w.Put(OrderPairs("N2", "5|5|"));
    for (int code : {16, 17}) {
        SCOPED_TRACE(code);
        // GONE is a number the store does not hold; it has to be passed over quietly, as does the
        // empty list on the next call.
        EXPECT_FALSE(w.control().OnActionTaken(static_cast<void *>(nullptr), QStringList{"N1", "N2", "GONE"}, code));
        EXPECT_FALSE(w.control().OnActionTaken(static_cast<void *>(nullptr), QStringList(), code));
    }
    EXPECT_TRUE(w.asked.isEmpty());
    EXPECT_TRUE(w.Lines().isEmpty());
}

} // namespace

namespace {

TEST(CancelActions, AnotherUsersExchangeOrderNotesItsClientOrder)
{
    // Neither client order is in the store: the number noted for E1 comes from tag 6 of the
    // exchange order. E2 belongs to the login and is sent without a note.
    World w;
    w.store.AddExchOrder(TexchOrder::CreateFromCommand(QByteArray("image|7|E1|6|N1|13|bob|10|AC1|20|SEHK|5|1|")));
    w.store.AddExchOrder(TexchOrder::CreateFromCommand(QByteArray("image|7|E2|6|N2|13|alice|10|AC1|20|SEHK|5|1|")));
    EXPECT_TRUE(w.control().CancelNoExchOrder(nullptr, w.store.getExchOrder("E1")));
    EXPECT_TRUE(w.control().CancelNoExchOrder(nullptr, w.store.getExchOrder("E2")));
    EXPECT_EQ(w.control().SubmittedOrders(), QStringList{"N1"});
    // An exchange that would split the line sends nothing.
    w.store.AddExchOrder(TexchOrder::CreateFromCommand(QByteArray("image|7|E3|6|N3|13|alice|10|AC1|5|1|")));
    TexchOrder *bad = w.store.getExchOrder("E3");
    // Set on the stored object because a record's own text would be split at the bars. In a line,
    // "SEHK|4|9" would read as an extra pair, tag 4 with value 9, so the cancel is refused and the
    // count stays at 2.
    bad->Exch = "SEHK|4|9";
    EXPECT_FALSE(w.control().CancelNoExchOrder(nullptr, bad));
    EXPECT_EQ(w.Lines().size(), 2);
}

} // namespace

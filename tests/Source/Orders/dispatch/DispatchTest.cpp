// The dispatch of an action code: what each code on an order, an exchange
// order or a multi-selection sets going (an event, a line, or nothing), the
// checks before it, and the copies it hands on.
#include "tests/Source/Orders/dispatch/DispatchWorld.h"

#include <gtest/gtest.h>

using namespace dispatchtest;

namespace {

struct DispatchCase {
    int code;
    int status;
    qint32 flags489;
    int filled;
    // The events raised and the start of every line sent, "|"-joined.
    const char *events;
    const char *lines;
};

QString Heads(const QStringList &lines)
{
    QStringList heads;
    for (const QString &line : lines)
        heads << line.section('|', 0, 2);
    return heads.join(';');
}

TEST(Dispatch, EachCodeOnAClientOrder)
{
    const DispatchCase cases[] = {
        {6, 1, 0, 0, "change:N1:1000:0", ""},
        {19, 2, 0, 300, "changeQty:N1:1000:0", ""},
        {48, 1, 0, 0, "", "cancel|6|N1"},
        {29, 1, 0, 0, "", "schange|6|N1"},
        {30, 1, 0x40000, 0, "", "schange|6|N1"},
        // The copies: without a number, the quantity each code says.
        {46, 2, 0, 300, "reverse::300:1", ""},
        {46, 1, 0, 0, "", ""},
        {47, 2, 0, 300, "replace::700:0", ""},
        {51, 2, 0, 300, "copy::700:0:CopySource=OrderBook,CopyStyle=FullCopy", ""},
        {54, 2, 0, 300, "copy::700:0:CopySource=OrderBook", ""},
        {54, 3, 0, 1000, "", ""},
        {55, 3, 0, 1000, "copy::1000:0:CopySource=OrderBook,CopyStyle=FullCopy", ""},
        {42, 1, 0, 0, "", ""},
        {52, 1, 0, 0, "", ""},
        {69, 1, 0x1, 0, "", ""},
        // Never offered: refused before anything happens.
        {8, 1, 0, 0, "", ""},
        {1, 5, 0, 0, "", ""},
        {76, 1, 0, 0, "", ""},
        {200, 1, 0, 0, "", ""},
    };
    for (const DispatchCase &k : cases) {
        World w;
        w.Add("N1", k.status, k.flags489, k.filled);
        EXPECT_TRUE(w.control->OnActionTaken(nullptr, "N1", k.code)) << k.code;
        EXPECT_EQ(w.events.join('|'), QString::fromLatin1(k.events)) << k.code;
        EXPECT_EQ(Heads(w.lines), QString::fromLatin1(k.lines)) << k.code;
        EXPECT_TRUE(w.boxes.isEmpty()) << k.code;
    }
}

TEST(Dispatch, ACodeTheOrderDoesNotAllowIsLoggedAndDropped)
{
    // A triggered price alert asks to activate: never offered.
    World w;
    w.Add("N1", 5);
    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "N1", 8));
    EXPECT_TRUE(w.log.Contains("Actions Checking failed,OnActionTake Exit"));
    EXPECT_TRUE(w.lines.isEmpty());
    // A completed order cannot be cancelled.
    w.log.Clear();
    w.Add("N2", 3);
    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "N2", 48));
    EXPECT_TRUE(w.log.Contains("Actions Checking failed,OnActionTake Exit"));
    EXPECT_TRUE(w.lines.isEmpty());
}

// The operations of cancels, changes, reverses, references and positions,
// reached through their codes (questions answered Yes).
TEST(Dispatch, CodesReachTheirOperations)
{
    struct Op {
        int code;
        int status;
        int filled;
        // The start of every line sent, and the boxes shown, "|"-joined.
        const char *lines;
        const char *boxes;
    };
    const char *noSpread = "Order N1: Change Order Failed. Can not get spread. ";
    const Op cases[] = {
        {5, 1, 0, "reset|6|N1", ""},
        {7, 1, 0, "cancel|6|N1", ""},
        // Only for an SI order: refused on a plain one.
        {82, 1, 0, "", ""},
        // No child work orders and no live exchange orders: nothing to cancel.
        {24, 3, 0, "", ""},
        // The filled part reversed as a new order.
        {34, 3, 1000, "add|0|00005", ""},
        // No price item for the symbol: no spread.
        {35, 1, 0, "", noSpread},
        {36, 1, 0, "", noSpread},
        // Placed again as a new order, without its number.
        {37, 3, 0, "add|0|00005", ""},
        // No reference editor bound: nothing.
        {41, 3, 0, "", ""},
        {43, 3, 0, "schange|6|N1", ""},
        {49, 3, 0, "schange|6|N1", ""},
        // Not from a multi-selection: nothing.
        {59, 1, 0, "", ""},
        // A working order is cancelled first; the reverse waits for it.
        {60, 2, 300, "cancel|6|N1", ""},
        {61, 1, 0, "", noSpread},
        {62, 2, 0, "", noSpread},
        {79, 1, 0, "change|6|N1;schange|6|N1", ""},
    };
    for (const Op &k : cases) {
        World w;
        w.control->OnOrderMsgDlg.Set(&w, [](const QString &, platform::MsgDlgType, int, int, bool) {
            return int(platform::mrYes);
        });
        w.Add("N1", k.status, 0, k.filled);
        w.control->OnActionTaken(nullptr, "N1", k.code);
        QStringList boxes;
        for (const auto &b : w.boxes)
            boxes << b.text;
        EXPECT_EQ(Heads(w.lines), QString::fromLatin1(k.lines)) << k.code;
        EXPECT_EQ(boxes.join('|'), QString::fromLatin1(k.boxes)) << k.code;
        EXPECT_FALSE(w.log.Contains("not available")) << k.code;
    }
}

TEST(Dispatch, AnUnknownOrderNumberSaysNoRowIsSelected)
{
    World w;
    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "N9", 6));
    ASSERT_EQ(w.boxes.size(), 1);
    EXPECT_EQ(w.boxes[0].text, "that a row is not selected");
    EXPECT_EQ(w.boxes[0].type, platform::MsgDlgType::Warning);
    EXPECT_EQ(w.boxes[0].buttons, int(platform::mbOK));
    EXPECT_TRUE(w.events.isEmpty());
}

TEST(Dispatch, ExchangeOrderCodesAreResolvedAmongSubOrders)
{
    struct Exch {
        int code;
        int status;
        QStringList rights;
        const char *events;
        const char *log;
        const char *lines = "";
    };
    const QStringList noCancel = {"ORDReset", "ORDChange"};
    const Exch cases[] = {
        {21, 1, kAllRights, "changeExch:E1", ""},
        {21, 3, kAllRights, "", ""},
        {44, 3, kAllRights, "amendExch:E1", ""},
        {39, 1, kAllRights, "", ""},
        {22, 1, kAllRights, "", ""},
        {63, 2, kAllRights, "", ""},
        {23, 1, kAllRights, "", "", "direct|SEHK|cancel"},
        {20, 2, kAllRights, "", "", "cancelExch|6|N1"},
        {23, 3, kAllRights, "", ""},
        // Cancelling at the exchange needs the cancel right.
        {23, 1, noCancel, "", "refused: the login may not cancel"},
        {20, 1, noCancel, "", "refused: the login may not cancel"},
    };
    for (const Exch &k : cases) {
        World w(k.rights);
        w.control->OnOrderMsgDlg.Set(&w, [](const QString &, platform::MsgDlgType, int, int, bool) {
            return int(platform::mrYes);
        });
        w.Add("N1", 1);
        w.AddExch("E1", "N1", k.status);
        w.control->OnActionTaken(nullptr, "E1", k.code);
        EXPECT_EQ(w.events.join('|'), QString::fromLatin1(k.events)) << k.code << ' ' << k.status;
        if (*k.log) {
            EXPECT_TRUE(w.log.Contains(QString::fromLatin1(k.log))) << k.code << ' ' << k.status;
        }
        EXPECT_EQ(Heads(w.lines), QString::fromLatin1(k.lines)) << k.code << ' ' << k.status;
        EXPECT_TRUE(w.boxes.isEmpty());
    }
    // Not among the sub-orders, or the number of a client order: nothing.
    World w;
    w.Add("N1", 1);
    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "N1", 21));
    EXPECT_TRUE(w.events.isEmpty());
    EXPECT_TRUE(w.boxes.isEmpty());
}

TEST(Dispatch, AWorkOrdersSubOrderIsNotCancelledAsANonWorkOne)
{
    World w;
    w.Add("N1", 1, 0x1);
    w.AddExch("E1", "N1", 1);
    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "E1", 20));
    EXPECT_FALSE(w.log.Contains("not available"));
}

TEST(Dispatch, TradeCodesAndCodesWithoutEffect)
{
    World w;
    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "T1", 45));
    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "T1", 38));
    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "T1", 40));
    EXPECT_EQ(w.events, QStringList{"amendTrade:T1"});
    EXPECT_TRUE(w.boxes.isEmpty());
}

TEST(Dispatch, ASubAccountMayNotChangeWhatItsMasterPlaced)
{
    struct Master {
        const char *setting;
        const char *option;
        const char *recorded;
        int loginType;
        bool refused;
    };
    const Master cases[] = {
        {"", "M1", "M1", 1, true},
        {"Y", "M1", "M1", 1, false},
        {"", "M1", "M2", 1, false},
        {"", "", "", 1, false},
        {"", "M1", "M1", 0, false},
    };
    for (const Master &k : cases) {
        World w(kAllRights, {{"SubACChangeOrderbyMaster", QString::fromLatin1(k.setting)}});
        TRv7ApplicationProfile::GetInstance()->LoginType = k.loginType;
        const QString recorded = QString::fromLatin1(k.recorded);
        w.control->OnMasterAccountOf.Set(&w, [recorded](const QString &account) {
            return account == "AC1" ? recorded : QString();
        });
        TtolvOrder *o = w.Add("N1", 1);
        ASSERT_TRUE(o->SetOption("Master", QString::fromLatin1(k.option)));
        w.control->OnActionTaken(nullptr, "N1", 6);
        if (k.refused) {
            ASSERT_EQ(w.boxes.size(), 1);
            EXPECT_EQ(w.boxes[0].text, "Can not change/cancel order placed by master account");
            EXPECT_TRUE(w.events.isEmpty());
        } else {
            EXPECT_TRUE(w.boxes.isEmpty()) << k.option << ' ' << k.recorded;
            ASSERT_EQ(w.events.size(), 1);
            EXPECT_TRUE(w.events[0].startsWith("change:N1:1000:0")) << w.events[0];
        }
        // Other codes are not the rule's.
        w.events.clear();
        w.control->OnActionTaken(nullptr, "N1", 19);
        ASSERT_EQ(w.events.size(), 1);
        EXPECT_TRUE(w.events[0].startsWith("changeQty:N1:1000:0")) << w.events[0];
    }
}

TEST(Dispatch, AMultiSelectionIsActedOnAtItsFirstOrderThatAllowsTheCode)
{
    World w;
    w.Add("N1", 3);
    w.Add("N2", 4);
    w.Add("N3", 1);
    w.Add("N4", 2);
    const QStringList selection = {"N1", "N2", "N3", "N4", "N9"};
    // The row clicked was N1, which cannot be cancelled.
    EXPECT_TRUE(w.control->OnActionTaken(selection, "N1", 48));
    ASSERT_EQ(w.lines.size(), 1);
    EXPECT_TRUE(w.lines[0].startsWith("cancel|6|N3|"));
    // The operation saw the selection as its sender.
    EXPECT_EQ(w.control->cancelSelections, QStringList{"N1,N2,N3,N4,N9"});
    // Once done, the selection is no sender any more.
    EXPECT_EQ(w.control->SelectionOf(&selection), nullptr);
    // A plain sender is no selection.
    w.control->OnActionTaken(nullptr, "N4", 48);
    EXPECT_EQ(w.control->cancelSelections.last(), "-");
    // No selected order allows it: the clicked one is asked, and refuses.
    w.lines.clear();
    w.log.Clear();
    EXPECT_TRUE(w.control->OnActionTaken(QStringList{"N1", "N2"}, "N1", 48));
    EXPECT_TRUE(w.lines.isEmpty());
    EXPECT_TRUE(w.log.Contains("Actions Checking failed,OnActionTake Exit"));
}

TEST(Dispatch, ListTargets)
{
    // Questions answered Yes.
    struct List {
        int code;
        bool result;
        const char *lines;
    };
    const List cases[] = {
        {16, false, ""}, {17, false, ""}, {18, true, "cancel|6|N1"},
        // The reverse cancels the working order first.
        {31, true, "cancel|6|N1"},
        // No price item for the symbol: no spread, nothing sent.
        {32, true, ""}, {33, true, ""}, {42, true, "schange|6|N1"},
        // Not an operation on a list.
        {48, true, ""},
    };
    for (const List &k : cases) {
        World w;
        w.control->OnOrderMsgDlg.Set(&w, [](const QString &, platform::MsgDlgType, int, int, bool) {
            return int(platform::mrYes);
        });
        w.Add("N1", 1);
        EXPECT_EQ(w.control->OnActionTaken(nullptr, QStringList{"N1"}, k.code), k.result) << k.code;
        EXPECT_EQ(Heads(w.lines), QString::fromLatin1(k.lines)) << k.code;
        EXPECT_FALSE(w.log.Contains("not available")) << k.code;
    }
}

TEST(Dispatch, TheCopiesOwnNothingOfTheSourceButItsGroupMembers)
{
    World w;
    TtolvOrder *o = w.Add("N1", 2, 0, 250);
    auto leg = actiontest::MakeOrder("L1", "AC1", 1, 1000);
    o->AddGroupSubOrder(leg.get());
    TtolvOrder *seen = nullptr;
    w.control->OnCopyOrder.Set(&w, [&](void *, TtolvOrder *copy) {
        seen = copy;
        EXPECT_NE(copy, o);
        EXPECT_TRUE(copy->TolvOrderNo.isEmpty());
        EXPECT_EQ(copy->Symbol, "00005");
        EXPECT_EQ(copy->Price, 45.5);
        EXPECT_EQ(copy->Quantity, 750);
        EXPECT_EQ(copy->groupSubOrderList()->GetItem("L1"), leg.get());
        return true;
    });
    w.control->OnActionTaken(nullptr, "N1", 51);
    EXPECT_NE(seen, nullptr);
    // The source is as it was.
    EXPECT_EQ(o->TolvOrderNo, "N1");
    EXPECT_EQ(o->Quantity, 1000);
    EXPECT_TRUE(o->OptionList.isEmpty());
}

} // namespace

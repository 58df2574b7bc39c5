// The high-touch desk's orders: which actions the dealer check refuses and
// what it says, in order-request mode through the dispatch; and the alert
// flags of work and combined orders.
#include "tests/Source/Orders/dispatch/DispatchWorld.h"

#include <gtest/gtest.h>

using namespace dispatchtest;

namespace {

// The two roles are bits of OrderFlags2, which the sent lines carry as field 489. In decimal they
// are 268435456 for the parent and 536870912 for the child, the numbers to look for in the
// expected lines below.
constexpr qint32 kParent = 0x10000000;
constexpr qint32 kChild = 0x20000000;

TEST(HighTouch, DealerCheckByRoleStateAndCode)
{
    // flags489 goes into OrderFlags2 and flags442 into ProgressFlags. A row with passes false and
    // an empty box is a silent refusal: the check says no, but the user is shown nothing.
    struct Case {
        const char *name;
        qint32 flags489;
        int status;
        qint32 flags442;
        int code;
        bool passes;
        const char *box;
        const char *log;
    };
    // Role, state and code decide together. A parent at status 3 is refused silently, but with 0x8
    // in flags442 the same status and code 6 bring the box, as for an order still working. Code 48
    // on a working parent is refused without a box, where 6 and 7 show one.
    const Case cases[] = {
        {"direct order", 0, 1, 0, 6, true, "", ""},
        {"direct order, completed", 0, 3, 0, 29, true, "", ""},
        {"parent, work", kParent, 1, 0, 29, false, "You are not the trader for order[N1],Please contact the trader.",
         "User[alice] cannot work parent order[N1]. OnActionTake Exit"},
        {"parent, odd lot", kParent | 0x1, 2, 0, 69, false,
         "You are not the trader for order[N1],Please contact the trader.",
         "User[alice] cannot work parent order[N1]. OnActionTake Exit"},
        {"parent, 58", kParent, 1, 0, 58, false, "You are not the trader for order[N1],Please contact the trader.",
         "User[alice] cannot work parent order[N1]. OnActionTake Exit"},
        {"parent, change", kParent, 1, 0, 6, false, "Trader can not operate parent order[N1]",
         "User[alice] cannot operate parent order[N1]. OnActionTake Exit"},
        {"parent, cancel", kParent, 5, 0, 7, false, "Trader can not operate parent order[N1]",
         "User[alice] cannot operate parent order[N1]. OnActionTake Exit"},
        {"parent, other code", kParent, 1, 0, 48, false, "", ""},
        {"parent, completed", kParent, 3, 0, 29, false, "", ""},
        {"parent, cancelled", kParent, 4, 0, 6, false, "", ""},
        {"parent, completed but not done", kParent, 3, 0x8, 6, false, "Trader can not operate parent order[N1]",
         "User[alice] cannot operate parent order[N1]. OnActionTake Exit"},
        {"child, alert", kChild, 1, 0, 29, false,
         "You cannot access this level of order,Please contact your Dealer.\r\nOrder(s):N1",
         "Sales can not operate other orders"},
        {"child, clear alert", kChild, 1, 0, 30, false,
         "You cannot access this level of order,Please contact your Dealer.\r\nOrder(s):N1",
         "Sales can not operate other orders"},
        {"child, completed", kChild, 3, 0, 6, false, "", ""},
        {"both roles count as parent", kParent | kChild, 1, 0, 48, false, "", ""},
    };
    for (const Case &k : cases) {
        World w;
        TtolvOrder *o = w.Add("N1", k.status, k.flags489);
        // Add has no parameter for these flags, so they are set on the stored order before the
        // check reads them.
        o->ProgressFlags = k.flags442;
        EXPECT_EQ(w.control->HighTouchDealerChecking(o, k.code), k.passes) << k.name;
        // The log text is compared only in rows that expect a box, so a silent row asks nothing of
        // the log.
        if (*k.box) {
            ASSERT_EQ(w.boxes.size(), 1) << k.name;
            EXPECT_EQ(w.boxes[0].text, QString::fromLatin1(k.box)) << k.name;
            EXPECT_EQ(w.boxes[0].type, platform::MsgDlgType::Warning) << k.name;
            EXPECT_EQ(w.boxes[0].buttons, int(platform::mbOK)) << k.name;
            EXPECT_EQ(w.log.Count(QString::fromLatin1(k.log)), 1) << k.name;
        } else {
            EXPECT_TRUE(w.boxes.isEmpty()) << k.name;
        }
        // The two predicates must be exact opposites: either role bit, or both, makes an order
        // high-touch, and other bits such as 0x1 play no part.
        EXPECT_EQ(TOrderActionControl::IsDMAOrder(o), !(k.flags489 & (kParent | kChild))) << k.name;
        EXPECT_EQ(TOrderActionControl::IsHighTouchOrder(o), bool(k.flags489 & (kParent | kChild))) << k.name;
    }
}

TEST(HighTouch, FinalStates)
{
    struct Final {
        int status;
        qint32 flags442;
        bool final;
    };
    // The same status 4 appears with and without 0x8 to show that this bit alone keeps a cancelled
    // order from being final.
    for (const Final &k : {Final{3, 0, true}, Final{4, 0, true}, Final{4, 0x8, false}, Final{1, 0, false},
                           Final{-1, 0, false}, Final{5, 0, false}}) {
        World w;
        TtolvOrder *o = w.Add("N1", k.status);
        o->ProgressFlags = k.flags442;
        EXPECT_EQ(TOrderActionControl::isInFinalStatus(o), k.final) << k.status << ' ' << k.flags442;
    }
}

// The check runs before anything else in order-request mode, on an order
// and on an exchange order's parent.
TEST(HighTouch, OrderRequestModeChecksBeforeTheDispatch)
{
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // The profile is shared by the whole process and World's destructor resets only LoginType, so
    // the mode is saved here and put back by hand.
    const bool saved = profile->ReceiveOrdReq;
    profile->ReceiveOrdReq = true;
    {
        World w;
        w.Add("N1", 1, kChild);
        w.AddExch("E1", "N1", 1);
        w.Add("N2", 1);
        EXPECT_TRUE(w.control->OnActionTaken(nullptr, "N1", 29));
        EXPECT_TRUE(w.lines.isEmpty());
        // E1 carries no role of its own. It is refused because its TolvOrderNo leads to N1, a
        // child, and that gives the second of the two boxes counted below.
        w.control->OnActionTaken(nullptr, "E1", 21);
        EXPECT_TRUE(w.events.isEmpty());
        EXPECT_EQ(w.boxes.size(), 2);
        // A direct order goes ahead.
        w.control->OnActionTaken(nullptr, "N2", 29);
        EXPECT_EQ(w.lines.size(), 1);
    }
    // Checks inside the block must stay EXPECT: a failing ASSERT would return before this line and
    // leave the mode on for later tests.
    profile->ReceiveOrdReq = saved;
}

TEST(AlertFlags, SettingAndClearing)
{
    struct Case {
        qint32 flags489;
        bool set;
        const char *line;
    };
    // Field 489 carries the whole flag value, not just the bit that changes. Clearing 0x40000 |
    // 0x2 therefore sends 2, and setting the alert on 0 sends 262144, which is 0x40000.
    const Case cases[] = {
        {0, true, "schange|6|N1|13|alice|489|262144|191|S1|"},
        {0x40000, true, "schange|6|N1|13|alice|489|262144|191|S1|"},
        {0x40000 | 0x2, false, "schange|6|N1|13|alice|489|2|191|S1|"},
        // Clearing an order without the alert leaves it without.
        {0x2, false, "schange|6|N1|13|alice|489|2|191|S1|"},
    };
    for (const Case &k : cases) {
        World w;
        TtolvOrder *o = w.Add("N1", 1, k.flags489);
        EXPECT_TRUE(w.control->OnAlertAction(nullptr, o, k.set));
        EXPECT_EQ(w.lines, QStringList{QString::fromLatin1(k.line)});
        // The order itself changes when the server says so.
        EXPECT_EQ(o->OrderFlags2, k.flags489);
        // No row has the 0x1 work flag, so nothing is remembered as submitted.
        EXPECT_TRUE(w.control->SubmittedOrders().isEmpty());
    }
}

TEST(AlertFlags, AParentsChildrenLoseTheirAlertFirst)
{
    World w;
    TtolvOrder *parent = w.Add("P1", 1, kParent | 0x1);
    for (const char *number : {"C1", "C2", "C3"}) {
        auto child = actiontest::MakeOrder(number, "AC1", 0, 100);
        child->Status = 1;
        // BasketID holds the parent's number, which is how the children of P1 are found.
        child->BasketID = "P1";
        // C2 starts without the alert and so gets no line below. The QByteArray makes this a
        // comparison of text; two plain char pointers would be compared by address.
        child->OrderFlags2 = kChild | (QByteArray(number) == "C2" ? 0 : 0x40000);
        w.store.AddOrder(std::move(child));
    }
    EXPECT_TRUE(w.control->OnAlertAction(nullptr, parent, true));
    // The children's lines come before the parent's and keep only kChild. The parent's 268697601
    // is kParent plus 262144 for the alert plus 1 for the work flag.
    EXPECT_EQ(w.lines, (QStringList{"schange|6|C1|13|alice|489|536870912|191|S1|",
                                    "schange|6|C3|13|alice|489|536870912|191|S1|",
                                    "schange|6|P1|13|alice|489|268697601|191|S1|"}));
    // A work-flagged order is remembered as submitted, once.
    w.control->OnAlertAction(nullptr, parent, false);
    EXPECT_EQ(w.control->SubmittedOrders(), QStringList{"P1"});
    // C1 has no children in the store, so there is no alert to remove and the result is false.
    EXPECT_FALSE(w.control->RemoveChildOrderAlert(w.store.getOrderByOrderNum("C1")));
}

TEST(AlertFlags, ThroughTheDispatch)
{
    World w;
    w.Add("N1", 3, 0x40000);
    // Status 3 does not stop code 30: a completed order can still have its alert cleared, leaving
    // 0 in field 489.
    w.control->OnActionTaken(nullptr, "N1", 30);
    EXPECT_EQ(w.lines, QStringList{"schange|6|N1|13|alice|489|0|191|S1|"});
    // A combined order's alert belongs to the combined-order model: with
    // none installed it is left alone.
    TtolvOrder *fms = w.Add("F1", 1, 0x40000);
    fms->OrderFlags4 = 0x8 | 0x40;
    // Drops the line sent for N1, so that the emptiness check at the end speaks for F1 alone.
    w.lines.clear();
    for (int code : {30, 78})
        EXPECT_TRUE(w.control->OnActionTaken(nullptr, "F1", code));
    fms->OrderFlags4 = 0x8 | 0x10;
    w.control->OnActionTaken(nullptr, "F1", 78);
    EXPECT_TRUE(w.lines.isEmpty());
    EXPECT_TRUE(w.events.isEmpty());
    // One entry for each of the three calls on F1: codes 30 and 78 with 0x40 set, then 78 with
    // 0x10 instead.
    EXPECT_EQ(w.log.Count("Combined alert of order F1 left: no combined-order model"), 3);
}

} // namespace

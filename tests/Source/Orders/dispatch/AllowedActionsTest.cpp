// Which action codes an order allows: by status, by the flag words, for
// bracket, SI and FMS orders, and by the login's rights; and what the
// login may use at all.
#include "tests/Source/Orders/dispatch/DispatchWorld.h"

#include <gtest/gtest.h>

using namespace dispatchtest;

namespace {

// Added after the rights, whatever the order.
const std::initializer_list<int> kAlways = {29, 30, 37, 41, 42, 43, 46, 54, 55};

// Builds the expected set for an order: the given codes plus those of kAlways. With({}) is
// therefore not empty; an order that allows nothing at all is written as TOrderActionSet()
// instead.
TOrderActionSet With(std::initializer_list<int> codes)
{
    TOrderActionSet s = Codes(codes);
    for (int code : kAlways)
        s.set(size_t(code));
    return s;
}

// A pending or partly filled order of a login with every right.
const std::initializer_list<int> kWorkingAll = {5,  6,  7,  19, 24, 34, 35, 36, 47, 48,
                                                51, 52, 59, 60, 61, 62, 79};

// One order state and the codes expected for it.
struct Case {
    const char *name;
    int status;
    // The words end up in different fields: flags40 in OrderFlags, flags442 in ProgressFlags,
    // flags490 in OrderFlags3 and flags491 in OrderFlags4, while flags489 is handed to World's
    // Add. A bit means something only together with its word: 0x1 is booked in flags442 and a work
    // order in flags489.
    qint32 flags40, flags442, flags489, flags490, flags491;
    const char *algo;
    const char *user;
    QStringList rights;
    TOrderActionSet expected;
};

// Compares the complete set for each case, so a code too many fails just like a missing one. Most
// expectations start from the full working set and add or remove the few codes that the flag in
// question affects.
TEST(AllowedActions, ByStatusFlagsKindAndRights)
{
    const QStringList none;
    const QStringList noCancel = {"ORDReset", "ORDChange"};
    TOrderActionSet workingNoBB = With(kWorkingAll);
    for (int code : {6, 19, 79})
        workingNoBB.reset(size_t(code));
    TOrderActionSet fmsOwn = With(kWorkingAll);
    fmsOwn.reset(6);
    fmsOwn.reset(19);
    fmsOwn.set(78);
    TOrderActionSet leg = With(kWorkingAll);
    leg.set(85);
    leg.set(86);
    TOrderActionSet trailingLeg = With(kWorkingAll);
    trailingLeg.set(85);
    // 69 and 82 are not in the working set, so taking them out changes nothing; the other seven
    // codes are the ones this state loses.
    TOrderActionSet done = With(kWorkingAll);
    for (int code : {5, 6, 7, 19, 24, 48, 69, 79, 82})
        done.reset(size_t(code));
    TOrderActionSet oddLot = With(kWorkingAll);
    oddLot.set(69);

    // Codes 34 and 60 show how status and rights combine. A pending order without the cancel right
    // loses them, because they would have to cancel first; a completed order keeps them even with
    // no rights at all. The booking bit 0x1 strips an order down to kAlways until 0x2 joins it,
    // but the leg codes 85 and 86 survive it. An FMS order of another user loses even kAlways.
    const Case cases[] = {
        {"pending", 1, 0, 0, 0, 0, 0, "", "alice", kAllRights, With(kWorkingAll)},
        {"partly filled", 2, 0, 0, 0, 0, 0, "", "alice", kAllRights, With(kWorkingAll)},
        {"flag word 40 changes nothing", 1, 0x40001, 0, 0, 0, 0, "", "alice", kAllRights, With(kWorkingAll)},
        // Without rights nothing that cancels or changes is left, not
        // even the cancel without a question or the reverses that cancel
        // first.
        {"pending, no rights", 1, 0, 0, 0, 0, 0, "", "alice", none, With({47, 52})},
        {"pending, no cancel right", 1, 0, 0, 0, 0, 0, "", "alice", noCancel,
         With({5, 6, 19, 35, 36, 47, 52, 61, 62, 79})},
        {"completed", 3, 0, 0, 0, 0, 0, "", "alice", kAllRights, With({24, 34, 49, 59, 60})},
        {"completed, no rights", 3, 0, 0, 0, 0, 0, "", "alice", none, With({34, 49, 60})},
        {"cancelled unfilled", 4, 0, 0, 0, 0, 0, "", "alice", kAllRights, With({24, 34, 59, 60})},
        {"rejected", -1, 0, 0, 0, 0, 0, "", "alice", kAllRights, With({24, 34, 59, 60})},
        {"inactive", 5, 0, 0, 0, 0, 0, "", "alice", kAllRights, With({5, 7, 24, 34, 48, 51, 59, 60})},
        // Booked and not allocated: only what is added after the booking.
        {"booked", 1, 0, 0x1, 0, 0, 0, "", "alice", kAllRights, With({})},
        {"booked and allocated", 1, 0, 0x3, 0, 0, 0, "", "alice", kAllRights, With(kWorkingAll)},
        {"done for the day", 1, 0, 0x8, 0, 0, 0, "", "alice", kAllRights, done},
        {"bracket buy-back", 1, 0, 0, 0x8000000, 0, 0, "BBO:BBOGroup=G1,TRIGGER=0", "alice", kAllRights, workingNoBB},
        {"0x8000000 without the group text", 1, 0, 0, 0x8000000, 0, 0, "", "alice", kAllRights, With(kWorkingAll)},
        {"SI inactive", 5, 0, 0, 0, 0x1, 0, "", "alice", kAllRights, With({5, 7, 24, 34, 48, 51, 59, 60, 82})},
        {"SI inactive, no cancel right", 5, 0, 0, 0, 0x2, 0, "", "alice", noCancel, With({5})},
        {"SI pending", 1, 0, 0, 0, 0x1, 0, "", "alice", kAllRights, []{ TOrderActionSet s = With(kWorkingAll); s.set(82); return s; }()},
        {"FMS of another user", 1, 0, 0, 0, 0, 0x8, "", "bob", kAllRights, TOrderActionSet()},
        {"FMS of another user, completed", 3, 0, 0, 0, 0, 0x8, "", "bob", kAllRights, TOrderActionSet()},
        {"FMS own", 1, 0, 0, 0, 0, 0x8, "", "alice", kAllRights, fmsOwn},
        {"gain leg", 1, 0, 0, 0, 0x80000, 0, "", "alice", kAllRights, leg},
        {"trailing loss leg", 1, 0, 0, 0, 0x100000 | 0x400000, 0, "", "alice", kAllRights, trailingLeg},
        {"gain leg booked", 1, 0, 0x1, 0, 0x80000, 0, "", "alice", kAllRights, With({85, 86})},
        {"work order with a slice left", 1, 0, 0, 0x1, 0, 0, "", "alice", kAllRights, oddLot},
        {"work order under alert", 1, 0, 0, 0x1 | 0x40000, 0, 0, "", "alice", kAllRights, With(kWorkingAll)},
    };
    for (const Case &k : cases) {
        // A new World for each case, because the login's codes are fixed from its rights when the
        // control is made.
        World w(k.rights);
        TtolvOrder *o = w.Add("N1", k.status, k.flags489);
        o->OrderFlags = k.flags40;
        o->ProgressFlags = k.flags442;
        o->OrderFlags3 = k.flags490;
        o->OrderFlags4 = k.flags491;
        o->AlgoCommand = QString::fromLatin1(k.algo);
        o->User = QString::fromLatin1(k.user);
        EXPECT_EQ(Text(w.control->getOrderActions(o)), Text(k.expected)) << k.name;
    }
}

// The choice compares the quantity out in child orders with the parent's option xq of 500. 400 and
// exactly 500 give code 76, 600 gives 77, and the two never appear together.
TEST(AllowedActions, ChangeDownOffers76Or77ByTheQuantityOut)
{
    struct Down {
        int childQty;
        int code;
    };
    for (const Down &k : {Down{400, 76}, Down{500, 76}, Down{600, 77}}) {
        World w;
        TtolvOrder *parent = w.Add("P1", 1, 0x40000000 | 0x10000000);
        ASSERT_TRUE(parent->SetOption("xq", "500"));
        auto child = actiontest::MakeOrder("C1", "AC1", 0, k.childQty);
        child->Status = 1;
        child->OrderFlags2 = 0x20000000;
        // The child is tied to its parent by the parent's order number in this field. It must be
        // filled in before the order is moved into the store, as the local pointer is empty
        // afterwards.
        child->BasketID = "P1";
        w.store.AddOrder(std::move(child));
        // Makes sure the child is really counted; otherwise a wrong code below could come from the
        // setup and not from the comparison.
        ASSERT_EQ(parent->GetWorkOrderOutQty(), k.childQty);
        const TOrderActionSet s = w.control->getOrderActions(parent);
        EXPECT_TRUE(s.test(size_t(k.code))) << k.childQty;
        EXPECT_FALSE(s.test(size_t(k.code == 76 ? 77 : 76))) << k.childQty;
        // Also on a booked order.
        parent->ProgressFlags = 0x1;
        EXPECT_EQ(Text(w.control->getOrderActions(parent)), Text(With({k.code}))) << k.childQty;
    }
}

// A group order shows the marks 85 and 86 when its leg is working and its main leg is not. The
// trailing bit 0x400000 on the group takes 86 away and leaves 85.
TEST(AllowedActions, BracketMarksOfAGroupOrderFollowItsLegs)
{
    struct Group {
        const char *name;
        int legStatus;
        int mainStatus; // -2: no main leg
        qint32 groupFlags490;
        bool mark85, mark86;
    };
    // Leg states 1, 2 and 5 count as working here. A completed main leg and a missing one have the
    // same effect, while a main leg in state 1 holds both marks back.
    const Group cases[] = {
        {"leg working, main completed", 1, 3, 0, true, true},
        {"leg working, no main leg", 5, -2, 0, true, true},
        {"trailing group", 2, 3, 0x400000, true, false},
        {"main leg still working", 1, 1, 0, false, false},
        {"leg completed", 3, 3, 0, false, false},
    };
    for (const Group &k : cases) {
        World w;
        TtolvOrder *group = w.Add("G1", 1);
        group->GroupMark = true;
        group->OrderFlags3 = k.groupFlags490;
        auto legOrder = actiontest::MakeOrder("L1", "AC1", 1, 1000);
        legOrder->Status = k.legStatus;
        legOrder->OrderFlags3 = 0x80000;
        auto mainOrder = actiontest::MakeOrder("M1", "AC1", 0, 1000);
        mainOrder->Status = k.mainStatus;
        // With -2 the main order is made but never joined to the group, so that status is not seen
        // by the code under test.
        if (k.mainStatus != -2)
            group->AddGroupSubOrder(mainOrder.get());
        // The group is given plain pointers; the local variables keep the ownership and live until
        // the end of the loop body, after the actions have been read.
        group->AddGroupSubOrder(legOrder.get());
        const TOrderActionSet s = w.control->getOrderActions(group);
        EXPECT_EQ(s.test(85), k.mark85) << k.name;
        EXPECT_EQ(s.test(86), k.mark86) << k.name;
    }
}

// Without an order not even the codes of kAlways are returned, and the call logs its refusal
// instead of failing on the null pointer.
TEST(AllowedActions, NoOrderGivesTheEmptySetAndSaysSo)
{
    World w;
    EXPECT_TRUE(w.control->getOrderActions(nullptr).none());
    EXPECT_TRUE(w.log.Contains("Order is null,GetOrderActions failed"));
}

// AllowedActions holds what the login may use, whatever the order. Codes that no login gets are
// listed first, then those withdrawn for each missing right.
TEST(AllowedActions, TheLoginsCodesAreFixedWhenTheControlIsMade)
{
    struct Rights {
        QStringList rights;
        std::initializer_list<int> withdrawn;
    };
    const std::initializer_list<int> never = {1,  2,  3,  4,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                              50, 56, 57, 58, 67, 68, 70, 71, 74, 75, 80, 81, 83, 84};
    // Each row after the first leaves out one right: without ORDReset code 5 goes, without
    // ORDChange seven codes, without ORDCancel another seven. 34 and 60 are not in the last list,
    // as they depend on the state of the order and are dropped there.
    const Rights cases[] = {
        {kAllRights, {}},
        {{"ORDChange", "ORDCancel"}, {5}},
        {{"ORDReset", "ORDCancel"}, {6, 19, 35, 36, 61, 62, 79}},
        {{"ORDReset", "ORDChange"}, {7, 18, 24, 48, 51, 59, 82}},
    };
    for (const Rights &k : cases) {
        World w(k.rights);
        TOrderActionSet expected;
        // Starts from all bits and takes codes away, so a code that is on neither list is expected
        // to be allowed.
        expected.set();
        for (int code : never)
            expected.reset(size_t(code));
        for (int code : k.withdrawn)
            expected.reset(size_t(code));
        EXPECT_EQ(Text(w.control->AllowedActions), Text(expected)) << k.rights.join(',');
        // A right granted later does not widen what was fixed.
        w.login.session.EntitlementTable().Add("ORDRESET", std::make_unique<TCustomRecord>("ORDReset"));
        TOrderActionSet all;
        all.set();
        // Filtering again uses the rights as they are now. The result must still contain every
        // code fixed earlier, and the mask with AllowedActions keeps a newly granted one from
        // getting through.
        EXPECT_EQ(Text(w.control->FilterEntitlement(all) & w.control->AllowedActions), Text(w.control->AllowedActions));
    }
}

} // namespace

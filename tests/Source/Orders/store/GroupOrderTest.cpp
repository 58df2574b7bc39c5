// Linked groups in the order store: legs that carry both group-member bits
// and a group id fold into one group order under that id.
#include "tests/Source/Orders/store/StoreWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace storetest;

namespace {

// Flags of a group leg: 489 bit 0x08000000, 490 bit 0x00800000.
const QByteArray kMember = "489|134217728|490|8388608|";

// Builds a leg's line for alice: both member bits, then tag 5 with the status, then the caller's
// own fields. `rest` goes on the end as it is, so it has to be made of whole "tag|value|" pairs
// with a closing bar. Leg("L1", 4) alone gives fields that end in "5|4|".
QByteArray Leg(const QByteArray &no, int status, const QByteArray &rest = {})
{
    return OrderLine(no, "alice", kMember + "5|" + QByteArray::number(status) + "|" + rest);
}

// One row of the status table. exeTime and tradeNo are compared only when groupStatus is 3, so the
// other rows leave them empty.
struct StatusCase {
    const char *name;
    int first, second;
    int groupStatus;
    const char *exeTime, *tradeNo; // for a completed group
};

class GroupStatus : public ::testing::TestWithParam<StatusCase> {};

// The legs are the only lines fed, so G1 exists only because the store made it: the count of 3 is
// two legs plus the group. L2 names G1 in the OCO part after an OAO part, and the group must still
// not be marked OAO.
TEST_P(GroupStatus, OcoLegsGiveTheGroupsStatus)
{
    const StatusCase &c = GetParam();
    Store s;
    s.Feed(Leg("L1", c.first, "440|OCO:OCOGroup=G1|33|09:30:05|8|TA|122|300|"));
    s.Feed(Leg("L2", c.second, "440|OAO:SEQ=1;OCO:OCOGroup=G1|33|10:01:00|8|TB|"));
    TtolvOrder *group = s.store.getOrderByOrderNum("G1");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->GroupMark);
    EXPECT_FALSE(group->OAOMark);
    EXPECT_EQ(group->Status, c.groupStatus);
    ASSERT_NE(group->groupSubOrderList(), nullptr);
    EXPECT_EQ(group->groupSubOrderList()->Count(), 2);
    for (const char *leg : {"L1", "L2"}) {
        EXPECT_TRUE(s.Order(leg)->Grouped) << leg;
        EXPECT_EQ(s.Order(leg)->GroupNum, "G1");
        EXPECT_EQ(group->groupSubOrderList()->GetItem(leg), s.Order(leg));
    }
    // The fill is 1000 whether one leg or both completed, so the legs are not added up.
    if (c.groupStatus == 3) {
        EXPECT_EQ(group->ExeTime, QString::fromLatin1(c.exeTime));
        EXPECT_EQ(group->TradeNo, QString::fromLatin1(c.tradeNo));
        EXPECT_EQ(group->FillQty, 1000);
    }
    if (c.groupStatus == 1) {
        EXPECT_EQ(group->FillQty, 0);
    }
    EXPECT_EQ(s.store.getOrderCount(), 3);
}

// The rows fix the order of precedence: 1 beats 3, 3 beats 4, and 4 beats -1. The pair 2 and 5
// falls back to 1. When both legs complete, the trade numbers are joined as "TA,TB" and the time
// is 10:01:00, the later one; next to a cancelled leg only the completed leg's values count.
INSTANTIATE_TEST_SUITE_P(
    Legs, GroupStatus,
    ::testing::Values(StatusCase{"PendingWins", 1, 3, 1, "", ""},
                      StatusCase{"BothCompleted", 3, 3, 3, "10:01:00", "TA,TB"},
                      StatusCase{"CompletedOverCancelled", 4, 3, 3, "10:01:00", "TB"},
                      StatusCase{"Cancelled", 4, 4, 4, "", ""},
                      StatusCase{"CancelledOverRejected", -1, 4, 4, "", ""},
                      StatusCase{"Rejected", -1, -1, -1, "", ""},
                      StatusCase{"OtherStates", 2, 5, 1, "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The group pointer is taken once and read again after the leg updates, so the store has to change
// the group in place. L1 completes with T1 and L2 is then cancelled; the group ends as 3 with L1's
// trade and time, although L2's line came last.
TEST(GroupOrder, LegUpdatesMoveTheGroupThroughItsStates)
{
    Store s;
    s.Feed(Leg("L1", 1, "440|OCOGroup=G1|"));
    s.Feed(Leg("L2", 1, "440|OCOGroup=G1|"));
    TtolvOrder *group = s.store.getOrderByOrderNum("G1");
    EXPECT_EQ(group->Status, 1);
    s.Feed(Leg("L1", 3, "440|OCOGroup=G1|33|11:00:00|8|T1|42|45.25|"));
    s.Feed(Leg("L2", 4, "440|OCOGroup=G1|"));
    EXPECT_EQ(group->Status, 3);
    EXPECT_EQ(group->TradeNo, "T1");
    EXPECT_EQ(group->ExeTime, "11:00:00");
    EXPECT_EQ(s.store.getOrderByOrderNum("G1"), group) << "one group order";
}

// 9437184 is 8388608 plus 1048576, so L2 is still a member and also carries the leg mark. Its
// 12.75 and side 0 must not replace the 10.5 and side 1 that L1 gave.
TEST(GroupOrder, OaoCopiesThePriceOnlyWithoutALegMark)
{
    Store s;
    s.Feed(Leg("L1", 1, "440|OAO:OAOGroup=G7,SEQ=1|3|10.5|11|1|"));
    TtolvOrder *group = s.store.getOrderByOrderNum("G7");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->OAOMark);
    EXPECT_EQ(group->Price, TPrice(10.5));
    EXPECT_EQ(group->Side, 1);
    EXPECT_TRUE(group->AlgoCommand.isEmpty());
    // A bracket leg (490 bit 0x100000) gives only its algorithm command.
    s.Feed(OrderLine("L2", "alice",
                     "489|134217728|490|9437184|5|1|440|OAO:OAOGroup=G7,SEQ=2|3|12.75|11|0|"));
    EXPECT_EQ(group->Price, TPrice(10.5));
    EXPECT_EQ(group->Side, 1);
    EXPECT_EQ(group->AlgoCommand, "OAO:OAOGroup=G7,SEQ=2");
    EXPECT_EQ(group->Status, 1) << "the status comes from the rule, never from a leg";
}

// R1 keeps its quantity of 500, not the leg's 900, and gets no member list. The leg itself is
// still stored, only ungrouped, so the final count of 3 is R1, L1 and L3.
TEST(GroupOrder, GroupIdNamingARealOrderLeavesItAlone)
{
    Store s;
    s.Feed(OrderLine("R1", "alice", "4|500|3|7|"));
    testsupport::LogCapture log;
    s.Feed(Leg("L1", 1, "440|OCOGroup=R1|4|900|3|8|"));
    TtolvOrder *real = s.Order("R1");
    EXPECT_FALSE(real->GroupMark);
    EXPECT_EQ(real->Quantity, 500);
    EXPECT_EQ(real->groupSubOrderList(), nullptr);
    EXPECT_FALSE(s.Order("L1")->Grouped);
    EXPECT_EQ(log.Count("Group id R1 of order L1 names an order that is not a group"), 1);
    // Its own number as group id likewise.
    s.Feed(Leg("L3", 1, "440|OCOGroup=L3|"));
    EXPECT_FALSE(s.Order("L3")->GroupMark);
    EXPECT_EQ(s.store.getOrderCount(), 3);
}

// L1 lacks the 490 bit, L2 lacks the 489 bit, and L3 has both but names no group. A group order
// would raise the count to 4.
TEST(GroupOrder, OnlyLegsWithBothBitsJoin)
{
    Store s;
    s.Feed(OrderLine("L1", "alice", "489|134217728|440|OCOGroup=G1|"));
    s.Feed(OrderLine("L2", "alice", "490|8388608|440|OCOGroup=G1|"));
    s.Feed(Leg("L3", 1, "440|SEQ=1|"));
    EXPECT_EQ(s.store.getOrderCount(), 3);
}

} // namespace

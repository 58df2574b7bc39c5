// Taking an order out of the store (what the AE-Mode list does with the
// orders of a user filtered out): no other order keeps pointing at it.
#include "tests/Source/Orders/store/StoreWorld.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TtolvOrder> Order(const QByteArray &pairs)
{
    return TtolvOrder::CreateFromCommand("x|" + pairs);
}

// Group member bits of tags 489 and 490.
const QByteArray kMember = "489|134217728|490|8388608|440|OCOGroup=G1|";

TEST(TakeOrder, LeavesNoOrderPointingAtIt)
{
    struct Case {
        const char *name;
        QList<QByteArray> orders;
        QString taken;
        QString holder;
    };
    const Case cases[] = {
        {"child work order", {"6|P1|13|alice|", "6|C1|13|alice|489|536870912|455|P1|"}, "C1", "P1"},
        {"group member", {"6|L1|13|alice|5|1|" + kMember, "6|L2|13|alice|5|1|" + kMember}, "L1", "G1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storetest::Login login;
        TTOLVOrderList store(storetest::Reader({}));
        for (const QByteArray &pairs : c.orders)
            store.AddOrder(Order(pairs));
        const TtolvOrder *holder = store.getOrderByOrderNum(c.holder);
        ASSERT_NE(holder, nullptr);
        auto held = [&] {
            if (holder->GetChildWorkOrderList() && holder->GetChildWorkOrderList()->Find(c.taken))
                return true;
            return holder->groupSubOrderList() && holder->groupSubOrderList()->GetItem(c.taken);
        };
        ASSERT_TRUE(held());
        const int before = store.getOrderCount();
        std::unique_ptr<TtolvOrder> taken = store.TakeOrder(c.taken);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->TolvOrderNo, c.taken);
        EXPECT_FALSE(held());
        EXPECT_EQ(store.getOrderCount(), before - 1);
        EXPECT_EQ(store.TakeOrder(c.taken), nullptr);
    }
}

// Many orders at once: each leaves every list that held it, the others stay
// where they were, numbers not stored are skipped.
TEST(TakeOrder, ManyAtOnce)
{
    storetest::Login login;
    TTOLVOrderList store(storetest::Reader({}));
    for (const QByteArray &pairs :
         {QByteArray("6|P1|13|alice|"), QByteArray("6|C1|13|alice|489|536870912|455|P1|"),
          QByteArray("6|C2|13|alice|489|536870912|455|P1|"), QByteArray("6|C3|13|alice|489|536870912|455|P1|"),
          "6|L1|13|alice|5|1|" + kMember, "6|L2|13|alice|5|1|" + kMember, QByteArray("6|Z9|13|alice|")})
        store.AddOrder(Order(pairs));
    const TtolvOrder *parent = store.getOrderByOrderNum("P1");
    const TtolvOrder *group = store.getOrderByOrderNum("G1");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(parent->GetChildWorkOrderList()->Count(), 3);
    const int before = store.getOrderCount();
    // Each removal notice says how many of the take follow it; every order
    // of the take is already out of the store at the first.
    QStringList notices;
    int owner = 0;
    store.Listen(&owner, TStoreRecordKind::Order, [&](const TOrderStoreChange &change) {
        if (change.What() != TStoreChangeKind::Removed)
            return;
        int stored = 0;
        for (const char *no : {"C1", "C3", "L1"})
            stored += store.getOrderByOrderNum(no) != nullptr;
        notices << QStringLiteral("%1 %2 %3").arg(change.Order()->TolvOrderNo).arg(change.RemovalsToFollow()).arg(stored);
    });
    std::vector<std::unique_ptr<TtolvOrder>> taken = store.TakeOrders({"C1", "C3", "L1", "NONE", "C1"});
    store.StopListening(&owner);
    EXPECT_EQ(notices, QStringList({"C1 2 0", "C3 1 0", "L1 0 0"}));
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(store.getOrderCount(), before - 3);
    for (const char *no : {"C1", "C3", "L1"})
        EXPECT_EQ(store.getOrderByOrderNum(no), nullptr) << no;
    ASSERT_EQ(parent->GetChildWorkOrderList()->Count(), 1);
    EXPECT_EQ(parent->GetChildWorkOrderList()->Name(0), "C2");
    EXPECT_EQ(group->groupSubOrderList()->GetItem("L1"), nullptr);
    EXPECT_NE(group->groupSubOrderList()->GetItem("L2"), nullptr);
    // What stays keeps its order and is found by number and by place.
    for (int i = 0; i < store.getOrderCount(); ++i) {
        const TtolvOrder *o = store.getOrderByIndex(i);
        EXPECT_EQ(store.getOrderByOrderNum(o->TolvOrderNo), o);
        if (i > 0) {
            EXPECT_LT(store.getOrderByIndex(i - 1)->TolvOrderNo, o->TolvOrderNo);
        }
    }
    EXPECT_TRUE(store.TakeOrders({"C1"}).empty());
}

// A runner's orders are taken through the store's index by runner: after
// any mix of new orders, updates that hand an order to another runner,
// group orders and takes by number, they are exactly the orders a walk of
// the store finds with that runner, handed over in the order they entered.
TEST(TakeOrder, ARunnersOrdersAreThoseAWalkFinds)
{
    storetest::Login login;
    TTOLVOrderList store(storetest::Reader({}));
    const QByteArray lines[] = {
        "6|R1|13|alice|418|U1|",
        "6|P1|13|alice|418|U2|",
        "6|C1|13|alice|418|U1|489|536870912|455|P1|",
        "6|R2|13|alice|418|U2|",
        "6|R3|13|alice|418|U1|",
        "6|R2|13|alice|418|U1|", // handed to U1
        "6|R3|13|alice|418|U2|", // handed to U2
        "6|L1|13|alice|418|U1|5|1|" + kMember,
        "6|L2|13|alice|418|U1|5|1|" + kMember, // the group G1 runs under U1
        "6|R4|13|alice|418|U2|",
        "6|R5|13|alice|",
    };
    for (const QByteArray &pairs : lines)
        store.AddOrder(Order(pairs));
    auto walk = [&store](const QString &runner) {
        QStringList numbers;
        for (int i = 0; i < store.getOrderCount(); ++i)
            if (const TtolvOrder *o = store.getOrderByIndex(i); o->Runner == runner)
                numbers << o->TolvOrderNo;
        return numbers;
    };
    auto numbers = [](const std::vector<std::unique_ptr<TtolvOrder>> &orders) {
        QStringList out;
        for (const auto &o : orders)
            out << o->TolvOrderNo;
        return out;
    };
    EXPECT_EQ(store.TakeOrder("R4")->TolvOrderNo, "R4");
    const TtolvOrder *parent = store.getOrderByOrderNum("P1");
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->GetChildWorkOrderList()->Count(), 1);

    const QStringList u1 = walk("U1");
    EXPECT_EQ(u1, (QStringList{"C1", "G1", "L1", "L2", "R1", "R2"}));
    const QStringList taken = numbers(store.TakeRunnerOrders("U1"));
    EXPECT_EQ(taken, (QStringList{"R1", "C1", "R2", "G1", "L1", "L2"})) << "the order they entered";
    QStringList sorted = taken;
    sorted.sort();
    EXPECT_EQ(sorted, u1);
    EXPECT_TRUE(store.TakeOrders(u1).empty()) << "none left to take by number";
    EXPECT_EQ(parent->GetChildWorkOrderList()->Count(), 0) << "the parent forgets its child";
    EXPECT_TRUE(walk("U1").isEmpty());
    EXPECT_TRUE(store.TakeRunnerOrders("U1").empty());

    EXPECT_EQ(numbers(store.TakeRunnerOrders("U2")), (QStringList{"P1", "R3"}));
    EXPECT_EQ(numbers(store.TakeRunnerOrders("")), (QStringList{"R5"})) << "orders without a runner";
    EXPECT_EQ(store.getOrderCount(), 0);

    store.AddOrder(Order("6|R6|13|alice|418|U1|"));
    store.clearOrders();
    EXPECT_TRUE(store.TakeRunnerOrders("U1").empty()) << "a cleared store keeps no runner";
    store.AddOrder(Order("6|R7|13|alice|418|U1|"));
    EXPECT_EQ(numbers(store.TakeRunnerOrders("U1")), (QStringList{"R7"}));
}

} // namespace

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

} // namespace

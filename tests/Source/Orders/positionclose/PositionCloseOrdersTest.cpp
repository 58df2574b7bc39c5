// How a position row becomes a close order: what the account's working
// close orders already hold of a side, the quantity and side read from the
// row's texts, and the account's principal.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Orders/TPositionCloseOrders.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tests/Source/Orders/placing/PlacingWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace placingtest;

namespace {

// Drives the static helpers of TPositionCloseOrders with tables of cases. A row's side text picks
// what is to be closed, working close orders in the store can lower that amount, and the account
// record supplies the principal. The order's side runs against the position: 1 sells to close a
// long, 0 buys to close a short. Working orders are built by hand and moved into a TTOLVOrderList,
// so all their fields must be set before AddOrder.
struct Working {
    const char *what;
    int side;
    int status;
    std::function<void(TtolvOrder &)> tweak;
    int expected;
};

TEST(PositionCloseOrders, TheFreeQuantityOfALongSide)
{
    const auto none = [](TtolvOrder &) {};
    // Each case starts from one close sell of 2 against a long of 5. If the order counts, 5 - 2
    // leaves 3; if its status, flags, group mark, open/close value, side, account or symbol rules
    // it out, the full 5 stays free. Statuses 1 and 5 count, 3 does not. A working quantity of 7
    // would give -2, and the result stops at 0.
    const Working cases[] = {
        {"a working close sell", 1, 1, none, 3},
        {"an inactive close sell", 1, 5, none, 3},
        {"a completed one", 1, 3, none, 5},
        {"a held one", 1, 1, [](TtolvOrder &o) { o.OrderFlags = 0x20; }, 5},
        {"a position adjustment", 1, 1, [](TtolvOrder &o) { o.OrderFlags3 = 0x20000; }, 5},
        {"a grouped one", 1, 1, [](TtolvOrder &o) { o.GroupMark = true; }, 5},
        {"an opening one", 1, 1, [](TtolvOrder &o) { o.OpenClose = 1; }, 5},
        {"one of the same side", 0, 1, none, 5},
        {"one of another account", 1, 1, [](TtolvOrder &o) { o.Account = "ACC2"; }, 5},
        {"one of another symbol", 1, 1, [](TtolvOrder &o) { o.Symbol = "MHIZ6"; }, 5},
        {"more than is held", 1, 1, [](TtolvOrder &o) { o.Quantity = 7; }, 0},
    };
    TPositionDataClass position;
    position.Symbol = "HSIZ6";
    position.LongQty = 5;
    for (const Working &k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh store for each case, otherwise orders of earlier cases would add up and lower
        // the later results.
        TTOLVOrderList store;
        auto o = std::make_unique<TtolvOrder>();
        o->TolvOrderNo = "C1";
        o->Account = "ACC1";
        o->Symbol = "HSIZ6";
        o->Side = k.side;
        o->Quantity = 2;
        o->OpenClose = 2;
        o->Status = k.status;
        // Runs after the defaults are set, so a case overrides just the field it is about.
        k.tweak(*o);
        store.AddOrder(std::move(o));
        EXPECT_EQ(TPositionCloseOrders::AvailCloseQty(&store, &position, "ACC1", 0), k.expected);
    }
    // Without a store nothing is deducted. The last argument picks the position's side, 0 for long
    // and 1 for short; 2 is neither and yields 0, as does a missing position.
    EXPECT_EQ(TPositionCloseOrders::AvailCloseQty(nullptr, &position, "ACC1", 0), 5);
    EXPECT_EQ(TPositionCloseOrders::AvailCloseQty(nullptr, &position, "ACC1", 1), 0);
    EXPECT_EQ(TPositionCloseOrders::AvailCloseQty(nullptr, &position, "ACC1", 2), 0);
    EXPECT_EQ(TPositionCloseOrders::AvailCloseQty(nullptr, nullptr, "ACC1", 0), 0);
}

TEST(PositionCloseOrders, QuantityAndSideOfARow)
{
    struct Case {
        const char *ls;
        const char *quantity;
        int expectedQuantity;
        int expectedSide;
    };
    // With a side text, the text fixes the side and a negative quantity becomes 0: "Long" with
    // "-2" gives 0 on side 1. With an empty text the sign decides: "-3" gives 3 on side 0, "4"
    // gives 4 on side 1. Thousands commas are accepted, fractions are cut (2.9 gives 2),
    // unreadable text counts as 0, and values beyond the int range stop at 2147483647 instead of
    // wrapping.
    const Case cases[] = {
        {"Long", "5", 5, 1},          {"Short", "2", 2, 0},          {"", "-3", 3, 0},
        {"", "4", 4, 1},              {"Long", "1,234", 1234, 1},    {"Long", "3000000000", 2147483647, 1},
        {"", "-3000000000", 2147483647, 0}, {"Long", "2147483647", 2147483647, 1}, {"Long", "0", 0, 1},
        {"Long", "-2", 0, 1},         {"Short", "x", 0, 0},          {"Long", "2.9", 2, 1},
        {"", "", 0, 0},
    };
    for (const Case &k : cases) {
        const auto out = TPositionCloseOrders::QuantityAndSide(k.ls, k.quantity);
        EXPECT_EQ(out.Quantity, k.expectedQuantity) << k.ls << " " << k.quantity;
        EXPECT_EQ(out.Side, k.expectedSide) << k.ls << " " << k.quantity;
    }
}

TEST(PositionCloseOrders, TheRowsOrder)
{
    Market market;
    market.Standard();
    actiontest::Login login(cmIMode);
    TTOLVOrderList store;
    auto working = std::make_unique<TtolvOrder>();
    working->TolvOrderNo = "C1";
    working->Account = "ACC1";
    working->Symbol = "HSIZ6";
    working->Side = 1;
    working->Quantity = 2;
    working->OpenClose = 2;
    working->Status = 1;
    store.AddOrder(std::move(working));
    TPositionDataClass position;
    position.Symbol = "HSIZ6";
    position.LongQty = 5;
    position.ShortQty = 8;
    TAccount account;
    account.AcctId = "ACC1";
    struct Case {
        const char *ls;
        bool qtx;
        const char *principal;
        int quantity;
        int side;
        int principalType;
    };
    // Qtx decides whether working orders are deducted: the long row gives 5 - 2 = 3 with it and 5
    // without. The working sell doesn't touch the short side, which keeps 8. The net row gives 5 -
    // 8 = -3, so 3 on side 0.
    const Case cases[] = {
        {"Long", true, "A", 3, 1, 2},  // what the working sell holds stays out
        {"Long", false, "S", 5, 1, 1}, {"Short", true, "G", 8, 0, 3},
        {"", true, "X", 3, 0, 0},      // net: long less short
        {"Both", true, "", 0, 0, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.ls);
        account.Text24 = k.principal;
        TPositionCloseOrders::TRow row;
        row.Account = "ACC1";
        row.LsText = k.ls;
        row.Position = &position;
        row.AccountRecord = &account;
        row.Qtx = k.qtx;
        const auto order = TPositionCloseOrders::CloseOrderOfRow(row, &store);
        ASSERT_TRUE(order);
        EXPECT_EQ(order->Quantity, k.quantity);
        EXPECT_EQ(order->Side, k.side);
        EXPECT_EQ(order->PrincipalType, k.principalType);
        EXPECT_EQ(order->OpenClose, 2);
        EXPECT_EQ(order->Account, "ACC1");
        EXPECT_EQ(order->User, "alice");
        EXPECT_EQ(order->Exch, "HKFE");
        EXPECT_DOUBLE_EQ(double(order->Price), 20000);
        // The reverse keeps side and quantity and changes only close to open: after selling 3 to
        // close a long, it sells 3 more to open a short.
        const auto reverse = TPositionCloseOrders::ReverseOf(*order);
        EXPECT_EQ(reverse->OpenClose, 1);
        EXPECT_EQ(reverse->Quantity, order->Quantity);
        EXPECT_EQ(reverse->Side, order->Side);
    }
    // Without an account record a net row has nothing to close.
    TPositionCloseOrders::TRow net;
    net.Account = "ACC1";
    net.Position = &position;
    // An order still comes back here, with quantity 0, whereas the empty row below yields no order
    // at all, so callers must check for null.
    EXPECT_EQ(TPositionCloseOrders::CloseOrderOfRow(net, &store)->Quantity, 0);
    EXPECT_FALSE(TPositionCloseOrders::CloseOrderOfRow(TPositionCloseOrders::TRow{}, &store));
}

TEST(PositionCloseOrders, ProductsAndAccountsThatClose)
{
    Market market;
    market.Standard();
    market.Item("HSIOP", {{22, "3"}});
    // Same field as HSIOP but with text that is not a number, which must not pass as closable.
    market.Item("ODD", {{22, "two"}});
    EXPECT_TRUE(TPositionCloseOrders::IsClosableProduct(market.manager.symbolOf("HSIZ6")));
    EXPECT_TRUE(TPositionCloseOrders::IsClosableProduct(market.manager.symbolOf("HSIOP")));
    EXPECT_FALSE(TPositionCloseOrders::IsClosableProduct(market.manager.symbolOf("00005")));
    EXPECT_FALSE(TPositionCloseOrders::IsClosableProduct(market.manager.symbolOf("ODD")));
    EXPECT_FALSE(TPositionCloseOrders::IsClosableProduct(nullptr));
    TAccount account;
    for (const int type : {0, 1, 2, 4, 5, 6, 7, 9}) {
        account.AcctType = type;
        EXPECT_FALSE(TPositionCloseOrders::IsMemberAccount(&account)) << type;
    }
    for (const int type : {3, 8}) {
        account.AcctType = type;
        EXPECT_TRUE(TPositionCloseOrders::IsMemberAccount(&account)) << type;
    }
    EXPECT_FALSE(TPositionCloseOrders::IsMemberAccount(nullptr));
    // The code must match exactly: lower case, longer or empty codes give 0.
    for (const auto &[code, expected] : {std::pair{"A", 2}, {"S", 1}, {"G", 3}, {"", 0}, {"a", 0}, {"AS", 0}})
        EXPECT_EQ(TPositionCloseOrders::PrincipalOfCode(code), expected) << code;
}

} // namespace

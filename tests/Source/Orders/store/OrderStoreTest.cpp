// The order store's merges: pushed lines in, the store's state and the fires
// of every layer, in order, out.
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Orders/store/StoreWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>

using namespace storetest;

namespace {

// The variable exists so that the registration runs during static initialization, before the tests
// start. GoogleTest takes ownership of the environment, so nothing here may delete it.
const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=D\n"));

// Feed returns the fires of that one line in order, and "last:O1/nil" gives the record and then
// the state before it, nil for a new order. The three base-class accessors must all lead to this
// same store.
TEST(OrderStore, NewOrderFiresLastStatePlainThenNewOrder)
{
    Store s;
    EXPECT_EQ(s.Feed(OrderLine("O1", "alice")), (QStringList{"last:O1/nil", "plain:O1", "NEWORDER:O1"}));
    TtolvOrder *o = s.Order("O1");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->ChangeMark);
    EXPECT_EQ(s.store.getOrderCount(), 1);
    EXPECT_EQ(s.store.getOrderByIndex(0), o);
    EXPECT_EQ(TTOLVOrderBaseList::GetInstance(), &s.store);
    EXPECT_EQ(TExchOrderLookup::GetInstance(), &s.store);
    EXPECT_EQ(TOrderListLink::GetInstance(), &s.store);
}

// The inner scope ends the store's life before the checks. Each accessor must then give null, or
// later code would reach a destroyed store.
TEST(OrderStore, InstallationEndsWithTheStore)
{
    {
        Store s;
        ASSERT_EQ(TTOLVOrderList::getInstance(), &s.store);
    }
    EXPECT_EQ(TTOLVOrderBaseList::GetInstance(), nullptr);
    EXPECT_EQ(TTOLVOrderList::getInstance(), nullptr);
    EXPECT_EQ(TExchOrderLookup::GetInstance(), nullptr);
    EXPECT_EQ(TOrderListLink::GetInstance(), nullptr);
}

// Whose orders the client keeps: its user, a member, the runner or the
// passer-on user, nobody else.
TEST(OrderStore, OwnershipByUserRunnerOrPass)
{
    const struct {
        QByteArray line;
        bool kept;
    } cases[] = {
        {OrderLine("U1", "alice"), true},
        {OrderLine("M1", "carol"), true},
        {OrderLine("R1", "zed", "418|bob|"), true},
        {OrderLine("P1", "zed", "487|PASS=carol|"), true},
        {OrderLine("N1", "zed", "418|yan|487|PASS=ann|"), false},
        {"image|ORD_alice|13|alice|4|5|", false}, // no order number
    };
    Store s;
    testsupport::LogCapture log;
    // A dropped line fires nothing, so an empty list of fires stands for "not kept". The count
    // below confirms it: four of the six rows are stored.
    for (const auto &c : cases) {
        const QStringList fired = s.Feed(c.line);
        EXPECT_EQ(!fired.isEmpty(), c.kept) << c.line.constData();
    }
    EXPECT_EQ(s.store.getOrderCount(), 4);
    EXPECT_EQ(log.Count("Cannot find"), 0) << "a dropped update logs nothing";
}

// The first letter is matched in either case, as "gold" and "Group" show, while an empty type
// drops nothing. T2 is the control: its tag 456 holds another value, so it stays and the count is
// 1 rather than 0. Each row needs its own store because the settings are given at construction.
TEST(OrderStore, TemplateOrdersDroppedWhenTheCustomerTypeStartsWithG)
{
    const struct {
        const char *customerType;
        bool dropped;
    } cases[] = {{"gold", true}, {"Group", true}, {"Y", false}, {"", false}};
    for (const auto &c : cases) {
        Store s({{"CustomerType", c.customerType}});
        s.Feed(OrderLine("T1", "alice", "456|Template|"));
        s.Feed(OrderLine("T2", "alice", "456|W1|"));
        EXPECT_EQ(s.store.getOrderCount(), c.dropped ? 1 : 2) << c.customerType;
    }
}

// The test clears ChangeMark by hand to see whether the store sets it again. An identical line
// leaves it false, and a new quantity of 2000 sets it. Listeners fire both times, so they can't
// take a fire as proof of a change. NEWORDER does not come again, since the number is already
// known.
TEST(OrderStore, RepeatedUpdateKeepsTheChangeMarkYetFires)
{
    Store s;
    s.Feed(OrderLine("O1", "alice"));
    TtolvOrder *o = s.Order("O1");
    o->ChangeMark = false;
    EXPECT_EQ(s.Feed(OrderLine("O1", "alice")), (QStringList{"last:O1/O1", "plain:O1"}));
    EXPECT_FALSE(o->ChangeMark);
    EXPECT_EQ(s.Feed(OrderLine("O1", "alice", "4|2000|")), (QStringList{"last:O1/O1", "plain:O1"}));
    EXPECT_TRUE(o->ChangeMark);
    EXPECT_EQ(s.Order("O1"), o) << "one object per number";
}

// The listener is registered after the first line on purpose: a new order has nil as its state
// before, and the callback dereferences `original` unchecked. The 1000 is the quantity OrderLine
// gives when the test names none.
TEST(OrderStore, OriginalHoldsThePreviousState)
{
    Store s;
    s.Feed(OrderLine("O1", "alice"));
    QStringList seen;
    s.store.RegisterLastCallback(&seen, [&seen](TPublishedRecord *data, TPublishedRecord *original, void *) {
        seen << QString::number(static_cast<TtolvOrder *>(data)->Quantity) + "<-"
                    + QString::number(dynamic_cast<TtolvOrder *>(original)->Quantity);
    });
    s.Feed(OrderLine("O1", "alice", "4|3000|"));
    EXPECT_EQ(seen, QStringList{"3000<-1000"});
    // The callback holds a reference to `seen`, which is destroyed before the store, so it is
    // taken out here.
    s.store.RemoveLastCallback(&seen);
}

// TRANSFERTRADER comes after the usual two fires and depends on the old and new DLR values. d1 to
// d2 fires it; d2 to D2 does not, because letter case is ignored.
TEST(OrderStore, DealerChangeFiresTransferTrader)
{
    Store s;
    s.Feed(OrderLine("O1", "alice", "487|DLR=d1|"));
    EXPECT_EQ(s.Feed(OrderLine("O1", "alice", "487|DLR=d2|")),
              (QStringList{"last:O1/O1", "plain:O1", "TRANSFERTRADER:O1"}));
    // Same dealer in other letters, two trader groups, or requests off: no
    // transfer.
    EXPECT_EQ(s.Feed(OrderLine("O1", "alice", "487|DLR=D2|")), (QStringList{"last:O1/O1", "plain:O1"}));
    // Only moves the order to a trader group, so that the next line goes from group to group. Its
    // own fires are not checked.
    s.Feed(OrderLine("O1", "alice", "487|DLR=[g1]|"));
    EXPECT_EQ(s.Feed(OrderLine("O1", "alice", "487|DLR=[g2]|")), (QStringList{"last:O1/O1", "plain:O1"}));
    s.Feed(OrderLine("O2", "alice"));
    EXPECT_EQ(s.Feed(OrderLine("O2", "alice", "487|DLR=Alice|")),
              (QStringList{"last:O2/O2", "plain:O2", "TRANSFERTRADER:O2"}))
        << "a dealer set to the user's own id";
    s.store.OrderRequests = false;
    EXPECT_EQ(s.Feed(OrderLine("O1", "alice", "487|DLR=d9|")), (QStringList{"last:O1/O1", "plain:O1"}));
}

// Stands in for the request-order list. It knows one group, "[desk]", whose comma-separated
// members include alice, and clears `members` for any other.
struct FakeRequests : TTOLVReqOrderBaseList {
    void GetTraderGroupMembers(const QString &group, QString &members) override
    {
        members = group == "[desk]" ? QStringLiteral("bob,alice") : QString();
    }
};

// The first line sets 489 to 262144 with a group as dealer. The second clears it, with "schange"
// in 187 and alice in 463. TAKEOWNER must come before the last-state and plain fires, unlike
// TRANSFERTRADER, which follows them.
TEST(OrderStore, DealerTakeoverFiresTakeOwnerWithTheUpdate)
{
    Store s;
    FakeRequests requests;
    TTOLVReqOrderBaseList::SetInstance(&requests);
    s.Feed(OrderLine("O1", "alice", "489|262144|487|DLR=[desk]|"));
    EXPECT_EQ(s.Feed(OrderLine("O1", "alice", "489|0|187|schange|463|alice|487|DLR=[desk]|")),
              (QStringList{"TAKEOWNER:O1", "last:O1/O1", "plain:O1"}));
    // The installed pointer refers to a local object, so it has to be cleared before the test
    // returns. Clearing it here also sets up the second half, where the same two lines on O2 must
    // give no TAKEOWNER.
    TTOLVReqOrderBaseList::SetInstance(nullptr);
    s.Feed(OrderLine("O2", "alice", "489|262144|487|DLR=[desk]|"));
    EXPECT_EQ(s.Feed(OrderLine("O2", "alice", "489|0|187|schange|463|alice|487|DLR=[desk]|")),
              (QStringList{"last:O2/O2", "plain:O2"}))
        << "no request-order list installed";
}

// The child names its parent in tag 455, and the parent is fed first so that it is there to be
// joined. The parent's list holds the stored child itself, not a copy. UPDATEPARENTORDER carries
// the child's number, so a listener has to find the parent from the child.
TEST(OrderStore, ChildWorkOrderJoinsItsParentAndUpdatesIt)
{
    Store s;
    s.Feed(OrderLine("P1", "alice", "489|268435456|"));
    s.Feed(OrderLine("C1", "alice", "489|536870912|455|P1|"));
    ASSERT_NE(s.Order("P1")->GetChildWorkOrderList(), nullptr);
    EXPECT_EQ(s.Order("P1")->GetChildWorkOrderList()->Find("C1"), s.Order("C1"));
    EXPECT_EQ(s.Feed(OrderLine("C1", "alice", "489|536870912|455|P1|5|4|")),
              (QStringList{"last:C1/C1", "plain:C1", "UPDATEPARENTORDER:C1"}));
}

// The three levels arrive bottom up: trade, sub-order, order. Each waits as an orphan until the
// record it names comes in, so the trade orphan count falls to 0 when X1 arrives, while X1 becomes
// an orphan itself. X1 comes with side 1 and O1 with side 0, which makes the takeover of the side
// visible.
TEST(OrderStore, OrphanSubOrderAndTradeAreAdoptedWithTheOrdersSide)
{
    Store s;
    testsupport::LogCapture log;
    EXPECT_EQ(s.Feed(TradeLine("T1", "X1")),
              (QStringList{"ALLTRADE:T1", "lastALLTRADE:T1/nil", "plain:T1"}));
    EXPECT_EQ(s.store.orphanTradeCount(), 1);
    EXPECT_EQ(s.Feed(ExchLine("X1", "O1", "11|1|")),
              (QStringList{"ALLEXCH:X1", "lastALLEXCH:X1/nil", "plain:X1"}));
    EXPECT_EQ(s.store.orphanTradeCount(), 0);
    EXPECT_EQ(s.store.orphanExchOrderCount(), 1);
    EXPECT_TRUE(log.Contains("Cannot find suborder of X1"));
    EXPECT_TRUE(log.Contains("Cannot find order of O1"));
    TexchOrder *x = s.store.getExchOrder("X1");
    ASSERT_NE(x->tradeList(), nullptr);
    EXPECT_EQ(x->tradeList()->Find("T1"), s.store.getTradeByTradeNum("T1"));

    // The order adopts it; its trade sets the execution time (a plain fire
    // of the order) before the order's own fires.
    EXPECT_EQ(s.Feed(OrderLine("O1", "alice", "11|0|")),
              (QStringList{"plain:O1", "last:O1/nil", "plain:O1", "NEWORDER:O1"}));
    TtolvOrder *o = s.Order("O1");
    ASSERT_NE(o->exchOrderList(), nullptr);
    EXPECT_EQ(o->exchOrderList()->Find("X1"), x);
    EXPECT_EQ(x->Side, 0) << "the sub-order takes the order's side";
    EXPECT_EQ(o->ExeTime, "09:31:02");
    EXPECT_EQ(s.store.orphanExchOrderCount(), 0);
}

// Trades that arrive before their sub-order wait for the sub-order they
// name at the time it arrives (an update may name another), and it takes
// them in trade number order.
TEST(OrderStore, OrphanTradesWaitForTheSubOrderTheyName)
{
    Store s;
    for (const auto &[trade, exch] : {std::pair<QByteArray, QByteArray>{"T3", "X1"},
                                      {"T1", "X1"},
                                      {"T2", "X2"},
                                      {"T4", "X1"},
                                      {"T4", "X2"}, // the update names another sub-order
                                      {"T5", "X9"}})
        s.Feed(TradeLine(trade, exch));
    // Six lines give five orphans, because T4 was sent twice and is held once, under the sub-order
    // it named last.
    ASSERT_EQ(s.store.orphanTradeCount(), 5);
    // Gives an empty list both for an unknown sub-order and for one without a trade list, so the
    // checks below needn't tell them apart.
    auto trades = [&s](const QString &exchNo) {
        QStringList numbers;
        if (const TexchOrder *x = s.store.getExchOrder(exchNo); x && x->tradeList())
            for (int i = 0; i < x->tradeList()->Count(); ++i)
                numbers << x->tradeList()->Name(i);
        return numbers;
    };
    // X1 takes T1 and T3 and leaves three. X2 then takes T2 and T4, which leaves only T5, waiting
    // for X9.
    s.Feed(ExchLine("X1", "O1"));
    EXPECT_EQ(trades("X1"), (QStringList{"T1", "T3"}));
    EXPECT_EQ(s.store.orphanTradeCount(), 3);
    s.Feed(ExchLine("X2", "O1"));
    EXPECT_EQ(trades("X2"), (QStringList{"T2", "T4"}));
    EXPECT_EQ(s.store.orphanTradeCount(), 1);
    s.Feed(ExchLine("X1", "O1"));
    EXPECT_EQ(trades("X1"), (QStringList{"T1", "T3"})) << "a known sub-order takes nothing again";

    // Freed with the store: a sub-order of that number later finds none.
    s.store.clearOrders();
    s.Feed(ExchLine("X9", "O1"));
    EXPECT_TRUE(trades("X9").isEmpty());
    EXPECT_EQ(s.store.orphanTradeCount(), 0);
}

// The fOrd value names the order that X1 leaves. The same sub-order object is unlinked from A and
// linked to B, so pointers to it stay valid. The store also keeps a separate copy of T1 with a
// fill of 0 among the moved trades, while the live trade keeps its 200.
TEST(OrderStore, SubOrderMovedFromOneOrderToAnother)
{
    Store s;
    s.Feed(OrderLine("A", "alice"));
    s.Feed(OrderLine("B", "alice"));
    s.Feed(ExchLine("X1", "A"));
    s.Feed(TradeLine("T1", "X1"));
    TexchOrder *x = s.store.getExchOrder("X1");
    const QStringList fired = s.Feed(ExchLine("X1", "B", "487|fOrd=A|"));
    EXPECT_TRUE(fired.contains("plain:T1")) << fired.join(' ').toStdString();
    EXPECT_EQ(s.store.getExchOrder("X1"), x);
    EXPECT_EQ(s.Order("A")->exchOrderList()->Find("X1"), nullptr);
    EXPECT_EQ(s.Order("B")->exchOrderList()->Find("X1"), x);
    ASSERT_EQ(s.store.movedTrades().Count(), 1);
    const TtolvTrade *copy = s.store.movedTrades().GetItem("T1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->FillQty, 0);
    EXPECT_NE(copy, s.store.getTradeByTradeNum("T1"));
    EXPECT_EQ(s.store.getTradeByTradeNum("T1")->FillQty, 200);
}

// Called directly rather than through Feed because the return value matters: null means that
// nothing was stored. The trade is still announced on two channels, so a listener there must not
// expect to find it in the store.
TEST(OrderStore, ManualTradeOfAnotherUserIsAnnouncedNotStored)
{
    Store s;
    EXPECT_EQ(s.store.ProcessTradeReceived(TtolvTrade::CreateFromCommand(QByteArray("image|8|M1|7|XZ|13|zed|43|1|"))),
              nullptr);
    EXPECT_EQ(s.rec.Take(), (QStringList{"ALLTRADE:M1", "CID_ManualTrade:M1"}));
    EXPECT_EQ(s.store.getTradeCount(), 0);
}

// In mode 1 another user's sub-order leaves its order number OZ in the missing list, and the trade
// leaves its sub-order number XY. In mode 0 neither is noted. The list pointers are tested first
// because a list may not exist. The records themselves are not stored in either mode.
TEST(OrderStore, OtherUsersRecordedForRecoveryOnlyInReceiveOrderMode1)
{
    for (const char *mode : {"1", "0"}) {
        Store s({{"ReceiveOrderMode", mode}});
        s.store.ProcessExchOrderReceived(TexchOrder::CreateFromCommand(QByteArray("image|7|XZ|6|OZ|13|zed|")));
        s.store.ProcessTradeReceived(TtolvTrade::CreateFromCommand(QByteArray("image|8|TZ|7|XY|13|zed|")));
        const bool on = QByteArray(mode) == "1";
        EXPECT_EQ(s.store.missingOrders() && s.store.missingOrders()->GetItem("OZ"), on);
        EXPECT_EQ(s.store.missingExchOrders() && s.store.missingExchOrders()->GetItem("XY"), on);
        EXPECT_EQ(s.store.getExchOrderCount(), 0);
    }
}

// The first company trade, C0, only opens the gate: it is neither counted nor announced. After
// that each new number adds to the order's tally once, so the repeated C1 must not bring the total
// to 1300. C1 and C2 give 300 + 700 = 1000, and the average is weighted by quantity: (300 * 10 +
// 700 * 20) / 1000 = 17.
TEST(OrderStore, CompanyTradeGateAndTally)
{
    Store s;
    testsupport::LogCapture log;
    s.Feed(OrderLine("O1", "alice", "34|100|"));
    s.Feed(ExchLine("X1", "O1"));
    EXPECT_EQ(s.Feed("image|CMPTRD_SEHK_alice|8|C0|7|X1|4|300|3|10|"), QStringList{});
    EXPECT_TRUE(log.Contains("Company trade C0 opens the company-trade gate"));
    EXPECT_EQ(s.store.getCMPTradeCount(), 0);
    EXPECT_EQ(s.Feed("image|CMPTRD_SEHK_alice|8|C1|7|X1|4|300|3|10|"), QStringList{"CMPTRADE:O1"});
    EXPECT_EQ(s.Feed("image|CMPTRD_SEHK_alice|8|C1|7|X1|4|300|3|10|"), QStringList{}) << "once per number";
    EXPECT_EQ(s.Feed("image|CMPTRD_SEHK_alice|8|C2|7|X1|4|700|3|20|"), QStringList{"CMPTRADE:O1"});
    TtolvOrder *o = s.Order("O1");
    EXPECT_EQ(o->CMPTradeQty, 1000);
    EXPECT_DOUBLE_EQ(o->CMPTradeAvgPrice, 17.0);
    EXPECT_EQ(o->CMPTradeStatus, 3);
    TElHashList<TtolvOrder> shown;
    s.store.getDisplayCMPOrders(&shown);
    ASSERT_EQ(shown.Count(), 1);
    EXPECT_EQ(shown.GetByIndex(0), o);
    // An order update carries no tally and keeps the store's.
    s.Feed(OrderLine("O1", "alice", "34|100|"));
    EXPECT_EQ(o->CMPTradeQty, 1000);
}

// Lookups by number log a miss and return null, and an index outside the table, such as 0 in an
// empty one or -1, returns null too. Callers have to check the result.
TEST(OrderStore, UnknownNumbersAreLoggedAndGiveNothing)
{
    Store s;
    testsupport::LogCapture log;
    EXPECT_EQ(s.store.getOrderByOrderNum("Z9"), nullptr);
    EXPECT_EQ(s.store.getExchOrder("X9"), nullptr);
    EXPECT_EQ(s.store.getTradeByTradeNum("T9"), nullptr);
    EXPECT_EQ(log.Lines().filter("Cannot find order of Z9").size(), 1);
    EXPECT_TRUE(log.Contains("Cannot find suborder of X9"));
    EXPECT_TRUE(log.Contains("Cannot find trade of T9"));
    EXPECT_EQ(s.store.getOrderByIndex(0), nullptr);
    EXPECT_EQ(s.store.getTradeByIndex(-1), nullptr);
    EXPECT_EQ(s.store.getMFTSReqCount(), 0);
}

// An index is a place in number order, not in order of arrival: index 0 is "30" after the first
// line and "10" after the second. An index kept across an insert may therefore point to another
// order. The numbers here have equal length, so the test doesn't settle how "9" and "10" would
// sort.
TEST(OrderStore, TablesReadInNumberOrder)
{
    Store s;
    for (const char *no : {"30", "10", "20"})
        s.Feed(OrderLine(no, "alice"));
    QStringList order;
    for (int i = 0; i < s.store.getOrderCount(); ++i)
        order << s.store.getOrderByIndex(i)->TolvOrderNo;
    EXPECT_EQ(order, (QStringList{"10", "20", "30"}));
}

// Mode 1 is needed so that the list of missing sub-orders exists. The lines fill each table: a
// linked pair, a sub-order whose order OX is unknown, a trade whose sub-order XX is unknown, and
// another user's trade.
TEST(OrderStore, ClearOrdersFreesEverythingAndTheOrphanLists)
{
    Store s({{"ReceiveOrderMode", "1"}});
    s.Feed(OrderLine("O1", "alice"));
    s.Feed(ExchLine("X1", "O1"));
    s.Feed(ExchLine("X2", "OX"));
    s.Feed(TradeLine("T1", "XX"));
    s.store.ProcessTradeReceived(TtolvTrade::CreateFromCommand(QByteArray("image|8|TZ|7|XY|13|zed|")));
    ASSERT_EQ(s.store.orphanExchOrderCount(), 1);
    ASSERT_EQ(s.store.orphanTradeCount(), 1);
    s.store.clearOrders();
    EXPECT_EQ(s.store.getOrderCount() + s.store.getExchOrderCount() + s.store.getTradeCount(), 0);
    EXPECT_EQ(s.store.orphanExchOrderCount(), 0);
    EXPECT_EQ(s.store.orphanTradeCount(), 0);
    // The list is emptied but still there after the clear, as the dereference relies on.
    EXPECT_EQ(s.store.missingExchOrders()->Count(), 0);
    // A sub-order of the freed order arrives again: a new orphan, no stale one.
    s.Feed(ExchLine("X2", "OX"));
    EXPECT_EQ(s.store.orphanExchOrderCount(), 1);
}

// The probe carries only a number, which the store uses to find its own order. The trade has the
// same number, O1, but no trade of that number is stored, so nothing fires: the record's class
// decides which table is searched.
TEST(OrderStore, OrderUpdateFiresTheStoredOrder)
{
    Store s;
    s.Feed(OrderLine("O1", "alice"));
    const auto probe = TtolvOrder::CreateFromCommand(QByteArray("image|6|O1|"));
    s.store.orderUpdate(probe.get());
    EXPECT_EQ(s.rec.Take(), QStringList{"plain:O1"});
    const auto trade = TtolvTrade::CreateFromCommand(QByteArray("image|8|O1|"));
    s.store.orderUpdate(trade.get());
    EXPECT_TRUE(s.rec.Take().isEmpty());
}

// Each load takes over the record by move, so only the returned pointer may be used afterwards.
// The order is loaded first, and the sub-order that names L1 is then linked to it without a line
// being fed.
TEST(OrderStore, LoadersFactoriesAndSinks)
{
    Store s;
    auto order = TTOLVOrderList::createOrder();
    order->TolvOrderNo = "L1";
    TtolvOrder *stored = s.store.loadOrder(std::move(order));
    EXPECT_EQ(s.store.getOrderByOrderNum("L1"), stored);
    auto exch = TTOLVOrderList::createExchOrder();
    exch->OrderNo = "LX";
    exch->TolvOrderNo = "L1";
    EXPECT_EQ(s.store.loadExchOrder(std::move(exch))->OrderNo, "LX");
    EXPECT_EQ(stored->exchOrderList()->Count(), 1);
    EXPECT_TRUE(s.rec.Take().isEmpty()) << "loading fires nothing";
}

} // namespace

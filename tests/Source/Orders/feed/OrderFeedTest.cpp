// The order store's DB-Mode feed and its database recovery, against the
// broker simulator's order server and order data feed and the order
// database fixture.
#include "tests/Source/Orders/feed/FeedWorld.h"

#include "Source/Core/Records/TRecordList.h"

namespace {

using feedtest::FeedWorld;

const QList<QByteArray> kBaseTopics = {"ORD_alice", "ORD_bob", "ORD_carol", "EXCHANGE", "SUBORDER_HKEX", "TRADE_HKEX"};

// An order sent to the order server comes back through the feed as an
// order, its sub-order and, once filled, its trade, linked in the store.
TEST_F(FeedWorld, AddThroughTheOrderServerComesBackLinked)
{
    MakeStore();
    Subscribe(kBaseTopics);
    ASSERT_TRUE(sender->HandleSendMessage("add|13|alice|10|AC1|0|700|11|0|4|1000|3|45.5|", "", false, 1));
    EXPECT_TRUE(log.Contains("->ORD|add|13|alice|10|AC1|0|700|11|0|4|1000|3|45.5|"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().getExchOrderCount() == 1 && store().getOrderCount() == 1; }));
    TtolvOrder *order = store().getOrderByOrderNum("SIM000001");
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->Status, 1);

    const brokersim::SimResult run = sim.RunText("book partfill {order} 400\n");
    ASSERT_TRUE(run.ok) << run.failure.toStdString();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().getTradeCount() == 1 && order->Status == 2; }));
    TtolvTrade *trade = store().getTradeByTradeNum("TRD000001");
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->ExchNo, "SUB000001");
    TexchOrder *exchOrder = store().getExchOrder("SUB000001");
    ASSERT_NE(exchOrder, nullptr);
    ASSERT_NE(order->exchOrderList(), nullptr);
    EXPECT_EQ(order->exchOrderList()->Find("SUB000001"), exchOrder);
    ASSERT_NE(exchOrder->tradeList(), nullptr);
    EXPECT_EQ(exchOrder->tradeList()->Find("TRD000001"), trade);
    // Each item is logged with its text (the row's number, then its pairs).
    EXPECT_FALSE(log.Matching("DDS>|1|").filter("|6|SIM000001|").isEmpty());
    EXPECT_FALSE(log.Matching("DDS>|SUBORDER_HKEX|").filter("|7|SUB000001|").isEmpty());
    EXPECT_FALSE(log.Matching("DDS>|TRADE_HKEX|").filter("|8|TRD000001|").isEmpty());
}

// The first sub-order or trade item reloads sub-orders and trades from the
// database once, and the reload is announced once.
TEST_F(FeedWorld, FirstFeedItemReloadsOnce)
{
    // What was written before the client subscribed.
    sim.Book().Add("add|13|alice|10|AC1|0|700|11|0|4|1000|3|45.5|");
    sim.Book().Fill("SIM000001", 300);
    QString error;
    ASSERT_TRUE(sim.Book().WriteTo(tdb.Database(), &error)) << error.toStdString();
    storetest::Store &s = MakeStore();
    EXPECT_FALSE(store().Reloaded);
    Subscribe(kBaseTopics);
    s.rec.seen.clear();
    sim.Book().Add("add|13|alice|10|AC1|0|5|11|1|4|200|3|9.1|");
    sim.Book().Fill("SIM000002");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().getTradeCount() == 2 && store().getExchOrderCount() == 2; }));
    EXPECT_TRUE(store().Reloaded);
    EXPECT_EQ(s.rec.seen.count("CID_Reload:nil"), 1);
    // The reloaded trade found its sub-order.
    ASSERT_NE(store().getTradeByTradeNum("TRD000001"), nullptr);
    EXPECT_EQ(store().getTradeByTradeNum("TRD000001")->ExchNo, "SUB000001");
    EXPECT_FALSE(store().Loading);
}

TEST_F(FeedWorld, RepeatedExchangeListSubscribesOnlyTheNewCode)
{
    MakeStore();
    Subscribe(kBaseTopics);
    sim.Book().SetExchanges({"HKEX", "SHFE"});
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        return sim.OrderFeed("ORDDDS")->Topics().contains("TRADE_SHFE");
    }));
    testsupport::Pump(50);
    EXPECT_EQ(store().exchangeList(), (QStringList{"HKEX", "SHFE"}));
    for (const QByteArray &head : {QByteArray("open|SUBORDER_HKEX|"), QByteArray("open|TRADE_HKEX|"),
                                   QByteArray("open|SUBORDER_SHFE|"), QByteArray("open|TRADE_SHFE|")})
        EXPECT_EQ(FeedRequests(head), 1) << head.constData();
}

// Company trades are opened per exchange and user only with
// "SubscribeCMPTrade" on; stores made one after the other on one feed.
TEST_F(FeedWorld, CompanyTradesOnlyWhenAsked)
{
    struct Case {
        QString setting;
        int opened; // "CMPTRD_" requests the feed has seen after this store
    } cases[] = {{"N", 0}, {"", 0}, {"Y", 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        MakeStore({{"SubscribeCMPTrade", c.setting}});
        Subscribe(kBaseTopics);
        if (c.opened) {
            EXPECT_TRUE(testsupport::WaitUntil([&] { return FeedRequests("open|CMPTRD_") >= c.opened; }));
        }
        testsupport::Pump(50);
        EXPECT_EQ(FeedRequests("open|CMPTRD_"), c.opened);
        world.reset();
    }
    for (const char *user : {"alice", "bob", "carol"})
        EXPECT_EQ(FeedRequests("open|CMPTRD_HKEX_" + QByteArray(user) + '|'), 1) << user;
}

// The feed sends a fill's trade ahead of its order and sub-order. When the
// client has never seen that sub-order (the order was placed before it
// subscribed and is not in the database yet), the trade waits for it, its
// miss logged once, and joins it, and so its order, when the sub-order
// comes; the order then tells its listeners, so a view shows the fill.
TEST_F(FeedWorld, ATradeAheadOfAnUnseenSubOrderWaitsAndJoinsIt)
{
    sim.Book().Add("add|13|alice|10|AC1|0|700|11|0|4|1000|3|45.5|");
    storetest::Store &s = MakeStore();
    Subscribe(kBaseTopics);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().getOrderCount() == 1; }));
    EXPECT_EQ(store().getExchOrderCount(), 0);
    s.rec.seen.clear();

    ASSERT_TRUE(sim.Book().Fill("SIM000001", 400));
    TtolvOrder *order = store().getOrderByOrderNum("SIM000001");
    ASSERT_NE(order, nullptr);
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return store().getTradeCount() == 1 && store().getExchOrderCount() == 1 && order->Status == 2; }));
    EXPECT_EQ(store().orphanTradeCount(), 0);
    TexchOrder *exchOrder = store().getExchOrder("SUB000001");
    ASSERT_NE(exchOrder, nullptr);
    ASSERT_NE(order->exchOrderList(), nullptr);
    EXPECT_EQ(order->exchOrderList()->Find("SUB000001"), exchOrder);
    ASSERT_NE(exchOrder->tradeList(), nullptr);
    TtolvTrade *trade = exchOrder->tradeList()->Find("TRD000001");
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->FillQty, 400);
    EXPECT_EQ(exchOrder->FillQty, 400);
    EXPECT_EQ(log.Count("Cannot find suborder of SUB000001"), 1);
    // The trade came first; the order's own update and the sub-order it
    // waited for follow it.
    const QStringList seen = s.rec.seen;
    const qsizetype trade_ = seen.indexOf("plain:TRD000001"), sub = seen.indexOf("plain:SUB000001"),
                    own = seen.lastIndexOf("plain:SIM000001");
    EXPECT_TRUE(trade_ >= 0 && trade_ < sub && trade_ < own) << seen.join(' ').toStdString();

    // The next fill finds its sub-order at once.
    ASSERT_TRUE(sim.Book().Fill("SIM000001", 100));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().getTradeCount() == 2 && exchOrder->FillQty == 500; }));
    EXPECT_NE(exchOrder->tradeList()->Find("TRD000002"), nullptr);
    EXPECT_EQ(log.Count("Cannot find suborder of"), 1);
}

// A trade of a sub-order nobody here owns is remembered by its sub-order
// number; when that sub-order enters the store as the client's, its trades
// are read from the database.
TEST_F(FeedWorld, MissingTradesAreLoadedWhenTheirSubOrderArrives)
{
    MakeStore({{"ReceiveOrderMode", "1"}});
    Subscribe(kBaseTopics);
    testsupport::LineServer &feed = *sim.Service("ORDDDS");
    // The first item's reload finds an empty database.
    feed.Send("image|SUBORDER_HKEX|7|X0|6|N0|13|zed|0|5|10|AC9|4|1|3|1|5|1|20|HKEX|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().Reloaded; }));

    feed.Send("image|TRADE_HKEX|8|T9|7|S9|13|zed|0|700|10|AC1|4|200|3|45.5|5|3|33|09:31:02|20|HKEX|");
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        return store().missingExchOrders() && store().missingExchOrders()->GetItem("S9");
    }));
    EXPECT_EQ(store().getTradeCount(), 0);
    ASSERT_TRUE(tdb.Exec("insert into Trans_File (Exch_No, Tran_No, Account, Symbol, Quantity, Trans_Price, user_no, "
                         "Order_Type, Hedge, Origin, Trade_Type, exchange, DateTime_Created, Status) values ('S9', "
                         "'T9', 'AC1', '700', 200, 45.5, 'alice', 0, 0, 1, 0, 'HKEX', '2026-12-01 09:31:02', "
                         "'Complete')"))
        << tdb.Error().toStdString();

    feed.Send("image|#ORD_alice_7|6|N9|13|alice|0|700|10|AC1|11|0|4|1000|3|45.5|5|1|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().getOrderCount() == 1; }));
    feed.Send("image|SUBORDER_HKEX|7|S9|6|N9|13|alice|0|700|10|AC1|4|1000|3|45.5|5|2|20|HKEX|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().getTradeCount() == 1; }));
    EXPECT_EQ(log.Count("Load miss trade by subOrder[S9]from DB."), 1);
    EXPECT_EQ(store().getTradeByTradeNum("T9")->ExchNo, "S9");
    ASSERT_NE(store().getExchOrder("S9")->tradeList(), nullptr);
    EXPECT_NE(store().getExchOrder("S9")->tradeList()->Find("T9"), nullptr);
    EXPECT_EQ(store().missingExchOrders()->GetItem("S9"), nullptr);
}

// Sub-orders that came for nobody here are remembered by their order
// number and read from the database once the order is the client's.
TEST_F(FeedWorld, MissingSubOrdersAreLoadedWhenTheirOrderArrives)
{
    MakeStore({{"ReceiveOrderMode", "1"}});
    Subscribe(kBaseTopics);
    testsupport::LineServer &feed = *sim.Service("ORDDDS");
    feed.Send("image|SUBORDER_HKEX|7|S5|6|N5|13|zed|0|700|10|AC1|4|1000|3|45.5|5|1|20|HKEX|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().missingOrders() && store().missingOrders()->GetItem("N5"); }));
    ASSERT_TRUE(tdb.Exec("insert into TOLVTrade_File (Order_No, Account, Order_Type, Symbol, Quantity, Limit_Price, "
                         "User_No, Hedge, Origin, DateTime_Modified, DateTime_Created, Status) values ('N5', 'AC1', 0, "
                         "'700', 1000, 45.5, 'alice', 0, 1, '2026-12-01 09:31:05', '2026-12-01 09:30:00', 'Pending')"))
        << tdb.Error().toStdString();
    ASSERT_TRUE(tdb.Exec("insert into Exch_File (Order_No, Exch_No, Account, Symbol, Quantity, Price, user_no, Hedge, "
                         "Origin, DateTime_Modified, DateTime_Created, Exchange, Status) values ('N5', 'S5', 'AC1', "
                         "'700', 1000, 45.5, 'alice', 0, 1, '2026-12-01 09:31:05', '2026-12-01 09:30:00', 'HKEX', "
                         "'Pending')"))
        << tdb.Error().toStdString();
    feed.Send("image|#ORD_alice_1|6|N5|13|alice|0|700|10|AC1|11|0|4|1000|3|45.5|5|1|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().getExchOrderCount() == 1; }));
    EXPECT_EQ(log.Count("Load miss subOrder by order[N5]from DB."), 1);
    ASSERT_NE(store().getOrderByOrderNum("N5")->exchOrderList(), nullptr);
    EXPECT_NE(store().getOrderByOrderNum("N5")->exchOrderList()->Find("S5"), nullptr);
}

TEST_F(FeedWorld, RecoverFromDatabaseWithAndWithoutSafeOrderMode)
{
    sim.Book().Add("add|13|alice|10|AC1|0|700|11|0|4|1000|3|45.5|");
    sim.Book().Fill("SIM000001", 400);
    sim.Book().Add("add|13|zed|10|AC9|0|5|11|1|4|100|3|9|");
    QString error;
    ASSERT_TRUE(sim.Book().WriteTo(tdb.Database(), &error)) << error.toStdString();
    struct Case {
        QString safe;
        int orders, exchOrders, trades;
    } cases[] = {{"N", 0, 0, 0}, {"", 0, 0, 0}, {"Y", 1, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.safe.toStdString());
        storetest::Store &s = MakeStore({{"SafeOrderMode", c.safe}});
        // Something already held is cleared in either case.
        s.store.ProcessTOLVOrderReceived(
            TtolvOrder::CreateFromCommand(QByteArray("1|6|OLD1|13|alice|0|5|10|AC1|4|100|3|1|5|1|")));
        ASSERT_EQ(store().getOrderCount(), 1);
        store().recoverFromDB();
        EXPECT_FALSE(store().Loading);
        EXPECT_EQ(store().getOrderCount(), c.orders);
        EXPECT_EQ(store().getExchOrderCount(), c.exchOrders);
        EXPECT_EQ(store().getTradeCount(), c.trades);
        if (c.orders) {
            TtolvOrder *order = store().getOrderByOrderNum("SIM000001");
            ASSERT_NE(order, nullptr);
            ASSERT_NE(order->exchOrderList(), nullptr);
            TexchOrder *sub = order->exchOrderList()->Find("SUB000001");
            ASSERT_NE(sub, nullptr);
            ASSERT_NE(sub->tradeList(), nullptr);
            EXPECT_NE(sub->tradeList()->Find("TRD000001"), nullptr);
        }
        world.reset();
    }
}

// reloadTolvOrder runs the orders, sub-orders and trades of the database
// through the pipelines (the listeners see new orders) without touching
// the loading flag.
TEST_F(FeedWorld, ReloadOfOrdersRunsThemThroughThePipelines)
{
    sim.Book().Add("add|13|bob|10|AC1|0|700|11|0|4|1000|3|45.5|");
    sim.Book().Fill("SIM000001", 250);
    QString error;
    ASSERT_TRUE(sim.Book().WriteTo(tdb.Database(), &error)) << error.toStdString();
    storetest::Store &s = MakeStore();
    s.rec.seen.clear();
    store().reloadTolvOrder();
    EXPECT_FALSE(store().Loading);
    EXPECT_EQ(s.rec.seen.count("NEWORDER:SIM000001"), 1);
    TtolvOrder *order = store().getOrderByOrderNum("SIM000001");
    ASSERT_NE(order, nullptr);
    ASSERT_NE(order->exchOrderList(), nullptr);
    TexchOrder *sub = order->exchOrderList()->Find("SUB000001");
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->tradeList(), nullptr);
    EXPECT_NE(sub->tradeList()->Find("TRD000001"), nullptr);
}

// A store that goes takes its handlers back from the feed: later items
// reach nobody.
TEST_F(FeedWorld, StoreThatGoesTakesItsHandlersBack)
{
    MakeStore();
    Subscribe(kBaseTopics);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !store().exchangeList().isEmpty(); }));
    world.reset();
    EXPECT_EQ(manager->FindItem("SUBORDER_HKEX")->CallbackCount(), 0);
    EXPECT_EQ(manager->FindItem("TRADE_HKEX")->CallbackCount(), 0);
    auto *orders = static_cast<TsubListData *>(manager->FindList(manager->ListPrefix + "ORD_alice"));
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->DataCallbackCount(), 0);
    EXPECT_EQ(manager->FindList("EXCHANGE")->CallbackCount(), 0);
    sim.Book().Add("add|13|alice|10|AC1|0|700|11|0|4|1000|3|45.5|");
    sim.Book().Fill("SIM000001");
    testsupport::Pump(100);
}

// Without a feed manager for the instance, the subscription stops and the
// log says which was missing. The login's instance is the one the installed
// line link names: without a link the store finds none, whatever the
// connection manager holds.
TEST_F(FeedWorld, MissingManagerOrInstanceIsLogged)
{
    MakeStore();
    store().SubscribeTOLVOrder(QStringLiteral("I9"));
    EXPECT_EQ(log.Count("Order feed: no feed manager registered under I9_ORDDDS (instance I9)"), 1);
    store().SubscribeTOLVOrder(QString());
    EXPECT_EQ(log.Count("Order feed: no server instance given"), 1);
    TLineLink::SetInstance(nullptr);
    store().SubscribeExchangeOrderTrade();
    EXPECT_EQ(log.Count("Order feed: no server instance serves the login alice (no line link installed); EXCHANGE "
                        "not subscribed"),
              1);
    TServerLineLink::Install();
    TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
    store().SubscribeExchangeOrderTrade();
    EXPECT_EQ(log.Count("Order feed: no server instance serves the login alice; EXCHANGE not subscribed"), 1);
    EXPECT_TRUE(store().exchangeList().isEmpty());
}

} // namespace

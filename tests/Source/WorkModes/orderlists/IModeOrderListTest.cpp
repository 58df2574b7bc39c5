// The i-Mode order list against the simulated trading server: what it keeps
// of the pushed orders, sub-orders and trades, what it fires, and the
// recovery of a master login's sub-accounts.
#include "Source/WorkModes/TiTOLVOrderList.h"
#include "tests/Source/WorkModes/orderlists/OrderListSite.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using orderlisttest::Fires;
using orderlisttest::OrderSite;
using orderlisttest::Settings;
using testsupport::WaitUntil;

struct IModeList : ::testing::Test {
    OrderSite site;
    Fires fires;
    std::unique_ptr<TiTOLVOrderList> list;

    void Make(QHash<QString, QString> settings = {})
    {
        list = std::make_unique<TiTOLVOrderList>(Settings(std::move(settings)), &site.its);
        TTOLVOrderBaseList::SetInstance(list.get());
        TTOLVOrderList::setInstance(list.get());
        list->recoverFromNetwork();
        fires.Watch(*list, {TTOLVOrderBaseList::NewOrderChannel, TTOLVOrderBaseList::AllTradeChannel});
    }
    // Logs in; the list opens the exchanges' topics once the exchange list
    // came.
    void StartAndWaitExchanges()
    {
        // The user's order topic is the client's, not the list's.
        site.its.subscribeOrderByUser("alice");
        ASSERT_TRUE(site.Start());
        ASSERT_TRUE(site.WaitTopic("ORD_alice"));
        ASSERT_TRUE(site.WaitTopic("SUBORDER_HKEX"));
        ASSERT_TRUE(site.WaitTopic("TRADE_HKEX"));
    }
    void TearDown() override
    {
        list.reset();
    }
};

// Which pushed orders the list keeps: the template filter is on.
TEST_F(IModeList, DropsOrdersWithoutNumberAndTemplates)
{
    Make({{"CustomerType", "G"}});
    StartAndWaitExchanges();
    struct Case {
        const char *pairs;
        bool kept;
    };
    const Case cases[] = {
        {"6||13|alice|10|alice|0|700|4|100|5|1|", false},
        {"6|T1|13|alice|10|alice|0|700|4|100|5|1|456|template|", false},
        {"6|T2|13|alice|10|alice|0|700|4|100|5|1|456|WAVE1|", true},
        {"6|T3|13|alice|10|alice|0|5|4|200|5|1|", true},
    };
    for (const Case &c : cases)
        ASSERT_TRUE(site.sim.Push("ORD_alice", c.pairs));
    ASSERT_TRUE(WaitUntil([&] { return list->getOrderCount() == 2; }));
    testsupport::Pump(50);
    for (const Case &c : cases) {
        const QString number = TtolvOrder::CreateFromCommand(QByteArray("x|") + c.pairs)->TolvOrderNo;
        if (!number.isEmpty()) {
            EXPECT_EQ(list->getOrderByOrderNum(number) != nullptr, c.kept) << c.pairs;
        }
    }
    // Each new order: the plain callbacks, then "NEWORDER".
    EXPECT_EQ(fires.seen, (QStringList{"plain:T2", "NEWORDER:T2", "plain:T3", "NEWORDER:T3"}));
}

// A known order is merged and fired again, without "NEWORDER".
TEST_F(IModeList, KnownOrderFiresWithoutNewOrder)
{
    Make();
    StartAndWaitExchanges();
    ASSERT_TRUE(site.sim.Push("ORD_alice", "6|K1|13|alice|10|alice|0|700|4|100|5|1|"));
    ASSERT_TRUE(site.sim.Push("ORD_alice", "6|K1|13|alice|10|alice|0|700|4|100|5|3|34|100|"));
    ASSERT_TRUE(WaitUntil([&] { return fires.seen.size() == 3; }));
    EXPECT_EQ(fires.seen, (QStringList{"plain:K1", "NEWORDER:K1", "plain:K1"}));
    EXPECT_EQ(list->getOrderByOrderNum("K1")->Status, 3);
}

// A sub-order whose order is not stored is kept and waits for it silently;
// one whose order is stored takes its side and fires.
TEST_F(IModeList, SubOrderWithUnknownParentIsStoredAndFiresNothing)
{
    Make();
    StartAndWaitExchanges();
    ASSERT_TRUE(site.sim.Push("SUBORDER_HKEX", "7|S9|6|NOPARENT|13|alice|10|alice|0|700|4|100|5|1|20|HKEX|"));
    ASSERT_TRUE(WaitUntil([&] { return list->getExchOrderCount() == 1; }));
    testsupport::Pump(50);
    EXPECT_TRUE(fires.seen.isEmpty()) << fires.seen.join(' ').toStdString();
    EXPECT_EQ(list->orphanExchOrderCount(), 1);

    ASSERT_TRUE(site.sim.Push("ORD_alice", "6|P1|13|alice|10|alice|0|700|4|100|5|1|11|1|"));
    ASSERT_TRUE(site.sim.Push("SUBORDER_HKEX", "7|S1|6|P1|13|alice|10|alice|0|700|4|100|5|1|11|0|20|HKEX|"));
    ASSERT_TRUE(WaitUntil([&] { return list->getExchOrderCount() == 2; }));
    EXPECT_EQ(fires.seen, (QStringList{"plain:P1", "NEWORDER:P1", "plain:S1"}));
    EXPECT_EQ(list->getExchOrder("S1")->Side, 1);
}

// A trade of another account is not kept but reaches the all-trades
// channel (and is freed after it); the login's own is kept and reaches it
// too.
TEST_F(IModeList, ForeignTradeReachesAllTradesOnly)
{
    Make();
    StartAndWaitExchanges();
    ASSERT_TRUE(site.sim.Push("TRADE_HKEX", "8|X1|7|S1|13|bob|10|bob|0|700|4|100|3|45|5|3|"));
    ASSERT_TRUE(site.sim.Push("TRADE_HKEX", "8|M1|7|S2|13|alice|10|alice|0|700|4|100|3|45|5|3|"));
    ASSERT_TRUE(WaitUntil([&] { return fires.seen.size() == 3; }));
    EXPECT_EQ(fires.seen, (QStringList{"ALLTRADE:X1", "plain:M1", "ALLTRADE:M1"}));
    EXPECT_EQ(list->getTradeCount(), 1);
    EXPECT_NE(list->getTradeByTradeNum("M1"), nullptr);
}

// A master login's sub-accounts: their order and error topics open, and
// their sub-orders and trades are asked for in one query each, at once when
// the exchange list is complete, else with its first row.
TEST(IModeMasterLogin, RecoversSubAccounts)
{
    struct Case {
        const char *name;
        bool exchangesFirst;
    };
    for (const Case c : {Case{"exchange list complete", true}, Case{"exchange list still to come", false}}) {
        SCOPED_TRACE(c.name);
        OrderSite master;
        TRv7ApplicationProfile::GetInstance()->LoginType = 9;
        master.book.Add("ORD|add|13|carol|10|A1|0|700|11|0|4|100|3|45|20|HKEX|");
        master.book.Add("ORD|add|13|dave|10|A2|0|5|11|1|4|200|3|9|20|HKEX|");
        master.book.Add("ORD|add|13|erin|10|B9|0|5|11|1|4|200|3|9|20|HKEX|");
        master.book.Fill("SIM000001");
        master.OwnAccount("alice");
        master.OwnAccount("A1");
        master.OwnAccount("A2");
        TiTOLVOrderList l(Settings({}), &master.its);
        TTOLVOrderBaseList::SetInstance(&l);
        master.its.RegisterChannelizedCallback(
            QStringLiteral("CID_MASTERSUBACCOUNTLOADED"), [&l](void *d, void *c) { l.MasterSubAccountLoaded(d, c); },
            &l);
        if (c.exchangesFirst) {
            ASSERT_TRUE(master.Start());
            ASSERT_TRUE(master.WaitTopic("SUBORDER_HKEX"));
        }
        l.MasterSubAccountLoaded(nullptr, nullptr);
        if (!c.exchangesFirst) {
            EXPECT_EQ(l.PendingRecoveryAccounts(), (QStringList{"A1", "A2"}));
            ASSERT_TRUE(master.Start());
        }
        ASSERT_TRUE(WaitUntil([&] { return master.Queries("LoadAccountTrades") == 1; }));
        testsupport::Pump(50);
        EXPECT_TRUE(l.PendingRecoveryAccounts().isEmpty());
        EXPECT_EQ(orderlisttest::Containing(master.sim.CustomQueries(), "LoadAccountSubOrders"),
                  (QList<QByteArray>{"ITS|customquery|457|LoadAccountSubOrders|10|'A1','A2'|"}));
        EXPECT_EQ(master.Queries("LoadAccountSubOrders"), 1);
        EXPECT_EQ(master.Sent("DDS|list|ORDA_"),
                  (QList<QByteArray>{"DDS|list|ORDA_A1|ORDA_A1|mode|both|", "DDS|list|ORDA_A2|ORDA_A2|mode|both|"}));
        EXPECT_EQ(master.Sent("DDS|open|ERRORD_"),
                  (QList<QByteArray>{"DDS|open|ERRORD_alice|ERRORD_alice|mode|both|",
                                     "DDS|open|ERRORD_A1|ERRORD_A1|mode|both|",
                                     "DDS|open|ERRORD_A2|ERRORD_A2|mode|both|"}));
        // The replies bring the sub-accounts' sub-orders and trade, not B9's.
        ASSERT_TRUE(WaitUntil([&] { return l.getExchOrderCount() == 2 && l.getTradeCount() == 1; }));
        EXPECT_NE(l.getExchOrder("SUB000001"), nullptr);
        EXPECT_NE(l.getExchOrder("SUB000002"), nullptr);
        EXPECT_NE(l.getTradeByTradeNum("TRD000001"), nullptr);
        master.its.RemoveChannelizedCallback(QStringLiteral("CID_MASTERSUBACCOUNTLOADED"), &l);
    }
}

// A record that arrives while the store is calling its listeners (a
// listener's modal box lets lines in) waits until that fire has returned.
TEST_F(IModeList, RecordDuringAFireWaitsForIt)
{
    Make();
    QList<int> countsSeen;
    list->Listen(
        &countsSeen, TStoreKinds::All(), [&](const TOrderStoreChange &change) {
            if (Fires::Number(change.Record()) != "N1")
                return;
            site.its.processITSMessage(nullptr, "image|ORD_alice|6|N2|13|alice|10|alice|0|5|4|100|5|1|");
            site.its.processITSMessage(nullptr, "image|TRADE_HKEX|8|M2|7|S2|13|alice|10|alice|0|5|4|100|3|9|5|3|");
            countsSeen << list->getOrderCount() << list->getTradeCount();
        });
    site.its.processITSMessage(nullptr, "image|ORD_alice|6|N1|13|alice|10|alice|0|700|4|100|5|1|");
    EXPECT_EQ(countsSeen, (QList<int>{1, 0}));
    EXPECT_EQ(fires.seen, (QStringList{"plain:N1", "NEWORDER:N1", "plain:N2", "NEWORDER:N2", "plain:M2",
                                       "ALLTRADE:M2"}));
    EXPECT_EQ(list->getOrderCount(), 2);
    EXPECT_EQ(list->getTradeCount(), 1);
    list->StopListening(&countsSeen);
}

// An order of the book comes back on the user's topic, its sub-order and
// trade on the exchange's, linked in the store.
TEST_F(IModeList, OrderFromTheBookComesBackMerged)
{
    Make();
    StartAndWaitExchanges();
    site.book.Add("ORD|add|13|alice|10|alice|0|700|11|0|4|1000|3|45.5|20|HKEX|");
    site.book.Fill("SIM000001", 400);
    ASSERT_TRUE(WaitUntil([&] { return list->getTradeCount() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return list->getOrderCount() == 1 && list->getOrderByOrderNum("SIM000001")->Status == 2; }));
    const TexchOrder *exchOrder = list->getExchOrder("SUB000001");
    ASSERT_NE(exchOrder, nullptr);
    ASSERT_NE(exchOrder->tradeList(), nullptr);
    EXPECT_NE(exchOrder->tradeList()->Find("TRD000001"), nullptr);
}

// Orders placed over the trading server come back each as its order and
// then its sub-order: the store finds every sub-order's order on arrival,
// none waits as an orphan and the log names no missing order.
TEST_F(IModeList, PlacedOrdersComeBackBeforeTheirSubOrders)
{
    Make();
    StartAndWaitExchanges();
    testsupport::LogCapture log;
    const char *lines[] = {
        "ORD|add|0|700|10|alice|11|0|13|alice|4|1000|3|45.5|20|HKEX|12|1|",
        "ORD|add|0|5|10|alice|11|1|13|alice|4|400|3|0|40|1|20|HKEX|",
        "ORD|add|0|700|10|alice|11|0|13|alice|4|1000|3|45.4|20|HKEX|",
        "ORD|add|0|5|10|alice|11|1|13|alice|4|200|3|0|40|1|20|HKEX|",
    };
    for (const char *line : lines)
        site.its.sendITSMessage(QString::fromLatin1(line), QString(), QString(), 0, QString());
    ASSERT_TRUE(WaitUntil([&] { return list->getExchOrderCount() == 4; }));
    EXPECT_EQ(list->getOrderCount(), 4);
    EXPECT_EQ(list->orphanExchOrderCount(), 0);
    for (int n = 1; n <= 4; ++n) {
        const QString number = QStringLiteral("SIM%1").arg(n, 6, 10, QLatin1Char('0'));
        const TtolvOrder *order = list->getOrderByOrderNum(number);
        ASSERT_NE(order, nullptr) << number.toStdString();
        ASSERT_NE(order->exchOrderList(), nullptr) << number.toStdString();
        EXPECT_NE(order->exchOrderList()->Find(QStringLiteral("SUB%1").arg(n, 6, 10, QLatin1Char('0'))), nullptr)
            << number.toStdString();
    }
    EXPECT_EQ(log.Count("Cannot find"), 0) << log.Lines().join('\n').toStdString();
}

} // namespace

// The simulated trading server's accounts: the account queries and the
// account, simulated-account and cut-loss subscriptions it answers.
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimMonitorDemo.h"
#include "tests/support/brokersim/SimPairs.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include "tests/support/EventLoop.h"

#include <QFile>
#include <QSet>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace brokersim;

namespace {

// A tag of a product item as the demo's price feed publishes it (the
// "item PRCDDS" lines of its site script): the contract sizes and margins a
// trading server of the demo reads.
std::function<QByteArray(const QByteArray &, const QByteArray &)> DemoProducts()
{
    QHash<QByteArray, QByteArray> items;
    QFile file(QStringLiteral(ZORVAL_DEMO_DIR "/site.sim"));
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n')) {
            constexpr QByteArrayView kItem("item PRCDDS ");
            if (!line.startsWith(kItem))
                continue;
            const qsizetype space = line.indexOf(' ', kItem.size());
            if (space > 0)
                items.insert(line.mid(kItem.size(), space - kItem.size()), line.mid(space + 1));
        }
    EXPECT_TRUE(items.contains("HSIZ6")) << "the demo's feed items";
    return [items](const QByteArray &key, const QByteArray &tag) { return PairText(items.value(key), tag); };
}

// The demo site as its script opens it, and its trading server; null, the
// test failed, when the script does not run.
SimTradingServer *OpenDemoSite(BrokerSim &site)
{
    QFile file(QStringLiteral(ZORVAL_DEMO_DIR "/site.sim"));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return nullptr;
    }
    const SimResult run = site.RunText(file.readAll());
    if (!run.ok) {
        ADD_FAILURE() << run.failure.toStdString();
        return nullptr;
    }
    SimTradingServer *its = site.TradingServer("ITS");
    if (!its)
        ADD_FAILURE() << "the demo site has no trading server";
    return its;
}

} // namespace

// One request line each, and the lines answering it.
TEST(SimAccountBook, AnswersTheAccountRequests)
{
    const QByteArray wong("\xcd\xf5\x95\x7c");
    struct Case {
        const char *request;
        QList<QByteArray> answer;
    } cases[] = {
        {"ITS|customquery|457|LoadUserAccounts|13|carol,zed|10||",
         {"customquery|1/2|457|LoadUserAccounts|10|C1|13|carol|203|CAROL ONE|204|A|209|1000.5|210|200|211|3|212|50|"
          "213|25|214|1|218|0|215|HKD|216|S|219|P|",
          "customquery|2/2|457|LoadUserAccounts|10|Z1|13|zed|203|ZED|204|A|209|1000.5|210|200|211|3|212|50|213|25|214|1|"
          "218|0|215|HKD|216|S|219|P|"}},
        {"ITS|customquery|457|GetMoreAcctInfo|10|B2|",
         {"customquery|1/1|457|GetMoreAcctInfo|10|B2|13|bob|201|" + wong + "|11|1|12|F|14|2|205|B2|206|3|207|G1|208|" +
          wong + "|209|ORG-B|210|ORG-U|"}},
        {"ITS|customquery|457|GetMoreAcctInfo|10|X9|", {}},
        {"ITS|customquery|457|LoadAccountBankList|10|B1|",
         {"customquery|1/2|457|LoadAccountBankList|10|B1|20|HSBC|21|\xb3\xc2\xb4\xf3\xce\xc4|452|004-1|1450|HKD|75|1|",
          "customquery|2/2|457|LoadAccountBankList|10|B1|20|BOC|21|" + wong + "|452|012-2|1450|USD|75|0|"}},
        {"DDS|open|ACCT_C1|ACCT_C1|mode|both|", {"image|ACCT_C1|10|C1|607|1|474|2|"}},
        {"ADDS|open|ACCTSIM_B1|ACCTSIM_B1|mode|both|", {"image|ACCTSIM_B1|10|B1|607|800|155|39000|455|SIM7|13|alice|"}},
        {"DDS|open|ACCTSIM_C1|ACCTSIM_C1|mode|both|", {"image|ACCTSIM_C1|"}},
        {"DDS|open|ACCT_X9|ACCT_X9|mode|both|", {"image|ACCT_X9|"}},
        {"DDS|list|cutlossfail_bob|cutlossfail_bob|mode|both|",
         {"image|cutlossfail_bob|10|B1|5|2|3|1500.25|33|10:15:00|", "image|cutlossfail_bob|10|B2|5|x|3|y|33|10:16:00|"}},
        {"DDS|close|ACCT_C1|", {}},
    };
    testsupport::LineServer server;
    SimTradingServer sim(server);
    sim.Accounts = SimAccountBook::Tests();
    for (const Case &c : cases)
        EXPECT_EQ(sim.Answer(c.request), c.answer) << c.request;
}

// The demo site's account answers the login's queries.
TEST(SimAccountBook, TheDemoSiteHoldsTheDemoAccount)
{
    testsupport::LineServer server;
    SimTradingServer sim(server);
    // Three banks: no channel, "BOC" and "ABC".
    EXPECT_EQ(sim.Answer("ITS|customquery|457|LoadAccountBankList|10|DEMO|").size(), 3);
    EXPECT_EQ(sim.Answer("ITS|customquery|457|GetMoreAcctInfo|10|DEMO|").size(), 1);
    EXPECT_TRUE(sim.Answer("DDS|open|ACCT_DEMO|ACCT_DEMO|mode|both|").value(0).startsWith("image|ACCT_DEMO|10|DEMO|607|"));
    EXPECT_EQ(sim.Answer("DDS|list|cutlossfail_DEMO|cutlossfail_DEMO|mode|both|").size(), 1);
}

// The risk monitors' world: each of AEDEMO's members has cut-loss failures
// in the states the cut-loss monitor shows, on accounts the site holds.
TEST(SimAccountBook, TheMonitorDemoHasCutLossFailures)
{
    testsupport::LineServer server;
    SimTradingServer sim(server);
    AddMonitorDemo(sim);
    QSet<QByteArray> states;
    for (const char *member : {"DEMOMEM", "DEMOMEM2", "DEMOMEM3"}) {
        const QByteArray topic = "cutlossfail_" + QByteArray(member);
        const QList<QByteArray> lines = sim.Answer("DDS|list|" + topic + '|' + topic + "|mode|both|");
        EXPECT_GE(lines.size(), 2) << member;
        for (const QByteArray &line : lines) {
            const QList<QByteArray> parts = line.split('|');
            ASSERT_GE(parts.size(), 6) << line.constData();
            EXPECT_NE(sim.Accounts.Find(parts[3]), nullptr) << line.constData();
            states << parts[5];
        }
        EXPECT_TRUE(sim.Push(topic, "10|CL0003|5|0|3|0|33|10:30:00|")) << "the feed stays open";
    }
    EXPECT_EQ(states, (QSet<QByteArray>{"2", "4", "5"}));
}

// Each member's statistics count the clients (accounts of type 0) its
// account groups list: the client fund monitor shows the figure over those
// clients.
TEST(SimAccountBook, EachMembersStatisticsCountItsClients)
{
    testsupport::LineServer server;
    SimTradingServer sim(server);
    AddMonitorDemo(sim);
    for (const QByteArray member : {"DEMOMEM", "DEMOMEM2", "DEMOMEM3"}) {
        SCOPED_TRACE(member.constData());
        int clients = 0;
        const QByteArray groups = "GROUP_" + member;
        for (const QByteArray &group : sim.Answer("DDS|list|" + groups + '|' + groups + "|mode|both|")) {
            const QByteArray id = PairsByTag(group, 2).value("0");
            for (const QByteArray &account : sim.Answer("DDS|list|" + id + '|' + id + "|mode|both|"))
                clients += PairsByTag(account, 2).value("43") == "0" ? 1 : 0;
        }
        EXPECT_GT(clients, 1000);
        const QList<QByteArray> statistics =
            sim.Answer("DDS|open|" + member + "|STATISTIC_" + member + "|mode|both|");
        ASSERT_EQ(statistics.size(), 1);
        EXPECT_EQ(PairsByTag(statistics.first(), 2).value("3330"), QByteArray::number(clients))
            << statistics.first().constData();
    }
}

// A position adjustment moves the demo account's position at once; any
// other order leaves it.
TEST(SimAccountBook, APositionAdjustmentMovesThePosition)
{
    testsupport::LineServer server;
    SimTradingServer sim(server);
    const QByteArray topic = "DDS|open|ACCTPOS_DEMO|ACCTPOS_DEMO|mode|both|";
    const auto hsi = [&] {
        for (const QByteArray &line : sim.Answer(topic))
            if (line.contains("|21|HSIZ6|"))
                return line;
        return QByteArray();
    };
    EXPECT_TRUE(hsi().contains("|16|1|19|1|")) << hsi().constData();
    struct Case {
        const char *order;
        const char *after;
    } cases[] = {
        {"ORD|add|0|HSIZ6|10|DEMO|11|0|4|2|13|DEMO|490|131072|", "|16|3|19|1|"},
        {"ORD|add|0|HSIZ6|10|DEMO|11|1|4|4|13|DEMO|490|131072|", "|16|3|19|5|"},
        {"ORD|add|0|HSIZ6|10|DEMO|11|0|4|9|13|DEMO|", "|16|3|19|5|"},
    };
    for (const Case &c : cases) {
        const QList<QByteArray> answer = sim.Answer(c.order);
        const bool adjustment = QByteArray(c.order).contains("|490|131072|");
        EXPECT_EQ(answer.size(), adjustment ? 3 : 2) << c.order;
        if (adjustment) {
            EXPECT_TRUE(answer.last().startsWith("update|ACCTPOS_DEMO|10|DEMO|21|HSIZ6|")) << answer.last().constData();
        }
        EXPECT_TRUE(hsi().contains(c.after)) << hsi().constData();
    }
    // A symbol not held opens a position.
    sim.Answer("ORD|add|0|MHIF7|10|DEMO|11|1|4|1|13|DEMO|490|131072|");
    EXPECT_TRUE(sim.Answer(topic).last().contains("|21|MHIF7|16|0|19|1|"));
}

// A trading server serving an order book, and a client on 127.0.0.1 that
// keeps what the server sends it. The products' contract sizes and margins
// are the demo feed's (HSIZ6 50, MHIZ6 10, stocks 1; HSIZ6 12% for the group
// VIP, DEMO's, else 15%; 00700 30% for VIP).
class BookFills : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Listen());
        sim.ProductValue = DemoProducts();
        sim.ServeOrders(&book);
        client.connectToHost(QStringLiteral("127.0.0.1"), server.Port());
        ASSERT_TRUE(server.WaitForConnection());
        QObject::connect(&client, &QTcpSocket::readyRead, [this] { received += client.readAll(); });
    }
    void TearDown() override { sim.ServeOrders(nullptr); }

    // The pairs of the account's position in the symbol, after tag 21's
    // symbol.
    QByteArray PositionOf(const QByteArray &account, const QByteArray &symbol) const
    {
        const SimPosition *p = sim.Positions.Find(account, symbol);
        return p ? p->values : QByteArray();
    }

    testsupport::LineServer server;
    SimTradingServer sim{server};
    SimOrderBook book;
    QTcpSocket client;
    QByteArray received;
};

// The account's balances follow its fills as a trading server's do, each
// change an update of the open balance topic. Worked by hand from DEMO as
// the site opens: P&L 1,250.50, BOD cash 300 (NAV = P&L + BOD cash =
// 1,550.50), BOD trading limit 2,000,000, I.Margin 488,612.00, M.Margin
// 390,889.60, trading limit 2,000,000 + 1,250.50 - 488,612.00 = 1,512,638.50;
// HSIZ6 long 1 at 20,000 (contract size 50, DEMO's margin 12%), 00700 long
// 1,600 at 375.20 (DEMO's margin 30%).
//   margin of a side  = quantity x average price x contract size x ratio
//   realised on close = (price - average long) x quantity x contract size
//   I.Margin += margin taken; M.Margin += 80% of it; P&L += realised;
//   trading limit += realised - margin taken
TEST_F(BookFills, MoveTheAccount)
{
    const QList<QByteArray> image = sim.Answer("DDS|open|ACCT_DEMO|ACCT_DEMO|mode|both|");
    ASSERT_EQ(image.size(), 1);
    EXPECT_TRUE(image.first().startsWith("image|ACCT_DEMO|10|DEMO|607|1250.5|474|300|186|300|185|2000000|155|1512638.5|"))
        << image.first().constData();
    struct Case {
        const char *name;
        const char *order;
        const char *price;
        const char *update;   // the changed pairs after tag 10
        const char *symbol;
        const char *position; // the position's quantities and averages after
    } cases[] = {
        // 2 x 20,000 x 50 x 12% = 240,000 taken: I.Margin 728,612.00,
        // M.Margin 390,889.60 + 192,000 = 582,889.60, trading limit
        // 1,512,638.50 - 240,000 = 1,272,638.50.
        {"a future bought to open", "add|0|HSIZ6|10|DEMO|11|0|3|20000|4|2|12|1|13|DEMO|20|HKFE|", "20000",
         "607|1250.50|604|728612.00|606|582889.60|155|1272638.50|472|1272638.50|", "HSIZ6", "|16|3|19|1|479|2|480|1|1|20000|"},
        // (20,100 - 20,000) x 1 x 50 = 5,000 realised: P&L 6,250.50;
        // 1 x 20,000 x 50 x 12% = 120,000 freed: I.Margin 608,612.00,
        // M.Margin 486,889.60, trading limit 1,272,638.50 + 5,000 + 120,000
        // = 1,397,638.50.
        {"a future sold to close 100 higher", "add|0|HSIZ6|10|DEMO|11|1|3|20100|4|1|12|2|13|DEMO|20|HKFE|", "20100",
         "607|6250.50|604|608612.00|606|486889.60|155|1397638.50|472|1397638.50|", "HSIZ6", "|16|2|19|1|479|2|480|1|1|20000|"},
        // 400 x 375.20 x 30% = 45,024 taken: I.Margin 653,636.00, M.Margin
        // 522,908.80, trading limit 1,352,614.50.
        {"a stock bought to open", "add|0|00700|10|DEMO|11|0|3|375.2|4|400|12|1|13|DEMO|20|SEHK|", "375.2",
         "607|6250.50|604|653636.00|606|522908.80|155|1352614.50|472|1352614.50|", "00700", "|16|2000|19|0|479|400|480|0|1|375.2|"},
        // (380.20 - 375.20) x 1,000 = 5,000 realised: P&L 11,250.50;
        // 1,000 x 375.20 x 30% = 112,560 freed: I.Margin 541,076.00,
        // M.Margin 432,860.80, trading limit 1,352,614.50 + 5,000 + 112,560 =
        // 1,470,174.50 (= 2,000,000 + 11,250.50 - 541,076.00); NAV 11,550.50.
        {"a stock sold to close 5 higher", "add|0|00700|10|DEMO|11|1|3|380.2|4|1000|12|2|13|DEMO|20|SEHK|", "380.2",
         "607|11250.50|604|541076.00|606|432860.80|155|1470174.50|472|1470174.50|", "00700", "|16|1000|19|0|479|400|480|0|1|375.2|"},
    };
    sim.Answer("DDS|open|ACCTPOS_DEMO|ACCTPOS_DEMO|mode|both|");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray number = book.Add(c.order);
        ASSERT_TRUE(book.Fill(number, 0, c.price));
        const QByteArray line = "update|ACCT_DEMO|10|DEMO|" + QByteArray(c.update) + "\r\n";
        EXPECT_TRUE(testsupport::WaitUntil([&] { return received.contains(line); })) << received.constData();
        EXPECT_TRUE(PositionOf("DEMO", c.symbol).contains(c.position)) << PositionOf("DEMO", c.symbol).constData();
        const QByteArray position = "update|ACCTPOS_DEMO|10|DEMO|21|" + QByteArray(c.symbol) + '|';
        EXPECT_TRUE(received.contains(position + PositionOf("DEMO", c.symbol) + "\r\n")) << received.constData();
    }
    // A fill of an account nobody watches moves it all the same: ACC1's
    // HSIZ6 short opens one more, 1 x 20,000 x 50 x 15% = 150,000 on top of
    // its 1,073,010.
    const QByteArray other = book.Add("add|0|HSIZ6|10|ACC1|11|1|3|20000|4|1|12|1|13|DEMO|20|HKFE|");
    ASSERT_TRUE(book.Fill(other));
    EXPECT_TRUE(sim.Answer("DDS|open|ACCT_ACC1|ACCT_ACC1|mode|both|").first().contains("|604|1223010.00|"));
    EXPECT_TRUE(PositionOf("ACC1", "HSIZ6").contains("|19|3|")) << PositionOf("ACC1", "HSIZ6").constData();
}

// The fills of the book move the position by their open/close instruction:
// an opening buy adds to the long quantity and to the long opened today, a
// closing sell takes from the long quantity, a closing buy beyond the short
// quantity leaves it at nothing (and its average with it); an order without
// an instruction closes what the other side holds and opens the rest. Every
// side carries its average price.
TEST_F(BookFills, MoveThePositionByTheirInstruction)
{
    // DEMO's HSIZ6: 2 long at the start of the day, 1 long and 1 short now,
    // the short opened today.
    sim.Answer("DDS|open|ACCTPOS_DEMO|ACCTPOS_DEMO|mode|both|");
    struct Case {
        const char *name;
        const char *order;
        const char *position; // the pairs after tag 21's symbol
    } cases[] = {
        {"an opening buy", "add|0|HSIZ6|10|DEMO|11|0|3|20300|4|2|12|1|13|DEMO|20|HKFE|",
         "991|2|990|0|16|3|19|1|479|2|480|1|1|20200|2|20150|"},
        {"a closing sell", "add|0|HSIZ6|10|DEMO|11|1|3|20000|4|2|12|2|13|DEMO|20|HKFE|",
         "991|2|990|0|16|1|19|1|479|2|480|1|1|20200|2|20150|"},
        {"a closing buy beyond the short side", "add|0|HSIZ6|10|DEMO|11|0|3|20000|4|3|12|2|13|DEMO|20|HKFE|",
         "991|2|990|0|16|1|19|0|479|2|480|1|1|20200|2|0|"},
        // Of the two, one closes the long 1, the other opens a short.
        {"a sell without an instruction closes the long and opens the rest",
         "add|0|HSIZ6|10|DEMO|11|1|3|20100|4|2|13|DEMO|20|HKFE|", "991|2|990|0|16|0|19|1|479|2|480|2|1|0|2|20100|"},
        {"a symbol not held opens with its average", "add|0|00011|10|DEMO|11|0|3|120.5|4|100|12|1|13|DEMO|20|SEHK|",
         "16|100|19|0|479|100|480|0|1|120.5|2|0|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        const QByteArray order = c.order;
        ASSERT_TRUE(book.Fill(book.Add(order)));
        const QByteArray symbol = order.split('|').value(2);
        const QByteArray line = "update|ACCTPOS_DEMO|10|DEMO|21|" + symbol + '|' + QByteArray(c.position) + "\r\n";
        EXPECT_TRUE(testsupport::WaitUntil([&] { return received.contains(line); })) << received.constData();
    }
}

// A market order fills at the market: at the feed's price when no price is
// given, and moves the account by it (HSIZ6's contract size from the feed).
TEST(SimAccountBook, AMarketOrderFillsAtTheFeedsPrice)
{
    BrokerSim site;
    const SimResult played = site.RunText("service ITS ordertrading\nservice PRC feed\n"
                                          "item PRC HSIZ6 1|20012|2|20014|3|20013|504|50|3315|2|3323|MRG_HSI|\n"
                                          "item PRC MRG_HSI 25|VIP:0.12|\n"
                                          "book add add|0|HSIZ6|10|DEMO|11|0|3|0|4|1|13|DEMO|20|HKFE|40|1|12|1|\n"
                                          "book fill {order}\n");
    ASSERT_TRUE(played.ok) << played.failure.toStdString();
    ASSERT_EQ(site.Book().Trades().size(), 1u);
    EXPECT_EQ(site.Book().Trades().back().price.toDouble(), 20013);
    // 1 x 20,013 x 50 x 12% (DEMO's group VIP) = 120,078 more margin.
    const QList<QByteArray> image = site.TradingServer("ITS")->Answer("DDS|open|ACCT_DEMO|ACCT_DEMO|mode|both|");
    ASSERT_EQ(image.size(), 1);
    EXPECT_TRUE(image.first().contains("|604|608690.00|")) << image.first().constData();
    // A market order of a symbol no feed quotes waits.
    EXPECT_FALSE(site.RunText("book add add|0|XYZ|10|DEMO|11|0|3|0|4|1|13|DEMO|20|HKFE|40|1|\nbook fill {order}\n").ok);
}

// The trading server tells of every order command as it arrives, for the
// site's log.
TEST(SimAccountBook, OrderCommandsAreTold)
{
    BrokerSim site;
    ASSERT_TRUE(site.RunText("service ITS ordertrading\n").ok);
    QList<QByteArray> told;
    site.OnOrderCommand = [&](const QByteArray &service, const QByteArray &line) { told << service + ' ' + line; };
    SimTradingServer &its = *site.TradingServer("ITS");
    its.Answer("ORD|add|0|HSIZ6|10|DEMO|11|0|3|20000|4|1|13|DEMO|20|HKFE|12|1|");
    its.Answer("ORD|cancel|6|SIM000001|13|DEMO|");
    its.Answer("ITS|customquery|457|GetSeedID|485|K|");
    EXPECT_EQ(told, (QList<QByteArray>{"ITS ORD|add|0|HSIZ6|10|DEMO|11|0|3|20000|4|1|13|DEMO|20|HKFE|12|1|",
                                       "ITS ORD|cancel|6|SIM000001|13|DEMO|"}));
}

namespace {

// Generates 120 orders of DEMO over the accounts and churns 1,500 steps,
// checking every 20th the accounts' positions and DEMO's trading limit.
void ChurnStaysBounded(const QList<QByteArray> &accounts)
{
    testsupport::LineServer server;
    SimTradingServer sim(server);
    sim.ProductValue = DemoProducts();
    SimOrderBook book;
    sim.ServeOrders(&book);
    ASSERT_EQ(book.Generate(120, "DEMO", accounts), 120);
    // The generated fills stand in the opening figures.
    const QByteArray opening = sim.Accounts.Find("DEMO")->balances;
    ASSERT_EQ(opening, SimAccountBook::Demo().Find("DEMO")->balances);
    const struct {
        const char *symbol;
        qint64 bound; // the most either side may hold
    } bounds[] = {{"00005", 4000}, {"00700", 3000}, {"00011", 2000}, {"00388", 2000}, {"HSIZ6", 10}, {"MHIZ6", 10}};
    int added = 0;
    for (int step = 0; step < 1500; ++step) {
        const size_t orders = book.Orders().size();
        ASSERT_FALSE(book.ChangeOne().isEmpty()) << "step " << step;
        added += book.Orders().size() > orders ? 1 : 0;
        if (step % 20 != 19)
            continue;
        for (const QByteArray &account : accounts)
            for (const auto &b : bounds)
                if (const SimPosition *p = sim.Positions.Find(account, b.symbol))
                    for (const QByteArray side : {"16", "19"}) {
                        const qint64 held = PairText(p->values, side).toLongLong();
                        ASSERT_LE(held, b.bound) << account.constData() << ' ' << b.symbol << ' ' << side.constData()
                                                 << " at step " << step << ": " << p->values.constData();
                    }
        const QByteArray &demo = sim.Accounts.Find("DEMO")->balances;
        const double limit = PairText(demo, "155").toDouble();
        ASSERT_GT(limit, 0) << "DEMO's trading limit at step " << step;
        // The figures still add up to the cent: TradeLimit = BODTradeLimit
        // + P&L - I.Margin, M.Margin = 80% of I.Margin.
        const auto cents = [&demo](const char *tag) { return std::llround(PairText(demo, tag).toDouble() * 100); };
        ASSERT_EQ(cents("155"), cents("185") + cents("607") - cents("604")) << "step " << step << ": " << demo.constData();
        ASSERT_EQ(cents("606"), std::llround(cents("604") * 0.8)) << "step " << step << ": " << demo.constData();
    }
    EXPECT_NE(sim.Accounts.Find("DEMO")->balances, opening) << "the churn moved DEMO";
    EXPECT_GT(added, 100) << "the churn's own orders";
    sim.ServeOrders(nullptr);
}

} // namespace

// What DEMO finds at the demo site without a generated book
// (ZORVAL_DEMO_ORDERS=0): the opening figures moved by the site script's own
// fills (the completed HSIZ6 buy, the partly filled 00700 sell, the work
// order's fills in 00005), as docs/brokersim.md gives them.
TEST(SimAccountBook, TheDemoLoginFindsTheScriptsFillsInItsFigures)
{
    BrokerSim site;
    SimTradingServer *its = OpenDemoSite(site);
    ASSERT_NE(its, nullptr);
    const QByteArray demo = its->Accounts.Find("DEMO")->balances;
    for (const auto &[tag, value] : {std::pair{"607", "3370.50"}, {"604", "778276.00"}, {"606", "622620.80"},
                                      {"155", "1225094.50"}, {"185", "2000000"}, {"186", "300"}})
        EXPECT_EQ(PairText(demo, tag), value) << tag << " in " << demo.constData();
}

// DEMO's figures through a day of fills after the site script's, every one
// worked by hand from what DEMO logs in to (P&L 3,370.50, BOD cash 300,
// BOD trading limit 2,000,000, I.Margin 778,276.00, M.Margin 622,620.80,
// TradeLimit 1,225,094.50; 00700 long 1,200 at 375.20, MHIZ6 short 2 at
// 20,080) with the products as the demo's feed gives them:
//   margin at a percentage = quantity x average x contract size x rate
//   margin per amount      = contracts held x the product's amount (3301)
//   realised               = price difference x quantity x contract size
//   TradeLimit = 2,000,000 + P&L - I.Margin; M.Margin = 80% of I.Margin;
//   NAV = P&L + 300.
TEST(SimAccountBook, TheDemoFiguresFollowEveryProductAndInstruction)
{
    BrokerSim site;
    SimTradingServer *its = OpenDemoSite(site);
    ASSERT_NE(its, nullptr);
    struct Case {
        const char *name;
        const char *order;
        // What Account Info shows after the fill.
        const char *pnl, *initial, *maintenance, *limit, *nav;
        const char *symbol;
        const char *longQty, *shortQty, *longAverage; // the position after
    } cases[] = {
        // (380.20 - 375.20) x 400 = 2,000 realised; 400 x 375.20 x 30% =
        // 45,024 freed.
        {"a stock held long sold without an instruction", "add|0|00700|10|DEMO|11|1|3|380.2|4|400|13|DEMO|20|SEHK|",
         "5370.50", "733252.00", "586601.60", "1272118.50", "5670.50", "00700", "800", "0", "375.2"},
        // The short 2 closes: (20,080 - 20,000) x 2 x 10 = 1,600 realised,
        // 2 x 20,080 x 10 x 15% = 60,240 freed; the third opens long:
        // 1 x 20,000 x 10 x 15% = 30,000 taken.
        {"a short bought back without an instruction", "add|0|MHIZ6|10|DEMO|11|0|3|20000|4|3|13|DEMO|20|HKFE|",
         "6970.50", "703012.00", "562409.60", "1303958.50", "7270.50", "MHIZ6", "1", "0", "20000"},
        // HSIF7 "F" 120,000 per contract, whatever its price.
        {"a future margined per amount", "add|0|HSIF7|10|DEMO|11|0|3|20000|4|1|13|DEMO|20|HKFE|12|1|", "6970.50",
         "823012.00", "658409.60", "1183958.50", "7270.50", "HSIF7", "1", "0", "20000"},
        // ZBH7 "F" 4,500 per contract: 2 x 4,500.
        {"two bonds margined per amount", "add|0|ZBH7|10|DEMO|11|0|3|112.5|4|2|13|DEMO|20|CBOT|12|1|", "6970.50",
         "832012.00", "665609.60", "1174958.50", "7270.50", "ZBH7", "2", "0", "112.5"},
        // (113 - 112.5) x 1 x 1,000 = 500 realised; 4,500 freed.
        {"a bond closed", "add|0|ZBH7|10|DEMO|11|1|3|113|4|1|13|DEMO|20|CBOT|12|2|", "7470.50", "827512.00",
         "662009.60", "1179958.50", "7770.50", "ZBH7", "1", "0", "112.5"},
        // 00011 "R" 10% of its value, the margin book having none:
        // 1,000 x 120.50 x 10% = 12,050.
        {"a stock margined at its own ratio", "add|0|00011|10|DEMO|11|0|3|120.5|4|1000|13|DEMO|20|SEHK|12|1|",
         "7470.50", "839562.00", "671649.60", "1167908.50", "7770.50", "00011", "1000", "0", "120.5"},
        // Close today: (20,100 - 20,000) x 1 x 50 = 5,000 realised; 120,000
        // freed.
        {"a future closed today", "add|0|HSIF7|10|DEMO|11|1|3|20100|4|1|13|DEMO|20|HKFE|12|4|", "12470.50",
         "719562.00", "575649.60", "1292908.50", "12770.50", "HSIF7", "0", "0", "0"},
        // Force close: (121 - 120.50) x 300 = 150 realised; 300 x 120.50 x
        // 10% = 3,615 freed.
        {"a stock force closed", "add|0|00011|10|DEMO|11|1|3|121|4|300|13|DEMO|20|SEHK|12|3|", "12620.50",
         "715947.00", "572757.60", "1296673.50", "12920.50", "00011", "700", "0", "120.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SimResult filled = site.RunText("book add " + QByteArray(c.order) + "\nbook fill {order}\n");
        ASSERT_TRUE(filled.ok) << filled.failure.toStdString();
        const QList<QByteArray> image = its->Answer("DDS|open|ACCT_DEMO|ACCT_DEMO|mode|both|");
        ASSERT_EQ(image.size(), 1);
        const QByteArray &figures = image.first();
        EXPECT_EQ(PairText(figures, "607"), c.pnl) << figures.constData();
        EXPECT_EQ(PairText(figures, "604"), c.initial) << figures.constData();
        EXPECT_EQ(PairText(figures, "606"), c.maintenance) << figures.constData();
        EXPECT_EQ(PairText(figures, "155"), c.limit) << figures.constData();
        EXPECT_EQ(PairText(figures, "472"), c.limit) << figures.constData();
        const double nav = PairText(figures, "607").toDouble() + PairText(figures, "186").toDouble();
        EXPECT_EQ(QByteArray::number(nav, 'f', 2), c.nav);
        const SimPosition *position = its->Positions.Find("DEMO", c.symbol);
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(PairText(position->values, "16"), c.longQty) << position->values.constData();
        EXPECT_EQ(PairText(position->values, "19"), c.shortQty) << position->values.constData();
        EXPECT_EQ(PairText(position->values, "1"), c.longAverage) << position->values.constData();
    }
}

// A fill is charged the margin the demo's feed publishes for the account,
// the one the order entry reads, and follows the feed when a rate changes.
// From DEMO's opening figures (P&L 3,370.50, I.Margin 778,276.00, TradeLimit
// 2,000,000 + 3,370.50 - 778,276.00 = 1,225,094.50; group VIP) and SUB1's
// (trading limit 60,000, I.Margin 94,650, no group), each an opening fill:
//   I.Margin += the margin taken; TradeLimit -= it.
TEST(SimAccountBook, AFillIsChargedTheMarginTheFeedPublishes)
{
    BrokerSim site;
    SimTradingServer *its = OpenDemoSite(site);
    ASSERT_NE(its, nullptr);
    const struct {
        const char *name;
        const char *step; // played before the fill
        const char *order;
        const char *account, *initial, *limit;
    } cases[] = {
        // HSIF7 "F": 120,000 a lot, whatever its price.
        {"per amount", "", "add|0|HSIF7|10|DEMO|11|0|3|20033|4|1|13|DEMO|20|HKFE|12|1|", "DEMO", "898276.00",
         "1105094.50"},
        // HSIZ6 by MRG_HSI, VIP 0.12: 20,014 x 50 x 0.12 = 120,084.
        {"the group's rate", "", "add|0|HSIZ6|10|DEMO|11|0|3|20014|4|1|13|DEMO|20|HKFE|12|1|", "DEMO", "1018360.00",
         "985010.50"},
        // 00700 by MRG_00700, VIP 0.3: 100 x 380.40 x 0.3 = 11,412.
        {"a stock by the group's rate", "", "add|0|00700|10|DEMO|11|0|3|380.4|4|100|13|DEMO|20|SEHK|12|1|", "DEMO",
         "1029772.00", "973598.50"},
        // MHIZ6 "R" 0.15: 20,011 x 10 x 0.15 = 30,016.50.
        {"its own ratio", "", "add|0|MHIZ6|10|DEMO|11|1|3|20011|4|1|13|DEMO|20|HKFE|12|1|", "DEMO", "1059788.50",
         "943582.00"},
        // SUB1, in no group: MRG_00700's DEFAULT 0.5: 100 x 380.40 x 0.5 =
        // 19,020; 94,650 + 19,020 = 113,670; 60,000 - 19,020 = 40,980.
        {"DEFAULT for no group", "", "add|0|00700|10|SUB1|11|0|3|380.4|4|100|13|SUB1|20|SEHK|12|1|", "SUB1",
         "113670.00", "40980.00"},
        // VIP's rate raised to 0.2: 20,014 x 50 x 0.2 = 200,140.
        {"a rate the feed changed", "item PRCDDS MRG_HSI 25|DEFAULT:0.15,VIP:0.2|\n",
         "add|0|HSIZ6|10|DEMO|11|0|3|20014|4|1|13|DEMO|20|HKFE|12|1|", "DEMO", "1259928.50", "743442.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SimResult filled = site.RunText(c.step + QByteArray("book add ") + c.order + "\nbook fill {order}\n");
        ASSERT_TRUE(filled.ok) << filled.failure.toStdString();
        const QByteArray &balances = its->Accounts.Find(c.account)->balances;
        EXPECT_EQ(PairText(balances, "604"), c.initial) << balances.constData();
        EXPECT_EQ(PairText(balances, "155"), c.limit) << balances.constData();
    }
}

// The demo's churn over its generated book keeps DEMO's positions and
// trading limit within bounds. The generated book repeats itself every 60
// orders, so 120 of them stand for the demo's 2,000; 1,500 steps (five
// minutes of a lot every 200 ms) fill all of them that will fill and then
// run the churn's own orders, each a buy to open or a sell of what the
// book bought, many times over. The i-Mode demo generates its book on DEMO
// alone, the other modes over DEMO and DEMO-2.
TEST(SimAccountBook, TheChurnStaysBounded)
{
    for (const QList<QByteArray> &accounts : {QList<QByteArray>{"DEMO"}, QList<QByteArray>{"DEMO", "DEMO-2"}}) {
        SCOPED_TRACE(accounts.join(',').constData());
        ChurnStaysBounded(accounts);
        if (HasFatalFailure())
            return;
    }
}

namespace {

using ProductValue = std::function<QByteArray(const QByteArray &, const QByteArray &)>;

// An account's figures as the simulator publishes them ("ACCT_" + account),
// and what the rule makes of its positions as the simulator publishes them
// ("ACCTPOS_" + account) at the margins its price feed publishes, read as
// QTX Entry reads them: in margin mode 3315 "1" the product's own 3301
// (money per contract held with 3300 "F", else a fraction of the value at
// the side's average price), in mode "2" the rate of the account's group
// (3324), else DEFAULT's, in the list 25 of the item 3323 names; times the
// contract size 504 (1 when none).
struct Worked {
    QByteArray balances;
    long long marginCents = 0; // what the positions tie up
    QList<QByteArray> unpriced; // held products that publish no margin
    int positions = 0;

    long long Cents(const char *tag) const { return std::llround(PairText(balances, tag).toDouble() * 100); }
};

// The "ACCT_" and "ACCTPOS_" images of every account at once, as the
// server answers them one by one (which for 5,000 accounts takes long).
struct Published {
    QHash<QByteArray, QList<QByteArray>> images;

    explicit Published(const SimTradingServer &its)
    {
        for (const SimAccount &a : its.Accounts.Accounts)
            images["ACCT_" + a.code] << SimAccountBook::Image("ACCT_" + a.code, a.code, a.balances);
        for (const SimPosition &p : its.Positions.Positions)
            images["ACCTPOS_" + p.account] << SimPositionBook::Image(p);
    }
};

// The answers to the images of the account's balances and positions: the
// server's own, or those published at once.
using Answers = std::function<QList<QByteArray>(const QByteArray &topic)>;

Answers AskServer(SimTradingServer &its)
{
    return [&its](const QByteArray &topic) { return its.Answer("DDS|open|" + topic + '|' + topic + "|mode|image|"); };
}

Answers AskPublished(const Published &published)
{
    return [&published](const QByteArray &topic) { return published.images.value(topic); };
}

Worked Work(const Answers &ask, const ProductValue &product, const QByteArray &account)
{
    Worked w;
    const QList<QByteArray> image = ask("ACCT_" + account);
    const QByteArray head = "image|ACCT_" + account + "|10|" + account + '|';
    if (image.size() == 1 && image.first().startsWith(head))
        w.balances = image.first().mid(head.size());
    const QByteArray group = PairText(w.balances, "3324").trimmed().toUpper();
    double margin = 0;
    for (const QByteArray &line : ask("ACCTPOS_" + account)) {
        const QHash<QByteArray, QByteArray> p = PairsByTag(line, 2);
        const QByteArray symbol = p.value("21");
        if (symbol.isEmpty())
            continue;
        ++w.positions;
        const double longQty = p.value("16").toDouble(), shortQty = p.value("19").toDouble();
        const double held = longQty * p.value("1").toDouble() + shortQty * p.value("2").toDouble();
        bool sized = false;
        double size = product(symbol, "504").trimmed().toDouble(&sized);
        if (!sized)
            size = 1;
        const QByteArray mode = product(symbol, "3315").trimmed();
        double rate = 0;
        if (mode == "1") {
            rate = product(symbol, "3301").trimmed().toDouble();
            if (product(symbol, "3300").trimmed() == "F") {
                margin += (longQty + shortQty) * rate;
                continue;
            }
        } else if (mode == "2") {
            QHash<QByteArray, double> rates;
            for (const QByteArray &entry : product(product(symbol, "3323").trimmed(), "25").split(','))
                if (const qsizetype colon = entry.indexOf(':'); colon > 0)
                    rates.insert(entry.left(colon).trimmed().toUpper(), entry.mid(colon + 1).toDouble());
            rate = rates.value(group, rates.value("DEFAULT"));
        }
        if (rate <= 0 && (longQty > 0 || shortQty > 0))
            w.unpriced << symbol;
        margin += held * size * rate;
    }
    w.marginCents = std::llround(margin * 100);
    return w;
}

// I.Margin is what the positions tie up, M.Margin 80% of it, TradeLimit
// (155, and 472 when sent) BOD trade limit + P&L - I.Margin, each to the
// cent; every product held publishes its margin.
void ExpectTheRule(const Worked &w, const QByteArray &account)
{
    SCOPED_TRACE(account.constData());
    ASSERT_FALSE(w.balances.isEmpty()) << "no balances published";
    EXPECT_TRUE(w.unpriced.isEmpty()) << w.unpriced.join(',').constData();
    EXPECT_FALSE(PairText(w.balances, "185").isEmpty()) << "a BOD trade limit: " << w.balances.constData();
    EXPECT_EQ(w.Cents("604"), w.marginCents) << w.balances.constData();
    EXPECT_EQ(w.Cents("606"), std::llround(w.Cents("604") * 0.8)) << w.balances.constData();
    EXPECT_EQ(w.Cents("155"), w.Cents("185") + w.Cents("607") - w.Cents("604")) << w.balances.constData();
    if (!PairText(w.balances, "472").isEmpty()) {
        EXPECT_EQ(w.Cents("472"), w.Cents("155")) << w.balances.constData();
    }
    // Account Info's NAV (P&L + BOD cash balance) is the net equity the
    // monitors show, where the account has one.
    if (!PairText(w.balances, "1503").isEmpty()) {
        EXPECT_EQ(w.Cents("1503"), w.Cents("607") + w.Cents("186")) << "NAV: " << w.balances.constData();
    }
}

// Every account of a served demo site that has balances: DEMO, ACC1,
// MASTER, SUB1, SUB2, the trading and hedge accounts of AEDEMO and of its
// members, and the clients of AEDEMO's circle (the 5,000 and those of
// DEMOMEM's own group).
QList<QByteArray> AccountsWithBalances(const SimTradingServer &its)
{
    QList<QByteArray> codes;
    for (const SimAccount &a : its.Accounts.Accounts)
        if (!a.balances.isEmpty())
            codes << a.code;
    return codes;
}

} // namespace

// Every account the demo site serves adds up by DEMO's rule as the site
// opens (its positions of SimPositionDemo.cpp and SimMonitorDemo.cpp, the
// margins of its price feed's items) and once its script's fills have
// moved them; and the clients keep the monitors' variety by what they
// hold and made: over and under their limits, P&L either way.
TEST(SimAccountBook, TheDemosAccountsAddUpAsTheSiteOpens)
{
    testsupport::LineServer server;
    SimTradingServer opening(server);
    AddMonitorDemo(opening);
    const ProductValue products = DemoProducts();
    const QList<QByteArray> codes = AccountsWithBalances(opening);
    for (const char *named : {"DEMO", "ACC1", "MASTER", "SUB1", "SUB2", "AEDEMOT", "AEDEMOH", "DEMOM1", "DEMOH1", "DEMOM3",
                              "DEMOH3", "DM-001", "DM-002", "DM-003", "CL0001", "CL5000"})
        EXPECT_TRUE(codes.contains(named)) << named;
    // The named accounts as the server answers them; the same images for
    // all, published at once.
    for (const char *named :
         {"DEMO", "ACC1", "MASTER", "SUB1", "SUB2", "AEDEMOT", "AEDEMOH", "DEMOM2", "DEMOH2", "CL0007", "CL0010"})
        ExpectTheRule(Work(AskServer(opening), products, named), named);
    const Published published(opening);
    int over = 0, under = 0, lost = 0, made = 0, holding = 0;
    for (const QByteArray &code : codes) {
        const Worked w = Work(AskPublished(published), products, code);
        ExpectTheRule(w, code);
        if (HasFailure())
            return;
        if (!code.startsWith("CL"))
            continue;
        // Nothing frozen for working orders, which they have none of: the
        // day's charges (3310) are the charges (1502), never less (frozen
        // charges below nothing).
        EXPECT_EQ(w.Cents("3310"), w.Cents("1502")) << code.constData() << ' ' << w.balances.constData();
        (w.Cents("155") < 0 ? over : under) += 1;
        (w.Cents("607") < 0 ? lost : made) += 1;
        holding += w.positions > 0 ? 1 : 0;
    }
    EXPECT_GT(over, 100) << "clients over their limit";
    EXPECT_GT(under, 2500) << "clients within it";
    EXPECT_GT(lost, 1000);
    EXPECT_GT(made, 1000);
    EXPECT_GT(holding, 1000);

    BrokerSim site;
    SimTradingServer *its = OpenDemoSite(site);
    ASSERT_NE(its, nullptr);
    const ProductValue fed = [&site](const QByteArray &key, const QByteArray &tag) { return site.FeedValue(key, tag); };
    for (const QByteArray &code : AccountsWithBalances(*its))
        ExpectTheRule(Work(AskServer(*its), fed, code), code);
}

namespace {

// One fill of an account of the served demo site: the account, or the AE
// client a rule picks from the opening figures.
struct AccountFill {
    const char *name;
    const char *account;
    std::function<bool(const Worked &, const Worked &)> before; // picks a client: true when the first comes first
    const char *order; // after "add|0|", without the account and user
};

} // namespace

// After a fill of each, every account still adds up by the rule, its
// figures worked afresh from its published positions: an opening fill
// takes margin at its group's rate, a closing one realises and frees it.
// The AE clients are the extremes of the opening figures and one that holds
// nothing.
TEST(SimAccountBook, TheDemosAccountsAddUpAfterAFill)
{
    BrokerSim site;
    SimTradingServer *its = OpenDemoSite(site);
    ASSERT_NE(its, nullptr);
    AddMonitorDemo(*its);
    const ProductValue fed = [&site](const QByteArray &key, const QByteArray &tag) { return site.FeedValue(key, tag); };
    QHash<QByteArray, Worked> clients;
    const Published published(*its);
    for (const QByteArray &code : AccountsWithBalances(*its))
        if (code.startsWith("CL"))
            clients.insert(code, Work(AskPublished(published), fed, code));
    const auto pick = [&clients](const std::function<bool(const Worked &, const Worked &)> &before) {
        QByteArray best;
        for (auto it = clients.cbegin(); it != clients.cend(); ++it)
            if (best.isEmpty() || before(it.value(), clients.value(best)) ||
                (!before(clients.value(best), it.value()) && it.key() < best))
                best = it.key();
        return best;
    };
    const auto by = [](const char *tag, bool lowest) {
        return [tag, lowest](const Worked &a, const Worked &b) {
            return lowest ? a.Cents(tag) < b.Cents(tag) : a.Cents(tag) > b.Cents(tag);
        };
    };
    const AccountFill cases[] = {
        // HHIZ6 by MRG_HHI, VIP 0.1: 7,104 x 50 x 10% = 35,520 taken.
        {"DEMO opens a future", "DEMO", nullptr, "HHIZ6|11|0|3|7104|4|1|20|HKFE|12|1|"},
        // (2,050.50 - 2,412.60) x 100 = -36,210 realised; 20,505 freed.
        {"ACC1 buys back its gold", "ACC1", nullptr, "GCZ6|11|0|3|2412.6|4|1|20|COMEX|12|2|"},
        // HHIF7 by MRG_HHI's DEFAULT 0.12: 7,113 x 50 x 12% = 42,678.
        {"MASTER opens a future", "MASTER", nullptr, "HHIF7|11|0|3|7113|4|1|20|HKFE|12|1|"},
        // (380.20 - 378.60) x 200 = 320 realised; 200 x 378.60 x 50% = 37,860 freed.
        {"SUB1 sells part of its stock", "SUB1", nullptr, "00700|11|1|3|380.2|4|200|20|SEHK|12|2|"},
        // Without an instruction the buy closes the short: (20,040 - 20,014)
        // x 50 = 1,300 realised, 150,300 freed.
        {"SUB2 buys back its short", "SUB2", nullptr, "HSIZ6|11|0|3|20014|4|1|20|HKFE|"},
        // The login's own trading account: (20,060 - 20,014) x 2 x 50 =
        // 4,600 realised, 2 x 20,060 x 50 x 15% = 300,900 freed; then
        // (380.40 - 377) x 500 = 1,700 realised, 500 x 377 x 50% = 94,250
        // freed.
        {"the login's trading account buys back", "AEDEMOT", nullptr, "HSIZ6|11|0|3|20014|4|2|20|HKFE|12|2|"},
        {"the login's trading account sells stock", "AEDEMOT", nullptr, "00700|11|1|3|380.4|4|500|20|SEHK|12|2|"},
        // Its hedge account: (20,012 - 20,020) x 50 = -400, 150,150 freed.
        {"the login's hedge account sells", "AEDEMOH", nullptr, "HSIZ6|11|1|3|20012|4|1|20|HKFE|12|2|"},
        {"a member's trading account buys back", "DEMOM1", nullptr, "HSIZ6|11|0|3|20014|4|5|20|HKFE|12|2|"},
        {"a member's hedge account sells", "DEMOH2", nullptr, "HSIZ6|11|1|3|20012|4|2|20|HKFE|12|2|"},
        // A client of DEMOMEM's own group: 20,014 x 50 x 15% = 150,105 taken.
        {"a client of a member's own group opens a future", "DM-002", nullptr, "HSIZ6|11|0|3|20014|4|1|20|HKFE|12|1|"},
        // MCHZ6 by MRG_HHI's DEFAULT: 2,813 x 10 x 12% = 3,375.60.
        {"the client furthest over its limit", nullptr, by("155", true), "MCHZ6|11|0|3|2813|4|1|20|HKFE|12|1|"},
        {"the client furthest within it", nullptr, by("155", false), "00700|11|0|3|380.4|4|100|20|SEHK|12|1|"},
        {"the client that lost most", nullptr, by("607", true), "00700|11|0|3|380.4|4|100|20|SEHK|12|1|"},
        {"the client that made most", nullptr, by("607", false), "HSIG7|11|1|3|20044|4|1|20|HKFE|12|1|"},
        {"a client that holds nothing", "CL0001", nullptr, "00005|11|1|3|45.45|4|400|20|SEHK|12|1|"},
    };
    for (const AccountFill &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray account = c.account ? QByteArray(c.account) : pick(c.before);
        ASSERT_FALSE(account.isEmpty());
        const SimAccount *held = its->Accounts.Find(account);
        ASSERT_NE(held, nullptr) << account.constData();
        const QByteArray user = held->user;
        const Worked before = Work(AskServer(*its), fed, account);
        ExpectTheRule(before, account);
        const QByteArray order = "add|0|" + QByteArray(c.order).replace("|11|", "|10|" + account + "|11|") + "13|" +
                                 user + '|';
        const SimResult filled = site.RunText("book add " + order + "\nbook fill {order}\n");
        ASSERT_TRUE(filled.ok) << filled.failure.toStdString();
        const Worked after = Work(AskServer(*its), fed, account);
        EXPECT_NE(after.balances, before.balances) << "the fill moved " << account.constData();
        ExpectTheRule(after, account);
    }
}

// The AE-Mode demo login is a member: its circle row names its hedge
// account (206).
TEST(SimAccountBook, TheAEDemoLoginHasAHedgeAccount)
{
    testsupport::LineServer server;
    SimTradingServer sim(server);
    const QList<QByteArray> rows = sim.Answer("ITS|customquery|457|LoadUserCircleMembers|13|AEDEMO|");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().contains("|205|AEDEMOT|206|AEDEMOH|")) << rows.first().constData();
}

// A site script's "members" step: the login's member query lists the
// members and its circle row names them; other logins list themselves.
TEST(SimAccountBook, AMembersStepGivesTheLoginItsMembers)
{
    BrokerSim site;
    const SimResult played = site.RunText("service ITS trading\nmembers ITS AE1 M1, M2\n");
    ASSERT_TRUE(played.ok) << played.failure.toStdString();
    SimTradingServer &sim = *site.TradingServer("ITS");
    const struct {
        const char *query;
        const char *row;
    } cases[] = {
        {"LoadUserMembers|13|AE1|", "|13|AE1|10|AE1|200|AE1|201|M1,M2|202|M1,M2|"},
        {"LoadUserMembers|13|OTHER|", "|13|OTHER|10|OTHER|201|OTHER|202|OTHER|"},
        {"LoadUserCircleMembers|13|AE1|", "|13|AE1|201|AE1|202|AE1|200|M1,M2|"},
    };
    for (const auto &c : cases) {
        const QList<QByteArray> rows = sim.Answer("ITS|customquery|457|" + QByteArray(c.query));
        ASSERT_EQ(rows.size(), 1) << c.query;
        EXPECT_TRUE(rows.first().endsWith(c.row)) << rows.first().constData();
    }
    EXPECT_FALSE(site.RunText("service ITS2 trading\nmembers ITS2 AE1\n").ok);
    EXPECT_FALSE(site.RunText("service PRC feed\nmembers PRC AE1 M1\n").ok);
}

// A session is sent no sub-order before its order and no trade before its
// sub-order, whatever order it opens the items in: a master opens its
// exchanges' sub-order and trade items before its sub-accounts' order
// lists, and each sub-order follows its order there, each trade its
// sub-order. A sub-order whose order the session never opens stays unsent.
TEST(SimTradingServer, ASessionGetsEveryOrderBeforeItsSubOrderAndTrades)
{
    testsupport::LineServer server;
    SimTradingServer sim(server);
    SimOrderBook book;
    sim.ServeOrders(&book);
    book.Add("add|0|700|10|SUB1|11|0|3|379|4|1000|13|SUB1|20|HKEX|");
    book.Add("add|0|5|10|SUB2|11|1|3|45.6|4|2000|13|SUB2|20|HKEX|");
    ASSERT_TRUE(book.Fill("SIM000002", 800));
    book.Add("add|0|5|10|OTHER|11|1|3|45.6|4|2000|13|OTHER|20|HKEX|");
    QList<QByteArray> lines;
    for (const char *request :
         {"ITS|verify|0|S1|13|MASTER|", "DDS|open|SUBORDER_HKEX|SUBORDER_HKEX|mode|both|",
          "DDS|open|TRADE_HKEX|TRADE_HKEX|mode|both|", "DDS|list|ORDA_SUB1|ORDA_SUB1|mode|both|",
          "DDS|list|ORDA_SUB2|ORDA_SUB2|mode|both|"})
        lines << sim.Answer(request);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith("session|0|S1|")) << lines.first().constData();
    // Each record as its topic and number.
    QList<QByteArray> sent;
    for (const QByteArray &line : std::as_const(lines)) {
        const QList<QByteArray> parts = line.split('|');
        if (parts.first() == "image")
            sent << parts.value(1) + ' ' + parts.value(3);
    }
    EXPECT_EQ(sent, (QList<QByteArray>{"ORDA_SUB1 SIM000001", "SUBORDER_HKEX SUB000001", "ORDA_SUB2 SIM000002",
                                       "SUBORDER_HKEX SUB000002", "TRADE_HKEX TRD000001"}))
        << lines.join('\n').constData();
    sim.ServeOrders(nullptr);
}

// The simulated trading server's accounts: the account queries and the
// account, simulated-account and cut-loss subscriptions it answers.
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimMonitorDemo.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include "tests/support/EventLoop.h"

#include <QSet>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace brokersim;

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
    EXPECT_TRUE(hsi().contains("|16|3|19|1|")) << hsi().constData();
    struct Case {
        const char *order;
        const char *after;
    } cases[] = {
        {"ORD|add|0|HSIZ6|10|DEMO|11|0|4|2|13|DEMO|490|131072|", "|16|5|19|1|"},
        {"ORD|add|0|HSIZ6|10|DEMO|11|1|4|4|13|DEMO|490|131072|", "|16|5|19|5|"},
        {"ORD|add|0|HSIZ6|10|DEMO|11|0|4|9|13|DEMO|", "|16|5|19|5|"},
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
// keeps what the server sends it.
class BookFills : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Listen());
        sim.ServeOrders(&book);
        client.connectToHost(QStringLiteral("127.0.0.1"), server.Port());
        ASSERT_TRUE(server.WaitForConnection());
        QObject::connect(&client, &QTcpSocket::readyRead, [this] { received += client.readAll(); });
    }
    void TearDown() override { sim.ServeOrders(nullptr); }

    testsupport::LineServer server;
    SimTradingServer sim{server};
    SimOrderBook book;
    QTcpSocket client;
    QByteArray received;
};

// The account's balances follow its fills as the book makes them: the
// margin of what it holds (at the demo book's 12% for HSIZ6 and DEMO, 15% for
// HSIZ6 and another account, 100% for a symbol without a margin) ties up the trading limit, a closing fill
// realises its P&L; an open balance topic gets each change as an update.
TEST_F(BookFills, MoveTheAccount)
{
    const QList<QByteArray> image = sim.Answer("DDS|open|ACCT_DEMO|ACCT_DEMO|mode|both|");
    ASSERT_EQ(image.size(), 1);
    EXPECT_TRUE(image.first().startsWith("image|ACCT_DEMO|10|DEMO|607|1250.5|")) << image.first().constData();
    struct Case {
        const char *name;
        const char *order;
        qint64 quantity;
        const char *price;
        const char *update; // the changed pairs after tag 10
    } cases[] = {
        {"a buy opens: 12% of 2 x 20000 is margin", "add|0|HSIZ6|10|DEMO|11|0|3|20000|4|2|13|DEMO|20|HKFE|", 2, "20000",
         "607|1250.50|604|4800.00|606|3840.00|155|45200.00|"},
        {"a sell closes one 100 higher", "add|0|HSIZ6|10|DEMO|11|1|3|20100|4|1|13|DEMO|20|HKFE|", 1, "20100",
         "607|1350.50|604|2400.00|606|1920.00|155|47600.00|"},
        {"a stock without a margin ties its value", "add|0|00011|10|DEMO|11|0|3|120.5|4|100|13|DEMO|20|SEHK|", 100,
         "120.5", "607|1350.50|604|14450.00|606|11560.00|155|35550.00|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray number = book.Add(c.order);
        ASSERT_TRUE(book.Fill(number, c.quantity, c.price));
        const QByteArray line = "update|ACCT_DEMO|10|DEMO|" + QByteArray(c.update) + "\r\n";
        EXPECT_TRUE(testsupport::WaitUntil([&] { return received.contains(line); })) << received.constData();
    }
    // A fill of an account nobody watches moves it all the same.
    const QByteArray other = book.Add("add|0|HSIZ6|10|ACC1|11|1|3|20000|4|1|13|DEMO|20|HKFE|");
    ASSERT_TRUE(book.Fill(other));
    EXPECT_TRUE(sim.Answer("DDS|open|ACCT_ACC1|ACCT_ACC1|mode|both|").first().contains("|604|15000.00|"));
}

// The fills of the book move an open position topic by their open/close
// instruction: an opening buy adds to the long quantity and to the long
// opened today, a closing sell takes from the long quantity, a closing buy
// beyond the short quantity leaves it at nothing; an order without an
// instruction opens.
TEST_F(BookFills, MoveThePositionByTheirInstruction)
{
    // DEMO's HSIZ6: 2 long at the start of the day, 3 long and 1 short now,
    // 1 of each opened today.
    sim.Answer("DDS|open|ACCTPOS_DEMO|ACCTPOS_DEMO|mode|both|");
    struct Case {
        const char *name;
        const char *order;
        const char *position; // the pairs after tag 21's symbol
    } cases[] = {
        {"an opening buy", "add|0|HSIZ6|10|DEMO|11|0|3|20000|4|2|12|1|13|DEMO|20|HKFE|",
         "991|2|990|0|16|5|19|1|479|3|480|1|1|20000|2|20150|"},
        {"a closing sell", "add|0|HSIZ6|10|DEMO|11|1|3|20000|4|4|12|2|13|DEMO|20|HKFE|",
         "991|2|990|0|16|1|19|1|479|3|480|1|1|20000|2|20150|"},
        {"a closing buy beyond the short side", "add|0|HSIZ6|10|DEMO|11|0|3|20000|4|3|12|2|13|DEMO|20|HKFE|",
         "991|2|990|0|16|1|19|0|479|3|480|1|1|20000|2|20150|"},
        {"a sell without an instruction opens", "add|0|HSIZ6|10|DEMO|11|1|3|20000|4|2|13|DEMO|20|HKFE|",
         "991|2|990|0|16|1|19|2|479|3|480|3|1|20000|2|20150|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        ASSERT_TRUE(book.Fill(book.Add(c.order)));
        const QByteArray line = "update|ACCTPOS_DEMO|10|DEMO|21|HSIZ6|" + QByteArray(c.position) + "\r\n";
        EXPECT_TRUE(testsupport::WaitUntil([&] { return received.contains(line); })) << received.constData();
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

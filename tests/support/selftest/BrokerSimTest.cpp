// The broker simulator: its scenario files, its matching, and a run against
// a real client socket, in-process and as the brokersim program.
#include "tests/support/brokersim/SimPairs.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTcpSocket>
#include <cmath>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brokersim;

namespace {

// The "tag|value|" pairs of a record.
QHash<QByteArray, QByteArray> PairsOfLine(const QByteArray &pairs)
{
    return brokersim::PairsByTag(pairs);
}

} // namespace

TEST(BrokerSimScript, FaultsNameTheirLine)
{
    struct Case {
        const char *text;
        const char *error; // empty: parses
    } cases[] = {
        {"# only a comment\n\n", ""},
        {"service A\nexpect A x|{any}|\nsend A y|\nwait 10\nsilent A 5\ndrop A\nrefuse A\naccept A\nconnect A\n", ""},
        {"service A feed\r\nEXPECT A session|0|{s}|\r\n", ""},
        {"bogus A", "line 1: unknown step \"bogus\""},
        {"service A\nexpect B x", "line 2: service B is not declared"},
        {"service A\nservice A", "line 2: service A declared twice"},
        {"service A market", "line 1: unknown role \"market\" (lines, feed, session, securesession, trading, "
                             "ordertrading, central, ordserver or orderfeed)"},
        {"service O ordserver\nservice F orderfeed\nbook fill {order}\nbook fill SIM1 5\nbook partfill {order} 2\n"
         "book reject {order}\n",
         ""},
        {"book fill", "line 1: book needs fill ORDER [QTY], partfill ORDER QTY or reject ORDER"},
        {"book partfill {order}", "line 1: book needs fill ORDER [QTY], partfill ORDER QTY or reject ORDER"},
        {"book fill {order} -3", "line 1: book needs fill ORDER [QTY], partfill ORDER QTY or reject ORDER"},
        {"book reject {order} 3", "line 1: book needs fill ORDER [QTY], partfill ORDER QTY or reject ORDER"},
        {"book cancel {order}", "line 1: book needs fill ORDER [QTY], partfill ORDER QTY or reject ORDER"},
        {"book generate 2000 DEMO DEMO,DEMO-2\nbook churn 200\nbook churn 0\n", ""},
        {"book generate DEMO DEMO", "line 1: book generate needs COUNT USER ACCOUNT,ACCOUNT..."},
        {"book generate 0 DEMO DEMO", "line 1: book generate needs COUNT USER ACCOUNT,ACCOUNT..."},
        {"book generate 5 DEMO", "line 1: book generate needs COUNT USER ACCOUNT,ACCOUNT..."},
        {"book churn soon", "line 1: book churn needs MS"},
        {"book churn -1", "line 1: book churn needs MS"},
        {"service C central\nservice T trading\nannounce C I1 200|ITS=127.0.0.1:{port:T}|\n", ""},
        {"service C central\nannounce C I1", "line 2: announce needs an instance id and its attribute pairs"},
        {"service C central\nannounce C", "line 2: announce needs an instance id and its attribute pairs"},
        {"announce C I1 200|x|", "line 1: service C is not declared"},
        {"service A\nexpect A", "line 2: expect needs a line"},
        {"wait soon", "line 1: wait needs milliseconds (0 to 600000)"},
        {"wait 999999999", "line 1: wait needs milliseconds (0 to 600000)"},
        {"service A\nsilent A -1", "line 2: silent needs milliseconds (0 to 600000)"},
        {"service A\ndrop A now", "line 2: drop takes only a service name"},
        {"connect", "line 1: connect needs a service name"},
        {"service a/b", "line 1: service needs a service name"},
        {"tunnel on\ntunnel framing chunked 5\ntunnel framing nolength\ntunnel split 3\ntunnel close on\n"
         "tunnel fail 502 2\ntunnel drop\ntunnel hold\ntunnel release\n",
         ""},
        {"tunnel", "line 1: tunnel needs on, framing, split, close, fail, drop, hold or release with their values"},
        {"tunnel framing gzip", "line 1: tunnel needs on, framing, split, close, fail, drop, hold or release with their values"},
        {"tunnel fail 99", "line 1: tunnel needs on, framing, split, close, fail, drop, hold or release with their values"},
        {"tunnel split", "line 1: tunnel needs on, framing, split, close, fail, drop, hold or release with their values"},
        {"service T\nnotice T end 50\nnotice T LOST\nnotice T restored\nnotice T heartbeat 0\n"
         "notice T summary DEMO 1 30\nnotice T summary DEMO 0\nnotice T refresh\nnotice T refresh 1,6\n"
         "notice T exchstatus SEHK 2\nnotice T exchstatus HKFE AHT -1\n",
         ""},
        {"notice T end 50", "line 1: service T is not declared"},
        {"notice", "line 1: notice needs a service name"},
    };
    const char *const badNotices[] = {"end",          "end soon",       "end 50 51",       "lost now",
                                      "heartbeat 2",  "heartbeat",      "summary DEMO",    "summary a/b 1",
                                      "summary X 1 y", "refresh 6|1",   "refresh 6 7",     "bye",
                                      "exchstatus SEHK", "exchstatus SEHK open", "exchstatus A|B 1",
                                      "exchstatus HKFE A|B 1", "exchstatus HKFE AHT X 1"};
    for (const char *bad : badNotices)
        EXPECT_EQ(ParseSimScript(QByteArray("service T\nnotice T ") + bad).error.toStdString(),
                  "line 2: notice needs end CODE, lost, restored, heartbeat 0|1, summary ID STATE [COUNTDOWN], "
                  "refresh [CLASSES] or exchstatus EXCHANGE [SUBMARKET] STATE")
            << bad;
    for (const Case &c : cases) {
        const SimScript script = ParseSimScript(c.text);
        EXPECT_EQ(script.error.toStdString(), std::string(c.error)) << c.text;
        if (!script.ok()) {
            EXPECT_TRUE(script.steps.empty());
        }
    }
    // The line of expect and send is kept as it stands, blanks included.
    const SimScript script = ParseSimScript("service A\nsend A a b |c|  ");
    ASSERT_TRUE(script.ok());
    EXPECT_EQ(script.steps.at(1).text, "a b |c|");
}

TEST(BrokerSimScript, PatternsAndCaptures)
{
    struct Case {
        const char *pattern;
        const char *line;
        bool matches;
    } cases[] = {
        {"open|0005|", "open|0005|", true},
        {"open|{any}|", "open|0005|", true},
        {"open|{any}|", "open|0005|x", false},
        {"{a}|{a}|", "x|x|", true},
        {"{a}|{a}|", "x|y|", false},
        {"{a}|{b}|", "x|y|", true},
        {"{}|", "{}|", true},         // not a placeholder: literal
        {"{a-b}|", "{a-b}|", true},   // neither
    };
    for (const Case &c : cases) {
        QHash<QByteArray, QByteArray> caps;
        EXPECT_EQ(MatchSimPattern(c.pattern, c.line, caps), c.matches) << c.pattern << " ~ " << c.line;
    }
    // A pattern that would backtrack for ever gives up instead.
    QHash<QByteArray, QByteArray> none;
    EXPECT_FALSE(MatchSimPattern("{any}{any}{any}{any}{any}{any}{any}{any}z", QByteArray(200, 'y'), none));

    QHash<QByteArray, QByteArray> caps{{"known", "K"}};
    EXPECT_FALSE(MatchSimPattern("{known}|{new}|", "X|Y|", caps));
    EXPECT_EQ(caps.size(), 1); // nothing captured by a failed match
    EXPECT_TRUE(MatchSimPattern("{known}|{new}|", "K|Y|", caps));
    EXPECT_EQ(caps.value("new"), "Y");
    EXPECT_EQ(FillSimLine("a|{new}|{unknown}|{known}", caps), "a|Y|{unknown}|K");
}

TEST(BrokerSim, RunsAgainstARealClientAndReportsTheTranscript)
{
    BrokerSim sim;
    sim.AddService("FEED", "feed");
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, sim.Port("FEED"));
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    client.write("early|\r\nsession|0|S9|13|bob|\r\nopen|0005|\r\n");
    SimResult ok = sim.RunText(R"(
        connect FEED
        expect FEED early|
        expect FEED session|0|{sid}|13|{user}|
        expect FEED open|{sym}|
        send FEED image|{sym}|{sid}|
    )");
    ASSERT_TRUE(ok.ok) << ok.failure.toStdString() << ok.transcript.toStdString();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|0005|S9|\r\n"); }));
    EXPECT_TRUE(received.startsWith("verified|\r\n"));
    EXPECT_EQ(sim.Violations(), QList<QByteArray>{"FEED: early|"});

    // This step is meant to run out of time: its 200 ms hold exactly, not
    // the floor that keeps waits for something from failing on a slow
    // machine.
    testsupport::SetExactWaits(true);
    const SimResult bad = sim.RunText("service FEED feed\nexpect FEED close|{any}|\n", 200);
    testsupport::SetExactWaits(false);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.failure.toStdString(), "step at line 2: expected client line \"close|{any}|\", none arrived");
    EXPECT_TRUE(bad.transcript.contains("client> session|0|S9|13|bob|")) << bad.transcript.toStdString();
    EXPECT_TRUE(bad.transcript.contains("peer> verified|"));
}

// The notices a site's servers give: the lines on the trading server, and a
// service lost (its connection dropped, redials refused) and restored.
TEST(BrokerSim, NoticesReachTheClient)
{
    BrokerSim sim;
    ASSERT_TRUE(sim.RunText("service ITS\nservice PRCDDS feed\n").ok);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, sim.Port("ITS"));
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    const SimResult run = sim.RunText("connect ITS\nnotice ITS heartbeat 0\nnotice ITS summary DEMO 1 30\n"
                                      "notice ITS summary DEMO 0\nnotice ITS refresh 1,6\nnotice ITS end 51\n");
    ASSERT_TRUE(run.ok) << run.failure.toStdString();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("disconnect|39|51|\r\n"); }))
        << received.constData();
    const QList<QByteArray> lines = received.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].trimmed(), "image|SUMMARY_ITS|5|0|");
    EXPECT_EQ(lines[1].trimmed(), "image|SUMMARY_DEMO|5|1|201|5:State:0,Down,1,Up|4|30|");
    EXPECT_EQ(lines[2].trimmed(), "image|SUMMARY_DEMO|5|0|201|5:State:0,Down,1,Up|");
    EXPECT_TRUE(lines[3].startsWith("update|refresh|33|")) << lines[3].constData();
    EXPECT_TRUE(lines[3].trimmed().endsWith("|25|marginclass|10|1,6|")) << lines[3].constData();

    const quint16 port = sim.Port("PRCDDS");
    QTcpSocket feed;
    feed.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(sim.RunText("connect PRCDDS\nnotice PRCDDS lost\n").ok);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return feed.state() == QAbstractSocket::UnconnectedState; }));
    QTcpSocket redial;
    redial.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(redial.waitForConnected(500));
    ASSERT_TRUE(sim.RunText("notice PRCDDS restored\n").ok);
    QTcpSocket again;
    again.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(again.waitForConnected(5000));
}

// A secured session server's own listener is the link its clients use:
// dropping, refusing and losing the service act on it, and the service comes
// back on the same port.
TEST(BrokerSim, ASecuredSessionServerGoesDownAndComesBack)
{
    BrokerSim sim;
    ASSERT_TRUE(sim.RunText("service SSM securesession\n").ok);
    const quint16 port = sim.Port("SSM");
    ASSERT_NE(port, 0);
    // Connected once the server has read a line of the connection.
    const SimSessionServer *session = sim.SessionServer("SSM");
    ASSERT_NE(session, nullptr);
    const auto dial = [port, session](QTcpSocket &socket) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(5000))
            return false;
        const qsizetype before = session->Received().size();
        socket.write("hello|\r\n");
        return testsupport::WaitUntil([&] { return session->Received().size() > before; });
    };
    const auto dropped = [](QTcpSocket &socket) {
        return testsupport::WaitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
    };
    const auto refused = [port] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        return !socket.waitForConnected(500);
    };

    QTcpSocket first;
    ASSERT_TRUE(dial(first));
    ASSERT_TRUE(sim.RunText("drop SSM\n").ok);
    EXPECT_TRUE(dropped(first)) << "drop closes the connection";
    QTcpSocket second;
    EXPECT_TRUE(dial(second)) << "and connects are still taken";

    ASSERT_TRUE(sim.RunText("refuse SSM\n").ok);
    EXPECT_TRUE(refused());
    EXPECT_EQ(sim.Port("SSM"), port);
    ASSERT_TRUE(sim.RunText("accept SSM\n").ok);
    QTcpSocket third;
    EXPECT_TRUE(dial(third));

    const SimResult lost = sim.RunText("notice SSM lost\n");
    ASSERT_TRUE(lost.ok) << lost.failure.toStdString();
    EXPECT_TRUE(dropped(second));
    EXPECT_TRUE(dropped(third));
    EXPECT_TRUE(refused());
    const SimResult restored = sim.RunText("notice SSM restored\n");
    ASSERT_TRUE(restored.ok) << restored.failure.toStdString();
    QTcpSocket fourth;
    EXPECT_TRUE(dial(fourth)) << "back on the same port";
}

// A feed answers the group lists it holds when they are opened, and
// nothing for the others.
TEST(BrokerSim, FeedAnswersItsGroupLists)
{
    BrokerSim sim;
    const SimResult declared = sim.RunText("service P feed\ngroup P HKFE HSI, MHI\ngroup P SGX NK\n");
    ASSERT_TRUE(declared.ok) << declared.failure.toStdString();
    EXPECT_FALSE(sim.RunText("service Q lines\ngroup Q HKFE HSI\n").ok) << "only feeds hold groups";
    EXPECT_TRUE(sim.RunText("group P EMPTY\n").ok) << "a group may be empty";
    EXPECT_FALSE(sim.RunText("group P\n").ok) << "a group needs a name";
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, sim.Port("P"));
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    client.write("session|0|S1|13|u|\r\nopen|X_GROUP|XXX|mode|image|\r\nopen|HKFE_GROUP|HKFE|mode|image|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|HKFE_GROUP|1400|HSI|1401|MHI|\r\n"); }))
        << received.constData();
    EXPECT_FALSE(received.contains("X_GROUP"));
}

// A series added to a group at run time is named by the group's next
// request, after the members it had; one it holds already is not named twice.
TEST(BrokerSim, SeriesAddedToAGroupAtRunTime)
{
    BrokerSim sim;
    ASSERT_TRUE(sim.RunText("service P feed\ngroup P HSI HSIZ6,HSIF7\n").ok);
    EXPECT_FALSE(sim.RunText("groupadd P HSI\n").ok) << "nothing to add";
    EXPECT_FALSE(sim.RunText("service Q lines\ngroupadd Q HSI HSIH7\n").ok) << "only feeds hold groups";
    const SimResult added = sim.RunText("groupadd P HSI HSIH7,HSIZ6\ngroupadd P NEW NEWZ6\n");
    ASSERT_TRUE(added.ok) << added.failure.toStdString();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, sim.Port("P"));
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    client.write("session|0|S1|13|u|\r\nopen|HSI_GROUP|HSI|mode|image|\r\nopen|NEW_GROUP|NEW|mode|image|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|NEW_GROUP|"); })) << received.constData();
    EXPECT_TRUE(received.contains("image|HSI_GROUP|1400|HSIZ6|1401|HSIF7|1402|HSIH7|\r\n")) << received.constData();
    EXPECT_TRUE(received.contains("image|NEW_GROUP|1400|NEWZ6|\r\n")) << received.constData();
}

// A group of more than 20 comes in pages of 20, each naming the next one's
// handle in 1420; a group and an item of one name are told apart by the
// request's handle.
TEST(BrokerSim, FeedPagesLongGroupsAndTellsGroupsFromItems)
{
    BrokerSim sim;
    QByteArray members;
    for (int i = 0; i < 45; ++i)
        members += (i ? "," : "") + QByteArray::number(i);
    const SimResult declared =
        sim.RunText("service P feed\ngroup P SEHK " + members + "\nitem P SEHK 21|Stock Exchange|\n");
    ASSERT_TRUE(declared.ok) << declared.failure.toStdString();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, sim.Port("P"));
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    client.write("session|0|S1|13|u|\r\nopen|A_SEHK_GROUP_3|SEHK|mode|image|\r\n"
                 "open|A_SEHK_GROUP_2|SEHK|mode|image|\r\nopen|A_SEHK|SEHK|mode|both|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|A_SEHK|21|Stock Exchange|\r\n"); }))
        << received.constData();
    EXPECT_TRUE(received.contains("image|A_SEHK_GROUP_3|1400|40|1401|41|1402|42|1403|43|1404|44|\r\n"))
        << received.constData();
    EXPECT_TRUE(received.contains("1419|39|1420|A_SEHK_GROUP_3|\r\n")) << received.constData();
    EXPECT_EQ(received.count("image|"), 3);
}

// A feed answers the item images it holds when they are opened (the
// request's handle in the image), and nothing for the others.
TEST(BrokerSim, FeedAnswersItsItems)
{
    BrokerSim sim;
    const SimResult declared = sim.RunText("service P feed\nitem P SPREAD_HKFE_34 73|99999999,1|\n");
    ASSERT_TRUE(declared.ok) << declared.failure.toStdString();
    EXPECT_FALSE(sim.RunText("service Q lines\nitem Q K 1|2|\n").ok) << "only feeds hold items";
    EXPECT_FALSE(sim.RunText("item P K\n").ok) << "an item needs its pairs";
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, sim.Port("P"));
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    client.write("session|0|S1|13|u|\r\nopen|7_NOPE|NOPE|both|\r\nopen|7_SPREAD_HKFE_34|SPREAD_HKFE_34|both|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|7_SPREAD_HKFE_34|73|99999999,1|\r\n"); }))
        << received.constData();
    EXPECT_FALSE(received.contains("NOPE"));
}

// An item step for an item the client holds (opened, not closed) pushes
// its values to every handle of it at once; a closed handle gets nothing.
TEST(BrokerSim, AnItemStepMovesAnItemTheClientHolds)
{
    BrokerSim sim;
    ASSERT_TRUE(sim.RunText("service P feed\nitem P 700 1|380.2|2|380.4|\n").ok);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, sim.Port("P"));
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    client.write("session|0|S1|13|u|\r\nopen|700|700|mode|both|\r\nopen|5|5|mode|both|\r\n"
                 "open|X_700|700|mode|both|\r\nclose|X_700|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return sim.Service("P")->LineCount() >= 5; }));
    const SimResult moved = sim.RunText("item P 700 1|700.2|\nitem P 9 1|1|\n");
    ASSERT_TRUE(moved.ok) << moved.failure.toStdString();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("update|700|1|700.2|\r\n"); }))
        << received.constData();
    EXPECT_EQ(received.count("update|"), 1) << received.constData();
}

// A second item line for a key the feed holds lays its pairs over the held
// ones (a new value in place, a new attribute at the end), whether the
// stock code comes padded or not; a new key is a new item.
TEST(BrokerSim, ASecondItemLineAddsToTheHeldItem)
{
    BrokerSim sim;
    const SimResult declared = sim.RunText("service P feed\nitem P 700 1|380.2|21|TENCENT|\n"
                                           "item P 00700 133|378.6|1|380.4|\nitem P 00005 1|45.5|\n");
    ASSERT_TRUE(declared.ok) << declared.failure.toStdString();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, sim.Port("P"));
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    client.write("session|0|S1|13|u|\r\nopen|A|00700|mode|image|\r\nopen|B|00005|mode|image|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|B|"); })) << received.constData();
    EXPECT_TRUE(received.contains("image|A|1|380.4|21|TENCENT|133|378.6|\r\n")) << received.constData();
    EXPECT_TRUE(received.contains("image|B|1|45.5|\r\n")) << received.constData();
}

// A ticking feed moves every series opened live on its ladder, answers a
// stock code padded with zeros, and stops for a closed series; static
// images and series without a price never tick.
TEST(BrokerSim, FeedTicksTheSeriesOpenedLive)
{
    BrokerSim sim;
    const SimResult declared = sim.RunText("service P feed\nitem P LADDER 73|10,0.01,100,0.05|\n"
                                           "item P 700 1|49.9|2|50.1|3|50|31|48|73|LADDER|\n"
                                           "item P GC 1|2412.3|2|2412.6|31|2405|\nitem P NAME 21|No price|\n");
    ASSERT_TRUE(declared.ok) << declared.failure.toStdString();
    EXPECT_FALSE(sim.RunText("tick P fast\n").ok) << "tick needs milliseconds";
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, sim.Port("P"));
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    client.write("session|0|S1|13|u|\r\nopen|T_00700|00700|mode|both|\r\nopen|T_GC|GC|mode|both|\r\n"
                 "open|T_NAME|NAME|mode|both|\r\nopen|T_S_STATICIMAGE|700|mode|image|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|T_S_STATICIMAGE|"); }));
    EXPECT_TRUE(received.contains("image|T_00700|1|49.9|")) << "the padded code is the stock's";
    ASSERT_TRUE(sim.RunText("tick P 20\n").ok);
    auto updates = [&](const QByteArray &handle) {
        QList<QByteArray> out;
        for (const QByteArray &line : received.split('\n'))
            if (line.startsWith("update|" + handle + '|'))
                out << line.trimmed();
        return out;
    };
    ASSERT_TRUE(testsupport::WaitUntil([&] { return updates("T_00700").size() >= 5 && updates("T_GC").size() >= 5; }));
    EXPECT_TRUE(updates("T_NAME").isEmpty());
    EXPECT_TRUE(updates("T_S_STATICIMAGE").isEmpty());
    // On the 0.05 ladder above 10: bid and ask a tick either side of the last.
    for (const QByteArray &line : updates("T_00700")) {
        const QList<QByteArray> f = line.split('|');
        ASSERT_GE(f.size(), 22) << line.constData();
        EXPECT_EQ(f[2], "1");
        EXPECT_EQ(f[10], "3");
        const double bid = f[3].toDouble(), ask = f[5].toDouble(), last = f[11].toDouble();
        EXPECT_NEAR(ask - last, 0.05, 1e-9) << line.constData();
        EXPECT_NEAR(last - bid, 0.05, 1e-9) << line.constData();
        EXPECT_NEAR(std::fmod(last * 100 + 1e-6, 5), 0, 1e-3) << line.constData();
        for (const char *id : {"16", "19", "17", "38", "37", "32", "48", "130"})
            EXPECT_TRUE(f.contains(id)) << id;
        // Four more levels a tick apart on either side, each with a size.
        QHash<QByteArray, QByteArray> pairs;
        for (qsizetype i = 2; i + 1 < f.size(); i += 2)
            pairs.insert(f[i], f[i + 1]);
        // The beat's trade is the newest of the five trade lines, at the last.
        const QList<QByteArray> trade = pairs.value("114").split(' ');
        ASSERT_EQ(trade.size(), 3) << line.constData();
        EXPECT_EQ(trade[2], f[11]) << line.constData();
        EXPECT_GT(trade[1].toInt(), 0) << line.constData();
        EXPECT_TRUE(pairs.contains("110")) << line.constData();
        for (int level = 2; level <= 5; ++level) {
            EXPECT_NEAR(last - pairs.value(QByteArray::number(79 + level)).toDouble(), 0.05 * level, 1e-9) << line.constData();
            EXPECT_NEAR(pairs.value(QByteArray::number(89 + level)).toDouble() - last, 0.05 * level, 1e-9) << line.constData();
            EXPECT_GT(pairs.value(QByteArray::number(49 + level)).toInt(), 0) << line.constData();
            EXPECT_GT(pairs.value(QByteArray::number(59 + level)).toInt(), 0) << line.constData();
        }
    }
    // Without a ladder a series steps in its fifth digit.
    const QList<QByteArray> gold = updates("T_GC").first().split('|');
    EXPECT_NEAR(gold[5].toDouble() - gold[11].toDouble(), 0.1, 1e-9);
    // A closed series stops; the others go on.
    client.write("close|T_00700|\r\n");
    testsupport::Pump(60);
    const qsizetype closedAt = updates("T_00700").size();
    const qsizetype goldAt = updates("T_GC").size();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return updates("T_GC").size() >= goldAt + 3; }));
    EXPECT_EQ(updates("T_00700").size(), closedAt);
    ASSERT_TRUE(sim.RunText("tick P 0\n").ok);
    testsupport::Pump(60);
    const qsizetype stoppedAt = updates("T_GC").size();
    testsupport::Pump(100);
    EXPECT_EQ(updates("T_GC").size(), stoppedAt);
}

// The central data server: attach, then the announcement of each instance
// opened; an instance not announced yet stays silent until it is.
TEST(BrokerSim, CentralServerAnnouncesInstances)
{
    BrokerSim sim;
    const SimResult declared = sim.RunText("service C central\nservice T trading\n"
                                           "announce C I1 200|ITS=127.0.0.1:{port:T}|201|X=h:1|\n");
    ASSERT_TRUE(declared.ok) << declared.failure.toStdString();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, sim.Port("C"));
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    client.write("session|0|S1|13|u|\r\nopen|P_TOLVID_I1|TOLVID_I1|mode|both|\r\n"
                 "open|P_TOLVID_I2|TOLVID_I2|mode|both|\r\n");
    const QByteArray image = "image|P_TOLVID_I1|200|ITS=127.0.0.1:" + QByteArray::number(sim.Port("T")) + "|201|X=h:1|\r\n";
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains(image); })) << received.constData();
    EXPECT_TRUE(received.startsWith("verified|\r\n"));
    EXPECT_FALSE(received.contains("TOLVID_I2"));
    ASSERT_TRUE(sim.RunText("announce C I2 200|ORD=10.0.0.1:9|").ok);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|P_TOLVID_I2|200|ORD=10.0.0.1:9|\r\n"); }));
    EXPECT_EQ(sim.CentralServer("C")->Opened(), (QList<QByteArray>{"TOLVID_I1", "TOLVID_I2"}));
    EXPECT_EQ(sim.CentralServer("C")->Attaches(), 1);
    EXPECT_NE(sim.TradingServer("T"), nullptr);
}

// The trading server's built-in margin book: the group tables row by row
// (the demo site's data). The ratio queries get the ratio the server charges
// a fill, read from the products' items as the feed publishes them, in
// percent: nothing for a symbol without a margin or margined per contract;
// a row of the book's own, and a custom reply set by a test, win.
TEST(BrokerSim, TradingServerAnswersMarginQueriesFromItsBook)
{
    testsupport::LineServer server;
    SimTradingServer its(server);
    const QHash<QByteArray, QByteArray> items = {
        {"HSIZ6", "22|2|3315|2|3323|MRG_HSI|"},
        {"MRG_HSI", "25|DEFAULT:0.15,VIP:0.12|"},
        {"00700", "22|1|3315|1|3300|R|3301|0.5|"},
        {"HSIF7", "22|2|3315|1|3300|F|3301|120000|"},
        {"HHIZ6", "22|2|3315|2|"},
    };
    its.ProductValue = [&items](const QByteArray &key, const QByteArray &tag) { return PairText(items.value(key), tag); };
    const struct {
        const char *line;
        QList<QByteArray> replies;
    } cases[] = {
        {"ITS|customquery|457|GetMarginRatio|0|HSIZ6|",
         {"customquery|1/1|457|GetMarginRatio|0|HSIZ6|22|2|200|True|609|15|"}},
        {"ITS|customquery|457|GetMarginRatio|0|NONE|", {}},
        {"ITS|customquery|457|GetMarginRatio|0|HSIF7|", {}},
        {"ITS|customquery|457|GetMarginRatio|0|HHIZ6|", {}},
        // DEMO is in the margin group VIP (its account attribute 3324).
        {"ITS|customquery|457|GetMarginBySymbolAcct|0|HSIZ6|10|DEMO|",
         {"customquery|1/1|457|GetMarginBySymbolAcct|0|HSIZ6|10|DEMO|22|2|200|True|609|12|"}},
        {"ITS|customquery|457|GetMarginBySymbolAcct|0|HSIZ6|10|SUB1|",
         {"customquery|1/1|457|GetMarginBySymbolAcct|0|HSIZ6|10|SUB1|22|2|200|True|609|15|"}},
        {"ITS|customquery|457|GetMarginBySymbolAcct|0|00700|10|DEMO|",
         {"customquery|1/1|457|GetMarginBySymbolAcct|0|00700|10|DEMO|22|1|200|True|609|50|"}},
        {"ITS|customquery|457|LoadAcGrpFile|",
         {"customquery|1/2|457|LoadAcGrpFile|10|DEMO|200|RETAIL|", "customquery|2/2|457|LoadAcGrpFile|10|VIP01|200|VIP|"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(its.Answer(c.line), c.replies) << c.line;
    EXPECT_EQ(its.Answer("ITS|customquery|457|LoadProdGrpFile|").size(), 4);
    const QList<QByteArray> parameters = its.Answer("ITS|customquery|457|LoadMargParaFile|");
    ASSERT_EQ(parameters.size(), 5);
    EXPECT_EQ(parameters.last(), "customquery|5/5|457|LoadMargParaFile|200|7|202|BLUECHIP|203|0.35|204|0.4|205|0.5|");

    its.Margins.BySymbol.insert("HSIZ6", "0|HSIZ6|609|20|");
    EXPECT_EQ(its.Answer("ITS|customquery|457|GetMarginRatio|0|HSIZ6|"),
              QList<QByteArray>{"customquery|1/1|457|GetMarginRatio|0|HSIZ6|609|20|"});
    its.SetCustomReply("GetMarginRatio", "", {"0|X|609|1|"});
    EXPECT_EQ(its.Answer("ITS|customquery|457|GetMarginRatio|0|HSIZ6|"),
              QList<QByteArray>{"customquery|1/1|457|GetMarginRatio|0|X|609|1|"});
    its.Margins.Clear();
    EXPECT_TRUE(its.Answer("ITS|customquery|457|LoadAcGrpFile|").isEmpty());
}

// The order book behind an order server and an order data feed: an "add|"
// becomes a pending order with its sub-order, steps fill and reject it, the
// feed publishes what is subscribed, and the book lands in the order tables.
// The generated book: the count asked, every account and symbol, every
// state, work orders with children, trades; the same book every time, and
// a churn step moves one live order.
TEST(BrokerSim, GeneratedBookIsFullAndMoves)
{
    // At one moment, so that the two books' times agree.
    SetSimClock([] { return QDateTime(QDate(2026, 12, 1), QTime(9, 30)); });
    brokersim::SimOrderBook book;
    ASSERT_EQ(book.Generate(2000, "DEMO", {"DEMO", "DEMO-2"}), 2000);
    ASSERT_EQ(book.Orders().size(), 2000u);
    QSet<QByteArray> accounts, symbols, parents;
    QSet<int> states;
    int children = 0;
    for (const auto &order : book.Orders()) {
        EXPECT_EQ(order.user, "DEMO");
        accounts << order.account;
        symbols << order.symbol;
        states << order.status;
        if (order.flags489 & 0x10000000)
            parents << order.number;
        if (order.flags489 & 0x20000000) {
            ++children;
            EXPECT_TRUE(parents.contains(PairsOfLine(order.kept).value("455"))) << order.number.toStdString();
        }
    }
    EXPECT_EQ(accounts, (QSet<QByteArray>{"DEMO", "DEMO-2"}));
    EXPECT_EQ(symbols.size(), 6);
    EXPECT_EQ(states, (QSet<int>{1, 2, 3, 4, -1}));
    EXPECT_EQ(children, 2 * parents.size());
    EXPECT_GT(parents.size(), 50);
    EXPECT_GT(book.Trades().size(), 500u);

    brokersim::SimOrderBook again;
    again.Generate(2000, "DEMO", {"DEMO", "DEMO-2"});
    EXPECT_EQ(brokersim::SimOrderBook::OrderPairs(again.Orders()[1234]),
              brokersim::SimOrderBook::OrderPairs(book.Orders()[1234]));
    SetSimClock(nullptr);

    QList<QByteArray> topics;
    book.Listen([&](const QByteArray &topic, int, const QByteArray &) { topics << topic; });
    const QByteArray moved = book.ChangeOne();
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_GT(book.FindOrder(moved)->filled, 0);
    EXPECT_TRUE(topics.contains("ORD_DEMO"));
}

TEST(BrokerSim, OrderBookServesTheOrderServerAndTheFeed)
{
    BrokerSim sim;
    sim.AddService("ORD", "ordserver");
    sim.AddService("ORDDDS", "orderfeed");
    QTcpSocket feed, orders;
    feed.connectToHost(QHostAddress::LocalHost, sim.Port("ORDDDS"));
    orders.connectToHost(QHostAddress::LocalHost, sim.Port("ORD"));
    QByteArray received;
    QObject::connect(&feed, &QTcpSocket::readyRead, [&] { received += feed.readAll(); });
    feed.write("session|0|S1|13|alice|\r\nlist|#ORD_alice|ORD_alice|mode|both|\r\n"
               "open|EXCHANGE_GROUP|EXCHANGE|mode|image|\r\nopen|SUBORDER_HKEX|SUBORDER_HKEX|mode|both|\r\n"
               "open|TRADE_HKEX|TRADE_HKEX|mode|both|\r\nopen|R1|USD=|mode|both|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return sim.OrderFeed("ORDDDS")->Topics().size() == 5; }));
    orders.write("ORD|add|13|alice|10|AC1|0|700|11|0|4|1000|3|45.5|\r\n");
    const QByteArray order = "6|SIM000001|13|alice|0|700|10|AC1|11|0|4|1000|3|45.5|";
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|#ORD_alice_1|" + order + "5|1|34|0|20|HKEX|501|"); }))
        << received.constData();
    EXPECT_TRUE(received.startsWith("verified|\r\n"));
    EXPECT_TRUE(received.contains("image|EXCHANGE_GROUP|1400|HKEX|\r\n"));
    // DB-Mode's currency ratios come from this feed: the trading server's own.
    EXPECT_TRUE(received.contains("image|R1|0|USD=|3|7.8|\r\n"));
    EXPECT_TRUE(received.contains("image|SUBORDER_HKEX|7|SUB000001|" + order + "5|1|34|0|20|HKEX|501|"));

    const SimResult filled = sim.RunText("book partfill {order} 400\nbook fill {order}\n");
    ASSERT_TRUE(filled.ok) << filled.failure.toStdString();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|#ORD_alice_1|" + order + "5|3|34|1000|"); }));
    EXPECT_TRUE(received.contains("image|TRADE_HKEX|8|TRD000001|7|SUB000001|13|alice|0|700|10|AC1|11|0|4|400|"));
    EXPECT_TRUE(received.contains("image|TRADE_HKEX|8|TRD000002|7|SUB000001|13|alice|0|700|10|AC1|11|0|4|600|"));
    EXPECT_FALSE(sim.RunText("book reject {order}\n").ok) << "a completed order is no longer pending";

    sim.Book().Add("add|13|bob|10|AC2|0|5|11|1|4|100|3|9|");
    ASSERT_TRUE(sim.RunText("book reject {order}\n").ok);
    EXPECT_EQ(sim.Book().FindOrder("SIM000002")->status, -1);
    sim.Book().SetExchanges({"HKEX", "SHFE"});
    EXPECT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|EXCHANGE_GROUP|1400|HKEX|1401|SHFE|\r\n"); }));

    testsupport::TestDatabase db;
    ASSERT_TRUE(db.Ok()) << db.Error().toStdString();
    ASSERT_TRUE(db.ExecScript("orderdb.sql")) << db.Error().toStdString();
    QString error;
    ASSERT_TRUE(sim.Book().WriteTo(db.Database(), &error)) << error.toStdString();
    QSqlQuery count(db.Database());
    for (const auto &[table, rows] : {std::pair{"TOLVTrade_File", 2}, std::pair{"Exch_File", 2}, std::pair{"Trans_File", 2}}) {
        ASSERT_TRUE(count.exec(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))));
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.value(0).toInt(), rows) << table;
    }
    ASSERT_TRUE(count.exec("select Status from TOLVTrade_File order by Order_No"));
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toString(), "Complete");
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toString(), "Rejected");
}

// What a trading server says of an order besides its state: the time it
// took it (501), the exchange's time of its last event (33), its last change
// (1119) and, once filled, the average of its fills (42); a limit order
// fills only at its price or better, and never at nothing.
TEST(BrokerSim, OrderLinesCarryTimesAndTheAverageFill)
{
    SetSimClock([] { return QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5)); });
    SimOrderBook book;
    QList<QByteArray> orderLines, tradeLines;
    book.Listen([&](const QByteArray &topic, int, const QByteArray &pairs) {
        if (topic.startsWith("ORD_") || topic.startsWith("SUBORDER_"))
            orderLines << pairs;
        else if (topic.startsWith("TRADE_"))
            tradeLines << pairs;
    });
    const QByteArray buy = book.Add("add|0|HSIZ6|10|A1|11|0|3|20000|4|3|13|u|20|HKFE|");
    const QByteArray sell = book.Add("add|0|00700|10|A1|11|1|3|380|4|1000|13|u|20|SEHK|");
    const QByteArray zero = book.Add("add|0|00005|10|A1|11|0|3|0|4|400|13|u|20|SEHK|");
    const QByteArray market = book.Add("add|0|HSIZ6|10|A1|11|1|3|0|4|1|13|u|20|HKFE|40|1|");
    SetSimClock([] { return QDateTime(QDate(2026, 12, 1), QTime(9, 31, 7)); });
    const struct Case {
        const char *name;
        QByteArray order;
        qint64 quantity;
        QByteArray price;
        bool fills;
        const char *average; // of the order after the step, "" for none
    } cases[] = {
        {"a buy below its limit", buy, 1, "19900", true, "19900.000000000"},
        {"a buy above its limit", buy, 1, "20010", false, "19900.000000000"},
        {"a buy at its limit", buy, 2, "", true, "19966.666666667"},
        {"a sell above its limit", sell, 400, "381", true, "381.000000000"},
        {"a sell below its limit", sell, 600, "379.8", false, "381.000000000"},
        {"a limit of nothing", zero, 0, "", false, ""},
        {"a limit of nothing at a price", zero, 0, "45.5", false, ""},
        {"a market order at the market's price", market, 0, "19950", true, "19950.000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype trades = tradeLines.size();
        EXPECT_EQ(book.Fill(c.order, c.quantity, c.price), c.fills);
        EXPECT_EQ(tradeLines.size(), trades + (c.fills ? 1 : 0));
        EXPECT_EQ(SimOrderBook::AveragePrice(*book.FindOrder(c.order)), QByteArray(c.average));
    }
    SetSimClock(nullptr);
    // The lines: the last of the buy and of the waiting order.
    const auto last = [&](const QByteArray &number) {
        for (qsizetype i = orderLines.size() - 1; i >= 0; --i)
            if (orderLines[i].startsWith("6|" + number + '|'))
                return orderLines[i];
        return QByteArray();
    };
    EXPECT_TRUE(last(buy).endsWith("|5|3|34|3|20|HKFE|501|09:30:05|33|09:31:07|1119|2026-12-01 09:31:07|"
                                   "42|19966.666666667|"))
        << last(buy).constData();
    EXPECT_TRUE(last(zero).endsWith("|5|1|34|0|20|SEHK|501|09:30:05|33|09:30:05|1119|2026-12-01 09:30:05|"))
        << last(zero).constData();
    EXPECT_TRUE(tradeLines.first().contains("|3|19900|5|3|33|09:31:07|")) << tradeLines.first().constData();
}

// The program: prints the addresses, plays the file, exits 0; a failed
// expectation exits 1 with the transcript; a broken file exits 2.
TEST(BrokerSim, ProgramPlaysScenarioFiles)
{
    const QString program = QCoreApplication::applicationDirPath() + "/brokersim";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    const QString good = write("good.sim", "service ITS\nconnect ITS\nexpect ITS ITS|verify|\nsend ITS verified|\n");
    const QString broken = write("broken.sim", "service ITS\nfrobnicate ITS\n");

    for (bool succeed : {true, false}) {
        QProcess sim;
        sim.start(program, {"--timeout", succeed ? "10000" : "300", "--ports", dir.filePath("ports.txt"), good});
        ASSERT_TRUE(sim.waitForStarted());
        ASSERT_TRUE(testsupport::WaitUntil([&] { return sim.canReadLine(); }, 10000));
        const QByteArray first = sim.readLine().trimmed();
        ASSERT_TRUE(first.startsWith("ITS 127.0.0.1:")) << first.constData();
        const quint16 port = quint16(first.mid(first.lastIndexOf(':') + 1).toInt());
        QFile ports(dir.filePath("ports.txt"));
        ASSERT_TRUE(ports.open(QIODevice::ReadOnly));
        EXPECT_EQ(ports.readAll().trimmed(), first);
        QTcpSocket client;
        QByteArray received;
        QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
        client.connectToHost(QHostAddress::LocalHost, port);
        if (succeed)
            client.write("ITS|verify|\r\n");
        ASSERT_TRUE(testsupport::WaitUntil([&] { return sim.state() == QProcess::NotRunning; }, 15000));
        const QByteArray out = sim.readAll();
        if (succeed) {
            EXPECT_EQ(sim.exitCode(), 0) << out.constData();
            EXPECT_TRUE(out.contains("passed")) << out.constData();
        } else {
            EXPECT_EQ(sim.exitCode(), 1) << out.constData();
            EXPECT_TRUE(out.contains("--- transcript ---")) << out.constData();
        }
    }

    QProcess sim;
    sim.start(program, {broken});
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 2);
    EXPECT_TRUE(sim.readAllStandardError().contains("line 2: unknown step \"frobnicate\""));
}

// A served site plays the lines appended to its commands file, each once,
// and says how each went: those appended as soon as its addresses are out
// too, while its scenario still runs.
TEST(BrokerSim, ServedSiteTakesCommands)
{
    const QString program = QCoreApplication::applicationDirPath() + "/brokersim";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile site(dir.filePath("site.sim"));
    ASSERT_TRUE(site.open(QIODevice::WriteOnly));
    site.write("service ITS\nwait 1000\n");
    site.close();
    const QString commands = dir.filePath("commands");
    QProcess sim;
    sim.start(program, {"--serve", "--commands", commands, site.fileName()});
    ASSERT_TRUE(sim.waitForStarted());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return sim.canReadLine(); }, 10000));
    const QByteArray first = sim.readLine().trimmed();
    ASSERT_TRUE(first.startsWith("ITS 127.0.0.1:")) << first.constData();
    QTcpSocket client;
    QByteArray received;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { received += client.readAll(); });
    client.connectToHost(QHostAddress::LocalHost, quint16(first.mid(first.lastIndexOf(':') + 1).toInt()));
    ASSERT_TRUE(client.waitForConnected(5000));
    QByteArray out;
    auto append = [&](const QByteArray &text) {
        QFile f(commands);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(text);
    };
    append("notice ITS end 52\nnotice NOPE lost\nnotice ITS heart");
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] {
            out += sim.readAllStandardOutput();
            return out.contains("command FAILED: notice NOPE lost");
        },
        10000))
        << out.constData();
    EXPECT_TRUE(out.contains("command passed: notice ITS end 52")) << out.constData();
    append("beat 0\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|SUMMARY_ITS|5|0|\r\n"); }, 10000))
        << received.constData();
    EXPECT_EQ(received, "disconnect|39|52|\r\nimage|SUMMARY_ITS|5|0|\r\n");
    sim.kill();
    sim.waitForFinished(5000);
}

// A served site prints every order command as it arrived, but for its
// secrets: the session id and the passwords are masked as the client's own
// log masks the lines it sends.
TEST(BrokerSim, ServedSitePrintsOrderCommandsWithoutTheirSecrets)
{
    const QString program = QCoreApplication::applicationDirPath() + "/brokersim";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile site(dir.filePath("site.sim"));
    ASSERT_TRUE(site.open(QIODevice::WriteOnly));
    site.write("service ITS ordertrading\n");
    site.close();
    QProcess sim;
    sim.start(program, {"--serve", site.fileName()});
    ASSERT_TRUE(sim.waitForStarted());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return sim.canReadLine(); }, 10000));
    const QByteArray first = sim.readLine().trimmed();
    ASSERT_TRUE(first.startsWith("ITS 127.0.0.1:")) << first.constData();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(first.mid(first.lastIndexOf(':') + 1).toInt()));
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("ORD|add|0|HSIZ6|10|DEMO|11|0|3|20000|4|1|13|DEMO|20|HKFE|191|S3ss10nId|510|Pw0rd|1510|CashPw|\r\n"
                 "ORD|cancel|6|SIM000001|13|DEMO|191|S3ss10nId|\r\n");
    QByteArray out;
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] {
            out += sim.readAllStandardOutput();
            return out.contains("ITS ORD|cancel|");
        },
        10000))
        << out.constData();
    EXPECT_TRUE(out.contains("ITS ORD|add|0|HSIZ6|10|DEMO|11|0|3|20000|4|1|13|DEMO|20|HKFE|191|***|510|***|1510|***|\n"))
        << out.constData();
    EXPECT_TRUE(out.contains("ITS ORD|cancel|6|SIM000001|13|DEMO|191|***|\n")) << out.constData();
    for (const char *secret : {"S3ss10nId", "Pw0rd", "CashPw"})
        EXPECT_FALSE(out.contains(secret)) << secret << " in " << out.constData();
    sim.kill();
    sim.waitForFinished(5000);
}

// The commands on live orders change the book and come back as updates of
// the order; a cancel of an order that is no longer live, or one a scenario
// refused, comes back with an error and leaves the order as it was.
TEST(BrokerSim, OrderBookTakesTheCommandsOnLiveOrders)
{
    SimOrderBook book;
    QList<QByteArray> updates;
    book.Listen([&](const QByteArray &topic, int, const QByteArray &pairs) {
        if (topic == "ORD_alice")
            updates << pairs;
    });
    book.Add("add|13|alice|10|AC1|0|5|11|0|4|100|3|9|20|SEHK|");
    book.Add("ORD|add|13|alice|10|AC1|0|5|11|1|4|50|3|9|20|SEHK|");
    struct Case {
        const char *line;
        const char *number; // empty: no order named
        const char *tail;   // of the order's update
    } cases[] = {
        {"ORD|change|6|SIM000001|3|9.5|4|200|", "SIM000001", "4|200|3|9.5|5|1|34|0|20|SEHK|"},
        {"schange|6|SIM000001|74|R1|491|8192|25|note|", "SIM000001", "20|SEHK|25|note|74|R1|491|8192|"},
        {"direct|SEHK|cancel|7|SUB000001|13|alice|", "SIM000001", "5|4|34|0|20|SEHK|25|note|74|R1|491|8192|"},
        {"cancel|6|SIM000001|", "SIM000001", "5|4|34|0|20|SEHK|39|30|25|Order not outstanding|74|R1|491|8192|"},
        {"reset|6|SIM000001|", "SIM000001", "5|4|34|0|20|SEHK|25|note|74|R1|491|8192|"},
        {"cancelExch|6|SIM000002|7|SUB000002|", "SIM000002", "5|4|34|0|20|SEHK|"},
        {"cancel|6|NOPE|", "", ""},
        {"direct|SEHK|quoterequest|0|5|", "", ""},
    };
    for (const Case &k : cases) {
        updates.clear();
        EXPECT_EQ(book.Apply(k.line), QByteArray(k.number)) << k.line;
        if (*k.number == 0) {
            EXPECT_TRUE(updates.isEmpty()) << k.line;
            continue;
        }
        ASSERT_EQ(updates.size(), 1) << k.line;
        // The times stamped on every update are another test's.
        const QString bare = QString::fromLatin1(updates[0]).remove(
            QRegularExpression(QStringLiteral("501\\|[^|]*\\|33\\|[^|]*\\|1119\\|[^|]*\\|")));
        EXPECT_TRUE(bare.endsWith(QLatin1String(k.tail))) << k.line << ": " << updates[0].constData();
    }
    book.Add("add|13|alice|10|AC1|0|5|11|0|4|10|3|9|");
    EXPECT_TRUE(book.RefuseCancel("SIM000003"));
    EXPECT_FALSE(book.RefuseCancel("SIM000009"));
    book.Apply("cancel|6|SIM000003|");
    EXPECT_EQ(book.FindOrder("SIM000003")->status, 1);
    EXPECT_EQ(book.FindOrder("SIM000003")->error, 30);
    // Refused once only.
    book.Apply("cancel|6|SIM000003|");
    EXPECT_EQ(book.FindOrder("SIM000003")->status, 4);
    EXPECT_EQ(book.FindOrder("SIM000003")->error, 0);
}

namespace {

// A client of the demo's trading server (role "ordertrading"), verified as
// the login of a session: what it sends and what it got back.
struct TradingClient {
    BrokerSim sim;
    QTcpSocket socket;
    QByteArray received;

    TradingClient()
    {
        sim.AddService("ITS", "ordertrading");
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, sim.Port("ITS"));
        socket.write("ITS|verify|0|S-9|13|alice|\r\n");
        EXPECT_TRUE(testsupport::WaitUntil([&] { return received.contains("session|0|S-9|13|alice|\r\n"); }));
    }
    // Sends the line with the session's tags, as the client's sender adds
    // them, and waits until the server has taken it.
    void Send(const QByteArray &line)
    {
        const qsizetype before = sim.TradingServer("ITS")->Commands().size();
        socket.write(line + "191|S-9|510|pw|\r\n");
        EXPECT_TRUE(testsupport::WaitUntil([&] { return sim.TradingServer("ITS")->Commands().size() > before; }));
    }
    QList<QByteArray> Lines(const QByteArray &start) const
    {
        QList<QByteArray> lines;
        for (const QByteArray &line : received.split('\n'))
            if (line.startsWith(start))
                lines << line.trimmed();
        return lines;
    }
};

} // namespace

// Every order the demo's trading server answers takes the day's next
// number, whatever made it: an order, a refusal, a deposit, a withdrawal. A
// refusal goes to the session that placed the order though it opened no
// error topic, once, naming its session (191) and its number, never a
// password or the operator flag; a cash order comes back with the
// instruction's own tags (490 among them) and none of its secrets, with no
// sub-order; and every earlier order stays as it was.
TEST(BrokerSim, EveryOrderTheTradingServerAnswersHasANumberOfItsOwn)
{
    TradingClient client;
    ASSERT_TRUE(client.sim.RunText("book refuse 99999 1001 Symbol suspended\n").ok);
    const QByteArray refused = "ORD|add|0|99999|10|alice|11|0|3|1.5|4|10|13|alice|20|SEHK|12|1|400|I|487|PopupID=9|";
    client.Send("ORD|add|0|00005|10|alice|11|0|3|45.5|4|400|13|alice|20|SEHK|12|1|400|I|");
    client.Send(refused);
    client.Send("ORD|depositcash|0|CNY|3|100|4|1|10|alice|11|1|13|alice|20|BANK|40|2105344|490|1|400|S|23|CNY|"
                "454|HSBC|452|004-1|487|BANKID=HSBC,BANKACCT=004-1,MERCHANTID=M1|1450|M1|1510|cash1234|");
    client.Send("ORD|depositcash|0|CNY|3|50|4|1|10|alice|11|0|13|alice|20|BOC|40|2105344|490|1|400|S|23|CNY|"
                "454|BOC|452|012-2|1510|cash1234|");
    client.Send(refused);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return client.Lines("image|ERRORD_alice|").size() == 2; }))
        << client.received.constData();

    const SimOrderBook &book = client.sim.Book();
    ASSERT_EQ(book.Orders().size(), 3u);
    const struct Kept {
        const char *number, *symbol;
        qint64 quantity;
        int status;
        bool cash;
    } kept[] = {{"SIM000001", "00005", 400, 1, false}, {"SIM000003", "CNY", 1, 3, true}, {"SIM000004", "CNY", 1, 3, true}};
    for (const Kept &k : kept) {
        SCOPED_TRACE(k.number);
        const SimOrderBook::Order *order = book.FindOrder(k.number);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(order->symbol, k.symbol);
        EXPECT_EQ(order->quantity, k.quantity);
        EXPECT_EQ(order->status, k.status);
        EXPECT_EQ(order->cash, k.cash);
    }

    const QList<QByteArray> refusals = client.Lines("image|ERRORD_alice|");
    for (qsizetype i = 0; i < refusals.size(); ++i) {
        const auto pairs = PairsByTag(refusals[i], 2);
        EXPECT_EQ(pairs.value("6"), i == 0 ? "SIM000002" : "SIM000005");
        EXPECT_EQ(pairs.value("191"), "S-9") << "the session that placed it";
        EXPECT_EQ(pairs.value("5"), "-1");
        EXPECT_EQ(pairs.value("39"), "1001");
        EXPECT_EQ(pairs.value("25"), "Symbol suspended");
        EXPECT_EQ(pairs.value("0"), "99999");
        EXPECT_EQ(pairs.value("487"), "PopupID=9");
        for (const char *tag : {"510", "400"})
            EXPECT_FALSE(pairs.contains(tag)) << tag << ": " << refusals[i].constData();
    }

    ASSERT_TRUE(testsupport::WaitUntil([&] { return client.Lines("image|ORD_alice|6|SIM000004|").size() == 1; }))
        << client.received.constData();
    for (const char *number : {"SIM000003", "SIM000004"}) {
        SCOPED_TRACE(number);
        const QList<QByteArray> lines = client.Lines("image|ORD_alice|6|" + QByteArray(number) + '|');
        ASSERT_EQ(lines.size(), 1);
        const auto pairs = PairsByTag(lines[0], 2);
        EXPECT_EQ(pairs.value("490"), "1") << "a fund order";
        EXPECT_EQ(pairs.value("400"), "S");
        EXPECT_EQ(pairs.value("23"), "CNY");
        EXPECT_EQ(pairs.value("5"), "3");
        EXPECT_EQ(pairs.value("4"), "1");
        EXPECT_FALSE(pairs.value("454").isEmpty());
        for (const char *tag : {"191", "510", "1510"})
            EXPECT_FALSE(pairs.contains(tag)) << tag << ": " << lines[0].constData();
        EXPECT_FALSE(lines[0].contains("cash1234")) << lines[0].constData();
        EXPECT_TRUE(client.Lines("image|SUBORDER_BANK|").isEmpty()) << "a cash order has no exchange order";
        EXPECT_TRUE(client.Lines("image|SUBORDER_BOC|").isEmpty()) << "a cash order has no exchange order";
    }
    EXPECT_EQ(PairsByTag(client.Lines("image|ORD_alice|6|SIM000003|").value(0), 2).value("11"), "1");
    EXPECT_EQ(PairsByTag(client.Lines("image|ORD_alice|6|SIM000004|").value(0), 2).value("11"), "0");
    EXPECT_EQ(client.Lines("image|ORD_alice|6|SIM000001|").size(), 1) << "the order as it was placed, sent once";

    // Opened, the error topic brings nothing of the past, and a refusal
    // comes once still.
    client.socket.write("DDS|open|ERRORD_alice|ERRORD_alice|mode|both|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return client.sim.TradingServer("ITS")->Topics().contains("ERRORD_alice"); }));
    client.Send(refused);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return client.Lines("image|ERRORD_alice|").size() == 3; }));
    testsupport::Pump(100);
    EXPECT_EQ(client.Lines("image|ERRORD_alice|").size(), 3) << client.received.constData();
    EXPECT_EQ(PairsByTag(client.Lines("image|ERRORD_alice|").last(), 2).value("6"), "SIM000006");
}

// A work parent is worked through its children: it has no sub-order and no
// trade of its own, and carries its children's fills, partly filled and
// then completed, with their average; each fill of a child comes as its
// trade, the child with its sub-order, then the parent.
TEST(BrokerSim, AWorkParentCarriesItsChildrensFills)
{
    SimOrderBook book;
    QList<std::pair<QByteArray, QByteArray>> published;
    book.Listen([&](const QByteArray &topic, int, const QByteArray &pairs) { published.append({topic, pairs}); });
    const QByteArray parent = book.Add("add|0|00005|10|A1|11|0|3|45.6|4|6000|13|u|20|SEHK|489|268435456|");
    const QByteArray link = "|489|536870912|455|" + parent + '|';
    const QByteArray first = book.Add("add|0|00005|10|A1|11|0|3|45.6|4|4000|13|u|20|SEHK" + link);
    const QByteArray second = book.Add("add|0|00005|10|A1|11|0|3|45.5|4|2000|13|u|20|SEHK" + link);
    EXPECT_TRUE(book.FindOrder(parent)->exchNo.isEmpty());
    EXPECT_FALSE(book.Fill(parent)) << "only its children trade";
    EXPECT_FALSE(book.ExchRemark(parent, "late"));

    const struct Step {
        QByteArray order;
        qint64 quantity;
        qint64 filled;
        int status;
        const char *average;
    } steps[] = {
        {first, 1000, 1000, 2, "45.600000000"},
        {first, 0, 4000, 2, "45.600000000"},
        {second, 0, 6000, 3, "45.566666667"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.filled);
        published.clear();
        ASSERT_TRUE(book.Fill(s.order, s.quantity));
        const SimOrderBook::Order *p = book.FindOrder(parent);
        EXPECT_EQ(p->filled, s.filled);
        EXPECT_EQ(p->status, s.status);
        EXPECT_EQ(SimOrderBook::AveragePrice(*p), QByteArray(s.average));
        QList<QByteArray> topics;
        for (const auto &[topic, pairs] : published)
            topics << topic + ' ' + PairsOfLine(pairs).value("6", PairsOfLine(pairs).value("7"));
        EXPECT_EQ(topics, (QList<QByteArray>{"TRADE_SEHK " + book.FindOrder(s.order)->exchNo, "ORD_u " + s.order,
                                             "SUBORDER_SEHK " + s.order, "ORD_u " + parent}));
        const auto pairs = PairsOfLine(published.last().second);
        EXPECT_EQ(pairs.value("34"), QByteArray::number(s.filled));
        EXPECT_EQ(pairs.value("5"), QByteArray::number(s.status));
    }
    for (const SimOrderBook::Trade &t : book.Trades())
        EXPECT_NE(t.orderNo, parent);
    EXPECT_EQ(book.Trades().size(), 3u);
}

// A work parent cancelled takes its live children with it, each published
// before the parent; a child already done stays as it was.
TEST(BrokerSim, ACancelledWorkParentTakesItsLiveChildrenWithIt)
{
    SimOrderBook book;
    const QByteArray parent = book.Add("add|0|00005|10|A1|11|0|3|45.6|4|6000|13|u|20|SEHK|489|268435456|");
    const QByteArray link = "|489|536870912|455|" + parent + '|';
    const QByteArray done = book.Add("add|0|00005|10|A1|11|0|3|45.6|4|4000|13|u|20|SEHK" + link);
    const QByteArray working = book.Add("add|0|00005|10|A1|11|0|3|45.5|4|2000|13|u|20|SEHK" + link);
    ASSERT_TRUE(book.Fill(done));
    ASSERT_TRUE(book.Fill(working, 500));
    QList<QByteArray> orders;
    book.Listen([&](const QByteArray &topic, int, const QByteArray &pairs) {
        if (topic == "ORD_u")
            orders << PairsOfLine(pairs).value("6") + ' ' + PairsOfLine(pairs).value("5");
    });
    EXPECT_EQ(book.Apply("cancel|6|" + parent + '|'), parent);
    EXPECT_EQ(orders, (QList<QByteArray>{working + " 4", parent + " 4"}));
    EXPECT_EQ(book.FindOrder(done)->status, 3);
    EXPECT_EQ(book.FindOrder(parent)->filled, 4500) << "what its children filled stays";
}

// The trading-server client's outgoing side against the simulated trading
// server: verification, held lines, replay, routing, the request lines and
// the held-order limit.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

// Drives the client end to end over local connections and checks the exact request lines it sends.
// A World sets up the process-wide session, work mode and connection manager, and OneServer adds a
// simulated server and the client wiring. Requests made before the server accepts the session are
// held in orderITS, so some tests connect and read what the server received, while others never
// connect and read PendingLines instead. An orderITS is therefore made only once a World exists.
// The global environment is registered during static initialisation, before the tests run, and
// gtest owns it.
const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\n"));

// A logged-in session, the i-Mode work mode and a fresh connection manager.
struct World {
    TRv7TestingSessionModel session;
    // The globals set here are shared by the whole process, so only one World may be alive at a
    // time. The mode is captured by value, so the installed source does not depend on this object.
    World(int mode = cmIMode)
    {
        session.LoginID = "alice";
        session.ServerLoginID = "alice";
        session.SessionID = "S-77";
        TRv7BaseSessionModel::SetInstance(&session);
        // Made first: making it installs its own work mode.
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([mode] { return mode; });
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
    }
    ~World()
    {
        // The session is a member of this object, so the global pointer has to be cleared before
        // it goes away.
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }
};

// One trading server and the client wired as the main window does.
struct OneServer {
    // Members are destroyed in reverse order: its goes before client, so its raw ITSClient pointer
    // never outlives the client, and sim goes before the server it refers to. The world goes last.
    World world;
    LineServer server;
    brokersim::SimTradingServer sim{server};
    TSocketInstance *socket = nullptr;
    std::unique_ptr<tolvServiceClient> client;
    orderITS its{nullptr, "ITS", "ITS"};

    OneServer()
    {
        TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
        // The port is the one the LineServer reports, and the same address and port are given to
        // the client below, so the registered socket and the connection describe the same server.
        socket = m->AddServerInstance("I1")->AddNewServer("ITS", "127.0.0.1", server.Port(), "its", true, false);
        m->AddTolvId("alice", true, "I1");
        client = m->GetTolvServiceClient("127.0.0.1", server.Port(), true, false);
        // A short interval, so that the replay test sees the reconnect within its waits.
        client->SetReconnectInterval(50);
        socket->AssignedSocket(client.get());
        m->ITSSocket = socket;
        its.ITSClient = client.get();
        // Both handlers capture this, so a OneServer must stay at its address for as long as the
        // client can call back.
        client->OnMessage.Set(&its, [this](QObject *s, const QByteArray &line) { its.processITSMessage(s, line); });
        client->OnConnect.Set(&its, [this](QObject *s, bool up) { its.connected(s, up); });
    }
    // Works on a copy of the received lines; an index at or past the end gives an empty list.
    QList<QByteArray> LinesFrom(int first) const { return server.Lines().mid(first); }
};

} // namespace

TEST(TradingClient, HeldLinesLeaveAfterTheSummaryInOrder)
{
    OneServer s;
    // Nothing is connected yet, so both lines are held rather than sent.
    s.its.sendITSMessage("A|", QString(), QString(), 0, QString());
    s.its.sendITSMessage("B|", QString(), QString(), 0, QString());
    EXPECT_EQ(s.its.PendingLines(), (QStringList{"A|", "B|"}));
    s.client->Connect();
    // B| is the last line held, so once it arrives everything expected before it is already in the
    // transcript.
    ASSERT_TRUE(s.server.WaitForLine("B|") >= 0) << s.server.Transcript().toStdString();
    const QList<QByteArray> lines = s.server.Lines();
    EXPECT_EQ(lines.at(0), "ITS|verify|13|alice|0|S-77|");
    const int summary = int(lines.indexOf("DDS|open|SUMMARY_ITS|SUMMARY_ITS|mode|both|"));
    // A missing summary gives -1, and the sums below would then point at indexes 0 and 1, so the
    // test stops here.
    ASSERT_GE(summary, 0);
    // Exact neighbours, not just later positions: no other line may slip in between the summary
    // and the held lines.
    EXPECT_EQ(lines.indexOf("A|"), summary + 1);
    EXPECT_EQ(lines.indexOf("B|"), summary + 2);
    EXPECT_TRUE(s.its.Verified);
    EXPECT_TRUE(s.its.DataReady); // i-Mode data start after the session reply
    EXPECT_TRUE(s.its.PendingLines().isEmpty());
}

// Remembered subscriptions are opened again after a reconnect, once, in the
// order first opened; a closed one is not; the first verification replays
// nothing.
TEST(TradingClient, ReplayAfterAForcedDrop)
{
    OneServer s;
    s.client->Connect();
    // Waiting for the acceptance first makes the subscriptions below ordinary live requests, not
    // held lines.
    ASSERT_TRUE(WaitUntil([&] { return s.its.Verified; }));
    s.its.SubscribeAccountPosition("AC1");
    s.its.SubscribeSymbol("0005");
    s.its.SubscribeList("TOP20");
    // AC1 is opened and then closed, so its entry is remembered but must be left out of the
    // replay.
    s.its.UnSubscribeAccountPosition("AC1");
    s.its.SubscribeErrorByUser("alice");
    ASSERT_TRUE(s.server.WaitForLine("DDS|open|ERRORD_alice|ERRORD_alice|mode|both|") >= 0);
    // A count of one also shows that the first verification did not send the request a second
    // time.
    EXPECT_EQ(s.server.Lines().count("DDS|open|0005|0005|mode|both|"), 1);

    // Marks where the first connection's lines end; without it the wait below would be satisfied
    // by the copy sent before the drop.
    const int before = s.server.LineCount();
    s.server.Drop();
    ASSERT_TRUE(s.server.WaitForConnection(2));
    // Verified alone could still be true from the first session, so the counter is checked as well
    // to show that the client has noticed the drop.
    ASSERT_TRUE(WaitUntil([&] { return s.its.Verified && s.its.DisconnectCount == 1; }));
    ASSERT_TRUE(s.server.WaitForLine("DDS|open|ERRORD_alice|ERRORD_alice|mode|both|", before) >= 0);
    QList<QByteArray> replayed;
    // Verification and summary lines are skipped. ACCTPOS_AC1 is let through on purpose, so that a
    // wrongly replayed closed subscription would fail the comparison.
    for (const QByteArray &line : s.LinesFrom(before))
        if (line == "DDS|open|0005|0005|mode|both|" || line == "DDS|list|TOP20|TOP20|mode|both|"
            || line.startsWith("DDS|list|ACCTPOS_AC1") || line.startsWith("DDS|open|ERRORD_"))
            replayed << line;
    EXPECT_EQ(replayed, (QList<QByteArray>{"DDS|open|0005|0005|mode|both|", "DDS|list|TOP20|TOP20|mode|both|",
                                           "DDS|open|ERRORD_alice|ERRORD_alice|mode|both|"}));
    // Opened again: active again.
    s.its.SubscribeAccountPosition("AC1");
    // The key is the DDS prefix and the item name, without the verb. GetItem returns null for an
    // unknown key, so this line relies on the closed entry having been kept.
    EXPECT_TRUE(s.its.SentRequests.GetItem("DDS_ACCTPOS_AC1")->Active);
}

// The request lines, as held back before the session is accepted.
TEST(TradingClient, RequestLines)
{
    // The adds flag goes into SupportADDS. It changes the prefix for account, group and ITS item
    // requests, while SubscribeSymbol keeps DDS even when it is set.
    struct Case {
        bool adds;
        std::function<void(orderITS &)> call;
        const char *line;
    } cases[] = {
        {false, [](orderITS &i) { i.SubscribeAccountGroup("G1"); }, "DDS|list|GROUP_G1|GROUP_G1|mode|both|"},
        {true, [](orderITS &i) { i.SubscribeAccountGroup("G1"); }, "ADDS|list|GROUP_G1|GROUP_G1|mode|both|"},
        {true, [](orderITS &i) { i.SubscribeAccountInfo("X"); }, "ADDS|open|ACCT_X|ACCT_X|mode|both|"},
        {true, [](orderITS &i) { i.SubscribeSymbol("X"); }, "DDS|open|X|X|mode|both|"},
        {false, [](orderITS &i) { i.SubscribeAccountPositionWithoutUpdate("X"); },
         "DDS|list|ACCTPOS_X|ACCTPOS_X|mode|image|"},
        {false, [](orderITS &i) { i.SubscribeAccountSimInfo("X"); }, "DDS|open|ACCTSIM_X|ACCTSIM_X|mode|both|"},
        {false, [](orderITS &i) { i.SubscribeAcctDeviceMsg(); }, "DDS|open|ACCT_DEVICE|ACCT_DEVICE|mode|both|"},
        {true, [](orderITS &i) { i.SubscribeItemByITS("K"); }, "ADDS|open|K|K|mode|both|"},
        {false, [](orderITS &i) { i.SubscribeGroupAccounts("GA", "u"); }, "DDS|list|GA|GA|mode|both|"},
        {false, [](orderITS &i) { i.SubscribeCutlossFailbyUser("u"); },
         "DDS|list|cutlossfail_u|cutlossfail_u|mode|both|"},
        {false, [](orderITS &i) { i.SubscribeMemberSortMsg("k"); }, "DDS|open|k|customsort_k|mode|both|"},
        {false, [](orderITS &i) { i.SubscribeMemberStatisticMsg("k"); }, "DDS|open|k|STATISTIC_k|mode|both|"},
        {true, [](orderITS &i) { i.UnSubscribeAccountInfo("X"); }, "ADDS|close|ACCT_X|"},
        {false, [](orderITS &i) { i.UnSubscribeAccountSimInfo("X"); }, "DDS|close|ACCTSIM_X|"},
        {false, [](orderITS &i) { i.UnSubscribeCutlossFailbyUser("u"); }, "DDS|close|cutlossfail_u|"},
        {false, [](orderITS &i) { i.BODqueryposition("AC"); }, "ITS|boddata|10|AC|"},
        {false, [](orderITS &i) { i.BODqueryposition(""); }, "ITS|boddata|"},
    };
    World world;
    for (const Case &c : cases) {
        // A new object for each case, so exactly one line is pending and no earlier subscription
        // can suppress the request.
        orderITS its(nullptr, "ITS", "ITS");
        // Set before the call, because the prefix is already part of the line when it is held.
        its.SupportADDS = c.adds;
        c.call(its);
        // Must stop on failure: first() may not be called on an empty list.
        ASSERT_EQ(its.PendingLines().size(), 1) << c.line;
        EXPECT_EQ(its.PendingLines().first().toStdString(), std::string(c.line));
    }
    // Order subscriptions wait for the data start; exchanges go out once.
    orderITS its(nullptr, "ITS", "ITS");
    // u2 is asked for before u1, yet u1 comes first in the expected lines, so the output does not
    // follow the order of the calls.
    its.subscribeOrderByUser("u2");
    its.subscribeOrderByUser("u1");
    its.subscribeOrderByAccount("a1");
    EXPECT_TRUE(its.PendingLines().isEmpty());
    testsupport::LogCapture log;
    its.subscribeExchange("HKEX");
    its.subscribeExchange("HKEX");
    EXPECT_TRUE(log.Contains("Exchange:HKEX has been subscribe."));
    // Called directly to start the data without a server; this is what releases the order
    // subscriptions collected above.
    its.initITSData();
    const QStringList lines = its.PendingLines();
    // The exchange was subscribed before the data start, yet its line comes after these three.
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"DDS|list|ORD_u1|ORD_u1|mode|both|", "DDS|list|ORD_u2|ORD_u2|mode|both|",
                                            "DDS|list|ORDA_a1|ORDA_a1|mode|both|"}));
    EXPECT_EQ(lines.count("DDS|open|SUMMARY_HKEX|SUMMARY_HKEX|mode|both|"), 1);
    EXPECT_TRUE(lines.contains("ITS|querysuborder|"));
    EXPECT_TRUE(lines.contains("ITS|querytrade|"));
    // The same item twice: one item, one request.
    TsubItem *a = its.SubscribeItemByITS("SAME");
    // The object already holds lines from the steps above, so the check is that the number does
    // not grow.
    const int count = int(its.PendingLines().size());
    EXPECT_EQ(its.SubscribeSymbol("SAME"), a);
    EXPECT_EQ(its.PendingLines().size(), count);
}

// Two server instances: a line waits under its user until that user's
// instance accepts the session; another instance's acceptance does not
// release it.
TEST(TradingClient, RoutingAcrossTwoInstances)
{
    World world;
    LineServer s1, s2;
    brokersim::SimTradingServer sim1{s1}, sim2{s2};
    // The second server receives the verification but never answers it, so its instance stays
    // unaccepted throughout the test.
    sim2.AnswerVerify = false;
    TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
    orderITS its(nullptr, "ITS", "ITS");
    std::vector<std::unique_ptr<tolvServiceClient>> clients;
    for (auto [id, server] : {std::pair{"I1", &s1}, std::pair{"I2", &s2}}) {
        TSocketInstance *socket = m->AddServerInstance(id)->AddNewServer("ITS", "127.0.0.1", server->Port(), "its",
                                                                          true, false);
        clients.push_back(m->GetTolvServiceClient("127.0.0.1", server->Port(), true, false));
        // The raw pointer stays valid when the vector grows, since only the owning pointers move,
        // not the clients.
        tolvServiceClient *c = clients.back().get();
        socket->AssignedSocket(c);
        its.AddITSServer(id, c);
        c->OnMessage.Set(&its, [&its](QObject *s, const QByteArray &line) { its.processITSMessage(s, line); });
        c->OnConnect.Set(&its, [&its](QObject *s, bool up) { its.connected(s, up); });
    }
    // The user decides the instance, so the mapping has to exist before the subscriptions below
    // are made.
    m->AddTolvId("u1", false, "I1");
    m->AddTolvId("u2", false, "I2");
    its.SubscribeErrorByUser("u1");
    its.SubscribeErrorByUser("u2");
    EXPECT_EQ(its.ServerPendingLines("u1"), QStringList{"DDS|open|ERRORD_u1|ERRORD_u1|mode|both|"});
    for (auto &c : clients)
        c->Connect();
    ASSERT_TRUE(s1.WaitForLine("DDS|open|ERRORD_u1|ERRORD_u1|mode|both|") >= 0) << s1.Transcript().toStdString();
    // Shows that the second client did connect and ask for verification, so u2's line is held for
    // want of an answer, not of a connection.
    ASSERT_TRUE(s2.WaitForLine("ITS|verify|13|alice|0|S-77|") >= 0);
    // A line that must not arrive cannot be waited for, so events run for a while to give a wrong
    // release the chance to show.
    testsupport::Pump(50);
    EXPECT_EQ(s2.Lines().indexOf("DDS|open|ERRORD_u2|ERRORD_u2|mode|both|"), -1);
    EXPECT_EQ(its.ServerPendingLines("u2"), QStringList{"DDS|open|ERRORD_u2|ERRORD_u2|mode|both|"});
    EXPECT_TRUE(its.ServerPendingLines("u1").isEmpty());
    EXPECT_TRUE(m->GetServerInstance("I1")->GetSocketInstance("ITS")->ITSVerified);
    EXPECT_FALSE(m->GetServerInstance("I2")->GetSocketInstance("ITS")->ITSVerified);
}

// An order command held longer than the limit is dropped and reported;
// subscriptions and queries stay held.
TEST(TradingClient, HeldOrdersFailVisiblyAfterTheLimit)
{
    World world;
    orderITS its(nullptr, "ITS", "ITS");
    QStringList expired;
    its.OnHeldOrderExpired.Set(static_cast<const void *>(&expired), [&](const QString &l) { expired << l; });
    its.sendITSMessage("ORD|add|0|0005|", QString(), QString(), 0, QString());
    its.SubscribeSymbol("0005");
    // With an hour allowed, the order just queued is far too young to expire, so the first pass
    // must report nothing.
    its.HeldOrderMaxAgeSeconds = 3600;
    its.ExpireHeldOrders();
    EXPECT_TRUE(expired.isEmpty());
    testsupport::LogCapture log;
    // A limit of zero makes an order queued a moment ago overdue at once, which spares the test a
    // real wait.
    its.HeldOrderMaxAgeSeconds = 0;
    its.ExpireHeldOrders();
    EXPECT_EQ(expired, QStringList{"ORD|add|0|0005|"});
    EXPECT_EQ(its.PendingLines(), QStringList{"DDS|open|0005|0005|mode|both|"});
    EXPECT_TRUE(log.Contains("Order not sent: the trading server did not accept the session within 0 s"));
    // The limit comes from the configuration, in seconds.
    EXPECT_EQ(orderITS(nullptr, "", "").HeldOrderMaxAgeSeconds, orderITS::DefaultHeldOrderMaxAgeSeconds);
}

// Lines a server that never accepts the session makes the client hold: past
// the limit the oldest tenth of the other lines goes, each logged; order
// commands are never dropped here.
TEST(TradingClient, HeldLinesAreBounded)
{
    World world;
    orderITS its(nullptr, "ITS", "ITS");
    // Keeps the order from expiring by age, so that only the line limit is at work.
    its.HeldOrderMaxAgeSeconds = 3600;
    its.sendITSMessage("ORD|add|0|0005|", QString(), QString(), 0, QString());
    testsupport::LogCapture log;
    // One order plus HeldLineLimit - 1 queries fills the store exactly to the limit, which must
    // not drop anything yet.
    for (int i = 0; i < orderITS::HeldLineLimit - 1; ++i)
        its.sendITSMessage(QStringLiteral("ITS|query|%1|").arg(i), QString(), QString(), 0, QString());
    ASSERT_EQ(its.PendingLines().size(), orderITS::HeldLineLimit);
    EXPECT_FALSE(log.Contains("Held line dropped"));
    // One line too many: this call triggers the trimming, and the new line itself is kept at the
    // end.
    its.sendITSMessage("ITS|query|last|", QString(), QString(), 0, QString());
    const QStringList held = its.PendingLines();
    const int tenth = orderITS::HeldLineLimit / 10;
    ASSERT_EQ(held.size(), orderITS::HeldLineLimit + 1 - tenth);
    EXPECT_EQ(held.first(), "ORD|add|0|0005|");
    // Queries 0 to tenth - 1 are gone, so the query numbered tenth now follows the order, which
    // keeps its place at the front although it is the oldest line.
    EXPECT_EQ(held.at(1), QStringLiteral("ITS|query|%1|").arg(tenth));
    EXPECT_EQ(held.last(), "ITS|query|last|");
    EXPECT_EQ(log.Count("Held line dropped"), tenth);
    EXPECT_TRUE(log.Contains("Held line dropped, too many lines wait for the session: ITS|query|0|"));
}

// Subscriptions remembered for replay: at the limit the closed ones go, and
// the oldest open ones up to a tenth of the limit, each logged.
TEST(TradingClient, RememberedRequestsAreBounded)
{
    World world;
    orderITS its(nullptr, "ITS", "ITS");
    its.HeldOrderMaxAgeSeconds = 3600;
    testsupport::LogCapture log;
    for (int i = 0; i < orderITS::SentRequestLimit; ++i)
        its.SubscribeAccountSimInfo(QStringLiteral("S%1").arg(i));
    // Closes S0, S2 and so on up to S18: ten entries among the oldest, with open ones in between.
    for (int i = 0; i < 10; ++i)
        its.UnSubscribeAccountSimInfo(QStringLiteral("S%1").arg(i * 2));
    // Closing only marks an entry; it still counts towards the limit.
    ASSERT_EQ(its.SentRequests.Count(), orderITS::SentRequestLimit);
    EXPECT_FALSE(log.Contains("no longer replayed"));
    its.SubscribeAccountSimInfo("NEW");
    const int tenth = orderITS::SentRequestLimit / 10;
    // Room is made before the new entry is added. With a limit of 10000, 1000 entries go and NEW
    // joins, leaving 9001.
    EXPECT_EQ(its.SentRequests.Count(), orderITS::SentRequestLimit - tenth + 1);
    // The ten closed entries count towards the tenth but are not logged, so with a tenth of 1000
    // there are 990 messages.
    EXPECT_EQ(log.Count("no longer replayed after a reconnect"), tenth - 10);
    EXPECT_TRUE(log.Contains("Too many subscriptions remembered: DDS_ACCTSIM_S1 is no longer replayed after a reconnect"));
    EXPECT_FALSE(log.Contains("DDS_ACCTSIM_S0 is no longer replayed")) << "closed: nothing lost";
    // The closed entries all lie within the oldest tenth, so exactly S0 to S999 go, and S1000 is
    // the oldest one kept.
    for (const char *gone : {"DDS_ACCTSIM_S0", "DDS_ACCTSIM_S1", "DDS_ACCTSIM_S999"})
        EXPECT_EQ(its.SentRequests.GetItem(gone), nullptr) << gone;
    for (const char *kept : {"DDS_ACCTSIM_S1000", "DDS_ACCTSIM_S9999", "DDS_ACCTSIM_NEW"})
        EXPECT_NE(its.SentRequests.GetItem(kept), nullptr) << kept;
}

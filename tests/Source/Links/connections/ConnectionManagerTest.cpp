// The connection manager: instances and sockets, id resolution through the
// login-assignment library, the client factory, attaching and moving
// sockets, and the service state, against loopback servers.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/TRv7TolvServiceClient.h"
#include "Source/Links/ThtcService.h"
#include "platform/OutsideLibrary.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tolvSecureServ/tolvSecureClient.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

// Runs during static initialisation, so the environment is registered before any test starts, and
// the test framework takes ownership of it. The TOLV_ITS section supplies the host and port 1 that
// the factory test expects when it asks for a client by section name.
const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=1\n[TOLV_ITS]\nhost=127.0.0.1\nport=1\n"));

// Work mode and network mode for one test, put back afterwards.
struct Modes {
    // The mode is captured by value, so the source stays valid after the constructor returns.
    Modes(int work, const char *network)
    {
        // Made first: making it installs its own work mode.
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([work] { return work; });
        TUserConfigMgr::GetInstance()->NetworkType = QString::fromLatin1(network);
    }
    // Goes back to fixed defaults, not to the values found on entry. Two of these must therefore
    // not overlap, because the end of the inner one would also undo the outer one.
    ~Modes()
    {
        SetRv7ConnectionModeSource({});
        TUserConfigMgr::GetInstance()->NetworkType = QStringLiteral("D");
    }
};

// Loads the test library itself and reads one of its counters: 0 for initialisations, 1 for
// releases, 2 for id lookups. The counters run on from one test to the next, so tests compare
// differences and not absolute values.
int AssignCount(int which)
{
    platform::OutsideLibrary lib;
    EXPECT_TRUE(lib.Load("test_login_assign"));
    return lib.ResolveAs<int (*)(int)>("test_assign_counts")(which);
}

} // namespace

TEST(ConnectionManager, KeysAndInstances)
{
    // The flag becomes part of the key, so the same id can have two separate stored answers.
    EXPECT_EQ(TRv7ConnectionManager::MappingUserID("u1", true), "A_u1");
    EXPECT_EQ(TRv7ConnectionManager::MappingUserID("u1", false), "U_u1");
    TRv7ConnectionManager m;
    TServerInstance *a = m.AddServerInstance("I1");
    // Adding a known id returns the existing instance, which is why three calls leave a count of
    // two.
    EXPECT_EQ(m.AddServerInstance("I1"), a);
    m.AddServerInstance("I2");
    EXPECT_EQ(m.GetServerInsCount(), 2);

    // A service without a name is refused and adds nothing.
    EXPECT_EQ(a->AddNewServer("", "h", 1, "s", false, false), nullptr);
    TSocketInstance *its = a->AddNewServer("ITS", "h1", 7001, "its", true, true);
    ASSERT_NE(its, nullptr);
    EXPECT_EQ(its->InstanceID, "I1");
    EXPECT_TRUE(its->IsNeedVerify);
    EXPECT_TRUE(its->NoDelay);
    // The service name identifies the socket within its instance. A repeated call returns the same
    // object, and the flags from the first registration win over the two false values passed here.
    EXPECT_EQ(a->AddNewServer("ITS", "h1", 7001, "its", false, false), its);
    EXPECT_TRUE(its->IsNeedVerify); // kept
    EXPECT_EQ(a->GetSocketCount(), 1);
}

// A second registration with another port re-points the client without
// closing its open connection.
TEST(ConnectionManager, ReRegistrationRePointsTheClient)
{
    // The server, manager and client are declared in this order so that they are destroyed in
    // reverse: the client goes while the manager and its socket still exist.
    LineServer server;
    TRv7ConnectionManager m;
    TSocketInstance *socket = m.AddServerInstance("I1")->AddNewServer("ORD", "127.0.0.1", server.Port(), "ord", true,
                                                                       false);
    auto client = m.GetTolvServiceClient(socket->Host, socket->Port, true, false);
    // Ties the client to the socket. From here the socket's Connected flag follows the client, and
    // a port registered later is passed on to it.
    socket->AssignedSocket(client.get());
    client->Connect();
    ASSERT_TRUE(WaitUntil([&] { return socket->Connected; }));
    // Same instance and service name, so this finds the existing socket and changes its port. The
    // open connection must survive, although both objects now name port 9.
    m.AddServerInstance("I1")->AddNewServer("ORD", "127.0.0.1", 9, "ord", true, false);
    EXPECT_EQ(socket->Port, 9);
    EXPECT_EQ(client->Port, 9);
    EXPECT_TRUE(client->GetIsConnected());
}

TEST(ConnectionManager, IdsResolveThroughTheLibraryOnce)
{
    Modes modes(cmIMode, "D");
    TRv7ConnectionManager m;
    m.AddServerInstance("INST_k1");
    m.AddServerInstance("INST_k1_A");
    // Without the library nothing resolves.
    EXPECT_EQ(m.GetServerInstanceByID("k9", false), nullptr);

    TRv7ConnectionManager withLib;
    withLib.AddServerInstance("INST_k1");
    withLib.AddServerInstance("INST_k1_A");
    // Taken just before loading, because other tests in the same process may have initialised the
    // library already.
    const int initsBefore = AssignCount(0);
    // Given with the .dll ending here and without it in UnInitOnDestruction; both forms must load.
    withLib.LoadDLL("test_login_assign.dll");
    ASSERT_TRUE(withLib.HasLoginAssignment());
    EXPECT_EQ(AssignCount(0), initsBefore + 1);
    const int asks = AssignCount(2);
    EXPECT_EQ(withLib.GetServerInstanceByID("k1", false), withLib.GetServerInstance("INST_k1"));
    // The same id leads to another instance when the flag is true, so the flag has to reach the
    // library as well as the key.
    EXPECT_EQ(withLib.GetServerInstanceByID("k1", true), withLib.GetServerInstance("INST_k1_A"));
    EXPECT_EQ(withLib.GetServerInstanceByID("x1", false), nullptr);
    // Three lookups cost three questions: k1 without the flag, k1 with it, and x1. The two forms
    // of k1 have different keys, so neither can use the other's answer.
    EXPECT_EQ(AssignCount(2), asks + 3);
    // Asked again: the stored answers, the empty one too.
    withLib.GetServerInstanceByID("k1", false);
    withLib.GetServerInstanceByID("x1", false);
    EXPECT_EQ(AssignCount(2), asks + 3);
    // An id that could not be resolved is stored with an empty instance, which is what keeps it
    // from being asked again.
    EXPECT_EQ(withLib.TolvIDs.GetItem("U_x1")->InstanceID, "");

    testsupport::LogCapture log;
    TRv7ConnectionManager partial;
    partial.LoadDLL("partial_login_assign");
    EXPECT_TRUE(log.Contains("Load DLL Failed"));
    EXPECT_FALSE(partial.HasLoginAssignment());
    TRv7ConnectionManager missing;
    missing.LoadDLL("no_such_assign.dll");
    EXPECT_FALSE(missing.HasLoginAssignment());
}

TEST(ConnectionManager, UnInitOnDestruction)
{
    // The manager lives in the inner block, so its destructor has run by the time the counter is
    // read again.
    const int before = AssignCount(1);
    {
        TRv7ConnectionManager m;
        m.LoadDLL("test_login_assign");
    }
    EXPECT_EQ(AssignCount(1), before + 1);
}

// The kind of client by network mode, work mode and the caller's wish.
TEST(ConnectionManager, ClientFactoryMatrix)
{
    // The last two members are the expected outcome. A client is secured only if the caller asks
    // for it and the work mode is not cmDBMode; it is tunnelled only for network mode T, in either
    // letter case. For example, cmDBMode with T and encryption wanted gives a tunnel that is not
    // secured.
    struct Case {
        int work;
        const char *network;
        bool encrypt;
        bool secure;
        bool tunnel;
    } cases[] = {
        {cmDBMode, "D", true, false, false}, {cmIMode, "D", true, true, false},   {cmAEMode, "D", true, true, false},
        {cmIMode, "D", false, false, false}, {cmIMode, "S", true, true, false},   {cmDBMode, "S", false, false, false},
        {cmAEMode, "x", true, true, false},  {cmIMode, "T", true, true, true},    {cmAEMode, "t", true, true, true},
        {cmIMode, "T", false, false, true},  {cmDBMode, "T", true, false, true},  {cmDBMode, "t", false, false, true},
    };
    for (const Case &c : cases) {
        // Made before the manager and its clients, since the choice of client depends on these
        // modes, and undone at the end of each round.
        Modes modes(c.work, c.network);
        TRv7ConnectionManager m;
        auto byAddress = m.GetTolvServiceClient("127.0.0.1", 7000, false, c.encrypt);
        // Reads host and port from the configuration, while the call above is given them. Both
        // ways must choose the same kind of client.
        auto bySection = m.GetTolvServiceClient("TOLV_ITS", c.encrypt);
        for (tolvServiceClient *client : {byAddress.get(), bySection.get()}) {
            // The cast gives null for any other class, so it serves as the test of which kind was
            // made.
            const auto *tunnel = qobject_cast<ThtcService *>(client);
            EXPECT_EQ(tunnel != nullptr, c.tunnel) << c.work << c.network << c.encrypt;
            if (tunnel) {
                EXPECT_EQ(tunnel->Mode, 2);
                EXPECT_EQ(tunnel->Secure, c.secure) << c.work << c.network << c.encrypt;
                EXPECT_EQ(tunnel->Host, "127.0.0.1");
                EXPECT_EQ(tunnel->Port, client == byAddress.get() ? 7000 : 1);
                // A tunnel states its security through its own flag, so the class checks below
                // apply only to direct clients.
                continue;
            }
            const bool secure = qobject_cast<tolvSecureClient *>(client) != nullptr;
            EXPECT_EQ(secure, c.secure) << c.work << c.network << c.encrypt;
            if (!c.secure) {
                EXPECT_NE(qobject_cast<TRv7TolvServiceClient *>(client), nullptr);
            }
        }
        // The session-style client is never secured.
        auto session = m.GetTolvServiceSession("127.0.0.1", 7000, true);
        if (c.tunnel) {
            const auto *tunnel = qobject_cast<ThtcServiceSession *>(session.get());
            ASSERT_NE(tunnel, nullptr) << c.network;
            EXPECT_EQ(tunnel->Mode, 2);
            EXPECT_FALSE(tunnel->Secure);
        } else {
            EXPECT_NE(qobject_cast<TRv7tolvServiceSession *>(session.get()), nullptr);
        }
    }
    // A section that cannot make a client gives a harmless one.
    testsupport::LogCapture log;
    TRv7ConnectionManager m;
    // The section doesn't exist, yet the result is not null: the caller gets a client with a dummy
    // address, and the log carries the reason.
    auto broken = m.GetTolvServiceClient("NO_SUCH_SECTION", false);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->Host, "0.0.0.0");
    EXPECT_EQ(broken->Port, 0);
    EXPECT_TRUE(log.Contains("Create Socket Error:NO_SUCH_SECTION,"));
}

TEST(ConnectionManager, SwitchConnectionTo)
{
    LineServer first, second;
    TRv7ConnectionManager m;
    TSocketInstance *socket = m.AddServerInstance("I1")->AddNewServer("ITS", "LocalHost", first.Port(), "its", false,
                                                                       false);
    // A switch is refused for a missing socket, for an empty address, and for the address already
    // in use. The last compares host names without regard to case, so localhost equals LocalHost.
    EXPECT_FALSE(m.SwitchConnectionTo(nullptr, "h", 1));
    EXPECT_FALSE(m.SwitchConnectionTo(socket, "", 0));
    EXPECT_FALSE(m.SwitchConnectionTo(socket, "localhost", first.Port()));
    auto client = m.GetTolvServiceClient("127.0.0.1", first.Port(), false, false);
    socket->AssignedSocket(client.get());
    client->Connect();
    ASSERT_TRUE(first.WaitForConnection(1));
    testsupport::LogCapture log;
    // No second Connect follows, so the switch itself has to move the client to the new server.
    EXPECT_TRUE(m.SwitchConnectionTo(socket, "127.0.0.1", second.Port()));
    ASSERT_TRUE(second.WaitForConnection(1));
    EXPECT_EQ(socket->Host, "127.0.0.1");
    EXPECT_TRUE(log.Contains(QStringLiteral("Change Host[ITS] to 127.0.0.1:%1").arg(second.Port())));
}

// A service in two of three instances, both up: "2 of 3 Connected"; one of
// them dropped reconnects while the other stays up.
TEST(ConnectionManager, ServiceStateAcrossInstances)
{
    LineServer s1, s2;
    TRv7ConnectionManager m;
    std::vector<std::unique_ptr<tolvServiceClient>> clients;
    int changes = 0;
    m.OnServerConnect = [&](TSocketInstance *) { ++changes; };
    for (auto [id, server] : {std::pair{"I1", &s1}, std::pair{"I2", &s2}}) {
        TSocketInstance *socket = m.AddServerInstance(id)->AddNewServer("ORDDDS", "127.0.0.1", server->Port(), "o",
                                                                         false, false);
        clients.push_back(m.GetTolvServiceClient("127.0.0.1", server->Port(), false, false));
        // Kept short so that the reconnect tested further down comes quickly.
        clients.back()->SetReconnectInterval(50);
        socket->AssignedSocket(clients.back().get());
    }
    // Has no ORDDDS service but still counts towards the total, which is why the text says 3 and
    // not 2.
    m.AddServerInstance("I3");
    int state = 0;
    QString text;
    m.GetConnectedState("ORDDDS", state, text);
    // State 2 goes with no connection at all, and state 1 below with two of the three connected.
    EXPECT_EQ(state, 2);
    EXPECT_EQ(text, "0 of 3 Connected");
    for (auto &c : clients)
        c->Connect();
    ASSERT_TRUE(WaitUntil([&] { return changes >= 2; }));
    m.GetConnectedState("ORDDDS", state, text);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(text, "2 of 3 Connected");
    m.GetConnectedState("", state, text);
    // An empty service name gives -1 and also clears the text left over from the call before.
    EXPECT_EQ(state, -1);
    EXPECT_EQ(text, "");

    s1.Drop();
    // Waits until the loss has been noticed, since the flag changes only when the event loop
    // handles it.
    ASSERT_TRUE(WaitUntil([&] { return !m.GetServerInstance("I1")->GetSocketInstance("ORDDDS")->Connected; }));
    EXPECT_TRUE(m.GetServerInstance("I2")->GetSocketInstance("ORDDDS")->Connected);
    // The count includes the first connection, so 2 means that the client came back by itself.
    ASSERT_TRUE(s1.WaitForConnection(2));
    ASSERT_TRUE(WaitUntil([&] { return m.GetServerInstance("I1")->GetSocketInstance("ORDDDS")->Connected; }));
    // Still one accepted connection, so the other instance was not reconnected along the way.
    EXPECT_EQ(s2.AcceptedCount(), 1);

    // Turns off automatic reconnection in the attached clients but doesn't delete them. The vector
    // owns them, so they can still be read afterwards.
    m.FreeAllSocket();
    for (auto &c : clients)
        EXPECT_FALSE(c->AutoReconnect);
}

// The service state's text, shown on the link panel, reads in the language
// the dealer chose.
TEST(ConnectionManager, ServiceStateInEachLanguage)
{
    // No client is attached to these sockets, so the count is 0 of 3 in each language and only the
    // wording changes.
    TRv7ConnectionManager m;
    for (const char *id : {"I1", "I2", "I3"})
        m.AddServerInstance(id)->AddNewServer("ORDDDS", "127.0.0.1", 1, "o", false, false);
    const struct {
        const char *module;
        const char *text;
    } cases[] = {{"ENG", "0 of 3 Connected"}, {"ZHH", "0/3 已連線"}, {"CHS", "0/3 已连接"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.module);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/rv7_%1.qm").arg(QLatin1String(c.module))));
        QCoreApplication::installTranslator(&translator);
        int state = 0;
        QString text;
        m.GetConnectedState("ORDDDS", state, text);
        // Removed as soon as the text has been made, so the next language and later tests start
        // without it.
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(state, 2);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
}

// A socket that attaches sends the session line after every connect; its
// other lines wait for "verified"; the log never shows the session id.
TEST(ConnectionManager, AttachAfterEveryConnect)
{
    TRv7TestingSessionModel session;
    session.SessionID = "SESSION-SECRET-42";
    session.ServerLoginID = "alice";
    // Only a pointer to this local object is handed over, so it has to be taken back before the
    // test ends.
    TRv7BaseSessionModel::SetInstance(&session);

    brokersim::BrokerSim sim;
    LineServer &feed = sim.AddService("ACCTDDS", "feed");
    TRv7ConnectionManager m;
    TSocketInstance *socket = m.AddServerInstance("I1")->AddNewServer("ACCTDDS", "127.0.0.1", feed.Port(), "acct",
                                                                       false, true);
    auto client = m.GetTolvServiceClient("127.0.0.1", feed.Port(), false, false);
    client->SetReconnectInterval(50);
    socket->AssignedSocket(client.get());
    // Set after the client was attached, and it must still reach the client, as the next line
    // checks.
    socket->SetIsNeedVerify(true);
    EXPECT_TRUE(qobject_cast<TRv7TolvServiceClient *>(client.get())->IsNeedVerify);
    testsupport::LogCapture log;
    // Sent before there is a connection, so the client has to hold the line back and put it after
    // the session line.
    client->SendMessage("DDS|open|ACCT_1|");
    client->Connect();
    ASSERT_TRUE(feed.WaitForLineCount(2));
    EXPECT_EQ(feed.Lines().at(0), "session|0|SESSION-SECRET-42|13|alice|");
    EXPECT_EQ(feed.Lines().at(1), "DDS|open|ACCT_1|");
    feed.Drop();
    ASSERT_TRUE(feed.WaitForConnection(2));
    ASSERT_TRUE(feed.WaitForLineCount(3));
    // The third line is the session line again. The held line went out once and is not repeated on
    // the new connection.
    EXPECT_EQ(feed.Lines().at(2), "session|0|SESSION-SECRET-42|13|alice|");
    EXPECT_TRUE(sim.Violations().isEmpty());
    // Shows that the log did record the step, so the search for the session id below is not
    // passing on an empty log.
    EXPECT_TRUE(log.Contains(">Verify("));
    for (const QString &line : log.Lines())
        EXPECT_FALSE(line.contains("SESSION-SECRET-42")) << line.toStdString();
    TRv7BaseSessionModel::SetInstance(nullptr);
}

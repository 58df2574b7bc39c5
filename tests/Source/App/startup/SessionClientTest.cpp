// The program's session-server connection by network mode: the factory the
// program installs makes the client the connection manager makes, so a
// login goes through the HTTP tunnel in tunnel mode, over the secured link
// in i-Mode, and to the security link's local agent in its mode; against
// the broker simulator on loopback.
#include "Source/App/Rv7SessionClient.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/ThtcDriver.h"
#include "Source/Links/ThtcService.h"
#include "Source/Links/ThttpConnect.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tolvSecureServ/tolvSecureClient.h"
#include "tolvlib/tolvIniFile.h"

#include <gtest/gtest.h>
#include <cstdio>

using brokersim::BrokerSim;
using testsupport::WaitUntil;

namespace {

const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=0\nApplicationID=ZTEST\n"
                               "[TOLV_SSM]\nhost=127.0.0.1\nport=1\n"));

const QList<brokersim::SimUser> kUsers = brokersim::ParseSimUsers("ALICE|pw1||user\n");

// The session-server section: line clients read it from the main file.
void PointSessionServerAt(const QString &host, int port)
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString section = config->GetSSMSection();
    config->GetSections(section)->SetValues("host", host);
    config->GetSections(section)->SetValues("port", QString::number(port));
    tolvIniFile()->WriteString(section, "host", host);
    tolvIniFile()->WriteString(section, "port", QString::number(port));
}

class SessionClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldProxy = qgetenv("http_proxy");
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        TRv7ApplicationProfile::GetInstance();
        sim.AddService("SSM", "session");
        sim.AddService("SECURESSM", "securesession");
        sim.SessionServer("SSM")->SetUsers(kUsers);
        sim.SessionServer("SECURESSM")->SetUsers(kUsers);
        proxy = &sim.HttpTunnel();
        const QByteArray port = QByteArray::number(proxy->Port());
        for (const char *key : {"proxyHost", "TunnelHost"})
            tolvIniFile()->WriteString("HTTPTUNNEL", key, "127.0.0.1");
        for (const char *key : {"proxyPort", "TunnelPort"})
            tolvIniFile()->WriteString("HTTPTUNNEL", key, QString::fromLatin1(port));
        htcDriverReset();
        ThttpConnect::SetPollUnitMs(20);
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
    }
    void TearDown() override
    {
        htcDriverReset();
        ThttpConnect::SetPollUnitMs(1000);
        TUserConfigMgr::GetInstance()->NetworkType = QStringLiteral("D");
        SetRv7ConnectionModeSource({});
        if (!oldProxy.isNull())
            qputenv("http_proxy", oldProxy);
        if (HasFailure())
            std::printf("%s\n", qPrintable(sim.Transcript()));
    }

    BrokerSim sim;
    brokersim::SimHttpTunnel *proxy = nullptr;
    QByteArray oldProxy;
};

int LoginLines(const QList<QByteArray> &lines)
{
    int n = 0;
    for (const QByteArray &line : lines)
        n += line.startsWith("login|13|ALICE|") ? 1 : 0;
    return n;
}

} // namespace

// Each network and work mode: the kind of client the program's factory
// makes, and a login that goes all the way to the session server through it.
TEST_F(SessionClient, EveryNetworkModeLogsIn)
{
    enum Kind { Direct, Secured, Tunnel };
    struct Case {
        const char *network;
        int work;
        Kind kind;
        bool tunnelSecured;  // the tunnel runs the secured form
        const char *service; // the simulator's session server that answers
        const char *host;    // the section's host
    } cases[] = {
        {"D", cmDBMode, Direct, false, "SSM", "127.0.0.1"},
        {"D", cmIMode, Secured, false, "SECURESSM", "127.0.0.1"},
        {"D", cmAEMode, Secured, false, "SECURESSM", "127.0.0.1"},
        {"T", cmDBMode, Tunnel, false, "SSM", "127.0.0.1"},
        {"t", cmIMode, Tunnel, true, "SSM", "127.0.0.1"},
        // The security link's local agent forwards to the server: the
        // client dials 127.0.0.1 whatever host the section names.
        {"S", cmDBMode, Direct, false, "SSM", "192.0.2.1"},
    };
    Rv7SessionClientScope installed;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.network) + " work mode " + std::to_string(c.work));
        const int work = c.work;
        SetRv7ConnectionModeSource([work] { return work; });
        TUserConfigMgr::GetInstance()->NetworkType = QString::fromLatin1(c.network);
        proxy->Secure = c.tunnelSecured;
        PointSessionServerAt(QString::fromLatin1(c.host), sim.Port(c.service));
        brokersim::SimSessionServer &server = *sim.SessionServer(c.service);
        const int loginsBefore = LoginLines(server.Received());
        const int connectsBefore = proxy->CountOf("connect");

        TRv7TestingSessionModel model;
        QList<TResponceObject> login;
        model.Notifier().Listen(kSessionLoginChannel, &login,
                                [&](const TResponceObject *const &r) { login << *r; });
        model.Login("ALICE", "pw1", 1, "7.0", "ZTEST");
        ASSERT_TRUE(WaitUntil([&] { return !login.isEmpty(); }, 20000));
        EXPECT_TRUE(login.first().Success) << login.first().Text.toStdString();
        EXPECT_EQ(LoginLines(server.Received()), loginsBefore + 1);

        tolvServiceClient *client = model.Client();
        ASSERT_NE(client, nullptr);
        auto *tunnel = dynamic_cast<ThtcService *>(client);
        auto *secure = dynamic_cast<tolvSecureClient *>(client);
        switch (c.kind) {
        case Direct:
            EXPECT_EQ(tunnel, nullptr);
            EXPECT_EQ(secure, nullptr);
            EXPECT_EQ(proxy->CountOf("connect"), connectsBefore);
            break;
        case Secured:
            EXPECT_EQ(tunnel, nullptr);
            ASSERT_NE(secure, nullptr);
            EXPECT_TRUE(secure->Secured());
            EXPECT_EQ(proxy->CountOf("connect"), connectsBefore);
            break;
        case Tunnel:
            ASSERT_NE(tunnel, nullptr);
            EXPECT_EQ(tunnel->Secure, c.tunnelSecured);
            EXPECT_EQ(proxy->CountOf("connect"), connectsBefore + 1);
            break;
        }
        model.DisConnectServer();
    }
    // The program's clients never sent a line in clear through a secured tunnel.
    EXPECT_TRUE(proxy->ClearLines().isEmpty());
}

// The scope restores the default: no factory once the program's start is over.
TEST_F(SessionClient, TheScopeInstallsAndRemovesTheFactory)
{
    SetRv7ConnectionModeSource([] { return int(cmDBMode); });
    TUserConfigMgr::GetInstance()->NetworkType = QStringLiteral("T");
    PointSessionServerAt(QStringLiteral("127.0.0.1"), sim.Port("SSM"));
    {
        Rv7SessionClientScope installed;
        TRv7TestingSessionModel model;
        model.Login("ALICE", "pw1", 1, "7.0", "ZTEST");
        EXPECT_NE(dynamic_cast<ThtcService *>(model.Client()), nullptr);
        model.DisConnectServer();
    }
    TRv7TestingSessionModel model;
    model.Login("ALICE", "pw1", 1, "7.0", "ZTEST");
    EXPECT_EQ(dynamic_cast<ThtcService *>(model.Client()), nullptr);
    model.DisConnectServer();
}

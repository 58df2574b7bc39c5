// The start-up context: the sockets registered per work mode, discovery
// through the central data server end to end, the instance login, an
// unreachable central server and a silent instance, against the broker
// simulator on loopback.
#include "Source/App/TAppContext.h"
#include "tests/Source/App/startup/SessionLoginPhase.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/TLanguageControl.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

using brokersim::BrokerSim;
using brokersim::SimUser;
using testsupport::WaitUntil;

namespace {

// Runs the start-up of TAppContext against simulated servers in the same process and checks the
// sockets, login state and messages it leaves behind. Everything goes through shared singletons:
// the configuration, the connection manager, the session model and the mode source. A test
// therefore builds Modes first, then a Site or a FakeSession, and the context last, so that the
// context is destroyed before what it uses. The sections below are the baseline the expected
// addresses come from; NOHOST lacks a host and BADPORT has a port that is no number, for the error
// cases.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nConnectionMode=0\nApplicationID=ZTEST\n"
    "[TOLV_ORD]\nhost=10.0.0.1\nport=7101\nServerName=ord\nnodelay=Yes\n"
    "[TOLV_SVR]\nhost=10.0.0.2\nport=7102\n"
    "[TOLV_SVRACCT]\nhost=10.0.0.3\nport=7103\n"
    "[TOLV_SVRPRC]\nhost=10.0.0.4\nport=7104\nAlias= Price Feed \n"
    "[TOLV_SVROD2]\nhost=10.0.0.5\nport=7105\n"
    "[TOLV_ITS]\nhost=10.0.0.6\nport=7106\n"
    "[TOLV_SSM]\nhost=127.0.0.1\nport=1\n"
    "[NOHOST]\nport=1\n"
    "[BADPORT]\nhost=h\nport=12x\n"));

TUserConfigMgr *Config()
{
    return TUserConfigMgr::GetInstance();
}

// Changes the shared configuration, and nothing here undoes it: a test either restores the value
// or relies on later tests setting their own before they read it.
void SetValue(const QString &section, const QString &key, const QString &value)
{
    Config()->GetSections(section)->SetValues(key, value);
}

// A service address: line clients read it from the main file itself.
void SetAddress(const QString &section, const QString &host, int port)
{
    SetValue(section, "host", host);
    SetValue(section, "port", QString::number(port));
    // The address goes to both stores, because writing only one would leave readers of the manager
    // and readers of the main file with different servers.
    tolvIniFile()->WriteString(section, "host", host);
    tolvIniFile()->WriteString(section, "port", QString::number(port));
}

// Work mode and the switches of one test, put back afterwards.
struct Modes {
    Modes(int work, bool zonedex = false, bool oldSettings = false, bool instanceLogin = false)
    {
        TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
        // The lambda copies the work mode, so the source stays valid after this constructor has
        // returned.
        SetRv7ConnectionModeSource([work] { return work; });
        SetValue(QStringLiteral("Preference"), QStringLiteral("SupportZonedex"), zonedex ? "Y" : "");
        profile->OldSettingsMode = oldSettings;
        profile->InstanceLogin = instanceLogin;
        // A fresh manager makes the counts in the tests start at zero; without it, instances
        // registered by an earlier test would still be there.
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
    }
    // Resets to fixed defaults instead of saved values, so two Modes must not be nested. The
    // connection manager is left in place until the next Modes replaces it.
    ~Modes()
    {
        TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
        profile->OldSettingsMode = false;
        profile->InstanceLogin = false;
        SetRv7ConnectionModeSource({});
        SetValue(QStringLiteral("Preference"), QStringLiteral("SupportZonedex"), QString());
    }
};

// A simulated site: a session server and a central data server, with the
// sections of the configuration pointed at them.
struct Site {
    // The services must be added before their ports are read. The central server is reached
    // through TOLV_SVR, the same section that gives ORDDDS its address in the DB-Mode socket
    // table.
    Site()
    {
        sim.AddService("SSM", "session");
        sim.AddService("CENTRAL", "central");
        SetAddress("TOLV_SSM", "127.0.0.1", sim.Port("SSM"));
        SetAddress("TOLV_SVR", "127.0.0.1", sim.Port("CENTRAL"));
    }
    ~Site() { SetAddress("TOLV_SVR", "10.0.0.2", 7102); }
    // Options are separated by commas: "instance=I1" names the user's instance, where mid(9) skips
    // the nine characters of "instance=", and "expired" marks the password as expired. Other words
    // are ignored without an error. The password is the "pw" that TestLogin sends.
    void User(const QByteArray &id, const QByteArray &options = QByteArray())
    {
        SimUser user;
        user.id = id;
        user.password = "pw";
        for (const QByteArray &o : options.split(',')) {
            if (o.startsWith("instance="))
                user.instance = o.mid(9);
            if (o == "expired")
                user.expired = true;
        }
        sim.SessionServer("SSM")->SetUsers({user});
    }
    brokersim::SimCentralServer &Central() { return *sim.CentralServer("CENTRAL"); }

    BrokerSim sim;
};

// The login phase of the tests: the session model's login with fixed
// credentials, remembering the id when asked to.
class TestLogin : public TSessionLoginPhase
{
public:
    TestLogin(const QString &id, bool remember, QObject *owner) : TSessionLoginPhase(id, "pw", owner), m_remember(remember) {}
    bool RememberMe() const override { return m_remember; }

private:
    bool m_remember;
};

// The factory copies the id and the flag and makes a new phase for each call, so it can be used
// again when the login is repeated. The integer argument is not used.
TAppContext::LoginPhaseFactory LoginAs(const QString &id, bool remember = false)
{
    return [id, remember](int, QObject *owner) { return std::make_unique<TestLogin>(id, remember, owner); };
}

// Message boxes answered OK and kept.
struct Boxes {
    // The responder's lambda holds this object's address, so a Boxes has to stay where it was
    // constructed.
    Boxes()
        : scoped([this](platform::MessageRequest &r) {
              texts << r.text;
              return int(platform::mrOk);
          })
    {
    }
    // Declared before the responder, so it is constructed earlier and destroyed later than the
    // lambda that appends to it.
    QStringList texts;
    platform::ScopedMessageResponder scoped;
};

// Installs a session model named by the login, as the login window leaves it.
struct FakeSession {
    // Stands in for a login when a test calls InitTOLVInstance directly. The singleton points at
    // the member, so this object must outlive the context that reads it.
    explicit FakeSession(const QString &login, const QString &instance = QString())
    {
        model.LoginID = login;
        model.InstanceID = instance;
        TRv7BaseSessionModel::SetInstance(&model);
    }
    // The destructor body runs before the member is destroyed, so the singleton is cleared while
    // the model still exists.
    ~FakeSession() { TRv7BaseSessionModel::SetInstance(nullptr); }
    TRv7TestingSessionModel model;
};

// One expected socket. The attach flag is compared with IsNeedVerify, and the empty default alias
// means that a socket listed without one is checked for having none.
struct SocketWant {
    const char *name;
    const char *host;
    int port;
    bool attach;
    const char *alias = "";
};

} // namespace

TEST(AppContextHelpers, HostStrings)
{
    struct Case {
        const char *value;
        bool ok;
        const char *service;
        const char *host;
        int port;
    } cases[] = {
        {"ITS=127.0.0.1:7001", true, "ITS", "127.0.0.1", 7001},
        {" ORDDDS = 10.1.1.1 : 7002 ", true, "ORDDDS", "10.1.1.1", 7002},
        {"A=h:1:2", false, "", "", 0}, // the port is the whole rest
        {"ITS=127.0.0.1", false, "", "", 0},
        {"ITS 127.0.0.1:7001", false, "", "", 0},
        {"ITS=h:port", false, "", "", 0},
        {"ITS=h:", false, "", "", 0},
        {"=h:5", true, "", "h", 5},
    };
    for (const Case &c : cases) {
        // Starting values that no valid case produces: after a refused string the service and the
        // port must still hold them, which shows that the parser writes nothing until the whole
        // string is accepted.
        QString service = "keep", host = "keep";
        int port = -1;
        EXPECT_EQ(TAppContext::analyseHostString(c.value, service, host, port), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(service, c.service) << c.value;
            EXPECT_EQ(host, c.host) << c.value;
            EXPECT_EQ(port, c.port) << c.value;
        } else {
            EXPECT_EQ(service, "keep") << c.value;
            EXPECT_EQ(port, -1) << c.value;
        }
    }
    // The id is what follows "TOLVID_", even with other text in front of it; a symbol without that
    // mark comes back whole.
    EXPECT_EQ(TAppContext::getTOLVIDFromSymbol("TOLVID_I1"), "I1");
    EXPECT_EQ(TAppContext::getTOLVIDFromSymbol("X_TOLVID_I1"), "I1");
    EXPECT_EQ(TAppContext::getTOLVIDFromSymbol("I1"), "I1");
    int v = 7;
    EXPECT_TRUE(TAppContext::getIntFromString("-12", v));
    EXPECT_EQ(v, -12);
    // A refused text leaves the output alone, so v still holds -12 after both failures.
    EXPECT_FALSE(TAppContext::getIntFromString("12x", v));
    EXPECT_FALSE(TAppContext::getIntFromString("", v));
    EXPECT_EQ(v, -12);
}

TEST(AppContextHelpers, SectionErrorsAbortTheStart)
{
    QString host, name;
    int port = 0;
    bool noDelay = false;
    // The complete section is read first to show all four outputs, with nodelay=Yes read as true.
    // The failing cases reuse the variables but look only at the error text.
    TAppContext::getHostFromSection("TOLV_ORD", host, port, name, noDelay);
    EXPECT_EQ(host, "10.0.0.1");
    EXPECT_EQ(port, 7101);
    EXPECT_EQ(name, "ord");
    EXPECT_TRUE(noDelay);

    // The start shows the error's text: in the language the dealer chose.
    struct Case {
        int language;
        const char *section;
        const char *text;
    } cases[] = {
        {1, "NO_SUCH_SECTION", "Cannot find section NO_SUCH_SECTION in configuration file"},
        {1, "NOHOST", "Cannot get host name of service NOHOST"},
        {1, "BADPORT", "Cannot get port number of service BADPORT"},
        {2, "NO_SUCH_SECTION", "在配置檔案中找不到 NO_SUCH_SECTION 節"},
        {2, "NOHOST", "無法取得服務 NOHOST 的主機名稱"},
        {2, "BADPORT", "無法取得服務 BADPORT 的埠號"},
        {3, "NO_SUCH_SECTION", "在配置文件中找不到 NO_SUCH_SECTION 节"},
        {3, "NOHOST", "无法取得服务 NOHOST 的主机名"},
        {3, "BADPORT", "无法取得服务 BADPORT 的端口号"},
    };
    // A guard, because the ASSERT in the loop leaves the function at once; without it a failure in
    // language 2 or 3 would carry that language into later tests.
    const auto english = qScopeGuard([] { TLanguageControl::GetInstance()->ChangeLanguage(1, true); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(c.language, true));
        try {
            TAppContext::getHostFromSection(c.section, host, port, name, noDelay);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test through the framework.
            ADD_FAILURE() << c.section;
        } catch (const TStartUpError &e) {
            EXPECT_EQ(e.Text, QString::fromUtf8(c.text));
        }
    }
}

// The sockets each work mode registers from the configuration.
TEST(AppContext, SocketTablesPerWorkMode)
{
    const std::vector<SocketWant> db = {{"ORD", "10.0.0.1", 7101, false},
                                        {"ORDDDS", "10.0.0.2", 7102, true},
                                        {"ACCTDDS", "10.0.0.3", 7103, true},
                                        {"MARGIN", "0.0.0.0", 0, false}};
    // Shared by i-Mode and AE-Mode. The alias is written as " Price Feed " in the configuration,
    // so this entry also checks that the blanks around it are removed.
    const std::vector<SocketWant> net = {{"PRCDDS", "10.0.0.4", 7104, true, "Price Feed"},
                                         {"ORDDEPDDS", "10.0.0.5", 7105, true},
                                         {"ITS", "10.0.0.6", 7106, false}};
    // An empty session instance must become DefaultTOLVID, while INST7 is kept. The userKey column
    // is true exactly in the rows where zonedex or old settings is on. Work mode 7 matches no
    // known mode: the instance is still registered, but with no sockets.
    struct Case {
        int work;
        bool zonedex;
        bool oldSettings;
        const char *sessionInstance;
        const char *instance;
        std::vector<SocketWant> sockets;
        bool userKey;
    } cases[] = {
        {cmDBMode, true, false, "", "DefaultTOLVID", db, true},
        {cmDBMode, false, true, "INST7", "INST7", db, true},
        {cmIMode, false, false, "", "DefaultTOLVID", net, false},
        {cmAEMode, false, false, "INST8", "INST8", net, false},
        {cmAEMode, true, false, "", "DefaultTOLVID", net, true},
        {cmIMode, false, true, "", "DefaultTOLVID", net, true},
        {7, true, false, "", "DefaultTOLVID", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "work mode " << c.work << " zonedex " << c.zonedex << " old "
                                        << c.oldSettings);
        Modes setup(c.work, c.zonedex, c.oldSettings);
        FakeSession session("U1", c.sessionInstance);
        TAppContext context(LoginAs("U1"));
        context.InitTOLVInstance(c.oldSettings);

        // All rows take their sockets from the configuration, so no instance may be awaited and no
        // central client created.
        EXPECT_TRUE(context.PendingInstances.isEmpty());
        EXPECT_EQ(context.CentralClient, nullptr);
        EXPECT_EQ(session.model.InstanceID, c.instance);
        TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
        ASSERT_EQ(manager->GetServerInsCount(), 1);
        TServerInstance *instance = manager->GetServerInstance(c.instance);
        ASSERT_NE(instance, nullptr);
        // The loop below looks only for the wanted names; the count is what catches an extra
        // socket.
        EXPECT_EQ(instance->GetSocketCount(), int(c.sockets.size()));
        for (const SocketWant &want : c.sockets) {
            TSocketInstance *socket = instance->GetSocketInstance(want.name);
            ASSERT_NE(socket, nullptr) << want.name;
            EXPECT_EQ(socket->Host, want.host) << want.name;
            EXPECT_EQ(socket->Port, want.port) << want.name;
            EXPECT_EQ(socket->IsNeedVerify, want.attach) << want.name;
            EXPECT_EQ(socket->Alias, want.alias) << want.name;
        }
        // The manager maps ids to instances under a prefix and the login id: the "A_" key is there
        // in every row, the "U_" key only where userKey says so.
        ASSERT_NE(manager->TolvIDs.GetItem("A_U1"), nullptr);
        EXPECT_EQ(manager->TolvIDs.GetItem("A_U1")->InstanceID, c.instance);
        EXPECT_EQ(manager->TolvIDs.GetItem("U_U1") != nullptr, c.userKey);
    }
    // The simulation section that had no keys now has the placeholder address.
    EXPECT_EQ(Config()->GetStrValue("TOLV_SPANENG", "host"), "0.0.0.0");
}

// DB-Mode: the instance the session server names announces its services on
// the central data server; the start waits for the announcement.
TEST(AppContext, DiscoveryEndToEnd)
{
    Modes setup(cmDBMode);
    Site site;
    site.User("U1", "instance=I1");
    // Five service strings, of which two may be registered. ITS and ORDDDS have blanks to be
    // trimmed, field 150 holds a well-formed address that must be passed over, NOPORT has no colon
    // and BADPORT has a port that is no number. The socket count of 2 below checks all of this.
    site.Central().Announce("I1", "200|ITS = 127.0.0.1 : 7001|201| ORDDDS=127.0.0.1:7002 |150|X=1.2.3.4:5|"
                                  "202|NOPORT=host|203|BADPORT=h:x|");
    // A leftover id, so that the empty value after the start proves it was cleared: this login
    // does not ask to be remembered.
    SetValue("Preference", "RememberID", "OLD");
    int colorUpdates = 0;

    testsupport::LogCapture log;
    TAppContext context(LoginAs("U1"));
    context.OnColorUpdate = [&] { ++colorUpdates; };
    ASSERT_TRUE(context.FormCreate()) << site.sim.Transcript().toStdString() << log.Lines().join("\n").toStdString();
    EXPECT_TRUE(context.LoggedIn);
    EXPECT_FALSE(context.WaitTimedOut);
    EXPECT_TRUE(context.PendingInstances.isEmpty());
    EXPECT_EQ(colorUpdates, 1);
    EXPECT_EQ(Config()->GetStrValue("Preference", "RememberID"), "");

    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstance("I1");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetSocketCount(), 2);
    TSocketInstance *its = instance->GetSocketInstance("ITS");
    TSocketInstance *orders = instance->GetSocketInstance("ORDDDS");
    ASSERT_NE(its, nullptr);
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(its->Host, "127.0.0.1");
    EXPECT_EQ(its->Port, 7001);
    EXPECT_EQ(orders->Port, 7002);
    EXPECT_FALSE(its->IsNeedVerify);
    EXPECT_EQ(TRv7ConnectionManager::GetInstance()->TolvIDs.GetItem("U_U1")->InstanceID, "I1");

    // The central connection attached to the session before it asked.
    const QByteArray session = site.sim.SessionServer("SSM")->SessionOf("U1");
    const QList<QByteArray> lines = site.sim.Service("CENTRAL")->Lines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0), "session|0|" + session + "|13|U1|");
    EXPECT_TRUE(lines.at(1).startsWith("open|")) << lines.at(1).constData();
    EXPECT_TRUE(lines.at(1).endsWith("|TOLVID_I1|mode|both|")) << lines.at(1).constData();

    // The same announcement again changes nothing.
    const int sent = site.sim.Service("CENTRAL")->LineCount();
    site.Central().Announce("I1", "200|ITS = 127.0.0.1 : 7001|201| ORDDDS=127.0.0.1:7002 |");
    // There is no event to wait for when nothing should change, so the loop runs for 100 ms to let
    // the announcement arrive. The pointer comparison below then shows that the existing socket
    // was kept, not replaced.
    testsupport::Pump(100);
    EXPECT_EQ(instance->GetSocketCount(), 2);
    EXPECT_EQ(instance->GetSocketInstance("ITS"), its);
    EXPECT_EQ(its->Port, 7001);
    EXPECT_EQ(site.sim.Service("CENTRAL")->LineCount(), sent);
}

// The central server drops while an instance is still awaited: the client
// comes back, attaches again and the late announcement ends the wait.
TEST(AppContext, CentralServerDropDuringTheWait)
{
    Modes modes(cmDBMode);
    Site site;
    site.User("U8", "instance=I8");
    testsupport::LineServer &central = *site.sim.Service("CENTRAL");
    // Once the instance is asked for, drop; once the client is back and has
    // asked again, announce. Runs inside the context's wait.
    QTimer steps;
    // Opened() keeps its entries across the drop, so one entry means the first request and two
    // mean the repeated one. The step makes each action happen once although the timer fires every
    // 10 ms.
    int step = 0;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        if (step == 0 && site.Central().Opened().size() == 1) {
            central.Drop();
            step = 1;
        } else if (step == 1 && site.Central().Opened().size() == 2) {
            site.Central().Announce("I8", "200|ITS=127.0.0.1:7008|");
            step = 2;
        }
    });
    steps.start(10);
    TAppContext context(LoginAs("U8"));
    // Long enough for the client to reconnect. If the announcement were missed, the start would
    // still go on after the time-out, so WaitTimedOut is what shows how the wait ended.
    context.InstanceWaitMs = 20000;
    ASSERT_TRUE(context.FormCreate()) << site.sim.Transcript().toStdString();
    EXPECT_FALSE(context.WaitTimedOut);
    EXPECT_EQ(step, 2);
    EXPECT_GE(central.AcceptedCount(), 2);
    const QList<QByteArray> lines = central.Lines();
    const auto attaches = std::count_if(lines.begin(), lines.end(),
                                        [](const QByteArray &line) { return line.startsWith("session|0|"); });
    EXPECT_GE(attaches, 2) << site.sim.Transcript().toStdString();
    ASSERT_NE(TRv7ConnectionManager::GetInstance()->GetServerInstance("I8"), nullptr);
    EXPECT_NE(TRv7ConnectionManager::GetInstance()->GetServerInstance("I8")->GetSocketInstance("ITS"), nullptr);
}

// The remembered id is refilled when the user ticked the box.
TEST(AppContext, RememberedId)
{
    // With zonedex on, the instance comes from the configuration as in the socket table, so U2
    // needs neither an instance name nor an announcement.
    Modes setup(cmDBMode, true);
    Site site;
    site.User("U2");
    SetValue("Preference", "RememberID", "");
    TAppContext context(LoginAs("U2", true));
    ASSERT_TRUE(context.FormCreate());
    EXPECT_EQ(Config()->GetStrValue("Preference", "RememberID"), "U2");
}

// A silent instance: the wait ends at the time-out, names it and goes on.
TEST(AppContext, SilentInstanceReachesTheTimeOut)
{
    Modes setup(cmDBMode);
    Site site;
    site.User("U3", "instance=I2");
    Boxes boxes;
    testsupport::LogCapture log;
    TAppContext context(LoginAs("U3"));
    // Kept short because this test has to sit through the whole wait.
    context.InstanceWaitMs = 300;
    ASSERT_TRUE(context.FormCreate());
    EXPECT_TRUE(context.WaitTimedOut);
    // The list holds the symbol asked for on the central server, with its "TOLVID_" prefix, not
    // the bare instance id I2.
    EXPECT_EQ(context.PendingInstances, QStringList{"TOLVID_I2"});
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.at(0).contains("TOLVID_I2")) << boxes.texts.at(0).toStdString();
    EXPECT_TRUE(log.Contains("TOLV servers did not answer in time: TOLVID_I2"));
    EXPECT_TRUE(site.Central().Opened().contains("TOLVID_I2"));
}

// The session server names the user's instance during the login; its
// announcement (with the instance's own session server) is awaited and the
// login repeated there.
TEST(AppContext, InstanceLoginEndToEnd)
{
    Modes setup(cmDBMode, false, false, true);
    Site site;
    site.User("U4", "instance=I4");
    // The instance's own session server.
    BrokerSim instanceSite;
    instanceSite.AddService("SSM", "session");
    SimUser user;
    user.id = "U4";
    user.password = "pw";
    user.instance = "I4";
    instanceSite.SessionServer("SSM")->SetUsers({user});
    // The port is known only once the service has been added, so the announcement is put together
    // here and not written out as fixed text.
    site.Central().Announce("I4", "200|SSM=127.0.0.1:" + QByteArray::number(instanceSite.Port("SSM"))
                                      + "|201|ITS=127.0.0.1:7001|");

    TAppContext context(LoginAs("U4"));
    ASSERT_TRUE(context.FormCreate()) << site.sim.Transcript().toStdString();
    EXPECT_TRUE(context.PendingInstances.isEmpty());
    const QByteArray session = instanceSite.SessionServer("SSM")->SessionOf("U4");
    EXPECT_FALSE(session.isEmpty());
    // The model must end with the session of the instance's own server; the one from the first
    // login on the site would not match.
    EXPECT_EQ(TRv7BaseSessionModel::GetInstance()->GetSessionID(), QString::fromLatin1(session));
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstance("I4");
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance->GetSocketInstance("ITS"), nullptr);
}

// The central server cannot be reached while the instance login runs.
TEST(AppContext, UnreachableCentralServer)
{
    Modes setup(cmDBMode, false, false, true);
    Site site;
    site.User("U5", "instance=I5");
    // The configuration still names this port, but nobody accepts there any more. Unlike a silent
    // instance, which only delays the start, this must end it.
    site.sim.Service("CENTRAL")->StopListening();
    Boxes boxes;
    testsupport::LogCapture log;
    TAppContext context(LoginAs("U5"));
    EXPECT_FALSE(context.FormCreate());
    EXPECT_TRUE(context.Terminated);
    EXPECT_FALSE(context.LoggedIn);
    EXPECT_EQ(boxes.texts, QStringList{"Can not initialize TOLV Servers!"});
    EXPECT_TRUE(log.Contains("Open Central DDS failed!"));
}

// An expired password: the password change decides.
TEST(AppContext, ExpiredPassword)
{
    // Each pass builds its own modes, site and context, so the second answer does not start from
    // the state the first one left.
    for (bool changed : {false, true}) {
        Modes setup(cmDBMode, true);
        Site site;
        site.User("U6", "expired");
        int asked = 0;
        TAppContext context(LoginAs("U6"));
        // The hook's result decides: true lets the start go on as logged in, false ends it. It
        // must be asked exactly once either way.
        context.OnPasswordChange = [&] {
            ++asked;
            return changed;
        };
        EXPECT_EQ(context.FormCreate(), changed);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(context.LoggedIn, changed);
        EXPECT_EQ(context.Terminated, !changed);
    }
}

// A wrong password ends the start without registering anything.
TEST(AppContext, RefusedLoginEndsTheStart)
{
    Modes setup(cmIMode);
    Site site;
    site.User("U7");
    // Uses the base phase directly, since TestLogin always sends the valid password.
    TAppContext context([](int, QObject *owner) { return std::make_unique<TSessionLoginPhase>("U7", "bad", owner); });
    EXPECT_FALSE(context.FormCreate());
    EXPECT_TRUE(context.Terminated);
    // Zero can be expected only because Modes installed a new manager for this test.
    EXPECT_EQ(TRv7ConnectionManager::GetInstance()->GetServerInsCount(), 0);
}

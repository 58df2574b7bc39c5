// The security link against the test agent library in the program folder.
#include "Source/Links/TSecurityLink.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "platform/MessageSeam.h"
#include "platform/OutsideLibrary.h"
#include "platform/SecretStore.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Drives the security link through a test agent library that records its calls and reports the
// status it was given. A typical test sets that status, builds a link, loads settings with
// initialSetting and calls Connect, then compares the recorded calls, the log lines and the dialog
// texts. The link and AgentProbe load the same library, so calls and status are shared between
// them and stay until cleared or set again. The [SECLINK] passwords registered here in clear are
// used up by the first test, which moves them out of the file.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[SECLINK]\nhost=sec.example\nport=8443\nUserName=alice\nPassword=s3cret\nProxyPassword=pr0xy\n"));

// The agent's own view of the calls it received.
struct AgentProbe {
    platform::OutsideLibrary lib;
    AgentProbe() { EXPECT_TRUE(lib.Load(QStringLiteral("zelk_link_agent.dll"))); }
    QStringList Calls() const
    {
        auto calls = lib.ResolveAs<const char *(*)()>("test_agent_calls");
        // The agent separates calls by line breaks; skipping empty parts makes a cleared record an
        // empty list rather than a list of one empty string.
        return QString::fromLatin1(calls()).split(u'\n', Qt::SkipEmptyParts);
    }
    void Clear() const { lib.ResolveAs<void (*)()>("test_agent_clear")(); }
    void SetStatus(int status) const { lib.ResolveAs<void (*)(int)>("test_agent_set_status")(status); }
};

// Answers every message box with the given button and keeps the texts.
struct Answer {
    QStringList texts;
    explicit Answer(int result)
    {
        // The responder is global and holds a pointer to this object, so it must be replaced
        // before the object goes.
        platform::SetMessageResponder([this, result](platform::MessageRequest &r) {
            texts << r.text;
            return result;
        });
    }
    ~Answer()
    {
        // From here on a dialog is a test failure, and that stays in force until another Answer is
        // made. Cancel is returned so that the code that asked can go on.
        platform::SetMessageResponder([](platform::MessageRequest &r) {
            ADD_FAILURE() << "unexpected dialog: " << r.text.toStdString();
            return int(platform::mrCancel);
        });
    }
};

// The proxy keys are filled but IsUseProxy is absent, and so are TimeOut and CheckStatusInterval,
// so this list also brings out their defaults.
const QStringList kSection = {
    "host=sec.example", "port=8443", "UserName=alice", "Password=s3cret", "ProxyIp=10.0.0.9",
    "ProxyPort=3128",   "ProxyProtocol=HTTP", "ProxyUserName=pu", "ProxyPassword=pp", "ShellMode=2",
};

} // namespace

// The link's passwords found in clear in the main configuration file move
// into the user's secret store once; from then on they come from there.
TEST(SecurityLink, PasswordsMoveFromTheMainFileIntoTheSecretStore)
{
    testsupport::LogCapture log;
    {
        TSecurityLink link(QStringLiteral("zelk_link_agent.dll"));
        link.initialSetting(QStringLiteral("SECLINK"));
        EXPECT_EQ(link.UserName, "alice");
        EXPECT_EQ(link.Password, "s3cret");
        EXPECT_EQ(link.ProxyPassword, "pr0xy");
    }
    // Read anew from disk, because the file and the loaded configuration must both lose the
    // passwords; UserName is not moved and stays.
    const platform::IniFile ini(tolvIniFileName());
    EXPECT_FALSE(ini.ValueExists("SECLINK", "Password"));
    EXPECT_FALSE(ini.ValueExists("SECLINK", "ProxyPassword"));
    EXPECT_EQ(ini.ReadString("SECLINK", "UserName"), "alice");
    const QString loaded = TUserConfigMgr::GetInstance()->FindSection("SECLINK")->Lines().join(u'\n');
    EXPECT_FALSE(loaded.contains("s3cret") || loaded.contains("pr0xy")) << loaded.toStdString();
    const platform::SecretStore store(platform::SecretStore::DefaultFileName(platform::ProgramName()));
    EXPECT_EQ(store.Read("SecurityLink.SECLINK.Password"), "s3cret");
    EXPECT_EQ(store.Read("SecurityLink.SECLINK.ProxyPassword"), "pr0xy");
    EXPECT_EQ(log.Count("into the secret store"), 2);

    // The file no longer holds the passwords, so a second link can get them only from the store.
    TSecurityLink again(QStringLiteral("zelk_link_agent.dll"));
    again.initialSetting(QStringLiteral("SECLINK"));
    EXPECT_EQ(again.Password, "s3cret");
    EXPECT_EQ(again.ProxyPassword, "pr0xy");
    for (const QString &line : log.Lines())
        EXPECT_FALSE(line.contains("s3cret") || line.contains("pr0xy")) << line.toStdString();
}

TEST(SecurityLink, ConnectPassesTheSettingsInOrder)
{
    AgentProbe agent;
    agent.Clear();
    // Connect ends by asking for the status; Connected keeps it from opening the reconnect
    // question.
    agent.SetStatus(TSecurityLink::Connected);
    testsupport::LogCapture log;
    TSecurityLink link(QStringLiteral("zelk_link_agent.dll"));
    ASSERT_TRUE(link.IsLoaded());
    EXPECT_FALSE(log.Contains("not found in DLL"));
    link.initialSetting("SECURITY", kSection);
    EXPECT_EQ(link.TimeOut, "40000");
    EXPECT_EQ(link.CheckStatusInterval, 1000);
    EXPECT_FALSE(link.IsUseProxy);
    EXPECT_TRUE(link.Connect());
    // Without IsUseProxy no proxy entry point is called, whatever the keys hold.
    EXPECT_EQ(agent.Calls(), (QStringList{"reset()", "initialize(40000)", "set_server(sec.example:8443)",
                                          "set_username(alice)", "set_passwd(s3cret)", "link(2,1)", "get_status()"}));
    EXPECT_TRUE(log.Contains("Security Server connect success"));
    EXPECT_TRUE(link.StatusTimer()->isActive());
    EXPECT_EQ(link.StatusTimer()->interval(), 1000);
    // The password never reaches the log.
    for (const QString &line : log.Lines())
        EXPECT_FALSE(line.contains("s3cret")) << line.toStdString();

    agent.Clear();
    QStringList withProxy = kSection;
    withProxy << "IsUseProxy=yes" << "TimeOut=5000" << "CheckStatusInterval=250";
    link.initialSetting("SECURITY", withProxy);
    link.Connect();
    // Entries 0 to 4 are reset, initialize, server, user name and password, so the three proxy
    // calls start at 5, ahead of the link call.
    EXPECT_EQ(agent.Calls().mid(5, 3), (QStringList{"set_proxy(HTTP,10.0.0.9:3128)", "set_proxy_userName(pu)",
                                                    "set_proxy_password(pp)"}));
    EXPECT_EQ(agent.Calls().at(1), "initialize(5000)");
    EXPECT_EQ(link.StatusTimer()->interval(), 250);
}

TEST(SecurityLink, SettingsTable)
{
    struct Case {
        QStringList lines;
        int shell;
        int interval;
        bool proxy;
    } cases[] = {
        {{"ShellMode=x", "CheckStatusInterval=", "IsUseProxy=Y"}, 0, 1000, true},
        {{"ShellMode=3", "CheckStatusInterval=2500", "IsUseProxy=no"}, 3, 2500, false},
        {{"host=h", "IsUseProxy="}, 0, 1000, false},
        {{"isuseproxy=y"}, 0, 1000, true},
    };
    // One link runs through all the cases, so a key missing from a later list must bring back its
    // default: ShellMode goes from 3 to 0 in the third case. Reading settings needs no loaded
    // library.
    TSecurityLink link{QString()};
    for (const Case &c : cases) {
        link.initialSetting("S", c.lines);
        EXPECT_EQ(link.ShellMode, c.shell) << c.lines.join(',').toStdString();
        EXPECT_EQ(link.CheckStatusInterval, c.interval) << c.lines.join(',').toStdString();
        EXPECT_EQ(link.IsUseProxy, c.proxy) << c.lines.join(',').toStdString();
    }
    // A missing section is logged and changes nothing.
    testsupport::LogCapture log;
    // An empty list counts as a section that was not found. Unlike a section that merely lacks
    // some keys, it resets nothing, so the old host survives.
    link.Host = "kept";
    link.initialSetting("NOPE", {});
    EXPECT_EQ(link.Host, "kept");
    EXPECT_TRUE(log.Contains("Cannot find section NOPE in configuration file"));
}

TEST(SecurityLink, ForwardMappingUsesTheRemotePortLocally)
{
    AgentProbe agent;
    agent.Clear();
    TSecurityLink link(QStringLiteral("zelk_link_agent.dll"));
    EXPECT_TRUE(link.forwardMapping("10.1.2.3", "7001"));
    // Local port, remote host, remote port: 7001 is used at both ends.
    EXPECT_EQ(agent.Calls(), QStringList{"port_forward(7001:10.1.2.3:7001)"});
    EXPECT_TRUE(link.Disconnect());
}

// A lost link says why; Yes relinks and watches again, No stops watching.
TEST(SecurityLink, LostLinkAsksToReconnect)
{
    struct Case {
        int status;
        const char *logged;
        const char *second; // the message's middle line, or null
    } cases[] = {
        {0, "Security link disconnected", nullptr},
        {-1, "Security link disconnected, caused by TCP error or refuse from server!", "TCP Error Or Refuse From Server!"},
        {-2, "Security link disconnected, caused by userName or password not correct", "UserName Or Password Not Correct!"},
        {-3, "Security link disconnected, timeDelay: caused by server shutdown or server IP not correct",
         "TimeDelay: Server Shutdown Or Server IP Not Correct!"},
    };
    AgentProbe agent;
    for (const Case &c : cases) {
        for (int button : {int(platform::mrYes), int(platform::mrNo)}) {
            agent.SetStatus(TSecurityLink::Connected);
            TSecurityLink link(QStringLiteral("zelk_link_agent.dll"));
            link.initialSetting("S", {"CheckStatusInterval=20", "ShellMode=1"});
            link.Connect();
            ASSERT_TRUE(link.StatusTimer()->isActive());
            agent.Clear();
            // The timer ticks only while the event loop runs, so the new status and the answer
            // below are in place before the first check sees them.
            agent.SetStatus(c.status);
            testsupport::LogCapture log;
            Answer answer(button);
            ASSERT_TRUE(testsupport::WaitUntil([&] { return !answer.texts.isEmpty(); }));
            EXPECT_TRUE(log.Contains(c.logged)) << c.status;
            QStringList lines{"Security Link Disconnected;"};
            if (c.second)
                lines << c.second;
            lines << "Do you want to reconnect?";
            // Status -1 gives three lines, status 0 just two. Only the first text is compared:
            // after Yes the agent still reports the lost state, so later ticks may ask again.
            EXPECT_EQ(answer.texts.first(), lines.join("\r\n"));
            if (button == platform::mrYes) {
                EXPECT_TRUE(agent.Calls().contains("relink(1,1)"));
                EXPECT_TRUE(link.StatusTimer()->isActive());
            } else {
                EXPECT_FALSE(agent.Calls().contains("relink(1,1)"));
                EXPECT_FALSE(link.StatusTimer()->isActive());
                // Three intervals of 20 ms pass; a timer still running would have asked again.
                testsupport::Pump(60);
                EXPECT_EQ(answer.texts.size(), 1); // no longer watched
            }
        }
    }
}

TEST(SecurityLink, MissingLibraryOrEntryPoints)
{
    {
        testsupport::LogCapture log;
        TSecurityLink link(QStringLiteral("no_such_agent.dll"));
        EXPECT_FALSE(link.IsLoaded());
        EXPECT_TRUE(log.Contains("Load DLL no_such_agent.dllFailed!"));
        EXPECT_FALSE(link.forwardMapping("h", "1"));
        EXPECT_FALSE(link.Disconnect());
        // The status counts as disconnected: Connect asks at once.
        Answer answer(platform::mrNo);
        // Connect returns true although nothing was loaded and the answer was No, so its result
        // alone does not tell that the link is up.
        EXPECT_TRUE(link.Connect());
        ASSERT_EQ(answer.texts.size(), 1);
        EXPECT_TRUE(answer.texts.first().startsWith("Security Link Disconnected;"));
    }
    {
        testsupport::LogCapture log;
        TSecurityLink link(QStringLiteral("partial_link_agent"));
        ASSERT_TRUE(link.IsLoaded());
        EXPECT_TRUE(log.Contains("Function [zelk_dravex_set_server] not found in DLL"));
        EXPECT_TRUE(log.Contains("Function [zelk_dravex_set_proxy_username] not found in DLL"));
        EXPECT_FALSE(log.Contains("Function [zelk_dravex_initialize]"));
        // The partial agent has three entry points, and each of the ten it lacks is logged once.
        EXPECT_EQ(log.Count("not found in DLL"), 10);
        // The Answer in the block above left the failing responder installed, so a question here
        // would break the test.
        EXPECT_TRUE(link.Connect()); // status 1 from the agent: no question
        EXPECT_FALSE(link.Disconnect());
    }
}

// A library name never leads outside the program's folder.
TEST(SecurityLink, LibraryOnlyFromTheProgramFolder)
{
    // The Windows path is cut down to its file name and the .dll ending gives way to .so, once
    // with the lib prefix and once without.
    const QStringList candidates = platform::OutsideLibrary::Candidates("C:\\Windows\\System32\\zelk_link_agent.dll");
    ASSERT_EQ(candidates.size(), 2);
    for (const QString &c : candidates)
        EXPECT_TRUE(c.endsWith("/libzelk_link_agent.so") || c.endsWith("/zelk_link_agent.so")) << c.toStdString();
    platform::OutsideLibrary lib;
    // The name climbs out of the folder towards a system library, and the load must fail even
    // where that file exists.
    EXPECT_FALSE(lib.Load("../../lib/x86_64-linux-gnu/libc.so.6"));
}

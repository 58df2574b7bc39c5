// The program rv7 started as a process against a simulated broker site (in
// i-Mode, so the session server speaks the secured link): the automated
// login fills in the login window and presses OK; the program logs in and
// ends cleanly; a refused login (then the attempt limit) or an unsafe login
// file ends it with a non-zero exit code. Then the same start in DB-Mode
// (plain session server, the test PostgreSQL server as order database).
#include "Source/App/Rv7AutoLogin.h"
#include "platform/IniFile.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Runs of the program in a row that must each end cleanly.
constexpr int kCleanEndRuns = 3;

struct Outcome {
    int exitCode = -1;
    bool finished = false;
    QString out;
    QString err;
};

// The boxes a run showed the user ("rv7: message: ..." on its error
// stream), but the start's spread warning: with the tests' short desktop
// delay a busy machine's spread table can come after the desktop load,
// which then rightly warns "Loading spread (...) error...".
QStringList UserMessages(const QString &err)
{
    QStringList shown;
    for (const QString &line : err.split(u'\n'))
        if (line.startsWith(QLatin1String("rv7: message: ")) && !line.contains(QLatin1String(": Loading spread (")))
            shown << line;
    return shown;
}

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        site.AddService("SSM", "securesession");
        site.AddService("ITS", "trading");
        site.AddService("PRCDDS", "feed");
        site.AddService("DEPTH", "feed");
        site.AddService("CENTRAL", "central");
        brokersim::SimUser demo;
        demo.id = "DEMO";
        demo.password = "demo-pass";
        demo.account = true;
        site.SessionServer("SSM")->SetUsers({demo});
        QDir().mkpath(dir.filePath("home"));
        QFile ini(dir.filePath("tolv.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        auto section = [&](const char *name, const QByteArray &service) {
            ini.write(QByteArray("[") + name + "]\nhost=127.0.0.1\nport=" + QByteArray::number(site.Port(service))
                      + "\n");
        };
        ini.write("[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\nLoadDesktopInterval=200\n");
        section("TOLV_SSM", "SSM");
        if (!WithoutTradingServer())
            section("TOLV_ITS", "ITS");
        section("TOLV_SVRPRC", "PRCDDS");
        section("TOLV_SVROD2", "DEPTH");
        section("TOLV_SVR", "CENTRAL");
        ini.close();
    }

    static bool WithoutTradingServer()
    {
        return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
            .contains("MissingSection");
    }

    // The configuration of a DB-Mode site: the plain session server
    // "SSMDB", the feeds, the instance's sockets ("ORD", "ORDDDS",
    // "ACCTDDS") and the order database in the schema of tdb.
    void WriteDBModeFile(const char *driver, const testsupport::TestDatabase &tdb)
    {
        QFile ini(dir.filePath("tolv.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        auto section = [&](const char *name, const char *service) {
            ini.write(QByteArray("[") + name + "]\nhost=127.0.0.1\nport=" + QByteArray::number(site.Port(service))
                      + "\n");
        };
        ini.write("[CLIENT APP]\nConnectionMode=D\nApplicationID=ZORVAL\nLoadDesktopInterval=200\nSafeOrderMode=Y\n");
        section("TOLV_SSM", "SSMDB");
        section("TOLV_SVRPRC", "PRCDDS");
        section("TOLV_SVROD2", "DEPTH");
        // Without a region list the instance's sockets come from their
        // sections.
        section("TOLV_ORD", "ORD");
        section("TOLV_SVR", "ORDDDS");
        section("TOLV_SVRACCT", "ACCTDDS");
        ini.write(QStringLiteral("[TOLV_DATABASE]\nDriver=%1\nHost=%2\nPort=%3\nDSN_Source=%4\nDSN_user=%5\n"
                                 "ConnectOptions=options='-csearch_path=%6'\n")
                      .arg(QLatin1String(driver), testsupport::TestDatabase::Host())
                      .arg(testsupport::TestDatabase::Port())
                      .arg(testsupport::TestDatabase::DatabaseName(), testsupport::TestDatabase::User(), tdb.Schema())
                      .toUtf8());
    }

    // The run ended with 0 after the main window came up against the site's
    // price and depth feeds (the price panel named priceName) and after that
    // logged out.
    void ExpectUpThenLoggedOut(const Outcome &run, const char *login, const char *priceName)
    {
        EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
        const QString up = QStringLiteral("Main window up: USER - %1 | %2 - 127.0.0.1 | DepthDDS - 127.0.0.1")
                               .arg(QLatin1String(login), QLatin1String(priceName));
        EXPECT_TRUE(run.out.contains(up)) << run.out.toStdString();
        EXPECT_TRUE(run.out.indexOf("Logged out.") > run.out.indexOf(up)) << run.out.toStdString();
    }

    // Each feed's first line is the attach to the login's session.
    void ExpectAttached(const QByteArray &session, const char *login, std::initializer_list<const char *> feeds)
    {
        for (const char *feed : feeds) {
            const QList<QByteArray> lines = site.Service(feed)->Lines();
            ASSERT_FALSE(lines.isEmpty()) << feed;
            EXPECT_EQ(lines.first(), "session|0|" + session + "|13|" + login + '|') << feed;
        }
    }

    QString LoginFile(const QByteArray &text, QFileDevice::Permissions permissions)
    {
        const QString name = dir.filePath("login");
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        EXPECT_TRUE(file.setPermissions(permissions));
        return name;
    }

    // Starts rv7 in the site's folder and serves the site until it ends.
    Outcome Start(const QString &loginFile)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
        env.insert("XDG_STATE_HOME", dir.filePath("home/.state"));
        env.insert("ZORVAL_WINDOWS_DIR", dir.filePath("windows"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZORVAL_CLOSE_WHEN_UP", "30");
        // The web engine's own library frees with a delete that does not match
        // its new: that check would end the program at its first page.
        env.insert("ASAN_OPTIONS", "detect_leaks=1:new_delete_type_mismatch=0");
        env.insert("LSAN_OPTIONS", "suppressions=" ZORVAL_LSAN_SUPPRESSIONS ":print_suppressions=0");
        for (const auto &[name, value] : std::as_const(extraEnvironment))
            env.insert(name, value);
        if (loginFile.isEmpty())
            env.remove(kAutoLoginVariable);
        else
            env.insert(kAutoLoginVariable, loginFile);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(QCoreApplication::applicationDirPath() + "/rv7", {});
        Outcome run;
        if (!process.waitForStarted(30000))
            return run;
        // The site answers from this process's event loop: no blocking wait.
        run.finished = testsupport::WaitUntil([&] { return process.state() == QProcess::NotRunning; }, runLimitMs);
        if (!run.finished) {
            process.kill();
            process.waitForFinished(5000);
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    QTemporaryDir dir;
    brokersim::BrokerSim site;
    // Further variables of the program's environment, and how long a run
    // may take.
    std::vector<std::pair<QString, QString>> extraEnvironment;
    int runLimitMs = 90000;
};

} // namespace

// Logged in, the main window comes up against the site, is closed as File >
// Exit would close it, and logs the session out once.
TEST_F(ProgramTest, OpensTheMainWindowAndLogsOut)
{
    const Outcome run = Start(LoginFile("DEMO\ndemo-pass\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.out.contains("Logged in as DEMO.")) << run.out.toStdString();
    ExpectUpThenLoggedOut(run, "DEMO", "DDS");
    const QList<QByteArray> lines = site.SessionServer("SSM")->Received();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith("login|13|DEMO|21|demo-pass|")) << lines.first().constData();
    const QByteArray session = site.SessionServer("SSM")->SessionOf("DEMO");
    ASSERT_FALSE(session.isEmpty());
    EXPECT_EQ(lines.count("logout|0|" + session + "|"), 1);
    // Each feed's first line is the attach to the session.
    for (const char *feed : {"PRCDDS", "DEPTH"}) {
        const QList<QByteArray> feedLines = site.Service(feed)->Lines();
        ASSERT_FALSE(feedLines.isEmpty()) << feed;
        EXPECT_EQ(feedLines.first(), "session|0|" + session + "|13|DEMO|") << feed;
    }
    // The password and the session id travel only to the servers.
    for (const QString &text : {run.out, run.err}) {
        EXPECT_FALSE(text.contains("demo-pass"));
        EXPECT_FALSE(text.contains(QString::fromLatin1(session)));
    }
}

// A step of the scripted start's checks that does not end in its time fails
// the start with the step's name and what it waited for, and the program
// ends with 3 instead of hanging.
TEST_F(ProgramTest, AStepThatDoesNotEndFailsNamingIt)
{
    struct Case
    {
        const char *variable;
        const char *value;
        const char *failure;
    };
    const QString desk = dir.filePath("desk");
    {
        QFile file(desk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Order Book\t\t\tdocked at Centre\t0 0 0 0\t\t-\n");
    }
    const Case cases[] = {
        {"ZORVAL_EXPECT_MEMBERS", "NOBODY", "rv7: smoke: members did not finish within 1 s: missing NOBODY"},
        {"ZORVAL_DESK_EXPECT", "desk", "rv7: smoke: restoring the desk did not finish within 1 s: lost Order Book"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variable);
        extraEnvironment = {{QStringLiteral("ZORVAL_SMOKE_STEP_SECONDS"), QStringLiteral("1")},
                            {QString::fromLatin1(c.variable),
                             QByteArray(c.value) == "desk" ? desk : QString::fromLatin1(c.value)}};
        const Outcome run = Start(LoginFile("DEMO\ndemo-pass\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 3) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("rv7: Main window up: ")) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.failure))) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("Views at exit")) << run.out.toStdString();
    }
}

// The trading server ends the session once the program has attached: the
// reason's message, then the program ends with exit code 2 without
// dialling the trading server again. The program does not close itself once
// up: on a busy machine that close could come before the server's word, and
// only the server's end may end these runs.
TEST_F(ProgramTest, TradingServerEndsTheSessionWithExitCodeTwo)
{
    extraEnvironment = {{QStringLiteral("ZORVAL_CLOSE_WHEN_UP"), QStringLiteral("0")}};
    const struct {
        const char *code;
        const char *text;
    } cases[] = {
        {"50", "Someone else is using your account!"},
        {"51", "Your session has expired!"},
        {"52", "Your session has been terminated!"},
        {"7", "SSM server is disconnected!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        testsupport::LineServer &its = *site.Service("ITS");
        const int accepted = its.AcceptedCount();
        const int from = its.LineCount();
        bool sent = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QList<QByteArray> lines = its.Lines();
            for (int i = from; i < lines.size() && !sent; ++i) {
                if (lines.at(i).startsWith("ITS|verify|")) {
                    sent = true;
                    its.Send(QByteArray("disconnect|39|") + c.code + "|25|bye|");
                }
            }
        });
        watch.start();
        const Outcome run = Start(LoginFile("DEMO\ndemo-pass\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        watch.stop();
        ASSERT_TRUE(run.finished);
        ASSERT_TRUE(sent);
        EXPECT_EQ(run.exitCode, 2) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("rv7: message: ") + c.text)) << run.err.toStdString();
        EXPECT_EQ(its.AcceptedCount(), accepted + 1);
    }
}

// After the refusal the automated login presses OK again, as a user would;
// the window's attempt limit (one attempt) ends the program, and a start
// without a login exits non-zero.
TEST_F(ProgramTest, RefusedLoginEndsAtTheAttemptLimit)
{
    const Outcome run = Start(LoginFile("DEMO\nwrong\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Start-up ended without a login.")) << run.out.toStdString();
    // The login window's own answer, which nobody was there to read.
    EXPECT_TRUE(run.err.contains("automated login failed: Cannot login: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("rv7: message: You have login for more than max times,the Application will exit!"))
        << run.err.toStdString();
    int logins = 0;
    for (const QByteArray &line : site.SessionServer("SSM")->Received())
        logins += line.startsWith("login|") ? 1 : 0;
    EXPECT_EQ(logins, 1);
}

// A login file others may read is not used at all.
TEST_F(ProgramTest, UnsafeLoginFileIsRefused)
{
    const Outcome run = Start(LoginFile("DEMO\ndemo-pass\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Automated login refused")) << run.err.toStdString();
    EXPECT_TRUE(site.SessionServer("SSM")->Received().isEmpty());
}

// A service section missing from the configuration ends the start after the
// login; unattended, the error box is answered and its text printed.
TEST_F(ProgramTest, MissingSectionEndsTheStart)
{
    const Outcome run = Start(LoginFile("DEMO\ndemo-pass\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("rv7: message: Cannot find section TOLV_ITS in configuration file"))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("Logged in as"));
}

// DB-Mode: the program opens the order database, dials the feeds and the
// sockets of the instance the configuration names, comes up and logs out.
class ProgramDBModeTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        ASSERT_TRUE(tdb.ExecScript("orderdb.sql")) << tdb.Error().toStdString();
        site.AddService("SSMDB", "session");
        site.AddService("ORD", "ordserver");
        site.AddService("ORDDDS", "orderfeed");
        site.AddService("ACCTDDS", "feed");
        brokersim::SimUser dealer;
        dealer.id = "DEALER";
        dealer.password = "dealer-pass";
        dealer.instance = "I1";
        site.SessionServer("SSMDB")->SetUsers({dealer});
        WriteDBModeFile("PostgreSQL", tdb);
    }

    testsupport::TestDatabase tdb;
};

TEST_F(ProgramDBModeTest, OpensTheMainWindowAndLogsOut)
{
    const Outcome run = Start(LoginFile("DEALER\ndealer-pass\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(run.finished);
    ExpectUpThenLoggedOut(run, "DEALER", "PriceDDS");
    const QByteArray session = site.SessionServer("SSMDB")->SessionOf("DEALER");
    ASSERT_FALSE(session.isEmpty());
    ExpectAttached(session, "DEALER", {"PRCDDS", "DEPTH", "ORDDDS", "ACCTDDS"});
    EXPECT_GE(site.Service("ORD")->AcceptedCount(), 1);
    for (const QString &text : {run.out, run.err}) {
        EXPECT_FALSE(text.contains("dealer-pass"));
        EXPECT_FALSE(text.contains(QString::fromLatin1(session)));
    }
}

// A database that cannot be opened ends the start with 1 and says why.
TEST_F(ProgramDBModeTest, UnreachableDatabaseEndsWithOne)
{
    QFile file(dir.filePath("tolv.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    text.replace("Port=" + QByteArray::number(testsupport::TestDatabase::Port()), "Port=1");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    const Outcome run = Start(LoginFile("DEALER\ndealer-pass\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE((run.out + run.err).contains("Cannot open the database TOLVDATA: "))
        << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(site.Service("ORDDDS")->AcceptedCount(), 0);
}

// The demo site of scripts/run in DB-Mode: the simulator's site file and
// user table, the broker database it makes from its order book, and the
// configuration scripts/run writes for that mode.
class ProgramDemoSiteTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        QFile file(QStringLiteral(PROGRAM_DEMO_DIR "/site.sim"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const brokersim::SimResult played = site.RunText(file.readAll());
        ASSERT_TRUE(played.ok) << played.failure.toStdString();
        QString error;
        ASSERT_TRUE(site.SessionServer("SSMDB")->LoadUsers(QStringLiteral(PROGRAM_DEMO_DIR "/users.txt"), &error))
            << error.toStdString();
        ASSERT_TRUE(site.CreateDatabase(tdb.Database(), &error)) << error.toStdString();
        QDir().mkpath(dir.filePath("home"));
        WriteDBModeFile("QPSQL", tdb);
    }

    testsupport::TestDatabase tdb;
};

// The dealer's orders are in the database before the program starts; it
// comes up against every service with the ladders and prices it asks, and
// logs out.
TEST_F(ProgramDemoSiteTest, DBModeDealerComesUp)
{
    QSqlQuery q(tdb.Database());
    ASSERT_TRUE(q.exec("select count(*) from TOLVTrade_File where User_No = 'DBDEMO'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    ASSERT_TRUE(q.exec("select count(*) from Trans_File where user_no = 'DBDEMO'"));
    ASSERT_TRUE(q.next());
    EXPECT_GE(q.value(0).toInt(), 2);
    // The customer table the account model reads lists the dealer's account.
    ASSERT_TRUE(q.exec("select user_no from Customer_file where Account = 'DBACC1'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "DBDEMO");

    const Outcome run = Start(LoginFile("DBDEMO\ndemo1234\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(run.finished);
    ExpectUpThenLoggedOut(run, "DBDEMO", "PriceDDS");
    // Nothing the site lacks is reported to the user.
    EXPECT_TRUE(UserMessages(run.err).isEmpty()) << run.err.toStdString();
    const QByteArray session = site.SessionServer("SSMDB")->SessionOf("DBDEMO");
    ASSERT_FALSE(session.isEmpty());
    ExpectAttached(session, "DBDEMO", {"PRCDDS", "DEPTH", "ORDDDS", "ACCTDDS"});
    auto asked = [&](const char *feed, const QByteArray &part) {
        for (const QByteArray &line : site.Service(feed)->Lines())
            if (line.contains(part))
                return true;
        return false;
    };
    EXPECT_TRUE(asked("ORDDDS", "|ORD_DBDEMO|"));
    EXPECT_TRUE(asked("PRCDDS", "|SPREAD_SEHK_1|"));
    EXPECT_GE(site.Service("ORD")->AcceptedCount(), 1);
    EXPECT_TRUE(site.Violations().isEmpty()) << site.Violations().join('\n').toStdString();
}

// The demo site of scripts/run in i-Mode with the default desktop delay, and
// a user desktop that opens the position view: each run comes up, logs out
// and ends with 0, the view torn down before the models and the feeds'
// items it holds.
class ProgramIModeDemoTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile file(QStringLiteral(PROGRAM_DEMO_DIR "/site.sim"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const brokersim::SimResult played = site.RunText(file.readAll());
        ASSERT_TRUE(played.ok) << played.failure.toStdString();
        QString error;
        ASSERT_TRUE(site.SessionServer("SSM")->LoadUsers(QStringLiteral(PROGRAM_DEMO_DIR "/users.txt"), &error))
            << error.toStdString();
        QFile ini(dir.filePath("tolv.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        auto section = [&](const char *name, const char *service) {
            ini.write(QByteArray("[") + name + "]\nhost=127.0.0.1\nport=" + QByteArray::number(site.Port(service))
                      + "\n");
        };
        // No "LoadDesktopInterval": the default delay.
        ini.write("[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\nSummaryIDList=DEMO\nClientLayout=Y\n"
                  "AutoSave=Y\n");
        section("TOLV_SVRPRC", "PRCDDS");
        section("TOLV_SVROD2", "DEPTH");
        section("TOLV_SSM", "SSM");
        section("TOLV_ITS", "ITS");
        section("TOLV_SVR", "CENTRAL");
        ini.close();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(LayoutFile()).path()));
    }
    QString LayoutFile() const { return dir.filePath("home/Documents/rv7/DockLayout_DEMO.dmlt"); }
    // The position view alone (or another view), and a mark that a saved
    // desktop drops.
    bool WriteLayout(const QByteArray &frame = "Position ViewEx") const
    {
        QFile layout(LayoutFile());
        if (!layout.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        layout.write("[Mark]\nFrom=test\n[ExtraInfo]\nCount=1\n[ExtraInfo\\Item0]\nFrameID=" + frame + "\n"
                     "Name=View1\nCaption=\nSize=0\nLayoutData=\n");
        return true;
    }
};

// The margin simulation window over the simulated-account model that the
// demo login's "MarginSim" right brings: it goes before the models do.
TEST_F(ProgramIModeDemoTest, EndsCleanlyWithTheMarginSimulationOpen)
{
    ASSERT_TRUE(WriteLayout("Margin Simulation"));
    const Outcome outcome = Start(LoginFile("DEMO\ndemo1234\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(outcome.finished);
    ExpectUpThenLoggedOut(outcome, "DEMO", "DDS");
    EXPECT_FALSE(outcome.err.contains("ERROR: AddressSanitizer")) << outcome.err.toStdString();
    const platform::IniFile saved(LayoutFile());
    EXPECT_EQ(saved.ReadString(QStringLiteral("ExtraInfo\\Item0"), QStringLiteral("FrameID")),
              QStringLiteral("Margin Simulation"));
}

// The alert list borrows the alert model's alerts and firings, the editor
// the feed's product items: the program ends cleanly with either open, and
// the saved desktop keeps them.
TEST_F(ProgramIModeDemoTest, EndsCleanlyWithTheAlertViewsOpen)
{
    for (const QByteArray frame : {"SetAlert Viewer", "Set Alert"}) {
        SCOPED_TRACE(frame.constData());
        ASSERT_TRUE(WriteLayout(frame));
        const Outcome outcome =
            Start(LoginFile("DEMO\ndemo1234\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ASSERT_TRUE(outcome.finished);
        ExpectUpThenLoggedOut(outcome, "DEMO", "DDS");
        EXPECT_FALSE(outcome.err.contains("ERROR: AddressSanitizer")) << outcome.err.toStdString();
        const platform::IniFile saved(LayoutFile());
        EXPECT_EQ(saved.ReadString(QStringLiteral("ExtraInfo\\Item0"), QStringLiteral("FrameID")),
                  QString::fromLatin1(frame));
    }
}

TEST_F(ProgramIModeDemoTest, EndsCleanlyWithThePositionViewOpen)
{
    for (int run = 0; run < kCleanEndRuns; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(WriteLayout());
        const Outcome outcome =
            Start(LoginFile("DEMO\ndemo1234\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ASSERT_TRUE(outcome.finished);
        ExpectUpThenLoggedOut(outcome, "DEMO", "DDS");
        EXPECT_FALSE(outcome.err.contains("ERROR: AddressSanitizer")) << outcome.err.toStdString();
        // The desktop saved at the close holds the view that was open.
        const platform::IniFile saved(LayoutFile());
        EXPECT_FALSE(saved.SectionExists(QStringLiteral("Mark")));
        EXPECT_EQ(saved.ReadInteger(QStringLiteral("ExtraInfo"), QStringLiteral("Count"), 0), 1);
        EXPECT_EQ(saved.ReadString(QStringLiteral("ExtraInfo\\Item0"), QStringLiteral("FrameID")),
                  QStringLiteral("Position ViewEx"));
        if (HasFailure())
            break;
    }
}

TEST(AutoLoginFile, Cases)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    struct Case {
        const char *text;
        QFileDevice::Permissions permissions;
        bool ok;
        const char *id;
        const char *password;
    } cases[] = {
        {"DEMO\npass word\n", owner, true, "DEMO", "pass word"},
        {" DEMO \r\npw\r\n", QFileDevice::ReadOwner, true, "DEMO", "pw"},
        {"DEMO\npw", owner, true, "DEMO", "pw"},
        {"DEMO\n", owner, false, "", ""},
        {"\npw\n", owner, false, "", ""},
        {"DEMO\npw\n", owner | QFileDevice::ReadGroup, false, "", ""},
        {"DEMO\npw\n", owner | QFileDevice::WriteOther, false, "", ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString name = dir.filePath(QString::number(n++));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        ASSERT_TRUE(file.setPermissions(c.permissions));
        Rv7AutoLogin login;
        QString error;
        EXPECT_EQ(ReadRv7AutoLoginFile(name, login, &error), c.ok) << c.text;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.text;
        EXPECT_EQ(login.LoginID, c.id) << c.text;
        EXPECT_EQ(login.Password, c.password) << c.text;
    }
    Rv7AutoLogin login;
    QString error;
    EXPECT_FALSE(ReadRv7AutoLoginFile(dir.filePath("missing"), login, &error));
    EXPECT_FALSE(ReadRv7AutoLoginFile(dir.path(), login, &error));
}

namespace {

// The demo site of scripts/run in one work mode, as scripts/run --smoke
// starts it: every view the mode's menus offer is opened with a symbol of
// the demo's market, waited on for its first data, and closed.
struct WalkMode {
    const char *name;
    const char *connectionMode;
    const char *login;
    const char *priceName;
};

class ProgramEveryViewTest : public ProgramTest, public ::testing::WithParamInterface<WalkMode>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const WalkMode mode = GetParam();
        const bool dbMode = QByteArray(mode.connectionMode) == "D";
        QFile file(QStringLiteral(PROGRAM_DEMO_DIR "/site.sim"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const brokersim::SimResult played = site.RunText(file.readAll() + "tick PRCDDS 200\n");
        ASSERT_TRUE(played.ok) << played.failure.toStdString();
        QString error;
        ASSERT_TRUE(site.SessionServer(dbMode ? "SSMDB" : "SSM")
                        ->LoadUsers(QStringLiteral(PROGRAM_DEMO_DIR "/users.txt"), &error))
            << error.toStdString();
        QDir().mkpath(dir.filePath("home"));
        if (dbMode) {
            ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
            ASSERT_TRUE(site.CreateDatabase(tdb.Database(), &error)) << error.toStdString();
            WriteDBModeFile("QPSQL", tdb);
        } else {
            QFile ini(dir.filePath("tolv.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            auto section = [&](const char *name, const char *service) {
                ini.write(QByteArray("[") + name + "]\nhost=127.0.0.1\nport="
                          + QByteArray::number(site.Port(service)) + "\n");
            };
            // The desktop waits long enough for the futures' spread tables
            // on a loaded machine: one still missing then is a warning box,
            // which fails the walk.
            ini.write(QByteArray("[CLIENT APP]\nConnectionMode=") + mode.connectionMode
                      + "\nApplicationID=ZORVAL\nSummaryIDList=DEMO\nNonNetOffMarket=SEHK,HKFE\n"
                        "LoadDesktopInterval=2000\n");
            section("TOLV_SVRPRC", "PRCDDS");
            section("TOLV_SVROD2", "DEPTH");
            section("TOLV_SSM", "SSM");
            section("TOLV_ITS", "ITS");
            section("TOLV_SVR", "CENTRAL");
        }
        // The price frames' colour profiles, as scripts/run puts them beside
        // the settings.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_DEMO_DIR "/tolvProfile.ini"), dir.filePath("tolvProfile.ini")));
        extraEnvironment.emplace_back(QStringLiteral("ZORVAL_OPEN_EVERY_VIEW"), QStringLiteral("Symbol=HSIZ6"));
        runLimitMs = 240000;
    }

    testsupport::TestDatabase tdb;
};

} // namespace

// One line per view, none failed (no message box, no error in the log while
// it was open), and the program ends as File > Exit ends it, with no report
// of the sanitizers.
TEST_P(ProgramEveryViewTest, OpensEveryViewOfTheMenus)
{
    const WalkMode mode = GetParam();
    const Outcome run = Start(LoginFile(QByteArray(mode.login) + "\ndemo1234\n",
                                        QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(run.finished);
    ExpectUpThenLoggedOut(run, mode.login, mode.priceName);
    const QStringList lines = run.out.split(u'\n');
    const QStringList views = lines.filter(QRegularExpression(QStringLiteral("^rv7: (FAILED )?View ")));
    EXPECT_GE(views.size(), 10) << run.out.toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("FAILED")).isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Views walked: %1, failed: 0").arg(views.size())))
        << run.out.toStdString();
    // The market-data panes of the demo's future show its live prices.
    for (const char *pane : {"PriceDepth", "Ticker", "Order Depth"})
        EXPECT_TRUE(run.out.contains(QStringLiteral("View %1: opened, first data").arg(QLatin1String(pane))))
            << pane << "\n" << run.out.toStdString();
    EXPECT_TRUE(UserMessages(run.err).isEmpty()) << run.err.toStdString();
    for (const char *report : {"ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"})
        EXPECT_FALSE(run.err.contains(QLatin1String(report))) << report << "\n" << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, ProgramEveryViewTest,
                         ::testing::Values(WalkMode{"IMode", "I", "DEMO", "DDS"},
                                           WalkMode{"AEMode", "A", "AEDEMO", "DDS"},
                                           WalkMode{"DBMode", "D", "DBDEMO", "PriceDDS"}),
                         [](const ::testing::TestParamInfo<WalkMode> &info) { return std::string(info.param.name); });

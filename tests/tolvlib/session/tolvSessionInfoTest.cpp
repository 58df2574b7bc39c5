// Session-manager client objects against the fake line server.
#include "platform/CodePage.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/tolvService.h"
#include "tolvlib/tolvSessionInfo.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::LogCapture;
using testsupport::Scenario;
using testsupport::WaitUntil;

namespace {

// Every test runs in a folder of its own whose "tolv.ini" names the fake
// session manager as the shared link "TOLV_SSM".
class SessionTest : public ::testing::Test
{
protected:
    // The ini file has to be in the current directory before a test builds a session, because
    // sections such as OWN_SSM are looked up there. The ports can be written here since both fake
    // servers are members and exist before SetUp runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QFile ini(dir.filePath(QStringLiteral("tolv.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[TOLV_SSM]\nhost=127.0.0.1\nport=" + QByteArray::number(shared.Port()) +
                  "\n[OWN_SSM]\nhost=127.0.0.1\nport=" + QByteArray::number(own.Port()) + "\n");
        ini.close();
    }
    // Members are destroyed only after TearDown, so Shutdown runs while the servers and the log
    // capture still exist. The old directory is restored before the temporary folder is removed by
    // its destructor.
    void TearDown() override
    {
        tolvSessionInfo::Shutdown();
        QDir::setCurrent(oldCwd);
    }

    QTemporaryDir dir;
    QString oldCwd;
    // Two servers let a test tell which link a line took: TOLV_SSM leads to this one, while
    // OWN_SSM or an explicit port leads to the other.
    LineServer shared;
    LineServer own;
    LogCapture log;
};

// Login lines carry this machine's name under tag 520, so the expected lines are built from it
// instead of being fixed text.
const QByteArray kHost = QHostInfo::localHostName().toLocal8Bit();

} // namespace

// Given a host and a port, the session logs in on a link of its own, so the line is expected at
// own. The answer replaces User bob with bob@desk, and the values under 200 and 201 become the
// entitlements in the order of the line.
TEST_F(SessionTest, LoginOnItsOwnLinkSendsTheExactLineAndNeverLogsThePassword)
{
    tolvSessionInfo s(QStringLiteral("bob"), QStringLiteral("s3cret"), QStringLiteral("127.0.0.1"), own.Port(),
                      QStringLiteral("ext"));
    int updates = 0;
    s.OnUpdate = [&](tolvSessionInfo &) { ++updates; };
    ASSERT_TRUE(Scenario()
                    .WaitForConnect()
                    .ExpectClientLine("login|13|bob|21|s3cret|520|" + kHost + "|157|ext|")
                    .PeerSends("session|0|S1|13|bob@desk|200|TRADE|201|VIEW|")
                    .ExpectThat(QStringLiteral("verified"), [&] { return s.Verified == 1; })
                    .Run(own));
    EXPECT_EQ(s.SessionId, QStringLiteral("S1"));
    EXPECT_EQ(s.User, QStringLiteral("bob@desk"));
    EXPECT_EQ(s.Entitlements, (QStringList{"TRADE", "VIEW"}));
    // The lookup ignores case: TRADE was received and trade is asked for.
    EXPECT_TRUE(s.entitled(QStringLiteral("trade")));
    EXPECT_FALSE(s.entitled(QStringLiteral("ADMIN")));
    // One answer line raises OnUpdate once, however many fields it sets.
    EXPECT_EQ(updates, 1);
    // The line is built from the id and user of the answer, not from the login name bob.
    EXPECT_EQ(s.verifyString(), QByteArray("verify|0|S1|13|bob@desk|"));
    EXPECT_TRUE(log.Contains(QStringLiteral("login|13|bob|21|****|520|")));
    EXPECT_FALSE(log.Contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Create mySSM to 127.0.0.1")));
    // A re-verification states the current set; nothing piles up.
    own.Send("session|0|S1|13|bob@desk|200|TRADE|");
    ASSERT_TRUE(WaitUntil([&] { return updates == 2; }));
    EXPECT_EQ(s.Entitlements, QStringList{"TRADE"});
}

// The answers go to the same object one after the other, so the later checks also show which
// values an earlier answer leaves behind.
TEST_F(SessionTest, ErrorDisconnectAndOtherAnswers)
{
    tolvSessionInfo s(QStringLiteral("bob"), QStringLiteral("pw"), QStringLiteral("OWN_SSM"), QString());
    int updates = 0;
    s.OnUpdate = [&](tolvSessionInfo &) { ++updates; };
    // Seeing the login first makes sure that the link is up before the server sends an answer on
    // it.
    ASSERT_TRUE(own.WaitForLine("login|13|bob|21|pw|520|" + kHost + "|") >= 0) << own.Transcript().toStdString();
    EXPECT_TRUE(log.Contains(QStringLiteral("Create mySSM to :OWN_SSM")));
    EXPECT_EQ(tolvSessionInfo::Find(QStringLiteral("bob")), nullptr); // own link: not registered

    own.Send("error|0|S1|13|bob|39|5|25|Bad password|");
    // The counter goes up by one with each of the next three answers, so waiting for its next
    // value shows that this line, and not an earlier one, has been handled.
    ASSERT_TRUE(WaitUntil([&] { return updates == 1; }));
    EXPECT_EQ(s.Verified, 0);
    EXPECT_EQ(s.ErrorCode, 5);
    EXPECT_EQ(s.Message, QStringLiteral("Bad password"));
    EXPECT_TRUE(log.Contains(QStringLiteral("Error: SSM>Session -bob Invalid: Bad password, errorCode: 5")));

    own.Send("disconnect|0|S1|13|bob|39|8|");
    ASSERT_TRUE(WaitUntil([&] { return updates == 2; }));
    EXPECT_EQ(s.ErrorCode, 8);
    EXPECT_EQ(s.SessionId, QStringLiteral("S1"));
    // The disconnect line has no field 25, so this text is supplied by the session and replaces
    // Bad password.
    EXPECT_EQ(s.Message, QStringLiteral("Session is disconnected"));
    EXPECT_TRUE(log.Contains(QStringLiteral("Error: SSM>Session ****-bob Disconnected, errorCode: 8.")));

    own.Send("whatever|0|S1|");
    ASSERT_TRUE(WaitUntil([&] { return updates == 3; }));
    // This command is none of the known answers and has no field 39: the code falls from 8 to 0,
    // while the message of the disconnect stays.
    EXPECT_EQ(s.ErrorCode, 0);
    EXPECT_EQ(s.Message, QStringLiteral("Session is disconnected"));

    // A code that is no number is an error of the line: logged, nothing else.
    own.Send("error|0|S1|13|bob|39|x|");
    ASSERT_TRUE(WaitUntil([&] { return log.Contains(QStringLiteral("Exception")); }));
    own.Send("session|0|S1|13|bob|");
    // The bad line harms neither the link nor the session, as the next good answer still verifies
    // it.
    ASSERT_TRUE(WaitUntil([&] { return s.Verified == 1; }));
}

TEST_F(SessionTest, DoubleByteTextWhoseTrailByteIsTheSeparatorStaysWhole)
{
    // The destructor puts the single-byte page back even when an ASSERT leaves the test early;
    // otherwise later tests would cut their lines by Big5 rules. Declared before the session, the
    // guard also outlives it.
    struct CodePage950 {
        CodePage950() { platform::SetSystemCodePage(950); }
        ~CodePage950() { platform::SetSystemCodePage(platform::CP_SINGLEBYTE); }
    } codePage;
    tolvSessionInfo s(QStringLiteral("bob"), QStringLiteral("pw"), QStringLiteral("OWN_SSM"), QString());
    int updates = 0;
    s.OnUpdate = [&](tolvSessionInfo &) { ++updates; };
    ASSERT_TRUE(own.WaitForLine("login|13|bob|21|pw|520|" + kHost + "|") >= 0) << own.Transcript().toStdString();
    // Big5 0xA5 0x7C: its trail byte is "|".
    own.Send("error|0|S1|13|bob|39|5|25|\xA5\x7C|");
    ASSERT_TRUE(WaitUntil([&] { return updates == 1; }));
    EXPECT_EQ(s.ErrorCode, 5);
    // U+56DB is the character that A5 7C encodes in Big5. Were 7C taken as the separator, the text
    // would end after A5.
    EXPECT_EQ(s.Message, QString(QChar(0x56DB)));
}

// Without a link of their own, both sessions use the shared one and are registered. The one made
// from a session line is found by its id S9 and sends verify; the other has no id until its login
// is answered, so it is found by its user bob and sends login.
TEST_F(SessionTest, ClientSessionLinesAreVerifiedOverTheSharedLink)
{
    tolvSessionInfo a(QByteArray("session|0|S9|13|amy|"));
    tolvSessionInfo b(QStringLiteral("bob"), QStringLiteral("pw"), QString(), QString());
    EXPECT_EQ(tolvSessionInfo::Find(QStringLiteral("S9")), &a);
    EXPECT_EQ(tolvSessionInfo::Find(QStringLiteral("bob")), &b);
    EXPECT_EQ(tolvSessionInfo::RegisteredCount(), 2);
    EXPECT_EQ(a.SessionId, QStringLiteral("S9"));
    EXPECT_EQ(a.User, QStringLiteral("amy"));
    ASSERT_TRUE(Scenario()
                    .WaitForConnect()
                    .ExpectClientLine("verify|0|S9|13|amy|")
                    .ExpectClientLine("login|13|bob|21|pw|520|" + kHost + "|")
                    .PeerSends("session|0|S9|13|amy|200|X|")
                    // Found by the user, cut before "@", when the session is new.
                    .PeerSends("session|0|S10|13|bob@desk|")
                    .PeerSends("session|0|ZZ|13|nobody|")
                    .ExpectThat(QStringLiteral("both verified"), [&] { return a.Verified == 1 && b.Verified == 1; })
                    .Run(shared));
    EXPECT_EQ(a.Entitlements, QStringList{"X"});
    EXPECT_EQ(b.SessionId, QStringLiteral("S10"));
    // The line for nobody matches neither a registered id nor a user, so it ends as a log entry,
    // with its id ZZ masked.
    ASSERT_TRUE(WaitUntil([&] { return log.Contains(QStringLiteral("Error: Cannot find session ****")); }));

    // The periodic verification sends every registered session's line.
    tolvSessionInfo c(QStringLiteral("cid"), QStringLiteral("pw"), QStringLiteral("OWN_SSM"), QString());
    // This session has its own link and is not registered, yet its timer handler sends the lines
    // of the two registered ones over that link. The logged count of 2 leaves it out.
    c.timerHandle();
    ASSERT_GE(own.WaitForLine("verify|0|S10|13|bob@desk|"), 0) << own.Transcript().toStdString();
    EXPECT_GE(own.WaitForLine("verify|0|S9|13|amy|"), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("Verify : 2 sessions")));
}

// At the drop one session is verified and two still wait. Only the waiting ones may go to -1; the
// verified one keeps its 1.
TEST_F(SessionTest, LinkLossFailsOnlyTheSessionsStillWaiting)
{
    tolvSessionInfo a(QByteArray("session|0|S1|13|amy|"));
    tolvSessionInfo b(QByteArray("session|0|S2|13|ben|"));
    // Held by a plain pointer because the handler of another session deletes it. The handler also
    // sets it to null, which the check at the end uses as proof that the deletion took place.
    tolvSessionInfo *gone = new tolvSessionInfo(QByteArray("session|0|S3|13|cy|"));
    // All three lines must have reached the server before the answer and the drop, so that the
    // other two sessions are waiting for a reply when the link goes.
    ASSERT_TRUE(shared.WaitForLineCount(3));
    shared.Send("session|0|S1|13|amy|");
    ASSERT_TRUE(WaitUntil([&] { return a.Verified == 1; }));
    // A handler that destroys another waiting session must not break the walk.
    b.OnUpdate = [&](tolvSessionInfo &) { delete gone; gone = nullptr; };
    shared.Drop();
    ASSERT_TRUE(WaitUntil([&] { return b.Verified == -1; }));
    EXPECT_EQ(b.ErrorCode, -1);
    EXPECT_EQ(b.Message, QStringLiteral("Cannot connect to session manager"));
    EXPECT_EQ(a.Verified, 1);
    EXPECT_EQ(gone, nullptr);
    // Failing does not unregister a session: the verified and the failed one remain, and only the
    // deleted one is gone.
    EXPECT_EQ(tolvSessionInfo::RegisteredCount(), 2);
}

// With nobody listening on the port, no login can be answered. The session must still leave its
// waiting state, with the same result and message as after the loss of the shared link.
TEST_F(SessionTest, AnOwnLinkThatCannotConnectReportsTheFailure)
{
    own.StopListening();
    tolvSessionInfo s(QStringLiteral("bob"), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), own.Port(),
                      QString());
    ASSERT_TRUE(WaitUntil([&] { return s.Verified == -1; }));
    EXPECT_EQ(s.Message, QStringLiteral("Cannot connect to session manager"));
}

TEST_F(SessionTest, DestroyedSessionsLeaveTheRegistry)
{
    {
        tolvSessionInfo a(QByteArray("session|0|S1|13|amy|"));
        EXPECT_EQ(tolvSessionInfo::RegisteredCount(), 1);
    }
    EXPECT_EQ(tolvSessionInfo::RegisteredCount(), 0);
    EXPECT_EQ(tolvSessionInfo::Find(QStringLiteral("S1")), nullptr);
    // An answer for it now is only logged.
    ASSERT_TRUE(shared.WaitForLineCount(1));
    // The shared link outlives the session that used it, so an answer can still come in and must
    // not reach the destroyed object.
    shared.Send("session|0|S1|13|amy|");
    ASSERT_TRUE(WaitUntil([&] { return log.Contains(QStringLiteral("Cannot find session ****")); }));
}

TEST_F(SessionTest, TimerMinutesAreLogged)
{
    setTolvSessionTimer(5);
    EXPECT_TRUE(log.Contains(QStringLiteral("set SSM timeout to 5")));
    // The timer is set through a free function and not on a session of this test, so the 5 could
    // otherwise carry over into later tests.
    setTolvSessionTimer(0);
}

TEST(SessionThread, LogsStartAndEndAndFreesItself)
{
    LogCapture log;
    // A QPointer becomes null when its object is destroyed, so the test can watch the thread
    // delete itself and must not delete it.
    QPointer<sessionThread> t = new sessionThread;
    t->Start();
    EXPECT_TRUE(WaitUntil([&] { return t.isNull(); }));
    const QStringList lines = log.Matching(QStringLiteral("Thread "));
    // This has to be an ASSERT, since the next checks index both entries.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Starting Thread ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Done: Thread ")));
}

// The ini is rewritten without TOLV_SSM before a session exists. The first session gets by on
// OWN_SSM and leaves the shared link unmade; the second is made from a session line, needs the
// shared link and throws.
TEST_F(SessionTest, TheSharedLinkIsMadeOnlyWhenNeeded)
{
    QFile ini(dir.filePath(QStringLiteral("tolv.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[OWN_SSM]\nhost=127.0.0.1\nport=" + QByteArray::number(own.Port()) + "\n");
    ini.close();
    tolvSessionInfo s(QStringLiteral("bob"), QStringLiteral("pw"), QStringLiteral("OWN_SSM"), QString());
    EXPECT_EQ(tolvSessionInfo::SharedLink(), nullptr);
    EXPECT_GE(own.WaitForLine("login|13|bob|{any}"), 0);
    try {
        tolvSessionInfo t(QByteArray("session|0|S1|13|amy|"));
        FAIL() << "no exception";
    } catch (const tolvServiceError &e) {
        EXPECT_STREQ(e.what(), "Cannot find section TOLV_SSM in configuration file");
    }
    // A constructor that throws must leave no entry behind. The session still alive is not
    // counted, because it has its own link.
    EXPECT_EQ(tolvSessionInfo::RegisteredCount(), 0);
}

// The session-manager client component against the fake line server.
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tolvSecureServ/tolvSSMClient.h"
#include "tolvlib/tolvNestedWait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

// Runs the client against a line server on the loopback address and checks both the exact request
// line sent and the state the client is left in. A test scripts the server's next answer first and
// then makes the request, because a request does not return until it is answered, fails or runs
// out of time. Answers are paired with waiting requests by their content, so several tests send
// late, foreign or surplus lines to see which request takes them. Others destroy the client from
// inside its own wait.
class SSMClientTest : public ::testing::Test
{
protected:
    // Both ends are waited for: the server accepting the connection and the client setting
    // Connected are separate events. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        client = std::make_unique<tolvSSMClient>(nullptr, server.Port(), QStringLiteral("127.0.0.1"));
        client->Connect();
        ASSERT_TRUE(server.WaitForConnection());
        ASSERT_TRUE(WaitUntil([&] { return client->Connected; }));
    }
    // Answers the next request line matching pattern with answer.
    void AnswerNext(const QByteArray &pattern, const QByteArray &answer)
    {
        LineServer *s = &server;
        // Captured by value because AnswerNext has returned, and its reference parameters may be
        // gone, before the request line arrives. A line that does not match leaves the handler in
        // place for a later one.
        server.OnClientLine = [s, pattern, answer](const QByteArray &line) {
            if (LineServer::Matches(pattern, line)) {
                // The handler (and so its captures) is dropped next.
                const QByteArray reply = answer;
                // The pointer is copied as well as the answer, since s is a capture too and would
                // be read after the handler is destroyed. Clearing the handler before sending
                // makes the answer a one-off.
                LineServer *to = s;
                to->OnClientLine = nullptr;
                to->Send(reply);
            }
        };
    }

    // Declared before the client, so it is destroyed after it and the client never outlives its
    // server.
    LineServer server;
    // Held by pointer so that a test can destroy the client while one of its requests is still
    // waiting.
    std::unique_ptr<tolvSSMClient> client;
};

} // namespace

TEST_F(SSMClientTest, RequestsSendTheExactLinesAndFillTheAnswers)
{
    QString v157 = QStringLiteral("A"), session, v199;
    // The answer names bob@desk while the request names bob, and still completes it: the part from
    // the @ on does not count in the match. Field 22 ends up in UserType.
    AnswerNext("login|{any}", "session|0|S1|13|bob@desk|22|1|200|TRADE|201|VIEW|");
    ASSERT_TRUE(client->login(QStringLiteral("bob"), QStringLiteral("pw"), 3000, v157, session, v199,
                              QStringLiteral("t99"), QStringLiteral("t110")));
    // v157 holds a value and is sent as field 157, while the empty v199 adds no field. The
    // password check below has them the other way round, so its line ends in 199|Z| and has no
    // 157.
    EXPECT_EQ(server.Lines().last(), QByteArray("login|13|bob|21|pw|99|t99|110|t110|157|A|"));
    EXPECT_EQ(session, QStringLiteral("S1"));
    EXPECT_EQ(client->UserType, 1);
    EXPECT_EQ(client->LastLine, QByteArray("session|0|S1|13|bob@desk|22|1|200|TRADE|201|VIEW|"));

    v157.clear();
    v199 = QStringLiteral("Z");
    AnswerNext("checkpwd|{any}", "checkpwd|0|S2|13|bob|22|0|");
    ASSERT_TRUE(client->CheckPassword(ssmCustomer, QStringLiteral("bob"), 3000, v157, session, v199,
                                      QStringLiteral("pw2")));
    EXPECT_EQ(server.Lines().last(), QByteArray("checkpwd|11|1|13|bob|21|pw2|199|Z|"));
    EXPECT_EQ(session, QStringLiteral("S2"));
    EXPECT_EQ(client->UserType, 0);

    QString user = QStringLiteral("bob"), entitlement;
    session = QStringLiteral("S1");
    AnswerNext("verify|{any}", "session|0|S1|13|bob@desk|200|TRADE|201|VIEW|");
    ASSERT_TRUE(client->verify(user, session, QStringLiteral("app"), 3000, entitlement));
    EXPECT_EQ(server.Lines().last(), QByteArray("verify|0|S1|13|bob|510|app|"));
    // The user is passed by reference, yet the host from the answer is not written back into it.
    EXPECT_EQ(user, QStringLiteral("bob"));
    EXPECT_EQ(entitlement, QStringLiteral("TRADE|VIEW|"));

    // The user comes back in capitals and still matches, so the comparison ignores case.
    AnswerNext("logout|{any}", "logout|13|BOB|");
    ASSERT_TRUE(client->logout(QStringLiteral("bob"), QStringLiteral("S1"), 3000));
    EXPECT_EQ(server.Lines().last(), QByteArray("logout|0|S1|13|bob|"));
    EXPECT_EQ(client->PendingRequests(), 0);
}

TEST_F(SSMClientTest, ErrorAnswerFailsTheRequest)
{
    QString v157, session, v199;
    // An error answer may carry an empty session; naming the user is enough for it to reach the
    // login.
    AnswerNext("login|{any}", "error|0||13|bob|39|3|25|Invalid password|");
    EXPECT_FALSE(client->login(QStringLiteral("bob"), QStringLiteral("bad"), 3000, v157, session, v199, QString(),
                               QString()));
    EXPECT_EQ(client->ErrorText, QStringLiteral("Invalid password"));
    // Tells a refusal by the server from a lack of any answer, as both make the request return
    // false.
    EXPECT_FALSE(client->TimedOut);
    EXPECT_TRUE(session.isEmpty());
}

TEST_F(SSMClientTest, TimeOutAndALateAnswerThatIsSkipped)
{
    QString user = QStringLiteral("bob"), session = QStringLiteral("S1"), entitlement;
    // No answer is scripted, so the 150 ms run out. The request is given up but stays in the
    // queue, where it can absorb its own late answer.
    EXPECT_FALSE(client->verify(user, session, QString(), 150, entitlement));
    EXPECT_EQ(client->ErrorText, QStringLiteral("Request time out"));
    EXPECT_TRUE(client->TimedOut);
    // The late answer finds only the given-up request and is dropped with it.
    server.Send("session|0|S1|13|bob|200|LATE|");
    // The count reaching zero shows that LATE has been consumed before an identical request is
    // sent. If the given-up request were forgotten at once, LATE could be taken as the answer to
    // the second verify.
    ASSERT_TRUE(WaitUntil([&] { return client->PendingRequests() == 0; }));
    AnswerNext("verify|{any}", "session|0|S1|13|bob|200|FRESH|");
    ASSERT_TRUE(client->verify(user, session, QString(), 3000, entitlement));
    EXPECT_EQ(entitlement, QStringLiteral("FRESH|"));
}

TEST_F(SSMClientTest, AnAnswerForAnotherUserLeavesTheRequestUnanswered)
{
    AnswerNext("logout|{any}", "logout|13|someoneelse|");
    // The answer has the right type but the wrong user, so it is passed over and the request waits
    // out its full 300 ms.
    EXPECT_FALSE(client->logout(QStringLiteral("bob"), QStringLiteral("S1"), 300));
    EXPECT_TRUE(client->TimedOut);
}

TEST_F(SSMClientTest, WithoutConnectionTheRequestReportsASocketError)
{
    // Listening stops before the connection is dropped, so that an attempt to reconnect would find
    // nobody to accept it.
    server.StopListening();
    server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return !client->Connected; }));
    EXPECT_FALSE(client->logout(QStringLiteral("bob"), QStringLiteral("S1"), 200));
    EXPECT_EQ(client->ErrorText, QStringLiteral("Socket Error"));
    // TimedOut is set here too, so it does not by itself mean a slow server; ErrorText tells the
    // two cases apart.
    EXPECT_TRUE(client->TimedOut);
}

TEST_F(SSMClientTest, ClientDestroyedWhileARequestWaits)
{
    int depthInside = -1;
    QTimer::singleShot(50, [&] {
        // Read before the reset, while logout is still waiting further up the stack. The starting
        // value of -1 would show that the timer never fired.
        depthInside = tolvNestedWait::Depth();
        client.reset();
    });
    // The pointer held by client becomes null during the call, so the call goes through a copy.
    // After it returns, raw points to a destroyed object and must not be used.
    tolvSSMClient *raw = client.get();
    EXPECT_FALSE(raw->logout(QStringLiteral("bob"), QStringLiteral("S1"), 3000));
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(depthInside, 1) << "the request waits in the nested wait that keeps user input out";
}

TEST_F(SSMClientTest, AnAnswerHandlerInsideTheWaitDestroysTheClient)
{
    // An asynchronous verification answered while a login waits: its
    // handler closes the client that the login is waiting on.
    EXPECT_TRUE(client->asyncVerify(
        QStringLiteral("amy"), QStringLiteral("SA"), QString(),
        [&](bool, const QString &, const QString &, const QString &, void *) { client.reset(); }, nullptr));
    ASSERT_TRUE(server.WaitForLineCount(1));
    // The login line sets off an answer for amy and SA, which belongs to the verification and not
    // to bob's login. Its handler therefore runs inside the login's wait and destroys the client
    // there.
    AnswerNext("login|{any}", "session|0|SA|13|amy|");
    QString v157, session, v199;
    tolvSSMClient *raw = client.get();
    EXPECT_FALSE(raw->login(QStringLiteral("bob"), QStringLiteral("pw"), 3000, v157, session, v199, QString(),
                            QString()));
    EXPECT_EQ(client, nullptr);
    // A login cut short in this way returns false and leaves its output strings untouched.
    EXPECT_TRUE(session.isEmpty());
}

TEST_F(SSMClientTest, AsyncVerifyAndDisconnectNotices)
{
    struct Seen {
        bool ok;
        QString user, session, entitlement;
        void *custom;
    };
    std::vector<Seen> seen;
    int ctx1 = 0, ctx2 = 0;
    auto handler = [&](bool ok, const QString &u, const QString &s, const QString &e, void *c) {
        seen.push_back({ok, u, s, e, c});
    };
    EXPECT_TRUE(client->asyncVerify(QStringLiteral("amy"), QStringLiteral("SA"), QStringLiteral("x"), handler, &ctx1));
    // The same request is made twice on purpose: each answer must complete just one of them, so
    // the two lines for amy give two handler calls, the first good and the second failed.
    EXPECT_TRUE(client->asyncVerify(QStringLiteral("amy"), QStringLiteral("SA"), QStringLiteral("x"), handler, &ctx1));
    EXPECT_TRUE(client->asyncVerify(QStringLiteral("cy"), QStringLiteral("SC"), QStringLiteral("x"), handler, &ctx2));
    ASSERT_TRUE(server.WaitForLineCount(3));
    EXPECT_EQ(server.Lines()[0], QByteArray("verify|0|SA|13|amy|510|x|"));
    // Cancelling goes by the custom pointer, so only the request for cy is dropped; both requests
    // with ctx1 stay.
    client->CancelAsyncRequests(&ctx2);
    server.Send("session|0|SA|13|amy|200|E|");
    server.Send("error|0|SA|13|amy|25|expired|");
    server.Send("session|0|SC|13|cy|");
    ASSERT_TRUE(WaitUntil([&] { return seen.size() == 2; }));
    EXPECT_TRUE(seen[0].ok);
    EXPECT_EQ(seen[0].entitlement, QStringLiteral("E|"));
    EXPECT_EQ(seen[0].custom, &ctx1);
    EXPECT_FALSE(seen[1].ok);
    // On failure the entitlement argument carries the error text from field 25 instead.
    EXPECT_EQ(seen[1].entitlement, QStringLiteral("expired"));
    EXPECT_EQ(client->PendingAsyncRequests(), 0);

    QString who, which;
    client->OnDisconnect.Set(this, [&](tolvSSMClient *, TSSMMsgType t, const QString &u, const QString &s) {
        EXPECT_EQ(t, ssmDisconnect);
        who = u;
        which = s;
    });
    server.Send("disconnect|0|SA|13|amy@desk|");
    ASSERT_TRUE(WaitUntil([&] { return !who.isEmpty(); }));
    EXPECT_EQ(who, QStringLiteral("amy@desk"));
    EXPECT_EQ(which, QStringLiteral("SA"));
    // The disconnect notice was sent after the answer for cy, and lines keep their order on a
    // connection. That answer has thus arrived by now without reaching the cancelled handler.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SSMClientTest, LineLogMasksPasswords)
{
    QTemporaryDir dir;
    client->LogFile = dir.filePath(QStringLiteral("ssm.log"));
    client->SendLogName = QStringLiteral("SSM");
    client->ReceiveLogName = QStringLiteral("SSM");
    QStringList offered;
    client->OnMsgLog = [&](tolvCustomClient *, const QString &head, const QByteArray &msg) {
        offered << head + QString::fromLatin1(msg);
        return true;
    };
    QString v157, session, v199;
    AnswerNext("login|{any}", "session|0|S1|13|bob|");
    ASSERT_TRUE(client->login(QStringLiteral("bob"), QStringLiteral("s3cret"), 3000, v157, session, v199, QString(),
                              QString()));
    // Masking covers the password in field 21 of the request and the session in the answer, and
    // applies to the callback as well as the file. Fields 99 and 110 are sent even when empty.
    EXPECT_EQ(offered, (QStringList{"=>SSM: login|13|bob|21|****|99||110||", "<=SSM: session|0|****|13|bob|"}));
    QFile f(client->LogFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(text, QByteArray("=>SSM: login|13|bob|21|****|99||110||\n<=SSM: session|0|****|13|bob|\n"));
}

TEST_F(SSMClientTest, HeldLinesGoOutInBatches)
{
    client->Delayed = true;
    client->BatchSize = 2;
    for (const char *l : {"a|", " b| ", "c|"})
        client->SendToServer(l);
    EXPECT_EQ(client->DelayedLines.size(), 3);
    // Called directly so that the first batch does not depend on timing: with a batch size of 2, a
    // and b go out and c stays held until the timer runs below.
    client->OnDelayTimer();
    ASSERT_TRUE(server.WaitForLineCount(2));
    EXPECT_EQ(client->DelayedLines.size(), 1);
    client->DelayTimer.setInterval(20);
    client->DelayTimer.start();
    ASSERT_TRUE(server.WaitForLineCount(3));
    EXPECT_EQ(server.Lines(), (QList<QByteArray>{"a|", "b|", "c|"}));
}

TEST(SSMClientStatic, CutHostAndEntitlements)
{
    EXPECT_EQ(tolvSSMClient::CutHost(QStringLiteral("bob@desk")), QStringLiteral("bob"));
    EXPECT_EQ(tolvSSMClient::CutHost(QStringLiteral("bob")), QStringLiteral("bob"));
    // Only the values of fields 200 and 201 are collected, each followed by a bar; 203 is left
    // out.
    EXPECT_EQ(tolvSSMClient::ExtractEntitlement("session|200|A|201|B|203|D|"), QStringLiteral("A|B|"));
    EXPECT_TRUE(tolvSSMClient::ExtractEntitlement("session|0|S|").isEmpty());
}

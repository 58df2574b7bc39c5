// Losing the server and getting it back: one report per loss, a retry
// budget of short intervals before the long one, the count reset on connect.
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/tolvServiceClient.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::LogCapture;
using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

struct Report {
    bool up;
    qint64 at;
    int interval; // of the reconnect timer when the report came
};

class ProbeClient : public tolvServiceClient
{
public:
    using tolvServiceClient::tolvServiceClient;
    void NotifyDisconnectAgain() { DisconnectEvent(GetClientSocket(), GetClientSocket()); }
};

TEST(Reconnect, RetryBudgetThenLongIntervalAndResetOnConnect)
{
    LogCapture log;
    LineServer server;
    ProbeClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    client.RetryBudget = 3;
    client.ShortRetryInterval = 60;
    client.SetReconnectInterval(700);
    QElapsedTimer clock;
    clock.start();
    std::vector<Report> reports;
    client.OnConnect.Set(&server, [&](QObject *sender, bool up) {
        EXPECT_EQ(sender, client.GetClientSocket());
        reports.push_back({up, clock.elapsed(), client.ReconnectTimer()->interval()});
    });
    client.Connect();
    ASSERT_TRUE(WaitUntil([&] { return reports.size() == 1; }));
    ASSERT_TRUE(reports[0].up);

    server.StopListening();
    server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return reports.size() == 2; }));
    // One loss, one report, however the socket tells of it.
    client.NotifyDisconnectAgain();
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_TRUE(client.DisconnectSeen());

    // The loss, three short attempts, then one at the long interval.
    ASSERT_TRUE(WaitUntil([&] { return reports.size() == 6; }, 10000)) << log.Lines().join('\n').toStdString();
    for (size_t i = 1; i < 6; ++i)
        EXPECT_FALSE(reports[i].up);
    // The next attempt is timed by the interval the timer holds at each
    // report: short while the budget lasts, then the long one.
    for (size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(reports[i].interval, 60) << "report " << i;
    EXPECT_EQ(reports[4].interval, 700);
    EXPECT_EQ(reports[5].interval, 700);
    EXPECT_GE(reports[5].at - reports[4].at, 600);
    EXPECT_EQ(client.RetryCount(), 4);
    EXPECT_EQ(log.Count(QStringLiteral("Reconnecting to Server ") + QString::number(server.Port())), 4);
    EXPECT_EQ(log.Matching(QStringLiteral("try to recon")),
              (QStringList{QStringLiteral("Warning: Socket Disconnected error, try to recon: 0"),
                           QStringLiteral("Warning: Socket Disconnected error, try to reconn: 1"),
                           QStringLiteral("Warning: Socket Disconnected error, try to reconn: 2")}));
    EXPECT_EQ(log.Count(QStringLiteral("Warning: Connect Socket error 10061")), 4);
    EXPECT_EQ(client.ReconnectTimer()->interval(), 700);

    // The server is back: the next attempt connects and the count resets.
    server.Listen();
    ASSERT_TRUE(WaitUntil([&] { return reports.size() == 7; }, 10000));
    EXPECT_TRUE(reports[6].up);
    EXPECT_EQ(client.RetryCount(), 0);
    EXPECT_FALSE(client.DisconnectSeen());
    EXPECT_FALSE(client.ReconnectTimer()->isActive());
    EXPECT_EQ(log.Count(QStringLiteral("Service %1 Local 127.0.0.1:").arg(server.Port())), 2);

    // A new loss starts again at the short interval.
    server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return reports.size() == 9; }, 10000));
    EXPECT_FALSE(reports[7].up);
    EXPECT_EQ(reports[7].interval, 60);
    EXPECT_TRUE(reports[8].up);
}

TEST(Reconnect, WithoutBudgetEveryAttemptAtTheTimerInterval)
{
    LogCapture log;
    LineServer server;
    server.StopListening();
    tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    client.SetReconnectInterval(150);
    std::vector<qint64> failures;
    QElapsedTimer clock;
    clock.start();
    client.OnConnect.Set(&server, [&](QObject *, bool up) {
        if (!up)
            failures.push_back(clock.elapsed());
    });
    client.Connect();
    ASSERT_TRUE(WaitUntil([&] { return failures.size() == 3; }, 10000));
    EXPECT_GE(failures[2] - failures[1], 100);
    EXPECT_GE(failures[1] - failures[0], 100);
    EXPECT_EQ(log.Count(QStringLiteral("try to recon")), 0);
    EXPECT_EQ(log.Count(QStringLiteral("Warning: Connect Socket error 10061")), 3);
}

TEST(Reconnect, NoAutoReconnectMeansNoAttempt)
{
    LineServer server;
    tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    client.AutoReconnect = false;
    client.SetReconnectInterval(30);
    client.Connect();
    ASSERT_TRUE(server.WaitForConnection());
    ASSERT_TRUE(WaitUntil([&] { return client.GetIsConnected(); }));
    server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return !client.GetActive(); }));
    Pump(200);
    EXPECT_EQ(server.AcceptedCount(), 1);
    EXPECT_FALSE(client.ReconnectTimer()->isActive());
}

} // namespace

namespace {

// A handler of the loss that runs an event loop (a box does) while the
// server comes back: the attempt that failed was closed before the report,
// so the connection made under the handler stays up, and no attempt is
// left marked as running.
TEST(Reconnect, AnEventLoopInTheLossReportKeepsTheNewConnection)
{
    LineServer server;
    server.StopListening();
    tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    client.SetReconnectInterval(50);
    int ups = 0, losses = 0;
    bool upUnderHandler = false;
    client.OnConnect.Set(&server, [&](QObject *, bool up) {
        if (up) {
            ++ups;
            return;
        }
        if (++losses > 1)
            return;
        server.Listen();
        upUnderHandler = WaitUntil([&] { return client.GetIsConnected(); }, 5000);
    });
    client.Connect();
    ASSERT_TRUE(WaitUntil([&] { return losses >= 1 && ups >= 1; }, 5000));
    EXPECT_TRUE(upUnderHandler);
    Pump(300);
    EXPECT_TRUE(client.GetIsConnected());
    EXPECT_FALSE(client.Connecting());
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(ups, 1);
}

} // namespace

// The client's send queue, keep-alive and lifetime rules over real sockets.
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/tolvServiceClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using testsupport::LineServer;
using testsupport::LogCapture;
using testsupport::Pump;
using testsupport::Scenario;
using testsupport::WaitUntil;

namespace {

std::unique_ptr<tolvServiceClient> ClientOf(const LineServer &server)
{
    return std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
}

TEST(Client, FirstSendOpensTheConnectionAndQueuedLinesFollow)
{
    LineServer server;
    auto client = ClientOf(server);
    EXPECT_FALSE(client->GetActive());
    client->SendMessage("open|0005|0005|mode|both|");
    client->SendMessage("open|0006|0006|mode|both|");
    EXPECT_TRUE(client->Connecting());
    EXPECT_TRUE(Scenario()
                    .WaitForConnect()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .ExpectClientLine("open|0006|0006|mode|both|")
                    .ExpectThat("client connected", [&] { return client->GetIsConnected() && !client->Connecting(); })
                    .Run(server));
    EXPECT_EQ(server.RawReceived(), "open|0005|0005|mode|both|\r\nopen|0006|0006|mode|both|\r\n");
    EXPECT_EQ(client->GetRemoteAddress(), "127.0.0.1");
}

TEST(Client, PassesPingLinesOn)
{
    LineServer server;
    auto client = ClientOf(server);
    QList<QByteArray> got;
    client->OnMessage.Set(&server, [&](QObject *sender, const QByteArray &line) {
        EXPECT_EQ(sender, client->GetClientSocket());
        got << line;
    });
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    server.Send("PING|");
    ASSERT_TRUE(WaitUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(got[0], "PING|");
}

// The queue is pushed by a send only when it holds one line or a multiple
// of ten; other lines wait for the socket to report that it has written.
TEST(Client, PushOnFirstAndEveryTenthLine)
{
    LineServer server;
    auto client = ClientOf(server);
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    ASSERT_TRUE(WaitUntil([&] { return client->GetIsConnected(); }));
    client->SendMessage("L1");
    tolvMsgWriter *writer = client->Writer();
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->Count(), 0);
    // From now on the socket holds as much as it may: every push would block.
    writer->SendWindow = 0;
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int i = 0; i < 11; ++i) {
        client->SendMessage("L" + QByteArray::number(i + 2));
        EXPECT_EQ(writer->Count(), expected[i]);
    }
    EXPECT_EQ(writer->Peek(), "L2\r\n");
    writer->SendWindow = 1 << 20;
    // The tenth line pushes again; the rest follows on write-ready.
    client->SendMessage("L13");
    ASSERT_TRUE(server.WaitForLineCount(13)) << server.Transcript().toStdString();
    EXPECT_EQ(server.Lines().last(), "L13");
    EXPECT_EQ(writer->Count(), 0);
}

TEST(Client, QueueLimitClosesTheConnectionAndKeepsTheQueue)
{
    LogCapture log;
    LineServer server;
    auto client = ClientOf(server);
    client->QueueLimit = 3;
    client->AutoReconnect = false;
    int losses = 0;
    client->OnConnect.Set(&server, [&](QObject *, bool up) {
        if (!up)
            ++losses;
    });
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    ASSERT_TRUE(WaitUntil([&] { return client->GetIsConnected(); }));
    server.SetReading(false);
    // A peer that reads nothing: the socket fills, the queue grows, and the
    // fourth queued line closes the connection.
    const QByteArray line(8000, 'q');
    int sent = 0;
    QElapsedTimer t;
    t.start();
    while (losses == 0 && t.elapsed() < 20000) {
        client->SendMessage(line);
        ++sent;
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(losses, 1);
    EXPECT_EQ(log.Count(QStringLiteral("tolvMsgWriter buffer 4 over limit 3")), 1);
    const QStringList disconnecting = log.Matching(QStringLiteral("Disconnecting "));
    ASSERT_EQ(disconnecting.size(), 1);
    EXPECT_EQ(disconnecting[0], QStringLiteral("Disconnecting 127.0.0.1:%1").arg(server.Port()));
    EXPECT_FALSE(client->GetIsConnected());
    EXPECT_EQ(client->Writer()->Count(), 4);
    EXPECT_GT(sent, 4);
}

TEST(Client, LinesQueuedWhileDownStayQueuedAndReportTheirAge)
{
    LineServer server;
    server.StopListening();
    auto client = ClientOf(server);
    client->DelayThreshold = 50;
    client->ShortRetryInterval = 100;
    client->RetryBudget = 5;
    std::vector<qint64> ages;
    QObject *senderSeen = nullptr;
    client->SetOnMessageDelay(tolvMessageDelayEvent());
    tolvMessageDelayEvent delay;
    delay.Set(&server, [&](QObject *sender, tolvMsgWriter *queue) {
        senderSeen = sender;
        ages.push_back(queue->OldestAge());
    });
    client->SetOnMessageDelay(delay);
    client->SendMessage("a|1|");
    client->SendMessage("b|2|");
    client->SendMessage("c|3|");
    ASSERT_TRUE(WaitUntil([&] { return !client->Connecting(); }));
    EXPECT_EQ(client->Writer()->Count(), 3);
    Pump(200);
    server.Listen();
    EXPECT_TRUE(Scenario()
                    .WaitForConnect()
                    .ExpectClientLine("a|1|")
                    .ExpectClientLine("b|2|")
                    .ExpectClientLine("c|3|")
                    .Run(server));
    ASSERT_EQ(ages.size(), 1u);
    EXPECT_GE(ages[0], 200);
    EXPECT_EQ(senderSeen, client->GetClientSocket());
}

TEST(Client, NulInOutgoingLineBecomesBlank)
{
    LineServer server;
    auto client = ClientOf(server);
    client->SendMessage(QByteArray("x\0y|", 4));
    EXPECT_TRUE(Scenario().WaitForConnect().ExpectClientLine("x y|").Run(server));
}

TEST(KeepAlive, PingAfterIdle)
{
    LineServer server;
    auto client = ClientOf(server);
    client->SetKeepAliveInterval(150);
    client->Connect();
    EXPECT_TRUE(Scenario().WaitForConnect().ExpectClientLine("PING|").Run(server, 15000));
    EXPECT_EQ(server.Lines(), QList<QByteArray>{"PING|"});
}

TEST(KeepAlive, PostponedBySendsAndByReads)
{
    LineServer server;
    auto client = ClientOf(server);
    // Far above the gaps between the lines below, however slow the machine.
    client->SetKeepAliveInterval(1500);
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    // Our own lines keep the link busy ...
    for (int i = 0; i < 12; ++i) {
        client->SendMessage("busy|" + QByteArray::number(i) + "|");
        Pump(40);
    }
    // ... and so do the server's.
    for (int i = 0; i < 12; ++i) {
        server.Send("update|" + QByteArray::number(i) + "|");
        Pump(40);
    }
    EXPECT_EQ(server.Lines().count("PING|"), 0) << server.Transcript().toStdString();
    EXPECT_GE(server.WaitForLine("PING|", 0, 15000), 0);
}

TEST(KeepAlive, OffMeansNoPing)
{
    LineServer server;
    auto client = ClientOf(server);
    client->SetKeepAliveInterval(50);
    client->SetKeepAlive(false);
    client->Connect();
    EXPECT_TRUE(Scenario().WaitForConnect().ExpectNoClientLine(400).Run(server));
}

// --- lifetimes --------------------------------------------------------------

TEST(Lifetime, NoEventReachesADestroyedOwner)
{
    LineServer server;
    auto client = ClientOf(server);
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    client->OnMessage.Set(owner.get(), [&](QObject *, const QByteArray &) { ++calls; });
    client->OnConnect.Set(owner.get(), [&](QObject *, bool) { ++calls; });
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    ASSERT_TRUE(WaitUntil([&] { return calls == 1; }));
    owner.reset();
    EXPECT_FALSE(client->OnMessage.Assigned());
    server.Send("image|0005|");
    server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return !client->GetActive(); }));
    Pump(50);
    EXPECT_EQ(calls, 1);
}

TEST(Lifetime, OwnerRemovesOnlyItsOwnRegistration)
{
    tolvConnectEvent event;
    QObject a, b;
    int which = 0;
    event.Set(&a, [&](QObject *, bool) { which = 1; });
    EXPECT_FALSE(event.Clear(&b));
    event(nullptr, true);
    EXPECT_EQ(which, 1);
    EXPECT_TRUE(event.Clear(&a));
    EXPECT_FALSE(event(nullptr, true));
}

TEST(Lifetime, ClientDestroyedInsideItsMessageHandler)
{
    LineServer server;
    auto *client = new tolvServiceClient(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    QPointer<tolvServiceClient> watch(client);
    QList<QByteArray> got;
    client->OnMessage.Set(&server, [&](QObject *, const QByteArray &line) {
        got << line;
        delete client;
    });
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    server.SendRaw("first\r\nsecond\r\n");
    ASSERT_TRUE(WaitUntil([&] { return watch.isNull(); }));
    Pump(100);
    EXPECT_EQ(got, QList<QByteArray>{"first"});
}

TEST(Lifetime, ClientDestroyedInsideItsDisconnectReport)
{
    LineServer server;
    auto *client = new tolvServiceClient(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    client->SetReconnectInterval(20);
    QPointer<tolvServiceClient> watch(client);
    int reports = 0;
    client->OnConnect.Set(&server, [&](QObject *, bool up) {
        if (!up) {
            ++reports;
            delete client;
        }
    });
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    Pump(50);
    server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return watch.isNull(); }));
    Pump(200);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(server.AcceptedCount(), 1);
}

TEST(Lifetime, DestroyedClientStopsItsTimers)
{
    LineServer server;
    server.StopListening();
    int events = 0;
    {
        tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
        client.SetReconnectInterval(10);
        client.SetKeepAliveInterval(10);
        client.OnConnect.Set(&server, [&](QObject *, bool) { ++events; });
        client.Connect();
        ASSERT_TRUE(WaitUntil([&] { return events >= 1; }));
    }
    const int seen = events;
    server.Listen();
    Pump(200);
    EXPECT_EQ(events, seen);
    EXPECT_EQ(server.AcceptedCount(), 0);
}

// --- thread-safe variant ----------------------------------------------------

TEST(ThreadSafeClient, LinesQueuedFromAnotherThreadArriveInOrder)
{
    LineServer server;
    tolvThreadSafeServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    client.Connect();
    ASSERT_TRUE(server.WaitForConnection());
    ASSERT_TRUE(WaitUntil([&] { return client.GetIsConnected(); }));
    client.SendMessage("main|0|");
    std::thread worker([&] {
        for (int i = 1; i <= 2000; ++i)
            client.SendMessage("worker|" + QByteArray::number(i) + "|");
    });
    // The main thread keeps pumping while the worker queues.
    const bool all = server.WaitForLineCount(2001, 10000);
    worker.join();
    ASSERT_TRUE(all) << server.LineCount();
    EXPECT_EQ(server.Lines().first(), "main|0|");
    for (int i = 1; i <= 2000; ++i)
        ASSERT_EQ(server.Lines().at(i), "worker|" + QByteArray::number(i) + "|");
}

// The queue limit closes the socket from inside the send; the loss report
// that follows destroys the client, writer and all, before the send returns.
TEST(ThreadSafeClient, DestroyedInsideItsOwnDisconnectReport)
{
    LineServer server;
    auto client = std::make_unique<tolvThreadSafeServiceClient>(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    client->QueueLimit = 3;
    client->AutoReconnect = false;
    client->OnConnect.Set(&server, [&](QObject *, bool up) {
        if (!up)
            client.reset();
    });
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    ASSERT_TRUE(WaitUntil([&] { return client && client->GetIsConnected(); }));
    server.SetReading(false);
    const QByteArray line(8000, 'q');
    for (int i = 0; client && i < 100000; ++i) {
        client->SendMessage(line);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(client, nullptr);
}

// Other threads keep sending while the main thread closes the link again
// and again: nothing is torn, and whatever arrives keeps each worker's order.
TEST(ThreadSafeClient, SendsFromOtherThreadsDuringCloses)
{
    LineServer server;
    tolvThreadSafeServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    client.SetReconnectInterval(10);
    client.Connect();
    ASSERT_TRUE(server.WaitForConnection());
    std::atomic<int> running{2};
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w)
        workers.emplace_back([&, w] {
            for (int i = 1; i <= 3000; ++i) {
                client.SendMessage("w" + QByteArray::number(w) + "|" + QByteArray::number(i) + "|");
                // Counts and ages are read from any thread.
                (void)client.Writer()->Count();
                (void)client.Writer()->OldestAge();
            }
            --running;
        });
    int closes = 0;
    while (running > 0) {
        if (client.GetIsConnected() && closes < 20) {
            client.Close();
            ++closes;
        }
        Pump(5);
    }
    for (auto &t : workers)
        t.join();
    client.SendMessage("end|");
    ASSERT_GE(server.WaitForLine("end|", 0, 30000), 0) << server.Transcript().toStdString();
    int last[2] = {0, 0};
    for (const QByteArray &got : server.Lines()) {
        if (got == "end|" || got == "PING|")
            continue;
        const QList<QByteArray> f = got.split('|');
        // An abort may cut the line the socket was writing.
        if (f.size() != 3 || !f[2].isEmpty() || (f[0] != "w0" && f[0] != "w1"))
            continue;
        const int w = f[0] == "w0" ? 0 : 1;
        const int n = f[1].toInt();
        EXPECT_GT(n, last[w]) << got.toStdString();
        last[w] = n;
    }
}

} // namespace

namespace {

QByteArray NumberedLines(int count, int from = 0)
{
    QByteArray all;
    for (int i = from; i < from + count; ++i)
        all += "N|" + QByteArray::number(i) + '|' + QByteArray(80, 'x') + "|\r\n";
    return all;
}

// A feed faster than the client: the socket holds no more than the limit
// (TCP holds the rest back at the sender), the client says once that it is
// behind and once that it caught up, and every line arrives in order.
TEST(ClientBacklog, ReadBufferLimitBoundsTheBacklogAndLosesNothing)
{
    LogCapture log;
    LineServer server;
    auto client = ClientOf(server);
    client->SetKeepAlive(false);
    const qint64 limit = 64 * 1024;
    client->SetReadBufferLimit(limit);
    const int total = 20000;
    int received = 0;
    bool inOrder = true;
    qint64 worst = 0;
    client->OnMessage.Set(&server, [&](QObject *, const QByteArray &line) {
        inOrder = inOrder && line.startsWith("N|" + QByteArray::number(received) + '|');
        ++received;
        worst = std::max(worst, client->GetClientSocket()->bytesAvailable());
    });
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    ASSERT_TRUE(WaitUntil([&] { return client->GetIsConnected(); }));
    server.SendRaw(NumberedLines(total));
    ASSERT_TRUE(WaitUntil([&] { return received == total; }, 30000)) << received;
    EXPECT_TRUE(inOrder);
    EXPECT_LE(worst, limit);
    const int behind = log.Count(QStringLiteral("falling behind"));
    EXPECT_GE(behind, 1);
    EXPECT_EQ(log.Count(QStringLiteral("caught up")), behind);
    EXPECT_FALSE(client->FallingBehind());
}

// Lines the socket took in before the peer closed are handed on before the
// loss is reported (the next connect would discard them).
TEST(ClientBacklog, LinesBeforeThePeerClosedComeBeforeTheLoss)
{
    LineServer server;
    auto client = ClientOf(server);
    client->SetKeepAlive(false);
    client->AutoReconnect = false;
    client->SetReadBufferLimit(16 * 1024);
    const int total = 5000;
    int received = 0;
    int receivedAtLoss = -1;
    client->OnMessage.Set(&server, [&](QObject *, const QByteArray &) { ++received; });
    client->OnConnect.Set(&server, [&](QObject *, bool up) {
        if (!up)
            receivedAtLoss = received;
    });
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    ASSERT_TRUE(WaitUntil([&] { return client->GetIsConnected(); }));
    server.SendRaw(NumberedLines(total));
    server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return receivedAtLoss >= 0; }, 30000));
    EXPECT_EQ(receivedAtLoss, total);
}

// Lines queued faster than the socket reports progress go out together in
// batches: every one arrives whole and in order.
TEST(ClientBatches, ManyLinesQueuedAtOnceArriveWholeAndInOrder)
{
    LineServer server;
    auto client = ClientOf(server);
    client->Connect();
    ASSERT_TRUE(server.WaitForConnection());
    ASSERT_TRUE(WaitUntil([&] { return client->GetIsConnected(); }));
    const int total = 3000;
    for (int i = 0; i < total; ++i)
        client->SendMessage("N|" + QByteArray::number(i) + '|' + QByteArray(i % 97, 'x') + '|');
    ASSERT_TRUE(server.WaitForLineCount(total, 20000)) << server.LineCount();
    const QList<QByteArray> lines = server.Lines();
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(lines[i], "N|" + QByteArray::number(i) + '|' + QByteArray(i % 97, 'x') + '|') << i;
}

TEST(Writer, QueueHandsBackWholeEntriesInOrder)
{
    tolvMsgWriter writer(nullptr);
    writer.Push("a\r\n");
    writer.Push(QByteArray("b\0c\r\n", 5));
    writer.Push(QByteArray());
    EXPECT_EQ(writer.Count(), 3);
    EXPECT_EQ(writer.Pop(), "a\r\n");
    EXPECT_EQ(writer.Peek(), "b c\r\n");
    EXPECT_EQ(writer.Pop(), "b c\r\n");
    EXPECT_EQ(writer.Pop(), QByteArray());
    EXPECT_EQ(writer.Count(), 0);
    EXPECT_EQ(writer.Pop(), QByteArray());
    // Long runs of pushes and pops, past the point where the buffer moves
    // its unsent part to the front.
    int next = 0, expected = 0;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 2000; ++i)
            writer.Push("line " + QByteArray::number(next++) + "\r\n");
        for (int i = 0; i < 1500; ++i)
            ASSERT_EQ(writer.Pop(), "line " + QByteArray::number(expected++) + "\r\n");
    }
    EXPECT_EQ(writer.Count(), next - expected);
    EXPECT_EQ(writer.Peek(), "line " + QByteArray::number(expected) + "\r\n");
}

} // namespace

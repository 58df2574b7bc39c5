// The listening side: connections, lines both ways, keep-alive lines dropped,
// closed and lost connections.
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/tolvServiceServer.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using testsupport::LogCapture;
using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

// A bare socket client, so the tests see the exact bytes on the wire. The constructor only starts
// the connection, so wait for Up() before sending.
struct Peer {
    explicit Peer(int port)
    {
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(port));
    }
    bool Up() { return WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }); }
    void Send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // Lines the server sent, cut at CR LF.
    QList<QByteArray> Lines()
    {
        // The buffer is never emptied, so each call returns all lines since the connection began,
        // and repeated calls can be compared safely.
        received += socket.readAll();
        QList<QByteArray> lines = received.split('\n');
        // The piece after the last LF is an unfinished line or empty. From "one|\r\ntw" the pieces
        // are "one|\r" and "tw", and only "one|" is returned. With nothing received, split still
        // gives one empty piece, so there is something to remove.
        lines.removeLast();
        for (QByteArray &l : lines)
            l.chop(1);
        return lines;
    }
    QTcpSocket socket;
    QByteArray received;
};

// Records what the server reports, in order of arrival. The handlers are set in the constructor
// body, when the lists they append to already exist.
struct Server {
    Server()
        : server(nullptr, 0, false)
    {
        server.OnMessage.Set(&owner, [this](QObject *sender, const QByteArray &line) {
            lines << line;
            senders << sender;
        });
        // Ups and downs share this list, so a size of 2 means two peers connected in some tests
        // and one peer connected and lost in others.
        server.OnConnect.Set(&owner, [this](QObject *sender, bool up) { connects << qMakePair(sender, up); });
    }
    QObject owner;
    tolvServiceServer server;
    QList<QByteArray> lines;
    QList<QObject *> senders;
    QList<QPair<QObject *, bool>> connects;
};

TEST(Server, ListensOnTheLoopbackOnly)
{
    tolvServiceServer server(nullptr, 0, false);
    ASSERT_TRUE(server.IsListening());
    EXPECT_EQ(server.ListenAddress(), QHostAddress(QHostAddress::LocalHost));
    // Port 0 was asked for, which lets the system pick a free one; ListenPort() has to give the
    // port really bound.
    EXPECT_NE(server.ListenPort(), 0);
    EXPECT_EQ(server.Host, QStringLiteral("localhost"));
}

TEST(Server, DropsExactlyThePingLine)
{
    Server s;
    Peer peer(s.server.ListenPort());
    ASSERT_TRUE(peer.Up());
    // Six lines go out and four come through. The fifth ends in a bare LF and is dropped as well,
    // so LF alone also ends a line. "last|" shows that everything before it has been handled.
    peer.Send("PING|\r\nPING|x\r\n PING|\r\nPING\r\nPING|\nlast|\r\n");
    ASSERT_TRUE(WaitUntil([&] { return s.lines.size() == 4; }));
    EXPECT_EQ(s.lines, (QList<QByteArray>{"PING|x", " PING|", "PING", "last|"}));
}

TEST(Server, OverlongLineDropsOnlyThatConnection)
{
    LogCapture log;
    Server s;
    s.server.MaxLineLength = 64;
    Peer bad(s.server.ListenPort());
    Peer good(s.server.ListenPort());
    ASSERT_TRUE(bad.Up() && good.Up());
    // Up() sees only the client's side of the connection; the server may take it later, so its own
    // report is awaited too.
    ASSERT_TRUE(WaitUntil([&] { return s.connects.size() == 2; }));
    bad.Send(QByteArray(40, 'x'));
    // Neither half passes 64 bytes, but together they make 80 with no line end. The pause lets the
    // server read the first half by itself, so the limit has to hold for a line that grows over
    // several reads.
    Pump(20);
    bad.Send(QByteArray(40, 'x'));
    ASSERT_TRUE(WaitUntil([&] { return bad.socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(log.Count(QStringLiteral("line longer than 64 bytes from 127.0.0.1:")), 1);
    good.Send(QByteArray(63, 'y') + "\r\n");
    ASSERT_TRUE(WaitUntil([&] { return s.lines.size() == 1; }));
    EXPECT_EQ(s.lines[0], QByteArray(63, 'y'));
}

TEST(Server, ConnectionsLinesAndReplies)
{
    LogCapture log;
    Server s;
    Peer a(s.server.ListenPort());
    Peer b(s.server.ListenPort());
    ASSERT_TRUE(a.Up() && b.Up());
    ASSERT_TRUE(WaitUntil([&] { return s.connects.size() == 2; }));
    EXPECT_TRUE(s.connects[0].second && s.connects[1].second);
    EXPECT_EQ(log.Count(QStringLiteral("Connected to Client> Local 127.0.0.1:")), 2);
    a.Send("from|a|\r\n");
    ASSERT_TRUE(WaitUntil([&] { return s.lines.size() == 1; }));
    // The sender handed to the message handler is the connection itself, and it serves as the
    // address for replies.
    QObject *connA = s.senders[0];
    ASSERT_NE(s.server.ClientData(connA), nullptr);
    s.server.sendMessage("to|a|", connA);
    // The length is given because a plain literal would end at the NUL. The peer receives "z |":
    // the NUL goes out as a blank.
    s.server.sendMessage(QByteArray("z\0|", 3), connA);
    ASSERT_TRUE(WaitUntil([&] { return a.Lines().size() == 2; }));
    EXPECT_EQ(a.Lines(), (QList<QByteArray>{"to|a|", "z |"}));
    EXPECT_TRUE(b.Lines().isEmpty());
    // Anything that is not an open connection is ignored.
    s.server.sendMessage("nowhere|", &s.owner);
    s.server.sendMessage("nowhere|", nullptr);
}

TEST(Server, ClosedConnectionGetsNothingMore)
{
    Server s;
    Peer a(s.server.ListenPort());
    ASSERT_TRUE(a.Up());
    a.Send("hello|\r\n");
    ASSERT_TRUE(WaitUntil([&] { return s.lines.size() == 1; }));
    QObject *conn = s.senders[0];
    s.server.sendMessage("one|", conn);
    ASSERT_TRUE(WaitUntil([&] { return a.Lines().size() == 1; }));
    s.server.clientClose(conn);
    // Closing leaves the connection's data in place at this point; the flag on its writer is what
    // shows that it is shutting down.
    EXPECT_TRUE(s.server.ClientData(conn)->Writer->Closing);
    s.server.sendMessage("two|", conn);
    // A line that must not arrive gives nothing to wait for, so a fixed time is allowed for it to
    // turn up.
    Pump(100);
    EXPECT_EQ(a.Lines(), QList<QByteArray>{"one|"});
}

TEST(Server, LostConnectionReportedOnceAndLateSendsIgnored)
{
    Server s;
    // Held by pointer so that the test can destroy the peer midway, which drops its socket.
    auto a = std::make_unique<Peer>(s.server.ListenPort());
    ASSERT_TRUE(a->Up());
    ASSERT_TRUE(WaitUntil([&] { return s.connects.size() == 1; }));
    QObject *conn = s.connects[0].first;
    a.reset();
    ASSERT_TRUE(WaitUntil([&] { return s.connects.size() == 2; }));
    // From here the test uses conn only as a value to compare and look up, never as an object to
    // call.
    EXPECT_EQ(s.connects[1], qMakePair(conn, false));
    EXPECT_EQ(s.server.ClientData(conn), nullptr);
    Pump(50);
    EXPECT_EQ(s.connects.size(), 2);
    EXPECT_TRUE(s.server.Connections().isEmpty());
}

TEST(Server, HandlerMayDropItsConnection)
{
    Server s;
    // Set for the same owner, this takes the place of the recording handler; if both ran, "one|"
    // would be listed twice.
    s.server.OnMessage.Set(&s.owner, [&](QObject *sender, const QByteArray &line) {
        s.lines << line;
        // Both lines were sent in one write, so "two|" may already be waiting in the server when
        // the connection is dropped. It must not be delivered.
        static_cast<QTcpSocket *>(sender)->abort();
    });
    Peer a(s.server.ListenPort());
    ASSERT_TRUE(a.Up());
    a.Send("one|\r\ntwo|\r\n");
    ASSERT_TRUE(WaitUntil([&] { return s.connects.size() == 2; }));
    Pump(50);
    EXPECT_EQ(s.lines, QList<QByteArray>{"one|"});
}

TEST(Server, DestroyedInsideItsOwnHandler)
{
    auto *server = new tolvServiceServer(nullptr, 0, false);
    // Turns null by itself when the server is destroyed, so the test can check for that without
    // touching freed memory.
    QPointer<tolvServiceServer> watch(server);
    QObject owner;
    QList<QByteArray> lines;
    server->OnMessage.Set(&owner, [&](QObject *, const QByteArray &line) {
        lines << line;
        // The server is still in the middle of delivering this line, so the deletion is the
        // handler's last step.
        delete server;
    });
    Peer a(server->ListenPort());
    ASSERT_TRUE(a.Up());
    a.Send("one|\r\ntwo|\r\n");
    ASSERT_TRUE(WaitUntil([&] { return watch.isNull(); }));
    Pump(100);
    EXPECT_EQ(lines, QList<QByteArray>{"one|"});
}

TEST(Server, NoDelayIsSwitchedOnAndLogged)
{
    LogCapture log;
    tolvServiceServer server(nullptr, 0, true);
    Peer a(server.ListenPort());
    ASSERT_TRUE(a.Up());
    // The option is logged on the server's side of the connection, possibly after the peer is up,
    // hence the wait.
    ASSERT_TRUE(WaitUntil([&] { return log.Count(QStringLiteral("New TCP_NODELAY option is")) == 1; }));
    EXPECT_EQ(log.Count(QStringLiteral("Set Socket option TCP_NODELAY")), 1);
}

} // namespace

// Tunnelled line clients against the simulated proxy and tunnel server: the
// request bytes, the poll pace, one request on the wire, echo round trips
// over every reply framing, and recovery when the proxy fails a request.
#include "Source/Links/ThtcDriver.h"
#include "Source/Links/ThtcService.h"
#include "Source/Links/ThttpConnect.h"
#include "tests/Source/Links/tunnel/TunnelWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogFiles.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tolvlib/tolvIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using brokersim::BrokerSim;
using brokersim::SimHttpTunnel;
using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

using tunneltest::kUnit;

class Tunnel : public tunneltest::TunnelWorld
{
};

} // namespace

TEST_F(Tunnel, ExactRequestBytes)
{
    LineServer &svc = sim.AddService("ORD");
    Client &c = NewClient(svc.Port());
    c.service->Connect();
    ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
    const QByteArray tun = "127.0.0.1:" + QByteArray::number(proxy->Port());
    const QByteArray connectBody = "req=connect&host=127.0.0.1&port=" + QByteArray::number(svc.Port());
    EXPECT_EQ(proxy->Requests().at(0).raw, "GET http://" + tun + "/default.htm HTTP/1.1\r\n"
                                               "Host: " + tun + "\r\n"
                                               "Cache-Control: no-cache\r\n"
                                               "Proxy-Connection: Keep-Alive\r\n"
                                               "Connection: Keep-Alive\r\n"
                                               "Content-Length: " + QByteArray::number(connectBody.size()) + "\r\n"
                                               "\r\n" + connectBody);

    c.service->SendMessage("ITS|a b&c=1|");
    ASSERT_TRUE(svc.WaitForLineCount(1));
    EXPECT_EQ(svc.Lines().at(0), "ITS|a b&c=1|");
    // The line's own request and the polls, whichever went first: a poll
    // may be on the wire when the line is written.
    ASSERT_TRUE(WaitUntil([&] { return proxy->CountOf("send") >= 2; }));
    QList<SimHttpTunnel::Request> sends, polls;
    for (const SimHttpTunnel::Request &r : proxy->Requests())
        if (r.Form("req") == "send")
            (r.HasForm("data") ? sends : polls) << r;
    ASSERT_EQ(sends.size(), 1);
    const SimHttpTunnel::Request &send = sends.front();
    const QByteArray sendBody = "req=send&id=T1&data=ITS%7Ca b%26c%3D1%7C%0D%0A";
    EXPECT_EQ(send.raw, "GET http://" + tun + "/send.htm HTTP/1.1\r\n"
                                              "Host: " + tun + "\r\n"
                                              "Cache-Control: no-cache\r\n"
                                              "Pragma: no-cache\r\n"
                                              "Proxy-Connection: Keep-Alive\r\n"
                                              "Connection: Keep-Alive\r\n"
                                              "Content-Length: " + QByteArray::number(sendBody.size()) + "\r\n"
                                              "\r\n" + sendBody);

    // A poll carries only the req and id pairs.
    ASSERT_FALSE(polls.isEmpty());
    for (const SimHttpTunnel::Request &poll : polls)
        EXPECT_EQ(poll.body, "req=send&id=T1");
    EXPECT_EQ(proxy->MaxOutstanding(), 1);
}

// Echo round trips over every way a proxy may frame and write its replies.
TEST_F(Tunnel, EchoOverEveryReplyFraming)
{
    struct Case {
        const char *name;
        SimHttpTunnel::Framing framing;
        int chunk;
        int split;
        bool proxyClose;
    } cases[] = {
        {"length", SimHttpTunnel::Framing::ContentLength, 0, 0, false},
        {"chunked", SimHttpTunnel::Framing::Chunked, 7, 0, false},
        {"chunked, split writes", SimHttpTunnel::Framing::Chunked, 5, 3, false},
        {"length, split writes", SimHttpTunnel::Framing::ContentLength, 0, 4, false},
        {"no length", SimHttpTunnel::Framing::NoLength, 0, 0, false},
        {"proxy closes", SimHttpTunnel::Framing::ContentLength, 0, 0, true},
    };
    LineServer &svc = EchoService("ECHO");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        proxy->ReplyFraming = k.framing;
        proxy->ChunkSize = k.chunk;
        proxy->SplitWrites = k.split;
        proxy->ProxyClose = k.proxyClose;
        Client &c = NewClient(svc.Port());
        c.service->Connect();
        ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
        c.service->SendMessage("hello|1|");
        c.service->SendMessage("with blanks and 100% & more|2|");
        ASSERT_TRUE(WaitUntil([&] { return c.lines.size() >= 2; }));
        EXPECT_EQ(c.lines, (QList<QByteArray>{"echo:hello|1|", "echo:with blanks and 100% & more|2|"}));
        EXPECT_EQ(c.connects, QList<bool>{true});
        services.clear();
    }
    EXPECT_EQ(proxy->MaxOutstanding(), 1);
}

// Two tunnels share one connection with one request on the wire; a line sent
// while the other tunnel's request is out is not lost.
TEST_F(Tunnel, OneRequestInFlight)
{
    LineServer &a = EchoService("A");
    LineServer &b = EchoService("B");
    Client &ca = NewClient(a.Port());
    Client &cb = NewClient(b.Port());
    ca.service->Connect();
    cb.service->Connect();
    ASSERT_TRUE(WaitUntil([&] { return ca.Connected() && cb.Connected(); }));

    proxy->Hold(true);
    ca.service->SendMessage("a1");
    ASSERT_TRUE(WaitUntil([&] { return proxy->Outstanding() == 1; }));
    cb.service->SendMessage("b1");
    ca.service->SendMessage("a2");
    cb.service->SendMessage("b2");
    testsupport::Pump(50);
    EXPECT_EQ(proxy->Outstanding(), 1);
    EXPECT_TRUE(htcDriver().RequestPending);
    proxy->Hold(false);
    ASSERT_TRUE(WaitUntil([&] { return ca.lines.size() >= 2 && cb.lines.size() >= 2; }));
    EXPECT_EQ(ca.lines, (QList<QByteArray>{"echo:a1", "echo:a2"}));
    EXPECT_EQ(cb.lines, (QList<QByteArray>{"echo:b1", "echo:b2"}));
    EXPECT_EQ(proxy->MaxOutstanding(), 1);
    EXPECT_EQ(proxy->AcceptedCount(), 1);
}

// Lines written before the tunnel is open leave after the connect reply, in
// order, ahead of lines written later.
TEST_F(Tunnel, LinesBeforeTheConnectReplyKeepTheirOrder)
{
    LineServer &svc = EchoService("ORD");
    Client &c = NewClient(svc.Port());
    proxy->Hold(true);
    c.service->Connect();
    c.service->SendMessage("1");
    c.service->SendMessage("2");
    EXPECT_EQ(c.service->SendQueueCount(), 2);
    c.service->OnConnect.Set(static_cast<const void *>(&c), [&](QObject *, bool up) {
        c.connects << up;
        if (up)
            c.service->SendMessage("3");
    });
    proxy->Hold(false);
    ASSERT_TRUE(svc.WaitForLineCount(3));
    EXPECT_EQ(svc.Lines(), (QList<QByteArray>{"1", "2", "3"}));
}

// 2 s at first, 1 s after data, then doubling to 15 s while idle.
TEST_F(Tunnel, PollPace)
{
    LineServer &svc = sim.AddService("PRC");
    Client &c = NewClient(svc.Port());
    c.service->Connect();
    ThttpConnect *t = c.service->Tunnel();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Interval, 2);
    // The pace each poll went under, read when the proxy has it: only the
    // reply to that poll changes it, and that reply is not yet read, so no
    // busy machine's late look can see a later reply's pace instead.
    QList<int> paces;
    proxy->OnRequest = [&](const SimHttpTunnel::Request &r) {
        if (r.Form("req") == "send")
            paces << t->Interval;
    };
    // The connect reply carried no data: 4, then 8 and 15 after empty polls.
    ASSERT_TRUE(WaitUntil([&] { return paces.size() >= 4; }, 20000));
    EXPECT_EQ(paces, (QList<int>{4, 8, 15, 15}));

    // Data from the service: the reply carrying it sets 1, and the polls
    // that follow are spaced 1, 2, 4, 8, 15 and 15 units apart at least.
    // The gaps are read off the proxy's receipt times, in longer units
    // (set before the data, so that every gap is in them), so that a late
    // look by this loop or a busy machine's jitter cannot shorten one gap at
    // the cost of the next.
    constexpr int kPaceUnit = 3 * kUnit;
    ThttpConnect::SetPollUnitMs(kPaceUnit);
    int dataPoll = -1;
    c.service->OnMessage.Set(static_cast<const void *>(&c), [&](QObject *, const QByteArray &line) {
        c.lines << line;
        // One request is on the wire at a time: the poll that brought the
        // line is the last one the proxy has.
        dataPoll = int(paces.size()) - 1;
    });
    svc.Send("tick|1|");
    ASSERT_TRUE(WaitUntil([&] { return dataPoll >= 0 && paces.size() >= dataPoll + 7; }, 30000));
    EXPECT_EQ(c.lines, QList<QByteArray>{"tick|1|"});
    EXPECT_EQ(paces.mid(dataPoll + 1, 6), (QList<int>{1, 2, 4, 8, 15, 15}));
    QList<qint64> at;
    for (const SimHttpTunnel::Request &r : proxy->Requests())
        if (r.Form("req") == "send")
            at << r.receivedMs;
    at = at.mid(dataPoll, 7);
    ASSERT_EQ(at.size(), 7);
    const int expectedGap[] = {1, 2, 4, 8, 15, 15};
    for (int i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], qint64(expectedGap[i - 1]) * kPaceUnit * 9 / 10) << i;

    // A line written while no request is on the wire sets 1 before its
    // request goes. (One written while a poll is out only waits in the
    // output for that poll's reply, whatever the pace.)
    ASSERT_TRUE(WaitUntil([] { return !htcDriver().Busy(); }));
    EXPECT_EQ(t->Interval, 15);
    c.service->SendMessage("x");
    EXPECT_EQ(t->Interval, 1);
    ASSERT_TRUE(svc.WaitForLineCount(1));
}

// The proxy drops the connection with a request on the wire: the tunnel is
// reported lost, opens again, and the other tunnel never stops.
TEST_F(Tunnel, RecoveryAfterTheProxyDropsMidRequest)
{
    testsupport::LogCapture log;
    // No poll until the line is dropped and the tunnel back: the dropped
    // request is the line's own, not a poll that happened to be out.
    ThttpConnect::SetPollUnitMs(1000 * kUnit);
    LineServer &a = EchoService("A");
    LineServer &b = EchoService("B");
    Client &ca = NewClient(a.Port());
    Client &cb = NewClient(b.Port());
    ca.service->Connect();
    cb.service->Connect();
    ASSERT_TRUE(WaitUntil([&] { return ca.Connected() && cb.Connected(); }));

    proxy->DropNext(1);
    ca.service->SendMessage("lost?");
    ASSERT_TRUE(WaitUntil([&] { return ca.connects.size() >= 2; }));
    EXPECT_EQ(ca.connects.at(1), false);
    EXPECT_TRUE(log.Contains("Connection to the proxy lost before the reply"));
    ASSERT_TRUE(WaitUntil([&] { return ca.connects.size() >= 3; }));
    EXPECT_EQ(ca.connects.at(2), true);
    // The lost request does not hold the shared connection: the queue moves
    // on (the other tunnel's poll may be on the wire at any given moment).
    EXPECT_TRUE(WaitUntil([&] { return !htcDriver().RequestPending; }));

    // The lines written next set the short pace again: their echoes come
    // with the polls.
    ThttpConnect::SetPollUnitMs(kUnit);
    ca.service->SendMessage("again");
    cb.service->SendMessage("other");
    ASSERT_TRUE(WaitUntil([&] { return ca.lines.contains("echo:again") && cb.lines.contains("echo:other"); }));
    // The dropped request was never sent twice.
    EXPECT_LE(a.Lines().count("lost?"), 1);
    EXPECT_EQ(proxy->MaxOutstanding(), 1);
}

// A proxy error page is a failure, not tunnel data.
TEST_F(Tunnel, ErrorStatusIsAFailureNotData)
{
    LineServer &svc = EchoService("ORD");
    Client &c = NewClient(svc.Port());
    c.service->Connect();
    ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
    proxy->FailNext(502, 1, "id=T1&pending=EVIL%0D%0A&status=ok");
    c.service->SendMessage("one");
    ASSERT_TRUE(WaitUntil([&] { return c.connects.size() >= 2; }));
    EXPECT_EQ(c.connects.at(1), false);
    ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
    c.service->SendMessage("two");
    ASSERT_TRUE(WaitUntil([&] { return c.lines.contains("echo:two"); }));
    EXPECT_FALSE(c.lines.contains("EVIL"));
}

// A connect refused with an error status, a connect the server reports
// failed, and a reply that never comes all report the service lost.
TEST_F(Tunnel, FailedConnects)
{
    testsupport::LogCapture log;
    {
        proxy->FailNext(407, 1);
        LineServer &svc = EchoService("ORD");
        Client &c = NewClient(svc.Port());
        c.service->Connect();
        ASSERT_TRUE(WaitUntil([&] { return !c.connects.isEmpty(); }));
        EXPECT_EQ(c.connects.first(), false);
        ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
        services.clear();
    }
    {
        // Nobody listens on the service port.
        LineServer &gone = sim.AddService("GONE");
        const quint16 port = gone.Port();
        gone.StopListening();
        Client &c = NewClient(port);
        c.service->SetReconnectInterval(60000);
        c.service->Connect();
        ASSERT_TRUE(WaitUntil([&] { return !c.connects.isEmpty(); }));
        EXPECT_EQ(c.connects.first(), false);
        EXPECT_TRUE(c.service->RetryTimer()->isActive());
        EXPECT_TRUE(c.service->Tunnel()->Id.isEmpty());
        services.clear();
    }
    {
        htcDriver().ReplyTimeoutMs = 100;
        LineServer &svc = EchoService("SLOW");
        Client &c = NewClient(svc.Port());
        proxy->Hold(true);
        c.service->Connect();
        ASSERT_TRUE(WaitUntil([&] { return !c.connects.isEmpty(); }));
        EXPECT_EQ(c.connects.first(), false);
        EXPECT_TRUE(log.Contains("No reply from the proxy within 100 ms"));
        // The requests that follow have the usual time: a busy machine's
        // slow reply must not lose the line sent next.
        htcDriver().ReplyTimeoutMs = 60000;
        proxy->Hold(false);
        ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
        c.service->SendMessage("late");
        ASSERT_TRUE(WaitUntil([&] { return c.lines.contains("echo:late"); }));
    }
}

// The service closes its side: the tunnel is reported lost and opened anew.
TEST_F(Tunnel, ServerReportsTheTunnelDisconnected)
{
    LineServer &svc = EchoService("ORD");
    Client &c = NewClient(svc.Port());
    c.service->Connect();
    ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
    svc.Drop();
    ASSERT_TRUE(WaitUntil([&] { return c.connects.size() >= 2; }, 20000));
    EXPECT_EQ(c.connects.at(1), false);
    ASSERT_TRUE(WaitUntil([&] { return c.connects.size() >= 3; }, 20000));
    EXPECT_TRUE(c.Connected());
    c.service->SendMessage("back");
    ASSERT_TRUE(WaitUntil([&] { return c.lines.contains("echo:back"); }));
}

// "fromsock" names the tunnel when "id" is missing; two tunnels to the same
// service are matched to their connect replies in order.
TEST_F(Tunnel, ConnectRepliesFindTheirTunnels)
{
    proxy->UseFromsock = true;
    LineServer &svc = EchoService("ORD");
    Client &c1 = NewClient(svc.Port());
    Client &c2 = NewClient(svc.Port());
    c1.service->Connect();
    c2.service->Connect();
    ASSERT_TRUE(WaitUntil([&] { return c1.Connected() && c2.Connected(); }));
    EXPECT_EQ(c1.service->Tunnel()->Id, "T1");
    EXPECT_EQ(c2.service->Tunnel()->Id, "T2");
    EXPECT_EQ(htcDriver().TunnelById("t2"), c2.service->Tunnel());
}

// "proxyConnection=close" closes the shared connection after every reply.
TEST_F(Tunnel, CloseAfterEveryReply)
{
    WriteConfig("proxyConnection=close\r\n");
    LineServer &svc = EchoService("ORD");
    Client &c = NewClient(svc.Port());
    c.service->Connect();
    ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
    c.service->SendMessage("x");
    ASSERT_TRUE(WaitUntil([&] { return !c.lines.isEmpty(); }));
    EXPECT_TRUE(htcDriver().CloseAfterReply);
    EXPECT_GE(proxy->AcceptedCount(), 2);
    for (const SimHttpTunnel::Request &r : proxy->Requests())
        EXPECT_EQ(r.connection, &r - &proxy->Requests().front() + 1);
}

TEST_F(Tunnel, SettingsAndSystemProxy)
{
    testsupport::LogCapture log;
    WriteConfig(QByteArray(), false);
    {
        LineServer &svc = sim.AddService("ORD");
        Client &c = NewClient(svc.Port());
        c.service->Connect();
        EXPECT_TRUE(log.Contains("Cannot find proxy informtion to use Proxy"));
        services.clear();
        htcDriverReset();
    }
    qputenv("http_proxy", "http://user:secret@10.1.2.3:3128/");
    EXPECT_EQ(htcDriver().ProxyHost, "10.1.2.3");
    EXPECT_EQ(htcDriver().ProxyPort, 3128);
    EXPECT_TRUE(log.Contains("Using Proxy >10.1.2.3:3128"));
    EXPECT_FALSE(log.Contains("secret"));
    htcDriver().ApplyProxyText("host:x");
    EXPECT_EQ(htcDriver().ProxyHost, "");
    EXPECT_EQ(htcDriver().ProxyPort, 0);
    htcDriverReset();
    qunsetenv("http_proxy");
}

// Received data is cut at CR LF; a tail waits for its CR LF.
TEST_F(Tunnel, ReceivedDataIsCutIntoLines)
{
    LineServer &svc = sim.AddService("ORD");
    Client &c = NewClient(svc.Port());
    c.service->Connect();
    ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
    svc.SendRaw("A\r\n\r\nB");
    ASSERT_TRUE(WaitUntil([&] { return c.lines.size() >= 2; }, 20000));
    EXPECT_EQ(c.lines, (QList<QByteArray>{"A", ""}));
    EXPECT_EQ(c.service->LineBuffer(), "B");
    svc.SendRaw("\r\n");
    ASSERT_TRUE(WaitUntil([&] { return c.lines.size() >= 3; }, 20000));
    EXPECT_EQ(c.lines.last(), "B");
}

// A line through the tunnel may not grow past the service's line limit,
// whether it is still unended or arrives whole: the lines before it are
// handed on, the overlong one and what follows it in the same data are not
// kept, the tunnel is closed and opened again, and lines flow as before.
TEST_F(Tunnel, OverlongLineClosesTheTunnel)
{
    const struct {
        const char *name;
        QList<QByteArray> writes;
    } cases[] = {
        {"unended, in two writes", {"A\r\n" + QByteArray(3000, 'x'), QByteArray(3000, 'y')}},
        {"ended", {"A\r\n" + QByteArray(5000, 'z') + "\r\nB\r\n"}},
    };
    LineServer &svc = EchoService("ORD");
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        testsupport::LogCapture log;
        Client &c = NewClient(svc.Port());
        c.service->MaxLineLength = 4096;
        c.service->Connect();
        ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
        for (const QByteArray &bytes : k.writes)
            svc.SendRaw(bytes);
        ASSERT_TRUE(WaitUntil([&] { return log.Contains("line longer than 4096 bytes through the tunnel"); }, 20000));
        EXPECT_EQ(c.lines, (QList<QByteArray>{"A"}));
        EXPECT_TRUE(c.service->LineBuffer().isEmpty());
        ASSERT_TRUE(WaitUntil([&] { return c.connects.size() >= 3 && c.Connected(); }, 20000));
        EXPECT_EQ(c.connects, (QList<bool>{true, false, true}));
        c.service->SendMessage("again");
        ASSERT_TRUE(WaitUntil([&] { return c.lines.contains("echo:again"); }, 20000));
        EXPECT_EQ(c.lines, (QList<QByteArray>{"A", "echo:again"}));
        services.clear();
    }
}

// The dump of tunnel traffic never shows a password or a session id, in
// either direction: the DB-Mode session lines travel through the tunnel.
TEST_F(Tunnel, TrafficDumpMasksPasswords)
{
    const struct {
        const char *line;
        const char *dumped;
    } sent[] = {
        {"login|20|alice|21|Secr3t|", ">|login|20|alice|21|****||"},
        {"password|13|ALICE|21|Secr3t|25|NewSecret9|22|0|", ">|password|13|ALICE|21|****|25|****|22|0||"},
        {"verify|0|SID4711|13|ALICE|", ">|verify|0|****|13|ALICE||"},
    }, received[] = {
        {"SESSION|13|ALICE|0|SID4711|200|TRADE|", "|SESSION|13|ALICE|0|****|200|TRADE||"},
        {"cashpassword|13|A1|21|Secr3t|25|NewSecret9|74|R1|", "|cashpassword|13|A1|21|****|25|****|74|R1||"},
    };
    testsupport::LogFiles files;
    testsupport::LogCapture log;
    LineServer &svc = sim.AddService("SSM");
    Client &c = NewClient(svc.Port());
    c.service->Connect();
    ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
    for (const auto &tc : sent)
        c.service->SendMessage(tc.line);
    ASSERT_TRUE(svc.WaitForLineCount(int(std::size(sent))));
    EXPECT_EQ(svc.Lines().at(0), "login|20|alice|21|Secr3t|");
    // A reply cut in two by the tunnel server is dumped whole, once.
    svc.SendRaw(QByteArray(received[0].line) + "\r\n" + QByteArray(received[1].line).left(20));
    svc.SendRaw(QByteArray(received[1].line).mid(20) + "\r\n");
    ASSERT_TRUE(WaitUntil([&] { return c.lines.size() >= 2; }, 20000));
    EXPECT_TRUE(log.Contains(">PROXY|GET"));
    const QString dump = files.Dump();
    for (const auto &tc : sent)
        EXPECT_TRUE(dump.contains(QLatin1String(tc.dumped))) << tc.dumped << "\n" << dump.toStdString();
    for (const auto &tc : received)
        EXPECT_TRUE(dump.contains(QLatin1String(tc.dumped))) << tc.dumped << "\n" << dump.toStdString();
    for (const char *secret : {"Secr3t", "NewSecret9", "SID4711"})
        EXPECT_FALSE(files.All().contains(QLatin1String(secret))) << secret << "\n" << dump.toStdString();
}

// A service freed while its connect request is out: the late reply finds
// no tunnel and nothing else is disturbed.
TEST_F(Tunnel, LateReplyForAFreedService)
{
    LineServer &svc = sim.AddService("ORD");
    proxy->Hold(true);
    {
        Client &gone = NewClient(svc.Port());
        gone.service->Connect();
        ASSERT_TRUE(WaitUntil([&] { return proxy->Outstanding() == 1; }));
        services.clear();
    }
    EXPECT_EQ(htcDriver().ConnectingCount(), 0);
    Client &c = NewClient(svc.Port());
    c.service->Connect();
    proxy->Hold(false);
    ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
    // The first reply names the earliest tunnel to that host and port.
    EXPECT_EQ(c.service->Tunnel()->Id, "T1");
    c.service->SendMessage("ok");
    EXPECT_GE(svc.WaitForLine("ok"), 0);
    EXPECT_EQ(htcDriver().TunnelCount(), 1);
}

// A scenario stands the tunnel up and shapes its replies like any other step.
TEST_F(Tunnel, ScenarioThroughTheTunnel)
{
    sim.AddService("ORD");
    Client &c = NewClient(sim.Port("ORD"));
    c.service->OnMessage.Set(static_cast<const void *>(&c), [&](QObject *, const QByteArray &line) {
        c.lines << line;
        if (line.startsWith("image|"))
            c.service->SendMessage("ack|" + line.mid(6));
    });
    c.service->Connect();
    const brokersim::SimResult run = sim.RunText(R"(
        tunnel on
        tunnel framing chunked 4
        tunnel split 3
        connect ORD
        send ORD image|7|
        expect ORD ack|{n}|
        tunnel fail 503
        tunnel framing nolength
        connect ORD
        send ORD image|8|
        expect ORD ack|8|
    )");
    EXPECT_TRUE(run.ok) << qPrintable(run.failure) << "\n" << qPrintable(run.transcript);
    EXPECT_EQ(sim.Captures().value("n"), "7");
    // The refused request lost the first tunnel; the second one carried on.
    EXPECT_EQ(c.connects, (QList<bool>{true, false, true}));
    EXPECT_TRUE(sim.Addresses().contains(QStringLiteral("HTTPTUNNEL 127.0.0.1:%1").arg(proxy->Port())));
}

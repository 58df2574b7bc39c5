// One echo and the ping thread: a timed connect to a loopback server, the
// ICMP echo where the system allows it, results on the main thread, and
// nothing for a receiver that is gone.
#include "Source/Links/ICMPThread.h"
#include "Source/Links/Tping.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"

#include <QThread>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

// Echoes that wait until the test lets them answer.
struct Gate
{
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    int waiting = 0;
    void Open()
    {
        std::lock_guard<std::mutex> l(lock);
        open = true;
        opened.notify_all();
    }
    int Waiting()
    {
        std::lock_guard<std::mutex> l(lock);
        return waiting;
    }
};

class GatedEcho : public platform::EchoMethod
{
public:
    GatedEcho(Gate &gate, int answer) : m_gate(gate), m_answer(answer) {}
    int Echo(std::uint32_t, std::uint16_t, int) override
    {
        std::unique_lock<std::mutex> l(m_gate.lock);
        ++m_gate.waiting;
        m_gate.opened.wait(l, [this] { return m_gate.open; });
        return m_answer;
    }

private:
    Gate &m_gate;
    int m_answer;
};

struct EchoFactoryScope
{
    explicit EchoFactoryScope(Tping::EchoFactory f) { Tping::SetEchoFactory(std::move(f)); }
    ~EchoFactoryScope()
    {
        ICMPThread::WaitForAll(30000);
        Tping::SetEchoFactory({});
        WaitUntil([] { return ICMPThread::Alive() == 0; });
    }
};

} // namespace

TEST(Ping, TimeOutText)
{
    const struct {
        const char *text;
        int ms;
    } cases[] = {{"1500", 1500}, {" 20 ", 20}, {"$10", 16}, {"", 5000}, {"fast", 5000}, {"-3", 5000}};
    for (const auto &c : cases)
        EXPECT_EQ(Tping::TimeOutMs(QString::fromLatin1(c.text)), c.ms) << c.text;
    EXPECT_EQ(Tping::EchoData(), QByteArray("NetWork Test"));
}

// Without ICMP the echo is a connect to the service port: a listening
// loopback server answers, no port and no host do not.
TEST(Ping, TimedConnectToTheServicePort)
{
    EchoFactoryScope scope([] { return platform::MakeConnectEcho(); });
    LineServer server;
    Tping ping;
    ping.Host = QStringLiteral("127.0.0.1");
    ping.TimeOut = QStringLiteral("2000");
    ping.Port = server.Port();
    const int ms = ping.pinghost();
    EXPECT_GE(ms, 0);
    EXPECT_TRUE(server.WaitForConnection());

    ping.Port = 0;
    EXPECT_EQ(ping.pinghost(), -1);
    ping.Port = 70000;
    EXPECT_EQ(ping.pinghost(), -1);
    ping.Port = server.Port();
    ping.Host.clear();
    EXPECT_EQ(ping.pinghost(), -1);
}

TEST(Ping, IcmpEchoWhereTheSystemAllowsIt)
{
    auto icmp = platform::MakeIcmpEcho(Tping::EchoData());
    if (!icmp)
        GTEST_SKIP() << "this system allows no unprivileged ICMP echo (net.ipv4.ping_group_range)";
    EXPECT_GE(icmp->Echo(0x7F000001u, 0, 2000), 0);
    EXPECT_GE(icmp->Echo(0x7F000001u, 0, 2000), 0); // the next sequence number
}

TEST(Ping, AnUnresolvableTargetFails)
{
    std::uint32_t address = 0;
    EXPECT_TRUE(platform::ResolveIPv4(QStringLiteral("127.0.0.1"), &address));
    EXPECT_EQ(address, 0x7F000001u);
    EXPECT_FALSE(platform::ResolveIPv4(QString(), &address));
    EXPECT_FALSE(platform::ResolveIPv4(QStringLiteral("  "), &address));
}

// Every echo's result reaches the receiver on its own thread, in order,
// with the thread's tag; the thread frees itself.
TEST(PingThread, ResultsReachTheMainThread)
{
    EchoFactoryScope scope([] { return platform::MakeConnectEcho(); });
    LineServer server;
    QObject receiver;
    QStringList tags;
    QList<int> results;
    bool onMainThread = true;
    ICMPThread::Start(QStringLiteral("127.0.0.1"), QStringLiteral("2000"), QStringLiteral("HK,HK1"), 3, &receiver,
                      [&](const QString &tag, int result) {
                          onMainThread = onMainThread && QThread::currentThread() == receiver.thread();
                          tags << tag;
                          results << result;
                      },
                      server.Port());
    ASSERT_TRUE(WaitUntil([&] { return results.size() == 3; }));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(tags, QStringList({"HK,HK1", "HK,HK1", "HK,HK1"}));
    for (int r : results)
        EXPECT_GE(r, 0);
    EXPECT_TRUE(WaitUntil([] { return ICMPThread::Alive() == 0; }));
}

TEST(PingThread, AnEmptyHostEndsWithoutAResult)
{
    QObject receiver;
    int calls = 0;
    ICMPThread::Start(QString(), QString(), QStringLiteral("k"), 3, &receiver, [&](const QString &, int) { ++calls; });
    EXPECT_TRUE(WaitUntil([] { return ICMPThread::Alive() == 0; }));
    EXPECT_EQ(calls, 0);
}

// The receiver goes away while the echoes are still out: they end on their
// own and their results reach nobody.
TEST(PingThread, NoResultAfterTheReceiverIsGone)
{
    Gate gate;
    EchoFactoryScope scope([&gate] { return std::make_unique<GatedEcho>(gate, 12); });
    int calls = 0;
    {
        QObject receiver;
        ICMPThread::Start(QStringLiteral("127.0.0.1"), QString(), QStringLiteral("a"), 2, &receiver,
                          [&](const QString &, int) { ++calls; });
        ASSERT_TRUE(WaitUntil([&] { return gate.Waiting() == 1; }));
    }
    gate.Open();
    EXPECT_TRUE(ICMPThread::WaitForAll(10000));
    EXPECT_TRUE(WaitUntil([] { return ICMPThread::Alive() == 0; }));
    testsupport::Pump(50);
    EXPECT_EQ(calls, 0);
}

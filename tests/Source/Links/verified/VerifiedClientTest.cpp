// The verified gate of a service socket, against a simulated data feed.
#include "Source/Links/TRv7TolvServiceClient.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <gtest/gtest.h>
#include <memory>

using brokersim::BrokerSim;
using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

const QByteArray kAttach = "session|0|S123|13|alice|";

struct Feed {
    BrokerSim sim;
    LineServer &server;
    std::unique_ptr<TRv7TolvServiceClient> client;
    QList<QByteArray> received;

    explicit Feed(const QByteArray &role = "lines")
        : server(sim.AddService("FEED", role))
    {
        client = std::make_unique<TRv7TolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), server.Port(), true);
        client->SetReconnectInterval(50);
        client->OnMessage.Set(static_cast<const void *>(this), [this](QObject *, const QByteArray &line) { received << line; });
    }
    // Lines the server received, attach lines included.
    QList<QByteArray> Lines() const { return server.Lines(); }
};

} // namespace

// Which lines pass the gate before the server has confirmed the attach.
TEST(VerifiedClient, GateBeforeConfirmation)
{
    struct Case {
        const char *line;
        bool needVerify;
        bool passes;
    } cases[] = {
        {"session|0|S1|13|bob|", true, true},
        {"session|0|", true, true},
        {"Session|0|S1|13|bob|", true, false},  // letter case counts
        {"session|1|S1|13|bob|", true, false},  // so does the digit
        {"session|0", true, false},             // shorter than the prefix
        {"open|0005|0005|mode|both|", true, false},
        {"open|0005|0005|mode|both|", false, true}, // an unmarked socket never holds
    };
    for (const Case &c : cases) {
        Feed feed;
        feed.client->IsNeedVerify = c.needVerify;
        feed.client->Connect();
        ASSERT_TRUE(feed.server.WaitForConnection(1));
        feed.client->SendMessage(c.line);
        if (c.passes) {
            EXPECT_TRUE(feed.server.WaitForLineCount(1)) << c.line;
            EXPECT_EQ(feed.client->PendingCount(), 0) << c.line;
        } else {
            testsupport::Pump(50);
            EXPECT_EQ(feed.server.LineCount(), 0) << c.line;
            EXPECT_EQ(feed.client->PendingCount(), 1) << c.line;
        }
    }
}

// Which received lines count as the confirmation.
TEST(VerifiedClient, ConfirmationLines)
{
    struct Case {
        const char *reply;
        bool verifies;
    } cases[] = {
        {"verified", true},
        {"verified|0|S123|", true},
        {"verifiedXYZ", true},
        {"Verified|", false},
        {"verifie", false},
        {"image|verified|", false},
    };
    for (const Case &c : cases) {
        Feed feed;
        feed.client->IsNeedVerify = true;
        feed.client->SendMessage(kAttach);
        feed.client->SendMessage("A");
        ASSERT_TRUE(feed.server.WaitForLineCount(1));
        feed.server.Send(c.reply);
        ASSERT_TRUE(WaitUntil([&] { return !feed.received.isEmpty(); })) << c.reply;
        // The confirmation itself still reaches the message handler.
        EXPECT_EQ(feed.received.first(), QByteArray(c.reply));
        EXPECT_EQ(feed.client->IsVerified(), c.verifies) << c.reply;
        if (c.verifies)
            EXPECT_TRUE(feed.server.WaitForLineCount(2)) << c.reply;
        else
            EXPECT_EQ(feed.client->PendingCount(), 1) << c.reply;
    }
}

// Held lines leave in order, before a line that the handler of the
// confirmation writes; the feed sees nothing before the attach.
TEST(VerifiedClient, HeldLinesLeaveInOrderAfterTheAttach)
{
    Feed feed("feed");
    feed.client->IsNeedVerify = true;
    feed.client->OnMessage.Set(static_cast<const void *>(&feed), [&](QObject *, const QByteArray &line) {
        feed.received << line;
        if (line.startsWith("verified"))
            feed.client->SendMessage("D");
    });
    feed.client->SendMessage("A");
    feed.client->SendMessage("B");
    feed.client->SendMessage(kAttach);
    feed.client->SendMessage("C");
    const brokersim::SimResult run = feed.sim.RunText(R"(
        service FEED feed
        connect FEED
        expect FEED session|0|{session}|13|{login}|
        expect FEED A
        expect FEED B
        expect FEED C
        expect FEED D
        silent FEED 50
    )");
    ASSERT_TRUE(run.ok) << run.failure.toStdString() << "\n" << run.transcript.toStdString();
    EXPECT_EQ(feed.sim.Captures().value("session"), "S123");
    EXPECT_EQ(feed.sim.Captures().value("login"), "alice");
    EXPECT_TRUE(feed.sim.Violations().isEmpty()) << feed.sim.Violations().join('\n').toStdString();
    EXPECT_TRUE(feed.client->IsVerified());
}

// A drop before the confirmation keeps the held lines; after the reconnect
// they wait for the new confirmation, with later lines behind them.
TEST(VerifiedClient, DropBeforeConfirmationKeepsHeldLines)
{
    Feed feed;
    feed.client->IsNeedVerify = true;
    feed.client->OnConnect.Set(static_cast<const void *>(&feed), [&](QObject *, bool up) {
        if (up)
            feed.client->SendMessage(kAttach);
    });
    // A held line does not open the connection; the connection manager does.
    feed.client->SendMessage("A");
    feed.client->Connect();
    ASSERT_TRUE(feed.server.WaitForLineCount(1));
    EXPECT_EQ(feed.server.Lines().at(0), kAttach);
    feed.server.Drop();
    ASSERT_TRUE(feed.server.WaitForConnection(2));
    ASSERT_TRUE(feed.server.WaitForLineCount(2));
    EXPECT_EQ(feed.server.Lines().at(1), kAttach);
    EXPECT_FALSE(feed.client->IsVerified());
    feed.client->SendMessage("B");
    EXPECT_EQ(feed.client->PendingCount(), 2);
    feed.server.Send("verified|");
    ASSERT_TRUE(feed.server.WaitForLineCount(4));
    EXPECT_EQ(feed.server.Lines().mid(2), (QList<QByteArray>{"A", "B"}));

    // Verified on this connection; a loss starts unverified again.
    feed.server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return !feed.client->IsVerified(); }));
}

// More than the limit of held lines closes the connection and keeps them all.
TEST(VerifiedClient, TooManyHeldLinesCloseTheConnection)
{
    testsupport::LogCapture log;
    Feed feed;
    feed.client->IsNeedVerify = true;
    feed.client->Connect();
    ASSERT_TRUE(feed.server.WaitForConnection(1));
    for (int i = 0; i < TRv7TolvServiceClient::PendingLimit; ++i)
        feed.client->SendMessage("x");
    EXPECT_FALSE(log.Contains("Queuing message is reaching the warning level"));
    EXPECT_TRUE(feed.client->GetIsConnected());
    feed.client->SendMessage("x");
    EXPECT_TRUE(log.Contains("Queuing message is reaching the warning level, destroy to stop..."));
    EXPECT_EQ(feed.client->PendingCount(), TRv7TolvServiceClient::PendingLimit + 1);
    EXPECT_TRUE(feed.server.WaitForNoConnection());
}

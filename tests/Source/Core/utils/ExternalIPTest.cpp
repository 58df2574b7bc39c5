// The external-address lookup against a local HTTP server: it answers
// through its handler from the event loop and gives up at its time limit.
#include "Source/Core/Config/TExternalIPLookup.h"

#include "tests/support/EventLoop.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::LocalHttpServer;

// Runs address lookups against a local server and checks what reaches the handler. The fixture
// starts the server before each test, and most tests set a reply and go through Lookup, which owns
// the lookup object, drives the event loop and hands back the answer. Two tests start lookups
// themselves, to control when the lookup or its context object dies. The table at the end checks
// the reply parser alone, without any network.
class ExternalIPTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.Listen()); }

    // Runs one lookup to its end and returns what the handler got.
    std::optional<QString> Lookup(const QString &url, int timeoutMs = TExternalIPLookup::kDefaultTimeoutMs)
    {
        // An empty optional means the handler never ran, while an optional holding an empty string
        // means it ran without an address. Comparing the result with QString() therefore fails
        // when no answer came.
        std::optional<QString> answer;
        int calls = 0;
        // Declared after answer and calls, so it is destroyed before the variables its handler
        // refers to.
        TExternalIPLookup lookup;
        lookup.Start(url, [&](const QString &address) { answer = address; ++calls; }, timeoutMs);
        EXPECT_FALSE(answer.has_value()) << "answered inside Start";
        testsupport::WaitUntil([&] { return answer.has_value(); }, 20000);
        // Keeps the loop turning a little longer, so that a second call of the handler would be
        // counted.
        testsupport::Pump(50);
        EXPECT_EQ(calls, answer ? 1 : 0);
        EXPECT_FALSE(lookup.Running());
        return answer;
    }

    LocalHttpServer server;
};

TEST_F(ExternalIPTest, AddressBetweenTheBrackets)
{
    server.SetReply(QStringLiteral("/ip.htm"), 200, "Current IP: [203.0.113.7] thanks");
    EXPECT_EQ(Lookup(server.Url(QStringLiteral("/ip.htm"))), QStringLiteral("203.0.113.7"));
    ASSERT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(server.Requests().front().method, QByteArray("GET"));
}

TEST_F(ExternalIPTest, SlowerThanTheLimitGivesNothing)
{
    // The body is a valid address, so only the 200 ms limit against the 3000 ms delay can explain
    // the empty answer.
    LocalHttpServer::Reply slow;
    slow.body = "[203.0.113.7]";
    slow.delayMs = 3000;
    server.SetReply(QStringLiteral("/ip.htm"), slow);
    testsupport::LogCapture log;
    EXPECT_EQ(Lookup(server.Url(QStringLiteral("/ip.htm")), 200), QString());
    EXPECT_TRUE(log.Contains(QStringLiteral("Get External IP Error:")));
}

TEST_F(ExternalIPTest, NotConfiguredAnswersEmptyFromTheEventLoop)
{
    EXPECT_EQ(Lookup(QString()), QString());
    EXPECT_EQ(Lookup(QStringLiteral("file:///etc/passwd")), QString());
    // Neither the empty address nor the file URL may lead to a request.
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(ExternalIPTest, FailedOrMalformedRepliesGiveNothing)
{
    struct Case {
        const char *path;
        LocalHttpServer::Reply reply;
    };
    // The body would parse, so the 404 status alone has to make this one fail.
    LocalHttpServer::Reply notFound;
    notFound.status = 404;
    notFound.body = "[203.0.113.7]";
    LocalHttpServer::Reply dropped;
    dropped.mode = LocalHttpServer::Reply::CloseWithoutReply;
    LocalHttpServer::Reply injected;
    injected.body = "[1.2.3.4|13|admin|]";
    LocalHttpServer::Reply empty;
    empty.body = "[]";
    const Case cases[] = {
        {"/missing.htm", notFound},
        {"/dropped.htm", dropped},
        {"/injected.htm", injected},
        {"/empty.htm", empty},
    };
    for (const Case &c : cases) {
        server.SetReply(QString::fromLatin1(c.path), c.reply);
        EXPECT_EQ(Lookup(server.Url(QString::fromLatin1(c.path))), QString()) << c.path;
    }
}

TEST_F(ExternalIPTest, NoHandlerRunsAfterItsOwnerIsGone)
{
    LocalHttpServer::Reply slow;
    slow.body = "[203.0.113.7]";
    slow.delayMs = 300;
    server.SetReply(QStringLiteral("/ip.htm"), slow);
    // Lives outside the block below, because the handler refers to it even after the lookup is
    // gone.
    int calls = 0;
    {
        TExternalIPLookup lookup;
        lookup.Start(server.Url(QStringLiteral("/ip.htm")), [&](const QString &) { ++calls; });
        // The request has arrived, so the lookup is destroyed while its reply is still pending.
        testsupport::WaitUntil([&] { return server.RequestCount() == 1; });
    }
    auto context = std::make_unique<QObject>();
    GetExternalIP(server.Url(QStringLiteral("/ip.htm")), context.get(), [&](const QString &) { ++calls; });
    testsupport::WaitUntil([&] { return server.RequestCount() == 2; });
    context.reset();
    // Longer than the 300 ms delay, so a late reply would have time to reach a handler.
    testsupport::Pump(800);
    EXPECT_EQ(calls, 0);
}

TEST_F(ExternalIPTest, ContextLookupAnswersOnce)
{
    server.SetReply(QStringLiteral("/ip.htm"), 200, "[2001:db8::7]");
    QObject context;
    QStringList answers;
    GetExternalIP(server.Url(QStringLiteral("/ip.htm")), &context, [&](const QString &a) { answers << a; });
    testsupport::WaitUntil([&] { return !answers.isEmpty(); }, 20000);
    testsupport::Pump(50);
    EXPECT_EQ(answers, QStringList{QStringLiteral("2001:db8::7")});
    // Delivers pending deleteLater requests at once, so that a finished lookup is no longer
    // counted among the children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(context.findChildren<TExternalIPLookup *>().isEmpty());
}

TEST(ExternalIPReplyTest, OnlyAnAddressBetweenTheFirstBracketsCounts)
{
    struct Case {
        const char *body;
        const char *expected;
    };
    const Case cases[] = {
        {"[203.0.113.7]", "203.0.113.7"},
        {"ip=[ 203.0.113.7 ] [9.9.9.9]", "203.0.113.7"},
        {"]203.0.113.7[", ""},
        {"[203.0.113.7", ""},
        {"[]", ""},
        {"[not an address]", ""},
        {"[203.0.113.7,13]", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExternalIPFromReply(QByteArray(c.body)), QString::fromLatin1(c.expected)) << c.body;
}

} // namespace

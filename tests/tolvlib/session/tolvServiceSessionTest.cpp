// A session-attached line client against the fake line server.
#include "tests/support/LineServer.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceSession.h"

#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::Scenario;

namespace {
QStringList g_lines;
void Sink(const QString &line, tolvLogLevel) { g_lines << line; }
} // namespace

TEST(ServiceSession, SendsItsSessionLineAheadOfQueuedLinesOnEveryConnect)
{
    LineServer server;
    g_lines.clear();
    tolvLogSetSink(&Sink);
    tolvServiceSession link(nullptr, QStringLiteral("127.0.0.1"), server.Port(), QStringLiteral("S7"),
                            QStringLiteral("amy"), false);
    link.SetReconnectInterval(100);
    link.SendMessage("first|");
    link.SendMessage("second|");
    const bool ok = Scenario()
                        .WaitForConnect()
                        .ExpectClientLine("session|0|S7|13|amy|")
                        .ExpectClientLine("first|")
                        .ExpectClientLine("second|")
                        .Drop()
                        .ExpectThat(QStringLiteral("loss seen"), [&] { return !link.GetIsConnected(); })
                        .Do(QStringLiteral("queue while down"), [&] { link.SendMessage("third|"); })
                        .WaitForConnect()
                        .ExpectClientLine("session|0|S7|13|amy|")
                        .ExpectClientLine("third|")
                        .Run(server);
    tolvLogSetSink(nullptr);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(g_lines.contains(QStringLiteral("Verify: session|0|S7|13|amy|")));
}

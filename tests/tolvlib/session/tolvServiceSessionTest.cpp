// A session-attached line client against the fake line server.
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/tolvServiceSession.h"

#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::LogCapture;
using testsupport::Scenario;

// The script fixes the order on the wire: the session line, then first and second, and after the
// drop the session line again, then third. A line sent while the link is down is therefore kept,
// and it goes out only behind the new connection's session line.
TEST(ServiceSession, SendsItsSessionLineAheadOfQueuedLinesOnEveryConnect)
{
    LineServer server;
    LogCapture log;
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
    EXPECT_TRUE(ok);
    // The server received the id as S7, while the log must show the same line with **** in its
    // place.
    EXPECT_TRUE(log.Lines().contains(QStringLiteral("Verify: session|0|****|13|amy|")));
}

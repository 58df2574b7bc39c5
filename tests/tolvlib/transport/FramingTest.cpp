// How a client cuts what a server sends into lines, over a real socket.
#include "platform/CodePage.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/tolvServiceClient.h"

#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::LogCapture;
using testsupport::WaitUntil;

namespace {

struct FramingCase {
    const char *name;
    int codePage;
    std::vector<QByteArray> chunks; // each sent on its own, the client reading in between
    QList<QByteArray> lines;        // what OnMessage sees
    std::vector<int> linesAfterChunk; // lines delivered after each chunk
};

void PrintTo(const FramingCase &c, std::ostream *os)
{
    *os << c.name;
}

class Framing : public ::testing::TestWithParam<FramingCase>
{
protected:
    void TearDown() override { platform::SetSystemCodePage(platform::CP_SINGLEBYTE); }
};

TEST_P(Framing, LinesAsTheClientSeesThem)
{
    const FramingCase &c = GetParam();
    platform::SetSystemCodePage(c.codePage);
    LineServer server;
    tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    QList<QByteArray> got;
    QObject owner;
    client.OnMessage.Set(&owner, [&](QObject *, const QByteArray &line) { got << line; });
    client.Connect();
    ASSERT_TRUE(server.WaitForConnection());
    for (size_t i = 0; i < c.chunks.size(); ++i) {
        server.SendRaw(c.chunks[i]);
        const int want = c.linesAfterChunk[i];
        ASSERT_TRUE(WaitUntil([&] { return got.size() >= want; }, 3000)) << server.Transcript().toStdString();
        testsupport::Pump(30);
        ASSERT_EQ(got.size(), want) << "after chunk " << i;
    }
    EXPECT_EQ(got, c.lines);
}

const QByteArray kBig(40000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Table, Framing,
    ::testing::Values(
        FramingCase{"CrLfAndEmptyLine", 0, {"first\r\n\r\nsecond\n"}, {"first", "second"}, {2}},
        FramingCase{"OnlyEmptyLines", 0, {"\n\r\n\n\r\nX\n"}, {"X"}, {1}},
        FramingCase{"CrNotBeforeLfStays", 0, {"a\rb\n"}, {"a\rb"}, {1}},
        FramingCase{"SplitAcrossReads", 0, {"open|00", "05|", "0005|\r", "\nnext\n"}, {"open|0005|0005|", "next"},
                    {0, 0, 0, 2}},
        FramingCase{"TailWaitsForLf", 0, {"one\ntw", "o\n"}, {"one", "two"}, {1, 2}},
        FramingCase{"DoubleByteSecondByteLf", 950, {QByteArray("\xA4\x0A", 2) + "Z|\r\n"}, {QByteArray("\xA4\x0AZ|", 4)}, {1}},
        FramingCase{"SingleBytePageLfEndsLine", 0, {QByteArray("\xA4\x0A", 2) + "Z|\r\n"}, {"\xA4", "Z|"}, {2}},
        FramingCase{"LeadByteAtChunkEnd", 936, {QByteArray("ab\xB0", 3), QByteArray("\x0A", 1) + "c\n"},
                    {QByteArray("ab\xB0\x0A" "c", 5)}, {0, 1}},
        FramingCase{"LongerThanOneReceive", 0, {kBig + "\r\nend\n"}, {kBig, "end"}, {2}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FramingNul, NulBecomesBlankWithOneWarning)
{
    LogCapture log;
    LineServer server;
    tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    QList<QByteArray> got;
    client.OnMessage.Set(&server, [&](QObject *, const QByteArray &line) { got << line; });
    client.Connect();
    ASSERT_TRUE(server.WaitForConnection());
    server.SendRaw(QByteArray("a\0b\0c\r\nd\n", 10));
    ASSERT_TRUE(WaitUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (QList<QByteArray>{"a b c", "d"}));
    const QStringList warnings = log.Matching(QStringLiteral("Null character in >"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Warning: Null character in >a b c")));
}

TEST(FramingMany, ThousandsOfLinesInOneBurstArriveInOrder)
{
    LineServer server;
    tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    QList<QByteArray> got;
    client.OnMessage.Set(&server, [&](QObject *, const QByteArray &line) { got << line; });
    client.Connect();
    ASSERT_TRUE(server.WaitForConnection());
    QByteArray burst;
    for (int i = 0; i < 5000; ++i)
        burst += "update|" + QByteArray::number(i) + "|1|2.5|\r\n";
    server.SendRaw(burst);
    ASSERT_TRUE(WaitUntil([&] { return got.size() == 5000; }));
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(got[i], "update|" + QByteArray::number(i) + "|1|2.5|");
}

// A peer that never ends its line is cut off once the line passes the
// service's limit, with a log line; a line of exactly the limit (its CR
// included) still passes.
TEST(FramingLimit, OverlongLineDropsTheConnection)
{
    for (const int codePage : {platform::CP_SINGLEBYTE, 950}) {
        platform::SetSystemCodePage(codePage);
        LogCapture log;
        LineServer server;
        tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
        client.MaxLineLength = 100;
        client.AutoReconnect = false;
        QList<QByteArray> got;
        client.OnMessage.Set(&server, [&](QObject *, const QByteArray &line) { got << line; });
        client.Connect();
        ASSERT_TRUE(server.WaitForConnection());
        const QByteArray exact(99, 'a');
        server.SendRaw(exact + "\r\nok\n");
        ASSERT_TRUE(WaitUntil([&] { return got.size() == 2; }));
        EXPECT_EQ(got, (QList<QByteArray>{exact, "ok"}));
        // Many pieces, none with a line end.
        for (int i = 0; i < 11; ++i) {
            server.SendRaw(QByteArray(10, 'b'));
            testsupport::Pump(5);
        }
        ASSERT_TRUE(server.WaitForNoConnection()) << "code page " << codePage;
        EXPECT_EQ(got.size(), 2);
        EXPECT_EQ(log.Matching(QStringLiteral("line longer than 100 bytes")).size(), 1);
        EXPECT_TRUE(client.Reader()->Buffer().isEmpty());
        EXPECT_FALSE(client.Reader()->Overlong);
    }
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}

} // namespace

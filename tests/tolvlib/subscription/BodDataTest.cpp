// Static data loaded from a local web page and merged into live items.
#include "platform/MessageSeam.h"
#include "tests/support/EventLoop.h"
#include "tests/support/HeldPort.h"
#include "tests/support/LineServer.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvBodData.h"

#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::LocalHttpServer;
using testsupport::LogCapture;
using testsupport::Scenario;
using testsupport::WaitUntil;

namespace {

// The static data lives behind tolvBodDataHttp and not in the fixture, and a second set-up is
// refused while it stands. It therefore has to be released after each test, or the next one could
// not load its own page.
class BodData : public ::testing::Test
{
protected:
    void TearDown() override { tolvBodDataHttp::Release(); }
};

// Both orders of arrival are covered: 0005 has its live image before the page comes and is filled
// by the load, while 0700 gets its image afterwards and is filled from the stored line.
TEST_F(BodData, PageFillsLiveItemsAndLaterImages)
{
    LogCapture log;
    LocalHttpServer http;
    ASSERT_TRUE(http.Listen());
    // The page mixes both kinds of line end and holds a line without fields and a second line for
    // 0005. The checks below expect no entry for broken and the first line to win for 0005.
    http.SetReply(QStringLiteral("/bod.txt"), 200, "X|0005|22|2|55|HSBC|\r\nX|0700|55|TENCENT|\nbroken\nX|0005|55|second|\n");

    LineServer server;
    tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    TsubMgr mgr(&client);
    client.Connect();
    ASSERT_TRUE(WaitUntil([&] { return client.GetIsConnected(); }));
    QObject owner;
    TsubItem *live = mgr.symbolOf(QStringLiteral("0005"));
    int updates = 0;
    live->AddOnData(&owner, [&](TsubItem *) { ++updates; });
    ASSERT_TRUE(Scenario()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .PeerSends("image|0005|22|3|31|60|")
                    .ExpectThat("live", [&] { return updates == 1; })
                    .Run(server));

    int loadedCalls = 0;
    bool loaded = false;
    tolvEvent<bool> onLoaded;
    onLoaded.Set(&owner, [&](bool ok) {
        ++loadedCalls;
        loaded = ok;
    });
    tolvBodData::setupBodDataMap(http.Url(QStringLiteral("/bod.txt")), onLoaded);
    ASSERT_TRUE(WaitUntil([&] { return loadedCalls == 1; }));
    EXPECT_TRUE(loaded);
    // The live item got the empty attributes only, and its callbacks ran.
    EXPECT_EQ(live->getValue(22), QStringLiteral("3"));
    // For 0005 the page has 22 as 2 and 55 as HSBC: the live 3 stays, and the empty 55 is filled.
    EXPECT_EQ(live->getValue(55), QStringLiteral("HSBC"));
    EXPECT_EQ(updates, 2);
    ASSERT_NE(tolvBodData::BodDataOf(QStringLiteral("0005")), nullptr);
    // The first field of the page's line is replaced by default and the line end is gone. The
    // later line with second has not replaced this one.
    EXPECT_EQ(tolvBodData::BodDataOf(QStringLiteral("0005"))->Line, QStringLiteral("default|0005|22|2|55|HSBC|"));
    EXPECT_EQ(tolvBodData::BodDataOf(QStringLiteral("0700"))->Line, QStringLiteral("default|0700|55|TENCENT|"));
    EXPECT_EQ(tolvBodData::BodDataOf(QStringLiteral("broken")), nullptr);

    // A later image is merged with the static data, filling what it left empty.
    TsubItem *other = mgr.symbolOf(QStringLiteral("0700"));
    other->AddOnData(&owner, [&](TsubItem *) {});
    ASSERT_TRUE(Scenario()
                    .ExpectClientLine("open|0700|0700|mode|both|")
                    .PeerSends("image|0700|31|400|")
                    .ExpectThat("merged", [&] { return other->getValue(55) == QStringLiteral("TENCENT"); })
                    .Run(server, 5000, 1));
    EXPECT_EQ(other->getValue(31), QStringLiteral("400"));

    // A second set-up is refused.
    tolvBodData::setupBodDataMap(http.Url(QStringLiteral("/other.txt")), onLoaded);
    // The refusal names the address in the log, and the server has still seen just the request for
    // the first page.
    EXPECT_EQ(log.Count(QStringLiteral("Cannot reload BOD file ") + http.Url(QStringLiteral("/other.txt")) + " again"), 1);
    EXPECT_EQ(http.RequestCount(), 1);
}

TEST_F(BodData, HttpErrorIsLoggedAndReportsNothingLoaded)
{
    LogCapture log;
    LocalHttpServer http;
    ASSERT_TRUE(http.Listen());
    QObject owner;
    int calls = 0;
    // It starts as true, so that the later check for false proves what the handler was given.
    bool loaded = true;
    tolvEvent<bool> onLoaded;
    onLoaded.Set(&owner, [&](bool ok) {
        ++calls;
        loaded = ok;
    });
    // The server has no reply set for this path. The handler must be called all the same, with
    // false, so that a caller waiting for the load is not left hanging.
    tolvBodData::setupBodDataMap(http.Url(QStringLiteral("/missing.txt")), onLoaded);
    ASSERT_TRUE(WaitUntil([&] { return calls == 1; }));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(log.Count(QStringLiteral("Error: Cannot get BodData file ")), 1);
}

TEST_F(BodData, UnreachableServerShowsTheMessage)
{
    // A port that nobody listens on, held so that nobody else takes it.
    testsupport::HeldPort held;
    const quint16 port = held.Port();
    ASSERT_NE(port, 0);
    QStringList shown;
    // The responder stands in for the user: it records the text and answers mrOk. It has to be in
    // place before the set-up, because the failure is reported while the test waits.
    platform::ScopedMessageResponder responder([&](platform::MessageRequest &r) {
        shown << r.text;
        return int(platform::mrOk);
    });
    // The event passed here has no handler, so the message is what tells the test of the failure.
    tolvBodData::setupBodDataMap(QStringLiteral("http://127.0.0.1:%1/bod.txt").arg(port), tolvEvent<bool>());
    ASSERT_TRUE(WaitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringList{"BOD data loading failed. Please restart."});
}

// Set up without an address, the data comes from HandleSaveBodData, and the entry is there as soon
// as that call returns, with no server and no waiting.
TEST_F(BodData, PagesHandedOverWithoutAnAddress)
{
    tolvBodData::setupBodDataMap(tolvEvent<bool>());
    ASSERT_NE(tolvBodDataHttp::Instance(), nullptr);
    tolvBodDataHttp::Instance()->HandleSaveBodData(QStringLiteral("X|0005|22|2|\n"));
    ASSERT_NE(tolvBodData::BodDataOf(QStringLiteral("0005")), nullptr);
    // The static data fills attribute 22 only where an image left it empty.
    TsubItem item;
    item.SetKey(QStringLiteral("0005"));
    item.processCommand("image|0005|31|1|");
    // The image brought only 31, so 22 is still empty and takes the static 2. After the next image
    // sets 22 to 7, the same call must leave the 7 alone.
    item.processBodData(nullptr);
    EXPECT_EQ(item.getValue(22), QStringLiteral("2"));
    item.processCommand("image|0005|22|7|");
    item.processBodData(nullptr);
    EXPECT_EQ(item.getValue(22), QStringLiteral("7"));
}

} // namespace

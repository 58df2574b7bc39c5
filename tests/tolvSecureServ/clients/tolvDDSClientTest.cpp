// The data-distribution subscriber against the fake line server.
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tolvSecureServ/tolvDDSClient.h"

#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

struct Received {
    TDDSResponseType type;
    QString text;
    void *custom;
};

class DDSClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client = std::make_unique<tolvDDSClient>(nullptr, QStringLiteral("P"), server.Port(),
                                                 QStringLiteral("127.0.0.1"));
        client->Connect();
        ASSERT_TRUE(server.WaitForConnection());
        ASSERT_TRUE(WaitUntil([&] { return client->CheckConnection(); }));
        name = "P" + client->InstanceId().toLatin1();
    }
    TDDSMsgHandler Recorder(std::vector<Received> &into)
    {
        return [&into](TDDSResponseType t, const TTOLVMessage &m, void *c) { into.push_back({t, m.AsString(), c}); };
    }
    // The server's name of a key's subscription.
    QByteArray Sub(const char *key, const char *tail = "") { return name + "_#" + key + "#" + tail; }

    LineServer server;
    std::unique_ptr<tolvDDSClient> client;
    QByteArray name;
    int a = 0, b = 0, c = 0;
};

} // namespace

TEST_F(DDSClientTest, SubscribeLinesByMode)
{
    EXPECT_LT(client->InstanceId().toInt(), 10000);
    std::vector<Received> r;
    client->SubscribeSymbol(QStringLiteral("0001"), {ddsImageMode, ddsUpdateMode}, &a, Recorder(r));
    client->SubscribeSymbol(QStringLiteral("0002"), {ddsImageMode}, &a, Recorder(r));
    client->SubscribeSymbol(QStringLiteral("0003"), {ddsUpdateMode}, &a, Recorder(r));
    client->SubscribeList(QStringLiteral("HSI"), {ddsImageMode, ddsUpdateMode}, &a, Recorder(r));
    client->SubscribeSymbol(QStringLiteral("G"), {ddsImageMode, ddsUpdateMode, ddsGroupMode}, &a, Recorder(r));
    client->SubscribeSymbol(QStringLiteral("NONE"), {}, &a, Recorder(r));
    client->Verify(QStringLiteral("amy"), QStringLiteral("S1"));
    ASSERT_TRUE(server.WaitForLineCount(6));
    EXPECT_EQ(server.Lines(), (QList<QByteArray>{
                                  "open|" + Sub("0001") + "|0001|mode|both|",
                                  "open|" + Sub("0002") + "|0002|mode|image|",
                                  "open|" + Sub("0003") + "|0003|mode|update|",
                                  "list|" + Sub("HSI") + "|HSI|mode|both|",
                                  "open|" + Sub("G", "_GROUP") + "|G|mode|both|",
                                  "session|0|S1|13|amy|",
                              }));
}

TEST_F(DDSClientTest, ImagesUpdatesAndTheCacheReplayedToALaterSubscriber)
{
    std::vector<Received> first, second, once;
    client->SubscribeSymbol(QStringLiteral("0005"), {ddsImageMode, ddsUpdateMode}, &a, Recorder(first));
    ASSERT_TRUE(server.WaitForLineCount(1));
    server.Send("image|" + Sub("0005") + "|22|2|73|0.01|");
    server.Send("update|" + Sub("0005") + "|73|0.02|31|9|");
    ASSERT_TRUE(WaitUntil([&] { return first.size() == 2; }));
    EXPECT_EQ(first[0].type, ddsImage);
    EXPECT_EQ(first[0].custom, &a);
    EXPECT_EQ(first[1].type, ddsUpdate);
    EXPECT_EQ(first[1].text, "update|" + Sub("0005") + "|73|0.02|31|9|");

    // Already streaming: no line to the server, the merged image at once.
    client->SubscribeSymbol(QStringLiteral("0005"), {ddsImageMode, ddsUpdateMode}, &b, Recorder(second));
    client->SubscribeSymbol(QStringLiteral("0005"), {ddsImageMode}, &c, Recorder(once));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].type, ddsImage);
    EXPECT_EQ(second[0].text, "image|" + Sub("0005") + "|22|2|73|0.02|31|9|");
    EXPECT_EQ(second[0].custom, &b);
    ASSERT_EQ(once.size(), 1u);

    // Updates reach only update subscribers; one-time image requests are done.
    server.Send("update|" + Sub("0005") + "|73|0.03|");
    ASSERT_TRUE(WaitUntil([&] { return second.size() == 2; }));
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(once.size(), 1u);
    EXPECT_EQ(client->Subscription(QStringLiteral("0005"))->Records.size(), 2u);
    server.Send("error|" + Sub("0005") + "|39|4|25|gone|");
    ASSERT_TRUE(WaitUntil([&] { return second.size() == 3; }));
    EXPECT_EQ(second[2].type, ddsError);
    server.Note(QStringLiteral("no more lines expected"));
    testsupport::Pump(50);
    EXPECT_EQ(server.LineCount(), 1) << server.Transcript().toStdString();
}

TEST_F(DDSClientTest, ListRowsAreCachedPerRow)
{
    std::vector<Received> first, later;
    client->SubscribeList(QStringLiteral("HSI"), {ddsImageMode, ddsUpdateMode}, &a, Recorder(first));
    ASSERT_TRUE(server.WaitForLineCount(1));
    server.Send("image|" + Sub("HSI", "_2") + "|1|B|");
    server.Send("image|" + Sub("HSI", "_1") + "|1|A|");
    server.Send("update|" + Sub("HSI", "_1") + "|2|x|");
    ASSERT_TRUE(WaitUntil([&] { return first.size() == 3; }));
    client->SubscribeList(QStringLiteral("HSI"), {ddsImageMode, ddsUpdateMode}, &b, Recorder(later));
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].text, "image|" + Sub("HSI", "_1") + "|1|A|2|x|");
    EXPECT_EQ(later[1].text, "image|" + Sub("HSI", "_2") + "|1|B|");
}

TEST_F(DDSClientTest, GroupPagesAskForTheNextPage)
{
    std::vector<Received> r;
    client->SubscribeSymbol(QStringLiteral("G"), {ddsImageMode, ddsUpdateMode, ddsGroupMode}, &a, Recorder(r));
    ASSERT_TRUE(server.WaitForLineCount(1));
    server.Send("image|" + Sub("G", "_GROUP") + "|1|x|1420| PAGE2 |");
    ASSERT_TRUE(server.WaitForLineCount(2));
    EXPECT_EQ(server.Lines()[1], QByteArray("open|PAGE2|G|mode|both|"));
    server.Send("image|" + Sub("G", "_GROUP") + "|1|y|1420||");
    ASSERT_TRUE(WaitUntil([&] { return r.size() == 2; }));
    testsupport::Pump(50);
    EXPECT_EQ(server.LineCount(), 2);
}

TEST_F(DDSClientTest, UnsubscribeClosesWhenTheLastSubscriberGoes)
{
    std::vector<Received> r;
    client->SubscribeSymbol(QStringLiteral("0005"), {ddsImageMode, ddsUpdateMode}, &a, Recorder(r));
    client->SubscribeSymbol(QStringLiteral("0005"), {ddsUpdateMode}, &b, Recorder(r));
    client->SubscribeSymbol(QStringLiteral("0006"), {ddsImageMode, ddsUpdateMode}, &b, Recorder(r));
    ASSERT_TRUE(server.WaitForLineCount(2));
    client->Unsubscribe(QStringLiteral("0005"), &a);
    client->UnsubscribeAll(&b);
    ASSERT_TRUE(server.WaitForLineCount(4));
    EXPECT_EQ(server.Lines()[2], "close|" + Sub("0005") + "|");
    EXPECT_EQ(server.Lines()[3], "close|" + Sub("0006") + "|");
    EXPECT_TRUE(client->Subscription(QStringLiteral("0005"))->Closed);
    // A closed key is asked for again by the next subscriber.
    client->SubscribeSymbol(QStringLiteral("0005"), {ddsImageMode, ddsUpdateMode}, &c, Recorder(r));
    ASSERT_TRUE(server.WaitForLineCount(5));
    EXPECT_EQ(server.Lines()[4], "open|" + Sub("0005") + "|0005|mode|both|");
    // A line for a closed key without subscribers drops the key.
    server.Send("close|" + Sub("0006") + "|");
    ASSERT_TRUE(WaitUntil([&] { return client->Subscription(QStringLiteral("0006")) == nullptr; }));
}

TEST_F(DDSClientTest, AHandlerMayUnsubscribeOthersDuringADispatch)
{
    std::vector<Received> r;
    client->SubscribeSymbol(QStringLiteral("0005"), {ddsImageMode, ddsUpdateMode}, &a,
                            [&](TDDSResponseType, const TTOLVMessage &, void *) {
                                client->Unsubscribe(QStringLiteral("0005"), &b);
                            });
    client->SubscribeSymbol(QStringLiteral("0005"), {ddsImageMode, ddsUpdateMode}, &b, Recorder(r));
    ASSERT_TRUE(server.WaitForLineCount(1));
    server.Send("image|" + Sub("0005") + "|1|x|");
    testsupport::Pump(100);
    EXPECT_TRUE(r.empty());
    // And one may destroy the client.
    client->SubscribeSymbol(QStringLiteral("0007"), {ddsImageMode, ddsUpdateMode}, &c,
                            [&](TDDSResponseType, const TTOLVMessage &, void *) { client.reset(); });
    server.Send("image|" + Sub("0007") + "|1|x|");
    ASSERT_TRUE(WaitUntil([&] { return client == nullptr; }));
}

TEST_F(DDSClientTest, SystemLinesReachTheVerifyEvents)
{
    std::vector<std::pair<TDDSResponseType, int>> seen, seenEx;
    client->OnVerify.Set(this, [&](TDDSResponseType t, int code) { seen.emplace_back(t, code); });
    client->OnVerifyEx.Set(this, [&](tolvDDSClient *, TDDSResponseType t, int code) { seenEx.emplace_back(t, code); });
    server.Send("verified|system|");
    server.Send("error|system|39|21|");
    server.Send("error|system|39|bad|"); // logged by the line transport, reaches nobody
    server.Send("verified|system|");
    ASSERT_TRUE(WaitUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (std::vector<std::pair<TDDSResponseType, int>>{{ddsVerified, 0}, {ddsError, 21}, {ddsVerified, 0}}));
    EXPECT_EQ(seenEx, seen);
}

TEST_F(DDSClientTest, LosingTheConnectionForgetsSubscriptionsBeforeTellingTheUser)
{
    std::vector<Received> r;
    client->SubscribeSymbol(QStringLiteral("0005"), {ddsImageMode, ddsUpdateMode}, &a, Recorder(r));
    int countAtLoss = -1;
    tolvConnectEvent user;
    user.Set(this, [&](QObject *, bool connected) {
        if (!connected)
            countAtLoss = client->SubscriptionCount();
    });
    client->AssignConnectEvent(user);
    ASSERT_TRUE(server.WaitForLineCount(1));
    server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return countAtLoss >= 0; }));
    EXPECT_EQ(countAtLoss, 0);
}

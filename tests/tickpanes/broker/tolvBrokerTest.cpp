#include "tickpanes/tolvBroker.h"
#include "platform/CodePage.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LocalHttpServer.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvNestedWait.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

using testsupport::LocalHttpServer;

// A page that is held back for a while, to keep a download running.
LocalHttpServer::Reply Slow(const QByteArray &body, int delayMs)
{
    LocalHttpServer::Reply r;
    r.body = body;
    r.delayMs = delayMs;
    return r;
}

QStringList g_log;
void Sink(const QString &line, tolvLogLevel) { g_log << line; }

class Broker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(http.Listen());
        tolvBroker::setupBrokerMap();
        ClearBrokerMap();
        BrokerCodePage = 0;
        platform::SetSystemCodePage(0);
        g_log.clear();
        tolvLogSetSink(&Sink);
    }
    void TearDown() override
    {
        tolvLogSetSink(nullptr);
        tolvBroker::setupBrokerMap();
        SetBrokerOnLoaded(nullptr, nullptr);
        BrokerEventTimeOut = 0;
        BrokerCodePage = 0;
    }
    bool LoadAndWait(const QString &url)
    {
        tolvBroker::setupBrokerMap(url, 0);
        return testsupport::WaitUntil([] { return BrokerLoadEventIsSet(); });
    }
    static QString NameOf(const QString &number)
    {
        auto b = tolvBroker::brokerOf(number);
        return b ? b->name : QStringLiteral("<none>");
    }
    LocalHttpServer http;
};

} // namespace

TEST(BrokerKey, Rule)
{
    const std::pair<int, const char *> cases[] = {
        {1234, "1230"}, {1239, "1230"}, {9012, "9012"}, {8999, "8990"}, {7, "0000"}, {56, "0050"}, {0, "0000"}};
    for (const auto &[n, key] : cases)
        EXPECT_EQ(BrokerKeyOf(n), key) << n;
}

TEST_F(Broker, LoadsTheFileAndAnswersByKey)
{
    http.SetReply("/broker.txt", 200, "1230|Alpha Securities\r\n9012|Beta Ltd|extra\nbad line\n\n56|Gamma\n");
    int loaded = 0;
    tolvBrokerHttp *sender = nullptr;
    SetBrokerOnLoaded(nullptr, [&](tolvBrokerHttp *s) {
        ++loaded;
        sender = s;
    });
    ASSERT_TRUE(LoadAndWait(http.Url("/broker.txt")));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return loaded == 1; }));
    EXPECT_EQ(sender, brokerHttp());
    EXPECT_EQ(NameOf("1234"), "Alpha Securities");
    EXPECT_EQ(NameOf("1239"), "Alpha Securities");
    EXPECT_EQ(NameOf("9012"), "Beta Ltd");
    EXPECT_EQ(NameOf("57"), "Gamma");
    EXPECT_EQ(tolvBroker::brokerOf("1234")->number, "1230");
    EXPECT_EQ(NameOf("abc"), "<none>");
    EXPECT_EQ(NameOf("4444"), "<none>");
    EXPECT_EQ(brokerMap().size(), 3);
    EXPECT_TRUE(g_log.contains("Loading broker file " + http.Url("/broker.txt")));
    EXPECT_TRUE(g_log.contains("Processing broker file..."));
    EXPECT_TRUE(g_log.contains("Return Processing broker file..."));
}

TEST_F(Broker, SameNameSharesOneBrokerAndRenameKeepsTheOthers)
{
    http.SetReply("/a", 200, "1230|Alpha Securities\n1240|Alpha Securities\n1250|Solo\n");
    ASSERT_TRUE(LoadAndWait(http.Url("/a")));
    ASSERT_TRUE(testsupport::WaitUntil([] { return brokerMap().size() == 3; }));
    EXPECT_EQ(brokerMap().value("1230").get(), brokerMap().value("1240").get());

    // A second load renames one key of the shared record, renames an
    // unshared broker in place, adds a key and removes nothing.
    auto solo = tolvBroker::brokerOf("1250");
    http.SetReply("/b", 200, "1240|Alpha Renamed\n1250|Solo Two\n1260|New One\n");
    ASSERT_TRUE(LoadAndWait(http.Url("/b")));
    ASSERT_TRUE(testsupport::WaitUntil([] { return brokerMap().size() == 4; }));
    EXPECT_EQ(NameOf("1230"), "Alpha Securities");
    EXPECT_EQ(NameOf("1240"), "Alpha Renamed");
    EXPECT_EQ(NameOf("1250"), "Solo Two");
    EXPECT_EQ(solo->name, "Solo Two");
    EXPECT_EQ(NameOf("1260"), "New One");
}

TEST_F(Broker, NotANumberCountsAsZero)
{
    http.SetReply("/z", 200, "xx|Zero Broker\n");
    ASSERT_TRUE(LoadAndWait(http.Url("/z")));
    ASSERT_TRUE(testsupport::WaitUntil([] { return brokerMap().size() == 1; }));
    EXPECT_EQ(NameOf("3"), "Zero Broker");
}

TEST_F(Broker, CodePagesOfTheFile)
{
    const QString big5Name = QString::fromUtf8("寶來證券");
    const QString gbName = QString::fromUtf8("国泰君安");
    struct Case {
        int codePage;
        QString name;
    };
    const Case cases[] = {{0, QString::fromUtf8("Société Générale")}, {950, big5Name}, {936, gbName}};
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePage);
        BrokerCodePage = c.codePage;
        const QString path = "/cp" + QString::number(c.codePage);
        const QString number = QString::number(2000 + 10 * i++);
        http.SetReply(path, 200, platform::FromUnicode(number + "|" + c.name + "\r\n", c.codePage == 0 ? 1252 : c.codePage));
        ASSERT_TRUE(LoadAndWait(http.Url(path)));
        ASSERT_TRUE(testsupport::WaitUntil([&] { return tolvBroker::brokerOf(number) != nullptr; }));
        EXPECT_EQ(NameOf(number), c.name);
    }
}

TEST_F(Broker, Big5TrailByteThatLooksLikeTheSeparator)
{
    // 0xA4 0x7C is a Big5 character whose second byte is "|".
    const QByteArray body = QByteArray("3330|A") + "\xA4\x7C" + "B|tail\n";
    const QString name = "A" + platform::ToUnicode(QByteArray("\xA4\x7C"), 950) + "B";
    ASSERT_EQ(name.size(), 3);
    BrokerCodePage = 950;
    http.SetReply("/t", 200, body);
    ASSERT_TRUE(LoadAndWait(http.Url("/t")));
    ASSERT_TRUE(testsupport::WaitUntil([] { return brokerMap().size() == 1; }));
    EXPECT_EQ(NameOf("3330"), name);
}

TEST_F(Broker, FailedDownloadKeepsTheMap)
{
    http.SetReply("/ok", 200, "1230|Alpha\n");
    ASSERT_TRUE(LoadAndWait(http.Url("/ok")));
    ASSERT_TRUE(testsupport::WaitUntil([] { return brokerMap().size() == 1; }));
    int loaded = 0;
    SetBrokerOnLoaded(nullptr, [&](tolvBrokerHttp *) { ++loaded; });
    ASSERT_TRUE(LoadAndWait(http.Url("/missing")));
    testsupport::Pump(50);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(NameOf("1230"), "Alpha");
}

TEST_F(Broker, DuringADownloadWithoutTimeOutAnswersAtOnce)
{
    http.SetReply("/slow", Slow("1230|Alpha\n", 400));
    tolvBroker::setupBrokerMap(http.Url("/slow"), 0);
    EXPECT_FALSE(BrokerLoadEventIsSet());
    EXPECT_EQ(tolvBroker::brokerOf("1230"), nullptr);
    ASSERT_TRUE(testsupport::WaitUntil([] { return BrokerLoadEventIsSet(); }));
    EXPECT_EQ(NameOf("1230"), "Alpha");
}

TEST_F(Broker, WaitsForARunningDownloadUpToTheTimeOut)
{
    http.SetReply("/slow", Slow("1230|Alpha\n", 100));
    tolvBroker::setupBrokerMap(http.Url("/slow"), 5000);
    // The download runs on this thread's loop while brokerOf waits.
    EXPECT_EQ(NameOf("1230"), "Alpha");

    http.SetReply("/slower", Slow("1240|Beta\n", 3000));
    tolvBroker::setupBrokerMap(http.Url("/slower"), 50);
    EXPECT_EQ(tolvBroker::brokerOf("1240"), nullptr); // timed out
    EXPECT_FALSE(BrokerLoadEventIsSet());
}

TEST_F(Broker, LoaderFreedByAHandlerInsideTheWait)
{
    // A timer inside brokerOf's wait replaces the loader: the wait ends at
    // once and nothing of the freed loader is used.
    http.SetReply("/slow", Slow("1230|Alpha\n", 3000));
    tolvBroker::setupBrokerMap(http.Url("/slow"), 5000);
    int depthInside = -1;
    QTimer::singleShot(30, [&] {
        depthInside = tolvNestedWait::Depth();
        tolvBroker::setupBrokerMap();
    });
    EXPECT_EQ(tolvBroker::brokerOf("1230"), nullptr);
    EXPECT_EQ(depthInside, 1);
    EXPECT_TRUE(BrokerLoadEventIsSet());

    // The loaded event, run inside the wait, frees the loader it came from
    // and starts another download: brokerOf does not wait for that one.
    http.SetReply("/a", Slow("1240|Beta\n", 50));
    http.SetReply("/b", Slow("1250|Gamma\n", 3000));
    SetBrokerOnLoaded(nullptr, [&](tolvBrokerHttp *) {
        if (!brokerMap().contains("1250"))
            tolvBroker::setupBrokerMap(http.Url("/b"), 5000);
    });
    tolvBroker::setupBrokerMap(http.Url("/a"), 5000);
    EXPECT_EQ(tolvBroker::brokerOf("1240"), nullptr);
    EXPECT_FALSE(BrokerLoadEventIsSet());
    EXPECT_EQ(brokerMap().value("1240") ? brokerMap().value("1240")->name : QString(), "Beta");
}

TEST_F(Broker, ReplacingTheLoaderDuringADownload)
{
    int loaded = 0;
    SetBrokerOnLoaded(nullptr, [&](tolvBrokerHttp *) { ++loaded; });
    http.SetReply("/first", Slow("1230|First\n", 200));
    http.SetReply("/second", 200, "1240|Second\n");
    tolvBroker::setupBrokerMap(http.Url("/first"), 0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return http.RequestCount() == 1; }));
    tolvBroker::setupBrokerMap(http.Url("/second"), 0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return loaded == 1; }));
    testsupport::Pump(400); // the first body arrives at a freed loader's socket
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(NameOf("1230"), "<none>");
    EXPECT_EQ(NameOf("1240"), "Second");

    // Replacing it by one without url while loading stops the download.
    http.SetReply("/third", Slow("1250|Third\n", 200));
    tolvBroker::setupBrokerMap(http.Url("/third"), 0);
    tolvBroker::setupBrokerMap();
    EXPECT_TRUE(BrokerLoadEventIsSet());
    testsupport::Pump(400);
    EXPECT_EQ(NameOf("1250"), "<none>");
}

TEST_F(Broker, TheLoadedEventMayReplaceTheLoader)
{
    http.SetReply("/a", 200, "1230|Alpha\n");
    http.SetReply("/b", 200, "1240|Beta\n");
    int loaded = 0;
    SetBrokerOnLoaded(nullptr, [&](tolvBrokerHttp *) {
        if (++loaded == 1)
            tolvBroker::setupBrokerMap(http.Url("/b"), 0);
    });
    tolvBroker::setupBrokerMap(http.Url("/a"), 0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return loaded == 2; }));
    EXPECT_EQ(NameOf("1240"), "Beta");
}

TEST_F(Broker, ADestroyedOwnerIsNotCalled)
{
    http.SetReply("/a", 200, "1230|Alpha\n");
    int loaded = 0;
    auto *owner = new QObject;
    SetBrokerOnLoaded(owner, [&](tolvBrokerHttp *) { ++loaded; });
    delete owner;
    ASSERT_TRUE(LoadAndWait(http.Url("/a")));
    ASSERT_TRUE(testsupport::WaitUntil([] { return brokerMap().size() == 1; }));
    EXPECT_EQ(loaded, 0);
}

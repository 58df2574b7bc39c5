#include "tickpanes/tolvBroker.h"
#include "platform/CodePage.h"
#include "tests/support/EventLoop.h"
#include "tolvlib/tolvLog.h"

#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Serves fixed bodies on 127.0.0.1; a body can be held back for a while to
// keep a download running.
class HttpFake : public QObject
{
public:
    struct Page {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
    };

    HttpFake()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { OnData(s); });
        });
    }
    QString Url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    void Set(const QString &path, Page page) { m_pages[path] = std::move(page); }
    int requests = 0;

private:
    void OnData(QTcpSocket *s)
    {
        QByteArray &buf = m_buffers[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n"))
            return;
        ++requests;
        const QList<QByteArray> first = buf.left(buf.indexOf("\r\n")).split(' ');
        const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
        const Page page = m_pages.value(path, Page{404, "not found", 0});
        QPointer<QTcpSocket> sock(s);
        QTimer::singleShot(page.delayMs, this, [sock, page] {
            if (!sock)
                return;
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(page.status) + (page.status == 200 ? " OK" : " Error")
                               + "\r\nContent-Length: " + QByteArray::number(page.body.size())
                               + "\r\nConnection: close\r\n\r\n" + page.body;
            sock->write(reply);
            sock->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QMap<QString, Page> m_pages;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

QStringList g_log;
void Sink(const QString &line, tolvLogLevel) { g_log << line; }

class Broker : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
    HttpFake http;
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
    http.Set("/broker.txt", {200, "1230|Alpha Securities\r\n9012|Beta Ltd|extra\nbad line\n\n56|Gamma\n", 0});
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
    http.Set("/a", {200, "1230|Alpha Securities\n1240|Alpha Securities\n1250|Solo\n", 0});
    ASSERT_TRUE(LoadAndWait(http.Url("/a")));
    ASSERT_TRUE(testsupport::WaitUntil([] { return brokerMap().size() == 3; }));
    EXPECT_EQ(brokerMap().value("1230").get(), brokerMap().value("1240").get());

    // A second load renames one key of the shared record, renames an
    // unshared broker in place, adds a key and removes nothing.
    auto solo = tolvBroker::brokerOf("1250");
    http.Set("/b", {200, "1240|Alpha Renamed\n1250|Solo Two\n1260|New One\n", 0});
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
    http.Set("/z", {200, "xx|Zero Broker\n", 0});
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
        http.Set(path, {200, platform::FromUnicode(number + "|" + c.name + "\r\n", c.codePage == 0 ? 1252 : c.codePage), 0});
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
    http.Set("/t", {200, body, 0});
    ASSERT_TRUE(LoadAndWait(http.Url("/t")));
    ASSERT_TRUE(testsupport::WaitUntil([] { return brokerMap().size() == 1; }));
    EXPECT_EQ(NameOf("3330"), name);
}

TEST_F(Broker, FailedDownloadKeepsTheMap)
{
    http.Set("/ok", {200, "1230|Alpha\n", 0});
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
    http.Set("/slow", {200, "1230|Alpha\n", 400});
    tolvBroker::setupBrokerMap(http.Url("/slow"), 0);
    EXPECT_FALSE(BrokerLoadEventIsSet());
    EXPECT_EQ(tolvBroker::brokerOf("1230"), nullptr);
    ASSERT_TRUE(testsupport::WaitUntil([] { return BrokerLoadEventIsSet(); }));
    EXPECT_EQ(NameOf("1230"), "Alpha");
}

TEST_F(Broker, WaitsForARunningDownloadUpToTheTimeOut)
{
    http.Set("/slow", {200, "1230|Alpha\n", 100});
    tolvBroker::setupBrokerMap(http.Url("/slow"), 5000);
    // The download runs on this thread's loop while brokerOf waits.
    EXPECT_EQ(NameOf("1230"), "Alpha");

    http.Set("/slower", {200, "1240|Beta\n", 3000});
    tolvBroker::setupBrokerMap(http.Url("/slower"), 50);
    EXPECT_EQ(tolvBroker::brokerOf("1240"), nullptr); // timed out
    EXPECT_FALSE(BrokerLoadEventIsSet());
}

TEST_F(Broker, ReplacingTheLoaderDuringADownload)
{
    int loaded = 0;
    SetBrokerOnLoaded(nullptr, [&](tolvBrokerHttp *) { ++loaded; });
    http.Set("/first", {200, "1230|First\n", 200});
    http.Set("/second", {200, "1240|Second\n", 0});
    tolvBroker::setupBrokerMap(http.Url("/first"), 0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return http.requests == 1; }));
    tolvBroker::setupBrokerMap(http.Url("/second"), 0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return loaded == 1; }));
    testsupport::Pump(400); // the first body arrives at a freed loader's socket
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(NameOf("1230"), "<none>");
    EXPECT_EQ(NameOf("1240"), "Second");

    // Replacing it by one without url while loading stops the download.
    http.Set("/third", {200, "1250|Third\n", 200});
    tolvBroker::setupBrokerMap(http.Url("/third"), 0);
    tolvBroker::setupBrokerMap();
    EXPECT_TRUE(BrokerLoadEventIsSet());
    testsupport::Pump(400);
    EXPECT_EQ(NameOf("1250"), "<none>");
}

TEST_F(Broker, TheLoadedEventMayReplaceTheLoader)
{
    http.Set("/a", {200, "1230|Alpha\n", 0});
    http.Set("/b", {200, "1240|Beta\n", 0});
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
    http.Set("/a", {200, "1230|Alpha\n", 0});
    int loaded = 0;
    auto *owner = new QObject;
    SetBrokerOnLoaded(owner, [&](tolvBrokerHttp *) { ++loaded; });
    delete owner;
    ASSERT_TRUE(LoadAndWait(http.Url("/a")));
    ASSERT_TRUE(testsupport::WaitUntil([] { return brokerMap().size() == 1; }));
    EXPECT_EQ(loaded, 0);
}

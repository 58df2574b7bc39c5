// The message bar against a local HTTP server: which address a language
// reads, plain text, failures that keep the old text, and overlapping
// downloads where the one asked for last decides.
#include "Source/App/TMessageBar.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using testsupport::WaitUntil;

namespace {

// Answers GET requests from a table of path → (status, body, delay in ms).
class TinyHttp : public QObject
{
public:
    struct Page {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
    };
    TinyHttp()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
            }
        });
    }
    QString Url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
    QMap<QByteArray, Page> pages;

private:
    void Serve(QTcpSocket *socket)
    {
        const QByteArray head = socket->readAll();
        if (!head.startsWith("GET "))
            return;
        const QByteArray path = head.mid(4, head.indexOf(' ', 4) - 4);
        const Page page = pages.value(path, Page{404, "missing", 0});
        const QByteArray reply = "HTTP/1.1 " + QByteArray::number(page.status) + " X\r\nContent-Length: "
                                 + QByteArray::number(page.body.size())
                                 + "\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + page.body;
        QTimer::singleShot(page.delayMs, socket, [socket, reply] {
            socket->write(reply);
            socket->disconnectFromHost();
        });
    }
    QTcpServer server;
};

class MessageBarTest : public ::testing::Test
{
protected:
    MessageBarTest() : label(new QLabel(&panel)), bar(&panel, label)
    {
        panel.resize(300, 20);
    }
    QWidget panel;
    QLabel *label;
    TMessageBar bar;
    TinyHttp http;
};

TEST_F(MessageBarTest, AddressOfLanguage)
{
    EXPECT_EQ(TMessageBar::UrlKeyOfLanguage(1), "MessageBarUrl_EN");
    EXPECT_EQ(TMessageBar::UrlKeyOfLanguage(2), "MessageBarUrl_CHT");
    EXPECT_EQ(TMessageBar::UrlKeyOfLanguage(3), "MessageBarUrl_CHS");
    EXPECT_EQ(TMessageBar::UrlKeyOfLanguage(0), "");
    EXPECT_EQ(TMessageBar::UrlKeyOfLanguage(4), "");
}

TEST_F(MessageBarTest, ShowsPlainTextAndKeepsItOnFailure)
{
    http.pages["/chs"] = {200, QByteArray("<b>x</b> \xE4\xBA\xA4\xE6\x98\x93"), 0};
    QElapsedTimer since;
    since.start();
    bar.Query(http.Url("/chs"));
    ASSERT_TRUE(WaitUntil([&] { return bar.Pending() == 0; }, 5000));
    EXPECT_EQ(bar.Text(), QStringLiteral("<b>x</b> 交易"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // New text starts at the right edge; the scroll may have taken a pixel
    // per 35 ms since then on a slow machine (a coarse timer may fire up to
    // 5% early).
    const int right = label->x() + label->width();
    EXPECT_LE(right, panel.width());
    EXPECT_GE(right, panel.width() - 2 - int(since.elapsed() / 33));

    testsupport::LogCapture log;
    bar.Query(http.Url("/gone"));
    ASSERT_TRUE(WaitUntil([&] { return bar.Pending() == 0; }, 5000));
    EXPECT_EQ(bar.Text(), QStringLiteral("<b>x</b> 交易"));
    EXPECT_TRUE(log.Contains("Cannot get message file for messageBar"));

    // Nothing but web addresses is fetched; an empty address fails the same.
    for (const char *url : {"", "file:///etc/passwd", "ftp://127.0.0.1/x"}) {
        log.Clear();
        bar.Query(QString::fromLatin1(url));
        EXPECT_EQ(bar.Pending(), 0) << url;
        EXPECT_TRUE(log.Contains("Cannot get message file for messageBar")) << url;
    }
    EXPECT_EQ(bar.Text(), QStringLiteral("<b>x</b> 交易"));
}

TEST_F(MessageBarTest, AnOlderAnswerArrivingLastChangesNothing)
{
    http.pages["/old"] = {200, "old text", 400};
    http.pages["/new"] = {200, "new text", 0};
    bar.Query(http.Url("/old"));
    bar.Query(http.Url("/new"));
    ASSERT_TRUE(WaitUntil([&] { return bar.Pending() == 0; }, 5000));
    EXPECT_EQ(bar.Text(), "new text");
}

TEST_F(MessageBarTest, ScrollsOnePixelAndRestartsAtTheRightEdge)
{
    EXPECT_EQ(bar.ScrollTimer().interval(), 35);
    bar.updateMessage("tick");
    const int start = label->x();
    ASSERT_GT(start, 2);
    bar.TimerBarTimer();
    EXPECT_EQ(label->x(), start - 1);
    for (int i = 0; i < start - 1; ++i)
        bar.TimerBarTimer();
    EXPECT_EQ(label->x(), 0);
    bar.TimerBarTimer();
    EXPECT_EQ(label->x(), start);
}

} // namespace

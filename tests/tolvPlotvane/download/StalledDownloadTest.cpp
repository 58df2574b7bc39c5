// A chart waiting for its history never holds the price feed: the plot for a
// symbol whose image just came runs from the event loop, so price lines for
// other symbols keep reaching their callbacks during the download; and a
// history server that stalls (or trickles) ends the download within its cap,
// as a time-out does, with the chart told "not found".
#include "tests/tolvPlotvane/download/DownloadRig.h"

#include "tests/support/EventLoop.h"
#include "tests/support/PriceFeed.h"
#include "tolvPlotvane/TChartHistoryDownload.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvLineDispatch.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace plotvanetest;

namespace {

// Answers every request with a 200 head announcing a long body, then either
// nothing more or one byte of it every trickleMs.
class StallingServer
{
public:
    explicit StallingServer(int trickleMs)
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this, trickleMs] {
            QTcpSocket *peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer, trickleMs] {
                if (peer->property("answered").toBool())
                    return;
                peer->setProperty("answered", true);
                peer->readAll();
                peer->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\nTICK");
                if (trickleMs <= 0)
                    return;
                auto *drip = new QTimer(peer);
                QObject::connect(drip, &QTimer::timeout, peer, [peer] { peer->write("|"); });
                drip->start(trickleMs);
            });
        });
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/hist").arg(server.serverPort()); }

    QTcpServer server;
};

class StalledDownload : public testsupport::PriceFeed
{
};

TEST_F(StalledDownload, PricesOfOtherSymbolsFlowWhileItWaitsAndItEndsWithinItsCapAsATimeOut)
{
    struct Case {
        const char *server;
        int trickleMs;
        const char *symbol; // one each: the feed keeps an image once it came
    };
    const Case cases[] = {
        {"headers, then silence", 0, "HSIZ4"},
        {"headers, then a byte now and then for ever", 50, "HSIU4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server);
        Rig rig;
        StallingServer history(c.trickleMs);
        rig.data->SetDataURL(history.Url());
        rig.data->SetSubMgr(mgr.get());

        // Prices of another symbol, counted as they reach their callback.
        int otherLines = 0;
        TsubItem *other = mgr->symbolOf(QStringLiteral("OTHER"));
        other->AddOnData(static_cast<const void *>(this), [&](TsubItem *) { ++otherLines; });
        int sent = 0;
        QTimer feed;
        QObject::connect(&feed, &QTimer::timeout, [&] { server.Send("update|OTHER|3|" + QByteArray::number(++sent) + "|"); });

        // The chart asks for the symbol before its image has come: the requirement waits for it.
        const QString symbol = QString::fromLatin1(c.symbol);
        const double day = Day(2014, 7, 30);
        rig.data->AddDataRequirement(symbol, ct5Min, 0, day, day + 0.99);
        ASSERT_EQ(rig.data->WaitingCount(), 1);

        int notFound = 0, plots = 0, linesAtStart = -1, linesAtEnd = -1;
        bool loaded = true, insideDispatch = false;
        qint64 took = -1;
        rig.data->OnRecordNotFound = [&](QObject *) { ++notFound; };
        rig.data->OnForcePlot = [&](QObject *) {
            ++plots;
            insideDispatch = tolvLineDispatch::Depth() > 0;
            rig.data->AddDataRequirement(symbol, ct5Min, 0, day, day + 0.99);
            linesAtStart = otherLines;
            QElapsedTimer t;
            t.start();
            loaded = rig.data->LoadData();
            took = t.elapsed();
            linesAtEnd = otherLines;
        };
        feed.start(20);
        server.Send("image|" + symbol.toLatin1() + "|3|1.5|1504|1|");
        ASSERT_TRUE(testsupport::WaitUntil([&] { return took >= 0; }, 20000));
        feed.stop();

        EXPECT_EQ(plots, 1);
        EXPECT_FALSE(insideDispatch);
        // Lines kept coming while the chart waited for its history.
        EXPECT_GT(linesAtEnd - linesAtStart, 5);
        // The time-out's outcome, within the cap (and a margin for a busy machine).
        EXPECT_FALSE(loaded);
        EXPECT_EQ(notFound, 1);
        EXPECT_EQ(rig.data->LoadedCount(), 0);
        EXPECT_LE(took, qint64(rig.data->Timeout) * TChartHistoryDownload::CapTimeouts + 3000);
        EXPECT_EQ(rig.Log(), QStringList({"Load data from Url Timeout:" + history.Url()}));
        other->DeleteAllOnData(this);
    }
}

} // namespace

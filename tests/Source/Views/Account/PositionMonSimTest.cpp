// The position monitor against the simulated trading server and price feed:
// the account's positions come as "ACCTPOS_" images after the monitor has
// printed, their prices after that; the monitor ends printing them once
// more, with the prices.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TRv7PositionMonFrm.h"
#include "tests/Source/Views/Account/PositionMonProbe.h"
#include "tests/Source/WorkModes/positions/PositionSite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimPosCallBook.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::WaitUntil;

// A price feed over loopback answering each open with the book's item.
struct Feed {
    brokersim::SimPosCallBook book;
    testsupport::LineServer server;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> manager;

    // The answer handler is in place before the client connects, so not even the first request
    // goes unanswered. Returns false when the connection does not come up in time.
    bool Start()
    {
        book.Items = {{"00700", "20|SEHK|21|TENCENT|23|HKD|504|100|1|380|2|380.2|"},
                      {"HSIZ6", "20|HKFE|21|HSI DEC6|23|HKD|504|50|1|20000|2|20010|"},
                      {"GCZ6", "20|COMEX|21|GOLD DEC6|23|USD|504|100|1|2040|2|2041|"}};
        server.OnClientLine = [this](const QByteArray &line) {
            QList<QByteArray> replies;
            if (book.AnswerItem(line, replies))
                for (const QByteArray &reply : replies)
                    server.Send(reply);
        };
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
        manager = std::make_unique<TsubMgr>(client.get());
        client->Connect();
        return server.WaitForConnection() && WaitUntil([&] { return client->GetIsConnected(); });
    }
    ~Feed()
    {
        // The handler captures this feed, so it goes first. The manager was built on the client's
        // bare pointer and therefore goes before the client.
        server.OnClientLine = nullptr;
        manager.reset();
        client.reset();
    }
};

struct Setting {
    // Holds a "Preference" entry for the life of the object. The destructor stores an empty text,
    // not the value that was there before.
    Setting(const char *key, const char *value) : key(key)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", key, value);
    }
    ~Setting() { TUserConfigMgr::GetInstance()->StoreIniValue("Preference", key, ""); }
    QString key;
};

QString Cell(const TRv7PositionMonFrm &frame, const QString &key, const QString &keyword)
{
    for (int i = 0; i < frame.DataRowCount(); ++i)
        if (frame.RowKey(i) == key)
            return frame.CellText(i, keyword);
    // A text no cell shows, so a missing row is not mistaken for an empty cell.
    return QStringLiteral("<no row>");
}

} // namespace

TEST(PositionMonSim, PositionsAndPricesAfterTheFirstPrintEndInOneReprint)
{
    // Declared first, so the setting outlives everything the test builds after it.
    Setting split("NonNetOffMarket", "HKFE");
    positiontest::PositionSite site;
    ASSERT_TRUE(site.Start());
    site.Build();
    site.portfolios->setTimerInterval(100);
    site.AddAccount("ACC1", "DEMO");
    Feed feed;
    ASSERT_TRUE(feed.Start());

    TRv7PositionMonFrm prototype;
    std::unique_ptr<TRv7PositionMonFrm> frame(static_cast<TRv7PositionMonFrm *>(prototype.Clone()));
    frame->show();
    // Prints at once, before any position was asked for. That print is the baseline for the count
    // below.
    frame->SetAccount("ACC1");
    EXPECT_EQ(frame->DataRowCount(), 0) << "nothing has come yet";
    const int first = TPositionMonProbe::PrintCount(*frame);

    site.portfolios->SubscribePosition("ACC1");
    // Only HKFE is split, so 00700 and GCZ6 take one row each and HSIZ6 takes two. No item carries
    // attribute 142, so the symbols' texts decide the order.
    ASSERT_TRUE(WaitUntil([&] { return frame->DataRowCount() == 4; }, 5000));
    EXPECT_EQ((QStringList{frame->RowKey(0), frame->RowKey(1), frame->RowKey(2), frame->RowKey(3)}),
              (QStringList{"00700_N", "GCZ6_N", "HSIZ6_L", "HSIZ6_S"}));
    // Both conditions are needed: the last price empties the waiting list at once, but the print
    // it causes is still held to the tick.
    ASSERT_TRUE(WaitUntil([&] { return frame->WaitingItemCount() == 0 && !TPositionMonProbe::PrintPending(*frame); }, 5000));
    const int settled = TPositionMonProbe::PrintCount(*frame);
    testsupport::Pump(1500);
    EXPECT_EQ(TPositionMonProbe::PrintCount(*frame), settled) << "nothing more to print";
    EXPECT_LE(settled - first, 2) << "the positions once, their prices once more";
    // A long side is valued at the bid and a short side at the ask, the prices at which each could
    // be closed.
    EXPECT_EQ(Cell(*frame, "HSIZ6_L", "P/L"), "7,500.00 HKD"); // (20000 - 19950) x 3 x 50
    EXPECT_EQ(Cell(*frame, "HSIZ6_S", "P/L"), "9,000.00 HKD"); // (20100 - 20010) x 2 x 50
    EXPECT_EQ(Cell(*frame, "HSIZ6_S", "Qty"), "2");
    EXPECT_EQ(Cell(*frame, "00700_N", "Name"), "TENCENT");
    // The monitor goes while the feed and the site it listens to still exist.
    frame.reset();
}

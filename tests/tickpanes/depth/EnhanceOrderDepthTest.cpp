// The full order depth pane against a real subscription manager fed over
// loopback, drawn offscreen.
#include <QFontMetrics>
#include "tests/support/LogCapture.h"
#include "tests/support/PriceFeed.h"

#include "platform/Colors.h"
#include "tickpanes/TEnhanceOrderDepthFr.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tolvlib/TsubItem.h"

#include <QTest>

using testsupport::Pump;

namespace {

QColor EnhanceOrderDepthQc(platform::TColor c) { return platform::ToQColor(c); }

class FullDepth : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        pane = std::make_unique<TEnhanceOrderDepthFr>();
        pane->resize(900, 300);
        pane->show();
    }
    void TearDown() override
    {
        pane.reset();
        EnhanceSubMgr = nullptr;
        PriceFeed::TearDown();
    }
    void Follow(const QString &symbol, int precision = -1)
    {
        mgr->symbolOf(symbol)->AddOnData(&listener, [](TsubItem *) {});
        ASSERT_TRUE(Opened(symbol));
        Send(symbol, ("image|" + symbol + "|31|100|").toUtf8(), 31, "100");
        pane->IniPrecision = precision;
        pane->setSymbol(symbol);
        ASSERT_TRUE(Opened("ORDERDEPTH_HKFE_" + symbol));
    }
    void Orders(const QByteArray &bid, const QByteArray &ask)
    {
        const QByteArray key = "ORDERDEPTH_HKFE_HSIZ6";
        ++serial;
        Send(key, "image|" + key + "|416|" + bid + "|417|" + ask + "|5|" + QByteArray::number(serial) + "|", 5,
             QString::number(serial));
    }
    // The text of the column of that id in a grid row.
    QString cell(int id, int row) { return pane->grid()->cells(pane->gridColumnOf(id), row); }
    QColor background(int id, int row) { return pane->grid()->cellColor(pane->gridColumnOf(id), row); }

    int serial = 0;
    QObject listener;
    std::unique_ptr<TEnhanceOrderDepthFr> pane;
};

TEST_F(FullDepth, ModesOfOneBook)
{
    Follow("HSIZ6");
    Orders("1:2:100,2:3:100,3:60:100,4:10:99", "");
    EXPECT_EQ(pane->windowTitle(), "HSIZ6 Order Depth");
    ASSERT_EQ(pane->grid()->colCount(), 5);
    EXPECT_EQ(pane->grid()->rowCount(), 3);
    EXPECT_EQ(cell(edBidQty, 1), "65");
    EXPECT_EQ(cell(edBidQty, 2), "10");
    EXPECT_EQ(cell(edBidPrice, 2), "99");
    EXPECT_EQ(pane->grid()->cells(0, 0), "Qty");
    EXPECT_EQ(pane->grid()->colWidth(2), 0);

    pane->setColList(2);
    ASSERT_EQ(pane->grid()->colCount(), 11);
    EXPECT_EQ(pane->grid()->cells(0, 0), ">50");
    EXPECT_EQ(cell(edBidQty, 1), "65(3)");
    EXPECT_EQ(cell(edBidSmall, 1), "5(2)");
    EXPECT_EQ(cell(edBidLarge, 1), "60(1)");
    EXPECT_EQ(cell(edBidMid, 2), "10(1)");
    const QColor highlight = EnhanceOrderDepthQc(pane->HighlightColor);
    EXPECT_EQ(background(edBidSmall, 1), highlight);
    EXPECT_NE(background(edBidLarge, 1), highlight);
    EXPECT_NE(background(edBidMid, 2), highlight);
}

TEST_F(FullDepth, RunningSumAndAverage)
{
    Follow("HSIZ6", 0);
    pane->setColList(3);
    Orders("1:10:100,2:30:99", "3:5:101");
    EXPECT_EQ(cell(edBidSum, 2), "40");
    EXPECT_EQ(cell(edBidAvg, 2).trimmed(), "99");
    EXPECT_EQ(cell(edAskSum, 1), "5");
    EXPECT_EQ(cell(edAskAvg, 1).trimmed(), "101");
}

TEST_F(FullDepth, AverageOfDecimalPrices)
{
    Follow("HSIZ6", 2);
    pane->setColList(3);
    Orders("1:10:100.00,2:30:99.00", "3:1:100.50,4:3:101.50");
    // 99.25 and 101.25, cut to whole numbers.
    EXPECT_EQ(cell(edBidAvg, 2).trimmed(), "99");
    EXPECT_EQ(cell(edAskAvg, 2).trimmed(), "101");
}

TEST_F(FullDepth, LongTextsWidenTheirColumnInsteadOfBeingCut)
{
    pane->resize(500, 160); // equal widths far narrower than an average with decimals
    Follow("HSIZ6", 3);
    pane->setColList(3);
    // The bid average is a plain whole number, however long.
    Orders("1:10:123456789.000,2:30:123456790.125,3:7:123456791.375", "4:5:20001.000");
    TStringAlignGrid *g = pane->grid();
    const int avg = pane->gridColumnOf(edBidAvg);
    const QString text = cell(edBidAvg, 3);
    ASSERT_GT(text.trimmed().size(), 8) << text.toStdString();
    EXPECT_GE(g->colWidth(avg), QFontMetrics(g->cellFont(avg, 3)).horizontalAdvance(text));
    pane->resize(480, 160); // new equal widths: what is shown is fitted again
    Pump(20);
    EXPECT_GE(g->colWidth(avg), QFontMetrics(g->cellFont(avg, 3)).horizontalAdvance(text));
}

TEST_F(FullDepth, NotLiveKeepsTheGrid)
{
    Follow("HSIZ6");
    Orders("1:2:100", "2:3:101");
    ASSERT_EQ(cell(edBidQty, 1), "2");
    TsubItem *depth = mgr->symbolOf("ORDERDEPTH_HKFE_HSIZ6");
    server.Send("error|ORDERDEPTH_HKFE_HSIZ6|25|no such item|39|7|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return depth->State == -2; }));
    EXPECT_EQ(pane->book().bid.Count(), 0);
    EXPECT_EQ(cell(edBidQty, 1), "2");
    EXPECT_EQ(cell(edAskPrice, 1), "101");
}

TEST_F(FullDepth, OwnPricesAndClicks)
{
    TOrderIDList own;
    own.AddItem("1", nullptr);
    own.AddItem("6", nullptr);
    pane->OrderIDList = &own;
    pane->setOrderTextColor(platform::clYellow);
    Follow("HSIZ6");
    pane->setColList(3);
    Orders("1:2:100,2:3:99", "5:1:1234,6:1:1235");
    EXPECT_EQ(background(edBidPrice, 1), EnhanceOrderDepthQc(platform::clYellow));
    EXPECT_NE(background(edBidPrice, 2), EnhanceOrderDepthQc(platform::clYellow));
    EXPECT_EQ(background(edAskPrice, 2), EnhanceOrderDepthQc(platform::clYellow));

    TsubItem *instrument = mgr->symbolOf("HSIZ6");
    std::vector<int> seen;
    defaultSelection().AddOnSelect("full-depth-test", this, [&](TsubItem *i, int a, bool) {
        if (i == instrument)
            seen.push_back(a);
    });
    Pump(50);
    const int before = server.LineCount();
    TStringAlignGrid *g = pane->grid();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(pane->gridColumnOf(edAskPrice), 1).center());
    EXPECT_EQ(instrument->getValue(1001), "1234");
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(pane->gridColumnOf(edAskQty), 1).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(pane->gridColumnOf(edBidAvg), 1).center());
    defaultSelection().DeleteOnSelect("full-depth-test", this);
    EXPECT_EQ(seen, std::vector<int>{1001});
    Pump(100);
    EXPECT_EQ(server.LineCount(), before);
}

TEST_F(FullDepth, MalformedEntryAmongGoodOnes)
{
    testsupport::LogCapture log;
    Follow("HSIZ6");
    Orders("1:2:100,2:1.5:100,bad,3:4:99", "4:x:101,5:6:101");
    EXPECT_EQ(cell(edBidQty, 1), "2");
    EXPECT_EQ(cell(edBidQty, 2), "4");
    EXPECT_EQ(cell(edAskQty, 1), "6");
    EXPECT_EQ(log.Count("no whole quantity"), 2);
}

TEST_F(FullDepth, FollowsTheHostsManager)
{
    TsubMgr other(nullptr); // created last, but the host chose the fed one
    EnhanceSubMgr = mgr.get();
    Follow("HSIZ6");
    Orders("1:2:100", "");
    EXPECT_EQ(cell(edBidQty, 1), "2");
    EXPECT_EQ(other.FindItem("ORDERDEPTH_HKFE_HSIZ6"), nullptr);
}

TEST_F(FullDepth, GoneWithoutCallbacks)
{
    Follow("HSIZ6");
    Orders("1:2:100", "");
    TsubItem *depth = mgr->symbolOf("ORDERDEPTH_HKFE_HSIZ6");
    pane.reset();
    EXPECT_EQ(depth->CallbackCount(), 0);
    server.Send("update|ORDERDEPTH_HKFE_HSIZ6|416|1:3:100|");
    Pump(100);
}

} // namespace

// The price depth and order depth panes against a real subscription manager
// fed over loopback, drawn offscreen.
#include "tests/support/LogCapture.h"
#include "tests/support/PriceFeed.h"

#include "platform/Colors.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TorderDepthFr.h"
#include "tickpanes/TpriceDepthFr.h"
#include "tolvlib/TsubItem.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

struct Dispatch {
    TsubItem *item;
    int attr;
    bool showOrder;
    bool operator==(const Dispatch &o) const
    {
        return item == o.item && attr == o.attr && showOrder == o.showOrder;
    }
};

// Records what the price-click dispatcher publishes while it lives.
struct Clicks {
    std::vector<Dispatch> seen;
    Clicks()
    {
        defaultSelection().AddOnSelect("depth-test", this,
                                       [this](TsubItem *i, int a, bool s) { seen.push_back({i, a, s}); });
    }
    ~Clicks() { defaultSelection().DeleteOnSelect("depth-test", this); }
};

void Click(TStringAlignGrid *grid, int col, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, row).center());
}

QColor Qc(platform::TColor c) { return platform::ToQColor(c); }

class PriceDepth : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        ASSERT_TRUE(dir.isValid());
        saved = QDir::currentPath();
        QDir::setCurrent(dir.path());
        pane = std::make_unique<TpriceDepthFr>();
        pane->resize(600, 120);
        pane->show();
    }
    void TearDown() override
    {
        pane.reset();
        QDir::setCurrent(saved);
        PriceFeed::TearDown();
    }
    // Writes tolvProfile.ini into the current folder.
    void Profile(const QByteArray &text)
    {
        QFile f(dir.filePath("tolvProfile.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString ticker(int col) { return pane->gridTicker()->cells(col, 0); }
    TStringAlignGrid *grid() { return pane->grid(); }

    QTemporaryDir dir;
    QString saved;
    std::unique_ptr<TpriceDepthFr> pane;
};

TEST_F(PriceDepth, QuoteAndCaption)
{
    pane->setSymbol("5");
    EXPECT_EQ(pane->windowTitle(), "00005 Price Depth");
    ASSERT_TRUE(Opened("00005"));
    Send("00005", "image|00005|1|45.1|2|45.15|16|1000|19|2000|81|45.05|51|300|94|45.35|64|700|", 2, "45.15");
    EXPECT_EQ(grid()->cells(5, 1), "45.1");
    EXPECT_EQ(grid()->cells(7, 1), "45.15");
    EXPECT_EQ(grid()->cells(5, 2), "1,000");
    EXPECT_EQ(grid()->cells(4, 1), "45.05");
    EXPECT_EQ(grid()->cells(11, 2), "700");
    EXPECT_EQ(grid()->cells(3, 0), "B3");
    EXPECT_EQ(grid()->cells(0, 2), "Qty");
    pane->setFrameDimension(fdVertical);
    EXPECT_EQ(grid()->rowCount(), 6);
    EXPECT_EQ(grid()->cells(1, 0), "Bid");
    EXPECT_EQ(grid()->cells(1, 1).trimmed(), "45.1");
    EXPECT_EQ(grid()->cells(2, 5).trimmed(), "45.35");
    EXPECT_EQ(grid()->cells(0, 2).trimmed(), "300");
}

TEST_F(PriceDepth, TickerFieldsAndSources)
{
    Profile("[TickerMap]\nHK=Main board\n");
    pane->setSymbol("HSIZ6");
    ASSERT_TRUE(Opened("HSIZ6"));
    struct Case {
        QByteArray line;
        QStringList cells; // columns 1 to 5
    };
    const Case cases[] = {
        {"10:01:02   100    23.45  X   HK", {"10:01:02", "23.45", "x", "100", "Main board"}},
        {"10:01:03 200 23.5", {"10:01:03", "23.5", "x", "200", ""}},
        {"10:01:04 300 23.55 X ZZ", {"10:01:04", "23.55", "x", "300", "ZZ"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QByteArray value = c.line + "|17|" + QByteArray::number(++n);
        Send("HSIZ6", "update|HSIZ6|110|" + value + "|", 17, QString::number(n));
        const auto shown = [&] {
            QStringList cells;
            for (int col = 1; col <= 5; ++col)
                cells << ticker(col);
            return cells;
        };
        // The first quote reads the map after the feed's call has returned.
        testsupport::WaitUntil([&] { return shown() == c.cells; }, 2000);
        EXPECT_EQ(shown(), c.cells) << c.line.constData();
    }
    Send("HSIZ6", "update|HSIZ6|110||17|9|", 17, "9");
    EXPECT_EQ(ticker(1), "");
    EXPECT_EQ(ticker(5), "");
    EXPECT_EQ(ticker(0), "Ticker");
}

TEST_F(PriceDepth, PricesAgainstTheReference)
{
    pane->UpColor = platform::clGreen;
    pane->DownColor = platform::clRed;
    pane->EqualColor = platform::clBlue;
    pane->setColorStyle(1);
    pane->setSymbol("HSIZ6");
    ASSERT_TRUE(Opened("HSIZ6"));
    Send("HSIZ6", "image|HSIZ6|31|100|1|100.5|81|99.5|82|100|2|101|", 2, "101");
    EXPECT_DOUBLE_EQ(pane->referencePrice(), 100);
    EXPECT_EQ(grid()->cellTextColor(5, 1), Qc(platform::clGreen));
    EXPECT_EQ(grid()->cellTextColor(4, 1), Qc(platform::clRed));
    EXPECT_EQ(grid()->cellTextColor(3, 1), Qc(platform::clBlue));

    // Another symbol: its own previous close from its first quote.
    pane->setSymbol("MHIZ6");
    EXPECT_DOUBLE_EQ(pane->referencePrice(), 0);
    ASSERT_TRUE(Opened("MHIZ6"));
    Send("MHIZ6", "image|MHIZ6|31|99|1|100|2|100.5|", 2, "100.5");
    EXPECT_DOUBLE_EQ(pane->referencePrice(), 99);
    EXPECT_EQ(grid()->cellTextColor(5, 1), Qc(platform::clGreen));
}

TEST_F(PriceDepth, Clicks)
{
    pane->setSymbol("HSIZ6");
    ASSERT_TRUE(Opened("HSIZ6"));
    Send("HSIZ6", "image|HSIZ6|1|100|82|99|", 82, "99");
    TsubItem *item = mgr->symbolOf("HSIZ6");
    {
        // A double click on B3's price dispatches twice, first to show orders.
        Clicks clicks;
        pane->doubleClickCopy = true;
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(3, 1).center());
        EXPECT_EQ(clicks.seen, (std::vector<Dispatch>{{item, 82, true}, {item, 82, false}}));
        EXPECT_EQ(pane->ShowOrderSwitch, sosOn);
    }
    {
        Clicks clicks;
        pane->doubleClickCopy = false;
        Click(grid(), 5, 2);
        Click(grid(), 6, 1); // the gap
        Click(grid(), 0, 1); // the captions
        EXPECT_EQ(clicks.seen, (std::vector<Dispatch>{{item, 16, false}}));
    }
    {
        Clicks clicks;
        pane->setFrameDimension(fdVertical);
        Click(grid(), 1, 0);
        pane->gridMouseDown(1, 6, false);
        EXPECT_TRUE(clicks.seen.empty());
        Click(grid(), 2, 3);
        EXPECT_EQ(clicks.seen, (std::vector<Dispatch>{{item, 92, false}}));
    }
}

TEST_F(PriceDepth, FontSizeFollowsHeight)
{
    pane->resize(600, 80);
    Pump(50);
    EXPECT_EQ(pane->TextFont().pointSize(), 11);
    EXPECT_EQ(pane->TextFont().family(), "Lucida Console");
    pane->resize(600, 30);
    Pump(50);
    EXPECT_EQ(pane->TextFont().pointSize(), 7);
}

// The ticker strip is one row of 18 pixels, shown whole in either layout and
// at any width, its columns within the pane's width.
TEST_F(PriceDepth, TickerRowShowsWhole)
{
    struct Case { TFrameDimension dimension; int width, height; } cases[] = {
        {fdHorizontal, 700, 90}, {fdVertical, 320, 160}, {fdVertical, 150, 160}, {fdHorizontal, 200, 90},
    };
    for (const Case &c : cases) {
        pane->setFrameDimension(c.dimension);
        pane->resize(c.width, c.height);
        Pump(50);
        TStringAlignGrid *ticker = pane->gridTicker();
        EXPECT_EQ(ticker->rowHeight(0), 18) << c.width;
        EXPECT_GE(ticker->viewport()->height(), 18) << c.width;
        EXPECT_GE(ticker->viewport()->width(), 1) << c.width;
        // Its columns fit the pane: no scroll bar under the row.
        EXPECT_EQ(ticker->horizontalScrollBar()->maximum(), 0) << c.width;
    }
}

// In the upright pane the trade's price, quantity and board take what
// they show, within the pane's width.
TEST_F(PriceDepth, TheUprightTickerShowsTheTradeWhole)
{
    Profile("[TickerMap]\nHK=Main board\n");
    // Turned upright and narrowed after the trade came, as a dealer docks it.
    pane->resize(860, 90);
    pane->setSymbol("HSIZ6");
    ASSERT_TRUE(Opened("HSIZ6"));
    Send("HSIZ6", "update|HSIZ6|110|10:01:02 100 20013 X HK|17|1|", 17, "1");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return ticker(5) == "Main board"; }, 2000));
    pane->setFrameDimension(fdVertical);
    pane->resize(320, 160);
    Pump(50);
    TStringAlignGrid *strip = pane->gridTicker();
    const QFontMetrics fm(strip->font());
    for (int col = 0; col <= 5; ++col)
        EXPECT_LE(fm.horizontalAdvance(ticker(col)), strip->colWidth(col)) << ticker(col).toStdString();
    EXPECT_EQ(strip->horizontalScrollBar()->maximum(), 0);
}

TEST_F(PriceDepth, ColourScheme)
{
    Profile("[Dark]\ncoBuyColorBground=clNavy\ncoBuyColorFground=clYellow\ncoSellColorFground=clLime\n"
            "coAskSizeFontColor=clRed\n");
    pane->setColorScheme("Dark");
    EXPECT_EQ(pane->BuyColor(), platform::clNavy);
    EXPECT_EQ(pane->BidSizeColumnColor(), platform::clYellow); // missing: the bid text colour
    EXPECT_EQ(pane->AskSizeColumnColor(), platform::clRed);
    EXPECT_EQ(grid()->cellColor(3, 1), Qc(platform::clNavy));
    EXPECT_EQ(grid()->cellTextColor(8, 1), Qc(platform::clLime));
    EXPECT_EQ(grid()->cellTextColor(8, 2), Qc(platform::clRed));
}

TEST_F(PriceDepth, GoneWithoutCallbacks)
{
    pane->setSymbol("HSIZ6");
    ASSERT_TRUE(Opened("HSIZ6"));
    Send("HSIZ6", "image|HSIZ6|1|100|", 1, "100");
    TsubItem *item = mgr->symbolOf("HSIZ6");
    EXPECT_EQ(item->CallbackCount(), 1);
    pane.reset();
    EXPECT_EQ(item->CallbackCount(), 0);
    server.Send("update|HSIZ6|1|101|");
    Pump(100);
}

// --- order depth

class OrderDepth : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        pane = std::make_unique<TorderDepthFr>();
        pane->resize(400, 300);
        pane->show();
    }
    void TearDown() override
    {
        pane.reset();
        PriceFeed::TearDown();
    }
    // The instrument quoted (and so subscribed), then the pane on it.
    void Follow(const QString &symbol)
    {
        // Someone else (an order entry, say) listens to the instrument.
        mgr->symbolOf(symbol)->AddOnData(&listener, [](TsubItem *) {});
        ASSERT_TRUE(Opened(symbol));
        Send(symbol, ("image|" + symbol + "|31|100|").toUtf8(), 31, "100");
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
    TStringAlignGrid *grid() { return pane->grid(); }

    int serial = 0;
    QObject listener;
    std::unique_ptr<TorderDepthFr> pane;
};

TEST_F(OrderDepth, OrdersAndSummary)
{
    Follow("HSIZ6");
    EXPECT_EQ(pane->windowTitle(), "HSIZ6 Order Depth");
    Orders("1:10:100,2:5:100", "");
    ASSERT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->cells(0, 1).trimmed(), "10");
    EXPECT_EQ(grid()->cells(1, 1).trimmed(), "100");
    EXPECT_EQ(grid()->cellHint(0, 1), "10");
    EXPECT_EQ(grid()->cellHint(0, 2), "15");
    pane->setSummarize(true);
    EXPECT_TRUE(pane->summaryAction()->isChecked());
    ASSERT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->cells(0, 1).trimmed(), "15(2)");
    EXPECT_EQ(grid()->cellHint(0, 1), "15");
    grid()->setSelectedCell(1, 1);
    EXPECT_EQ(pane->windowTitle(), "HSIZ6 Order Depth - 15");
}

TEST_F(OrderDepth, RowCounts)
{
    Follow("HSIZ6");
    Orders("1:1:100,2:2:99,3:3:98", "4:4:101");
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(grid()->cells(3, 1).trimmed(), "101");
    EXPECT_EQ(grid()->cells(3, 2), "");
    Orders("", "");
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->cells(1, 1), "");
}

// Applying a text font: rows of the font's height plus 2, a header of 1.75
// times its size, and a grid exactly as large as what it shows then.
TEST_F(OrderDepth, TextFontFitsTheGridToItsContent)
{
    Follow("HSIZ6");
    Orders("1:1:100,2:2:99,3:3:98", "4:4:101");
    ASSERT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(grid()->height(), pane->height()) << "the grid fills the pane until a font is applied";
    struct Case { const char *family; int points; } cases[] = {{"DejaVu Sans", 9}, {"DejaVu Sans Mono", 14}};
    for (const Case &c : cases) {
        const QFont font(QString::fromLatin1(c.family), c.points);
        pane->setTextFont(font);
        Pump(20);
        EXPECT_EQ(grid()->defaultRowHeight(), QFontMetrics(font).height() + 2) << c.points;
        EXPECT_EQ(grid()->rowHeight(0), int(std::ceil(1.75 * c.points))) << c.points;
        EXPECT_EQ(grid()->size(), QSize(grid()->fullWidth(), grid()->fullHeight())) << c.points;
        EXPECT_LT(grid()->height(), pane->height()) << c.points;
        EXPECT_EQ(grid()->pos(), QPoint(0, 0)) << c.points;
    }
}

// Prices that come after the font was applied are shown whole: the columns
// and the fitted grid widen to the best bid and ask.
TEST_F(OrderDepth, ColumnsWidenToThePricesThatCome)
{
    pane->setTextFont(QFont(QStringLiteral("DejaVu Sans Mono"), 14));
    Follow("HSIZ6");
    const QByteArray key = "ORDERDEPTH_HKFE_HSIZ6";
    Send(key, "image|" + key + "|1|1234567.5|2|1234568|416|1:1:1234567.5|417|2:2:1234568|", 2, "1234568");
    const QFontMetrics fm(pane->TextFont());
    EXPECT_GE(grid()->colWidth(1), fm.horizontalAdvance(grid()->cells(1, 1).trimmed())) << grid()->cells(1, 1).toStdString();
    EXPECT_GE(grid()->colWidth(3), fm.horizontalAdvance(grid()->cells(3, 1).trimmed())) << grid()->cells(3, 1).toStdString();
    EXPECT_EQ(grid()->width(), grid()->fullWidth());
}

TEST_F(OrderDepth, OwnCombinationAndAlternateRows)
{
    TOrderIDList own;
    own.AddItem("2", nullptr);
    own.AddItem("3", nullptr);
    pane->OrderIDList = &own;
    pane->setOrderTextColor(platform::clYellow);
    pane->setComboTextColor(platform::clMaroon);
    pane->setAlternateColor(platform::clGray);
    Follow("HSIZ6");
    QByteArray bids;
    for (int i = 1; i <= 11; ++i)
        bids += QByteArray(bids.isEmpty() ? "" : ",") + QByteArray::number(i) + ":1:" + QByteArray::number(100 - i) +
                (i == 3 ? ":1" : "");
    Orders(bids, "");
    ASSERT_EQ(grid()->rowCount(), 12);
    EXPECT_EQ(grid()->cellColor(1, 2), Qc(platform::clYellow));
    EXPECT_EQ(grid()->cellColor(1, 3), Qc(platform::clMaroon)); // a combination, though also own
    EXPECT_NE(grid()->cellColor(1, 1), Qc(platform::clYellow));
    for (int r = 1; r <= 11; ++r) {
        const bool alternate = r == 5 || r == 10;
        EXPECT_EQ(grid()->cellColor(0, r) == Qc(platform::clGray), alternate) << r;
    }
}

TEST_F(OrderDepth, PriceClickSelectsLocally)
{
    Follow("HSIZ6");
    Orders("1:3:99", "2:4:1234");
    EXPECT_EQ(grid()->cells(3, 1).trimmed(), "1,234");
    TsubItem *instrument = mgr->symbolOf("HSIZ6");
    Pump(50);
    const int before = server.LineCount();
    Clicks clicks;
    Click(grid(), 3, 1);
    EXPECT_EQ(instrument->getValue(1001), "1234");
    EXPECT_EQ(clicks.seen, (std::vector<Dispatch>{{instrument, 1001, false}}));
    Click(grid(), 0, 1);
    Click(grid(), 4, 1);
    Click(grid(), 2, 1);
    EXPECT_EQ(clicks.seen.size(), 1u);
    Pump(100);
    EXPECT_EQ(server.LineCount(), before) << server.Transcript().toStdString();
}

TEST_F(OrderDepth, BrokenQuantityInSummary)
{
    testsupport::LogCapture log;
    pane->setSummarize(true);
    Follow("HSIZ6");
    Orders("1:10:100,2:x:100,3:4:99", "4:1:101");
    ASSERT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->cells(0, 1).trimmed(), "10(1)");
    EXPECT_EQ(grid()->cells(0, 2).trimmed(), "4(1)");
    EXPECT_EQ(grid()->cellHint(0, 2), "14");
    EXPECT_EQ(grid()->cells(4, 1).trimmed(), "1(1)");
    EXPECT_TRUE(log.Contains("HSIZ6"));
}

TEST_F(OrderDepth, GoneWithoutCallbacks)
{
    Follow("HSIZ6");
    Orders("1:1:100", "");
    TsubItem *depth = mgr->symbolOf("ORDERDEPTH_HKFE_HSIZ6");
    pane.reset();
    EXPECT_EQ(depth->CallbackCount(), 0);
    server.Send("update|ORDERDEPTH_HKFE_HSIZ6|416|1:2:100|");
    Pump(100);
}

} // namespace

// Pictures of the depth panes with live data, for a look by eye
// (scripts/screens; suites named *Screens are no tests).
#include "tests/support/PriceFeed.h"
#include "tests/support/WorkingFolder.h"

#include "platform/Colors.h"
#include "tickpanes/TEnhanceOrderDepthFr.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TorderDepthFr.h"
#include "tickpanes/TpriceDepthFr.h"
#include "tolvlib/TsubItem.h"

#include <QDir>

using testsupport::Pump;

namespace {

class DepthScreens : public testsupport::PriceFeed
{
protected:
    void Save(QWidget &w, const QString &name)
    {
        w.show();
        Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(w.grab().save(dir + "/" + name + ".png"));
    }
    void Book()
    {
        mgr->symbolOf("HSIZ6")->AddOnData(&listener, [](TsubItem *) {});
        ASSERT_TRUE(Opened("HSIZ6"));
        Send("HSIZ6", "image|HSIZ6|31|20000|1|19998|2|20001|", 2, "20001");
    }
    void Orders()
    {
        ASSERT_TRUE(Opened("ORDERDEPTH_HKFE_HSIZ6"));
        Send("ORDERDEPTH_HKFE_HSIZ6",
             "image|ORDERDEPTH_HKFE_HSIZ6|1|19998|2|20001|416|1:2:19998,2:3:19998,3:60:19998,4:10:19997,5:1:19997:1,6:25:19995|"
             "417|7:4:20001,8:8:20001,9:55:20002,10:1:20003:1,11:2:20003|",
             417, "7:4:20001,8:8:20001,9:55:20002,10:1:20003:1,11:2:20003");
    }
    QObject listener;
};

TEST_F(DepthScreens, PriceDepth)
{
    // The ticker's source names come from the profile in the current folder
    // (without one the pane would fetch it over the network).
    testsupport::WorkingFolder folder;
    ASSERT_TRUE(folder.Write(QStringLiteral("tolvProfile.ini"), "[TickerMap]\nHK=Main Board\n"));
    TpriceDepthFr pane;
    pane.UpColor = platform::RGB(0, 160, 0);
    pane.DownColor = platform::clRed;
    pane.EqualColor = platform::clBlack;
    pane.setColorStyle(1);
    // Wide enough for five-digit prices at the size its height gives the font.
    pane.resize(860, 90);
    pane.setSymbol("HSIZ6");
    ASSERT_TRUE(Opened("HSIZ6"));
    Send("HSIZ6",
         "image|HSIZ6|31|20000|1|19998|2|20001|16|12|19|7|81|19997|82|19996|83|19995|84|19994|91|20002|92|20003|"
         "93|20004|94|20005|51|30|52|41|53|8|54|19|61|22|62|5|63|60|64|13|110|10:15:02  3  20001 X HK|",
         2, "20001");
    // The map is read once the feed's call has returned.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return pane.gridTicker()->cells(5, 0) == QLatin1String("Main Board"); }));
    Save(pane, "pricedepth_horizontal");
    pane.setFrameDimension(fdVertical);
    pane.resize(320, 160);
    Save(pane, "pricedepth_vertical");
}

TEST_F(DepthScreens, OrderDepth)
{
    Book();
    TOrderIDList own;
    own.AddItem("4", nullptr);
    TorderDepthFr pane;
    pane.OrderIDList = &own;
    pane.setOrderTextColor(platform::clYellow);
    pane.setAlternateInterval(3);
    pane.setAlternateColor(platform::RGB(230, 240, 255));
    pane.resize(320, 200);
    pane.setSymbol("HSIZ6");
    Orders();
    pane.resizeColumns();
    // As a host or the "Font..." entry does: the grid fits what it shows.
    pane.setTextFont(pane.TextFont());
    Save(pane, "orderdepth");
    pane.setSummarize(true);
    Save(pane, "orderdepth_summary");
}

TEST_F(DepthScreens, FullOrderDepth)
{
    Book();
    TOrderIDList own;
    own.AddItem("4", nullptr);
    TEnhanceOrderDepthFr pane;
    pane.OrderIDList = &own;
    pane.setOrderTextColor(platform::clYellow);
    pane.resize(900, 160);
    pane.setSymbol("HSIZ6");
    Orders();
    pane.setColList(3);
    Save(pane, "fullorderdepth");
}

} // namespace

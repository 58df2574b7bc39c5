// Pictures of an order book view with every column, titled in English and
// in both Chinese languages, for a look by eye.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "tests/support/EventLoop.h"
#include "tickpanes/TPropertySetting.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>

namespace orderbooktest {
namespace {

// Draws one order book view per language and saves two pictures of it, the grid scrolled fully
// left and then fully right. The language comes from the global CurrentLangID, so it is set before
// the view is made and put back after the loop. The checks cover no more than the saving of the
// pictures and the grid having a column for every key the view offers.
class OrderBookColumnsScreens : public OrderBookTest
{
};

TEST_F(OrderBookColumnsScreens, EveryColumnInEachLanguage)
{
    Entitle("ORDChange");
    Entitle("ORDCancel");
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    const int saved = CurrentLangID;
    const struct {
        int language;
        const char *name;
    } languages[] = {{1, "english"}, {2, "traditional"}, {3, "simplified"}};
    for (const auto &l : languages) {
        CurrentLangID = l.language;
        TOrderBookFlyTreeView &view = View({"RUser", "RAccount"});
        // Set before GetAllColHead is read below, because the switches and the entitlements help
        // decide which action columns a view offers.
        view.ActionColumn = true;
        view.AcknowledgeColumn = true;
        view.ReverseColumn = true;
        view.setfont(QFont("Lucida Console", 8));
        view.SetTitleFont(QFont("Lucida Console", 8), platform::clNavy);
        view.setColumnHeader(view.GetAllColHead());
        int width = 0;
        for (const QString &w : view.getColWidth())
            width += w.toInt();
        // Two halves, so that the picture stays readable.
        const int half = width / 2 + 40;
        // A summed width of 1000 gives a view 540 wide, so the two pictures together have 80
        // pixels to spare.
        view.resize(half, 140);
        view.show();
        testsupport::Pump(30);
        EXPECT_TRUE(view.grab().save(dir + QStringLiteral("/orderbook_columns_%1_1.png").arg(l.name)));
        view.OrderGrid()->horizontalScrollBar()->setValue(view.OrderGrid()->horizontalScrollBar()->maximum());
        testsupport::Pump(30);
        EXPECT_TRUE(view.grab().save(dir + QStringLiteral("/orderbook_columns_%1_2.png").arg(l.name)));
        EXPECT_EQ(view.GridModel()->columnCount(), view.GetAllColHead().size());
    }
    CurrentLangID = saved;
}

} // namespace
} // namespace orderbooktest

// Pictures of an order book window's container with its histories and
// views, and of the rename and new-view dialogs, for a look by eye.
#include "tests/Source/Views/Orders/OrderBookContainerSite.h"

#include <QDir>

namespace orderbooktest {
namespace {

class OrderBookContainerScreens : public ContainerTest
{
};

TEST_F(OrderBookContainerScreens, ContainerAndDialogs)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    store.Reloaded = true;
    for (int i = 1; i <= 6; ++i) {
        TtolvOrder *order = Add(QStringLiteral("N%1").arg(i), i % 2 ? "A1" : "A2", "alice", i % 3 + 1);
        order->Price = 45.5 + i;
    }
    TOrderBookContainer &window = Window();
    window.SetApprovalHist(true);
    window.resize(1000, 360);
    window.show();
    window.OrderHistory()->Sync();
    testsupport::Pump(30);
    EXPECT_TRUE(window.grab().save(dir + QStringLiteral("/orderbook_container.png")));

    TChgNameFrm rename;
    rename.setOldName(window.CurrentView()->ViewName);
    rename.show();
    testsupport::Pump(20);
    EXPECT_TRUE(rename.grab().save(dir + QStringLiteral("/orderbook_rename.png")));
    TNewViewSelFrm kind;
    kind.show();
    testsupport::Pump(20);
    EXPECT_TRUE(kind.grab().save(dir + QStringLiteral("/orderbook_new_view.png")));
}

} // namespace
} // namespace orderbooktest

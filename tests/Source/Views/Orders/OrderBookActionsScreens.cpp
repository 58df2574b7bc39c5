// Pictures for a look by eye: an order book view with its cell buttons,
// tick boxes and acknowledge cells, its context menu for one selected
// order, and the message box in both of its kinds.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TTOLVInputBox.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TColorEdit.h"
#include "jyxComponent/TjyxButton.h"
#include "tests/support/EventLoop.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QHeaderView>
#include <QDir>
#include <QMenu>

namespace orderbooktest {
namespace {

// Renders order book widgets to PNG files under ZORVAL_SCREENS_DIR so that someone can judge them
// by eye. The fixture installs its own order store as the shared order list, the test fills it and
// shows the view, then changes cell states and grabs the cells, the popup menu and the message box
// in turn. The message box is grabbed from a responder that runs while EdtMsgClick is in progress.
// Assertions cover little more than the files being saved and the responder having run once.
class OrderBookActionsScreens : public OrderBookTest
{
protected:
    void SetUp() override
    {
        OrderBookTest::SetUp();
        TTOLVOrderBaseList::SetInstance(&store);
    }
    void TearDown() override
    {
        // The base teardown runs first, while the store is still installed as the shared list. The
        // pointer is cleared afterwards because the store dies with the fixture.
        OrderBookTest::TearDown();
        TTOLVOrderBaseList::SetInstance(nullptr);
        TTOLVInputBox::SetResponder(nullptr);
    }
    TTOLVOrderList store;
    TOrderBookBaseView::TOrderList list;
};

TEST_F(OrderBookActionsScreens, ButtonsTicksMenuAndInputBox)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    // QPixmap::save does not create folders, so the directory has to exist before the first grab.
    ASSERT_TRUE(QDir().mkpath(dir));
    Entitle("ORDCancel");
    Entitle("ORDChange");
    Set("Preference", "Color", "Day");
    Set("Day", "BackColor", "clBtnFace");
    Set("Day", "DataColor", "0");
    Set("Day", "coEntryInactiveBground", "16777215");
    Set("Day", "NormalInputBackColor", "16777215");
    Set("Day", "ButtonFontColor", "8388608");
    AddAccount("A1", "Chan Tai Man");
    for (const char *no : {"O1", "O2", "O3"}) {
        auto order = Order(QString::fromLatin1(no), "A1", "U1");
        order->TolvOrderNo = QString::fromLatin1(no);
        order->Status = 1;
        order->Quantity = 1000;
        order->Price = 10.5;
        // The second character of the number picks the side: O2 gets 1, O1 and O3 get 0, so both
        // sides show in the picture.
        order->Side = no[1] == '2' ? 1 : 0;
        list << store.AddOrder(std::move(order));
    }
    TOrderBookFlyTreeView &view = View();
    view.setColumnHeader({"ORDER_NO", "ACCOUNT", "SIDE", "QTY", "PRICE", "XCXL", "CXL", "INAC", "ACKNOWLEDGE"});
    view.ViewShown = true;
    view.PositionViewAllowed = true;
    view.displayAll(list);
    view.resize(820, 180);
    view.show();
    // Layout has to settle before visualRect below can give a usable rectangle for the tick cell.
    testsupport::Pump(30);
    TOrderBookGrid *grid = view.OrderGrid();
    const QRect tick = grid->visualRect(view.GridModel()->IndexOf(view.FindOrderNode("O2"), view.getColumnIndex("XCXL")));
    view.HandleShowTradeSta(Qt::LeftButton, Qt::NoModifier, tick.center().x(), tick.center().y());
    view.FindOrderNode("O3")->Cells.insert("ACKNOWLEDGE", "1");
    grid->selectionModel()->select(view.GridModel()->IndexOf(view.FindOrderNode("O1")),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    testsupport::Pump(30);
    EXPECT_TRUE(view.grab().save(dir + QStringLiteral("/orderbook_actions_cells.png")));
    QMenu *menu = view.PopupMenu1();
    // popup returns at once, where exec would block until the menu closed and the grab could not
    // follow.
    menu->popup(grid->viewport()->mapToGlobal(QPoint(40, 30)));
    testsupport::Pump(30);
    EXPECT_TRUE(menu->grab().save(dir + QStringLiteral("/orderbook_actions_menu.png")));
    menu->hide();
    int shots = 0;
    TTOLVInputBox::SetResponder([&](TTOLVInputBox &box) {
        testsupport::Pump(20);
        EXPECT_TRUE(box.Form()->grab().save(dir + QStringLiteral("/orderbook_inputbox_message.png")));
        box.ComboBox()->setCurrentIndex(1);
        box.Edit()->setText(QStringLiteral("AB12345678"));
        testsupport::Pump(20);
        EXPECT_TRUE(box.Form()->grab().save(dir + QStringLiteral("/orderbook_inputbox_investor.png")));
        ++shots;
        // Cancelling ends the box after both kinds are grabbed, without accepting the typed id.
        box.CancelButton()->click();
    });
    view.EdtMsgClick();
    EXPECT_EQ(shots, 1);
}

} // namespace
} // namespace orderbooktest

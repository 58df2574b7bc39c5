// Pictures of an order book view's cells for a look by eye: a day and a
// night scheme with buy, sell, short-sell, cancelled and selected rows,
// and the fill-summary hint over the quantity column.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QLabel>

namespace orderbooktest {
namespace {

// Adds an order store to the base fixture and registers it as the shared instance for the length
// of each test. The instance is a plain pointer to a member, so it must be reset in TearDown,
// before the fixture and its store are destroyed. The base tears down first, while the store is
// still registered.
class OrderBookCellsScreens : public OrderBookTest
{
protected:
    void SetUp() override
    {
        OrderBookTest::SetUp();
        TTOLVOrderBaseList::SetInstance(&store);
    }
    void TearDown() override
    {
        OrderBookTest::TearDown();
        TTOLVOrderBaseList::SetInstance(nullptr);
    }
    // The store takes ownership of the order; list keeps only the pointer AddOrder returns, so its
    // entries are valid no longer than the store. Status 3 also gets a full fill, 1000 at 10.45
    // against a price of 10.5; other statuses keep the fixture's fill values.
    TtolvOrder *Add(const QString &no, int side, int status, qint32 shortSell = 0)
    {
        auto order = Order(no, "A1", "U1");
        order->TolvOrderNo = no;
        order->Side = side;
        order->Status = status;
        order->Quantity = 1000;
        order->Price = 10.5;
        order->ShortSellType = shortSell;
        if (status == 3) {
            order->FillQty = 1000;
            order->FillPrice = 10.45;
        }
        TtolvOrder *stored = store.AddOrder(std::move(order));
        list.append(stored);
        return stored;
    }
    TTOLVOrderList store;
    TOrderBookBaseView::TOrderList list;
};

TEST_F(OrderBookCellsScreens, DayAndNightWithAHint)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    App("tradedetail", "Y");
    App("BetterPriceLabel", "Y");
    Add("B1", 0, 1);
    Add("S1", 1, 1);
    Add("S2", 1, 1, 1);
    Add("B2", 0, 4);
    Add("B3", 0, 3);
    // The hint's data hangs on a chain of numbers: trade T1 names sub-order E1, and E1 names order
    // B3. The trade's 1000 at 10.45 agrees with the fill Add gave B3.
    auto sub = std::make_unique<TexchOrder>();
    sub->OrderNo = "E1";
    sub->TolvOrderNo = "B3";
    store.AddExchOrder(std::move(sub));
    auto trade = std::make_unique<TtolvTrade>();
    trade->TradeNo = "T1";
    trade->ExchNo = "E1";
    trade->Symbol = "00005";
    trade->FillPrice = 10.45;
    trade->FillQty = 1000;
    trade->Status = 3;
    store.AddTrade(std::move(trade));
    const struct {
        const char *name;
        const char *data;
        const char *grid;
        const char *buy;
        const char *sell;
        const char *shortSell;
        const char *back;
        const char *selected;
    } schemes[] = {{"Day", "$00000000", "16777215", "15794160", "15790335", "12632319", "clBtnFace", "16244694"},
                   {"Night", "$0000FFFF", "0", "4210688", "64", "8388736", "$00303030", "8421376"}};
    for (const auto &s : schemes) {
        // The preference names the scheme, and the settings below fill the section of that name.
        // All of them are written before the view is made and updateColor runs.
        Set("Preference", "Color", s.name);
        Set(s.name, "DataColor", s.data);
        Set(s.name, "coOrdBkBground", s.grid);
        Set(s.name, "coOrdBkBuyRowBground", s.buy);
        Set(s.name, "coOrdBkSellRowBground", s.sell);
        Set(s.name, "coOrdBkShortSellRowBground", s.shortSell);
        Set(s.name, "coOrdBkCancOrRejeRowBground", "8421504");
        // Drops the $ and reads the rest as hexadecimal, since this setting is written in decimal:
        // $0000FFFF becomes 65535.
        Set(s.name, "coOrdBkFground", s.data[0] == '$' ? QString::number(QString(s.data).mid(1).toInt(nullptr, 16)) : "0");
        Set(s.name, "coSelectedBground", s.selected);
        Set(s.name, "BackColor", s.back);
        Set(s.name, "TitleBackColor", s.back);
        Set(s.name, "coOrdFixedColor", s.back[0] == 'c' ? "12632256" : "3158064");
        Set(s.name, "TitleFontColor", s.data);
        Set(s.name, "LabelFontColor", s.data);
        TOrderBookFlyTreeView &view = View();
        view.setColumnHeader({"ORDER_NO", "SIDE", "QTY", "PRICE", "FILL_QTY", "FILL_PRICE", "STATUS"});
        view.ViewShown = true;
        view.updateColor();
        view.displayAll(list);
        view.resize(620, 200);
        view.show();
        // Selects the whole S1 row, so the picture shows the selection colour beside an unselected
        // sell row, S2.
        view.OrderGrid()->selectionModel()->select(view.GridModel()->IndexOf(view.FindOrderNode("S1")),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        testsupport::Pump(30);
        EXPECT_TRUE(view.grab().save(dir + QStringLiteral("/orderbook_cells_%1.png").arg(QString(s.name).toLower())));
        // B3 is the row with a trade behind it; the hint is asked for at the centre of its
        // quantity cell.
        const QModelIndex qty = view.GridModel()->IndexOf(view.FindOrderNode("B3"), view.getColumnIndex("QTY"));
        view.ShowOrderHint(view.OrderGrid()->visualRect(qty).center());
        view.ActivateHint();
        testsupport::Pump(30);
        ASSERT_TRUE(view.HintWindow()->isVisible());
        EXPECT_TRUE(view.HintWindow()->grab().save(
            dir + QStringLiteral("/orderbook_cells_hint_%1.png").arg(QString(s.name).toLower())));
        // Destroys this scheme's view so the next one starts afresh; the view reference is dead
        // from here on, so this stays last in the loop.
        views.clear();
    }
    App("tradedetail", "");
    App("BetterPriceLabel", "");
}

} // namespace
} // namespace orderbooktest

// Rows of an order book view over a real order store: full loads into the
// grid and the tree, live reports with the repaint throttle on an injected
// clock, parked reports of a view that is not shown, alert cells and row
// visibility with the group rows above.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookCellDelegate.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QMouseEvent>
#include <QTreeView>
#include <QtTest/QTest>

namespace orderbooktest {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

class OrderBookRowsTest : public OrderBookTest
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

    TtolvOrder *Add(const QString &no, const QString &account, const QString &user, qint32 flags2 = 0,
                    const QString &basket = {})
    {
        auto order = Order(no, account, user);
        order->TolvOrderNo = no;
        order->OrderFlags2 = flags2;
        order->BasketID = basket;
        order->Quantity = 1000;
        order->Status = 1;
        TtolvOrder *stored = store.AddOrder(std::move(order));
        list.append(stored);
        return stored;
    }
    TexchOrder *AddExch(const QString &no, const QString &orderNo)
    {
        auto sub = std::make_unique<TexchOrder>();
        sub->OrderNo = no;
        sub->TolvOrderNo = orderNo;
        return store.AddExchOrder(std::move(sub));
    }
    TtolvTrade *AddTrade(const QString &no, const QString &exchNo)
    {
        auto trade = std::make_unique<TtolvTrade>();
        trade->TradeNo = no;
        trade->ExchNo = exchNo;
        trade->FillQty = 100;
        return store.AddTrade(std::move(trade));
    }
    TOrderBookFlyTreeView &Book(bool tree)
    {
        TOrderBookFlyTreeView &view = View(tree ? QStringList{"RUser", "RAccount"} : QStringList{});
        view.setColumnHeader({"ORDER_NO", "ACCOUNT"});
        view.Clock = [this] { return now; };
        view.LastRefreshTime = now - 10 * kSecond;
        view.ViewShown = true;
        return view;
    }

    TTOLVOrderList store;
    TOrderBookBaseView::TOrderList list;
    double now = 1000.0;
};

TEST_F(OrderBookRowsTest, GridAndTreeDumps)
{
    Add("O1", "A1", "U1");
    Add("O2", "A2", "U1");
    AddExch("E1", "O1");
    AddTrade("T1", "E1");
    TOrderBookFlyTreeView &grid = Book(false);
    grid.AddChildMode = true;
    grid.displayAll(list);
    EXPECT_EQ(grid.DumpRows(), "O1|A1\n  EXCH - E1|\n    TRADE - T1|\nO2|A2\n");
    TOrderBookFlyTreeView &tree = Book(true);
    tree.AddChildMode = true;
    tree.displayAll(list);
    EXPECT_EQ(tree.DumpRows(), "User - U1 |\n"
                               "  #A1- No Account Info Available|\n"
                               "    O1|A1\n      EXCH - E1|\n        TRADE - T1|\n"
                               "  #A2- No Account Info Available|\n"
                               "    O2|A2\n");
}

TEST_F(OrderBookRowsTest, AddChildModeOrdersNewRows)
{
    for (const bool last : {false, true}) {
        list.clear();
        Add("O1", "A1", "U1");
        TOrderBookFlyTreeView &view = Book(false);
        view.AddChildMode = last;
        view.displayAll(list);
        int raised = 0;
        view.OnNewOrderRow.Set(&view, [&](TtolvOrder *) { ++raised; });
        view.processUpdate(Add(last ? "O3" : "O2", "A1", "U1"));
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(view.DumpRows(), last ? "O1|A1\nO3|A1\n" : "O2|A1\nO1|A1\n");
    }
}

TEST_F(OrderBookRowsTest, WorkChildrenUnderTheirParent)
{
    Add("C1", "A1", "U1", 0x20000000, "P1"); // listed before its parent
    Add("P1", "A1", "U1", 0x10000000);
    Add("C9", "A1", "U1", 0x20000000, "P9"); // parent nowhere
    TOrderBookFlyTreeView &view = Book(false);
    view.AddChildMode = true;
    view.displayAll(list);
    EXPECT_EQ(view.DumpRows(), "P1|A1\n  C1|A1\n");
    EXPECT_EQ(view.FindOrderNode("C9"), nullptr);
    view.processUpdate(store.getOrderByOrderNum("C9"));
    EXPECT_EQ(view.FindOrderNode("C9"), nullptr);
}

TEST_F(OrderBookRowsTest, RefreshIntervalSetting)
{
    const struct {
        const char *value;
        int expected;
    } cases[] = {{"0", 20}, {"-5", 20}, {"x", 20}, {"", 20}, {"200", 200}, {"1500", 1500}};
    for (const auto &c : cases) {
        App("OBRefreshInterval", c.value);
        EXPECT_EQ(Book(false).RefreshInterval(), c.expected) << c.value;
    }
}

TEST_F(OrderBookRowsTest, RefreshIntervalGrowsWithRows)
{
    const struct {
        int rows;
        const char *setting;
        int expected;
    } cases[] = {{9999, "", 20}, {10000, "", 50}, {19999, "", 50}, {25000, "", 100}, {25000, "1500", 1500}};
    for (int i = 0; i < 25000; ++i) {
        auto order = Order(QString::number(i), "A1", "U1");
        order->TolvOrderNo = order->OrderNo;
        order->Status = 1;
        list.append(store.AddOrder(std::move(order)));
    }
    for (const auto &c : cases) {
        App("OBRefreshInterval", c.setting);
        TOrderBookFlyTreeView &view = Book(false);
        view.displayAll(list.mid(0, c.rows));
        view.processUpdate(list.first());
        EXPECT_EQ(view.RefreshInterval(), c.expected) << c.rows;
        views.clear();
    }
}

TEST_F(OrderBookRowsTest, TwoReportsInsideASecondPaintOnceAtTheTick)
{
    TtolvOrder *order = Add("O1", "A1", "U1");
    TOrderBookFlyTreeView &view = Book(false);
    view.displayAll(list);
    view.processUpdate(order);
    EXPECT_FALSE(view.NeedRefresh);
    EXPECT_FALSE(view.IsHeld());
    now += 0.2 * kSecond;
    view.processUpdate(order);
    EXPECT_TRUE(view.NeedRefresh);
    EXPECT_TRUE(view.IsHeld());
    view.RefreshdoTimer();
    EXPECT_FALSE(view.NeedRefresh);
    EXPECT_FALSE(view.IsHeld());
}

TEST_F(OrderBookRowsTest, ClickDuringPendingPaintReleasesFirst)
{
    TtolvOrder *order = Add("O1", "A1", "U1");
    TOrderBookFlyTreeView &view = Book(false);
    view.displayAll(list);
    view.processUpdate(order);
    now += 0.2 * kSecond;
    view.processUpdate(order);
    ASSERT_TRUE(view.IsHeld());
    QTest::mouseClick(view.OrderGrid()->viewport(), Qt::LeftButton);
    EXPECT_FALSE(view.IsHeld());
    EXPECT_FALSE(view.NeedRefresh);
}

TEST_F(OrderBookRowsTest, ParkedReportsReplayOnce)
{
    TtolvOrder *order = Add("O1", "A1", "U1");
    TOrderBookFlyTreeView &view = Book(false);
    view.ViewShown = false;
    for (int i = 0; i < 10; ++i)
        view.processUpdate(order);
    EXPECT_EQ(view.ParkedCount(), 1);
    EXPECT_EQ(view.FindOrderNode("O1"), nullptr);
    EXPECT_FALSE(view.IsHeld());
    int rows = 0;
    view.OnNewOrderRow.Set(&view, [&](TtolvOrder *) { ++rows; });
    view.ViewShown = true;
    view.displayAllChangeView();
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(view.ParkedCount(), 0);
    EXPECT_EQ(view.DumpRows(), "O1|A1\n");
}

TEST_F(OrderBookRowsTest, ExchangeOrdersAndTradesFollowLive)
{
    TtolvOrder *order = Add("O1", "A1", "U1");
    TOrderBookFlyTreeView &view = Book(false);
    view.displayAll(list);
    view.processUpdate(AddTrade("T0", "E0")); // no exchange row: dropped
    view.processUpdate(AddExch("E1", "O1"));
    view.processUpdate(AddTrade("T1", "E1"));
    EXPECT_EQ(view.DumpRows(), "O1|A1\n  EXCH - E1|\n    TRADE - T1|\n");
    (void)order;
}

TEST_F(OrderBookRowsTest, AlertOrderOfAnotherDealer)
{
    TtolvOrder *order = Add("O1", "A1", "U1", 0x40000);
    ASSERT_TRUE(order->SetOption("DLR", "carol"));
    TOrderBookFlyTreeView &view = Book(false);
    view.setColumnHeader({"ORDER_NO", "ACKNOWLEDGE"});
    view.AlertOption = true;
    int alerts = 0;
    view.OnAlertOrder.Set(&view, [&](TtolvOrder *, const QString &, bool) { ++alerts; });
    view.displayAll(list);
    view.processUpdate(order);
    EXPECT_EQ(alerts, 0);
    EXPECT_EQ(view.DumpRows(), "O1|0\n");
}

TEST_F(OrderBookRowsTest, LastOrderUnderAnAccountHidesGroupRows)
{
    Add("O1", "A1", "U1");
    Add("O2", "A2", "U1");
    TOrderBookFlyTreeView &view = Book(true);
    view.displayAll(list);
    view.setInvisible("O1");
    EXPECT_FALSE(view.DumpRows().contains("A1|"));
    EXPECT_TRUE(view.DumpRows().contains("O2"));
    view.setInvisible("O2");
    EXPECT_EQ(view.DumpRows(), "");
}

TEST_F(OrderBookRowsTest, WorkChildShownByParentOrByNumberFilter)
{
    TtolvOrder *parent = Add("P1", "A1", "U1", 0x10000000);
    TtolvOrder *child = Add("C1", "A1", "U1", 0x20000000, "P1");
    parent->AddChildWorkOrder(child);
    TOrderBookFlyTreeView &view = Book(false);
    const struct {
        bool byParent;
        bool expected;
    } cases[] = {{true, true}, {false, true}};
    for (const auto &c : cases) {
        view.ShowChildByParent = c.byParent;
        EXPECT_EQ(view.IsVisibleOrder(child), c.expected);
    }
    child->Grouped = true;
    EXPECT_FALSE(view.IsVisibleOrder(child));
    child->Grouped = false;
    child->OrderFlags3 |= 1; // a fund order in an ordinary book
    EXPECT_FALSE(view.IsVisibleOrder(child));
}

TEST_F(OrderBookRowsTest, EditionHidesRowButtonsAndStates)
{
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    ASSERT_NE(profile, nullptr);
    const bool was = profile->CustomView;
    for (const bool custom : {false, true}) {
        profile->CustomView = custom;
        TOrderBookFlyTreeView &view = Book(false);
        for (const char *name : {"ShowExchBtn", "btnSTAT", "PartBox", "lbPCXL"})
            EXPECT_EQ(view.findChild<QWidget *>(name)->isHidden(), custom) << name;
        EXPECT_FALSE(view.findChild<QWidget *>("RejeBox")->isHidden());
    }
    profile->CustomView = was;
}

TEST_F(OrderBookRowsTest, OutstandingBookDisablesStateBoxes)
{
    TOrderBookFlyTreeView &view = Book(false);
    view.SetOrderBookType(2);
    for (const char *name : {"CompBox", "InacBox", "PendBox", "PartBox", "RejeBox", "CancBox", "QueueBox", "ConfBox", "PCBox"})
        EXPECT_FALSE(view.findChild<QWidget *>(name)->isEnabled()) << name;
}

// Pictures for a look by eye: the grid and the tree opened down to the
// trades, and a cell typed with markup drawn as typed.
class OrderBookRowsScreens : public OrderBookRowsTest
{
};

TEST_F(OrderBookRowsScreens, GridAndTreeOpenToTrades)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    // An account code from a server, typed with markup.
    Add("O1", "<b>A1</b> <font color=red>fake</font>", "U1");
    Add("O2", "A2", "U1");
    AddExch("E1", "O1");
    AddTrade("T1", "E1");
    for (const bool tree : {false, true}) {
        TOrderBookFlyTreeView &view = Book(tree);
        view.setColumnHeader({"ORDER_NO", "ACCOUNT", "SYMBOL", "QTY", "REMARKS(S)"});
        view.displayAll(list);
        view.OrderGrid()->expandAll();
        view.resize(700, 260);
        view.show();
        testsupport::Pump(30);
        const QModelIndex remark = view.GridModel()->IndexOf(view.FindOrderNode("O1"), 1);
        // After the row's colour tag, the markup is the cell's plain text.
        QString shown;
        TOrderBookCellDelegate::SplitColorTag(remark.data().toString(), &shown);
        EXPECT_EQ(shown, "<b>A1</b> <font color=red>fake</font>");
        EXPECT_TRUE(view.grab().save(dir + QStringLiteral("/orderbook_rows_%1.png").arg(tree ? "tree" : "grid")));
    }
}

TEST(OrderBookCellDelegate, ColourTagThenPlainText)
{
    const struct {
        const char *text;
        const char *rest;
        bool coloured;
    } cases[] = {
        {"<Color=clRed>O1", "O1", true},
        {"<b>bold</b>", "<b>bold</b>", false},
        {"<Color=clRed><font color=red>fake</font>", "<font color=red>fake</font>", true},
        {"plain", "plain", false},
    };
    for (const auto &c : cases) {
        QString rest;
        const QColor color = TOrderBookCellDelegate::SplitColorTag(c.text, &rest);
        EXPECT_EQ(rest, c.rest);
        EXPECT_EQ(color.isValid(), c.coloured) << c.text;
    }
}

} // namespace
} // namespace orderbooktest

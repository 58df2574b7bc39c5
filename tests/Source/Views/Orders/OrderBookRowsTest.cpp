// Rows of an order book view over a real order store: full loads into the
// grid and the tree, live reports with the repaint throttle on an injected
// clock, parked reports of a view that is not shown, alert cells and row
// visibility with the group rows above.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookCellDelegate.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TOrderGroupIndex.h"
#include "Source/Views/Orders/TOrderRowIndex.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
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
    // Only a trade row tells the views it never has rows under it; every
    // other row can gain some.
    QAbstractItemModel *model = tree.GridModel();
    const QModelIndex user = model->index(0, 0);
    const QModelIndex account = model->index(0, 0, user);
    const QModelIndex order = model->index(0, 0, account);
    const QModelIndex exch = model->index(0, 0, order);
    const QModelIndex trade = model->index(0, 0, exch);
    ASSERT_EQ(model->data(trade).toString(), "TRADE - T1");
    for (const QModelIndex &index : {user, account, order, exch})
        EXPECT_FALSE(model->flags(index) & Qt::ItemNeverHasChildren) << model->data(index).toString().toStdString();
    EXPECT_TRUE(model->flags(trade) & Qt::ItemNeverHasChildren);
    EXPECT_TRUE(model->flags(trade) & Qt::ItemIsSelectable);
}

// A full load finds each order's group rows through the hashes it worked
// out a few orders ahead: it shows the rows that the same orders reported
// one by one build, a second load shows them again, and orders reported
// after the load join the group rows it made. Many groups (the
// table grows several times), texts that join to the same characters,
// texts longer than a slot holds, and an order without an account.
TEST_F(OrderBookRowsTest, FullLoadShowsTheRowsReportsBuild)
{
    const QString longer = QStringLiteral("A-VERY-LONG-ACCOUNT-NAME-BEYOND-A-SLOT-");
    int n = 0;
    for (int user = 0; user < 12; ++user)
        for (int account = 0; account < 9; ++account)
            for (int again = 0; again < 2; ++again) {
                const QString no = QStringLiteral("N%1").arg(++n, 4, 10, QChar(u'0'));
                const QString acct = account == 8 ? longer + QString::number(user) : QStringLiteral("A%1").arg(account * 7 + user);
                Add(no, acct, QStringLiteral("U%1").arg(user));
            }
    Add("J1", "23", "U1");
    Add("J2", "3", "U12");
    Add("J3", "", "U1");
    Add("J4", "23", "U1");
    for (const bool last : {true, false}) {
        TOrderBookFlyTreeView &loaded = Book(true);
        loaded.AddChildMode = last;
        loaded.displayAll(list);
        TOrderBookFlyTreeView &reported = Book(true);
        reported.AddChildMode = last;
        reported.displayAll({});
        for (TtolvOrder *order : std::as_const(list))
            reported.processUpdate(order);
        const QString rows = reported.DumpRows();
        EXPECT_EQ(loaded.DumpRows(), rows) << last;
        EXPECT_EQ(rows.count(u'\n'), list.size() + 13 + 12 * 9 + 2) << rows.toStdString();
        loaded.displayAll(list);
        EXPECT_EQ(loaded.DumpRows(), rows) << last;
        // New orders reported after the load join the group rows it made.
        for (int user = 0; user < 12; ++user) {
            const QString no = QStringLiteral("L%1-%2").arg(int(last)).arg(user);
            TtolvOrder *later = Add(no, user % 2 ? longer + QString::number(user) : QStringLiteral("A%1").arg(user),
                                    QStringLiteral("U%1").arg(user));
            loaded.processUpdate(later);
            reported.processUpdate(later);
        }
        EXPECT_EQ(loaded.DumpRows(), reported.DumpRows()) << last;
        EXPECT_EQ(loaded.DumpRows().count(u'\n'), rows.count(u'\n') + 12) << last;
    }
}

// An order row keeps the width the catalogue gives the order number's
// characters under the tree's indentation; the saved widths stay the
// catalogue's.
TEST_F(OrderBookRowsTest, OrderNumbersKeepTheirWidthUnderTheirGroups)
{
    Add("SIM000123", "A1", "U1");
    for (const bool tree : {false, true}) {
        TOrderBookFlyTreeView &view = Book(tree);
        view.setfont(QFont("Lucida Console", 8));
        view.setColumnHeader({"ORDER_NO", "ACCOUNT"});
        view.displayAll(list);
        view.OrderGrid()->expandAll();
        const QStringList stored = view.getColWidth();
        const int catalogue = view.getColumnWidth("ORDER_NO") * 8;
        EXPECT_EQ(stored.value(0), QString::number(catalogue)) << tree;
        const QModelIndexList found = view.GridModel()->match(view.GridModel()->index(0, 0), Qt::DisplayRole,
                                                              QStringLiteral("SIM000123"), 1,
                                                              Qt::MatchContains | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << view.DumpRows().toStdString();
        EXPECT_GE(view.OrderGrid()->visualRect(found.first()).width(), catalogue) << tree;
    }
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

TEST_F(OrderBookRowsTest, ChildWithoutParentOrderIsLoggedAndGetsNoRow)
{
    testsupport::LogCapture log;
    Add("C9", "A1", "U1", 0x20000000, "P9");
    TOrderBookFlyTreeView &view = Book(false);
    view.displayAll(list);
    log.Clear();
    view.ProcessOrderUpdate(store.getOrderByOrderNum("C9"));
    EXPECT_EQ(log.Count("Order P9 : not find its parent order and not show this order!"), 1);
    EXPECT_EQ(view.FindOrderNode("C9"), nullptr);
}

// While the grid is held (a second report inside the repaint gap), new
// rows wait in the model: the grid hears of them once per parent at the
// release, and a row hidden while it waited reaches the grid hidden.
TEST_F(OrderBookRowsTest, HeldGridTakesNewRowsInOneBatchAtTheRelease)
{
    TtolvOrder *first = Add("O1", "A1", "U1");
    TOrderBookFlyTreeView &view = Book(true);
    view.displayAll(list);
    view.OrderGrid()->expandAll();
    view.processUpdate(first);
    now += 0.2 * kSecond;
    view.processUpdate(first);
    ASSERT_TRUE(view.IsHeld());
    TOrderBookGridModel *model = view.GridModel();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    TOrderBookNode *account = view.FindOrderNode("O1")->Parent;
    const int before = model->rowCount(model->IndexOf(account));
    for (const char *no : {"O2", "O3", "O4"})
        view.processUpdate(Add(no, "A1", "U1"));
    view.processUpdate(AddExch("E1", "O2"));
    // The rows exist for the view; the grid does not know them yet.
    ASSERT_NE(view.FindOrderNode("O3"), nullptr);
    EXPECT_NE(view.FindExchNode(QStringLiteral("E1")), nullptr);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_FALSE(model->InView(view.FindOrderNode("O3")));
    view.setInvisible("O3");
    view.RefreshdoTimer();
    EXPECT_FALSE(view.IsHeld());
    // One notice for the three order rows; the exchange row came with O2.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model->rowCount(model->IndexOf(account)), before + 3);
    const QModelIndex hidden = model->IndexOf(view.FindOrderNode("O3"));
    EXPECT_TRUE(view.OrderGrid()->isRowHidden(hidden.row(), hidden.parent()));
    EXPECT_EQ(model->rowCount(model->IndexOf(view.FindOrderNode("O2"))), 1);
    EXPECT_EQ(view.DumpRows(), "User - U1 |\n"
                               "  #A1- No Account Info Available|\n"
                               "    O4|A1\n    O2|A1\n      EXCH - E1|\n    O1|A1\n");
}

// A row asked for while it waits (selected, opened) reaches the grid first.
TEST_F(OrderBookRowsTest, WaitingRowAskedForReachesTheGridFirst)
{
    TtolvOrder *first = Add("O1", "A1", "U1");
    TOrderBookFlyTreeView &view = Book(false);
    view.displayAll(list);
    view.processUpdate(first);
    now += 0.2 * kSecond;
    view.processUpdate(first);
    ASSERT_TRUE(view.IsHeld());
    view.processUpdate(Add("O2", "A1", "U1"));
    TOrderBookNode *row = view.FindOrderNode("O2");
    ASSERT_FALSE(view.GridModel()->InView(row));
    const QModelIndex index = view.GridModel()->IndexOf(row);
    ASSERT_TRUE(index.isValid());
    EXPECT_EQ(view.GridModel()->NodeOf(index), row);
    EXPECT_TRUE(view.GridModel()->InView(row));
    EXPECT_TRUE(view.handleAutoFocusNewOrder(store.getOrderByOrderNum("O2")));
}

TEST_F(OrderBookRowsTest, AlertOrderDealerTable)
{
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    ASSERT_NE(profile, nullptr);
    const bool was = profile->ReceiveOrdReq;
    // The logged-in user is "alice".
    const struct {
        const char *dealer;
        bool receive;
        const char *event; // empty: none
    } cases[] = {
        {"[G1]", true, "SalesAlertOrder"}, {"[G1]", false, ""},      {"alice", false, "SalesAlertOrder"},
        {"alice", true, "SalesAlertOrder"}, {"[G1]x", true, ""},     {"[G1", true, ""},
        {"carol", false, ""},               {"", false, "FixAlertOrder"}, {"", true, ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        profile->ReceiveOrdReq = c.receive;
        TtolvOrder *order = Add(QStringLiteral("AL%1").arg(++n), "A1", "U1", 0x40000);
        if (*c.dealer) {
            ASSERT_TRUE(order->SetOption("DLR", c.dealer));
        }
        TOrderBookFlyTreeView &view = Book(false);
        view.setColumnHeader({"ORDER_NO", "ACKNOWLEDGE"});
        view.AlertOption = true;
        QStringList events;
        view.OnAlertOrder.Set(&view, [&](TtolvOrder *, const QString &kind, bool cleared) {
            events << kind + (cleared ? "+" : "");
        });
        view.displayAll({order});
        events.clear();
        view.processUpdate(order);
        EXPECT_EQ(events.join(u','), QString::fromLatin1(c.event)) << c.dealer << c.receive;
        EXPECT_EQ(view.DumpRows(), order->TolvOrderNo + "|0\n") << c.dealer;
        views.clear();
    }
    profile->ReceiveOrdReq = was;
}

// In AE-Mode with the edition's custom view the order list announces that
// it let a user's orders go: the view filters the list's orders again and
// holds none of them; a closed view hears nothing more.
TEST_F(OrderBookRowsTest, RefreshOrderListFiltersAgain)
{
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    ASSERT_NE(profile, nullptr);
    const bool was = profile->CustomView;
    profile->CustomView = true;
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    Add("O1", "A1", "U1");
    TtolvOrder *taken = Add("O2", "A2", "U2");
    TOrderBookFlyTreeView &view = Book(false);
    view.displayAll(list);
    ASSERT_NE(view.FindOrderNode("O2"), nullptr);
    std::vector<std::unique_ptr<TtolvOrder>> gone = store.TakeOrders({"O2"});
    ASSERT_EQ(gone.size(), 1u);
    store.FireChannelizedEvent("CID_REFRESHORDERLIST", nullptr);
    EXPECT_EQ(view.FindOrderNode("O2"), nullptr);
    EXPECT_FALSE(view.Holds(taken));
    EXPECT_NE(view.FindOrderNode("O1"), nullptr);
    gone.clear();
    views.clear();
    store.FireChannelizedEvent("CID_REFRESHORDERLIST", nullptr);
    SetRv7ConnectionModeSource(nullptr);
    profile->CustomView = was;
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

// Each view leaves a note on the records it shows naming its row: a view
// finds its own rows whichever view wrote last, never a row of another
// view, of another kind, or one a full load let go.
TEST_F(OrderBookRowsTest, RowsFoundThroughRecordNotesAreTheViewsOwn)
{
    TtolvOrder *order = Add("O1", "A1", "U1");
    TexchOrder *exch = AddExch("E1", "O1");
    TtolvTrade *trade = AddTrade("T1", "E1");
    TOrderBookFlyTreeView &a = Book(true);
    TOrderBookFlyTreeView &b = Book(false);
    for (TOrderBookFlyTreeView *view : {&a, &b}) {
        view->displayAll(list);
        view->processUpdate(exch);
        view->processUpdate(trade);
    }
    for (int round = 0; round < 2; ++round) {
        for (TOrderBookFlyTreeView *view : {&a, &b, &a}) {
            view->processUpdate(order);
            EXPECT_EQ(view->FindOrderNode(order), view->FindOrderNode(QStringLiteral("O1")));
            EXPECT_EQ(view->FindExchNode(exch), view->FindExchNode(QStringLiteral("E1")));
            EXPECT_EQ(view->FindTradeNode(trade), view->FindTradeNode(QStringLiteral("T1")));
            // An order is an exchange order too: its note names its order row.
            EXPECT_EQ(view->FindExchNode(static_cast<TexchOrder *>(order)), nullptr);
        }
        EXPECT_NE(a.FindOrderNode(order), b.FindOrderNode(order));
        // A full load makes every row again.
        TOrderBookNode *before = a.FindOrderNode(order);
        ASSERT_NE(before, nullptr);
        a.displayAll(list);
        a.processUpdate(exch);
        a.processUpdate(trade);
        EXPECT_EQ(a.FindOrderNode(order), a.FindOrderNode(QStringLiteral("O1")));
        EXPECT_EQ(a.FindTradeNode(trade), a.FindTradeNode(QStringLiteral("T1")));
    }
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

TEST_F(OrderBookRowsTest, WorkChildVisibilityTable)
{
    TtolvOrder *parent = Add("P1", "A1", "U1", 0x10000000);
    TtolvOrder *child = Add("C1", "A9", "U1", 0x20000000, "P1");
    child->Status = 5;
    parent->AddChildWorkOrder(child);
    const struct {
        bool byParent;
        const char *key;
        const char *value;
        const char *statuses;
        bool childShown;
        bool parentShown;
    } cases[] = {
        // An order-number filter naming the child shows it, and its parent
        // for it.
        {true, "ROrder_No", "C1", "", true, true},
        // The parent is filtered out: the child follows it ...
        {true, "RAccount", "A9", "", false, false},
        // ... unless its state is listed (the parent then shows for it).
        {true, "RAccount", "A9", "5", true, true},
        {true, "RAccount", "A9", "1", false, false},
        // Children on their own: the parent shows for its child.
        {false, "RAccount", "A9", "", true, true},
        {false, "RAccount", "A1", "", false, true},
    };
    for (const auto &c : cases) {
        TOrderBookFlyTreeView &view = Book(false);
        view.ShowChildByParent = c.byParent;
        view.ChildStatusList = QString::fromLatin1(c.statuses).split(u',', Qt::SkipEmptyParts);
        TFilterTypes types;
        QString key, value, state;
        view.Filter()->parse(TFilterControl::DefaultFilterText(), types, key, value, state);
        view.Filter()->select(types, c.key, c.value, "=");
        EXPECT_EQ(view.IsVisibleOrder(child), c.childShown) << c.key << c.value << c.statuses << c.byParent;
        EXPECT_EQ(view.IsVisibleOrder(parent), c.parentShown) << c.key << c.value << c.statuses << c.byParent;
        views.clear();
    }
}

TEST_F(OrderBookRowsTest, FundAndOrdinaryBooks)
{
    TtolvOrder *ordinary = Add("O1", "A1", "U1");
    TtolvOrder *fund = Add("F1", "A1", "U1");
    fund->OrderFlags3 |= 1;
    for (const int bookClass : {0, 1}) {
        TOrderBookFlyTreeView &view = Book(false);
        view.SetOrderBookClass(bookClass);
        view.displayAll(list);
        EXPECT_EQ(view.DumpRows(), bookClass == 0 ? "O1|A1\n" : "F1|A1\n");
        EXPECT_EQ(view.IsVisibleOrder(ordinary), bookClass == 0);
        EXPECT_EQ(view.IsVisibleOrder(fund), bookClass == 1);
        views.clear();
    }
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

// The completed book (type 1) lists completed orders and those cancelled or
// rejected after a fill; the outstanding book (type 2) the pending, queueing
// and partly filled ones; an ordinary book (type 0) keeps its own filter.
// The states hold however the view got its filter: fresh, restored with
// every state, given a filter text with other states, or a shortcut's
// preset.
TEST_F(OrderBookRowsTest, BookTypesShowTheirStates)
{
    struct Row
    {
        const char *no;
        int status;
        TQuantity fill, queued;
        qint32 progress, flags;
        const char *books; // the book types that list it
    };
    const Row rows[] = {
        {"REJE", -1, 0, 0, 0, 0, "0"},
        {"REJEFILL", -1, 100, 0, 0, 0, "1"},
        {"PEND", 1, 0, 0, 0, 0, "02"},
        {"QUEU", 1, 0, 400, 0, 0, "02"},
        {"PART", 2, 300, 200, 0, 0, "02"},
        {"COMP", 3, 1000, 0, 0, 0, "01"},
        {"CANC", 4, 0, 0, 0, 0, "0"},
        {"CANCFILL", 4, 300, 0, 0, 0, "01"},
        // A confirmed cancel counts by its display status, Conf.
        {"CANCCONF", 4, 300, 0, 0x1, 0, "0"},
        {"INAC", 5, 0, 0, 0, 0, "0"},
        {"CONF", 3, 1000, 0, 0x1, 0, "0"},
        {"DONE", 3, 1000, 0, 0x8, 0, "01"},
        {"ALLOC", 3, 1000, 0, 0, 7, ""},
    };
    for (const Row &r : rows) {
        TtolvOrder *order = Add(QString::fromLatin1(r.no), "A1", "U1");
        order->Status = r.status;
        order->FillQty = r.fill;
        order->QueueQty = r.queued;
        order->ProgressFlags = r.progress;
        order->OrderFlags = r.flags;
    }
    const auto shown = [](const TOrderBookFlyTreeView &view) {
        QStringList numbers;
        for (const QString &line : view.DumpRows().split(u'\n', Qt::SkipEmptyParts))
            numbers << line.section(u'|', 0, 0);
        numbers.sort();
        return numbers;
    };
    const QString everyState = TFilterControl::DefaultFilterText() + QStringLiteral(",PARTREJE,ALLOC,DONE");
    enum Arrival { Fresh, RestoredWithEveryState, FilterText, ShortcutPreset };
    for (const int type : {0, 1, 2}) {
        QStringList wanted;
        for (const Row &r : rows)
            if (QByteArray(r.books).contains(char('0' + type)))
                wanted << QString::fromLatin1(r.no);
        wanted.sort();
        // An ordinary book shows what it is told: its fresh filter only.
        const std::vector<Arrival> arrivals = type == 0 ? std::vector<Arrival>{Fresh}
                                                        : std::vector<Arrival>{Fresh, RestoredWithEveryState,
                                                                               FilterText, ShortcutPreset};
        for (const Arrival arrival : arrivals) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", arrival " << int(arrival));
            TOrderBookFlyTreeView &view = Book(false);
            view.setColumnHeader({"ORDER_NO"});
            // As a window sets it: waiting orders pass by the approval bit
            // when "APPR" is chosen.
            view.SetApprFilter(true);
            if (arrival == RestoredWithEveryState)
                view.Filter()->fromString(everyState);
            view.SetOrderBookType(type);
            view.displayAll(list);
            if (arrival == FilterText) {
                view.setCustomFilter(QStringLiteral("\"RAccount=A1\",\"FIsMultiFilter=False\",\"MultiFilter=\";"
                                                    "INAC,CANC,REJE,CONF,MEMBER,CLIENT"));
                view.EnableFilter(true);
            }
            if (arrival == ShortcutPreset) {
                view.filterall();
                view.applyFilterAll();
            }
            EXPECT_EQ(shown(view), wanted);
            QStringList checked;
            for (const char *name : {"CompBox", "InacBox", "PendBox", "PartBox", "RejeBox", "CancBox", "QueueBox",
                                     "ConfBox", "PCBox"})
                if (view.findChild<QCheckBox *>(name)->isChecked())
                    checked << QString::fromLatin1(name);
            const QStringList preset = type == 1   ? QStringList{"CompBox", "PCBox"}
                                       : type == 2 ? QStringList{"PendBox", "PartBox", "QueueBox"}
                                                   : QStringList{"CompBox", "InacBox", "PendBox", "PartBox", "RejeBox",
                                                                 "CancBox", "QueueBox", "ConfBox", "PCBox"};
            EXPECT_EQ(checked, preset);
            views.clear();
        }
    }
}

// The completed and the outstanding book show their state boxes disabled,
// and they look it under a scheme that paints the boxes white and the
// labels black (as the demo's does): faded labels and ticks, boxes of the
// panel's colour. The scheme comes before the type and after it.
TEST_F(OrderBookRowsTest, CompletedAndOutstandingBooksShowTheirStateBoxesDisabled)
{
    Set("Preference", "Color", "Plain");
    Set("Plain", "coCheckBackColor", "16777215");
    Set("Plain", "coCheckTickColor", "0");
    Set("Plain", "LabelFontColor", "0");
    Set("Plain", "BackColor", "12632256");
    for (const int type : {1, 2}) {
        for (const bool schemeFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (schemeFirst ? ", scheme first" : ", type first"));
            TOrderBookFlyTreeView &view = Book(false);
            if (schemeFirst)
                view.InitializeColor();
            view.SetOrderBookType(type);
            if (!schemeFirst)
                view.InitializeColor();
            for (const char *name : {"CompBox", "InacBox", "PendBox", "PartBox", "RejeBox", "CancBox", "QueueBox",
                                     "ConfBox", "PCBox"}) {
                const auto *box = view.findChild<QCheckBox *>(name);
                EXPECT_FALSE(box->isEnabled()) << name;
                const QPalette &palette = box->palette();
                EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Base), QColor(Qt::white)) << name;
                EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Text), QColor(Qt::black)) << name;
            }
            for (const char *name : {"lbComp", "lbInac", "lbPend", "lbPart", "lbReje", "lbCanc", "lbQueu", "lbConf",
                                     "lbPCXL"}) {
                const auto *label = view.findChild<QLabel *>(name);
                EXPECT_FALSE(label->isEnabled()) << name;
                EXPECT_NE(label->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black)) << name;
            }
            views.clear();
        }
    }
}

// A grid held while reports arrive repaints at its release only the rows
// whose picture changed: what the window shows afterwards (its backing
// store, not a fresh rendering) is what a repaint of the whole screen
// shows, whatever the reports did to the rows on screen or off it.
TEST_F(OrderBookRowsTest, HeldReleaseShowsWhatAWholeRepaintShows)
{
    // Forty orders O00 to O39 of one user, in two accounts (even numbers
    // A2, odd A1), listed in number order; O01 has the sub-order E1. Each
    // case's numbers carry its own prefix.
    struct TBook {
        TOrderBookFlyTreeView &view;
        TTOLVOrderList &store;
        QString prefix;
        std::function<TtolvOrder *(const QString &, const QString &)> add;
        std::function<TexchOrder *(const QString &, const QString &)> addExch;
        QString No(const char *no) const { return prefix + QString::fromLatin1(no); }
        TtolvOrder *Order(const char *no) const { return store.getOrderByOrderNum(No(no)); }
        void Report(const char *no, int quantity) const
        {
            Order(no)->Quantity = quantity;
            view.processUpdate(Order(no));
        }
        void New(const char *no, const char *account) const { view.processUpdate(add(No(no), QString::fromLatin1(account))); }
        void Sub(const char *no, const char *orderNo) const { view.processUpdate(addExch(No(no), No(orderNo))); }
    };
    struct Case {
        const char *name;
        bool tree;
        std::function<void(const TBook &)> reports;
        // The release leaves the screen unpainted.
        bool offScreen = false;
    };
    const std::vector<Case> cases = {
        {"a row on screen changes", false, [](const TBook &b) { b.Report("O03", 777); }},
        {"a row below the screen changes", false, [](const TBook &b) { b.Report("O39", 777); }, true},
        {"a new row above the others", false,
         [](const TBook &b) {
             b.view.AddChildMode = false;
             b.New("O50", "A1");
         }},
        {"a new row below the screen", false, [](const TBook &b) { b.New("O51", "A1"); }, true},
        {"a row on screen hidden", false,
         [](const TBook &b) {
             b.Report("O05", 10);
             b.view.setInvisible(b.No("O05"));
         }},
        {"the selection moves", false,
         [](const TBook &b) {
             b.Report("O38", 10);
             b.view.OrderSelect(nullptr, b.view.FindOrderNode(b.No("O04")));
         }},
        {"a sub-order under a row on screen", true,
         [](const TBook &b) {
             b.Report("O02", 10);
             b.Sub("E9", "O00");
         }},
        {"a new account row in the tree", true,
         [](const TBook &b) {
             b.view.AddChildMode = false;
             b.New("O52", "A0");
         }},
    };
    const auto screen = [](TOrderBookFlyTreeView &view) {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return QGuiApplication::primaryScreen()->grabWindow(view.window()->winId()).toImage();
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        const Case &c = cases[n];
        views.clear();
        list.clear();
        const QString prefix = QStringLiteral("C%1").arg(n);
        for (int i = 0; i < 40; ++i)
            Add(prefix + QStringLiteral("O%1").arg(i, 2, 10, QLatin1Char('0')), i % 2 ? "A1" : "A2", "U1");
        AddExch(prefix + "E1", prefix + "O01");
        TOrderBookFlyTreeView &view = Book(c.tree);
        view.setColumnHeader({"ORDER_NO", "ACCOUNT", "QTY"});
        view.AddChildMode = true;
        view.displayAll(list);
        view.OrderGrid()->expandAll();
        view.resize(500, 300);
        view.show();
        const TBook book{view, store, prefix,
                         [this](const QString &no, const QString &account) { return Add(no, account, "U1"); },
                         [this](const QString &no, const QString &orderNo) { return AddExch(no, orderNo); }};
        // The first report repaints at once; the rest wait for the tick.
        book.Report("O00", 1000);
        const QImage before = screen(view);
        now += 0.2 * kSecond;
        c.reports(book);
        ASSERT_TRUE(view.IsHeld()) << c.name;
        const int paints = view.PaintCount();
        view.RefreshdoTimer();
        ASSERT_FALSE(view.IsHeld()) << c.name;
        const QImage released = screen(view);
        if (c.offScreen)
            EXPECT_EQ(view.PaintCount(), paints) << c.name;
        else
            EXPECT_NE(released, before) << c.name;
        view.OrderGrid()->viewport()->repaint();
        EXPECT_EQ(released, screen(view)) << c.name;
    }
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

// A parked view keeps the newest report per number, in the order the
// numbers last reported, however many reports replaced older ones.
TEST(OrderBookParkList, NewestReportPerNumberInReportOrder)
{
    int a = 1, b = 2, c = 3, a2 = 4;
    TOrderBookParkList<int> list;
    for (int i = 0; i < 1000; ++i) {
        list.Put(QStringLiteral("A"), &a);
        list.Put(QStringLiteral("B"), &b);
    }
    list.Put(QStringLiteral("C"), &c);
    list.Put(QStringLiteral("A"), &a2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(), (std::vector<int *>{&b, &c, &a2}));
    list.Remove(QStringLiteral("C"));
    EXPECT_FALSE(list.Contains(QStringLiteral("C")));
    EXPECT_EQ(list.Items(), (std::vector<int *>{&b, &a2}));
    for (int i = 0; i < 200; ++i)
        list.Put(QStringLiteral("B"), &b);
    EXPECT_EQ(list.Items(), (std::vector<int *>{&a2, &b}));
    // A number parked again after it was taken out comes last.
    list.Put(QStringLiteral("C"), &c);
    list.Remove(QStringLiteral("A"));
    list.Put(QStringLiteral("A"), &a);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(), (std::vector<int *>{&b, &c, &a}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Items().empty());
}

// The same through the table's growth and removals that leave runs of
// slots behind them: every number parked is found, every number taken out
// is gone, a record put again under its number (another address for the
// same number) replaces the old one, and the order is the last report's.
TEST(OrderBookParkList, FindsEveryNumberThroughGrowthAndRemovals)
{
    constexpr int kNumbers = 3000;
    std::vector<int> records(kNumbers), again(kNumbers);
    const auto number = [](int i) { return QStringLiteral("O%1").arg(i, 7, 10, QLatin1Char('0')); };
    TOrderBookParkList<int> list;
    for (int i = 0; i < kNumbers; ++i)
        list.Put(number(i), &records[size_t(i)]);
    ASSERT_EQ(list.Count(), kNumbers);
    for (int i = 0; i < kNumbers; i += 3)
        list.Remove(number(i));
    // Every other number still parked reported again, half of them as
    // another record.
    for (int i = 1; i < kNumbers; i += 2)
        if (i % 3 != 0)
            list.Put(number(i), i % 4 == 1 ? &again[size_t(i)] : &records[size_t(i)]);
    list.Remove(QStringLiteral("never parked"));
    int expected = 0;
    for (int i = 0; i < kNumbers; ++i) {
        EXPECT_EQ(list.Contains(number(i)), i % 3 != 0) << i;
        expected += i % 3 != 0;
    }
    EXPECT_EQ(list.Count(), expected);
    std::vector<int *> order;
    for (int i = 0; i < kNumbers; ++i)
        if (i % 3 != 0 && i % 2 == 0)
            order.push_back(&records[size_t(i)]);
    for (int i = 1; i < kNumbers; i += 2)
        if (i % 3 != 0)
            order.push_back(i % 4 == 1 ? &again[size_t(i)] : &records[size_t(i)]);
    EXPECT_EQ(list.Items(), order);
    // Emptied, it takes numbers again from scratch.
    list.Clear();
    EXPECT_FALSE(list.Contains(number(1)));
    list.Put(number(1), &records[1]);
    EXPECT_EQ(list.Items(), (std::vector<int *>{&records[1]}));
}

// The group rows by their two texts: every pair found through the
// table's growth, pairs whose texts join to the same characters or differ
// only in length kept apart, texts too long for a slot, empty texts, and
// nothing left after a clear.
TEST(OrderGroupIndex, FindsEveryPairThroughGrowth)
{
    std::vector<std::unique_ptr<TOrderBookNode>> rows;
    std::vector<std::pair<QString, QString>> pairs;
    for (int i = 0; i < 1500; ++i)
        pairs.emplace_back(QStringLiteral("U%1").arg(i % 50),
                           i % 7 ? QStringLiteral("A%1").arg(100000 + i) : QStringLiteral("LONG-ACCOUNT-%1-").arg(i).repeated(3));
    pairs.emplace_back(QStringLiteral("ab"), QStringLiteral("c"));
    pairs.emplace_back(QStringLiteral("a"), QStringLiteral("bc"));
    pairs.emplace_back(QString(), QStringLiteral("abc"));
    pairs.emplace_back(QStringLiteral("abc"), QString());
    pairs.emplace_back(QString(), QString());
    TOrderGroupIndex<TOrderBookNode> index;
    for (const auto &[first, second] : pairs) {
        const uint32_t hash = TOrderGroupTable::HashOf(first, second);
        ASSERT_EQ(index.Find(first, second, hash), nullptr) << first.toStdString() << "," << second.toStdString();
        rows.push_back(std::make_unique<TOrderBookNode>());
        index.Insert(first, second, hash, rows.back().get());
    }
    EXPECT_EQ(index.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i)
        EXPECT_EQ(index.Find(pairs[i].first, pairs[i].second), rows[i].get()) << i;
    for (const auto &[first, second] :
         {std::pair<QString, QString>{"U1", "A100000"}, {"U0", "A10000"}, {"abc", "abc"}, {"ab", ""}, {"", "ab"}, {"a", "b"}})
        EXPECT_EQ(index.Find(first, second), nullptr) << first.toStdString() << "," << second.toStdString();

    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.Find(pairs[0].first, pairs[0].second), nullptr);
    EXPECT_EQ(index.Find(pairs[7].first, pairs[7].second), nullptr);
    index.Insert(pairs[7].first, pairs[7].second, TOrderGroupTable::HashOf(pairs[7].first, pairs[7].second), rows[7].get());
    EXPECT_EQ(index.Find(pairs[7].first, pairs[7].second), rows[7].get());
}

// The order rows by number: every number found through the table's
// growth from a few slots to thousands, numbers that differ in one
// character or only in length kept apart, a second row for a number
// taking the first one's place, the rows walked in the order they came.
TEST(OrderRowIndex, FindsEveryNumberThroughGrowth)
{
    // Order rows are keyed by their whole text, exchange-order and trade
    // rows by the number after their kind's prefix.
    for (const QString &prefix : {QString(), QStringLiteral("EXCH - "), QStringLiteral("TRADE - ")}) {
        SCOPED_TRACE(prefix.toStdString());
        std::vector<std::unique_ptr<TOrderBookNode>> rows;
        QStringList numbers;
        const auto row = [&](const QString &no) {
            rows.push_back(std::make_unique<TOrderBookNode>());
            rows.back()->OwnText = prefix + no;
            return rows.back().get();
        };
        TOrderRowIndex index(prefix.size());
        std::vector<TOrderBookNode *> added;
        for (int i = 0; i < 3000; ++i) {
            const QString no = i % 2 ? QString::number(20261213000000LL + i) : QStringLiteral("SIM%1").arg(i);
            const TOrderRowIndex::TPlace place = index.Find(no);
            ASSERT_EQ(place.Row, nullptr) << i;
            added.push_back(row(no));
            numbers << no;
            index.Put(place, added.back());
        }
        for (size_t i = 0; i < added.size(); ++i)
            EXPECT_EQ(index.value(numbers[qsizetype(i)]), added[i]) << numbers[qsizetype(i)].toStdString();
        for (const QString &absent : {QStringLiteral("SIM1"), QStringLiteral("SIM00"), QStringLiteral("2026121300000"),
                                      QStringLiteral("20261213000002"), QString()})
            EXPECT_FALSE(index.contains(absent)) << absent.toStdString();
        if (!prefix.isEmpty()) {
            EXPECT_FALSE(index.contains(added[0]->Text()));
        }
        EXPECT_EQ(std::vector<TOrderBookNode *>(index.begin(), index.end()), added);

        TOrderBookNode *again = row(numbers[7]);
        index.insert(numbers[7], again);
        EXPECT_EQ(index.value(numbers[7]), again);
        EXPECT_EQ(index.size(), 3000);

        index.clear();
        EXPECT_TRUE(index.isEmpty());
        EXPECT_FALSE(index.contains(numbers[0]));
        index.insert(numbers[0], added[0]);
        EXPECT_EQ(index.value(numbers[0]), added[0]);
        EXPECT_EQ(index.size(), 1);
    }
}

} // namespace
} // namespace orderbooktest

// An order book window over the DB-Mode order feed of the broker
// simulator: a window opened before the store has read its sub-orders and
// trades stays empty until the store's first reload, fills then with what
// the order server and the database hold, and leaves later reloads alone;
// the simulator's generated book and the all-orders action.
#include "tests/Source/Orders/feed/FeedWorld.h"

#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Views/Orders/TOrderBookContainer.h"
#include "Source/Views/Orders/TOrderBookContainerPro.h"
#include "Source/Views/Orders/TOrderBookControl.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TOrderHistory.h"

namespace {

using feedtest::FeedWorld;

const QList<QByteArray> kTopics = {"ORD_alice", "EXCHANGE", "SUBORDER_HKEX", "TRADE_HKEX"};

TEST_F(FeedWorld, OrderBookWindowFillsAtTheFirstReloadOnly)
{
    // What was written before the client subscribed.
    sim.Book().Add("add|13|alice|10|AC1|0|700|11|0|4|1000|3|45.5|");
    sim.Book().Fill("SIM000001", 300);
    QString error;
    ASSERT_TRUE(sim.Book().WriteTo(tdb.Database(), &error)) << error.toStdString();
    MakeStore();
    auto container = std::make_unique<TOrderBookContainer>();
    auto control = std::make_unique<TOrderBookControl>(container.get(), &store());
    // In DB-Mode the profile owns accounts, not users: list every order.
    container->OrderHistory()->ShowOthersOrder = true;
    container->TradeHistory()->ShowOthersOrder = true;
    container->createdefaultvw();
    ASSERT_EQ(container->getViewCount(), 2);
    Subscribe(kTopics);
    // The orders arrive; the window waits for the reload.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().getOrderCount() == 1; }));
    EXPECT_TRUE(control->WaitsForReload());
    EXPECT_EQ(container->CurrentView()->OrderRowCount(), 0);
    // A new order's sub-order is the first sub-order item: the store reads
    // the database and announces its reload.
    sim.Book().Add("add|13|alice|10|AC1|0|5|11|1|4|200|3|9.1|");
    sim.Book().Fill("SIM000002");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store().getTradeCount() == 2 && !control->WaitsForReload(); }));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return container->CurrentView()->FindTradeNode("TRD000002"); }));
    for (int i = 0; i < container->getViewCount(); ++i) {
        TOrderBookFlyTreeView *view = container->getView(i);
        EXPECT_NE(view->FindOrderNode("SIM000001"), nullptr);
        EXPECT_NE(view->FindExchNode("SUB000001"), nullptr);
    }
    // The second order came with or after the reload: the shown view has
    // its row, the other view keeps it parked until it is shown.
    EXPECT_NE(container->CurrentView()->FindOrderNode("SIM000002"), nullptr);
    EXPECT_NE(container->CurrentView()->FindTradeNode("TRD000001"), nullptr);
    EXPECT_EQ(container->OrderHistory()->Count(), 2);
    EXPECT_EQ(container->TradeHistory()->Count(), 2);
    // A fill: its trade reaches the shown view only; the parked view shows
    // it at its next full display.
    TOrderBookFlyTreeView *parked = container->getView(0);
    ASSERT_NE(parked, container->CurrentView());
    ASSERT_TRUE(sim.Book().Fill("SIM000001", 100));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return container->CurrentView()->FindTradeNode("TRD000003"); }));
    EXPECT_EQ(parked->FindTradeNode("TRD000003"), nullptr);
    EXPECT_EQ(container->TradeHistory()->Count(), 3);
    control->ReDisplayAllRecord(parked);
    EXPECT_NE(parked->FindTradeNode("TRD000003"), nullptr);
    // A later reload is not this window's: an order the store took in
    // quietly stays out of the views.
    auto quiet = std::make_unique<TtolvOrder>();
    quiet->TolvOrderNo = "Q1";
    quiet->User = "alice";
    quiet->Account = "AC1";
    quiet->Status = 1;
    store().AddOrder(std::move(quiet));
    store().reloadExchTradeFromDB();
    EXPECT_EQ(container->CurrentView()->FindOrderNode("Q1"), nullptr);
    control.reset();
    container.reset();
}


// Rows of the simulator's book: a work child listed before its parent, the
// parent, a child whose parent is nowhere, a filled order of another
// account; the grid and the tree, new rows first or last, and the edition,
// whose views have order rows only.
TEST_F(FeedWorld, OrderBookRowsFromTheSimulatorsBook)
{
    sim.Book().Add("add|13|alice|10|AC1|0|700|11|0|4|1000|3|45.5|489|536870912|455|SIM000002|");
    sim.Book().Add("add|13|alice|10|AC1|0|700|11|0|4|2000|3|45.5|489|268435456|");
    sim.Book().Add("add|13|alice|10|AC1|0|5|11|1|4|200|3|9.1|489|536870912|455|SIM000099|");
    sim.Book().Add("add|13|alice|10|AC2|0|5|11|1|4|300|3|9.2|");
    QString error;
    ASSERT_TRUE(sim.Book().WriteTo(tdb.Database(), &error)) << error.toStdString();
    MakeStore();
    auto container = std::make_unique<TOrderBookContainer>();
    auto control = std::make_unique<TOrderBookControl>(container.get(), &store());
    container->createdefaultvw();
    Subscribe(kTopics);
    sim.Book().Fill("SIM000004");
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        return !control->WaitsForReload() && store().getOrderCount() == 4 && store().getTradeCount() == 1;
    }));
    TOrderBookBaseView::TOrderList orders;
    for (int i = 0; i < store().getOrderCount(); ++i)
        orders.append(store().getOrderByIndex(i));
    const auto dump = [&](bool tree, bool last) {
        TOrderBookFlyTreeView view(nullptr, tree ? QStringList{"RUser", "RAccount"} : QStringList{});
        view.setColumnHeader({"ORDER_NO", "ACCOUNT"});
        view.AddChildMode = last;
        view.displayAll(orders);
        return view.DumpRows();
    };
    const QString trade = store().getTradeByIndex(0)->TradeNo;
    // The work parent goes to the exchange through its child orders only:
    // it has no sub-order of its own.
    EXPECT_EQ(dump(false, true), "SIM000002|AC1\n  SIM000001|AC1\n"
                                 "SIM000004|AC2\n  EXCH - SUB000004|\n    TRADE - " + trade + "|\n");
    EXPECT_EQ(dump(false, false), "SIM000004|AC2\n  EXCH - SUB000004|\n    TRADE - " + trade + "|\n"
                                  "SIM000002|AC1\n  SIM000001|AC1\n");
    EXPECT_EQ(dump(true, true), "User - alice |\n"
                                "  #AC1- No Account Info Available|\n    SIM000002|AC1\n      SIM000001|AC1\n"
                                "  #AC2- No Account Info Available|\n    SIM000004|AC2\n      EXCH - SUB000004|\n"
                                "        TRADE - " + trade + "|\n");
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    const bool was = profile->CustomView;
    profile->CustomView = true;
    EXPECT_EQ(dump(false, true), "SIM000002|AC1\n  SIM000001|AC1\nSIM000004|AC2\n");
    profile->CustomView = was;
    // The outstanding book keeps its preset: boxes and labels quiet.
    TOrderBookFlyTreeView *view = container->CurrentView();
    view->SetOrderBookType(2);
    for (const char *name : {"CompBox", "InacBox", "PendBox", "PartBox", "RejeBox", "CancBox", "QueueBox", "ConfBox", "PCBox",
                             "lbComp", "lbInac", "lbPend", "lbPart", "lbReje", "lbCanc", "lbQueu", "lbConf", "lbPCXL"})
        EXPECT_FALSE(view->findChild<QWidget *>(name)->isEnabled()) << name;
    control.reset();
    container.reset();
}

// The simulator's generated book in a window with the action panel:
// activate-all hands the shown view's orders over as one list with code
// 16, the children of work orders left to their parents; the book keeps
// moving one order at a time.
TEST_F(FeedWorld, GeneratedBookAndActivateAll)
{
    ASSERT_EQ(sim.Book().Generate(200, "alice", {"AC1", "AC2"}), 200);
    QString error;
    ASSERT_TRUE(sim.Book().WriteTo(tdb.Database(), &error)) << error.toStdString();
    MakeStore();
    auto container = std::make_unique<TOrderBookContainerPro>();
    auto control = std::make_unique<TOrderBookControl>(container.get(), &store());
    container->createdefaultvw();
    // A second window waits for the same reload.
    auto second = std::make_unique<TOrderBookContainerPro>();
    auto secondControl = std::make_unique<TOrderBookControl>(second.get(), &store());
    second->createdefaultvw();
    Subscribe(kTopics);
    // A new order's sub-order makes the store read the database and reload.
    sim.Book().Add("add|13|alice|10|AC1|0|5|11|1|4|200|3|9.1|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !control->WaitsForReload() && store().getOrderCount() == 201; }))
        << control->WaitsForReload() << " " << store().getOrderCount();
    EXPECT_FALSE(secondControl->WaitsForReload());
    TOrderBookFlyTreeView *view = container->CurrentView();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return view->OrderRowCount() > 0; }));
    EXPECT_EQ(second->CurrentView()->OrderRowCount(), view->OrderRowCount());
    secondControl.reset();
    second.reset();

    QList<std::pair<QStringList, int>> calls;
    container->OnActionOnList.Set(container.get(), [&](QObject *, const QStringList &numbers, int code) {
        calls.append({numbers, code});
    });
    container->actActivateAllExecute(nullptr);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].second, 16);
    int parents = 0;
    for (const QString &number : std::as_const(calls[0].first)) {
        const brokersim::SimOrderBook::Order *order = sim.Book().FindOrder(number.toLatin1());
        ASSERT_NE(order, nullptr) << number.toStdString();
        EXPECT_FALSE(order->flags489 & 0x20000000) << number.toStdString();
        parents += (order->flags489 & 0x10000000) ? 1 : 0;
    }
    EXPECT_GT(parents, 0);

    // One more lot of a live order, at the simulator's pace.
    const QByteArray moved = sim.Book().ChangeOne();
    ASSERT_FALSE(moved.isEmpty());
    const qint64 filled = sim.Book().FindOrder(moved)->filled;
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        TtolvOrder *order = store().getOrderByOrderNum(QString::fromLatin1(moved));
        return order && order->FillQty == filled;
    }));
    control.reset();
    container.reset();
}

TEST_F(FeedWorld, RealTimeSortPlacesANewOrder)
{
    sim.Book().Add("add|13|alice|10|AC1|0|700|11|0|4|1000|3|45.5|");
    sim.Book().Add("add|13|alice|10|AC1|0|5|11|0|4|1000|3|9.1|");
    sim.Book().Fill("SIM000001", 100);
    QString error;
    ASSERT_TRUE(sim.Book().WriteTo(tdb.Database(), &error)) << error.toStdString();
    MakeStore();
    auto container = std::make_unique<TOrderBookContainer>();
    auto control = std::make_unique<TOrderBookControl>(container.get(), &store());
    container->createdefaultvw();
    Subscribe(kTopics);
    sim.Book().Fill("SIM000002", 100);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !control->WaitsForReload() && store().getOrderCount() == 2; }));
    TOrderBookFlyTreeView *view = container->CurrentView();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return view->FindOrderNode("SIM000002"); }));
    view->OBSortRealTime = true;
    view->setNeedSort(view->getColumnIndex("PRICE"));
    sim.Book().Add("add|13|alice|10|AC1|0|11|11|0|4|1000|3|20|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return view->FindOrderNode("SIM000003"); }));
    const TOrderBookNode *row = view->FindOrderNode("SIM000003");
    QStringList siblings;
    for (const auto &child : row->Parent->Children)
        if (child->Kind == TOrderBookNode::Order)
            siblings << child->Text();
    EXPECT_EQ(siblings.join(u' '), "SIM000002 SIM000003 SIM000001");
    control.reset();
    container.reset();
}

} // namespace

// The order book control between the order store and a window's views:
// routing of orders, sub-orders and trades, the first reload that fills a
// window opened before the store had loaded, the records the store lets go
// of, the allowed actions, and one system-reference change per takeover
// however many windows are open, as the simulated trading server sees it.
#include "tests/Source/Views/Orders/OrderBookContainerSite.h"

#include "Source/Views/Orders/TOrderBookCellDelegate.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <QTcpSocket>

namespace orderbooktest {
namespace {

class ControlTest : public ContainerTest
{
protected:
    // Orders O1 (sub-order E1, trade T1) and O2 of alice.
    void Fill()
    {
        Add("O1", "A1", "alice");
        Add("O2", "A2", "alice");
        AddExch("E1", "O1");
        AddTrade("T1", "E1");
    }
    static int Rows(TOrderBookFlyTreeView *view) { return view->OrderRowCount(); }
};

TEST_F(ControlTest, WindowOpenedBeforeTheLoadFillsAtTheFirstReloadOnly)
{
    Fill();
    TOrderBookContainer &window = Window();
    ASSERT_EQ(window.getViewCount(), 2);
    EXPECT_FALSE(control->DisplayEnabled());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Rows(window.getView(i)), 0);
    // Nothing reaches an empty window before the reload.
    control->receiveMessage(store.getOrderByOrderNum("O1"));
    EXPECT_EQ(Rows(window.CurrentView()), 0);
    store.FireReload();
    EXPECT_TRUE(control->DisplayEnabled());
    EXPECT_FALSE(control->WaitsForReload());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Rows(window.getView(i)), 2);
    EXPECT_EQ(window.OrderHistory()->Count(), 2);
    // A second reload is not this window's: the rows stay as they are.
    Add("O3", "A1", "alice");
    store.FireReload();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Rows(window.getView(i)), 2);
}

TEST_F(ControlTest, SafeOrderModeFillsAtOnce)
{
    Fill();
    for (const bool safe : {false, true}) {
        store.SafeOrderMode = safe;
        TOrderBookContainer &window = Window();
        EXPECT_EQ(Rows(window.CurrentView()), safe ? 2 : 0) << safe;
        control.reset();
        container.reset();
    }
    store.SafeOrderMode = false;
}

TEST_F(ControlTest, RoutingByKind)
{
    Fill();
    store.Reloaded = true;
    const struct {
        bool qtx;
    } cases[] = {{false}, {true}};
    for (const auto &c : cases) {
        TRv7ApplicationProfile::GetInstance()->CustomView = c.qtx;
        TOrderBookContainer &window = Window();
        TOrderBookFlyTreeView *shown = window.CurrentView();
        // An order of an unknown group changes nothing.
        TtolvOrder *member = Add("M1", "A1", "alice");
        member->Grouped = true;
        member->GroupNum = "GX";
        const int historyBefore = window.OrderHistory()->Count();
        control->receiveMessage(member);
        EXPECT_EQ(shown->FindOrderNode("M1"), nullptr);
        EXPECT_EQ(window.OrderHistory()->Count(), historyBefore);
        // A new sub-order and trade.
        TexchOrder *e2 = AddExch("E2", "O2");
        TtolvTrade *t2 = AddTrade("T2", "E2");
        control->receiveMessage(e2);
        control->receiveMessage(t2);
        EXPECT_EQ(shown->FindExchNode("E2") != nullptr, !c.qtx) << c.qtx;
        EXPECT_EQ(shown->FindTradeNode("T2") != nullptr, !c.qtx) << c.qtx;
        EXPECT_EQ(window.TradeHistory()->Count(), c.qtx ? 0 : 2);
        // A manual exchange trade is routed as the trade it is.
        auto manual = std::make_unique<TtolvSEHKManuTrade>();
        manual->TradeNo = "T3";
        manual->ExchNo = "E2";
        manual->FillQty = 100;
        manual->User = "alice";
        manual->Side = 1;
        control->receiveMessage(manual.get());
        EXPECT_EQ(shown->FindTradeNode("T3") != nullptr, !c.qtx) << c.qtx;
        EXPECT_EQ(window.TradeHistory()->Count(), c.qtx ? 0 : 3);
        control.reset();
        container.reset();
        store.TakeOrder("M1");
    }
}

TEST_F(ControlTest, ParkedViewTakesTradesAtTheNextFullDisplay)
{
    Fill();
    store.Reloaded = true;
    TOrderBookContainer &window = Window();
    TOrderBookFlyTreeView *parked = window.getView(0);
    ASSERT_NE(parked, window.CurrentView());
    TtolvTrade *t2 = AddTrade("T2", "E1");
    control->receiveMessage(t2);
    EXPECT_NE(window.CurrentView()->FindTradeNode("T2"), nullptr);
    EXPECT_EQ(parked->FindTradeNode("T2"), nullptr);
    control->ReDisplayAllRecord(parked);
    EXPECT_NE(parked->FindTradeNode("T2"), nullptr);
}

TEST_F(ControlTest, OrdersTheStoreLetsGoOfLeaveTheViews)
{
    Fill();
    store.Reloaded = true;
    TOrderBookContainer &window = Window();
    TOrderBookFlyTreeView *parked = window.getView(0);
    // The parked view holds a newer report of O1 too.
    control->receiveMessage(store.getOrderByOrderNum("O1"));
    EXPECT_GT(parked->ParkedCount(), 0);
    std::unique_ptr<TtolvOrder> gone = store.TakeOrder("O1");
    for (int i = 0; i < window.getViewCount(); ++i) {
        TOrderBookFlyTreeView *view = window.getView(i);
        EXPECT_EQ(view->FindOrderNode("O1"), nullptr);
        EXPECT_FALSE(view->Holds(gone.get()));
    }
    EXPECT_FALSE(window.OrderHistory()->Lines().join('\n').contains("O1"));
    gone.reset();
    // Nothing of it is touched afterwards.
    Choose(0);
    window.CurrentView()->ResetColumnList();
    EXPECT_FALSE(window.CurrentView()->DumpRows().isEmpty());
}

// What a window shows: every view's rows, the order and approval histories.
QString Shown(const TOrderBookContainer &window)
{
    QString out;
    for (int i = 0; i < window.getViewCount(); ++i)
        out += QStringLiteral("view %1\n").arg(i) + window.getView(i)->DumpRows();
    out += window.OrderHistory()->Lines().join(u'\n') + u'\n';
    out += window.ApprovalHistory()->Lines().join(u'\n') + u'\n';
    return out;
}

TEST_F(ControlTest, AUsersOrdersLeaveInOneDisplayAsTheyWouldOneByOne)
{
    // Orders run by their users.
    const auto add = [this](const QString &no, const QString &account, const QString &user) {
        auto order = Order(no, account, user);
        order->TolvOrderNo = no;
        order->Quantity = 1000;
        order->Status = 1;
        order->Runner = user;
        store.AddOrder(std::move(order));
    };
    const auto addBobs = [&] {
        add("O2", "B1", "bob");
        add("O4", "B2", "bob");
        add("O7", "B1", "bob");
    };
    // Three orders of bob among alice's, one with a sub-order and a trade.
    for (const char *no : {"O1", "O3", "O5", "O6"})
        add(no, "A1", "alice");
    addBobs();
    AddExch("E1", "O2");
    AddTrade("T1", "E1", "bob");
    store.Reloaded = true;
    TOrderBookContainer &window = Window();
    window.OrderHistory()->ShowOthersOrder = true;
    window.SetApprovalHist(true);
    control->DisplayAllReload();
    // The parked view holds newer reports of bob's orders too.
    control->receiveMessage(store.getOrderByOrderNum("O2"));
    control->receiveMessage(store.getOrderByOrderNum("O4"));
    ASSERT_GT(window.getView(0)->ParkedCount(), 0);
    int resets = 0;
    for (int i = 0; i < window.getViewCount(); ++i)
        QObject::connect(window.getView(i)->GridModel(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    control->DisplayAllReload();
    const int perDisplay = resets;
    ASSERT_GT(perDisplay, 0);
    control->receiveMessage(store.getOrderByOrderNum("O2"));

    // All of bob's orders at once: the window is shown again once.
    resets = 0;
    std::vector<std::unique_ptr<TtolvOrder>> gone = store.TakeRunnerOrders("bob");
    ASSERT_EQ(gone.size(), 3u);
    EXPECT_EQ(resets, perDisplay);
    QSet<const TtolvOrder *> goneSet;
    for (const auto &order : gone)
        goneSet.insert(order.get());
    for (int i = 0; i < window.getViewCount(); ++i)
        EXPECT_FALSE(window.getView(i)->HoldsAny(goneSet)) << i;
    const QString together = Shown(window);
    EXPECT_FALSE(together.contains("O2") || together.contains("O4") || together.contains("O7")) << together.toStdString();
    EXPECT_TRUE(together.contains("O5")) << together.toStdString();
    gone.clear();

    // The same orders one take each: the window ends as it did.
    addBobs();
    control->DisplayAllReload();
    control->receiveMessage(store.getOrderByOrderNum("O2"));
    for (const char *no : {"O2", "O4", "O7"})
        gone.push_back(store.TakeOrder(no));
    EXPECT_EQ(Shown(window), together);
    gone.clear();

    // And as a full display of what the store holds shows it.
    control->DisplayAllReload();
    EXPECT_EQ(Shown(window), together);
}

TEST_F(ControlTest, BookTypeShowsEveryViewAgain)
{
    Fill();
    store.Reloaded = true;
    TOrderBookContainer &window = Window();
    Add("O3", "A1", "alice");
    window.OnSetBookType();
    for (int i = 0; i < window.getViewCount(); ++i)
        EXPECT_NE(window.getView(i)->FindOrderNode("O3"), nullptr) << i;
    EXPECT_EQ(window.OrderHistory()->Count(), 3);
}

TEST_F(ControlTest, AllowedActions)
{
    Fill();
    TOrderBookContainer &window = Window();
    control->OnAllowedActions = [](QObject *, TtolvOrder *) {
        TOrderActionSet set;
        set.set(7);
        set.set(87);
        return set;
    };
    TtolvOrder *order = store.getOrderByOrderNum("O1");
    const struct {
        int code;
        bool allowed;
    } cases[] = {{7, true}, {87, true}, {6, false}, {88, false}, {200, false}, {-1, false}};
    for (const auto &c : cases)
        EXPECT_EQ(control->ValidateActionType(nullptr, order, c.code), c.allowed) << c.code;
    EXPECT_FALSE(control->ValidateActionType(nullptr, store.getExchOrder("E1"), 7));
    EXPECT_FALSE(control->orderSelected(nullptr, order));
    EXPECT_TRUE(control->orderSelected(window.CurrentView(), order));
}

// Company trades of a sub-order reach every view of the window over the
// store's company-trade channel, as they come and when the window is filled
// at the reload: the order's status, fill quantity and average price cells
// show them marked "** ".
TEST_F(ControlTest, CompanyTradesReachTheViews)
{
    store.SubscribeCMPTrade = true;
    Fill();
    AddExch("E2", "O2");
    const auto cmpTrade = [this](const QString &no, const QString &exchNo) {
        auto trade = std::make_unique<TtolvTrade>();
        trade->TradeNo = no;
        trade->ExchNo = exchNo;
        trade->FillQty = 200;
        trade->FillPrice = 10.25;
        store.ProcessCMPTradeReceived(std::move(trade));
    };
    const auto cell = [](TOrderBookFlyTreeView *view, const QString &orderNo, const QString &key) {
        TOrderBookNode *row = view->FindOrderNode(orderNo);
        if (!row)
            return QStringLiteral("no row");
        const QVariant raw = view->GridModel()->data(view->GridModel()->IndexOf(row, view->getColumnIndex(key)));
        QString text;
        TOrderBookCellDelegate::SplitColorTag(raw.toString(), &text);
        return text;
    };
    // The feed's replay of the last company trade only opens the gate.
    cmpTrade("C0", "E1");
    const struct {
        const char *name;
        const char *orderNo, *exchNo;
        bool beforeReload;
    } cases[] = {{"at the reload", "O1", "E1", true}, {"as they come", "O2", "E2", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TOrderBookContainer &window = Window();
        for (int i = 0; i < window.getViewCount(); ++i)
            window.getView(i)->setColumnHeader({"ORDER_NO", "STATUS", "FILL_QTY", "FILL_PRICE"});
        if (c.beforeReload)
            cmpTrade(QStringLiteral("C_") + c.orderNo, c.exchNo);
        store.FireReload();
        if (!c.beforeReload)
            cmpTrade(QStringLiteral("C_") + c.orderNo, c.exchNo);
        for (int i = 0; i < window.getViewCount(); ++i) {
            SCOPED_TRACE(i);
            TOrderBookFlyTreeView *view = window.getView(i);
            EXPECT_EQ(cell(view, c.orderNo, "STATUS"), "** Part");
            EXPECT_EQ(cell(view, c.orderNo, "FILL_QTY"), "** 200");
            EXPECT_EQ(cell(view, c.orderNo, "FILL_PRICE"), "** 10.25");
        }
        control.reset();
        container.reset();
    }
    store.SubscribeCMPTrade = false;
}

TEST_F(ControlTest, OneSystemReferenceChangePerTakeover)
{
    testsupport::LineServer server;
    brokersim::SimTradingServer sim{server};
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.Port());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    TOrderActionControl actions;
    TOrderActionControl::SetInstance(&actions);
    actions.OnSendMessage.Set(this, [&](const QByteArray &line, const QString &, bool, int) {
        socket.write(line + "\r\n");
        return true;
    });
    Fill();
    store.Reloaded = true;
    // Two windows.
    TOrderBookContainer second;
    TOrderBookControl secondControl(&second, &store);
    second.createdefaultvw();
    Window();

    TtolvOrder update;
    update.TolvOrderNo = "O1";
    update.LastUser = "alice";
    store.FireTakeOwnership(&update);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !sim.Commands().isEmpty(); }));
    testsupport::Pump(50);
    int changes = 0;
    for (const QByteArray &line : sim.Commands())
        changes += line.contains("schange|") ? 1 : 0;
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(sim.Commands().first().contains("485|DLR|486|alice|")) << sim.Commands().first().constData();
    TOrderActionControl::SetInstance(nullptr);
    actions.OnSendMessage.Clear(this);
}

} // namespace
} // namespace orderbooktest

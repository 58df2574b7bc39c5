// Acting on orders from an order book view: which selection each action
// needs, which order number and code it hands to the hooks (recorded
// here), the context menu entries the selection allows, the cell buttons,
// the tick columns and the acknowledge cell, and the edited message lines.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TTOLVInputBox.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TColorEdit.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/MessageSeam.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

#include <functional>

namespace orderbooktest {
namespace {

// Checks what an order book view does with a selection, without a server: tests fill a local
// store, show it through Book(), select rows and call the view's handlers or send mouse presses.
// Book() replaces the view's action hooks with recorders that append short strings to handed,
// while message boxes land in boxes, so a test compares exact text, including the order of calls.
// Many cases alter stored orders in place after the view is built, relying on the view reading the
// same objects. These flags mark work orders; the parents built here carry the first two together.
constexpr qint32 kWorkOrder = 0x1;
constexpr qint32 kWorkParent = 0x10000000;
// Children built here carry this flag and name their parent in BasketID; some tests also link them
// through AddChildWorkOrder.
constexpr qint32 kWorkChild = 0x20000000;

// Shared setup for the action tests. The store owns the orders, list keeps plain pointers to them
// in the order added, and handed and boxes collect results that a test clears between steps.
class OrderBookActionsTest : public OrderBookTest
{
protected:
    void SetUp() override
    {
        OrderBookTest::SetUp();
        TTOLVOrderBaseList::SetInstance(&store);
    }
    void TearDown() override
    {
        // The store stays installed during the base teardown and is withdrawn afterwards, before
        // the fixture's members are destroyed. The responder is dropped too, as it may capture a
        // finished test's locals.
        OrderBookTest::TearDown();
        TTOLVOrderBaseList::SetInstance(nullptr);
        TTOLVInputBox::SetResponder(nullptr);
    }

    // Stores an order on account A1 and returns the store's own pointer, so a test can change the
    // order later. Call it before Book(), which shows what list holds at that moment.
    TtolvOrder *Add(const QString &no, qint32 status = 1, qint32 flags2 = 0, const QString &basket = {})
    {
        auto order = Order(no, "A1", "U1");
        order->TolvOrderNo = no;
        order->Status = status;
        order->OrderFlags2 = flags2;
        order->BasketID = basket;
        order->Quantity = 1000;
        TtolvOrder *stored = store.AddOrder(std::move(order));
        list.append(stored);
        return stored;
    }
    TexchOrder *AddExch(const QString &no, const QString &orderNo)
    {
        auto sub = std::make_unique<TexchOrder>();
        sub->OrderNo = no;
        // The owning order's number is the link; the record is not put in list, and its row
        // appears under that order.
        sub->TolvOrderNo = orderNo;
        return store.AddExchOrder(std::move(sub));
    }
    TtolvTrade *AddTrade(const QString &no, const QString &exchNo)
    {
        auto trade = std::make_unique<TtolvTrade>();
        trade->TradeNo = no;
        // A trade hangs on an exchange order through this number, which gives three levels: order,
        // exchange order, trade.
        trade->ExchNo = exchNo;
        trade->FillQty = 100;
        return store.AddTrade(std::move(trade));
    }
    // A grid view showing every order added, hooks recorded.
    TOrderBookFlyTreeView &Book(const QStringList &columns = {"ORDER_NO", "ACCOUNT"})
    {
        TOrderBookFlyTreeView &view = View();
        view.setColumnHeader(columns);
        view.ViewShown = true;
        // Pins the modifier keys, because a selection made with Shift or Ctrl held also reports
        // the order, and the real keyboard must not decide that.
        view.KeyState = [] { return Qt::NoModifier; };
        view.displayAll(list);
        // Exchange order and trade rows sit below their order, and rows under a collapsed parent
        // have no rectangle to click.
        view.OrderGrid()->expandAll();
        // Each hook has its own notation, so the result also tells which hook was used: "O1:7" for
        // one order, "[O1,C1]O1:59" for a list of numbers with its first, and "{O1,C1}16" for a
        // list of orders.
        view.OnOrderAction.Set(&host, [this](QObject *, const QString &no, int code) {
            handed << no + u':' + QString::number(code);
        });
        view.OnOrderListAction.Set(&host, [this](const QStringList &numbers, const QString &first, int code) {
            handed << u'[' + numbers.join(u',') + u']' + first + u':' + QString::number(code);
        });
        view.OnActionOnList.Set(&host, [this](QObject *, const TOrderBookBaseView::TOrderList &orders, int code) {
            QStringList numbers;
            for (const TtolvOrder *order : orders)
                numbers << order->TolvOrderNo;
            handed << u'{' + numbers.join(u',') + u'}' + QString::number(code);
        });
        view.OnEditMessage.Set(&host, [this](QObject *, const QString &line) { handed << line; });
        return view;
    }
    // Selects whole rows, replacing the former selection. A row is named by its order number, or
    // by "EXCH - " or "TRADE - " and the number for the rows below it.
    static void Select(TOrderBookFlyTreeView &view, const QStringList &rows)
    {
        view.OrderGrid()->selectionModel()->clearSelection();
        for (const QString &text : rows) {
            TOrderBookNode *row = view.FindOrderNode(text);
            // The prefixes are 7 and 8 characters long: "EXCH - E1" gives "E1" and "TRADE - T1"
            // gives "T1". The plain order lookup is tried first.
            if (!row)
                row = view.FindExchNode(text.mid(7));
            if (!row)
                row = view.FindTradeNode(text.mid(8));
            // A failed ASSERT leaves this helper only; the calling test goes on with the rows
            // selected so far.
            ASSERT_NE(row, nullptr) << text.toStdString();
            view.OrderGrid()->selectionModel()->select(view.GridModel()->IndexOf(row),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // Moves the current row along with the selection. NoUpdate keeps the rows already
            // selected, which a plain setCurrentIndex could replace.
            view.OrderGrid()->selectionModel()->setCurrentIndex(view.GridModel()->IndexOf(row),
                                                                QItemSelectionModel::NoUpdate);
        }
    }
    static bool Shown(TOrderBookFlyTreeView &view, const char *entry)
    {
        // Entries are found by object name. A missing entry and a hidden one both give false, so a
        // negative check does not prove that the entry exists.
        QAction *action = view.PopupMenu1()->findChild<QAction *>(QString::fromLatin1(entry));
        return action && action->isVisible();
    }

    QObject host;
    TTOLVOrderList store;
    TOrderBookBaseView::TOrderList list;
    QStringList handed;
    QStringList boxes;
    // Answers message boxes with OK so that no test blocks on one, and keeps the text for
    // comparison.
    platform::ScopedMessageResponder answer{[this](platform::MessageRequest &request) {
        boxes << request.text;
        return int(platform::mrOk);
    }};
};

// Runs the single-order handlers on one order and compares the number and code handed over. The SI
// flag changes the code for approve, reject and cancel, and also for the cancel that follows a
// replace.
TEST_F(OrderBookActionsTest, SingleOrderActionsHandNumberAndCode)
{
    const struct {
        const char *name;
        std::function<void(TOrderBookFlyTreeView &)> run;
        qint32 flags3; // 0x1: an SI order
        // Calls are joined by a space, so "O1:46 O1:7" means two calls in that order, the reverse
        // before the cancel. An empty string means that the hook was not called.
        const char *expected;
    } cases[] = {
        {"approve", [](auto &v) { v.approveorder(); }, 0, "O1:10"},
        {"approve SI", [](auto &v) { v.approveorder(); }, 1, "O1:80"},
        {"reject", [](auto &v) { v.rejectorder(); }, 0, "O1:2"},
        {"reject SI", [](auto &v) { v.rejectorder(); }, 1, "O1:81"},
        {"cancel", [](auto &v) { v.cancelorder(); }, 0, "O1:7"},
        {"cancel SI", [](auto &v) { v.cancelorder(); }, 1, "O1:82"},
        {"activate", [](auto &v) { v.activateorder(); }, 0, "O1:8"},
        {"inactivate", [](auto &v) { v.inactivateorder(); }, 0, "O1:1"},
        {"change", [](auto &v) { v.changeprice(); }, 0, "O1:6"},
        {"change qty", [](auto &v) { v.changeqty(); }, 0, "O1:19"},
        {"reset", [](auto &v) { v.resetorder(); }, 0, "O1:5"},
        {"reverse", [](auto &v) { v.RerverseOrder(); }, 0, "O1:60"},
        {"+1S", [](auto &v) { v.changeOrderPlus1S(); }, 0, "O1:61"},
        {"-1S", [](auto &v) { v.changeOrderMinus1S(); }, 0, "O1:62"},
        {"split", [](auto &v) { v.SplitBtnClick(); }, 0, "O1:3"},
        {"allocate fill", [](auto &v) { v.allocateFillOrder(); }, 0, "O1:4"},
        {"pre-trade allocate", [](auto &v) { v.allocateorder(); }, 0, "O1:66"},
        {"work", [](auto &v) { v.WorkOrder(); }, 0, "O1:58"},
        {"void", [](auto &v) { v.voidOrder(); }, 0, "O1:68"},
        {"cancel and reverse", [](auto &v) { v.CancelNReverseOrder(); }, 0, "O1:46 O1:7"},
        {"cancel and replace SI", [](auto &v) { v.CancelNReplaceOrder(); }, 1, "O1:47 O1:82"},
        {"cancel and copy", [](auto &v) { v.CancelNCopy(); }, 0, "O1:51 O1:7"},
        {"copy", [](auto &v) { v.CopyOrderClick(); }, 0, "O1:55"},
        {"copy remaining", [](auto &v) { v.CopyRemainingQtyClick(); }, 0, "O1:54"},
        {"stop to market", [](auto &v) { v.ChangeStopToMarketClick(); }, 0, "O1:85"},
        {"open end", [](auto &v) { v.CompOpenEndClick(); }, 0, "O1:74"},
        {"approve request", [](auto &v) { v.ApproveOrdClick(); }, 0, "O1:56"},
        {"reject request", [](auto &v) { v.RejectOrdClick(); }, 0, "O1:57"},
        {"custom info", [](auto &v) { v.EditcustominfoClick(); }, 0, "O1:65"},
        {"odd lot", [](auto &v) { v.WorkOddLotClick(); }, 0, "O1:69"},
        {"done for day", [](auto &v) { v.DoneForDayClick(); }, 0, "O1:75"},
        {"combine FMS", [](auto &v) { v.CombineFMSOrderMenuClick(); }, 0, "O1:83"},
        {"allocate FMS", [](auto &v) { v.AllocateFMSOrderMenuClick(); }, 0, "O1:84"},
        {"confirm change (not a work parent)", [](auto &v) { v.ConfirmChangeClick(); }, 0, ""},
        {"book, mode 0", [](auto &v) { v.BookUnBookOrder(); }, 0, ""},
        {"book, mode 1", [](auto &v) { v.BookMode = 1; v.BookUnBookOrder(); }, 0, "O1:70"},
        {"unbook, mode 2", [](auto &v) { v.BookMode = 2; v.BookUnBookOrder(); }, 0, "O1:71"},
        {"fill MFTS on an order row", [](auto &v) { v.FillMFTSOrderClick(); }, 0, ""},
    };
    TtolvOrder *order = Add("O1");
    TOrderBookFlyTreeView &view = Book();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        boxes.clear();
        // The view and the order are shared by the cases, so the flag and the book mode are set
        // anew each round. Otherwise the SI flag or a mode set by one case would leak into the
        // next.
        order->OrderFlags3 = c.flags3;
        view.BookMode = 0;
        Select(view, {"O1"});
        c.run(view);
        EXPECT_EQ(handed.join(u' '), QString::fromLatin1(c.expected));
        // Also holds for the cases that hand over nothing: they end without a message.
        EXPECT_TRUE(boxes.isEmpty());
    }
}

// Covers selections a single-order action cannot use: none, two rows, or a row of the wrong kind.
// The first two bring a message, while a trade row is passed over silently.
TEST_F(OrderBookActionsTest, SelectionWarnings)
{
    Add("O1");
    Add("O2");
    AddExch("E1", "O1");
    AddTrade("T1", "E1");
    TOrderBookFlyTreeView &view = Book();
    view.OrderGrid()->selectionModel()->clearSelection();
    view.cancelorder();
    EXPECT_EQ(boxes, QStringList{"that a row is not selected"});
    boxes.clear();
    // An order and one of its trades: two rows.
    Select(view, {"O1", "TRADE - T1"});
    // Rows are counted, not orders: O1 and a trade belonging to it are still a multiple selection.
    EXPECT_FALSE(view.isSingleSelected(true));
    EXPECT_EQ(boxes, QStringList{"Multiple orders are selected. Please correct your selection."});
    EXPECT_EQ(view.getselectedorder(), nullptr);
    Select(view, {"O2"});
    EXPECT_EQ(view.getselectedorder()->TolvOrderNo, "O2");
    // A trade row: the single-order action does nothing, silently.
    boxes.clear();
    Select(view, {"TRADE - T1"});
    view.approveorder();
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
    // The same trade row is right for this handler, which hands over the trade's number instead of
    // its order's.
    view.AmendMFTSTradeClick();
    EXPECT_EQ(handed, QStringList{"T1:45"});
    handed.clear();
    Select(view, {"EXCH - E1"});
    // Needs an exchange order row and hands over that row's number; on an order row the same
    // handler does nothing.
    view.FillMFTSOrderClick();
    EXPECT_EQ(handed, QStringList{"E1:44"});
}

// Checks how the row picks the code for cancel and change. An exchange order under a work order
// gives 23 and 22, one under a plain order gives 20 and 21. A work order's own cancel depends on
// its queue and its children.
TEST_F(OrderBookActionsTest, ExchangeAndWorkOrderRouting)
{
    TtolvOrder *work = Add("W1", 1, kWorkOrder | kWorkParent);
    Add("C1", 3, kWorkChild, "W1");
    // The cancel rule looks at the parent's children, so C1 is linked to the stored parent
    // explicitly.
    work->AddChildWorkOrder(store.getOrderByOrderNum("C1"));
    AddExch("E1", "W1");
    Add("P1");
    AddExch("E2", "P1");
    TOrderBookFlyTreeView &view = Book();
    const struct {
        const char *name;
        const char *row;
        bool cancel;
        // "N" in either case blocks both cancel and change on an exchange order; an empty value
        // lets them through.
        const char *changeNCancel;
        // Cancelling W1 gives 7 when the queue is 0 and the child has status 3. With a child at
        // status 1, or with 100 in the queue, it gives 24.
        qint64 queue;
        qint32 childStatus;
        const char *expected;
    } cases[] = {
        {"cancel, exchange order of a work order", "EXCH - E1", true, "", 0, 3, "E1:23"},
        {"change, exchange order of a work order", "EXCH - E1", false, "", 0, 3, "E1:22"},
        {"cancel, ChangeNCancel N", "EXCH - E1", true, "N", 0, 3, ""},
        {"change, ChangeNCancel n", "EXCH - E1", false, "n", 0, 3, ""},
        {"cancel, plain exchange order", "EXCH - E2", true, "", 0, 3, "E2:20"},
        {"change, plain exchange order", "EXCH - E2", false, "", 0, 3, "E2:21"},
        {"cancel, work order queue 0 children final", "W1", true, "", 0, 3, "W1:7"},
        {"cancel, work order with a pending child", "W1", true, "", 0, 1, "W1:24"},
        {"cancel, work order with a queue", "W1", true, "", 100, 3, "W1:24"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        App("ChangeNCancel", c.changeNCancel);
        // Queue and child status are written each round from the table, so no case depends on what
        // the one before it left.
        work->QueueQty = c.queue;
        store.getOrderByOrderNum("C1")->Status = c.childStatus;
        Select(view, {c.row});
        if (c.cancel)
            view.cancelorder();
        else
            view.changeprice();
        EXPECT_EQ(handed.join(u' '), QString::fromLatin1(c.expected));
    }
    // Puts the setting back to empty so that the block does not outlast the loop.
    App("ChangeNCancel", "");
}

// Confirming a work parent makes one call per child, in the order the children were linked, and
// the parent's own call last. Answers to a change request concern the parent alone and make a
// single call each.
TEST_F(OrderBookActionsTest, ConfirmOfAWorkParentConfirmsItsChildrenFirst)
{
    TtolvOrder *parent = Add("P1", 1, kWorkOrder | kWorkParent);
    for (const char *no : {"C1", "C2", "C3"}) {
        Add(no, 1, kWorkChild, "P1");
        parent->AddChildWorkOrder(store.getOrderByOrderNum(no));
    }
    TOrderBookFlyTreeView &view = Book();
    Select(view, {"P1"});
    view.confirmorder();
    EXPECT_EQ(handed, (QStringList{"C1:9", "C2:9", "C3:9", "P1:9"}));
    handed.clear();
    // This pair needs a work parent: the table of single-order actions shows that a plain order
    // hands over nothing for confirm change.
    view.ConfirmChangeClick();
    view.RejectChangeClick();
    EXPECT_EQ(handed, (QStringList{"P1:76", "P1:77"}));
}

// Follows the handlers that send several orders in one call, and the rules by which rows drop out
// of the list or stop the action altogether.
TEST_F(OrderBookActionsTest, ListActions)
{
    TtolvOrder *parent = Add("P1", 1, kWorkOrder | kWorkParent);
    // The children are tied to P1 by flag and BasketID alone here, with no AddChildWorkOrder call,
    // and that is enough for the bulk cancel to recognise them.
    Add("C1", 1, kWorkChild, "P1");
    Add("C2", 1, kWorkChild, "P1");
    Add("O1");
    TOrderBookFlyTreeView &view = Book();
    (void)parent;
    Select(view, {"P1", "C1", "C2"});
    view.BulkCancelforMutiselected1Click();
    // Children selected together with their parent are left out, so the list is P1 alone. Selected
    // without it, as below, both stay in the list.
    EXPECT_EQ(handed, QStringList{"[P1]P1:59"});
    handed.clear();
    Select(view, {"C1", "C2"});
    view.BulkCancelforMutiselected1Click();
    EXPECT_EQ(handed, QStringList{"[C1,C2]C1:59"});
    handed.clear();
    // Activate and inactivate need more than one order.
    Select(view, {"O1"});
    view.ActiveMultiOrderClick();
    view.InacMultiOrderClick();
    EXPECT_TRUE(handed.isEmpty());
    Select(view, {"O1", "C1"});
    view.ActiveMultiOrderClick();
    view.InacMultiOrderClick();
    EXPECT_EQ(handed, (QStringList{"{O1,C1}16", "{O1,C1}17"}));
    handed.clear();
    // To PTA: one unfilled order stops it with one warning.
    store.getOrderByOrderNum("O1")->FillQty = 100;
    Select(view, {"O1", "C1"});
    view.ToPTAClick();
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(boxes, QStringList{"Can not do To PTA Action,Order[C1] status is not filled!"});
    Select(view, {"O1"});
    view.ToPTAClick();
    EXPECT_EQ(handed, QStringList{"[O1]O1:72"});
    handed.clear();
    // Unlike To PTA, the history action drops the row that does not qualify and carries on: of O1
    // and C1 only O1, which has this flag, is handed over. The custom info edit takes both.
    store.getOrderByOrderNum("O1")->ProgressFlags = 2;
    Select(view, {"O1", "C1"});
    view.ToPTAHistClick();
    view.BulkEditCustomInfoClick();
    EXPECT_EQ(handed, (QStringList{"[O1]O1:73", "[O1,C1]O1:41"}));
    // Nothing selected: no list, nothing handed.
    handed.clear();
    view.OrderGrid()->selectionModel()->clearSelection();
    view.BulkCancelforMutiselected1Click();
    EXPECT_TRUE(handed.isEmpty());
}

// A cell button acts on the row it belongs to, not on the selected row. The handler is called
// directly for a series of columns first, then a real press checks the path from mouse to hook.
TEST_F(OrderBookActionsTest, CellButtonsActOnTheirOwnRow)
{
    Add("O1");
    TtolvOrder *si = Add("O2");
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "ACCOUNT", "CXL", "INAC", "ACT", "REVS", "+1S", "-1S", "CHANGE"});
    // Set after the view is built; the button handler still sees it, so CXL on O2 gives 82 while
    // the plain O1 gives 7 below.
    si->OrderFlags3 = 1;
    // The selected row is O1; every button is pressed on O2.
    Select(view, {"O1"});
    TOrderBookNode *row = view.FindOrderNode("O2");
    ASSERT_NE(row, nullptr);
    ASSERT_GE(view.getColumnIndex("CHANGE"), 0);
    // ACCOUNT is not a button column. The handler still reports the row, with code 0, which is why
    // the expected list has eight entries.
    for (const char *key : {"CXL", "INAC", "ACT", "REVS", "+1S", "-1S", "CHANGE", "ACCOUNT"})
        view.OrderGridButtonClick(view.getColumnIndex(key), row);
    EXPECT_EQ(handed, (QStringList{"O2:82", "O2:1", "O2:8", "O2:60", "O2:61", "O2:62", "O2:6", "O2:0"}));
    // By a real press on the button cell.
    handed.clear();
    // The grid needs a size and must be shown before visualRect gives a cell rectangle that can be
    // pressed.
    view.resize(900, 300);
    view.show();
    TOrderBookGrid *grid = view.OrderGrid();
    const QRect cell = grid->visualRect(view.GridModel()->IndexOf(view.FindOrderNode("O1"), view.getColumnIndex("CXL")));
    ASSERT_TRUE(cell.isValid());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(cell.center()), grid->viewport()->mapToGlobal(QPointF(cell.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &press);
    EXPECT_EQ(handed, QStringList{"O1:7"});
}

// Clicks on the tick columns switch a cell between "1" and "0", and the ticked orders are read
// back per column. Ticking is separate from row selection, which this test does not touch.
TEST_F(OrderBookActionsTest, TickColumnsCollectOrders)
{
    Add("O1");
    Add("O2");
    Add("O3");
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "XCXL", "XINAC", "ACCOUNT"});
    view.resize(700, 300);
    view.show();
    TOrderBookGrid *grid = view.OrderGrid();
    // Looks up the rectangle at each click and calls the mouse handler directly with viewport
    // coordinates.
    const auto click = [&](const QString &no, const char *key) {
        const QRect cell = grid->visualRect(view.GridModel()->IndexOf(view.FindOrderNode(no), view.getColumnIndex(key)));
        view.HandleShowTradeSta(Qt::LeftButton, Qt::NoModifier, cell.center().x(), cell.center().y());
    };
    TOrderBookBaseView::TOrderList orders;
    // Two clicks on one "XCXL" cell tick and untick it.
    click("O2", "XCXL");
    EXPECT_EQ(view.FindOrderNode("O2")->Cells.value("XCXL"), "1");
    click("O2", "XCXL");
    EXPECT_EQ(view.FindOrderNode("O2")->Cells.value("XCXL"), "0");
    EXPECT_FALSE(view.getSelectOrderList(QStringLiteral("CXL"), orders, false));
    // Ticked in this order; a click on the title changes nothing.
    click("O3", "XCXL");
    click("O1", "XCXL");
    click("O2", "XINAC");
    // A point 5 pixels into the XCXL title. The press goes to the header's viewport, and the list
    // read next must still hold just O3 and O1.
    const QPoint title(grid->header()->sectionViewportPosition(view.getColumnIndex("XCXL")) + 5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(title), grid->header()->mapToGlobal(QPointF(title)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->header()->viewport(), &press);
    ASSERT_TRUE(view.getSelectOrderList(QStringLiteral("CXL"), orders, true));
    QStringList numbers;
    for (const TtolvOrder *order : std::as_const(orders))
        numbers << order->TolvOrderNo;
    // Tick order decides, not row order: O3 was ticked before O1 and comes first.
    EXPECT_EQ(numbers, (QStringList{"O3", "O1"}));
    orders.clear();
    // The overload with a number reads the other tick column for 1, where O2 is the one ticked
    // order.
    EXPECT_TRUE(view.getSelectOrderList(1, orders, 0));
    EXPECT_EQ(orders.size(), 1);
    // Any other key: nothing collected, nothing cleared.
    EXPECT_FALSE(view.getSelectOrderList(QStringLiteral("XCXL"), orders, false));
    view.ClearSelect(QStringLiteral("XCXL"));
    EXPECT_EQ(view.FindOrderNode("O1")->Cells.value("XCXL"), "1");
    view.ClearSelect(QStringLiteral("CXL"));
    EXPECT_EQ(view.FindOrderNode("O1")->Cells.value("XCXL"), "0");
    EXPECT_EQ(view.FindOrderNode("O3")->Cells.value("XCXL"), "0");
    orders.clear();
    EXPECT_FALSE(view.getSelectOrderList(QStringLiteral("CXL"), orders, false));
    // Clearing is limited to the named column, so the XINAC tick on O2 survives.
    EXPECT_EQ(view.FindOrderNode("O2")->Cells.value("XINAC"), "1");
}

// A click on the acknowledge cell hands over code 30 only for some orders. The table varies the
// dealer in the option list, the order source, the FMS flag and the cell's present value.
TEST_F(OrderBookActionsTest, AcknowledgeByDealerRules)
{
    constexpr qint32 alertWork = kWorkOrder | 0x40000;
    TtolvOrder *mine = Add("M1", 1, alertWork);
    mine->OptionList = QStringList{"DLR=alice"};
    TtolvOrder *other = Add("X1", 1, alertWork);
    other->OptionList = QStringList{"DLR=carol"};
    TtolvOrder *exchangeOrder = Add("F1", 1, alertWork);
    exchangeOrder->OrderSource = "EXCH";
    Add("N1", 1, alertWork)->OrderFlags4 = 0x8; // FMS, no dealer
    Add("N2", 1, alertWork);                    // no dealer, not FMS
    AddExch("E1", "N2");
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "ACKNOWLEDGE", "ACCOUNT"});
    // F1 has "EXCH" as its order source, so this entry makes its click do nothing.
    view.AckOperatorFlags = QStringList{"EXCH"};
    view.OnOrderAction.Set(&host, [this](QObject *, const QString &no, int code) {
        handed << no + u':' + QString::number(code);
    });
    view.resize(700, 300);
    view.show();
    TOrderBookGrid *grid = view.OrderGrid();
    const struct {
        const char *row;
        const char *cell;
        const char *expected;
    } cases[] = {
        {"M1", "0", "M1:30"}, // the logged-in dealer's own
        {"M1", "1", ""},      // already acknowledged
        {"X1", "0", ""},      // another dealer's
        {"F1", "0", ""},      // an operator flag left alone
        {"N1", "0", "N1:30"}, // FMS without a dealer
        {"N2", "0", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        handed.clear();
        TOrderBookNode *row = view.FindOrderNode(c.row);
        // The cell value is written straight into the row, so the same order can be tried as open
        // ("0") and as already acknowledged ("1").
        row->Cells.insert("ACKNOWLEDGE", c.cell);
        const QRect cell = grid->visualRect(view.GridModel()->IndexOf(row, view.getColumnIndex("ACKNOWLEDGE")));
        view.HandleShowTradeSta(Qt::LeftButton, Qt::NoModifier, cell.center().x(), cell.center().y());
        EXPECT_EQ(handed.join(u' '), QString::fromLatin1(c.expected));
    }
    // An exchange order's row: nothing.
    handed.clear();
    // The row kind is checked as well: the cell holds "0", but the click falls on an exchange
    // order's row, not on an order's.
    TOrderBookNode *exchRow = view.FindExchNode("E1");
    exchRow->Cells.insert("ACKNOWLEDGE", "0");
    const QRect cell = grid->visualRect(view.GridModel()->IndexOf(exchRow, view.getColumnIndex("ACKNOWLEDGE")));
    view.HandleShowTradeSta(Qt::LeftButton, Qt::NoModifier, cell.center().x(), cell.center().y());
    EXPECT_TRUE(handed.isEmpty());
}

// Checks which entries of the popup menu are visible for a given selection. Entitlements, account
// type, the number of selected rows, the state of bracket legs and the book type each change the
// result.
TEST_F(OrderBookActionsTest, ContextMenuEntries)
{
    Entitle("ORDCancel");
    Entitle("ORDChange");
    AddAccount("A1", "Normal");
    TAccount *member = AddAccount("MT1", "Member trading");
    // For the order on this account none of the entries looked at is offered, though its status is
    // the same as that of O1.
    member->AcctType = 2;
    Add("O1");
    TtolvOrder *memberOrder = Add("O2");
    memberOrder->Account = "MT1";
    // A bracket parent: open leg still pending, gain leg live.
    TtolvOrder *bracket = Add("B1");
    bracket->GroupMark = true;
    // Adds a leg to the store and to the bracket but not to list, so it is not given to displayAll
    // as an order of its own. The flags tell the legs apart: 0x80000 for gain, 0x100000 for loss.
    auto leg = [&](const QString &no, qint32 flags3, qint32 status) {
        auto order = Order(no, "A1", "U1");
        order->TolvOrderNo = no;
        order->OrderFlags3 = flags3;
        order->Status = status;
        bracket->AddGroupSubOrder(store.AddOrder(std::move(order)));
    };
    leg("B1a", 0, 1);
    leg("B1g", 0x80000, 1);
    leg("B1l", 0x100000, 4);
    const QStringList entries{"PositionView1", "CopyOrder", "CopyAcct", "CancelNCopy1", "BulkCancelforMutiselected1",
                              "CancelGainOrder", "CancelLossOrder", "ChangeStopToMarket"};
    // Joins the visible entries in the fixed order of the list above, so an expected string must
    // keep that order.
    const auto shown = [&](TOrderBookFlyTreeView &view) {
        QStringList on;
        for (const QString &entry : entries)
            if (Shown(view, entry.toLatin1().constData()))
                on << entry;
        return on.join(u' ');
    };
    TOrderBookFlyTreeView &view = Book();
    view.PositionViewAllowed = true;
    Select(view, {"O1"});
    EXPECT_EQ(shown(view), "PositionView1 CopyOrder CopyAcct CancelNCopy1 BulkCancelforMutiselected1");
    Select(view, {"O2"});
    EXPECT_EQ(shown(view), "");
    Select(view, {"B1"});
    EXPECT_EQ(shown(view), "PositionView1 CopyOrder CopyAcct CancelNCopy1 BulkCancelforMutiselected1 CancelGainOrder");
    // Calling the handlers directly goes past the menu. Both legs are handed over, although the
    // entry for the loss leg, which has status 4, is not shown.
    view.CancelGainOrderClick();
    view.CancelLossOrderClick();
    EXPECT_EQ(handed, (QStringList{"B1g:7", "B1l:7"}));
    // The open leg completed: the gain leg may go to market.
    store.getOrderByOrderNum("B1a")->Status = 3;
    Select(view, {"O1"});
    Select(view, {"B1"});
    EXPECT_TRUE(Shown(view, "ChangeStopToMarket"));
    Select(view, {"O1", "B1"});
    EXPECT_EQ(shown(view), "BulkCancelforMutiselected1");
    // A completed-orders book offers no cancel and no change to market. It
    // lists completed orders only: the bracket's own order has completed,
    // its gain leg is still live.
    bracket->Status = 3;
    Select(view, {"B1"});
    EXPECT_TRUE(Shown(view, "CancelGainOrder"));
    TOrderBookFlyTreeView &completed = Book();
    completed.PositionViewAllowed = true;
    // The type decides which orders the book lists, so displayAll runs again after it is set;
    // Book() had already filled the view under the former type.
    completed.SetOrderBookType(1);
    completed.displayAll(list);
    completed.OrderGrid()->expandAll();
    Select(completed, {"B1"});
    EXPECT_EQ(shown(completed), "PositionView1 CopyOrder CopyAcct");
}

// The completed book offers nothing that cancels or copies what is left of
// an order, from the moment its type is set and once a row is selected; the
// other books keep those entries.
TEST_F(OrderBookActionsTest, ContextMenuByBookType)
{
    Entitle("ORDCancel");
    AddAccount("A1", "Normal");
    Add("P1", 1);
    Add("C1", 3);
    const QStringList entries{"CancelNCopy1", "CopyRemainingQty", "BulkCancelforMutiselected1"};
    const struct
    {
        int type;
        // The completed book lists C1 (status 3) and the other types are tried on P1 (status 1). A
        // row the book did not list would fail the check in Select.
        const char *row; // one the book lists
        // Two states are compared: after the type is set and the book filled, and after a row is
        // selected. The bulk cancel entry needs the selection, so it is missing from the first.
        const char *whenSet, *whenSelected;
    } cases[] = {
        {0, "P1", "CancelNCopy1 CopyRemainingQty", "CancelNCopy1 CopyRemainingQty BulkCancelforMutiselected1"},
        {1, "C1", "", ""},
        {2, "P1", "CancelNCopy1 CopyRemainingQty", "CancelNCopy1 CopyRemainingQty BulkCancelforMutiselected1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        TOrderBookFlyTreeView &view = Book();
        const auto shown = [&] {
            QStringList on;
            for (const QString &entry : entries)
                if (Shown(view, entry.toLatin1().constData()))
                    on << entry;
            return on.join(u' ');
        };
        // The menu is read before any row is selected in this round, which shows that the type
        // itself already removes entries.
        view.SetOrderBookType(c.type);
        view.displayAll(list);
        EXPECT_EQ(shown(), c.whenSet);
        Select(view, {c.row});
        EXPECT_EQ(shown(), c.whenSelected);
    }
}

// What the selected order allows is read again when a report of it arrives
// (repainted now or at the next tick) and at every repaint: a cancelled
// order offers "Cancel and copy" no longer.
TEST_F(OrderBookActionsTest, AReportOfTheSelectedOrderRenewsItsMenu)
{
    Entitle("ORDCancel");
    AddAccount("A1", "Normal");
    TtolvOrder *order = Add("O1");
    TtolvOrder *other = Add("O2");
    const struct {
        const char *name;
        // Whether the refresh interval has passed when the report arrives; it is brought about
        // through Clock and LastRefreshTime.
        bool repaintDue;
        bool ownReport; // else a report of another order repaints
    } cases[] = {
        {"own report, repainted now", true, true},
        {"own report, repainted at the next tick", false, true},
        {"another order's report repaints", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The order is shared by the rounds and was left at status 4 by the one before, so it is
        // made live again.
        order->Status = 1;
        TOrderBookFlyTreeView &view = Book();
        view.Clock = [] { return 1000.0; };
        Select(view, {"O1"});
        ASSERT_TRUE(Shown(view, "CancelNCopy1"));
        order->Status = 4;
        // With the clock held at 1000, a last refresh at 0 makes the repaint due, while one at
        // 1000 means that no time has passed and the repaint waits for the timer.
        view.LastRefreshTime = c.repaintDue ? 0 : 1000.0;
        view.processUpdate(c.ownReport ? order : other);
        // Holds in the postponed case too: the order's own report renews the menu at once, before
        // RefreshdoTimer runs.
        EXPECT_FALSE(Shown(view, "CancelNCopy1"));
        // The repaint must keep the selection, or the entry could be hidden merely because nothing
        // was selected.
        ASSERT_NE(view.getselectedorder(), nullptr);
        EXPECT_EQ(view.getselectedorder()->TolvOrderNo, "O1");
        view.RefreshdoTimer();
        EXPECT_FALSE(Shown(view, "CancelNCopy1"));
    }
}

// Checks the exact line built from the message box for both kinds of entry. Confirming an empty
// text or cancelling the box hands over nothing.
TEST_F(OrderBookActionsTest, EditMessageLines)
{
    Add("O1");
    Add("C1", 1, kWorkChild, "O1");
    TOrderBookFlyTreeView &view = Book();
    const struct {
        const char *name;
        int kind;
        const char *typed;
        bool ok;
        // Bars separate the fields of the line, so a typed bar becomes &#124; and a comma &#44;.
        // "now|please" therefore stays one field as "now&#124;please".
        const char *expected;
    } cases[] = {
        {"message", 0, "call me, now|please", true, "schange|6|O1|188|call me&#44; now&#124;please|"},
        {"investor id", 1, "AB12345678", true, "schange|6|O1|485|InvestorID|486|AB12345678|"},
        {"empty message", 0, "", true, ""},
        {"cancelled", 0, "hello", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        // Runs while EdtMsgClick is open, picks the kind, types the text and ends the box with OK
        // or Cancel as the case says.
        TTOLVInputBox::SetResponder([&](TTOLVInputBox &box) {
            EXPECT_EQ(box.Form()->windowTitle(), "User Message");
            box.ComboBox()->setCurrentIndex(c.kind);
            box.Edit()->setText(QString::fromLatin1(c.typed));
            (c.ok ? box.OkButton() : box.CancelButton())->click();
        });
        Select(view, {"O1"});
        view.EdtMsgClick();
        EXPECT_EQ(handed.join(u' '), QString::fromLatin1(c.expected));
    }
    // Not for a work child.
    handed.clear();
    int asked = 0;
    // Counts instead of clicking, since for a work child the box must not be opened at all.
    TTOLVInputBox::SetResponder([&](TTOLVInputBox &) { ++asked; });
    Select(view, {"C1"});
    view.EdtMsgClick();
    EXPECT_EQ(asked, 0);
}

// Checks the two actions that publish on the event bus instead of calling an order hook: the
// history page address and the blank order copied from an account.
TEST_F(OrderBookActionsTest, EventHistoryAndCopyAccount)
{
    App("OrderhistoryURL", "http://127.0.0.1/hist.asp");
    Set("Preference", "Language", "2");
    TtolvOrder *order = Add("O1");
    order->Exch = "HKEX";
    // Uses View() directly, because Book() would install the recorders, and here
    // BindOrderActionHooks has to supply the hooks.
    TOrderBookFlyTreeView &view = View();
    view.setColumnHeader({"ORDER_NO"});
    view.ViewShown = true;
    view.displayAll(list);
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    QStringList pages;
    // The payload type depends on the channel: a TDispatchItem here, a TtolvOrder on the copy
    // channel. The last argument identifies the registration and is passed again to remove it.
    bus->RegisterChannelizedCallback(QStringLiteral("CID_ORDEREVENTHISTORY"),
                                     [&](void *d, void *) { pages << static_cast<TDispatchItem *>(d)->Text; }, &pages);
    QStringList copies;
    bus->RegisterChannelizedCallback(QStringLiteral("CID_COPYORDER"), [&](void *d, void *) {
        const auto *copy = static_cast<TtolvOrder *>(d);
        copies << copy->Account + u'/' + copy->Exch + u'/' + copy->TolvOrderNo;
    }, &copies);
    view.BindOrderActionHooks(&host);
    Select(view, {"O1"});
    view.OrderEventHistClick();
    view.CopyAcctBtnClick();
    // The callbacks capture this test's locals, so they have to leave the shared bus before those
    // go out of scope.
    bus->RemoveChannelizedCallback(QStringLiteral("CID_ORDEREVENTHISTORY"), &pages);
    bus->RemoveChannelizedCallback(QStringLiteral("CID_COPYORDER"), &copies);
    EXPECT_EQ(pages, QStringList{"http://127.0.0.1/hist.asp?OrderNum=O1&LangID=2"});
    // Account and exchange are carried over and the order number is empty, hence nothing after the
    // last slash.
    EXPECT_EQ(copies, QStringList{"A1/HKEX/"});
}

// Covers the rule that stops the change button on a gain leg while CustomView is on, and the
// padding of symbols.
TEST_F(OrderBookActionsTest, QtxChangeRuleAndSymbols)
{
    TtolvOrder *order = Add("O1");
    TOrderBookFlyTreeView &view = Book();
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // The profile is shared by the whole process, so its value is kept here and put back before
    // the last click.
    const bool saved = profile->CustomView;
    profile->CustomView = true;
    Select(view, {"O1"});
    view.ChangeBtnClick();
    order->OrderFlags3 = 0x80000; // a gain leg
    view.ChangeBtnClick();
    profile->CustomView = saved;
    view.ChangeBtnClick();
    // Three clicks give two calls: the plain order passes with CustomView on, the gain leg is
    // stopped, and the same leg passes once the saved value is back.
    EXPECT_EQ(handed, (QStringList{"O1:6", "O1:6"}));
    // Blanks are trimmed and digits padded with zeros to five places, so " 5 " becomes "00005".
    // Five digits or letters stay as they are.
    EXPECT_EQ(TOrderBookFlyTreeView::Convertsymbol(" 5 "), "00005");
    EXPECT_EQ(TOrderBookFlyTreeView::Convertsymbol("388"), "00388");
    EXPECT_EQ(TOrderBookFlyTreeView::Convertsymbol("12345"), "12345");
    EXPECT_EQ(TOrderBookFlyTreeView::Convertsymbol("AB"), "AB");
}

} // namespace
} // namespace orderbooktest

namespace orderbooktest {
namespace {

// Checks which hooks a selection change calls. The outcome depends on the modifier keys, on
// whether the selection was emptied, and on setButtonInvisible.
TEST_F(OrderBookActionsTest, SelectionChangeReports)
{
    Add("O1");
    Add("O2");
    TOrderBookFlyTreeView &view = Book();
    QStringList panel;
    QStringList selected;
    // Records the order number and how many actions are offered, so an emptied panel reads "/0":
    // no number and no actions.
    view.OnSelectionChanged.Set(&host, [&](const QSet<int> &actions, const QString &no) {
        panel << no + u'/' + QString::number(actions.size());
    });
    view.OnOrderSelected.Set(&host, [&](QObject *, TtolvOrder *order) { selected << order->TolvOrderNo; });
    Qt::KeyboardModifiers keys = Qt::NoModifier;
    // Reads keys by reference, so assigning to that variable later acts as pressing or releasing
    // the keys.
    view.KeyState = [&] { return keys; };
    EXPECT_EQ(view.GetOptimalKeys(), 0);
    // A plain selection change reports nothing itself; clearing it empties
    // the panel.
    Select(view, {"O1"});
    EXPECT_TRUE(selected.isEmpty());
    // Selecting through the helper clears the old selection first and may already have reported,
    // so the record is emptied before the clear under test.
    panel.clear();
    view.OrderGrid()->selectionModel()->clearSelection();
    EXPECT_EQ(panel, QStringList{"/0"});
    // Shift or Ctrl with one row: the order is reported.
    keys = Qt::ShiftModifier | Qt::ControlModifier;
    // Shift and Ctrl together give 5, and no modifier gives 0.
    EXPECT_EQ(view.GetOptimalKeys(), 5);
    Select(view, {"O2"});
    EXPECT_EQ(selected, QStringList{"O2"});
    // With the window's action panel the view reports nothing.
    panel.clear();
    selected.clear();
    // The modifiers are still held here, so it is this setting that silences both hooks.
    view.setButtonInvisible(true);
    view.OrderGrid()->selectionModel()->clearSelection();
    Select(view, {"O1"});
    EXPECT_TRUE(panel.isEmpty());
    EXPECT_TRUE(selected.isEmpty());
    // The grid-click hook.
    int clicks = 0;
    view.OnGridClick.Set(&host, [&](QObject *) { ++clicks; });
    // The grid-click hook is still called while the view is in that silent state.
    view.OrderBookGridClick(view.OrderGrid());
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace orderbooktest

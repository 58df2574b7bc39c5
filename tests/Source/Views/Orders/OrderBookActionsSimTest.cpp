// Acting on orders from an order book view at the simulator: the view's
// hooks go to a real order action control whose lines reach the simulated
// order server, and the order feed's updates come back into the store and
// the view. Cancels by a row's button, by ticks and in bulk, and both
// edited message lines, come back as updates; a pasted investor id with a
// bar never leaves the box.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TTOLVInputBox.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TColorEdit.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Orders/cancelchange/CancelChangeWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QMouseEvent>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Joins a real order book view and order action control to a simulated order server and order feed
// over local sockets. An action in the view goes through its hooks to the control, which writes a
// line to the order server; the feed's answer is parsed into the store and then passed to the
// view. The constructor installs the profile and the store as shared instances, subscribes to the
// feed and waits until the simulator knows the topic. Tests therefore act and then wait for a
// store status or field to change, as the replies arrive through the event loop.
struct AtSim {
    brokersim::BrokerSim sim;
    actiontest::Login login{cmDBMode};
    TiUserProfile *profile = nullptr;
    std::unique_ptr<TTOLVOrderList> store;
    std::unique_ptr<TOrderActionControl> control;
    std::unique_ptr<TOrderBookFlyTreeView> view;
    QObject host;
    QTcpSocket orderServer, feed;
    QStringList sent;
    QStringList boxes;
    platform::ScopedMessageResponder answer{[this](platform::MessageRequest &request) {
        boxes << request.text;
        return int(platform::mrOk);
    }};

    AtSim()
    {
        sim.AddService("ORD", "ordserver");
        sim.AddService("ORDDDS", "orderfeed");
        profile = TiUserProfile::Create("alice", "");
        TUserProfile::setInstance(profile);
        store = std::make_unique<TTOLVOrderList>();
        TTOLVOrderBaseList::SetInstance(store.get());
        actiontest::GrantOrderRights(login.session);
        control = std::make_unique<TOrderActionControl>(actiontest::Reader({}));
        // A fixed time of day keeps the control's behaviour independent of when the test runs.
        control->Clock = [] { return QTime(9, 30, 15); };
        control->OrderList = store.get();
        TOrderActionSet all;
        // Starts from a set with each bit on, so what remains allowed is decided by
        // FilterEntitlement and the rights granted above.
        all.set();
        control->AllowedActions = control->FilterEntitlement(all);
        control->OnOrderMsgDlg.Set(&host, [](const QString &, platform::MsgDlgType, int, int, bool) {
            return int(platform::mrYes);
        });
        // The line is kept for the checks before it is written, and the hook reports success
        // without waiting for the socket.
        control->OnSendMessage.Set(&host, [this](const QByteArray &line, const QString &, bool, int) {
            sent << QString::fromLatin1(line);
            orderServer.write(line + "\r\n");
            return true;
        });
        view = std::make_unique<TOrderBookFlyTreeView>(nullptr, QStringList());
        view->setColumnHeader({"ORDER_NO", "ACCOUNT", "STATUS", "XCXL", "CXL"});
        view->ViewShown = true;
        view->KeyState = [] { return Qt::NoModifier; };
        // The view starts empty; its rows come later through processUpdate as the feed reports
        // orders.
        view->displayAll({});
        view->resize(800, 300);
        view->show();
        view->OnOrderAction.Set(&host, [this](QObject *sender, const QString &no, int code) {
            control->OnActionTaken(static_cast<void *>(sender), no, code);
        });
        view->OnOrderListAction.Set(&host, [this](const QStringList &numbers, const QString &first, int code) {
            control->OnActionTaken(numbers, first, code);
        });
        view->OnEditMessage.Set(&host, [this](QObject *sender, const QString &line) { control->EdtMsg(sender, line); });
        QObject::connect(&feed, &QTcpSocket::readyRead, [this] {
            // One readyRead may bring several lines or part of one. The loop drains the complete
            // lines and leaves an unfinished one buffered for the next signal.
            while (feed.canReadLine()) {
                const QByteArray line = feed.readLine().trimmed();
                if (!line.startsWith("image|h1_") && !line.startsWith("update|h1_"))
                    continue;
                // Finds the second bar, so that the kind and handle can be cut off. In
                // "update|h1_3|a|b" the bars are at 6 and 11, and mid(12) leaves "a|b", which is
                // parsed as "image|a|b". Updates and images thus take the same path into the
                // store.
                const qsizetype pairs = line.indexOf('|', line.indexOf('|') + 1);
                if (TtolvOrder *stored =
                        store->ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand("image|" + line.mid(pairs + 1))))
                    view->processUpdate(stored);
            }
        });
        orderServer.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("ORD"));
        feed.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("ORDDDS"));
        // Both sockets must be connected before the subscription is written. EXPECT is used
        // because gtest's ASSERT macros return from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            return orderServer.state() == QAbstractSocket::ConnectedState &&
                   feed.state() == QAbstractSocket::ConnectedState;
        }));
        feed.write("open|h1|ORD_alice|mode|both|\r\n");
        // Orders are added to the simulator only after this wait, when the topic is already
        // subscribed.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return sim.OrderFeed("ORDDDS")->Topics().contains("ORD_alice"); }));
    }
    ~AtSim()
    {
        TTOLVInputBox::SetResponder(nullptr);
        // The view and the control go before the store, since both work on its orders and the
        // control holds a plain pointer to it. The shared pointer is cleared before the store is
        // freed.
        view.reset();
        control.reset();
        TTOLVOrderBaseList::SetInstance(nullptr);
        store.reset();
        TUserProfile::setInstance(nullptr);
    }
    int Status(const char *no)
    {
        const TtolvOrder *order = store->getOrderByOrderNum(QString::fromLatin1(no));
        // An order that has not arrived gives -1, so a wait can poll this without a null check.
        return order ? order->Status : -1;
    }
    void Select(const QStringList &numbers)
    {
        QItemSelectionModel *selection = view->OrderGrid()->selectionModel();
        selection->clearSelection();
        for (const QString &no : numbers)
            selection->select(view->GridModel()->IndexOf(view->FindOrderNode(no)),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QPoint Cell(const char *no, const char *key)
    {
        // The result is in viewport coordinates, as both mouse events and HandleShowTradeSta
        // expect.
        return view->OrderGrid()
            ->visualRect(view->GridModel()->IndexOf(view->FindOrderNode(QString::fromLatin1(no)), view->getColumnIndex(key)))
            .center();
    }
};

TEST(OrderBookActionsAtSim, CancelsAndEditedMessagesComeBack)
{
    AtSim w;
    for (int i = 0; i < 6; ++i)
        w.sim.Book().Add("add|13|alice|10|AC1|0|00005|11|0|4|1000|3|45.5|20|SEHK|");
    // Waits for the sixth number, the last of those handed out for the orders just added.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return w.view->FindOrderNode("SIM000006") != nullptr; }));
    testsupport::Pump(20);

    // The button on the second row cancels that row's order, though the
    // first is the selected one.
    w.Select({"SIM000001"});
    const QPoint button = w.Cell("SIM000002", "CXL");
    // The event carries the viewport position and the matching global one; a press without a
    // release is enough to act.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(button), w.view->OrderGrid()->viewport()->mapToGlobal(QPointF(button)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.view->OrderGrid()->viewport(), &press);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return w.Status("SIM000002") == 4; })) << w.sent.join('\n').toStdString();
    EXPECT_EQ(w.Status("SIM000001"), 1);

    // Ticked rows, cancelled as one list.
    for (const char *no : {"SIM000003", "SIM000004"}) {
        const QPoint tick = w.Cell(no, "XCXL");
        w.view->HandleShowTradeSta(Qt::LeftButton, Qt::NoModifier, tick.x(), tick.y());
    }
    TOrderBookBaseView::TOrderList ticked;
    ASSERT_TRUE(w.view->getSelectOrderList(QStringLiteral("CXL"), ticked, true));
    QStringList numbers;
    for (const TtolvOrder *order : std::as_const(ticked))
        numbers << order->TolvOrderNo;
    // The list follows the order in which the rows were ticked.
    EXPECT_EQ(numbers, (QStringList{"SIM000003", "SIM000004"}));
    // Calls the hook directly with 59, the code BulkCancelforMutiselected1Click also hands over,
    // so the ticked list takes the same route through the control.
    w.view->OnOrderListAction(numbers, numbers.first(), 59);
    w.view->ClearSelect(QStringLiteral("CXL"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return w.Status("SIM000003") == 4 && w.Status("SIM000004") == 4; }));

    // Bulk cancel of the selected rows.
    w.Select({"SIM000005", "SIM000006"});
    w.view->BulkCancelforMutiselected1Click();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return w.Status("SIM000005") == 4 && w.Status("SIM000006") == 4; }));
    EXPECT_EQ(w.Status("SIM000001"), 1);

    // Both edited message lines.
    const auto edit = [&](int kind, const QString &text) {
        TTOLVInputBox::SetResponder([&](TTOLVInputBox &box) {
            box.ComboBox()->setCurrentIndex(kind);
            box.Edit()->setText(text);
            box.OkButton()->click();
            // A refused entry leaves the box open after OK, so it is cancelled here to let
            // EdtMsgClick finish.
            if (box.Form()->isVisible())
                box.CancelButton()->click();
        });
        w.Select({"SIM000001"});
        w.view->EdtMsgClick();
    };
    edit(0, QStringLiteral("call, me"));
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        const TtolvOrder *o = w.store->getOrderByOrderNum("SIM000001");
        // The comma comes back still escaped, so the stored remark differs from the typed text.
        return o && o->Remark == "call&#44; me";
    })) << w.sent.join('\n').toStdString();
    edit(1, QStringLiteral("AB12345678"));
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        const TtolvOrder *o = w.store->getOrderByOrderNum("SIM000001");
        return o && o->getInvestorID() == "AB12345678";
    })) << w.sent.join('\n').toStdString();
    EXPECT_TRUE(w.sent.last().contains("|485|InvestorID|486|AB12345678|")) << w.sent.last().toStdString();
    // A pasted id with a bar is refused in the box; nothing is sent.
    const qsizetype before = w.sent.size();
    w.boxes.clear();
    // The text has 11 characters with the bar and would have exactly 10 without it, so it is
    // refused as typed and not trimmed to fit.
    edit(1, QStringLiteral("ABCDE|FGHIJ"));
    EXPECT_EQ(w.boxes, QStringList{"Investor ID only allow 10 characters."});
    // Gives a late line time to appear before the count of sent lines is compared.
    testsupport::Pump(50);
    EXPECT_EQ(w.sent.size(), before);
    EXPECT_EQ(w.store->getOrderByOrderNum("SIM000001")->getInvestorID(), "AB12345678");
}

} // namespace

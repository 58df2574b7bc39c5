// The order entry control: change forms opened for the order actions
// (modal or one free-standing form per order), a single close handed to
// the entry window in the "QTX" edition, the orders that close positions,
// and the two close-position keys at the simulated trading server.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TRv7OrderEntryControl.h"
#include "Source/Views/Orders/TRv7QTXChangeOrderForm.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/CommaText.h"
#include "tests/support/brokersim/SimPairs.h"
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QDialog>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace orderentrytest;

namespace {

// The tests build a control on the order actions of a World and then call it directly, through the
// action events, or through the close keys interface it installs. What comes out is caught at one
// of four places: ModalSeam for modal forms, Opened for windows asked of the registry, the World's
// list of sent lines, or the simulated server behind OrderEntryControlWire. The small helper
// structs change process-wide state when built and put it back or clear it when destroyed, so
// their order in a test matters. This helper makes sure that the registry has the entry window
// which the change forms fill.
void OrderEntryControlRegisterEntry()
{
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // The registry is shared by the whole process, so the frame is registered just when the name
    // is not there yet, and repeated calls add nothing.
    if (!registry->GetFunctionByName("QTXEntry"))
        registry->RegisterFrame(5, std::make_unique<TRv7QTXEntryFrm>());
}

struct CustomView {
    // Read before the constructor's body writes the new value, so it holds the setting from before
    // and the destructor can put it back.
    bool was = TRv7ApplicationProfile::GetInstance()->CustomView;
    explicit CustomView(bool on) { TRv7ApplicationProfile::GetInstance()->CustomView = on; }
    ~CustomView() { TRv7ApplicationProfile::GetInstance()->CustomView = was; }
};

// What the registry was asked to open.
struct Opened {
    QStringList calls;
    Opened()
    {
        TRv7MainControl::GetInstance()->OnExecuteFunction.Set(
            this, [this](QObject *, const QString &name, const QStringList &params) {
                // Notes the name and the first parameter, as in "QTXEntry|Symbol=XAU,...". A call
                // without parameters gives an empty text after the bar.
                calls << name + QLatin1Char('|') + params.value(0);
            });
    }
    // The handler holds a pointer to this object, so it must be taken out before the object is
    // gone.
    ~Opened() { TRv7MainControl::GetInstance()->OnExecuteFunction.Clear(this); }
};

// Modal forms are answered here instead of running their own loop.
struct ModalSeam {
    QStringList shown;
    ModalSeam()
    {
        // The title is noted and the form is answered with Rejected at once, so a test sees which
        // forms would have been shown without stopping in one.
        TRv7OrderEntryControl::ShowModal = [this](QDialog &form) {
            shown << form.windowTitle();
            return int(QDialog::Rejected);
        };
    }
    // The hook is static and refers to this object, so it may not stay set beyond it.
    ~ModalSeam() { TRv7OrderEntryControl::ShowModal = nullptr; }
};

// Orders made here differ in their number alone. The number appears in the form's title, and
// ChangeForm finds the open form by it. The caller keeps ownership, as the control is given a
// plain pointer.
std::unique_ptr<TtolvOrder> Pending(const char *number)
{
    auto o = std::make_unique<TtolvOrder>();
    o->TolvOrderNo = number;
    o->Symbol = "HSIZ6";
    o->Account = "AC1";
    o->Side = 0;
    o->Quantity = 3;
    o->Price = 20000;
    o->OpenClose = 1;
    o->Status = 1;
    o->Exch = "HKFE";
    return o;
}

TEST(OrderEntryControl, ChangeForms)
{
    struct Case {
        const char *setting;
        bool modal;
    };
    // "N" and "no" give free-standing forms, and "Y" and the empty setting give modal ones, so
    // modal is what a user without a choice gets.
    for (const Case &k : {Case{"N", false}, Case{"", true}, Case{"no", false}, Case{"Y", true}}) {
        SCOPED_TRACE(k.setting);
        World world(cmAEMode, {{"ChangeOrderShowModel", k.setting}});
        OrderEntryControlRegisterEntry();
        ModalSeam modal;
        TRv7OrderEntryControl control(world.c.control);
        EXPECT_EQ(control.ShowModalForms(), k.modal);
        auto a123 = Pending("A123");
        auto a124 = Pending("A124");
        // Through the order actions, as the order book's Change reaches it.
        ASSERT_TRUE(world.c.control.OnChangeOrder.Assigned());
        // Call gives an optional; value_or turns the empty one into false, so a missing handler
        // fails the test as well.
        EXPECT_TRUE(world.c.control.OnChangeOrder.Call(&world, a123.get()).value_or(false));
        EXPECT_TRUE(control.ChangeOrderQty(&world, a123.get()));
        EXPECT_TRUE(control.ChangeOrder(&world, a124.get()));
        if (k.modal) {
            // A modal form is gone once answered, so the second request for A123 shows a form
            // again and none is left to count.
            EXPECT_EQ(modal.shown,
                      QStringList({"Change Order(A123)", "Change Order(A123)", "Change Order(A124)"}));
            EXPECT_EQ(control.ChangeFormCount(), 0);
            continue;
        }
        EXPECT_TRUE(modal.shown.isEmpty());
        // Three requests for two orders leave two forms, because the quantity change finds the one
        // already open for A123.
        ASSERT_EQ(control.ChangeFormCount(), 2) << "a repeat raises the open form";
        // A QPointer becomes null when its object is deleted, which lets the test watch the form
        // go without touching freed memory.
        QPointer<TRv7QTXChangeOrderForm> first = control.ChangeForm("A123");
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(first->Modal);
        EXPECT_EQ(first->windowTitle(), "Change Order(A123)");
        first->close();
        // The deletion is not assumed to happen inside close(), so the event loop is run until it
        // has taken place.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return first.isNull(); }));
        EXPECT_EQ(control.ChangeFormCount(), 1);
        EXPECT_EQ(control.ChangeForm("A123"), nullptr);
        // Asked again, the order gets a new form.
        EXPECT_TRUE(control.ChangeOrder(&world, a123.get()));
        EXPECT_EQ(control.ChangeFormCount(), 2);
    }
}

TEST(OrderEntryControl, AFormThatCannotTakeTheOrderIsDiscarded)
{
    // Without a registered "QTXEntry" the form has no window to fill.
    TRv7MainControl::GetInstance()->FreeFunctions();
    // Registers the window again on any way out of the test, an early return from a failed ASSERT
    // included; the other tests rely on it.
    struct Restore {
        ~Restore() { OrderEntryControlRegisterEntry(); }
    } restore;
    for (const char *setting : {"N", ""}) {
        SCOPED_TRACE(setting);
        World world(cmAEMode, {{"ChangeOrderShowModel", setting}});
        ModalSeam modal;
        TRv7OrderEntryControl control(world.c.control);
        // The empty setting is the modal case and answers true, while "N" has to report false.
        auto order = Pending("A9");
        // The modal form answers true in any case, but is not shown.
        EXPECT_EQ(control.ChangeOrder(&world, order.get()), QString(setting).isEmpty());
        EXPECT_TRUE(modal.shown.isEmpty());
        EXPECT_EQ(control.ChangeFormCount(), 0);
    }
}

TEST(OrderEntryControl, InstallsAndUninstalls)
{
    World world;
    {
        // The inner block ends the control's life while the World is still there, so the checks
        // after it can see what the destructor took back.
        TRv7OrderEntryControl control(world.c.control);
        EXPECT_EQ(TRv7OrderEntryControl::GetInstance(), &control);
        EXPECT_EQ(TRv7ClosePositionKeys::GetInstance(), &control);
        EXPECT_EQ(TRv7OrderEntryHooks::Installed(), &control);
        TexchOrder exch;
        // An empty optional is not equal to one holding false, so these lines show that a handler
        // is attached and that it declines.
        EXPECT_EQ(world.c.control.OnAmendExchOrder.Call(&world, &exch), std::optional<bool>(false));
        EXPECT_EQ(world.c.control.OnAmendTrade.Call(&world, "T1"), std::optional<bool>(false));
        EXPECT_EQ(world.c.control.OnChangeExch.Call(&world, &exch), std::optional<bool>(false));
        TtolvOrder order;
        EXPECT_EQ(world.c.control.OnSliceWorkOrder.Call(&world, &order), std::optional<bool>(false));
        EXPECT_EQ(world.c.control.OnBulkChangeOrderRef.Call(&world, &order), std::optional<bool>(false));
        // No window is registered for these: nothing opens, nothing claims
        // it did.
        Opened opened;
        order.TolvOrderNo = "F1";
        EXPECT_FALSE(control.HandleAllocateFMSOrder(&world, &order));
        EXPECT_FALSE(control.HandleCombineFMSOrder(&world, &order));
        EXPECT_TRUE(opened.calls.isEmpty());
    }
    EXPECT_EQ(TRv7OrderEntryControl::GetInstance(), nullptr);
    EXPECT_EQ(TRv7ClosePositionKeys::GetInstance(), nullptr);
    EXPECT_EQ(TRv7OrderEntryHooks::Installed(), nullptr);
    // The event must not keep a handler that points to the destroyed control.
    EXPECT_FALSE(world.c.control.OnChangeOrder.Assigned());
}

TEST(OrderEntryControl, CloseSinglePosition)
{
    struct Case {
        const char *what;
        const char *account;
        int flags4, openClose;
        const char *params;
    };
    // The 0x800 flag turns OpenClose 2 into 3 in the parameters and changes nothing else. The last
    // case has no fixed text, as its parameters are taken apart and checked by item.
    const Case cases[] = {
        {"plain", "C001", 0, 2, "Symbol=XAU,OrderType=1,Qty=10,Account=C001,CloseMode=1,OpenClose=2"},
        {"forced", "C001", 0x800, 2, "Symbol=XAU,OrderType=1,Qty=10,Account=C001,CloseMode=1,OpenClose=3"},
        {"a comma in a value", "A,B", 0, 2, nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world;
        // Switched on before the control is built, because the handler checked below is already
        // there right after construction.
        CustomView qtx(true);
        TRv7OrderEntryControl control(world.c.control);
        EXPECT_TRUE(world.c.control.OnCloseSinglePosition.Assigned());
        Opened opened;
        TtolvOrder order;
        order.Symbol = "XAU";
        order.Side = 1;
        order.Quantity = 10;
        order.Account = k.account;
        order.OpenClose = k.openClose;
        order.OrderFlags4 = k.flags4;
        EXPECT_TRUE(control.CloseSinglePosition(&world, &order));
        ASSERT_EQ(opened.calls.size(), 1);
        // Takes everything behind the first bar, which is the comma text without the window's
        // name.
        const QString params = opened.calls.first().section('|', 1);
        EXPECT_TRUE(opened.calls.first().startsWith("QTXEntry|"));
        if (k.params) {
            EXPECT_EQ(params, k.params);
        } else {
            const QStringList items = platform::FromCommaText(params);
            // The comma in "A,B" has to be quoted: left bare, it would split the account and give
            // seven items instead of six.
            ASSERT_EQ(items.size(), 6) << params;
            EXPECT_EQ(items[3], "Account=A,B");
        }
        // The order was handed to the entry window, so nothing may have gone out as well.
        EXPECT_TRUE(world.c.sent.isEmpty());
    }
}

TEST(OrderEntryControl, OutsideTheQtxEditionASingleCloseIsSent)
{
    World world;
    CustomView plain(false);
    TRv7OrderEntryControl control(world.c.control);
    EXPECT_FALSE(world.c.control.OnCloseSinglePosition.Assigned());
    Opened opened;
    TtolvOrder order;
    order.Symbol = "HSIZ6";
    order.Exch = "HKFE";
    order.Side = 1;
    order.Quantity = 2;
    order.Account = "AC1";
    order.OpenClose = 2;
    // False says that the control did not take the order, which leaves it to the ordinary sending
    // path.
    EXPECT_FALSE(control.CloseSinglePosition(&world, &order));
    // As the position window hands one close.
    EXPECT_TRUE(world.c.control.AddAllOrder({&order}, &world, true)) << world.boxes.shown.join('\n');
    EXPECT_TRUE(opened.calls.isEmpty());
    ASSERT_EQ(world.c.sent.size(), 1);
    EXPECT_TRUE(world.c.sent.first().line.startsWith("ORD|add|")) << world.c.sent.first().line.constData();
}

TEST(OrderEntryControl, GenClosePosOrder)
{
    struct Case {
        const char *what, *symbol;
        int longQty, shortQty;
        int side, quantity;
    };
    // The quantity is the net of both sides: 7 long and 2 short give 5 to close with side 1, and 5
    // short give 5 with side 0. A stock that is net short gets quantity 0, as a flat position
    // does. An unknown product that is long is closed like the others.
    const Case cases[] = {
        {"future net short", "HSIZ6", 0, 5, 0, 5},   {"future net long", "HSIZ6", 7, 2, 1, 5},
        {"future flat", "HSIZ6", 3, 3, -2, 0},        {"stock net short", "00005", 0, 5, -2, 0},
        {"stock net long", "00005", 500, 0, 1, 500}, {"unknown product long", "ZZZ", 4, 0, 1, 4},
    };
    World world;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        TPositionDataClass position;
        position.Symbol = k.symbol;
        position.LongQty = k.longQty;
        position.ShortQty = k.shortQty;
        const auto order = TRv7OrderEntryControl::GenClosePosOrder("AC1", &position);
        ASSERT_TRUE(order);
        EXPECT_EQ(order->Quantity, k.quantity);
        // A side of -2 in the table means that the side is left unchecked, since an order for
        // nothing has no direction to test.
        if (k.side >= 0) {
            EXPECT_EQ(order->Side, k.side);
        }
        EXPECT_EQ(order->Account, "AC1");
        EXPECT_EQ(order->Symbol, k.symbol);
        // Flat positions also give an order with this flag and OpenClose 2, so a caller has to
        // look at the quantity and not just for a null pointer.
        EXPECT_TRUE(order->OrderFlags & 0x400);
        EXPECT_EQ(order->OpenClose, 2);
    }
    EXPECT_EQ(TRv7OrderEntryControl::GenClosePosOrder("AC1", nullptr), nullptr);
    TPositionDataClass future;
    future.Symbol = "HSIZ6";
    future.LongQty = 1;
    // The position was given no exchange here, so the order's has to come from what is known about
    // the symbol.
    EXPECT_EQ(TRv7OrderEntryControl::GenClosePosOrder("AC1", &future)->Exch, "HKFE");
}

// --- the close keys at the simulated trading server

struct OrderEntryControlWire {
    brokersim::BrokerSim sim;
    // Declared after the simulator, so the socket is destroyed first, while its server still
    // exists.
    QTcpSocket socket;
    OrderEntryControlWire()
    {
        sim.AddService("ITS", "trading");
        socket.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("ITS"));
        // The connection is made in the event loop, and no line should be written before it
        // stands.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    }
    void Bind(TOrderActionControl &control)
    {
        // Lines reach this handler without an ending, so it adds the line break that marks the end
        // of a message on the stream.
        control.OnSendMessage.Set(this, [this](const QByteArray &line, const QString &, bool, int) {
            socket.write(line + "\r\n");
            return true;
        });
    }
    // Gives the orders the server has received, which can lag behind those written to the socket.
    QList<QByteArray> Orders() { return sim.TradingServer("ITS")->Orders(); }
};

struct Portfolios {
    Portfolios()
    {
        // Replaces the process-wide list, so the positions of other tests cannot add closes to
        // this one.
        TPortfolioList::SetInstance(std::make_unique<TPortfolioList>());
        TPortfolioList *list = TPortfolioList::GetInstance();
        list->CreatePortfolioByAcct("AC1");
        TPortfolioClass *portfolio = list->getPortfolio("AC1");
        Add(*portfolio, "HSIZ6", 2, 0);
        Add(*portfolio, "MHIZ6", 0, 3);
        // A short stock position, for which GenClosePosOrder gives quantity 0. It is here to show
        // that closing the whole account passes it over.
        Add(*portfolio, "00005", 0, 500);
    }
    ~Portfolios() { TPortfolioList::SetInstance(nullptr); }
    static void Add(TPortfolioClass &portfolio, const char *symbol, int longQty, int shortQty)
    {
        auto position = std::make_unique<TPositionDataClass>();
        position->Symbol = symbol;
        position->Account = "AC1";
        position->LongQty = longQty;
        position->ShortQty = shortQty;
        // The portfolio takes over the position, which is why it is moved in and not used
        // afterwards.
        portfolio.AddPosData(std::move(position));
    }
};

// The pairs of an order line by tag.
QHash<QByteArray, QByteArray> OrderEntryControlPairs(const QByteArray &line)
{
    return brokersim::PairsByTag(line, 2);
}

TEST(OrderEntryControl, CloseKeysAtTheSimulator)
{
    struct Case {
        const char *what;
        bool entitled, window, byAccount;
        QStringList closes; // symbol:side:quantity
    };
    // For the account, 2 long in HSIZ6 are closed by side 1 and 3 short in MHIZ6 by side 0, while
    // 00005 is missing from the list. Without the right or without a window, neither key may send
    // anything.
    const Case cases[] = {
        {"one position", true, true, false, {"HSIZ6:1:2"}},
        {"the account", true, true, true, {"HSIZ6:1:2", "MHIZ6:0:3"}},
        {"without the right", false, true, true, {}},
        {"without a window", true, false, false, {}},
        {"without a window, the account", true, false, true, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world;
        world.market.Item("MHIZ6", {{1, "20000"}, {2, "20001"}, {3, "20000"}, {20, "HKFE"}, {22, "2"}});
        if (k.entitled)
            world.Entitle({"ORDClosePosition"});
        Portfolios portfolios;
        OrderEntryControlWire wire;
        wire.Bind(world.c.control);
        TRv7OrderEntryControl control(world.c.control);
        auto frame = world.Open();
        // The window is filled with HSIZ6, and that is the position the single close is expected
        // to pick out of the three.
        Fill(*frame, "AC1", "HSIZ6", 1, 0);
        // The keys look for the last entry window here. A null pointer plays the case without a
        // window, even though the frame itself still exists.
        TGlobalSelection::GetInstance()->SetPointerValue(TRv7QTXEntryFrm::kLastEntryPointer,
                                                         k.window ? frame.get() : nullptr);
        // The main window's keys reach the installed control.
        TRv7ClosePositionKeys *keys = TRv7ClosePositionKeys::GetInstance();
        ASSERT_EQ(keys, &control);
        if (k.byAccount)
            keys->HandleClosePositionByAccount(nullptr);
        else
            keys->HandleCloseOnePosition(nullptr);
        if (k.closes.isEmpty()) {
            // There is no event to wait for when nothing should happen, so the loop runs for a
            // short while to let a stray line arrive before the check.
            testsupport::Pump(50);
            EXPECT_TRUE(wire.Orders().isEmpty());
            EXPECT_TRUE(world.c.sent.isEmpty());
            continue;
        }
        // Waits for at least the expected number; an additional line received by then still fails
        // the comparison of the full lists below.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return wire.Orders().size() >= k.closes.size(); }))
            << world.boxes.shown.join('\n');
        QStringList got;
        for (const QByteArray &line : wire.Orders()) {
            const auto pairs = OrderEntryControlPairs(line);
            EXPECT_EQ(pairs.value("10"), "AC1") << line.constData();
            // Puts the line into the form of the table: tag 0 is the symbol, 11 the side and 4 the
            // quantity, as in "HSIZ6:1:2".
            got << QString::fromLatin1(pairs.value("0") + ':' + pairs.value("11") + ':' + pairs.value("4"));
        }
        EXPECT_EQ(got, k.closes);
    }
    // The selection outlives this test and would otherwise keep a pointer to a frame that has been
    // destroyed.
    TGlobalSelection::GetInstance()->RemovePointerValue(TRv7QTXEntryFrm::kLastEntryPointer);
}

} // namespace

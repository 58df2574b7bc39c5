// The position monitor's close actions over a grid of ACC1's positions:
// which orders reach the order action control, what order entry is asked
// to open, the refusals and questions the user sees, and one close carried
// through the real control to the simulated trading server.
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Account/TPositionCloseActions.h"
#include "platform/CommaText.h"
#include "tests/Source/Views/PositionClose/PositionCloseWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimSessionServer.h"

#include <QFile>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <map>

using namespace positionclosetest;

namespace {

// The monitor's rows as the actions read them: symbol and side by row (row 0
// is the title row); the L/S cell shows the side's word, or the words of
// another language when set.
struct Grid : TPositionCloseGrid {
    // Row 0 is an empty pair so that the data rows start at index 1, as the row numbers in the
    // cases assume. The second string is the side keyword and stays the same whatever the cell
    // displays.
    std::vector<std::pair<QString, QString>> rows{{}, {"HSIZ6", "Long"}, {"MHIZ6", "Short"}, {"00005", "Long"}};
    std::vector<int> selected;
    bool withLongShort = true;
    // Maps a side keyword to the word the L/S cell displays. A keyword without an entry is
    // displayed as it is, so an empty map gives the plain "Long" and "Short" cells.
    std::map<QString, QString> shownSides;

    QString CurrentAccount() const override { return QStringLiteral("ACC1"); }
    std::vector<int> SelectedRows() const override { return selected; }
    // Out-of-range rows and columns the grid doesn't have give an empty string. Past the guard the
    // keyword can only be Symbol or L/S, so whatever isn't Symbol is answered as the side cell,
    // translated through shownSides.
    QString CellText(int row, const QString &keyword) const override
    {
        if (row < 0 || row >= int(rows.size()) || !HasColumn(keyword))
            return {};
        if (keyword == QLatin1String("Symbol"))
            return rows[row].first;
        const auto shown = shownSides.find(rows[row].second);
        return shown == shownSides.end() ? rows[row].second : shown->second;
    }
    bool HasColumn(const QString &keyword) const override
    {
        return keyword == QLatin1String("Symbol") || (withLongShort && keyword == QLatin1String("L/S"));
    }
    // Reads the row itself, so neither shownSides nor withLongShort changes the answer: row 1
    // gives "Long" even when the L/S column is missing or its cell shows another word.
    QString SideKeyword(int row) const override
    {
        return row < 0 || row >= int(rows.size()) ? QString() : rows[row].second;
    }
};

// What the actions handed on, copied before the orders are freed.
struct Handed {
    struct Order {
        QString symbol;
        // The last field has two uses: AddAllOrder stores the order flags in it, CopyOrder the
        // price cut to an int.
        int side, quantity, openClose, flags;
    };
    QList<QList<Order>> lists;
    QList<Order> copied;

    // The lambdas capture this, so the Handed must outlive the actions that hold its hooks. Both
    // report success, which lets the action run on as if the orders had been taken.
    TPositionCloseHooks Hooks()
    {
        TPositionCloseHooks hooks;
        // Each call becomes a list of its own, so a test can tell one batch of two orders from two
        // batches of one.
        hooks.AddAllOrder = [this](const QList<TtolvOrder *> &orders) {
            QList<Order> list;
            for (const TtolvOrder *o : orders)
                list << Order{o->Symbol, o->Side, int(o->Quantity), o->OpenClose, o->OrderFlags};
            lists << list;
            return true;
        };
        // Puts the price where the flags usually go; the double click test reads it back as
        // copied[0].flags.
        hooks.CopyOrder = [this](TtolvOrder *o) {
            copied << Order{o->Symbol, o->Side, int(o->Quantity), o->OpenClose, int(o->Price)};
            return true;
        };
        return hooks;
    }
};

// One value per entry point of the actions, so that a table row can name the call it makes and
// Perform can turn it into that call.
enum class Act { Available, Force, Reverse, Stop, Trail, CloseButton, CloseAll, Cancel };

void Perform(TPositionCloseActions &actions, Act act)
{
    switch (act) {
    case Act::Available: actions.FClosePositionClick(); break;
    case Act::Force: actions.ForceClosePosition(); break;
    case Act::Reverse: actions.CloseReverse1Click(); break;
    case Act::Stop: actions.CloseWithStopOrder(); break;
    case Act::Trail: actions.CloseWithTrailStop(); break;
    case Act::CloseButton: actions.ClosePositionOfSymbol(); break;
    case Act::CloseAll: actions.CloseAllPosition(); break;
    case Act::Cancel: actions.CancelNonCompOrder(); break;
    }
}

struct ActionCase {
    const char *what;
    Act act;
    // Grid rows in click order. A row may appear twice, as in {1, 2, 1}, and then yields an order
    // each time.
    std::vector<int> selected;
    // Written to the account before the action runs. The cases use 0 for an account that may
    // trade, and 3 and 8 for accounts refused with the member message.
    int accountType;
    // Replies for the boxes in the order they come up. The cases described as answered OK leave
    // this empty, so only a refusal has to be queued.
    QList<int> answers;
    bool withLongShort;
    // symbol:side:quantity:openClose per order handed on, lists joined by " | ".
    const char *orders;
    // Name of the opened function, a space, then its parameters joined by "/"; empty when nothing
    // may be opened.
    const char *opened;
    QStringList boxes;
    // Lines the order action control itself sent. Close button and close all reach it directly and
    // not through the AddAllOrder hook, so their cases count lines here and leave the orders text
    // empty.
    int linesSent;
};

// Makes what was handed on comparable as one string. Closing rows 1 and 2 in one batch reads
// "HSIZ6:1:5:2 MHIZ6:0:4:2"; two batches would have " | " between them and fail the comparison.
QString Describe(const Handed &handed)
{
    QStringList lists;
    for (const auto &list : handed.lists) {
        QStringList orders;
        for (const auto &o : list)
            orders << QStringLiteral("%1:%2:%3:%4").arg(o.symbol).arg(o.side).arg(o.quantity).arg(o.openClose);
        lists << orders.join(u' ');
    }
    return lists.join(QStringLiteral(" | "));
}

// A long position closes with side 1 and a short one with side 0, each for the full quantity held,
// since no order is working here. Reversing rows {1, 2, 1} expects a single batch: first the three
// closes with openClose 2, then the same sides and quantities again with openClose 1. A single
// reversed row hands on no orders and opens order entry instead. The member refusal comes before
// any question, except for cancel, which still asks.
TEST(PositionCloseActions, ByActionSelectionAccountAndAnswer)
{
    const QString member = QStringLiteral("Member account can not trade");
    const ActionCase cases[] = {
        {"close available, the stock row left out", Act::Available, {1, 3}, 0, {}, true, "HSIZ6:1:5:2", "", {}, 0},
        {"three rows reversed", Act::Reverse, {1, 2, 1}, 0, {}, true,
         "HSIZ6:1:5:2 MHIZ6:0:4:2 HSIZ6:1:5:2 HSIZ6:1:5:1 MHIZ6:0:4:1 HSIZ6:1:5:1", "", {}, 0},
        {"one row reversed", Act::Reverse, {2}, 0, {}, true, "",
         "QTXEntry Symbol=MHIZ6,OrderType=0,Qty=4,Account=ACC1,CloseMode=3", {}, 0},
        {"stop with one row", Act::Stop, {1}, 0, {}, true, "",
         "QTXEntry Symbol=HSIZ6,OrderType=1,Qty=5,Account=ACC1,CloseMode=2", {}, 0},
        {"trailing stop with one row", Act::Trail, {2}, 0, {}, true, "",
         "QTXEntry Symbol=MHIZ6,OrderType=0,Qty=4,Account=ACC1,CloseMode=4", {}, 0},
        {"stop with two rows", Act::Stop, {1, 2}, 0, {}, true, "", "",
         {"Close with stop order only can close one symbol a time"}, 0},
        {"trailing stop with two rows", Act::Trail, {1, 2}, 0, {}, true, "", "",
         {"Close with stop order only can close one symbol a time"}, 0},
        {"stop with none", Act::Stop, {}, 0, {}, true, "", "", {}, 0},
        {"close button with two", Act::CloseButton, {1, 2}, 0, {}, true, "", "",
         {"Close holding position of a symbol only can close one symbol a time"}, 0},
        {"close button without L/S", Act::CloseButton, {1}, 0, {}, false, "", "",
         {"Miss column L/S, can not identify position"}, 0},
        {"close button answered No", Act::CloseButton, {1}, 0, {platform::mrCancel}, true, "", "",
         {"Are you sure to close all Long position of this product(HSIZ6)?"}, 0},
        {"close button answered OK", Act::CloseButton, {1}, 0, {}, true, "", "",
         {"Are you sure to close all Long position of this product(HSIZ6)?"}, 1},
        {"close all answered No", Act::CloseAll, {}, 0, {platform::mrCancel}, true, "", "", {"Do you want to Close all?"}, 0},
        {"close all answered OK: the futures only", Act::CloseAll, {}, 0, {}, true, "", "", {"Do you want to Close all?"}, 2},
        {"member trading account", Act::Available, {1}, 3, {}, true, "", "", {member}, 0},
        {"senior hedge account", Act::Reverse, {1, 2}, 8, {}, true, "", "", {member}, 0},
        {"member, stop", Act::Stop, {1}, 3, {}, true, "", "", {member}, 0},
        {"member, close button", Act::CloseButton, {1}, 3, {}, true, "", "", {member}, 0},
        {"member, close all", Act::CloseAll, {}, 8, {}, true, "", "", {member}, 0},
        {"member, cancel still asks", Act::Cancel, {}, 3, {platform::mrCancel}, true, "", "",
         {"Do you want to cancel all orders of this account?"}, 0},
        {"force close", Act::Force, {2}, 0, {}, true, "MHIZ6:0:4:2", "", {}, 0},
    };
    for (const ActionCase &k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh world per case: its constructor installs the order action control and the
        // function hook, its destructor takes them out again, and the recorded boxes and sent
        // lines start from nothing.
        World world;
        world.account->AcctType = k.accountType;
        world.boxes.answers = k.answers;
        Grid grid;
        grid.selected = k.selected;
        grid.withLongShort = k.withLongShort;
        Handed handed;
        TPositionCloseActions actions(grid, nullptr, handed.Hooks());
        Perform(actions, k.act);
        EXPECT_EQ(Describe(handed), QString::fromLatin1(k.orders));
        // Only the first opened function is compared, and the empty string stands for none,
        // matching the empty expectation in the table.
        const QString opened = world.opened.isEmpty()
                                   ? QString()
                                   : world.opened.first().name + u' ' + world.opened.first().params.join(u'/');
        EXPECT_EQ(opened, QString::fromLatin1(k.opened));
        EXPECT_EQ(world.boxes.shown, k.boxes);
        EXPECT_EQ(world.c.sent.size(), k.linesSent);
        // Describe leaves the flags out, so the bit that marks a forced close is checked
        // separately. The loop can't pass by running over nothing, because the orders text above
        // already demands one order.
        if (k.act == Act::Force) {
            for (const auto &o : handed.lists.value(0))
                EXPECT_EQ(o.flags & 0x800, 0x800);
        }
    }
}

// The L/S cell shows its words in the dealer's language: every close takes
// the side from the row, and the question names it as the row shows it.
TEST(PositionCloseActions, TheSideComesFromTheRowNotItsShownWord)
{
    struct Case {
        const char *what;
        Act act;
        std::vector<int> selected;
        const char *orders;
    } cases[] = {
        {"close available", Act::Available, {1, 2}, "HSIZ6:1:5:2 MHIZ6:0:4:2"},
        {"reversed", Act::Reverse, {2}, ""},
        {"force close", Act::Force, {2}, "MHIZ6:0:4:2"},
        {"close button", Act::CloseButton, {2}, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Index 0 holds the run with the plain words, index 1 the run with the translated ones.
        // Each run builds its own World, so nothing counted in the first carries over into the
        // second.
        qsizetype lines[2] = {0, 0};
        QStringList opened[2];
        QString orders[2];
        for (int chinese = 0; chinese < 2; ++chinese) {
            World world;
            Grid grid;
            grid.selected = k.selected;
            // Only the displayed cell changes; SideKeyword still answers "Long" and "Short". An
            // action that read the cell text would therefore behave differently in the second run.
            if (chinese)
                grid.shownSides = {{"Long", QString::fromUtf8("多")}, {"Short", QString::fromUtf8("空")}};
            Handed handed;
            TPositionCloseActions actions(grid, nullptr, handed.Hooks());
            Perform(actions, k.act);
            orders[chinese] = Describe(handed);
            for (const auto &o : world.opened)
                opened[chinese] << o.name + u' ' + o.params.join(u'/');
            lines[chinese] = world.c.sent.size();
            // The question is the one place where the displayed word must come through: "Short" in
            // the first run and the translated word in the second.
            if (k.act == Act::CloseButton) {
                EXPECT_EQ(world.boxes.shown,
                          QStringList{QStringLiteral("Are you sure to close all %1 position of this product(MHIZ6)?")
                                          .arg(chinese ? QString::fromUtf8("空") : QStringLiteral("Short"))});
            }
        }
        EXPECT_EQ(orders[0], QString::fromLatin1(k.orders));
        EXPECT_EQ(orders[1], orders[0]);
        EXPECT_EQ(opened[1], opened[0]);
        // A side read from the shown word would close nothing.
        EXPECT_EQ(lines[1], lines[0]);
        // Equal counts alone would also hold if both runs sent nothing, so the first run is pinned
        // to one line. The reverse case below is pinned to one opened window for the same reason.
        if (k.act == Act::CloseButton) {
            EXPECT_EQ(lines[0], 1);
        }
        if (k.act == Act::Reverse) {
            EXPECT_EQ(opened[0].size(), 1);
        }
    }
}

// Row 1 is selected twice and row 2 has nothing left to close. The long side holds 5 with 2
// already in a working close, so both visits to row 1 give an order for 3, not 3 and then 0. Row 2
// gives no order but still has its entry in the log, and the note appears once although the
// shortfall is met twice.
TEST(PositionCloseActions, TheLogNamesEveryRowAndTheNoteShowsOnce)
{
    World world;
    // A working close sell of 2 leaves 3 of the long side free.
    TTOLVOrderList store;
    auto working = placingtest::NewOrder("HSIZ6", "HKFE", 1, 2, 20000, "ACC1");
    working->TolvOrderNo = "W1";
    working->OpenClose = 2;
    working->Status = 1;
    store.AddOrder(std::move(working));
    // The list is installed as a bare pointer to a local, so it has to be uninstalled before the
    // test ends and the store is destroyed.
    TTOLVOrderBaseList::SetInstance(&store);
    // An emptied short side still shows its row.
    TPortfolioList::GetInstance()->getPortfolio("ACC1")->getPosData("MHIZ6")->ShortQty = 0;
    Grid grid;
    grid.selected = {1, 2, 1};
    Handed handed;
    // Has to exist before the click, since the log line is written while the action runs.
    testsupport::LogCapture log;
    TPositionCloseActions(grid, nullptr, handed.Hooks()).FClosePositionClick();
    TTOLVOrderBaseList::SetInstance(nullptr);
    EXPECT_EQ(Describe(handed), "HSIZ6:1:3:2 HSIZ6:1:3:2");
    EXPECT_EQ(world.boxes.shown,
              QStringList{"Note - you may still have outstanding position due to Stop Gain or Stop Loss order or order "
                          "is just filled. Please verify your position again."});
    EXPECT_TRUE(log.Contains("Position View: close position Menu [1:HSIZ6:1,2:NegQty:0,1:HSIZ6:1].")) << log.Lines().join('\n');
}

// The monitor, which backs the grid, goes while a box is open (the screen
// lock closing the views in the box's loop): the actions read nothing more
// of it and send nothing.
TEST(PositionCloseActions, TheMonitorGoneUnderABoxSendsNothing)
{
    // Owns the grid, so deleting the monitor also destroys the grid the actions refer to. Any read
    // after the box would touch freed memory.
    struct Monitor : QObject {
        Grid grid;
    };
    // Answers every box and window OK after freeing the monitor.
    class Freeing : public TOrderDialogSeam
    {
    public:
        // Takes the owning pointer by reference so that reset() empties the test's own variable,
        // which is checked afterwards. The scope is the last member: it is set up once the others
        // are ready and destroyed before them.
        explicit Freeing(std::unique_ptr<Monitor> &m) : monitor(m), scope(this) {}
        int WarningBox(TWarningBoxRequest &) override
        {
            ++boxes;
            monitor.reset();
            return platform::mrOk;
        }
        std::unique_ptr<Monitor> &monitor;
        int boxes = 0;
        TScopedOrderDialogSeam scope;
    };
    // Each case stops at exactly one box, either a question or the note about outstanding
    // positions, and the monitor is deleted while that box is being answered.
    const struct {
        const char *what;
        Act act;
        std::vector<int> selected;
    } cases[] = {
        {"close all, its question", Act::CloseAll, {}},
        {"close button, its question", Act::CloseButton, {1}},
        {"cancel all, its question", Act::Cancel, {}},
        {"close available, the note", Act::Available, {1, 2}},
        {"close and reverse, the note", Act::Reverse, {1, 2}},
        {"stop close, the note", Act::Stop, {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        // A working close sell of HSIZ6 leaves less of it free than held:
        // the note shows, and cancel all has an order to cancel.
        TTOLVOrderList store;
        auto working = placingtest::NewOrder("HSIZ6", "HKFE", 1, 2, 20000, "ACC1");
        working->TolvOrderNo = "W1";
        working->OpenClose = 2;
        working->Status = 1;
        store.AddOrder(std::move(working));
        TTOLVOrderBaseList::SetInstance(&store);
        // Cancel all looks for its orders through the control, so the control needs the same store
        // as the global list. Both pointers are cleared at the end of the pass, because the store
        // is destroyed before the world.
        world.c.control.OrderList = &store;
        auto monitor = std::make_unique<Monitor>();
        monitor->grid.selected = c.selected;
        Freeing seam(monitor);
        // Boxes can come through the order dialog seam or through the platform's message call.
        // Both routes free the monitor and add to the same counter, so the check for one box holds
        // whichever route a case takes.
        platform::ScopedMessageResponder boxes([&](platform::MessageRequest &) {
            ++seam.boxes;
            monitor.reset();
            return int(platform::mrOk);
        });
        Handed handed;
        TPositionCloseActions actions(monitor->grid, monitor.get(), handed.Hooks());
        Perform(actions, c.act);
        // A second box would mean that the action had carried on after its monitor was gone.
        EXPECT_EQ(seam.boxes, 1);
        EXPECT_EQ(monitor, nullptr);
        EXPECT_TRUE(handed.lists.isEmpty());
        EXPECT_TRUE(world.opened.isEmpty());
        EXPECT_TRUE(world.c.sent.isEmpty());
        world.c.control.OrderList = nullptr;
        TTOLVOrderBaseList::SetInstance(nullptr);
    }
}

// The clicked row and the selected row differ on purpose: the copied order must come from clicked
// row 1 (HSIZ6, 5) and the close from selected row 2 (MHIZ6, 4).
TEST(PositionCloseActions, DoubleClickCopiesTheCloseThenClosesTheSelection)
{
    World world;
    Grid grid;
    grid.selected = {2};
    Handed handed;
    TPositionCloseActions(grid, nullptr, handed.Hooks()).GridDoubleClicked(1);
    ASSERT_EQ(handed.copied.size(), 1);
    EXPECT_EQ(handed.copied[0].symbol, "HSIZ6");
    EXPECT_EQ(handed.copied[0].side, 1);
    EXPECT_EQ(handed.copied[0].quantity, 5);
    EXPECT_EQ(handed.copied[0].flags, 20000) << "priced at the nominal price";
    EXPECT_EQ(Describe(handed), "MHIZ6:0:4:2");
    // A row without a position copies nothing but still closes the selection.
    Handed second;
    // Row 7 lies past the grid's last row, 3, so its symbol and side both come back empty.
    TPositionCloseActions(grid, nullptr, second.Hooks()).GridDoubleClicked(7);
    EXPECT_TRUE(second.copied.isEmpty());
    EXPECT_EQ(Describe(second), "MHIZ6:0:4:2");
}

// The parameters travel as one comma text, so a comma or a quote inside a value has to be escaped.
// Unescaped, "AB,C" would split in two and give six items in place of five. OrderType carries the
// order's side, here 1, and CloseMode the second argument.
TEST(PositionCloseActions, EntryParametersKeepEachValueOneItem)
{
    TtolvOrder order;
    order.Symbol = "AB,C";
    order.Account = "X\"Y";
    order.Side = 1;
    order.Quantity = 3;
    const QStringList items = platform::FromCommaText(TPositionCloseActions::EntryParams(order, 3));
    EXPECT_EQ(items, (QStringList{"Symbol=AB,C", "OrderType=1", "Qty=3", "Account=X\"Y", "CloseMode=3"}));
}

TEST(PositionCloseActions, ALongCloseReachesTheTradingServer)
{
    World world;
    brokersim::BrokerSim sim;
    sim.AddService("SRV", "trading");
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("SRV"));
    // connectToHost returns before the connection stands, so the test waits here before anything
    // is written to the socket.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    // Sends the control's lines over the socket and adds the line end that marks each one off for
    // the server.
    world.c.control.OnSendMessage.Set(&world, [&](const QByteArray &line, const QString &, bool, int) {
        socket.write(line + "\r\n");
        return true;
    });
    // Differs from the 5 the world starts with, so a quantity of 3 in the received line proves
    // that the position was read at the time of the close.
    TPortfolioList::GetInstance()->getPortfolio("ACC1")->getPosData("HSIZ6")->LongQty = 3;
    Grid grid;
    grid.selected = {1};
    // Uses the installed hooks in place of the recording ones, so the order passes through the
    // real control and out by OnSendMessage.
    TPositionCloseActions(grid, nullptr, TPositionCloseHooks::Installed(nullptr)).FClosePositionClick();
    brokersim::SimTradingServer *its = sim.TradingServer("SRV");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !its->Orders().isEmpty(); }));
    ASSERT_EQ(its->Orders().size(), 1);
    const QByteArray line = its->Orders()[0];
    EXPECT_TRUE(line.startsWith("ORD|add|")) << line.constData();
    // Every pair is searched with its bars on both sides, so "|4|3|" can't match inside "|14|3|".
    // The searches are separate, which leaves the order of the fields free.
    for (const char *pair : {"|10|ACC1|", "|11|1|", "|4|3|", "|12|2|", "|0|HSIZ6|"})
        EXPECT_TRUE(line.contains(pair)) << pair << " in " << line.constData();
}

} // namespace

namespace {

// The demo site's user may open the position window and use every close.
TEST(PositionCloseActions, TheDemoUserHoldsTheRights)
{
    QFile file(QStringLiteral(POSITIONCLOSE_DEMO_USERS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    const QList<brokersim::SimUser> users = brokersim::ParseSimUsers(file.readAll(), &error);
    // A parse error ends the test here with its own message, so it isn't mistaken for a missing
    // user or right further down.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const auto demo = std::find_if(users.begin(), users.end(), [](const auto &u) { return u.id == "DEMO"; });
    // Must be an ASSERT: the loop below dereferences the iterator, which is not allowed for end().
    ASSERT_NE(demo, users.end());
    for (const char *right : {"OEPositionView", "ORDClosePosition", "ORDForceClose", "OE", "OEStop", "OETrailStop"})
        EXPECT_TRUE(demo->entitlements.contains(right)) << right;
}

} // namespace

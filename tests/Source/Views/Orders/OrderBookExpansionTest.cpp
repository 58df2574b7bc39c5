// Levels and selection of an order book view: the level buttons in a tree,
// a click on a sub-order row, a click with a multi-select key, the top row
// kept across a collapse, the row that takes the selection when the
// selected one is hidden, and the account narrowing of the group rows.
#include "tests/Source/Views/Orders/OrderBookContainerSite.h"

#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QToolButton>
#include <QtTest/QTest>

namespace orderbooktest {
namespace {

// Drives a real, shown view over a small store: every test calls Shown first, looks its rows up by
// order, sub-order or trade number, acts through the view's methods or mouse clicks, then reads
// back expansion, visibility and selection.
class ExpansionTest : public ContainerTest
{
protected:
    // Numbers are padded to three digits, so i = 1 gives order O001 with sub-order EO001 and trade
    // TO001. Odd orders go to account A1 and even ones to A2. With tree set, an order's Parent is
    // a group row that has a parent group of its own; otherwise the view is given no grouping.
    TOrderBookFlyTreeView &Shown(bool tree, int orders = 2)
    {
        TOrderBookBaseView::TOrderList list;
        for (int i = 1; i <= orders; ++i) {
            const QString no = QStringLiteral("O%1").arg(i, 3, 10, QLatin1Char('0'));
            list << Add(no, i % 2 ? "A1" : "A2", "alice");
            AddExch("E" + no, no);
            AddTrade("T" + no, "E" + no);
        }
        TOrderBookFlyTreeView &view = View(tree ? QStringList{"RUser", "RAccount"} : QStringList{});
        view.setColumnHeader({"ORDER_NO", "ACCOUNT"});
        view.ViewShown = true;
        // The view asks this callback for the modifier keys, so a test decides what is held down
        // by setting keys; the value is read at each call, not copied here.
        view.KeyState = [this] { return keys; };
        view.resize(600, 200);
        view.show();
        view.displayAll(list);
        return view;
    }
    Qt::KeyboardModifiers keys = Qt::NoModifier;
};

TEST_F(ExpansionTest, ExchangeThenTrade)
{
    TOrderBookFlyTreeView &view = Shown(true);
    TOrderBookNode *order = view.FindOrderNode("O001");
    TOrderBookNode *exch = view.FindExchNode("EO001");
    TOrderBookNode *group = order->Parent;
    ASSERT_TRUE(view.IsExpanded(group)); // opened by the load
    // Expansion is kept for each node apart from its ancestors: the order counts as expanded while
    // its closed group keeps it off the screen, which is why IsExpanded and IsRowShown differ
    // below.
    view.expandexch(nullptr);
    EXPECT_FALSE(view.IsExpanded(group));
    EXPECT_FALSE(view.IsExpanded(group->Parent));
    EXPECT_TRUE(view.IsExpanded(order));
    EXPECT_FALSE(view.IsExpanded(exch));
    EXPECT_FALSE(view.IsRowShown(order));
    EXPECT_EQ(view.ExpandLevel, TOrderBookFlyTreeView::elExch);
    view.expandtrade(nullptr);
    EXPECT_TRUE(view.IsExpanded(order));
    EXPECT_TRUE(view.IsExpanded(exch));
    EXPECT_FALSE(view.IsExpanded(group));
    EXPECT_EQ(view.ExpandLevel, TOrderBookFlyTreeView::elTrade);
    // The "Order" button: group rows opened one level.
    QToolButton *button = view.findChild<QToolButton *>("ShowOrderBtn");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(view.IsExpanded(group));
    EXPECT_FALSE(view.IsExpanded(order));
    EXPECT_EQ(view.ExpandLevel, TOrderBookFlyTreeView::elOrder);
}

TEST_F(ExpansionTest, SubOrderClickTurnsTheButtonsOff)
{
    TOrderBookFlyTreeView &view = Shown(false);
    QList<QPair<QSet<int>, QString>> panel;
    QList<TtolvOrder *> selected;
    view.OnSelectionChanged.Set(this, [&](const QSet<int> &actions, const QString &no) { panel.append({actions, no}); });
    // The handler answers a selected order with its allowed actions, and setbutton passes them on
    // through OnSelectionChanged. One click on an order therefore adds one entry to each list.
    view.OnOrderSelected.Set(this, [&](QObject *, TtolvOrder *order) {
        selected << order;
        view.setbutton(order->TolvOrderNo, {7, 6});
    });
    view.expandexch(nullptr);
    view.OrderSelect(view.OrderGrid(), view.FindOrderNode("O001"));
    ASSERT_EQ(selected.size(), 1);
    ASSERT_EQ(panel.size(), 1);
    EXPECT_EQ(panel.last().first, (QSet<int>{6, 7}));
    // A sub-order raises no OnOrderSelected, so nobody supplies actions; the view itself reports
    // an empty set and an empty number. The sub-order also replaces O001 in SelectedNodeList.
    view.OrderSelect(view.OrderGrid(), view.FindExchNode("EO001"));
    EXPECT_EQ(selected.size(), 1);
    ASSERT_EQ(panel.size(), 2);
    EXPECT_TRUE(panel.last().first.isEmpty());
    EXPECT_TRUE(panel.last().second.isEmpty());
    EXPECT_EQ(view.SelectedNodeList.keys(), QStringList{"EXCH - EO001"});
    // The handlers hold references to this test's locals, so they are removed before those go out
    // of scope.
    view.OnSelectionChanged.Clear(this);
    view.OnOrderSelected.Clear(this);
}

TEST_F(ExpansionTest, MultiSelectKeyKeepsBoth)
{
    TOrderBookFlyTreeView &view = Shown(false, 3);
    int raised = 0;
    view.OnOrderSelected.Set(this, [&](QObject *, TtolvOrder *) { ++raised; });
    TOrderBookGrid *grid = view.OrderGrid();
    // The modifiers go both into keys, for the view's own query, and into the mouse event, for the
    // grid; the two have to agree.
    const auto click = [&](const char *no, Qt::KeyboardModifiers modifiers) {
        keys = modifiers;
        const QRect at = grid->visualRect(view.GridModel()->IndexOf(view.FindOrderNode(no), 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, at.center());
    };
    click("O001", Qt::NoModifier);
    EXPECT_EQ(raised, 1);
    // The Ctrl click adds O003 to the selection without announcing an order, so raised stays at 1.
    click("O003", Qt::ControlModifier);
    EXPECT_EQ(raised, 1);
    const QList<TOrderBookNode *> rows = view.SelectedRows();
    EXPECT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.contains(view.FindOrderNode("O001")));
    EXPECT_TRUE(rows.contains(view.FindOrderNode("O003")));
    view.resetSelectedNodeList();
    EXPECT_EQ(view.SelectedNodeList.size(), 2);
    EXPECT_EQ(raised, 1);
    view.OnOrderSelected.Clear(this);
}

TEST_F(ExpansionTest, CollapseKeepsTheTopRow)
{
    TOrderBookFlyTreeView &view = Shown(false, 60);
    view.expandtrade(nullptr);
    TOrderBookGrid *grid = view.OrderGrid();
    TOrderBookNode *top = view.FindOrderNode("O030");
    // With everything expanded, O031 takes three rows just above O030: itself, its sub-order and
    // its trade. Collapsing it removes two rows above the top one, which would shift the display
    // unless the position is restored.
    grid->scrollTo(view.GridModel()->IndexOf(top), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(view.TopRow(), top);
    // Rows stand newest first: O031 is just above the top row.
    TOrderBookNode *clicked = view.FindOrderNode("O031");
    // Has to run before the collapse, while the old top row is still in place.
    view.OrderGridExpColling();
    grid->collapse(view.GridModel()->IndexOf(clicked));
    EXPECT_EQ(view.TopRow(), top);
    EXPECT_EQ(view.SelectedRows(), QList<TOrderBookNode *>{clicked});
    EXPECT_EQ(view.CurrentRow(), clicked);
    // A level button does not touch the selection or the top row.
    view.expandexch(nullptr);
    EXPECT_EQ(view.SelectedRows(), QList<TOrderBookNode *>{clicked});
}

TEST_F(ExpansionTest, HiddenSelectedRowPassesTheSelectionOn)
{
    TOrderBookFlyTreeView &view = Shown(false, 3);
    // Rows stand newest first: O003, O002, O001.
    for (const auto &[hide, expected] : std::initializer_list<std::pair<const char *, const char *>>{
             {"O002", "O001"}, {"O001", "O003"}}) {
        view.OrderSelect(nullptr, view.FindOrderNode(hide));
        view.setInvisible(hide);
        EXPECT_EQ(view.SelectedRows(), QList<TOrderBookNode *>{view.FindOrderNode(expected)}) << hide;
    }
}

TEST_F(ExpansionTest, AccountNarrowingAndHighlights)
{
    TOrderBookFlyTreeView &view = Shown(true, 4);
    // The account matches regardless of case, and the later call with A2 replaces this narrowing
    // instead of adding to it.
    view.RefreshAccount("a1");
    EXPECT_TRUE(view.IsRowShown(view.FindOrderNode("O001")));
    EXPECT_FALSE(view.IsRowShown(view.FindOrderNode("O002")));
    view.RefreshAccount("A2");
    EXPECT_TRUE(view.IsRowShown(view.FindOrderNode("O002")));
    // A trade chosen from the history: opened down to it and selected.
    view.expandparent(nullptr);
    // The second argument tells which kind of row the number belongs to: 3 finds a trade here, 1
    // an order below.
    view.setHighlight("TO002", 3);
    EXPECT_EQ(view.SelectedRows(), QList<TOrderBookNode *>{view.FindTradeNode("TO002")});
    EXPECT_EQ(view.CurrentRow(), view.FindTradeNode("TO002"));
    view.setHighlight("O004", 1);
    EXPECT_EQ(view.SelectedRows(), QList<TOrderBookNode *>{view.FindOrderNode("O004")});
    view.SetApprovalorderHighLight("O002");
    EXPECT_EQ(view.SelectedRows(), QList<TOrderBookNode *>{view.FindOrderNode("O002")});
    // A number without a row changes nothing visible but the selection.
    view.setHighlight("T999", 3);
    EXPECT_TRUE(view.SelectedRows().isEmpty());
}

TEST_F(ExpansionTest, DraggedColumnMovesInTheList)
{
    TOrderBookFlyTreeView &view = Shown(false, 1);
    view.setColumnHeader({"ORDER_NO", "ACCOUNT", "SYMBOL"});
    view.setColWidth({"90", "70", "50"});
    // Moves the column at position 2 to position 1: SYMBOL changes places with ACCOUNT and takes
    // its width of 50 along, while the lookup by field ID follows ACCOUNT to position 2.
    view.OrderbookRefreshM(nullptr, 2, 1);
    EXPECT_EQ(view.getColumnHeader(), (QStringList{"ORDER_NO", "SYMBOL", "ACCOUNT"}));
    EXPECT_EQ(view.getColWidth(), (QStringList{"90", "50", "70"}));
    EXPECT_EQ(view.getIndexByID(view.getFieldID("ACCOUNT")), 2);
}

} // namespace
} // namespace orderbooktest

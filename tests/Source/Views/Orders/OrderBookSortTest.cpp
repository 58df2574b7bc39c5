// Sorting of an order book view over a real order store: header clicks
// and the sort text they leave, the saved sort text applied again, the
// secondary sort, child orders of a work parent, and the selection after
// a sort.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TOrderBookSortCompare.h"
#include "platform/FormatSettings.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QHeaderView>
#include <QSignalSpy>

#include <array>
#include <cmath>

namespace orderbooktest {
namespace {

// Adds a real order store and a plain list of its orders to the base fixture. The store owns the
// orders; the list and the views work with the same pointers, so a test can change an order in
// place and then tell the view about it.
class OrderBookSortTest : public OrderBookTest
{
protected:
    void SetUp() override
    {
        OrderBookTest::SetUp();
        TTOLVOrderBaseList::SetInstance(&store);
    }
    void TearDown() override
    {
        // The base class destroys the views here, so the store is still the installed instance
        // while they go away.
        OrderBookTest::TearDown();
        TTOLVOrderBaseList::SetInstance(nullptr);
    }

    // Stores an order and remembers it in the list, in the order of the calls. The returned
    // pointer is the stored order, which a test may go on changing.
    TtolvOrder *Add(const QString &no, const QString &symbol, double price, qint64 qty, const QString &user,
                    const QString &account = QStringLiteral("A1"))
    {
        auto order = Order(no, account, user, symbol);
        order->TolvOrderNo = no;
        order->Price = price;
        order->Quantity = qty;
        order->Status = 1;
        TtolvOrder *stored = store.AddOrder(std::move(order));
        list.append(stored);
        return stored;
    }
    // Opens a new view and loads the whole list into it, either flat or grouped by user and then
    // account. The columns are set before any click, because Click looks up its column index by
    // key.
    TOrderBookFlyTreeView &Book(bool tree = false)
    {
        TOrderBookFlyTreeView &view = View(tree ? QStringList{"RUser", "RAccount"} : QStringList{});
        view.setColumnHeader({"ORDER_NO", "SYMBOL", "PRICE", "QTY", "USER", "XCXL"});
        view.ViewShown = true;
        view.displayAll(list);
        return view;
    }
    void Click(TOrderBookFlyTreeView &view, const QString &key) { view.setNeedSort(view.getColumnIndex(key)); }
    // Joins the texts of the direct children, from top to bottom. Under the root of a flat view,
    // or under an account row, that gives the order numbers in row order; deeper levels are left
    // out.
    static QString Rows(const TOrderBookNode *parent)
    {
        QStringList out;
        for (const auto &child : parent->Children)
            out << child->Text();
        return out.join(u' ');
    }
    static QString Rows(TOrderBookFlyTreeView &view) { return Rows(view.GridModel()->Root()); }
    // A tree of O1-O3 in account A1 and O4-O5 in A2 at the prices given,
    // sorted by price with real-time placement.
    TOrderBookFlyTreeView &TwoAccountsByPrice(const std::array<double, 5> &prices)
    {
        // With prices 30, 20, 10, 25 and 15, the single ascending click leaves O3 O2 O1 in A1 and
        // O5 O4 in A2. The symbols run in a different order from the prices.
        const char *symbols[] = {"00700", "00005", "00011", "00001", "00002"};
        for (int i = 0; i < 5; ++i)
            Add(QStringLiteral("O%1").arg(i + 1), symbols[i], prices[size_t(i)], 1, "U1", i < 3 ? "A1" : "A2");
        TOrderBookFlyTreeView &view = Book(true);
        view.OBSortRealTime = true;
        Click(view, "PRICE");
        return view;
    }
    // Four orders: 950 and "1,200" as quantities, two at one price.
    void Four()
    {
        Add("O1", "00700", 950, 950, "U2");
        Add("O2", "00005", 1200, 1200, "U1");
        Add("O3", "00011", 10, 5, "U3");
        Add("O4", "00001", 950, 20, "U4");
    }

    TTOLVOrderList store;
    TOrderBookBaseView::TOrderList list;
};

// The direction word in the sort text runs against the rows. The first click on SYMBOL puts 00001
// at the top and 00700 at the bottom, yet leaves "DES"; the second click reverses the rows and
// leaves "ASC".
TEST_F(OrderBookSortTest, HeaderClicks)
{
    struct Case {
        QStringList clicks;
        QString rows;
        QString text;
    };
    const Case cases[] = {
        {{"SYMBOL"}, "O4 O2 O3 O1", "RSymbol;DES"},
        {{"SYMBOL", "SYMBOL"}, "O1 O3 O2 O4", "RSymbol;ASC"},
        // Another column keeps the direction.
        {{"SYMBOL", "SYMBOL", "QTY"}, "O2 O1 O4 O3", "RQty;ASC"},
        // "1,200" is after "950".
        {{"QTY"}, "O3 O4 O1 O2", "RQty;DES"},
        // "1,200.000" is after "950.000".
        {{"PRICE"}, "O3 O4 O1 O2", "RPrice;DES"},
        // The edition has no user text: the records' users decide.
        {{"USER"}, "O2 O1 O3 O4", "RUser;DES"},
        {{"USER", "USER"}, "O4 O3 O1 O2", "RUser;ASC"},
    };
    Four();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicks.join(u',').toStdString());
        // A new view for every case, so the direction left by one case cannot leak into the next.
        TOrderBookFlyTreeView &view = Book();
        // Before the first click the field name is empty, but the direction word is already there.
        EXPECT_EQ(view.getSortedField(), QStringList{";DES"});
        for (const QString &key : c.clicks)
            Click(view, key);
        EXPECT_EQ(Rows(view), c.rows);
        EXPECT_EQ(view.getSortedField(), QStringList{c.text});
        EXPECT_TRUE(view.isNeedSort);
    }
}

TEST_F(OrderBookSortTest, ClicksInATreeSortEachAccount)
{
    Add("O1", "00700", 1, 1, "U1", "A1");
    Add("O2", "00005", 1, 1, "U1", "A1");
    Add("O3", "00011", 1, 1, "U1", "A2");
    Add("O4", "00001", 1, 1, "U1", "A2");
    TOrderBookFlyTreeView &view = Book(true);
    // Loading may already have counted runs, so the test compares with the count just before the
    // click. One more run has to cover both accounts.
    const int runs = view.SortRuns;
    Click(view, "SYMBOL");
    EXPECT_EQ(view.SortRuns, runs + 1);
    const TOrderBookNode *user = view.GridModel()->Root()->Children.front().get();
    ASSERT_EQ(user->Children.size(), 2u);
    // Each account is ordered by itself: 00005 before 00700 in A1 and 00001 before 00011 in A2. A
    // sort across accounts would have started with O4.
    EXPECT_EQ(Rows(user->Children[0].get()) + " / " + Rows(user->Children[1].get()), "O2 O1 / O4 O3");
}

TEST_F(OrderBookSortTest, SavedSortText)
{
    struct Case {
        QStringList text;
        QString rows;
        QStringList after;
    };
    // The direction word is matched by case: "asc" is not taken as "ASC", so the rows ascend and
    // the text comes back as "DES". In the multi-column case the price tie at 950 is settled by
    // symbol, 00001 (O4) before 00700 (O1), and the text read back also lists the direction and
    // the shown columns.
    const Case cases[] = {
        {{"RSymbol;ASC"}, "O1 O3 O2 O4", {"RSymbol;ASC"}},
        {{"RSymbol;asc"}, "O4 O2 O3 O1", {"RSymbol;DES"}},
        {{"RQty;DES"}, "O3 O4 O1 O2", {"RQty;DES"}},
        // No "MultiSortAsc": the direction stays as it was (ascending).
        {{"MultiSortCase=1", "MultiSortNameList=PRICE,SYMBOL"},
         "O3 O4 O1 O2",
         {"MultiSortCase=1", "MultiSortAsc=1", "MultiShowNameList=ORDER_NO,SYMBOL,PRICE,QTY,USER,XCXL",
          "MultiSortNameList=PRICE,SYMBOL"}},
        // New rows stand first; an empty text changes nothing.
        {{}, "O4 O3 O2 O1", {";DES"}},
    };
    Four();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.join(u',').toStdString());
        TOrderBookFlyTreeView &view = Book();
        // HeaderClicks finds this flag set after clicks. No click happens here, so the test sets
        // it before applying the text.
        view.isNeedSort = true;
        view.setColSortOrder(c.text);
        EXPECT_EQ(Rows(view), c.rows);
        EXPECT_EQ(view.getSortedField(), c.after);
    }
}

TEST_F(OrderBookSortTest, SecondarySort)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    view.SecondarySortChecked = true;
    // "S" selects the SYMBOL column as the secondary key, as the name lists below show.
    view.SetSecondarySortField("S");
    Click(view, "SYMBOL");
    // The clicked column is already the secondary one, so it is listed once and not twice.
    EXPECT_EQ(view.MultiSortNameList, QStringList{"SYMBOL"});
    // A clear descending flag runs the secondary sort downwards.
    EXPECT_EQ(Rows(view), "O1 O3 O2 O4");
    Click(view, "PRICE");
    EXPECT_EQ(view.MultiSortNameList, (QStringList{"PRICE", "SYMBOL"}));
    // The direction is still downwards after the change of column: 1200 first, then the two orders
    // at 950 by falling symbol, 00700 (O1) before 00001 (O4), and 10 last.
    EXPECT_EQ(Rows(view), "O2 O1 O4 O3");
    // A secondary sort fills the name list without switching the view to multi-column mode.
    EXPECT_FALSE(view.IsMultiSort);
}

// Number cells are read as Qt's readers read them, commas left out,
// whether or not the text is a plain number.
TEST(OrderBookSortNumbers, CellTextsReadAsQtReadsThem)
{
    // The two 19-digit values sit on either side of the largest 64-bit integer,
    // 9223372036854775807: the first still reads as a whole number, the next one overflows. Others
    // cover missing digits around the point, signs, spaces, exponents and full-width digits.
    const char *texts[] = {"0",        "0.125",   "1,200.000", "-1,200.5",   "950",       "007",    "00.5",
                           ".5",       "5.",      "-.5",       "-",          "",          "1.2.3",  "1e3",
                           "+12",      " 12",     "12 ",       "1-2",        "9,223,372,036,854,775,807",
                           "9223372036854775808", "123456789012345678901234567890123456789012345", "NaN", "inf",
                           "abc",      "１２"};
    for (const char *text : texts) {
        const QString cell = QString::fromUtf8(text);
        bool qtOk = false;
        const double qtReal = QString(cell).remove(u',').toDouble(&qtOk);
        // The flag starts as the opposite of the expected result, so a reader that forgets to
        // write it fails the check, on success as well as on failure.
        bool ok = !qtOk;
        const double real = TOrderBookSortCompare::ReadReal(cell, ok);
        EXPECT_EQ(ok, qtOk) << text;
        // NaN is not equal even to itself, so comparing the values would fail although both
        // readers agree. For text that does not parse, the flag alone is compared.
        if (qtOk && !std::isnan(qtReal)) {
            EXPECT_EQ(real, qtReal) << text;
        }
        const qlonglong qtWhole = QString(cell).remove(u',').toLongLong(&qtOk);
        ok = !qtOk;
        // Unlike the real reader, the whole reader is also checked on failure: it must return 0.
        // "1,200.000" is such a case, since the decimal point is no part of a whole number.
        EXPECT_EQ(TOrderBookSortCompare::ReadWhole(cell, ok), qtOk ? qtWhole : 0) << text;
        EXPECT_EQ(ok, qtOk) << text;
    }
}

TEST_F(OrderBookSortTest, TickBoxColumnSortsByCellText)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    Click(view, "XCXL");
    EXPECT_EQ(view.getSortedField(), QStringList{"RCCANCEL;DES"});
    // The row count shows that no order was lost or doubled; the order of the rows is left open.
    EXPECT_EQ(Rows(view).split(u' ').size(), 4);
}

TEST_F(OrderBookSortTest, WorkChildrenByPriceAndSide)
{
    TtolvOrder *parent = Add("P1", "00005", 10, 1000, "U1");
    // Parent and children carry different flag values, and each child's BasketID holds the
    // parent's order number. They are set before Book() loads the list, so the view meets them
    // complete.
    parent->OrderFlags2 = 0x10000000;
    struct Child {
        const char *no;
        int side;
        double price;
        const char *orderTime;
        const char *exchTime;
    };
    // B1, B3 and B4 share the price 10. B4 leads with order time 10:00; B3 and B1 tie at 09:00, so
    // exchange time 09:05 goes before 09:01. S1 and S3 tie at 11, and S3 goes first with 08:00.
    const Child children[] = {
        {"S1", 1, 11, "09:00:00", ""},  {"B1", 0, 10, "09:00:00", "09:01:00"}, {"B2", 0, 12, "09:00:00", ""},
        {"S2", 1, 9, "09:00:00", ""},   {"B3", 0, 10, "09:00:00", "09:05:00"}, {"S3", 1, 11, "08:00:00", ""},
        {"B4", 0, 10, "10:00:00", ""},
    };
    for (const Child &c : children) {
        TtolvOrder *child = Add(c.no, "00005", c.price, 100, "U1");
        child->OrderFlags2 = 0x20000000;
        child->BasketID = "P1";
        child->Side = c.side;
        child->OrderTime = c.orderTime;
        child->ExchTime = c.exchTime;
    }
    TOrderBookFlyTreeView &view = Book();
    // Both options are set before the explicit child sort, as no header is clicked in this test.
    view.SetChildFiter(true);
    view.SetChildSortByBS(true);
    view.SortWorkChildOrder();
    // Buys from the highest price, the later order time first, then the
    // later exchange time; sells from the lowest, the earlier order time.
    EXPECT_EQ(Rows(view.FindOrderNode("P1")), "B2 B4 B3 B1 S2 S3 S1");
}

TEST_F(OrderBookSortTest, TimeSortLeavesTheProcessFormatAlone)
{
    Four();
    // This has to be a copy: a reference to the global settings would be compared with itself and
    // could never differ.
    const platform::FormatSettings before = platform::GlobalFormatSettings();
    TOrderBookFlyTreeView &view = View();
    view.setColumnHeader({"ORDER_NO", "ORDER_TIME"});
    view.displayAll(list);
    // Index 1 is ORDER_TIME in the two-column header set above.
    view.setNeedSort(1);
    EXPECT_EQ(platform::GlobalFormatSettings().DateSeparator, before.DateSeparator);
    EXPECT_EQ(platform::GlobalFormatSettings().ShortDateFormat, before.ShortDateFormat);
    EXPECT_EQ(platform::GlobalFormatSettings().ShortTimeFormat, before.ShortTimeFormat);
}

TEST_F(OrderBookSortTest, SelectionAfterSort)
{
    struct Case {
        const char *mode;
        bool tree;
        QString selected;
    };
    // Sorting by symbol gives O4 O2 O3 O1 in the flat view. "first" therefore moves the selection
    // from O3 to O4, and is accepted in either case. "LAST" does not pick O1 but keeps O3, and
    // "NONE" clears the selection. In the tree, the row picked is an order and not the group row
    // above it.
    const Case cases[] = {
        {"first", false, "O4"},
        // Any other mode keeps the row that was selected.
        {"LAST", false, "O3"},
        {"NONE", false, ""},
        {"FIRST", true, "O4"},
    };
    Four();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        TOrderBookFlyTreeView &view = Book(c.tree);
        view.SelectionMode = c.mode;
        // O3 is neither first nor last after the sort, so a kept selection can be told from a
        // moved one.
        view.OrderSelect(nullptr, view.FindOrderNode("O3"));
        Click(view, "SYMBOL");
        QStringList selected;
        for (const TOrderBookNode *row : view.SelectedRows())
            selected << row->Text();
        EXPECT_EQ(selected.join(u','), c.selected);
    }
}


TEST_F(OrderBookSortTest, PlacementIntoAnEmptyListGoesLast)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    TOrderBookFlyTreeView::TSortedOrders empty;
    // O4 starts as the top row, because a fresh load shows O4 O3 O2 O1. With no neighbours in the
    // list to compare with, its row goes to the bottom and the order is entered in the list.
    view.SortList(store.getOrderByOrderNum("O4"), empty);
    EXPECT_EQ(empty.Orders.size(), 1u);
    EXPECT_EQ(Rows(view), "O3 O2 O1 O4");
}

TEST_F(OrderBookSortTest, PlacementNeverListsTwice)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    Click(view, "PRICE");
    // Placing an order that is already listed must take out its old entry first; otherwise the
    // size would grow from 4 to 7.
    for (int i = 0; i < 3; ++i)
        view.RealtimeSort(store.getOrderByOrderNum("O2"));
    // A flat view keeps its single list under an empty user and an empty account.
    ASSERT_NE(view.SortedList("", ""), nullptr);
    EXPECT_EQ(view.SortedList("", "")->size(), 4u);
    EXPECT_EQ(Rows(view).split(u' ').last(), "O2");
}

// A full load makes every row again: placement after it must move the new
// rows (the lists are built again from them), never the ones it let go.
TEST_F(OrderBookSortTest, PlacementAfterAFullLoadMovesTheNewRows)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    Click(view, "PRICE");
    const QString sorted = Rows(view);
    view.displayAll(list);
    // The sort column and direction outlive the load, so this call brings back the same rows
    // without another click.
    view.SortOrderBookAfterReload();
    EXPECT_EQ(Rows(view), sorted);
    // This time no sort follows the load, so the first placement has to cope with rows that were
    // just replaced. O2 is placed twice to show that a repeat is harmless too.
    view.displayAll(list);
    for (const char *no : {"O2", "O4", "O2"})
        view.RealtimeSort(store.getOrderByOrderNum(no));
    ASSERT_NE(view.SortedList("", ""), nullptr);
    EXPECT_EQ(view.SortedList("", "")->size(), 4u);
    QStringList rows = Rows(view).split(u' ');
    // Sorted by name because the check is that each order appears exactly once, not where it
    // stands.
    rows.sort();
    EXPECT_EQ(rows.join(u' '), "O1 O2 O3 O4");
}

// Placing orders one at a time must end in the same rows as sorting them together. The keys are
// distinct because tied orders could differ between the two ways without either being wrong.
TEST_F(OrderBookSortTest, PlacementMatchesAFullSort)
{
    struct Case {
        QStringList clicks;
    };
    const Case cases[] = {{{"PRICE"}}, {{"PRICE", "PRICE"}}, {{"SYMBOL"}}, {{"SYMBOL", "SYMBOL"}}};
    // Distinct keys, added in a scrambled order.
    const double prices[] = {30, 5, 1200, 17, 950, 2};
    // The symbols are the prices padded to five digits, so text order and number order agree: both
    // sorts give N5 N1 N3 N0 N4 N2 upwards.
    const char *symbols[] = {"00030", "00005", "01200", "00017", "00950", "00002"};
    for (int i = 0; i < 6; ++i)
        Add(QStringLiteral("N%1").arg(i), symbols[i], prices[i], 100, "U1");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicks.join(u',').toStdString());
        TOrderBookFlyTreeView &full = Book();
        for (const QString &key : c.clicks)
            Click(full, key);
        // The same clicks on a view holding one order, then the rest
        // placed one by one.
        TOrderBookBaseView::TOrderList first{list.first()};
        TOrderBookFlyTreeView &placed = View();
        placed.setColumnHeader({"ORDER_NO", "SYMBOL", "PRICE", "QTY", "USER", "XCXL"});
        placed.displayAll(first);
        for (const QString &key : c.clicks)
            Click(placed, key);
        // Starts at 1 because the first order is already shown. The click on that single row has
        // set the column and direction that the placements follow.
        for (qsizetype i = 1; i < list.size(); ++i)
            placed.RealtimeSort(list[i]);
        EXPECT_EQ(Rows(placed), Rows(full));
    }
}

TEST_F(OrderBookSortTest, PlacementAfterATickBoxSortKeepsTheDirection)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    Click(view, "XCXL");
    Click(view, "XCXL");
    for (const char *no : {"O1", "O2", "O3", "O4"})
        view.RealtimeSort(store.getOrderByOrderNum(no));
    EXPECT_EQ(view.SortedList("", "")->size(), 4u);
    EXPECT_EQ(Rows(view).split(u' ').size(), 4);
    // The second click set the direction, and four placements on a tick-box column must not turn
    // it back.
    EXPECT_TRUE(view.getAscend());
}

TEST_F(OrderBookSortTest, TreeListsPerUserAndAccount)
{
    Add("O1", "00700", 1, 1, "U1", "A1");
    Add("O2", "00005", 2, 1, "U1", "A1");
    Add("O3", "00011", 3, 1, "U1", "A2");
    // Two groups whose user and account would join to the same text.
    Add("O4", "00011", 4, 1, "a_b", "c");
    // Joined with an underscore, both pairs would read "a_b_c", and O4 and O5 would share one
    // list. The checks below need a list of one order for each pair.
    Add("O5", "00011", 5, 1, "a", "b_c");
    TOrderBookFlyTreeView &view = Book(true);
    Click(view, "PRICE");
    ASSERT_NE(view.SortedList("U1", "A1"), nullptr);
    ASSERT_NE(view.SortedList("U1", "A2"), nullptr);
    EXPECT_EQ(view.SortedList("U1", "A1")->size(), 2u);
    EXPECT_EQ(view.SortedList("U1", "A2")->size(), 1u);
    // The empty key belongs to the flat view; a tree has no such list.
    EXPECT_EQ(view.SortedList("", ""), nullptr);
    for (const char *no : {"O4", "O5", "O4"})
        view.RealtimeSort(store.getOrderByOrderNum(no));
    ASSERT_NE(view.SortedList("a_b", "c"), nullptr);
    ASSERT_NE(view.SortedList("a", "b_c"), nullptr);
    EXPECT_EQ(*view.SortedList("a_b", "c"), std::vector<TtolvOrder *>{store.getOrderByOrderNum("O4")});
    EXPECT_EQ(*view.SortedList("a", "b_c"), std::vector<TtolvOrder *>{store.getOrderByOrderNum("O5")});
}

TEST_F(OrderBookSortTest, RealTimeSortOfAChangedOrder)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    view.OBSortRealTime = true;
    Click(view, "PRICE");
    EXPECT_EQ(Rows(view), "O3 O4 O1 O2");
    TtolvOrder *o3 = store.getOrderByOrderNum("O3");
    o3->Price = 5000;
    // The view shares the order object, so the new price is already visible to it; this call makes
    // it move the row. At 5000, O3 passes O2 at 1200 and goes from first to last.
    view.ProcessOrderUpdate(o3);
    EXPECT_EQ(Rows(view), "O4 O1 O2 O3");
}

// In a tree each changed order moves within its own account's rows, the
// list found from the order's group row; after a full load the lists are
// made again from the new rows, and a group made since falls back to the
// user's and account's list.
TEST_F(OrderBookSortTest, RealTimeSortInATreeMovesWithinTheAccount)
{
    TOrderBookFlyTreeView &view = TwoAccountsByPrice({30, 20, 10, 25, 15});
    // Reads the tree afresh on every call, so it stays correct after a full load has replaced the
    // rows. The first user row is enough, as every order here belongs to U1.
    const auto groups = [&] {
        const TOrderBookNode *user = view.GridModel()->Root()->Children.front().get();
        QStringList out;
        for (const auto &account : user->Children)
            out << Rows(account.get());
        return out.join(u" / ");
    };
    ASSERT_EQ(groups(), "O3 O2 O1 / O5 O4");
    const auto reprice = [&](const char *no, double price) {
        TtolvOrder *order = store.getOrderByOrderNum(QString::fromLatin1(no));
        order->Price = price;
        view.ProcessOrderUpdate(order);
    };
    // In A1, 40 puts O3 behind O2 (20) and O1 (30). In A2, 5 puts O4 ahead of O5 (15). Neither
    // move disturbs the other account.
    reprice("O3", 40);
    reprice("O4", 5);
    EXPECT_EQ(groups(), "O2 O1 O3 / O4 O5");
    EXPECT_EQ(view.SortedList("U1", "A1")->size(), 3u);
    EXPECT_EQ(view.SortedList("U1", "A2")->size(), 2u);
    view.displayAll(list);
    view.SortOrderBookAfterReload();
    // O1 falls from 30 to 1 and must lead A1, which works only if the lists now refer to the rows
    // made by the load.
    reprice("O1", 1);
    EXPECT_EQ(groups(), "O1 O2 O3 / O4 O5");
    EXPECT_EQ(view.SortedList("U1", "A1")->size(), 3u);
    // A new account's first order, then its second.
    Add("O6", "00003", 50, 1, "U1", "A3");
    view.ProcessOrderUpdate(store.getOrderByOrderNum("O6"));
    Add("O7", "00004", 45, 1, "U1", "A3");
    // O7 at 45 must go above O6 at 50, so the group created by O6's update needs a usable list by
    // now.
    view.ProcessOrderUpdate(store.getOrderByOrderNum("O7"));
    EXPECT_EQ(groups(), "O1 O2 O3 / O4 O5 / O7 O6");
    ASSERT_NE(view.SortedList("U1", "A3"), nullptr);
    EXPECT_EQ(view.SortedList("U1", "A3")->size(), 2u);
}

// Moves of a held grid reach the grid as one layout change at the release;
// the rows and what the grid kept (the current row) follow them.
TEST_F(OrderBookSortTest, RealTimeMovesOfAHeldGridInOneLayoutChange)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    view.OBSortRealTime = true;
    Click(view, "PRICE");
    ASSERT_EQ(Rows(view), "O3 O4 O1 O2");
    double now = 1000.0;
    // The clock stands still at the time of the last refresh, so the updates below count as too
    // early for a redraw and are held until RefreshdoTimer releases them.
    view.Clock = [&] { return now; };
    view.LastRefreshTime = now;
    TOrderBookGridModel *model = view.GridModel();
    view.OrderGrid()->setCurrentIndex(model->IndexOf(view.FindOrderNode("O3")));
    // The spies are created after the click, so changes from the first sort are not counted.
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    QSignalSpy layouts(model, &QAbstractItemModel::layoutChanged);
    TtolvOrder *o3 = store.getOrderByOrderNum("O3");
    TtolvOrder *o2 = store.getOrderByOrderNum("O2");
    o3->Price = 5000;
    view.processUpdate(o3);
    o2->Price = 1;
    view.processUpdate(o2);
    ASSERT_TRUE(view.IsHeld());
    // While held, the node tree already has the new order (1, 950, 950, 5000), but the grid has
    // not yet been told by any layout signal.
    EXPECT_EQ(Rows(view), "O2 O4 O1 O3");
    EXPECT_EQ(layouts.count(), 0);
    view.RefreshdoTimer();
    EXPECT_FALSE(view.IsHeld());
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(layouts.count(), 1);
    const QModelIndex current = view.OrderGrid()->currentIndex();
    EXPECT_EQ(TOrderBookGridModel::NodeOf(current), view.FindOrderNode("O3"));
    // The current row was 0 and follows O3 to the bottom.
    EXPECT_EQ(current.row(), 3);
}

// Moves of a held tree, in one account's rows and not in another's: at the
// release the selected row, the current cell and the open rows follow
// their orders, wherever the moves put them.
TEST_F(OrderBookSortTest, HeldTreeMovesKeepSelectionCurrentAndOpenRows)
{
    TOrderBookFlyTreeView &view = TwoAccountsByPrice({10, 20, 30, 40, 50});
    TOrderBookGridModel *model = view.GridModel();
    TOrderBookGrid *grid = view.OrderGrid();
    // The account row remains the same node throughout, since this test does no full load.
    const TOrderBookNode *a1 = view.FindOrderNode("O1")->Parent;
    ASSERT_EQ(Rows(a1), "O1 O2 O3");
    grid->expandAll();
    // One closed row among open ones shows up a mix-up that would stay hidden if they were all
    // alike.
    grid->collapse(model->IndexOf(view.FindOrderNode("O2")));
    const int price = view.getColumnIndex("PRICE");
    grid->selectionModel()->select(model->IndexOf(view.FindOrderNode("O1")),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without touching the selection. The selected row (O1) and
    // the current cell (O3) are then different rows and have to be tracked separately.
    grid->selectionModel()->setCurrentIndex(model->IndexOf(view.FindOrderNode("O3"), price),
                                            QItemSelectionModel::NoUpdate);
    double now = 1000.0;
    view.Clock = [&] { return now; };
    view.LastRefreshTime = now;
    QSignalSpy layouts(model, &QAbstractItemModel::layoutChanged);
    TtolvOrder *o1 = store.getOrderByOrderNum("O1");
    TtolvOrder *o3 = store.getOrderByOrderNum("O3");
    // With prices 100, 20 and 1, A1 turns round completely: O1 goes from row 0 to 2 and O3 from 2
    // to 0, while O2 stays in the middle. A2 does not change.
    o1->Price = 100;
    view.processUpdate(o1);
    o3->Price = 1;
    view.processUpdate(o3);
    ASSERT_TRUE(view.IsHeld());
    ASSERT_EQ(Rows(a1), "O3 O2 O1");
    view.RefreshdoTimer();
    ASSERT_FALSE(view.IsHeld());
    // Unlike the flat test, this one leaves the exact number of layout changes open.
    EXPECT_GE(layouts.count(), 1);
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(TOrderBookGridModel::NodeOf(selected.first()), view.FindOrderNode("O1"));
    EXPECT_EQ(selected.first().row(), 2);
    const QModelIndex current = grid->currentIndex();
    EXPECT_EQ(TOrderBookGridModel::NodeOf(current), view.FindOrderNode("O3"));
    EXPECT_EQ(current.row(), 0);
    EXPECT_EQ(current.column(), price);
    // The open and closed rows kept their state, moved or not.
    const struct {
        const char *no;
        bool open;
    } rows[] = {{"O1", true}, {"O2", false}, {"O3", true}, {"O4", true}, {"O5", true}};
    // Indexes are looked up again from the nodes, because the rows have moved since the state was
    // set.
    for (const auto &r : rows)
        EXPECT_EQ(grid->isExpanded(model->IndexOf(view.FindOrderNode(r.no))), r.open) << r.no;
    EXPECT_TRUE(grid->isExpanded(model->IndexOf(a1)));
    // Checks the painted layout as well as the model: O3 must be drawn directly below its account
    // row. QRect::bottom() is the last pixel line inside the rectangle, hence the 1.
    EXPECT_EQ(grid->visualRect(model->IndexOf(view.FindOrderNode("O3"))).top(),
              grid->visualRect(model->IndexOf(a1)).bottom() + 1);
}

} // namespace
} // namespace orderbooktest

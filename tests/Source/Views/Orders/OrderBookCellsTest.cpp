// Cells of an order book view over a real order store, read from the grid
// model as the grid reads them: the texts of order, exchange-order and
// trade rows by their settings, the edition's texts, the row colours and
// backgrounds, the fonts' row heights, the cells that change later and the
// fill-summary hint.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookCellDelegate.h"
#include "Source/Views/Orders/TOrderBookCells.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "platform/FontSeam.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tolvlib/tolvServiceClient.h"
#include "Source/Views/Orders/TOrderBookGrid.h"
#include "Source/Views/Orders/TTFilledShare.h"
#include "tests/support/brokersim/SimClock.h"
#include "tests/support/brokersim/SimOrderBook.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>

namespace orderbooktest {
namespace {

// Fixture that keeps its orders twice: the store owns them and serves the lookups, while the list
// is what a test hands to the view's displayAll. Add fills both. Book then makes a view with
// chosen columns and a fixed clock, and RawCellOf and CellOf read a cell back through the grid
// model. Settings go in before Book, and fields may be changed afterwards through the pointers Add
// returned.
class OrderBookCellsTest : public OrderBookTest
{
public:
    void SetUp() override
    {
        OrderBookTest::SetUp();
        // Makes the fixture's own store the one that code going through the static instance finds.
        // It comes after the base set-up, so it is the instance in place when the test body
        // starts.
        TTOLVOrderBaseList::SetInstance(&store);
    }
    // The base tear-down runs while the store is still installed. The instance is cleared
    // afterwards, before the store member is destroyed, so no pointer to a dead store stays
    // behind. The connection mode source is reset here as well, since AccountNameOnceKnown
    // installs one and leaves it in place.
    void TearDown() override
    {
        OrderBookTest::TearDown();
        TTOLVOrderBaseList::SetInstance(nullptr);
        SetRv7ConnectionModeSource(nullptr);
    }

    // Gives a plain waiting buy: side 0, status 1, 1000 at 10, so a test changes only the field it
    // is about. A work parent is added with flags2 0x10000000, and its child with 0x20000000 and
    // the parent's order number as basket.
    TtolvOrder *Add(const QString &no, const QString &account = "A1", qint32 flags2 = 0, const QString &basket = {})
    {
        auto order = Order(no, account, "U1");
        order->TolvOrderNo = no;
        order->OrderFlags2 = flags2;
        order->BasketID = basket;
        order->Quantity = 1000;
        order->Price = 10;
        order->Side = 0;
        order->Status = 1;
        // Ownership passes to the store here; the list and the caller keep only the raw pointer.
        // Changing the order through it reaches the view at the next draw or update.
        TtolvOrder *stored = store.AddOrder(std::move(order));
        list.append(stored);
        return stored;
    }
    // Ties the exchange order to its order by order number alone, so the tests add the order first
    // and pass the same number here.
    TexchOrder *AddExch(const QString &no, const QString &orderNo, const QString &remark = {})
    {
        auto sub = std::make_unique<TexchOrder>();
        sub->OrderNo = no;
        sub->TolvOrderNo = orderNo;
        sub->Symbol = "00005";
        sub->Side = 0;
        sub->Remark = remark;
        return store.AddExchOrder(std::move(sub));
    }
    // Hangs the trade on an exchange order, so it reaches its order in two steps: ExchNo to the
    // exchange order, then that one's TolvOrderNo. Status 3 counts as completed; FillSummary
    // passes 1 and 2 to get trades that must be left out.
    TtolvTrade *AddTrade(const QString &no, const QString &exchNo, double price, qint64 qty, int status = 3)
    {
        auto trade = std::make_unique<TtolvTrade>();
        trade->TradeNo = no;
        trade->ExchNo = exchNo;
        trade->Symbol = "00005";
        trade->FillPrice = price;
        trade->FillQty = qty;
        trade->Status = status;
        return store.AddTrade(std::move(trade));
    }
    TOrderBookFlyTreeView &Book(const QStringList &columns, const QStringList &groups = {})
    {
        TOrderBookFlyTreeView &view = View(groups);
        view.setColumnHeader(columns);
        // Marks the view as shown without opening a window, which is enough for the tests that
        // read only the model.
        view.ViewShown = true;
        // A constant clock together with a last refresh at 0 keeps anything measured between the
        // two at 1000, however fast the test runs.
        view.Clock = [] { return 1000.0; };
        view.LastRefreshTime = 0;
        return view;
    }
    // The cell as the grid reads it, colour tag and all.
    static QString RawCellOf(TOrderBookFlyTreeView &view, TOrderBookNode *row, const QString &key)
    {
        const int column = view.getColumnIndex(key);
        return view.GridModel()->data(view.GridModel()->IndexOf(row, column)).toString();
    }
    // Its text, the colour tag taken off.
    static QString CellOf(TOrderBookFlyTreeView &view, TOrderBookNode *row, const QString &key)
    {
        QString text;
        // SplitColorTag writes the text to the pointer it is given; what it returns is dropped
        // here.
        TOrderBookCellDelegate::SplitColorTag(RawCellOf(view, row, key), &text);
        return text;
    }

    // Owner of the orders for the whole test. Clearing the list below takes orders out of the next
    // displayAll but leaves them in the store, which is why tests with several cases need a new
    // order number for each.
    TTOLVOrderList store;
    TOrderBookBaseView::TOrderList list;
};

// --- the cell table

TEST_F(OrderBookCellsTest, CellTexts)
{
    const TFormatter plain;
    const struct Case {
        const char *name;
        QList<QPair<QString, QString>> settings;
        std::function<void(TtolvOrder *, OrderBookCellsTest &)> record;
        const char *key;
        // "{plain}" stands for the formatter's own text of the cell.
        const char *expected;
    } cases[] = {
        {"nothing filled: no fill quantity", {}, [](TtolvOrder *, auto &) {}, "FILL_QTY", ""},
        {"nothing filled: no fill price", {}, [](TtolvOrder *o, auto &) { o->FillPrice = 9; }, "FILL_PRICE", ""},
        {"server average 0 shows empty",
         {{"CalAvgPriceByUI", "N"}},
         [](TtolvOrder *o, auto &) {
             // With a fill quantity present, the blank cell can only come from the zero average,
             // not from the rule that an unfilled order shows no price.
             o->FillQty = 100;
             o->AvgPrice = 0;
         },
         "FILL_PRICE", ""},
        {"buy pad space", {{"ORDERBOOKBUYPADSPACE", " 3 "}}, [](TtolvOrder *, auto &) {}, "SIDE", "   {plain}"},
        {"sell pad space", {{"ORDERBOOKSELLPADSPACE", "2"}}, [](TtolvOrder *o, auto &) { o->Side = 1; }, "SIDE",
         "  {plain}"},
        {"better price marked",
         {{"BetterPriceLabel", "Y"}},
         [](TtolvOrder *o, auto &) {
             // The order buys at 10, so a fill at 9.99 is better than its limit and the price gets
             // the "* " mark. The next case fills at exactly 10.0 and must stay unmarked.
             o->FillQty = 100;
             o->FillPrice = 9.99;
         },
         "PRICE", "* {plain}"},
        {"same price not marked",
         {{"BetterPriceLabel", "Y"}},
         [](TtolvOrder *o, auto &) {
             o->FillQty = 100;
             o->FillPrice = 10.0;
         },
         "PRICE", "{plain}"},
        {"exchange remark, setting 0",
         {{"UpdateExchRemark", "0"}},
         [](TtolvOrder *o, auto &t) {
             // The trailing blank of "Note " shows that the order's own remark is trimmed before
             // the exchange text is joined on. The bracketed prefix "[X]" is dropped, and a
             // semicolon closes the part.
             o->Remark = "Note ";
             t.AddExch("E1", o->TolvOrderNo, "[X]Late fill");
         },
         "REMARKS(S)", "{trim}Late fill;"},
        {"exchange remark, listed prefixes",
         {{"UpdateExchRemark", "A,B"}},
         [](TtolvOrder *o, auto &t) {
             // Only prefixes named in the setting pass: with "A,B" the "[X]" remark is left out
             // and "[B]Moved" gives "Moved;".
             t.AddExch("E1", o->TolvOrderNo, "[X]Late fill");
             t.AddExch("E2", o->TolvOrderNo, "[B]Moved");
         },
         "REMARKS(S)", "{trim}Moved;"},
        {"exchange remark off",
         {{"UpdateExchRemark", "-1"}},
         [](TtolvOrder *o, auto &t) { t.AddExch("E1", o->TolvOrderNo, "[X]Late fill"); },
         "REMARKS(S)", "{plain}"},
        {"reference by key",
         {{"Show_USER_REF", "RF"}},
         [](TtolvOrder *o, auto &) {
             // The reference is a comma-separated list of key=value parts; key RF picks 123 out of
             // the middle. The next case asks for a key that is not in the list and gets an empty
             // cell, not the whole reference.
             o->OrderSource = "B";
             o->UserRef = "XY=1,RF=123,ZZ=4";
         },
         "REF_ID", "123"},
        {"reference without the key",
         {{"Show_USER_REF", "QQ"}},
         [](TtolvOrder *o, auto &) {
             o->OrderSource = "B";
             o->UserRef = "RF=123";
         },
         "REF_ID", ""},
        {"last change time without the date",
         {},
         [](TtolvOrder *o, auto &) { o->LastModTime = "20261215 10:11:12"; },
         "LAST_MOD_TIME", " 10:11:12"},
        {"last change time without a blank", {}, [](TtolvOrder *o, auto &) { o->LastModTime = "101112"; },
         "LAST_MOD_TIME", "101112"},
        {"escaped comma decoded", {}, [](TtolvOrder *o, auto &) { o->UserRef = "a&#44;b&#124;c"; }, "USER_REF",
         "a,b|c"},
        {"cash out by price",
         {},
         [](TtolvOrder *o, auto &) {
             // Bit 1 of OrderFlags3 turns the order into a cash movement, and its price is then
             // the amount. With side 0 it is cash going out, and 12.5 is shown as "12.50".
             o->OrderFlags3 = 1;
             o->Price = 12.5;
         },
         "Cash_Out", "12.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are applied before Book, so the view of this case is built with them.
        for (const auto &[key, value] : c.settings)
            App(key, value);
        list.clear();
        // The index of the case, taken from its address in the table, makes the order number
        // unique. The store still holds the orders of the earlier cases, though the list was
        // cleared.
        TtolvOrder *order = Add(QString("O%1").arg(&c - cases));
        c.record(order, *this);
        TOrderBookFlyTreeView &view = Book({"ORDER_NO", c.key});
        // Cash movements show in the fund book only.
        if (order->OrderFlags3 & 1)
            view.SetOrderBookClass(1);
        // The columns are set once more because the book class may have changed since Book, and
        // the tested column has to be there whichever class is in use.
        view.setColumnHeader({"ORDER_NO", c.key});
        view.displayAll(list);
        TOrderBookNode *row = view.FindOrderNode(order->TolvOrderNo);
        ASSERT_NE(row, nullptr);
        QString expected = QString::fromUtf8(c.expected);
        const QString field = view.getFieldID(c.key);
        // Replacing the placeholders with the formatter's own output ties the check to what the
        // cell code adds, such as pads, marks and remarks, and not to how the formatter writes a
        // side or a price.
        expected.replace("{plain}", plain.OrderFormat(order, field));
        expected.replace("{trim}", TOLVHttpDecode(plain.OrderFormat(order, field)).trimmed());
        // The row's colour tag is put in front of the expected text, so the raw cell is compared
        // whole. The choice of colour is tested in ColourRuleOrder.
        EXPECT_EQ(RawCellOf(view, row, c.key), view.Cells()->GetColorString(order) + expected);
        // Each setting is emptied again, or it would act on the cases that follow.
        for (const auto &[key, value] : c.settings)
            App(key, "");
    }
}

TEST_F(OrderBookCellsTest, CompanyTradeCellsStayUntilTheNextReport)
{
    TtolvOrder *order = Add("O1");
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "STATUS", "FILL_QTY", "FILL_PRICE"});
    // The row has to exist before displayCMD, which writes the company trade into an order already
    // shown.
    view.displayAll(list);
    order->CMPTradeStatus = 3;
    order->CMPTradeQty = 200;
    order->CMPTradeAvgPrice = 10.25;
    view.displayCMD(order);
    TOrderBookNode *row = view.FindOrderNode("O1");
    EXPECT_EQ(CellOf(view, row, "STATUS"), "** Comp");
    EXPECT_EQ(CellOf(view, row, "FILL_QTY"), "** 200");
    EXPECT_EQ(CellOf(view, row, "FILL_PRICE"), "** 10.25");
    // The company trade fields still hold 3, 200 and 10.25 at this point. The mark goes because an
    // ordinary update draws the status from the order's own fields again.
    view.processUpdate(order);
    EXPECT_FALSE(CellOf(view, row, "STATUS").startsWith("** "));
}

// The warning needs three things: the full wording "Price is over/below market by", a number
// directly followed by a percent sign and above 50, and an accepted code. So 1,234.5% counts
// despite its comma, exactly 50% does not and 50.5% does. Codes 0 and -80003 pass, while -1
// refuses even 60%.
TEST_F(OrderBookCellsTest, WarningData)
{
    const struct {
        const char *remark;
        int code;
        bool over50;
    } cases[] = {
        {"Price is over market by 1,234.5%", 0, true},     {"Price is below market by 50%", 0, false},
        {"Price is below market by 50.5%", -80003, true}, {"Price is over market by 60%", -1, false},
        {"Price is over market by %60", 0, false},         {"by 70%", 0, false},
        {"Price is over market by x%", 0, false},
    };
    for (const auto &c : cases) {
        // A bare order outside the store is enough, as the check is a static function given
        // nothing but the order.
        TtolvOrder order;
        order.Remark = c.remark;
        order.Value464 = c.code;
        EXPECT_EQ(TOrderBookCells::isBSWarningOver50(&order), c.over50) << c.remark;
    }
}

TEST_F(OrderBookCellsTest, InactiveChildRepaintsItsParentOnce)
{
    // Exchange remarks are switched off so that the repaint counted below can come only from the
    // child's status.
    App("UpdateExchRemark", "-1");
    Add("P1", "A1", 0x10000000);
    TtolvOrder *child = Add("C1", "A1", 0x20000000, "P1");
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "STATUS"});
    view.displayAll(list);
    // The count is taken after the first display, so repaints made while loading do not matter.
    const int before = view.ParentRepaints;
    child->Status = 5;
    view.processUpdate(child);
    EXPECT_EQ(view.ParentRepaints, before + 1);
    // The second update brings the same status 5. Only the change to inactive repaints the parent,
    // so the counter must stay where it was.
    view.processUpdate(child);
    EXPECT_EQ(view.ParentRepaints, before + 1);
    App("UpdateExchRemark", "");
}

// Counterpart of the inactive child: here the child's status stays the same and only its remark
// changes. With the setting at -1 that must not reach the parent, even though the remarks column
// is shown.
TEST_F(OrderBookCellsTest, RemarksOffLeaveTheParentAlone)
{
    App("UpdateExchRemark", "-1");
    Add("P1", "A1", 0x10000000);
    TtolvOrder *child = Add("C1", "A1", 0x20000000, "P1");
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "REMARKS(S)"});
    view.displayAll(list);
    const int before = view.ParentRepaints;
    child->Remark = "[X]moved";
    view.processUpdate(child);
    EXPECT_EQ(view.ParentRepaints, before);
    App("UpdateExchRemark", "");
}

TEST_F(OrderBookCellsTest, LatePriceRepaintsOnlyItsSymbolsRows)
{
    // This item has its data before any row is drawn. Field 24 carries the board lot, 400, and
    // state 1 marks the data as present.
    TsubItem *ready = prices.symbolOf("00005");
    ready->processCommand("image|00005|10|HSBC|24|400|");
    ready->State = 1;
    Add("O1");
    // O2 is the only row on 00700. O1 keeps the default symbol 00005 and O3 names the same one, so
    // two rows must stay untouched when the late price comes.
    Add("O2", "A1")->Symbol = "00700";
    Add("O3", "A1")->Symbol = "00005";
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "PRICE", "BOARD_LOT"});
    view.displayAll(list);
    view.DumpRows(); // the grid draws every cell once
    // For an item that already holds data, drawing neither lists the symbol as pending nor leaves
    // a callback on the item.
    EXPECT_FALSE(view.Cells()->PendingSymbolList.contains("00005"));
    EXPECT_EQ(ready->CallbackCount(), 0);
    EXPECT_EQ(CellOf(view, view.FindOrderNode("O1"), "BOARD_LOT"), "400");
    ASSERT_TRUE(view.Cells()->PendingSymbolList.contains("00700"));
    // FindItem only looks up, so a result here shows that drawing the row had the item created.
    TsubItem *late = prices.FindItem("00700");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(CellOf(view, view.FindOrderNode("O2"), "BOARD_LOT"), "");

    // The spy starts after the first draw, so it records just the repaints caused by the late
    // data.
    QSignalSpy changed(view.GridModel(), &QAbstractItemModel::dataChanged);
    late->State = 1;
    late->processCommand("image|00700|24|100|1504|1|");
    late->State = 1;
    // processCommand stores the fields, while DispatchData runs the callbacks that repaint the
    // rows. The state is set to 1 again between the two, so the item counts as holding data when
    // the callbacks read it.
    late->DispatchData("image|00700|24|100|1504|1|");
    // Several cells of one row may change, so the signals are reduced to a set of row texts before
    // they are compared.
    QSet<QString> rows;
    for (const auto &args : changed)
        rows << TOrderBookGridModel::NodeOf(args.at(0).value<QModelIndex>())->Text();
    EXPECT_EQ(rows, QSet<QString>{"O2"});
    // Once served, the symbol leaves both waiting lists and the callback is taken off the item.
    // Later prices for 00700 then no longer go through this path.
    EXPECT_FALSE(view.Cells()->PendingSymbolList.contains("00700"));
    EXPECT_FALSE(view.Cells()->BoardLotSymbolList.contains("00700"));
    EXPECT_EQ(CellOf(view, view.FindOrderNode("O2"), "BOARD_LOT"), "100");
    EXPECT_EQ(late->CallbackCount(), 0);
}

// The name column of an ordinary book: the symbol's name from its price item
// in the user's language, there when the row is first drawn and after any
// redraw, and filled in once a late item's data arrive.
TEST_F(OrderBookCellsTest, SymbolNamesInTheUsersLanguage)
{
    TsubItem *ready = prices.symbolOf("00700");
    // The item carries a long name in field 10, a short one in 21 and encoded names in 36 and 505.
    // Language 1 must show "TENCENT HOLDINGS", so field 10 goes before field 21.
    ready->processCommand(QByteArray("image|00700|10|TENCENT HOLDINGS|21|TENCENT|36|") + "\xC4\xCB\xB0\x54\xB1\xB1\xAA\xD1" +
                          "|505|" + "\xCC\xDA\xD1\xB6\xBF\xD8\xB9\xC9" + "|");
    ready->State = 1;
    TsubItem *shortName = prices.symbolOf("00388");
    // With field 21 alone, the short name has to stand in for the missing ones: languages 1 and 3
    // both expect "HKEX".
    shortName->processCommand("image|00388|21|HKEX|");
    shortName->State = 1;
    const struct Case {
        int language;
        const char *symbol;
        QString expected;
    } cases[] = {
        {1, "00700", QStringLiteral("TENCENT HOLDINGS")},
        {2, "00700", QStringLiteral("\u9A30\u8A0A\u63A7\u80A1")},
        {3, "00700", QStringLiteral("\u817E\u8BAF\u63A7\u80A1")},
        {1, "00388", QStringLiteral("HKEX")},
        {3, "00388", QStringLiteral("HKEX")},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " " + c.symbol);
        // The view of the previous case is dropped before its rows' list is emptied, so each
        // language starts with a new view and a first draw.
        views.clear();
        list.clear();
        const QString no = QStringLiteral("O%1").arg(++number);
        Add(no)->Symbol = QString::fromLatin1(c.symbol);
        TOrderBookFlyTreeView &view = Book({"ORDER_NO", "SYMBOL", "SYMBOL_NAME"});
        // The language is set before displayAll, as the names are looked up when the rows are
        // drawn.
        view.Cells()->Language = c.language;
        view.displayAll(list);
        view.DumpRows();
        EXPECT_EQ(CellOf(view, view.FindOrderNode(no), "SYMBOL_NAME"), c.expected);
        // Displaying the same list again rebuilds the cells with the item already known; the name
        // must not depend on having just been fetched.
        view.displayAll(list);
        EXPECT_EQ(CellOf(view, view.FindOrderNode(no), "SYMBOL_NAME"), c.expected) << "after a redraw";
    }

    views.clear();
    list.clear();
    Add("O9")->Symbol = "00005";
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "SYMBOL_NAME"});
    view.displayAll(list);
    view.DumpRows();
    // Nothing has been loaded for 00005 in this test, so the cell starts empty and the symbol
    // waits in the pending list until the dispatch below.
    EXPECT_EQ(CellOf(view, view.FindOrderNode("O9"), "SYMBOL_NAME"), "");
    ASSERT_TRUE(view.Cells()->PendingSymbolList.contains("00005"));
    TsubItem *late = prices.FindItem("00005");
    ASSERT_NE(late, nullptr);
    late->processCommand("image|00005|21|HSBC HOLDINGS|");
    late->State = 1;
    late->DispatchData("image|00005|21|HSBC HOLDINGS|");
    EXPECT_EQ(CellOf(view, view.FindOrderNode("O9"), "SYMBOL_NAME"), "HSBC HOLDINGS");
}

// The same over a price feed on loopback, as the simulator serves it: the
// feed answers one symbol at once and the other only when the test says.
TEST_F(OrderBookCellsTest, LatePriceFromTheFeed)
{
    testsupport::LineServer server;
    QList<QByteArray> opened;
    // Records each line the client sends but answers only the open of 00005. The 00700 item
    // therefore stays without data until the test sends its image.
    server.OnClientLine = [&](const QByteArray &line) {
        opened << line;
        // The static image's name is the one the open gave.
        if (line.startsWith("open|00005"))
            server.Send("image|" + line.split('|').value(1) + "|21|HSBC|24|400|");
    };
    tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    TsubMgr feed(&client);
    // Code that reaches the price manager through last() must get this feed and not the fixture's
    // price items, or the lines of the loopback server would never reach the view.
    ASSERT_EQ(TsubMgr::last(), &feed);
    client.Connect();
    ASSERT_TRUE(server.WaitForConnection());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return client.GetIsConnected(); }));
    TsubItem *ready = feed.SymbolOfStatic("00005");
    // The first symbol must hold its data before the rows are drawn; otherwise it would be pending
    // too and the callback count of 0 below would not hold.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return TOrderBookCells::HoldsData(ready); }));

    Add("O1");
    Add("O2")->Symbol = "00700";
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "PRICE", "BOARD_LOT"});
    view.displayAll(list);
    view.DumpRows();
    EXPECT_EQ(ready->CallbackCount(), 0);
    EXPECT_EQ(CellOf(view, view.FindOrderNode("O1"), "BOARD_LOT"), "400");
    // The open goes over a socket, so the test waits until the server has seen it. Its arrival
    // shows that drawing O2 asked the feed for the symbol.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        return std::any_of(opened.begin(), opened.end(), [](const QByteArray &l) { return l.startsWith("open|00700"); });
    }));
    TsubItem *late = feed.FindItem("00700");
    ASSERT_NE(late, nullptr);
    EXPECT_GT(late->CallbackCount(), 0);

    QSignalSpy changed(view.GridModel(), &QAbstractItemModel::dataChanged);
    // The image must carry the name given in the open line, so it is read back from the recorded
    // line. std::as_const keeps the loop from detaching the shared Qt list.
    const QByteArray name = [&] {
        for (const QByteArray &l : std::as_const(opened))
            if (l.startsWith("open|00700"))
                return l.split('|').value(1);
        return QByteArray();
    }();
    server.Send("image|" + name + "|21|TENCENT|24|100|1504|1|");
    // An empty pending list is the sign that the image has arrived and the callbacks have run; the
    // signals are looked at only after that.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return view.Cells()->PendingSymbolList.isEmpty(); }));
    QSet<QString> rows;
    for (const auto &args : changed)
        rows << TOrderBookGridModel::NodeOf(args.at(0).value<QModelIndex>())->Text();
    EXPECT_EQ(rows, QSet<QString>{"O2"});
    EXPECT_EQ(late->CallbackCount(), 0);
    EXPECT_EQ(CellOf(view, view.FindOrderNode("O2"), "BOARD_LOT"), "100");
    // The handler writes to a local list that is destroyed before the server, so it is taken off
    // first. The views belong to the fixture and would outlive the local feed whose items they
    // use, so they are cleared while the feed still exists.
    server.OnClientLine = nullptr;
    views.clear();
}

TEST_F(OrderBookCellsTest, AccountNameOnceKnown)
{
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    // The account starts without a name and not as an own account, which makes the first draw put
    // A1 on the list of names still awaited.
    TAccount *account = AddAccount("A1", "", false);
    Add("O1");
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "ACCOUNT_NAME"}, {"RUser", "RAccount"});
    view.displayAll(list);
    view.DumpRows();
    ASSERT_TRUE(view.PendingAcctNameList.has_value());
    EXPECT_TRUE(view.PendingAcctNameList->contains("A1"));
    account->DisplayAcctName = "Name";
    account->SetOwnAccount(true);
    // Setting the name does not repaint by itself. The end of the account query goes through the
    // awaited names, redraws those now known and takes them off the list.
    view.AccountQueryEnd();
    EXPECT_FALSE(view.PendingAcctNameList->contains("A1"));
    // The name must appear in two places: the account's group row "#A1 Name" and the cell of O1
    // below it.
    EXPECT_EQ(view.DumpRows(), "User - U1 |\n  #A1 Name|\n    O1|Name\n");
}

TEST_F(OrderBookCellsTest, EncodingRepaintsOnlyChangedNames)
{
    TAccount *a1 = AddAccount("A1", "One");
    AddAccount("A2", "Two");
    Add("O1", "A1");
    Add("O2", "A2");
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "ACCOUNT_NAME"});
    view.displayAll(list);
    view.DumpRows();
    QSignalSpy changed(view.GridModel(), &QAbstractItemModel::dataChanged);
    // The first call finds each name equal to the text already shown, so it must send no signal at
    // all.
    view.UpdateEncoding();
    EXPECT_EQ(changed.count(), 0);
    a1->DisplayAcctName = "Uno";
    view.UpdateEncoding();
    // Exactly one signal: O1 goes from "One" to "Uno", while O2 keeps "Two" and is not repainted.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(TOrderBookGridModel::NodeOf(changed.at(0).at(0).value<QModelIndex>())->Text(), "O1");
    EXPECT_EQ(CellOf(view, view.FindOrderNode("O1"), "ACCOUNT_NAME"), "Uno");
}

// --- the edition's texts

TEST_F(OrderBookCellsTest, EditionTexts)
{
    TAccount *member = AddAccount("M1", "Member");
    // Type 2 gives the hedge texts and type 3 the trading account's, while N1 keeps the type it
    // was made with. The cases switch between them just by changing the order's account.
    member->AcctType = 2;
    AddAccount("N1", "Normal");
    AddAccount("T1", "Trading")->AcctType = 3;
    TOrderBookFlyTreeView &view = Book({"ORDER_NO"});
    // These texts are asked of the cell object directly, so no order has to be displayed. With
    // pads of 2 and 0, a buy reads "  BUY" and a sell "SELL".
    TOrderBookCells &cells = *view.Cells();
    cells.BuyPadSpace = 2;
    cells.SellPadSpace = 0;
    const struct Case {
        const char *name;
        std::function<void(TtolvOrder *)> record;
        const char *field;
        const char *expected;
    } cases[] = {
        {"buy indent", [](TtolvOrder *) {}, "RSide", "  BUY"},
        {"sell without indent", [](TtolvOrder *o) { o->Side = 1; }, "RSide", "SELL"},
        {"not completed: no fill quantity", [](TtolvOrder *o) { o->FillQty = 500; }, "RFill_Qty", ""},
        {"not completed: no average", [](TtolvOrder *o) { o->FillPrice = 9.5; }, "RFill_Price", ""},
        {"not completed: no execution time", [](TtolvOrder *o) { o->ExeTime = "10:00:00"; }, "REXE_Time", ""},
        {"completed execution time",
         [](TtolvOrder *o) {
             // Status 3 means completed. The same execution time under status 1 gives an empty
             // text in the case before, so the status alone decides.
             o->Status = 3;
             o->ExeTime = "10:00:00";
         },
         "REXE_Time", "10:00:00"},
        {"withdraw",
         [](TtolvOrder *o) {
             // For a cash movement the side gives the direction: 0 is a withdrawal, 1 a deposit.
             o->OrderFlags3 = 1;
             o->Price = 12.5;
         },
         "RSide", "Withdraw"},
        {"deposit",
         [](TtolvOrder *o) {
             o->OrderFlags3 = 1;
             o->Side = 1;
         },
         "RSide", "Deposit"},
        {"cash out two decimals",
         [](TtolvOrder *o) {
             o->OrderFlags3 = 1;
             o->Price = 12.5;
         },
         "RCashOut", "12.50"},
        {"cash in two decimals",
         [](TtolvOrder *o) {
             o->OrderFlags3 = 1;
             o->Side = 1;
             o->Price = 7;
         },
         "RCashIn", "7.00"},
        {"type of a normal limit order", [](TtolvOrder *) {}, "RType", "Limit Order"},
        {"type of a market order", [](TtolvOrder *o) { o->OrderFlags = 1; }, "RType", "Market Order"},
        {"type of a trailing gain", [](TtolvOrder *o) { o->OrderFlags3 = 0x400000 | 0x80000; }, "RType", "Trail Gain"},
        {"type of a hedge account's order", [](TtolvOrder *o) { o->Account = "M1"; }, "RType", "Hedge Order"},
        {"type of a trading account's order", [](TtolvOrder *o) { o->Account = "T1"; }, "RType", "Accepted Order"},
        {"remark of a trading account's cash adjustment",
         [](TtolvOrder *o) {
             // OrderFlags 0x40000 marks an adjustment and bit 1 of OrderFlags3 makes it one of
             // cash. The two cases after this use the hedge account: without the cash bit it is a
             // position adjustment, with it and side 1 "Cash Adjustment(+)".
             o->Account = "T1";
             o->OrderFlags = 0x40000;
             o->OrderFlags3 = 1;
         },
         "RRemark", "Adjust trading account cash;"},
        {"type of a hedge account's adjustment",
         [](TtolvOrder *o) {
             o->Account = "M1";
             o->OrderFlags = 0x40000;
         },
         "RType", "Position Adjustment"},
        {"type of a cash adjustment",
         [](TtolvOrder *o) {
             o->Account = "M1";
             o->OrderFlags = 0x40000;
             o->OrderFlags3 = 1;
             o->Side = 1;
         },
         "RType", "Cash Adjustment(+)"},
        {"type of an unknown account's cash in",
         [](TtolvOrder *o) {
             // ZZ was never added as an account, so no account type applies and the plain "Cash
             // In" is expected.
             o->Account = "ZZ";
             o->OrderFlags3 = 1;
             o->Side = 1;
         },
         "RType", "Cash In"},
        {"member account shows its user", [](TtolvOrder *o) { o->Account = "M1"; }, "RAccount", "bob"},
        {"field outside the table", [](TtolvOrder *) {}, "RUser", ""},
        {"open force close", [](TtolvOrder *o) { o->OrderFlags4 = 0x800; }, "ROpenClose", "Force Close"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The orders start on the ordinary account N1, so a special text can come only from what
        // the case sets.
        TtolvOrder *order = Add(QString("Q%1").arg(&c - cases), "N1");
        c.record(order);
        EXPECT_EQ(cells.GetCellStr(order, c.field), c.expected);
    }
}

TEST_F(OrderBookCellsTest, EditionBracketWithOnlyTheOpenLegDone)
{
    TOrderBookFlyTreeView &view = Book({"ORDER_NO"});
    TOrderBookCells &cells = *view.Cells();
    // Two decimals are fixed here because the expected texts, such as "10.50", depend on the
    // precision.
    cells.PricePrecision = 2;
    TtolvOrder *head = Add("G1");
    // Makes one leg as an order of its own and hangs it on the head. The flags tell the legs
    // apart: 0 is the opening leg, 0x80000 and 0x100000 are the closing ones.
    const auto leg = [&](const char *no, qint32 flags, int status, double average) {
        TtolvOrder *l = Add(no);
        l->OrderFlags3 = flags;
        l->Status = status;
        l->FillPrice = average;
        head->AddGroupSubOrder(l);
    };
    leg("L1", 0, 3, 10.5);
    leg("L2", 0x80000, 1, 0);
    leg("L3", 0x100000, 1, 0);
    EXPECT_EQ(cells.GetCellStr(head, "RFill_Price"), "Open:10.50");
    EXPECT_EQ(cells.GetCellStr(head, "RType"), "Stop Order");
    // Completing one closing leg at 11 adds "Close:11.00". L3 is still at status 1 and adds
    // nothing.
    store.getOrderByOrderNum("L2")->Status = 3;
    store.getOrderByOrderNum("L2")->FillPrice = 11;
    EXPECT_EQ(cells.GetCellStr(head, "RFill_Price"), "Open:10.50 Close:11.00");
}

// --- colours, fonts, hints

TEST_F(OrderBookCellsTest, ColourRuleOrder)
{
    TOrderBookFlyTreeView &view = Book({"ORDER_NO"});
    TOrderBookCells &cells = *view.Cells();
    // Each state gets a colour text of its own, c0, c1 and so on, so the tag in the result tells
    // exactly which rule won.
    for (int i = 0; i < TOrderBookCells::rsCount; ++i)
        cells.RowColors[size_t(i)] = QString("c%1").arg(i);
    const auto tag = [](TOrderBookCells::TRowState s) { return QString("<Color=c%1>").arg(int(s)); };
    TtolvOrder *child = nullptr;
    const struct Case {
        const char *name;
        std::function<void(TtolvOrder *)> record;
        TOrderBookCells::TRowState wins;
        bool sideless;
    } cases[] = {
        {"status", [](TtolvOrder *o) { o->Status = 4; }, TOrderBookCells::rsCanc, true},
        {"partly filled and cancelled",
         [](TtolvOrder *o) {
             // One filled piece is enough to turn a cancelled order into a partly filled and
             // cancelled one.
             o->Status = 4;
             o->FillQty = 1;
         },
         TOrderBookCells::rsPartCanc, true},
        {"partly filled, none queued", [](TtolvOrder *o) { o->Status = 2; }, TOrderBookCells::rsPartNotQueued, true},
        {"side over status", [](TtolvOrder *o) { o->Status = 4; }, TOrderBookCells::rsBuy, false},
        {"inactive work parent over side",
         [&](TtolvOrder *o) {
             // The parent itself stays at status 1; the inactive colour comes from its child with
             // status 5, and it goes before the buy colour. The child has to be attached to the
             // parent, as the basket number alone is not the link made here.
             o->OrderFlags2 = 0x10000000;
             child->BasketID = o->TolvOrderNo;
             child->Status = 5;
             o->AddChildWorkOrder(child);
         },
         TOrderBookCells::rsInac, false},
        {"over 50 when inactive",
         [](TtolvOrder *o) {
             o->Status = 5;
             o->Remark = "Price is over market by 60%";
         },
         TOrderBookCells::rsInacOver50, false},
        {"unmanaged over all",
         [](TtolvOrder *o) {
             // The same inactive order as in the case before, over 50% and all, plus ProgressFlags
             // 4. The different winner shows which of the two rules comes first.
             o->Status = 5;
             o->Remark = "Price is over market by 60%";
             o->ProgressFlags = 4;
         },
         TOrderBookCells::rsUnmanage, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new child is made for each case and reached by the lambda through the captured
        // pointer, so it must be assigned before the record step runs.
        child = Add(QString("K%1").arg(&c - cases), "A1", 0x20000000);
        TtolvOrder *order = Add(QString("R%1").arg(&c - cases));
        // Side -1 is neither buy nor sell. It takes the side colours out of play so that the
        // status colours below them can be seen.
        if (c.sideless)
            order->Side = -1;
        c.record(order);
        EXPECT_EQ(cells.GetColorString(order), tag(c.wins));
    }
    // An empty scheme text clears the colours, and then the cell gets no tag at all rather than an
    // empty one.
    cells.SetRowColors("");
    EXPECT_EQ(cells.GetColorString(list.first()), "");
}

TEST_F(OrderBookCellsTest, RowBackgrounds)
{
    TOrderBookFlyTreeView &view = Book({"ORDER_NO"});
    TtolvOrder *cancelledBuy = Add("B1");
    // A cancelled buy fits two backgrounds; the one for cancelled or rejected orders is expected
    // to win over the buy colour.
    cancelledBuy->Status = 4;
    TtolvOrder *shortSell = Add("S1");
    shortSell->Side = 1;
    // Likewise a short sell also counts as a sell, and its own colour must win. S2 is the plain
    // sell to compare with.
    shortSell->ShortSellType = 1;
    TtolvOrder *sell = Add("S2");
    sell->Side = 1;
    Add("P1", "A1", 0x10000000);
    Add("C1", "A1", 0x20000000, "P1");
    view.displayAll(list);
    // As a scheme would give them (the load applies the current scheme).
    view.ChildOrderBGColor = false;
    view.BuyRowColor = 0x00FF00;
    view.SellRowColor = 0x0000FF;
    view.CancOrRejeRowColor = 0x808080;
    view.ShortSellRowColor = 0xFF0000;
    const auto background = [&](const char *no) { return view.RowBackground(view.FindOrderNode(no)); };
    EXPECT_EQ(background("B1"), platform::ToQColor(0x808080));
    EXPECT_EQ(background("S1"), platform::ToQColor(0xFF0000));
    EXPECT_EQ(background("S2"), platform::ToQColor(0x0000FF));
    // An invalid colour means the row sets no background. With the child setting off, a child
    // order gets none; once it is on, C1 takes the buy colour like other buys.
    EXPECT_FALSE(background("C1").isValid());
    view.ChildOrderBGColor = true;
    EXPECT_EQ(background("C1"), platform::ToQColor(0x00FF00));
    view.OrderGrid()->selectionModel()->select(view.GridModel()->IndexOf(view.FindOrderNode("S2")),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // A selected row gives up its own background, whatever its side.
    EXPECT_FALSE(background("S2").isValid());
}

TEST_F(OrderBookCellsTest, SchemesApplyOnceByName)
{
    Set("Preference", "Color", "Night");
    // The scheme's values come in three forms: hexadecimal with a dollar sign, a named colour and
    // a decimal number.
    Set("Night", "DataColor", "$0000FFFF");
    Set("Night", "TitleBackColor", "clBtnFace");
    Set("Night", "coOrdFixedColor", "255");
    Set("Night", "coOrdBkBuyRowBground", "65280");
    TOrderBookFlyTreeView &view = Book({"ORDER_NO"});
    const int before = view.ColorApplied;
    view.updateColor();
    view.updateColor();
    // The first call applies "Night"; the second finds the same name in use and does nothing. The
    // empty name after that also keeps the current scheme.
    EXPECT_EQ(view.ColorApplied, before + 1);
    view.updateColor(QString());
    EXPECT_EQ(view.ColorApplied, before + 1);
    EXPECT_EQ(view.CurrentScheme(), "Night");
    // With TitleBackColor at clBtnFace, the title background is the 255 given under
    // coOrdFixedColor.
    EXPECT_EQ(view.TitleBack, platform::TColor(255));
    EXPECT_EQ(view.BuyRowColor, platform::TColor(65280));
    TtolvOrder *order = Add("O1");
    EXPECT_EQ(view.Cells()->GetColorString(order), "<Color=$0000FFFF>");
}

TEST_F(OrderBookCellsTest, FontsSetRowHeights)
{
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "QTY"});
    view.setfont(QFont("Arial", 10));
    EXPECT_EQ(view.RowHeight(), 18);
    view.SetTitleFont(QFont("Arial", 12), platform::clNavy);
    EXPECT_EQ(view.TitleHeight(), 21);
    // Answers the font request in place of a dialog: it puts in Arial 14 and returns true, as if
    // the user had accepted.
    platform::ScopedFontResponder answer([](platform::FontRequest &request) {
        request.font = QFont("Arial", 14);
        return true;
    });
    view.Font1Click();
    EXPECT_EQ(view.getfont().pointSize(), 14);
    EXPECT_EQ(view.RowHeight(), 25);
    // The same menu action serves both fonts; this flag, telling that the menu was opened over the
    // title, sends the choice to the title font and its height.
    view.PopupOverTitle = true;
    view.Font1Click();
    EXPECT_EQ(view.GetTitleFont().pointSize(), 14);
    EXPECT_EQ(view.TitleHeight(), 25);
}

TEST_F(OrderBookCellsTest, FillSummary)
{
    TtolvOrder *order = Add("O1");
    AddExch("E1", "O1");
    AddTrade("T1", "E1", 9.5, 100);
    AddTrade("T2", "E1", 10, 200);
    AddTrade("T3", "E1", 9.5, 300);
    AddTrade("T4", "E1", 11, 900, 1); // not completed
    const TFormatter formatter;
    // Trades of equal price are added up: 100 and 300 at 9.5 become 400. Prices run from high to
    // low, each with three decimals, and the 900 at 11 are missing because that trade is not
    // completed.
    EXPECT_EQ(TOrderBookCells::GetAllTradeSta(order, formatter, 3),
              "A1\r\n00005\r\n10.000 @ 200\r\n9.500 @ 400\r\n\r\n");
    TtolvOrder *none = Add("O2");
    AddExch("E2", "O2");
    AddTrade("T5", "E2", 9.5, 100, 2);
    // Without a completed trade the whole text is empty, account and symbol lines included, so a
    // caller can tell that there is nothing to show.
    EXPECT_EQ(TOrderBookCells::GetAllTradeSta(none, formatter, 3), "");
}

// What the simulated trading server says of its fills reaches the cells:
// the book's order, sub-order and trade lines read by the store as they
// come, then the view's fill price, times and the "STAT" totals. A limit
// buy filled better than its price shows the fill's price, not its own.
TEST_F(OrderBookCellsTest, FillsFromTheSimulatedServer)
{
    // The simulator's clock stands still at 10:15:30, so all times in the table below are known in
    // advance.
    brokersim::SetSimClock([] { return QDateTime(QDate(2026, 12, 1), QTime(10, 15, 30)); });
    brokersim::SimOrderBook book;
    // The start of the topic chooses the store's reader for the line. The listener is set before
    // the first order is added, so the store sees each line from the beginning.
    book.Listen([this](const QByteArray &topic, int, const QByteArray &pairs) {
        if (topic.startsWith("ORD_"))
            store.ProcessTOLVOrderLine("image|" + pairs);
        else if (topic.startsWith("SUBORDER_"))
            store.ProcessExchOrderLine("image|" + pairs);
        else if (topic.startsWith("TRADE_"))
            store.ProcessTradeLine("image|" + pairs);
    });
    // After the symbol come pairs of field number and value: 11 is the side, 3 the price and 4 the
    // quantity. This one buys 2 at 20,000, the next sells 1,000 at 45.5 and the last stays
    // unfilled.
    const QByteArray futures = book.Add("add|0|HSIZ6|10|A1|11|0|3|20000|4|2|13|alice|20|HKFE|");
    const QByteArray stock = book.Add("add|0|00005|10|A1|11|1|3|45.5|4|1000|13|alice|20|SEHK|");
    const QByteArray pending = book.Add("add|0|00005|10|A1|11|0|3|45|4|400|13|alice|20|SEHK|");
    // Quantity 0 fills all that is left. The stock thus gets 400 at its own 45.5 and then 600 at
    // 45.6: 18,200 + 27,360 = 45,560, an average of 45.56 over 1,000.
    ASSERT_TRUE(book.Fill(futures, 0, "19900"));
    ASSERT_TRUE(book.Fill(stock, 400));
    ASSERT_TRUE(book.Fill(stock, 0, "45.6"));
    brokersim::SetSimClock(nullptr);
    ASSERT_EQ(store.getOrderCount(), 3);
    // These orders came into the store as lines and not through Add, so the list for the view is
    // filled from the store.
    for (int i = 0; i < store.getOrderCount(); ++i)
        list.append(store.getOrderByIndex(i));
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "FILL_PRICE", "ORDER_TIME", "EXE_TIME", "LAST_MOD_TIME"});
    view.displayAll(list);
    const struct Case {
        const char *name;
        QByteArray order;
        const char *column;
        const char *expected;
    } cases[] = {
        // Trailing zeros give way to blanks, keeping the column aligned.
        {"filled better than its limit", futures, "FILL_PRICE", "19,900    "},
        {"average of two fills", stock, "FILL_PRICE", "45.56 "},
        {"nothing filled", pending, "FILL_PRICE", ""},
        {"order time", futures, "ORDER_TIME", "10:15:30"},
        {"order time of a waiting order", pending, "ORDER_TIME", "10:15:30"},
        {"execution time", futures, "EXE_TIME", "10:15:30"},
        {"execution time of the last fill", stock, "EXE_TIME", "10:15:30"},
        {"last change", stock, "LAST_MOD_TIME", " 10:15:30"},
        {"last change of a waiting order", pending, "LAST_MOD_TIME", " 10:15:30"},
    };
    for (const Case &c : cases) {
        TOrderBookNode *row = view.FindOrderNode(QString::fromLatin1(c.order));
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(CellOf(view, row, c.column), c.expected) << c.name;
    }
    // The edition's texts read the same fields.
    TOrderBookCells &cells = *view.Cells();
    TtolvOrder *futuresOrder = store.getOrderByOrderNum(QString::fromLatin1(futures));
    // The edition's text has no blanks in place of the trailing zeros, unlike the "19,900    " of
    // the grid column.
    EXPECT_EQ(cells.GetCellStr(futuresOrder, "RFill_Price"), "19,900");
    EXPECT_EQ(cells.GetCellStr(futuresOrder, "ROrder_Time"), "10:15:30");
    EXPECT_EQ(cells.GetCellStr(futuresOrder, "REXE_Time"), "10:15:30");
    // "STAT": 2 bought for 39,800, 1,000 sold for 45,560.
    view.DisplayTotalBuyNSell();
    ASSERT_NE(view.FilledShare(), nullptr);
    // The figures come in two groups of four: bought, sold, net and total. For quantities 2 -
    // 1,000 = -998 and 2 + 1,000 = 1,002; for amounts 45,560 - 39,800 = 5,760 and 45,560 + 39,800
    // = 85,360. The unfilled order adds nothing.
    EXPECT_EQ(view.FilledShare()->Figures(),
              QStringList({"+2", "-1,000", "-998", "1,002", "-39,800.00", "45,560.00", "5,760.00", "85,360.00"}));
}

TEST_F(OrderBookCellsTest, HintOverTheDetailColumn)
{
    App("tradedetail", "Y");
    // Chooses the column whose cells give the hint; the other columns must stay without one.
    App("TradeDetailShowBy", "QTY");
    TtolvOrder *order = Add("O1");
    AddExch("E1", "O1");
    AddTrade("T1", "E1", 10, 200);
    TOrderBookFlyTreeView &view = Book({"ORDER_NO", "QTY", "PRICE"});
    view.displayAll(list);
    // The hint works from mouse positions, so here the view is really sized and shown, and events
    // are pumped to let the grid lay out its cells before their rectangles are read.
    view.resize(600, 200);
    view.show();
    testsupport::Pump(20);
    TOrderBookGrid *grid = view.OrderGrid();
    const QModelIndex at = view.GridModel()->IndexOf(view.FindOrderNode("O1"), view.getColumnIndex("QTY"));
    const QPoint qty = grid->visualRect(at).center();
    const QPoint price = grid->visualRect(at.siblingAtColumn(view.getColumnIndex("PRICE"))).center();

    view.ShowOrderHint(price);
    EXPECT_TRUE(view.HintShowTimer()->isActive());
    EXPECT_EQ(view.HintShowTimer()->interval(), 1000);
    // Called directly to save waiting out the second. Over the price column the timer runs as
    // well, but activating then shows nothing.
    view.ActivateHint();
    EXPECT_FALSE(view.HintWindow()->isVisible());

    view.ShowOrderHint(qty);
    view.ActivateHint();
    EXPECT_TRUE(view.HintWindow()->isVisible());
    // The hint shows the fill summary without its closing line breaks, hence the trim on the
    // expected text.
    EXPECT_EQ(view.HintWindow()->text(),
              TOrderBookCells::GetAllTradeSta(order, *view.Formatter(), view.Cells()->PricePrecision).trimmed());
    EXPECT_TRUE(view.HintWindow()->text().startsWith("A1\r\n00005\r\n10"));
    EXPECT_TRUE(view.HintHideTimer()->isActive());
    EXPECT_EQ(view.HintHideTimer()->interval(), 10000);
    view.HideHint();
    EXPECT_FALSE(view.HintWindow()->isVisible());

    // Moving from the price to the quantity cell before the hint appears must make the last cell
    // count, so the hint comes up.
    view.ShowOrderHint(price);
    view.ShowOrderHint(qty);
    view.ActivateHint();
    ASSERT_TRUE(view.HintWindow()->isVisible());
    view.ShowOrderHint(price); // another cell hides it
    EXPECT_FALSE(view.HintWindow()->isVisible());
    App("tradedetail", "");
    App("TradeDetailShowBy", "");
}

} // namespace
} // namespace orderbooktest

// The columns of an order book view: which a view offers and shows, the
// grid built from them, widths, the fund book's title and the chooser.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Views/Orders/TCustomColForm.h"
#include "Source/Views/Orders/TOrderBookColumns.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "platform/MessageSeam.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace orderbooktest {
namespace {

// Checks which columns an order book view offers, which it shows, and how the grid gets its
// titles, widths, order and buttons from them. Most tests put settings or entitlements in place,
// make a view, give it a column list and read the result back through the view, its grid model or
// the grid's header. The helper declared here notes the text of each message box and answers it
// with OK for as long as it lives.
struct Messages {
    QStringList texts;
    // The responder captures this, so the object must stay where it was made. texts comes first so
    // that it is built before the responder that writes to it and destroyed after it.
    platform::ScopedMessageResponder answer{[this](platform::MessageRequest &r) {
        texts << r.text;
        return int(platform::mrOk);
    }};
};

using ColumnsTest = OrderBookTest;

// The three lists have ORDER_NO missing, in second place and in first place. In all three cases it
// must end up in front, once, with the tree drawn in that column.
TEST_F(ColumnsTest, OrderNumberAlwaysFirstAndTheTreeColumn)
{
    const QList<QStringList> lists{{"ACCOUNT", "SYMBOL"}, {"ACCOUNT", "ORDER_NO", "SYMBOL"}, {"ORDER_NO", "QTY"}};
    for (const QStringList &list : lists) {
        TOrderBookFlyTreeView &view = View({"RUser", "RAccount"});
        view.setColumnHeader(list);
        EXPECT_EQ(view.getColumnHeader().first(), "ORDER_NO") << list.join(',').toStdString();
        EXPECT_EQ(view.getColumnHeader().count("ORDER_NO"), 1);
        EXPECT_EQ(view.GridModel()->headerData(0, Qt::Horizontal, TOrderBookGridModel::KeyRole), "ORDER_NO");
        EXPECT_EQ(view.OrderGrid()->treePosition(), 0);
    }
}

// Class 1 makes the fund book. Type 1 by itself would pick CompOrderBookColumn, as the next test
// shows, so this result proves that the class is looked at before the type.
TEST_F(ColumnsTest, FundSetWinsForAFundBookOfAnyType)
{
    App("CompOrderBookColumn", "ORDER_NO,PRICE");
    App("FundOrderBookColumn", "ORDER_NO,SIDE,QTY");
    TOrderBookFlyTreeView &view = View();
    view.SetOrderBookClass(1);
    view.SetOrderBookType(1);
    EXPECT_EQ(view.getColumnHeader(), QStringList({"ORDER_NO", "SIDE", "QTY"}));
    // The title alone changes to D/W; the key in the column list stays SIDE.
    EXPECT_EQ(view.GridTitles(), QStringList({"ORDER_NO", "D/W", "QTY"}));
}

// Type 0 takes ORDERBOOKCOLUMN, type 1 CompOrderBookColumn and type 2 NonCompOrderBookColumn. The
// second key differs in each set, so a mix-up between them shows.
TEST_F(ColumnsTest, BookTypesTakeTheirSets)
{
    App("ORDERBOOKCOLUMN", "ORDER_NO,ACCOUNT");
    App("CompOrderBookColumn", "ORDER_NO,PRICE");
    App("NonCompOrderBookColumn", "ORDER_NO,QTY");
    const struct {
        int type;
        QStringList expected;
    } cases[] = {{0, {"ORDER_NO", "ACCOUNT"}}, {1, {"ORDER_NO", "PRICE"}}, {2, {"ORDER_NO", "QTY"}}};
    for (const auto &c : cases) {
        TOrderBookFlyTreeView &view = View();
        view.SetOrderBookType(c.type);
        EXPECT_EQ(view.getColumnHeader(), c.expected) << c.type;
    }
}

TEST_F(ColumnsTest, NoSetsGiveEveryAvailableColumn)
{
    Entitle("ORDChange");
    TOrderBookFlyTreeView &view = View();
    view.ResetColumnList();
    QStringList expected;
    for (const QString &key : OrderBookColumns::StandardKeys()) {
        // The expected list is worked out from the catalogue in the order of StandardKeys, so a
        // new column needs no change here. ChangeEntitled counts because ORDChange was granted
        // above; keys with another availability need a switch or entitlement this test does not
        // turn on.
        const auto availability = OrderBookColumns::Find(key)->Availability;
        if (availability == OrderBookColumns::TAvailability::Always ||
            availability == OrderBookColumns::TAvailability::PermittedOnly ||
            availability == OrderBookColumns::TAvailability::ChangeEntitled)
            expected << key;
    }
    EXPECT_EQ(view.getColumnHeader(), expected);
    EXPECT_EQ(view.GridModel()->columnCount(), expected.size());
}

// ORDERBOOKTOTALCOLUMN is the permitted list and ORDERBOOKCOLUMN the wanted one. PRICE is wanted
// but not permitted, so it is dropped; ACCOUNT is permitted but not wanted, so it is offered and
// not shown.
TEST_F(ColumnsTest, KeysOutsideThePermittedListAreDropped)
{
    App("ORDERBOOKTOTALCOLUMN", "ORDER_NO,ACCOUNT,SYMBOL");
    App("ORDERBOOKCOLUMN", "ORDER_NO,PRICE,SYMBOL");
    TOrderBookFlyTreeView &view = View();
    view.ResetColumnList();
    EXPECT_EQ(view.getColumnHeader(), QStringList({"ORDER_NO", "SYMBOL"}));
    EXPECT_EQ(view.GetAllColHead(), QStringList({"ORDER_NO", "ACCOUNT", "SYMBOL"}));
}

// A row holds the three view switches, the two entitlements, and the keys that must and must not
// be in the default list. The change and cancel entitlements bring in CHANGE and CXL without the
// action switch; the action switch brings in CXL without the entitlement; the reverse switch has
// an effect only together with the action switch.
TEST_F(ColumnsTest, SwitchesAndEntitlementsDecideTheActionColumns)
{
    const struct {
        bool action, acknowledge, reverse, change, cancel;
        QStringList shown, hidden;
    } cases[] = {
        {false, false, false, false, false, {"+1S", "-1S"}, {"XCXL", "CXL", "CHANGE", "ACKNOWLEDGE", "REVS"}},
        {false, false, false, true, false, {"CHANGE"}, {"CXL"}},
        {false, false, false, true, true, {"CHANGE", "CXL"}, {"XCXL", "INAC"}},
        {false, false, false, false, true, {"CXL"}, {"CHANGE"}},
        {true, false, false, false, false, {"XCXL", "CXL", "XINAC", "INAC", "XACT", "ACT", "X+1S", "X-1S"},
         {"XREVS", "REVS", "CHANGE"}},
        {true, false, true, false, false, {"XREVS", "REVS"}, {}},
        {false, false, true, false, false, {}, {"XREVS", "REVS"}},
        {false, true, false, false, false, {"ACKNOWLEDGE", "BB_Action"}, {}},
    };
    for (const auto &c : cases) {
        // Entitlements sit in the session that all rows share, so those of the row before must go
        // first.
        session.ClearEntitlement();
        if (c.change)
            Entitle("ORDChange");
        if (c.cancel)
            Entitle("ORDCancel");
        TOrderBookFlyTreeView &view = View();
        view.ActionColumn = c.action;
        view.AcknowledgeColumn = c.acknowledge;
        view.ReverseColumn = c.reverse;
        const QStringList columns = view.getDefaultColHeader();
        // Names the failing row by its flags, in the order action, acknowledge, reverse, change,
        // cancel.
        const std::string where = QStringLiteral("%1%2%3%4%5")
                                      .arg(c.action).arg(c.acknowledge).arg(c.reverse).arg(c.change).arg(c.cancel)
                                      .toStdString();
        for (const QString &key : c.shown)
            EXPECT_TRUE(columns.contains(key)) << where << " " << key.toStdString();
        for (const QString &key : c.hidden)
            EXPECT_FALSE(columns.contains(key)) << where << " " << key.toStdString();
        // CXL can come from the action switch or from the cancel entitlement, so the list must not
        // end up holding it twice.
        EXPECT_EQ(columns.count("CXL"), columns.contains("CXL") ? 1 : 0) << where;
        // Without the action columns the cancel button follows the change one.
        if (!c.action && c.cancel) {
            // With the change entitlement the order is -1S, CHANGE, CXL, which puts CXL two places
            // on; without it CXL comes right after -1S.
            EXPECT_EQ(columns.indexOf("CXL"), columns.indexOf("-1S") + (c.change ? 2 : 1)) << where;
        }
    }
}

// XCXL is a tick column, and CXL without the X is a button with a caption and a picture. The +1S,
// -1S and REVS buttons have a caption but no picture, and ORDER_NO is plain text with neither.
TEST_F(ColumnsTest, ButtonAndTickColumnsOfTheGrid)
{
    TOrderBookFlyTreeView &view = View();
    view.setColumnHeader({"ORDER_NO", "XCXL", "CXL", "INAC", "ACT", "CHANGE", "+1S", "-1S", "REVS"});
    const QVector<TOrderBookGridColumn> &columns = view.GridModel()->Columns();
    const struct {
        const char *key;
        int kind;
        const char *caption;
        int image;
    } expected[] = {{"ORDER_NO", tdtString, "", oiNull}, {"XCXL", tdtCheck, "", oiNull},
                    {"CXL", tdtButton, "Now", oiCancel}, {"INAC", tdtButton, "Now", oiInactive},
                    {"ACT", tdtButton, "Now", oiActive}, {"CHANGE", tdtButton, "Now", oiChange},
                    {"+1S", tdtButton, "+1", oiNull},    {"-1S", tdtButton, "-1", oiNull},
                    {"REVS", tdtButton, "Now", oiNull}};
    // Asserted and not merely expected, because the loop below runs to the grid's column count and
    // would read past the end of a shorter table.
    ASSERT_EQ(columns.size(), int(std::size(expected)));
    for (int i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].Key, expected[i].key);
        EXPECT_EQ(columns[i].Kind, expected[i].kind) << expected[i].key;
        EXPECT_EQ(columns[i].Caption, expected[i].caption) << expected[i].key;
        EXPECT_EQ(columns[i].Image, expected[i].image) << expected[i].key;
    }
}

TEST_F(ColumnsTest, AlignmentFollowsTheRightAlignedList)
{
    TOrderBookFlyTreeView &view = View();
    view.setColumnHeader({"ORDER_NO", "QTY", "REF_ID", "USER_MESSAGE", "Loss_Price", "SYMBOL"});
    const auto align = [&](int column) {
        // An alignment value can hold vertical flags as well, so the mask keeps just the
        // horizontal part for the comparison.
        return view.GridModel()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(align(0), Qt::AlignLeft);
    EXPECT_EQ(align(1), Qt::AlignRight);
    EXPECT_EQ(align(2), Qt::AlignLeft);
    EXPECT_EQ(align(3), Qt::AlignLeft);
    EXPECT_EQ(align(4), Qt::AlignRight);
    EXPECT_EQ(align(5), Qt::AlignLeft);
    // Pins the size of the list: a change in the number of right-aligned keys has to be made here
    // too.
    EXPECT_EQ(OrderBookColumns::RightAlignedKeys().size(), 18);
}

// The fund title works in both directions, SIDE to D/W and back, for a single name and inside a
// comma-separated list. A view left at its default class does not know D/W and gives an empty key
// for it.
TEST_F(ColumnsTest, FundBookTitlesSideAsDepositOrWithdrawal)
{
    TOrderBookFlyTreeView &fund = View();
    fund.SetOrderBookClass(1);
    EXPECT_EQ(fund.getColheadbyFieldRes("SIDE"), "D/W");
    EXPECT_EQ(fund.getColheadkeybyFieldid("D/W"), "SIDE");
    EXPECT_EQ(fund.GetStandardHeadName("ORDER_NO,D/W,QTY"), "ORDER_NO,SIDE,QTY");
    EXPECT_EQ(fund.GetResHeadName("ORDER_NO,SIDE"), "ORDER_NO,D/W");
    TOrderBookFlyTreeView &normal = View();
    EXPECT_EQ(normal.getColheadbyFieldRes("SIDE"), "SIDE");
    EXPECT_EQ(normal.getColheadkeybyFieldid("D/W"), "");
}

TEST_F(ColumnsTest, CatalogueLookups)
{
    TOrderBookFlyTreeView &view = View();
    EXPECT_EQ(view.getFieldID("REMAIN_QTY"), "RRemain");
    // A key the catalogue lacks gives an empty text or a width of 0, so callers can tell it
    // without a separate check.
    EXPECT_EQ(view.getFieldID("NOPE"), "");
    EXPECT_EQ(view.getColumnWidth("NOPE"), 0);
    EXPECT_EQ(view.getColheadbyFieldRes("NOPE"), "");
    EXPECT_EQ(view.getColheadbyFieldid("RFill_Price"), "FILL_PRICE");
    // Takes a column title and gives back its key, as with D/W and SIDE above; here the two differ
    // in case alone.
    EXPECT_EQ(view.getColheadkeybyFieldid("TRADE_NO"), "Trade_No");
    const QStringList all = view.initialAllColHeader();
    // AMOUNT has two places: in the full list it stands between PENDING_STATUS and BOARD_LOT, in
    // the default list right behind PRICE.
    EXPECT_EQ(all.indexOf("AMOUNT") + 1, all.indexOf("BOARD_LOT"));
    EXPECT_EQ(all.indexOf("PENDING_STATUS") + 1, all.indexOf("AMOUNT"));
    const QStringList standard = view.getDefaultColHeader();
    EXPECT_EQ(standard.indexOf("PRICE") + 1, standard.indexOf("AMOUNT"));
}

// At 8 points, 13 characters give 13 * 8 = 104 and 20 characters give 160. An unknown key still
// takes up a place in the list, with width 0.
TEST_F(ColumnsTest, WidthIsCharactersTimesPoints)
{
    TOrderBookFlyTreeView &view = View();
    view.setfont(QFont("Lucida Console", 8));
    view.setColumnHeader({"ORDER_NO", "REMARKS(S)", "NOPE"});
    EXPECT_EQ(view.getColWidth(), QStringList({"104", "160", "0"}));
}

// A catalogue width counted in data-font characters never cuts the title,
// which the title font may draw wider; only the shown width grows: the
// description a layout saves keeps the catalogue's width, and a width the
// user gave shows as given.
TEST_F(ColumnsTest, ATitleWiderThanItsColumnShowsWholeAndTheStoredWidthStays)
{
    TOrderBookFlyTreeView &view = View();
    view.setfont(QFont("Lucida Console", 8));
    view.SetTitleFont(QFont("Lucida Console", 20), platform::clNavy);
    const QStringList keys{"ORDER_NO", "ACCOUNT_NAME", "REMARKS(S)"};
    view.setColumnHeader(keys);
    const QHeaderView *header = view.OrderGrid()->header();
    // Measured in the header's own font, since the titles are drawn in that one and not in the
    // 8-point data font.
    const QFontMetrics metrics(header->font());
    // The widths a layout would save: catalogue characters times the 8 points of the data font,
    // with nothing added for the title.
    QStringList catalogue;
    for (const QString &key : keys)
        catalogue << QString::number(view.getColumnWidth(key) * 8);
    // A failed ASSERT leaves just this lambda, so the checks after each call still run.
    auto titlesShowWhole = [&] {
        for (int i = 0; i < int(keys.size()); ++i) {
            const QString title = view.GridModel()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            ASSERT_FALSE(title.isEmpty());
            EXPECT_GE(header->sectionSize(i), metrics.horizontalAdvance(title)) << title.toStdString();
        }
    };
    titlesShowWhole();
    // Makes sure the case is a real one: if the title fitted the catalogue width anyway, the
    // widening would go untested.
    EXPECT_GT(header->sectionSize(0), catalogue[0].toInt()) << "the order number's title is the wider";
    EXPECT_EQ(view.getColWidth(), catalogue);

    // A layout's catalogue widths come back the same; the titles show whole.
    view.setColWidth(catalogue);
    titlesShowWhole();
    EXPECT_EQ(view.getColWidth(), catalogue);
    // The columns change places with their widths.
    view.setColOrder({"REMARKS(S)", "ACCOUNT_NAME", "ORDER_NO"});
    EXPECT_EQ(view.getColWidth(), QStringList({catalogue[2], catalogue[1], catalogue[0]}));
    // Puts ORDER_NO back at position 0, which the steps below work on.
    view.setColOrder(keys);

    // A width of the user's own shows and stays as given.
    view.setColWidth({"30"});
    // The title needs more than 30, yet the column is not widened, unlike with the catalogue's own
    // width passed in above.
    EXPECT_EQ(header->sectionSize(0), 30);
    EXPECT_EQ(view.getColWidth().value(0), "30");
    // A column sized by hand after it widened gives back its new width.
    view.setColWidth(catalogue);
    // Seven pixels on top of the shown width, which is already past the catalogue's, so
    // getColWidth must now give the header's size and not the stored one.
    view.OrderGrid()->header()->resizeSection(0, header->sectionSize(0) + 7);
    EXPECT_EQ(view.getColWidth().value(0), QString::number(header->sectionSize(0)));
}

// Widths go to columns by position. Of five widths for three columns the last two are ignored, and
// a list of one changes the first column and leaves the others alone.
TEST_F(ColumnsTest, SetColWidthAppliesWhatFits)
{
    TOrderBookFlyTreeView &view = View();
    view.setfont(QFont("Lucida Console", 8));
    view.setColumnHeader({"ORDER_NO", "ACCOUNT", "SYMBOL"});
    const QStringList initial = view.getColWidth();
    {
        // Ends with this block, so that the second recorder below starts with an empty list and
        // the two are not in place at once.
        Messages messages;
        view.setColWidth({"50", "60", "70", "80", "90"});
        EXPECT_EQ(view.getColWidth(), QStringList({"50", "60", "70"}));
        view.setColWidth({"11"});
        EXPECT_EQ(view.getColWidth(), QStringList({"11", "60", "70"}));
        EXPECT_TRUE(messages.texts.isEmpty());
    }
    Messages messages;
    // Widths are taken from left to right up to the first text that is not a number: 12 is
    // applied, x stops the run with one message, and 14 is not reached, so 60 and 70 stay.
    view.setColWidth({"12", "x", "14"});
    EXPECT_EQ(view.getColWidth(), QStringList({"12", "60", "70"}));
    EXPECT_EQ(messages.texts,
              QStringList({"setColWidth in OrderBookFlyTreeView: setColwidth Error, string cannot convert to integer"}));
    // Goes back to the widths the view had before the calls above, including the column that was
    // set to 12.
    view.initColWidth();
    EXPECT_EQ(view.getColWidth(), initial);
}

// The result is that of swapping by position, not of inserting. QTY, wanted at 1, changes places
// with ACCOUNT, which gives ORDER_NO, QTY, SYMBOL, ACCOUNT. NOPE uses up position 2 without
// effect, ACCOUNT is already at 3, and position 4 for SYMBOL is past the last column. The widths
// 20 and 40 move with their columns.
TEST_F(ColumnsTest, ReorderingSwapsColumnsAndTheirWidths)
{
    TOrderBookFlyTreeView &view = View();
    view.setColumnHeader({"ORDER_NO", "ACCOUNT", "SYMBOL", "QTY"});
    view.setColWidth({"10", "20", "30", "40"});
    view.setColOrder({"ORDER_NO", "QTY", "NOPE", "ACCOUNT", "SYMBOL", "PRICE"});
    EXPECT_EQ(view.getColumnHeader(), QStringList({"ORDER_NO", "QTY", "SYMBOL", "ACCOUNT"}));
    EXPECT_EQ(view.GridTitles(), QStringList({"ORDER_NO", "QTY", "SYMBOL", "ACCOUNT"}));
    EXPECT_EQ(view.getColWidth(), QStringList({"10", "40", "30", "20"}));
    EXPECT_EQ(view.getColumnIndex("SYMBOL"), 2);
    // Naming PRICE in the wanted order does not add it as a column, so it has no index.
    EXPECT_EQ(view.getColumnIndex("PRICE"), -1);
}

TEST_F(ColumnsTest, TitleFontIsLucidaConsoleUnlessChangeHeaderFont)
{
    TOrderBookFlyTreeView &plain = View();
    plain.setColumnHeader({"ORDER_NO"});
    EXPECT_EQ(plain.OrderGrid()->header()->font().family(), "Lucida Console");
    // Put in place before the second view is made; the first view's header has been checked by
    // then.
    App("ChangeHeaderFont", "Y");
    TOrderBookFlyTreeView &courier = View();
    courier.setColumnHeader({"ORDER_NO"});
    EXPECT_EQ(courier.OrderGrid()->header()->font().family(), "Courier");
}

TEST_F(ColumnsTest, ChooserOffersTheMissingColumnsAndRepairsTheResult)
{
    TOrderBookFlyTreeView &view = View();
    App("ORDERBOOKTOTALCOLUMN", "ORDER_NO,ACCOUNT,SYMBOL,QTY,PRICE");
    // Made once the total set is in place, so its chooser works with those five columns.
    TOrderBookFlyTreeView &limited = View();
    limited.setColumnHeader({"ORDER_NO", "SYMBOL"});
    limited.IsMultiSort = true;
    limited.FMultiSortAsc = false;
    limited.MultiSortNameList = {"RSymbol"};
    QString offered, chosen;
    TCustomColumnFormInfo *seen = nullptr;
    QString reported;
    // The list is copied inside the handler because the info need not outlive the call; afterwards
    // the pointer is just compared with null.
    limited.OnColumnChanged.Set(this, [&](TCustomColumnFormInfo *info) {
        seen = info;
        reported = info->CustomColumnList;
    });
    // Plays the user: it notes what the form offers, then accepts a list that leaves out ORDER_NO,
    // so that the view has something to repair.
    const auto saved = TCustomColForm::SetResponder([&](TCustomColForm &form) {
        offered = form.DefaultColumnList();
        chosen = form.CustomColumnList();
        form.SetCustomColumnList("QTY,ACCOUNT");
        return true;
    });
    Messages messages;
    limited.CustomCol()->trigger();
    // Put back at once, since the responder holds references to this test's local variables.
    TCustomColForm::SetResponder(saved);
    // Offered are the permitted columns not yet shown, in the order of the permitted list: five
    // less ORDER_NO and SYMBOL leaves three.
    EXPECT_EQ(offered, "ACCOUNT,QTY,PRICE");
    EXPECT_EQ(chosen, "ORDER_NO,SYMBOL");
    EXPECT_EQ(limited.getColumnHeader(), QStringList({"ORDER_NO", "QTY", "ACCOUNT"}));
    EXPECT_EQ(messages.texts, QStringList({"Can not miss the ORDER_NO column!"}));
    EXPECT_NE(seen, nullptr);
    // The listener already gets the repaired list, with ORDER_NO in front, and not the text the
    // form returned.
    EXPECT_EQ(reported, "ORDER_NO,QTY,ACCOUNT");
    // Choosing new columns also drops the sort by several columns: the mode goes off, the
    // direction is ascending again and the names are emptied.
    EXPECT_FALSE(limited.IsMultiSort);
    EXPECT_TRUE(limited.FMultiSortAsc);
    EXPECT_TRUE(limited.MultiSortNameList.isEmpty());
    (void)view;
}

// A fresh info carries no chosen columns, which is taken as all the permitted ones. ORDER_NO is
// among them, so no box appears, unlike for a chosen list that lacks it.
TEST_F(ColumnsTest, ChooserWithNothingChosenTakesEveryColumn)
{
    App("ORDERBOOKTOTALCOLUMN", "ORDER_NO,ACCOUNT,SYMBOL");
    TOrderBookFlyTreeView &view = View();
    view.setColumnHeader({"ORDER_NO"});
    Messages messages;
    TCustomColumnFormInfo info;
    view.HandleCustomColumnEvent(&info);
    EXPECT_EQ(view.getColumnHeader(), QStringList({"ORDER_NO", "ACCOUNT", "SYMBOL"}));
    EXPECT_TRUE(messages.texts.isEmpty());
}

} // namespace
} // namespace orderbooktest

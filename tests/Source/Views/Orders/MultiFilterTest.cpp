// The "More" dialog of an order book view, the view's quick search over
// its rows and the "STAT" totals window, all over a real order store.
#include "tests/Source/Views/Orders/FilterBarSite.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Orders/TMultiFilterFrm.h"
#include "Source/Views/Orders/TQuickSearch.h"
#include "Source/Views/Orders/TTFilledShare.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/MessageSeam.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tests/support/WorkingFolder.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QHeaderView>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest/QTest>

namespace orderbooktest {
namespace {

// Drives three windows of an order book view without a user: the "More" filter dialog, the quick
// search and the totals window. The two dialogs are reached through static responders. A helper
// installs one, calls the view's own click method, and puts the earlier responder back, so the
// test step runs while that call is still in progress. Results are then read from the view itself
// as filter lines, label text, visible rows, selection or totals. Orders, and the settings a test
// depends on at the start, are put in place before Book() makes the view.
class MultiFilterTest : public FilterBarTest
{
protected:
    void SetUp() override
    {
        FilterBarTest::SetUp();
        for (const char *id : {"A1", "A2", "A3"})
            AddAccount(id, QStringLiteral("NAME %1").arg(id));
    }
    // Opens "More" on the view; the dialog does what the step says.
    static void More(TOrderBookFlyTreeView &view, const std::function<void(TMultiFilterFrm &)> &step)
    {
        // The lambda holds step by reference, which works because the responder is replaced again
        // before More returns. An ASSERT that fails inside a step leaves just that step, so the
        // old responder is still put back.
        const auto old = TMultiFilterFrm::SetResponder([&](TMultiFilterFrm &form) { step(form); });
        view.MoreBtnClick();
        TMultiFilterFrm::SetResponder(old);
    }
    // The cast is unchecked, so the name passed to Field must belong to a line edit here and to a
    // combo box in Combo. A name of another kind of widget would be undefined behaviour, not a
    // null result.
    static QLineEdit *Account(TMultiFilterFrm &form) { return static_cast<QLineEdit *>(form.Field("edAccount")); }
    static QComboBox *Combo(TMultiFilterFrm &form, const char *name) { return static_cast<QComboBox *>(form.Field(name)); }
};

TEST_F(MultiFilterTest, DialogTable)
{
    // The first four members are typed into the dialog; lines, label and rows are what the view
    // must hold after OK. rows lists the order numbers in display order, parted by spaces.
    struct Case {
        const char *name;
        const char *account;
        const char *symbol;
        int side; // 2: N/A
        QStringList lines;
        const char *label;
        const char *rows;
    };
    // Commas between accounts become "~" inside one filter line, so "A1,A2" gives
    // "RAccount=A1~A2". In the label a comma parts different conditions instead, as in "A1,00005".
    // An empty field or side index 2 adds no line at all.
    const Case cases[] = {
        {"all empty", "", "", 2, {}, "[=]", "O1 O2 O3 O4"},
        {"two accounts", "A1,A2", "", 2, {"RAccount=A1~A2"}, "[=]A1~A2", "O1 O2 O3"},
        {"account and symbol", "A1", "00005", 2, {"RAccount=A1", "RSymbol=00005"}, "[=]A1,00005", "O1"},
        {"side", "", "", 1, {"ROrder_Side=1"}, "[=]Sell", "O2"},
    };
    Four();
    // Makes O2 the one sell order, so the last case, with side index 1, has exactly one row to
    // find.
    list[1]->Side = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TOrderBookFlyTreeView &view = Book();
        More(view, [&](TMultiFilterFrm &form) {
            Account(form)->setText(c.account);
            static_cast<TSymbolHistoryEdit *>(form.Field("edSymbol"))->SetSymbolText(c.symbol);
            Combo(form, "cbBuySell")->setCurrentIndex(c.side);
            form.bOKClick();
            EXPECT_TRUE(form.Closed());
        });
        // This holds for the all-empty case too: OK switches the multi filter on even with no
        // lines, and all four orders then pass it.
        EXPECT_TRUE(view.Filter()->IsMultiFilter());
        EXPECT_EQ(view.Filter()->MultiFilter(), c.lines);
        EXPECT_EQ(Find<QLabel>(view, "lbFilterText")->text(), c.label);
        EXPECT_EQ(Rows(view), c.rows);
        ASSERT_TRUE(view.SavedUserFilterObj());
        // Drops the view so that the next case starts with a new one. The orders stay, as each
        // case filters the same four.
        views.clear();
    }
}

TEST_F(MultiFilterTest, ReopeningShowsTheFilterInForceWithItsInstruction)
{
    // The profile is written before Book(), because the view's filter must already know both
    // instructions on the check that follows.
    testsupport::WorkingFolder folder;
    ASSERT_TRUE(folder.Write("tolvProfile.ini", "[InstructFilter]\nCash=&7=7\nMargin=&8=8\n"));
    Four();
    TOrderBookFlyTreeView &view = Book();
    ASSERT_EQ(view.Filter()->InstructList().size(), 2);
    More(view, [&](TMultiFilterFrm &form) {
        // Three entries are the two from the profile plus "N/A", which comes first and is
        // preselected. That is why index 1 below picks "Cash".
        EXPECT_EQ(Combo(form, "cbInstruct")->count(), 3);
        EXPECT_EQ(Combo(form, "cbInstruct")->currentText(), "N/A");
        Account(form)->setText("A1,A2");
        Combo(form, "cbInstruct")->setCurrentIndex(1);
        form.bOKClick();
    });
    // The filter line carries the profile's value "&7=7" with "_" in front, while the label shows
    // the instruction's name.
    EXPECT_EQ(view.Filter()->MultiFilter(), (QStringList{"RAccount=A1~A2", "ROrder_Instruct=_&7=7"}));
    EXPECT_EQ(Find<QLabel>(view, "lbFilterText")->text(), "[=]A1~A2,Cash");
    // The second opening fills the fields from the filter in force: "A1~A2" is turned back into
    // "A1,A2", and the side that was never set shows "N/A". OK without an edit must then give the
    // same two lines, so reading and writing the filter are checked as a round trip.
    More(view, [&](TMultiFilterFrm &form) {
        EXPECT_EQ(Account(form)->text(), "A1,A2");
        EXPECT_EQ(Combo(form, "cbInstruct")->currentText(), "Cash");
        EXPECT_EQ(Combo(form, "cmbResult")->currentText(), "=");
        EXPECT_EQ(Combo(form, "cbBuySell")->currentText(), "N/A");
        form.bOKClick();
    });
    EXPECT_EQ(view.Filter()->MultiFilter(), (QStringList{"RAccount=A1~A2", "ROrder_Instruct=_&7=7"}));
}

TEST_F(MultiFilterTest, EnterWithAnUnknownAccountKeepsTheDialogOpen)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    More(view, [&](TMultiFilterFrm &form) {
        Account(form)->setText("ZZ9");
        // Enter in the account field acts as OK only if the account is known. ZZ9 is not among the
        // accounts added in SetUp, so the form stays open and the same step can correct it to A2.
        form.DownEnter(form.Field("edAccount"));
        EXPECT_FALSE(form.Closed());
        Account(form)->setText("A2");
        form.DownEnter(form.Field("edAccount"));
        EXPECT_TRUE(form.Closed());
    });
    EXPECT_EQ(view.Filter()->MultiFilter(), QStringList{"RAccount=A2"});
    EXPECT_EQ(Rows(view), "O3");
}

TEST_F(MultiFilterTest, ClearGoesBackToTheFieldFilter)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    // A plain field filter is applied first, so there is something for Clear to fall back to:
    // symbol "11" leaves O2 alone.
    Field(view, "RSymbol");
    Find<QLineEdit>(view, "FilterFieldValue")->setText("11");
    view.GoFilterBtnClick();
    More(view, [&](TMultiFilterFrm &form) {
        Account(form)->setText("A1");
        form.bOKClick();
    });
    ASSERT_TRUE(view.Filter()->IsMultiFilter());
    More(view, [&](TMultiFilterFrm &form) {
        form.bClearClick();
        EXPECT_TRUE(form.Closed());
        EXPECT_TRUE(Account(form)->text().isEmpty());
    });
    EXPECT_FALSE(view.Filter()->IsMultiFilter());
    EXPECT_TRUE(view.Filter()->MultiFilter().isEmpty());
    // isVisibleTo asks whether the widget would show if the view did, so the check works although
    // the view was never shown.
    EXPECT_FALSE(Find<QLabel>(view, "lbFilterText")->isVisibleTo(&view));
    EXPECT_TRUE(Find<QComboBox>(view, "FilterFieldName")->isVisibleTo(&view));
    // O2 alone proves that the earlier field filter is back. The account filter A1 would give O1
    // and O2, and no filter would give all four.
    EXPECT_EQ(Rows(view), "O2");
}

TEST_F(MultiFilterTest, IModeWithoutMasterLoginLocksTheAccount)
{
    // The mode is set before the view and its dialog are made. The last line of the test installs
    // cmAEMode again, so keep the checks in between as EXPECT: a failing ASSERT would return
    // before reaching it.
    SetRv7ConnectionModeSource([] { return int(cmIMode); });
    Four();
    TOrderBookFlyTreeView &view = Book();
    More(view, [&](TMultiFilterFrm &form) {
        EXPECT_FALSE(Account(form)->isEnabled());
        EXPECT_EQ(Account(form)->text(), "alice");
        // Clear empties the account field when it is enabled, as the test before shows; here the
        // disabled field must come through unchanged.
        form.bClearClick();
        EXPECT_EQ(Account(form)->text(), "alice") << "a locked field keeps its text";
    });
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
}

TEST_F(MultiFilterTest, MultiInstanceLoginOffersOnlyEquality)
{
    Entitle("MULTIINSTANE");
    TOrderBookFlyTreeView &view = Book();
    More(view, [&](TMultiFilterFrm &form) {
        EXPECT_EQ(Combo(form, "cmbResult")->count(), 1);
        // Clear also closes the dialog, so the step ends without applying a filter.
        form.bClearClick();
    });
}

// --- quick search

class QuickSearchTest : public FilterBarTest
{
protected:
    // Runs the view's search dialog with the texts typed in turn; returns
    // the warnings shown.
    static QStringList Search(TOrderBookFlyTreeView &view, const QStringList &texts)
    {
        // Message boxes are answered with OK and their texts collected, so a failed search cannot
        // block the test. An empty result therefore means that something was found.
        QStringList warnings;
        platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
            warnings << r.text;
            return int(platform::mrOk);
        });
        // Return is passed straight to the edit's key handler after each text, so several texts
        // run as successive searches in one opening of the dialog.
        const auto old = TQuickSearch::SetResponder([&](TQuickSearch &search) {
            for (const QString &text : texts) {
                search.Edit()->setText(text);
                search.Edit1KeyDown(Qt::Key_Return);
            }
        });
        view.quicksearch();
        TQuickSearch::SetResponder(old);
        return warnings;
    }
    static QStringList Selected(TOrderBookFlyTreeView &view)
    {
        QStringList out;
        for (const TOrderBookNode *row : view.SelectedRows())
            out << row->Text();
        // Sorted, so that comparisons don't depend on the order in which rows were selected.
        out.sort();
        return out;
    }
};

TEST_F(QuickSearchTest, EveryRowHoldingTheTextIsSelectedAndTheTopmostShown)
{
    // Numbers are padded to two digits, N00 to N59. Their symbol 00011 and account A1 hold no "5",
    // so these rows can match by number alone.
    for (int i = 0; i < 60; ++i)
        Add(QStringLiteral("N%1").arg(i, 2, 10, QChar(u'0')), "A1", "00011");
    Add("Z1", "A2", "00005");
    Add("Z2", "A3", "12345");
    TOrderBookFlyTreeView &view = Book();
    // At 200 pixels high the grid cannot show all 62 rows, so a match may need scrolling. The view
    // is shown to give the rows real positions for the check below.
    view.resize(600, 200);
    view.show();
    // "5" is in the symbols of Z1 and Z2 and in the numbers N05, N15 ... N59.
    EXPECT_TRUE(Search(view, {"5"}).isEmpty());
    const QStringList selected = Selected(view);
    EXPECT_TRUE(selected.contains("Z1"));
    EXPECT_TRUE(selected.contains("Z2"));
    EXPECT_TRUE(selected.contains("N05"));
    EXPECT_FALSE(selected.contains("N11"));
    // The topmost match is on screen.
    TOrderBookGrid *grid = view.OrderGrid();
    // Starts from the first row, then the loop moves to the first row in display order that is
    // selected.
    const TOrderBookNode *top = view.FindOrderNode(view.GridModel()->Root()->Children.front()->Text());
    for (const auto &row : view.GridModel()->Root()->Children)
        if (selected.contains(row->Text())) {
            top = row.get();
            break;
        }
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(view.GridModel()->IndexOf(top))));
    EXPECT_EQ(Search(view, {"zz"}), QStringList{"No Matching Record."});
    // A search without a match also drops the selection left by the one before.
    EXPECT_TRUE(Selected(view).isEmpty());
    EXPECT_EQ(Search(view, {"n59"}), QStringList{});
    EXPECT_EQ(Selected(view), QStringList{"N59"}) << "the text is upper-cased";
}

TEST_F(QuickSearchTest, RowsInsideClosedParentsAreNeverSelected)
{
    Add("O1", "A1", "00005", 1, 0, "U1");
    Add("O2", "A2", "00005", 1, 0, "U2");
    TOrderBookFlyTreeView &view = Book(true);
    view.show();
    // Everything is closed first and then only the first user opened, which leaves that user's
    // account row visible but not the order below it.
    view.OrderGrid()->collapseAll();
    view.OrderGrid()->expand(view.GridModel()->IndexOf(view.GridModel()->Root()->Children.front().get()));
    // The first user's account row shows; its order row and the second
    // user's rows lie inside closed parents.
    EXPECT_EQ(Search(view, {"00005"}), QStringList{"No Matching Record."});
    EXPECT_TRUE(Selected(view).isEmpty());
    // With all parents open the same text finds both orders, so the earlier miss came from the
    // closed parents and not from the text.
    view.OrderGrid()->expandAll();
    EXPECT_TRUE(Search(view, {"00005"}).isEmpty());
    EXPECT_EQ(Selected(view), (QStringList{"O1", "O2"}));
}

// --- "STAT"

class FilledShareTest : public FilterBarTest
{
public:
    void SetUp() override
    {
        FilterBarTest::SetUp();
        TCurrencyProcessor::SetInstance(std::make_unique<TCurrencyProcessor>());
        Set("Preference", "AmountPrecision", "0");
    }
    void TearDown() override
    {
        // The base is torn down first so that the currency processor is still there while it runs;
        // this reverses the order in SetUp.
        FilterBarTest::TearDown();
        TCurrencyProcessor::SetInstance(nullptr);
    }
    // Side 0 is a buy and 1 a sell. The order is changed in place after Add, so call this before
    // the totals window is opened.
    TtolvOrder *Filled(const QString &no, int side, qint64 qty, double price, const QString &currency = "HKD")
    {
        TtolvOrder *order = Add(no, "A1", "00005", 3, side);
        order->FillQty = qty;
        order->FillPrice = price;
        order->Currency = currency;
        return order;
    }
};

TEST_F(FilledShareTest, Figures)
{
    struct Case {
        const char *name;
        std::function<void(FilledShareTest &)> orders;
        QStringList figures;
    };
    // The eight figures are bought, sold, net and total quantity, then the same four as amounts.
    // Buying 1,000 at 10 costs 10,000 and selling 400 at 12 brings 4,800, so the net is -5,200 and
    // the total 14,800. Foreign amounts are multiplied by the ratio: 1,000 x 10 x 0.128 = 1,280.
    // With nothing bought the first figure is a bare "+", with nothing sold the second is empty.
    const Case cases[] = {
        {"no orders", [](FilledShareTest &) {}, {"+", "", "0", "", "0", "0", "0", "0"}},
        {"buy and sell",
         [](FilledShareTest &t) {
             t.Filled("B1", 0, 1000, 10);
             t.Filled("S1", 1, 400, 12);
         },
         {"+1,000", "-400", "600", "1,400", "-10,000", "4,800", "-5,200", "14,800"}},
        {"a foreign currency at 0.128",
         [](FilledShareTest &t) {
             TCurrencyProcessor::GetInstance()->GetCurrencys("USD")->Ratio = 0.128;
             t.Filled("B2", 0, 1000, 10, "USD");
         },
         {"+1,000", "", "1,000", "1,000", "-1,280", "0", "-1,280", "1,280"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.orders(*this);
        TOrderBookFlyTreeView &view = Book();
        view.btnSTATClick();
        TTFilledShare *share = view.FilledShare();
        ASSERT_TRUE(share);
        EXPECT_EQ(share->windowTitle(), "Total Buy & Total Sell");
        EXPECT_EQ(share->Figures(), c.figures);
        views.clear();
        // The list is emptied along with the views, or the orders of one case would count in the
        // totals of the next.
        list.clear();
    }
}

TEST_F(FilledShareTest, OneWindowPerViewRefreshedByRatioAndPrecision)
{
    Filled("B1", 0, 1000, 10, "USD");
    TOrderBookFlyTreeView &view = Book();
    view.btnSTATClick();
    // A QPointer turns null when its window is destroyed, which the last check of the test relies
    // on.
    QPointer<TTFilledShare> share = view.FilledShare();
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->isVisible());
    EXPECT_TRUE(share->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(share->testAttribute(Qt::WA_ShowWithoutActivating));
    // Closing just hides the window, so the next click on "STAT" can bring the same one back.
    share->btnCloseClick();
    EXPECT_FALSE(share->isVisible());
    view.btnSTATClick();
    EXPECT_EQ(view.FilledShare(), share.data()) << "the same window comes back";
    EXPECT_TRUE(share->isVisible());
    EXPECT_EQ(view.findChildren<TTFilledShare *>().size(), 1);

    TCurrencyData *usd = TCurrencyProcessor::GetInstance()->GetCurrencys("USD");
    usd->Ratio = 0.5;
    // The ratio is a plain field, so the event is what tells the open window. Figure 4 is the
    // amount bought: 1,000 x 10 x 0.5 = 5,000, shown negative.
    TCurrencyProcessor::GetInstance()->FireRatioUpdate(usd);
    EXPECT_EQ(share->Figures().at(4), "-5,000");
    Set("Preference", "AmountPrecision", "2");
    TRv7EventMgr::GetInstance()->FireChannelizedEvent("CID_DATAPRECISION", nullptr);
    EXPECT_EQ(share->Figures().at(4), "-5,000.00");
    // Compared with the count so far, since the window may already have been refreshed by the
    // steps above.
    const int refreshes = share->Refreshes();
    share->RefreshButton()->click();
    EXPECT_EQ(share->Refreshes(), refreshes + 1);

    // Wider columns move the buttons; the user drags a column's right edge.
    const int left = share->RefreshButton()->x();
    // The column was 100 wide, so 150 pushes the buttons 50 to the right, and the window's width
    // follows the close button.
    share->Grid()->setColWidth(0, 150);
    EXPECT_EQ(share->RefreshButton()->x(), left + 50);
    EXPECT_EQ(share->width(), share->CloseButton()->x() + 88);
    QWidget *cells = share->Grid()->viewport();
    const int edge = share->Grid()->columnViewportPosition(1) + share->Grid()->colWidth(1);
    QTest::mousePress(cells, Qt::LeftButton, {}, QPoint(edge, 5));
    // The move is built by hand to report the left button as held while no button changes, which
    // is how a drag looks to the grid.
    QMouseEvent drag(QEvent::MouseMove, QPointF(edge + 30, 5), cells->mapToGlobal(QPointF(edge + 30, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cells, &drag);
    QTest::mouseRelease(cells, Qt::LeftButton, {}, QPoint(edge + 30, 5));
    EXPECT_EQ(share->Grid()->colWidth(1), 130);
    // Both changes add up: 50 from the first column and 30 from the dragged one.
    EXPECT_EQ(share->RefreshButton()->x(), left + 80);

    views.clear();
    EXPECT_TRUE(share.isNull()) << "freed with its view";
}

} // namespace
} // namespace orderbooktest

// The "Sort" dialog: its two sizes, the move buttons, Cancel putting back
// what it opened with, OK handing the choice back; and a view's sort
// through the dialog.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/MultiSortForm.h"
#include "Source/Views/Orders/TCustomColForm.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QListWidget>

namespace orderbooktest {
namespace {

// Runs the sort dialog with a responder in place of the user: ShowCustomForm hands it the open
// form, and its return value stands for OK (true) or Cancel (false). The responder must therefore
// be set before the form is shown. The dialog tests look at sizes, lists and what OnSortCase
// delivers, while the view tests open the same dialog through ShowMultiSortForm and check the
// resulting row order. For comparison a list box is turned into strings in which a selected entry
// ends in "*", such as "D*".
QStringList Texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text() + (list->item(i)->isSelected() ? "*" : "");
    return out;
}

// Sets every item one way or the other, so entries not named lose their selection. Names that are
// not in the list are ignored.
void Select(QListWidget *list, const QStringList &texts)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(texts.contains(list->item(i)->text()));
}

// The counter tells a callback that was never raised from one that delivered false and empty
// texts.
struct Result {
    int raised = 0;
    bool value = false;
    bool ascending = false;
    QString sort;
    QString show;
};

class MultiSortFormTest : public OrderBookTest
{
protected:
    void TearDown() override
    {
        // The responder is static and often holds a test's local variables by reference, so it
        // must not outlast the test.
        TMultiSortView::SetResponder({});
        OrderBookTest::TearDown();
    }
    void Watch(TMultiSortView &form)
    {
        form.OnSortCase.Set(&result, [this](bool value, bool ascending, const QString &sort, const QString &show) {
            ++result.raised;
            result.value = value;
            result.ascending = ascending;
            result.sort = sort;
            result.show = show;
        });
    }
    Result result;
};

TEST_F(MultiSortFormTest, HeightFollowsTheSortKind)
{
    for (const bool multi : {false, true}) {
        TMultiSortView form;
        TMultiSortView::SetResponder([&](TMultiSortView &shown) {
            // The form opens at the height of its kind and changes at once when the kind is
            // switched: quick is 100 high, multiple 435. Both directions are covered by the two
            // passes.
            EXPECT_EQ(shown.height(), multi ? 435 : 100);
            shown.SetMultiSort(!multi);
            EXPECT_EQ(shown.height(), multi ? 100 : 435);
            return false;
        });
        form.ShowCustomForm(multi, true, "SYMBOL,PRICE", "");
    }
}

TEST_F(MultiSortFormTest, MoveButtons)
{
    TMultiSortView form;
    TMultiSortView::SetResponder([](TMultiSortView &) { return false; });
    // The dialog is cancelled at once, but the form keeps its lists, so the buttons can be pressed
    // on it afterwards.
    form.ShowCustomForm(true, true, "A,B,C,D", "X");
    Select(form.HeadListBox(), {"B", "D"});
    form.SortListBox()->item(0)->setSelected(true);
    // B and D go to the end of the sort list in their order. X loses its selection and only the
    // last one moved, D, ends up selected.
    form.Left2RightBtnClick();
    EXPECT_EQ(Texts(form.HeadListBox()), (QStringList{"A", "C"}));
    EXPECT_EQ(Texts(form.SortListBox()), (QStringList{"X", "B", "D*"}));
    Select(form.SortListBox(), {"X"});
    // Up on the first entry changes nothing, and neither does Down on the last one below.
    form.UpBtnClick();
    EXPECT_EQ(Texts(form.SortListBox()), (QStringList{"X*", "B", "D"}));
    Select(form.SortListBox(), {"D"});
    form.DownBtnClick();
    EXPECT_EQ(Texts(form.SortListBox()), (QStringList{"X", "B", "D*"}));
    form.UpBtnClick();
    EXPECT_EQ(Texts(form.SortListBox()), (QStringList{"X", "D*", "B"}));
    // The selected D returns to the end of the head list, not to its old place, and stays
    // selected.
    form.Right2LeftBtnClick();
    EXPECT_EQ(Texts(form.HeadListBox()), (QStringList{"A", "C", "D*"}));
    EXPECT_EQ(form.getSortList(), "X,B");
}

TEST_F(MultiSortFormTest, CancelPutsBackAndRaisesNothing)
{
    TMultiSortView form;
    Watch(form);
    // Both settings are changed before Cancel, so the checks below show that each one is put back,
    // the height included.
    TMultiSortView::SetResponder([](TMultiSortView &shown) {
        shown.SetMultiSort(true);
        shown.SetDirection(1);
        return false;
    });
    form.ShowCustomForm(false, true, "A,B", "");
    EXPECT_EQ(result.raised, 0);
    EXPECT_FALSE(form.Confirmed());
    EXPECT_FALSE(form.IsMultiSort());
    EXPECT_EQ(form.Direction(), 0);
    EXPECT_EQ(form.height(), 100);
}

TEST_F(MultiSortFormTest, OkWithQuickSort)
{
    TMultiSortView form;
    Watch(form);
    TMultiSortView::SetResponder([](TMultiSortView &shown) {
        shown.SetDirection(1);
        return true;
    });
    form.ShowCustomForm(false, true, "A,B", "C");
    EXPECT_EQ(result.raised, 1);
    EXPECT_FALSE(result.value);
    // Direction 1 is descending, so the callback reports ascending as false although the form was
    // opened with true.
    EXPECT_FALSE(result.ascending);
    // Both lists are handed over even for a quick sort: the fourth argument of ShowCustomForm
    // comes back as sort and the third as show.
    EXPECT_EQ(result.sort, "C");
    EXPECT_EQ(result.show, "A,B");
    EXPECT_TRUE(form.Confirmed());
}

class MultiSortViewTest : public MultiSortFormTest
{
protected:
    void SetUp() override
    {
        MultiSortFormTest::SetUp();
        // The list class is given a pointer to a member of this fixture, so TearDown has to reset
        // it before the store is destroyed.
        TTOLVOrderBaseList::SetInstance(&store);
    }
    void TearDown() override
    {
        MultiSortFormTest::TearDown();
        TTOLVOrderBaseList::SetInstance(nullptr);
    }
    // The order is filled in completely before it is moved into the store, which owns it from then
    // on; list just keeps what AddOrder returned.
    void Add(const QString &no, const QString &symbol, double price)
    {
        auto order = Order(no, "A1", "U1", symbol);
        order->TolvOrderNo = no;
        order->Price = price;
        order->Quantity = 100;
        order->Status = 1;
        list.append(store.AddOrder(std::move(order)));
    }
    static QString Rows(TOrderBookFlyTreeView &view)
    {
        QStringList out;
        for (const auto &child : view.GridModel()->Root()->Children)
            out << child->Text();
        return out.join(u' ');
    }
    // Declared before list so that it is destroyed after it.
    TTOLVOrderList store;
    TOrderBookBaseView::TOrderList list;
};

TEST_F(MultiSortViewTest, MultipleThenQuickSort)
{
    Add("O1", "00700", 10);
    Add("O2", "00005", 20);
    Add("O3", "00011", 10);
    TOrderBookFlyTreeView &view = View();
    view.setColumnHeader({"ORDER_NO", "SYMBOL", "PRICE"});
    view.displayAll(list);
    QString offered;
    TMultiSortView::SetResponder([&](TMultiSortView &shown) {
        offered = shown.getHeadList();
        shown.SetMultiSort(true);
        Select(shown.HeadListBox(), {"PRICE", "SYMBOL"});
        // Entries move in head order, not in the order named, so SYMBOL already stands above PRICE
        // and Up leaves it there.
        shown.Left2RightBtnClick();
        Select(shown.SortListBox(), {"SYMBOL"});
        shown.UpBtnClick();
        shown.SetDirection(1);
        return true;
    });
    view.ShowMultiSortForm();
    EXPECT_EQ(offered, "ORDER_NO,SYMBOL,PRICE");
    EXPECT_TRUE(view.IsMultiSort);
    EXPECT_EQ(view.MultiSortNameList, (QStringList{"SYMBOL", "PRICE"}));
    // Descending by symbol gives 00700, 00011, 00005, that is O1, O3, O2. No two symbols are
    // equal, so PRICE never has to decide.
    EXPECT_EQ(Rows(view), "O1 O3 O2");
    EXPECT_EQ(view.getSortedField(), (QStringList{"MultiSortCase=1", "MultiShowNameList=ORDER_NO",
                                                  "MultiSortNameList=SYMBOL,PRICE"}));
    // Header clicks do nothing while the multi-column sort is on.
    view.setNeedSort(0);
    EXPECT_EQ(Rows(view), "O1 O3 O2");

    // "Quick Sort" turns it off and leaves the rows as they are.
    TMultiSortView::SetResponder([](TMultiSortView &shown) {
        shown.SetMultiSort(false);
        return true;
    });
    view.ShowMultiSortForm();
    EXPECT_FALSE(view.IsMultiSort);
    EXPECT_EQ(Rows(view), "O1 O3 O2");
    // Column 2 is PRICE: 10, 10, 20 ascending is the order already shown, with O1 and O3 tied.
    // Column 1, SYMBOL, then really moves rows: 00005, 00011, 00700 is O2, O3, O1, which proves
    // that header clicks work again.
    view.setNeedSort(2);
    EXPECT_EQ(Rows(view), "O1 O3 O2");
    view.setNeedSort(1);
    EXPECT_EQ(Rows(view), "O2 O3 O1");
}

TEST_F(MultiSortFormTest, MultiSortScreens)
{
    // QStringLiteral needs ZORVAL_SCREENS_DIR to be a string literal. mkpath also succeeds if the
    // folder is already there.
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const bool multi : {false, true}) {
        TMultiSortView form;
        TMultiSortView::SetResponder([&](TMultiSortView &shown) {
            shown.show();
            // Lets pending events run so that the form is laid out before it is grabbed. The
            // pictures are just saved, not compared.
            testsupport::Pump(30);
            EXPECT_TRUE(shown.grab().save(dir + QStringLiteral("/multisort_%1.png").arg(multi ? "multiple" : "quick")));
            return false;
        });
        form.ShowCustomForm(multi, true, "ORDER_NO,SYMBOL,PRICE,QTY", "STATUS");
    }
}

} // namespace
} // namespace orderbooktest

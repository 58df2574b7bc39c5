// The order book window's container: its default views in both editions,
// the view set written and read back with only the shown view built,
// deleting and renaming views with the refusals, the expand switch of the
// shortcut "show all", and the cancel of the last new order.
#include "tests/Source/Views/Orders/OrderBookContainerSite.h"

#include "jyxComponent/TColorCombobox.h"
#include "tests/support/LogCapture.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>
#include <QItemSelectionModel>
#include "Source/Views/Orders/TOrderBookGridModel.h"

namespace orderbooktest {
namespace {

// Checks the container through what a user does with it: opening a window, choosing, adding,
// renaming and deleting views, saving the set and loading it again, and using the shortcuts. A
// loaded set has just its shown view built; the others stay stored descriptions until they are
// chosen. ViewNames therefore gives the whole set and getViewCount the built part. Loops that open
// several windows destroy each one, after its control if it has one, before the next is made.
TEST_F(ContainerTest, NewWindowByEdition)
{
    const struct {
        bool qtx;
        QStringList names;
        bool listsShown;
    } cases[] = {
        {false, {"Default Grid 0", "Default Tree 2"}, true},
        {true, {"Default Grid 0"}, false},
    };
    for (const auto &c : cases) {
        // Set before the window is made, since the default views follow from it: on gives the grid
        // view alone, off gives a grid and a tree.
        TRv7ApplicationProfile::GetInstance()->CustomView = c.qtx;
        TOrderBookContainer &window = Window();
        EXPECT_EQ(window.ViewNames(), c.names) << c.qtx;
        ASSERT_NE(window.CurrentView(), nullptr);
        EXPECT_EQ(window.CurrentView()->ViewName, c.names.last());
        EXPECT_EQ(window.CurrentView()->ViewType, c.qtx ? vGrid : vTree);
        EXPECT_EQ(window.PageControl1()->currentWidget(), window.CurrentView()->parentWidget());
        EXPECT_TRUE(window.CurrentView()->ViewShown);
        // Of the built views, the current one alone may count as shown.
        for (int i = 0; i < window.getViewCount(); ++i)
            EXPECT_EQ(window.getView(i)->ViewShown, window.getView(i) == window.CurrentView());
        // The window itself is not shown here, so isVisibleTo is asked: it tells whether a widget
        // would appear if the window did.
        for (QWidget *w : std::initializer_list<QWidget *>{window.ViewList(), window.Button("NewViewBtn"),
                                                           window.Button("DelViewBtn"), window.TradeHistory()})
            EXPECT_EQ(w->isVisibleTo(&window), c.listsShown) << w->objectName().toStdString();
        EXPECT_TRUE(window.OrderHistory()->isVisibleTo(&window));
        // Switching the approval history on has a visible effect only while CustomView is off.
        window.SetApprovalHist(true);
        EXPECT_EQ(window.ApprovalHistory()->isVisibleTo(&window), !c.qtx);
        control.reset();
        container.reset();
    }
}

// The view list shows a default view's whole name: the box takes the bar's
// room the hidden sort button leaves.
TEST_F(ContainerTest, TheViewListShowsWholeNames)
{
    TOrderBookContainer &window = Window();
    window.resize(900, 300);
    window.show();
    // Lets the layout settle, since the widths read below are not final before that.
    testsupport::Pump(10);
    TColorCombobox *list = window.ViewList();
    // The style tells how much room the text has inside the box. The box's full width would be too
    // generous a limit, because the frame and the arrow take part of it.
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    const QFontMetrics metrics(list->font());
    for (const QString &name : window.ViewNames())
        EXPECT_LE(metrics.horizontalAdvance(name), text.width()) << name.toStdString();
    EXPECT_GE(list->width(), 80);
}

TEST_F(ContainerTest, ViewSetBuildsOnlyWhatIsShown)
{
    // Opened without default views, so that the set alone decides what the window holds.
    TOrderBookContainer &window = Window(true, false);
    const QStringList names{"V1", "V2", "V3", "V4", "V5"};
    // The last view of the text is the one shown, so V5 is built and the other four stay stored.
    EXPECT_TRUE(window.SetFormData(ViewSet(names)));
    EXPECT_EQ(window.ViewNames(), names);
    EXPECT_EQ(window.getViewCount(), 1);
    EXPECT_EQ(window.CurrentView()->ViewName, "V5");
    for (const char *name : {"V1", "V2", "V3", "V4"})
        EXPECT_TRUE(window.IsStored(name));
    // Position 1 is V2, a tree because of its odd index in ViewSet. Choosing it builds it while V5
    // stays built, which makes two.
    Choose(1);
    EXPECT_EQ(window.getViewCount(), 2);
    EXPECT_EQ(window.CurrentView()->ViewName, "V2");
    EXPECT_EQ(window.CurrentView()->ViewType, vTree);
    EXPECT_FALSE(window.IsStored("V2"));
    // Built views first (not the shown one), then the stored ones, the
    // shown view last.
    EXPECT_EQ(Names(window.GetFormData()), (QStringList{"V5", "V1", "V3", "V4", "V2"}));
    // And the text reads back to the same set.
    EXPECT_TRUE(window.SetFormData(window.GetFormData()));
    // Loading replaces what was built: V2 comes last in the text and is the one view built again,
    // so the count falls from 2 to 1.
    EXPECT_EQ(window.ViewNames(), (QStringList{"V5", "V1", "V3", "V4", "V2"}));
    EXPECT_EQ(window.CurrentView()->ViewName, "V2");
    EXPECT_EQ(window.getViewCount(), 1);
}

TEST_F(ContainerTest, TextThatIsNotAViewSet)
{
    testsupport::LogCapture log;
    // The texts are one that holds no view set, an empty one, and a good set followed by a line
    // that cannot be read. The first two fall back on the default views, the third keeps V1. Empty
    // text counts as success, yet it is logged like the others.
    const struct {
        QString text;
        QStringList names;
        bool ok;
    } cases[] = {
        {"garbage", {"Default Grid 0", "Default Tree 2"}, false},
        {"", {"Default Grid 0", "Default Tree 2"}, true},
        {ViewSet({"V1"}) + "\nnot component text", {"V1"}, false},
    };
    for (const auto &c : cases) {
        TOrderBookContainer &window = Window(true, false);
        // One capture serves all rounds, so it is emptied to make sure that a match belongs to
        // this text.
        log.Clear();
        QString error;
        EXPECT_EQ(window.SetFormData(c.text, &error), c.ok) << c.text.toStdString();
        EXPECT_EQ(window.ViewNames(), c.names) << c.text.toStdString();
        EXPECT_NE(window.CurrentView(), nullptr);
        EXPECT_EQ(c.ok, error.isEmpty());
        EXPECT_TRUE(log.Contains("Cannot convert object from stream: ")) << c.text.toStdString();
        control.reset();
        container.reset();
    }
}

TEST_F(ContainerTest, StreamsAndFiles)
{
    TOrderBookContainer &window = Window();
    QTemporaryDir dir;
    ASSERT_TRUE(window.savetoFile(dir.filePath("set.txt")));
    // Made without default views, so the names checked below must come from the load.
    TOrderBookContainer other;
    ASSERT_TRUE(other.loadfromFile(dir.filePath("set.txt")));
    EXPECT_EQ(other.ViewNames(), (QStringList{"Default Grid 0", "Default Tree 2"}));
    QString error;
    EXPECT_FALSE(other.loadfromFile(dir.filePath("missing.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A stored view keeps the columns this build knows, in their order and
// with their widths, "ORDER_NO" always first; when none is left it shows
// that one column, not the defaults.
TEST_F(ContainerTest, StoredColumnsThisBuildDoesNotKnow)
{
    const struct {
        const char *name;
        QStringList stored, widths;
        QStringList shown;
    } cases[] = {
        {"Empty", {}, {}, {"ORDER_NO"}},
        {"OnlyUnknown", {"NO_SUCH_COLUMN", "NOR_THIS"}, {"50", "60"}, {"ORDER_NO"}},
        {"UnknownAmongKnown", {"ACCOUNT", "NO_SUCH_COLUMN", "ORDER_NO"}, {"70", "50", "90"}, {"ORDER_NO", "ACCOUNT"}},
        {"KnownWithoutTheOrderNumber", {"SYMBOL", "ACCOUNT"}, {"70", "80"}, {"ORDER_NO", "SYMBOL", "ACCOUNT"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TOrderBookContainer &window = Window(true, false);
        std::vector<std::unique_ptr<TOrderBookInfo>> infos;
        infos.push_back(Info(QStringLiteral("Stored"), false));
        infos.back()->ColNames = c.stored;
        infos.back()->ColWidth = c.widths;
        ASSERT_TRUE(window.SetFormData(TOrderBookInfo::WriteViewSet(infos)));
        TOrderBookFlyTreeView *view = window.CurrentView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getColumnHeader(), c.shown);
        const QStringList widths = view->getColWidth();
        ASSERT_EQ(widths.size(), c.shown.size());
        // Widths are matched by key and not by position. In the third row ORDER_NO is stored last
        // with 90 and shown first, so 90 must be found at place 0. An ORDER_NO that the view added
        // itself has no stored width and is not compared.
        for (qsizetype i = 0; i < c.stored.size(); ++i) {
            if (c.shown.contains(c.stored[i])) {
                EXPECT_EQ(widths[c.shown.indexOf(c.stored[i])], c.widths[i]) << c.stored[i].toStdString();
            }
        }
        // Unknown columns are dropped without bothering the user with a message.
        EXPECT_TRUE(boxes.isEmpty());
        control.reset();
        container.reset();
    }
}

TEST_F(ContainerTest, DeletingViews)
{
    TOrderBookContainer &window = Window(true, false);
    window.SetFormData(ViewSet({"Only"}));
    // With a single view the deletion is refused with a box, and the set stays as it was.
    window.DeleteView();
    EXPECT_EQ(boxes, QStringList{"You must have at least one view."});
    EXPECT_EQ(window.ViewNames(), QStringList{"Only"});

    QStringList names;
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("View %1").arg(i);
    // Position 3 has a view before it, which is shown next; position 0 has none, so the view
    // behind it takes over.
    for (const int position : {3, 0}) {
        window.SetFormData(ViewSet(names));
        // Loading builds just the last view, so each one is chosen once to give every entry a page
        // that can be compared.
        for (int i = 0; i < 12; ++i)
            Choose(i);
        QList<int> pages;
        for (int i = 0; i < 12; ++i)
            pages << window.PageOf(i);
        Choose(position);
        TOrderBookFlyTreeView *deleted = window.CurrentView();
        const QWidget *deletedPage = deleted->parentWidget();
        window.DeleteView();
        EXPECT_EQ(window.ViewNames().size(), 11);
        EXPECT_FALSE(window.ViewNames().contains(names[position]));
        EXPECT_EQ(window.getViewCount(), 11);
        // Page numbers stay with their views while the list closes up: with position 3 deleted,
        // entry 3 now has the page that entry 4 had.
        for (int i = position; i < 11; ++i)
            EXPECT_EQ(window.PageOf(i), pages[i + 1]) << i;
        for (int i = 0; i < position; ++i)
            EXPECT_EQ(window.PageOf(i), pages[i]) << i;
        const int shown = position > 0 ? position - 1 : 0;
        EXPECT_EQ(window.CurrentPosition(), shown);
        EXPECT_EQ(window.CurrentView()->ViewName, window.ViewNames()[shown]);
        // The same view looked up in the old names: View 2 after deleting position 3, View 1 after
        // deleting position 0.
        EXPECT_EQ(window.CurrentView()->ViewName, names[position > 0 ? position - 1 : 1]);
        // The page is read after its view was deleted, so this check relies on DeleteView hiding
        // the page and not destroying it at once.
        EXPECT_FALSE(deletedPage->isVisible());
        EXPECT_EQ(window.PageControl1()->currentWidget(), window.CurrentView()->parentWidget());
    }
}

TEST_F(ContainerTest, RenamingViews)
{
    const QString forty(40, u'n');
    // Forty characters is the limit: 40 pass and 41 are refused, as is an empty name. V1 and V2
    // are names already taken by other views of the set.
    const struct {
        QString name;
        QString box;
        bool renamed;
    } cases[] = {
        {forty, {}, true},
        {forty + u'n', "The name should be within 40 characters.", false},
        {{}, "Please enter a valid name", false},
        {"V1", "View with the same name has already existed.\nPlease choose a different name.", false},
        {"V2", "View with the same name has already existed.\nPlease choose a different name.", false},
    };
    for (const auto &c : cases) {
        TOrderBookContainer &window = Window(true, false);
        window.SetFormData(ViewSet({"V1", "V2", "V3"}));
        // V1 exists here as a stored description without a built view, so the search for a taken
        // name has to cover the stored views too.
        ASSERT_TRUE(window.IsStored("V1"));
        boxes.clear();
        int opened = 0;
        TChgNameFrm::SetResponder([&](TChgNameFrm &form) {
            EXPECT_EQ(form.OldName(), "V3");
            EXPECT_TRUE(form.NewNameEDT()->text().isEmpty());
            // After a taken name the dialog comes up again. Cancelling the second time ends it;
            // giving the same name once more would bring it up over and over.
            if (opened++ > 0) {
                form.CancelBtnClick();
                return;
            }
            form.NewNameEDT()->setText(c.name);
            form.OKBtnClick();
        });
        window.ChangeViewName();
        EXPECT_EQ(boxes, c.box.isEmpty() ? QStringList() : QStringList{c.box}) << c.name.toStdString();
        EXPECT_EQ(window.ViewNames().last(), c.renamed ? c.name : QStringLiteral("V3"));
        EXPECT_EQ(window.CurrentView()->ViewName, c.renamed ? c.name : QStringLiteral("V3"));
        // A taken name opens the dialog again.
        EXPECT_EQ(opened, c.box.startsWith("View with") ? 2 : 1);
        // The new name must reach the saved text as well, where the shown view is written last.
        if (c.renamed) {
            EXPECT_EQ(Names(window.GetFormData()).last(), c.name);
        }
        control.reset();
        container.reset();
    }
}

TEST_F(ContainerTest, NewViewDialog)
{
    TOrderBookContainer &window = Window();
    for (const char *kind : {"Grid View", "Tree View"}) {
        // Holds kind by reference, which works because the button is pressed within the same round
        // and the responder is replaced before the next press.
        TNewViewSelFrm::SetResponder([&](TNewViewSelFrm &form) {
            EXPECT_EQ(form.returnSelectedIndex(), 0);
            form.ListBox1()->setCurrentItem(form.ListBox1()->findItems(kind, Qt::MatchExactly).value(0));
            form.OKBtnClick();
        });
        window.NewViewBtnClick();
    }
    TNewViewSelFrm::SetResponder([](TNewViewSelFrm &form) { form.CancelBtnClick(); });
    window.NewViewBtnClick();
    // The third dialog was cancelled, so there are four views and not five, and the last one added
    // is still the one shown.
    EXPECT_EQ(window.ViewNames(), (QStringList{"Default Grid 0", "Default Tree 2", "Default Grid 1", "Default Tree 4"}));
    EXPECT_EQ(window.CurrentView()->ViewName, "Default Tree 4");
    EXPECT_TRUE(window.GridViewMade());
}

// Each call flips the state and raises one request, so after two calls the state is back where it
// began and the count is 2.
TEST_F(ContainerTest, ShowAllFlipsTheExpandState)
{
    TOrderBookContainer &window = Window();
    int requests = 0;
    window.OnExpandRequest.Set(this, [&](TOrderBookContainer *) { ++requests; });
    EXPECT_FALSE(window.Expanded());
    window.FilterAll();
    EXPECT_TRUE(window.Expanded());
    window.FilterAll();
    EXPECT_FALSE(window.Expanded());
    EXPECT_EQ(requests, 2);
    // The listener writes to a local counter, and the window lives on until TearDown, so it is
    // taken off before the counter goes.
    window.OnExpandRequest.Clear(this);
}

TEST_F(ContainerTest, CancelLastNewOrder)
{
    testsupport::LogCapture log;
    // A flags3 of 1 or 2 leads to code 82 and 0 leads to code 7. A negative value is this table's
    // mark for a round without an order, where no action may be reported.
    const struct {
        qint32 flags3; // none when negative
        int code;
    } cases[] = {{1, 82}, {2, 82}, {0, 7}, {-1, -1}};
    for (const auto &c : cases) {
        // Opened without a control; the test hands over the last new order itself.
        TOrderBookContainer &window = Window(false);
        log.Clear();
        QList<QPair<QString, int>> taken;
        window.OnActionTaken.Set(this, [&](QObject *, const QString &no, int code) { taken.append({no, code}); });
        if (c.flags3 >= 0) {
            TtolvOrder *order = Add("N" + QString::number(c.flags3), "A1", "alice");
            order->OrderFlags3 = c.flags3;
            window.HandleUpdateLastNewOrder(order);
        }
        window.CancelLastNewOrder();
        // The shortcut is logged in every round, also when there turns out to be no order to
        // cancel.
        EXPECT_EQ(log.Count("INFO|Shortcut keyCancelLastNewOrder executed!"), 1);
        if (c.code < 0) {
            EXPECT_TRUE(taken.isEmpty());
            EXPECT_EQ(log.Count("There is no last new order!"), 1);
        } else {
            ASSERT_EQ(taken.size(), 1);
            EXPECT_EQ(taken[0].second, c.code);
            EXPECT_EQ(taken[0].first, "N" + QString::number(c.flags3));
        }
        // Destroyed within the round, because the listener holds a reference to this round's list
        // of actions.
        container.reset();
    }
}

TEST_F(ContainerTest, ColumnChoiceRunsInMemory)
{
    TOrderBookContainer &window = Window();
    QTemporaryDir dir;
    const QString was = QDir::currentPath();
    // The current directory becomes an empty temporary one, so that a file written under a
    // relative path would show up in the check at the end.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    TCustomColumnFormInfo info;
    info.CustomColumnList = "ORDER_NO,ACCOUNT";
    window.CurrentView()->setColumnHeader({"ORDER_NO", "ACCOUNT", "SYMBOL"});
    window.HandleCustomOrderBookCol(&info);
    // The round trip waits for the chooser to close.
    EXPECT_EQ(window.getViewCount(), 2);
    // Runs the event loop so that the postponed round trip takes place before its result is
    // checked.
    testsupport::Pump(10);
    // The view ends with the three columns set on it, not with the shorter list in info: what it
    // showed was written out and read back unchanged.
    EXPECT_EQ(window.CurrentView()->getColumnHeader(), (QStringList{"ORDER_NO", "ACCOUNT", "SYMBOL"}));
    EXPECT_EQ(window.ViewNames(), (QStringList{"Default Grid 0", "Default Tree 2"}));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // Put back before dir goes out of scope and removes the folder.
    QDir::setCurrent(was);
}

TEST_F(ContainerTest, HistoriesSelectInTheShownView)
{
    store.Reloaded = true;
    Add("O1", "A1", "alice");
    // T1 names E1 and E1 names O1, which ties the trade to its order.
    AddExch("E1", "O1");
    AddTrade("T1", "E1");
    TOrderBookContainer &window = Window();
    window.show();
    TOrderBookFlyTreeView *view = window.CurrentView();
    ASSERT_NE(view->FindOrderNode("O1"), nullptr);
    window.SelectTrade("T1");
    EXPECT_EQ(view->SelectedRows(), QList<TOrderBookNode *>{view->FindTradeNode("T1")});
    window.SelectOrder("O1");
    // A new selection replaces the old one: the trade's row selected above must no longer be in
    // the list.
    EXPECT_EQ(view->SelectedRows(), QList<TOrderBookNode *>{view->FindOrderNode("O1")});
    EXPECT_TRUE(window.processAutoFocusNewOrder(store.getOrderByOrderNum("O1")));
    // A null order is accepted and answered with false.
    EXPECT_FALSE(window.processAutoFocusNewOrder(nullptr));
}

// At 1600, 1500 and 1400 the approval history gets the window's width less 784. At 1300 that rule
// would give 516, but the width is 301. The sizes go down and up again, so a width must not depend
// on the one before.
TEST_F(ContainerTest, ApprovalHistoryWidth)
{
    TOrderBookContainer &window = Window();
    window.SetApprovalHist(true);
    // Wider than the views' least width, so that the frame takes each.
    const struct {
        int width;
        int approval;
    } cases[] = {{1600, 816}, {1300, 301}, {1500, 716}, {1400, 616}};
    for (const auto &c : cases) {
        window.resize(c.width, 400);
        window.show();
        testsupport::Pump(5);
        EXPECT_EQ(window.ApprovalHistory()->width(), c.approval) << c.width;
    }
}

} // namespace
} // namespace orderbooktest

// The filter bar of an order book view over a real order store: status
// boxes and their labels, the field condition with its editors, filters
// laid over the user's own and the way back, the multi filter label, and
// the user a multi-instance login publishes for the filtered view.
#include "tests/Source/Views/Orders/FilterBarSite.h"

#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Orders/TOrgFilterObj.h"

#include <QtTest/QTest>

namespace orderbooktest {
namespace {

// O4 is the one cancelled order, so it alone goes and comes back with the box. The count rises by
// one for each click on the label, which shows that toggling the box through its label does not
// apply the filter twice.
TEST_F(FilterBarTest, CancLabelTogglesItsBoxAndAppliesOnce)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    view.show();
    ASSERT_EQ(Rows(view), "O1 O2 O3 O4");
    ASSERT_TRUE(view.FilterBoxesReady);
    auto *box = Find<QCheckBox>(view, "CancBox");
    QTest::mouseClick(Find<QLabel>(view, "lbCanc"), Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(view.FilterApplications, 1);
    EXPECT_FALSE(view.Filter()->FilterTypes().contains(ftCancel));
    EXPECT_EQ(Rows(view), "O1 O2 O3");
    QTest::mouseClick(Find<QLabel>(view, "lbCanc"), Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(view.FilterApplications, 2);
    EXPECT_EQ(Rows(view), "O1 O2 O3 O4");
}

TEST_F(FilterBarTest, NothingAppliesBeforeTheViewIsSetUp)
{
    Four();
    // View without displayAll leaves the view not yet initialised. Both the box change and the
    // filterreje preset must then leave the filter and the count alone.
    TOrderBookFlyTreeView &view = View();
    ASSERT_FALSE(view.IsInitialised());
    Find<QCheckBox>(view, "CancBox")->setChecked(false);
    view.filterreje();
    EXPECT_EQ(view.FilterApplications, 0);
    EXPECT_TRUE(view.Filter()->FilterTypes().contains(ftCancel));
    // Setting up reads the bar from the filter, and from then on a box acts.
    view.initializeOrderBook();
    EXPECT_TRUE(view.FilterBoxesReady);
    Find<QCheckBox>(view, "RejeBox")->setChecked(false);
    // A count of one means that the set-up itself was not counted as an application, only the box
    // change after it.
    EXPECT_EQ(view.FilterApplications, 1);
}

// The typed text is trimmed and a number is padded with zeros to five digits: "5" becomes 00005
// and " 11 " becomes 00011. Text that is not a number stays as typed, so "AB" is kept and matches
// no order. One view serves all the cases, so each filter also has to replace the one before.
TEST_F(FilterBarTest, SymbolValuesAreWrittenAsTheExchangeDoes)
{
    struct Case {
        const char *typed;
        const char *filtered;
        const char *rows;
    };
    const Case cases[] = {
        {"5", "00005", "O1 O3"},
        {" 11 ", "00011", "O2"},
        {"12345", "12345", "O4"},
        {"AB", "AB", ""},
    };
    Four();
    TOrderBookFlyTreeView &view = Book();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Field(view, "RSymbol");
        Find<QLineEdit>(view, "FilterFieldValue")->setText(c.typed);
        view.GoFilterBtnClick();
        EXPECT_EQ(view.Filter()->FilterField(), "RSymbol");
        EXPECT_EQ(view.Filter()->FilterValue(), c.filtered);
        EXPECT_EQ(Rows(view), c.rows);
    }
}

TEST_F(FilterBarTest, IModeHasNoAccountFieldAndClientsAlwaysPass)
{
    // The mode must be set before Book, since the field list is checked on the view as it opens.
    // It is put back to cmAEMode at the end because the source is set through a free function and
    // not held by the fixture.
    SetRv7ConnectionModeSource([] { return int(cmIMode); });
    Four();
    TOrderBookFlyTreeView &view = Book();
    EXPECT_FALSE(view.FilterKeyList.contains("RAccount"));
    EXPECT_EQ(Find<QComboBox>(view, "FilterFieldName")->findText("A/C"), -1);
    const int before = view.FilterApplications;
    view.FilterByAcct("A1");
    EXPECT_EQ(view.FilterApplications, before) << "no account field: nothing happens";
    EXPECT_EQ(Rows(view), "O1 O2 O3 O4");
    Find<QCheckBox>(view, "cbClient")->setChecked(false);
    // Unchecking cbClient has no effect on the types in this mode: ftClient is still in the set.
    EXPECT_TRUE(view.getfiltertypes().contains(ftClient));
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
}

TEST_F(FilterBarTest, FilterByAcctInAEMode)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    view.FilterByAcct("A1");
    EXPECT_EQ(Rows(view), "O1 O2");
    EXPECT_EQ(view.LastAccountFilter, "A1");
}

TEST_F(FilterBarTest, MultiInstanceLoginOffersOnlyEquality)
{
    // The entitlement is given before the view is built and cuts the comparisons to one for each
    // field tried here: "=" at first and ">=" for the execution time.
    Entitle("MULTIINSTANE");
    TOrderBookFlyTreeView &view = Book();
    auto *state = Find<QComboBox>(view, "FilterFieldState");
    EXPECT_EQ(view.FilterStateList, QStringList{"="});
    EXPECT_EQ(state->count(), 1);
    EXPECT_EQ(state->itemText(0), "=");
    Field(view, "REXE_Time");
    EXPECT_EQ(state->count(), 1);
    EXPECT_EQ(state->itemText(0), ">=");
    // isVisibleTo asks whether the control would show if the view did, so the check works although
    // the view is never shown.
    EXPECT_TRUE(Find<QDateTimeEdit>(view, "dtExeTime")->isVisibleTo(&view));
    EXPECT_FALSE(Find<QLineEdit>(view, "FilterFieldValue")->isVisibleTo(&view));
}

// With 10:00:00 as the limit, "<" keeps O1 from 09:30 and also O3, which has no execution time,
// while ">=" keeps only O2 from 11:00. The second comparison reads "<" in the box but is held in
// the filter as "<>", the same state the other fields use for their second choice.
TEST_F(FilterBarTest, ExeTimeBeforeKeepsOrdersNotYetExecuted)
{
    Add("O1", "A1", "00005")->ExeTime = "09:30:00";
    Add("O2", "A1", "00005")->ExeTime = "11:00:00";
    Add("O3", "A1", "00005");
    TOrderBookFlyTreeView &view = Book();
    Field(view, "REXE_Time");
    auto *state = Find<QComboBox>(view, "FilterFieldState");
    EXPECT_EQ(state->itemText(0), ">=");
    EXPECT_EQ(state->itemText(1), "<");
    Find<QDateTimeEdit>(view, "dtExeTime")->setTime(QTime(10, 0, 0));
    state->setCurrentIndex(1);
    view.GoFilterBtnClick();
    EXPECT_EQ(view.Filter()->FilterValue(), "10:00:00");
    EXPECT_EQ(view.Filter()->FilterState(), "<>");
    EXPECT_EQ(Rows(view), "O1 O3");
    state->setCurrentIndex(0);
    view.GoFilterBtnClick();
    EXPECT_EQ(Rows(view), "O2");
}

TEST_F(FilterBarTest, AutoAccountFilterOverTheUsersSymbolAndBack)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    // The user's own: every symbol but 00005, made the user's by Enter.
    Field(view, "RSymbol");
    Find<QLineEdit>(view, "FilterFieldValue")->setText("5");
    // Index 1 is "<>", so the typed 5 hides O1 and O3. Return both applies the filter and stores
    // it as the user's own, which is what the recovery further down relies on.
    Find<QComboBox>(view, "FilterFieldState")->setCurrentIndex(1);
    view.FilterFieldValueKeyDown(Qt::Key_Return);
    ASSERT_EQ(Rows(view), "O2 O4");
    ASSERT_TRUE(view.SavedUserFilterObj());
    EXPECT_EQ(view.SavedUserFilterObj()->FilterKey, "RSymbol");

    // The account filter takes the place of the symbol filter and is not joined to it: O1 shows
    // again although its symbol is 00005. The comparison also goes back to "=".
    view.handleAutoFilterOrder({"RAccount=A1"}, 0);
    EXPECT_EQ(Rows(view), "O1 O2");
    EXPECT_EQ(view.Filter()->FilterState(), "=");

    // Recovery has to restore field, value and comparison together. With "=" left over from the
    // account filter, the rows would be O1 and O3 instead of O2 and O4.
    view.handleRecoverOrgFilter();
    EXPECT_EQ(view.Filter()->FilterField(), "RSymbol");
    EXPECT_EQ(view.Filter()->FilterValue(), "00005");
    EXPECT_EQ(view.Filter()->FilterState(), "<>");
    EXPECT_EQ(Rows(view), "O2 O4");
}

TEST_F(FilterBarTest, SymbolAndAccountMakeAMultiFilterWithItsLabel)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    // Mode 3 takes both lines, and an order must meet both: O1 is the only one with symbol 00005
    // and account A1. The label takes the place of the field controls while the multi filter is
    // on.
    view.handleAutoFilterOrder({"RSymbol=00005", "RAccount=A1"}, 3);
    EXPECT_TRUE(view.Filter()->IsMultiFilter());
    auto *label = Find<QLabel>(view, "lbFilterText");
    EXPECT_TRUE(label->isVisibleTo(&view));
    EXPECT_EQ(label->text(), "[=]00005,A1") << "in the order the lines came";
    EXPECT_FALSE(Find<QComboBox>(view, "FilterFieldName")->isVisibleTo(&view));
    EXPECT_FALSE(Find<QPushButton>(view, "GoFilterBtn")->isVisibleTo(&view));
    EXPECT_EQ(Rows(view), "O1");
    // Only the account (mode 1) over the saved field filter: one condition.
    view.handleAutoFilterOrder({"RSymbol=00005", "RAccount=A2"}, 1);
    EXPECT_FALSE(view.Filter()->IsMultiFilter());
    EXPECT_FALSE(label->isVisibleTo(&view));
    EXPECT_EQ(Rows(view), "O3");
    view.ClearMultiFilters();
    EXPECT_TRUE(Find<QComboBox>(view, "FilterFieldName")->isVisibleTo(&view));
}

TEST_F(FilterBarTest, AnOutsideFilterLeavesTheFocusWhereTheUserTypes)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    QWidget window;
    QLineEdit entry(&window);
    view.setParent(&window);
    view.show();
    window.show();
    window.activateWindow();
    entry.setFocus();
    // Window activation and focus arrive through the event loop, so the test waits up to two
    // seconds for them before it checks that the filters leave the focus alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry.hasFocus(); }, 2000));
    view.handleShowAcctOrder("A2");
    EXPECT_EQ(Rows(view), "O3");
    EXPECT_TRUE(entry.hasFocus());
    view.handleShowSymbolOrder("00011");
    EXPECT_EQ(Rows(view), "O2");
    EXPECT_TRUE(entry.hasFocus());
    // The view is taken out of the window before the window goes out of scope, because a QWidget
    // deletes its children and the fixture still holds this view.
    view.setParent(nullptr);
}

// The second call carries the same text and comparison and is dropped, so the count rises by one
// and not two. A new symbol in the text counts as a change and applies again.
TEST_F(FilterBarTest, TheSameMultiFilterTextAppliesOnce)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    const int before = view.FilterApplications;
    view.ShowAutoFilterOrder("RSymbol=00005", "=");
    view.ShowAutoFilterOrder("RSymbol=00005", "=");
    EXPECT_EQ(view.FilterApplications, before + 1);
    EXPECT_EQ(Rows(view), "O1 O3");
    view.ShowAutoFilterOrder("RSymbol=00011", "=");
    EXPECT_EQ(view.FilterApplications, before + 2);
    EXPECT_EQ(Rows(view), "O2");
}

TEST_F(FilterBarTest, FilterTextFromOutside)
{
    struct Case {
        const char *key;
        const char *value;
        int selected; // index in the field list, -1: none
    };
    const Case cases[] = {
        {"RBogus", "1", -1},
        {"RSymbol", "00011", 0},
        {"RAccount", "A2", 1},
    };
    Four();
    TOrderBookFlyTreeView &view = Book();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        TFilterControl text;
        // The filter is built in a separate TFilterControl and handed over as text, so the view
        // has to read back the types as well as the field. Only pending orders are among the
        // statuses, hence PendBox on and CompBox off in each case.
        text.select(TFilterTypes(ftPend) | ftMember | ftClient, c.key, c.value, "=");
        view.setCustomFilter(text.toString());
        // An unknown key must clear the field choice and not leave an older one standing; the
        // known keys give their row in the field list.
        EXPECT_EQ(Find<QComboBox>(view, "FilterFieldName")->currentIndex(), c.selected);
        EXPECT_FALSE(Find<QCheckBox>(view, "CompBox")->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(view, "PendBox")->isChecked());
    }
    EXPECT_EQ(Find<TAccountEdit>(view, "FilterAcctEdit")->text(), "A2");
    EXPECT_EQ(view.Filter()->FilterField(), "RAccount");
    EXPECT_EQ(view.Filter()->FilterValue(), "A2");
}

// The orders have status 1 or 4, so the preset for completed orders shows none. The queue preset
// then drops only the cancelled O4 and unchecks its box.
TEST_F(FilterBarTest, PresetsSetTheBoxes)
{
    Four();
    TOrderBookFlyTreeView &view = Book();
    view.filtercomp();
    EXPECT_EQ(Rows(view), "");
    view.filterall();
    EXPECT_EQ(Rows(view), "O1 O2 O3 O4");
    view.filterqueu();
    EXPECT_EQ(Rows(view), "O1 O2 O3");
    EXPECT_FALSE(Find<QCheckBox>(view, "CancBox")->isChecked());
}

TEST_F(FilterBarTest, MultiInstanceLoginPublishesTheFilteredUser)
{
    struct Case {
        const char *account;
        const char *published; // the user in list 4008 afterwards
        const char *gone;      // the user no longer there
    };
    // The rows build on one another in a single view. U1 is published first, then U2 replaces it;
    // ZZ is not accessible, so U2 stays; and account A9 leads to its user bob, which removes U2.
    const Case cases[] = {
        {"U1(T)", "U1", ""},
        {"U2(H)", "U2", "U1"},
        // Not accessible: nothing changes.
        {"ZZ(T)", "U2", "ZZ"},
        // A known account stands for its user.
        {"A9", "bob", "U2"},
    };
    TUserProfile::GetInstance()->AddAccessableUser("U1");
    TUserProfile::GetInstance()->AddAccessableUser("U2");
    AddAccount("A9", "NINE");
    session.InstanceList = "I1";
    Four();
    TOrderBookFlyTreeView &view = Book();
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        Field(view, "RAccount");
        Find<TAccountEdit>(view, "FilterAcctEdit")->setText(c.account);
        view.GoFilterBtnClick();
        EXPECT_EQ(view.SharedFilterUser, c.published);
        EXPECT_TRUE(selection->IsInDataList(4008, c.published));
        // An empty string in gone means there is no user to look for, as in the first row, where
        // nothing was published before.
        if (*c.gone) {
            EXPECT_FALSE(selection->IsInDataList(4008, c.gone));
        }
    }
    // Closing the view must withdraw what it published, so bob has to leave list 4008 once the
    // views are destroyed.
    views.clear();
    EXPECT_FALSE(selection->IsInDataList(4008, "bob")) << "the closed view gives its user back";
    session.InstanceList.clear();
}

TEST_F(FilterBarTest, FieldChangeShowsTheFieldsEditor)
{
    struct Case {
        const char *key;
        const char *shown;
        QStringList comparisons;
    };
    const Case cases[] = {
        {"RSymbol", "FilterFieldValue", {"=", "<>"}},
        {"RAccount", "FilterAcctEdit", {"=", "<>"}},
        {"RUser", "FilterUserEdit", {"=", "<>"}},
        {"REXE_Time", "dtExeTime", {">=", "<"}},
        {"ROrder_No", "FilterFieldValue", {"=", "<>"}},
    };
    TOrderBookFlyTreeView &view = Book();
    // The second comparison is chosen before the loop and must stay chosen by position while the
    // texts change: "<>" becomes "<" for the execution time and then "<>" again.
    Find<QComboBox>(view, "FilterFieldState")->setCurrentIndex(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        Field(view, c.key);
        // The editors are of different classes, so they are looked up as plain QWidget. Just one
        // of the four may be visible for each field.
        for (const char *editor : {"FilterFieldValue", "FilterAcctEdit", "FilterUserEdit", "dtExeTime"})
            EXPECT_EQ(Find<QWidget>(view, editor)->isVisibleTo(&view), QLatin1String(editor) == QLatin1String(c.shown))
                << editor;
        auto *state = Find<QComboBox>(view, "FilterFieldState");
        QStringList items;
        for (int i = 0; i < state->count(); ++i)
            items << state->itemText(i);
        EXPECT_EQ(items, c.comparisons);
        EXPECT_EQ(state->currentIndex(), 1) << "the comparison is kept";
    }
}

TEST_F(FilterBarTest, CapsLockSettingTypesSymbolsInUpperCase)
{
    // The setting is made before the view is built. Upper case then depends on the chosen field:
    // it is on for the symbol and off again for the remark, although both are typed into the same
    // line edit.
    App("capslock_amsprice", "Y");
    TOrderBookFlyTreeView &view = Book();
    auto *value = Find<QLineEdit>(view, "FilterFieldValue");
    Field(view, "RSymbol");
    EXPECT_TRUE(view.FilterValueUpperCase);
    // The text goes in as key events, as it would from a user, because the test is about what
    // happens to letters while they are typed.
    QTest::keyClicks(value, "hsi");
    EXPECT_EQ(value->text(), "HSI");
    Field(view, "RRemark");
    EXPECT_FALSE(view.FilterValueUpperCase);
    value->clear();
    QTest::keyClicks(value, "late");
    EXPECT_EQ(value->text(), "late");
}

TEST_F(FilterBarTest, LeavingTheAccountEditWithANewAccountFilters)
{
    Four();
    AddAccount("A1", "ONE");
    TOrderBookFlyTreeView &view = Book();
    Field(view, "RAccount");
    auto *edit = Find<TAccountEdit>(view, "FilterAcctEdit");
    edit->setText("A1");
    // The exit handler is called directly, so no focus change is needed. The first call filters
    // and saves A1 as the user's own filter; the second finds the account unchanged and must not
    // raise the count.
    edit->OnExit(edit);
    EXPECT_EQ(Rows(view), "O1 O2");
    EXPECT_EQ(view.SavedUserFilterObj()->FilterValue, "A1") << "it is the user's own filter";
    const int applied = view.FilterApplications;
    edit->OnExit(edit);
    EXPECT_EQ(view.FilterApplications, applied) << "the same account again does nothing";
}

TEST_F(FilterBarTest, TheBarShowsAndHides)
{
    TOrderBookFlyTreeView &view = Book();
    view.HandleShowHideBtn(false);
    EXPECT_FALSE(Find<QWidget>(view, "Panel1")->isVisibleTo(&view));
    view.HandleShowHideBtn(true);
    EXPECT_TRUE(Find<QWidget>(view, "Panel1")->isVisibleTo(&view));
    const int count = Find<QComboBox>(view, "FilterFieldName")->count();
    // The date field is added at the end of the key list and as one more row in the combo box. The
    // two must grow together, because a field is chosen by its position in the key list.
    view.SetDateFilter(true);
    EXPECT_EQ(view.FilterKeyList.last(), "Date");
    EXPECT_EQ(Find<QComboBox>(view, "FilterFieldName")->count(), count + 1);
    view.SetApprFilter(true);
    EXPECT_TRUE(view.Filter()->ApprFilter());
}

} // namespace
} // namespace orderbooktest

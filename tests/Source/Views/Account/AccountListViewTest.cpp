// The paged account list: the user selector, paging, sorting, searching,
// choosing, accounts arriving while it is open, its registration, and the
// list filled from the simulated trading server's account groups.
#include "tests/Source/Views/Account/AccountListSite.h"

#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/CodePage.h"
#include "platform/MessageSeam.h"
#include "tests/Source/WorkModes/support/AccountSite.h"
#include "tests/support/EventLoop.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <vector>

using accountlisttest::ListSite;

namespace {

QString Id(int i)
{
    return QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
}

void AddMany(ListSite &site, int n, const QString &user = "bob")
{
    for (int i = 1; i <= n; ++i)
        site.Add(Id(i), user);
}

} // namespace

TEST(AccountListView, TheSelectorOffersShowAllTheLoginAndTheOtherUsers)
{
    struct Case {
        const char *showAll;
        QStringList users;
        int index;
        bool visible;
    };
    const Case cases[] = {
        {"YES", {"carol", "bob"}, 0, true},
        {"y", {"bob"}, 0, true},
        {"N", {"carol", "bob"}, 1, true},
        {"", {"carol", "bob"}, 1, true},
        // One accessible user (the login alone): no selector.
        {"Y", {}, 0, false},
    };
    for (const Case &c : cases) {
        ListSite site(c.showAll, c.users);
        TRv7AccountListViewFrm &frame = site.Open();
        QStringList entries;
        for (int i = 0; i < frame.UserSelector()->count(); ++i)
            entries << frame.UserSelector()->itemText(i);
        QStringList expected{"<Show All>", "alice"};
        QStringList others = c.users;
        others.sort();
        expected << others;
        EXPECT_EQ(entries, expected) << c.showAll;
        EXPECT_EQ(frame.UserSelector()->currentIndex(), c.index) << c.showAll;
        EXPECT_EQ(frame.UserSelector()->isVisibleTo(&frame), c.visible) << c.showAll;
        EXPECT_EQ(frame.UserLabel()->isVisibleTo(&frame), c.visible) << c.showAll;
    }
}

TEST(AccountListView, PagesOfTwentyWithTheirButtonsAndThePageBox)
{
    ListSite site;
    AddMany(site, 41);
    site.Add("S1", "bob", 3); // a special account: not among the normal ones
    TRv7AccountListViewFrm &frame = site.Open();
    // The page box is the form's own edit, found by its name.
    auto *pageBox = frame.findChild<QLineEdit *>(QStringLiteral("eCurrentPage"));
    ASSERT_NE(pageBox, nullptr);
    EXPECT_EQ(frame.PageCount, 3);
    EXPECT_EQ(frame.TotalPageLabel()->text(), "/3");
    EXPECT_EQ(pageBox->text(), "1");
    EXPECT_EQ(site.Page().size(), 20);
    EXPECT_EQ(site.Page().first(), "A001");
    EXPECT_EQ(frame.StatusPanel()->text(), "Account Selected: A001");
    EXPECT_EQ(frame.SelectedIdLabel()->text(), "A001");
    EXPECT_EQ(frame.SelectedNameLabel()->text(), "NAME A001");

    frame.btnEndClick();
    EXPECT_EQ(frame.CurrentPage, 3);
    EXPECT_EQ(site.Page(), QStringList{"A041"});
    EXPECT_EQ(frame.Grid()->model()->rowCount(), 1);
    frame.btnNextClick(); // already on the last page
    EXPECT_EQ(frame.CurrentPage, 3);
    frame.btnPrevClick();
    EXPECT_EQ(site.Page().first(), "A021");
    frame.BtnFirstClick();
    EXPECT_EQ(frame.CurrentPage, 1);
    frame.btnPrevClick();
    EXPECT_EQ(frame.CurrentPage, 1);

    // The page box takes digits only; Go moves to a page that exists.
    QTest::keyClicks(pageBox, "x-");
    EXPECT_EQ(pageBox->text(), "1");
    struct Go {
        const char *typed;
        int page;
        const char *box;
    };
    const Go goes[] = {{"0", 1, "1"}, {"4", 1, "1"}, {"2", 2, "2"}, {"", 2, "2"}, {"3", 3, "3"}};
    for (const Go &g : goes) {
        pageBox->setText(g.typed);
        frame.GoButton()->click();
        EXPECT_EQ(frame.CurrentPage, g.page) << g.typed;
        EXPECT_EQ(pageBox->text(), g.box) << g.typed;
    }
    // Enter in the page box goes too.
    pageBox->setText("1");
    QTest::keyClick(pageBox, Qt::Key_Return);
    EXPECT_EQ(frame.CurrentPage, 1);

    // With every account shown, the special one counts as well.
    frame.SetIsShowAllAccount(true);
    EXPECT_EQ(frame.TotalPageLabel()->text(), "/3");
    frame.btnEndClick();
    EXPECT_EQ(site.Page(), (QStringList{"A041", "S1"}));
}

TEST(AccountListView, NoAccountsShowsNoPageAndNoSelection)
{
    ListSite site;
    TRv7AccountListViewFrm &frame = site.Open();
    auto *pageBox = frame.findChild<QLineEdit *>(QStringLiteral("eCurrentPage"));
    ASSERT_NE(pageBox, nullptr);
    EXPECT_EQ(pageBox->text(), "0");
    EXPECT_EQ(frame.TotalPageLabel()->text(), "/0");
    EXPECT_EQ(frame.StatusPanel()->text(), "Account Selected: None");
    EXPECT_TRUE(frame.SelectedAccountId.isEmpty());
    EXPECT_EQ(frame.Grid()->model()->rowCount(), 1);
    frame.btnNextClick();
    frame.btnEndClick();
    frame.GoButton()->click();
    EXPECT_EQ(pageBox->text(), "0");
}

TEST(AccountListView, HeaderClicksSortEachSelectorEntryOnItsOwn)
{
    ListSite site;
    site.Add("B2", "bob", 0, "ZETA");
    site.Add("C1", "carol", 0, "ALPHA");
    site.Add("B1", "bob", 0, "MID");
    TRv7AccountListViewFrm &frame = site.Open();
    QHeaderView *header = frame.Grid()->horizontalHeader();
    EXPECT_EQ(site.Page(), (QStringList{"B2", "C1", "B1"}));
    EXPECT_FALSE(header->isSortIndicatorShown());

    // Columns: account id, name, type, member, member name.
    struct Click {
        int column;
        std::uint8_t field;
        bool descending;
        QStringList page;
    };
    const Click clicks[] = {
        {0, afAcctId, true, {"C1", "B2", "B1"}},  // a new field keeps the direction (descending at start)
        {0, afAcctId, false, {"B1", "B2", "C1"}}, // the same header again flips it
        {1, afDisplayAcctName, false, {"C1", "B1", "B2"}},
        {1, afDisplayAcctName, true, {"B2", "B1", "C1"}},
    };
    for (const Click &c : clicks) {
        frame.HeaderClick(c.column);
        EXPECT_EQ(frame.SortField, c.field) << c.column;
        EXPECT_EQ(frame.SortDescending, c.descending) << c.column;
        EXPECT_EQ(site.Page(), c.page) << c.column;
        EXPECT_TRUE(header->isSortIndicatorShown());
        EXPECT_EQ(header->sortIndicatorSection(), c.column);
        EXPECT_EQ(header->sortIndicatorOrder(), c.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    // bob's entry has no sort of its own yet; "<Show All>" keeps its own.
    frame.UserSelector()->setCurrentText("bob");
    EXPECT_EQ(frame.SortField, 0);
    EXPECT_EQ(site.Page(), (QStringList{"B2", "B1"}));
    frame.HeaderClick(0);
    EXPECT_EQ(site.Page(), (QStringList{"B2", "B1"}));
    frame.HeaderClick(0);
    EXPECT_EQ(site.Page(), (QStringList{"B1", "B2"}));
    frame.UserSelector()->setCurrentIndex(0);
    EXPECT_EQ(frame.SortField, afDisplayAcctName);
    EXPECT_TRUE(frame.SortDescending);
    ASSERT_NE(frame.SortRecordOf("bob"), nullptr);
    EXPECT_FALSE(frame.SortRecordOf("bob")->Descending);
}

// A sort orders as the texts compare, however alike they begin: long
// common beginnings, texts that differ only in length or past the eighth
// character, characters outside ASCII; equal texts keep their order.
TEST(AccountListView, SortOrdersAsTheTextsCompare)
{
    ListSite site;
    const QStringList ids{"ABCDEFGH2", "ABCDEFGH", "ABCDEFGH10", "ABCD", "ABCDEFG", QString::fromUtf16(u"ABC\u00e9"),
                          QString::fromUtf16(u"ABC\u4e2d1"), QStringLiteral("ABCDEFGH1"), QStringLiteral("AB"),
                          QString::fromUtf16(u"ABC\u4e2d"), QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("Z")};
    for (int i = 0; i < ids.size(); ++i)
        site.Add(ids[i], "bob", 0, i % 2 ? "SAME" : "NAME " + ids[i]);
    TRv7AccountListViewFrm &frame = site.Open();
    const auto shown = [&] {
        QStringList out;
        for (TAccount *a : frame.NormalAccounts().Items())
            out << a->AcctId;
        return out;
    };
    const auto sorted = [&](bool byName, bool descending) {
        std::vector<TAccount *> all;
        for (const QString &id : ids)
            all.push_back(site.accounts.GetAccountInfo(id));
        std::stable_sort(all.begin(), all.end(), [&](const TAccount *x, const TAccount *y) {
            const int c = byName ? x->DisplayAcctName.compare(y->DisplayAcctName, Qt::CaseSensitive)
                                 : x->AcctId.compare(y->AcctId, Qt::CaseSensitive);
            return descending ? c > 0 : c < 0;
        });
        QStringList out;
        for (const TAccount *a : all)
            out << a->AcctId;
        return out;
    };
    frame.HeaderClick(0);
    EXPECT_EQ(shown(), sorted(false, true));
    frame.HeaderClick(0);
    EXPECT_EQ(shown(), sorted(false, false));
    // Each sort starts from the last one: the name sort is checked from a
    // fresh arrival order.
    frame.InitializeAcctList();
    frame.HeaderClick(1);
    EXPECT_EQ(shown(), sorted(true, false));
}

TEST(AccountListView, TheSearchFindsOnTheShownPage)
{
    ListSite site;
    AddMany(site, 25);
    TRv7AccountListViewFrm &frame = site.Open();
    QTest::keyClicks(frame.SearchBox(), "a01");
    EXPECT_EQ(frame.SearchBox()->text(), "A01");
    EXPECT_EQ(frame.SelectedAccountId, "A010");
    EXPECT_EQ(frame.StatusPanel()->text(), "Account Selected: A010");
    EXPECT_EQ(frame.Grid()->currentIndex().row(), 9);
    // A021 lies on the next page: the search does not reach it.
    frame.SearchBox()->clear();
    QTest::keyClicks(frame.SearchBox(), "A021");
    EXPECT_EQ(frame.SelectedAccountId, "A020");
}

TEST(AccountListView, MemberAccountsShowTheirUser)
{
    ListSite site;
    TUserProfile *bob = TUserProfileList::GetInstance()->GetUserProfile("bob");
    bob->MemberId = "bob";
    site.Add("BT", "bob", 3);
    site.Add("BH", "bob", 2);
    site.Add("B1", "bob", 0);
    bob->MemberTradingAccount = "BT";
    bob->MemberHedgeAccount = "BH";
    TRv7AccountListViewFrm &frame = site.Open();
    frame.SetIsShowAllAccount(true);
    frame.SetShowUserIDAsMemberAcctID(true);
    frame.UserSelector()->setCurrentText("bob");
    // The member's trading account first, then its hedge account, then its clients.
    EXPECT_EQ(site.Page(), (QStringList{"BT", "BH", "B1"}));
    EXPECT_EQ(frame.CellText(1, 0), "bob(T)");
    EXPECT_EQ(frame.CellText(2, 0), "bob(H)");
    EXPECT_EQ(frame.CellText(3, 0), "B1");
    frame.Grid()->selectRow(0);
    EXPECT_EQ(frame.SelectedAccountId, "bob(T)");
    frame.Grid()->selectRow(1);
    EXPECT_EQ(frame.SelectedAccountId, "bob(H)");
    EXPECT_EQ(frame.StatusPanel()->text(), "Account Selected: bob(H)");
}

TEST(AccountListView, EnterOrDoubleClickChoosesEscapeCancels)
{
    ListSite site;
    AddMany(site, 3);
    struct Case {
        const char *what;
        int key; // 0: a double click on row 2
        bool inSearchBox;
        int result;
        int chosen;
    };
    const Case cases[] = {
        {"Enter in the grid", Qt::Key_Return, false, platform::mrOk, 1},
        {"Enter in the search box", Qt::Key_Enter, true, platform::mrOk, 1},
        {"double click", 0, false, platform::mrOk, 1},
        {"Escape", Qt::Key_Escape, false, platform::mrCancel, 0},
    };
    for (const Case &c : cases) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        TRv7AccountListViewFrm &frame = site.Open();
        layout->addWidget(&frame);
        int chosen = 0;
        frame.OnAccountDblClick.Set(static_cast<const void *>(&chosen), [&](TRv7AccountListViewFrm *) { ++chosen; });
        dialog.show();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return dialog.isVisible(); }));
        if (c.key == 0) {
            const QRect cell = frame.Grid()->visualRect(frame.Grid()->model()->index(1, 0));
            QTest::mouseClick(frame.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(frame.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            QTest::keyClick(c.inSearchBox ? static_cast<QWidget *>(frame.SearchBox()) : frame.Grid(),
                            Qt::Key(c.key));
        }
        EXPECT_EQ(dialog.result(), c.result) << c.what;
        EXPECT_FALSE(dialog.isVisible()) << c.what;
        EXPECT_EQ(chosen, c.chosen) << c.what;
        if (c.key == 0) {
            EXPECT_EQ(frame.SelectedAccountId, "A002");
        }
        layout->removeWidget(&frame);
        frame.setParent(nullptr);
        site.frame.reset();
    }
}

TEST(AccountListView, NewAccountsShowOnTheNextRefresh)
{
    ListSite site;
    AddMany(site, 20);
    TRv7AccountListViewFrm &frame = site.Open();
    EXPECT_EQ(frame.RefreshTimer().interval(), 2000);
    EXPECT_TRUE(frame.RefreshTimer().isActive());
    // On another page: only the page count moves.
    site.Add("A021", "bob");
    EXPECT_EQ(frame.TotalPageLabel()->text(), "/1");
    frame.RefreshTimerTick();
    EXPECT_EQ(frame.TotalPageLabel()->text(), "/2");
    EXPECT_EQ(site.Page().size(), 20);
    frame.btnEndClick();
    EXPECT_EQ(site.Page(), QStringList{"A021"});
    // On the shown page: the page is shown again.
    site.Add("A022", "carol");
    site.Add("S9", "carol", 2); // not a normal account: not shown here
    EXPECT_EQ(site.Page(), QStringList{"A021"});
    frame.RefreshTimerTick();
    EXPECT_EQ(site.Page(), (QStringList{"A021", "A022"}));
    // Without a hand on the tick: the timer shows it within its interval.
    site.Add("A023", "carol");
    EXPECT_TRUE(testsupport::WaitUntil([&] { return site.Page().size() == 3; }, 5000));
    // A new user joins the selector.
    TiUserProfile dave("dave", QString());
    site.groups.AddNewUser(&dave);
    EXPECT_GE(frame.UserSelector()->findText("dave"), 0);
}

// With every account shown, a sort puts the special accounts before the
// normal ones, each sorted; accounts announced afterwards go last, as the
// list always showed arrivals; the normal and special lists keep their own
// sorted order.
TEST(AccountListView, ShowingAllSortsSpecialAccountsFirstAndArrivalsGoLast)
{
    ListSite site;
    site.Add("B2", "bob");
    site.Add("S1", "bob", 2);
    site.Add("A1", "carol");
    site.Add("S0", "carol", 3);
    TRv7AccountListViewFrm &frame = site.Open();
    frame.SetIsShowAllAccount(true);
    const auto ids = [](const std::vector<TAccount *> &accounts) {
        QStringList out;
        for (const TAccount *a : accounts)
            out << a->AcctId;
        return out;
    };
    struct Step {
        const char *what;
        std::function<void()> act;
        QStringList page, normal, special;
    };
    const Step steps[] = {
        {"arrival order", [] {}, {"B2", "S1", "A1", "S0"}, {"B2", "A1"}, {"S1", "S0"}},
        {"ids descending", [&] { frame.HeaderClick(0); }, {"S1", "S0", "B2", "A1"}, {"B2", "A1"}, {"S1", "S0"}},
        {"ids ascending", [&] { frame.HeaderClick(0); }, {"S0", "S1", "A1", "B2"}, {"A1", "B2"}, {"S0", "S1"}},
        {"a normal arrival", [&] {
             site.Add("A0", "bob");
             frame.RefreshTimerTick();
         }, {"S0", "S1", "A1", "B2", "A0"}, {"A1", "B2", "A0"}, {"S0", "S1"}},
        {"a special arrival", [&] {
             site.Add("S9", "carol", 2);
             frame.RefreshTimerTick();
         }, {"S0", "S1", "A1", "B2", "A0", "S9"}, {"A1", "B2", "A0"}, {"S0", "S1", "S9"}},
        {"sorted again", [&] { frame.HeaderClick(0); }, {"S9", "S1", "S0", "B2", "A1", "A0"}, {"B2", "A1", "A0"},
         {"S9", "S1", "S0"}},
    };
    for (const Step &step : steps) {
        step.act();
        EXPECT_EQ(site.Page(), step.page) << step.what;
        EXPECT_EQ(ids(frame.NormalAccounts().Items()), step.normal) << step.what;
        EXPECT_EQ(ids(frame.SpecialAccounts().Items()), step.special) << step.what;
        EXPECT_EQ(frame.AllAccounts().Count(), step.page.size()) << step.what;
    }
}

// A user's page counts the accounts announced for that user before the
// list takes them, and shows them at the next tick.
TEST(AccountListView, AUsersPageCountsItsArrivals)
{
    ListSite site;
    AddMany(site, 19);
    TRv7AccountListViewFrm &frame = site.Open();
    frame.UserSelector()->setCurrentText("bob");
    const int bobs = frame.UserAccounts("bob")->Count();
    ASSERT_GT(bobs, 0);
    ASSERT_LT(bobs, 20);
    for (int i = bobs; i <= 20; ++i)
        site.Add(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), "bob");
    site.Add("C999", "carol");
    EXPECT_EQ(frame.GetPageCount(), 2) << "bob's 21 accounts make two pages; carol's is not counted";
    frame.RefreshTimerTick();
    EXPECT_EQ(frame.TotalPageLabel()->text(), "/2");
    EXPECT_EQ(site.Page().size(), 20);
    EXPECT_EQ(frame.UserAccounts("bob")->Count(), 21);
}

TEST(AccountListView, RegistersAsTheAccountListFunction)
{
    struct Case {
        const char *style;
        int category;
        int menuIndex;
        const char *caption;
    };
    const Case cases[] = {{"Y", 9, 1, "Account Shortcut Setting"}, {"", 7, 5, "Shortcut"}};
    for (const Case &c : cases) {
        ListSite site;
        accountlisttest::Settings settings("", c.style);
        TRv7MainControl registry;
        auto prototype = std::make_unique<TRv7AccountListViewFrm>();
        EXPECT_EQ(prototype->GetFrameCategory(), c.category);
        EXPECT_EQ(prototype->GetFrameMenuItemIndex(), c.menuIndex);
        EXPECT_EQ(prototype->GetMenuCaption(), c.caption);
        EXPECT_EQ(prototype->GetTitleCaption(), c.caption);
        EXPECT_EQ(prototype->GetDefaultSize(), QRect(0, 0, 730, 330));
        EXPECT_TRUE(prototype->GetIsSingleInstance());
        TRv7AccountListViewFrm *raw = prototype.get();
        const std::uint8_t category = prototype->GetFrameCategory();
        registry.RegisterFrame(category, std::move(prototype));
        ASSERT_NE(registry.GetFunctionByName("Account List"), nullptr) << c.style;
        // Opening gives the prototype itself, set up once, shortcut panel shown.
        EXPECT_EQ(raw->Clone(), raw);
        EXPECT_EQ(raw->Clone(), raw);
        EXPECT_TRUE(raw->ShortcutPanel()->isVisibleTo(raw));
        registry.FreeFunctions();
    }
}

TEST(AccountListView, AnAELoginFillsTheListFromTheAccountGroups)
{
    workmodetest::Site site;
    workmodetest::SetWorkMode(cmAEMode);
    accountlisttest::Settings settings("Y");
    TAEAccountModel accounts(&site.its);
    TAccountModel::SetInstance(&accounts);
    workmodetest::UseTestAccounts(site);
    for (const char *user : {"bob", "carol"})
        TiUserProfileList::GetInstance()->GetUserProfile(user);
    site.sim.Groups = brokersim::SimAccountGroupBook::Tests();
    ASSERT_TRUE(site.Start());
    platform::SetSystemCodePage(54936);
    {
        TRv7QTXAccountModel groups(&site.its);
        TRv7QTXAccountModel::SetInstance(&groups);
        TRv7AccountListViewFrm frame;
        frame.InitialUI();
        frame.RegisterCallback();
        frame.initializeFrame();
        // The groups come in a burst: the batch tick sends their queries.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return frame.PageAccounts().Count() == 3; }, 8000));
        QStringList ids;
        for (TAccount *a : frame.PageAccounts().Items())
            ids << a->AcctId;
        EXPECT_EQ(ids, (QStringList{"B1", "B3", "C1"}));
        EXPECT_EQ(frame.CellText(2, 1), QString::fromUtf8("王晐"));
        EXPECT_EQ(frame.TotalPageLabel()->text(), "/1");
        // Choosing bob asks his groups again by name: nothing is left to ask.
        frame.UserSelector()->setCurrentText("bob");
        EXPECT_EQ(frame.PageAccounts().Count(), 2);
        TRv7QTXAccountModel::SetInstance(nullptr);
    }
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    TAccountModel::SetInstance(nullptr);
}

// Two proxies over one list each keep the order of their own last sort; the
// rows they show as a model, At and IndexOf agree; accounts added after a
// sort go last; a new list (a reset) shows the accounts in its order again.
TEST(AccountListProxy, EachKeepsItsOwnOrderAndShowsItThroughTheModel)
{
    std::vector<std::unique_ptr<TAccount>> owned;
    const auto account = [&](const QString &id, int type) {
        owned.push_back(std::make_unique<TAccount>());
        owned.back()->AcctId = id;
        owned.back()->UserId = QStringLiteral("bob");
        owned.back()->AcctType = type;
        return owned.back().get();
    };
    TAccountListModel list;
    list.Append({account("B", 0), account("S2", 1), account("A", 0), account("S1", 1), account("C", 0)});
    TAccountListProxy all(&list, TAccountListProxy::Every);
    TAccountListProxy normal(&list, TAccountListProxy::Normal);
    const auto ids = [](const TAccountListProxy &p) {
        QStringList out;
        for (int i = 0; i < p.Count(); ++i) {
            out << p.At(i)->AcctId;
            EXPECT_EQ(p.IndexOf(p.At(i)), i);
            EXPECT_EQ(p.data(p.index(i, 0)).toString(), p.At(i)->AcctId);
        }
        return out;
    };
    all.SortBy(afAcctId, true, true);
    EXPECT_EQ(ids(all), QStringList({"S2", "S1", "C", "B", "A"}));
    EXPECT_EQ(ids(normal), QStringList({"B", "A", "C"}));
    normal.SortBy(afAcctId, false);
    EXPECT_EQ(ids(normal), QStringList({"A", "B", "C"}));
    EXPECT_EQ(ids(all), QStringList({"S2", "S1", "C", "B", "A"}));
    EXPECT_EQ(normal.IndexOf(owned[1].get()), -1);

    list.Append({account("AA", 0), account("S0", 1)});
    EXPECT_EQ(ids(all), QStringList({"S2", "S1", "C", "B", "A", "AA", "S0"}));
    EXPECT_EQ(ids(normal), QStringList({"A", "B", "C", "AA"}));

    list.SetAccounts({owned[4].get(), owned[0].get(), owned[1].get()});
    EXPECT_EQ(ids(all), QStringList({"C", "B", "S2"}));
    EXPECT_EQ(ids(normal), QStringList({"C", "B"}));
    normal.SortBy(afAcctId, false);
    EXPECT_EQ(ids(normal), QStringList({"B", "C"}));
    normal.Unsort();
    EXPECT_EQ(ids(normal), QStringList({"C", "B"}));
}

// The trade summary: what it sums of the store's orders, what refreshes it
// and what does not, the account it follows and the one reference it
// holds of it, its layout and its place in the menus.
#include "tests/Source/Views/TradeSummary/TradeSummarySite.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "platform/CommaText.h"
#include "tests/support/LogCapture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <functional>
#include <vector>

using tradesummarytest::Ord;
using tradesummarytest::TradeSummaryTest;

namespace {

// Fills of a few orders of ACC1 (and others), and the rows they make.
TEST_F(TradeSummaryTest, SumsByOpenCloseAndSide)
{
    // An expected row is the symbol and then four sums joined by bars, in the order of the grid's
    // columns: long opened, long closed, short opened, short closed. A sum to which nothing was
    // added reads as blank, not as 0.
    struct Case {
        const char *what;
        std::vector<Ord> orders;
        QStringList rows;
    };
    // An order lists its id, account, symbol, side (0 buy, 1 sell), open/close code (0 none, 1
    // open, 2 close, 3 force close, 4 close today) and filled quantity. In the second case the
    // sell-open of 5 opens short, the buys of 2 and 1 close 3 short, and the sell force close of 4
    // closes long, which gives "MHIZ6||4|5|3". The special-instruction case fills 1, 2, 4 and 8,
    // so each possible mix of orders has its own sum: 8 proves that just O4 was counted.
    const Case cases[] = {
        {"buy-open 300 and sell-close 100 of one symbol",
         {{"O1", "ACC1", "HSIZ6", 0, 1, 300}, {"O2", "ACC1", "HSIZ6", 1, 2, 100}},
         {"HSIZ6|300|100||"}},
        {"sell-open to open short, buy-close to close short, a force close counts as a close",
         {{"O1", "ACC1", "MHIZ6", 1, 1, 5}, {"O2", "ACC1", "MHIZ6", 0, 2, 2}, {"O3", "ACC1", "MHIZ6", 0, 3, 1},
          {"O4", "ACC1", "MHIZ6", 1, 3, 4}},
         {"MHIZ6||4|5|3"}},
        {"nothing filled: no row", {{"O1", "ACC1", "700", 0, 1, 0}}, {}},
        {"no open/close instruction: a row of blanks", {{"O1", "ACC1", "700", 0, 0, 1000}}, {"700||||"}},
        {"close today or an unknown side add nothing, the row stays",
         {{"O1", "ACC1", "CUZ6", 0, 4, 3}, {"O2", "ACC1", "CUZ6", 5, 1, 3}},
         {"CUZ6||||"}},
        {"special-instruction orders (490 bit 0 or 1) and a group's parent are left out",
         {{"O1", "ACC1", "HSIZ6", 0, 1, 1, 3, 0x1}, {"O2", "ACC1", "HSIZ6", 0, 1, 2, 3, 0x2},
          {"O3", "ACC1", "HSIZ6", 0, 1, 4, 3, 0, true}, {"O4", "ACC1", "HSIZ6", 0, 1, 8, 3, 0x4}},
         {"HSIZ6|8|||"}},
        {"a work order's parent carries its children's fills: they count once",
         {{"P1", "ACC1", "HSIZ6", 0, 1, 6, 3, 0, false, 0x10000000},
          {"C1", "ACC1", "HSIZ6", 0, 1, 4, 3, 0, false, 0x20000000},
          {"C2", "ACC1", "HSIZ6", 0, 1, 2, 3, 0, false, 0x20000000}},
         {"HSIZ6|6|||"}},
        {"other accounts, the account in another case, are not this account's",
         {{"O1", "ACC2", "700", 0, 1, 100}, {"O2", "acc1", "700", 0, 1, 100}, {"O3", "ACC1 ", "700", 0, 1, 100}},
         {}},
        {"rows in the order the symbols first come in the list",
         {{"O1", "ACC1", "HSIZ6", 0, 1, 1}, {"O2", "ACC1", "700", 1, 2, 200}, {"O3", "ACC1", "HSIZ6", 1, 1, 2},
          {"O4", "ACC1", "5", 0, 1, 1234567}},
         {"HSIZ6|1||2|", "700||200||", "5|1,234,567|||"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so the orders of the case before must go or they would be
        // summed again.
        store.clearOrders();
        for (const Ord &o : c.orders)
            Place(o);
        // The orders are placed before the window opens and no order event is fired, so these rows
        // come from the sum made on opening.
        Open();
        // Where a case expects no rows, this list is empty although the model still reports one
        // row: Rows() leaves the empty placeholder row out.
        EXPECT_EQ(Rows(), c.rows);
        // The grid keeps one data row under its header, an empty one when
        // nothing was filled.
        EXPECT_EQ(frame->Model()->rowCount(), std::max<int>(1, int(c.rows.size())));
    }
}

TEST_F(TradeSummaryTest, RowsTakeTheSchemesColoursInTurn)
{
    // The preference names the section that holds the scheme's colours. Both are stored before
    // Open(), so the window comes up with them.
    Set("Preference", "Color", "TSCOLORS");
    // Each of the two colours has three equal bytes, so the order of red, green and blue in the
    // stored text has no bearing on the result.
    Set("TSCOLORS", "coAlerterBground", "$00F4F4F4");
    Set("TSCOLORS", "SBColor", "$00FFFFFF");
    // The name serves as order id and as symbol: three symbols make three rows, enough to see the
    // colours alternate and come round again.
    for (const char *n : {"O1", "O2", "O3"})
        Place({n, "ACC1", n, 0, 1, 1});
    Open();
    const TTradeSummaryModel *model = frame->Model();
    // Stops the test if rows are missing, since the checks below index rows 0 to 2.
    ASSERT_EQ(model->DataRowCount(), 3);
    const auto colour = [&](int row) {
        // QColor::rgb() carries the alpha in its top byte; the mask drops it so that the plain RGB
        // value can be compared.
        return model->data(model->index(row, 0), Qt::BackgroundRole).value<QBrush>().color().rgb() & 0xFFFFFF;
    };
    // Grid rows 1, 3, ... the secondary colour, 2, 4, ... the primary.
    EXPECT_EQ(colour(0), 0xFFFFFFu);
    // Model rows count from 0 and grid rows from 1 below the header, so model row 1 is grid row 2
    // and takes the primary colour.
    EXPECT_EQ(colour(1), 0xF4F4F4u);
    EXPECT_EQ(colour(2), 0xFFFFFFu);
}

// The account name changes even though its lookup fails. The sum is given up before it counts as a
// print, so the rows of ACC1 stay on screen under the name GHOST, and the log is the one place
// that tells why.
TEST_F(TradeSummaryTest, AnAccountTheModelDoesNotKnowLeavesTheGridAsItWas)
{
    Place({"O1", "ACC1", "HSIZ6", 0, 1, 3});
    TRv7TradeSummaryFrm &f = Open();
    ASSERT_EQ(Rows(), QStringList{"HSIZ6|3|||"});
    // Opening has already summed at least once, so the count is compared with this value and not
    // with 0.
    const int printed = f.PrintCount();
    testsupport::LogCapture log;
    f.SetAccount("GHOST");
    EXPECT_EQ(f.Account(), "GHOST");
    EXPECT_EQ(f.PrintCount(), printed);
    EXPECT_EQ(Rows(), QStringList{"HSIZ6|3|||"});
    EXPECT_TRUE(log.Contains("PositionView print position failed, account GHOST does not exits!"))
        << log.Lines().join('\n').toStdString();
}

// What reaches an open summary of ACC1, and whether it sums again.
TEST_F(TradeSummaryTest, WhatRefreshesIt)
{
    struct Case {
        const char *what;
        std::function<void(TRv7TradeSummaryFrm &)> act;
        int prints;           // sums after the event loop has turned
        const char *account;  // the account shown then
        // What the account box shows then, when not that account: a refused
        // entry stays for the user to mend.
        const char *edit = nullptr;
    };
    // The order is put into the store first and its event fired after, so a refresh set off by the
    // event finds the fill. The seventh value of an order is its status: 3 stands for completed
    // and 2 for partly filled in these cases.
    const auto fire = [this](const Ord &o) { store.FireEvent(Place(o)); };
    const Case cases[] = {
        {"an order of the account completes",
         [&](TRv7TradeSummaryFrm &) { fire({"N1", "ACC1", "HSIZ6", 0, 1, 2, 3}); }, 1,
         "ACC1"},
        {"a partial fill of the account's order",
         [&](TRv7TradeSummaryFrm &) { fire({"N1", "ACC1", "HSIZ6", 0, 1, 1, 2}); }, 0,
         "ACC1"},
        {"another account's order completes",
         [&](TRv7TradeSummaryFrm &) { fire({"N1", "ACC2", "HSIZ6", 0, 1, 2, 3}); }, 0,
         "ACC1"},
        {"a burst of 50 completions",
         [&](TRv7TradeSummaryFrm &) {
             // The ids run from B00 to B49, so the store receives 50 separate orders. All the
             // events are fired before the event loop turns again, and the expected single sum
             // shows that a refresh is put off and shared by the events that arrive meanwhile. The
             // buffer behind qPrintable lasts to the end of the full expression, thus through the
             // whole call of fire().
             for (int i = 0; i < 50; ++i)
                 fire({qPrintable(QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0'))), "ACC1", "HSIZ6", 0, 1,
                          1, 3});
         },
         1, "ACC1"},
        {"a completion while the view is hidden",
         [&](TRv7TradeSummaryFrm &f) {
             // The view is hidden before the event comes. The expected count of 0 means that the
             // completion is not summed, and the wait below would fail if a refresh stayed
             // pending.
             f.hide();
             fire({"N1", "ACC1", "HSIZ6", 0, 1, 2, 3});
         },
         0, "ACC1"},
        {"the shared account changes",
         [](TRv7TradeSummaryFrm &) {
             // Slot 10 of the global selection holds the account that the views share.
             TGlobalSelection::GetInstance()->setValue(10, "ACC2");
         },
         1, "ACC2"},
        {"locked, and the shared account changes",
         [](TRv7TradeSummaryFrm &f) {
             f.LockBox()->click();
             TGlobalSelection::GetInstance()->setValue(10, "ACC2");
         },
         0, "ACC1"},
        {"\"AcctIndependent\", and the shared account changes",
         [this](TRv7TradeSummaryFrm &) {
             // With this preference the view keeps its own account when the shared one changes,
             // yet the expected count is 1: the change still makes it sum again, for ACC1.
             Set("Preference", "AcctIndependent", "Y");
             TGlobalSelection::GetInstance()->setValue(10, "ACC2");
         },
         1, "ACC1"},
        {"a valid account typed",
         [](TRv7TradeSummaryFrm &f) {
             // Setting the text alone does not commit the entry. DoExit() does what leaving the
             // box does: it checks the account and takes it over.
             f.AccountEdit()->setText("ACC2");
             f.AccountEdit()->DoExit();
         },
         1, "ACC2"},
        {"an account typed that the login may not use",
         [](TRv7TradeSummaryFrm &f) {
             // The refused entry leaves the view on ACC1 without a new sum, while the box goes on
             // showing ACC9, hence the separate value for the box in this case.
             f.AccountEdit()->setText("ACC9");
             f.AccountEdit()->DoExit();
         },
         0, "ACC1", "ACC9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store.clearOrders();
        boxes.clear();
        // Gives every case the same start: one completed order of ACC1 that is summed when the
        // window opens.
        Place({"O1", "ACC1", "HSIZ6", 0, 1, 1});
        TRv7TradeSummaryFrm &f = Open();
        // Opening sums too, so a case is judged by the difference from this count.
        const int before = f.PrintCount();
        c.act(f);
        // A refresh runs later, from the event loop. This waits until none is pending, and the
        // short pump after it lets a surplus sum show itself before the count is read.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return !f.RefreshPending(); }));
        testsupport::Pump(10);
        EXPECT_EQ(f.PrintCount() - before, c.prints);
        EXPECT_EQ(f.Account(), c.account);
        EXPECT_EQ(f.AccountEdit()->text(), c.edit ? c.edit : c.account);
        // Clears the preference after each case. Without this the cases that follow the
        // "AcctIndependent" one would no longer let the shared account in.
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "AcctIndependent", "");
    }
}

TEST_F(TradeSummaryTest, ATypedAccountBecomesTheSharedOneAndATypedInvalidOneIsRefused)
{
    TRv7TradeSummaryFrm &f = Open();
    f.AccountEdit()->setText("ACC9");
    f.AccountEdit()->DoExit();
    // The refusal shows exactly one box and leaves the shared account alone, so other views do not
    // see ACC9.
    EXPECT_EQ(boxes, QStringList{"Account Invalid."});
    EXPECT_EQ(TGlobalSelection::GetInstance()->getValue(10), "ACC1");
    f.AccountEdit()->setText("ACC2");
    f.AccountEdit()->DoExit();
    EXPECT_EQ(TGlobalSelection::GetInstance()->getValue(10), "ACC2");
    // The previous account is ACC1 and not ACC9: a refused entry does not count as an account that
    // was shown.
    EXPECT_EQ(f.PrevAccount(), "ACC1");
    // A new account selects the first row.
    EXPECT_EQ(f.Grid()->selectionModel()->selectedRows().value(0).row(), 0);
}

// The view holds one reference of the account it shows, whichever way the
// account came, and none once it is gone.
TEST_F(TradeSummaryTest, HoldsOneReferenceOfItsAccount)
{
    TRv7TradeSummaryFrm &f = Open();
    EXPECT_EQ(References("ACC1"), 1);
    // Each change must release the old account and take the new one, so both counts are checked
    // after it. A missing release would leave 1 on the old account, and a doubled take would leave
    // 2 on the new one.
    TGlobalSelection::GetInstance()->setValue(10, "ACC2");
    EXPECT_EQ(References("ACC1"), 0);
    EXPECT_EQ(References("ACC2"), 1);
    f.AccountEdit()->setText("ACC1");
    f.AccountEdit()->DoExit();
    EXPECT_EQ(References("ACC1"), 1);
    EXPECT_EQ(References("ACC2"), 0);
    // Goes away and comes back through the shared account, right after a typed change, to show
    // that the two ways do not each keep a reference of their own.
    TGlobalSelection::GetInstance()->setValue(10, "ACC2");
    TGlobalSelection::GetInstance()->setValue(10, "ACC1");
    EXPECT_EQ(References("ACC1"), 1);
    EXPECT_EQ(References("ACC2"), 0);
    // Destroys the window. The reference f is dangling from here on, so only the counts may be
    // looked at.
    frame.reset();
    EXPECT_EQ(References("ACC1"), 0);
}

TEST_F(TradeSummaryTest, LayoutKeepsTheLockedAccount)
{
    struct Case {
        const char *layout;
        bool locked;
        const char *account;
    };
    // The keys are read whatever their case. Acct takes effect only together with IsLockAcct=1;
    // with 0 or with the key missing, the view stays on ACC1, the shared account.
    const Case cases[] = {
        {"IsLockAcct=1,Acct=ACC2", true, "ACC2"},
        {"isLockAcct=1,acct=ACC2", true, "ACC2"},
        {"ISLOCKACCT=1,ACCT=ACC2", true, "ACC2"},
        {"IsLockAcct=0,Acct=ACC2", false, "ACC1"},
        {"Acct=ACC2", false, "ACC1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        TRv7TradeSummaryFrm &f = Open();
        f.SetLayoutData(GetBytes(c.layout));
        EXPECT_EQ(f.IsLockAcct(), c.locked);
        EXPECT_EQ(f.LockBox()->isChecked(), c.locked);
        // A locked view cannot be given another account by typing either, so the box is disabled
        // for as long as the lock is on.
        EXPECT_EQ(f.AccountEdit()->isEnabled(), !c.locked);
        EXPECT_EQ(f.Account(), c.account);
        // Locked, it stays where it is.
        TGlobalSelection::GetInstance()->setValue(10, "ACC1");
        // For a locked case ACC2 must survive the change of the shared account to ACC1.
        EXPECT_EQ(f.Account(), c.locked ? c.account : "ACC1");
        TGlobalSelection::GetInstance()->setValue(10, QString());
    }
}

TEST_F(TradeSummaryTest, LayoutWritesItsKeysInOrderAndReadsTheWidthsBack)
{
    TRv7TradeSummaryFrm &f = Open();
    // Locks the view on ACC1, so that the layout carries a lock and an account which the second
    // window can be seen to take over.
    f.LockBox()->click();
    f.Grid()->setColumnWidth(0, 91);
    // The layout is comma text of name=value pairs. The text before the first equals sign is the
    // name, and the order of the names is part of what is checked.
    const QStringList pairs = platform::FromCommaText(GetString(f.GetLayoutData()));
    QStringList names;
    for (const QString &pair : pairs)
        names << pair.section(u'=', 0, 0);
    EXPECT_EQ(names, (QStringList{"Font", "ColWidths", "IsLockAcct", "Acct", "Colors"}));
    EXPECT_EQ(platform::ValueOfName(pairs, u"Acct"), "ACC1");
    QStringList colours;
    // The value of Colors is comma text itself, nested in the outer one, so it is split a second
    // time.
    for (const QString &pair : platform::FromCommaText(platform::ValueOfName(pairs, u"Colors")))
        colours << pair.section(u'=', 0, 0);
    EXPECT_EQ(colours, (QStringList{"PBColor", "SBColor", "HLColor", "FixedColor"}));

    // Another window takes the widths; widths that do not fit are logged.
    TGlobalSelection::GetInstance()->setValue(10, QString());
    // The shared account was emptied just before, so the ACC1 shown by this window can come only
    // from the layout. The clone belongs to the caller, and the unique_ptr deletes it.
    std::unique_ptr<TRv7TradeSummaryFrm> other(static_cast<TRv7TradeSummaryFrm *>(prototype.Clone()));
    other->SetLayoutData(f.GetLayoutData());
    EXPECT_EQ(other->Grid()->columnWidth(0), 91);
    EXPECT_TRUE(other->IsLockAcct());
    EXPECT_EQ(other->Account(), "ACC1");
    testsupport::LogCapture log;
    // Two widths against five columns: the list is refused as a whole, so column 0 keeps 91 and
    // does not become 10. The inner quotes hold the list together as one value of the comma text.
    other->SetLayoutData(GetBytes("ColWidths=\"10,20\""));
    EXPECT_EQ(other->Grid()->columnWidth(0), 91);
    EXPECT_TRUE(log.Contains("Trade Summary:The count of columns is not the same.")) << log.Lines().join('\n').toStdString();
}

TEST_F(TradeSummaryTest, IModeOffersTheAccountBoxToAMasterLoginOnly)
{
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // The profile is a singleton that outlives this test, so both fields are kept here and put
    // back at the end. The checks in between are EXPECT ones, which let a failing test go on to
    // that point.
    const auto saved = std::pair{profile->ConnectionMode, profile->LoginType};
    profile->ConnectionMode = TRv7ApplicationProfile::IMode;
    for (const int loginType : {1, 9, 10}) {
        SCOPED_TRACE(loginType);
        // The login type is set before Open(), so each window comes up under it. Type 1 finds both
        // controls disabled, types 9 and 10 find them enabled.
        profile->LoginType = loginType;
        TRv7TradeSummaryFrm &f = Open();
        const bool master = loginType != 1;
        EXPECT_EQ(f.AccountEdit()->isEnabled(), master);
        EXPECT_EQ(f.LockBox()->isEnabled(), master);
    }
    profile->ConnectionMode = saved.first;
    profile->LoginType = saved.second;
}

TEST_F(TradeSummaryTest, IdentityAndMenuPlace)
{
    // These answers are asked of the prototype, which shows that they need no opened window.
    TRv7TradeSummaryFrm &f = prototype;
    EXPECT_EQ(f.GetFrameName(), "Trade Summary");
    EXPECT_EQ(f.GetMenuCaption(), "Trade Summary");
    EXPECT_EQ(f.GetFrameCategory(), 7);
    EXPECT_TRUE(f.GetIsSingleInstance());
    EXPECT_EQ(f.GetRequireEntitlement(), "TradeSummary");
    EXPECT_EQ(f.GetDefaultSize(), QRect(0, 0, 600, 400));
    for (const bool style : {false, true}) {
        Set("Preference", "NewCategoryStyle", style ? "Y" : "N");
        // The style is kept for the class, not per window, and is read from the preference here.
        // The old style gives group 0 and item 11, the new one group 1 and item 6.
        TRv7TradeSummaryFrm::ReadCategoryStyle();
        EXPECT_EQ(f.GetFrameGroupIndex(), style ? 1 : 0);
        EXPECT_EQ(f.GetFrameMenuItemIndex(), style ? 6 : 11);
    }
    // The loop ends with the new style on; this puts the class-wide setting back for later tests.
    TRv7TradeSummaryFrm::NewCategoryStyle(false);
    TRv7TestingSessionModel session;
    TRv7BaseSessionModel::SetInstance(&session);
    EXPECT_FALSE(f.GetIsVisible());
    // The entry is stored under an upper-case key while the view asks for "TradeSummary", so being
    // visible afterwards shows that the lookup bridges the case.
    session.EntitlementTable().Add("TRADESUMMARY", std::make_unique<TCustomRecord>("TradeSummary"));
    EXPECT_TRUE(f.GetIsVisible());
    TRv7BaseSessionModel::SetInstance(nullptr);
    // The grid's columns and captions.
    Open();
    QStringList captions;
    for (int i = 0; i < frame->Model()->columnCount(); ++i)
        captions << frame->Model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, (QStringList{"Symbol", "Today Open Long", "Today Close Long", "Today Open Short",
                                     "Today Close Short"}));
}

} // namespace

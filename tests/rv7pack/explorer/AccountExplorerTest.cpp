// The account explorer, offscreen, over an account model of the test's own:
// columns and headers from the settings, the user selector and its
// remembered choice, sorting, searching, closing with OK and shortcut
// editing.
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/MessageSeam.h"
#include "rv7pack/TAccountListView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

using namespace rv7pack;

namespace {

// Drives the account explorer dialog through its widgets and checks what the grid, the selector
// and the fields then show. FakeAccounts installs itself as the process-wide account model, owns
// the test accounts and logs enumerations and shortcut changes in its call list. Login writes the
// settings and installs the user profile, which the dialog reads, so the tests create the model
// and the login before they use a dialog. Model, profile and settings are shared by the whole
// process, and the destructors of the two helpers reset them for the next test.
class FakeAccounts : public TAccountModel
{
public:
    FakeAccounts() { TAccountModel::SetInstance(this); }
    ~FakeAccounts() override { TAccountModel::SetInstance(nullptr); }

    // The inherited store takes ownership of the account; the pointer returned is for looking at
    // it only. The id is also appended to the user's list, so enumeration by user follows the
    // order of adding, not the order of ids.
    TAccount *Add(const QString &user, const QString &id, const QByteArray &name, const QString &shortcut = {})
    {
        auto account = std::make_unique<TAccount>();
        account->AcctId = id;
        account->UserId = user;
        account->AcctName = name;
        account->ShortCut = shortcut;
        TAccount *raw = Accounts.Add(id, std::move(account));
        byUser[user] << id;
        return raw;
    }

    // Passes the last flag on with the final account only, and only if the caller asked for it:
    // with A300 and A100 for BOSS, A300 comes with false and A100 with true. A user without
    // accounts gives no callback at all, just the log entry.
    void EnumAccountByUser(const QString &userId, bool last, int, bool, const TAccountEnumCallback &callback) override
    {
        calls << "user " + userId;
        const QStringList ids = byUser[userId];
        for (int i = 0; i < ids.size(); ++i)
            callback(Accounts.GetItem(ids[i]), last && i == ids.size() - 1);
    }
    // Walks the whole store whatever users the accounts belong to; the log entry "all" is how a
    // test tells this call from one for a single user.
    void EnumAccountByUserNMember(bool last, int, int, const TAccountEnumCallback &callback) override
    {
        calls << QStringLiteral("all");
        for (int i = 0; i < Accounts.Count(); ++i)
            callback(Accounts.GetByIndex(i), last && i == Accounts.Count() - 1);
    }
    void GetMoreAcctInfo(const QString &) override {}
    TAccount *GetAccountInfo(const QString &acctId) override { return Accounts.GetItem(acctId); }
    // The call is logged before the check, so a refused change shows in the log too. The shortcut
    // is compared exactly, case included, with those of all accounts, the target's own as well.
    // The id is used unchecked and has to be one that was added.
    bool UpdateAcctShortCut(const QString &userId, const QString &acctId, const QString &shortcut) override
    {
        calls << QStringLiteral("update %1 %2 %3").arg(userId, acctId, shortcut);
        for (int i = 0; i < Accounts.Count(); ++i)
            if (Accounts.GetByIndex(i)->ShortCut == shortcut)
                return false;
        Accounts.GetItem(acctId)->ShortCut = shortcut;
        return true;
    }
    void RemoveAcctShortCut(const QString &userId, const QString &acctId) override
    {
        calls << QStringLiteral("remove %1 %2").arg(userId, acctId);
        Accounts.GetItem(acctId)->ShortCut.clear();
    }

    std::map<QString, QStringList> byUser;
    QStringList calls;
};

// A logged-in user with members, and the program settings the dialog reads.
struct Login {
    // The settings are stored here so that a dialog made afterwards finds them. The remembered
    // selector choice is static in the dialog class; setting it to -1 keeps a choice made in one
    // test from deciding the start of the next.
    explicit Login(const QString &user, const QString &members,
                   std::initializer_list<std::pair<const char *, const char *>> settings = {})
    {
        for (const auto &[key, value] : settings)
            TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), key, value);
        TiUserProfile *profile = TiUserProfile::Create(user, QString());
        profile->SetMemberList(members);
        TUserProfile::setInstance(profile);
        TAccountListView::UserIndex() = -1;
    }
    ~Login()
    {
        // These are the keys the tests pass to the constructor. A test that sets another key has
        // to add it here, or its value stays for the tests after it. The values are blanked, not
        // removed.
        for (const char *key : {"FieldClientID", "positionView", "ACCOUNTSHOWALL"})
            TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), key, "");
        TUserProfile::setInstance(nullptr);
    }
};

// Reads the model behind the grid, so the cells come in the model's row order and the column is
// the logical one, whatever place it was dragged to.
QStringList Column(const TAccountListView &view, int column)
{
    QStringList cells;
    const QAbstractItemModel *model = view.Grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->index(row, column).data().toString();
    return cells;
}

QStringList Headers(const TAccountListView &view)
{
    QStringList texts;
    for (int c = 0; c < view.ColumnCount(); ++c)
        texts << view.Grid()->model()->headerData(c, Qt::Horizontal).toString();
    return texts;
}

QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

void FillAccounts(FakeAccounts &model)
{
    model.Add("BOSS", "A300", "CHARLIE", "C1");
    model.Add("BOSS", "A100", "bravo");
    model.Add("u1", "A200", "ALPHA");
    model.Add("u2", "B100", "DELTA");
}

} // namespace

TEST(AccountExplorer, ColumnsFromTheClientIdSetting)
{
    FakeAccounts model;
    struct Case {
        const char *setting;
        int columns;
        // A number gives a ninth column and is padded to two digits in the field name, so 7
        // becomes field07 and 12 stays field12. Text that is no number, or an empty setting,
        // leaves eight columns and no field.
        const char *field;
    } cases[] = {{"7", 9, "field07"}, {"12", 9, "field12"}, {"x", 8, ""}, {"", 8, ""}};
    for (const Case &c : cases) {
        // Both objects live for one pass: the login stores the setting before the dialog is built,
        // and its destructor blanks it before the next case.
        Login login("COLS", "", {{"FieldClientID", c.setting}});
        TAccountListView view;
        EXPECT_EQ(view.ColumnCount(), c.columns) << c.setting;
        EXPECT_EQ(view.FieldClientID().toStdString(), c.field) << c.setting;
    }
    Login login("COLS", "", {{"FieldClientID", "7"}, {"positionView", "marvo"}});
    model.Add("COLS", "A1", "ONE");
    auto info = std::make_unique<TCustomAccountInfo>();
    // The value is stored under a capital F while the setting 7 yields field07, so the cell CID-9
    // expected below also needs the lookup to ignore case.
    info->SetValue("Field07", "CID-9");
    model.CustomAccountInfos.Add("A1", std::move(info));
    TAccountListView view;
    EXPECT_EQ(Headers(view), QStringList({"Account ID", "English Name", "Chinese Name", "Client ID", "Day Phone",
                                          "Home Phone", "Mobile", "Fax", "Shortcut"}));
    // Before this call the header at index 7 is still Fax. The edition takes effect with showing
    // the dialog, and the stored "marvo" comes back in upper case.
    view.show();
    EXPECT_EQ(view.Edition(), "MARVO");
    EXPECT_EQ(Headers(view).at(7), "ID") << "the MARVO edition's fax column";
    EXPECT_EQ(Column(view, 0), QStringList({"A1"}));
    EXPECT_EQ(Column(view, 3), QStringList({"CID-9"}));
    EXPECT_EQ(view.width(), 727);
    view.hide();
}

// Every title and every name shows whole: a column narrower than its texts
// at the dialog's font grows to them, the others keep their widths.
TEST(AccountExplorer, ColumnsShowTheirTextsWhole)
{
    FakeAccounts model;
    Login login("WIDE", "");
    model.Add("WIDE", "H00001", "HOUSE ACCOUNT OF THE FIRM");
    model.Add("WIDE", "C10023", "CHAN TAI MAN");
    TAccountListView view;
    view.show();
    QTableView *grid = view.Grid();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Header and cells may use different fonts, so titles and cell texts are measured each with
    // their own.
    const QFontMetrics cells(grid->font());
    const QFontMetrics titles(grid->horizontalHeader()->font());
    for (int c = 0; c < view.ColumnCount(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(titles.horizontalAdvance(title), grid->columnWidth(c)) << title.toStdString();
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QString text = grid->model()->index(row, c).data().toString();
            EXPECT_LE(cells.horizontalAdvance(text), grid->columnWidth(c)) << text.toStdString();
        }
        // QTableView declares this method protected while its base class has it public, hence the
        // cast; the call is virtual and still runs the table's version. The hint includes the cell
        // margins, so it asks for more than the bare text width above.
        EXPECT_GE(grid->columnWidth(c), static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(c))
            << title.toStdString();
    }
    EXPECT_EQ(grid->columnWidth(5), 80) << "a column wide enough keeps its width";
    view.hide();
}

TEST(AccountExplorer, UserSelectorAndTheRememberedChoice)
{
    FakeAccounts model;
    FillAccounts(model);
    Login login("BOSS", "u2\r\nu1");
    TAccountListView view;
    view.show();
    // Index 0 is all users, 1 the logged-in user, then the members in sorted order although they
    // were given as u2, u1. The index calls below rely on this: 2 is u1 and 3 is u2.
    EXPECT_EQ(Items(view.UserSelector()), QStringList({"<SHOW ALL>", "BOSS", "u1", "u2"}));
    EXPECT_EQ(view.UserSelector()->currentText(), "BOSS");
    EXPECT_FALSE(view.UserSelector()->isHidden());
    // An upper-case C has a lower character code than a lower-case b, so CHARLIE comes before
    // bravo.
    EXPECT_EQ(Column(view, 1), QStringList({"CHARLIE", "bravo"})) << "by English name, character codes";
    EXPECT_EQ(view.SelectedAccount, "A300");
    EXPECT_EQ(view.StatusText(), "Account Selected: A300");

    view.UserSelector()->setCurrentIndex(2);
    EXPECT_EQ(Column(view, 0), QStringList({"A200"}));
    view.UserSelector()->setCurrentIndex(0);
    // The ids look unordered because the rows go by name: ALPHA, CHARLIE, DELTA, bravo.
    EXPECT_EQ(Column(view, 0), QStringList({"A200", "A300", "B100", "A100"}));
    view.UserSelector()->setCurrentIndex(3);
    view.hide();
    // With the log emptied, the check below proves that showing again asks once, for u2, and does
    // not load the logged-in user or everybody first.
    model.calls.clear();
    view.show();
    EXPECT_EQ(view.UserSelector()->currentText(), "u2") << "the last choice returns";
    EXPECT_EQ(Column(view, 0), QStringList({"B100"}));
    EXPECT_EQ(model.calls, QStringList({"user u2"}));
    view.hide();
}

TEST(AccountExplorer, WithoutMembersTheSelectorHides)
{
    FakeAccounts model;
    FillAccounts(model);
    // A member list of a blank and a line break counts as empty, so no blank entry joins the
    // selector.
    Login login("BOSS", " \r\n");
    TAccountListView view;
    view.show();
    EXPECT_EQ(Items(view.UserSelector()), QStringList({"<SHOW ALL>", "BOSS"}));
    EXPECT_TRUE(view.UserSelector()->isHidden());
    EXPECT_TRUE(view.UserLabel()->isHidden());
    EXPECT_EQ(Column(view, 0), QStringList({"A300", "A100"}));
    view.hide();
}

TEST(AccountExplorer, HeaderClicksSortAndSearchFollowsTheSortColumn)
{
    FakeAccounts model;
    FillAccounts(model);
    Login login("BOSS", "u1\r\nu2", {{"ACCOUNTSHOWALL", "yes"}});
    TAccountListView view;
    view.show();
    EXPECT_EQ(view.UserSelector()->currentIndex(), 0) << "ACCOUNTSHOWALL";
    QHeaderView *header = view.Grid()->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(Column(view, 1), QStringList({"ALPHA", "CHARLIE", "DELTA", "bravo"}));

    // Emitting the header's signal stands for a click on a column and spares the test from working
    // out pixel positions.
    emit header->sectionClicked(1);
    EXPECT_EQ(view.SortOrder(), alsoDescending) << "the sort column flips";
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Column(view, 1), QStringList({"bravo", "DELTA", "CHARLIE", "ALPHA"}));
    emit header->sectionClicked(0);
    EXPECT_EQ(view.SortField(), afAcctId);
    EXPECT_EQ(view.SortOrder(), alsoDescending) << "another column keeps the direction";
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(Column(view, 0), QStringList({"B100", "A300", "A200", "A100"}));

    // A moved column keeps its field.
    header->moveSection(0, 3);
    // The signal carries the logical index, which is still 0 after the column moved to the fourth
    // place. It is therefore the sort column again, and the direction flips back to ascending.
    emit header->sectionClicked(0);
    EXPECT_EQ(view.SortField(), afAcctId);
    EXPECT_EQ(view.SortOrder(), alsoAscending);

    // The rows now run A100, A200, A300, B100, so the prefix A3 lands on row 2, counted from 0.
    // Typing 9 after it makes A39, which no id starts with.
    QTest::keyClicks(view.SearchEdit(), "a3");
    EXPECT_EQ(view.SearchEdit()->text(), "A3");
    EXPECT_EQ(view.SelectedAccount, "A300");
    EXPECT_EQ(view.Grid()->currentIndex().row(), 2);
    QTest::keyClicks(view.SearchEdit(), "9");
    EXPECT_EQ(view.SelectedAccount, "A300") << "no match keeps the selection";
    view.hide();
}

TEST(AccountExplorer, EnterAndDoubleClicksOnRowsGiveOk)
{
    FakeAccounts model;
    FillAccounts(model);
    Login login("BOSS", "u1");
    TAccountListView view;
    view.show();
    QHeaderView *header = view.Grid()->horizontalHeader();
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, header->height() / 2));
    EXPECT_TRUE(view.isVisible()) << "a header double click does not close";

    // The rectangle is in viewport coordinates, which is why the mouse events go to the grid's
    // viewport and not to the grid itself.
    const QRect second = view.Grid()->visualRect(view.Grid()->model()->index(1, 0));
    QTest::mouseClick(view.Grid()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(view.SelectedAccount, "A100");
    QTest::mouseDClick(view.Grid()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Accepted);
    EXPECT_EQ(view.SelectedAccount, "A100");

    view.show();
    QTest::keyClick(view.Grid(), Qt::Key_Return);
    EXPECT_EQ(view.result(), QDialog::Accepted);
    view.show();
    QTest::keyClick(view.SearchEdit(), Qt::Key_Escape);
    EXPECT_EQ(view.result(), QDialog::Rejected);
    view.show();
    // The Escape before this left the result at Rejected, so Accepted can only come from Return in
    // the search box.
    QTest::keyClick(view.SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(view.result(), QDialog::Accepted);
    EXPECT_EQ(view.SelectedAccount, view.findChild<QLabel *>("SelectedAccountID")->text());
}

TEST(AccountExplorer, ShortcutEditing)
{
    FakeAccounts model;
    FillAccounts(model);
    Login login("BOSS", "u1");
    QStringList boxes;
    // Message boxes are answered with OK at once and recorded as caption, text and buttons, so a
    // click that raises one does not wait for a user.
    const platform::MessageResponder saved = platform::SetMessageResponder([&boxes](platform::MessageRequest &r) {
        boxes << r.caption + "|" + r.text + "|" + QString::number(r.buttons);
        return int(platform::mrOk);
    });
    TAccountListView view;
    view.ShowShortcutEdit = true;
    view.show();
    EXPECT_FALSE(view.ShortcutPanel()->isHidden());
    ASSERT_EQ(view.SelectedAccount, "A300");
    // Column 7 is the shortcut only while there is no client id column; with one it would be
    // column 8.
    ASSERT_EQ(view.ColumnCount(), 8);
    EXPECT_EQ(Column(view, 7), QStringList({"C1", ""}));
    EXPECT_EQ(view.ShortcutEdit()->text(), "C1");
    EXPECT_TRUE(view.RemoveButton()->isEnabled());
    EXPECT_FALSE(view.UpdateButton()->isEnabled());

    view.Grid()->selectRow(1);
    ASSERT_EQ(view.SelectedAccount, "A100");
    EXPECT_FALSE(view.RemoveButton()->isEnabled());
    // The edit turns c1 into C1, which A300 already holds, so the model refuses the update and the
    // box below appears.
    QTest::keyClicks(view.ShortcutEdit(), "c1");
    EXPECT_EQ(view.ShortcutEdit()->text(), "C1");
    EXPECT_TRUE(view.UpdateButton()->isEnabled());
    view.UpdateButton()->click();
    EXPECT_EQ(boxes, QStringList({"System Alert|Shortcut conflict !|" + QString::number(platform::mbOK)}));
    EXPECT_EQ(view.ShortcutEdit()->selectedText(), "C1");
    EXPECT_TRUE(model.GetAccountInfo("A100")->ShortCut.isEmpty());

    // The conflict left the whole text selected. End drops the selection, so Backspace removes
    // just the 1 and the q makes CQ.
    QTest::keyClick(view.ShortcutEdit(), Qt::Key_End);
    QTest::keyClick(view.ShortcutEdit(), Qt::Key_Backspace);
    QTest::keyClicks(view.ShortcutEdit(), "q");
    view.UpdateButton()->click();
    EXPECT_EQ(model.GetAccountInfo("A100")->ShortCut, "CQ");
    EXPECT_EQ(Column(view, 7).at(1), "CQ");
    EXPECT_FALSE(view.UpdateButton()->isEnabled());
    // The log also holds the refused attempt with C1, hence the last of the update entries.
    EXPECT_EQ(model.calls.filter("update").last(), "update BOSS A100 CQ");

    view.RemoveButton()->click();
    EXPECT_EQ(Column(view, 7).at(1), "");
    EXPECT_TRUE(view.ShortcutEdit()->text().isEmpty());
    EXPECT_EQ(model.calls.last(), "remove BOSS A100");
    view.hide();
    // The responder installed above writes to a local list, so it must not stay in place after the
    // test.
    platform::SetMessageResponder(saved);
}

TEST(AccountExplorer, BrowsePutsTheChoiceIntoTheEdit)
{
    FakeAccounts model;
    FillAccounts(model);
    Login login("BOSS", "u1");
    // Switched on in the shared dialog first, so the hidden panel seen below shows that browsing
    // turns it off.
    TAccountListView::GetInstance()->ShowShortcutEdit = true;
    QLineEdit edit;
    // BrowseAccount does not return until the dialog is closed. The timer has to be queued before
    // the call; it fires in the dialog's own event loop and closes it from there.
    QTimer::singleShot(0, [] {
        TAccountListView *dialog = TAccountListView::GetInstance();
        EXPECT_TRUE(dialog->ShortcutPanel()->isHidden());
        dialog->accept();
    });
    EXPECT_TRUE(BrowseAccount(&edit));
    EXPECT_EQ(edit.text(), "A300");
    QTimer::singleShot(0, [] { TAccountListView::GetInstance()->reject(); });
    edit.setText("kept");
    EXPECT_FALSE(BrowseAccount(&edit));
    EXPECT_EQ(edit.text(), "kept");
    EXPECT_EQ(TAccountListView::GetInstance(), TAccountListView::GetInstance());
}

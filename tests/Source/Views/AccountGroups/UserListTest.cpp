// The member list and the member explorer: which profiles show, role
// captions, sorting and searching, choosing, and the registration.
#include "tests/Source/Views/AccountGroups/AccountGroupSite.h"

#include "Source/Views/Account/TAccountBrowseOpeners.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/TRv7UserListFrame.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

using accountgrouptest::AccountGroupTest;

namespace {

// Fills the shared user profile list with made-up profiles, opens the list frame or the explorer
// dialog over it, and compares what the grid shows with literal texts. Each test makes its
// profiles before the frame loads or the dialog is asked for a choice. The dialog tests queue
// their key press, double click or rejection on a zero timer first, because the choosing call
// returns only once the dialog has been answered.
class UserListTest : public AccountGroupTest
{
protected:
    // A loaded profile (member when the member id is the user id).
    void Profile(const QString &user, const QString &member, const QString &role, const QString &name,
                 bool loaded = true)
    {
        // The lookup is relied on to give a profile even for an id not used before, since the
        // result is filled in without a null check.
        TUserProfile *p = TiUserProfileList::GetInstance()->GetUserProfile(user);
        p->MemberId = member;
        p->RoleText = role;
        p->FullName = name;
        p->BrokerId = "BK" + user;
        p->IsLoadedUser = loaded;
    }
    void Members()
    {
        // The ids and the names sort differently, so a test can tell which column was used. "M2"
        // between lower-case ids exposes a case-sensitive sort, which would put it first. "t1"
        // belongs to member m1 and "m5" is not loaded, so neither may show.
        Profile("m1", "m1", "ROLE.SENIORMEM", "zeta");
        Profile("M2", "M2", "ROLE.AGENT", "Alpha");
        Profile("m3", "m3", "ROLE.SOMETHING", "beta");
        Profile("m4", "m4", "ROLE.EXCHANGE", "Gamma");
        Profile("t1", "m1", "ROLE.SENIORMEM", "trader of m1");
        Profile("m5", "m5", "ROLE.BRANCH", "not loaded", false);
    }
    static QStringList Column(const TRv7UserListFrame &f, int column)
    {
        QStringList cells;
        // Grid rows count from 1 up to and including RowCount().
        for (int row = 1; row <= f.RowCount(); ++row)
            cells << f.CellText(row, column);
        return cells;
    }
};

} // namespace

TEST_F(UserListTest, RoleCaptions)
{
    // The match is exact: "role.agent" in lower case gives no caption, just as an unknown or empty
    // role does.
    const std::pair<const char *, const char *> cases[] = {
        {"ROLE.EXCHANGE", "Exchange"},        {"ROLE.SENIORMEM", "Senior member"},
        {"ROLE.SYNTHETICMEM", "Synthetic member"}, {"ROLE.AGENT", "Agent member"},
        {"ROLE.BRANCH", "Branch"},            {"ROLE.INTERBROKER", "Interbroker"},
        {"ROLE.REGISTERMEM", "Register member"}, {"role.agent", ""}, {"", ""}, {"ROLE.TRADER", ""},
    };
    for (const auto &[role, caption] : cases)
        EXPECT_EQ(TRv7UserListFrame::RoleCaption(role), caption) << role;
}

TEST_F(UserListTest, OnlyLoadedMembersShowSortedByTheShownText)
{
    Members();
    TRv7UserListFrame f;
    f.initializeFrame();
    EXPECT_EQ(f.Columns().getCount(), 5);
    // By member, case ignored.
    EXPECT_EQ(Column(f, 0), (QStringList{"m1", "M2", "m3", "m4"}));
    // The blank third cell is m3, whose role has no caption; the member is still listed.
    EXPECT_EQ(Column(f, 2), (QStringList{"Senior member", "Agent member", "", "Exchange"}));
    EXPECT_EQ(f.CellText(1, 3), "m1");
    EXPECT_EQ(f.CellText(1, 4), "BKm1");
    // Loading alone selects the first row.
    EXPECT_EQ(f.GetUserSelected(), "m1");
    // A click on the column already sorted by turns the direction, here from ascending to
    // descending.
    f.HeaderClick(0);
    EXPECT_EQ(Column(f, 0), (QStringList{"m4", "m3", "M2", "m1"}));
    // "Member Type" by its caption, not the role text; another column keeps
    // the direction.
    f.HeaderClick(2);
    // Still descending from the click before, with the blank caption last. Sorting by role text
    // would have put the blank first, as "ROLE.SOMETHING" is the greatest of the four.
    EXPECT_EQ(Column(f, 2), (QStringList{"Senior member", "Exchange", "Agent member", ""}));
    f.HeaderClick(2);
    EXPECT_EQ(Column(f, 2), (QStringList{"", "Agent member", "Exchange", "Senior member"}));
    f.HeaderClick(1);
    EXPECT_EQ(Column(f, 1), (QStringList{"Alpha", "beta", "Gamma", "zeta"}));
}

TEST_F(UserListTest, SearchIsACaseSensitivePrefixOfTheSortColumn)
{
    Members();
    TRv7UserListFrame f;
    f.initializeFrame();
    f.HeaderClick(1); // "Member Name"
    // The blanks around the text are dropped before matching, so "Gam" finds "Gamma", the name of
    // m4.
    f.SearchBox()->setText("  Gam ");
    EXPECT_EQ(f.GetUserSelected(), "m4");
    // No match (case kept): the row stays.
    f.SearchBox()->setText("gam");
    EXPECT_EQ(f.GetUserSelected(), "m4");
    f.SearchBox()->setText("b");
    EXPECT_EQ(f.GetUserSelected(), "m3");
}

TEST_F(UserListTest, NoMembersShowOneEmptyRow)
{
    // A trader alone leaves no member to list.
    Profile("t1", "m1", "ROLE.AGENT", "trader");
    TRv7UserListFrame f;
    f.initializeFrame();
    // A row count of 1 therefore does not prove that a member is there; the empty selection below
    // tells the two cases apart.
    EXPECT_EQ(f.RowCount(), 1);
    EXPECT_EQ(Column(f, 0), QStringList{""});
    EXPECT_EQ(f.GetUserSelected(), "");
}

TEST_F(UserListTest, TheExplorerHandsBackTheChosenMember)
{
    Members();
    TRv7UserExplorer *explorer = TRv7UserExplorer::GetInstance();
    EXPECT_EQ(explorer->windowTitle(), "Member Explorer");
    EXPECT_EQ(explorer->size(), QSize(550, 320));
    TRv7UserListFrame *f = explorer->Frame();
    // Enter on the grid.
    QTimer::singleShot(0, explorer, [f] {
        // The search makes m3 the current row, and Return then accepts whatever row is current.
        f->SearchBox()->setText("m3");
        QTest::keyClick(f->Grid(), Qt::Key_Return);
    });
    EXPECT_EQ(TRv7UserExplorer::ChooseMember(), std::optional<QString>("m3"));
    // Giving up yields no value at all, which a caller can tell from an empty member id.
    QTimer::singleShot(0, explorer, [explorer] { explorer->reject(); });
    EXPECT_EQ(TRv7UserExplorer::ChooseMember(), std::nullopt);
    // A double click on a row.
    QTimer::singleShot(0, explorer, [f] {
        f->SearchBox()->setText("M2");
        // The signal is raised directly on the row the search made current, so no mouse position
        // has to be worked out.
        f->Grid()->doubleClicked(f->Grid()->currentIndex());
    });
    EXPECT_EQ(TRv7UserExplorer::ChooseMember(), std::optional<QString>("M2"));
}

TEST_F(UserListTest, TheAccountEditsMemberBrowseIsTheExplorer)
{
    Members();
    // Made before the install call below, while the shared openers still hold their earlier
    // values.
    const ScopedAccountBrowseOpeners restore(AccountBrowseOpeners());
    Rv7InstallAccountPickers();
    TRv7UserExplorer *explorer = TRv7UserExplorer::GetInstance();
    TRv7UserListFrame *f = explorer->Frame();
    QTimer::singleShot(0, explorer, [f] {
        f->SearchBox()->setText("m3");
        QTest::keyClick(f->Grid(), Qt::Key_Return);
    });
    const TAccountBrowseResult chosen = AccountBrowseOpeners().MemberExplorer(TAccountBrowseRequest{});
    EXPECT_EQ(chosen.ModalResult, platform::mrOk);
    EXPECT_EQ(chosen.Text, "m3");
    QTimer::singleShot(0, explorer, [explorer] { explorer->reject(); });
    // What ChooseMember reports as no value reaches the account editor as mrCancel.
    EXPECT_EQ(AccountBrowseOpeners().MemberExplorer(TAccountBrowseRequest{}).ModalResult, platform::mrCancel);
}

TEST_F(UserListTest, RegisteredAsADialogOutsideTheMenu)
{
    TRv7MainControl registry;
    auto prototype = std::make_unique<TRv7UserListFrame>();
    prototype->initializeFrame();
    EXPECT_EQ(prototype->GetFrameName(), "User List");
    EXPECT_EQ(prototype->GetFrameCategory(), 7);
    EXPECT_EQ(prototype->GetFrameMenuItemIndex(), 33);
    EXPECT_EQ(prototype->GetTitleCaption(), "User List");
    EXPECT_TRUE(prototype->GetIsDialog());
    EXPECT_FALSE(prototype->GetIsVisible());
    EXPECT_FALSE(prototype->GetIsSingleInstance());
    EXPECT_EQ(prototype->GetDefaultSize(), QRect(0, 0, 550, 320));
    // The registry takes the frame over in the next call; this plain pointer is how the test still
    // reaches it to clone it.
    TRv7UserListFrame *raw = prototype.get();
    registry.RegisterFrame(7, std::move(prototype));
    ASSERT_NE(registry.GetFunctionByName("User List"), nullptr);
    std::unique_ptr<TFrameRv7Base> copy(raw->Clone());
    EXPECT_NE(copy.get(), raw);
    // This test makes no profiles, so the single row is the blank one.
    EXPECT_EQ(static_cast<TRv7UserListFrame *>(copy.get())->RowCount(), 1);
    registry.FreeFunctions();
}

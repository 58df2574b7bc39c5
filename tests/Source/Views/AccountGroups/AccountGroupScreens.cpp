// Pictures of the account group dialog and the member list, for a look by
// eye (scripts/screens; suites named *Screens are no tests).
#include "tests/Source/Views/AccountGroups/AccountGroupSite.h"

#include "Source/Views/User/TRv7UserListFrame.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

void Save(QWidget &w, const QString &name)
{
    w.show();
    testsupport::Pump(100);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(w.grab().save(dir + "/" + name + ".png"));
}

class AccountGroupScreens : public accountgrouptest::AccountGroupTest
{
};

class UserListScreens : public accountgrouptest::AccountGroupTest
{
};

} // namespace

TEST_F(AccountGroupScreens, TwoGroupsAndTheRenameBox)
{
    QFile out(UserFile());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("A1,Desk 1\r\nA3,Desk 1\r\nA2,Desk 2\r\n");
    out.close();
    TRv7AcctGroupList *dialog = TRv7AcctGroupList::GetInstance();
    Save(*dialog, "accountgroup_two_groups");
    // The rename box as the user sees it over the dialog: the real box,
    // pictured and closed by the timers (the second one in case the first
    // found none).
    platform::ScopedMessageResponder real(nullptr);
    QTimer::singleShot(300, dialog, [] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            Save(*box, "accountgroup_rename_box");
            box->close();
        }
    });
    QTimer::singleShot(2000, dialog, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    dialog->View()->GroupTabs()->actRenameExecute();
}

TEST_F(UserListScreens, TheListAndTheExplorer)
{
    for (const char *user : {"m1", "M2", "m3"}) {
        TUserProfile *p = TiUserProfileList::GetInstance()->GetUserProfile(user);
        p->MemberId = user;
        p->RoleText = "ROLE.SENIORMEM";
        p->FullName = QString::fromUtf8("会员 ") + user;
        p->BrokerId = "B01";
        p->IsLoadedUser = true;
    }
    TRv7UserListFrame list;
    list.initializeFrame();
    list.resize(550, 320);
    Save(list, "userlist");
    TRv7UserExplorer *explorer = TRv7UserExplorer::GetInstance();
    explorer->Frame()->DisplayAll();
    Save(*explorer, "userlist_explorer");
}

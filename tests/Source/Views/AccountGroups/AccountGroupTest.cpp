// The custom account group view and its dialog: adding, removing, clearing,
// choosing, saving and loading groups with their messages, and the tabs
// the user makes, renames and deletes.
#include "tests/Source/Views/AccountGroups/AccountGroupSite.h"

#include "platform/FileNameSeam.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

using accountgrouptest::AccountGroupTest;

namespace {

// The file is closed, and its bytes written out, when the function returns, so the view can read
// it straight away. A failed open ends only this helper, not the test.
void Write(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
}

// A missing file reads as empty bytes, so tests that expect no file ask QFileInfo::exists instead.
QByteArray AccountGroupRead(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

TEST_F(AccountGroupTest, AddRemoveClearKeepTheTabAndTheGroupAlike)
{
    TCustomAcctGrpView &v = Open();
    // Without a file the view starts with one empty group tab. The missing file is only an info
    // line in the log; told stays empty.
    ASSERT_EQ(Captions(), QStringList{"New Group"});
    EXPECT_TRUE(Logged("[Custom account group form]Account group file not exists: " + UserFile() + "!", tolvLogInfo));

    PickAbove({"A1", "A3"});
    v.btnAddClick();
    // The picker shows what the user sees and the model holds the group itself; both are checked
    // after each change, since either could be updated without the other.
    EXPECT_EQ(v.ActivePicker()->AccountIds(), (QStringList{"A1", "A3"}));
    EXPECT_EQ(GroupIds("New Group"), (QStringList{"A1", "A3"}));
    EXPECT_TRUE(told.empty());

    // Twice: the warning, one row.
    PickAbove({"A1"});
    v.btnAddClick();
    EXPECT_EQ(ToldTexts(), QStringList{"Account A1 is in the group!"});
    EXPECT_EQ(told.back().type, platform::MsgDlgType::Warning);
    EXPECT_EQ(v.ActivePicker()->AccountIds(), (QStringList{"A1", "A3"}));

    // Removing acts on the rows selected below, in the active tab, and not on the selection in the
    // list above.
    PickBelow({"A1"});
    v.btnRemoveClick();
    EXPECT_EQ(v.ActivePicker()->AccountIds(), QStringList{"A3"});
    EXPECT_EQ(GroupIds("New Group"), QStringList{"A3"});

    v.btnClearAcctGroupClick();
    EXPECT_TRUE(v.ActivePicker()->AccountIds().isEmpty());
    EXPECT_TRUE(GroupIds("New Group").isEmpty());
}

TEST_F(AccountGroupTest, AGroupLargerThanAPageKeepsEveryRowWithinReach)
{
    QByteArray file;
    // The accounts must be known before the view opens, because loading drops unknown ids. The
    // padding gives B01 to B25.
    for (int i = 1; i <= 25; ++i) {
        const QString id = QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0'));
        site->Add(id, "bob");
        file += id.toLatin1() + ",Big\r\n";
    }
    Write(UserFile(), file);
    TCustomAcctGrpView &v = Open();
    ASSERT_EQ(v.ActivePicker()->AccountIds().size(), 25);
    // These are rows 22 and 24 counted from 0, close to the end of the group, where a picker that
    // showed only a first page would not find them. Two of 25 go, 23 stay.
    PickBelow({"B23", "B25"});
    v.btnRemoveClick();
    EXPECT_EQ(v.ActivePicker()->AccountIds().size(), 23);
    EXPECT_FALSE(GroupIds("Big").contains("B23"));
    EXPECT_FALSE(v.ActivePicker()->AccountIds().contains("B25"));
}

TEST_F(AccountGroupTest, SelectAndTheDoubleClickAboveHandTheIdsToTheDialog)
{
    TRv7AcctGroupList *dialog = TRv7AcctGroupList::GetInstance();
    view.reset();
    // The dialog brings its own view and the fixture's stays null, so PickAbove cannot be used
    // here; pickAndAdd does the same on the dialog's view.
    TCustomAcctGrpView &v = *dialog->View();
    EXPECT_EQ(dialog->windowTitle(), "Account Group");
    EXPECT_EQ(dialog->size(), QSize(800, 600));

    // An empty group cannot be chosen.
    v.btnSelectClick();
    // The fresh "New Group" tab has no accounts yet, so the choice is refused with a message.
    EXPECT_EQ(ToldTexts(), QStringList{"Group does not exist or amount of account is 0"});

    auto pickAndAdd = [&](const QStringList &ids) {
        TRv7AccountListViewFrm *total = v.TotalAccountList();
        total->Grid()->clearSelection();
        for (const QString &id : ids)
            total->Grid()->selectionModel()->select(total->Grid()->model()->index(total->PageAccounts().IndexOfId(id), 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        v.btnAddClick();
    };
    pickAndAdd({"A2", "A4"});

    // "Select" through the modal entry point.
    QTimer::singleShot(0, dialog, [&] { v.Button("btnSelect")->click(); });
    // ChooseAccounts blocks in the dialog's modal loop, so the click is queued beforehand and
    // fires inside that loop. The ids come back joined by a comma.
    EXPECT_EQ(TRv7AcctGroupList::ChooseAccounts(), std::optional<QString>("A2,A4"));

    // A double click above gives just that account.
    QTimer::singleShot(0, dialog, [&] {
        TRv7AccountListViewFrm *total = v.TotalAccountList();
        // IndexOfId counts from 0 and UpdateSelection wants that position plus one.
        total->UpdateSelection(total->PageAccounts().IndexOfId("A3") + 1, true);
        total->ChooseAccount();
    });
    // The group below still holds A2 and A4, yet only the account chosen above is returned.
    EXPECT_EQ(TRv7AcctGroupList::ChooseAccounts(), std::optional<QString>("A3"));

    QTimer::singleShot(0, dialog, [&] { v.Button("btnCancel")->click(); });
    // Cancelling gives no value at all, which a caller can tell from a string of ids.
    EXPECT_EQ(TRv7AcctGroupList::ChooseAccounts(), std::nullopt);
}

TEST_F(AccountGroupTest, SavingChecksTheTabsAndWritesTheLoginsFile)
{
    TCustomAcctGrpView &v = Open();
    TCustomPageCtrlFrm &tabs = *v.GroupTabs();
    PickAbove({"A1"});
    v.btnAddClick();
    // A second, empty tab.
    answers = {QString("X")};
    tabs.actNewTabExecute();
    ASSERT_EQ(Captions(), (QStringList{"New Group", "X"}));
    // Goes back to the filled tab, so that the later check of index 1 proves that the failed save
    // itself moved to the empty tab.
    tabs.SetActiveIndex(0);
    v.btnSaveClick();
    EXPECT_EQ(ToldTexts(), QStringList{"Account group X is null!"});
    EXPECT_EQ(tabs.ActiveIndex(), 1);
    // The tabs are checked before anything is written, so one empty group stops the whole save.
    EXPECT_FALSE(QFileInfo::exists(UserFile()));
    told.clear();

    // These land in X, because the refused save left that tab active.
    PickAbove({"A2", "A3"});
    v.btnAddClick();
    v.btnSaveClick();
    EXPECT_EQ(ToldTexts(), QStringList{"Save account group file success: " + UserFile() + "!"});
    EXPECT_EQ(told.back().type, platform::MsgDlgType::Information);
    // One line per account, groups in the order of the tabs and accounts in the order of the
    // picker, with LF line ends.
    EXPECT_EQ(AccountGroupRead(UserFile()), "A1,New Group\nA2,X\nA3,X\n");
    told.clear();

    // "Save as..." to a file the user picks.
    const QString chosen = docs.filePath("other.csv");
    {
        // The responder plays the file box and lives only inside these braces. Setting fileName
        // and returning true stands for a user who picks a file and confirms.
        platform::ScopedFileNameResponder files([&](platform::FileNameRequest &request) {
            EXPECT_TRUE(request.save);
            // The offered name has no login in it, unlike the file that the plain save writes.
            EXPECT_EQ(request.fileName, "AccoutGroupConf.csv");
            EXPECT_EQ(request.defaultExt, "csv");
            EXPECT_EQ(request.filter, "CSV(Comma delimited)(*.csv)|*.csv|Web Page(*.htm)|*.htm");
            request.fileName = chosen;
            return true;
        });
        v.btnSaveAsClick();
    }
    EXPECT_EQ(ToldTexts(), QStringList{"Save account group file success: " + chosen + "!"});
    EXPECT_EQ(AccountGroupRead(chosen), AccountGroupRead(UserFile()));
    told.clear();

    // "Save as..." to a folder that is not there tells the failure.
    const QString nowhere = docs.filePath("gone/other.csv");
    {
        platform::ScopedFileNameResponder files([&](platform::FileNameRequest &request) {
            request.fileName = nowhere;
            return true;
        });
        v.btnSaveAsClick();
    }
    EXPECT_EQ(ToldTexts(), QStringList{"Save account group file failed: " + nowhere + "!"});
    EXPECT_EQ(told.back().type, platform::MsgDlgType::Warning);
    // The missing folder "gone" is not created on the way.
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST_F(AccountGroupTest, FailedSavesTellTheUserAndKeepTheOldFile)
{
    TCustomAcctGrpView &v = Open();
    PickAbove({"A1", "A2", "A3", "A4"});
    v.btnAddClick();
    const QByteArray oldBytes = "A1,Old\r\n";
    // Written after Open, so the view has not read it: the groups in memory and the file differ,
    // and a kept file can be told from a rewritten one.
    Write(UserFile(), oldBytes);

    // The file cannot be written out (a full disk; a read-only folder does
    // not stop root).
    {
        struct rlimit savedLimit {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
        auto *savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = savedLimit;
        // Four lines such as "A1,New Group" with LF take 13 bytes each, 52 in all, so the write
        // cannot finish within 16. The signal is ignored because it would otherwise end the
        // process.
        small.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        v.btnSaveClick();
        // The limit holds for every file the process writes, so it is lifted before the checks
        // below.
        setrlimit(RLIMIT_FSIZE, &savedLimit);
        std::signal(SIGXFSZ, savedHandler);
    }
    EXPECT_EQ(ToldTexts(), QStringList{"Save account group file failed: " + UserFile() + "!"});
    EXPECT_EQ(AccountGroupRead(UserFile()), oldBytes);
    told.clear();

    // No documents folder.
    const QString missing = docs.filePath("gone");
    // Now the folder itself is missing. That gives its own message, which names the folder and not
    // the file, and an error line in the log. TearDown sets the path back.
    TUserConfigMgr::GetInstance()->SetUserDocumentPath(missing);
    v.btnSaveClick();
    const QString access = "Access do not allow: " + missing + "!";
    EXPECT_EQ(ToldTexts(), QStringList{access});
    EXPECT_TRUE(Logged(access, tolvLogError));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(AccountGroupTest, TheLoginsFileIsReadAtTheFirstOpening)
{
    // An unknown account is left out; a group of unknown accounts gets no tab.
    Write(UserFile(), "a2,Desk 1\r\nZZ,Ghosts\r\nA1 ,Desk 1\r\nA3,Desk=2\r\nZZ,Desk 1\r\n");
    TCustomAcctGrpView &v = Open();
    EXPECT_EQ(Captions(), (QStringList{"Desk 1", "Desk=2"}));
    // The order is that of the file, A2 before A1, not that of the account list. "a2" and "A1 "
    // are matched after case and spaces are evened out, and ZZ is dropped.
    EXPECT_EQ(GroupIds("Desk 1"), (QStringList{"A2", "A1"}));
    EXPECT_EQ(GroupIds("Desk=2"), QStringList{"A3"});
    EXPECT_EQ(v.Picker(0)->AccountIds(), (QStringList{"A2", "A1"}));
    // No known account is left in Ghosts, so the model gets no group for it either.
    EXPECT_EQ(Model().CustomAccountGroups.GetItem("Ghosts"), nullptr);
    EXPECT_TRUE(told.empty());
}

TEST_F(AccountGroupTest, DuplicateTabNamesFromAFileAreRefusedOnSave)
{
    // Reading tells names apart by case and so makes two groups; saving compares them without case
    // and refuses the second.
    Write(UserFile(), "A1,X\r\nA2,x\r\n");
    TCustomAcctGrpView &v = Open();
    ASSERT_EQ(Captions(), (QStringList{"X", "x"}));
    // Starts on the first tab, so that index 1 below shows that the save moved to the tab that
    // must be renamed.
    v.GroupTabs()->SetActiveIndex(0);
    v.btnSaveClick();
    EXPECT_EQ(ToldTexts(), QStringList{"Duplicate account group ID! Please change the group ID: x."});
    EXPECT_EQ(v.GroupTabs()->ActiveIndex(), 1);
    EXPECT_EQ(AccountGroupRead(UserFile()), "A1,X\r\nA2,x\r\n");
}

TEST_F(AccountGroupTest, LoadFromFileReplacesTheGroupsAndTellsAFailure)
{
    TCustomAcctGrpView &v = Open();
    // Each new tab takes one answer from the front of the queue and opens after the active tab,
    // which gives the order checked below.
    answers = {QString("B"), QString("C")};
    v.GroupTabs()->actNewTabExecute();
    v.GroupTabs()->actNewTabExecute();
    ASSERT_EQ(Captions(), (QStringList{"New Group", "B", "C"}));
    const QString file = docs.filePath("load.csv");
    // The groups reorder: the tab that held "C" goes, the group "C" stays.
    Write(file, "A4,C\r\n");
    QString offered;
    platform::ScopedFileNameResponder files([&](platform::FileNameRequest &request) {
        EXPECT_FALSE(request.save);
        offered = request.fileName;
        request.fileName = file;
        return true;
    });
    v.btnLoadFromFileClick();
    EXPECT_EQ(offered, "AccoutGroupConf.csv");
    EXPECT_EQ(Captions(), QStringList{"C"});
    EXPECT_EQ(GroupIds("C"), QStringList{"A4"});
    // "New Group" and "B" must be gone from the model too, not only from the tabs.
    EXPECT_EQ(Model().CustomAccountGroups.Count(), 1);

    QFile::remove(file);
    // The responder still picks the same file, which no longer exists. The failed load leaves the
    // groups as they were.
    v.btnLoadFromFileClick();
    EXPECT_EQ(ToldTexts(), QStringList{"Load account group file failed: " + file + "!"});
    EXPECT_EQ(Captions(), QStringList{"C"});
}

TEST_F(AccountGroupTest, GroupsEditedButNotSavedComeBackAtTheNextOpening)
{
    TCustomAcctGrpView &v = Open();
    PickAbove({"A2"});
    v.btnAddClick();
    // Only the view is destroyed. The groups live in the account model, which stays, and the next
    // view builds its tabs from them.
    view.reset();
    // The groups in memory are newer than any file.
    Write(UserFile(), "A1,From file\r\n");
    TCustomAcctGrpView &again = Open();
    // "From file" does not appear: the login's file is not read while the model already holds
    // groups.
    EXPECT_EQ(Captions(), QStringList{"New Group"});
    EXPECT_EQ(again.Picker(0)->AccountIds(), QStringList{"A2"});
}

// --- the tabs

TEST_F(AccountGroupTest, UnnamedTabsAreNumberedAndARenameMustBeFree)
{
    // A bare tab control without the account view around it, so its default names are "New Tab"
    // and not "New Group".
    TCustomPageCtrlFrm tabs;
    tabs.InitialPageCtrlFrm();
    tabs.resize(400, 200);
    tabs.show();
    // Clicks on "+ New" (at first it is already the current tab).
    QTabBar *bar = tabs.PageControl()->tabBar();
    // "+ New" is the last tab and moves right with every tab made, so its place is worked out
    // again for each click.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(bar->count() - 1).center());
    ASSERT_EQ(tabs.RealTabCount(), 3);
    EXPECT_EQ(tabs.TabCaption(0), "New Tab");
    EXPECT_EQ(tabs.TabCaption(1), "New Tab1");
    EXPECT_EQ(tabs.TabCaption(2), "New Tab2");
    EXPECT_EQ(tabs.TabCaption(3), "+ New");
    EXPECT_EQ(tabs.ActiveIndex(), 2);

    // New Tab1 to "new tab": used; then a free name.
    tabs.SetActiveIndex(1);
    // "new tab" clashes with "New Tab" because names are compared without case. The box then asks
    // again within the same rename, so one call uses both answers.
    answers = {QString("new tab"), QString("Desk")};
    tabs.actRenameExecute();
    EXPECT_EQ(ToldTexts(), QStringList{"The name has been used"});
    EXPECT_EQ(asked, (std::vector<QString>{"Rename", "Rename"}));
    EXPECT_EQ(tabs.TabCaption(1), "Desk");
    EXPECT_TRUE(tabs.TabNames.contains("DESK"));
    // TabNames holds the names in upper case. The old one has to leave it, or "New Tab1" could not
    // be given out again further down.
    EXPECT_FALSE(tabs.TabNames.contains("NEW TAB1"));

    // A cancelled box, the old name in other letters, an empty name: nothing.
    answers = {std::nullopt, QString("DESK"), QString("")};
    for (int i = 0; i < 3; ++i)
        tabs.actRenameExecute();
    EXPECT_EQ(tabs.TabCaption(1), "Desk");

    // "New Tab" asks; a cancelled answer gives the default name, after the active tab.
    answers = {std::nullopt};
    tabs.actNewTabExecute();
    // Number 1 is free again since the rename to "Desk", so the default name takes it and not 3.
    // The tab goes in right after the active one and pushes "New Tab2" to index 3.
    EXPECT_EQ(tabs.TabCaption(2), "New Tab1");
    EXPECT_EQ(tabs.ActiveIndex(), 2);
}

TEST_F(AccountGroupTest, DeletingTabs)
{
    TCustomPageCtrlFrm tabs;
    tabs.InitialPageCtrlFrm();
    // Position -1 puts the tab at the end, in front of "+ New", and makes it the active one.
    tabs.addNewTabSheet(-1, "A");
    // The only real tab stays.
    tabs.actDeleteTabExecute();
    EXPECT_EQ(tabs.RealTabCount(), 1);
    tabs.addNewTabSheet(-1, "B");
    tabs.addNewTabSheet(-1, "C");
    // The last of three: the one before becomes active.
    EXPECT_EQ(tabs.ActiveIndex(), 2);
    tabs.actDeleteTabExecute();
    EXPECT_EQ(tabs.RealTabCount(), 2);
    EXPECT_EQ(tabs.TabCaption(tabs.ActiveIndex()), "B");
    // A middle one: the next takes its place.
    tabs.addNewTabSheet(-1, "D");
    // The tabs are now A, B, D. With B gone, D moves to index 1 and is active.
    tabs.SetActiveIndex(1);
    tabs.actDeleteTabExecute();
    EXPECT_EQ(tabs.TabCaption(tabs.ActiveIndex()), "D");
    // "Delete Other Tabs" keeps the active one and "+ New".
    tabs.addNewTabSheet(0, "E");
    // Position 0 put E in front, so the tabs are E, A, D and index 1 is A, which has neighbours on
    // both sides to be deleted.
    tabs.SetActiveIndex(1);
    tabs.actDeleteOtherTabsExecute();
    ASSERT_EQ(tabs.RealTabCount(), 1);
    EXPECT_EQ(tabs.TabCaption(0), "A");
    EXPECT_EQ(tabs.TabCaption(1), "+ New");
    EXPECT_EQ(tabs.ActiveIndex(), 0);
    // The names of deleted tabs are released as well, so they can be used again.
    EXPECT_EQ(tabs.TabNames, QStringList{"A"});
}

TEST_F(AccountGroupTest, RenamingAGroupTabKeepsItsAccountsAndDeletingItDropsTheGroup)
{
    TCustomAcctGrpView &v = Open();
    PickAbove({"A1", "A2"});
    v.btnAddClick();
    answers = {QString("Desk 9")};
    v.GroupTabs()->actRenameExecute();
    EXPECT_EQ(Captions(), QStringList{"Desk 9"});
    EXPECT_EQ(GroupIds("Desk 9"), (QStringList{"A1", "A2"}));
    // The group is found under the new name and also carries it in its own Name; both have to
    // change together.
    EXPECT_EQ(Model().CustomAccountGroups.GetItem("Desk 9")->Name, "Desk 9");
    EXPECT_EQ(Model().CustomAccountGroups.GetItem("New Group"), nullptr);

    // A new group tab through "+ New", then the renamed one goes.
    v.GroupTabs()->PageControl()->setCurrentIndex(1);
    // With one real tab, index 1 was "+ New", and making it current is enough to create a tab.
    // "New Group" is free again after the rename, so it comes without a number.
    EXPECT_EQ(Captions(), (QStringList{"Desk 9", "New Group"}));
    v.GroupTabs()->SetActiveIndex(0);
    v.GroupTabs()->actDeleteTabExecute();
    EXPECT_EQ(Captions(), QStringList{"New Group"});
    // Deleting the tab removes its group from the model too; otherwise it would come back as a tab
    // at the next opening.
    EXPECT_EQ(Model().CustomAccountGroups.GetItem("Desk 9"), nullptr);
}

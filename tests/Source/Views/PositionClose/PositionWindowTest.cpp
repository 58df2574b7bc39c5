// The position window: opening it on an account, following or ignoring the
// selected account, its caption, its layout with the lock, its references
// in selection list 10 and the template button.
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "tests/Source/Views/PositionClose/PositionWindowSite.h"
#include "tests/support/EventLoop.h"

#include <QCheckBox>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace positionclosetest;

namespace {

TEST_F(PositionWindowTest, Identity)
{
    EXPECT_EQ(prototype.GetFrameName(), "Position ViewEx");
    EXPECT_EQ(prototype.GetFrameCategory(), 7);
    EXPECT_EQ(prototype.GetRequireEntitlement(), "OEPositionView");
    EXPECT_EQ(prototype.GetDefaultSize(), QRect(0, 0, 800, 300));
    EXPECT_FALSE(prototype.GetIsSingleInstance());
    EXPECT_EQ(prototype.GetTitleCaption(), "Position View");
}

TEST_F(PositionWindowTest, OpenedOnAnAccountLocksUnlessIndependent)
{
    struct Case {
        const char *independent;
        bool locked;
    };
    // With "N" the account parameter locks the window to ACC1. With "Y" the window reports no
    // lock, yet selecting ACC2 leaves it on ACC1 as well.
    for (const Case &k : {Case{"N", true}, Case{"Y", false}}) {
        SCOPED_TRACE(k.independent);
        Independent(k.independent);
        TRV7PositionFrm &w = Open("AccountID=ACC1");
        EXPECT_EQ(w.Account(), "ACC1");
        EXPECT_EQ(w.IsLockAcct(), k.locked);
        EXPECT_EQ(w.PosMon()->CurrentAccount(), "ACC1");
        Select("ACC2");
        EXPECT_EQ(w.Account(), "ACC1") << "neither a locked nor an independent window follows";
        // Closing the window and clearing the selection lets the second case start from the same
        // state as the first.
        windows.clear();
        Select("");
    }
}

TEST_F(PositionWindowTest, AnUnlockedWindowFollowsTheSelectedAccount)
{
    Independent("N");
    Select("ACC1");
    TRV7PositionFrm &w = Open();
    EXPECT_EQ(w.Account(), "ACC1");
    EXPECT_EQ(w.GetTitleCaption(), "Position View   ACC1(CHAN)");
    Select("ACC2");
    EXPECT_EQ(w.Account(), "ACC2");
    EXPECT_EQ(w.GetTitleCaption(), "Position View   ACC2(LEE)");
    // Following the selection also moves what list 10 holds: ACC1 is released when the window
    // turns to ACC2.
    EXPECT_FALSE(Held("ACC1"));
    EXPECT_TRUE(Held("ACC2"));
    // An account with no display name still opens and keeps its code in the caption, with nothing
    // between the brackets.
    TRV7PositionFrm &unknown = Open("AccountID=ACC9");
    EXPECT_EQ(unknown.GetTitleCaption(), "Position View   ACC9()");
}

TEST_F(PositionWindowTest, ALockedLayoutComesBackLocked)
{
    Independent("N");
    TRV7PositionFrm &first = Open("AccountID=ACC1");
    // Moving a column makes this layout differ from a new window's, so the later comparison of
    // heads shows a real restore and not just the default order.
    first.PosMon()->MoveColumn(0, 2);
    const QStringList shown = first.PosMon()->ShownHeads();
    QByteArray layout = first.GetLayoutData();
    EXPECT_TRUE(GetString(layout).contains("FuturePosViewData="));
    windows.clear();
    // The new window starts on ACC2, so the layout has to replace the account as well as set the
    // lock.
    Select("ACC2");
    TRV7PositionFrm &w = Open();
    EXPECT_EQ(w.Account(), "ACC2");
    w.SetLayoutData(layout);
    EXPECT_EQ(w.Account(), "ACC1");
    EXPECT_TRUE(w.IsLockAcct());
    EXPECT_TRUE(w.PosMon()->LockBox()->isChecked());
    EXPECT_EQ(w.PosMon()->ShownHeads(), shown) << "the monitor's own layout came back with the window's";
    // The selection is already ACC2 here. Going through ACC1 first makes the next call a real
    // change, which a following window would take up.
    Select("ACC1");
    Select("ACC2");
    EXPECT_EQ(w.Account(), "ACC1");
    // An unlocked layout leaves the window following.
    TRV7PositionFrm &free = Open();
    // The layout is taken from another window opened without an account, so it carries no lock to
    // restore.
    free.SetLayoutData(Open().GetLayoutData());
    EXPECT_FALSE(free.IsLockAcct());
}

TEST_F(PositionWindowTest, EachWindowHoldsOneReference)
{
    Independent("N");
    Open("AccountID=ACC1");
    Open("AccountID=ACC1");
    TListObjectList *list = TGlobalSelection::GetInstance()->GetAttrDataList(10);
    ASSERT_TRUE(list);
    // Windows on the same account share one list entry and count in it: 2 with both open, 1 after
    // the first closes, and no entry after the last.
    EXPECT_EQ(list->GetItem("ACC1")->RefCount, 2);
    windows.pop_back();
    EXPECT_TRUE(Held("ACC1"));
    EXPECT_EQ(list->GetItem("ACC1")->RefCount, 1);
    windows.clear();
    EXPECT_FALSE(Held("ACC1"));
}

TEST_F(PositionWindowTest, TheTemplateButtonSavesTheLayout)
{
    QTemporaryDir dir;
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // The configuration object is shared by the whole process. No fatal assertion stands between
    // changing the file name and putting it back, so a failed check cannot leave the temporary
    // path behind.
    const QString saved = config->UserLayoutFileName;
    TRV7PositionFrm &w = Open("AccountID=ACC1");
    const QList<TTolvButton *> buttons = w.GetTolvButton();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->ButtonID, TTolvBtnFactory::GetInstanse()->GetButton(22)->ButtonID);
    EXPECT_TRUE(buttons[0]->Visible);
    config->UserLayoutFileName = dir.filePath("layout.ini");
    buttons[0]->OnClick(*buttons[0]);
    // These folders are never created in the temporary directory, which makes the second save fail
    // and show the other box.
    config->UserLayoutFileName = dir.filePath("missing/folder/layout.ini");
    buttons[0]->OnClick(*buttons[0]);
    config->UserLayoutFileName = saved;
    EXPECT_EQ(world->boxes.shown, (QStringList{"Save template successfully", "Save template failed"}));
}

} // namespace

namespace {

// The monitor of a window closes its selected rows through the installed
// order action control: HKFE nets its sides, so each future has one row.
TEST_F(PositionWindowTest, TheMonitorClosesItsSelectedRows)
{
    TRV7PositionFrm &w = Open("AccountID=ACC1");
    TRv7PositionMonFrm *monitor = w.PosMon();
    monitor->FlushPrint();
    ASSERT_EQ(monitor->DataRowCount(), 3);
    // The row is searched by symbol, so the test does not depend on the grid's sort order. If the
    // symbol is missing, -1 remains and the assertion after the loop stops before selectRow() gets
    // it.
    int future = -1;
    for (int row = 0; row < monitor->DataRowCount(); ++row)
        if (monitor->CellText(row, "Symbol") == "HSIZ6")
            future = row;
    ASSERT_GE(future, 0);
    monitor->Grid()->selectRow(future);
    ASSERT_EQ(monitor->SelectedRows(), std::vector<int>{future});
    monitor->FClosePositionClick();
    ASSERT_EQ(world->c.sent.size(), 1);
    const QByteArray line = world->c.sent[0].line;
    // Each piece is checked with its separators, so "|4|5|" cannot be found in "|14|5|" or
    // "|4|50|". The position of a field within the line does not matter.
    for (const char *pair : {"|0|HSIZ6|", "|10|ACC1|", "|11|1|", "|4|5|", "|12|2|"})
        EXPECT_TRUE(line.contains(pair)) << pair << " in " << line.constData();
    // Order entry is asked for a stop close of the same row.
    monitor->CloseWithStopOrder();
    // This request is recorded in world->opened as parameters for another view, not read from the
    // sent orders.
    ASSERT_EQ(world->opened.size(), 1);
    EXPECT_EQ(world->opened[0].params.join(u'/'), "Symbol=HSIZ6,OrderType=1,Qty=5,Account=ACC1,CloseMode=2");
}

} // namespace

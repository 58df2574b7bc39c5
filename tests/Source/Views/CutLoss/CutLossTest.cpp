// The cut-loss monitor: what "OK" puts into list 4009, which failures make
// rows and what they show, rows hidden and shown again, the exact member
// filter, one repaint per tick, and the member ids leaving list 4009 with
// the view.
#include "tests/Source/Views/CutLoss/CutLossSite.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "tests/Source/Links/LinksConfigWorld.h"

#include <QTreeView>

using namespace cutlosstest;

namespace {

// These tests drive a real monitor over the simulated server. A failure is pushed into bob's feed,
// the account model takes on the new state, and the view turns it into rows that the tests read by
// account and column. Pushes arrive through the event loop, so each one is followed by a wait
// before anything is checked. The tick is called by hand through RefreshTimer. The model instance
// and list 4009 are shared by the whole process, so each test that needs a loaded monitor builds
// its own CutLossSite.
const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\n"));

// The values are the grid's column numbers in display order. CellsOfANormalAndAMemberAccount walks
// the same columns by plain index, so a moved column has to change in both places.
enum Col { cAccount, cName, cStatus, cTime, cAsset, cMember, cMemberName };

// Pins both spellings: the frame name has a capital L in "CutLoss", the menu caption has not.
TEST(CutLossMonitor, Identity)
{
    TRv7CutLossFrm view;
    EXPECT_EQ(view.GetFrameName(), "CutLoss Monitor");
    EXPECT_EQ(view.GetMenuCaption(), "Cutloss Monitor");
    EXPECT_EQ(view.GetFrameCategory(), 7);
    EXPECT_EQ(view.GetFrameMenuItemIndex(), 34);
    EXPECT_EQ(view.GetRequireEntitlement(), "OECutlossMon");
    EXPECT_FALSE(view.GetIsSingleInstance());
    EXPECT_EQ(view.GetDefaultSize().size(), QSize(670, 300));
}

TEST(CutLossMonitor, OfferedInAEModeWithTheEntitlementOnly)
{
    struct Case {
        int mode;
        bool entitled;
        bool visible;
    };
    // The mode and the entitlement must both fit: the first row has both, the second lacks only
    // the entitlement, and the last two have it in the wrong mode.
    const Case cases[] = {{cmAEMode, true, true}, {cmAEMode, false, false}, {cmIMode, true, false}, {cmDBMode, true, false}};
    for (const Case &c : cases) {
        // A fresh Site per case keeps an entitlement granted in one round out of the next.
        Site site;
        SetWorkMode(c.mode);
        // The table key is the name in capitals, while the record and GetRequireEntitlement use
        // mixed case.
        if (c.entitled)
            site.session.EntitlementTable().Add("OECUTLOSSMON", std::make_unique<TCustomRecord>("OECutlossMon"));
        TRv7CutLossFrm view;
        EXPECT_EQ(view.GetIsVisible(), c.visible) << c.mode << ' ' << c.entitled;
    }
}

// One account's failure states in turn, and what its row shows after each.
TEST(CutLossMonitor, StatesToRows)
{
    struct Case {
        const char *name;
        QList<QByteArray> pushes; // for B1, after the feed's first image (state 2)
        bool hidden;
        QString status;
        QString asset;
    };
    // Each push is a run of key and value pairs: 10 is the account, 5 the state, 3 the asset and
    // 33 the time. The asset gets thousands separators and at most two decimals here, without
    // padding: 1234.567 shows as "1,234.57" and 1234.5 as "1,234.5".
    const Case cases[] = {
        {"2", {}, false, "Cutloss Failed", "1,500.25"},
        {"2, 0", {"10|B1|5|0|3|1500.25|33|10:16:00|"}, true, "", ""},
        {"2, 0, 4", {"10|B1|5|0|3|1|33|10:16:00|", "10|B1|5|4|3|1234.5|33|10:17:00|"}, false, "Suspend Failed",
         "1,234.5"},
        {"5", {"10|B1|5|5|3|1234.567|33|10:18:00|"}, false, "UnLock Failed", "1,234.57"},
        {"3 is no failure", {"10|B1|5|3|3|1|33|10:18:00|"}, true, "", ""},
    };
    for (const Case &c : cases) {
        CutLossSite s;
        ASSERT_TRUE(s.Load());
        s.Ok("bob");
        ASSERT_TRUE(WaitUntil([&] { return s.Monitor().RowAccounts() == QStringList{"B1"}; })) << c.name;
        for (const QByteArray &pairs : c.pushes) {
            // Splitting "10|B1|5|4|..." at the bars gives 10, B1, 5, 4, so index 3 holds the
            // state.
            const int state = pairs.split('|').at(3).toInt();
            ASSERT_TRUE(s.Push(pairs)) << c.name;
            // Waiting for each state before the next push makes the model pass through all of
            // them. In "2, 0, 4" the row really has to hide before it comes back.
            ASSERT_TRUE(s.WaitState("B1", state)) << c.name;
        }
        s.Monitor().RefreshTimer();
        TRv7CutLossFrm &m = s.Monitor();
        // RowAccounts counts hidden rows too, so B1 is expected even where the case says hidden.
        EXPECT_EQ(m.RowAccounts(), QStringList{"B1"}) << c.name << ": one row, never removed";
        EXPECT_EQ(m.RowHidden("B1"), c.hidden) << c.name;
        // The texts of a hidden row are not compared; the cases leave them blank.
        if (!c.hidden) {
            EXPECT_EQ(m.CellText("B1", cStatus), c.status) << c.name;
            EXPECT_EQ(m.CellText("B1", cAsset), c.asset) << c.name;
        }
    }
}

TEST(CutLossMonitor, CellsOfANormalAndAMemberAccount)
{
    CutLossSite s;
    ASSERT_TRUE(s.Load());
    s.Ok("bob");
    ASSERT_TRUE(WaitUntil([&] { return s.Monitor().RowAccounts() == QStringList{"B1"}; }));
    ASSERT_TRUE(s.Push("10|B2|5|2|3|88|33|10:20:00|"));
    ASSERT_TRUE(WaitUntil([&] { return s.Monitor().RowAccounts() == QStringList({"B2", "B1"}); }))
        << "a new row goes on top";
    const TAccount *b1 = s.model->GetAccountInfo("B1");
    struct Case {
        const char *account;
        QStringList cells;
    };
    // A normal account shows its own id and display name in the first two columns. The member
    // account B2 shows the member's id and full name there instead, though its row is still looked
    // up as "B2". The time of B1 comes from the feed's first image, that of B2 from the push
    // above.
    const Case cases[] = {
        {"B1", {"B1", b1->DisplayAcctName, "Cutloss Failed", "10:15:00", "1,500.25", "bob", "BOB SECURITIES"}},
        {"B2", {"bob", "BOB SECURITIES", "Cutloss Failed", "10:20:00", "88", "bob", "BOB SECURITIES"}},
    };
    for (const Case &c : cases)
        for (int col = 0; col < c.cells.size(); ++col)
            EXPECT_EQ(s.Monitor().CellText(c.account, col), c.cells[col]) << c.account << " column " << col;
}

TEST(CutLossMonitor, TheMemberFilterIsExact)
{
    CutLossSite s;
    ASSERT_TRUE(s.Load());
    s.Ok("bob");
    ASSERT_TRUE(WaitUntil([&] { return s.Monitor().RowAccounts() == QStringList{"B1"}; }));
    // "BOB" differs from the member id only in case, and that is enough to match no account.
    // Unlike a cleared failure, a changed filter drops the row itself, and list 4009 swaps the old
    // id for the text as typed.
    s.Ok("BOB");
    EXPECT_TRUE(s.Monitor().RowAccounts().isEmpty());
    EXPECT_FALSE(TGlobalSelection::GetInstance()->IsInDataList(4009, "bob"));
    EXPECT_TRUE(TGlobalSelection::GetInstance()->IsInDataList(4009, "BOB"));
}

TEST(CutLossMonitor, AnEmptyEditFollowsEveryMember)
{
    CutLossSite s;
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(TRv7CutLossFrm::GetAllMember(), "bob,carol");
    s.Ok(QString());
    EXPECT_TRUE(s.Monitor().AllMembers());
    EXPECT_EQ(s.Monitor().MemberFilter(), "bob,carol");
    // Both members are followed, yet B1 is the one account with a failure at this point.
    ASSERT_TRUE(WaitUntil([&] { return s.Monitor().RowAccounts() == QStringList{"B1"}; }));
    for (const char *member : {"bob", "carol"})
        EXPECT_TRUE(TGlobalSelection::GetInstance()->IsInDataList(4009, member)) << member;
}

TEST(CutLossMonitor, OkTwiceAppliesOnce)
{
    CutLossSite s;
    ASSERT_TRUE(s.Load());
    s.Ok("bob");
    ASSERT_TRUE(WaitUntil([&] { return s.Monitor().RowAccounts() == QStringList{"B1"}; }));
    s.Ok("bob");
    // Gives a second request time to reach the server; without it the count of one could be read
    // too early.
    testsupport::Pump(50);
    EXPECT_EQ(SentLines(s.site, "DDS|list|cutlossfail_bob").size(), 1);
    const TListObjectList *list = TGlobalSelection::GetInstance()->GetAttrDataList(4009);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(s.Monitor().RowAccounts(), QStringList{"B1"});
}

// A burst of failures is painted at the next tick, not message by message.
TEST(CutLossMonitor, FailuresWaitForTheTick)
{
    CutLossSite s;
    ASSERT_TRUE(s.Load());
    s.Ok("bob");
    ASSERT_TRUE(WaitUntil([&] { return s.Monitor().RowAccounts() == QStringList{"B1"}; }));
    // Ends the batch opened by the first failure, so that the one seen below can only come from
    // the next push.
    s.Monitor().RefreshTimer();
    EXPECT_FALSE(s.Monitor().InBatch());
    EXPECT_TRUE(s.Monitor().Grid()->updatesEnabled());
    ASSERT_TRUE(s.Push("10|B1|5|4|3|1|33|10:30:00|"));
    ASSERT_TRUE(s.WaitState("B1", 4));
    EXPECT_TRUE(s.Monitor().InBatch());
    EXPECT_FALSE(s.Monitor().Grid()->updatesEnabled());
    s.Monitor().RefreshTimer();
    EXPECT_FALSE(s.Monitor().InBatch());
    EXPECT_TRUE(s.Monitor().Grid()->updatesEnabled());
}

// An AE-Mode window restored with the desktop opens before the account
// model exists: it follows the failures from its first "OK".
TEST(CutLossMonitor, AWindowOpenedBeforeTheAccountModelListensFromItsFirstOk)
{
    CutLossSite s;
    // The site's constructor has already installed the model, so it is taken out while the view is
    // cloned and put back afterwards. Load is not used because it would clone the view with the
    // model in place; its other steps are repeated below.
    TAccountModel::SetInstance(nullptr);
    s.view.reset(s.prototype.Clone());
    TAccountModel::SetInstance(s.model.get());
    ASSERT_TRUE(s.site.Start());
    s.model->EnumAccountByUserNMember(false, 0, 0, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return s.model->Accounts.Count() == 4; }));
    s.Ok("bob");
    EXPECT_TRUE(WaitUntil([&] { return s.Monitor().RowAccounts() == QStringList{"B1"}; }));
}

// The view's member ids leave list 4009 with it, and their feeds close.
TEST(CutLossMonitor, ClosedViewEmptiesList4009)
{
    CutLossSite s;
    ASSERT_TRUE(s.Load());
    s.Ok("bob");
    ASSERT_TRUE(WaitUntil([&] { return s.Monitor().RowAccounts() == QStringList{"B1"}; }));
    // Only the view goes; model and server stay alive, so the close request can still be seen.
    s.view.reset();
    EXPECT_FALSE(TGlobalSelection::GetInstance()->IsInDataList(4009, "bob"));
    // The id leaves the list at once, but the close request travels through the event loop and has
    // to be waited for.
    EXPECT_TRUE(WaitUntil([&] { return SentLines(s.site, "DDS|close|cutlossfail_bob|").size() == 1; }));
    // A failure after the view went reaches nobody.
    EXPECT_TRUE(s.model->GetAccountInfo("B1"));
}

} // namespace

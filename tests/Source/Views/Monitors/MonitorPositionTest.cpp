// The position monitors: the product box from the exchange's product list,
// member rows by member and symbol, and price updates that mark only the
// rows of their symbol.
#include "tests/Source/Views/Monitors/MonitorSite.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <QComboBox>

using namespace monitortest;

namespace {

const auto *kMonitorPositionWorld = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\nBatchPositionCount=500\n"));

// Adds a price source, position records and member set-up to the monitor fixture. TearDown
// destroys the frame before these members go, so the frame never outlives the positions it was
// given.
class MonitorPositionTest : public MonitorTest
{
protected:
    TsubMgr prices{nullptr};
    // Held by pointer so that the addresses returned by Position() stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<TPositionDataClass>> positions;

    TPositionDataClass *Position(const QString &account, const QString &symbol, int longQty)
    {
        auto p = std::make_unique<TPositionDataClass>();
        p->Account = account;
        p->Symbol = symbol;
        p->LongQty = longQty;
        positions.push_back(std::move(p));
        return positions.back().get();
    }
    // Registers a member in the profile list, makes it accessible to the login, and adds its two
    // accounts with type 3 for trading and type 2 for hedge.
    void Member(const QString &user, const QString &trading, const QString &hedge)
    {
        auto profile = std::make_unique<TiUserProfile>(user, QString());
        profile->MemberId = user;
        profile->MemberTradingAccount = trading;
        profile->MemberHedgeAccount = hedge;
        TUserProfileList::GetInstance()->AddUserProfile(std::move(profile));
        TUserProfile::GetInstance()->AddAccessableUser(user);
        site->AddAccount(trading, user, 3);
        site->AddAccount(hedge, user, 2);
    }
};

} // namespace

TEST_F(MonitorPositionTest, TheProductBoxListsTheExchangesSymbolsWithTheirNames)
{
    prices.symbolOf("700")->processCommand("image|700|21|TENCENT|");
    TsubList *list = prices.listOf("QTX", true);
    // The blank and the repeated 700 are deliberate: the box must keep one empty entry in front,
    // list 700 once and sort the rest.
    list->Strings = {"HSIZ6", "700", "", "700"};
    list->State = 1;
    MakeFrame(TRv7MonitorFrame::mkPosition, TRv7MonitorFrame::mlClient);
    EXPECT_EQ(frame->Products(), (QStringList{"", "700", "HSIZ6"}));
    auto *box = static_cast<QComboBox *>(frame->Part("cmbProduct"));
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(1), "700(TENCENT)");
    EXPECT_EQ(box->itemText(2), "HSIZ6") << "no name yet";
    TsubItem *hsi = prices.symbolOf("HSIZ6");
    // This name arrives after the box was filled, so the entry has to be relabelled in place. The
    // item takes in the message first and then dispatches it to its listeners.
    hsi->processCommand("image|HSIZ6|21|HANG SENG DEC|");
    hsi->DispatchData("image|HSIZ6|21|HANG SENG DEC|");
    EXPECT_EQ(box->itemText(2), "HSIZ6(HANG SENG DEC)");
}

TEST_F(MonitorPositionTest, AListThatCompletesLaterFillsTheBox)
{
    TsubList *list = prices.listOf("QTX", true);
    MakeFrame(TRv7MonitorFrame::mkPosition, TRv7MonitorFrame::mlMember);
    EXPECT_EQ(frame->Products(), (QStringList{""}));
    // The content and the state are set before completion is dispatched, so whoever listens finds
    // a finished list.
    list->Strings = {"GCZ6", "5"};
    list->State = 1;
    list->DispatchComplete();
    EXPECT_EQ(frame->Products(), (QStringList{"", "5", "GCZ6"}));
}

TEST_F(MonitorPositionTest, MemberRowsByMemberAndSymbolFollowOnlyTheirSymbolsPrice)
{
    Member("DEMOMEM", "DEMOM1", "DEMOH1");
    Member("DEMOMEM2", "DEMOM2", "DEMOH2");
    MakeFrame(TRv7MonitorFrame::mkPosition, TRv7MonitorFrame::mlMember);
    Click("BtnOK");
    // Four positions make three rows: DEMOM1 and DEMOH1 in HSIZ6 both fall under DEMOMEM_HSIZ6,
    // and the other two are DEMOMEM_700 and DEMOMEM2_HSIZ6.
    for (TPositionDataClass *p : {Position("DEMOM1", "HSIZ6", 5), Position("DEMOH1", "HSIZ6", 3),
                                  Position("DEMOM1", "700", 100), Position("DEMOM2", "HSIZ6", 7)})
        frame->PositionUpdate(p);
    frame->RefreshTimerTimer();
    TMonitorGridModel *rows = frame->GridModel();
    ASSERT_EQ(rows->rowCount(), 3) << "trading and hedge account share the member's row";
    EXPECT_EQ(rows->KeyAt(0), "DEMOMEM2_HSIZ6") << "new rows on top";
    EXPECT_EQ(rows->PositionsOf(rows->SeqOf("DEMOMEM_HSIZ6")).size(), 2);

    TsubItem *hsi = prices.FindItem("HSIZ6");
    ASSERT_NE(hsi, nullptr) << "one price item per symbol";
    // Three rows but two symbols, so rows of the same symbol share a price item.
    EXPECT_EQ(prices.ItemCount(), 2);
    // The dirty count is read while the batch is still open, before EndBatch can deal with the
    // marked rows.
    rows->BeginBatch();
    hsi->processCommand("update|HSIZ6|1|20100|");
    hsi->DispatchData("update|HSIZ6|1|20100|");
    EXPECT_EQ(rows->DirtyCount(), 2) << "the two HSIZ6 rows, not the 700 row";
    rows->EndBatch();

    // A product chosen: only its rows.
    auto *box = static_cast<QComboBox *>(frame->Part("cmbProduct"));
    // This test sets up no exchange list, so the product is added by hand. The box and the product
    // list run in step by index, so both get 700 as their last entry.
    box->addItem("700");
    const_cast<QStringList &>(frame->Products()).append("700");
    box->setCurrentIndex(box->count() - 1);
    Click("BtnOK");
    // All four positions are sent again after OK, and only the one in the chosen product may make
    // a row.
    for (const auto &p : positions)
        frame->PositionUpdate(p.get());
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->KeyAt(0), "DEMOMEM_700");
}

// The simulated-account models: copies of the real accounts with the
// simulated values on top, through the trading-server client (i-Mode and
// AE-Mode) or the account data feed of the account's server instance.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TiSimAccountModel.h"
#include "tests/Source/WorkModes/support/AccountSite.h"
#include "tests/support/EventLoop.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <gtest/gtest.h>

#include <memory>

using namespace workmodetest;
using brokersim::SimAccountBook;
using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

void SimAccountModelSetFollow(const char *value)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"),
                                                 QLatin1String(TAEAccountModel::FollowKey), value);
}

// The real AE-Mode model, loaded with the accounts alice may access and
// their balances, installed as the account model.
struct RealAccounts {
    Site site;
    std::unique_ptr<TAEAccountModel> real;
    RealAccounts()
    {
        SetWorkMode(cmAEMode);
        UseTestAccounts(site);
        SimAccountModelSetFollow("N");
        real = std::make_unique<TAEAccountModel>(&site.its);
        TAccountModel::SetInstance(real.get());
    }
    ~RealAccounts()
    {
        TAccountModel::SetInstance(nullptr);
        real.reset();
        SimAccountModelSetFollow("");
    }
    bool Load()
    {
        if (!site.Start())
            return false;
        real->EnumAccountByUserNMember(false, 0, 0, nullptr);
        if (!WaitUntil([&] { return real->Accounts.Count() == 4; }))
            return false;
        real->SubscribeAcctInfo(QString());
        return WaitUntil([&] {
            for (int i = 0; i < real->Accounts.Count(); ++i)
                if (!real->Accounts.GetByIndex(i)->IsInfoReceived())
                    return false;
            return true;
        });
    }
};

} // namespace

// A code with "%" (a pattern) or an empty one gives no account and sends
// nothing; an account the real model does not know gets no copy.
TEST(SimAccountModel, PatternsAndUnknownAccountsGiveNone)
{
    RealAccounts world;
    ASSERT_TRUE(world.Load());
    SimAccountModelSetFollow("");
    TiSimAccountModel sim(&world.site.its);
    const int before = world.site.server.LineCount();
    for (const char *code : {"A%", "%", "", "X9"})
        EXPECT_EQ(sim.GetAccountInfo(code), nullptr) << code;
    Pump(100);
    EXPECT_EQ(world.site.server.LineCount(), before);
    EXPECT_EQ(sim.Accounts.Count(), 0);
}

// Each image starts from the real account: a field the image lacks shows
// the real value (here 474, which also makes the net equity), the
// subscribed mark survives the copy, and the simulating user and reference
// are taken.
TEST(SimAccountModel, AnImageStartsFromTheRealAccount)
{
    RealAccounts world;
    ASSERT_TRUE(world.Load());
    SimAccountModelSetFollow("");
    TiSimAccountModel sim(&world.site.its);
    TSimAccountModel::SetInstance(&sim);
    QStringList fired;
    sim.RegisterCallback([&](void *a, void *) { fired << static_cast<TAccount *>(a)->AcctId; }, &fired);
    TAccount *b1 = sim.GetAccountInfo("B1");
    ASSERT_NE(b1, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return fired.size() == 1; }));
    EXPECT_EQ(SentLines(world.site, "DDS|open|ACCTSIM_"), QList<QByteArray>{"DDS|open|ACCTSIM_B1|ACCTSIM_B1|mode|both|"});
    EXPECT_DOUBLE_EQ(b1->Amount9, 800);
    EXPECT_DOUBLE_EQ(b1->Amount2, 39000);
    EXPECT_DOUBLE_EQ(b1->Amount4, 300) << "the real value";
    EXPECT_DOUBLE_EQ(b1->Amount19, 1100);
    EXPECT_EQ(b1->DisplayAcctName, QString::fromUtf8("陈大文"));
    EXPECT_TRUE(b1->IsSubscribed());
    EXPECT_EQ(b1->SimUser(), "alice");
    EXPECT_EQ(b1->SimReference(), "SIM7");
    // The real account moves on; the next image copies it again.
    world.site.server.Send(SimAccountBook::Update("ACCT_B1", "B1", "474|50|"));
    ASSERT_TRUE(WaitUntil([&] { return world.real->GetAccountInfo("B1")->Amount4 == 50; }));
    world.site.server.Send(SimAccountBook::Image("ACCTSIM_B1", "B1", "607|700|"));
    ASSERT_TRUE(WaitUntil([&] { return fired.size() == 2; }));
    EXPECT_DOUBLE_EQ(b1->Amount4, 50);
    EXPECT_DOUBLE_EQ(b1->Amount19, 750);
    EXPECT_DOUBLE_EQ(b1->Amount2, 40000) << "the real value, the image lacks 155";
    EXPECT_TRUE(b1->IsSubscribed());
    // Following: another account closes the first.
    ASSERT_NE(sim.GetAccountInfo("C1"), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return SentLines(world.site, "DDS|close|ACCTSIM_B1|").size() == 1; }));
    EXPECT_FALSE(b1->IsSubscribed());
    EXPECT_EQ(sim.CurrentSimAccount, "C1");
    sim.RemoveCallback(&fired);
}

// With "JustSubscribeCurrentAcct" n every known account is subscribed.
TEST(SimAccountModel, WithoutFollowingEveryKnownAccountIsSubscribed)
{
    RealAccounts world;
    ASSERT_TRUE(world.Load());
    SimAccountModelSetFollow("n");
    TiSimAccountModel sim(&world.site.its);
    EXPECT_FALSE(sim.FollowCurrentAccount);
    ASSERT_NE(sim.GetAccountInfo("B1"), nullptr);
    ASSERT_NE(sim.GetAccountInfo("C1"), nullptr);
    ASSERT_NE(sim.GetAccountInfo("B1"), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return SentLines(world.site, "DDS|open|ACCTSIM_").size() == 2; }));
    Pump(50);
    EXPECT_EQ(SentLines(world.site, "DDS|open|ACCTSIM_"),
              (QList<QByteArray>{"DDS|open|ACCTSIM_B1|ACCTSIM_B1|mode|both|", "DDS|open|ACCTSIM_C1|ACCTSIM_C1|mode|both|"}));
    sim.UnsubscribeAcctInfo(false);
    ASSERT_TRUE(WaitUntil([&] { return SentLines(world.site, "DDS|close|ACCTSIM_").size() == 2; }));
}

// The feed form: the "ACCTSIM_" items of the account data feed of the
// account's server instance, found under instance + "_ACCTDDS".
TEST(SimAccountModel, TheFeedFormReadsTheInstancesAccountFeed)
{
    RealAccounts world;
    ASSERT_TRUE(world.Load());
    SimAccountModelSetFollow("");
    testsupport::LineServer feedServer;
    std::unique_ptr<tolvServiceClient> feedClient =
        TRv7ConnectionManager::GetInstance()->GetTolvServiceClient("127.0.0.1", feedServer.Port(), true, false);
    TsubMgr manager(feedClient.get());
    ASSERT_TRUE(TMsgSenderControl::GetInstance()->AddSubMgr(TSubMgrTable::FeedKey("I1", "ACCTDDS"), &manager));
    TRv7ConnectionManager::GetInstance()->AddTolvId("B1", true, "I1");
    TRv7ConnectionManager::GetInstance()->AddTolvId("C1", true, "I1");
    {
        TSimAccountModel sim;
        QStringList fired;
        sim.RegisterCallback([&](void *a, void *) { fired << static_cast<TAccount *>(a)->AcctId; }, &fired);
        TAccount *b1 = sim.GetAccountInfo("B1");
        ASSERT_NE(b1, nullptr);
        TsubItem *item = manager.FindItem("ACCTSIM_B1");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->CallbackCount(), 1);
        manager.processDDSMessage(nullptr, "image|ACCTSIM_B1|10|B1|607|5|");
        ASSERT_EQ(fired, QStringList{"B1"});
        EXPECT_DOUBLE_EQ(b1->Amount19, 305);
        EXPECT_TRUE(b1->IsSubscribed());
        // Another account takes the callback from the first.
        ASSERT_NE(sim.GetAccountInfo("C1"), nullptr);
        EXPECT_EQ(item->CallbackCount(), 0);
        EXPECT_FALSE(b1->IsSubscribed());
        manager.processDDSMessage(nullptr, "image|ACCTSIM_C1|10|C1|607|4|");
        EXPECT_EQ(fired, (QStringList{"B1", "C1"}));
        EXPECT_DOUBLE_EQ(sim.GetAccountInfo("C1")->Amount19, 6);
        sim.RemoveCallback(&fired);
    }
    // The model took its callbacks back when it went.
    EXPECT_EQ(manager.FindItem("ACCTSIM_C1")->CallbackCount(), 0);
}

// The AE-Mode order list against the simulated trading server: the users
// it subscribes, the user filter of a multi-instance login, and the one
// recovery at the first sub-order or trade.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/WorkModes/TAETOLVOrderList.h"
#include "tests/Source/WorkModes/orderlists/OrderListSite.h"

#include <gtest/gtest.h>

namespace {

using orderlisttest::Fires;
using orderlisttest::OrderSite;
using orderlisttest::Settings;
using testsupport::WaitUntil;

struct AEModeList : ::testing::Test {
    OrderSite site;
    Fires fires;
    std::unique_ptr<TAETOLVOrderList> list;

    void Make(bool multiInstance)
    {
        SetRv7ConnectionModeSource([] { return int(cmAEMode); });
        site.session.InstanceList = multiInstance ? QStringLiteral("I1") : QString();
        list = std::make_unique<TAETOLVOrderList>(Settings({}), &site.its);
        TTOLVOrderBaseList::SetInstance(list.get());
        TTOLVOrderList::setInstance(list.get());
        fires.Watch(*list, {TTOLVOrderBaseList::NewOrderChannel, TAETOLVOrderList::RefreshOrderListChannel});
    }
    // Logs in; the members' answer would make the client ready for data.
    void StartAndSubscribe()
    {
        ASSERT_TRUE(site.Start());
        site.its.InitAEITSData();
        ASSERT_TRUE(site.WaitTopic("SUBORDER_HKEX"));
    }
    void TearDown() override
    {
        list.reset();
        for (const QString &user : {QStringLiteral("U2"), QStringLiteral("U3")})
            while (TGlobalSelection::GetInstance()->IsInDataList(4008, user))
                TGlobalSelection::GetInstance()->RemoveListValue(4008, user);
    }
};

// Every user of the user table once, and a user the client announces
// later; a multi-instance login leaves that to its user filter.
TEST_F(AEModeList, SubscribesEachUserOnce)
{
    Make(false);
    StartAndSubscribe();
    TiUserProfile announced(QStringLiteral("U7"), QString());
    for (int i = 0; i < 2; ++i)
        site.its.FireChannelizedEvent(QStringLiteral("CID_USERPROFILEBACK"), &announced);
    list->subscribeUpdate(QString());
    ASSERT_TRUE(site.WaitTopic("ORD_U7"));
    testsupport::Pump(50);
    EXPECT_EQ(site.Sent("DDS|list|ORD_"),
              (QList<QByteArray>{"DDS|list|ORD_alice|ORD_alice|mode|both|", "DDS|list|ORD_U7|ORD_U7|mode|both|"}));
}

TEST_F(AEModeList, MultiInstanceLoginSubscribesNoUser)
{
    Make(true);
    StartAndSubscribe();
    TiUserProfile announced(QStringLiteral("U7"), QString());
    site.its.FireChannelizedEvent(QStringLiteral("CID_USERPROFILEBACK"), &announced);
    list->subscribeUpdate(QString());
    testsupport::Pump(100);
    EXPECT_TRUE(site.Sent("DDS|list|ORD_").isEmpty());
}

// Removing a user from the filter closes his orders' topic, takes the
// orders he runs out of the store and tells the views once; the orders
// live until the views have been told.
TEST_F(AEModeList, FilteredOutUserTakesHisOrders)
{
    Make(true);
    StartAndSubscribe();
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    selection->AddListValue(4008, "U2");
    selection->AddListValue(4008, "U3");
    ASSERT_TRUE(site.WaitTopic("ORD_U2"));
    ASSERT_TRUE(site.WaitTopic("ORD_U3"));
    ASSERT_TRUE(site.sim.Push("ORD_U2", "6|O1|13|U1|418|U2|10|A1|0|700|4|100|5|1|"));
    ASSERT_TRUE(site.sim.Push("ORD_U2", "6|O2|13|U2|418|U2|10|A2|0|700|4|100|5|1|"));
    ASSERT_TRUE(site.sim.Push("ORD_U3", "6|O3|13|U3|418|U3|10|A3|0|700|4|100|5|1|"));
    ASSERT_TRUE(WaitUntil([&] { return list->getOrderCount() == 3; }));
    const TtolvOrder *o1 = list->getOrderByOrderNum("O1");
    QStringList seenInRefresh;
    list->RegisterChannelizedCallback(
        TAETOLVOrderList::RefreshOrderListChannel,
        [&](void *data, void *) {
            // Out of the store, yet still readable by a view that held it.
            seenInRefresh << static_cast<const TListObject *>(data)->Value << o1->TolvOrderNo
                          << QString::number(list->getOrderCount());
        },
        &seenInRefresh);
    fires.seen.clear();

    selection->RemoveListValue(4008, "U2");
    // Each order taken out is announced as removed, then the refresh.
    EXPECT_EQ(fires.seen, (QStringList{"removed:O1", "removed:O2", "CID_REFRESHORDERLIST:U2"}));
    EXPECT_EQ(seenInRefresh, (QStringList{"U2", "O1", "1"}));
    list->RemoveChannelizedCallback(TAETOLVOrderList::RefreshOrderListChannel, &seenInRefresh);
    EXPECT_NE(list->getOrderByOrderNum("O3"), nullptr);
    ASSERT_GE(site.server.WaitForLine("DDS|close|ORD_U2|"), 0);
    EXPECT_TRUE(site.Sent("DDS|close|ORD_U3|").isEmpty());

    // A holder fewer that leaves holders changes nothing; a user without
    // orders goes without a refresh.
    fires.seen.clear();
    selection->AddListValue(4008, "U3");
    selection->RemoveListValue(4008, "U3");
    EXPECT_TRUE(fires.seen.isEmpty());
    selection->RemoveListValue(4008, "U3");
    EXPECT_EQ(fires.seen, (QStringList{"removed:O3", "CID_REFRESHORDERLIST:U3"}));
    EXPECT_EQ(list->getOrderCount(), 0);
    selection->AddListValue(4008, "U9");
    selection->RemoveListValue(4008, "U9");
    EXPECT_EQ(fires.seen.size(), 2) << "nothing more for a user without orders";
    ASSERT_GE(site.server.WaitForLine("DDS|close|ORD_U9|"), 0);
}

// The sub-orders and trades of every user the login may see (the login's
// own id among them) are asked for once, when the first sub-order or trade
// arrives.
TEST_F(AEModeList, RecoversOnceAtTheFirstSubOrderOrTrade)
{
    TUserProfile::GetInstance()->AddAccessableUser("U1");
    TUserProfile::GetInstance()->AddAccessableUser("U2");
    Make(false);
    StartAndSubscribe();
    EXPECT_EQ(site.Queries("LoadUserSubOrders"), 0);
    ASSERT_TRUE(site.sim.Push("SUBORDER_HKEX", "7|S1|6|P1|13|alice|10|A1|0|700|4|100|5|1|20|HKEX|"));
    ASSERT_TRUE(site.sim.Push("TRADE_HKEX", "8|T1|7|S1|13|alice|10|A1|0|700|4|100|3|45|5|3|"));
    ASSERT_TRUE(site.sim.Push("SUBORDER_HKEX", "7|S2|6|P2|13|alice|10|A1|0|700|4|100|5|1|20|HKEX|"));
    ASSERT_TRUE(WaitUntil([&] { return list->getExchOrderCount() == 2 && list->getTradeCount() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return site.Queries("LoadUserTrades") == 1; }));
    testsupport::Pump(50);
    const QList<QByteArray> queries = site.sim.CustomQueries();
    EXPECT_EQ(orderlisttest::Containing(queries, "LoadUser"),
              (QList<QByteArray>{"ITS|customquery|457|LoadUserMembers|13|alice|",
                                 "ITS|customquery|457|LoadUserSubOrders|200|'alice','U1','U2'|201|'alice','U1','U2'|",
                                 "ITS|customquery|457|LoadUserTrades|200|'alice','U1','U2'|201|'alice','U1','U2'|"}));
    EXPECT_TRUE(list->Reloaded);
    EXPECT_FALSE(list->FirstData);
}

// A sub-order or trade of another user counts when its order is run by one
// of the list's users; every sub-order reaches the all-sub-orders channel.
TEST_F(AEModeList, KeepsWhatItsUsersRun)
{
    Make(false);
    fires.Watch(*list, {TTOLVOrderBaseList::AllExchChannel, TTOLVOrderBaseList::AllTradeChannel});
    StartAndSubscribe();
    ASSERT_TRUE(site.WaitTopic("ORD_alice"));
    ASSERT_TRUE(site.sim.Push("ORD_alice", "6|R1|13|zed|418|alice|10|Z1|0|700|4|100|5|1|11|1|"));
    ASSERT_TRUE(site.sim.Push("SUBORDER_HKEX", "7|S1|6|R1|13|zed|10|Z1|0|700|4|100|5|1|20|HKEX|"));
    ASSERT_TRUE(site.sim.Push("SUBORDER_HKEX", "7|S2|6|Q1|13|zed|10|Z1|0|700|4|100|5|1|20|HKEX|"));
    ASSERT_TRUE(site.sim.Push("TRADE_HKEX", "8|T1|7|S1|13|zed|10|Z1|0|700|4|100|3|45|5|3|"));
    ASSERT_TRUE(site.sim.Push("TRADE_HKEX", "8|T2|7|S2|13|zed|10|Z1|0|700|4|100|3|45|5|3|"));
    ASSERT_TRUE(WaitUntil([&] { return fires.seen.filter("ALLTRADE:").size() == 2; }));
    EXPECT_NE(list->getExchOrder("S1"), nullptr);
    EXPECT_EQ(list->getExchOrder("S1")->Runner, "alice");
    EXPECT_EQ(list->getExchOrder("S1")->Side, 1);
    EXPECT_EQ(list->getExchOrderCount(), 1);
    EXPECT_EQ(list->getTradeCount(), 1);
    EXPECT_EQ(fires.seen.filter("ALLEXCH:"), (QStringList{"ALLEXCH:S1", "ALLEXCH:S2"}));
    EXPECT_EQ(fires.seen.filter("ALLTRADE:"), (QStringList{"ALLTRADE:T1", "ALLTRADE:T2"}));
}

} // namespace

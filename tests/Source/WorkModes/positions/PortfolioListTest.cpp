// The portfolio list of the work modes against the simulated trading
// server: position messages into positions, the subscriptions that follow
// the selected and the monitored accounts, the i-Mode start; and the
// forward positions and the i-Mode trade-warning table.
#include "Source/WorkModes/TForwardPositionModel.h"
#include "Source/WorkModes/TiTradeWarnTable.h"
#include "tests/Source/WorkModes/positions/PositionSite.h"
#include "tolvlib/TAttrObject.h"

#include <gtest/gtest.h>

using positiontest::PositionSite;
using testsupport::WaitUntil;

namespace {

// The exact lines that open and close B1's position record. Counting them at the server shows when
// a subscription really goes out, as opposed to a mere change in the lists.
const QByteArray kOpenB1 = "DDS|list|ACCTPOS_B1|ACCTPOS_B1|mode|both|";
const QByteArray kCloseB1 = "DDS|close|ACCTPOS_B1|";

// Builds a position message without a server. The pairs must alternate tag and value, each closed
// by a bar. The record name is the same for every account, because the list takes the account from
// tag 10.
TAttrObject Record(const QByteArray &pairs)
{
    TAttrObject r;
    r.processCommand("image|ACCTPOS_X|" + pairs);
    return r;
}

} // namespace

TEST(QTXPortfolioList, IModeStartSubscribesTheLoginAccount)
{
    PositionSite site(cmIMode);
    // Tag 16 is the long and tag 19 the short quantity, so the net quantity checked below is 300 -
    // 100 = 200.
    site.sim.Positions.Positions = {{"alice", "700", "16|300|19|100|1|380.5|"}};
    ASSERT_TRUE(site.Start());
    site.Build();
    EXPECT_EQ(site.portfolios->CurrentAccount, "alice");
    EXPECT_EQ(site.Refs(4007, "alice"), 1);
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent("DDS|list|ACCTPOS_") > 0; }));
    EXPECT_EQ(workmodetest::SentLines(site, "DDS|list|ACCTPOS_"),
              QList<QByteArray>{"DDS|list|ACCTPOS_alice|ACCTPOS_alice|mode|both|"})
        << "once, though the account also joined list 4007";
    const TPortfolioClass *p = site.portfolios->getPortfolio("alice");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(TQTXPortfolioList::IsSubscribed(*p));
    // Being subscribed and being loaded are separate states: the first follows from the request,
    // the second is checked once the server's position has come in.
    ASSERT_TRUE(WaitUntil([&] { return p->getPosData("700") != nullptr; }));
    EXPECT_EQ(p->getPosData("700")->GetQty(), 200);
    EXPECT_TRUE(TQTXPortfolioList::IsLoaded(*p));
}

TEST(QTXPortfolioList, PositionMessageFillsTheFieldsByTag)
{
    // The site is built but not started: the messages are handed straight to the list, so
    // everything below happens without waiting.
    PositionSite site;
    site.Build();
    TQTXPortfolioList &list = *site.portfolios;
    std::vector<TPositionDataClass *> fired;
    list.Listen(TQTXPortfolioList::PositionDataUpdateChannel, &fired,
                [&](TPositionDataClass *const &p) { fired.push_back(p); });

    // Tags come in no special order and each goes to its own field: 991 and 990 to PosInt1 and
    // PosInt2, 479 and 480 to PosInt3 and PosInt4, 1 and 2 to the two PosValue fields.
    list.processPositionMsg(Record("10|B1|21|700|991|1|990|2|16|30|19|4|479|5|480|6|1|380.5|2|381|"));
    ASSERT_EQ(fired.size(), 1u);
    const TPositionDataClass *p = fired.back();
    // The channel hands out the list's own object, not a copy. The next message updates it in
    // place, which is why p can be read again below.
    EXPECT_EQ(p, list.getPortfolio("B1")->getPosData("700"));
    EXPECT_EQ(p->Account, "B1");
    EXPECT_EQ(p->Symbol, "700");
    EXPECT_EQ((std::vector<int>{p->PosInt1, p->PosInt2, p->LongQty, p->ShortQty, p->PosInt3, p->PosInt4}),
              (std::vector<int>{1, 2, 30, 4, 5, 6}));
    EXPECT_DOUBLE_EQ(p->PosValue1, 380.5);
    EXPECT_DOUBLE_EQ(p->PosValue2, 381);
    EXPECT_TRUE(list.getPortfolio("B1")->Dirty) << "updated";

    // Tags left out keep their values; text that is not a number gives 0.
    list.processPositionMsg(Record("10|B1|21|700|16|abc|1|x|19|2.5|"));
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(p->LongQty, 0);
    // A whole-number field does not round: "2.5" gives 0, replacing the 4 from the first message.
    EXPECT_EQ(p->ShortQty, 0);
    EXPECT_EQ(p->PosInt1, 1);
    EXPECT_DOUBLE_EQ(p->PosValue1, 0);
    EXPECT_DOUBLE_EQ(p->PosValue2, 381);

    // No symbol: only loaded. No account: nothing.
    list.processPositionMsg(Record("10|B2|"));
    // A message with an account but no symbol still creates the portfolio, without firing the
    // channel.
    ASSERT_NE(list.getPortfolio("B2"), nullptr);
    EXPECT_TRUE(TQTXPortfolioList::IsLoaded(*list.getPortfolio("B2")));
    EXPECT_EQ(list.getPortfolio("B2")->Positions.Count(), 0);
    list.processPositionMsg(Record("21|700|16|5|"));
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(list.PortfolioCount(), 2);
    // The site was made before the vector and outlives it, so the listener has to go while the
    // vector still exists.
    list.Remove(TQTXPortfolioList::PositionDataUpdateChannel, &fired);
}

TEST(QTXPortfolioList, MemberAccountPositionsFireBothChannels)
{
    PositionSite site;
    TUserProfile::GetInstance()->SelfAccount = "MA1";
    TUserProfile::GetInstance()->SecondAccount = "MA2";
    site.sim.Positions.Positions = {{"MA2", "5", "16|10|"}, {"B1", "5", "16|10|"}};
    ASSERT_TRUE(site.Start());
    site.Build();
    QStringList data, self;
    site.portfolios->Listen(TQTXPortfolioList::PositionDataUpdateChannel, &data,
                            [&](TPositionDataClass *const &p) { data << p->Account; });
    site.portfolios->Listen(TQTXPortfolioList::SelfPositionUpdateChannel, &self,
                            [&](TPositionDataClass *const &p) { self << p->Account; });
    // The member account is asked for second, so the order of the list below shows that both
    // replies came through in turn.
    site.portfolios->SubscribePosition("B1");
    site.portfolios->SubscribePosition("MA2");
    ASSERT_TRUE(WaitUntil([&] { return data.size() == 2; }));
    EXPECT_EQ(data, (QStringList{"B1", "MA2"}));
    // Both channels fire while one message is handled, so this needs no wait of its own. B1 is no
    // member account and stays off this channel.
    EXPECT_EQ(self, QStringList{"MA2"});

    // The login's accounts came: both member accounts are monitored.
    site.its.FireChannelizedEvent("CID_SELFACCOUNTBACK", TUserProfile::GetInstance());
    // MA1 was never subscribed by hand, so its reference comes from the event. MA2 also stands at
    // 1: the direct SubscribePosition call added no reference to the list.
    EXPECT_EQ(site.Refs(4007, "MA1"), 1);
    EXPECT_EQ(site.Refs(4007, "MA2"), 1);
    site.portfolios->Remove(TQTXPortfolioList::PositionDataUpdateChannel, &data);
    site.portfolios->Remove(TQTXPortfolioList::SelfPositionUpdateChannel, &self);
}

// Lists 10 and 4007 each hold references to accounts. The first reference opens the position
// record at the server, further ones send nothing, and the close goes out when the last is
// released.
TEST(QTXPortfolioList, SubscriptionsFollowTheSelectedAndMonitoredAccounts)
{
    PositionSite site;
    ASSERT_TRUE(site.Start());
    site.Build();
    TGlobalSelection &s = site.selection;

    // A monitor holds B1; a view selects it and lets it go again: B1 stays.
    s.AddListValue(4007, "B1");
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent(kOpenB1) == 1; }));
    s.AddListValue(10, "B1");
    s.RemoveListValue(10, "B1");
    EXPECT_TRUE(TQTXPortfolioList::IsSubscribed(*site.portfolios->getPortfolio("B1")));
    s.RemoveListValue(4007, "B1");
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent(kCloseB1) == 1; }));
    // Joining list 10 while 4007 already held B1 sent no second open.
    EXPECT_EQ(site.CountSent(kOpenB1), 1);
    EXPECT_FALSE(TQTXPortfolioList::IsSubscribed(*site.portfolios->getPortfolio("B1")));

    // The same the other way round.
    s.AddListValue(10, "B1");
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent(kOpenB1) == 2; }));
    s.AddListValue(4007, "B1");
    s.RemoveListValue(4007, "B1");
    s.RemoveListValue(10, "B1");
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent(kCloseB1) == 2; }));
    EXPECT_EQ(site.CountSent(kOpenB1), 2);

    // The current account: a new one is subscribed, the former one let go
    // unless a list holds it.
    s.setValue(10, "C1");
    EXPECT_EQ(site.portfolios->CurrentAccount, "C1");
    s.AddListValue(4007, "C1");
    // C1 stops being current but is still in list 4007. C2 is in no other list, so replacing it
    // with C3 has to close it.
    s.setValue(10, "C2");
    s.setValue(10, "C3");
    // Waiting for C2's close makes the zero for C1 meaningful: a close for C1 would have been sent
    // earlier, when C2 replaced it.
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent("DDS|close|ACCTPOS_C2|") == 1; }));
    EXPECT_EQ(site.CountSent("DDS|close|ACCTPOS_C1|"), 0) << "list 4007 holds C1";
    EXPECT_EQ(site.CountSent("DDS|list|ACCTPOS_C3|ACCTPOS_C3|mode|both|"), 1);
    s.RemoveListValue(4007, "C1");
}

TEST(ForwardPositionModel, ReloadEmptiesTheTablesAndTells)
{
    // The model is a shared instance that outlives this test, so whatever is registered on it must
    // be removed again.
    TForwardPositionModel *m = TForwardPositionModel::GetInstance();
    m->LoadDataByAccount("A1");
    m->LoadDataByAccount("A1");
    m->LoadDataByAccount("A2");
    // Loading A1 a second time adds no second table, hence two accounts after three loads.
    EXPECT_EQ(m->AccountCount(), 2);
    ASSERT_NE(m->Positions("A1"), nullptr);
    EXPECT_EQ(m->Positions("A1")->Count(), 0);
    void *told = nullptr;
    m->RegisterCallback([&](void *data, void *) { told = data; }, &told);
    m->Reload();
    // The callback receives the model itself as its data.
    EXPECT_EQ(told, m);
    EXPECT_EQ(m->AccountCount(), 0);
    m->RemoveCallback(&told);
}

TEST(iTradeWarnTable, OneRangeUpToTheTopPrice)
{
    TiTradeWarnTable table;
    ASSERT_EQ(table.Ranges().size(), 1u);
    struct Case {
        int quantity;
        long double price;
        bool inside;
    };
    // Both ends belong to the range: 0.001 and 99999999 are inside, 0.0009 and 100000000 outside.
    // The sign of the quantity does not matter, but a quantity of 0 is outside at a price that is
    // otherwise inside.
    const Case cases[] = {{1, 0.001L, true},      {1, 99999999.0L, true}, {-1, 99999999.0L, true},
                          {0, 99999999.0L, false}, {1, 0.0009L, false},   {1, 100000000.0L, false}};
    for (const Case &c : cases)
        EXPECT_EQ(table.InsideWarnRange(c.quantity, c.price), c.inside) << c.quantity << " at " << double(c.price);
}

/*
 * Checks how the market status control turns updates of the single EXCH_STATUS item into statuses
 * by market and sub-market. An update names the market in attribute 20, the status in 5 and
 * optionally a sub-market in 75; the control stores the status, then announces it on a market
 * channel and a sub-market channel. Lookups answer -1 for anything unknown. The later tests cover
 * a status held before the control exists, a control without a link, and the process-wide
 * instance.
 */
#include "tests/Source/Core/market/MarketFeed.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using markettest::MarketFeed;

// Records both channels as text, such as "SEHK/GEM=2" for a sub-market and "SEHK/=2" for a market.
// It unregisters by its own address, so it must be declared after the control and destroyed before
// it.
struct StatusEvents
{
    explicit StatusEvents(TMarketStatusControl &c) : control(c)
    {
        c.RegisterMarketStatusCallback(this, [this](void *data, void *) { markets.push_back(Text(data)); });
        c.RegisterSubMarketStatusCallback(this, [this](void *data, void *) { subMarkets.push_back(Text(data)); });
    }
    ~StatusEvents()
    {
        control.RemoveMarketStatusCallback(this);
        control.RemoveSubMarketStatusCallback(this);
    }
    static QString Text(void *data)
    {
        const auto *o = static_cast<const TMarketStatusObj *>(data);
        return o->Market + u'/' + o->SubMarket + u'=' + QString::number(o->Status);
    }
    TMarketStatusControl &control;
    std::vector<QString> markets, subMarkets;
};

class MarketStatusTest : public MarketFeed
{
protected:
    // Feed returns only after the item has taken the line, so a test can check the control
    // straight away.
    void Status(const QByteArray &pairs) { Feed(TMarketStatusControl::StatusItemName, "update|EXCH_STATUS|" + pairs); }
};

TEST_F(MarketStatusTest, MarketAndSubMarketFromOneUpdate)
{
    TMarketStatusControl c(Link());
    StatusEvents events(c);
    EXPECT_TRUE(Opened("EXCH_STATUS"));
    EXPECT_EQ(c.GetMarketStatus("SEHK"), -1);

    // The market name is cut at the underscore, so SEHK_X counts as SEHK. One status serves both
    // entries, the market and its sub-market GEM.
    Status("20|SEHK_X|5|2|75|GEM|");
    EXPECT_EQ(c.GetMarketStatus("SEHK"), 2);
    EXPECT_EQ(c.GetMarketStatus("SEHK", "GEM"), 2);
    EXPECT_EQ(events.markets, std::vector<QString>({"SEHK/=2"}));
    EXPECT_EQ(events.subMarkets, std::vector<QString>({"SEHK/GEM=2"}));

    // Every update is announced, changed or not.
    Status("20|SEHK|5|2|75||");
    EXPECT_EQ(events.markets.size(), 2u);
    EXPECT_EQ(events.subMarkets.size(), 1u) << "no sub-market in this one";
    Status("20|SEHK|5|3|");
    EXPECT_EQ(c.GetMarketStatus("SEHK"), 3);
    EXPECT_EQ(c.GetMarketStatus("SEHK", "GEM"), 2) << "the sub-market keeps its own";
}

TEST_F(MarketStatusTest, LookupRules)
{
    TMarketStatusControl c(Link());
    Status("20|SEHK|5|2|75|GEM|");
    Status("20|HKFE|5|7|75||");
    // The flag two picks the overload with a sub-market. An empty sub-market means the market
    // itself, but an unknown one gives -1 and does not fall back to the market's status. Lookups
    // trim blanks and cut the market at the underscore, as updates do.
    const struct {
        const char *market;
        const char *sub;
        bool two;
        int status;
    } cases[] = {
        {"SEHK", "", false, 2},      {"SEHK_ANY", "", false, 2},  {"SEHK", "", true, 2},
        {" SEHK_X ", " GEM ", true, 2}, {"SEHK", "GEM", true, 2}, {"SEHK", "XYZ", true, -1},
        {"HKFE", "", true, 7},       {"NYSE", "", false, -1},     {"", "", true, -1},
        {"HKFE", "GEM", true, -1},
    };
    for (const auto &k : cases) {
        const int got = k.two ? c.GetMarketStatus(k.market, k.sub) : c.GetMarketStatus(k.market);
        EXPECT_EQ(got, k.status) << k.market << "/" << k.sub;
    }
}

TEST_F(MarketStatusTest, UnreadableStatusOrMarketChangesNothing)
{
    TMarketStatusControl c(Link());
    StatusEvents events(c);
    Status("20|SGX|5|open|75|MAIN|");
    EXPECT_EQ(c.GetMarketStatus("SGX"), -1);
    EXPECT_EQ(c.GetMarketStatus("SGX", "MAIN"), -1);
    EXPECT_NE(c.Markets.GetItem("SGX"), nullptr) << "the entry exists, without a status";
    // Cutting "_X" at the underscore leaves no market name, so no entry is made and SGX remains
    // the only one.
    Status("20|_X|5|4|");
    EXPECT_EQ(c.Markets.Count(), 1);
    EXPECT_TRUE(events.markets.empty());
    EXPECT_TRUE(events.subMarkets.empty());
}

TEST_F(MarketStatusTest, StatusHeldAlreadyIsTakenAtCreation)
{
    TsubItem *item = mgr->symbolOf("EXCH_STATUS");
    QObject other;
    // Keeps the item open so that its image is held before the control is made. It is also the one
    // callback that must remain at the end.
    item->AddOnData(&other, [](TsubItem *) {});
    Feed("EXCH_STATUS", "image|EXCH_STATUS|20|SEHK|5|1|");

    auto c = std::make_unique<TMarketStatusControl>(Link());
    EXPECT_EQ(c->GetMarketStatus("SEHK"), 1);
    EXPECT_EQ(item->CallbackCount(), 2);
    c.reset();
    EXPECT_EQ(item->CallbackCount(), 1) << "a destroyed control takes its callback back";
}

TEST_F(MarketStatusTest, WithoutALinkEveryStatusIsUnknown)
{
    TMarketStatusControl c(nullptr);
    EXPECT_FALSE(c.HasLink());
    EXPECT_EQ(c.GetMarketStatus("SEHK"), -1);
    testsupport::Pump(50);
    EXPECT_EQ(server.LineCount(), 0);
}

TEST_F(MarketStatusTest, InstalledControlIsTheProcessOne)
{
    TMarketStatusControl *made = TMarketStatusControl::GetInstance();
    EXPECT_TRUE(made->HasLink()) << "made on first use over the login's order-data line";
    EXPECT_EQ(TMarketStatusControl::GetInstance(), made);
    // SetInstance takes ownership, so the raw pointer is saved before the move, which leaves own
    // empty.
    auto own = std::make_unique<TMarketStatusControl>(nullptr);
    TMarketStatusControl *installed = own.get();
    TMarketStatusControl::SetInstance(std::move(own));
    EXPECT_EQ(TMarketStatusControl::GetInstance(), installed);
}

} // namespace

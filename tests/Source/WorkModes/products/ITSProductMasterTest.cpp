// The product masters of i-Mode and AE-Mode: what they ask of the simulated
// trading server, when, and how the replies fill their records.
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TiProductMaster.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/WorkModes/support/TradingSite.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using workmodetest::Site;
using testsupport::WaitUntil;

namespace {

const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\n"));

std::unique_ptr<TITSProductMaster> Make(bool ae)
{
    if (ae)
        return std::make_unique<TAEProductMaster>();
    return std::make_unique<TiProductMaster>();
}

TAttrObject Row(const QByteArray &pairs)
{
    TAttrObject a;
    a.processCommand("image|row|" + pairs);
    return a;
}

} // namespace

// Two lookups before the reply: one query, one record, filled when the reply
// comes; i-Mode leaves the product type, AE-Mode takes it.
TEST(ITSProductMaster, ASymbolIsAskedOnceAndFilledByItsReply)
{
    for (bool ae : {false, true}) {
        SCOPED_TRACE(ae ? "AE-Mode" : "i-Mode");
        Site site;
        site.sim.Margins.BySymbol.insert("HSIZ6", "0|HSIZ6|22|2|200|True|609|15|");
        ASSERT_TRUE(site.Start());
        auto master = Make(ae);
        QList<TProductRecord *> updated;
        master->OnProductUpdate.Set(&updated, [&](TProductRecord *r) { updated << r; });
        TProductRecord *first = master->GetProductBySymbol("HSIZ6");
        TProductRecord *second = master->GetProductBySymbol("HSIZ6");
        EXPECT_EQ(first, second);
        EXPECT_TRUE(first->Loaded);
        EXPECT_FALSE(first->Found) << "the values arrive later";
        ASSERT_TRUE(WaitUntil([&] { return first->Found; }));
        EXPECT_EQ(site.Queries("GetMarginRatio"), 1);
        EXPECT_EQ(site.MarginQueries().value(0), "ITS|customquery|457|GetMarginRatio|0|HSIZ6|");
        EXPECT_DOUBLE_EQ(first->Margin, 15);
        EXPECT_TRUE(first->IsPercent);
        EXPECT_EQ(first->ProdType, ae ? 2 : 0);
        EXPECT_EQ(updated, QList<TProductRecord *>{first});
        master->GetProductBySymbol("HSIZ6");
        testsupport::Pump(50);
        EXPECT_EQ(site.Queries("GetMarginRatio"), 1) << "asked once, whatever came back";
    }
}

// A pair is asked with its account; its reply fills the pair's record, with
// no fall-back to the symbol's. A reply for a pair never asked is dropped.
TEST(ITSProductMaster, APairIsAskedWithItsAccount)
{
    for (bool ae : {false, true}) {
        SCOPED_TRACE(ae ? "AE-Mode" : "i-Mode");
        Site site;
        site.sim.Margins.BySymbolAccount.insert("HSIZ6|A1", "0|HSIZ6|10|A1|22|2|200|True|609|12|");
        ASSERT_TRUE(site.Start());
        auto master = Make(ae);
        TProductRecord *pair = master->GetProductbySymbolAcct("HSIZ6", "A1");
        TProductRecord *other = master->GetProductbySymbolAcct("HSIZ6", "A2");
        EXPECT_NE(pair, other);
        EXPECT_EQ(pair->Account, "A1");
        ASSERT_TRUE(WaitUntil([&] { return pair->Found; }));
        EXPECT_EQ(site.MarginQueries(),
                  (QList<QByteArray>{"ITS|customquery|457|GetMarginBySymbolAcct|0|HSIZ6|10|A1|",
                                     "ITS|customquery|457|GetMarginBySymbolAcct|0|HSIZ6|10|A2|"}));
        EXPECT_DOUBLE_EQ(pair->Margin, 12);
        EXPECT_EQ(pair->ProdType, 2) << "both modes take the type of a pair's reply";
        EXPECT_FALSE(other->Found);
        EXPECT_EQ(master->GetProductbySymbolAcct("HSIZ6", "A2"), other) << "no fall-back to the symbol";
        EXPECT_EQ(master->Products.Count(), 0);

        master->HandleMarginBySymbolAcct(Row("0|MHIZ6|10|A1|22|2|200|True|609|9|"));
        EXPECT_EQ(master->AcctProducts.Count(), 2) << "a pair never asked makes no record";
        EXPECT_EQ(master->AcctProducts.GetItem("A1_MHIZ6"), nullptr);
    }
}

// How one reply row fills a record, mode by mode.
TEST(ITSProductMaster, ReplyRows)
{
    struct Case {
        const char *name;
        bool ae;
        bool byAccount;
        const char *row;
        int prodType;
        bool percent;
        bool found;
        double margin;
    };
    const Case cases[] = {
        {"i: no tag 22", false, false, "0|S|200|True|609|15|", 0, true, true, 15},
        {"i: tag 22 is not read", false, false, "0|S|22|3|200|True|609|15|", 0, true, true, 15},
        {"AE: tag 22 read", true, false, "0|S|22|3|200|True|609|15|", 3, true, true, 15},
        {"AE: tag 22 no number", true, false, "0|S|22|x|200|True|609|15|", 0, true, true, 15},
        {"i: tag 200 True without a margin", false, false, "0|S|200|True|", 0, true, false, 0},
        {"i: tag 200 other", false, false, "0|S|200|False|609|abc|", 0, false, false, 0},
        {"AE: tag 200 other", true, false, "0|S|22|3|200|true|", 3, false, false, 0},
        {"AE: 609 not a number", true, false, "0|S|22|3|200|True|609|1.5.2|", 3, true, false, 0},
        {"i: 609 empty", false, false, "0|S|609||", 0, false, false, 0},
        {"i: pair", false, true, "0|S|10|A1|22|4|200|True|609|2.5|", 4, true, true, 2.5},
        {"AE: pair, tag 200 other", true, true, "0|S|10|A1|22|4|200|No|609|x|", 4, false, false, 0},
        {"AE: pair, 22 no number", true, true, "0|S|10|A1|22|four|200|True|609|7|", 0, true, true, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No trading-server client: nothing is asked, the handlers still read.
        auto master = Make(c.ae);
        TProductRecord *r = nullptr;
        if (c.byAccount) {
            r = master->TProductMaster::GetProductbySymbolAcct("S", "A1");
            master->HandleMarginBySymbolAcct(Row(c.row));
        } else {
            r = master->TProductMaster::GetProductBySymbol("S");
            master->HandleMarginQuery(Row(c.row));
        }
        EXPECT_EQ(r->ProdType, c.prodType);
        EXPECT_EQ(r->IsPercent, c.percent);
        EXPECT_EQ(r->Found, c.found);
        EXPECT_DOUBLE_EQ(r->Margin, c.margin);
    }
}

// A row for a symbol never asked makes its record and asks for it once.
TEST(ITSProductMaster, ARowForASymbolNeverAskedAsksForIt)
{
    Site site;
    ASSERT_TRUE(site.Start());
    TiProductMaster master;
    master.HandleMarginQuery(Row("0|700|609|50|"));
    master.HandleMarginQuery(Row("0|700|609|51|"));
    const TProductRecord *r = master.Products.GetItem("700");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Loaded);
    EXPECT_DOUBLE_EQ(r->Margin, 51);
    ASSERT_TRUE(WaitUntil([&] { return site.Queries("GetMarginRatio") == 1; }));
    testsupport::Pump(50);
    EXPECT_EQ(site.Queries("GetMarginRatio"), 1);
}

// The handlers are the master's while it lives, and only then.
TEST(ITSProductMaster, HandlersFollowTheMastersLife)
{
    Site site;
    {
        TAEProductMaster master;
        EXPECT_TRUE(site.its.OnQueryMarginRatio.Assigned());
        EXPECT_TRUE(site.its.OnMarginBySymbolAcct.Assigned());
    }
    EXPECT_FALSE(site.its.OnQueryMarginRatio.Assigned());
    EXPECT_FALSE(site.its.OnMarginBySymbolAcct.Assigned());
    // A reply after the master went reaches nobody.
    site.its.processITSMessage(nullptr, "customquery|1/1|457|GetMarginRatio|0|HSIZ6|609|15|");
}

// Without a trading-server client (nothing installed) nothing is asked and
// the record stays unloaded, to be asked once there is one.
TEST(ITSProductMaster, WithoutATradingClientNothingIsAsked)
{
    orderITS::SetInstance(nullptr);
    TiProductMaster master;
    const TProductRecord *r = master.GetProductBySymbol("HSIZ6");
    EXPECT_FALSE(r->Loaded);
    EXPECT_FALSE(master.GetProductbySymbolAcct("HSIZ6", "A1")->Loaded);
}

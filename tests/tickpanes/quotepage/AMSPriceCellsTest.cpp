// What the quote page's cells show, worked out from an item alone.
#include "tickpanes/AMSPriceCells.h"
#include "tickpanes/AMSTickSizeCache.h"
#include "tickpanes/TAMSSelectList.h"
#include "tolvlib/TAttrObject.h"

#include <gtest/gtest.h>

namespace {

// Pairs are written as attribute, bar, value, bar. The item is filled directly from one image
// line, so these tests need neither a subscription manager nor a connection.
TAttrObject Item(const QByteArray &pairs)
{
    TAttrObject item;
    item.processCommand("image|X|" + pairs);
    return item;
}

TEST(AMSPriceCells, ChangeAgainstTheClose)
{
    // Attribute 3 is the last price and 31 the close. Spaces fill the places of missing decimals
    // up to two: 0.5 gets one, 0 gets three (for the point and both digits), 0.25 gets none.
    // Trimming the expected texts would lose that alignment.
    struct Case {
        const char *pairs;
        const char *change;
    } cases[] = {
        {"3|10.5|31|10.0|", "+0.5 "},     // above by more than 1e-4
        {"3|10.0|31|10.0|", "0   "},      // equal: the zero difference, no sign
        {"3|9.75|31|10.0|", "-0.25"},
        {"3|10.00005|31|10.0|", "0   "},  // within the tolerance
        {"3|10.5|", ""},                  // no close
        {"3|10.5|31|0|", ""},             // close not above 0
        {"31|10.0|", ""},                 // no last
        {"3|1234.5|31|1000|", "+234.5 "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AMSChangeText(Item(c.pairs)), QString::fromLatin1(c.change)) << c.pairs;
}

TEST(AMSPriceCells, CountsAndCumulativeHints)
{
    // The count is trimmed before it is put in brackets; zero and empty both give an empty cell.
    EXPECT_EQ(AMSCountText("3"), "(3)");
    EXPECT_EQ(AMSCountText(" 12 "), "(12)");
    EXPECT_EQ(AMSCountText("0"), "");
    EXPECT_EQ(AMSCountText(""), "");
    // Sizes with thousands separators and a value that is no number.
    const QStringList hints = AMSCumulativeHints({"1,000", "2,500", "x", "500", ""});
    // Hints are running totals: 1,000 + 2,500 = 3,500, "x" adds nothing, then 500 makes 4,000, and
    // the empty last entry repeats it. The first hint is empty although its size counts in the
    // total.
    EXPECT_EQ(hints, (QStringList{"", "3,500", "3,500", "4,000", "4,000"}));
}

TEST(AMSPriceCells, SpreadStepsAndPrecision)
{
    // The text is a list of upper limit and tick pairs: up to 0.25 the tick is 0.001, then up to
    // 0.5 it is 0.005, and so on. A price exactly on a limit steps down by its own band's tick and
    // up by the next band's, so 10 gives 0.01 down and 0.02 up. Inside a band, as at 50, both
    // steps are equal.
    const tolvTickSize ladder = TAMSTickSizeCache::Parse("0.25,0.001,0.5,0.005,10,0.01,20,0.02,100,0.05,200,0.1,500,1");
    struct Case {
        const char *pairs;
        const char *down, *up;
        int precision;
    } cases[] = {
        {"3|0.25|", "0.001", "0.005", 3},
        {"3|10|", "0.01", "0.02", 2},
        {"3|50|", "0.05", "0.05", 2},
        {"3|150|", "0.1", "0.1", 1},
        {"3|300|", "1", "1", 1}, // a whole tick reads without a point: one decimal
        {"31|5|", "", "", 0},    // no last price
    };
    for (const Case &c : cases) {
        const TAttrObject item = Item(c.pairs);
        const TAMSSpreadSteps steps = AMSSpreadSteps(&ladder, item);
        EXPECT_EQ(steps.down, QString::fromLatin1(c.down)) << c.pairs;
        EXPECT_EQ(steps.up, QString::fromLatin1(c.up)) << c.pairs;
        EXPECT_EQ(AMSPrecisionFromSpread(&ladder, item), c.precision) << c.pairs;
    }
    // Without a ladder the results are the same as without a last price: empty steps and precision
    // 0.
    EXPECT_EQ(AMSSpreadSteps(nullptr, Item("3|10|")).up, "");
    EXPECT_EQ(AMSPrecisionFromSpread(nullptr, Item("3|10|")), 0);
}

TEST(AMSPriceCells, LadderCacheIsSharedAndKeepsWhatItHas)
{
    TAMSTickSizeCache &cache = TAMSTickSizeCache::GetInstance();
    EXPECT_EQ(&cache, &TAMSTickSizeCache::GetInstance());
    // An empty ladder text is not stored, so the code stays unknown. This must be checked before
    // the real ladder goes in under the same code.
    EXPECT_EQ(cache.Store("CELLS_T", ""), nullptr);
    EXPECT_EQ(cache.Find("CELLS_T"), nullptr);
    const tolvTickSize *l = cache.Store("CELLS_T", "1,0.01, 10 ,0.05");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(cache.Find("CELLS_T"), l);
    // Fatal on a wrong size, because the lines below index the second band. Its limit was written
    // as " 10 ", so blanks around a number are accepted.
    ASSERT_EQ(l->Bands().size(), 2u);
    EXPECT_DOUBLE_EQ(l->Bands()[1].UpperLimit, 10);
    EXPECT_DOUBLE_EQ(l->Bands()[1].Tick, 0.05);
}

TEST(AMSPriceCells, TradeLinesAreCutAsTheTickerCutsThem)
{
    // The time part keeps the character that follows the clock, be it a space or a letter as in
    // "09:30:15A". A line with no space yields no parts, and one that stops after the quantity
    // yields the time alone.
    struct Case {
        const char *line, *time, *qty, *price;
    } cases[] = {
        {"09:30 1000 10.5", "09:30 ", "1000", "10.5"},
        {"09:30:15 2,000 10.55", "09:30:15 ", "2,000", "10.55"},
        {"09:30:15A 500 10.6", "09:30:15A", "500", "10.6"},
        {"0930", "", "", ""},
        {"09:30 1000", "09:30 ", "", ""},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        const TAMSTradeLineParts p = AMSSplitTradeLine(QString::fromLatin1(c.line));
        EXPECT_EQ(p.time, QString::fromLatin1(c.time)) << c.line;
        EXPECT_EQ(p.quantity, QString::fromLatin1(c.qty)) << c.line;
        EXPECT_EQ(p.price, QString::fromLatin1(c.price)) << c.line;
    }
}

TEST(AMSPriceCells, MarketsLinksAndNames)
{
    const QStringList spread{"SZSE"}, field{"SGX"};
    // SEHK, the empty market and HKFE are recognised although neither list names them. SZSE and
    // SGX get their kind from the lists passed in, and NYSE, found in neither, falls to Other.
    EXPECT_EQ(AMSMarketKindOf("SEHK", spread, field), TAMSMarketKind::BySpread);
    EXPECT_EQ(AMSMarketKindOf("", spread, field), TAMSMarketKind::BySpread);
    EXPECT_EQ(AMSMarketKindOf("SZSE", spread, field), TAMSMarketKind::BySpread);
    EXPECT_EQ(AMSMarketKindOf("HKFE", spread, field), TAMSMarketKind::ByField);
    EXPECT_EQ(AMSMarketKindOf("SGX", spread, field), TAMSMarketKind::ByField);
    EXPECT_EQ(AMSMarketKindOf("NYSE", spread, field), TAMSMarketKind::Other);

    // Blanks around entries and empty entries between separators are dropped, so "A, B,,C " gives
    // three links.
    EXPECT_EQ(AMSLinkItems("  12345  23456 ", u' '), (QStringList{"12345", "23456"}));
    EXPECT_EQ(AMSLinkItems("A, B,,C ", u','), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(AMSLinkItems("   ", u' ').isEmpty());

    // The name can come from attribute 10 or 21. With neither present the line is empty, and the
    // code is not shown alone.
    EXPECT_EQ(AMSNameLine(Item("0|00005|10|HSBC|"), 1), "00005 HSBC ");
    EXPECT_EQ(AMSNameLine(Item("0|00005|21|HSBC HOLD|"), 1), "00005 HSBC HOLD ");
    EXPECT_EQ(AMSNameLine(Item("0|00005|"), 1), "");
    EXPECT_TRUE(AMSIsCallableBullBear(Item("10|HS#HSI RC2412A|")));
    EXPECT_FALSE(AMSIsCallableBullBear(Item("10|HSBC|")));
}

TEST(AMSPriceCells, DepthAttributesOfEveryLevel)
{
    // Attributes run in blocks, and the levels chosen sit at the block ends. Bid sizes are 16 for
    // level 1, 51 to 54 for levels 2 to 5, and 3155 to 3159 for levels 6 to 10. Counts differ: 55
    // to 59 cover levels 1 to 5 in one run.
    struct Case {
        int level;
        int bidSize, askSize, bidCount, askCount, bidPrice, askPrice;
    } cases[] = {
        {1, 16, 19, 55, 65, 1, 2},
        {2, 51, 61, 56, 66, 81, 91},
        {5, 54, 64, 59, 69, 84, 94},
        {6, 3155, 3165, 3136, 3146, 3180, 3190},
        {10, 3159, 3169, 3140, 3150, 3184, 3194},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AMSDepthSizeAttr(true, c.level), c.bidSize);
        EXPECT_EQ(AMSDepthSizeAttr(false, c.level), c.askSize);
        EXPECT_EQ(AMSDepthCountAttr(true, c.level), c.bidCount);
        EXPECT_EQ(AMSDepthCountAttr(false, c.level), c.askCount);
        EXPECT_EQ(AMSDepthPriceAttr(true, c.level), c.bidPrice);
        EXPECT_EQ(AMSDepthPriceAttr(false, c.level), c.askPrice);
        // A count clicked on a market of level prices stands for the price.
        EXPECT_EQ(TAMSSelectList::countToPrice(c.bidCount), c.bidPrice);
        EXPECT_EQ(TAMSSelectList::countToPrice(c.askCount), c.askPrice);
    }
    // 16 is a size and not a count, so it comes back unchanged.
    EXPECT_EQ(TAMSSelectList::countToPrice(16), 16);
}

} // namespace

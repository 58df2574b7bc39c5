// The depth panes' rules that need no window: the price depth click map,
// font size and ticker fields; the order lists, their rows in both modes,
// the order depth tree and the aligned quantity cells.
#include "tests/support/LogCapture.h"
#include "tickpanes/OrderDepthEntry.h"
#include "tickpanes/OrderDepthFormat.h"
#include "tickpanes/OrderDepthRows.h"
#include "tickpanes/PriceDepthLayout.h"
#include "tickpanes/TOrderDepthInfo.h"
#include "tolvlib/tolvPriceText.h"

#include <gtest/gtest.h>

namespace {

// Two checks cover each other. The table pins literal attributes per orientation, with 0 for a
// position that has none, while the loop after it ties the click function to the layout's own
// cells. The loop alone would miss a click on a position the layout does not list.
TEST(PriceDepthRules, ClickMap)
{
    struct Case {
        TFrameDimension dim;
        int col, row, attr;
    };
    // Coordinates beyond the cells must give 0 too: row 0, horizontal row 3, vertical row 6, and
    // columns 4 and -1 in the vertical form. Horizontal column 6 is a gap between two clickable
    // columns.
    const Case cases[] = {
        {fdHorizontal, 3, 1, 82}, {fdHorizontal, 1, 1, 84}, {fdHorizontal, 4, 1, 81}, {fdHorizontal, 5, 1, 1},
        {fdHorizontal, 7, 1, 2},  {fdHorizontal, 8, 1, 91}, {fdHorizontal, 11, 1, 94}, {fdHorizontal, 1, 2, 54},
        {fdHorizontal, 5, 2, 16}, {fdHorizontal, 7, 2, 19}, {fdHorizontal, 11, 2, 64}, {fdHorizontal, 6, 1, 0},
        {fdHorizontal, 0, 1, 0},  {fdHorizontal, 3, 0, 0},  {fdHorizontal, 3, 3, 0},   {fdVertical, 0, 1, 16},
        {fdVertical, 1, 1, 1},    {fdVertical, 2, 1, 2},    {fdVertical, 3, 1, 19},    {fdVertical, 0, 2, 51},
        {fdVertical, 1, 5, 84},   {fdVertical, 2, 3, 92},   {fdVertical, 3, 5, 64},    {fdVertical, 1, 0, 0},
        {fdVertical, 1, 6, 0},    {fdVertical, 4, 1, 0},    {fdVertical, -1, 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PriceDepthClickAttr(c.dim, c.col, c.row), c.attr) << c.dim << " " << c.col << "," << c.row;
    // Every shown cell clicks to the attribute it shows.
    for (TFrameDimension d : {fdHorizontal, fdVertical})
        for (const TPriceDepthCell &cell : PriceDepthLayout(d).cells)
            EXPECT_EQ(PriceDepthClickAttr(d, cell.col, cell.row), cell.attr);
}

TEST(PriceDepthRules, FontSizeFromHeight)
{
    EXPECT_EQ(PriceDepthFontSize(80, 3), 11);
    EXPECT_EQ(PriceDepthFontSize(30, 3), 7);
    EXPECT_EQ(PriceDepthFontSize(300, 6), 21);
    // Zero for both arguments must still give a usable size, the same 7 that the low height of 30
    // gets.
    EXPECT_EQ(PriceDepthFontSize(0, 0), 7);
}

TEST(PriceDepthRules, TickerFields)
{
    struct Case {
        const char *line;
        QStringList fields;
    };
    // Runs of blanks and tabs count as one separator, and blanks at either end add no field. The
    // result is padded to five fields, so a short or empty line still has an entry at each
    // position.
    const Case cases[] = {
        {"10:01:02 100 23.45 X HK", {"10:01:02", "100", "23.45", "X", "HK"}},
        {"  10:01:02    100\t 23.45  X   HK ", {"10:01:02", "100", "23.45", "X", "HK"}},
        {"10:01:02 100 23.45", {"10:01:02", "100", "23.45", "", ""}},
        {"", {"", "", "", "", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitTickerLine(QString::fromLatin1(c.line)), c.fields) << c.line;
}

TEST(OrderDepthLists, Entries)
{
    // Next passes over items with too few fields ("bad", the empty one, "4:1") and goes on to the
    // next usable one. "3:x:99:y" has enough fields, so it is returned although its quantity and
    // type are not numbers.
    TOrderDepthReader r(QStringLiteral("1:10:100.5,bad,2:5:100.5:1,,3:x:99:y,4:1"));
    TOrderDepthEntry e;
    ASSERT_TRUE(r.Next(e));
    EXPECT_EQ(e.OrderID, "1");
    EXPECT_EQ(e.WholeQty(), 10);
    EXPECT_EQ(e.Price, "100.5");
    EXPECT_FALSE(e.IsCombination());
    ASSERT_TRUE(r.Next(e));
    EXPECT_EQ(e.OrderID, "2");
    EXPECT_TRUE(e.IsCombination());
    ASSERT_TRUE(r.Next(e));
    EXPECT_EQ(e.OrderID, "3");
    EXPECT_FALSE(e.WholeQty().has_value());
    // The same entry object is reused, so the type 1 left by order 2 must be overwritten; the
    // unreadable "y" reads as 0.
    EXPECT_EQ(e.OrderType, 0);
    EXPECT_FALSE(r.Next(e));
}

// Leaves isOwn as the input sets it up; a test about own orders assigns it afterwards.
TOrderDepthRowsInput Lists(const char *bid, const char *ask, bool summary)
{
    TOrderDepthRowsInput in;
    in.bidList = QString::fromLatin1(bid);
    in.askList = QString::fromLatin1(ask);
    in.summary = summary;
    return in;
}

TEST(OrderDepthLists, OneOrderPerRowAndSummary)
{
    auto rows = BuildOrderDepthRows(Lists("1:10:100,2:5:100", "", false));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].bid.hint, "10");
    // The hint is the running total down the side, here 10 + 5.
    EXPECT_EQ(rows[1].bid.hint, "15");
    EXPECT_FALSE(rows[0].ask.filled);

    rows = BuildOrderDepthRows(Lists("1:10:100,2:5:100", "", true));
    ASSERT_EQ(rows.size(), 1u);
    // A summary merges the orders at one price into their quantity sum with the order count in
    // brackets.
    EXPECT_EQ(rows[0].bid.qty, "15(2)");
    EXPECT_EQ(rows[0].bid.hint, "15");

    rows = BuildOrderDepthRows(Lists("1:1:10,2:2:9,3:3:8", "4:1:11", false));
    // The longer side sets the row count; the shorter one leaves its remaining cells unfilled.
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].ask.filled);
    EXPECT_FALSE(rows[1].ask.filled);

    EXPECT_TRUE(BuildOrderDepthRows(Lists("", "", false)).empty());
    EXPECT_TRUE(BuildOrderDepthRows(Lists("", "", true)).empty());
}

TEST(OrderDepthLists, OwnAndCombinationOrders)
{
    // Order 7 is on both sides, so ownership is matched by ID whichever list the order is in.
    TOrderDepthRowsInput in = Lists("7:1:10,8:2:10:1,9:3:10", "5:1:11,7:2:11", false);
    in.isOwn = [](const QString &id) { return id == "7" || id == "8"; };
    auto rows = BuildOrderDepthRows(in);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].bid.shade, TDepthShade::Own);
    EXPECT_EQ(rows[1].bid.shade, TDepthShade::Combo); // own too, the combination wins
    EXPECT_EQ(rows[2].bid.shade, TDepthShade::Row);
    EXPECT_EQ(rows[1].ask.shade, TDepthShade::Own);
    // Summary: an own order anywhere at the price marks it, on either side.
    in.summary = true;
    rows = BuildOrderDepthRows(in);
    ASSERT_EQ(rows.size(), 1u);
    // Order 8 is a combination at this price, yet the merged row is shaded as own, unlike its
    // single row above.
    EXPECT_EQ(rows[0].bid.shade, TDepthShade::Own);
    EXPECT_EQ(rows[0].ask.shade, TDepthShade::Own);
}

TEST(OrderDepthLists, BrokenQuantity)
{
    testsupport::LogCapture log;
    auto rows = BuildOrderDepthRows(Lists("1:10:100,2:x:100,3:4:99", "", false));
    ASSERT_EQ(rows.size(), 3u);
    // The broken order keeps its row but has no hint, and the total runs on past it: 10 + 4 = 14
    // in the next row.
    EXPECT_EQ(rows[1].bid.hint, "");
    EXPECT_EQ(rows[2].bid.hint, "14");
    rows = BuildOrderDepthRows(Lists("1:10:100,2:x:100,3:4:99", "", true));
    ASSERT_EQ(rows.size(), 2u);
    // The broken order is missing from the count as well as from the sum.
    EXPECT_EQ(rows[0].bid.qty, "10(1)");
    EXPECT_EQ(rows[1].bid.qty, "4(1)");
    EXPECT_EQ(rows[1].bid.hint, "14");
    EXPECT_EQ(log.Count("\"x\""), 1);
}

// Quantities are integers: the largest one counts and the running totals
// of many of them are whole in 64 bits; a quantity past the integer range is
// not a number (no hint, left out of a summary, refused by the tree).
TEST(OrderDepthLists, QuantitiesAtTheEdgeOfTheIntegerRange)
{
    testsupport::LogCapture log;
    // 2147483647 is the largest 32-bit signed integer. Two of them make 4294967294; the third
    // order is one past the limit and adds nothing, so the last row ends at 4294967295.
    auto rows = BuildOrderDepthRows(Lists("1:2147483647:100,2:2147483647:100,3:2147483648:100,4:1:100", "", false));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].bid.hint, "4294967294");
    EXPECT_EQ(rows[2].bid.hint, "");
    EXPECT_EQ(rows[3].bid.hint, "4294967295");
    rows = BuildOrderDepthRows(Lists("1:2147483647:100,2:2147483647:100,3:9223372036854775807:100", "", true));
    ASSERT_EQ(rows.size(), 1u);
    // The cell shortens the sum to rounded millions, while the hint below keeps every digit.
    EXPECT_EQ(rows[0].bid.qty, "4,295M(2)");
    EXPECT_EQ(rows[0].bid.hint, "4294967294");
    EXPECT_EQ(log.Count("9223372036854775807"), 1);

    TOrderDepthInfo t;
    t.addPriceEnty("a", "2147483647", "100", "9", 1);
    t.addPriceEnty("b", "2147483647", "100", "9", 1);
    // One below the smallest 32-bit integer. The sums checked next show that the refused order
    // left nothing behind.
    EXPECT_THROW(t.addPriceEnty("c", "-2147483649", "100", "9", 0), EOrderDepthQty);
    EXPECT_EQ(t.At(0)->QtySum(), 4294967294);
    EXPECT_EQ(t.At(0)->ComboSum(), 4294967294);
}

TEST(OrderDepthTree, Totals)
{
    TOrderDepthInfo t;
    t.addPriceEnty("a", "3", "100", OrderDepthSizeClass(3, true), 0);
    t.addPriceEnty("b", "40", "100", OrderDepthSizeClass(40, true), 0);
    t.addPriceEnty("c", "10", "99.5", OrderDepthSizeClass(10, true), 1);
    t.addPriceEnty("c", "10", "99.5", OrderDepthSizeClass(10, true), 1); // again: counted once
    t.addPriceEnty("d", "2", "101", OrderDepthSizeClass(2, true), 0);
    // The refusal must come before a node for price 98 is made, as the count below stays at three
    // prices.
    EXPECT_THROW(t.addPriceEnty("e", "2.5", "98", "8", 0), EOrderDepthQty);

    ASSERT_EQ(t.Count(), 3);
    const TPriceEntry *p = t.At(0);
    EXPECT_EQ(p->Price(), "100");
    EXPECT_EQ(p->OrderSum(), 2);
    EXPECT_EQ(p->QtySum(), 43);
    // Quantities 3 and 40 fall into different size classes, which appear in the order they were
    // first added.
    ASSERT_EQ(p->QtyLevelHashList().size(), 2u);
    EXPECT_EQ(p->QtyLevelHashList()[size_t(0)]->Level(), "8");
    EXPECT_EQ(p->QtyLevelHashList()[size_t(1)]->Level(), "9");
    const TPriceEntry *c = t.At(1);
    EXPECT_EQ(c->Price(), "99.5");
    EXPECT_EQ(c->ComboSum(), 10);
    EXPECT_EQ(c->QtySum(), 10);
    EXPECT_EQ(c->OrderSum(), 1);
    EXPECT_EQ(c->QtyLevelHashList()[size_t(0)]->ComboSum(), 10);
    EXPECT_EQ(c->QtyLevelHashList()[size_t(0)]->SpreadInfoHashList().size(), 1u);
    EXPECT_EQ(t.At(2)->Price(), "101"); // feed order, not by value
}

TEST(OrderDepthTree, SizeClassesAndTriples)
{
    // The flag selects between two pairs of classes with different limits: 5 is the last quantity
    // in "8", and 50 the last in "12". A negative quantity has no class.
    EXPECT_EQ(OrderDepthSizeClass(0, true), "8");
    EXPECT_EQ(OrderDepthSizeClass(5, true), "8");
    EXPECT_EQ(OrderDepthSizeClass(6, true), "9");
    EXPECT_EQ(OrderDepthSizeClass(50, false), "12");
    EXPECT_EQ(OrderDepthSizeClass(51, false), "13");
    EXPECT_EQ(OrderDepthSizeClass(-1, false), "");

    // The widths grow to the widest part taken so far, so every triple of a column must be taken
    // before the first is formatted.
    TDepthTripleWidths w;
    w.Take(65, 3, 0);
    w.Take(100, 1, 0);
    EXPECT_EQ(FormatDepthTriple(65, 3, 0, w), " 65(3)");
    EXPECT_EQ(FormatDepthTriple(100, 1, 0, w), "100(1)");
    w.Take(7, 12, 5);
    // A zero count prints as blanks of the full width, two here because of the 12, so the brackets
    // stay aligned.
    EXPECT_EQ(FormatDepthTriple(7, 0, 5, w), "  7(  )5");
}

} // namespace

namespace {

// The pane's kept texts read exactly as made anew, whatever came before.
TEST(DepthTextCache, SameTextsAsMadeAnew)
{
    for (int precision : {-1, 0, 1, 2, 3}) {
        // One cache serves all values of a precision, so a text kept from an earlier value would
        // show up as a mismatch.
        TDepthTextCache cache;
        cache.Use("HSIZ6", precision, 0);
        // Covers signs, values that round to zero, and carries: 999998.9996 becomes 999999.000 at
        // three decimals.
        for (double value : {0.0, -1.5, -0.0004, 0.0004, 999998.9996, 123456.7894, 5.0005, -99.2505}) {
            ASSERT_EQ(cache.Average(value), DisplayFormat("HSIZ6", value, precision, false, false, false, 0))
                << precision << " " << value;
        }
        for (int i = 0; i < 2000; ++i) {
            // Averages of whole quantities: many exact ties among them.
            const double value = (99.0 * (i % 7 + 1) + 100.25 * (i % 5)) / double(i % 7 + 1 + i % 5) + (i / 400) * 0.125;
            ASSERT_EQ(cache.Average(value), DisplayFormat("HSIZ6", value, precision, false, false, false, 0))
                << precision << " " << value;
        }
        // Sums are expected without padding, hence the trim on the freshly made text.
        for (qint64 sum : {0LL, 5LL, 40LL, 1234LL, 999999LL, 1234567LL})
            EXPECT_EQ(cache.Sum(sum), myFormatfloat(QString::number(sum), -1, false, false, false).trimmed());
        EXPECT_EQ(cache.Price("1234.5"), DisplayFormat("HSIZ6", QStringLiteral("1234.5"), precision, false, false,
                                                        false, 0));
        EXPECT_EQ(cache.Qty("1234"), myFormatfloat("1234", 0, false, false, false));
    }
}

} // namespace

// The full order depth pane's rows: trees from the order lists and the
// cells of each display mode.
#include "tests/support/LogCapture.h"
#include "tickpanes/EnhanceDepthRows.h"

#include <gtest/gtest.h>

namespace {

struct Book {
    TEnhanceDepthBook book;
    Book(const char *bid, const char *ask, std::function<bool(const QString &)> own = {})
    {
        BuildEnhanceDepthBook(book, QString::fromLatin1(bid), QString::fromLatin1(ask), own, "HSIZ6");
    }
    std::vector<TEnhanceDepthRow> Rows(int mode, int precision = -1) const
    {
        TEnhanceDepthStyle style;
        style.precision = precision;
        return BuildEnhanceDepthRows(book, mode, style);
    }
};

TEST(EnhanceDepthRows, ModesOfTheSameBook)
{
    const Book b("1:2:100,2:3:100,3:60:100,4:10:99", "");
    auto rows = b.Rows(0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells[edBidQty].text, "65");
    EXPECT_EQ(rows[1].cells[edBidQty].text, "10");
    EXPECT_EQ(rows[0].cells[edBidPrice].text, "100");
    EXPECT_EQ(rows[0].cells[edBidSmall].text, ""); // classes only from mode 2

    rows = b.Rows(1);
    EXPECT_EQ(rows[0].cells[edBidQty].text, "65(3)");
    EXPECT_EQ(rows[1].cells[edBidQty].text, "10(1)");

    rows = b.Rows(2);
    EXPECT_EQ(rows[0].cells[edBidSmall].text, "5(2)");
    EXPECT_EQ(rows[0].cells[edBidLarge].text, "60(1)");
    EXPECT_TRUE(rows[0].cells[edBidSmall].highlight);
    EXPECT_FALSE(rows[0].cells[edBidLarge].highlight);
    EXPECT_EQ(rows[1].cells[edBidMid].text, "10(1)");
    EXPECT_FALSE(rows[1].cells[edBidMid].highlight); // one class only
}

// The running average is cut to a whole number: plain on the bid side, in
// the symbol's price form on the ask side (which shows a whole number
// without decimals, and with thousands separators).
TEST(EnhanceDepthRows, RunningSumAndAverage)
{
    struct Case { const char *bid, *ask; int precision; const char *bidSum, *bidAvg, *askAvg; } cases[] = {
        {"1:10:100,2:30:99", "3:10:101,4:30:102", 0, "40", "99", "101"},
        {"1:10:100,2:30:99", "3:10:101,4:30:102", 2, "40", "99", "101"},
        {"1:1:100,2:3:99.75", "3:1:100.5,4:3:99.5", 0, "4", "99", "99"},
        {"1:1:99,2:1:100", "3:1:101,4:1:101.99", 1, "2", "99", "101"},
        {"1:1:19999,2:1:20000", "3:1:20001,4:1:20002.5", 3, "2", "19999", "20,001"},
    };
    for (const auto &c : cases) {
        const Book b(c.bid, c.ask);
        const auto rows = b.Rows(3, c.precision);
        ASSERT_EQ(rows.size(), 2u) << c.bid;
        EXPECT_EQ(rows[1].cells[edBidSum].text, QString::fromLatin1(c.bidSum)) << c.bid;
        EXPECT_EQ(rows[1].cells[edBidAvg].text, QString::fromLatin1(c.bidAvg)) << c.bid;
        EXPECT_EQ(rows[1].cells[edAskAvg].text.trimmed(), QString::fromLatin1(c.askAvg)) << c.ask;
        EXPECT_EQ(rows[0].cells[edAskSum].text, QString::number(b.book.ask.At(0)->QtySum())) << c.ask;
    }
}

TEST(EnhanceDepthRows, OwnPricesCombinationsAndDuplicates)
{
    const Book b("1:10:100,7:5:99,7:5:99,2:10:99:1", "8:1:101",
                 [](const QString &id) { return id == "7" || id == "8"; });
    auto rows = b.Rows(1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].cells[edBidPrice].own);
    EXPECT_TRUE(rows[1].cells[edBidPrice].own);
    EXPECT_TRUE(rows[0].cells[edAskPrice].own); // the first such price too
    // The repeated order counts once at its price as in its class.
    EXPECT_EQ(b.book.bid.At(1)->QtySum(), 15);
    EXPECT_EQ(b.book.bid.At(1)->OrderSum(), 2);
    EXPECT_EQ(rows[1].cells[edBidQty].text, "15(2)10");
}

TEST(EnhanceDepthRows, BrokenQuantityLeftOut)
{
    testsupport::LogCapture log;
    const Book b("1:10:100,2:1.5:100,3:4:99", "4:abc:101,5:2:101");
    auto rows = b.Rows(0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells[edBidQty].text, "10");
    EXPECT_EQ(rows[1].cells[edBidQty].text, "4");
    EXPECT_EQ(rows[0].cells[edAskQty].text, "2");
    EXPECT_EQ(log.Count("no whole quantity"), 2);
}

TEST(EnhanceDepthRows, FeedOrderKept)
{
    const Book b("1:1:9.5,2:1:10,3:1:100,4:1:9.75", "");
    auto rows = b.Rows(0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cells[edBidPrice].text, "9.5");
    EXPECT_EQ(rows[2].cells[edBidPrice].text, "100");
    EXPECT_EQ(rows[3].cells[edBidPrice].text, "9.75");
}

} // namespace

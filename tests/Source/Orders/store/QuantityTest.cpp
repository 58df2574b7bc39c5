// Quantities from the wire to what the store derives from them: each value
// as the record reader takes or refuses it, and the sums (fills, company
// trades, child work orders, position net) past the 32-bit range.
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Orders/TOrderActionControl.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Orders/store/StoreWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace storetest;

namespace {

// Adding the environment in an initializer of a namespace-scope variable makes it run during
// static initialisation, before RUN_ALL_TESTS. The pointer is kept only to give the call a place
// to stand.
const auto *g_quantityWorld =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=D\n"));

// Held as qint64 so that expressions such as 2 * kMax32 are worked out in 64 bits and do not
// overflow in the test itself.
constexpr qint64 kMax32 = std::numeric_limits<qint32>::max();

// The pairs are appended as they stand, so they must start with a field number and end with '|'.
// In the cases below 4 carries the quantity, 34 the fill, 5 the status and 122 the queued
// quantity.
QByteArray Order(const QByteArray &no, const QByteArray &pairs)
{
    return "image|ORD_alice|6|" + no + "|13|alice|0|00005|10|AC1|11|0|3|45.5|" + pairs;
}

// One order line each: the fields the reader kept, what it logged, and what
// the order shows (status, remaining and queued quantity).
TEST(Quantity, OrderQuantitiesThroughReaderAndStore)
{
    // A refused value leaves its field at 0 while the other fields still count: quantity 100 with
    // fill -1 gives fill 0 and 100 remaining. An overfilled order, 1 against 2147483647, shows 0
    // remaining and not a negative number.
    const struct {
        const char *name;
        QByteArray pairs;
        qint64 quantity, filled, queued;
        int status;
        qint64 remaining;
        const char *logged; // the invalid-value line, or nullptr
    } cases[] = {
        {"zero", "4|0|34|0|5|1|", 0, 0, 0, 1, 0, nullptr},
        {"one", "4|1|34|0|5|1|122|1|", 1, 0, 1, 8, 1, nullptr},
        {"largest", "4|2147483647|34|0|5|1|122|2147483647|", kMax32, 0, kMax32, 8, kMax32, nullptr},
        {"largest filled", "4|2147483647|34|2147483647|5|3|", kMax32, kMax32, 0, 3, 0, nullptr},
        {"overfilled", "4|1|34|2147483647|5|2|", 1, kMax32, 0, 2, 0, nullptr},
        {"negative quantity", "4|-1|34|0|5|1|", 0, 0, 0, 1, 0, "Invalid value[-1] in attribute [4]"},
        {"negative fill", "4|100|34|-1|5|2|", 100, 0, 0, 2, 100, "Invalid value[-1] in attribute [34]"},
        {"negative queue", "4|100|34|0|5|1|122|-1|", 100, 0, 0, 1, 100, "Invalid value[-1] in attribute [122]"},
        {"past 32 bits", "4|2147483648|34|0|5|1|", 0, 0, 0, 1, 0, "Invalid value[2147483648] in attribute [4]"},
    };
    Store s;
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        // A fresh number for each case keeps one order from inheriting a field of the order before
        // it, which would hide a refused value.
        const QByteArray no = "Q" + QByteArray::number(++n);
        s.Feed(Order(no, c.pairs));
        const TtolvOrder *o = s.Order(QString::fromLatin1(no));
        ASSERT_NE(o, nullptr) << "the record is kept without the refused value";
        EXPECT_EQ(o->Quantity, c.quantity);
        EXPECT_EQ(o->FillQty, c.filled);
        EXPECT_EQ(o->QueueQty, c.queued);
        EXPECT_EQ(o->statusNumber(), c.status);
        EXPECT_EQ(o->GetRemainingQty(), c.remaining);
        EXPECT_EQ(o->Symbol, QStringLiteral("00005")) << "the rest of the line is read";
        if (c.logged)
            EXPECT_EQ(log.Count(QString::fromLatin1(c.logged)), 1);
        else
            EXPECT_FALSE(log.Contains(QStringLiteral("Invalid value")));
        QVariant remain;
        // The property read by name must agree with GetRemainingQty(). The cast is needed because
        // readProperty() is called here on a pointer to const.
        ASSERT_TRUE(const_cast<TtolvOrder *>(o)->readProperty(QStringLiteral("RRemain"), remain));
        EXPECT_EQ(remain.toLongLong(), c.remaining);
    }
}

// The three lines form a chain: the sub-order names O1 in field 6 and the trade names X1 in field
// 7, so the parents are fed first. The trade itself survives with a fill of 0, and the sub-order
// therefore still queues its whole 1000.
TEST(Quantity, NegativeTradeQuantityIsRefused)
{
    Store s;
    testsupport::LogCapture log;
    s.Feed(Order("O1", "4|1000|34|0|5|2|"));
    s.Feed("image|SUBORDER_SEHK|7|X1|6|O1|13|alice|0|00005|10|AC1|11|0|4|1000|5|2|");
    s.Feed("image|TRADE_SEHK|8|T1|7|X1|13|alice|0|00005|11|0|4|-1|3|45.5|5|3|");
    // A trade writes its own wording of the invalid-value line.
    EXPECT_EQ(log.Count(QStringLiteral("Invalid value[-1] in attribute id [4]")), 1);
    const TtolvTrade *t = s.store.getTradeByTradeNum(QStringLiteral("T1"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->FillQty, 0);
    const TexchOrder *x = s.store.getExchOrder(QStringLiteral("X1"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->CalculateFillQty(), 0);
    EXPECT_EQ(x->CalculateQueuQty(), 1000);
}

// Two halves of a quantity past the 32-bit range: the sum is the sum.
constexpr qint64 kHalf = 1073741824; // 2^30
// 2147483648, one more than kMax32, so the smallest sum that a signed 32-bit total cannot hold.
constexpr qint64 kPast32 = 2 * kHalf;

// Each trade fits in 32 bits and only their sum does not. The queued quantity is 2147483647 -
// 2147483648 = -1: CalculateQueuQty() passes the negative on, unlike GetRemainingQty() on an
// overfilled order.
TEST(Quantity, SubOrderFillsAddPastThirtyTwoBits)
{
    Store s;
    s.Feed(Order("O1", "4|2147483647|5|2|"));
    s.Feed("image|SUBORDER_SEHK|7|X1|6|O1|13|alice|0|00005|10|AC1|11|0|4|2147483647|5|2|");
    for (const char *no : {"T1", "T2"})
        s.Feed(QByteArray("image|TRADE_SEHK|8|") + no + "|7|X1|13|alice|0|00005|11|0|4|1073741824|3|45.5|5|3|");
    const TexchOrder *x = s.store.getExchOrder(QStringLiteral("X1"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->CalculateFillQty(), kPast32);
    EXPECT_EQ(x->CalculateQueuQty(), kMax32 - kPast32);
}

// C0 is not part of the tally: if its quantity of 1 were counted, the total would be kPast32 + 1.
TEST(Quantity, CompanyTradesAddPastThirtyTwoBits)
{
    Store s;
    s.Feed(Order("O1", "4|2147483647|34|0|5|2|"));
    s.Feed("image|SUBORDER_SEHK|7|X1|6|O1|13|alice|0|00005|10|AC1|11|0|4|2147483647|5|2|");
    s.Feed("image|CMPTRD_SEHK_alice|8|C0|7|X1|4|1|3|10|"); // opens the gate
    s.Feed("image|CMPTRD_SEHK_alice|8|C1|7|X1|4|1073741824|3|10|");
    s.Feed("image|CMPTRD_SEHK_alice|8|C2|7|X1|4|1073741824|3|20|");
    const TtolvOrder *o = s.Order("O1");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->CMPTradeQty, kPast32);
    // The average is weighted by quantity; two equal halves at 10 and 20 give 15.
    EXPECT_DOUBLE_EQ(o->CMPTradeAvgPrice, 15.0);
    EXPECT_EQ(o->CMPTradeStatus, 2) << "the tally is not the order's quantity";
    // If the -1 were added, the tally would fall to 2147483647, which is exactly the order's
    // quantity.
    s.Feed("image|CMPTRD_SEHK_alice|8|C3|7|X1|4|-1|3|10|");
    EXPECT_EQ(o->CMPTradeQty, kPast32) << "a refused quantity adds nothing";
}

TEST(Quantity, ChildWorkOrdersAddPastThirtyTwoBits)
{
    Store s;
    // A work order (0x10000000) that offers its rest (0x1); two live children.
    s.Feed(Order("P1", "4|2147483647|34|0|5|1|489|268435457|"));
    // Field 455 names the parent, and 536870912 is 0x20000000, the flag word both children carry.
    s.Feed(Order("C1", "4|2147483647|34|0|5|1|489|536870912|455|P1|"));
    s.Feed(Order("C2", "4|2147483647|34|0|5|1|489|536870912|455|P1|"));
    const TtolvOrder *p = s.Order("P1");
    ASSERT_NE(p, nullptr);
    // The children together have 4294967294 out, against 2147483647 on the parent.
    // getAvailableQty() stops at 0, while GetWorkOrderSilceQty() keeps the sign and gives
    // -2147483647.
    EXPECT_EQ(p->GetWorkOrderOutQty(), 2 * kMax32);
    EXPECT_EQ(p->getAvailableQty(), 0);
    EXPECT_EQ(TOrderActionControl::GetWorkOrderSilceQty(p), kMax32 - 2 * kMax32);
}

TEST(Quantity, PositionNet)
{
    // The net is long minus short, and the operands must be widened before the subtraction.
    // Largest minus -1 gives 2147483648, and smallest minus largest gives -4294967295; both would
    // wrap in 32 bits.
    const struct {
        qint32 longQty, shortQty;
        qint64 net;
    } cases[] = {
        {0, 0, 0},
        {1, 0, 1},
        {0, 1, -1}, // short: the net is signed
        {std::numeric_limits<qint32>::max(), 0, kMax32},
        {0, std::numeric_limits<qint32>::max(), -kMax32},
        {std::numeric_limits<qint32>::max(), -1, kMax32 + 1},
        {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), qint64(std::numeric_limits<qint32>::min()) - kMax32},
    };
    for (const auto &c : cases) {
        TPositionDataClass p;
        p.LongQty = c.longQty;
        p.ShortQty = c.shortQty;
        EXPECT_EQ(p.GetQty(), c.net) << c.longQty << " - " << c.shortQty;
    }
}

} // namespace

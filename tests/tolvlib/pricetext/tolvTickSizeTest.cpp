#include "tolvlib/tolvTickSize.h"

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kLadderLine("IMAGE|73|0.25,0.001,0.5,0.005,10,0.01|");

TEST(tolvTickSize, ReadsTheLadderFromAttribute73)
{
    tolvTickSize ladder(QByteArray("0700|22|1|73|0.25,0.001,0.5,0.005,10,0.01|5|x|"));
    ASSERT_EQ(ladder.Bands().size(), 3u);
    EXPECT_DOUBLE_EQ(ladder.Bands()[1].UpperLimit, 0.5);
    EXPECT_DOUBLE_EQ(ladder.Bands()[1].Tick, 0.005);
    EXPECT_EQ(ladder.DDSImageMessage(), "73|0.250,0.001,0.500,0.005,10.000,0.010|");

    // Unreadable numbers and zero ticks are left out; other ids are ignored.
    tolvTickSize odd(QByteArray("X|73|1,0,2,abc,3,0.5|74|9,9|"));
    ASSERT_EQ(odd.Bands().size(), 1u);
    EXPECT_DOUBLE_EQ(odd.Bands()[0].UpperLimit, 3);
    EXPECT_TRUE(tolvTickSize(QByteArray("X|")).Bands().empty());
}

void checkSteps()
{
    const tolvTickSize ladder(kLadderLine);
    struct Case { const char *what; double price; int steps; bool up; double expected; } cases[] = {
        {"up within a band", 0.249, 1, true, 0.25},
        {"up across a limit", 0.249, 2, true, 0.255},
        {"up from a limit uses the next tick", 0.25, 1, true, 0.255},
        {"up from the top limit", 10, 2, true, 10.02},
        {"up across two limits", 0.248, 53, true, 0.51},
        {"down within a band", 0.25, 1, false, 0.249},
        {"down across a limit", 0.255, 2, false, 0.249},
        {"down from a limit uses its own tick", 0.5, 1, false, 0.495},
        {"down below the first band", 0.001, 3, false, -0.002},
        {"no steps", 0.3, 0, true, 0.3},
    };
    for (const Case &c : cases) {
        const double got = c.up ? ladder.uptick(c.price, c.steps) : ladder.downtick(c.price, c.steps);
        EXPECT_NEAR(got, c.expected, 1e-9) << c.what;
    }
}

TEST(tolvTickSize, StepsAcrossBands) { checkSteps(); }

TEST(tolvTickSize, StepsAcrossBandsUnderCommaLocale)
{
    ZORVAL_UNDER_COMMA_LOCALE();
    checkSteps();
    EXPECT_EQ(tolvTickSize(kLadderLine).DDSImageMessage(), "73|0.250,0.001,0.500,0.005,10.000,0.010|");
}

TEST(tolvTickSize, SpreadRoundAndValidity)
{
    const tolvTickSize ladder(kLadderLine);
    struct Case { double price; double spread; double rounded; bool valid; } cases[] = {
        {0.1234, 0.001, 0.123, false},
        {0.25, 0.001, 0.25, true},
        {0.250005, 0.001, 0.25, false}, // within the tolerance of the limit
        {0.3, 0.005, 0.3, true},
        {12.346, 0.01, 12.35, false},
        {12.34, 0.01, 12.34, true},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(ladder.spreadOf(c.price), c.spread) << c.price;
        EXPECT_NEAR(ladder.roundtick(c.price), c.rounded, 1e-9) << c.price;
        EXPECT_EQ(ladder.isValid(c.price), c.valid) << c.price;
    }
    const tolvTickSize halves(QByteArray("X|73|100,0.5|"));
    EXPECT_EQ(halves.roundtick(0.25), 0); // half to even
    EXPECT_EQ(halves.roundtick(0.75), 1);
    const tolvTickSize empty;
    EXPECT_EQ(empty.spreadOf(1), 0);
    EXPECT_EQ(empty.roundtick(1.234), 1.234);
    EXPECT_EQ(empty.uptick(1, 3), 1);
    EXPECT_FALSE(empty.isValid(1));
}

} // namespace

#include "Source/Core/Prices/TSpreadTable.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QString kLadder = QStringLiteral("0.25,0.001,0.5,0.005,10,0.01,20,0.02");

TEST(SpreadTableTest, ParsesBandsAndForcesTheTopLimit)
{
    TSpreadTable t(QStringLiteral("1"), kLadder);
    EXPECT_EQ(t.TableId(), QStringLiteral("1"));
    ASSERT_EQ(t.BandCount(), 4);
    EXPECT_FALSE(t.HasParseError());
    EXPECT_DOUBLE_EQ(t.Bands()[0].UpperLimit, 0.25);
    EXPECT_DOUBLE_EQ(t.Bands()[2].Tick, 0.01);
    EXPECT_DOUBLE_EQ(t.Bands()[3].UpperLimit, TSpreadTable::kTopLimit);
    EXPECT_DOUBLE_EQ(t.Bands()[3].Tick, 0.02);
}

TEST(SpreadTableTest, LadderTextEdgeCases)
{
    struct Case {
        const char *text;
        int bands;
        bool parseError;
    } const cases[] = {
        {"", 0, false},
        {"0.25,0.001,0.5", 1, false},      // a trailing odd field is ignored
        {"abc,0.01", 1, true},             // one band, the bad value counts as 0
        {"0.25,x,0.5,0.005", 2, true},
        {"1e1,0.01,2.,0.5", 2, false},     // the platform's number forms
        {"0,25,0,001", 2, false},          // a comma decimal is two fields
    };
    for (const Case &c : cases) {
        TSpreadTable t(QStringLiteral("x"), QString::fromLatin1(c.text));
        EXPECT_EQ(t.BandCount(), c.bands) << c.text;
        EXPECT_EQ(t.HasParseError(), c.parseError) << c.text;
        if (c.bands > 0) {
            EXPECT_DOUBLE_EQ(t.Bands().back().UpperLimit, TSpreadTable::kTopLimit) << c.text;
        }
    }
    TSpreadTable bad(QStringLiteral("x"), QStringLiteral("abc,0.01"));
    EXPECT_DOUBLE_EQ(bad.Bands()[0].Tick, 0.01);
    TSpreadTable badTick(QStringLiteral("x"), QStringLiteral("0.25,x,0.5,0.005"));
    EXPECT_DOUBLE_EQ(badTick.Bands()[0].Tick, 0.0);
}

TEST(SpreadTableTest, BandSearchAndSpreads)
{
    TSpreadTable t(QStringLiteral("1"), kLadder);
    struct Case {
        double price;
        int band;
        double down;
        double up;
    } const cases[] = {
        {0.25, 0, 0.001, 0.005},       // on a limit: up takes the next band's tick
        {0.2500005, 0, 0.001, 0.001},  // within the tolerance, not exactly on it
        {0.26, 1, 0.005, 0.005},
        {0.5, 1, 0.005, 0.01},
        {0.4999999, 1, 0.005, 0.005},
        {30, 3, 0.02, 0.02},
        {1e9, 3, 0.02, 0.02},          // above the top limit: still the top band
        {TSpreadTable::kTopLimit, 3, 0.02, 0.02},
        {-5, 0, 0.001, 0.001},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(t.SearchPriceIndex(c.price), c.band) << c.price;
        EXPECT_DOUBLE_EQ(t.GetDownSpread(c.price), c.down) << c.price;
        EXPECT_DOUBLE_EQ(t.GetUpSpread(c.price), c.up) << c.price;
    }
}

TEST(SpreadTableTest, GridIsAnchoredOnTheBandLimit)
{
    TSpreadTable t(QStringLiteral("1"), kLadder);
    EXPECT_FALSE(t.ValidatePrice(0.251));
    EXPECT_TRUE(t.ValidatePrice(0.255));
    EXPECT_TRUE(t.ValidatePrice(0.5));
    EXPECT_TRUE(t.ValidatePrice(9.99));
    EXPECT_FALSE(t.ValidatePrice(9.995));
    // Anchored on the limit, not on zero.
    TSpreadTable odd(QStringLiteral("2"), QStringLiteral("1.03,0.05,5,0.1"));
    EXPECT_TRUE(odd.ValidatePrice(0.98));
    EXPECT_FALSE(odd.ValidatePrice(1.0));
}

TEST(SpreadTableTest, WithoutBands)
{
    TSpreadTable t(QStringLiteral("0"), QString());
    EXPECT_EQ(t.SearchPriceIndex(1.0), -1);
    EXPECT_DOUBLE_EQ(t.GetDownSpread(1.0), 1.0);
    EXPECT_DOUBLE_EQ(t.GetUpSpread(1.0), 1.0);
    EXPECT_TRUE(t.ValidatePrice(1.2345));
    // Nothing to step on: the price stays.
    EXPECT_DOUBLE_EQ(t.GetNextPrice(1.5, 3), 1.5);
    EXPECT_DOUBLE_EQ(t.GetNextPriceFast(1.5, -3), 1.5);
}

TEST(SpreadTableTest, HundredTicksAcrossBands)
{
    TSpreadTable t(QStringLiteral("1"), kLadder);
    // 10 ticks of 0.001 to 0.25, 50 of 0.005 to 0.5, 40 of 0.01.
    EXPECT_NEAR(t.GetNextPrice(0.24, 100), 0.9, 1e-9);
    EXPECT_NEAR(t.GetNextPriceFast(0.24, 100), 0.9, 1e-9);
    EXPECT_NEAR(t.GetNextPrice(0.9, -100), 0.24, 1e-9);
    EXPECT_NEAR(t.GetNextPriceFast(0.9, -100), 0.24, 1e-9);
    EXPECT_DOUBLE_EQ(t.GetNextPrice(0.9, 0), 0.9);
    // Single steps across a limit.
    EXPECT_NEAR(t.GetNextPrice(0.5, 1), 0.51, 1e-9);
    EXPECT_NEAR(t.GetNextPrice(0.5, -1), 0.495, 1e-9);
    EXPECT_NEAR(t.GetNextPrice(0.25, 1), 0.255, 1e-9);
    EXPECT_NEAR(t.GetNextPrice(0.25, -1), 0.249, 1e-9);
    // Into and beyond the top band.
    EXPECT_NEAR(t.GetNextPrice(19.98, 3), 20.04, 1e-9);
    EXPECT_NEAR(t.GetNextPrice(20.04, -3), 19.98, 1e-9);
}

TEST(SpreadTableTest, StepsMatchOneTickAtATime)
{
    // The band walk agrees with stepping one tick at a time, both ways.
    TSpreadTable t(QStringLiteral("1"), kLadder);
    for (double start : {0.1, 0.25, 0.3, 0.5, 0.73, 10.0, 12.34}) {
        double up = start;
        double down = start;
        for (int n = 1; n <= 120; ++n) {
            up = t.GetNextPrice(up, 1);
            ASSERT_NEAR(t.GetNextPrice(start, n), up, 1e-7) << start << " +" << n;
            const double next = t.GetNextPrice(down, -1);
            if (next < down)
                down = next;
            ASSERT_NEAR(t.GetNextPrice(start, -n), down, 1e-7) << start << " -" << n;
        }
    }
}

TEST(SpreadTableTest, OffGridPricesMoveToTheNeighbouringGridPoint)
{
    TSpreadTable t(QStringLiteral("3"), QStringLiteral("5,0.01,20,0.05,100,0.1"));
    EXPECT_NEAR(t.GetNextPrice(10.03, -1), 10.0, 1e-9);
    EXPECT_NEAR(t.GetNextPrice(10.03, 1), 10.05, 1e-9);
    EXPECT_NEAR(t.GetNextPriceFast(10.03, -2), 9.95, 1e-9);
    EXPECT_NEAR(t.GetNextPriceFast(10.03, 2), 10.1, 1e-9);
}

TEST(SpreadTableTest, SteppingDownNeverReachesZero)
{
    TSpreadTable t(QStringLiteral("1"), kLadder);
    // The lowest price on the bottom band's grid is 0.001.
    EXPECT_NEAR(t.GetNextPrice(0.003, -2), 0.001, 1e-12);
    EXPECT_NEAR(t.GetNextPrice(0.003, -3), 0.001, 1e-12);
    EXPECT_NEAR(t.GetNextPrice(0.003, -500), 0.001, 1e-12);
    EXPECT_NEAR(t.GetNextPriceFast(0.9, -100000), 0.001, 1e-12);
    EXPECT_NEAR(t.GetNextPrice(0.9, std::numeric_limits<int>::min()), 0.001, 1e-12);
    EXPECT_NEAR(t.GetNextPrice(0.0, -1), 0.001, 1e-12);
    // A coarse bottom band: its lowest grid point above zero.
    TSpreadTable coarse(QStringLiteral("4"), QStringLiteral("1,0.3,10,1"));
    EXPECT_NEAR(coarse.GetNextPrice(1.0, -10), 0.1, 1e-9);
}

TEST(SpreadTableTest, HugeStepsUpEndInTheTopBand)
{
    TSpreadTable t(QStringLiteral("1"), kLadder);
    const double p = t.GetNextPrice(0.24, std::numeric_limits<int>::max());
    EXPECT_GT(p, TSpreadTable::kTopLimit);
    EXPECT_TRUE(std::isfinite(p));
}

TEST(SpreadTableTest, UnusableTicksFallBackWithoutEndlessRecursion)
{
    // A zero tick breaks the band walk; the one-tick walk stops where it
    // cannot move instead of recursing into the band walk again.
    TSpreadTable zero(QStringLiteral("5"), QStringLiteral("1,0.1,2,0,10,0.5"));
    EXPECT_NEAR(zero.GetNextPrice(0.5, 2), 0.7, 1e-9);    // inside a sound band
    EXPECT_NEAR(zero.GetNextPrice(0.9, 5), 1.0, 1e-9);    // stops at the zero-tick band
    EXPECT_NEAR(zero.GetNextPrice(3.0, -1), 2.5, 1e-9);
    EXPECT_NEAR(zero.GetNextPriceFast(3.0, -10), 2.0, 1e-9); // cannot cross the zero-tick band
    TSpreadTable negative(QStringLiteral("6"), QStringLiteral("1,-0.1,10,0.5"));
    EXPECT_NEAR(negative.GetNextPrice(0.5, 1), 0.5, 1e-9);
    EXPECT_NEAR(negative.GetNextPrice(0.5, -1), 0.5, 1e-9);
    TSpreadTable parsed(QStringLiteral("7"), QStringLiteral("1,abc"));
    EXPECT_TRUE(parsed.HasParseError());
    EXPECT_DOUBLE_EQ(parsed.GetNextPrice(3.0, 4), 3.0);
    EXPECT_FALSE(parsed.ValidatePrice(3.0));
}

TEST(SpreadTableTest, NonFinitePricesStay)
{
    TSpreadTable t(QStringLiteral("1"), kLadder);
    EXPECT_TRUE(std::isnan(t.GetNextPrice(std::numeric_limits<double>::quiet_NaN(), 1)));
    EXPECT_TRUE(std::isinf(t.GetNextPrice(std::numeric_limits<double>::infinity(), -1)));
}

} // namespace

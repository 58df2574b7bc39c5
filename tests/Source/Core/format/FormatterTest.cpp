// Number texts of the formatter: fixed decimals with half-away rounding,
// alignment padding, volumes, rounding by fill-price mode and bond prices.
#include "Source/Core/Prices/TFormatter.h"
#include "tests/Source/Core/config/ConfigFolders.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

namespace {

// The base SetUp must run before Make. TFormatter gets only a raw pointer to the configuration, so
// config is declared first: members are destroyed in reverse order, and the formatter goes before
// the object it was given.
class Formatter : public configtest::ConfigFolders
{
protected:
    void SetUp() override
    {
        ConfigFolders::SetUp();
        config = Make();
        fmt = std::make_unique<TFormatter>(config.get());
    }
    std::unique_ptr<TUserConfigMgr> config;
    std::unique_ptr<TFormatter> fmt;
};

// One FloatFormat call and its expected text. The rows use decimals of -1 to ask for no fixed
// count: 0.1234567891 then shows nine decimals, and 1.5 stays "1.5".
struct FloatCase {
    int decimals;
    bool pad;
    double value;
    const char *text;
};

TEST_F(Formatter, FixedDecimalsRoundHalfAwayFromZeroAndPadForAlignment)
{
    EXPECT_EQ(fmt->BondDenominator, -1) << "built-in default";
    EXPECT_EQ(fmt->DenominatorMode, 0);
    EXPECT_EQ(fmt->FillPrecision, 6);
    // Rounding has to work on the decimal value, not the stored binary one. The double for 1.005
    // lies just below 1.005, so rounding its exact binary value would give 1.00 instead of 1.01. A
    // negative value that rounds to zero loses its sign, as -5e-8 shows. With pad set, trailing
    // zeros give way to spaces whose number follows the decimals left: four for none, two for one.
    const FloatCase cases[] = {
        {2, false, 1.005, "1.01"},
        {2, false, -1.005, "-1.01"},
        {0, false, 2.5, "3"},
        {0, false, -2.5, "-3"},
        {2, false, 0.125, "0.13"},
        {2, false, 2.675, "2.68"},
        {2, false, 5e-8, "0.00"},
        {2, false, -5e-8, "0.00"},
        {2, false, 1234567.891, "1,234,567.89"},
        {2, false, 2e11, "200,000,000,000.00"},
        {1, false, 0.05, "0.1"},
        {3, false, 1.0005, "1.001"},
        {5, false, 0.000015, "0.00002"},
        {-1, false, 1.5, "1.5"},
        {-1, false, 0.1234567891, "0.123456789"},
        {7, false, 0.12345675, "0.1234568"},
        {7, false, 3, "3"},
        {4, true, 1.5, "1.5  "},
        {4, true, 1.234, "1.2340"},
        {2, true, 7, "7    "},
        {2, true, -7.1, "-7.1  "},
        {3, true, 12.125, "12.125"},
        {2, true, 2e11, "200,000,000,000    "},
    };
    for (const FloatCase &c : cases)
        EXPECT_EQ(fmt->FloatFormat(c.decimals, c.pad, c.value), QString::fromLatin1(c.text))
            << c.decimals << " " << c.pad << " " << c.value;
}

TEST_F(Formatter, TextIsReadAsANumberOrGivesEmptyText)
{
    // The text form must round like the double form, so "1.005" gives "1.01" here too. Outer
    // blanks are ignored, and text that is no number gives an empty cell rather than a zero.
    EXPECT_EQ(fmt->FloatFormat(QStringLiteral("1.005"), 2), "1.01");
    EXPECT_EQ(fmt->FloatFormat(QStringLiteral(" -3.5 "), 0), "-4");
    EXPECT_EQ(fmt->FloatFormat(QStringLiteral("abc"), 2), "");
    EXPECT_EQ(fmt->FloatFormat(QString(), 2), "");
    EXPECT_EQ(fmt->IntegerFormat(QStringLiteral("1234")), "1,234");
    EXPECT_EQ(fmt->IntegerFormat(QStringLiteral("0")), "");
    // A fraction is refused as an integer, not cut to 12.
    EXPECT_EQ(fmt->IntegerFormat(QStringLiteral("12.5")), "");
    EXPECT_EQ(fmt->IntegerFormat(QStringLiteral("x")), "");
}

TEST_F(Formatter, AllDecimalsLineUpOnThePoint)
{
    // Without a decimals argument the value keeps its own decimals and is padded up to three: none
    // gets four spaces, one gets two, two get one, and three or more get nothing. Zero is shown
    // here, unlike in IntegerFormat.
    const std::pair<double, const char *> cases[] = {
        {12, "12    "},       {12.5, "12.5  "},         {12.25, "12.25 "},       {12.125, "12.125"},
        {-12.5, "-12.5  "},   {1234.5, "1,234.5  "},    {0.1234, "0.1234"},      {0.1234567, "0.1234567"},
        {0, "0    "},         {12.1, "12.1  "},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(fmt->FloatFormat(value), QString::fromLatin1(text)) << value;
    // Here the caller gives the width, one space for each missing decimal: width 4 with one
    // decimal gives three spaces. A whole number gets one more for the absent point, so 7 at width
    // 4 takes five. Values already wider than the width are not cut.
    EXPECT_EQ(fmt->FloatAllianSpaceFormat(4, 12.5), "12.5   ");
    EXPECT_EQ(fmt->FloatAllianSpaceFormat(1, 12.25), "12.25");
    EXPECT_EQ(fmt->FloatAllianFormat(2, true, 1.5, 4), "1.5   ");
    EXPECT_EQ(fmt->FloatAllianFormat(2, true, 7, 4), "7     ");
    EXPECT_EQ(fmt->FloatAllianFormat(2, false, 1.5, 4), "1.50");
    EXPECT_EQ(fmt->FloatAllianFormat(4, true, 1.23456, 2), "1.2346");
    EXPECT_EQ(fmt->FloatAllianFormat(2, true, 2e11, 3), "200,000,000,000    ");
}

TEST_F(Formatter, IntegersAndVolumes)
{
    EXPECT_EQ(fmt->IntegerFormat(0), "");
    EXPECT_EQ(fmt->IntegerFormat(-1234), "-1,234");
    EXPECT_EQ(fmt->IntegerFormat(1234567), "1,234,567");
    // The unit is chosen before rounding: 999950 is still in thousands, 999.95 rounds to 1000.0,
    // and the text is "1000K" rather than "1M". A decimal of zero is dropped, and zero or negative
    // volumes give empty text.
    const std::pair<qint64, const char *> volumes[] = {
        {0, ""},         {-5, ""},           {7, "7"},          {999, "999"},         {1000, "1K"},
        {1500, "1.5K"},  {999950, "1000K"}, {1000000, "1M"},   {1234567, "1.2M"},    {3000000000, "3B"},
        {1250000000000, "1250B"},
    };
    for (const auto &[volume, text] : volumes)
        EXPECT_EQ(fmt->FormatVolume(volume), QString::fromLatin1(text)) << volume;
}

TEST_F(Formatter, FillPriceRoundingByMode)
{
    // Rounding down cuts toward zero, so -1.239 becomes -1.23 and not -1.24.
    EXPECT_EQ(fmt->RoundDownFormat(2, false, 1.239), "1.23");
    EXPECT_EQ(fmt->RoundDownFormat(2, false, -1.239), "-1.23");
    // The double for 1.23 lies just below 1.23, so cutting its exact binary value would give 1.22.
    EXPECT_EQ(fmt->RoundDownFormat(2, false, 1.23), "1.23");
    EXPECT_EQ(fmt->RoundUpFormat(3, true, 10.1234), "10.124");
    EXPECT_EQ(fmt->RoundUpFormat(3, true, 10.12), "10.12 ");
    EXPECT_EQ(fmt->RoundUpFormat(1, true, 1.15), "1.2  ");
    struct Case {
        int mode;
        double value;
        bool buy;
        const char *text;
    };
    // Mode 0 rounds to nearest for both sides. Mode 1 rounds buys up, mode 2 rounds sells down,
    // and mode 3 does both. The sell row of mode 1 and the buy row of mode 2 also agree with
    // rounding to nearest.
    const Case cases[] = {
        {0, 10.1234, true, "10.123"}, {0, 10.1236, false, "10.124"}, {1, 10.1234, true, "10.124"},
        {1, 10.1236, false, "10.124"}, {2, 10.1236, false, "10.123"}, {2, 10.1234, true, "10.123"},
        {3, 10.1231, true, "10.124"}, {3, 10.1239, false, "10.123"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fmt->PriceFormat(c.mode, 3, c.value, c.buy), QString::fromLatin1(c.text))
            << c.mode << " " << c.value << " " << c.buy;
}

TEST_F(Formatter, BondFractions)
{
    // The part after the dash counts 32nds: 0.515625 * 32 = 16.5, hence "16 1/2". A whole count
    // keeps its trailing space, and a negative price is split by magnitude with the sign put in
    // front.
    const std::pair<double, const char *> ticks[] = {
        {101.515625, "101-16 1/2"}, {101.5, "101-16 "},      {101, "101-0 "},
        {101.5078125, "101-16 1/4"}, {101.5234375, "101-16 3/4"}, {-101.5, "-101-16 "},
    };
    for (const auto &[value, text] : ticks)
        EXPECT_EQ(fmt->BondPriceFormat(32, value), QString::fromLatin1(text)) << value;
    // A denominator of zero falls back to a plain price with two decimals, so nothing is divided
    // by it.
    EXPECT_EQ(fmt->BondPriceFormat(0, 1.5), "1.50");

    fmt->DenominatorMode = 1;
    // In this mode a part that is not a whole number of 32nds is scaled by ten instead of reduced:
    // 0.515625 * 32 = 16.5 becomes 165/320. Whole prices show no fraction at all.
    const std::pair<double, const char *> fractions[] = {
        {12.15625, "12 5/32"}, {12, "12"}, {-12, "-12"}, {12.515625, "12 165/320"}, {-12.15625, "-12 5/32"},
    };
    for (const auto &[value, text] : fractions)
        EXPECT_EQ(fmt->BondPriceFormat(32, value), QString::fromLatin1(text)) << value;
}

TEST_F(Formatter, TextDoesNotFollowTheProcessLocale)
{
    testsupport::ScopedCommaLocale comma;
    EXPECT_EQ(fmt->FloatFormat(2, false, 1234.5), "1,234.50");
    // A conversion that followed a comma locale would stop at the point and read 2. The result 3
    // shows that the fraction was read and rounded.
    EXPECT_EQ(fmt->FloatFormat(QStringLiteral("2.5"), 0), "3");
    EXPECT_EQ(fmt->FormatVolume(1500), "1.5K");
}

} // namespace

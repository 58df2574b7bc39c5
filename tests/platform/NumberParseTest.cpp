/*
 * Checks the readers that turn text into doubles and integers: which texts they accept, the value
 * they give, and that a refusal leaves the output variable alone. One table serves the byte and
 * UTF-16 overloads and runs again under a comma locale. Random decimals are compared with
 * std::from_chars as the reference.
 */
#include "platform/NumberParse.h"
#include "tests/support/CommaLocale.h"

#include <QString>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

struct Case {
    const char *text;
    bool ok;
    double value;
};

// Blanks, tabs and line ends may surround a number but not split it. One side of the dot may be
// empty but not both, so .5 and 2. pass while a lone dot fails. 1e999 is refused for exceeding a
// double's range, not turned into infinity.
const Case kCases[] = {
    {"1.5", true, 1.5},
    {"0", true, 0},
    {"-0.25", true, -0.25},
    {"+3", true, 3},
    {"  42.0  ", true, 42},
    {"\t7\r\n", true, 7},
    {".5", true, 0.5},
    {"-.5", true, -0.5},
    {"2.", true, 2},
    {"1e3", true, 1000},
    {"1.5E-2", true, 0.015},
    {"123456789.123456789", true, 123456789.123456789},
    {"", false, 0},
    {"   ", false, 0},
    {"1,5", false, 0},
    {"1.234,5", false, 0},
    {"1,234.5", false, 0},
    {"abc", false, 0},
    {"1.5x", false, 0},
    {"1 5", false, 0},
    {"--1", false, 0},
    {"+-1", false, 0},
    {"-", false, 0},
    {".", false, 0},
    {"1e", false, 0},
    {"inf", false, 0},
    {"-infinity", false, 0},
    {"nan", false, 0},
    {"0x10", false, 0},
    {"1e999", false, 0},
};

TEST(NumberParse, ReadsDotDecimalText)
{
    for (const Case &c : kCases) {
        // No row has the value -99, so finding it after a refusal shows that nothing was written.
        double bytesValue = -99, textValue = -99;
        EXPECT_EQ(platform::TryParseDouble(QByteArrayView(c.text), bytesValue), c.ok) << c.text;
        EXPECT_EQ(platform::TryParseDouble(QStringView(QString::fromLatin1(c.text)), textValue), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(bytesValue, c.value) << c.text;
            EXPECT_DOUBLE_EQ(textValue, c.value) << c.text;
        } else {
            EXPECT_EQ(bytesValue, -99) << "untouched on failure: " << c.text;
        }
        EXPECT_DOUBLE_EQ(platform::ParseDouble(QByteArrayView(c.text), 7.0), c.ok ? c.value : 7.0) << c.text;
    }
}

// Plain decimals are read by a quicker route than the rest: it must give the
// very same double as the general reading, digit counts on both sides of
// where it hands over included.
TEST(NumberParse, PlainDecimalsReadBitForBitAsTheGeneralReading)
{
    // The fixed seed draws the same texts on each run, so a failure can be repeated.
    std::mt19937_64 rng(67);
    for (int n = 0; n < 20000; ++n) {
        // Up to 20 digits before the dot and 25 after it; with none on either side the text is
        // empty or a lone dot, so refusals are compared too.
        const int whole = int(rng() % 21), decimals = int(rng() % 26);
        std::string text;
        for (int i = 0; i < whole; ++i)
            text += char('0' + rng() % 10);
        if (decimals > 0 || rng() % 2)
            text += '.';
        for (int i = 0; i < decimals; ++i)
            text += char('0' + rng() % 10);
        double expected = 0, got = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), expected);
        // from_chars stops quietly at the first character it cannot use, so the end pointer must
        // be checked as well.
        const bool ok = r.ec == std::errc() && r.ptr == text.data() + text.size();
        ASSERT_EQ(platform::TryParseDouble(QByteArrayView(text.data(), qsizetype(text.size())), got), ok) << text;
        if (ok) {
            // Comparing bytes catches a last-bit difference that EXPECT_DOUBLE_EQ would let
            // through.
            ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text;
        }
    }
}

TEST(NumberParse, RefusesTextOutsideAscii)
{
    double v = 0;
    EXPECT_FALSE(platform::TryParseDouble(QStringView(u"１.５"), v)); // full-width digits
    // The length 3 keeps the zero byte inside the view. The literal is in two pieces because \05
    // would be read as a single octal escape.
    EXPECT_FALSE(platform::TryParseDouble(QByteArrayView("1\0" "5", 3), v));
    // 200 ones are about 1.1e199, well within a double's range, so length alone causes this
    // refusal; the same digits as bytes are accepted below.
    EXPECT_FALSE(platform::TryParseDouble(QStringView(QString(200, u'1')), v));
    EXPECT_TRUE(platform::TryParseDouble(QByteArrayView(QByteArray(200, '1')), v));
}

TEST(NumberParse, TheProcessLocaleChangesNothing)
{
    ZORVAL_UNDER_COMMA_LOCALE();
    // Under a dot locale strtod would stop at the comma and return 1, and the loop below would
    // prove nothing.
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the C library now reads a comma";
    for (const Case &c : kCases) {
        double v = -99;
        EXPECT_EQ(platform::TryParseDouble(QByteArrayView(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

} // namespace

TEST(NumberParse, ReadsIntegerTextAsStrToInt)
{
    // Hexadecimal text may fill all 32 bits and wraps to negative, so $FFFFFFFF gives -1, while
    // $100000000 needs a 33rd bit and is refused. Decimal text must fit a signed int. Unlike the
    // double reader, this one refuses a trailing blank.
    struct Case {
        const char *text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},           {"42", true, 42},          {"-17", true, -17},       {"+5", true, 5},
        {"  12", true, 12},       {"$FF", true, 255},        {"0x10", true, 16},       {"x1f", true, 31},
        {"$FFFFFFFF", true, -1},  {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0}, {"$100000000", false, 0}, {"12 ", false, 0},        {"1.5", false, 0},
        {"", false, 0},           {"-", false, 0},           {"4a", false, 0},         {"--1", false, 0},
    };
    for (const Case &c : cases) {
        int v = 77;
        EXPECT_EQ(platform::TryStrToInt(QByteArrayView(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 77) << c.text;
    }
}

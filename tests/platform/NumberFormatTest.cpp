/*
 * Checks number-to-text conversion against tables of exact strings. The separators come from a
 * settings object and not from the C locale, so the tables must give the same text under both
 * locales of the fixture. The last test changes the separators, first by argument and then through
 * the process-wide default.
 */
#include "platform/NumberFormat.h"

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using platform::FloatFormat;

// Every table runs twice: under the C locale and under a comma-decimal one.
class NumberFormat : public testsupport::CommaLocaleTest
{
protected:
    // The expected strings rely on these defaults having a dot for decimals and a comma for
    // thousands.
    const platform::FormatSettings &fs() const { return platform::DefaultFormatSettings(); }
};

// TEST_P bodies run only for instantiated parameters, so the tables depend on this line.
ZORVAL_INSTANTIATE_LOCALES(NumberFormat);

TEST_P(NumberFormat, FloatToStrFifteenSignificantDigits)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Fifteen digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and shows as
    // 0.3. Fifteen integer digits still print plainly, while 1e15 has sixteen and switches to an
    // exponent; at the small end 0.0001 stays plain and 1e-5 does not.
    struct Case { double value; const char *text; } cases[] = {
        {0, "0"}, {1.5, "1.5"}, {-1.5, "-1.5"}, {100, "100"}, {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"}, {2.0 / 3, "0.666666666666667"}, {2500000, "2500000"},
        {999999999999999.0, "999999999999999"}, {1e15, "1E15"}, {123456789012345678.0, "1.23456789012346E17"},
        {0.0001, "0.0001"}, {1e-5, "1E-5"}, {-1.5e-7, "-1.5E-7"}, {99.15625, "99.15625"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"}, {inf, "INF"}, {-inf, "-INF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::FloatToStr(c.value, fs()), QString::fromLatin1(c.text)) << c.text;
}

TEST_P(NumberFormat, FormatFloatPatterns)
{
    // Semicolons part the sections for positive, negative and zero values. The zero section is
    // chosen after rounding, so 0.4 under #,##0 becomes 0 and shows Zero. An empty negative
    // section falls back on the first one with a minus sign, giving -5.00. A # shows no padding
    // zero, so 0.5 gives .5 and 0 gives an empty text. At 1e20 the pattern gives way to the
    // general form.
    struct Case { const char *pattern; double value; const char *text; } cases[] = {
        {"0.00", 0.125, "0.13"},           // half away from zero
        {"0.00", -0.125, "-0.13"},
        {"0.00", 1.005, "1.01"},           // the digits the user sees are rounded
        {"0.00", 2.675, "2.68"},
        {"0.00", -0.001, "0.00"},          // no "-0.00"
        {"0", 2.5, "3"}, {"0", -2.5, "-3"}, {"0", 0.49, "0"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999.5, "1,000"},
        {"#,###.#########", 1234.5, "1,234.5"},
        {"#,###.#########", 0.5, ".5"},
        {"#,###.#########", 0, ""},
        {"#,###.#########", 0.123456789012, ".123456789"},
        {"0.##", 5, "5"}, {"0.0#", 5, "5.0"}, {"0.0#", 5.125, "5.13"},
        {"000", 5, "005"}, {"0,000", 5, "0,005"}, {"#", 1234, "1234"}, {"00", 12345, "12345"},
        {"0.00E+00", 1234.5, "1.23E+03"}, {"0.###E-0", 0.001234, "1.234E-3"},
        {"0.0E+0", 0, "0.0E+0"}, {"0.00e-00", 98765, "9.88e04"},
        {"#,##0;(#,##0);Zero", 1234, "1,234"}, {"#,##0;(#,##0);Zero", -1234, "(1,234)"},
        {"#,##0;(#,##0);Zero", 0, "Zero"}, {"#,##0;(#,##0);Zero", 0.4, "Zero"},
        {"#,##0;(#,##0)", 0, "0"},
        {"0.00;;'nil'", -5, "-5.00"}, {"0.00;;'nil'", 0, "nil"},
        {"'$'#,##0.00", 1234.5, "$1,234.50"}, {"0.00 \"a;b\"", 3, "3.00 a;b"},
        {"0.00", 1e20, "1E20"}, {"", 1.25, "1.25"},
        // The digits are counted up to the exponent: placeholders behind it
        // show nothing (they once read before the digits).
        {"0.0E+00 #0", 1234.5, "1.2E+03 "}, {"0E+0 0.0 'x'", 5, "5E+0  x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::FormatFloat(QString::fromLatin1(c.pattern), c.value, fs()), QString::fromLatin1(c.text))
            << c.pattern << " " << c.value;
}

TEST_P(NumberFormat, FloatToStrFForms)
{
    // precision limits the significant digits before digits sets the decimals: 1234.5678 at
    // precision 4 rounds to 1235 and then shows as 1235.00. In Exponent form precision counts the
    // mantissa digits and digits the exponent's, so -0.00015 with 3 and 3 gives -1.50E-004.
    struct Case { double value; FloatFormat format; int precision, digits; const char *text; } cases[] = {
        {1234.5678, FloatFormat::Fixed, 15, 2, "1234.57"},
        {1234.5678, FloatFormat::Number, 15, 2, "1,234.57"},
        {-1234567.5, FloatFormat::Number, 18, 0, "-1,234,568"},
        {0.5, FloatFormat::Fixed, 15, 0, "1"},
        {-0.004, FloatFormat::Fixed, 15, 2, "0.00"},
        {2, FloatFormat::Fixed, 15, 3, "2.000"},
        {1234.5678, FloatFormat::Fixed, 4, 2, "1235.00"},
        {1.5, FloatFormat::Exponent, 4, 2, "1.500E+00"},
        {-0.00015, FloatFormat::Exponent, 3, 3, "-1.50E-004"},
        {1.5, FloatFormat::General, 15, 0, "1.5"},
        {1e20, FloatFormat::General, 15, 2, "1E20"},
        {1e-7, FloatFormat::General, 15, 2, "1E-07"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::FloatToStrF(c.value, c.format, c.precision, c.digits, fs()), QString::fromLatin1(c.text))
            << c.text;
    EXPECT_EQ(platform::FormatFixed(1.0 / 3, 3, fs()), "0.333");
    // 2500000.125 is exact in binary, so this is a true tie, and it rounds away from zero to .13.
    EXPECT_EQ(platform::FormatNumber(2500000.125, 2, fs()), "2,500,000.13");
    EXPECT_EQ(platform::IntToStr(-42), "-42");
}

TEST_P(NumberFormat, SeparatorsComeFromTheSettings)
{
    platform::FormatSettings european;
    european.DecimalSeparator = u',';
    european.ThousandSeparator = u'.';
    EXPECT_EQ(platform::FloatToStr(1.5, european), "1,5");
    EXPECT_EQ(platform::FormatFloat("#,##0.00", 1234.5, european), "1.234,50");
    EXPECT_EQ(platform::FormatNumber(1234567.891, 1, european), "1.234.567,9");
    // A null QChar switches grouping off; no zero character lands in the text.
    european.ThousandSeparator = QChar();
    EXPECT_EQ(platform::FormatNumber(1234567.891, 1, european), "1234567,9");

    // The process-wide settings are the default.
    platform::ScopedFormatSettings scoped(european);
    // No settings are passed, so the comma can only come from the defaults that scoped replaced.
    EXPECT_EQ(platform::FloatToStr(0.25), "0,25");
}

} // namespace

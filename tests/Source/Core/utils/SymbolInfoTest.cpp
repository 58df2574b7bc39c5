// Series and option details read from symbol codes and static price data.
#include "Source/Core/Prices/Rv7SymbolInfo.h"

#include "platform/FormatSettings.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// Checks how the series, strike, month, year and call or put side of an option are found. Fill
// puts texts into a price item under their numeric ids. The tests first cover the symbol code
// alone, then an item whose values take precedence over the code, with the code filling each gap.
// Most calls pass the current year in, so the expected years do not depend on the day the tests
// run.
void Fill(TsubItem &item, std::initializer_list<std::pair<int, const char *>> values)
{
    for (const auto &[id, value] : values)
        item.setValue(id, QString::fromUtf8(value));
}

TEST(YearStrTest, DigitReplacesTheLastDigitOfTheCurrentYear)
{
    struct Case {
        const char *digit;
        int currentYear;
        const char *expected;
    };
    // The result is the first year from the current one onwards that ends in the digit. With 2026,
    // "6" stays 2026 and "7" gives 2027, but "3" gives 2033 because 2023 is past. Only the first
    // character is read, so "5x" gives 2035, and a character that is no digit gives an empty text.
    const Case cases[] = {
        {"3", 2026, "2033"}, {"7", 2026, "2027"}, {"6", 2026, "2026"}, {"0", 2029, "2030"},
        {"9", 2020, "2029"}, {"5x", 2026, "2035"}, {"", 2026, ""},    {"X", 2026, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetYearStr(QString::fromUtf8(c.digit), c.currentYear), QString::fromUtf8(c.expected)) << c.digit;
}

TEST(YearStrTest, LeavesTheUsersDateFormatAlone)
{
    // A day-first format with dots, which the call must leave as it was.
    platform::FormatSettings user = platform::DefaultFormatSettings();
    user.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    user.DateSeparator = u'.';
    platform::ScopedFormatSettings scoped(user);
    QString year;
    GetYearStr(QStringLiteral("1"), year);
    // This overload is given no current year, so only the length of its result is checked.
    EXPECT_EQ(year.size(), 4);
    EXPECT_EQ(platform::GlobalFormatSettings().ShortDateFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(platform::GlobalFormatSettings().DateSeparator, QChar(u'.'));
}

TEST(SplitOptionSymbolTest, StrikeMonthLetterAndYearDigit)
{
    struct Case {
        const char *underlying;
        const char *symbol;
        int callPut;
        double strike;
        int month;
        int year;
    };
    // After the underlying come the strike, a month letter and a year digit. Letters A to L are
    // calls of months 1 to 12 and M to X are puts of the same months, so L6 is a December 2026
    // call and M3 a January 2033 put.
    const Case cases[] = {
        {"HSI", "HSI21000L6", 0, 21000, 12, 2026},
        {"HSI", "HSI21000A7", 0, 21000, 1, 2027},
        {"HSI", "HSI19800M3", 1, 19800, 1, 2033},
        {"HSI", "HSI19800X5", 1, 19800, 12, 2035},
        {"HSI", "HSI12.5Y6", 1, 12.5, 0, 2026},  // no month letter: a put of month 0
        {"HSI", "HSIabcB6", 0, 0, 2, 2026},      // a strike that is no number stays 0
        {"HS", "HSI20000C6", 0, 0, 3, 2026},     // "I20000" is no number
        {"HSI", "HSIF", 9, 0, 0, 0},             // too short: nothing read
    };
    for (const Case &c : cases) {
        // The start values differ from any parsed result, so an output left alone shows up. In the
        // "HSIF" row the 9 survives while the other three become 0.
        int callPut = 9;
        double strike = -1;
        int month = -1, year = -1;
        SplitOptionSymbolDirectly(QString::fromUtf8(c.underlying), QString::fromUtf8(c.symbol), callPut, strike,
                                  month, year, 2026);
        EXPECT_EQ(callPut, c.callPut) << c.symbol;
        EXPECT_DOUBLE_EQ(strike, c.strike) << c.symbol;
        EXPECT_EQ(month, c.month) << c.symbol;
        EXPECT_EQ(year, c.year) << c.symbol;
    }
}

TEST(SplitOptionSymbolTest, EmptySymbolKeepsCallPutAndZeroesTheRest)
{
    int callPut = 1;
    double strike = 5;
    int month = 5, year = 5;
    SplitOptionSymbolDirectly(QStringLiteral("HSI"), QString(), callPut, strike, month, year, 2026);
    EXPECT_EQ(callPut, 1);
    EXPECT_EQ(strike, 0);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(year, 0);
}

// The list member only refers to its pairs. They live as long as the array that the braces
// initialise, so a DetailCase copied out of it must not outlive that array.
struct DetailCase {
    const char *name;
    std::initializer_list<std::pair<int, const char *>> values;
    int callPut;
    double strike;
    int month;
    int year;
};

// Id 28 gives the type, 29 the date and 27 the strike, and each falls back on its own. With
// "20270629" the date lacks its slashes, so month 1 and year 2033 come from M3 while the call and
// the strike 21000 still come from the item.
TEST(OptionDetailTest, StaticDataFirstTheSymbolCodeForWhatIsMissing)
{
    // The symbol's own code says: put, strike 19800, month 1, year 2033.
    const DetailCase cases[] = {
        {"all from data", {{28, "1"}, {29, "2027/06/29"}, {27, "21000"}}, 0, 21000, 6, 2027},
        {"put code", {{28, "65"}, {29, "2027/06/29"}, {27, "21000"}}, 1, 21000, 6, 2027},
        {"letter c", {{28, "call"}, {29, "2027/06/29"}, {27, "21000"}}, 0, 21000, 6, 2027},
        {"letter P", {{28, "Put"}, {29, "2027/06/29"}, {27, "21000"}}, 1, 21000, 6, 2027},
        {"unknown type", {{28, "3"}, {29, "2027/06/29"}, {27, "21000"}}, 1, 21000, 6, 2027},
        {"no date", {{28, "1"}, {29, "20270629"}, {27, "21000"}}, 0, 21000, 1, 2033},
        {"bad date", {{28, "1"}, {29, "2027/13/45/1"}, {27, "21000"}}, 0, 21000, 1, 2033},
        {"no strike", {{28, "1"}, {29, "2027/06/29"}, {27, "n/a"}}, 0, 19800, 6, 2027},
        {"only other data", {{22, "5"}}, 1, 19800, 1, 2033},
    };
    for (const DetailCase &c : cases) {
        TsubItem item;
        Fill(item, c.values);
        int callPut = 7;
        double strike = -1;
        int month = -1, year = -1;
        GetOptionSymbolDetailInfo(QStringLiteral("HSI"), QStringLiteral("HSI19800M3"), callPut, &item, strike, month,
                                  year, 2026);
        EXPECT_EQ(callPut, c.callPut) << c.name;
        EXPECT_DOUBLE_EQ(strike, c.strike) << c.name;
        EXPECT_EQ(month, c.month) << c.name;
        EXPECT_EQ(year, c.year) << c.name;
    }
}

TEST(OptionDetailTest, EmptyItemGivesTheSymbolCode)
{
    // Without a price manager nothing but the symbol code can supply values, which the fallback
    // checks below rely on.
    ASSERT_EQ(TsubMgr::last(), nullptr);
    TsubItem empty;
    int callPut = 7;
    double strike = -1;
    int month = -1, year = -1;
    GetOptionSymbolDetailInfo(QStringLiteral("HSI"), QStringLiteral("HSI21000L6"), callPut, &empty, strike, month,
                              year, 2026);
    EXPECT_EQ(callPut, 0);
    EXPECT_DOUBLE_EQ(strike, 21000);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 2026);
    // No item and no price feed at all: the same.
    GetOptionSymbolDetailInfo(QStringLiteral("HSI"), QStringLiteral("HSI21000L6"), callPut, nullptr, strike, month,
                              year, 2026);
    EXPECT_EQ(callPut, 0);
    EXPECT_EQ(month, 12);
}

TEST(SeriesTest, AttributeOfTheItemElseTheFirstThreeCharacters)
{
    ASSERT_EQ(TsubMgr::last(), nullptr);
    TsubItem item;
    EXPECT_EQ(GetSeries(QStringLiteral("HSIF6"), &item), QStringLiteral("HSI"));
    // The attribute under id 141 wins over the symbol and is trimmed, so "  MHI " gives MHI.
    Fill(item, {{141, "  MHI "}});
    EXPECT_EQ(GetSeries(QStringLiteral("HSIF6"), &item), QStringLiteral("MHI"));
    TsubItem blank;
    // An attribute of blanks counts as missing, even though the item holds other data.
    Fill(blank, {{141, "   "}, {22, "2"}});
    EXPECT_EQ(GetSeries(QStringLiteral("HSIF6"), &blank), QStringLiteral("HSI"));
    // A symbol shorter than three characters comes back whole, and a null item is allowed.
    EXPECT_EQ(GetSeries(QStringLiteral("AB"), nullptr), QStringLiteral("AB"));
}

} // namespace

// The close-position parameter, the last date and the closing date as both
// risk models read and write them.
#include "Source/WorkModes/TRiskManDates.h"
#include "platform/FormatSettings.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace TRiskManDates;

// An empty optional means no usable entry, which keeps it apart from a real count of 0. Names are
// compared with their case, after blanks around them are dropped.
TEST(RiskManDates, ClosePosDaysTakesTheOperatorCodesWholeNumber)
{
    struct Case {
        const char *parameter;
        const char *code;
        std::optional<int> days;
    };
    // The accepted range is symmetric, -2147483647 to 2147483647, so each result can be negated
    // within an int. An empty code is no special case: it matches a pair whose name is empty, as
    // "=3" shows.
    const Case cases[] = {
        {"D=2,I=3", "I", 3},
        {"D=2,I=3", "D", 2},
        {"D=2,I=3", "X", std::nullopt},
        {"D=2, I = 3 ", "I", 3},
        {"I=3,I=5", "I", 3},          // the first pair named so
        {"I=x,I=5", "I", std::nullopt}, // ... even when it is no number
        {"I=2.5", "I", std::nullopt},
        {"I=", "I", std::nullopt},
        {"I=-1", "I", -1},
        {"I=2147483647", "I", 2147483647},
        {"I=-2147483647", "I", -2147483647},
        {"I=-2147483648", "I", std::nullopt}, // counted back it would be past every int
        {"i=4", "I", std::nullopt},
        {"", "I", std::nullopt},
        {"I", "I", std::nullopt},
        {"=3", "", 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClosePosDays(c.parameter, c.code), c.days) << c.parameter << " / " << c.code;
}

TEST(RiskManDates, LastDatesAreReadAsYearMonthDay)
{
    struct Case {
        const char *text;
        QDate date;
    };
    // Single-digit months and days and outer blanks are accepted. Another order or separator, a
    // sign, a five-digit year, a missing or extra part, or a day the calendar lacks, such as 30
    // February, gives the null date.
    const Case cases[] = {
        {"2026/12/24", QDate(2026, 12, 24)},
        {" 2026/1/5 ", QDate(2026, 1, 5)},
        {"24/12/2026", QDate()},
        {"2026-12-24", QDate()},
        {"2026/13/01", QDate()},
        {"2026/02/30", QDate()},
        {"2026/12", QDate()},
        {"2026/12/24/1", QDate()},
        {"2026/+1/05", QDate()},
        {"", QDate()},
        {"20266/12/24", QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadLastDate(c.text), c.date) << c.text;
}

// The record's text never depends on the process's date settings.
TEST(RiskManDates, ClosingDatesAreWrittenWithDashes)
{
    platform::FormatSettings other;
    other.DateSeparator = u'.';
    other.ShortDateFormat = QStringLiteral("dd.mm.yy");
    // Held in a named object so that it lives through the checks below; an unnamed temporary would
    // be destroyed at the end of its own statement.
    const platform::ScopedFormatSettings scoped(other);
    EXPECT_EQ(ReadLastDate("2026/12/24"), QDate(2026, 12, 24));
    EXPECT_EQ(WriteClosingDate(QDate(2026, 12, 21)), "2026-12-21");
    EXPECT_EQ(WriteClosingDate(QDate(2027, 1, 4)), "2027-01-04");
    // A null date is written as empty text, not as some placeholder date.
    EXPECT_EQ(WriteClosingDate(QDate()), "");

    struct Case {
        QVariant value;
        QDate date;
    };
    // A database value may arrive as a date, a date with time, or text. A time part is dropped,
    // but other trailing characters refuse the text. The last two rows differ: one variant has no
    // type at all, the other is a null of type QDate, and both give the null date.
    const Case cases[] = {
        {QVariant(QDate(2026, 12, 21)), QDate(2026, 12, 21)},
        {QVariant(QDateTime(QDate(2026, 12, 21), QTime(0, 0))), QDate(2026, 12, 21)},
        {QVariant(QStringLiteral("2026-12-21")), QDate(2026, 12, 21)},
        {QVariant(QStringLiteral("2026-12-21 00:00:00")), QDate(2026, 12, 21)},
        {QVariant(QStringLiteral("2026-12-21T00:00:00")), QDate(2026, 12, 21)},
        {QVariant(QStringLiteral("21/12/2026")), QDate()},
        {QVariant(QStringLiteral("2026-12-21x")), QDate()},
        {QVariant(), QDate()},
        {QVariant(QMetaType(QMetaType::QDate)), QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateOf(c.value), c.date) << c.value.toString().toStdString();
}

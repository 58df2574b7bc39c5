// Text, number and date routines of the secure-channel library.
#include "tolvSecureServ/DateRoutines.h"
#include "tolvSecureServ/DumpToFile.h"
#include "tolvSecureServ/TextRoutines.h"

#include "platform/DateTimeFormat.h"
#include "platform/FormatSettings.h"
#include "tests/support/CommaLocale.h"
#include "tolvlib/tolvLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pins down free functions for dates, volumes, symbols, hexadecimal text and the clock, mostly
// with tables of input and expected result. Each test body is run once for every locale it is
// instantiated with, so that a result depending on the locale shows up. The format settings and
// the log sink are shared by the whole process, so tests that change them do so for a limited
// stretch.
class Routines : public testsupport::CommaLocaleTest
{
    // As a member it outlives the settings object that a test body may lay over it, so the two are
    // undone in reverse order.
    platform::ScopedFormatSettings m_settings{platform::DefaultFormatSettings()};
};

ZORVAL_INSTANTIATE_LOCALES(Routines);

TEST_P(Routines, ParseDate)
{
    // A date given without a year, such as 3/14, is expected in the current one.
    const int thisYear = QDate::currentDate().year();
    // The order of the parts follows from their values: 2009/3/14 is read year first, 3/14/2009
    // month first, and 14-3-2009 day first, as 14 can be no month. Text that cannot be read gives
    // a null date.
    struct Case { const char *text; QDate date; } cases[] = {
        {"2009/3/14", QDate(2009, 3, 14)},
        {"3/14/2009", QDate(2009, 3, 14)},
        {"14-3-2009", QDate(2009, 3, 14)},
        {"2009-03-14", QDate(2009, 3, 14)},
        {"2009 3 14", QDate(2009, 3, 14)},
        {" 2009 , 3 , 14 ", QDate(2009, 3, 14)},
        {"3/14", QDate(thisYear, 3, 14)},
        {"3/14/ ", QDate(thisYear, 3, 14)}, // blanks after the last separator are no part
        // Two-digit years are placed by the century window, never year 0-99.
        {"09/3/14", QDate(2009, 3, 14)},
        {"3/14/09", QDate(2009, 3, 14)},
        {"14-3-09", QDate(2014, 3, 9)}, // year first while that reading is plausible
        {"3/14/99", QDate(platform::ExpandTwoDigitYear(99), 3, 14)},
        {"14/3", QDate()},
        {"3/32", QDate()},
        {"", QDate()},
        {"2009", QDate()},
        {"a/b/c", QDate()},
        {"3/x", QDate()},
        {"2009/3/x", QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseDate(QString::fromLatin1(c.text)), c.date) << c.text;

    // These inputs throw instead of returning a null date, so a caller has to handle both
    // outcomes: 3/32 above gives a null date, but 3/0 throws.
    for (const char *bad : {"1/2/3/4", "2009/2/30", "3/0", "0/5", "13/13/2009"})
        EXPECT_THROW(ParseDate(QString::fromLatin1(bad)), platform::DateConvertError) << bad;
}

TEST_P(Routines, FormatVolumeAndSymbol)
{
    // Halves round to the even neighbour: 12500 gives 12K and 13500 gives 14K. The unit is chosen
    // before rounding, so 999999 becomes 1000K and not 1.0M.
    struct Volume { qint64 n; const char *text; } volumes[] = {
        {0, ""}, {-5, ""}, {9999, "9999"}, {10000, "10K"}, {12345, "12K"}, {12500, "12K"}, {13500, "14K"},
        {999999, "1000K"}, {1000000, "1.0M"}, {1500000, "1.5M"}, {25000000, "25M"}, {2500000000LL, "2.5B"},
        {75000000000LL, "75B"},
    };
    for (const Volume &v : volumes)
        EXPECT_EQ(FormatVolume(v.n), QString::fromLatin1(v.text)) << v.n;

    // Only numbers are padded, and the width counts digits without the sign, so -5 becomes -00005.
    // Longer text is never shortened.
    struct Symbol { const char *text; int width; const char *out; } symbols[] = {
        {"5", 5, "00005"}, {"123456", 5, "123456"}, {"ABC", 5, "ABC"}, {"-5", 5, "-00005"}, {"", 5, ""},
        {"0700", 5, "00700"}, {"12", 0, "12"},
    };
    for (const Symbol &s : symbols)
        EXPECT_EQ(FormatSymbol(QString::fromLatin1(s.text), s.width), QString::fromLatin1(s.out)) << s.text;

    platform::FormatSettings european;
    european.DecimalSeparator = u',';
    platform::ScopedFormatSettings scoped(european);
    // Here the decimal separator does follow the format settings.
    EXPECT_EQ(FormatVolume(1500000), "1,5M");
}

TEST_P(Routines, TextTests)
{
    // A lone sign or point passes, so true does not promise that the text converts to a number.
    struct Digit { const char *text; bool digit; } digits[] = {
        {"123", true}, {" 12.5 ", true}, {"+1", true}, {"-", true}, {".", true}, {"-0.5", true},
        {"1.2.3", false}, {"", false}, {"  ", false}, {"1e5", false}, {"12a", false}, {"+-1", false}, {"1,5", false},
    };
    for (const Digit &d : digits)
        EXPECT_EQ(isDigit(QString::fromLatin1(d.text)), d.digit) << d.text;

    // The full-width space, which is trimmed at both ends along with blanks and tabs but kept
    // inside the text.
    const QString ideographic(QChar(0x3000));
    EXPECT_EQ(TrimChineseChar(ideographic + " abc \t" + ideographic), "abc");
    EXPECT_EQ(TrimChineseChar("a" + ideographic + "b"), "a" + ideographic + "b");
    EXPECT_EQ(TrimChineseChar(ideographic), "");
    EXPECT_TRUE(isChineseSpace("a" + ideographic, 1));
    EXPECT_FALSE(isChineseSpace("a ", 1));
    EXPECT_FALSE(isChineseSpace("a", 5));

    EXPECT_TRUE(IsAnsiDelimiter("|,", "a|b", 1));
    EXPECT_FALSE(IsAnsiDelimiter("|,", "a|b", 0));
    // An index equal to the length is out of range and gives false.
    EXPECT_FALSE(IsAnsiDelimiter("|,", "a|b", 3));
}

TEST_P(Routines, HexAndDoubles)
{
    // Unreadable text gives 0, the same as a real zero, and eight digits fill all 32 bits, so
    // FFFFFFFF is -1.
    struct Hex { const char *text; int value; } hexes[] = {
        {"1F", 31}, {"ff", 255}, {"0x1A", 26}, {"zz", 0}, {"", 0}, {"FFFFFFFF", -1}, {"7fffffff", 0x7fffffff},
    };
    for (const Hex &h : hexes)
        EXPECT_EQ(HexToInt(QString::fromLatin1(h.text)), h.value) << h.text;
    EXPECT_EQ(IntToHex2(255), "000000FF");
    EXPECT_EQ(IntToHex2(-1), "FFFFFFFF");
    EXPECT_EQ(IntToHex2(0x1234ABCD), "1234ABCD");
    EXPECT_EQ(ConvertStringToHex("AB\n"), "41420A");
    // The three UTF-8 bytes form one 16-bit character, which is written as four digits where the
    // characters above take two.
    EXPECT_EQ(ConvertStringToHex(QString::fromUtf8("\xE4\xB8\xAD")), "4E2D");
    EXPECT_EQ(ConvertStringToHex(""), "");

    // The sign is the reverse of strcmp: 1 means that the second value is larger. A difference of
    // 1e-9 counts as equal, one of 2e-8 does not.
    struct Cmp { double a, b; int result; } cmps[] = {
        {1, 2, 1}, {2, 1, -1}, {1, 1 + 1e-9, 0}, {0.1 + 0.2, 0.3, 0}, {1, 1 + 2e-8, 1},
    };
    for (const Cmp &c : cmps) {
        EXPECT_EQ(CompareDouble(c.a, c.b), c.result) << c.a << " " << c.b;
        EXPECT_EQ(IsDoubleEqual(c.a, c.b), c.result == 0);
    }
}

// Global because the sink passed below is a lambda without captures.
QStringList g_log;

TEST_P(Routines, MonthNamesAndClock)
{
    platform::FormatSettings chinese;
    chinese.ShortMonthNames[0] = QString::fromUtf8("\xE4\xB8\x80\xE6\x9C\x88");
    chinese.LongMonthNames[0] = QStringLiteral("long");
    platform::ScopedFormatSettings scoped(chinese);
    SetMonthName();
    EXPECT_EQ(platform::GlobalFormatSettings().ShortMonthNames[0], "Jan");
    EXPECT_EQ(platform::GlobalFormatSettings().ShortMonthNames[11], "Dec");
    EXPECT_EQ(platform::GlobalFormatSettings().LongMonthNames[0], "long"); // nothing else changes

    g_log.clear();
    tolvLogSetSink([](const QString &line, tolvLogLevel) { g_log << line; });
    EXPECT_FALSE(SetDateTime(QDateTime(QDate(2009, 3, 14), QTime(10, 0))));
    // Removed before the checks, since a failing ASSERT leaves the test at once and would
    // otherwise leave the sink installed.
    tolvLogSetSink(nullptr);
    ASSERT_EQ(g_log.size(), 1);
    EXPECT_TRUE(g_log[0].contains("2009-03-14 10:00:00")) << g_log[0].toStdString();
    EXPECT_TRUE(g_log[0].contains("refused"));
}

TEST_P(Routines, DumpToBinaryFileAppendsBytes)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bytes.bin"));
    DumpToBinaryFile(name, QStringLiteral("ab"));
    DumpToBinaryFile(name, QStringLiteral("c\n"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Nothing is added between the two writes, and the line end comes only from the text itself.
    EXPECT_EQ(f.readAll(), QByteArray("abc\n"));
}

} // namespace

#include "platform/DateTimeFormat.h"

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

class DateTimeFormat : public testsupport::CommaLocaleTest
{
protected:
    const platform::FormatSettings &fs() const { return platform::DefaultFormatSettings(); }
};

ZORVAL_INSTANTIATE_LOCALES(DateTimeFormat);

const QDateTime kSample(QDate(2009, 3, 4), QTime(15, 7, 9, 45)); // a Wednesday

TEST_P(DateTimeFormat, PatternLetters)
{
    struct Case { const char *pattern; QDateTime value; const char *text; } cases[] = {
        {"yyyy-mm-dd hh:nn:ss.zzz", kSample, "2009-03-04 15:07:09.045"},
        {"d/m/yy", kSample, "4/3/09"},
        {"D/M/Y", kSample, "4/3/09"},
        {"yyy", kSample, "2009"},
        {"dddd, mmmm d", kSample, "Wednesday, March 4"},
        {"ddd mmm", kSample, "Wed Mar"},
        {"hh:mm", kSample, "15:07"},                 // m right after h is the minute
        {"mm/dd", kSample, "03/04"},
        {"h:mm AM/PM", kSample, "3:07 PM"},
        {"hh:nn am/pm", kSample, "03:07 pm"},
        {"h a/p", kSample, "3 p"},
        {"h ampm", kSample, "3 PM"},
        {"h:nn am/pm", QDateTime(QDate(2009, 3, 4), QTime(0, 30)), "12:30 am"},
        {"h:nn a/p", QDateTime(QDate(2009, 3, 4), QTime(12, 5)), "12:05 p"},
        {"'at' hh:nn", kSample, "at 15:07"},
        {"\"yyyy\" yyyy", kSample, "yyyy 2009"},
        {"z", kSample, "45"},
        {"zz", kSample, "45"},
        {"c", QDateTime(QDate(2009, 3, 4), QTime(0, 0, 0, 500)), "04/03/2009"},
        {"c", kSample, "04/03/2009 15:07:09"},
        {"", kSample, "04/03/2009 15:07:09"},
        {"c", QDateTime(QDate(2009, 3, 4), QTime(0, 0)), "04/03/2009"},
        {"ddddd", kSample, "04/03/2009"},
        {"dddddd", kSample, "04 March 2009"},
        {"t", kSample, "15:07"},
        {"tt", kSample, "15:07:09"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::FormatDateTime(QString::fromLatin1(c.pattern), c.value, fs()), QString::fromLatin1(c.text))
            << c.pattern;
}

TEST_P(DateTimeFormat, SeparatorsAndNamesComeFromTheSettings)
{
    platform::FormatSettings s;
    s.DateSeparator = u'.';
    s.TimeSeparator = u'.';
    s.ShortMonthNames[2] = QStringLiteral("Mrz");
    EXPECT_EQ(platform::FormatDateTime("dd/mm/yyyy hh:nn", kSample, s), "04.03.2009 15.07");
    EXPECT_EQ(platform::FormatDateTime("d mmm", kSample, s), "4 Mrz");
    platform::ScopedFormatSettings scoped(s);
    EXPECT_EQ(platform::DateToStr(kSample.date()), "04.03.2009");
    EXPECT_EQ(platform::TimeToStr(kSample.time()), "15.07.09");
}

TEST_P(DateTimeFormat, ReadsDatesInTheShortDateOrder)
{
    platform::FormatSettings dmy;
    platform::FormatSettings mdy;
    mdy.ShortDateFormat = QStringLiteral("m/d/yyyy");
    platform::FormatSettings ymd;
    ymd.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    const int thisYear = QDate::currentDate().year();
    struct Case { const platform::FormatSettings *fs; const char *text; QDate date; } cases[] = {
        {&dmy, "14/3/2009", QDate(2009, 3, 14)},
        {&dmy, " 14 / 03 / 2009 ", QDate(2009, 3, 14)},
        {&mdy, "3/14/2009", QDate(2009, 3, 14)},
        {&ymd, "2009/3/14", QDate(2009, 3, 14)},
        {&dmy, "14/3", QDate(thisYear, 3, 14)},
        {&dmy, "14/3/09", QDate(2009, 3, 14)},
        {&dmy, "31/2/2009", QDate()},
        {&dmy, "14/13/2009", QDate()},
        {&dmy, "14-3-2009", QDate()},
        {&dmy, "14/3/2009x", QDate()},
        {&dmy, "14", QDate()},
        {&dmy, "", QDate()},
        {&dmy, "abc", QDate()},
    };
    for (const Case &c : cases) {
        QDate d;
        EXPECT_EQ(platform::TryStrToDate(QString::fromLatin1(c.text), d, *c.fs), c.date.isValid()) << c.text;
        if (c.date.isValid()) {
            EXPECT_EQ(d, c.date) << c.text;
        }
    }
    EXPECT_THROW(platform::StrToDate("31/2/2009", dmy), platform::DateConvertError);
}

TEST_P(DateTimeFormat, ReadsTimesAndDateTimes)
{
    struct Case { const char *text; QTime time; } cases[] = {
        {"15:07", QTime(15, 7)}, {"15:07:09", QTime(15, 7, 9)}, {"15:07:09.045", QTime(15, 7, 9, 45)},
        {"3:07 PM", QTime(15, 7)}, {"3:07 pm", QTime(15, 7)}, {"12:00 AM", QTime(0, 0)},
        {"12:30 PM", QTime(12, 30)}, {"3 PM", QTime(15, 0)}, {"AM 9:15", QTime(9, 15)},
        {"3", QTime()}, {"25:00", QTime()}, {"13:00 PM", QTime()}, {"10:61", QTime()}, {"", QTime()},
    };
    for (const Case &c : cases) {
        QTime t;
        EXPECT_EQ(platform::TryStrToTime(QString::fromLatin1(c.text), t, fs()), c.time.isValid()) << c.text;
        if (c.time.isValid()) {
            EXPECT_EQ(t, c.time) << c.text;
        }
    }
    EXPECT_EQ(platform::StrToDateTime("14/3/2009 15:07:09", fs()), QDateTime(QDate(2009, 3, 14), QTime(15, 7, 9)));
    EXPECT_EQ(platform::StrToDateTime("14/3/2009", fs()), QDateTime(QDate(2009, 3, 14), QTime(0, 0)));
    EXPECT_EQ(platform::StrToDateTime("15:07", fs()), QDateTime(QDate(1899, 12, 30), QTime(15, 7)));
    EXPECT_THROW(platform::StrToDateTime("14/3/2009 x", fs()), platform::DateConvertError);
    EXPECT_THROW(platform::StrToTime("x", fs()), platform::DateConvertError);
}

TEST_P(DateTimeFormat, TwoDigitYearsFollowTheCenturyWindow)
{
    platform::FormatSettings window50;
    platform::FormatSettings window0;
    window0.TwoDigitYearCenturyWindow = 0;
    struct Case { const platform::FormatSettings *fs; int year, current, expanded; } cases[] = {
        {&window50, 26, 2026, 2026}, {&window50, 75, 2026, 2075}, {&window50, 76, 2026, 1976},
        {&window50, 0, 2026, 2000}, {&window50, 99, 2026, 1999}, {&window0, 99, 2026, 2099},
        {&window0, 5, 2026, 2005}, {&window50, 2009, 2026, 2009},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::ExpandTwoDigitYear(c.year, *c.fs, c.current), c.expanded) << c.year;
}

TEST_P(DateTimeFormat, EncodingAndDayNumbers)
{
    EXPECT_EQ(platform::EncodeDate(2009, 3, 14), QDate(2009, 3, 14));
    EXPECT_THROW(platform::EncodeDate(2009, 2, 29), platform::DateConvertError);
    EXPECT_THROW(platform::EncodeDate(0, 1, 1), platform::DateConvertError);
    EXPECT_THROW(platform::EncodeTime(24, 0, 0, 0), platform::DateConvertError);
    EXPECT_DOUBLE_EQ(platform::DateTimeToDouble(QDateTime(QDate(2009, 3, 14), QTime(12, 0))), 39886.5);
    EXPECT_EQ(platform::DoubleToDateTime(39886.75), QDateTime(QDate(2009, 3, 14), QTime(18, 0)));
    EXPECT_EQ(platform::DoubleToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(platform::DateTimeToDouble(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

// Damaged or missing values: serials beyond the years 1 to 9999 are no
// date, and a null date or time formats as the class library's zero.
TEST_P(DateTimeFormat, OutOfRangeSerialsAndNullDates)
{
    EXPECT_EQ(platform::DoubleToDateTime(-693593), QDateTime(QDate(1, 1, 1), QTime(0, 0)));
    EXPECT_EQ(platform::DoubleToDateTime(2958465.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
    for (const double bad : {-693594.0, 2958466.0, -2.07734e+275, 1e300, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(platform::DoubleToDateTime(bad).isValid()) << bad;
    const platform::FormatSettings &fs = platform::DefaultFormatSettings();
    EXPECT_EQ(platform::FormatDateTime(QStringLiteral("ddd d mmm mmmm yyyy hh:nn"), QDateTime(), fs),
              QStringLiteral("Sat 30 Dec December 1899 00:00"));
    EXPECT_EQ(platform::FormatDateTime(QStringLiteral("mmmm"), QDate(), fs), QStringLiteral("December"));
    EXPECT_EQ(platform::TimeToStr(QTime(), fs), QStringLiteral("00:00:00"));
}

} // namespace

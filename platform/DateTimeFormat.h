#pragma once
// Date and time text in the forms the wire, the settings and the stored files
// use (Delphi's class library forms), written and read the same way.
// Separators, patterns and names come from the FormatSettings given (the
// process-wide ones by default), never from the process locale.
//
// FormatDateTime pattern letters (any case):
//   c        ShortDateFormat, then " " and LongTimeFormat unless 00:00:00
//   d dd     day without / with leading zero     ddd dddd  short / long day name
//   ddddd    ShortDateFormat                     dddddd    LongDateFormat
//   m mm     month (minutes right after an h)   mmm mmmm  short / long month name
//   yy yyyy  two- / four-digit year
//   h hh     hour (12-hour clock when an am/pm specifier follows)
//   n nn     minute      s ss  second      z zzz  millisecond (no padding / three digits)
//   t tt     ShortTimeFormat / LongTimeFormat
//   am/pm a/p  "am"/"pm" or "a"/"p" as written      ampm  TimeAMString/TimePMString
//   /        DateSeparator      :  TimeSeparator     '...' "..."  literal text
// An empty pattern is "c".
#include "platform/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <stdexcept>

namespace platform {

// The class library's conversion error for a text or numbers that make no
// valid date or time.
class DateConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

QString FormatDateTime(const QString &pattern, const QDateTime &value, const FormatSettings &fs = GlobalFormatSettings());
QString FormatDateTime(const QString &pattern, const QDate &value, const FormatSettings &fs = GlobalFormatSettings());

QString DateToStr(const QDate &value, const FormatSettings &fs = GlobalFormatSettings());     // ShortDateFormat
QString TimeToStr(const QTime &value, const FormatSettings &fs = GlobalFormatSettings());     // LongTimeFormat
QString DateTimeToStr(const QDateTime &value, const FormatSettings &fs = GlobalFormatSettings()); // "c"

// Reading. A date is up to three numbers separated by DateSeparator in the
// order of ShortDateFormat (day/month/year, month/day/year or
// year/month/day); without the year it is the current year's; a year of one
// or two digits is read with ExpandTwoDigitYear. A time is hour, minute,
// optional second and optional ".millisecond" separated by TimeSeparator,
// optionally followed or preceded by AM/PM (or TimeAMString/TimePMString).
// A date and time is a date, optionally followed by a blank and a time, or
// a time alone (on the class library's day zero, 30 December 1899).
bool TryStrToDate(const QString &text, QDate &result, const FormatSettings &fs = GlobalFormatSettings());
bool TryStrToTime(const QString &text, QTime &result, const FormatSettings &fs = GlobalFormatSettings());
bool TryStrToDateTime(const QString &text, QDateTime &result, const FormatSettings &fs = GlobalFormatSettings());
// As above; throw DateConvertError("'<text>' is not a valid date") and the like.
QDate StrToDate(const QString &text, const FormatSettings &fs = GlobalFormatSettings());
QTime StrToTime(const QString &text, const FormatSettings &fs = GlobalFormatSettings());
QDateTime StrToDateTime(const QString &text, const FormatSettings &fs = GlobalFormatSettings());

// A year written with one or two digits, placed within TwoDigitYearCenturyWindow
// years before the current year (with a window of 0: in the current century).
int ExpandTwoDigitYear(int year, const FormatSettings &fs = GlobalFormatSettings(),
                       int currentYear = QDate::currentDate().year());

// EncodeDate/EncodeTime: years 1..9999; throw DateConvertError
// ("Invalid argument to date encode" / "... time encode") otherwise.
bool TryEncodeDate(int year, int month, int day, QDate &result);
QDate EncodeDate(int year, int month, int day);
bool TryEncodeTime(int hour, int minute, int second, int msec, QTime &result);
QTime EncodeTime(int hour, int minute, int second, int msec);

// The class library's date-time number: days since 30 December 1899, the
// time of day as the fraction. A number outside the years 1 to 9999 (or not
// finite) gives a null QDateTime.
double DateTimeToDouble(const QDateTime &value);
QDateTime DoubleToDateTime(double value);

} // namespace platform

/*
 * Turns dates and times into text by pattern, reads them back, and converts them to and from
 * serial day numbers. All formatting ends in appendFormat, which walks the pattern once and calls
 * itself for the patterns held in the settings. Reading runs a Scanner over the text: scanDate and
 * scanTime each take what they need from its position, and the TryStrTo functions accept the
 * result only when nothing but spaces is left. Both scanners finish in TryEncodeDate or
 * TryEncodeTime, which hold the range checks. The Try functions report failure as false; their
 * counterparts throw DateConvertError.
 */
#include "platform/DateTimeFormat.h"

#include <cmath>

namespace platform {

namespace {

const QDate kDayZero(1899, 12, 30);
// Serials of 1 January 0001 and 31 December 9999.
constexpr double kFirstSerial = -693593;
constexpr double kLastSerial = 2958465;

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

bool startsWithNoCase(const QString &s, int at, const char *what)
{
    // mid stops at the end of the pattern, so a cut-off specifier such as "am/" compares unequal
    // instead of being read past the end.
    const QLatin1StringView w(what);
    return s.mid(at, w.size()).compare(w, Qt::CaseInsensitive) == 0;
}

// Whether the h-run ending before `from` shows a 12-hour clock: the next
// am/pm specifier before another h decides.
bool twelveHourClock(const QString &pattern, int from)
{
    // The search starts outside quotes, since the caller has just passed an unquoted h-run;
    // letters inside quoted text decide nothing.
    QChar quote;
    for (int i = from; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'h' || c == u'H') {
            return false;
        } else if (c == u'a' || c == u'A') {
            return startsWithNoCase(pattern, i, "am/pm") || startsWithNoCase(pattern, i, "a/p")
                || startsWithNoCase(pattern, i, "ampm");
        }
    }
    return false;
}

void appendFormat(QString &out, const QString &pattern, const QDate &date, const QTime &time,
                  const FormatSettings &fs, int level)
{
    if (level > 2)
        return; // nested patterns (c, ddddd, t ...) go two levels deep at most
    // Holds the last pattern letter seen, so that an M after an H means minutes. Separators and
    // quoted text leave it alone: in "hh:mm mm" the first m-run is minutes and the second, now
    // following an N, is the month.
    QChar lastToken;
    int i = 0;
    const int size = pattern.size();
    while (i < size) {
        const QChar starter = pattern[i];
        QChar token = starter.toUpper();
        if (token >= u'A' && token <= u'Z') {
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
        }
        int count = 1;
        // Runs ignore case, so "Yy" counts as two. i still stands at the start of the run
        // afterwards; each case must add count itself or the loop would not end.
        auto takeRun = [&]() {
            count = 1;
            while (i + count < size && pattern[i + count].toUpper() == starter.toUpper())
                ++count;
        };
        switch (token.unicode()) {
        case u'Y':
            takeRun();
            out += count <= 2 ? twoDigits(date.year() % 100) : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += count;
            break;
        case u'M':
            takeRun();
            if (count <= 2)
                out += count == 1 ? QString::number(date.month()) : twoDigits(date.month());
            else if (count == 3)
                out += fs.ShortMonthNames[std::size_t(date.month() - 1)];
            else
                out += fs.LongMonthNames[std::size_t(date.month() - 1)];
            i += count;
            break;
        case u'D':
            takeRun();
            switch (count) {
            case 1: out += QString::number(date.day()); break;
            case 2: out += twoDigits(date.day()); break;
            // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0, so the name
            // arrays are read with Sunday first.
            case 3: out += fs.ShortDayNames[std::size_t(date.dayOfWeek() % 7)]; break;
            case 4: out += fs.LongDayNames[std::size_t(date.dayOfWeek() % 7)]; break;
            case 5: appendFormat(out, fs.ShortDateFormat, date, time, fs, level + 1); break;
            default: appendFormat(out, fs.LongDateFormat, date, time, fs, level + 1); break;
            }
            i += count;
            break;
        case u'H': {
            takeRun();
            int hour = time.hour();
            if (twelveHourClock(pattern, i + count)) {
                // Hours 0 and 12 both leave remainder 0 and show as 12, while 15 becomes 3.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += count == 1 ? QString::number(hour) : twoDigits(hour);
            i += count;
            break;
        }
        case u'N':
            takeRun();
            out += count == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            i += count;
            break;
        case u'S':
            takeRun();
            out += count == 1 ? QString::number(time.second()) : twoDigits(time.second());
            i += count;
            break;
        case u'Z':
            takeRun();
            out += count <= 2 ? QString::number(time.msec()) : QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
            i += count;
            break;
        case u'T':
            takeRun();
            appendFormat(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, date, time, fs, level + 1);
            i += count;
            break;
        case u'C':
            takeRun();
            appendFormat(out, fs.ShortDateFormat, date, time, fs, level + 1);
            // Milliseconds do not count here, so half a second past midnight still shows the date
            // alone.
            if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
                out += u' ';
                appendFormat(out, fs.LongTimeFormat, date, time, fs, level + 1);
            }
            i += count;
            break;
        case u'A': {
            const bool pm = time.hour() >= 12;
            if (startsWithNoCase(pattern, i, "am/pm")) {
                // The output is cut from the pattern itself, which keeps its case: in the
                // afternoon "AM/PM" gives "PM" and "am/pm" gives "pm".
                out += pattern.mid(pm ? i + 3 : i, 2);
                i += 5;
            } else if (startsWithNoCase(pattern, i, "a/p")) {
                out += pattern.mid(pm ? i + 2 : i, 1);
                i += 3;
            } else if (startsWithNoCase(pattern, i, "ampm")) {
                out += pm ? fs.TimePMString : fs.TimeAMString;
                i += 4;
            } else {
                out += starter;
                ++i;
            }
            break;
        }
        case u'/':
            out += fs.DateSeparator;
            ++i;
            break;
        case u':':
            out += fs.TimeSeparator;
            ++i;
            break;
        case u'\'':
        case u'"': {
            const int end = pattern.indexOf(starter, i + 1);
            // An unclosed quote makes the rest of the pattern literal.
            if (end < 0) {
                out += pattern.mid(i + 1);
                i = size;
            } else {
                out += pattern.mid(i + 1, end - i - 1);
                i = end + 1;
            }
            break;
        }
        default:
            out += starter;
            ++i;
            break;
        }
    }
}

// ---- reading ---------------------------------------------------------------

enum class DateOrder { DMY, MDY, YMD };

// The first d, m or y in the pattern decides: "dd/mm/yyyy" is DMY. A pattern with none of them
// counts as month first.
DateOrder dateOrder(const QString &shortDateFormat)
{
    for (QChar c : shortDateFormat) {
        switch (c.toUpper().unicode()) {
        case u'D': return DateOrder::DMY;
        case u'M': return DateOrder::MDY;
        case u'Y': return DateOrder::YMD;
        default: break;
        }
    }
    return DateOrder::MDY;
}

// A read position over text owned by the caller, which must outlive the scanner since only a
// reference is held. Every read skips leading spaces first. A failed character or word consumes
// nothing else, so alternatives can be tried in turn; a failed number may have moved past digits,
// so the caller has to restore pos itself.
struct Scanner {
    const QString &text;
    int pos = 0;

    void skipBlanks()
    {
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
    }
    bool atEnd()
    {
        skipBlanks();
        return pos >= text.size();
    }
    // Unsigned decimal number; `digits` receives how many digits it had.
    bool number(int &value, int &digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
            // Nine digits always fit an int, at most 999999999, while ten could overflow it.
            if (digits >= 9)
                return false;
            value = value * 10 + (text[pos].unicode() - u'0');
            ++pos;
            ++digits;
        }
        return digits > 0;
    }
    bool character(QChar c)
    {
        skipBlanks();
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool word(const QString &w)
    {
        skipBlanks();
        // An empty word would match anywhere, so an empty AM or PM string in the settings is
        // refused.
        if (!w.isEmpty() && text.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) == 0) {
            pos += int(w.size());
            return true;
        }
        return false;
    }
};

bool scanDate(Scanner &sc, QDate &result, const FormatSettings &fs)
{
    int n1, n2, n3, l1, l2, l3;
    if (!sc.number(n1, l1) || !sc.character(fs.DateSeparator) || !sc.number(n2, l2))
        return false;
    int year, month, day, yearDigits;
    const DateOrder order = dateOrder(fs.ShortDateFormat);
    // The third number is optional. If it does not follow, the scan goes back to just after the
    // second, and the caller judges whatever comes next, such as a time.
    const int saved = sc.pos;
    if (sc.character(fs.DateSeparator) && sc.number(n3, l3)) {
        switch (order) {
        case DateOrder::DMY: day = n1; month = n2; year = n3; yearDigits = l3; break;
        case DateOrder::MDY: month = n1; day = n2; year = n3; yearDigits = l3; break;
        case DateOrder::YMD: year = n1; yearDigits = l1; month = n2; day = n3; break;
        }
        // The digit count, not the value, decides: "99" is expanded, while "0099" stays the year
        // 99.
        if (yearDigits <= 2)
            year = ExpandTwoDigitYear(year, fs);
    } else {
        sc.pos = saved;
        year = QDate::currentDate().year();
        // Without a year, "3/4" is 3 April when the day comes first; both other orders put the
        // month before the day.
        if (order == DateOrder::DMY) {
            day = n1;
            month = n2;
        } else {
            month = n1;
            day = n2;
        }
    }
    return TryEncodeDate(year, month, day, result);
}

bool scanAmPm(Scanner &sc, int &ampm, const FormatSettings &fs)
{
    if (sc.word(QStringLiteral("AM")) || sc.word(fs.TimeAMString)) {
        ampm = 0;
        return true;
    }
    if (sc.word(QStringLiteral("PM")) || sc.word(fs.TimePMString)) {
        ampm = 1;
        return true;
    }
    return false;
}

bool scanTime(Scanner &sc, QTime &result, const FormatSettings &fs)
{
    // -1 means no marker yet, 0 AM and 1 PM. The marker may stand before or after the numbers, and
    // the second look is taken only when the first found none.
    int ampm = -1;
    scanAmPm(sc, ampm, fs);
    int hour, minute = 0, second = 0, msec = 0, digits;
    if (!sc.number(hour, digits))
        return false;
    const bool separated = sc.character(fs.TimeSeparator);
    if (separated) {
        if (!sc.number(minute, digits))
            return false;
        if (sc.character(fs.TimeSeparator)) {
            if (!sc.number(second, digits))
                return false;
            if (sc.character(fs.DecimalSeparator) && !sc.number(msec, digits))
                return false;
        }
    }
    if (ampm < 0)
        scanAmPm(sc, ampm, fs);
    // A bare number is no time unless AM/PM says so ("3 PM").
    if (!separated && ampm < 0)
        return false;
    if (ampm >= 0) {
        if (hour == 0 || hour > 12)
            return false;
        // 12 is hour zero of its half day: "12:30 AM" becomes 0:30, "12:30 PM" stays 12:30 and "3
        // PM" becomes 15:00.
        if (hour == 12)
            hour = 0;
        hour += ampm * 12;
    }
    return TryEncodeTime(hour, minute, second, msec, result);
}

} // namespace

QString FormatDateTime(const QString &pattern, const QDateTime &value, const FormatSettings &fs)
{
    // A missing date or time is the class library's zero, 30 December 1899
    // at midnight, rather than Qt's null parts (month 0, hour -1), which
    // name no month and no hour.
    const QDate date = value.date().isValid() ? value.date() : kDayZero;
    const QTime time = value.time().isValid() ? value.time() : QTime(0, 0);
    QString out;
    appendFormat(out, pattern.isEmpty() ? QStringLiteral("c") : pattern, date, time, fs, 0);
    return out;
}

QString FormatDateTime(const QString &pattern, const QDate &value, const FormatSettings &fs)
{
    return FormatDateTime(pattern, QDateTime(value, QTime(0, 0)), fs);
}

QString DateToStr(const QDate &value, const FormatSettings &fs)
{
    return FormatDateTime(fs.ShortDateFormat, value, fs);
}

QString TimeToStr(const QTime &value, const FormatSettings &fs)
{
    return FormatDateTime(fs.LongTimeFormat, QDateTime(kDayZero, value), fs);
}

QString DateTimeToStr(const QDateTime &value, const FormatSettings &fs)
{
    return FormatDateTime(QStringLiteral("c"), value, fs);
}

bool TryStrToDate(const QString &text, QDate &result, const FormatSettings &fs)
{
    Scanner sc{text};
    QDate d;
    // result is set only after the whole text has been used up; spaces around the date are
    // accepted.
    if (!scanDate(sc, d, fs) || !sc.atEnd())
        return false;
    result = d;
    return true;
}

bool TryStrToTime(const QString &text, QTime &result, const FormatSettings &fs)
{
    Scanner sc{text};
    QTime t;
    if (!scanTime(sc, t, fs) || !sc.atEnd())
        return false;
    result = t;
    return true;
}

bool TryStrToDateTime(const QString &text, QDateTime &result, const FormatSettings &fs)
{
    Scanner sc{text};
    QDate d;
    QTime t(0, 0);
    if (scanDate(sc, d, fs)) {
        if (!sc.atEnd() && (!scanTime(sc, t, fs) || !sc.atEnd()))
            return false;
    } else {
        // A failed date scan may have consumed digits, as with the 10 of "10:30", so the text is
        // scanned again from its start as a time.
        sc.pos = 0;
        if (!scanTime(sc, t, fs) || !sc.atEnd())
            return false;
        d = kDayZero;
    }
    result = QDateTime(d, t);
    return true;
}

QDate StrToDate(const QString &text, const FormatSettings &fs)
{
    QDate d;
    if (!TryStrToDate(text, d, fs))
        throw DateConvertError(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
    return d;
}

QTime StrToTime(const QString &text, const FormatSettings &fs)
{
    QTime t;
    if (!TryStrToTime(text, t, fs))
        throw DateConvertError(QStringLiteral("'%1' is not a valid time").arg(text).toStdString());
    return t;
}

QDateTime StrToDateTime(const QString &text, const FormatSettings &fs)
{
    QDateTime dt;
    if (!TryStrToDateTime(text, dt, fs))
        throw DateConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text).toStdString());
    return dt;
}

int ExpandTwoDigitYear(int year, const FormatSettings &fs, int currentYear)
{
    if (year < 0 || year > 99)
        return year;
    // Start of the hundred years that two digits may mean. With currentYear 2025 and a window of
    // 50 it is 1975: 80 becomes 1980, while 30 becomes 1930, falls before 1975 and moves to 2030.
    // With a window of 0 nothing moves, so 80 becomes 2080.
    const int centuryBase = currentYear - fs.TwoDigitYearCenturyWindow;
    year += centuryBase / 100 * 100;
    if (fs.TwoDigitYearCenturyWindow > 0 && year < centuryBase)
        year += 100;
    return year;
}

bool TryEncodeDate(int year, int month, int day, QDate &result)
{
    // QDate itself takes years beyond 9999 and below 1, so the range is tested separately; isValid
    // rejects days such as 30 February.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    result = QDate(year, month, day);
    return true;
}

QDate EncodeDate(int year, int month, int day)
{
    QDate d;
    if (!TryEncodeDate(year, month, day, d))
        throw DateConvertError("Invalid argument to date encode");
    return d;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, QTime &result)
{
    // Hour 24 and a leap second of 60 are refused.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    result = QTime(hour, minute, second, msec);
    return true;
}

QTime EncodeTime(int hour, int minute, int second, int msec)
{
    QTime t;
    if (!TryEncodeTime(hour, minute, second, msec, t))
        throw DateConvertError("Invalid argument to time encode");
    return t;
}

double DateTimeToDouble(const QDateTime &value)
{
    const double days = double(kDayZero.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    // The fraction counts away from zero, so before day zero it is subtracted: 29 December 1899 at
    // 06:00 is -1.25, not -0.75.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime DoubleToDateTime(double value)
{
    // Serial dates cover the years 1 to 9999; anything beyond (a damaged
    // or hostile value) is no date, and would overflow the day count.
    if (!(value > kFirstSerial - 1 && value < kLastSerial + 1))
        return QDateTime();
    // Truncation goes toward zero, so -1.25 splits into day -1 and a quarter day, matching
    // DateTimeToDouble. Values between -1 and 0 fall on day zero: -0.5 and 0.5 both mean its noon.
    const double days = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - days) * 86400000.0);
    QDate date = kDayZero.addDays(qint64(days));
    // Rounding can fill up the day: 1.9999999999 rounds to 86400000 ms, which is no valid time of
    // day, so it carries to midnight of day 2. Below zero the carry goes to the earlier day, since
    // -1.9999999999 is nearest to -2.
    if (msecs >= 86400000) {
        msecs -= 86400000;
        date = date.addDays(value >= 0 ? 1 : -1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

} // namespace platform

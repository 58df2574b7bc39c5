#include "knobed/KnobText.h"

namespace knobtext {

namespace {

[[noreturn]] void Fail(const QString &what, const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, what).toStdString());
}

bool ParseInt64(const QString &text, qint64 &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    bool negative = false;
    if (t[i] == u'-' || t[i] == u'+') {
        negative = t[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return false;
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        const int digit = t[i].isDigit() ? t[i].unicode() - u'0'
                        : (base == 16 && t[i].toLower() >= u'a' && t[i].toLower() <= u'f') ? t[i].toLower().unicode() - u'a' + 10
                                                                                          : -1;
        if (digit < 0 || digit >= base)
            return false;
        value = value * base + digit;
        if (value > (qint64(1) << 40))
            return false;
    }
    out = negative ? -value : value;
    return true;
}

int YearFromTwoDigits(int year, const platform::FormatSettings &fs)
{
    const int current = QDate::currentDate().year();
    if (fs.TwoDigitYearCenturyWindow > 0) {
        const int threshold = current - fs.TwoDigitYearCenturyWindow;
        year += threshold / 100 * 100;
        if (year < threshold)
            year += 100;
    } else {
        year += current / 100 * 100;
    }
    return year;
}

struct Scanner {
    const QString &s;
    int pos = 0;
    void SkipBlanks()
    {
        while (pos < s.size() && s[pos] == u' ')
            ++pos;
    }
    bool Number(int &value, int &digits)
    {
        SkipBlanks();
        value = 0;
        digits = 0;
        while (pos < s.size() && s[pos].isDigit() && digits < 9) {
            value = value * 10 + (s[pos].unicode() - u'0');
            ++pos;
            ++digits;
        }
        return digits > 0;
    }
    bool Char(QChar c)
    {
        SkipBlanks();
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool Word(const QString &w)
    {
        SkipBlanks();
        if (!w.isEmpty() && s.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) == 0) {
            pos += w.size();
            return true;
        }
        return false;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return pos >= s.size();
    }
};

enum class DateOrder { DMY, MDY, YMD };

DateOrder OrderOf(const QString &format)
{
    for (QChar c : format) {
        const QChar l = c.toLower();
        if (l == u'd')
            return DateOrder::DMY;
        if (l == u'm')
            return DateOrder::MDY;
        if (l == u'y')
            return DateOrder::YMD;
    }
    return DateOrder::DMY;
}

bool ScanDate(Scanner &sc, const platform::FormatSettings &fs, QDate &date)
{
    const int start = sc.pos;
    int n[3] = {0, 0, 0}, len[3] = {0, 0, 0};
    if (!sc.Number(n[0], len[0]) || !sc.Char(fs.DateSeparator) || !sc.Number(n[1], len[1])) {
        sc.pos = start;
        return false;
    }
    int parts = 2;
    const int beforeThird = sc.pos;
    if (sc.Char(fs.DateSeparator)) {
        if (!sc.Number(n[2], len[2])) {
            sc.pos = start;
            return false;
        }
        parts = 3;
    } else {
        sc.pos = beforeThird;
    }
    int y = 0, m = 0, d = 0, yLen = 4;
    const DateOrder order = OrderOf(fs.ShortDateFormat);
    if (parts == 2) {
        y = QDate::currentDate().year();
        if (order == DateOrder::MDY || order == DateOrder::YMD) {
            m = n[0];
            d = n[1];
        } else {
            d = n[0];
            m = n[1];
        }
    } else {
        switch (order) {
        case DateOrder::DMY: d = n[0]; m = n[1]; y = n[2]; yLen = len[2]; break;
        case DateOrder::MDY: m = n[0]; d = n[1]; y = n[2]; yLen = len[2]; break;
        case DateOrder::YMD: y = n[0]; m = n[1]; d = n[2]; yLen = len[0]; break;
        }
        if (yLen <= 2)
            y = YearFromTwoDigits(y, fs);
    }
    const QDate result(y, m, d);
    if (!result.isValid() || y < 1 || y > 9999) {
        sc.pos = start;
        return false;
    }
    date = result;
    return true;
}

bool ScanTime(Scanner &sc, const platform::FormatSettings &fs, QTime &time)
{
    const int start = sc.pos;
    int h = 0, m = 0, s = 0, ms = 0, len = 0;
    if (!sc.Number(h, len)) {
        sc.pos = start;
        return false;
    }
    bool hasMinutes = false;
    if (sc.Char(fs.TimeSeparator)) {
        if (!sc.Number(m, len)) {
            sc.pos = start;
            return false;
        }
        hasMinutes = true;
        if (sc.Char(fs.TimeSeparator)) {
            if (!sc.Number(s, len)) {
                sc.pos = start;
                return false;
            }
            if (sc.Char(fs.DecimalSeparator) && !sc.Number(ms, len)) {
                sc.pos = start;
                return false;
            }
        }
    }
    int ampm = -1;
    if (sc.Word(fs.TimeAMString) || sc.Word(QStringLiteral("AM")))
        ampm = 0;
    else if (sc.Word(fs.TimePMString) || sc.Word(QStringLiteral("PM")))
        ampm = 1;
    if (!hasMinutes && ampm < 0) {
        sc.pos = start;
        return false;
    }
    if (ampm >= 0) {
        if (h < 1 || h > 12) {
            sc.pos = start;
            return false;
        }
        h = h % 12 + (ampm == 1 ? 12 : 0);
    }
    const QTime result(h, m, s, ms);
    if (!result.isValid()) {
        sc.pos = start;
        return false;
    }
    time = result;
    return true;
}

} // namespace

bool TryStrToInt(const QString &text, int &value)
{
    qint64 v = 0;
    if (!ParseInt64(text, v) || v < std::numeric_limits<int>::min() || v > qint64(std::numeric_limits<quint32>::max()))
        return false;
    // Hexadecimal texts may name all 32 bits, as colours do.
    value = int(quint32(v));
    if (v > std::numeric_limits<int>::max() && !text.contains(u'$') && !text.contains(u'x', Qt::CaseInsensitive))
        return false;
    return true;
}

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        Fail(QStringLiteral("integer value"), text);
    return value;
}

qint64 StrToInt64(const QString &text)
{
    qint64 v = 0;
    if (!ParseInt64(text, v))
        Fail(QStringLiteral("integer value"), text);
    return v;
}

QString ToCommaText(const QStringList &items)
{
    QStringList parts;
    for (const QString &item : items) {
        bool quote = item.isEmpty();
        for (QChar c : item)
            if (c.unicode() <= u' ' || c == u',' || c == u'"')
                quote = true;
        if (quote) {
            QString q = item;
            q.replace(u'"', QStringLiteral("\"\""));
            parts << u'"' + q + u'"';
        } else {
            parts << item;
        }
    }
    return parts.join(u',');
}

QStringList FromCommaText(const QString &text)
{
    QStringList out;
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= u' ' && text[i].unicode() > 0)
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i].unicode() > u' ' && text[i] != u',')
                item += text[i++];
        }
        out << item;
        skipBlanks();
        if (i < n && text[i] == u',') {
            ++i;
            skipBlanks();
            if (i >= n)
                out << QString();
        }
    }
    return out;
}

QDateTime StrToDateTime(const QString &text, const platform::FormatSettings &fs)
{
    Scanner sc{text};
    QDate date;
    QTime time(0, 0);
    const bool hasDate = ScanDate(sc, fs, date);
    if (!hasDate) {
        sc.pos = 0;
        if (!ScanTime(sc, fs, time) || !sc.AtEnd())
            Fail(QStringLiteral("date and time"), text);
        return QDateTime(QDate(1899, 12, 30), time);
    }
    if (!sc.AtEnd() && (!ScanTime(sc, fs, time) || !sc.AtEnd()))
        Fail(QStringLiteral("date and time"), text);
    return QDateTime(date, time);
}

QTime StrToTime(const QString &text, const platform::FormatSettings &fs)
{
    Scanner sc{text};
    QTime time;
    if (!ScanTime(sc, fs, time) || !sc.AtEnd())
        Fail(QStringLiteral("time"), text);
    return time;
}

} // namespace knobtext

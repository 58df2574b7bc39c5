#include "tolvSecureServ/TextRoutines.h"

#include "platform/NumberFormat.h"

#include <cmath>

namespace {

constexpr char16_t kIdeographicSpace = 0x3000; // Big5 0xA1 0x40, GBK 0xA1 0xA1

bool isBlank(QChar c) { return c.unicode() <= u' ' || c.unicode() == kIdeographicSpace; }

} // namespace

bool isDigit(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool point = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9')
            continue;
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (i == 0 && (c == u'+' || c == u'-'))
            continue;
        return false;
    }
    return true;
}

bool IsAnsiDelimiter(const QString &delimiters, const QString &text, int index)
{
    return index >= 0 && index < text.size() && delimiters.contains(text[index]);
}

bool isChineseSpace(const QString &text, int index)
{
    return index >= 0 && index < text.size() && text[index].unicode() == kIdeographicSpace;
}

QString TrimChineseChar(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString FormatSymbol(const QString &text, int width)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return text;
    QString digits = QString::number(n < 0 ? -n : n);
    if (digits.size() < width)
        digits = QString(width - digits.size(), u'0') + digits;
    return n < 0 ? u'-' + digits : digits;
}

QString FormatVolume(qint64 n)
{
    if (n <= 0)
        return {};
    if (n < 10000)
        return QString::number(n);
    double scaled;
    QChar unit;
    if (n < 1000000) {
        scaled = n / 1e3;
        unit = u'K';
    } else if (n < 1000000000) {
        scaled = n / 1e6;
        unit = u'M';
    } else {
        scaled = n / 1e9;
        unit = u'B';
    }
    if (scaled >= 10)
        return QString::number(qint64(std::nearbyint(scaled))) + unit; // half to even, as Round does
    return platform::FormatFloat(QStringLiteral("0.0"), scaled) + unit;
}

int HexToInt(const QString &text)
{
    quint32 value = 0;
    for (QChar c : text) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0'
                          : (c >= u'a' && c <= u'f')      ? c.unicode() - u'a' + 10
                          : (c >= u'A' && c <= u'F')      ? c.unicode() - u'A' + 10
                                                          : -1;
        if (digit >= 0)
            value = value * 16 + quint32(digit);
    }
    return int(value);
}

QString IntToHex2(int n) { return QStringLiteral("%1").arg(quint32(n), 8, 16, QLatin1Char('0')).toUpper(); }

QString ConvertStringToHex(const QString &text)
{
    QString out;
    for (QChar c : text)
        out += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

bool IsDoubleEqual(double a, double b) { return std::fabs(b - a) < 1e-8; }

int CompareDouble(double a, double b)
{
    if (IsDoubleEqual(a, b))
        return 0;
    return a < b ? 1 : -1;
}

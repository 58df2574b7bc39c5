/*
 * Turns doubles into text by working on their decimal digits. A value becomes a Decimal, is
 * rounded there, is split into integer and fraction digits, and is then written with the
 * separators of the given settings. Rounding therefore acts on the digits a user would see, not on
 * the binary value. FormatFloat adds a pattern: it picks a section, scans it for counts, rounds to
 * those counts and walks the section again to write. The scan and the walk must read quotes,
 * commas and exponents alike, or digits land in the wrong places.
 */
#include "platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// A finite value as decimal digits: |value| = 0.d1d2d3... x 10^exponent.
// No leading or trailing zeros in digits; empty digits is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // May be zero or negative: 123.4 is "1234" with exponent 3, and 0.05 is "5" with exponent -1.
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// The value must be finite, since the text of an infinity or NaN has no exponent to find. Zero
// returns with empty digits, though -0.0 keeps its negative flag, so callers check isZero before
// writing a sign.
Decimal toDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    char buf[64];
    // Shortest round-trip text, locale-free: "d.ddde+xx".
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits.push_back(text[i]);
    // The text has one digit before its point and Decimal has none, hence the + 1: "1.234e+02"
    // gives exponent 3.
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void roundKeep(Decimal &d, int keep)
{
    if (keep >= int(d.digits.size()))
        return;
    // The rounding place lies above the first digit, so the value is less than half a unit there
    // and becomes zero: 0.0004 to two decimals has keep -1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') {
            d.digits[std::size_t(i)] = '0';
            --i;
        }
        // The carry ran past the first digit, so the number gains a place: 9.99 to one decimal
        // goes from "99" to "00", then "100" with exponent 2, which is 10. The same path serves
        // keep 0, where 0.006 to two decimals becomes 0.01.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
        } else {
            d.digits[std::size_t(i)] += 1;
        }
    }
    // Restores the rule of no trailing zeros. If nothing is left the value is zero, whatever the
    // exponent says.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

void roundSignificant(Decimal &d, int significant) { roundKeep(d, significant); }
// The exponent is the number of digits before the point, so adding the decimals gives the digits
// to keep: 1.005 is "1005" with exponent 1, keeps 3 at two decimals and becomes 1.01.
void roundDecimals(Decimal &d, int decimals) { roundKeep(d, d.exponent + decimals); }

// Digits of the integer part (empty for a value below 1).
std::string integerDigits(const Decimal &d)
{
    if (d.exponent <= 0 || d.isZero())
        return {};
    std::string s = d.digits.substr(0, std::size_t(d.exponent));
    // Puts back integer zeros that Decimal dropped: "12" with exponent 4 is 1200.
    s.append(std::size_t(d.exponent) - s.size(), '0');
    return s;
}

// Digits after the decimal point, without trailing zeros.
std::string fractionDigits(const Decimal &d)
{
    if (d.isZero())
        return {};
    if (d.exponent >= 0)
        return int(d.digits.size()) > d.exponent ? d.digits.substr(std::size_t(d.exponent)) : std::string();
    // A negative exponent stands for zeros right after the point: "5" with exponent -1 gives "05".
    return std::string(std::size_t(-d.exponent), '0') + d.digits;
}

// A separator follows a digit that has a multiple of three digits to its right, so 1234567 breaks
// after the 1 and the 4. A null separator turns grouping off.
QString grouped(const std::string &intDigits, const FormatSettings &fs)
{
    QString out;
    const int n = int(intDigits.size());
    for (int i = 0; i < n; ++i) {
        out += QChar(intDigits[std::size_t(i)]);
        const int pos = n - 1 - i;
        if (pos > 0 && pos % 3 == 0 && !fs.ThousandSeparator.isNull())
            out += fs.ThousandSeparator;
    }
    return out;
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// minDigits pads with zeros but does not shorten: 5 with a sign and three digits is "+005", while
// 120 with two stays "120".
QString exponentText(int exponent, bool alwaysSign, int minDigits)
{
    QString s = QString::number(std::abs(exponent));
    if (s.size() < minDigits)
        s = QString(minDigits - s.size(), u'0') + s;
    if (exponent < 0)
        return u'-' + s;
    return alwaysSign ? u'+' + s : s;
}

QString generalText(double value, int precision, int digits, const FormatSettings &fs)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    Decimal d = toDecimal(value);
    roundSignificant(d, precision);
    if (d.isZero())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Tested after rounding, which may have raised the exponent. With precision 15, 1E14 has
    // exponent 15 and is written out, while 1E15 has 16 and turns scientific; 0.0001 has exponent
    // -3 and stays fixed.
    if (d.exponent > precision || d.exponent < -3) {
        out += QChar(d.digits[0]);
        if (d.digits.size() > 1) {
            out += fs.DecimalSeparator;
            out += QString::fromLatin1(d.digits.c_str() + 1);
        }
        // Scientific text has one digit before the point where Decimal has none, hence the - 1.
        out += u'E' + exponentText(d.exponent - 1, false, digits);
        return out;
    }
    const std::string intPart = integerDigits(d);
    out += intPart.empty() ? QStringLiteral("0") : QString::fromLatin1(intPart.c_str());
    const std::string frac = fractionDigits(d);
    if (!frac.empty())
        out += fs.DecimalSeparator + QString::fromLatin1(frac.c_str());
    return out;
}

QString exponentFormText(double value, int precision, int digits, const FormatSettings &fs)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    Decimal d = toDecimal(value);
    roundSignificant(d, precision);
    std::string mantissa = d.digits;
    // Pads to exactly precision digits, and fills a zero value's empty digits. Rounding left at
    // most precision digits, so the unsigned subtraction cannot wrap; this relies on the caller
    // passing at least 1.
    mantissa.append(std::size_t(precision) - mantissa.size(), '0');
    const int exponent = d.isZero() ? 0 : d.exponent - 1;
    QString out = (d.negative && !d.isZero()) ? QStringLiteral("-") : QString();
    out += QChar(mantissa[0]);
    if (precision > 1)
        out += fs.DecimalSeparator + QString::fromLatin1(mantissa.c_str() + 1);
    out += u'E' + exponentText(exponent, true, digits);
    return out;
}

QString fixedText(double value, int precision, int decimals, bool group, const FormatSettings &fs)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    Decimal d = toDecimal(value);
    // More integer digits than precision would mean inventing digits, so the exponent form is
    // used, with at least three exponent digits.
    if (d.exponent > precision)
        return exponentFormText(value, precision, 3, fs);
    // The significant digits are rounded first and the decimals after. With precision 18 the first
    // step changes nothing, as the shortest text of a double has at most 17 digits.
    roundSignificant(d, precision);
    roundDecimals(d, decimals);
    const std::string intPart = integerDigits(d);
    // The sign is dropped once the value has rounded to zero: -0.001 with two decimals is "0.00".
    QString out = (d.negative && !d.isZero()) ? QStringLiteral("-") : QString();
    if (intPart.empty())
        out += u'0';
    else
        out += group ? grouped(intPart, fs) : QString::fromLatin1(intPart.c_str());
    if (decimals > 0) {
        std::string frac = fractionDigits(d);
        // roundDecimals left at most decimals fraction digits, so this count is not negative.
        frac.append(std::size_t(decimals) - frac.size(), '0');
        out += fs.DecimalSeparator + QString::fromLatin1(frac.c_str());
    }
    return out;
}

// ---- FormatFloat -----------------------------------------------------------

QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// What a section asks for, counted before any digit is written. "#,##0.00" gives 6 placeholders, 4
// of them integer, firstIntZero 3, lastFracZero 2 and thousands set.
struct SectionInfo {
    int placeholders = 0;    // "0" and "#" outside the exponent
    int intPlaceholders = 0; // before the decimal point
    // Counts integer placeholders, not characters of the pattern; -1 when there is none.
    int firstIntZero = -1;   // index of the first "0" of the integer part
    int lastFracZero = 0;    // 1-based index of the last "0" after the point
    bool thousands = false;
    bool scientific = false;
};

// An E without a sign after it is not an exponent and is written as a literal.
bool isExponentAt(const QString &s, int i)
{
    return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

SectionInfo scanSection(const QString &s)
{
    SectionInfo info;
    bool decimal = false;
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            ++info.placeholders;
            if (!decimal) {
                if (c == u'0' && info.firstIntZero < 0)
                    info.firstIntZero = info.intPlaceholders;
                ++info.intPlaceholders;
            } else if (c == u'0') {
                info.lastFracZero = info.placeholders - info.intPlaceholders;
            }
        } else if (c == u'.') {
            decimal = true;
        } else if (c == u',') {
            info.thousands = true;
        } else if (isExponentAt(s, i)) {
            info.scientific = true;
            // Stops here so that the zeros of the exponent are not counted as placeholders.
            break;
        }
    }
    return info;
}

// Writes the digits of d into the section s. info must come from scanning this same s, and d must
// have been rounded with it; otherwise fraction digits beyond the placeholders would be lost
// without rounding.
QString applySection(const QString &s, const SectionInfo &info, const Decimal &d, bool minus,
                     const FormatSettings &fs)
{
    // Digits to place: the integer part and the fraction, in scientific form
    // the mantissa with exactly intPlaceholders integer digits.
    std::string intDigits;
    std::string fracDigits;
    int exponent = 0;
    if (info.scientific) {
        const int n = info.intPlaceholders;
        std::string all = d.digits;
        if (int(all.size()) < n)
            all.append(std::size_t(n) - all.size(), '0');
        intDigits = all.substr(0, std::size_t(n));
        fracDigits = all.substr(std::size_t(n));
        // Taking n digits as the integer part lowers the exponent by n. For 12345 and "0.00E+00"
        // the digits are "123" with exponent 5, n is 1, and the text is "1.23E+04".
        exponent = d.isZero() ? 0 : d.exponent - n;
    } else {
        intDigits = integerDigits(d);
        fracDigits = fractionDigits(d);
    }
    const int n = info.intPlaceholders;
    const int len = int(intDigits.size());
    // Zeros are filled from the first "0" down to the units: 5 gives "005" under "000" but "05"
    // under "#00".
    const int padded = info.firstIntZero >= 0 ? std::max(len, n - info.firstIntZero) : len;
    // When this is 0 the decimal point is left out too, so "#.##" writes 5 as "5".
    const int fracShown = std::max(int(fracDigits.size()), info.lastFracZero);

    QString out = minus ? QStringLiteral("-") : QString();
    int intIndex = 0;
    int fracIndex = 0;
    bool decimal = false;
    QChar quote;
    // The section's digits were counted up to its exponent; placeholders
    // after it have no digit left to show.
    bool exponentWritten = false;
    // pos counts from the units digit, which is 0, while intDigits starts with the highest digit.
    // A position beyond both the digits and the zero fill writes nothing, which is how "#" stays
    // empty.
    auto emitIntPosition = [&](int pos) {
        if (pos < len)
            out += QChar(intDigits[std::size_t(len - 1 - pos)]);
        else if (pos < padded)
            out += u'0';
        else
            return;
        if (info.thousands && pos > 0 && pos % 3 == 0 && !fs.ThousandSeparator.isNull())
            out += fs.ThousandSeparator;
    };
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (exponentWritten) {
                continue;
            } else if (!decimal) {
                const int pos = n - 1 - intIndex;
                // The first integer placeholder also writes the digits that have no placeholder of
                // their own. With "0-00", 12345 comes out as "123-45".
                if (intIndex == 0)
                    for (int p = std::max(len, padded) - 1; p > pos; --p)
                        emitIntPosition(p);
                emitIntPosition(pos);
                ++intIndex;
            } else {
                ++fracIndex;
                if (fracIndex <= int(fracDigits.size()))
                    out += QChar(fracDigits[std::size_t(fracIndex - 1)]);
                else if (fracIndex <= info.lastFracZero)
                    out += u'0';
            }
        } else if (c == u'.') {
            if (!decimal && fracShown > 0)
                out += fs.DecimalSeparator;
            decimal = true;
        } else if (c == u',') {
            // grouping switch, written by the digits
        } else if (info.scientific && isExponentAt(s, i)) {
            out += c;
            const bool alwaysSign = s[i + 1] == u'+';
            int zeros = 0;
            int j = i + 2;
            while (j < s.size() && s[j] == u'0') {
                ++zeros;
                ++j;
            }
            // The zeros in the pattern set the minimum exponent width, capped at four.
            out += exponentText(exponent, alwaysSign, std::min(zeros, 4));
            exponentWritten = true;
            // Continues after the zeros just read; the loop's own increment makes up for the - 1.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Drops the sign, as FormatFloat decides on the minus itself. A scientific section rounds to its
// total number of placeholders, others to those after the point, with "#" counting like "0".
Decimal roundForSection(double value, const SectionInfo &info)
{
    Decimal d = toDecimal(value);
    d.negative = false;
    if (info.scientific)
        roundSignificant(d, std::clamp(info.placeholders, 1, 18));
    else
        roundDecimals(d, info.placeholders - info.intPlaceholders);
    return d;
}

} // namespace

QString FloatToStr(double value, const FormatSettings &fs) { return generalText(value, 15, 0, fs); }

QString FloatToStrF(double value, FloatFormat format, int precision, int digits, const FormatSettings &fs)
{
    // The lower bound also guarantees exponentFormText a mantissa with at least one digit.
    precision = std::clamp(precision, 2, 18);
    switch (format) {
    case FloatFormat::General:
        return generalText(value, precision, std::clamp(digits, 0, 4), fs);
    case FloatFormat::Exponent:
        return exponentFormText(value, precision, std::clamp(digits, 0, 4), fs);
    case FloatFormat::Fixed:
        return fixedText(value, precision, std::clamp(digits, 0, 18), false, fs);
    case FloatFormat::Number:
        return fixedText(value, precision, std::clamp(digits, 0, 18), true, fs);
    }
    return {};
}

QString FormatFixed(double value, int decimals, const FormatSettings &fs)
{
    // 18 is the highest precision allowed, so just values with more than 18 integer digits switch
    // to the exponent form.
    return FloatToStrF(value, FloatFormat::Fixed, 18, decimals, fs);
}

QString FormatNumber(double value, int decimals, const FormatSettings &fs)
{
    return FloatToStrF(value, FloatFormat::Number, 18, decimals, fs);
}

QString FormatFloat(const QString &pattern, double value, const FormatSettings &fs)
{
    if (pattern.isEmpty() || !std::isfinite(value))
        return FloatToStr(value, fs);
    const QStringList sections = splitSections(pattern);
    // A missing or empty section falls back to the first.
    auto sectionFor = [&](int index) -> int {
        return (index < sections.size() && !sections[index].isEmpty()) ? index : 0;
    };
    int section = sectionFor(value > 0 ? 0 : value < 0 ? 1 : 2);
    SectionInfo info = scanSection(sections[section]);
    if (!info.scientific && toDecimal(value).exponent > 18)
        return FloatToStr(value, fs);
    Decimal d = roundForSection(value, info);
    // The section was chosen by the unrounded value. Under "0.00;(0.00);'nil'" the value -0.001
    // starts in the negative section, rounds to zero and is written as nil.
    if (d.isZero() && value != 0) {
        const int zeroSection = sectionFor(2);
        if (zeroSection != section) {
            section = zeroSection;
            // The counts belong to one section, so a switch needs a new scan before anything is
            // written.
            info = scanSection(sections[section]);
            d = roundForSection(0.0, info);
        }
    }
    // The first section is the one that adds a minus by itself; the negative section's own text is
    // expected to show the sign.
    const bool minus = value < 0 && !d.isZero() && section == 0;
    return applySection(sections[section], info, d, minus, fs);
}

QString IntToStr(qint64 value) { return QString::number(value); }

} // namespace platform

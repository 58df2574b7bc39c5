/*
 * Turns the text of the entry fields into numbers and back, as free functions that keep no state.
 * StrictInt64 is the base integer reader: StrictInt narrows it to 32 bits, and the captions and
 * both bond readers build on these two, while decimals go through the platform parser.
 * genBondValueByStr answers 0 for a bad text just as for a true zero, so isBondValueValid is what
 * tells the two apart. Those two walk the text separately, so a change to an accepted form has to
 * be made in both.
 */
#include "Source/Views/Orders/TEntryEditText.h"

#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"

#include <cmath>
#include <limits>

namespace entryedit {

namespace {

// Held in 64 bits, so that a running value past the 32-bit range can be compared with it.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// QChar::isDigit would also take digits of other scripts, for which subtracting '0' gives no digit
// value.
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Bond texts are typed and pasted with grouping commas now and then.
QString BondBody(const QString &text)
{
    // Inner blanks stay, because they part the whole or the ticks from the fraction. The outer
    // trim also drops the space that BondFormatFloat leaves at the end of "100-8 ".
    QString s = text;
    s.remove(u',');
    return s.trimmed();
}

// "N/E" with both sides integers (trimmed); nullopt otherwise.
std::optional<std::pair<std::int64_t, std::int64_t>> Fraction(const QString &text)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    // A second slash stays in the right-hand part and fails there, so "1/2/3" is refused. Signs
    // and zeros pass; the callers set their own limits on them.
    const auto n = StrictInt64(text.left(slash).trimmed());
    const auto e = StrictInt64(text.mid(slash + 1).trimmed());
    if (!n || !e)
        return std::nullopt;
    return std::pair{*n, *e};
}

} // namespace

std::optional<std::int32_t> QuantityDigits(const QString &text)
{
    std::int64_t value = 0;
    for (const QChar c : text) {
        if (!IsAsciiDigit(c))
            continue;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so value never passes 21474836479 and cannot overflow 64 bits
        // however long the text is. Leading zeros do no harm.
        if (value > kIntMax)
            return std::nullopt;
    }
    return std::int32_t(value);
}

std::optional<std::int32_t> StrictInt(const QString &text)
{
    const auto value = StrictInt64(text);
    if (!value || *value > kIntMax || *value < -kIntMax - 1)
        return std::nullopt;
    return std::int32_t(*value);
}

std::optional<std::int64_t> StrictInt64(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Eighteen digits stay below the 64-bit limit of about 9.2e18, so the loop needs no overflow
    // check. Leading zeros count towards the 18, and a lone sign is refused here.
    if (i == text.size() || text.size() - i > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

std::optional<std::int64_t> QuantityCaption(const QString &caption)
{
    QString s = caption.trimmed().toUpper();
    if (s.isEmpty())
        return std::nullopt;
    if (s.contains(u',')) {
        // "1,000" reads 1000, but "1,000K" becomes "1000K", which StrictInt refuses.
        s.remove(u',');
        if (const auto v = StrictInt(s))
            return *v;
        return std::nullopt;
    }
    // The outer optional is empty when the letter does not end the text, and the next rule is
    // tried. The inner one is empty when the letter is there but no number stands before it, and
    // that is the final answer. "10K" gives 10000, "K" gives nothing. The largest product, about
    // 2.1e15, fits 64 bits.
    const auto scaled = [&s](QChar letter, std::int64_t factor) -> std::optional<std::optional<std::int64_t>> {
        const qsizetype at = s.indexOf(letter);
        if (at < 0 || at != s.size() - 1)
            return std::nullopt;
        if (const auto v = StrictInt(s.left(at).trimmed()))
            return std::optional<std::int64_t>(std::int64_t(*v) * factor);
        return std::optional<std::int64_t>();
    };
    if (const auto k = scaled(u'K', 1000))
        return *k;
    if (const auto m = scaled(u'M', 1000000))
        return *m;
    if (const auto v = StrictInt(s))
        return *v;
    return std::nullopt;
}

std::optional<double> PlainPrice(const QString &text, const platform::FormatSettings &fs)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        // With a decimal comma "1.234,5" is kept as "1234.5". A "-" is kept wherever it stands, so
        // a misplaced one is left for the parser to judge.
        if (IsAsciiDigit(c) || c == u'-')
            kept += c;
        else if (c == fs.DecimalSeparator)
            kept += u'.';
    }
    double value = 0;
    if (kept.isEmpty() || !platform::TryParseDouble(kept, value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString BondFormatFloat(int denominator, double value)
{
    // A zero denominator would make perUnit zero and the divisions below invalid, and NaN or
    // infinity cannot be rounded to an integer.
    if (denominator <= 0 || !std::isfinite(value))
        return platform::FloatToStr(value, platform::DefaultFormatSettings());
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const double absolute = std::fabs(value);
    // Counted in hundredths of a tick, rounded: a binary fraction a hair
    // below a whole tick (16.2499999...) must not show a quarter too low.
    const double hundredths = absolute * double(denominator) * 100.0;
    QString whole;
    std::int64_t ticks = 0;
    int part = 0;
    // Below 9e15 a double still holds every whole number exactly, and the count fits 64 bits.
    // 99.5078125 with 32 ticks counts 318425; divided by 3200 that is 99 with 1625 left, so 16
    // ticks and 25 hundredths: "99-16 1/4".
    if (hundredths < 9e15) {
        const std::int64_t h = std::llround(hundredths);
        const std::int64_t perUnit = std::int64_t(denominator) * 100;
        whole = QString::number(h / perUnit);
        ticks = (h % perUnit) / 100;
        part = int(h % 100);
    } else {
        // Beyond the precision of a double no tick is left to show.
        whole = QString::number(std::trunc(absolute), 'f', 0);
    }
    QString text = QStringLiteral("%1%2-%3 ").arg(sign, whole).arg(ticks);
    if (part == 25)
        text += QStringLiteral("1/4");
    else if (part == 50)
        text += QStringLiteral("1/2");
    else if (part == 75)
        text += QStringLiteral("3/4");
    return text;
}

double genBondValueByStr(const QString &text, int denominator, int style)
{
    QString s = BondBody(text);
    bool negative = false;
    // Taken off first, so that the next dash found is the one before the ticks. It is put back on
    // the whole result: "-99-16" with 32 ticks is -99.5, not -98.5.
    if (s.startsWith(u'-')) {
        negative = true;
        s = s.mid(1).trimmed();
    }
    double result = 0;
    if (style == 1) {
        const qsizetype space = s.indexOf(u' ');
        if (space < 0) {
            if (!platform::TryParseDouble(s, result))
                return 0;
        } else {
            const auto whole = StrictInt64(s.left(space));
            const auto fraction = Fraction(s.mid(space + 1).trimmed());
            if (!whole || !fraction || fraction->first <= 0 || fraction->second <= 0)
                return 0;
            // "99 1/4" gives 99.25; the denominator argument plays no part in this form.
            result = double(*whole) + double(fraction->first) / double(fraction->second);
        }
    } else {
        const qsizetype dash = s.indexOf(u'-');
        if (dash < 0) {
            // A plain decimal is what it says, not a count of ticks.
            if (!platform::TryParseDouble(s, result))
                return 0;
        } else {
            const auto whole = StrictInt64(s.left(dash).trimmed());
            if (!whole || denominator == 0)
                return 0;
            const QString rest = s.mid(dash + 1).trimmed();
            const qsizetype space = rest.indexOf(u' ');
            double part = 0;
            if (space >= 0) {
                const QString fractionText = rest.mid(space + 1).trimmed();
                if (fractionText.contains(u'/')) {
                    const auto fraction = Fraction(fractionText);
                    if (!fraction)
                        return 0;
                    // A zero under the slash adds nothing to the ticks instead of dividing by it.
                    if (fraction->second != 0)
                        part = double(fraction->first) / double(fraction->second);
                }
            }
            double ticks = 0;
            if (!platform::TryParseDouble(space >= 0 ? rest.left(space) : rest, ticks))
                return 0;
            // "99-16 1/4" with 32 ticks is 16.25 / 32 + 99 = 99.5078125, the value BondFormatFloat
            // writes that way.
            result = (ticks + part) / double(denominator) + double(*whole);
        }
    }
    if (!std::isfinite(result))
        return 0;
    return negative ? -result : result;
}

bool isBondValueValid(const QString &text, int style)
{
    const QString s = BondBody(text);
    if (s.isEmpty())
        return true;
    double plain = 0;
    // Tried before either form, so that a plain "-99.5" passes without its sign being taken for
    // the dash before the ticks.
    if (platform::TryParseDouble(s, plain))
        return std::isfinite(plain);
    if (style == 1) {
        const qsizetype space = s.indexOf(u' ');
        if (space < 0 || !StrictInt64(s.left(space)))
            return false;
        const auto fraction = Fraction(s.mid(space + 1).trimmed());
        return fraction && fraction->first > 0 && fraction->second > 0;
    }
    const QString body = s.startsWith(u'-') ? s.mid(1) : s;
    const qsizetype dash = body.indexOf(u'-');
    if (dash < 0)
        return false;
    const auto whole = StrictInt64(body.left(dash).trimmed());
    if (!whole || *whole < 0)
        return false;
    const QString rest = body.mid(dash + 1).trimmed();
    const qsizetype space = rest.indexOf(u' ');
    const auto ticks = StrictInt64(space < 0 ? rest : rest.left(space));
    if (!ticks || *ticks < 0)
        return false;
    if (space < 0)
        return true;
    const auto fraction = Fraction(rest.mid(space + 1).trimmed());
    // Zeros pass here, unlike in the space form above, as the reader then simply adds no part of a
    // tick.
    return fraction && fraction->first >= 0 && fraction->second >= 0;
}

} // namespace entryedit

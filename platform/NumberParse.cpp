#include "platform/NumberParse.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool ParseAscii(const char *b, const char *e, double &out)
{
    while (b < e && IsBlank(*b))
        ++b;
    while (e > b && IsBlank(e[-1]))
        --e;
    if (b == e)
        return false;
    // from_chars takes a "-" but no "+"; a second sign after ours is refused.
    bool negative = false;
    if (*b == '+' || *b == '-') {
        negative = *b == '-';
        ++b;
        if (b == e || *b == '+' || *b == '-')
            return false;
    }
    // Only digits, "." and an exponent may follow: this keeps out "inf",
    // "nan" and hexadecimal text, which from_chars would otherwise read.
    if (!((*b >= '0' && *b <= '9') || *b == '.'))
        return false;
    double v = 0;
    const auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v))
        return false;
    out = negative ? -v : v;
    return true;
}

} // namespace

bool TryParseDouble(QByteArrayView text, double &out)
{
    return ParseAscii(text.data(), text.data() + text.size(), out);
}

bool TryParseDouble(QStringView text, double &out)
{
    // Number text is short; anything long or outside ASCII is not a number.
    char buf[128];
    if (text.size() >= qsizetype(sizeof buf))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0 || c >= 0x80)
            return false;
        buf[i] = char(c);
    }
    return ParseAscii(buf, buf + text.size(), out);
}

double ParseDouble(QByteArrayView text, double def)
{
    double v = def;
    return TryParseDouble(text, v) ? v : def;
}

double ParseDouble(QStringView text, double def)
{
    double v = def;
    return TryParseDouble(text, v) ? v : def;
}

bool TryStrToIntFull(QByteArrayView text, int &out)
{
    const char *b = text.data();
    const char *e = b + text.size();
    while (b < e && *b == ' ')
        ++b;
    bool negative = false;
    if (b < e && (*b == '+' || *b == '-')) {
        negative = *b == '-';
        ++b;
    }
    int base = 10;
    if (b < e && (*b == '$' || *b == 'x' || *b == 'X')) {
        base = 16;
        ++b;
    } else if (e - b >= 2 && b[0] == '0' && (b[1] == 'x' || b[1] == 'X')) {
        base = 16;
        b += 2;
    }
    if (b == e)
        return false;
    unsigned long long v = 0;
    const auto r = std::from_chars(b, e, v, base);
    if (r.ec != std::errc() || r.ptr != e)
        return false;
    long long s;
    if (base == 16) {
        if (v > 0xFFFFFFFFull)
            return false;
        s = static_cast<int>(static_cast<unsigned int>(v)); // "$FFFFFFFF" is -1
        if (negative)
            s = -s;
    } else {
        if (v > 0x80000000ull)
            return false;
        s = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
        if (s > 0x7FFFFFFF)
            return false;
    }
    out = static_cast<int>(s);
    return true;
}

} // namespace platform

#include "platform/NumberParse.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Nearly every wire number is a plain decimal ("12.500000000"). When its
// digits, point left out, make an integer that a double holds exactly and at
// most 22 of them follow the point, that integer divided by the power of ten
// is the correctly rounded value, the same from_chars gives, at a fraction of
// its cost. False for anything else (exponent, too many digits), which then
// takes the full reading.
bool PlainDecimal(const char *b, const char *e, double &out)
{
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    unsigned long long m = 0;
    int digits = 0, decimals = 0;
    const char *p = b;
    for (; p < e && unsigned(*p - '0') <= 9; ++p, ++digits)
        m = m * 10 + unsigned(*p - '0');
    if (p < e && *p == '.')
        for (++p; p < e && unsigned(*p - '0') <= 9; ++p, ++digits, ++decimals)
            m = m * 10 + unsigned(*p - '0');
    if (p != e || digits == 0 || digits > 19 || decimals > 22 || m > (1ull << 53))
        return false;
    out = double(m) / powers[decimals];
    return true;
}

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
    if (PlainDecimal(b, e, v)) {
        out = negative ? -v : v;
        return true;
    }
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

#pragma once
// The tagged values of an account's balance: which account field each tag
// of a balance image or update fills.
//
//   185, 471 -> Amount1     155, 472 -> Amount2     186, 473 -> Amount3
//   156, 474 -> Amount4     604 -> Amount6          606 -> Amount7
//   605 -> Amount8          607 -> Amount9          446 -> Amount10
//   894 -> Amount15         895 -> Amount16         3310 -> Amount17
//   1502 -> Amount18        1503 -> Amount19        3320..3322 -> Amount21..23
//   700 -> Amount700        3324 -> Text3324 (text)
//
// A tag the installed account model lists among its device tags also sets
// that device's status text.
#include "Source/Core/Accounts/TAccount.h"

#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace accountfields {

namespace detail {

// The amounts by number (0: none) and the number of each tag below 3323.
inline constexpr double TAccount::*kAmounts[] = {
    nullptr,           &TAccount::Amount1,  &TAccount::Amount2,  &TAccount::Amount3,  &TAccount::Amount4,
    &TAccount::Amount6,  &TAccount::Amount7,  &TAccount::Amount8,  &TAccount::Amount9,  &TAccount::Amount10,
    &TAccount::Amount15, &TAccount::Amount16, &TAccount::Amount17, &TAccount::Amount18, &TAccount::Amount19,
    &TAccount::Amount21, &TAccount::Amount22, &TAccount::Amount23, &TAccount::Amount700};
inline constexpr auto kAmountOfTag = [] {
    std::array<unsigned char, 3323> t{};
    t[185] = t[471] = 1;
    t[155] = t[472] = 2;
    t[186] = t[473] = 3;
    t[156] = t[474] = 4;
    t[604] = 5;
    t[606] = 6;
    t[605] = 7;
    t[607] = 8;
    t[446] = 9;
    t[894] = 10;
    t[895] = 11;
    t[3310] = 12;
    t[1502] = 13;
    t[1503] = 14;
    t[3320] = 15;
    t[3321] = 16;
    t[3322] = 17;
    t[700] = 18;
    return t;
}();

} // namespace detail

// The amount a tag fills; null for a tag that names none:
//   185, 471 -> Amount1     155, 472 -> Amount2     186, 473 -> Amount3
//   156, 474 -> Amount4     604 -> Amount6          606 -> Amount7
//   605 -> Amount8          607 -> Amount9          446 -> Amount10
//   894 -> Amount15         895 -> Amount16         3310 -> Amount17
//   1502 -> Amount18        1503 -> Amount19        3320..3322 -> Amount21..23
//   700 -> Amount700
inline double *AmountOfTag(TAccount &a, int tag)
{
    if (unsigned(tag) >= detail::kAmountOfTag.size())
        return nullptr;
    const unsigned char k = detail::kAmountOfTag[size_t(tag)];
    return k ? &(a.*detail::kAmounts[k]) : nullptr;
}

// Stores one tagged value into the account. False when the tag names an
// amount (or none) and the value is not a number ("." as separator
// whatever the locale); the amount then keeps its value.
bool Store(int tag, const QString &value, TAccount &account);
// As above, for the value as received (bytes in the system code page): a
// number is read from the bytes, and a text is made only where a text field
// or a device's status keeps it.
bool Store(int tag, QByteArrayView value, TAccount &account);
// As the Store for bytes, the caller having read the value already: isNumber
// and number as ReadNumber gives them (for tag 3324, a text, not read).
bool StoreRead(int tag, QByteArrayView value, bool isNumber, double number, TAccount &account);
// The same with the installed model's device tags (InstalledDeviceTags),
// which a caller storing many values takes once.
bool StoreRead(int tag, QByteArrayView value, bool isNumber, double number, TAccount &account,
               const std::vector<int> *deviceTags);
// The device tags of the installed account model; null without one.
const std::vector<int> *InstalledDeviceTags();
// A value read as Store reads it: "." as separator whatever the locale,
// surrounding blanks allowed (platform::TryParseDouble).
bool ReadNumber(QByteArrayView text, double &out);

namespace detail {

// Eight bytes of a line as they stand, the first in the lowest byte.
inline quint64 LoadEight(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}

// How many of the eight bytes from the first on are decimal digits (0..8):
// a byte that is no digit has its top bit set in the test word; a carry
// out of such a byte reaches only the bytes after it.
inline int LeadingDigits(quint64 bytes)
{
    const quint64 d = bytes ^ 0x3030303030303030ull;
    const quint64 notDigit = ((d + 0x7676767676767676ull) | d) & 0x8080808080808080ull;
    return notDigit ? std::countr_zero(notDigit) >> 3 : 8;
}

// The value of the first n (1..8) digits of the eight bytes: the digits are
// moved up, zeros before them, and the eight read as one number.
inline quint64 DigitsValue(quint64 bytes, int n)
{
    quint64 v = (bytes ^ 0x3030303030303030ull) << (8 * (8 - n));
    v = v * 10 + (v >> 8);
    return ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))
            + ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))
        >> 32;
}

// The run of digits from p: m becomes m * 10^k + their value (modulo 2^64,
// as digit by digit), digits grows by k; returns where the run stops.
inline const char *ReadDigits(const char *p, const char *end, unsigned long long &m, int &digits)
{
    static constexpr unsigned long long scale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    // Eight at a time while eight bytes of the text remain.
    while (end - p >= 8) {
        const quint64 bytes = LoadEight(p);
        const int n = LeadingDigits(bytes);
        if (n == 0)
            return p;
        m = m * scale[n] + DigitsValue(bytes, n);
        digits += n;
        p += n;
        if (n < 8)
            return p;
    }
    for (; p < end && unsigned(*p - '0') <= 9; ++p, ++digits)
        m = m * 10 + unsigned(*p - '0');
    return p;
}

// As ReadDigits, for a run that is nearly always short (a tag, the two
// decimals of an amount): the first digits one at a time, where the
// eight-byte step would cost more than it saves, the rest as ReadDigits.
inline const char *ReadShortDigits(const char *p, const char *end, unsigned long long &m, int &digits)
{
    for (int k = 0; k < 4; ++k, ++p) {
        if (p == end)
            return p;
        const unsigned d = unsigned(static_cast<unsigned char>(*p)) - unsigned('0');
        if (d > 9)
            return p;
        m = m * 10 + d;
        ++digits;
    }
    return ReadDigits(p, end, m, digits);
}

} // namespace detail

// A balance value is nearly always "[-]digits[.digits]" of a few digits:
// ReadPlainNumber reads that form from the front of [p, end) and returns
// where it stopped; plain is set when the form was there, at most 15
// digits, and then out is the value ReadNumber gives for the text read (its
// digits as an integer, which a double holds exactly, divided by the power
// of ten: one correctly rounded step, as the text's own value rounds). A
// reader that cuts a line finds a value's end and its number in one pass.
inline const char *ReadPlainNumber(const char *p, const char *end, double &out, bool &plain)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    unsigned long long m = 0;
    int digits = 0, decimals = 0;
    p = detail::ReadDigits(p, end, m, digits);
    if (p < end && *p == '.') {
        const int whole = digits;
        p = detail::ReadShortDigits(p + 1, end, m, digits);
        decimals = digits - whole;
    }
    plain = digits > 0 && digits <= 15;
    if (plain) {
        const double v = double(m) / powers[decimals];
        out = negative ? -v : v;
    }
    return p;
}

// The value as the account keeps a text: plain ASCII as it is, anything
// else from the system code page.
QString ValueText(QByteArrayView value);

} // namespace accountfields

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
#include <QByteArrayView>
#include <QString>

#include <vector>

class TAccount;

namespace accountfields {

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

// A balance value is nearly always "[-]digits[.digits]" of a few digits:
// ReadPlainNumber reads that form from the front of [p, end) and returns
// where it stopped; plain is set when the form was there, at most 15
// digits, and then out is the value ReadNumber gives for the text read (its
// digits as an integer, which a double holds exactly, divided by the power
// of ten). A reader that cuts a line finds a value's end and its number in
// one pass.
inline const char *ReadPlainNumber(const char *p, const char *end, double &out, bool &plain)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    unsigned long long m = 0;
    int digits = 0, decimals = 0;
    for (; p < end && unsigned(*p - '0') <= 9; ++p, ++digits)
        m = m * 10 + unsigned(*p - '0');
    if (p < end && *p == '.')
        for (++p; p < end && unsigned(*p - '0') <= 9; ++p, ++digits, ++decimals)
            m = m * 10 + unsigned(*p - '0');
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

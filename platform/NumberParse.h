#pragma once
// Number text as the wire and the configuration files write it: "." is the
// decimal separator whatever the user's locale (the process locale and
// QLocale play no part). Accepted, so that every value the peers and older
// files write reads back: surrounding blanks, an optional sign, digits with an optional
// "." part and an optional exponent ("1.5", "-.5", "2.", "1e-3"). Thousands
// separators, hexadecimal, "inf" and "nan" are not numbers; nor is a value
// out of the range of a double.
#include <QByteArrayView>
#include <QStringView>

namespace platform {

// False (and out untouched) when the text is not a number as above.
bool TryParseDouble(QByteArrayView text, double &out);
bool TryParseDouble(QStringView text, double &out);

// The number, or def when the text is not one.
double ParseDouble(QByteArrayView text, double def = 0.0);
double ParseDouble(QStringView text, double def = 0.0);

// Integer text in the StrToInt form settings and the wire use: leading blanks, an
// optional sign, decimal digits or "$"/"0x"/"x" hexadecimal of up to 32 bits
// ("$FFFFFFFF" is -1), nothing after. False (and out untouched) otherwise.
bool TryStrToIntFull(QByteArrayView text, int &out);
inline bool TryStrToInt(QByteArrayView text, int &out)
{
    // Nearly every wire number is a few plain digits: read those in line.
    const qsizetype n = text.size();
    if (n > 0 && n <= 9) {
        int v = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned d = unsigned(text[i]) - unsigned('0');
            if (d > 9)
                return TryStrToIntFull(text, out);
            v = v * 10 + int(d);
        }
        out = v;
        return true;
    }
    return TryStrToIntFull(text, out);
}

} // namespace platform

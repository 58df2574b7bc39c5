#pragma once
// The text rules of the quantity and price edits, apart from the widgets so
// that pasted text and preset captions can be checked on their own: reading a
// quantity from whatever the field holds, a preset caption ("10K", "1M",
// "1,000"), a plain price in the user's separators, and bond prices in the
// dash form ("99-16 1/4": whole, 1/D ticks, quarter of a tick) and the space
// form ("99 1/4": whole and a fraction of one unit).
#include "platform/FormatSettings.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace entryedit {

// The digits of the text, in order, read as a 32-bit integer; nullopt when
// they do not fit (signs, separators and letters are dropped, so the result
// is never negative). An empty text reads 0.
std::optional<std::int32_t> QuantityDigits(const QString &text);

// A preset caption as a number of units or lots: trimmed, upper case; with a
// "," the separators are dropped and no K or M counts; else a single K or M
// at the very end multiplies by a thousand or a million. nullopt when the
// caption is empty or no number under these rules. The product may exceed
// 32 bits; the caller checks.
std::optional<std::int64_t> QuantityCaption(const QString &caption);

// A decimal integer: optional sign, digits, nothing else; nullopt otherwise
// or outside 32 bits.
std::optional<std::int32_t> StrictInt(const QString &text);
// The same up to 18 digits (bond wholes, ticks and fractions).
std::optional<std::int64_t> StrictInt64(const QString &text);

// A plain price as the field shows it: digits, "-" and the decimal separator
// of fs are kept, everything else (grouping) dropped; nullopt when what is
// kept is no number.
std::optional<double> PlainPrice(const QString &text, const platform::FormatSettings &fs);

// Dash form of v with D ticks per unit: sign, whole, "-", ticks, a space and
// "1/4", "1/2" or "3/4" of a tick when v falls on one ("99-16 1/4", "100-8 ").
// D must be above 0.
QString BondFormatFloat(int denominator, double value);

// The value of a bond text under the style (1 the space form, else the dash
// form); 0 for a text that is not one. Plain decimals read as themselves.
double genBondValueByStr(const QString &text, int denominator, int style);

// A text the bond reader accepts: empty, a plain decimal, or the form of the
// style. A lone "-" or "/" is not.
bool isBondValueValid(const QString &text, int style);

} // namespace entryedit

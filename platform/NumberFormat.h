#pragma once
// Number text in the forms the views and stored files use (Delphi's class
// library forms): FloatToStr with 15
// significant digits, FloatToStrF, FormatFloat with its pattern language and
// the fixed/number forms of Format ("%.*f", "%.*n"). Separators come from the
// FormatSettings given (the process-wide ones by default), never from the
// process locale. Wire and file texts pass DefaultFormatSettings() so that
// they always use "." whatever the user's settings say.
//
// Rounding: a double is first taken at its shortest round-trip decimal text
// (what a user sees when it is printed), then rounded half away from zero at
// the requested digit, as the class library rounds its decimal digits. So
// 0.125 -> "0.13" and 1.005 -> "1.01" with two decimals.
#include "platform/FormatSettings.h"

#include <QString>
#include <QtGlobal>

namespace platform {

enum class FloatFormat { General, Exponent, Fixed, Number };

// Shortest text with at most 15 significant digits; scientific ("1E20",
// "1.5E-7") when the value needs more than 15 integer digits or is below
// 0.0001. NaN and infinities give "NAN", "INF" and "-INF".
QString FloatToStr(double value, const FormatSettings &fs = GlobalFormatSettings());

// precision: significant digits (2..18); digits: General/Exponent: minimum
// exponent digits (0..4); Fixed/Number: decimals (0..18). Fixed and Number
// fall back to Exponent when the value has more than precision integer digits.
QString FloatToStrF(double value, FloatFormat format, int precision, int digits,
                    const FormatSettings &fs = GlobalFormatSettings());

// The pattern language of FormatFloat: "0" digit or zero, "#" digit or
// nothing, the first "." the decimal point, any "," in the integer part turns
// on thousands grouping, "E+"/"E-"/"e+"/"e-" followed by "0"s scientific
// form; text in '...' or "..." is literal, as is any other character.
// Up to three sections separated by ";": positive; negative; zero. An empty
// negative or zero section uses the first one; the first section writes a
// minus sign for a negative value, the negative section does not. A value
// that rounds to zero under its section is written by the zero section.
// An empty pattern writes FloatToStr's text.
QString FormatFloat(const QString &pattern, double value, const FormatSettings &fs = GlobalFormatSettings());

// Format("%.*f", decimals, value): fixed point, no grouping.
QString FormatFixed(double value, int decimals, const FormatSettings &fs = GlobalFormatSettings());
// Format("%.*n", decimals, value): fixed point with thousands grouping.
QString FormatNumber(double value, int decimals, const FormatSettings &fs = GlobalFormatSettings());

QString IntToStr(qint64 value);

} // namespace platform

#pragma once
// Colour values as the sections store them (0x00BBGGRR, system colours
// with the high byte 0xFF, signed) and their "cl" names (the names
// themselves are platform::NamedColors), for colour sections whose value
// text is a colour name or number.
#include <QColor>
#include <QString>

namespace knobcolors {

using TColor = qint32;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clWindow = TColor(0xFF000005);
constexpr TColor clWindowText = TColor(0xFF000008);

// Name of a known colour, else "$" and eight hexadecimal digits.
QString ColorToString(TColor color);
// A colour name or number; false when the text is neither.
bool TryStringToColor(const QString &text, TColor &color);

// Screen colour of a stored value (system colours take fixed classic values
// so that painting never depends on the desktop theme).
QColor ToQColor(TColor color);
TColor FromQColor(const QColor &color);

} // namespace knobcolors

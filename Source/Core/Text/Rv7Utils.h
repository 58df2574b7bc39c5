#pragma once
// Small routines the whole program shares: text and byte conversions, the
// "," and "|" escaping of values inside wire lines and comma lists, caption
// text, the persisted text form of a font, the task-bar flash and the clock.
// (Helpers that need a widget are Source/Views/Rv7WindowHelpers.h.)
// Conversions never raise: a piece that does not convert is dropped or
// replaced by the default named at the routine.
#include "platform/Colors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QString>
#include <QtGlobal>

class QWidget;

// Text and bytes ------------------------------------------------------------

// The text's UTF-16 code units, little-endian, two bytes per character.
QByteArray GetBytes(const QString &text);
inline void GetBytes(const QString &text, QByteArray &bytes) { bytes = GetBytes(text); }
// The reverse; an odd final byte is ignored.
QString GetString(QByteArrayView bytes);

// Single-byte text of a code page (950, 936, 54936, ...) as Unicode.
QString DeCodeChinese(QByteArrayView text, int codePage);

// Every character (UTF-16 code unit) as "#" + its code in decimal: "AB" gives "#65#66".
QByteArray EnCodeUniCode(const QString &text);
// The reverse: the text is cut at every "#" (text before the first "#"
// counts as a piece); a piece that is an integer from 0 to 65535 becomes the
// character of that code, any other piece is dropped.
QString DeCodeUniCode(QByteArrayView text);

// Values travelling inside "|"-separated lines and comma lists: "," is
// written "&#44;" and "|" "&#124;".
QString TOLVHttpEncode(const QString &text);
QString TOLVHttpDecode(const QString &text);

// A caption shows "&" literally only when it is doubled: every single "&"
// is doubled, "&&" stays as it is, a "&" in the last position stays single.
QString CaptionEx(const QString &text);

// A trader-group name is written [name]: not empty, begins with "[" and the
// first "]" is the last character.
bool IsTraderGroup(const QString &text);

// Fonts -----------------------------------------------------------------------

// Font style bits of the persisted font texts.
enum TFontStyleBit : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
int FontStyleBits(const QFont &font);
void ApplyFontStyleBits(QFont &font, int bits);

// The comma text of "FontName=", "FontSize=" (points), "FontStyle=" (the
// style bits) and "FontColor=" (the colour as a signed decimal integer, so
// system colours are negative), in that order; entries holding blanks are
// quoted as comma text quotes them.
QString GetFontString(const QFont &font, platform::TColor color);
// Lucida Console, 10 points, no style; then "FontName" (when not empty),
// "FontSize" (10 when not an integer) and "FontStyle" (0 when not an
// integer) of the text. "FontColor" is not read.
QFont GetFontFromString(const QString &text);

// Windows ---------------------------------------------------------------------

// Draws the user's attention to the main window (the first top-level main
// window when none is given) for about three flashes; nothing else changes.
void FlashTaskBar(QWidget *mainWindow = nullptr);
// Ticks per second of the high-resolution clock the program times with.
void InitCpuFreqency();
qint64 CpuFrequency();

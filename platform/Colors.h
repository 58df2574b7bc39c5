#pragma once
// Colours as the system stores and exchanges them: a 32-bit Windows colour
// value, 0x00BBGGRR for an RGB colour, or 0xFF0000nn for system colour nn
// (button face, window text, ...). Settings files, the palette and every
// control keep this form; it becomes a QColor only at painting time, and
// system colours then come from the painting widget's palette.
#include <QColor>
#include <QPalette>
#include <QString>
#include <cstdint>
#include <vector>

namespace platform {

using TColor = std::uint32_t;

constexpr TColor RGB(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) { return int(c & 0xFF); }
constexpr int GetGValue(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return int((c >> 16) & 0xFF); }

constexpr TColor clSystemColor = 0xFF000000;
constexpr bool IsSystemColor(TColor c) { return (c & 0xFF000000) == clSystemColor; }
constexpr TColor SystemColor(int index) { return clSystemColor | TColor(index & 0xFF); }

// System colour indexes, as the Windows colour table numbers them.
enum SystemColorIndex : int {
    COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27, COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30,
};

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);

// The colour to paint with. System colours come from the given palette
// (normally the painting widget's); clNone is transparent, clDefault the
// palette's window colour.
QColor ToQColor(TColor color, const QPalette &palette);
// As above against the application's palette.
QColor ToQColor(TColor color);
// An opaque RGB colour value (alpha is dropped).
TColor FromQColor(const QColor &color);

// "$%0.8x", the form in which settings files store colours.
QString ColorToText(TColor color);

// The colour names settings may use ("clRed", "clBtnFace", ...).
struct NamedColor {
    const char *name;
    TColor value;
};
// Every named colour, in the order colour lists show them.
const std::vector<NamedColor> &NamedColors();
// Name of a known colour, else "$" and eight upper-case hexadecimal digits.
QString ColorToString(TColor color);
// A colour name (any case) or a Windows-style integer ("$00FF00", "255");
// false when the text is neither.
bool TryStringToColor(const QString &text, TColor &color);

} // namespace platform

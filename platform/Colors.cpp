/*
 * Translates 32-bit colour values to and from Qt colours and text. Painting goes through ToQColor,
 * which sorts out the two special values first, then looks system colours up in a palette, and
 * otherwise unpacks the red, green and blue bytes. The text side rests on one table of names:
 * ColorToString searches it by value and falls back to hexadecimal, while TryStringToColor
 * searches it by name and falls back to an integer.
 */
#include "platform/Colors.h"

#include "platform/IniFile.h"

#include <QGuiApplication>

namespace platform {

namespace {

// Windows system colour index -> the palette entry that plays its part.
QColor SystemToQColor(int index, const QPalette &p)
{
    using P = QPalette;
    // Only grey text and inactive caption text read the Disabled group. Several indexes share one
    // palette role, Highlight for instance, so a resulting QColor cannot be traced back to its
    // index.
    switch (index) {
    case COLOR_SCROLLBAR: return p.color(P::Active, P::Button);
    case COLOR_BACKGROUND: return p.color(P::Active, P::Window);
    case COLOR_ACTIVECAPTION: return p.color(P::Active, P::Highlight);
    case COLOR_INACTIVECAPTION: return p.color(P::Active, P::Mid);
    case COLOR_MENU: return p.color(P::Active, P::Window);
    case COLOR_WINDOW: return p.color(P::Active, P::Base);
    case COLOR_WINDOWFRAME: return p.color(P::Active, P::WindowText);
    case COLOR_MENUTEXT: return p.color(P::Active, P::WindowText);
    case COLOR_WINDOWTEXT: return p.color(P::Active, P::Text);
    case COLOR_CAPTIONTEXT: return p.color(P::Active, P::HighlightedText);
    case COLOR_ACTIVEBORDER: return p.color(P::Active, P::Window);
    case COLOR_INACTIVEBORDER: return p.color(P::Active, P::Window);
    case COLOR_APPWORKSPACE: return p.color(P::Active, P::Dark);
    case COLOR_HIGHLIGHT: return p.color(P::Active, P::Highlight);
    case COLOR_HIGHLIGHTTEXT: return p.color(P::Active, P::HighlightedText);
    case COLOR_BTNFACE: return p.color(P::Active, P::Button);
    case COLOR_BTNSHADOW: return p.color(P::Active, P::Dark);
    case COLOR_GRAYTEXT: return p.color(P::Disabled, P::Text);
    case COLOR_BTNTEXT: return p.color(P::Active, P::ButtonText);
    case COLOR_INACTIVECAPTIONTEXT: return p.color(P::Disabled, P::WindowText);
    case COLOR_BTNHIGHLIGHT: return p.color(P::Active, P::Light);
    case COLOR_3DDKSHADOW: return p.color(P::Active, P::Shadow);
    case COLOR_3DLIGHT: return p.color(P::Active, P::Midlight);
    case COLOR_INFOTEXT: return p.color(P::Active, P::ToolTipText);
    case COLOR_INFOBK: return p.color(P::Active, P::ToolTipBase);
    case COLOR_HOTLIGHT: return p.color(P::Active, P::Link);
    case COLOR_GRADIENTACTIVECAPTION: return p.color(P::Active, P::Highlight);
    case COLOR_GRADIENTINACTIVECAPTION: return p.color(P::Active, P::Mid);
    case COLOR_MENUHILIGHT: return p.color(P::Active, P::Highlight);
    case COLOR_MENUBAR: return p.color(P::Active, P::Window);
    default: return QColor(Qt::black); // as Windows answers an unknown index
    }
}

} // namespace

QColor ToQColor(TColor color, const QPalette &palette)
{
    // Both special values must be caught before the byte tests, because their top bytes are 0x1F
    // and 0x20 and IsSystemColor rejects them. Left to the last line, clNone would unpack as
    // opaque white and clDefault as black.
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return palette.color(QPalette::Active, QPalette::Window);
    // The low byte is the index: 0xFF00000F gives 15, COLOR_BTNFACE, and so the palette's Button
    // colour.
    if (IsSystemColor(color))
        return SystemToQColor(int(color & 0xFF), palette);
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QColor ToQColor(TColor color)
{
    return ToQColor(color, QGuiApplication::palette());
}

TColor FromQColor(const QColor &color)
{
    // Red lands in the low byte, so QColor(255, 128, 0) becomes 0x000080FF. Qt::transparent yields
    // 0, which is clBlack and not clNone.
    const QColor rgb = color.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}

QString ColorToText(TColor color)
{
    // The digits come out in lower case: clBtnFace becomes "$ff00000f".
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0'));
}

const std::vector<NamedColor> &NamedColors()
{
    // Blue sits in the highest of the three bytes, so 0x808000 is blue and green without red.
    constexpr TColor clOlive = 0x008080, clPurple = 0x800080, clTeal = 0x808000, clFuchsia = 0xFF00FF,
                     clAqua = 0xFFFF00;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. No value occurs twice; a second name for a value would never be returned by
    // ColorToString, which stops at the first match.
    static const std::vector<NamedColor> colors{
        {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
        {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
        {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
        {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
        {"clActiveBorder", SystemColor(COLOR_ACTIVEBORDER)}, {"clActiveCaption", SystemColor(COLOR_ACTIVECAPTION)},
        {"clAppWorkSpace", SystemColor(COLOR_APPWORKSPACE)}, {"clBackground", SystemColor(COLOR_BACKGROUND)},
        {"clBtnFace", clBtnFace}, {"clBtnHighlight", clBtnHighlight}, {"clBtnShadow", clBtnShadow},
        {"clBtnText", clBtnText}, {"clCaptionText", SystemColor(COLOR_CAPTIONTEXT)}, {"clDefault", clDefault},
        {"clGradientActiveCaption", SystemColor(COLOR_GRADIENTACTIVECAPTION)},
        {"clGradientInactiveCaption", SystemColor(COLOR_GRADIENTINACTIVECAPTION)}, {"clGrayText", clGrayText},
        {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText}, {"clHotLight", SystemColor(COLOR_HOTLIGHT)},
        {"clInactiveBorder", SystemColor(COLOR_INACTIVEBORDER)},
        {"clInactiveCaption", SystemColor(COLOR_INACTIVECAPTION)},
        {"clInactiveCaptionText", SystemColor(COLOR_INACTIVECAPTIONTEXT)}, {"clInfoBk", SystemColor(COLOR_INFOBK)},
        {"clInfoText", SystemColor(COLOR_INFOTEXT)}, {"clMenu", SystemColor(COLOR_MENU)},
        {"clMenuBar", SystemColor(COLOR_MENUBAR)}, {"clMenuHighlight", SystemColor(COLOR_MENUHILIGHT)},
        {"clMenuText", SystemColor(COLOR_MENUTEXT)}, {"clNone", clNone}, {"clScrollBar", SystemColor(COLOR_SCROLLBAR)},
        {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clWindow", clWindow},
        {"clWindowFrame", clWindowFrame}, {"clWindowText", clWindowText},
    };
    return colors;
}

QString ColorToString(TColor color)
{
    // The whole 32-bit value must match: 0x000000FF is clRed, but the same low bytes under another
    // top byte are not.
    for (const NamedColor &c : NamedColors())
        if (c.value == color)
            return QString::fromLatin1(c.name);
    return ColorToText(color).toUpper();
}

// Writes color only on success, so the caller's earlier value survives a failure.
bool TryStringToColor(const QString &text, TColor &color)
{
    const QString t = text.trimmed();
    for (const NamedColor &c : NamedColors())
        if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            color = c.value;
            return true;
        }
    int value = 0;
    if (!ParseDelphiInt(t, value))
        return false;
    // The parsed integer is signed and the cast keeps its bits: -16777201 becomes 0xFF00000F,
    // which is clBtnFace.
    color = TColor(value);
    return true;
}

} // namespace platform

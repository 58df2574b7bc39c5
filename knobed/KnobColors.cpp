#include "knobed/KnobColors.h"

#include "knobed/KnobText.h"

namespace knobcolors {

namespace {

constexpr TColor Sys(int index) { return TColor(0xFF000000u | quint32(index)); }

// Classic defaults of the system colours, by system colour index.
QRgb SystemRgb(int index)
{
    switch (index) {
    case 0: return qRgb(0xC8, 0xC8, 0xC8);    // scroll bar
    case 1: return qRgb(0, 0, 0);             // desktop
    case 2: return qRgb(0x99, 0xB4, 0xD1);    // active caption
    case 3: return qRgb(0xBF, 0xCD, 0xDB);    // inactive caption
    case 4: return qRgb(0xF0, 0xF0, 0xF0);    // menu
    case 5: return qRgb(0xFF, 0xFF, 0xFF);    // window
    case 6: return qRgb(0x64, 0x64, 0x64);    // window frame
    case 7: return qRgb(0, 0, 0);             // menu text
    case 8: return qRgb(0, 0, 0);             // window text
    case 9: return qRgb(0, 0, 0);             // caption text
    case 10: return qRgb(0xB4, 0xB4, 0xB4);   // active border
    case 11: return qRgb(0xF4, 0xF7, 0xFC);   // inactive border
    case 12: return qRgb(0xAB, 0xAB, 0xAB);   // application workspace
    case 13: return qRgb(0x33, 0x99, 0xFF);   // highlight
    case 14: return qRgb(0xFF, 0xFF, 0xFF);   // highlight text
    case 15: return qRgb(0xF0, 0xF0, 0xF0);   // button face
    case 16: return qRgb(0xA0, 0xA0, 0xA0);   // button shadow
    case 17: return qRgb(0x6D, 0x6D, 0x6D);   // grey text
    case 18: return qRgb(0, 0, 0);            // button text
    case 19: return qRgb(0x43, 0x4E, 0x54);   // inactive caption text
    case 20: return qRgb(0xFF, 0xFF, 0xFF);   // button highlight
    case 21: return qRgb(0x69, 0x69, 0x69);   // 3-D dark shadow
    case 22: return qRgb(0xE3, 0xE3, 0xE3);   // 3-D light
    case 23: return qRgb(0, 0, 0);            // info text
    case 24: return qRgb(0xFF, 0xFF, 0xE1);   // info background
    case 26: return qRgb(0x00, 0x66, 0xCC);   // hot light
    case 27: return qRgb(0xB9, 0xD1, 0xEA);   // gradient active caption
    case 28: return qRgb(0xD7, 0xE4, 0xF2);   // gradient inactive caption
    case 29: return qRgb(0x33, 0x99, 0xFF);   // menu highlight
    case 30: return qRgb(0xF0, 0xF0, 0xF0);   // menu bar
    default: return qRgb(0, 0, 0);
    }
}

} // namespace

const std::vector<NamedColor> &NamedColors()
{
    static const std::vector<NamedColor> colors{
        {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
        {"clActiveBorder", Sys(10)}, {"clActiveCaption", Sys(2)}, {"clAppWorkSpace", Sys(12)},
        {"clBackground", Sys(1)}, {"clBtnFace", Sys(15)}, {"clBtnHighlight", Sys(20)},
        {"clBtnShadow", Sys(16)}, {"clBtnText", Sys(18)}, {"clCaptionText", Sys(9)},
        {"clDefault", clDefault}, {"clGradientActiveCaption", Sys(27)},
        {"clGradientInactiveCaption", Sys(28)}, {"clGrayText", Sys(17)}, {"clHighlight", Sys(13)},
        {"clHighlightText", Sys(14)}, {"clHotLight", Sys(26)}, {"clInactiveBorder", Sys(11)},
        {"clInactiveCaption", Sys(3)}, {"clInactiveCaptionText", Sys(19)}, {"clInfoBk", Sys(24)},
        {"clInfoText", Sys(23)}, {"clMenu", Sys(4)}, {"clMenuBar", Sys(30)}, {"clMenuHighlight", Sys(29)},
        {"clMenuText", Sys(7)}, {"clNone", clNone}, {"clScrollBar", Sys(0)}, {"cl3DDkShadow", Sys(21)},
        {"cl3DLight", Sys(22)}, {"clWindow", Sys(5)}, {"clWindowFrame", Sys(6)}, {"clWindowText", Sys(8)},
    };
    return colors;
}

QString ColorToString(TColor color)
{
    for (const NamedColor &c : NamedColors())
        if (c.value == color)
            return QString::fromLatin1(c.name);
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

bool TryStringToColor(const QString &text, TColor &color)
{
    const QString t = text.trimmed();
    for (const NamedColor &c : NamedColors())
        if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            color = c.value;
            return true;
        }
    int value = 0;
    if (!knobtext::TryStrToInt(t, value))
        return false;
    color = value;
    return true;
}

QColor ToQColor(TColor color)
{
    const quint32 v = quint32(color);
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return QColor::fromRgb(SystemRgb(5));
    if ((v & 0xFF000000u) == 0xFF000000u || (v & 0xFF000000u) == 0x80000000u)
        return QColor::fromRgb(SystemRgb(int(v & 0xFF)));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

TColor FromQColor(const QColor &color)
{
    if (!color.isValid() || color.alpha() == 0)
        return clNone;
    return TColor(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

} // namespace knobcolors

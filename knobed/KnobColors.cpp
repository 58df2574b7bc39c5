#include "knobed/KnobColors.h"

#include "platform/Colors.h"

namespace knobcolors {

namespace {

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

QString ColorToString(TColor color) { return platform::ColorToString(platform::TColor(color)); }

bool TryStringToColor(const QString &text, TColor &color)
{
    platform::TColor value = 0;
    if (!platform::TryStringToColor(text, value))
        return false;
    color = TColor(value);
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

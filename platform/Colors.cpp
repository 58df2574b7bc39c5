#include "platform/Colors.h"

#include <QGuiApplication>

namespace platform {

namespace {

// Windows system colour index -> the palette entry that plays its part.
QColor SystemToQColor(int index, const QPalette &p)
{
    using P = QPalette;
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
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return palette.color(QPalette::Active, QPalette::Window);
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
    const QColor rgb = color.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}

QString ColorToText(TColor color)
{
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0'));
}

} // namespace platform

#include "jyxComponent/TColorButton.h"

#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

TColorButton::TColorButton(QWidget *owner) : QToolButton(owner)
{
    setMouseTracking(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TjyxColorManager::GetInstance()->Listen(TjyxColorManager::ColorUpdated(), this, &TColorButton::UpdateColor);
    UpdateColor(TjyxColorUpdate{TjyxColorManager::GetInstance(), nullptr});
}

TColorButton::~TColorButton()
{
    TjyxColorManager::GetInstance()->RemoveChannelizedCallback(ECID_COLOR_UPDATED, this);
}

void TColorButton::UpdateColor(const TjyxColorUpdate &change)
{
    const TjyxColorManager *palette = change.Palette;
    SetBGColor(palette->ButtonBackColor);
    SetMouseHoverColor(palette->HoverColor);
    SetFontColor(palette->ButtonFontColor);
    update();
}

void TColorButton::SetBGColor(TColor color)
{
    if (color == m_bgColor)
        return;
    m_bgColor = color;
    update();
}

void TColorButton::SetMouseHoverColor(TColor color)
{
    if (color == m_mouseHoverColor)
        return;
    m_mouseHoverColor = color;
    update();
}

void TColorButton::SetFontColor(TColor color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    jyx::SetRoleColor(this, QPalette::ButtonText, color);
    update();
}

void TColorButton::SetArrowCaption(int mode)
{
    if (mode == m_arrowCaption)
        return;
    m_arrowCaption = mode;
    update();
}

void TColorButton::SetTransparent(bool on)
{
    if (on == m_transparent)
        return;
    m_transparent = on;
    update();
}

bool TColorButton::IsHoverFrameShown() const
{
    return m_mouseInside && isEnabled() && !IsDownState();
}

void TColorButton::SetMouseInside(bool inside)
{
    if (inside == m_mouseInside)
        return;
    m_mouseInside = inside;
    update();
}

void TColorButton::enterEvent(QEnterEvent *event)
{
    SetMouseInside(rect().contains(event->position().toPoint()));
    QToolButton::enterEvent(event);
}

void TColorButton::leaveEvent(QEvent *event)
{
    SetMouseInside(false);
    QToolButton::leaveEvent(event);
}

void TColorButton::mouseMoveEvent(QMouseEvent *event)
{
    SetMouseInside(rect().contains(event->position().toPoint()));
    QToolButton::mouseMoveEvent(event);
}

void TColorButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect client = rect();
    p.fillRect(client, jyx::PaintColor(m_bgColor, this));

    QRect edge = client;
    if (IsDownState())
        edge.adjust(1, 1, -1, -1);
    // One pixel edge: sunken (shadow above and left) when down, raised
    // (highlight above and left) otherwise.
    const QColor shadow = jyx::PaintColor(platform::clBtnShadow, this);
    const QColor highlight = jyx::PaintColor(platform::clBtnHighlight, this);
    const QColor topLeft = IsDownState() ? shadow : highlight;
    const QColor bottomRight = IsDownState() ? highlight : shadow;
    if (!m_transparent)
        p.fillRect(edge.adjusted(1, 1, -1, -1), jyx::PaintColor(platform::clBtnFace, this));
    p.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), topLeft);
    p.fillRect(QRect(edge.left(), edge.top(), 1, edge.height()), topLeft);
    p.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), bottomRight);
    p.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), bottomRight);

    if (IsHoverFrameShown()) {
        p.setPen(QPen(jyx::PaintColor(m_mouseHoverColor, this), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(client).adjusted(1, 1, -1, -1));
    }

    const QColor fontColor = isEnabled() ? jyx::PaintColor(m_fontColor, this)
                                         : jyx::PaintColor(jyx::kDisabledColor, this);
    const int w = client.width(), top = client.top(), bottom = client.bottom() + 1;
    if (m_arrowCaption == 1 || m_arrowCaption == 2) {
        QPolygon triangle;
        if (m_arrowCaption == 1)
            triangle << QPoint(w / 2, top) << QPoint(client.left(), bottom - 2) << QPoint(client.right() + 1, bottom - 2);
        else
            triangle << QPoint(w / 2, bottom) << QPoint(client.left(), top + 2) << QPoint(client.right() + 1, top + 2);
        jyx::FillPolygon(p, triangle, fontColor);
        return;
    }
    p.setFont(font());
    QPixmap glyph;
    if (!icon().isNull())
        glyph = icon().pixmap(iconSize(), devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    jyx::PaintButtonContent(p, client, text(), glyph, fontColor);
}

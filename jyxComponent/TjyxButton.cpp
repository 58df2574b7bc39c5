#include "jyxComponent/TjyxButton.h"

#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TjyxButton::TjyxButton(QWidget *owner) : QPushButton(owner)
{
    setMouseTracking(true);
    TjyxColorManager::GetInstance()->Listen(TjyxColorManager::ColorUpdated(), this, &TjyxButton::UpdateColor);
    UpdateColor(TjyxColorUpdate{TjyxColorManager::GetInstance(), nullptr});
}

TjyxButton::~TjyxButton()
{
    TjyxColorManager::GetInstance()->RemoveChannelizedCallback(ECID_COLOR_UPDATED, this);
}

void TjyxButton::UpdateColor(const TjyxColorUpdate &change)
{
    const TjyxColorManager *palette = change.Palette;
    SetBorderColor(palette->BorderColor);
    SetMouseHoverColor(palette->HoverColor);
    SetColor(palette->ButtonBackColor);
    SetFontColor(palette->ButtonFontColor);
    update();
}

void TjyxButton::SetColor(TColor color)
{
    if (color == m_color)
        return;
    if (m_mouseHoverColor == m_color)
        m_mouseHoverColor = color;
    m_color = color;
    update();
}

void TjyxButton::SetBorderColor(TColor color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TjyxButton::SetMouseHoverColor(TColor color)
{
    if (color == m_mouseHoverColor)
        return;
    m_mouseHoverColor = color;
    update();
}

void TjyxButton::SetFontColor(TColor color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    jyx::SetRoleColor(this, QPalette::ButtonText, color);
    update();
}

void TjyxButton::SetArrowCaption(int mode)
{
    if (mode == m_arrowCaption)
        return;
    m_arrowCaption = mode;
    update();
}

void TjyxButton::SetMouseHoverColorOn(bool on)
{
    if (on == m_mouseHoverColorOn)
        return;
    m_mouseHoverColorOn = on;
    update();
}

void TjyxButton::SetDrawFocusRectOn(bool on)
{
    if (on == m_drawFocusRectOn)
        return;
    m_drawFocusRectOn = on;
    update();
}

void TjyxButton::SetCtl3D(bool on)
{
    if (on == m_ctl3D)
        return;
    m_ctl3D = on;
    update();
}

void TjyxButton::SetButtonStyle(bool isDefault)
{
    if (isDefault || m_focused) {
        m_focused = isDefault;
        update();
    }
}

bool TjyxButton::IsHoverFrameShown() const
{
    return m_mouseInside && m_mouseHoverColorOn && isEnabled();
}

void TjyxButton::SetMouseInside(bool inside)
{
    if (inside == m_mouseInside)
        return;
    m_mouseInside = inside;
    update();
}

void TjyxButton::enterEvent(QEnterEvent *event)
{
    SetMouseInside(rect().contains(event->position().toPoint()));
    QPushButton::enterEvent(event);
}

void TjyxButton::leaveEvent(QEvent *event)
{
    SetMouseInside(false);
    QPushButton::leaveEvent(event);
}

void TjyxButton::mouseMoveEvent(QMouseEvent *event)
{
    SetMouseInside(rect().contains(event->position().toPoint()));
    QPushButton::mouseMoveEvent(event);
}

void TjyxButton::focusInEvent(QFocusEvent *event)
{
    SetButtonStyle(true);
    QPushButton::focusInEvent(event);
}

void TjyxButton::focusOutEvent(QFocusEvent *event)
{
    SetButtonStyle(false);
    QPushButton::focusOutEvent(event);
}

void TjyxButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect client = rect();
    const QColor face = jyx::PaintColor(m_color, this);
    if (m_ctl3D) {
        // Border two pixels wide at left and top, one at right and bottom.
        p.fillRect(client, jyx::PaintColor(m_borderColor, this));
        p.fillRect(QRect(2, 2, client.width() - 3, client.height() - 3), face);
    } else {
        p.fillRect(client, face);
    }

    const QColor fontColor = isEnabled() ? jyx::PaintColor(m_fontColor, this)
                                         : jyx::PaintColor(jyx::kDisabledColor, this);
    if (m_arrowCaption == 1 || m_arrowCaption == 2) {
        const int d = std::min(client.width(), client.height());
        const int f = jyx::RoundHalfEven(d * 0.2);
        const int l = (client.width() - d) / 2 + f;
        const int t = (client.height() - d) / 2 + f;
        const int r = (client.width() - d) / 2 + d - f;
        const int b = (client.height() - d) / 2 + d - f;
        QPolygon triangle;
        if (m_arrowCaption == 1)
            triangle << QPoint((l + r) / 2, t) << QPoint(l, b) << QPoint(r, b);
        else
            triangle << QPoint((l + r) / 2, b) << QPoint(l, t) << QPoint(r, t);
        jyx::FillPolygon(p, triangle, fontColor);
    } else {
        if (hasFocus() && m_focused && m_drawFocusRectOn) {
            QPen pen(jyx::PaintColor(platform::clWindowFrame, this), 0, Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(client.adjusted(3, 3, -4, -4));
        }
        p.setFont(font());
        QPixmap glyph;
        if (!icon().isNull())
            glyph = icon().pixmap(iconSize(), devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        jyx::PaintButtonContent(p, client, text(), glyph, fontColor);
    }

    if (IsHoverFrameShown()) {
        p.setPen(QPen(jyx::PaintColor(m_mouseHoverColor, this), 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(client.adjusted(0, 0, -1, -1));
        p.drawRect(client.adjusted(1, 1, -2, -2));
    }
}

#include "jyxComponent/TColorRadioButton.h"

#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

TColorRadioButton::TColorRadioButton(QWidget *owner) : QRadioButton(owner)
{
    TjyxColorManager::GetInstance()->RegisterChannelizedCallback(ECID_COLOR_UPDATED, this,
                                                                 &TColorRadioButton::UpdateColor);
    UpdateColor(nullptr, this);
}

TColorRadioButton::~TColorRadioButton()
{
    TjyxColorManager::GetInstance()->RemoveChannelizedCallback(ECID_COLOR_UPDATED, this);
}

void TColorRadioButton::UpdateColor(void *, void *)
{
    const TjyxColorManager *palette = TjyxColorManager::GetInstance();
    SetBorderColor(palette->BorderColor);
    SetTickColor(palette->CheckTickColor);
    SetBoxBackColor(palette->CheckBackColor);
    SetFontColor(palette->LabelFontColor);
    update();
}

void TColorRadioButton::SetBorderColor(TColor color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TColorRadioButton::SetBoxBackColor(TColor color)
{
    if (color == m_boxBackColor)
        return;
    m_boxBackColor = color;
    update();
}

void TColorRadioButton::SetTickColor(TColor color)
{
    if (color == m_tickColor)
        return;
    m_tickColor = color;
    update();
}

void TColorRadioButton::SetDrawBorderOn(bool on)
{
    if (on == m_drawBorderOn)
        return;
    m_drawBorderOn = on;
    update();
}

void TColorRadioButton::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TColorRadioButton::SetFontColor(TColor color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    jyx::SetRoleColor(this, QPalette::WindowText, color);
    update();
}

void TColorRadioButton::SetWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    update();
}

QRect TColorRadioButton::CircleSquare() const
{
    const int side = std::max(0, std::min({width(), height(), 17}));
    return QRect(0, (height() - side) / 2, side, side);
}

QRect TColorRadioButton::CaptionRect() const
{
    // Three pixels right of the circle (the square inset by one).
    const int left = CircleSquare().right() + 3;
    return QRect(left, 0, std::max(0, width() - left), height());
}

bool TColorRadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void TColorRadioButton::changeEvent(QEvent *event)
{
    QRadioButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void TColorRadioButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect client = rect();
    const QColor border = jyx::PaintColor(m_borderColor, this);
    p.fillRect(client, jyx::PaintColor(m_color, this));
    if (m_drawBorderOn)
        jyx::FrameRect(p, client, border);

    const QRect square = CircleSquare();
    if (square.width() > 2) {
        // Ellipses cover the pixels of their bounding box, as the rules
        // state them, so the stroke box is one pixel smaller.
        const QRect circle = square.adjusted(1, 1, -2, -2);
        p.setPen(border);
        p.setBrush(jyx::PaintColor(isEnabled() ? m_boxBackColor : jyx::kDisabledColor, this));
        p.drawEllipse(circle);
        const QRect dot = circle.adjusted(4, 4, -4, -4);
        if (isChecked() && dot.width() >= 0 && dot.height() >= 0) {
            const QColor tick = jyx::PaintColor(m_tickColor, this);
            p.setPen(tick);
            p.setBrush(tick);
            p.drawEllipse(dot);
        }
    }

    const QRect caption = CaptionRect();
    const QColor fontColor = jyx::PaintColor(m_fontColor, this);
    if (hasFocus()) {
        p.setPen(QPen(fontColor, 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(caption.adjusted(0, 0, -1, -1));
    }
    p.setFont(font());
    p.setPen(fontColor);
    const QString shown = QString(text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip
                      | (m_wordWrap ? Qt::TextWordWrap : 0);
    const int textHeight = p.fontMetrics().boundingRect(caption, flags, shown).height();
    QRect area = caption;
    if (caption.height() > textHeight)
        area.setTop(caption.top() + (caption.height() - textHeight) / 2);
    p.drawText(area, flags, shown);
}

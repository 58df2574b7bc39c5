#include "jyxComponent/TColorRadioButton.h"

#include "jyxComponent/jyxPaint.h"

#include <QPainter>

#include <algorithm>

TColorRadioButton::TColorRadioButton(QWidget *owner) : TColorToggle(owner, platform::RGB(32, 180, 16)) {}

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

void TColorRadioButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintBackground(p);
    const QColor border = jyx::PaintColor(m_borderColor, this);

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
    const QString shown = QString(text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip
                      | (m_wordWrap ? Qt::TextWordWrap : 0);
    PaintCaption(p, caption, caption.adjusted(0, 0, -1, -1), p.fontMetrics().boundingRect(caption, flags, shown).height(),
                 flags, shown);
}

#include "jyxComponent/TColorCheckBox.h"

#include "jyxComponent/jyxPaint.h"

#include <QPainter>

#include <algorithm>

TColorCheckBox::TColorCheckBox(QWidget *owner) : TColorToggle(owner, platform::RGB(33, 161, 33)) {}

QRect TColorCheckBox::BoxRect() const
{
    const int w = std::min(17, width());
    const int side = std::max(0, std::min(w, height()));
    return QRect(0, (height() - side) / 2, side, side);
}

QRect TColorCheckBox::MarkRect() const
{
    const QRect box = BoxRect();
    const int d = std::min(11, box.width());
    return QRect(box.left() + (box.width() - d) / 2, box.top() + (box.height() - d) / 2, d, d);
}

QRect TColorCheckBox::CaptionRect() const
{
    const int left = std::min(17, width()) + 3;
    return QRect(left, 0, std::max(0, width() - left), height());
}

void TColorCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintBackground(p);
    const QColor border = jyx::PaintColor(m_borderColor, this);

    const QRect box = BoxRect();
    jyx::FrameRect(p, box, border);
    p.fillRect(box.adjusted(1, 1, -1, -1),
               jyx::PaintColor(isEnabled() ? m_boxBackColor : jyx::kDisabledColor, this));

    if (checkState() == Qt::Checked && box.width() > 0) {
        const QRect mark = MarkRect();
        const int d = mark.width();
        const QColor tick = jyx::PaintColor(m_tickColor, this);
        if (d > 10) {
            const QPoint o = mark.topLeft();
            jyx::FillPolygon(p, QPolygon() << o + QPoint(2, 4) << o + QPoint(2, 5) << o + QPoint(4, 6) << o + QPoint(4, 7),
                             tick);
            jyx::FillPolygon(p, QPolygon() << o + QPoint(8, 2) << o + QPoint(8, 3) << o + QPoint(4, 6) << o + QPoint(4, 7),
                             tick);
        } else {
            const int g = jyx::RoundHalfEven(d * 0.1);
            const int l = mark.left() + g, t = mark.top() + g;
            const int r = mark.left() + d - g, b = mark.top() + d - int(g * 1.5);
            p.setPen(QPen(tick, 2));
            const QPoint bottomMiddle((l + r) / 2, b);
            p.drawLine(QPoint(l, (t + b) / 2), bottomMiddle);
            p.drawLine(bottomMiddle, QPoint(r, t));
        }
    }

    const QRect caption = CaptionRect();
    PaintCaption(p, caption, caption.adjusted(0, 1, -2, -2), jyx::CaptionExtent(p.fontMetrics(), text()).height(),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip,
                 QString(text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

#include "jyxComponent/TColorCheckBox.h"

#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

TColorCheckBox::TColorCheckBox(QWidget *owner) : QCheckBox(owner)
{
    TjyxColorManager::GetInstance()->RegisterChannelizedCallback(ECID_COLOR_UPDATED, this,
                                                                 &TColorCheckBox::UpdateColor);
    UpdateColor(nullptr, this);
}

TColorCheckBox::~TColorCheckBox()
{
    TjyxColorManager::GetInstance()->RemoveChannelizedCallback(ECID_COLOR_UPDATED, this);
}

void TColorCheckBox::UpdateColor(void *, void *)
{
    const TjyxColorManager *palette = TjyxColorManager::GetInstance();
    SetBorderColor(palette->BorderColor);
    SetTickColor(palette->CheckTickColor);
    SetBoxBackColor(palette->CheckBackColor);
    SetFontColor(palette->LabelFontColor);
    update();
}

void TColorCheckBox::SetBorderColor(TColor color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TColorCheckBox::SetBoxBackColor(TColor color)
{
    if (color == m_boxBackColor)
        return;
    m_boxBackColor = color;
    update();
}

void TColorCheckBox::SetTickColor(TColor color)
{
    if (color == m_tickColor)
        return;
    m_tickColor = color;
    update();
}

void TColorCheckBox::SetDrawBorderOn(bool on)
{
    if (on == m_drawBorderOn)
        return;
    m_drawBorderOn = on;
    update();
}

void TColorCheckBox::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TColorCheckBox::SetFontColor(TColor color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    jyx::SetRoleColor(this, QPalette::WindowText, color);
    update();
}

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

bool TColorCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void TColorCheckBox::changeEvent(QEvent *event)
{
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void TColorCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect client = rect();
    const QColor border = jyx::PaintColor(m_borderColor, this);
    p.fillRect(client, jyx::PaintColor(m_color, this));
    if (m_drawBorderOn)
        jyx::FrameRect(p, client, border);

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
    const QColor fontColor = jyx::PaintColor(m_fontColor, this);
    if (hasFocus()) {
        p.setPen(QPen(fontColor, 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(caption.adjusted(0, 1, -2, -2));
    }
    p.setFont(font());
    p.setPen(fontColor);
    const int textHeight = jyx::CaptionExtent(p.fontMetrics(), text()).height();
    QRect area = caption;
    if (caption.height() > textHeight)
        area.setTop(caption.top() + (caption.height() - textHeight) / 2);
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip,
               QString(text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

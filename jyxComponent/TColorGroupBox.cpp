#include "jyxComponent/TColorGroupBox.h"

#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QPainter>

TColorGroupBox::TColorGroupBox(QWidget *owner) : QGroupBox(owner)
{
    TjyxColorManager::GetInstance()->Listen(TjyxColorManager::ColorUpdated(), this, &TColorGroupBox::UpdateColor);
    UpdateColor(TjyxColorUpdate{TjyxColorManager::GetInstance(), nullptr});
}

TColorGroupBox::~TColorGroupBox()
{
    TjyxColorManager::GetInstance()->RemoveChannelizedCallback(ECID_COLOR_UPDATED, this);
}

void TColorGroupBox::UpdateColor(const TjyxColorUpdate &change)
{
    const TjyxColorManager *palette = change.Palette;
    SetBorderColor(palette->BorderColor);
    SetFontColor(palette->LabelFontColor);
    update();
}

void TColorGroupBox::SetBorderColor(TColor color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TColorGroupBox::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TColorGroupBox::SetFontColor(TColor color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    jyx::SetRoleColor(this, QPalette::WindowText, color);
    update();
}

QRect TColorGroupBox::FrameRect() const
{
    const int h = QFontMetrics(font()).size(Qt::TextSingleLine, QStringLiteral("0")).height();
    const int top = h / 2 - 1;
    return QRect(0, top, width(), height() - top);
}

void TColorGroupBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics metrics = p.fontMetrics();
    const int h = metrics.size(Qt::TextSingleLine, QStringLiteral("0")).height();
    jyx::FrameRect(p, FrameRect(), jyx::PaintColor(m_borderColor, this));
    if (!title().isEmpty()) {
        const int captionWidth = metrics.horizontalAdvance(QString(title()).remove(QLatin1Char('&')));
        const QRect area(8, 0, captionWidth + 2, h);
        p.fillRect(area, jyx::PaintColor(m_color, this));
        p.setPen(jyx::PaintColor(m_fontColor, this));
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip, title());
    }
}

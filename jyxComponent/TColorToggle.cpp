#include "jyxComponent/TColorToggle.h"

#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

template <class Button>
TColorToggle<Button>::TColorToggle(QWidget *owner, TColor tickColor) : Button(owner), m_tickColor(tickColor)
{
    TjyxColorManager::GetInstance()->Listen(TjyxColorManager::ColorUpdated(), this, &TColorToggle::UpdateColor);
    UpdateColor(TjyxColorUpdate{TjyxColorManager::GetInstance(), nullptr});
}

template <class Button>
TColorToggle<Button>::~TColorToggle()
{
    TjyxColorManager::GetInstance()->RemoveChannelizedCallback(ECID_COLOR_UPDATED, this);
}

template <class Button>
void TColorToggle<Button>::UpdateColor(const TjyxColorUpdate &change)
{
    const TjyxColorManager *palette = change.Palette;
    SetBorderColor(palette->BorderColor);
    SetTickColor(palette->CheckTickColor);
    SetBoxBackColor(palette->CheckBackColor);
    SetFontColor(palette->LabelFontColor);
    this->update();
}

namespace {

// Stores a value; true when it differs (the control then repaints).
template <typename T>
bool Store(T &field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

template <class Button>
void TColorToggle<Button>::SetBorderColor(TColor color)
{
    if (Store(m_borderColor, color))
        this->update();
}

template <class Button>
void TColorToggle<Button>::SetBoxBackColor(TColor color)
{
    if (Store(m_boxBackColor, color))
        this->update();
}

template <class Button>
void TColorToggle<Button>::SetTickColor(TColor color)
{
    if (Store(m_tickColor, color))
        this->update();
}

template <class Button>
void TColorToggle<Button>::SetDrawBorderOn(bool on)
{
    if (Store(m_drawBorderOn, on))
        this->update();
}

template <class Button>
void TColorToggle<Button>::SetColor(TColor color)
{
    if (Store(m_color, color))
        this->update();
}

template <class Button>
void TColorToggle<Button>::SetFontColor(TColor color)
{
    if (!Store(m_fontColor, color))
        return;
    jyx::SetRoleColor(this, QPalette::WindowText, color);
    this->update();
}

template <class Button>
bool TColorToggle<Button>::hitButton(const QPoint &pos) const
{
    return this->rect().contains(pos);
}

template <class Button>
void TColorToggle<Button>::changeEvent(QEvent *event)
{
    Button::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        this->update();
}

template <class Button>
void TColorToggle<Button>::PaintBackground(QPainter &p) const
{
    const QRect client = this->rect();
    p.fillRect(client, jyx::PaintColor(m_color, this));
    if (m_drawBorderOn)
        jyx::FrameRect(p, client, jyx::PaintColor(m_borderColor, this));
}

template <class Button>
void TColorToggle<Button>::PaintCaption(QPainter &p, const QRect &caption, const QRect &focus, int textHeight,
                                        int flags, const QString &text) const
{
    const QColor fontColor = jyx::PaintColor(m_fontColor, this);
    if (this->hasFocus()) {
        p.setPen(QPen(fontColor, 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(focus);
    }
    // A control lower than its caption's lines draws them smaller, whole.
    const int lineHeight = std::max(1, QFontMetrics(this->font()).height());
    const int lines = std::max(1, (textHeight + lineHeight - 1) / lineHeight);
    const QFont font = jyx::FittingFont(this->font(), lines, caption.height());
    if (font != this->font())
        textHeight = QFontMetrics(font).height() * lines;
    p.setFont(font);
    p.setPen(fontColor);
    QRect area = caption;
    if (caption.height() > textHeight)
        area.setTop(caption.top() + (caption.height() - textHeight) / 2);
    p.drawText(area, flags, text);
}

template class TColorToggle<QCheckBox>;
template class TColorToggle<QRadioButton>;

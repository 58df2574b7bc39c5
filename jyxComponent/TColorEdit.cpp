#include "jyxComponent/TColorEdit.h"

#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QPainter>

TColorEdit::TColorEdit(QWidget *owner) : QLineEdit(owner)
{
    // No 3-D frame: the frame is ours, one pixel wide, and the text keeps
    // clear of it.
    setFrame(false);
    setTextMargins(2, 1, 2, 1);
    TjyxColorManager::GetInstance()->Listen(TjyxColorManager::ColorUpdated(), this, &TColorEdit::UpdateColor);
    UpdateColor(TjyxColorUpdate{TjyxColorManager::GetInstance(), nullptr});
}

TColorEdit::~TColorEdit()
{
    TjyxColorManager::GetInstance()->RemoveChannelizedCallback(ECID_COLOR_UPDATED, this);
}

void TColorEdit::UpdateColor(const TjyxColorUpdate &change)
{
    const TjyxColorManager *palette = change.Palette;
    SetBorderColor(palette->BorderColor);
    SetColor(palette->InputBackColor);
    SetFontColor(palette->DataColor);
    update();
}

void TColorEdit::SetBorderColor(TColor color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TColorEdit::SetColor(TColor color)
{
    m_color = color;
    jyx::SetRoleColor(this, QPalette::Base, color);
    jyx::SetRoleColor(this, QPalette::Window, color);
}

void TColorEdit::SetFontColor(TColor color)
{
    m_fontColor = color;
    jyx::SetRoleColor(this, QPalette::Text, color);
}

void TColorEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter p(this);
    jyx::FrameRect(p, rect(), jyx::PaintColor(m_borderColor, this));
}

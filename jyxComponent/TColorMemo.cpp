#include "jyxComponent/TColorMemo.h"

#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

TColorMemo::TColorMemo(QWidget *owner) : QPlainTextEdit(owner)
{
    UpdateFrame();
    TjyxColorManager::GetInstance()->Listen(TjyxColorManager::ColorUpdated(), this, &TColorMemo::UpdateColor);
    UpdateColor(TjyxColorUpdate{TjyxColorManager::GetInstance(), nullptr});
}

TColorMemo::~TColorMemo()
{
    TjyxColorManager::GetInstance()->RemoveChannelizedCallback(ECID_COLOR_UPDATED, this);
}

void TColorMemo::UpdateColor(const TjyxColorUpdate &change)
{
    const TjyxColorManager *palette = change.Palette;
    SetBorderColor(palette->BorderColor);
    SetColor(palette->InputBackColor);
    SetFontColor(palette->DataColor);
    // The scroll bars in the package's colours, as the combo boxes' buttons:
    // the platform's light bars stood out on a dark scheme.
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()}) {
        jyx::SetRoleColor(bar, QPalette::Button, palette->ButtonBackColor);
        jyx::SetRoleColor(bar, QPalette::Window, palette->InputBackColor);
        jyx::SetRoleColor(bar, QPalette::ButtonText, palette->ArrowColor);
        jyx::SetRoleColor(bar, QPalette::WindowText, palette->ArrowColor);
    }
    update();
}

void TColorMemo::SetBorderColor(TColor color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TColorMemo::SetDrawBorderOn(bool on)
{
    if (on == m_drawBorderOn)
        return;
    m_drawBorderOn = on;
    if (on)
        m_ctl3D = false;
    UpdateFrame();
    update();
}

void TColorMemo::SetCtl3D(bool on)
{
    if (on == m_ctl3D)
        return;
    m_ctl3D = on;
    UpdateFrame();
    update();
}

void TColorMemo::SetColor(TColor color)
{
    m_color = color;
    jyx::SetRoleColor(this, QPalette::Base, color);
}

void TColorMemo::SetFontColor(TColor color)
{
    m_fontColor = color;
    jyx::SetRoleColor(this, QPalette::Text, color);
}

void TColorMemo::UpdateFrame()
{
    // Our frame is one pixel wide; the 3-D frame is the style's own.
    if (m_ctl3D && !m_drawBorderOn) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    } else {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
}

bool TColorMemo::event(QEvent *e)
{
    // The frame belongs to the scroll area itself, not to its viewport.
    const bool handled = QPlainTextEdit::event(e);
    if (e->type() == QEvent::Paint && m_drawBorderOn) {
        QPainter p(this);
        jyx::FrameRect(p, rect(), jyx::PaintColor(m_borderColor, this));
    }
    return handled;
}

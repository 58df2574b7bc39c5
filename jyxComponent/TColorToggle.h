#pragma once
// What the colour check box and the colour radio button share: the palette
// fields they take, their colour setters, a click anywhere on the control
// toggling it, and the painting of background, frame, focus rectangle and
// caption round their own box or circle.
#include "platform/Colors.h"

#include <QCheckBox>
#include <QRadioButton>

struct TjyxColorUpdate;

class QPainter;

template <class Button>
class TColorToggle : public Button
{
public:
    using TColor = platform::TColor;

    ~TColorToggle() override;

    void UpdateColor(const TjyxColorUpdate &change);

    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    TColor BoxBackColor() const { return m_boxBackColor; }
    void SetBoxBackColor(TColor color);
    TColor TickColor() const { return m_tickColor; }
    void SetTickColor(TColor color);
    bool DrawBorderOn() const { return m_drawBorderOn; }
    void SetDrawBorderOn(bool on);
    // Background: the form's choice, never the palette's.
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

protected:
    // Built-in colours, then the palette's at once and on every broadcast.
    TColorToggle(QWidget *owner, TColor tickColor);

    void changeEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

    // Fills the client area with Color and, when asked, frames it.
    void PaintBackground(QPainter &painter) const;
    // The focus rectangle (while focused) and the caption, moved down to the
    // middle of the caption rectangle when it is taller than the text.
    void PaintCaption(QPainter &painter, const QRect &caption, const QRect &focus, int textHeight, int flags,
                      const QString &text) const;

    TColor m_borderColor = platform::RGB(182, 206, 251);
    TColor m_boxBackColor = platform::clWhite;
    TColor m_tickColor;
    bool m_drawBorderOn = false;
    TColor m_color = platform::clBtnFace;
    TColor m_fontColor = platform::clWindowText;
};

extern template class TColorToggle<QCheckBox>;
extern template class TColorToggle<QRadioButton>;

#pragma once
// The push button of every window: paints its whole face in palette colours,
// with a one-colour border, a hover frame, an optional arrow in place of the
// caption and an optional focus rectangle. Code recolours it with SetColor
// (buy and sell buttons and the like); a palette broadcast overrides that.
#include "platform/Colors.h"

#include <QPushButton>

struct TjyxColorUpdate;

class TjyxButton : public QPushButton
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TjyxButton(QWidget *owner = nullptr);
    ~TjyxButton() override;

    // Palette listener: takes border, hover, face and caption colours.
    void UpdateColor(const TjyxColorUpdate &change);

    // The face. The hover colour follows when it was the same as the face.
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    TColor MouseHoverColor() const { return m_mouseHoverColor; }
    void SetMouseHoverColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);
    // 0 caption and glyph, 1 up-pointing triangle, 2 down-pointing triangle.
    int ArrowCaption() const { return m_arrowCaption; }
    void SetArrowCaption(int mode);
    bool MouseHoverColorOn() const { return m_mouseHoverColorOn; }
    void SetMouseHoverColorOn(bool on);
    bool DrawFocusRectOn() const { return m_drawFocusRectOn; }
    void SetDrawFocusRectOn(bool on);
    // With the 3-D look a border of BorderColor frames the face.
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool on);
    // The button is the focused / default one; the focus rectangle needs it.
    void SetButtonStyle(bool isDefault);
    bool IsFocusedStyle() const { return m_focused; }
    bool IsHoverFrameShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void SetMouseInside(bool inside);

    TColor m_color = platform::clBtnFace;
    bool m_focused = false;
    int m_arrowCaption = 0;
    TColor m_mouseHoverColor = platform::RGB(252, 206, 113);
    bool m_mouseHoverColorOn = true;
    bool m_drawFocusRectOn = true;
    TColor m_borderColor = platform::RGB(172, 172, 172);
    TColor m_fontColor = platform::clBtnText;
    bool m_ctl3D = true;
    bool m_mouseInside = false;
};

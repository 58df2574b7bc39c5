#pragma once
// Speed button painted in palette colours: a coloured face with a thin 3-D
// edge, a hover frame, and caption and glyph laid out as on TjyxButton, or an
// arrow in place of the caption. Down and checked both show the sunken edge.
#include "platform/Colors.h"

#include <QToolButton>

struct TjyxColorUpdate;

class TColorButton : public QToolButton
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TColorButton(QWidget *owner = nullptr);
    ~TColorButton() override;

    void UpdateColor(const TjyxColorUpdate &change);

    TColor BGColor() const { return m_bgColor; }
    void SetBGColor(TColor color);
    TColor MouseHoverColor() const { return m_mouseHoverColor; }
    void SetMouseHoverColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);
    int ArrowCaption() const { return m_arrowCaption; }
    void SetArrowCaption(int mode);
    // A transparent button leaves the middle of its edge unfilled, so the
    // background colour shows.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    bool IsHoverFrameShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void SetMouseInside(bool inside);
    bool IsDownState() const { return isDown() || isChecked(); }

    TColor m_bgColor = platform::clBtnFace;
    TColor m_mouseHoverColor = 0x00279FE0;
    TColor m_fontColor = platform::clBtnText;
    int m_arrowCaption = 0;
    bool m_transparent = true;
    bool m_mouseInside = false;
};

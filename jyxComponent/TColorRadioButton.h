#pragma once
// Radio button painted in palette colours: background, optional frame,
// circle, dot, focus rectangle and caption.
#include "platform/Colors.h"

#include <QRadioButton>

class TColorRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TColorRadioButton(QWidget *owner = nullptr);
    ~TColorRadioButton() override;

    void UpdateColor(void *data, void *custom);

    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    TColor BoxBackColor() const { return m_boxBackColor; }
    void SetBoxBackColor(TColor color);
    TColor TickColor() const { return m_tickColor; }
    void SetTickColor(TColor color);
    bool DrawBorderOn() const { return m_drawBorderOn; }
    void SetDrawBorderOn(bool on);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);

    // The square the circle is drawn in (at most 17 pixels) and the caption.
    QRect CircleSquare() const;
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    TColor m_borderColor = platform::RGB(182, 206, 251);
    TColor m_boxBackColor = platform::clWhite;
    TColor m_tickColor = platform::RGB(32, 180, 16);
    bool m_drawBorderOn = false;
    TColor m_color = platform::clBtnFace;
    TColor m_fontColor = platform::clWindowText;
    bool m_wordWrap = false;
};

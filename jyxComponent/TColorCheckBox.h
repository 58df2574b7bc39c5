#pragma once
// Check box painted in palette colours: background, optional frame, box,
// tick, focus rectangle and caption. The box is at most 17 pixels wide; the
// tick is a drawn mark for boxes of 11 pixels or more, two strokes below.
#include "platform/Colors.h"

#include <QCheckBox>

class TColorCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TColorCheckBox(QWidget *owner = nullptr);
    ~TColorCheckBox() override;

    void UpdateColor(void *data, void *custom);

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

    // Where box, mark and caption go at the current size.
    QRect BoxRect() const;
    QRect MarkRect() const;
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    TColor m_borderColor = platform::RGB(182, 206, 251);
    TColor m_boxBackColor = platform::clWhite;
    TColor m_tickColor = platform::RGB(33, 161, 33);
    bool m_drawBorderOn = false;
    TColor m_color = platform::clBtnFace;
    TColor m_fontColor = platform::clWindowText;
};

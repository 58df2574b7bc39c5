#pragma once
// Group box with a one pixel frame in the border colour and its caption in
// the label colour, on the form's background.
#include "platform/Colors.h"

#include <QGroupBox>

struct TjyxColorUpdate;

class TColorGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TColorGroupBox(QWidget *owner = nullptr);
    ~TColorGroupBox() override;

    void UpdateColor(const TjyxColorUpdate &change);

    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

    // The frame: from half the height of the font's "0" less one down to
    // the bottom edge.
    QRect FrameRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_borderColor = platform::RGB(182, 206, 251);
    TColor m_color = platform::clBtnFace;
    TColor m_fontColor = platform::clWindowText;
};

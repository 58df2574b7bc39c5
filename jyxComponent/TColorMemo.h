#pragma once
// Multi-line edit in palette colours; while draw-border is on it has a one
// pixel frame in the border colour instead of the 3-D frame.
#include "platform/Colors.h"

#include <QPlainTextEdit>

struct TjyxColorUpdate;

class TColorMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TColorMemo(QWidget *owner = nullptr);
    ~TColorMemo() override;

    void UpdateColor(const TjyxColorUpdate &change);

    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    bool DrawBorderOn() const { return m_drawBorderOn; }
    // Switching it on also drops the 3-D frame.
    void SetDrawBorderOn(bool on);
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool on);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

protected:
    bool event(QEvent *event) override;

private:
    void UpdateFrame();

    TColor m_borderColor = platform::RGB(182, 206, 251);
    bool m_drawBorderOn = true;
    bool m_ctl3D = false;
    TColor m_color = platform::clWindow;
    TColor m_fontColor = platform::clWindowText;
};

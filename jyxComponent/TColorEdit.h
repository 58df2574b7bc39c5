#pragma once
// Single-line edit in palette colours: background and text from the palette,
// a one pixel frame in the border colour instead of the 3-D frame.
#include "platform/Colors.h"

#include <QLineEdit>

struct TjyxColorUpdate;

class TColorEdit : public QLineEdit
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TColorEdit(QWidget *owner = nullptr);
    ~TColorEdit() override;

    void UpdateColor(const TjyxColorUpdate &change);

    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    // Background.
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_borderColor = platform::RGB(182, 206, 251);
    TColor m_color = platform::clWindow;
    TColor m_fontColor = platform::clWindowText;
};

#pragma once
// Combo box whose whole face (frame, text, drop-down button, arrow) is painted
// in palette colours; the drop-down list stays the platform's own.
#include "platform/Colors.h"

#include <QComboBox>

struct TjyxColorUpdate;

class TColorCombobox : public QComboBox
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    // The drop-down button's own colours, for a box whose face is set apart
    // from the palette.
    static constexpr TColor StandardButtonColor = platform::RGB(182, 206, 251);
    static constexpr TColor StandardArrowColor = platform::RGB(77, 97, 133);

    explicit TColorCombobox(QWidget *owner = nullptr);
    ~TColorCombobox() override;

    void UpdateColor(const TjyxColorUpdate &change);

    TColor BorderColor() const { return m_borderColor; }
    // Also drops the 3-D look, as the frame is then ours.
    void SetBorderColor(TColor color);
    TColor ArrowColor() const { return m_arrowColor; }
    void SetArrowColor(TColor color);
    TColor ButtonColor() const { return m_buttonColor; }
    void SetButtonColor(TColor color);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);
    bool Ctl3D() const { return m_ctl3D; }

    // The drop-down button: from the right edge less the scroll bar width
    // and 2 pixels to one pixel short of the right edge, clear of the frame
    // at top and bottom.
    QRect ButtonRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void PlaceEditor();

    TColor m_borderColor = platform::RGB(182, 206, 251);
    TColor m_arrowColor = StandardArrowColor;
    TColor m_buttonColor = StandardButtonColor;
    TColor m_color = platform::clWindow;
    TColor m_fontColor = platform::clWindowText;
    bool m_ctl3D = true;
};

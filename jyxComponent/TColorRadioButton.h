#pragma once
// Radio button painted in palette colours: background, optional frame,
// circle, dot, focus rectangle and caption.
#include "jyxComponent/TColorToggle.h"

#include <QRadioButton>

class TColorRadioButton : public TColorToggle<QRadioButton>
{
    Q_OBJECT
public:
    explicit TColorRadioButton(QWidget *owner = nullptr);

    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);

    // The square the circle is drawn in (at most 17 pixels) and the caption.
    QRect CircleSquare() const;
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_wordWrap = false;
};

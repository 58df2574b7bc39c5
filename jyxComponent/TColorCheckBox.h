#pragma once
// Check box painted in palette colours: background, optional frame, box,
// tick, focus rectangle and caption. The box is at most 17 pixels wide; the
// tick is a drawn mark for boxes of 11 pixels or more, two strokes below.
#include "jyxComponent/TColorToggle.h"

#include <QCheckBox>

class TColorCheckBox : public TColorToggle<QCheckBox>
{
    Q_OBJECT
public:
    explicit TColorCheckBox(QWidget *owner = nullptr);

    // Where box, mark and caption go at the current size.
    QRect BoxRect() const;
    QRect MarkRect() const;
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

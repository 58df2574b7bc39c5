#pragma once
// A colour picker of the chart settings page: a button showing its colour
// that lets the user choose another.
#include "platform/Colors.h"

#include <QToolButton>

class TColorBtn : public QToolButton
{
    Q_OBJECT
public:
    explicit TColorBtn(QWidget *owner = nullptr, platform::TColor color = platform::clBlack);

    platform::TColor Color() const { return m_color; }
    void SetColor(platform::TColor color);

signals:
    void ColorChanged(platform::TColor color);

private:
    void choose();
    void showColor();

    platform::TColor m_color;
};

/*
 * Keeps the button's icon in step with its colour: a click opens the colour request, and an
 * accepted choice goes through SetColor, which stores, repaints and then signals.
 */
#include "tolvPlotvane/TColorBtn.h"

#include "platform/ColorSeam.h"

#include <QPainter>
#include <QPixmap>

TColorBtn::TColorBtn(QWidget *owner, platform::TColor color) : QToolButton(owner), m_color(color)
{
    setIconSize(QSize(28, 12));
    showColor();
    connect(this, &QToolButton::clicked, this, &TColorBtn::choose);
}

void TColorBtn::SetColor(platform::TColor color)
{
    // Setting the same colour emits nothing, so a listener that writes the colour back cannot
    // loop.
    if (color == m_color)
        return;
    m_color = color;
    showColor();
    emit ColorChanged(color);
}

void TColorBtn::choose()
{
    platform::ColorRequest request;
    request.color = m_color;
    request.parent = this;
    if (platform::ShowColorRequest(request))
        SetColor(request.color);
}

void TColorBtn::showColor()
{
    QPixmap swatch(iconSize());
    swatch.fill(platform::ToQColor(m_color, palette()));
    QPainter p(&swatch);
    p.setPen(Qt::gray);
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
}

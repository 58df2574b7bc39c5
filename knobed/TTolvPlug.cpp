#include "knobed/TTolvPlug.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSide = 16;
// Painted into the corner pixel too: image drawing treats the bottom-right
// pixel's colour as transparent.
const QColor kBackground(255, 0, 255);

QImage Picture(const std::function<void(QPainter &)> &paint)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    paint(p);
    p.end();
    image.setPixelColor(kSide - 1, kSide - 1, kBackground);
    return image;
}

} // namespace

TTolvPlug &TTolvPlug::GetInstanse()
{
    static TTolvPlug instance;
    return instance;
}

TTolvPlug::TTolvPlug()
{
    // "Cancel": a red cross.
    m_images[0] = Picture([](QPainter &p) {
        p.setPen(QPen(QColor(200, 30, 30), 3));
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
    });
    // "Active": a green disc.
    m_images[1] = Picture([](QPainter &p) {
        p.setPen(QColor(20, 110, 20));
        p.setBrush(QColor(40, 180, 40));
        p.drawEllipse(2, 2, 11, 11);
    });
    // "Inactive": a grey disc.
    m_images[2] = Picture([](QPainter &p) {
        p.setPen(QColor(90, 90, 90));
        p.setBrush(QColor(170, 170, 170));
        p.drawEllipse(2, 2, 11, 11);
    });
    // "Adjust": two opposed blue arrows.
    m_images[3] = Picture([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 80, 200));
        const QPolygon up({QPoint(7, 1), QPoint(12, 6), QPoint(2, 6)});
        const QPolygon down({QPoint(7, 14), QPoint(12, 9), QPoint(2, 9)});
        p.drawPolygon(up);
        p.drawPolygon(down);
    });
}

const QImage *TTolvPlug::GetImage(TTolvPlugImageType type) const
{
    switch (type) {
    case oiCancel: return &m_images[0];
    case oiActive: return &m_images[1];
    case oiInactive: return &m_images[2];
    case oiChange: return &m_images[3];
    default: return nullptr;
    }
}

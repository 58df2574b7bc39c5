#include "jyxComponent/jyxPaint.h"

#include <QFontInfo>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace jyx {

int RoundHalfEven(double value)
{
    // Written out rather than left to the floating-point rounding mode,
    // which any library loaded into the process could have changed.
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5)
        return int(floor) + 1;
    if (diff < 0.5)
        return int(floor);
    return (std::fmod(floor, 2.0) == 0.0) ? int(floor) : int(floor) + 1;
}

QColor PaintColor(TColor color, const QWidget *widget)
{
    return platform::ToQColor(color, widget->palette());
}

void SetRoleColor(QWidget *widget, QPalette::ColorRole role, TColor color)
{
    const QColor c = platform::ToQColor(color, QApplication::palette(widget));
    QPalette pal = widget->palette();
    if (pal.color(QPalette::Active, role) == c && pal.color(QPalette::Inactive, role) == c)
        return;
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
    widget->setPalette(pal);
}

void FrameRect(QPainter &painter, const QRect &rect, const QColor &color)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
}

void FillPolygon(QPainter &painter, const QPolygon &polygon, const QColor &color)
{
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(polygon);
    painter.drawPoints(polygon);
}

QStringList CaptionLines(const QString &caption)
{
    return caption.split(QStringLiteral("\r\n"));
}

QSize CaptionExtent(const QFontMetrics &metrics, const QString &caption)
{
    const QStringList lines = CaptionLines(caption);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
    return QSize(width, metrics.height() * int(lines.size()));
}

QFont FittingFont(const QFont &font, int lines, int height)
{
    const int count = std::max(1, lines);
    if (QFontMetrics(font).height() * count <= height)
        return font;
    constexpr int kSmallest = 6;
    QFont smaller = font;
    for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= kSmallest; --pixels) {
        smaller.setPixelSize(pixels);
        if (QFontMetrics(smaller).height() * count <= height)
            return smaller;
    }
    smaller.setPixelSize(kSmallest);
    return smaller;
}

namespace {

void DrawLines(QPainter &painter, const QRect &area, const QStringList &lines, int align)
{
    const int lineHeight = painter.fontMetrics().height();
    for (int i = 0; i < lines.size(); ++i) {
        const QRect lineRect(area.left(), area.top() + i * lineHeight, area.width(), lineHeight);
        painter.drawText(lineRect, align | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip, lines[i]);
    }
}

} // namespace

void PaintButtonContent(QPainter &painter, const QRect &client, const QString &caption, const QPixmap &glyph,
                        const QColor &textColor)
{
    painter.setPen(textColor);
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics = painter.fontMetrics();
    const QStringList lines = CaptionLines(caption);
    const int lineCount = int(lines.size());
    const int textHeight = metrics.height() * lineCount;
    if (!glyph.isNull()) {
        const QSize glyphSize = glyph.deviceIndependentSize().toSize();
        const int captionWidth = caption.isEmpty() ? 0 : CaptionExtent(metrics, caption).width();
        const int block = caption.isEmpty() ? std::min(client.width(), glyphSize.width())
                                            : std::min(client.width(), glyphSize.width() + captionWidth + 5);
        const int left = client.left() + (client.width() - block) / 2;
        const int glyphWidth = std::min(client.right() + 1 - left, glyphSize.width());
        const int glyphHeight = std::min(client.height(), glyphSize.height());
        const QRect glyphRect(left, client.top() + (client.height() - glyphHeight) / 2, glyphWidth, glyphHeight);
        painter.drawPixmap(glyphRect, glyph);
        if (!caption.isEmpty()) {
            const int textLeft = glyphRect.right() + 1 + 5;
            const int textRight = std::min(client.right() + 1, glyphRect.right() + 1 + captionWidth + 5);
            const QRect area(textLeft, client.top() + (client.height() - textHeight) / 2,
                             std::max(0, textRight - textLeft), textHeight);
            DrawLines(painter, area, lines, Qt::AlignLeft);
        }
        return;
    }
    const QRect area(client.left(), client.top() + (client.height() - textHeight) / 2, client.width(), textHeight);
    DrawLines(painter, area, lines, Qt::AlignHCenter);
}

} // namespace jyx

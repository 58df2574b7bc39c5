#include "tolvPlotvane/TChartCanvas.h"

#include "platform/FontSubstitutes.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

int ChartRound(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double limit = 1e8;
    return int(std::nearbyint(std::clamp(value, -limit, limit)));
}

namespace {
// Dotted lines: three pixels on, three off.
constexpr int DotOn = 3;
constexpr int DotPeriod = 6;

QColor qcolor(platform::TColor c)
{
    return platform::ToQColor(c);
}
} // namespace

TChartCanvas::TChartCanvas(QImage *image) : m_image(image) {}

QFont TChartCanvas::MakeFont(const QString &family, int pointSize)
{
    if (QGuiApplication::instance())
        platform::InstallFontSubstitutes();
    QFont f(family);
    f.setPixelSize(std::max(1, int(std::lround(pointSize * 96.0 / 72.0))));
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void TChartCanvas::plot(int x, int y, platform::TColor color)
{
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        return;
    m_image->setPixel(x, y, qcolor(color).rgb());
}

void TChartCanvas::hline(int x1, int x2, int y, platform::TColor color)
{
    for (int x = x1; x < x2; ++x)
        plot(x, y, color);
}

void TChartCanvas::MoveTo(int x, int y)
{
    m_penX = x;
    m_penY = y;
    m_dotPhase = 0;
}

void TChartCanvas::LineTo(int x, int y)
{
    // Bresenham from the pen position, leaving out the end pixel.
    int x0 = m_penX, y0 = m_penY;
    m_penX = x;
    m_penY = y;
    if (Pen.Style == psClear)
        return;
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    while (x0 != x || y0 != y) {
        if (Pen.Style == psSolid || m_dotPhase < DotOn)
            plot(x0, y0, Pen.Color);
        m_dotPhase = (m_dotPhase + 1) % DotPeriod;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void TChartCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1)
        return;
    if (Brush.Style == bsSolid)
        for (int y = top + 1; y < bottom - 1; ++y)
            hline(left + 1, right - 1, y, Brush.Color);
    if (Pen.Style == psClear)
        return;
    hline(left, right, top, Pen.Color);
    hline(left, right, bottom - 1, Pen.Color);
    for (int y = top; y < bottom; ++y) {
        plot(left, y, Pen.Color);
        plot(right - 1, y, Pen.Color);
    }
}

void TChartCanvas::FillRect(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    for (int y = top; y < bottom; ++y)
        hline(left, right, y, Brush.Color);
}

void TChartCanvas::FrameRect(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1)
        return;
    hline(left, right, top, Brush.Color);
    hline(left, right, bottom - 1, Brush.Color);
    for (int y = top; y < bottom; ++y) {
        plot(left, y, Brush.Color);
        plot(right - 1, y, Brush.Color);
    }
}

void TChartCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1)
        return;
    QPainter p(m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Pen.Style == psClear ? QPen(Qt::NoPen) : QPen(qcolor(Pen.Color), 0));
    p.setBrush(Brush.Style == bsSolid ? QBrush(qcolor(Brush.Color)) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TChartCanvas::TextOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    const QFontMetrics fm(Font);
    if (Brush.Style == bsSolid)
        FillRect(x, y, x + fm.horizontalAdvance(text), y + fm.height());
    QPainter p(m_image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(Font);
    p.setPen(qcolor(FontColor));
    p.drawText(x, y + fm.ascent(), text);
    m_penX = x + fm.horizontalAdvance(text);
    m_penY = y;
}

int TChartCanvas::TextWidth(const QString &text) const
{
    return QFontMetrics(Font).horizontalAdvance(text);
}

int TChartCanvas::TextHeight(const QString &) const
{
    return QFontMetrics(Font).height();
}

platform::TColor TChartCanvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        return platform::clNone;
    return platform::FromQColor(QColor(m_image->pixel(x, y)));
}

void TChartCanvas::SetPixel(int x, int y, platform::TColor color)
{
    plot(x, y, color);
}

/*
 * Draws lines, boxes, ellipses and text into a borrowed QImage with fixed pixel coverage. Lines
 * and boxes take a Raster snapshot at the start of the call and go through plot, hline and vline,
 * which clip to the image; ellipses and text use a QPainter opened for that call. Pen position and
 * dot phase carry over between calls, so LineTo starts where MoveTo, LineTo or TextOut left the
 * pen.
 */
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
    // Clamping comes before the cast because converting a double outside int's range is undefined.
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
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

// Plain colours convert without the palette lookup system colours need:
// the drawing loops convert once per call, never per pixel.
QRgb rgbOf(platform::TColor c)
{
    // A non-zero top byte sends the value through the palette lookup. Otherwise the low byte is
    // red: 0x00800000 gives red 0, green 0, blue 128.
    if (c & 0xFF000000u)
        return qcolor(c).rgb();
    return qRgb(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c));
}

// Puts the corners in order (left <= right, top <= bottom); false when no
// pixel lies between them.
bool orderCorners(int &left, int &top, int &right, int &bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // The swapped corners are written back even when this is false, which FillRect relies on.
    // Corners 3 and 4 span one pixel; 5 and 5 span none.
    return right - left >= 1 && bottom - top >= 1;
}
} // namespace

TChartCanvas::TChartCanvas(QImage *image) : m_image(image) {}

QFont TChartCanvas::MakeFont(const QString &family, int pointSize)
{
    if (QGuiApplication::instance())
        platform::InstallFontSubstitutes();
    QFont f(family);
    // At 96 dots per inch 12 points become 16 pixels and 8 points become 11 (10.67 rounded). The
    // lower bound of 1 is there because Qt rejects a pixel size of zero or less.
    f.setPixelSize(std::max(1, int(std::lround(pointSize * 96.0 / 72.0))));
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Holds borrowed pointers for the length of one drawing call. Bits is null when Direct is false,
// so it must not be read without testing Direct first.
struct TChartCanvas::Raster {
    QImage *Image;
    uchar *Bits;
    qsizetype BytesPerLine;
    int Width;
    int Height;
    bool Direct;
};

TChartCanvas::Raster TChartCanvas::raster()
{
    const QImage::Format f = m_image->format();
    const bool direct =
        f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
    // bits() detaches a shared image once, here, rather than per pixel.
    return {m_image, direct ? m_image->bits() : nullptr, m_image->bytesPerLine(), m_image->width(),
            m_image->height(), direct};
}

void TChartCanvas::plot(Raster &r, int x, int y, QRgb rgb)
{
    if (x < 0 || y < 0 || x >= r.Width || y >= r.Height)
        return;
    if (r.Direct)
        reinterpret_cast<QRgb *>(r.Bits + y * r.BytesPerLine)[x] = rgb;
    else
        r.Image->setPixel(x, y, rgb);
}

void TChartCanvas::hline(Raster &r, int x1, int x2, int y, QRgb rgb)
{
    if (y < 0 || y >= r.Height)
        return;
    // Clips the half-open span x1 to x2 before computing addresses, since std::fill does no bounds
    // check of its own.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, r.Width);
    if (x1 >= x2)
        return;
    if (r.Direct) {
        QRgb *row = reinterpret_cast<QRgb *>(r.Bits + y * r.BytesPerLine);
        std::fill(row + x1, row + x2, rgb);
    } else {
        for (int x = x1; x < x2; ++x)
            r.Image->setPixel(x, y, rgb);
    }
}

void TChartCanvas::vline(Raster &r, int x, int y1, int y2, QRgb rgb)
{
    y1 = std::max(y1, 0);
    y2 = std::min(y2, r.Height);
    for (int y = y1; y < y2; ++y)
        plot(r, x, y, rgb);
}

void TChartCanvas::MoveTo(int x, int y)
{
    m_penX = x;
    m_penY = y;
    // Restarting the pattern here makes a dotted line begin with a drawn pixel; consecutive LineTo
    // calls without MoveTo continue it instead.
    m_dotPhase = 0;
}

void TChartCanvas::LineTo(int x, int y)
{
    // Bresenham from the pen position, leaving out the end pixel.
    int x0 = m_penX, y0 = m_penY;
    // The pen moves before the style test, so a clear pen still advances the position.
    m_penX = x;
    m_penY = y;
    if (Pen.Style == psClear)
        return;
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    // From (0,0) to (3,1) err starts at 3 - 1 = 2, and the loop plots (0,0), (1,0) and (2,1), then
    // stops on reaching (3,1).
    int err = dx + dy;
    const QRgb rgb = rgbOf(Pen.Color);
    Raster r = raster();
    while (x0 != x || y0 != y) {
        if (Pen.Style == psSolid || m_dotPhase < DotOn)
            plot(r, x0, y0, rgb);
        // The phase advances for pixels outside the image too, so clipping does not shift the dots
        // that remain visible.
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

void TChartCanvas::frame(Raster &r, int left, int top, int right, int bottom, QRgb rgb)
{
    hline(r, left, right, top, rgb);
    hline(r, left, right, bottom - 1, rgb);
    vline(r, left, top, bottom, rgb);
    vline(r, right - 1, top, bottom, rgb);
}

void TChartCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (!orderCorners(left, top, right, bottom))
        return;
    Raster r = raster();
    if (Brush.Style == bsSolid) {
        const QRgb fill = rgbOf(Brush.Color);
        // Fills strictly inside the outline, so with a clear pen the border pixels keep what was
        // there.
        for (int y = std::max(top + 1, 0); y < std::min(bottom - 1, r.Height); ++y)
            hline(r, left + 1, right - 1, y, fill);
    }
    if (Pen.Style == psClear)
        return;
    frame(r, left, top, right, bottom, rgbOf(Pen.Color));
}

void TChartCanvas::FillRect(int left, int top, int right, int bottom)
{
    // An empty rectangle fills no row anyway.
    orderCorners(left, top, right, bottom);
    const QRgb fill = rgbOf(Brush.Color);
    Raster r = raster();
    for (int y = std::max(top, 0); y < std::min(bottom, r.Height); ++y)
        hline(r, left, right, y, fill);
}

void TChartCanvas::FrameRect(int left, int top, int right, int bottom)
{
    if (!orderCorners(left, top, right, bottom))
        return;
    Raster r = raster();
    frame(r, left, top, right, bottom, rgbOf(Brush.Color));
}

void TChartCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (!orderCorners(left, top, right, bottom))
        return;
    QPainter p(m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Pen.Style == psClear ? QPen(Qt::NoPen) : QPen(qcolor(Pen.Color), 0));
    p.setBrush(Brush.Style == bsSolid ? QBrush(qcolor(Brush.Color)) : QBrush(Qt::NoBrush));
    // Qt's one-pixel outline reaches one pixel past the QRect's size, hence the extra -1: for left
    // 0 and right 10 the width is 9 and the outline ends at column 9, as in Rectangle.
    p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TChartCanvas::TextOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    const QFontMetrics fm(Font);
    // The background goes down before the painter opens, because FillRect writes to the image's
    // pixels directly.
    if (Brush.Style == bsSolid)
        FillRect(x, y, x + fm.horizontalAdvance(text), y + fm.height());
    QPainter p(m_image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(Font);
    p.setPen(qcolor(FontColor));
    // drawText takes the baseline, so the ascent turns the top-left corner into it.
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
    Raster r = raster();
    plot(r, x, y, rgbOf(color));
}

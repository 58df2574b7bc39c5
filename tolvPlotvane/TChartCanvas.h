#pragma once
// The chart's drawing surface: a QImage painted with the pixel rules the
// chart's geometry was worked out for. No antialiasing; a line leaves out its
// end pixel; Rectangle outlines with the pen and fills with the brush and,
// like FillRect and FrameRect (which frames in the brush colour), covers its
// left and top edges but not its right and bottom ones; TextOut puts the
// text's top-left corner at the point, on the brush colour unless the brush
// is clear. Colours are the system's 0x00BBGGRR values.
#include "platform/Colors.h"

#include <QFont>
#include <QImage>
#include <QString>

// Chart pixel positions round to the nearest integer, halves to even.
// Values far off the bitmap are clamped so that they stay integers.
int ChartRound(double value);

enum TChartPenStyle { psSolid, psDot, psClear };
enum TChartBrushStyle { bsSolid, bsClear };

struct TChartPen {
    platform::TColor Color = platform::clBlack;
    TChartPenStyle Style = psSolid;
};

struct TChartBrush {
    platform::TColor Color = platform::clWhite;
    TChartBrushStyle Style = bsSolid;
};

class TChartCanvas
{
public:
    // The image is borrowed and must stay the same object while drawn on.
    explicit TChartCanvas(QImage *image);

    TChartPen Pen;
    TChartBrush Brush;
    QFont Font;
    platform::TColor FontColor = platform::clBlack;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Line(int x1, int y1, int x2, int y2)
    {
        MoveTo(x1, y1);
        LineTo(x2, y2);
    }
    void Rectangle(int left, int top, int right, int bottom);
    void FillRect(int left, int top, int right, int bottom);
    void FrameRect(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;

    platform::TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, platform::TColor color);
    int PenX() const { return m_penX; }
    int PenY() const { return m_penY; }
    QImage *Image() const { return m_image; }

    // A chart font by its Windows name and point size, as the chart draws it:
    // pixel size from 96 dots per inch, no antialiasing.
    static QFont MakeFont(const QString &family, int pointSize);

private:
    // The image's pixels, taken once per drawing call (32-bit images are
    // written directly, others through setPixel).
    struct Raster;
    Raster raster();
    static void plot(Raster &r, int x, int y, QRgb rgb);
    static void hline(Raster &r, int x1, int x2, int y, QRgb rgb);
    static void vline(Raster &r, int x, int y1, int y2, QRgb rgb);
    // The one-pixel outline inside the ordered corners.
    static void frame(Raster &r, int left, int top, int right, int bottom, QRgb rgb);

    QImage *m_image;
    int m_penX = 0;
    int m_penY = 0;
    // Position within the dot pattern, carried from one line to the next.
    int m_dotPhase = 0;
};

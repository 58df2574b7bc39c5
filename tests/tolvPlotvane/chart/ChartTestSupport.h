#pragma once
// Helpers of the chart tests: a series with fixed extents and pixel probes.
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TMultiChart.h"

#include <memory>

namespace charttest {

// A series whose extents are given and which draws nothing.
class FixedSeries : public TMultiChartSeries
{
public:
    FixedSeries(const QString &name, double top, double bottom, double left = 0, double right = 5,
                TScaleMode mode = smSuperior)
        : m_top(top), m_bottom(bottom), m_left(left), m_right(right)
    {
        Name = name;
        ScaleMode = mode;
    }
    double GetTopValue() override { return m_top; }
    double GetLeftValue() override { return m_left; }
    double GetBottomValue() override { return m_bottom; }
    double GetRightValue() override { return m_right; }
    void Draw(TChartCanvas &) override {}

private:
    double m_top, m_bottom, m_left, m_right;
};

inline platform::TColor PixelAt(const TMultiChart &chart, int x, int y)
{
    const QImage &img = chart.Image();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return platform::clNone;
    return platform::FromQColor(QColor(img.pixel(x, y)));
}

// True when some pixel of [left, right) x [top, bottom) differs from colour.
inline bool AnyPixelOtherThan(const TMultiChart &chart, int left, int top, int right, int bottom,
                              platform::TColor colour)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (PixelAt(chart, x, y) != colour)
                return true;
    return false;
}

inline bool AnyPixelOf(const TMultiChart &chart, int left, int top, int right, int bottom, platform::TColor colour)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (PixelAt(chart, x, y) == colour)
                return true;
    return false;
}

} // namespace charttest

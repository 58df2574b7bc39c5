/*
 * Draws the value sets of one indicator and supplies their legend and cursor texts. Draw resets
 * the per-pass state and has the indicator enumerate its values, which come back through the
 * callback bound in the constructor to the line or the area routine. The values carry no set
 * number, so both routines count through the sets in m_valueSet and rely on receiving the sets of
 * a bar in order. The line routine also stores the points that the text look-ups read later.
 */
#include "tolvPlotvane/TFunctionSeries.h"

#include "platform/NumberFormat.h"
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TStockData.h"

#include <algorithm>

TFunctionSeries::TFunctionSeries(TStockData *stockData, TStockFunctionClass functionClass, const QString &param)
    : TStockSeries(stockData)
{
    if (functionClass)
        m_function = functionClass(stockData);
    // Without an indicator m_colors and LastValues stay empty, and the other methods fall back on
    // that or on the null m_function.
    if (!m_function)
        return;
    m_function->SetParam(param);
    m_function->OnDataRequire = [this](TStockFunction &sender, const QString &symbol) {
        return DataRequireHandler(sender, symbol);
    };
    if (m_function->GetIsAreaFunction())
        m_function->OnFunctionValue = [this](double d, double v, int i, void *c) { areaRoutine(d, v, i, c); };
    else
        m_function->OnFunctionValue = [this](double d, double v, int i, void *c) { lineRoutine(d, v, i, c); };
    const int n = std::max(0, m_function->GetValueSetCount());
    m_colors.assign(size_t(n), platform::clBlack);
    LastValues.assign(size_t(n), 0.0);
}

TFunctionSeries::~TFunctionSeries() = default;

platform::TColor TFunctionSeries::GetColor(int index) const
{
    if (index < 0 || index >= int(m_colors.size()))
        return platform::clBlack;
    return m_colors[size_t(index)];
}

void TFunctionSeries::SetColor(int index, platform::TColor color)
{
    if (index >= 0 && index < int(m_colors.size()))
        m_colors[size_t(index)] = color;
}

bool TFunctionSeries::NeedSupportBondFormat() const
{
    // "MACD" contains "MA", so without the last test its values would be formatted as prices.
    return (Name.contains(QLatin1String("MA")) || Name.contains(QLatin1String("SAR")) ||
            Name.contains(QLatin1String("Bollinger's Band"))) &&
           !Name.contains(QLatin1String("MACD"));
}

TStockData *TFunctionSeries::DataRequireHandler(TStockFunction &sender, const QString &symbol)
{
    return OnDataRequire ? OnDataRequire(sender, symbol) : nullptr;
}

bool TFunctionSeries::GetIsTickOverride()
{
    return m_function && m_function->GetIsTickOverride();
}

int TFunctionSeries::GetTickCount()
{
    return m_function ? m_function->GetTickCount() : 0;
}

double TFunctionSeries::GetTicks(int index)
{
    return m_function ? m_function->GetTicks(index) : 0.0;
}

bool TFunctionSeries::GetIsLabelFormatOverride()
{
    return m_function && m_function->GetIsLabelFormatOverride();
}

QString TFunctionSeries::FormatValue(double value)
{
    return m_function ? m_function->FormatValue(value) : QString();
}

void TFunctionSeries::CalculateValues()
{
    ValuesReady = true;
    LeftValue = 0;
    if (!Data() || !m_function)
        return;
    // Bars count from 1 while the axis runs from 0 to count + 1, leaving a free slot at each end:
    // 50 bars give 0 to 51.
    RightValue = Data()->ItemCountInRange(WindowStart, WindowEnd) + 1;
    const bool fixed = m_function->GetFunctionRange(WindowStart, WindowEnd, TopValue, BottomValue);
    if (!fixed)
        AddMargins();
}

void TFunctionSeries::clearRecentPoints()
{
    m_recent.fill(QPoint());
    m_recentPos = 0;
}

void TFunctionSeries::Draw(TChartCanvas &canvas)
{
    // Leftovers of the previous pass would join the first bar to old coordinates or start the set
    // count in the middle of a bar.
    ClearPoints();
    clearRecentPoints();
    m_valueSet = 0;
    m_hasAreaPrev = false;
    if (!m_function)
        return;
    const TChartPen pen = canvas.Pen;
    const TChartBrush brush = canvas.Brush;
    // The canvas travels as the custom pointer that the routines cast back. They change its pen
    // and brush, hence the copies restored below.
    m_function->EnumFunctionValue(WindowStart, WindowEnd, &canvas);
    canvas.Pen = pen;
    canvas.Brush = brush;
}

void TFunctionSeries::lineRoutine(double, double value, int index, void *custom)
{
    if (index <= 0 || !custom || m_colors.empty())
        return;
    TChartCanvas &canvas = *static_cast<TChartCanvas *>(custom);
    const int n = int(m_colors.size());
    const int j = m_valueSet;
    const platform::TColor color = m_colors[size_t(j)];
    const int x = XByValue(index);
    const int y = YByValue(value);
    m_recent[size_t(m_recentPos)] = QPoint(x, y);
    m_recentPos = (m_recentPos + 1) % RecentPointCount;

    switch (m_function->GetDrawingConvention(j)) {
    case dcLine:
        // Sets alternate, so the previous point of this set lies n places back in the ring. With n
        // = 2 and the new point in slot 4, m_recentPos is 5 and (5 - 1 - 2 + 20) % 10 gives slot
        // 2. With n = 10 the slot would be the one just overwritten, hence the limit.
        if (index > 1 && n < RecentPointCount) {
            const QPoint &before = m_recent[size_t((m_recentPos - 1 - n + 2 * RecentPointCount) % RecentPointCount)];
            // Cleared slots hold (0, 0), so nothing is joined to a point that was not delivered in
            // this pass.
            if (before.x() > 0 && before.y() > 0) {
                canvas.Pen = {color, psSolid};
                canvas.Line(before.x(), before.y(), x, y);
            }
        }
        break;
    case dcBar: {
        const int tw = XByValue(1) - XByValue(0);
        // A bar fills 70 percent of its slot and stands on the zero line: a slot of 10 pixels
        // gives w = 7, from x - 3 to x + 4.
        const int w = std::max(1, ChartRound(0.7 * tw));
        canvas.Pen = {color, psSolid};
        canvas.Brush = {color, bsSolid};
        canvas.Rectangle(x - w / 2, y, x - w / 2 + w, YByValue(0));
        break;
    }
    case dcDot: {
        const int tw = XByValue(1) - XByValue(0);
        const int s = std::min(10, std::max(2, ChartRound(0.7 * tw)));
        canvas.Pen = {color, psSolid};
        canvas.Brush = {color, bsSolid};
        canvas.Ellipse(x - s / 2, y - s / 2, x - s / 2 + s, y - s / 2 + s);
        break;
    }
    case dcDotLine:
        break;
    }
    LastValues[size_t(j)] = value;
    // Points are pushed whatever the convention, so the sets of a bar lie side by side, as
    // GetValueStringAtX expects.
    PushValue(index, value);
    m_valueSet = (j + 1) % n;
}

// Fills the band between sets 0 and 1. Set 0 only leaves its height in m_areaY0; set 1 completes
// the bar and paints the strip back to the previous one.
void TFunctionSeries::areaRoutine(double, double value, int index, void *custom)
{
    if (index <= 0 || !custom || m_colors.empty())
        return;
    TChartCanvas &canvas = *static_cast<TChartCanvas *>(custom);
    const int n = int(m_colors.size());
    const int j = m_valueSet;
    LastValues[size_t(j)] = value;
    m_valueSet = (j + 1) % n;
    if (j == 0) {
        m_areaY0 = YByValue(value);
        return;
    }
    if (j != 1)
        return;
    const int x = XByValue(index);
    const int y1 = YByValue(value);
    if (m_hasAreaPrev && x > m_areaPrevX) {
        canvas.Pen = {m_colors[0], psSolid};
        // One vertical line per pixel column, with both edges interpolated. From x 10 to 14 with
        // the first edge going from 50 to 58, column 12 has t = 0.5 and ya = 54. Column x itself
        // is left to the next strip.
        for (int cx = m_areaPrevX; cx < x; ++cx) {
            const double t = double(cx - m_areaPrevX) / (x - m_areaPrevX);
            const int ya = ChartRound(m_areaPrevY0 + t * (m_areaY0 - m_areaPrevY0));
            const int yb = ChartRound(m_areaPrevY1 + t * (y1 - m_areaPrevY1));
            canvas.Line(cx, ya, cx, yb);
        }
    }
    m_hasAreaPrev = true;
    m_areaPrevX = x;
    m_areaPrevY0 = m_areaY0;
    m_areaPrevY1 = y1;
}

QString TFunctionSeries::GetValueStringAtX(int x)
{
    return GetValueStringAtX(x, 0);
}

QString TFunctionSeries::GetValueStringAtX(int x, int index)
{
    if (index < 0 || index >= int(LastValues.size()) || PointCount() == 0)
        return NoFunctionValueText();
    double value;
    // An x of 0 asks for the latest value; any other x is a pixel position, mapped back to a bar
    // number.
    if (x == 0) {
        value = LastValues[size_t(index)];
    } else {
        const int i = SearchValueIndex(ChartRound(ValueByX(x)), false);
        if (i < 0 || i + index >= PointCount())
            return NoFunctionValueText();
        value = Points()[size_t(i + index)].y();
    }
    if (NeedSupportBondFormat())
        return FormatPrice(value);
    return platform::FormatFloat(Data() ? Data()->DataFormat() : QStringLiteral("0.00"), value);
}

void TFunctionSeries::EnumLegendLabels(int x, const TLegendLabelCallback &callback, void *custom)
{
    if (!callback || !m_function)
        return;
    const QString param = m_function->Param();
    const int n = m_function->GetValueSetCount();
    // Several named curves get a heading without value or colour, then one entry each; otherwise a
    // single entry shows set 0 in the series' own Color.
    if (n > 1 && !m_function->GetIsAreaFunction() && !m_function->GetCurveName(0).isEmpty()) {
        callback(this, QStringLiteral("%1 (%2)").arg(Name, param), QString(), {}, false, custom);
        for (int j = 0; j < n; ++j)
            callback(this, m_function->GetCurveName(j), GetValueStringAtX(x, j), {GetColor(j)}, true, custom);
        return;
    }
    const QString label = param.isEmpty() ? Name : QStringLiteral("%1 (%2)").arg(Name, param);
    callback(this, label, GetValueStringAtX(x, 0), {Color}, true, custom);
}

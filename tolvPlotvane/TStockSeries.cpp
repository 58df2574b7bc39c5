/*
 * Draws a store's period as a price chart, a percentage comparison line, volume columns or a tick
 * line. Extents are worked out on demand: the Get functions call CalculateValues while ValuesReady
 * is false. Each Draw empties the points, enumerates the period without warm-up bars and records a
 * point for each bar, which GetValueStringAtX later searches for the cursor. THLCSeries also reads
 * its comparison series' extents and writes a common scale back to them, so its calculation has to
 * come before they are drawn.
 */
#include "tolvPlotvane/TStockSeries.h"

#include "platform/NumberFormat.h"
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvlib/tolvPriceText.h"

#include <algorithm>
#include <cmath>

namespace {

// Drawing routines leave the canvas's pen and brush as they found them.
class SavedPenAndBrush
{
public:
    explicit SavedPenAndBrush(TChartCanvas &canvas) : m_canvas(canvas), m_pen(canvas.Pen), m_brush(canvas.Brush) {}
    ~SavedPenAndBrush()
    {
        m_canvas.Pen = m_pen;
        m_canvas.Brush = m_brush;
    }
    SavedPenAndBrush(const SavedPenAndBrush &) = delete;
    SavedPenAndBrush &operator=(const SavedPenAndBrush &) = delete;

private:
    TChartCanvas &m_canvas;
    TChartPen m_pen;
    TChartBrush m_brush;
};

// One of a series' extents, worked out first when they are not yet.
double calculated(TStockSeries &series, const double &extent)
{
    // extent refers to the series' own field, so the return reads what CalculateValues has just
    // written; a copy would be stale.
    if (!series.ValuesReady)
        series.CalculateValues();
    return extent;
}

// Starts working out a series' extents. Without a store they stay as they
// are, yet count as worked out.
TStockData *startValues(TStockSeries &series)
{
    series.ValuesReady = true;
    series.LeftValue = 0;
    return series.Data();
}

// Across, a step a bar of the period; up and down, the period's price range.
void setPriceExtents(TStockSeries &series, const TStockData &data)
{
    // Bars are drawn at 1 to the count, so the extra step leaves room on the right as LeftValue 0
    // does on the left: 20 bars lie between 0 and 21.
    series.RightValue = data.ItemCountInRange(series.WindowStart, series.WindowEnd) + 1;
    series.TopValue = data.GetMaxValueInRange(series.WindowStart, series.WindowEnd);
    series.BottomValue = data.GetMinValueInRange(series.WindowStart, series.WindowEnd);
}

// Joins the previous point of a close line to (x, y); the first bar only
// starts the line.
void continueLine(TChartCanvas &canvas, int &prevX, int &prevY, int x, int y, int index)
{
    // At index 1 prevX and prevY still hold the end of the previous pass, so no line may start
    // from them.
    if (index > 1)
        canvas.Line(prevX, prevY, x, y);
    prevX = x;
    prevY = y;
}

// The text of the bar under the cursor's x (0: the latest bar), each value
// written by format.
template <class Format>
QString barValueAtX(TStockSeries &series, int x, double latest, Format format)
{
    if (series.PointCount() == 0)
        return TStockSeries::NoValueText();
    if (x == 0)
        return format(latest);
    // The points have the bar's ordinal as x, so the cursor's value is rounded to a whole ordinal
    // and must match exactly; a position before the first or after the last bar finds nothing.
    const int i = series.SearchValueIndex(ChartRound(series.ValueByX(x)), false);
    if (i < 0)
        return TStockSeries::NoValueText();
    return format(series.Points()[size_t(i)].y());
}

} // namespace

// ---------------------------------------------------------------------------
// TStockSeries

TStockSeries::TStockSeries(TStockData *stockData) : m_data(stockData)
{
    m_points.reserve(100);
}

TStockSeries::~TStockSeries() = default;

double TStockSeries::GetTopValue()
{
    return calculated(*this, TopValue);
}

double TStockSeries::GetLeftValue()
{
    return calculated(*this, LeftValue);
}

double TStockSeries::GetBottomValue()
{
    return calculated(*this, BottomValue);
}

double TStockSeries::GetRightValue()
{
    return calculated(*this, RightValue);
}

// ValuesReady covers all four extents: setting one before any calculation leaves the other three
// at what they hold, and a later CalculateValues on a store overwrites the value set here.
void TStockSeries::SetTopValue(double value)
{
    TopValue = value;
    ValuesReady = true;
}

void TStockSeries::SetLeftValue(double value)
{
    LeftValue = value;
    ValuesReady = true;
}

void TStockSeries::SetBottomValue(double value)
{
    BottomValue = value;
    ValuesReady = true;
}

void TStockSeries::SetRightValue(double value)
{
    RightValue = value;
    ValuesReady = true;
}

bool TStockSeries::GetIsIndexedTiming()
{
    return true;
}

int TStockSeries::GetTickWidth(double step)
{
    if (!(step > 0) || !OnGetXByValue)
        return 0;
    // Positions are whole pixels, so steps narrower than a pixel can give a width of 0; the search
    // moves on to the first pair that differs and gives up past RightValue.
    for (int j = 0; j < 1000000; ++j) {
        const int w = XByValue(LeftValue + (j + 1) * step) - XByValue(LeftValue + j * step);
        if (w != 0 || LeftValue + j * step > RightValue)
            return w;
    }
    return 0;
}

bool TStockSeries::IsBondFormat() const
{
    // Both 0 and -1, the store's default, mean plain decimals. A true result also proves that
    // m_data is not null, which FormatPrice relies on.
    return m_data && m_data->DisplayRatio() != 0 && m_data->DisplayRatio() != -1;
}

void TStockSeries::PushValue(double x, double y)
{
    if (m_points.size() == m_points.capacity())
        m_points.reserve(m_points.capacity() * 2);
    m_points.push_back(QPointF(x, y));
}

int TStockSeries::SearchValueIndex(double x, bool nearest) const
{
    // The binary search needs the points in rising x. nearest takes the first point at or after x,
    // even if the one before is closer: with points at 1, 2 and 3, x = 1.2 gives position 1, or -1
    // without nearest.
    if (m_points.empty() || x < m_points.front().x() || x > m_points.back().x())
        return -1;
    const auto it = std::lower_bound(m_points.begin(), m_points.end(), x,
                                     [](const QPointF &p, double v) { return p.x() < v; });
    if (it == m_points.end())
        return -1;
    const int i = int(it - m_points.begin());
    return (it->x() == x || nearest) ? i : -1;
}

QString TStockSeries::FormatPrice(double value) const
{
    if (IsBondFormat())
        return BondFormatPrice(value, m_data->DisplayRatio(), true);
    return platform::FormatFloat(m_data ? m_data->DataFormat() : QStringLiteral("0.00"), value);
}

void TStockSeries::AddMargins()
{
    // The span is taken before either end moves, so both margins are fractions of the same height:
    // 80 to 100 with margins of 0.1 becomes 78 to 102.
    const double span = TopValue - BottomValue;
    TopValue += span * TopMargin;
    BottomValue -= span * BottomMargin;
}

// ---------------------------------------------------------------------------
// THLCSeries

THLCSeries::THLCSeries(TStockData *stockData) : TStockSeries(stockData) {}

void THLCSeries::AddCompareSeries(TCompareSeries *series)
{
    Style = smCloseLine;
    m_compare.push_back(series);
}

void THLCSeries::CalculateValues()
{
    TStockData *data = startValues(*this);
    if (!data)
        return;
    setPriceExtents(*this, *data);
    AddMargins();
    const double first = data->GetFirstCloseInRange(WindowStart, WindowEnd);
    if (m_compare.empty() || first == 0)
        return;
    // Price and comparisons share one scale: the widest rise and fall, in
    // fractions of the first close.
    double up = TopValue / first - 1;
    double down = BottomValue / first - 1;
    for (TCompareSeries *c : m_compare) {
        // The getter works out the comparison's percentages first if needed. With a first close of
        // 50, a top of 55 gives up = 0.1; a comparison reaching 20 percent raises it to 0.2, and
        // the price top becomes 60.
        up = std::max(up, c->GetTopValue() / 100);
        down = std::min(down, c->GetBottomValue() / 100);
    }
    TopValue = (1 + up) * first;
    BottomValue = (1 + down) * first;
    for (TCompareSeries *c : m_compare) {
        c->SetTopValue(100 * up);
        c->SetBottomValue(100 * down);
    }
}

void THLCSeries::Draw(TChartCanvas &canvas)
{
    ClearPoints();
    TStockData *data = Data();
    if (!data)
        return;
    SavedPenAndBrush saved(canvas);
    m_tickWidth = GetTickWidth(1.0);
    data->EnumRecord(
        WindowStart, WindowEnd,
        [this](double d, double high, double low, double open, double close, int, int index, void *custom) {
            drawBar(*static_cast<TChartCanvas *>(custom), d, high, low, open, close, index);
        },
        &canvas, 0);
}

void THLCSeries::drawBar(TChartCanvas &canvas, double, double high, double low, double open, double close,
                         int index)
{
    const int x = XByValue(index);
    const int yC = YByValue(close);
    switch (Style) {
    case smCloseLine:
        if (index > 1) {
            canvas.Pen = {Color, psSolid};
            canvas.Line(m_prevX, m_prevY, x, yC);
        }
        break;
    case smStick: {
        // The stem is half a step wide and the close mark to its right equally long: a tick width
        // of 8 gives a = 4, a stem from x - 2 to x + 1 and a mark from x + 2 to x + 6.
        const int a = std::max(m_tickWidth / 2, 1);
        const int b = a;
        const int yH = YByValue(high), yL = YByValue(low);
        canvas.Pen = {Color, psSolid};
        const int x0 = x - a / 2;
        for (int i = 0; i < a; ++i)
            canvas.Line(x0 + i, yH, x0 + i, yL);
        canvas.Line(x0 + a, yC, x0 + a + b, yC);
        break;
    }
    case smCandle: {
        // A body takes four fifths of the step: a tick width of 10 gives 8, drawn from x - 4 to x
        // + 4, and one of 5 gives 4, which selects the thin form below.
        const int w = ChartRound(0.8 * m_tickWidth);
        const int left = x - w / 2;
        const bool rising = open <= close;
        const platform::TColor body = rising ? UpColor : DownColor;
        const int yH = YByValue(high), yL = YByValue(low), yO = YByValue(open);
        canvas.Brush = {body, bsSolid};
        if (!ThinCandles && w > 5) {
            canvas.Pen = {platform::clSilver, psSolid};
            canvas.Line(x, yH, x, yL);
            if (yO == yC)
                canvas.Line(left, yO, left + w, yO);
            else
                canvas.Rectangle(left, yO, left + w, yC);
        } else {
            canvas.Pen = {body, psSolid};
            // The thin body may be hollow, so the wick is drawn in two pieces that stop at the
            // body's edges. y grows downwards, hence the smaller of yO and yC is the top.
            const int bodyTop = std::min(yO, yC), bodyBottom = std::max(yO, yC);
            if (yH < bodyTop)
                canvas.Line(x, yH, x, bodyTop);
            if (yL > bodyBottom)
                canvas.Line(x, yL, x, bodyBottom);
            if (yO == yC) {
                canvas.Line(left, yO, left + w, yO);
            } else {
                const bool filled = FilledUpCandles ? rising : !rising;
                canvas.Brush.Style = filled ? bsSolid : bsClear;
                canvas.Rectangle(left, bodyTop, left + w, bodyBottom);
            }
        }
        break;
    }
    }
    m_prevX = x;
    m_prevY = yC;
    LastClose = close;
    PushValue(index, close);
}

QString THLCSeries::GetValueStringAtX(int x)
{
    return barValueAtX(*this, x, LastClose, [this](double value) { return FormatPrice(value); });
}

void THLCSeries::EnumLegendLabels(int x, const TLegendLabelCallback &callback, void *custom)
{
    if (Style != smCandle) {
        TStockSeries::EnumLegendLabels(x, callback, custom);
        return;
    }
    if (callback)
        callback(this, Name, GetValueStringAtX(x), {UpColor, DownColor}, true, custom);
}

// ---------------------------------------------------------------------------
// TCompareSeries

TCompareSeries::TCompareSeries(TStockData *stockData) : TStockSeries(stockData) {}

void TCompareSeries::CalculateValues()
{
    TStockData *data = startValues(*this);
    if (!data)
        return;
    setPriceExtents(*this, *data);
    BaseClose = data->GetFirstCloseInRange(WindowStart, WindowEnd);
    // From price to percent change: with a base of 50, a high of 60 becomes 20 and a low of 45
    // becomes -10. With a base of 0 the prices stay unconverted, and Draw then draws nothing.
    if (BaseClose != 0) {
        TopValue = (TopValue / BaseClose - 1) * 100;
        BottomValue = (BottomValue / BaseClose - 1) * 100;
    }
    AddMargins();
}

void TCompareSeries::Draw(TChartCanvas &canvas)
{
    ClearPoints();
    TStockData *data = Data();
    if (!data || BaseClose == 0)
        return;
    SavedPenAndBrush saved(canvas);
    canvas.Pen = {Color, psSolid};
    data->EnumClose(
        WindowStart, WindowEnd,
        [this, &canvas](double, double close, int index, void *) {
            const int x = XByValue(index);
            continueLine(canvas, m_prevX, m_prevY, x, YByValue((close / BaseClose - 1) * 100), index);
            LastClose = close;
            // The point keeps the price, not the percentage used for y, so the cursor text shows a
            // price.
            PushValue(index, close);
        },
        &canvas, 0);
}

QString TCompareSeries::GetValueStringAtX(int x)
{
    return barValueAtX(*this, x, LastClose, [this](double value) { return FormatPrice(value); });
}

bool TCompareSeries::GetIsLabelFormatOverride()
{
    return true;
}

QString TCompareSeries::FormatValue(double value)
{
    return platform::FormatFloat(QStringLiteral("0.#%"), value);
}

// ---------------------------------------------------------------------------
// TVolumeSeries

TVolumeSeries::TVolumeSeries(TStockData *stockData) : TStockSeries(stockData) {}

void TVolumeSeries::CalculateValues()
{
    TStockData *data = startValues(*this);
    if (!data)
        return;
    RightValue = data->ItemCountInRange(WindowStart, WindowEnd) + 1;
    TopValue = data->GetMaxVolumeInRange(WindowStart, WindowEnd);
    BottomValue = 0;
    // The bottom is 0, so the top value itself is the span: a largest volume of 1000 with a margin
    // of 0.1 gives 1100.
    TopValue += TopValue * TopMargin;
}

void TVolumeSeries::Draw(TChartCanvas &canvas)
{
    ClearPoints();
    TStockData *data = Data();
    if (!data)
        return;
    SavedPenAndBrush saved(canvas);
    canvas.Pen = {Color, psSolid};
    const int w = std::max(1, ChartRound(0.75 * GetTickWidth(1.0)));
    data->EnumRecord(
        WindowStart, WindowEnd,
        [this, &canvas, w](double, double, double, double, double, int volume, int index, void *) {
            const int x = XByValue(index);
            const int yV = YByValue(volume);
            const int y0 = YByValue(0);
            // Only a positive volume reaches above the zero line.
            if (y0 > yV)
                for (int i = 0; i < w; ++i)
                    canvas.Line(x - w / 2 + i, yV, x - w / 2 + i, y0 - 1);
            LastVolume = volume;
            PushValue(index, volume);
        },
        &canvas, 0);
}

QString TVolumeSeries::GetValueStringAtX(int x)
{
    return barValueAtX(*this, x, LastVolume, [](double value) { return QString::number(qint64(value)); });
}

// ---------------------------------------------------------------------------
// TTickByTickSeries

TTickByTickSeries::TTickByTickSeries(TStockData *stockData) : TStockSeries(stockData) {}

void TTickByTickSeries::CalculateValues()
{
    TStockData *data = startValues(*this);
    if (!data)
        return;
    TopValue = data->GetMaxValueInRange(WindowStart, WindowEnd);
    BottomValue = data->GetMinValueInRange(WindowStart, WindowEnd);
    AddMargins();
    // The axis is as wide as the tick window whatever the number of ticks: 50 ticks in a window of
    // 200 fill only the left quarter.
    RightValue = data->TickWindow();
}

bool TTickByTickSeries::GetIsIndexedTiming()
{
    return false;
}

void TTickByTickSeries::Draw(TChartCanvas &canvas)
{
    ClearPoints();
    TStockData *data = Data();
    if (!data)
        return;
    SavedPenAndBrush saved(canvas);
    canvas.Pen = {Color, psSolid};
    data->EnumClose(
        WindowStart, WindowEnd,
        [this, &canvas](double d, double close, int index, void *) {
            const int x = XByValue(index);
            continueLine(canvas, m_prevX, m_prevY, x, YByValue(close), index);
            LastClose = close;
            // Ticks are placed by ordinal but recorded by date, because GetValueStringAtX searches
            // them by the cursor's time; that search needs the dates to rise.
            PushValue(d, close);
        },
        &canvas, 0);
}

QString TTickByTickSeries::GetValueStringAtX(int x)
{
    if (PointCount() == 0)
        return NoValueText();
    if (x == 0)
        return FormatPrice(LastClose);
    // The tick before the cursor's time.
    const int i = SearchValueIndex(ValueByX(x), true) - 1;
    // The search finds the first tick at or after the time, so one less is the last tick before
    // it: ticks at 10, 20 and 30 with the cursor at 25 give position 1. A failed search ends at
    // -2, a cursor on the first tick at -1.
    if (i < 0)
        return NoValueText();
    return FormatPrice(Points()[size_t(i)].y());
}

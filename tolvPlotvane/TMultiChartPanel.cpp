/*
 * Maps values to pixels for the series of one panel and draws its frame, scales, ticks and legend.
 * Draw first merges the ranges of the major series into a primary and a secondary scale, since the
 * later steps convert coordinates through them. Minor series add nothing to a range and are mapped
 * with the scale of their side. Series reach the mapping through callbacks installed by AddSeries
 * and removed when the panel is cleared or destroyed. The legend is written last and may move
 * ValueTop down when it needs more lines.
 */
#include "tolvPlotvane/TMultiChartPanel.h"

#include "platform/NumberFormat.h"
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TMultiChart.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvlib/tolvPriceText.h"

#include <algorithm>
#include <cmath>

// Picks the unit from the decimal exponent e: 250000 becomes 250K, 1500000 becomes 1.5M and
// 45300000 becomes 45M. Values below 100000, and those from 1e12 up, are written out as whole
// numbers. The sign is set aside first because the logarithm needs a positive number.
QString FormatLargeValue(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const double a = std::fabs(value);
    const int e = int(std::floor(std::log10(a)));
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    auto whole = [](double v) { return QString::number(std::nearbyint(v), 'f', 0); };
    auto fractional = [](double v) { return v != std::floor(v); };
    QString text;
    if (e == 5)
        text = whole(a / 1e3) + u'K';
    else if (e == 6 && fractional(a / 1e6))
        text = platform::FormatFixed(a / 1e6, 1) + u'M';
    else if (e >= 6 && e <= 8)
        text = whole(a / 1e6) + u'M';
    else if (e == 9 && fractional(a / 1e9))
        text = platform::FormatFixed(a / 1e9, 1) + u'B';
    else if (e >= 9 && e <= 11)
        text = whole(a / 1e9) + u'B';
    else
        text = whole(a);
    return sign + text;
}

// Aims at about five steps over the range and rounds the step up to 2, 2.5, 5 or 10 times a power
// of ten. The limits compared with f are the logarithms of 2, 2.5 and 5. A span of 12 gives q =
// 2.4 and a step of 2.5; a span of 37 gives q = 7.4 and a step of 10.
double ValueTickStep(double top, double bottom)
{
    double span;
    // A flat range has no span to divide, so one is made up: 2 around zero, otherwise a fifth of
    // the value.
    if (top == 0 && bottom == 0)
        span = 2;
    else if (std::fabs(top - bottom) < 1e-6)
        span = std::fabs(0.2 * top);
    else
        span = std::max(top - bottom, 1e-7);
    const double q = span / 5;
    const double lg = std::log10(q);
    const double e = std::floor(lg);
    const double f = lg - e;
    const double p = std::pow(10.0, e);
    if (f < 0.30102999)
        return 2 * p;
    if (f < 0.39794)
        return 2.5 * p;
    if (f < 0.69897)
        return 5 * p;
    return 10 * p;
}

// Returns the multiples of the step strictly between bottom and top, in ascending order. For 100
// to 112 the step is 2.5 and the ticks are 102.5, 105, 107.5 and 110. A flat range yields none.
std::vector<double> ValueTicks(double top, double bottom)
{
    std::vector<double> ticks;
    const double step = ValueTickStep(top, bottom);
    // A top of 0 with a tiny non-zero bottom makes the span 0 and the step 0; that and non-finite
    // input end here, before the division.
    if (!std::isfinite(step) || !(step > 0) || !std::isfinite(top) || !std::isfinite(bottom))
        return ticks;
    // Bounded: a drawable scale has a handful of ticks.
    for (double k = std::floor(bottom / step); k * step < top && ticks.size() < 1000; k += 1) {
        // Multiplying instead of adding the step up keeps rounding errors from accumulating.
        const double v = k * step;
        if (v > bottom)
            ticks.push_back(v);
    }
    return ticks;
}

TMultiChartPanel::TMultiChartPanel(const QString &name, int weight, TMultiChart *chart)
    : Name(name), Weight(weight), Chart(chart)
{
}

TMultiChartPanel::~TMultiChartPanel()
{
    // The series' callbacks point at this panel, so they must be dropped before it goes. The
    // series therefore have to be alive at this moment.
    for (TMultiChartSeries *s : m_series)
        s->UnbindPanel();
}

void TMultiChartPanel::AddSeries(TMultiChartSeries *series)
{
    // Each lambda passes the sender on, because the scale used depends on the series' ScaleMode.
    series->OnGetXByValue = [this](TMultiChartSeries *sender, double v) { return GetXByValue(sender, v); };
    series->OnGetYByValue = [this](TMultiChartSeries *sender, double v) { return GetYByValue(sender, v); };
    series->OnGetValueByX = [this](TMultiChartSeries *sender, int x) { return GetValueByX(sender, x); };
    series->OnGetValueByY = [this](TMultiChartSeries *sender, int y) { return GetValueByY(sender, y); };
    m_series.push_back(series);
}

void TMultiChartPanel::AddVerticalTick(double value, const QString &caption, const QString &subCaption)
{
    // Keeps the ticks sorted by value, with equal values in order of arrival; DrawVerticalTicks
    // needs the order to detect overlapping captions. The position is held as an index because
    // reserve may move the storage and invalidate iterators.
    const auto at = std::upper_bound(m_verticalTicks.begin(), m_verticalTicks.end(), value,
                                     [](double v, const TVerticalTickRecord &r) { return v < r.Value; }) -
                    m_verticalTicks.begin();
    if (m_verticalTicks.size() == m_verticalTicks.capacity())
        m_verticalTicks.reserve(m_verticalTicks.size() + 10);
    m_verticalTicks.insert(m_verticalTicks.begin() + at, TVerticalTickRecord{value, caption, subCaption});
}

void TMultiChartPanel::Clear()
{
    for (TMultiChartSeries *s : m_series)
        s->UnbindPanel();
    m_series.clear();
    // These point at series that may be freed next, and RescalePanel would keep them, since it
    // fills only empty ones.
    PrimaryTickSeries = SecondaryTickSeries = PrimarySeries = SecondarySeries = nullptr;
    HasPrimaryScale = HasSecondaryScale = false;
    m_verticalTicks.clear();
}

bool TMultiChartPanel::IsBondFormat() const
{
    // Both 0 and -1 mean that prices are not shown in bond notation.
    return Name == QLatin1String("MAIN") && Denominator != 0 && Denominator != -1;
}

// ---------------------------------------------------------------------------
// Mapping

const TMultiChartPanel::Range &TMultiChartPanel::rangeFor(const TMultiChartSeries *sender) const
{
    // Right-hand modes use the secondary range; other modes, and a null sender, use the primary
    // one.
    if (sender && (sender->ScaleMode == smRightMajor || sender->ScaleMode == smRightMinor))
        return Secondary;
    return Primary;
}

double TMultiChartPanel::width(TMultiChartAxis axis, double a, double b) const
{
    if (OnGetValueWidth)
        return OnGetValueWidth(const_cast<TMultiChartPanel *>(this), axis, a, b);
    return b - a;
}

// Pixels per axis unit. The 2 taken off keeps the curve inside the border lines, and an empty
// range gets 0.5 instead of a division by zero.
double TMultiChartPanel::xScale(const Range &r) const
{
    const double w = width(mcaX, r.LeftValue, r.RightValue);
    return w == 0 ? 0.5 : (ValueRight - ValueLeft - 2) / w;
}

// Negative in the usual case, because screen y grows downwards: ValueTop 40, ValueBottom 242 and a
// range of 0 to 100 give -2.
double TMultiChartPanel::yScale(const Range &r) const
{
    const double h = width(mcaY, r.BottomValue, r.TopValue);
    return h == 0 ? 0.5 : (ValueTop - ValueBottom + 2) / h;
}

int TMultiChartPanel::GetXByValue(TMultiChartSeries *sender, double value) const
{
    const Range &r = rangeFor(sender);
    return ChartRound(width(mcaX, r.LeftValue, value) * xScale(r)) + ValueLeft + 1;
}

// Measures from the bottom value upwards. With a scale of -2, ValueBottom 242 and a range from 0,
// the value 25 lands on -50 + 241 = 191.
int TMultiChartPanel::GetYByValue(TMultiChartSeries *sender, double value) const
{
    const Range &r = rangeFor(sender);
    return ChartRound(width(mcaY, r.BottomValue, value) * yScale(r)) + ValueBottom - 1;
}

double TMultiChartPanel::GetValueByX(TMultiChartSeries *sender, int x) const
{
    const Range &r = rangeFor(sender);
    // Undoes GetXByValue as if the axis were linear; OnGetValueLength then turns that distance
    // into one in values, which matters when the chart overrides its widths.
    double v = (x - ValueLeft - 1) / xScale(r) + r.LeftValue;
    if (OnGetValueLength)
        v = r.LeftValue + OnGetValueLength(const_cast<TMultiChartPanel *>(this), mcaX, r.LeftValue, v - r.LeftValue);
    return v;
}

double TMultiChartPanel::GetValueByY(TMultiChartSeries *sender, int y) const
{
    const Range &r = rangeFor(sender);
    // Divides by the scale without a callback, so it matches GetYByValue only while the Y width is
    // a plain difference.
    return (y - ValueBottom + 1) / yScale(r) + r.BottomValue;
}

// ---------------------------------------------------------------------------
// Drawing

void TMultiChartPanel::RescalePanel()
{
    // Clearing the flags makes the first major series replace the old range instead of widening
    // it. The tick and reference series are not reset here; they stay until Clear.
    HasPrimaryScale = HasSecondaryScale = false;
    for (TMultiChartSeries *s : m_series) {
        Range *range = nullptr;
        bool *has = nullptr;
        TMultiChartSeries **tickSeries = nullptr;
        TMultiChartSeries **reference = nullptr;
        if (s->ScaleMode == smSuperior || s->ScaleMode == smLeftMajor) {
            range = &Primary;
            has = &HasPrimaryScale;
            tickSeries = &PrimaryTickSeries;
            reference = &PrimarySeries;
        } else if (s->ScaleMode == smRightMajor) {
            range = &Secondary;
            has = &HasSecondaryScale;
            tickSeries = &SecondaryTickSeries;
            reference = &SecondarySeries;
        } else {
            continue;
        }
        const double top = s->GetTopValue(), left = s->GetLeftValue();
        const double bottom = s->GetBottomValue(), right = s->GetRightValue();
        if (!*has) {
            *has = true;
            *range = Range{top, left, bottom, right};
        } else {
            // The scale must hold all its major series: 10 to 20 and 15 to 30 together give 10 to
            // 30.
            range->TopValue = std::max(range->TopValue, top);
            range->RightValue = std::max(range->RightValue, right);
            range->LeftValue = std::min(range->LeftValue, left);
            range->BottomValue = std::min(range->BottomValue, bottom);
        }
        // The first series with ticks of its own decides the ticks of the whole scale.
        if (!*tickSeries && s->GetIsTickOverride())
            *tickSeries = s;
        if (!*reference)
            *reference = s;
    }
    LegendX = Left;
    LegendY = Top;
}

void TMultiChartPanel::Draw(TChartCanvas &canvas)
{
    canvas.Font = Font;
    canvas.FontColor = FontColor;
    RescalePanel();
    DrawBorder(canvas);
    DrawHorizontalTicks(canvas);
    DrawVerticalTicks(canvas);
    // The legend has to follow the series: a function series takes its latest values from what its
    // Draw has just recorded.
    for (TMultiChartSeries *s : m_series)
        s->Draw(canvas);
    DrawLegend(canvas, 0);
}

void TMultiChartPanel::DrawBorder(TChartCanvas &canvas)
{
    canvas.Pen = {BorderColor, psSolid};
    canvas.Brush = {BackgroundColor, bsSolid};
    canvas.Rectangle(Left, Top, Right, Bottom);
    // The inner rectangle is the value area; the strip above it holds the legend. Both are filled,
    // so ticks and curves must come later.
    canvas.Rectangle(ValueLeft, ValueTop, ValueRight, ValueBottom);
}

QString TMultiChartPanel::tickLabel(TMultiChartSeries *reference, double value, double testNumber, bool primary) const
{
    // The order of the tests is the priority: the series' own format, short large numbers, bond
    // notation, then the stock's data format or a general one.
    if (reference && reference->GetIsLabelFormatOverride())
        return reference->FormatValue(value);
    if (testNumber == std::floor(testNumber) && testNumber >= 100)
        return FormatLargeValue(value);
    if (IsBondFormat())
        return BondFormatPrice(value, Denominator, true);
    TStockData *data = Chart ? Chart->GetStockData() : nullptr;
    if (!data)
        return platform::FormatFloat(primary ? QStringLiteral("#0.0#") : QStringLiteral("#0.#"), value);
    return platform::FormatFloat(data->DataFormat(), value);
}

void TMultiChartPanel::drawScaleTicks(TChartCanvas &canvas, bool primary)
{
    TMultiChartSeries *tickSeries = primary ? PrimaryTickSeries : SecondaryTickSeries;
    TMultiChartSeries *reference = primary ? PrimarySeries : SecondarySeries;
    const Range &range = primary ? Primary : Secondary;
    const bool hasScale = primary ? HasPrimaryScale : HasSecondaryScale;

    struct Tick {
        double value;
        double testNumber;
    };
    std::vector<Tick> ticks;
    const bool supplied = tickSeries != nullptr;
    if (supplied) {
        const int n = tickSeries->GetTickCount();
        for (int i = 0; i < n; ++i) {
            const double v = tickSeries->GetTicks(i);
            // A supplied tick is tested for the large-number format by its own value, while
            // computed ticks use the common step, so a computed scale does not mix formats because
            // of that test.
            ticks.push_back({v, v});
        }
    } else if (hasScale) {
        const double step = ValueTickStep(range.TopValue, range.BottomValue);
        for (double v : ValueTicks(range.TopValue, range.BottomValue))
            ticks.push_back({v, step});
    }

    // Ticks are expected in ascending order, so labels climb the panel. This start value lies well
    // below the panel and lets the first label through.
    int lastLabelTop = Bottom + 100;
    for (const Tick &t : ticks) {
        const int y = GetYByValue(reference, t.value);
        // The primary scale is labelled at the right edge and draws the grid; the secondary one is
        // labelled at the left without grid lines.
        if (primary) {
            const bool grid = supplied ? (y != ValueTop && y != ValueBottom) : (ValueTop <= y && y <= ValueBottom);
            if (grid) {
                canvas.Pen = {TickLineColor, psDot};
                canvas.Line(Left + 1, y, Right - 1, y);
            }
            canvas.Pen = {BorderColor, psSolid};
            canvas.Line(Right, y, Right + 5, y);
        } else {
            canvas.Pen = {BorderColor, psSolid};
            canvas.Line(Left - 5, y, supplied ? Left - 1 : Left, y);
        }
        const QString label = tickLabel(reference, t.value, t.testNumber, primary);
        // A label is written only if it ends above the previous one. With a text height of 14, a
        // label at y = 200 sets the limit to 198: a tick at 192 ends at 200 and stays unlabelled,
        // one at 188 ends at 196 and is written. The tick mark is drawn either way.
        if (y - 6 + canvas.TextHeight(label) < lastLabelTop) {
            canvas.Brush = {BackgroundColor, bsSolid};
            if (primary)
                canvas.TextOut(Right + 6, y - 6, label);
            else
                canvas.TextOut(Left - 7 - canvas.TextWidth(label), y - 6, label);
            lastLabelTop = y - 2;
        }
    }
}

void TMultiChartPanel::DrawHorizontalTicks(TChartCanvas &canvas)
{
    canvas.Font = Font;
    canvas.FontColor = FontColor;
    drawScaleTicks(canvas, true);
    drawScaleTicks(canvas, false);
}

void TMultiChartPanel::DrawVerticalTicks(TChartCanvas &canvas)
{
    const TChartPen savedPen = canvas.Pen;
    canvas.Pen = {TickLineColor, psDot};
    canvas.Font = Font;
    canvas.FontColor = FontColor;
    canvas.Brush = {BackgroundColor, bsSolid};
    int lastRight = 0;
    QString lastSubCaption;
    for (const TVerticalTickRecord &t : m_verticalTicks) {
        const int x = GetXByValue(PrimarySeries, t.Value);
        if (ValueLeft + 1 < x && x < ValueRight - 1) {
            canvas.Pen = {TickLineColor, psDot};
            canvas.Line(x, ValueTop + 1, x, ValueBottom - 1);
        }
        // Grid lines run through each panel, but captions are written once, under the lowest.
        if (!IsBottomPanel)
            continue;
        const int w = canvas.TextWidth(t.Caption);
        // Captions are centred on their tick and dropped when they would touch the one before;
        // lastRight keeps a gap of 2 pixels.
        if (x - w / 2 > lastRight) {
            canvas.TextOut(x - w / 2, Bottom + 2, t.Caption);
            lastRight = x + w / 2 + 2;
        }
        // Written in a second row only where the text changes, so a run of ticks with the same
        // sub-caption shows it once.
        if (t.SubCaption != lastSubCaption) {
            const int sw = canvas.TextWidth(t.SubCaption);
            canvas.TextOut(x - sw / 2, Bottom + 2 + canvas.TextHeight(t.Caption), t.SubCaption);
            lastSubCaption = t.SubCaption;
        }
    }
    canvas.Pen = savedPen;
}

// Rewrites the legend strip. x is handed on to the series, where a function series takes 0 as the
// latest value and anything else as a pixel position.
void TMultiChartPanel::DrawLegend(TChartCanvas &canvas, int x)
{
    LegendX = Left;
    LegendY = Top;
    canvas.Brush = {BackgroundColor, bsSolid};
    canvas.FillRect(Left + 1, Top + 1, Right - 1, ValueTop - 1);
    const TLegendLabelCallback handler = [this](TMultiChartSeries *sender, const QString &name,
                                                const QString &latest, const std::vector<platform::TColor> &colors,
                                                bool isShowColor, void *custom) {
        LegendLabelHandler(sender, name, latest, colors, isShowColor, custom);
    };
    for (TMultiChartSeries *s : m_series)
        s->EnumLegendLabels(x, handler, &canvas);
}

void TMultiChartPanel::LegendLabelHandler(TMultiChartSeries *, const QString &name, const QString &latestValueString,
                                          const std::vector<platform::TColor> &colors, bool isShowColor,
                                          void *custom)
{
    if (name.isEmpty() || !custom)
        return;
    TChartCanvas &canvas = *static_cast<TChartCanvas *>(custom);
    const TChartPen savedPen = canvas.Pen;
    const TChartBrush savedBrush = canvas.Brush;
    canvas.Font = Font;
    canvas.FontColor = FontColor;

    const QString text = latestValueString.isEmpty() ? name : name + QStringLiteral(" = ") + latestValueString;
    // Width of the whole entry: the text, 20 pixels for the indent and the gap, and 12 more for
    // the colour box.
    const int w = canvas.TextWidth(text) + 20 + (isShowColor ? 12 : 0);
    // An entry that would cross the right edge opens a new line. The value area then begins one
    // line lower, and the new strip is cleared and framed again because the panel is already
    // painted there.
    if (LegendX + w > Right) {
        LegendX = Left;
        LegendY += LegendLineHeight;
        ValueTop = LegendY + LegendLineHeight;
        canvas.Brush = {BackgroundColor, bsSolid};
        canvas.FillRect(Left + 1, LegendY, Right - 1, ValueTop);
        canvas.Brush = {BorderColor, bsSolid};
        canvas.FrameRect(Left, Top, Right, ValueTop);
    }
    if (isShowColor) {
        // The 12-pixel box is split evenly among the colours, 4 pixels each for three. At least 1
        // is used, so an empty list does not divide by zero.
        const int n = std::max<int>(1, int(colors.size()));
        const int stripe = ChartRound(12.0 / n);
        const int x0 = LegendX + 10, y0 = LegendY + 3;
        for (int i = 0; i < int(colors.size()); ++i) {
            canvas.Brush = {colors[size_t(i)], bsSolid};
            canvas.FillRect(x0 + i * stripe, y0, x0 + (i + 1) * stripe, y0 + 12);
        }
        canvas.Brush = {platform::clWhite, bsSolid};
        canvas.FrameRect(x0, y0, x0 + 12, y0 + 12);
        canvas.Brush = {BackgroundColor, bsSolid};
        canvas.TextOut(LegendX + 27, LegendY + 3, text);
    } else {
        canvas.Brush = {BackgroundColor, bsSolid};
        // An entry without a colour box serves as a heading, hence the colon and the smaller
        // indent.
        canvas.TextOut(LegendX + 15, LegendY + 3, text + u':');
    }
    canvas.Pen = savedPen;
    canvas.Brush = savedBrush;
    // The next entry continues from here, which is why DrawLegend puts the position back to the
    // corner before it starts.
    LegendX += w;
}

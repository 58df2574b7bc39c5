/*
 * Keeps the panels and series of a chart, lays the panels out and paints them into one bitmap.
 * Plot drives the work: it computes the plot rectangle and the panel heights, paints background
 * and border, then passes colours and font to each visible panel and lets it draw. Panels hold
 * plain pointers to series owned here, so a series has to be unbound from its panel before it is
 * freed. The virtual width and length methods reach the panels through callbacks, which lets a
 * derived chart change the axis mapping.
 */
#include "tolvPlotvane/TMultiChart.h"

#include <algorithm>

TMultiChart::TMultiChart() : m_image(600, 400, QImage::Format_RGB32), m_canvas(&m_image)
{
    m_image.fill(Qt::black);
    Font = TChartCanvas::MakeFont(QStringLiteral("Arial"), 8);
}

TMultiChart::~TMultiChart()
{
    // Panels first: they unbind the series they map.
    m_panels.clear();
    m_series.clear();
}

void TMultiChart::SetSize(int width, int height)
{
    if (width == m_image.width() && height == m_image.height())
        return;
    // The new image is assigned into the same member, so the address given to m_canvas at
    // construction still holds. The old drawing is lost until the next Plot.
    m_image = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    m_image.fill(Qt::black);
}

TMultiChartPanel *TMultiChart::AddPanel(const QString &name, int weight, bool visible)
{
    auto panel = std::make_unique<TMultiChartPanel>(name, weight, this);
    panel->Visible = visible;
    panel->Denominator = Denominator;
    panel->LegendX = panel->Left;
    panel->LegendY = panel->Top;
    panel->OnGetValueWidth = [this](TMultiChartPanel *sender, TMultiChartAxis axis, double a, double b) {
        return GetValueWidth(sender, axis, a, b);
    };
    panel->OnGetValueLength = [this](TMultiChartPanel *sender, TMultiChartAxis axis, double a, double b) {
        return GetValueLength(sender, axis, a, b);
    };
    panel->Index = int(m_panels.size());
    m_panels.push_back(std::move(panel));
    return m_panels.back().get();
}

bool TMultiChart::AddSeries(const QString &panelName, std::unique_ptr<TMultiChartSeries> series)
{
    TMultiChartPanel *panel = FindPanel(panelName);
    if (!panel || !series)
        return false;
    // The panel gets a plain pointer and the chart keeps ownership. The parameter is taken by
    // value, so a series refused above is destroyed on return.
    panel->AddSeries(series.get());
    m_series.push_back(std::move(series));
    return true;
}

void TMultiChart::AddVerticalTick(double value, const QString &caption, const QString &subCaption)
{
    for (const auto &p : m_panels)
        p->AddVerticalTick(value, caption, subCaption);
}

TMultiChartPanel *TMultiChart::GetPanel(int index) const
{
    if (index < 0 || index >= GetPanelCount())
        return nullptr;
    return m_panels[size_t(index)].get();
}

TMultiChartPanel *TMultiChart::FindPanel(const QString &name) const
{
    for (const auto &p : m_panels)
        if (p->Name == name)
            return p.get();
    return nullptr;
}

TMultiChartPanel *TMultiChart::GetPanelAt(int x, int y) const
{
    for (const auto &p : m_panels)
        if (p->ValueLeft < x && x < p->ValueRight && p->ValueTop < y && y < p->ValueBottom)
            return p.get();
    return nullptr;
}

TMultiChartSeries *TMultiChart::GetSeries(int index) const
{
    if (index < 0 || index >= GetSeriesCount())
        return nullptr;
    return m_series[size_t(index)].get();
}

TMultiChartSeries *TMultiChart::FindSeries(const QString &name) const
{
    for (const auto &s : m_series)
        if (s->Name == name)
            return s.get();
    return nullptr;
}

void TMultiChart::DrawVerticalTicks() {}

// Distance between two values in axis units. The plain difference makes the axis linear.
double TMultiChart::GetValueWidth(TMultiChartPanel *, TMultiChartAxis, double value1, double value2)
{
    return value2 - value1;
}

// Counterpart of GetValueWidth for the way back from pixels: value2 is a distance from value1,
// returned unchanged on a linear axis.
double TMultiChart::GetValueLength(TMultiChartPanel *, TMultiChartAxis, double, double value2)
{
    return value2;
}

TStockData *TMultiChart::GetStockData()
{
    return nullptr;
}

void TMultiChart::ClearSeries()
{
    // Panels let go first, because unbinding still touches the series. Their vertical ticks go as
    // well.
    for (const auto &p : m_panels)
        p->Clear();
    m_series.clear();
}

void TMultiChart::ClearPanels()
{
    m_panels.clear();
}

void TMultiChart::RelocatePanels()
{
    const int w = Width(), h = Height();
    // The fixed minimums keep room for scale labels on small bitmaps. At 600 x 400 with the
    // default margins the plot runs from 20 to 520 across and from 24 to 368 down.
    PlotLeft = std::max(20, ChartRound(w * LeftMargin));
    PlotRight = std::min(w - 80, ChartRound(w * (1 - RightMargin)));
    PlotTop = std::max(24, ChartRound(h * TopMargin));
    PlotBottom = std::min(h - 30, ChartRound(h * (1 - BottomMargin)));
    // A right-hand scale needs as much room on the left as on the right.
    for (const auto &s : m_series)
        if (s->ScaleMode == smRightMajor || s->ScaleMode == smRightMinor) {
            PlotLeft = w - PlotRight;
            break;
        }

    int total = 0;
    TMultiChartPanel *lastVisible = nullptr;
    for (const auto &p : m_panels) {
        // Visibility follows the series count on each layout, so the flag given to AddPanel lasts
        // only until then.
        p->Visible = p->GetSeriesCount() > 0;
        if (p->Visible) {
            total += p->Weight;
            lastVisible = p.get();
        }
    }
    int y = PlotTop;
    for (const auto &p : m_panels) {
        p->IsBottomPanel = false;
        if (!p->Visible)
            continue;
        // Each panel gets its share by weight: weights 3 and 1 over 344 pixels give 258 and 86.
        // The zero test covers visible panels whose weights are all 0.
        const int height = total > 0 ? ChartRound(double(p->Weight) / total * (PlotBottom - PlotTop)) : 0;
        p->SetLeft(PlotLeft);
        p->SetRight(PlotRight);
        p->SetTop(y);
        if (p.get() != m_panels.back().get())
            p->SetBottom(p->Top + height - 1);
        // Neighbouring panels share one border line.
        y = p->Bottom - 1;
    }
    // The last visible panel is stretched to the plot's end, which absorbs rounding and the shared
    // borders. It alone is flagged to carry the time captions.
    if (lastVisible) {
        lastVisible->SetBottom(PlotBottom);
        lastVisible->IsBottomPanel = true;
    }
}

void TMultiChart::DrawBackground()
{
    m_canvas.Brush = {BackgroundColor, bsSolid};
    m_canvas.FillRect(0, 0, Width(), Height());
}

void TMultiChart::DrawBorder()
{
    m_canvas.Pen = {BorderColor, psSolid};
    m_canvas.Brush = {BackgroundColor, bsSolid};
    m_canvas.Rectangle(PlotLeft, PlotTop, PlotRight, PlotBottom);
}

void TMultiChart::Plot()
{
    RelocatePanels();
    DrawBackground();
    DrawBorder();
    // Runs after the background, which would erase it, and before the panels, so ticks that an
    // override adds here are still drawn by them.
    DrawVerticalTicks();
    for (const auto &p : m_panels) {
        if (!p->Visible)
            continue;
        p->BackgroundColor = BackgroundColor;
        p->BorderColor = BorderColor;
        p->TickLineColor = TickLineColor;
        p->Font = Font;
        p->FontColor = FontColor;
        p->Draw(m_canvas);
    }
}

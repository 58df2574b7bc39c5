#pragma once
// One horizontal panel of the multi-panel chart: its box and value area, the
// primary and secondary value scales computed from its series, the mapping
// between values and pixels, the value-axis ticks, the time grid and the
// legend strip (the top 18 pixels of the box).
#include "tolvPlotvane/TMultiChartSeries.h"

#include <QFont>
#include <QString>

#include <vector>

class TChartCanvas;
class TMultiChart;

// One mark of the horizontal (time) axis.
struct TVerticalTickRecord {
    double Value = 0;
    QString Caption;
    QString SubCaption;
};

// Value-axis label of a whole number of a hundred or more: "123K", "1.5M",
// "12M", "2.5B"; smaller values as whole numbers.
QString FormatLargeValue(double value);

// The step between computed value-axis ticks for a range: 2, 2.5, 5 or 10
// times a power of ten, about a fifth of the span.
double ValueTickStep(double top, double bottom);
// The computed ticks of a scale: multiples of the step above bottom and below top.
std::vector<double> ValueTicks(double top, double bottom);

class TMultiChartPanel
{
public:
    // Height of one legend line; the first one sits above the value area.
    static constexpr int LegendLineHeight = 18;

    TMultiChartPanel(const QString &name, int weight, TMultiChart *chart);
    virtual ~TMultiChartPanel();
    TMultiChartPanel(const TMultiChartPanel &) = delete;
    TMultiChartPanel &operator=(const TMultiChartPanel &) = delete;

    QString Name;
    int Weight = 0;
    int Index = 0;
    TMultiChart *Chart = nullptr;

    int Top = 0, Left = 0, Bottom = 0, Right = 0;
    int ValueTop = 0, ValueLeft = 0, ValueBottom = 0, ValueRight = 0;
    void SetTop(int v)
    {
        Top = v;
        ValueTop = v + LegendLineHeight;
    }
    void SetLeft(int v) { Left = ValueLeft = v; }
    void SetBottom(int v) { Bottom = ValueBottom = v; }
    void SetRight(int v) { Right = ValueRight = v; }

    struct Range {
        double TopValue = 0, LeftValue = 0, BottomValue = 0, RightValue = 0;
    };
    Range Primary;
    Range Secondary;
    bool HasPrimaryScale = false;
    bool HasSecondaryScale = false;

    // Borrowed from the chart's series list; reset only by Clear.
    TMultiChartSeries *PrimaryTickSeries = nullptr;
    TMultiChartSeries *SecondaryTickSeries = nullptr;
    TMultiChartSeries *PrimarySeries = nullptr;
    TMultiChartSeries *SecondarySeries = nullptr;

    bool Visible = false;
    bool IsBottomPanel = false;
    int LegendX = 0, LegendY = 0;
    int Denominator = -1;

    platform::TColor BackgroundColor = platform::clBlack;
    platform::TColor BorderColor = platform::clSilver;
    platform::TColor TickLineColor = platform::clBlack;
    QFont Font;
    platform::TColor FontColor = platform::clWhite;

    TGetValueWidthFunc OnGetValueWidth;
    TGetValueLengthFunc OnGetValueLength;

    // Binds the series' mappings to this panel and appends it (not owned).
    void AddSeries(TMultiChartSeries *series);
    const std::vector<TMultiChartSeries *> &Series() const { return m_series; }
    int GetSeriesCount() const { return int(m_series.size()); }
    // Keeps the ticks in ascending value; an equal value goes after the others.
    void AddVerticalTick(double value, const QString &caption, const QString &subCaption);
    const std::vector<TVerticalTickRecord> &VerticalTicks() const { return m_verticalTicks; }
    int VerticalTickCount() const { return int(m_verticalTicks.size()); }
    // Forgets the series (frees nothing), the reference series, the scales
    // and the time ticks.
    void Clear();
    // Forgets the time ticks only.
    void ClearVerticalTicks() { m_verticalTicks.clear(); }
    bool IsBondFormat() const;

    // sender: the series mapped, or nullptr for the primary scale.
    int GetXByValue(TMultiChartSeries *sender, double value) const;
    int GetYByValue(TMultiChartSeries *sender, double value) const;
    double GetValueByX(TMultiChartSeries *sender, int x) const;
    double GetValueByY(TMultiChartSeries *sender, int y) const;

    void Draw(TChartCanvas &canvas);
    void DrawBorder(TChartCanvas &canvas);
    virtual void DrawHorizontalTicks(TChartCanvas &canvas);
    virtual void DrawVerticalTicks(TChartCanvas &canvas);
    virtual void DrawLegend(TChartCanvas &canvas, int x);
    void RescalePanel();
    void LegendLabelHandler(TMultiChartSeries *sender, const QString &name, const QString &latestValueString,
                            const std::vector<platform::TColor> &colors, bool isShowColor, void *custom);

private:
    const Range &rangeFor(const TMultiChartSeries *sender) const;
    double width(TMultiChartAxis axis, double a, double b) const;
    double xScale(const Range &r) const;
    double yScale(const Range &r) const;
    void drawScaleTicks(TChartCanvas &canvas, bool primary);
    QString tickLabel(TMultiChartSeries *reference, double value, double testNumber, bool primary) const;

    std::vector<TMultiChartSeries *> m_series;
    std::vector<TVerticalTickRecord> m_verticalTicks;
};

#pragma once
// An off-screen bitmap holding a chart of horizontal panels stacked inside
// one plot rectangle: the price panel "MAIN" and indicator panels below it.
// The chart owns its panels and every series added through it; the stock
// chart derives from it and supplies the time axis.
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TMultiChartPanel.h"
#include "tolvPlotvane/TMultiChartSeries.h"

#include <QImage>

#include <memory>
#include <vector>

class TStockData;

class TMultiChart
{
public:
    TMultiChart();
    virtual ~TMultiChart();
    TMultiChart(const TMultiChart &) = delete;
    TMultiChart &operator=(const TMultiChart &) = delete;

    // The bitmap (600 x 400 at creation).
    void SetSize(int width, int height);
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage &Image() const { return m_image; }
    TChartCanvas &Canvas() { return m_canvas; }

    int PlotLeft = 0, PlotRight = 0, PlotTop = 0, PlotBottom = 0;
    double TopMargin = 0.03;
    double BottomMargin = 0.08;
    double LeftMargin = 0.03;
    double RightMargin = 0.05;
    platform::TColor TickLineColor = platform::clBlack;
    platform::TColor BackgroundColor = platform::clBlack;
    platform::TColor BorderColor = platform::clSilver;
    QFont Font;
    platform::TColor FontColor = platform::clWhite;
    // Bond-price denominator handed to panels created afterwards.
    int Denominator = -1;

    // Appends a panel (names are not checked; look-ups find the first).
    TMultiChartPanel *AddPanel(const QString &name, int weight, bool visible);
    // False, and the series is not taken, when no panel has that name.
    bool AddSeries(const QString &panelName, std::unique_ptr<TMultiChartSeries> series);
    void AddVerticalTick(double value, const QString &caption, const QString &subCaption);
    TMultiChartPanel *GetPanel(int index) const;
    int GetPanelCount() const { return int(m_panels.size()); }
    TMultiChartPanel *FindPanel(const QString &name) const;
    TMultiChartPanel *GetPanelAt(int x, int y) const;
    int GetSeriesCount() const { return int(m_series.size()); }
    TMultiChartSeries *GetSeries(int index) const;
    TMultiChartSeries *FindSeries(const QString &name) const;

    virtual void DrawVerticalTicks();
    virtual double GetValueWidth(TMultiChartPanel *sender, TMultiChartAxis axis, double value1, double value2);
    virtual double GetValueLength(TMultiChartPanel *sender, TMultiChartAxis axis, double value1, double value2);
    virtual TStockData *GetStockData();
    virtual void Plot();
    virtual void ClearSeries();
    virtual void ClearPanels();

    void DrawBackground();
    void DrawBorder();
    void RelocatePanels();

private:
    QImage m_image;
    TChartCanvas m_canvas;
    std::vector<std::unique_ptr<TMultiChartPanel>> m_panels;
    std::vector<std::unique_ptr<TMultiChartSeries>> m_series;
};

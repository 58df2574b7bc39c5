#pragma once
// The multi-panel chart as a price chart: one price-bar store per symbol, the
// concrete series created on named panels, the master series whose bars make
// the time axis, the time labels of that axis, the trading sessions an
// intraday chart shows, and the conversion between screen positions and bar
// times. The chart loader creates and drives it; the chart control asks it
// for times and bar widths.
#include "tolvPlotvane/TFunctionSeries.h"
#include "tolvPlotvane/TMultiChart.h"
#include "tolvPlotvane/TStockSeries.h"

#include <QFont>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class TStockData;

// The calendar step of the time labels: the loader picks years for windows
// over 800 days, months over 30 days, hours otherwise.
enum TTickTimeDensity { ttdYear, ttdMonth, ttdDay, ttdHour };

// One trading session shown on intraday charts, as times of day. A session
// across midnight is kept as two: up to the end of the day, and from
// midnight on (IsOvernight), which belongs to the day before.
struct TDisplayTimeRangeRecord {
    double StartTime = 0;
    double EndTime = 0;
    bool IsOvernight = false;
};

class TCustomStockChart : public TMultiChart
{
public:
    TCustomStockChart();
    ~TCustomStockChart() override;

    // The displayed period; every series created afterwards gets a copy.
    double WindowStart = 0;
    double WindowEnd = 0;
    QString LeftTitle;
    QString RightTitle;
    QFont TitleFont;
    platform::TColor TitleFontColor = platform::clBlack;
    TTickTimeDensity TickDensity = ttdHour;

    // The first series added with smSuperior; null until then. Borrowed
    // from the series list.
    TStockSeries *MasterSeries() const { return m_masterSeries; }
    const std::vector<TDisplayTimeRangeRecord> &DisplayTimeRanges() const { return m_ranges; }
    bool HasOvernightRange() const { return m_hasOvernightRange; }
    double OvernightEnd() const { return m_overnightEnd; }
    // 0: no session yet.
    double EarliestSessionStart() const { return m_earliestSessionStart; }
    // The time of the bar that made the previous tick, while ticks are made.
    double LastTickTime() const { return m_lastTickTime; }

    // Data ------------------------------------------------------------------
    // The symbol's store, created on first request. Owned by the chart.
    TStockData *GetStockData(const QString &symbol);
    // The store of a symbol, or null when none exists (never creates one).
    TStockData *FindStockData(const QString &symbol) const;
    int GetStockDataCount() const { return int(m_stores.size()); }
    void AddData(const QString &symbol, double time, double high, double low, double open, double close,
                 int volume, int ratio);
    void UpdateData(const QString &symbol, double time, double high, double low, double open, double close,
                    int volume, int ratio);
    // One tick at the close; marks the store as a tick store.
    void AddTickerData(const QString &symbol, double time, double high, double low, double open, double close,
                       int volume, int ratio);
    // The data-require event of function series that read a second symbol.
    TStockData *DataRequireHandler(TStockFunction &sender, const QString &symbol);

    // Frees every store. The series read the stores, so they go first.
    void ClearData();
    void ClearSeries() override;
    void Clear();
    void ClearLabels();
    void ClearDisplayTimeRange();

    // The master series' store, or null.
    TStockData *GetStockData() override;
    // Pixel width of one bar of the master series; 0 without one.
    int GetTickWidth();

    // Series creation. Nothing happens (null) when the symbol has no store
    // yet or the panel does not exist; otherwise the new series, owned by the
    // chart.
    THLCSeries *AddHLCSeries(const QString &name, const QString &symbol, const QString &panelName, THLCStyle style,
                             const std::array<platform::TColor, 3> &colors, bool thinCandles, bool filledUpCandles,
                             TScaleMode scaleMode);
    TVolumeSeries *AddVolumeSeries(const QString &name, const QString &symbol, const QString &panelName,
                                   platform::TColor color, TScaleMode scaleMode);
    // Only when a price series named baseSeriesName exists; it then shares
    // its scale with the comparison.
    TCompareSeries *AddCompareSeries(const QString &name, const QString &symbol, const QString &baseSeriesName,
                                     const QString &panelName, platform::TColor color, TScaleMode scaleMode);
    TTickByTickSeries *AddTickByTickSeries(const QString &name, const QString &symbol, const QString &panelName,
                                           platform::TColor color, TScaleMode scaleMode);
    TFunctionSeries *AddFunctionSeries(const QString &name, const QString &symbol, const QString &panelName,
                                       TStockFunctionClass functionClass, const QString &parameters,
                                       const std::vector<platform::TColor> &colors, TScaleMode scaleMode);

    // Time axis -------------------------------------------------------------
    void AddDisplayTimeRange(double startTime, double endTime);
    // True when no sessions are set or the time lies in one of them on a day
    // of the master's window.
    bool CheckTimeInRange(double time) const;
    double GetTimeByX(int x);
    int GetXByTime(double time);
    // The legends of every visible panel show the values at x (0: latest).
    void RedrawLegendAtX(int x);
    // One bar of the tick generation: index 1 for the window's first bar, 0
    // for the bar before the window.
    void VerticalTicksHandler(double time, int index);
    // Calendar-stepped ticks at times rather than bar ordinals, for a time
    // axis that does not count bars. The chart's own drawing does not use it.
    void DrawNonIndexedVerticalTicks();

    void DrawVerticalTicks() override;
    double GetValueWidth(TMultiChartPanel *sender, TMultiChartAxis axis, double value1, double value2) override;
    double GetValueLength(TMultiChartPanel *sender, TMultiChartAxis axis, double value1, double value2) override;
    void Plot() override;

private:
    template <class T> T *addSeries(std::unique_ptr<T> series, const QString &name, const QString &panelName,
                                    platform::TColor color, TScaleMode scaleMode);
    void becomeMasterIfFirst(TStockSeries *series, bool bindFilter);
    bool masterIsIndexed() const;
    void drawTitles();

    std::vector<std::pair<QString, std::unique_ptr<TStockData>>> m_stores;
    TStockSeries *m_masterSeries = nullptr;
    std::vector<TDisplayTimeRangeRecord> m_ranges;
    bool m_hasOvernightRange = false;
    double m_overnightEnd = 0;
    double m_earliestSessionStart = 0;
    double m_lastTickTime = 0;
};

#pragma once
// The series of the stock chart: the base over one price-bar store and a
// display period, the price series in three styles, the comparison of another
// symbol in percent, volume bars and the tick-by-tick line. Each computes its
// extents for its panel, draws itself bar by bar through the panel's mapping
// and gives the legend text and the value under the cursor.
#include "tolvPlotvane/TMultiChartSeries.h"

#include <QPointF>
#include <QString>

#include <vector>

class TStockData;

class TStockSeries : public TMultiChartSeries
{
public:
    // The store is borrowed: the stock chart owns it and outlives the series.
    explicit TStockSeries(TStockData *stockData);
    ~TStockSeries() override;

    TStockData *Data() const { return m_data; }

    double WindowStart = 0;
    double WindowEnd = 0;
    bool ValuesReady = false;
    double TopMargin = 0.1;
    double BottomMargin = 0.1;
    double LeftValue = 0;
    double RightValue = 0;
    double TopValue = 0;
    double BottomValue = 0;

    double GetTopValue() override;
    double GetLeftValue() override;
    double GetBottomValue() override;
    double GetRightValue() override;
    void SetTopValue(double value) override;
    void SetLeftValue(double value) override;
    void SetBottomValue(double value) override;
    void SetRightValue(double value) override;

    virtual void CalculateValues() = 0;
    // True: the horizontal axis counts bars.
    virtual bool GetIsIndexedTiming();

    // Pixel width of one step on the horizontal axis.
    int GetTickWidth(double step);
    // The store exists and has a bond display ratio.
    bool IsBondFormat() const;

    // The points drawn (X = bar ordinal or tick time, Y = value), for the
    // values shown at the mouse position.
    void PushValue(double x, double y);
    int PointCount() const { return int(m_points.size()); }
    const std::vector<QPointF> &Points() const { return m_points; }
    // The first point whose X is not below x; -1 when there are no points, x
    // lies outside them, or (unless nearest) that point's X is not x.
    int SearchValueIndex(double x, bool nearest) const;

    // What a value text says before anything is found.
    static QString NoValueText() { return QStringLiteral("-------"); }

protected:
    void ClearPoints() { m_points.clear(); }
    // A price as the value texts show it: a bond price, else the store's format.
    QString FormatPrice(double value) const;
    // Applies the margins to TopValue and BottomValue.
    void AddMargins();

private:
    TStockData *m_data;
    std::vector<QPointF> m_points;
};

enum THLCStyle { smCloseLine, smStick, smCandle };

class TCompareSeries;

class THLCSeries : public TStockSeries
{
public:
    explicit THLCSeries(TStockData *stockData);

    THLCStyle Style = smCandle;
    platform::TColor UpColor = platform::clRed;
    platform::TColor DownColor = platform::clLime;
    // Always the narrow candle form.
    bool ThinCandles = false;
    // Narrow form: fill rising candles and outline falling ones (else the reverse).
    bool FilledUpCandles = false;
    double LastClose = 0;

    // The comparison shares this series' scale; it stays owned by the chart.
    void AddCompareSeries(TCompareSeries *series);
    const std::vector<TCompareSeries *> &CompareSeries() const { return m_compare; }

    void CalculateValues() override;
    void Draw(TChartCanvas &canvas) override;
    QString GetValueStringAtX(int x) override;
    void EnumLegendLabels(int x, const TLegendLabelCallback &callback, void *custom) override;

private:
    void drawBar(TChartCanvas &canvas, double d, double high, double low, double open, double close, int index);

    std::vector<TCompareSeries *> m_compare;
    int m_prevX = 0;
    int m_prevY = 0;
    int m_tickWidth = 0;
};

class TCompareSeries : public TStockSeries
{
public:
    explicit TCompareSeries(TStockData *stockData);

    double BaseClose = 0;
    double LastClose = 0;

    void CalculateValues() override;
    void Draw(TChartCanvas &canvas) override;
    QString GetValueStringAtX(int x) override;
    bool GetIsLabelFormatOverride() override;
    QString FormatValue(double value) override;

private:
    int m_prevX = 0;
    int m_prevY = 0;
};

class TVolumeSeries : public TStockSeries
{
public:
    explicit TVolumeSeries(TStockData *stockData);

    int LastVolume = 0;

    void CalculateValues() override;
    void Draw(TChartCanvas &canvas) override;
    QString GetValueStringAtX(int x) override;
};

class TTickByTickSeries : public TStockSeries
{
public:
    explicit TTickByTickSeries(TStockData *stockData);

    double LastClose = 0;

    void CalculateValues() override;
    bool GetIsIndexedTiming() override;
    void Draw(TChartCanvas &canvas) override;
    QString GetValueStringAtX(int x) override;

private:
    int m_prevX = 0;
    int m_prevY = 0;
};

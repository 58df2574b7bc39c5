#pragma once
// The curves of one indicator drawn in a chart panel: the series creates the
// indicator from its class, hands it its parameter text, and draws every
// value set the indicator delivers as a line, bars or dots in its own colour.
#include "tolvPlotvane/TStockFunction.h"
#include "tolvPlotvane/TStockSeries.h"

#include <QPoint>

#include <array>
#include <memory>
#include <vector>

class TFunctionSeries : public TStockSeries
{
public:
    TFunctionSeries(TStockData *stockData, TStockFunctionClass functionClass, const QString &param);
    ~TFunctionSeries() override;

    // Owned by the series.
    TStockFunction *StockFunction() const { return m_function.get(); }
    // Forwarded to the indicator (the correlation indicator asks for the
    // store of another symbol).
    TDataRequireEvent OnDataRequire;
    // The latest drawn value of each value set.
    std::vector<double> LastValues;

    // Black, and ignored, past the indicator's value sets.
    platform::TColor GetColor(int index) const;
    void SetColor(int index, platform::TColor color);

    // Value texts format prices for indicators drawn over the price (moving
    // averages, SAR, Bollinger's band), which the chart loader names so.
    bool NeedSupportBondFormat() const;
    QString GetValueStringAtX(int x) override;
    QString GetValueStringAtX(int x, int index);
    TStockData *DataRequireHandler(TStockFunction &sender, const QString &symbol);

    bool GetIsTickOverride() override;
    int GetTickCount() override;
    double GetTicks(int index) override;
    bool GetIsLabelFormatOverride() override;
    QString FormatValue(double value) override;
    void CalculateValues() override;
    void Draw(TChartCanvas &canvas) override;
    void EnumLegendLabels(int x, const TLegendLabelCallback &callback, void *custom) override;

    static QString NoFunctionValueText() { return QStringLiteral("------"); }

private:
    static constexpr int RecentPointCount = 10;

    void lineRoutine(double d, double value, int index, void *custom);
    void areaRoutine(double d, double value, int index, void *custom);
    void clearRecentPoints();

    std::unique_ptr<TStockFunction> m_function;
    std::vector<platform::TColor> m_colors;
    std::array<QPoint, RecentPointCount> m_recent{};
    int m_recentPos = 0;
    int m_valueSet = 0;
    // The area routine's previous bar.
    bool m_hasAreaPrev = false;
    int m_areaPrevX = 0;
    int m_areaPrevY0 = 0;
    int m_areaPrevY1 = 0;
    int m_areaY0 = 0;
};

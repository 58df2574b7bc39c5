// A full plot of a five-year daily chart at 1,000 x 600, as the chart window
// shows it: layout, time ticks, candles with a 20-bar moving average, the
// volume and MACD panels and every legend. Measured beside the bare fill of
// the same bitmap, which every plot starts with; the aim is a plot under
// 20 ms. The reload variant rebuilds the series first, as a change of symbol,
// range or settings does.
#include "bench/support/BenchReport.h"
#include "platform/DateTimeFormat.h"
#include "tolvPlotvane/tolvPlotvane.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QGuiApplication>

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

const QString Symbol = QStringLiteral("00005");

double FirstDay()
{
    return platform::DateTimeToDouble(QDateTime(QDate(2021, 1, 4), QTime(0, 0)));
}

double LastDay()
{
    return platform::DateTimeToDouble(QDateTime(QDate(2025, 12, 31), QTime(0, 0)));
}

// A deterministic random walk of weekday bars.
void FillBars(TStockChart &chart)
{
    std::uint32_t state = 7;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    double close = 60;
    for (double d = FirstDay(); d <= LastDay(); d += 1) {
        const double dow = d - 7 * std::floor(d / 7);
        if (dow < 1.5) // Saturday, Sunday
            continue;
        const double open = close;
        close = std::max(1.0, close + (next() - 0.5) * 2);
        const double high = std::max(open, close) + next();
        const double low = std::max(0.5, std::min(open, close) - next());
        chart.AddData(Symbol, d, high, low, open, close, 100000 + int(next() * 900000), -1);
    }
}

void AddSeries(TStockChart &chart)
{
    chart.AddHLCSeries(Symbol, Symbol, QStringLiteral("MAIN"), smCandle,
                       {platform::clWhite, platform::clRed, platform::clLime}, false, false, smSuperior);
    chart.AddFunctionSeries(QStringLiteral("MA"), Symbol, QStringLiteral("MAIN"),
                            &CreateStockFunction<TMovingAverageFunction>, QStringLiteral("20"), {platform::clYellow},
                            smLeftMajor);
    chart.AddVolumeSeries(QStringLiteral("Volume"), Symbol, QStringLiteral("FUNC0"), platform::clYellow, smLeftMajor);
    chart.AddFunctionSeries(QStringLiteral("MACD"), Symbol, QStringLiteral("FUNC1"),
                            &CreateStockFunction<TMACDFunction>, QStringLiteral("12,26,9"),
                            {platform::clYellow, 0xFFFF00, 0xFF00FF}, smLeftMajor);
}

// The chart as the loader builds it.
std::unique_ptr<TStockChart> MakeChart(bool withSeries)
{
    auto chart = std::make_unique<TStockChart>();
    chart->SetSize(1000, 600);
    chart->AddPanel(QStringLiteral("MAIN"), 100, true);
    for (int i = 0; i < 3; ++i)
        chart->AddPanel(QStringLiteral("FUNC%1").arg(i), 40, true);
    chart->BorderColor = 0x40FF40;
    chart->TickLineColor = 0x4000;
    FillBars(*chart);
    chart->WindowStart = FirstDay();
    chart->WindowEnd = LastDay();
    chart->TickDensity = ttdYear;
    chart->LeftTitle = QStringLiteral("#00005   HSBC HOLDINGS");
    chart->RightTitle = QStringLiteral("Date: 2025/12/31");
    if (withSeries)
        AddSeries(*chart);
    return chart;
}

void BM_BitmapFill(benchmark::State &state)
{
    auto chart = MakeChart(false);
    for (auto _ : state) {
        chart->DrawBackground();
        benchmark::DoNotOptimize(chart->Image().constBits());
    }
}
BENCHMARK(BM_BitmapFill)->Unit(benchmark::kMillisecond);

void BM_PlotFull(benchmark::State &state)
{
    auto chart = MakeChart(true);
    for (auto _ : state) {
        chart->Plot();
        benchmark::DoNotOptimize(chart->Image().constBits());
    }
    state.counters["ticks"] = chart->GetPanel(0)->VerticalTickCount();
}
BENCHMARK(BM_PlotFull)->Unit(benchmark::kMillisecond);

void BM_ReloadAndPlot(benchmark::State &state)
{
    auto chart = MakeChart(true);
    for (auto _ : state) {
        chart->ClearSeries();
        chart->ClearLabels();
        AddSeries(*chart);
        chart->Plot();
        benchmark::DoNotOptimize(chart->Image().constBits());
    }
}
BENCHMARK(BM_ReloadAndPlot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Text goes through Qt's font machinery, which needs the application.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    benchreport::Ratio("full plot / bitmap fill", "BM_PlotFull", "BM_BitmapFill", "ms", "plot < 20 ms");
    benchreport::Ratio("plot with reload / bitmap fill", "BM_ReloadAndPlot", "BM_BitmapFill", "ms",
                       "plot < 20 ms");
    return benchreport::Run(argc, argv);
}

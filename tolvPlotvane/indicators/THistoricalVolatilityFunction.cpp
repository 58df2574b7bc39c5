/*
 * Measures how widely the logarithmic changes between closes scatter and scales the result to a
 * year. Each close adds one change to the function's own value window, while the pass tracks the
 * smallest date gap seen so far. From index 1 on, the window's sums give a variance, whose root is
 * annualised and delivered.
 */
#include "tolvPlotvane/indicators/THistoricalVolatilityFunction.h"

#include "platform/NumberFormat.h"
#include "tolvPlotvane/indicators/IndicatorSupport.h"

#include <cmath>

QString THistoricalVolatilityFunction::FormatValue(double value) const
{
    const TStockData *store = StockData();
    return platform::FormatFloat(store ? store->DataFormat() : QStringLiteral("0.00"), value);
}

void THistoricalVolatilityFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    m_length = plotvane::IntItem(param);
}

void THistoricalVolatilityFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || m_length <= 0)
        return;
    SetBufferSize(plotvane::WindowSlots(m_length, *store));
    ResetArray();
    double previousDate = 0, previousClose = 0, gap = 0;
    store->EnumClose(
        startDate, endDate,
        [&, this](double d, double close, int index, void *custom) {
            double change = 0;
            // A zero on either side counts as no change, which also covers the first bar. If the
            // logarithm fails, the bar is dropped whole and the next close is compared with the
            // last accepted one.
            if (close != 0 && previousClose != 0 && !TryLn(close / previousClose, change))
                return;
            PushValue(change);
            const double g = d - previousDate;
            // The first difference is taken from date 0 and is therefore huge; the next bar's real
            // gap replaces it. A weekend's gap of 3 does not displace a daily gap of 1.
            if (g > 0 && (gap == 0 || g < gap))
                gap = g;
            previousDate = d;
            previousClose = close;
            if (index <= 0)
                return;
            // The variance divides by m - 2, so at least three changes are needed.
            const int m = FilledCount();
            if (m <= 2 || gap == 0)
                return;
            double sum = 0, squares = 0;
            for (double x : WrittenValues()) {
                sum += x;
                squares += x * x;
            }
            // Not the textbook sample variance: the chart has always shown
            // this one.
            const double variance = squares / (m - 2) - sum * sum / ((m - 2.0) * (m - 1.0));
            double deviation = 0;
            if (!TrySqrt(variance, deviation))
                return;
            DeliverValue(d, std::sqrt(252 / gap) * deviation * 100, index, custom);
        },
        custom, plotvane::PreRoll(m_length + 1LL));
}

/*
 * Places each close within the recent high-low range and averages the result. One ring each for
 * highs, lows and %K carries the history; all three are local to the pass, so nothing is left over
 * for the next one. Each bar is pushed before the rings are read, so it belongs to its own range
 * and average.
 */
#include "tolvPlotvane/indicators/TStochasticFunction.h"

#include "tolvPlotvane/indicators/IndicatorSupport.h"

#include <algorithm>

QString TStochasticFunction::GetCurveName(int index) const
{
    if (index == 0)
        return QStringLiteral("%K");
    if (index == 1)
        return QStringLiteral("%D");
    return {};
}

void TStochasticFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    const QStringList items = SplitParam(param);
    // Any count other than two leaves the earlier lengths unchanged.
    if (items.size() != 2)
        return;
    m_kLength = plotvane::IntItem(items[0]);
    m_dLength = plotvane::IntItem(items[1]);
}

void TStochasticFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || !plotvane::PositiveLengths({m_kLength, m_dLength}))
        return;
    plotvane::TRing<double> highs, lows, ks;
    highs.Reset(plotvane::WindowSlots(m_kLength, *store));
    lows.Reset(plotvane::WindowSlots(m_kLength, *store));
    ks.Reset(plotvane::WindowSlots(m_dLength, *store));
    store->EnumRecord(
        startDate, endDate,
        [&, this](double d, double high, double low, double, double close, int, int index, void *custom) {
            highs.Push(high);
            lows.Push(low);
            // Both extremes are searched afresh over all slots for each bar, so the cost per bar
            // grows with N1.
            const double hh = *std::max_element(highs.Slots().begin(), highs.Slots().end());
            const double ll = *std::min_element(lows.Slots().begin(), lows.Slots().end());
            // An empty range would divide by zero and counts as the middle, 50. With N1 = 3, a
            // first bar with high 10, low 8 and close 9 finds a lowest low of 0 and gives 90.
            const double k = hh == ll ? 50.0 : (close - ll) / (hh - ll) * 100;
            ks.Push(k);
            double sum = 0;
            for (double v : ks.Slots())
                sum += v;
            // The divisor is the full N2 from the start, so with N2 = 3 a first %K of 90 gives a
            // %D of 30.
            DeliverValues(d, index, custom, {k, sum / m_dLength});
        },
        custom, plotvane::PreRoll(m_kLength));
}

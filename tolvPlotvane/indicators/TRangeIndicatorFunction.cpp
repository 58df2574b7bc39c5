/*
 * Computes a range value per bar, ranks it against the preceding ones and smooths the rank. Both
 * the range values and the ranks are kept for the whole pass, indexed by bar position. Warm-up
 * bars only fill these two histories; the first bar of the period that has a predecessor seeds the
 * average, and later bars update it.
 */
#include "tolvPlotvane/indicators/TRangeIndicatorFunction.h"

#include "tolvPlotvane/indicators/IndicatorSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

void TRangeIndicatorFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    const QStringList items = SplitParam(param);
    if (items.size() != 2)
        return;
    m_stochasticLength = plotvane::IntItem(items[0]);
    m_smoothingLength = plotvane::IntItem(items[1]);
    // The check avoids a zero divisor at a length of -1; lengths of 0 or less are turned away by
    // the pass anyway.
    m_alpha = m_smoothingLength > 0 ? 2.0 / (m_smoothingLength + 1.0) : 0.0;
}

void TRangeIndicatorFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || !plotvane::PositiveLengths({m_stochasticLength, m_smoothingLength}))
        return;
    const int n1 = m_stochasticLength, n2 = m_smoothingLength;
    std::vector<double> values, stochastics;
    values.reserve(50);
    stochastics.reserve(50);
    double previous = 0, ri = 0;
    bool seeded = false;
    store->EnumRecord(
        startDate, endDate,
        [&, this](double d, double high, double low, double, double close, int, int index, void *custom) {
            const double tr =
                std::max({std::fabs(high - low), std::fabs(previous - low), std::fabs(high - previous)});
            // The smaller the rise, the larger the value: a true range of 2 gives 4 for a rise of
            // 0.5 and 2 for a rise of 1. A fall or an unchanged close uses the range itself, so
            // the divisor is above zero.
            const double v = close > previous ? tr / (close - previous) : tr;
            previous = close;
            // Taken before the push, so c is this bar's own position and loops up to c see only
            // earlier bars.
            const int c = int(values.size());
            values.push_back(v);
            // The bar's own value takes part, which keeps the result within 0 to 100 and makes the
            // window up to N1 + 1 values.
            double lo = v, hi = v;
            for (int i = std::max(0, c - n1); i < c; ++i) {
                lo = std::min(lo, values[size_t(i)]);
                hi = std::max(hi, values[size_t(i)]);
            }
            // When all values are equal, v equals lo and the result is 0.
            const double s = hi > lo ? (v - lo) / (hi - lo) * 100 : (v - lo) * 100;
            stochastics.push_back(s);
            if (index < 1)
                return;
            if (!seeded) {
                double sum = 0;
                // The seed averages up to N2 earlier stochastics and leaves out the bar's own.
                for (int i = std::max(0, c - n2); i < c; ++i)
                    sum += stochastics[size_t(i)];
                // With no earlier bar there is nothing to seed from: the bar
                // stays in the history and the next one seeds.
                if (!TryDivide(sum, std::min(c, n2), ri))
                    return;
                seeded = true;
            } else {
                // With N2 = 3 the factor is 0.5, so an average of 40 and a new value of 80 give
                // 60.
                ri = ri + m_alpha * (s - ri);
            }
            DeliverValue(d, ri, index, custom);
        },
        custom, plotvane::PreRoll(2LL * n1 + 1));
}

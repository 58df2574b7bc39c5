/*
 * Trails a stop behind the price and flips sides when a bar crosses it. Each bar's stop is worked
 * out from the previous stop, the extreme and the acceleration as the earlier bars left them; only
 * after delivery does the bar update that state for the next one. All of it is local to the pass
 * and starts at index 1.
 */
#include "tolvPlotvane/indicators/TParabolicSARFunction.h"

#include "tolvPlotvane/indicators/IndicatorSupport.h"

#include <algorithm>

void TParabolicSARFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    const QStringList items = SplitParam(param);
    // With fewer than two items the earlier step and maximum are kept.
    if (items.size() < 2)
        return;
    m_step = plotvane::DecimalItem(items[0]) / 100;
    m_maximum = plotvane::DecimalItem(items[1]) / 100;
}

void TParabolicSARFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store)
        return;
    bool isLong = true;
    double extreme = 0, trendExtreme = 0, a = m_step, previous = 0;
    store->EnumRecord(
        startDate, endDate,
        [&, this](double d, double high, double low, double, double, int, int index, void *custom) {
            if (index <= 0)
                return;
            double sar = 0;
            // Stays true for the first bar, whose high always beats the initial extreme of 0 at
            // positive prices; otherwise the acceleration would grow before the trend had moved.
            bool reversal = true;
            if (index == 1) {
                sar = low;
            } else {
                // With a step of 0.02, a stop of 9 and an extreme of 10 give 9.02. If that bar's
                // high is 11, the acceleration becomes 0.04 and the next stop 9.02 + 0.04 * 1.98,
                // about 9.10.
                sar = previous + a * (extreme - previous);
                reversal = (isLong && low < sar) || (!isLong && high > sar);
                if (reversal) {
                    isLong = !isLong;
                    a = m_step;
                    // The new stop is the furthest price of the trend just ended, so it must be
                    // read before trendExtreme restarts from this bar.
                    sar = trendExtreme;
                    trendExtreme = isLong ? high : low;
                }
            }
            DeliverValue(d, sar, index, custom);
            previous = sar;
            if (isLong) {
                trendExtreme = std::max(trendExtreme, high);
                if (high > extreme && !reversal)
                    a = std::min(m_maximum, a + m_step);
                extreme = std::max(extreme, high);
            } else {
                trendExtreme = std::min(trendExtreme, low);
                if (low < extreme && !reversal)
                    a = std::min(m_maximum, a + m_step);
                // After a flip to short, extreme still holds the old trend's high, and this
                // minimum brings it down to the bar's low.
                extreme = std::min(extreme, low);
            }
        },
        custom, 0);
}

/*
 * Measures how far a bar's typical price lies from its window mean, in units of the mean absolute
 * deviation, once SetParam has set a positive length.
 */
#include "tolvPlotvane/indicators/TCommodityChannelIndexFunction.h"

#include "tolvPlotvane/indicators/IndicatorSupport.h"

#include <cmath>

void TCommodityChannelIndexFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    m_length = plotvane::IntItem(param);
}

void TCommodityChannelIndexFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || m_length <= 0)
        return;
    SetBufferSize(plotvane::WindowSlots(m_length, *store));
    ResetArray();
    // No earlier bars are requested, so the first bar stands alone in the window, has zero
    // deviation and delivers nothing.
    store->EnumRecord(
        startDate, endDate,
        [this](double d, double high, double low, double, double close, int, int index, void *custom) {
            const double typical = (high + low + close) / 3;
            PushValue(typical);
            const int m = FilledCount();
            const double mean = plotvane::WindowSum(*this) / m;
            double deviation = 0;
            for (double v : WrittenValues())
                deviation += std::fabs(mean - v);
            deviation /= m;
            // For a window of 10, 10, 13 the mean is 11 and the deviation 4 / 3, so the bar at 13
            // gives 2 / 0.02 = 100.
            if (deviation > 0)
                DeliverValue(d, (typical - mean) / (0.015 * deviation), index, custom);
        },
        custom, 0);
}

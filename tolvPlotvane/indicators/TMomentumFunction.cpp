/*
 * Compares each close with an older one held in the function's value window, which the shared
 * helper fills as it walks the store.
 */
#include "tolvPlotvane/indicators/TMomentumFunction.h"

#include "tolvPlotvane/indicators/IndicatorSupport.h"

void TMomentumFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    m_length = plotvane::IntItem(param);
}

void TMomentumFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || m_length <= 0)
        return;
    // Looking back N values takes N + 1 slots, the current close included. A close of 55 against
    // 50 gives 110.
    plotvane::EnumClosesThroughWindow(
        *this, *store, startDate, endDate, custom, m_length + 1LL, m_length,
        [this](double d, double close, int index, void *custom) {
            const double former = GetFormerValue(m_length);
            DeliverValue(d, former != 0 ? close / former * 100 : 0.0, index, custom);
        });
}

/*
 * Delivers the mean of the function's value window for each bar, leaving the filling of that
 * window to the shared helper. The callback ignores its close argument because it reads the window
 * instead. A length of 0 or less delivers nothing.
 */
#include "tolvPlotvane/indicators/TMovingAverageFunction.h"

#include "tolvPlotvane/indicators/IndicatorSupport.h"

void TMovingAverageFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    m_length = plotvane::IntItem(param);
}

void TMovingAverageFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || m_length <= 0)
        return;
    plotvane::EnumClosesThroughWindow(*this, *store, startDate, endDate, custom, m_length, m_length,
                                      [this](double d, double, int index, void *custom) {
                                          DeliverValue(d, plotvane::WindowMean(*this), index, custom);
                                      });
}

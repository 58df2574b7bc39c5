/*
 * Feeds the store's bars through the shared directional movement pass and delivers the DX of each
 * set of values it hands back, scaled by 100. SetParam has to supply a positive length first;
 * without one, or without a store, a pass delivers nothing.
 */
#include "tolvPlotvane/indicators/TDirectionalMovementSystemFunction.h"

#include "tolvPlotvane/indicators/DirectionalMovement.h"
#include "tolvPlotvane/indicators/IndicatorSupport.h"

void TDirectionalMovementSystemFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    m_length = plotvane::IntItem(param);
}

void TDirectionalMovementSystemFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || m_length <= 0)
        return;
    plotvane::EnumDirectionalMovement(
        *store, m_length, startDate, endDate, custom,
        [this](double d, int index, void *custom, const plotvane::TDirectionalMovement::Values &v) {
            DeliverValue(d, v.DX * 100, index, custom);
        });
}

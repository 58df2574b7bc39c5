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
    plotvane::TDirectionalMovement dm(m_length);
    store->EnumRecord(
        startDate, endDate,
        [&, this](double d, double high, double low, double, double close, int, int index, void *custom) {
            plotvane::TDirectionalMovement::Values v;
            if (dm.Add(high, low, close, v))
                DeliverValue(d, v.DX * 100, index, custom);
        },
        custom, plotvane::PreRoll(2LL * m_length + 1));
}

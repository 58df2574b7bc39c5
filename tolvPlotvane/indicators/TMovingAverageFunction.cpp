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
    SetBufferSize(plotvane::WindowSlots(m_length, *store));
    ResetArray();
    store->EnumClose(
        startDate, endDate,
        [this](double d, double close, int index, void *custom) {
            PushValue(close);
            DeliverValue(d, plotvane::WindowSum(*this) / FilledCount(), index, custom);
        },
        custom, plotvane::PreRoll(m_length));
}

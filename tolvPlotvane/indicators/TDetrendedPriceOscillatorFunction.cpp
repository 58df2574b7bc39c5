#include "tolvPlotvane/indicators/TDetrendedPriceOscillatorFunction.h"

#include "tolvPlotvane/indicators/IndicatorSupport.h"

void TDetrendedPriceOscillatorFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    m_length = plotvane::IntItem(param);
}

void TDetrendedPriceOscillatorFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || m_length <= 0)
        return;
    const int t = Shift();
    SetBufferSize(plotvane::WindowSlots(m_length, *store));
    ResetArray();
    store->EnumClose(
        startDate, endDate,
        [this, t](double d, double close, int index, void *custom) {
            PushValue(close);
            // A window of one or two closes cannot hold the close t bars
            // back: it reads as 0, like any close not yet seen.
            const double former = GetFormerValue(t);
            if (FilledCount() >= t && index > t)
                DeliverValue(d, former - plotvane::WindowSum(*this) / FilledCount(), index - t, custom);
        },
        custom, plotvane::PreRoll(m_length));
}

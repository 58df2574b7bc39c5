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
    plotvane::EnumClosesThroughWindow(
        *this, *store, startDate, endDate, custom, m_length, m_length,
        [this, t](double d, double, int index, void *custom) {
            // A window of one or two closes cannot hold the close t bars
            // back: it reads as 0, like any close not yet seen.
            const double former = GetFormerValue(t);
            if (FilledCount() >= t && index > t)
                DeliverValue(d, former - plotvane::WindowMean(*this), index - t, custom);
        });
}

#include "tolvPlotvane/indicators/TWalliamsPercentRFunction.h"

#include "tolvPlotvane/indicators/HighLowWindow.h"
#include "tolvPlotvane/indicators/IndicatorSupport.h"

void TWalliamsPercentRFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    m_length = plotvane::IntItem(param);
}

void TWalliamsPercentRFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || m_length <= 0)
        return;
    plotvane::THighLowWindow window;
    window.Reset(plotvane::WindowSlots(m_length, *store));
    store->EnumRecord(
        startDate, endDate,
        [&, this](double d, double high, double low, double, double close, int, int index, void *custom) {
            double ll = 0, hh = 0;
            window.Add(high, low, ll, hh);
            double r = 0;
            if (hh != ll && TryDivide(hh - close, hh - ll, r))
                DeliverValue(d, r * 100, index, custom);
        },
        custom, 0);
}

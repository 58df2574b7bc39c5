/*
 * Draws two lines around the moving mean of the closes, sending a bar's upper value before its
 * lower; SetParam must have set a positive length first.
 */
#include "tolvPlotvane/indicators/TBollingersBandFunction.h"

#include "tolvPlotvane/indicators/IndicatorSupport.h"

void TBollingersBandFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    const QStringList items = SplitParam(param);
    // With fewer than two items the earlier length and width stay in force.
    if (items.size() < 2)
        return;
    m_length = plotvane::IntItem(items[0]);
    m_width = plotvane::IntItem(items[1]);
}

void TBollingersBandFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || m_length <= 0)
        return;
    plotvane::EnumClosesThroughWindow(
        *this, *store, startDate, endDate, custom, m_length, m_length,
        [this](double d, double, int index, void *custom) {
            const double mean = plotvane::WindowMean(*this);
            double squares = 0;
            for (double v : WrittenValues()) {
                const double x = v - mean;
                squares += x * x;
            }
            double s = 0;
            // With N = 4 and only the closes 1 and 3 seen, squares is 2 and s is sqrt(2 / 4),
            // about 0.71.
            if (!TryDivide(squares, m_length, s) || !TrySqrt(s, s))
                return;
            DeliverValues(d, index, custom, {mean + m_width * s, mean - m_width * s});
        });
}

/*
 * Weighs average gains against average losses of the closes. A pass first fills the function's
 * value window with N changes, then seeds both averages from it, and from there on smooths them
 * without touching the window again. Losses are held as positive amounts, so the two averages can
 * be added.
 */
#include "tolvPlotvane/indicators/TRelativeStrengthFunction.h"

#include "tolvPlotvane/indicators/IndicatorSupport.h"

bool TRelativeStrengthFunction::GetFunctionRange(double, double, double &max, double &min)
{
    max = 100;
    min = 0;
    return true;
}

void TRelativeStrengthFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    m_length = plotvane::IntItem(param);
}

void TRelativeStrengthFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || m_length <= 0)
        return;
    const int n = m_length;
    SetBufferSize(plotvane::WindowSlots(n, *store));
    ResetArray();
    double previous = 0, gain = 0, loss = 0;
    bool seeded = false;
    store->EnumClose(
        startDate, endDate,
        [&, this](double d, double close, int index, void *custom) {
            const double p = previous;
            previous = close;
            // Skips the first bar, and also a bar that follows a close of 0 or less. The window
            // and the averages keep their state meanwhile.
            if (p <= 0)
                return;
            const double change = close - p;
            // With N = 14, the first close only sets previous, the next 14 fill the window, and
            // the sixteenth delivers the first value.
            if (FilledCount() < n) {
                PushValue(change);
                return;
            }
            if (!seeded) {
                // The bar that finds the window full seeds the averages;
                // its own change is left out.
                double up = 0, down = 0;
                for (double c : WrittenValues()) {
                    if (c >= 0)
                        up += c;
                    else
                        down += -c;
                }
                gain = up / n;
                loss = down / n;
                seeded = true;
            } else {
                // With N = 14, a gain of 1, a loss of 0.5 and a change of +2.4, the gain becomes
                // 15.4 / 14 = 1.1 and the loss 6.5 / 14 = 0.464, an index of about 70.3.
                gain = ((n - 1) * gain + (change > 0 ? change : 0.0)) / n;
                loss = ((n - 1) * loss + (change <= 0 ? -change : 0.0)) / n;
            }
            double rsi = 0;
            // If there were neither gains nor losses the ratio is undefined and the bar gets no
            // value.
            if (TStockFunction::TryDivide(gain, gain + loss, rsi))
                DeliverValue(d, rsi * 100, index, custom);
        },
        custom, plotvane::PreRoll(n + 1LL));
}

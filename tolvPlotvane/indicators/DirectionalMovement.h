#pragma once
// The directional movement computation shared by the directional movement
// index and the directional movement system: smoothed +DM, -DM and true
// range, the directional indicators, DX and its smoothed average ADX, with
// smoothing factor (N - 1) / N.
#include "tolvPlotvane/indicators/IndicatorSupport.h"

namespace plotvane {

class TDirectionalMovement
{
public:
    struct Values {
        double PlusDI = 0;
        double MinusDI = 0;
        double DX = 0;
        double ADX = 0;
    };

    explicit TDirectionalMovement(int length) : m_f((length - 1.0) / length) {}

    // Adds one bar. False when it has no values: the first bar of the pass,
    // or a bar whose true range or directional sum averages to 0. Such a
    // later bar does not join the history, so the next one is compared with
    // the same previous bar.
    bool Add(double high, double low, double close, Values &out);

private:
    // Only the previous bar of the history is ever read.
    struct Entry {
        double High = 0, Low = 0, Close = 0, PlusDM = 0, MinusDM = 0, TR = 0, ADX = 0;
    };
    double m_f;
    bool m_started = false;
    Entry m_previous;
};

// One pass over the period's bars, starting early enough for the smoothing
// to settle: onValues(d, index, custom, values) for every bar with values.
template <class OnValues>
void EnumDirectionalMovement(const TStockData &store, int length, double startDate, double endDate, void *custom,
                             OnValues &&onValues)
{
    TDirectionalMovement dm(length);
    store.EnumRecord(
        startDate, endDate,
        [&dm, &onValues](double d, double high, double low, double, double close, int, int index, void *custom) {
            TDirectionalMovement::Values v;
            if (dm.Add(high, low, close, v))
                onValues(d, index, custom, v);
        },
        custom, PreRoll(2LL * length + 1));
}

} // namespace plotvane

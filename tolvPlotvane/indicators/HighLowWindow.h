#pragma once
// The window of the last N bars' lows and highs that KDJ and Williams %R
// read. Unwritten slots are zero and a zero low (a bar that closed at 0)
// never counts as the lowest low of the earlier bars.
#include "tolvPlotvane/indicators/IndicatorSupport.h"

#include <utility>

namespace plotvane {

class THighLowWindow
{
public:
    void Reset(int size) { m_ring.Reset(size); }

    // Writes the bar, then gives the lowest low and highest high: they start
    // at the bar's own low and high; the window's lows count only above 0.
    void Add(double high, double low, double &lowest, double &highest)
    {
        m_ring.Push({low, high});
        lowest = low;
        highest = high;
        const auto &written = m_ring.Slots();
        for (int i = 0; i < m_ring.Filled(); ++i) {
            const auto &[l, h] = written[size_t(i)];
            if (l > 0 && l < lowest)
                lowest = l;
            if (h > highest)
                highest = h;
        }
    }

private:
    TRing<std::pair<double, double>> m_ring;
};

} // namespace plotvane

/*
 * Turns bars into directional values one at a time, each compared with and smoothed from the
 * single stored bar, so bars must arrive in time order.
 */
#include "tolvPlotvane/indicators/DirectionalMovement.h"

#include "tolvPlotvane/TStockFunction.h"

#include <algorithm>
#include <cmath>

namespace plotvane {

bool TDirectionalMovement::Add(double high, double low, double close, Values &out)
{
    if (!m_started) {
        m_started = true;
        m_previous = Entry{high, low, close, 0, 0, 0, 0};
        return false;
    }
    const Entry &p = m_previous;
    double up = high - p.High, down = p.Low - low;
    // Only the larger move counts: highs 10 then 12 and lows 8 then 7 give up 2 and down 1, kept
    // as 2 and 0.
    if (up > down)
        down = 0;
    else if (down > up)
        up = 0;
    else
        up = down = 0;
    // A bar inside the previous one can leave a negative winner, which must not enter the
    // averages.
    if (up <= 0 && down <= 0)
        up = down = 0;
    const double tr = std::max({std::fabs(high - low), std::fabs(high - p.Close), std::fabs(low - p.Close)});
    const double plusDM = m_f * p.PlusDM + (1 - m_f) * up;
    const double minusDM = m_f * p.MinusDM + (1 - m_f) * down;
    const double trs = m_f * p.TR + (1 - m_f) * tr;
    double plusDI = 0, minusDI = 0, dx = 0;
    if (!TStockFunction::TryDivide(plusDM, trs, plusDI) || !TStockFunction::TryDivide(minusDM, trs, minusDI) ||
        !TStockFunction::TryDivide(plusDI - minusDI, plusDI + minusDI, dx))
        return false;
    dx = std::fabs(dx);
    const double adx = m_f * p.ADX + (1 - m_f) * dx;
    m_previous = Entry{high, low, close, plusDM, minusDM, trs, adx};
    out = Values{plusDI, minusDI, dx, adx};
    return true;
}

} // namespace plotvane

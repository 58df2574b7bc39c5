#pragma once
// Range indicator: each bar's true range, relative to its rise when the
// close went up, is placed between the lowest and highest such values of
// the previous N1 bars (a stochastic), and that stochastic is smoothed
// exponentially over N2 bars, seeded with the mean of the preceding values.
#include "tolvPlotvane/TStockFunction.h"

class TRangeIndicatorFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    // "N1,N2": exactly two integer items (stochastic and smoothing lengths).
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    int StochasticLength() const { return m_stochasticLength; }
    int SmoothingLength() const { return m_smoothingLength; }

private:
    int m_stochasticLength = 0;
    int m_smoothingLength = 0;
    double m_alpha = 0;
};

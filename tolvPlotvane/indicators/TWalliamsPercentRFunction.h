#pragma once
// Williams %R over the last N bars: 0 at the highest high, 100 at the lowest
// low. A flat window (highest = lowest) gives nothing for its bar.
#include "tolvPlotvane/TStockFunction.h"

class TWalliamsPercentRFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    // One integer: the length.
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    int Length() const { return m_length; }

private:
    int m_length = 0;
};

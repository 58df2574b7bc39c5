#pragma once
// Momentum: the close as a percentage of the close N bars earlier (0 while
// there is no such close, or when it is 0).
#include "tolvPlotvane/TStockFunction.h"

class TMomentumFunction : public THistoricalRelatedFunction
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

#pragma once
// Commodity channel index of the typical price (H + L + C) / 3 over N bars.
// A window of equal typical prices has no deviation and gives nothing.
#include "tolvPlotvane/TStockFunction.h"

class TCommodityChannelIndexFunction : public THistoricalRelatedFunction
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

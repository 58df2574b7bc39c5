#pragma once
// Simple moving average of the closes, drawn over the prices. While fewer
// than N closes have been seen it averages what there is.
#include "tolvPlotvane/TStockFunction.h"

class TMovingAverageFunction : public THistoricalRelatedFunction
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

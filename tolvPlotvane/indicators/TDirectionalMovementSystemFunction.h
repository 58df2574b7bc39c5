#pragma once
// Directional movement system: the DX of the directional movement index, in
// percent, as its one curve.
#include "tolvPlotvane/TStockFunction.h"

class TDirectionalMovementSystemFunction : public THistoricalRelatedFunction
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

#pragma once
// Directional movement index: +DI, -DI and ADX in percent.
#include "tolvPlotvane/TStockFunction.h"

class TDirectionalMovementIndexFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    int GetValueSetCount() const override { return 3; }
    // "+DI", "-DI", "ADX"; empty past the value sets.
    QString GetCurveName(int index) const override;

    // One integer: the length.
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    int Length() const { return m_length; }

private:
    int m_length = 0;
};

#pragma once
// Relative strength index of the closes on a fixed 0..100 scale with ticks
// at 30 and 70. The averages are seeded from the first N changes of the pass
// and then smoothed by 1/N; a zero close starts the changes over.
#include "tolvPlotvane/TStockFunction.h"

class TRelativeStrengthFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    bool GetIsTickOverride() const override { return true; }
    int GetTickCount() const override { return 2; }
    double GetTicks(int index) const override { return 40.0 * index + 30.0; }
    // 0 .. 100 without a pass; true: the scale is fixed.
    bool GetFunctionRange(double startDate, double endDate, double &max, double &min) override;

    // One integer: the length.
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    int Length() const { return m_length; }

private:
    int m_length = 0;
};

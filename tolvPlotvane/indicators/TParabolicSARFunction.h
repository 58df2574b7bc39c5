#pragma once
// Parabolic SAR drawn as dots over the prices. It starts long at the first
// bar of the period (no warm-up); the acceleration starts at the step, grows
// by the step on every new extreme up to the maximum and falls back to the
// step on every reversal.
#include "tolvPlotvane/TStockFunction.h"

class TParabolicSARFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    TDrawingConvention GetDrawingConvention(int) const override { return dcDot; }

    // "s,m": two or more decimal items in hundredths ("2,20" is a step of
    // 0.02 up to 0.20).
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    double Step() const { return m_step; }
    double Maximum() const { return m_maximum; }

private:
    double m_step = 0;
    double m_maximum = 0;
};

#pragma once
// Bollinger band over the prices: the mean of the last N closes plus and
// minus w deviations. The deviation always divides by N, also while the
// window is still filling.
#include "tolvPlotvane/TStockFunction.h"

class TBollingersBandFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    // Upper, then lower.
    int GetValueSetCount() const override { return 2; }
    bool GetIsAreaFunction() const override { return false; }

    // "N,w": two or more integer items, the first two used.
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    int Length() const { return m_length; }
    int Width() const { return m_width; }

private:
    int m_length = 0;
    int m_width = 0;
};

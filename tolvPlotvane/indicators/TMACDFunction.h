#pragma once
// MACD of the closes: fast and slow exponential averages seeded with the
// simple means of the first max(N1, N2) closes of the pass, their difference
// ("MACD1"), a simple average of that difference over N3 bars ("MACD2") and
// the gap between the two ("DIFF"), which is drawn as bars.
#include "tolvPlotvane/TStockFunction.h"

class TMACDFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    int GetValueSetCount() const override { return 3; }
    QString GetCurveName(int index) const override;
    TDrawingConvention GetDrawingConvention(int index) const override { return index == 2 ? dcBar : dcLine; }

    // "N1,N2,N3": exactly three integer items (fast, slow, signal).
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    int Fast() const { return m_fast; }
    int Slow() const { return m_slow; }
    int Signal() const { return m_signal; }

private:
    int m_fast = 0;
    int m_slow = 0;
    int m_signal = 0;
};

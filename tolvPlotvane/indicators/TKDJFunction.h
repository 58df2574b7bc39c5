#pragma once
// KDJ: K smooths the raw stochastic value of the last N bars by 1/M1, D
// smooths K by 1/M2, both starting at 50, and J = 3 D - 2 K, so J falls
// below K while the raw value rises.
#include "tolvPlotvane/TStockFunction.h"

class TKDJFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    int GetValueSetCount() const override { return 3; }
    // "K", "D", "J".
    QString GetCurveName(int index) const override;

    // "N,M1,M2", or "N" alone with M1 = M2 = 3.
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    int Length() const { return m_length; }
    int KSmoothing() const { return m_m1; }
    int DSmoothing() const { return m_m2; }

private:
    int m_length = 0;
    int m_m1 = 0;
    int m_m2 = 0;
};

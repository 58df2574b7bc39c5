#pragma once
// Stochastic oscillator: %K places the close between the lowest low and the
// highest high of the last N1 bars, %D is %K averaged over N2 bars. Both
// windows count their unwritten slots as 0, so at the start of the data the
// lowest low is 0 and %K is the close as a percentage of the highest high.
#include "tolvPlotvane/TStockFunction.h"

class TStochasticFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    int GetValueSetCount() const override { return 2; }
    // "%K", "%D".
    QString GetCurveName(int index) const override;

    // "N1,N2": exactly two integer items.
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    int KLength() const { return m_kLength; }
    int DLength() const { return m_dLength; }

private:
    int m_kLength = 0;
    int m_dLength = 0;
};

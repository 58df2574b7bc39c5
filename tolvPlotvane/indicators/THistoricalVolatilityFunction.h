#pragma once
// Historical volatility of the closes in percent, annualised for 252 trading
// days of the bars' own interval (the smallest date gap of the pass), so
// daily and intraday bars share one scale. Labels use the store's price
// format.
#include "tolvPlotvane/TStockFunction.h"

class THistoricalVolatilityFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    bool GetIsLabelFormatOverride() const override { return true; }
    QString FormatValue(double value) const override;

    // One integer: the length.
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    int Length() const { return m_length; }

private:
    int m_length = 0;
};

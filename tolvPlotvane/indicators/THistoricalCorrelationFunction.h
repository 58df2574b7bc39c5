#pragma once
// Historical correlation, in percent, of the bar-to-bar returns of this
// symbol with those of a second symbol over N + 1 bars. The second store
// comes from OnDataRequire; the second symbol's returns count only on dates
// both symbols traded.
#include "tolvPlotvane/TStockFunction.h"

#include <vector>

// One bar of the correlation: this symbol's close and return, and the other
// symbol's close at or before the bar and its return on an exact date match.
struct TDualPriceRecord {
    double Date = 0;
    int Index = 0;
    double Close1 = 0;
    double Close2 = 0;
    double Return1 = 0;
    double Return2 = 0;
};

class THistoricalCorrelationFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    bool GetIsLabelFormatOverride() const override { return true; }
    QString FormatValue(double value) const override;

    // "symbol,N": two or more items.
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    const QString &Symbol() const { return m_symbol; }
    int Length() const { return m_length; }
    // The records of the last pass.
    const std::vector<TDualPriceRecord> &Records() const { return m_records; }

private:
    QString m_symbol;
    int m_length = 0;
    std::vector<TDualPriceRecord> m_records;
};

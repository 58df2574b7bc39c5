#pragma once
// On-balance volume: the running sum of the volume of up bars less that of
// down bars; a close within 1e-6 of the previous one leaves it unchanged.
// Without warm-up the first bar of the period counts its whole volume.
#include "tolvPlotvane/TStockFunction.h"

class TOnBalanceVolumeFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    // Takes no parameters; the text is only kept.
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;
};

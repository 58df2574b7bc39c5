#pragma once
// Detrended price oscillator: the close t = N/2 + 1 bars back less the mean
// of the last N closes. The value belongs to that earlier bar, so it goes
// out with the bar's ordinal less t and the first t bars of a period give
// nothing.
#include "tolvPlotvane/TStockFunction.h"

class TDetrendedPriceOscillatorFunction : public THistoricalRelatedFunction
{
public:
    using THistoricalRelatedFunction::THistoricalRelatedFunction;

    // One integer: the length.
    void SetParam(const QString &param) override;
    void EnumFunctionValue(double startDate, double endDate, void *custom) override;

    int Length() const { return m_length; }
    // How many bars back the detrended close lies.
    int Shift() const { return m_length / 2 + 1; }

private:
    int m_length = 0;
};

#pragma once
// The commission and fee calculation's view of the shared price objects and
// the currency ratios. The currency processor installs it process-wide when
// it makes its own process instance, so that fees are valued by the same
// price objects and ratios as positions and P&L.
//
// A product is known by its static price object (made, and its one-time
// image asked for, on first use); until that holds data its type is not
// known. An amount whose currency is not known yet (no price object, or one
// that has received nothing) or whose currency has no usable ratio is
// reported with RatioKnown false, never taken at 1.0.
#include "Source/Core/Prices/TChargePriceSource.h"

class TPriceChargeSource : public TChargePriceSource
{
public:
    // Installs the process's source unless another one is installed.
    static void Install();

    bool productInfo(const TSymbol &symbol, TProductInfo &info) override;
    TBaseAmount inBaseCurrency(const TSymbol &symbol, double amount) override;
    TBaseAmount currencyRatio(const QString &currency) override;

    // The static price object of the symbol is made (and its one-time image
    // asked for) on first use.
    bool staticHasData(const TSymbol &symbol) override;
    void watchStatic(const TSymbol &symbol, const void *owner, std::function<void(int state)> callback) override;
    void unwatchStatic(const TSymbol &symbol, const void *owner) override;
    void watchStampDuty(const TSymbol &symbol, const void *owner, std::function<void(void *data)> callback) override;
    void unwatchStampDuty(const TSymbol &symbol, const void *owner) override;
};

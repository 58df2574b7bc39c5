#pragma once
// What the commission and fee calculation needs of the shared price objects
// and the currency model: a symbol's product type and stamp-duty flag, the
// conversion into the base currency, whether the symbol's static data has
// come, and the stamp-duty change of a symbol. The price and currency
// models live beside this code and install an implementation
// (TPriceChargeSource, when the process's currency processor is made);
// nothing here depends on them.
#include "Source/Core/Records/DDSLine.h"

#include <QString>

#include <functional>

// An amount in the base currency and whether the currency's ratio was
// known. When it was not, Value holds the amount unconverted and must not
// be shown or added up as a base-currency amount.
struct TBaseAmount
{
    double Value = 0;
    bool RatioKnown = false;
};

class TChargePriceSource
{
public:
    virtual ~TChargePriceSource() = default;

    // The installed source (borrowed; the installer keeps it alive while
    // installed); nullptr before one is installed.
    static TChargePriceSource *GetInstance();
    static void SetInstance(TChargePriceSource *source);

    struct TProductInfo
    {
        int ProductType = 0;
        int StampDuty = 0;
    };
    // The product type and stamp-duty flag of the symbol's static price
    // object; false while its data has not come.
    virtual bool productInfo(const TSymbol &symbol, TProductInfo &info) = 0;
    // The amount converted by the ratio of the symbol's currency.
    virtual TBaseAmount inBaseCurrency(const TSymbol &symbol, double amount) = 0;
    // The ratio of a currency to the base currency (Value 1 for the base
    // currency itself).
    virtual TBaseAmount currencyRatio(const QString &currency) = 0;

    // Whether the symbol's static item holds data yet.
    virtual bool staticHasData(const TSymbol &symbol) = 0;
    // Calls back with the static item's state whenever it receives data,
    // until the owner is removed.
    virtual void watchStatic(const TSymbol &symbol, const void *owner, std::function<void(int state)> callback) = 0;
    virtual void unwatchStatic(const TSymbol &symbol, const void *owner) = 0;
    // Calls back with the fired data when the symbol's stamp-duty setting
    // changes, until the owner is removed.
    virtual void watchStampDuty(const TSymbol &symbol, const void *owner, std::function<void(void *data)> callback) = 0;
    virtual void unwatchStampDuty(const TSymbol &symbol, const void *owner) = 0;
};

#include "Source/Core/Prices/TPriceChargeSource.h"

#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "tolvlib/TsubItem.h"

#include <utility>

namespace {

bool holdsData(const TsubItem *item)
{
    return item && (item->State == 1 || item->State == 3);
}

// The price object of the symbol; made (with a one-time image) when none
// exists, since the watchers need something to listen on.
TPriceClass *staticPrice(const QString &symbol)
{
    if (TPriceClass *price = TPriceClass::Find(symbol))
        return price;
    return TPriceClass::priceOf(symbol, true);
}

} // namespace

void TPriceChargeSource::Install()
{
    // Price objects outlive everything that calculates fees, and so does this.
    static TPriceChargeSource source;
    if (!GetInstance())
        SetInstance(&source);
}

bool TPriceChargeSource::productInfo(const TSymbol &symbol, TProductInfo &info)
{
    // The symbol's static data, whoever else holds its prices: a fill of a
    // future whose window has moved on is still a future's. A price object
    // without data asks again (made on first use), and an item that holds
    // its image already gives it at once.
    if (symbol.isEmpty())
        return false;
    const TPriceClass *price = TPriceClass::Find(symbol);
    if (!price || !holdsData(price->Item()))
        price = TPriceClass::priceOf(symbol, true);
    if (!holdsData(price->Item()))
        return false;
    info.ProductType = price->ProductType;
    info.StampDuty = price->StampDuty;
    return true;
}

TBaseAmount TPriceChargeSource::inBaseCurrency(const TSymbol &symbol, double amount)
{
    const TPriceClass *price = TPriceClass::Find(symbol);
    // An empty currency before any data means "not known yet", not "base".
    if (!price || (price->Currency.isEmpty() && !holdsData(price->Item())))
        return {amount, false};
    if (const std::optional<double> value = price->inBaseCurrency(amount))
        return {*value, true};
    return {amount, false};
}

TBaseAmount TPriceChargeSource::currencyRatio(const QString &currency)
{
    const QString code = currency.trimmed();
    // As for price objects: no currency is the base currency.
    if (code.isEmpty() || code == TPriceClass::baseCurrency())
        return {1, true};
    const TCurrencyData *data = TCurrencyProcessor::GetInstance()->GetCurrencys(code);
    if (data->HasRatio())
        return {data->Ratio, true};
    // Value 1: an amount scaled by it stays unconverted, as TBaseAmount says.
    return {1, false};
}

bool TPriceChargeSource::staticHasData(const TSymbol &symbol)
{
    return holdsData(staticPrice(symbol)->Item());
}

void TPriceChargeSource::watchStatic(const TSymbol &symbol, const void *owner, std::function<void(int state)> callback)
{
    staticPrice(symbol)->Listen(TPriceClass::PriceUpdated, const_cast<void *>(owner),
                                [callback = std::move(callback)](TPriceClass *const &price) {
                                    const TsubItem *item = price->Item();
                                    callback(item ? item->State : 0);
                                });
}

void TPriceChargeSource::unwatchStatic(const TSymbol &symbol, const void *owner)
{
    if (TPriceClass *price = TPriceClass::Find(symbol))
        price->Remove(TPriceClass::PriceUpdated, owner);
}

void TPriceChargeSource::watchStampDuty(const TSymbol &symbol, const void *owner,
                                        std::function<void(void *data)> callback)
{
    staticPrice(symbol)->Listen(TPriceClass::StampDutyChannel, const_cast<void *>(owner),
                                [callback = std::move(callback)](TPriceClass *const &price) { callback(price); });
}

void TPriceChargeSource::unwatchStampDuty(const TSymbol &symbol, const void *owner)
{
    if (TPriceClass *price = TPriceClass::Find(symbol))
        price->Remove(TPriceClass::StampDutyChannel, owner);
}

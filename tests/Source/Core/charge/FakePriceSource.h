/*
 * Answers the price questions of the charge calculation from plain tables and lets a test trigger
 * change notices by hand. Constructing the object installs it as the shared price source, so it
 * must exist before a calculation runs. Lookups for an unknown symbol or currency report failure
 * through a flag or return value. Watchers are stored by symbol and owner until they are removed,
 * and the two Fire methods call those of one symbol.
 */
#pragma once
// Price objects and currency ratios as the charge calculation sees them,
// set by the test; static-data and stamp-duty watchers are kept so that a
// test can fire them and see that owners removed themselves.
#include "Source/Core/Prices/TChargePriceSource.h"

#include <QHash>
#include <QMap>

#include <utility>

class FakePriceSource : public TChargePriceSource
{
public:
    FakePriceSource() { SetInstance(this); }
    // Clears the shared instance without checking who holds it, so keep just one fake alive at a
    // time.
    ~FakePriceSource() override { SetInstance(nullptr); }

    QHash<QString, TProductInfo> products;
    QHash<QString, double> symbolRatio;   // symbol -> ratio of its currency
    QHash<QString, double> currencyRatios; // currency -> ratio
    QHash<QString, bool> staticData;
    // The owner is part of the key, so several rows can watch one symbol. A second insert by the
    // same owner replaces its callback.
    QMap<std::pair<QString, const void *>, std::function<void(int)>> staticWatchers;
    QMap<std::pair<QString, const void *>, std::function<void(void *)>> stampWatchers;

    bool productInfo(const TSymbol &symbol, TProductInfo &info) override
    {
        if (!products.contains(symbol))
            return false;
        info = products.value(symbol);
        return true;
    }
    TBaseAmount inBaseCurrency(const TSymbol &symbol, double amount) override
    {
        // The amount comes back unconverted with the flag false, so the flag must be checked
        // before the value is used.
        if (!symbolRatio.contains(symbol))
            return {amount, false};
        return {amount * symbolRatio.value(symbol), true};
    }
    TBaseAmount currencyRatio(const QString &currency) override
    {
        if (!currencyRatios.contains(currency))
            return {0, false};
        return {currencyRatios.value(currency), true};
    }
    bool staticHasData(const TSymbol &symbol) override { return staticData.value(symbol); }
    void watchStatic(const TSymbol &symbol, const void *owner, std::function<void(int)> callback) override
    {
        staticWatchers.insert({symbol, owner}, std::move(callback));
    }
    void unwatchStatic(const TSymbol &symbol, const void *owner) override { staticWatchers.remove({symbol, owner}); }
    void watchStampDuty(const TSymbol &symbol, const void *owner, std::function<void(void *)> callback) override
    {
        stampWatchers.insert({symbol, owner}, std::move(callback));
    }
    void unwatchStampDuty(const TSymbol &symbol, const void *owner) override { stampWatchers.remove({symbol, owner}); }

    void FireStatic(const QString &symbol, int state)
    {
        const auto watchers = staticWatchers; // a watcher removes itself while called
        for (auto it = watchers.cbegin(); it != watchers.cend(); ++it)
            if (it.key().first == symbol)
                it.value()(state);
    }
    void FireStampDuty(const QString &symbol, void *data)
    {
        // Iterating over a copy keeps the iterator valid if a callback adds or removes a watcher.
        // A watcher removed during the round can still be called.
        const auto watchers = stampWatchers;
        for (auto it = watchers.cbegin(); it != watchers.cend(); ++it)
            if (it.key().first == symbol)
                it.value()(data);
    }
};

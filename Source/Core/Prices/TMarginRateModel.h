#pragma once
// The margin rates per account group of the symbols asked for, each kept by
// a TSymbolGroupRate that follows the symbol's margin item. Listeners hear
// a plain callback with the updated TSymbolGroupRate as the data.
#include "Source/Core/Events/TChangeNotifier.h"

#include <QHash>
#include <QString>

#include <memory>

class TSymbolGroupRate;
class TSymbolGroupRateData;

class TMarginRateModel
{
public:
    // Made on first use; lives until the program ends unless replaced.
    static TMarginRateModel *GetInstance();
    // Replaces the process instance (nullptr: the next GetInstance makes one).
    static void SetInstance(std::unique_ptr<TMarginRateModel> model);

    TMarginRateModel();
    ~TMarginRateModel();
    TMarginRateModel(const TMarginRateModel &) = delete;
    TMarginRateModel &operator=(const TMarginRateModel &) = delete;

    // The symbol's rate for the group (upper-cased), else its "DEFAULT"
    // rate, else none. A symbol asked for the first time is followed from
    // now on through the latest subscription manager: when its items hold
    // their images already the first ask finds the rate; otherwise the
    // listeners hear when the rates arrive. A record of an earlier manager
    // (an earlier login) is replaced.
    const TSymbolGroupRateData *GetSymbolMarginRate(const QString &symbol, const QString &group);
    // The followed record of a symbol, or none.
    TSymbolGroupRate *FindSymbol(const QString &symbol) const;

    void RegisterCallback(TChangeNotifyEvent callback, void *owner, const QObject *guard = nullptr);
    void RemoveCallback(const void *owner);
    // Tells the listeners a symbol's rates changed.
    void SymbolGroupDateUpdate(TSymbolGroupRate *sender);

private:
    QHash<QString, std::shared_ptr<TSymbolGroupRate>> m_symbols;
    TChangeNotifier m_notifier;
};

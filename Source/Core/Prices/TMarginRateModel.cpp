/*
 * Keeps one rate record per symbol and makes it the first time its symbol is asked for. Each
 * record reports its changes through OnUpdate, which the model passes on to the registered
 * listeners. A record belongs to the manager that was the latest when it was made, so each lookup
 * compares the two and makes a new record when they differ.
 */
#include "Source/Core/Prices/TMarginRateModel.h"

#include "Source/Core/Prices/TSymbolGroupRate.h"
#include "tolvlib/TsubMgr.h"

namespace {

std::unique_ptr<TMarginRateModel> &instance()
{
    static std::unique_ptr<TMarginRateModel> model;
    return model;
}

} // namespace

TMarginRateModel *TMarginRateModel::GetInstance()
{
    if (!instance())
        instance() = std::make_unique<TMarginRateModel>();
    return instance().get();
}

void TMarginRateModel::SetInstance(std::unique_ptr<TMarginRateModel> model)
{
    instance() = std::move(model);
}

TMarginRateModel::TMarginRateModel() = default;

TMarginRateModel::~TMarginRateModel() = default;

const TSymbolGroupRateData *TMarginRateModel::GetSymbolMarginRate(const QString &symbol, const QString &group)
{
    if (symbol.isEmpty())
        return nullptr;
    TsubMgr *manager = TsubMgr::last();
    // operator[] inserts an empty record for a new symbol. The reference holds only until
    // something else is inserted into the table.
    std::shared_ptr<TSymbolGroupRate> &record = m_symbols[symbol];
    if (!record || record->Manager() != manager) {
        // Made first and bound after, so that the rates it reads while
        // being made are not announced.
        record.reset();
        record = std::make_shared<TSymbolGroupRate>(symbol, manager);
        record->OnUpdate = [this](TSymbolGroupRate *sender) { SymbolGroupDateUpdate(sender); };
    }
    return record->RateOf(group);
}

TSymbolGroupRate *TMarginRateModel::FindSymbol(const QString &symbol) const
{
    // constFind inserts nothing, so looking for a symbol here does not start following it.
    const auto it = m_symbols.constFind(symbol);
    return it == m_symbols.cend() ? nullptr : it->get();
}

void TMarginRateModel::RegisterCallback(TChangeNotifyEvent callback, void *owner, const QObject *guard)
{
    m_notifier.RegisterCallback(std::move(callback), owner, guard);
}

void TMarginRateModel::RemoveCallback(const void *owner)
{
    m_notifier.RemoveCallback(owner);
}

// A null sender is still announced, with null as the data.
void TMarginRateModel::SymbolGroupDateUpdate(TSymbolGroupRate *sender)
{
    // A listener may ask for another symbol, which can grow the table: the
    // record stays alive through the call.
    const std::shared_ptr<TSymbolGroupRate> keep = sender ? m_symbols.value(sender->Symbol()) : nullptr;
    m_notifier.FireEvent(sender);
}

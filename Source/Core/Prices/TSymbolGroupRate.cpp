/*
 * Follows a chain of two price items: the symbol's item names a margin item, whose list is parsed
 * into rates by group. The constructor starts the chain, at once if the symbol's item already has
 * a nonzero State, otherwise through a callback that SymbolUpdate removes when it runs.
 * UpdateMarginRate stays registered on the margin item, replaces the whole rate map with each list
 * that is not empty and then calls OnUpdate. The destructor takes back whichever callbacks are
 * still registered.
 */
#include "Source/Core/Prices/TSymbolGroupRate.h"

#include "platform/CommaText.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QLocale>

#include <cmath>

TSymbolGroupRate::TSymbolGroupRate(const QString &symbol, TsubMgr *manager)
    : m_symbol(symbol)
    , m_manager(manager)
{
    TsubItem *item = manager && !symbol.isEmpty() ? manager->symbolOf(symbol) : nullptr;
    if (!item)
        return;
    if (item->State != 0) {
        SymbolUpdate(item);
        return;
    }
    // Remembers that a callback is registered, so that SymbolUpdate and the destructor remove it
    // only while it is there.
    m_followingSymbol = true;
    item->AddOnData(this, &TSymbolGroupRate::SymbolUpdate);
}

TSymbolGroupRate::~TSymbolGroupRate()
{
    // Items die with their manager, and their callbacks with them.
    if (!m_manager)
        return;
    if (TsubItem *item = m_followingSymbol ? FindItem(m_symbol) : nullptr)
        item->DeleteOnData(this, &TSymbolGroupRate::SymbolUpdate);
    if (TsubItem *margin = m_marginSymbol.isEmpty() ? nullptr : FindItem(m_marginSymbol))
        margin->DeleteOnData(this, &TSymbolGroupRate::UpdateMarginRate);
}

TsubMgr *TSymbolGroupRate::Manager() const
{
    return m_manager.data();
}

TsubItem *TSymbolGroupRate::FindItem(const QString &name) const
{
    return m_manager ? m_manager->FindItem(name) : nullptr;
}

void TSymbolGroupRate::SymbolUpdate(TsubItem *item)
{
    if (!item || !m_manager)
        return;
    if (m_followingSymbol) {
        item->DeleteOnData(this, &TSymbolGroupRate::SymbolUpdate);
        m_followingSymbol = false;
    }
    const QString marginSymbol = item->getValue(3323).trimmed();
    if (marginSymbol.isEmpty())
        return;
    // A later call may name a different margin item; the old one is let go first, or its lists
    // would overwrite the new item's rates.
    if (!m_marginSymbol.isEmpty() && m_marginSymbol != marginSymbol) {
        if (TsubItem *old = FindItem(m_marginSymbol))
            old->DeleteOnData(this, &TSymbolGroupRate::UpdateMarginRate);
    }
    TsubItem *margin = m_manager->symbolOf(marginSymbol);
    if (!margin)
        return;
    m_marginSymbol = marginSymbol;
    // Removing before adding keeps a single registration when the same margin item is named again.
    margin->DeleteOnData(this, &TSymbolGroupRate::UpdateMarginRate);
    margin->AddOnData(this, &TSymbolGroupRate::UpdateMarginRate);
    if (margin->State != 0)
        UpdateMarginRate(margin);
}

void TSymbolGroupRate::UpdateMarginRate(TsubItem *item)
{
    if (!item)
        return;
    // An empty attribute keeps the rates read last and raises no OnUpdate.
    const QString list = item->getValue(25);
    if (list.isEmpty())
        return;
    // The attribute carries the whole list: a group it no longer names has
    // no rate of its own any more.
    m_rates.clear();
    // A list without a single readable entry leaves the map empty, and OnUpdate still runs.
    const QHash<QString, double> rates = ParseRateList(list);
    for (auto it = rates.cbegin(); it != rates.cend(); ++it)
        m_rates.insert(it.key(), TSymbolGroupRateData{it.key(), it.value()});
    if (OnUpdate)
        OnUpdate(this);
}

// The pointer leads into m_rates, which the next list clears, so callers must not keep it across
// updates.
const TSymbolGroupRateData *TSymbolGroupRate::RateOf(const QString &group) const
{
    auto own = m_rates.constFind(group.trimmed().toUpper());
    if (own == m_rates.cend())
        own = m_rates.constFind(QStringLiteral("DEFAULT"));
    return own == m_rates.cend() ? nullptr : &own.value();
}

// For example "vip:0.02,DEFAULT:0.05,X" gives VIP 0.02 and DEFAULT 0.05; X has no colon and is
// dropped.
QHash<QString, double> TSymbolGroupRate::ParseRateList(const QString &text)
{
    QHash<QString, double> rates;
    const QStringList entries = platform::FromCommaText(text);
    for (const QString &entry : entries) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString number = entry.mid(colon + 1).trimmed();
        bool ok = false;
        const double rate = QLocale::c().toDouble(number, &ok);
        // QLocale also reads "inf" and "nan" as numbers, so a successful conversion alone is not
        // enough.
        if (!ok || !std::isfinite(rate))
            continue;
        rates.insert(entry.left(colon).trimmed().toUpper(), rate);
    }
    return rates;
}

// Only the group is upper-cased here, so the keys of rates must already be upper case, as
// ParseRateList makes them.
std::optional<double> TSymbolGroupRate::RateOf(const QHash<QString, double> &rates, const QString &group)
{
    const auto own = rates.constFind(group.trimmed().toUpper());
    if (own != rates.cend())
        return *own;
    const auto fallback = rates.constFind(QStringLiteral("DEFAULT"));
    if (fallback != rates.cend())
        return *fallback;
    return std::nullopt;
}

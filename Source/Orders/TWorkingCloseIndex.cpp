/*
 * Keeps running totals by taking an order's remembered entry out before putting its new one in, so
 * a change never means adding up the orders again. Update, Remove and the lookups meet in two
 * maps: the entry per order and the sums per account and symbol, which must change in step. Sums
 * that fall back to zero are dropped, which is why OfAccount can answer null.
 */
#include "Source/Orders/TWorkingCloseIndex.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TPositionCloseOrders.h"

void TWorkingCloseIndex::Add(const Entry &entry, int sign)
{
    auto account = m_byAccount.find(entry.Account);
    if (account == m_byAccount.end()) {
        if (sign < 0)
            return;
        account = m_byAccount.insert(entry.Account, {});
    }
    Sums &sums = (*account)[entry.Symbol];
    const qint64 quantity = sign * entry.Quantity;
    if (entry.Side == 0)
        sums.Buy += quantity;
    else if (entry.Side == 1)
        sums.Sell += quantity;
    sums.All += quantity;
    // Buying 5 and then 3 gives Buy 8 and All 8; taking the 5 out leaves 3 and 3, so the symbol
    // stays until the 3 goes too.
    if (sign < 0 && sums.IsEmpty()) {
        account->remove(entry.Symbol);
        if (account->isEmpty())
            m_byAccount.erase(account);
    }
}

void TWorkingCloseIndex::Update(const TtolvOrder &order)
{
    const bool working = TPositionCloseOrders::IsWorkingClose(order, order.Account);
    const auto found = m_entries.find(&order);
    if (found != m_entries.end()) {
        const Entry &was = *found;
        // The common case: an update that leaves the order's part as it was.
        if (working && was.Quantity == qint64(order.Quantity) && was.Side == order.Side && was.Account == order.Account
            && was.Symbol == order.Symbol)
            return;
        // Must come before the erase, because "was" refers into the map.
        Add(was, -1);
        m_entries.erase(found);
    }
    if (!working)
        return;
    // Copies the values, since the order may hold different ones by the time this part is
    // subtracted.
    Entry entry{order.Account, order.Symbol, int(order.Side), qint64(order.Quantity)};
    Add(entry, +1);
    m_entries.insert(&order, std::move(entry));
}

void TWorkingCloseIndex::Remove(const TtolvOrder *order)
{
    const auto found = m_entries.find(order);
    if (found == m_entries.end())
        return;
    Add(*found, -1);
    m_entries.erase(found);
}

void TWorkingCloseIndex::Clear()
{
    m_entries.clear();
    m_byAccount.clear();
}

TWorkingCloseIndex::Sums TWorkingCloseIndex::Of(const QString &account, const QString &symbol) const
{
    const auto found = m_byAccount.constFind(account);
    return found == m_byAccount.cend() ? Sums{} : found->value(symbol);
}

const QHash<QString, TWorkingCloseIndex::Sums> *TWorkingCloseIndex::OfAccount(const QString &account) const
{
    const auto found = m_byAccount.constFind(account);
    return found == m_byAccount.cend() ? nullptr : &*found;
}

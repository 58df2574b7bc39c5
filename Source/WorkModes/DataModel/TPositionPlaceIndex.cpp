#include "Source/WorkModes/DataModel/TPositionPlaceIndex.h"

#include "Source/Core/Accounts/TPortfolioClass.h"

namespace {

// The same characters, not only equal ones: see the header.
bool SameText(const QString &held, const QString &now)
{
    return held.constData() == now.constData() && held.size() == now.size();
}

} // namespace

size_t TPositionPlaceIndex::Slot(const TPositionDataClass *item) const
{
    const size_t mask = m_slots.size() - 1;
    size_t i = HashOf(item) & mask;
    while (m_slots[i].item && m_slots[i].item != item)
        i = (i + 1) & mask;
    return i;
}

int TPositionPlaceIndex::Find(const TPositionDataClass &position) const
{
    if (m_count == 0)
        return -1;
    const Entry &e = m_slots[Slot(&position)];
    if (!e.item || !SameText(e.account, position.Account) || !SameText(e.symbol, position.Symbol))
        return -1;
    return e.row;
}

void TPositionPlaceIndex::Note(const TPositionDataClass &position, int row)
{
    if ((m_count + 1) * 4 > m_slots.size() * 3)
        Grow();
    Entry &e = m_slots[Slot(&position)];
    if (!e.item) {
        e.item = &position;
        e.row = row;
        ++m_count;
    }
    e.account = position.Account;
    e.symbol = position.Symbol;
}

void TPositionPlaceIndex::Grow()
{
    std::vector<Entry> old(m_slots.empty() ? 64 : m_slots.size() * 2);
    old.swap(m_slots);
    for (Entry &e : old)
        if (e.item)
            m_slots[Slot(e.item)] = std::move(e);
}

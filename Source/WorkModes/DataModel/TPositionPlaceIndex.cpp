/*
 * An open-addressing hash table keyed by the object's address, with linear probing and no removal.
 * Note writes an entry and holds the shared texts its character pointers refer to; Find compares
 * those pointers and lengths with the position's present ones, reading no characters. Note grows
 * the table before it probes, so that a probe has a free slot to end at.
 */
#include "Source/WorkModes/DataModel/TPositionPlaceIndex.h"

#include "Source/Core/Accounts/TPortfolioClass.h"

#include <limits>

namespace {

constexpr qsizetype kLongestText = std::numeric_limits<std::uint16_t>::max();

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
    // The same characters, not only equal ones: see the header. A text not
    // noted has no characters in its entry, and a QString's characters are
    // never null.
    if (!e.item || e.account != position.Account.constData() || e.accountLength != position.Account.size()
        || e.symbol != position.Symbol.constData() || e.symbolLength != position.Symbol.size())
        return -1;
    return e.row;
}

void TPositionPlaceIndex::Note(const TPositionDataClass &position, int row)
{
    if (row < 0)
        return;
    // With 48 of 64 slots taken, 49 * 4 = 196 exceeds 192 and the table doubles; the first Note (4
    // > 0) makes the first 64 slots.
    if ((m_count + 1) * 4 > m_slots.size() * 3)
        Grow();
    Entry &e = m_slots[Slot(&position)];
    if (!e.item) {
        e.item = &position;
        e.row = row;
        ++m_count;
    }
    if (size_t(e.row) >= m_texts.size())
        m_texts.resize(size_t(e.row) + 1);
    Texts &held = m_texts[size_t(e.row)];
    held.account = position.Account;
    held.symbol = position.Symbol;
    const bool fits = held.account.size() <= kLongestText && held.symbol.size() <= kLongestText;
    e.account = fits ? held.account.constData() : nullptr;
    e.symbol = fits ? held.symbol.constData() : nullptr;
    e.accountLength = fits ? std::uint16_t(held.account.size()) : 0;
    e.symbolLength = fits ? std::uint16_t(held.symbol.size()) : 0;
}

void TPositionPlaceIndex::Grow()
{
    std::vector<Entry> old(m_slots.empty() ? 64 : m_slots.size() * 2);
    old.swap(m_slots);
    // A slot depends on the mask, so entries are placed anew, not copied across.
    for (const Entry &e : old)
        if (e.item)
            m_slots[Slot(e.item)] = e;
}

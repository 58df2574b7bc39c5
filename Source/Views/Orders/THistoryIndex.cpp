#include "Source/Views/Orders/THistoryIndex.h"

#include "Source/Views/Orders/TOrderRowIndex.h"

#include <algorithm>

namespace {

constexpr size_t kFirstLineSlots = 64;

} // namespace

uint32_t THistoryIndex::HashOf(QStringView key)
{
    // The order rows' seeded hash.
    return TOrderRowIndex::HashOf(key);
}

size_t THistoryIndex::SlotOf(uint32_t hash, TLine line) const
{
    // Only for a held line: the walk meets it before an empty slot.
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    while (!(m_slots[at].Hash == hash && m_slots[at].Line == line))
        at = (at + 1) & mask;
    return at;
}

void THistoryIndex::Insert(uint32_t hash, TLine line)
{
    if ((m_count + 1) * 2 > m_slots.size())
        Grow(std::max(kFirstLineSlots, m_slots.size() * 2));
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    while (m_slots[at].Used)
        at = (at + 1) & mask;
    m_slots[at] = {hash, 1, line};
    ++m_count;
}

void THistoryIndex::Move(uint32_t hash, TLine from, TLine to)
{
    m_slots[SlotOf(hash, from)].Line = to;
}

void THistoryIndex::Remove(uint32_t hash, TLine line)
{
    const size_t mask = m_slots.size() - 1;
    size_t hole = SlotOf(hash, line);
    // Each following slot of the run moves back into the hole unless its
    // own walk starts after the hole (it would then no longer be found).
    for (size_t at = (hole + 1) & mask; m_slots[at].Used; at = (at + 1) & mask) {
        const size_t home = m_slots[at].Hash & mask;
        if (((at - home) & mask) >= ((at - hole) & mask)) {
            m_slots[hole] = m_slots[at];
            hole = at;
        }
    }
    m_slots[hole] = TSlot();
    --m_count;
}

void THistoryIndex::Clear()
{
    // The table keeps its size for as many lines again.
    std::fill(m_slots.begin(), m_slots.end(), TSlot());
    m_count = 0;
}

void THistoryIndex::Grow(size_t slotCount)
{
    std::vector<TSlot> old(slotCount);
    old.swap(m_slots);
    const size_t mask = slotCount - 1;
    for (const TSlot &slot : old) {
        if (!slot.Used)
            continue;
        size_t at = slot.Hash & mask;
        while (m_slots[at].Used)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

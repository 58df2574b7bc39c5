#include "Source/Views/Orders/TOrderGroupIndex.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

constexpr size_t kFirstSlots = 64;

bool SameChars(const char16_t *chars, QStringView text)
{
    // A few characters: compared here rather than through a call to the
    // library's comparison, whose set-up costs more than the compare.
    const char16_t *other = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (chars[i] != other[i])
            return false;
    return true;
}

} // namespace

uint32_t TOrderGroupTable::HashOf(QStringView first, QStringView second)
{
    // One short pass over the characters (a user and an account are a few
    // each; a general hash's set-up would cost more than the pass), from a
    // seed the servers cannot know, so the texts they send cannot be chosen
    // to pile up in one run of slots.
    static const uint64_t seed = uint64_t(QHashSeed::globalSeed()) | 1;
    uint64_t h = seed ^ 0x9e3779b97f4a7c15ULL;
    for (const QStringView text : {first, second}) {
        for (const QChar c : text)
            h = (h ^ c.unicode()) * 0x100000001b3ULL;
        // The end of each text: ("ab", "c") and ("a", "bc") hash apart.
        h = (h ^ 0x10000U) * 0x100000001b3ULL;
    }
    h ^= h >> 29;
    h *= seed;
    return uint32_t(h ^ (h >> 32));
}

bool TOrderGroupTable::Same(const TSlot &slot, QStringView first, QStringView second) const
{
    if (slot.FirstSize != size_t(first.size()) || slot.SecondSize != size_t(second.size()))
        return false;
    const char16_t *chars = slot.FirstSize + slot.SecondSize <= kInline ? slot.Chars : m_long.data() + slot.Long;
    return SameChars(chars, first) && SameChars(chars + slot.FirstSize, second);
}

size_t TOrderGroupTable::SlotOf(QStringView first, QStringView second, uint32_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const TSlot &slot = m_slots[at];
        if (!slot.Item || (slot.Hash == hash && Same(slot, first, second)))
            return at;
    }
}

void *TOrderGroupTable::FindItem(QStringView first, QStringView second, uint32_t hash) const
{
    if (m_slots.empty())
        return nullptr;
    return m_slots[SlotOf(first, second, hash)].Item;
}

void TOrderGroupTable::InsertItem(QStringView first, QStringView second, uint32_t hash, void *item)
{
    if ((m_count + 1) * 2 > m_slots.size())
        Grow(std::max(kFirstSlots, m_slots.size() * 2));
    TSlot &slot = m_slots[SlotOf(first, second, hash)];
    slot.Item = item;
    slot.Hash = hash;
    slot.FirstSize = uint32_t(first.size());
    slot.SecondSize = uint32_t(second.size());
    char16_t *chars = slot.Chars;
    if (size_t(first.size() + second.size()) > kInline) {
        slot.Long = uint32_t(m_long.size());
        m_long.resize(m_long.size() + size_t(first.size() + second.size()));
        chars = m_long.data() + slot.Long;
    }
    std::copy(first.utf16(), first.utf16() + first.size(), chars);
    std::copy(second.utf16(), second.utf16() + second.size(), chars + first.size());
    ++m_count;
}

void TOrderGroupTable::ReadAhead(uint32_t hash) const
{
#if defined(__GNUC__) || defined(__clang__)
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
#else
    (void)hash;
#endif
}

void TOrderGroupTable::reserve(size_t count)
{
    size_t slotCount = kFirstSlots;
    while (slotCount < count * 2)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        Grow(slotCount);
}

void TOrderGroupTable::clear()
{
    // The table keeps its size for the next load of about as many groups.
    std::fill(m_slots.begin(), m_slots.end(), TSlot());
    m_long.clear();
    m_count = 0;
}

void TOrderGroupTable::Grow(size_t slotCount)
{
    std::vector<TSlot> old(slotCount);
    old.swap(m_slots);
    const size_t mask = slotCount - 1;
    for (const TSlot &slot : old) {
        if (!slot.Item)
            continue;
        size_t at = slot.Hash & mask;
        while (m_slots[at].Item)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

/*
 * An open-addressing hash table with linear probing. Find returns either the row or the empty slot
 * where a search ended, and Put fills that slot, growing the table first when needed. Rows are not
 * removed singly, so an empty slot always ends a search. The slots can be rebuilt at any time from
 * m_rows and m_hashes, which run in parallel and must change together.
 */
#include "Source/Views/Orders/TOrderRowIndex.h"

#include "Source/Views/Orders/TOrderBookGridModel.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

constexpr size_t kFirstSlots = 64;

} // namespace

uint32_t TOrderRowIndex::HashOf(QStringView orderNo)
{
    // From the process's random seed, as Qt's own tables: numbers a server
    // sends cannot be chosen in advance to pile up in one run of slots.
    static const size_t seed = size_t(QHashSeed::globalSeed());
    // Folds the upper half of a 64-bit hash into the lower, so that the 32 bits kept depend on
    // both.
    const size_t h = qHash(orderNo, seed);
    return uint32_t(h ^ (uint64_t(h) >> 32));
}

TOrderRowIndex::TPlace TOrderRowIndex::Find(QStringView orderNo, uint32_t hash, const TPublishedRecord *record) const
{
    TPlace place;
    place.Hash = hash;
    if (m_slots.empty())
        return place;
    const size_t mask = m_slots.size() - 1;
    // The mask wraps the walk, from slot 63 to slot 0 in a table of 64. It ends because at least
    // half the slots are empty.
    for (size_t at = place.Hash & mask;; at = (at + 1) & mask) {
        const TSlot &slot = m_slots[at];
        if (slot.Place == 0) {
            place.Slot = at;
            return place;
        }
        if (slot.Hash == place.Hash) {
            TOrderBookNode *row = slot.Row;
            if ((record && row->Record == record) || KeyOf(row) == orderNo) {
                place.Slot = at;
                place.Row = row;
                return place;
            }
        }
    }
}

QStringView TOrderRowIndex::KeyOf(const TOrderBookNode *row) const
{
    return QStringView(row->Text()).mid(m_keyFrom);
}

void TOrderRowIndex::Put(const TPlace &place, TOrderBookNode *row)
{
    // With 64 slots the 32nd row still fits (64 > 64 is false); the 33rd makes the table grow to
    // 128.
    if ((m_rows.size() + 1) * 2 > m_slots.size()) {
        // The table grows: the place found is no longer where it goes.
        Grow(std::max(kFirstSlots, m_slots.size() * 2));
        TPlace moved = Find(KeyOf(row));
        moved.Hash = place.Hash;
        m_rows.push_back(row);
        m_hashes.push_back(place.Hash);
        m_slots[moved.Slot] = {place.Hash, uint32_t(m_rows.size()), row};
        return;
    }
    m_rows.push_back(row);
    m_hashes.push_back(place.Hash);
    m_slots[place.Slot] = {place.Hash, uint32_t(m_rows.size()), row};
}

void TOrderRowIndex::insert(const QString &orderNo, TOrderBookNode *row)
{
    const TPlace place = Find(orderNo);
    if (!place.Row) {
        Put(place, row);
        return;
    }
    // The new row takes over the old one's place and hash, so order and size stay as they were.
    TSlot &slot = m_slots[place.Slot];
    m_rows[size_t(slot.Place) - 1] = row;
    slot.Row = row;
}

void TOrderRowIndex::reserve(size_t count)
{
    // Twice the count keeps the table half full at most: reserve(100) doubles 64 to 256.
    size_t slotCount = kFirstSlots;
    while (slotCount < count * 2)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        Grow(slotCount);
    m_rows.reserve(count);
    m_hashes.reserve(count);
}

void TOrderRowIndex::clear()
{
    // The table keeps its size for the next load of about as many rows.
    std::fill(m_slots.begin(), m_slots.end(), TSlot());
    m_rows.clear();
    m_hashes.clear();
}

void TOrderRowIndex::Grow(size_t slotCount)
{
    // Keys already differ, so placing rows needs only their stored hashes and reads no text.
    m_slots.assign(slotCount, TSlot());
    const size_t mask = slotCount - 1;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        size_t at = m_hashes[i] & mask;
        while (m_slots[at].Place != 0)
            at = (at + 1) & mask;
        m_slots[at] = {m_hashes[i], uint32_t(i + 1), m_rows[i]};
    }
}

void TOrderRowIndex::ReadAhead(uint32_t hash) const
{
#if defined(__GNUC__) || defined(__clang__)
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
#else
    (void)hash;
#endif
}

#pragma once
// What a view that is not shown keeps of the feed until it shows again.
#include "Source/Views/Orders/TOrderRowIndex.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Records keyed by number in the order they came; a newer record of a key
// replaces the older one and moves to the end. A parked view takes every
// report of the feed, so a report costs one look-up of its number and one
// write of its slot: each slot carries the count of the report that last
// put it, and the records are put in that order only when they are read
// (once, when the view is shown again), rather than kept in order at every
// report by unlinking an entry from its neighbours, far apart in memory.
//
// The look-up is one flat table whose slots hold the record's address
// beside part of the number's hash: a report of a record already parked
// (the common case: the feed reports the same orders again and again)
// reads one slot and no text. The store keeps one record per number and a
// record's number never changes, so the same address under the same hash
// is the same number; any other match compares the numbers.
template <class T>
class TOrderBookParkList
{
public:
    void Put(const QString &key, T *record)
    {
        const uint32_t hash = HashOf(key);
        size_t at = Find(key, record, hash);
        if (m_table.empty() || m_table[at].Entry == 0) {
            if ((m_count + 1) * 2 > m_table.size()) {
                Grow(std::max<size_t>(kFirstSlots, m_table.size() * 2));
                at = Find(key, record, hash);
            }
            const uint32_t entry = Take();
            m_entries[entry].Key = key;
            m_table[at] = {record, hash, entry + 1, 0};
            ++m_count;
        }
        // A record parked again writes its slot only.
        TSlot &slot = m_table[at];
        slot.Record = record;
        slot.Order = ++m_reports;
    }
    void Remove(const QString &key)
    {
        if (m_table.empty())
            return;
        const size_t at = Find(key, nullptr, HashOf(key));
        const uint32_t entry = m_table[at].Entry;
        if (entry == 0)
            return;
        m_entries[entry - 1].Key = QString();
        m_entries[entry - 1].NextFree = m_free;
        m_free = int(entry - 1);
        --m_count;
        Vacate(at);
    }
    bool Contains(const QString &key) const
    {
        return !m_table.empty() && m_table[Find(key, nullptr, HashOf(key))].Entry != 0;
    }
    int Count() const { return int(m_count); }
    // Live entries in order.
    std::vector<T *> Items() const
    {
        std::vector<std::pair<quint64, T *>> live;
        live.reserve(m_count);
        for (const TSlot &slot : m_table)
            if (slot.Entry != 0)
                live.emplace_back(slot.Order, slot.Record);
        std::sort(live.begin(), live.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<T *> out;
        out.reserve(live.size());
        for (const auto &entry : live)
            out.push_back(entry.second);
        return out;
    }
    void Clear()
    {
        // The table keeps its size for the next time the view is parked.
        std::fill(m_table.begin(), m_table.end(), TSlot());
        m_entries.clear();
        m_count = 0;
        m_free = -1;
        m_reports = 0;
    }

private:
    static constexpr size_t kFirstSlots = 64;
    struct TSlot {
        T *Record = nullptr;
        uint32_t Hash = 0;
        // The entry's place + 1; 0: an empty slot.
        uint32_t Entry = 0;
        // The count of the report that last put the record.
        quint64 Order = 0;
    };
    // What a slot keeps out of line: the number, read only to tell two
    // records apart whose hashes agree.
    struct TEntry {
        QString Key;
        int NextFree = -1;
    };

    // The order rows' seeded hash: numbers a server sends cannot be chosen
    // to pile up in one run of slots.
    static uint32_t HashOf(const QString &key) { return TOrderRowIndex::HashOf(key); }
    // The slot of the key, or the empty slot where it would go. The table
    // is never full (at most half), so the walk ends.
    size_t Find(const QString &key, const T *record, uint32_t hash) const
    {
        if (m_table.empty())
            return 0;
        const size_t mask = m_table.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const TSlot &slot = m_table[at];
            if (slot.Entry == 0)
                return at;
            if (slot.Hash == hash && ((record && slot.Record == record) || m_entries[slot.Entry - 1].Key == key))
                return at;
        }
    }
    // Empties a slot and moves back the slots after it that could not
    // stand where they belong, so that every walk still finds them.
    void Vacate(size_t at)
    {
        const size_t mask = m_table.size() - 1;
        size_t hole = at;
        for (size_t next = (hole + 1) & mask; m_table[next].Entry != 0; next = (next + 1) & mask) {
            const size_t home = m_table[next].Hash & mask;
            const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (!stays) {
                m_table[hole] = m_table[next];
                hole = next;
            }
        }
        m_table[hole] = TSlot();
    }
    void Grow(size_t slotCount)
    {
        std::vector<TSlot> old = std::exchange(m_table, std::vector<TSlot>(slotCount));
        const size_t mask = slotCount - 1;
        for (const TSlot &slot : old) {
            if (slot.Entry == 0)
                continue;
            size_t at = slot.Hash & mask;
            while (m_table[at].Entry != 0)
                at = (at + 1) & mask;
            m_table[at] = slot;
        }
    }
    uint32_t Take()
    {
        if (m_free < 0) {
            m_entries.emplace_back();
            return uint32_t(m_entries.size() - 1);
        }
        const int entry = m_free;
        m_free = m_entries[size_t(entry)].NextFree;
        m_entries[size_t(entry)].NextFree = -1;
        return uint32_t(entry);
    }

    std::vector<TSlot> m_table;
    std::vector<TEntry> m_entries;
    size_t m_count = 0;
    int m_free = -1;
    quint64 m_reports = 0;
};

#pragma once
// The lines of an order book window's history by number: asked at every
// report of the feed, in each of the window's lists. One flat table of
// small slots, each holding the number's hash beside the line's place, with
// open addressing (removal shifts the following slots back, so no slot is
// ever marked as gone). The table keeps no text: the hash is worked out once,
// when the line goes in, while its number is fresh in memory, and a line
// leaves by its hash and its place, so dropping the oldest line of a long
// day never reads a number that has long left the processor's caches.
#include <QStringView>

#include <cstdint>
#include <limits>
#include <vector>

class THistoryIndex
{
public:
    // A line's place, counted from a base that the list moves.
    using TLine = qint64;
    static constexpr TLine kNone = std::numeric_limits<qint64>::min();

    // From the process's random seed: numbers a server sends cannot be
    // chosen to pile up in one run of slots.
    static uint32_t HashOf(QStringView key);

    // The place of the line whose hash is hash and which same(place)
    // accepts; kNone when there is none. same is asked only of lines of
    // that hash.
    template <class TSame>
    TLine Find(uint32_t hash, TSame &&same) const
    {
        if (m_slots.empty())
            return kNone;
        const size_t mask = m_slots.size() - 1;
        for (size_t at = hash & mask; m_slots[at].Used; at = (at + 1) & mask)
            if (m_slots[at].Hash == hash && same(m_slots[at].Line))
                return m_slots[at].Line;
        return kNone;
    }
    // Adds a line of a number the table does not hold.
    void Insert(uint32_t hash, TLine line);
    // A held line moved from one place to another.
    void Move(uint32_t hash, TLine from, TLine to);
    // Lets a held line go.
    void Remove(uint32_t hash, TLine line);
    void Clear();
    size_t Count() const { return m_count; }

private:
    struct TSlot {
        uint32_t Hash = 0;
        uint32_t Used = 0;
        TLine Line = 0;
    };
    size_t SlotOf(uint32_t hash, TLine line) const;
    void Grow(size_t slotCount);

    std::vector<TSlot> m_slots; // a power of two, at most half full
    size_t m_count = 0;
};

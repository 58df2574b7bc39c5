#pragma once
// What an order book tree view keeps per group by the group's two texts (a
// user and his account): the second-level group rows, asked for every order
// of a full load, and the sorted lists of real-time placement, asked for at
// every report. One flat table of slots, each one cache line holding the
// hash, the sizes and characters of both texts and the item, so that a
// look-up reads one line, which a load asks the memory for a few orders
// ahead. Texts too long for a slot keep their characters in a list beside
// the table. The table copies the characters, so it holds on to no text of
// a record; it borrows its items.
#include <QStringView>

#include <cstdint>
#include <vector>

class TOrderGroupTable
{
public:
    // From the process's random seed, as Qt's own tables.
    static uint32_t HashOf(QStringView first, QStringView second);

    // Asks the memory for the slot a look-up of the hash starts at.
    void ReadAhead(uint32_t hash) const;

    void reserve(size_t count);
    void clear();
    size_t size() const { return m_count; }

protected:
    // The item of the two texts; nullptr when there is none. hash is
    // HashOf(first, second).
    void *FindItem(QStringView first, QStringView second, uint32_t hash) const;
    // Adds the item of two texts the table does not hold yet.
    void InsertItem(QStringView first, QStringView second, uint32_t hash, void *item);

private:
    static constexpr size_t kInline = 22;
    struct alignas(64) TSlot {
        void *Item = nullptr; // nullptr: empty
        uint32_t Hash = 0;
        uint32_t FirstSize = 0;
        uint32_t SecondSize = 0;
        // Both texts' characters, first then second, when they fit; else
        // Long is where they start in m_long.
        union {
            uint32_t Long = 0;
            char16_t Chars[kInline];
        };
    };
    static_assert(sizeof(TSlot) == 64, "a slot is one cache line");

    bool Same(const TSlot &slot, QStringView first, QStringView second) const;
    // Where a look-up of the texts ends: their slot or the empty one.
    size_t SlotOf(QStringView first, QStringView second, uint32_t hash) const;
    void Grow(size_t slotCount);

    std::vector<TSlot> m_slots; // a power of two, at most half full
    std::vector<char16_t> m_long;
    size_t m_count = 0;
};

// The table with items of one type.
template <class TItem>
class TOrderGroupIndex : public TOrderGroupTable
{
public:
    TItem *Find(QStringView first, QStringView second, uint32_t hash) const
    {
        return static_cast<TItem *>(FindItem(first, second, hash));
    }
    TItem *Find(QStringView first, QStringView second) const { return Find(first, second, HashOf(first, second)); }
    void Insert(QStringView first, QStringView second, uint32_t hash, TItem *item)
    {
        InsertItem(first, second, hash, item);
    }
};

#pragma once
// Where each position stands in the monitor's list of every client position,
// found by the position object itself rather than by its "account_symbol"
// key. Every position message asks whether its position is listed already
// and on which row; with a hundred thousand positions the key's texts, the
// list's key table and its table of rows each lie in another part of memory,
// where one entry here holds the answer in one cache line.
//
// An entry answers only while the position still names the account and the
// symbol it was listed under. It keeps those texts, shared: shared text is
// never changed in place nor freed while the entry holds it, so a position
// whose Account and Symbol still point at the same characters names the same
// key, and the test reads nothing but the position object. A position whose
// texts were replaced is not found (-1), and the caller asks the list by key.
//
// Rows only ever grow: the list is appended to and never shrinks.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class TPositionDataClass;

class TPositionPlaceIndex
{
public:
    // The row noted for the position when it still names the account and
    // symbol it was noted with; -1 otherwise.
    int Find(const TPositionDataClass &position) const;
    // Notes the position as listed under its present account and symbol at
    // row. A position noted before keeps its first row, as the list answers
    // the first row of an item it holds under two keys.
    void Note(const TPositionDataClass &position, int row);
    int Count() const { return int(m_count); }

private:
    struct alignas(64) Entry {
        const TPositionDataClass *item = nullptr;
        QString account;
        QString symbol;
        int row = -1;
    };

    static size_t HashOf(const TPositionDataClass *item)
    {
        // Heap addresses differ in their middle bits; the multiply spreads
        // them over the high bits, which the shift brings down.
        const std::uint64_t h =
            (std::uint64_t(reinterpret_cast<std::uintptr_t>(item)) >> 4) * 0x9E3779B97F4A7C15ull;
        return size_t(h >> 20);
    }
    // The entry of the item, or the empty slot where it would go.
    size_t Slot(const TPositionDataClass *item) const;
    void Grow();

    std::vector<Entry> m_slots; // a power of two in size, at most 3/4 full
    size_t m_count = 0;
};

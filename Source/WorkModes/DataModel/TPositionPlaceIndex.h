#pragma once
// Where each position stands in the monitor's list of every client position,
// found by the position object itself rather than by its "account_symbol"
// key. Every position message asks whether its position is listed already
// and on which row; with a hundred thousand positions the key's texts, the
// list's key table and its table of rows each lie in another part of memory,
// where one entry here holds the answer in half a cache line.
//
// An entry answers only while the position still names the account and the
// symbol it was listed under. The texts it was listed under are kept, shared,
// beside the entries (by row): shared text is never changed in place nor
// freed while it is held, so a position whose Account and Symbol still point
// at the same characters, of the same lengths, names the same key, and the
// test reads nothing but the entry and the position object. A position whose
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
    // Two to a cache line: where the texts' characters were when the
    // position was noted, and their lengths. A text longer than a length
    // holds is not noted (its entry answers -1, and the list is asked).
    struct Entry {
        const TPositionDataClass *item = nullptr;
        const QChar *account = nullptr;
        const QChar *symbol = nullptr;
        std::int32_t row = -1;
        std::uint16_t accountLength = 0;
        std::uint16_t symbolLength = 0;
    };
    static_assert(sizeof(Entry) == 32);
    // The texts a row's position was noted with, held so that their
    // characters stay where its entry says.
    struct Texts {
        QString account;
        QString symbol;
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
    std::vector<Texts> m_texts; // by row
    size_t m_count = 0;
};

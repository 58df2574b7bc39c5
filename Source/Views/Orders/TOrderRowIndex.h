#pragma once
// The order rows of an order book view by order number: asked for every
// order of a full load and for every report after it. One flat table of
// small slots (part of the number's hash, the row's place in the list and
// the row itself) over the rows in the order they were added: a look-up
// reads one slot, then the row it names, and compares texts only when the
// hash parts agree; the table holds no copy of the numbers, so letting go
// of it touches none of their texts.
// The key of a row is its own text (the order number), or what follows the
// prefix of its kind in it (the number of an "EXCH - " or "TRADE - " row).
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

struct TOrderBookNode;
class TPublishedRecord;

class TOrderRowIndex
{
public:
    // keyFrom: the length of the prefix the rows' texts carry before the key.
    explicit TOrderRowIndex(qsizetype keyFrom = 0) : m_keyFrom(keyFrom) {}

    // Where a number stands or would go; valid until the next change.
    struct TPlace {
        size_t Slot = 0;
        uint32_t Hash = 0;
        TOrderBookNode *Row = nullptr;
    };

    TPlace Find(QStringView orderNo) const { return Find(orderNo, HashOf(orderNo)); }
    // The same with the number's hash worked out already (HashOf). With the
    // record the row borrows, a row that holds that record under the same
    // hash is taken without reading its text: the store keeps one record
    // per number at one address.
    TPlace Find(QStringView orderNo, uint32_t hash, const TPublishedRecord *record = nullptr) const;
    static uint32_t HashOf(QStringView orderNo);
    // Puts the row (whose text is the number found) at a place Find gave
    // for a number it did not hold.
    void Put(const TPlace &place, TOrderBookNode *row);

    TOrderBookNode *value(QStringView orderNo) const { return Find(orderNo).Row; }
    bool contains(QStringView orderNo) const { return Find(orderNo).Row != nullptr; }
    // Adds the row under its text, or puts it in place of the row there.
    void insert(const QString &orderNo, TOrderBookNode *row);
    void reserve(size_t count);
    void clear();
    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    // The rows in the order they were added.
    auto begin() const { return m_rows.cbegin(); }
    auto end() const { return m_rows.cend(); }

    // Asks the memory for the slot of a number about to be looked up.
    void ReadAhead(QStringView orderNo) const { ReadAhead(HashOf(orderNo)); }
    void ReadAhead(uint32_t hash) const;

private:
    void Grow(size_t slotCount);
    QStringView KeyOf(const TOrderBookNode *row) const;

    qsizetype m_keyFrom = 0;

    struct TSlot {
        uint32_t Hash = 0;
        // The row's place in m_rows + 1; 0: an empty slot.
        uint32_t Place = 0;
        TOrderBookNode *Row = nullptr;
    };
    // A power of two, at most half full.
    std::vector<TSlot> m_slots;
    std::vector<TOrderBookNode *> m_rows;
    std::vector<uint32_t> m_hashes;
};

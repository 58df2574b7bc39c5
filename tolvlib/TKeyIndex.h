#pragma once
// The key index of the keyed lists (TElHashList): text key -> item, in one
// flat table of slots with open addressing (linear probing, removal by
// shifting the following slots back, so no slot is ever marked as gone).
//
// The order store looks up every pushed line's order, sub-order and trade
// number here, in tables of tens of thousands of records, and a lookup
// must not wait on memory more than it has to: a slot holds the key's full
// hash next to the item, so a probe that passes another key compares two
// numbers in the slot it already read, and only the slot that matches
// reads its key's characters. A node-based table reads a bucket array, a
// node and each probed key's characters instead.
//
// A slot is half a cache line, and never straddles one: the numbers and
// codes that fill the big tables (order, trade, account and position keys)
// are short and plain, and sit in the slot as one byte a character. The
// table of a store of 20,000 orders is then half the memory to clear as it
// grows and half the lines to miss on as it is searched. Any other key (a
// longer one, or one with a character beyond Latin-1) is held out of line.
//
// Keys are compared exactly; a list that ignores case folds its keys before
// they come here.
#include "platform/TableAllocator.h"

#include <QString>
#include <QStringView>
#include <QHashFunctions>

#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

template <class T>
class TKeyIndex
{
public:
    TKeyIndex() = default;
    TKeyIndex(const TKeyIndex &other) { CopyFrom(other); }
    TKeyIndex &operator=(const TKeyIndex &other)
    {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    TKeyIndex(TKeyIndex &&other) noexcept : m_slots(std::move(other.m_slots)), m_count(other.m_count)
    {
        other.m_slots.clear();
        other.m_count = 0;
    }
    TKeyIndex &operator=(TKeyIndex &&other) noexcept
    {
        if (this != &other) {
            Clear();
            m_slots.swap(other.m_slots);
            m_count = other.m_count;
            other.m_count = 0;
        }
        return *this;
    }
    ~TKeyIndex() { Clear(); }

    bool IsEmpty() const { return m_count == 0; }
    qsizetype Count() const { return m_count; }

    // nullptr for a key that is not held (or held with a null item).
    T *Value(QStringView key) const
    {
        const qsizetype at = Find(key);
        return at < 0 ? nullptr : m_slots[size_t(at)].item;
    }
    bool Contains(QStringView key) const { return Find(key) >= 0; }
    // False for a key that is not held; else its item (which may be null).
    bool Lookup(QStringView key, T *&item) const
    {
        const qsizetype at = Find(key);
        if (at < 0)
            return false;
        item = m_slots[size_t(at)].item;
        return true;
    }

    // Adds a key that is not held yet (the caller checked).
    void InsertNew(QStringView key, T *item)
    {
        if (size_t(m_count + 1) * 2 > m_slots.size())
            Grow();
        Slot s;
        s.hash = HashOf(key);
        s.item = item;
        SetKey(s, key);
        Place(s);
        ++m_count;
    }

    // False when the key was not held.
    bool Remove(QStringView key)
    {
        const qsizetype at = Find(key);
        if (at < 0)
            return false;
        RemoveAt(size_t(at));
        return true;
    }

    // Removes every entry whose item pred accepts, in place: the table is
    // read once and only the slots that empty or move are written, where
    // building a fresh table of the same size would clear and fill it all
    // (megabytes for a store of tens of thousands of orders).
    template <class Pred>
    void RemoveItemsIf(Pred pred)
    {
        if (m_count == 0)
            return;
        const size_t mask = m_slots.size() - 1;
        // The walk starts after an empty slot, so no run of slots is cut in
        // two by its start: what a removal moves back lands on the slot in
        // hand or one still ahead, never on one already passed. A kept item
        // moved back may be asked about again, which changes nothing.
        size_t start = 0;
        while (m_slots[start].hash != 0)
            ++start;
        for (size_t step = 1; step < m_slots.size(); ++step) {
            const size_t i = (start + step) & mask;
            while (m_slots[i].hash != 0 && pred(m_slots[i].item))
                RemoveAt(i);
        }
    }

    void Clear()
    {
        for (Slot &s : m_slots)
            if (s.hash != 0)
                FreeKey(s);
        m_slots.clear();
        m_count = 0;
    }

private:
    // The key's bytes: up to kInline Latin-1 characters and, in the last
    // byte, their count; or kOutOfLine there and the key's own text at the
    // start.
    static constexpr qsizetype kInline = 15;
    static constexpr size_t kKeyBytes = 16;
    static constexpr unsigned char kOutOfLine = 0xFF;
    struct alignas(32) Slot {
        size_t hash = 0; // 0: empty; a held key's hash has its top bit set
        T *item = nullptr;
        unsigned char key[kKeyBytes] = {};
    };
    static_assert(sizeof(Slot) == 32 && alignof(Slot) == 32);
    static_assert(std::is_trivially_copyable_v<Slot>);
    // A big table is read at random: it lies on huge pages where it can.
    using Slots = std::vector<Slot, platform::TTableAllocator<Slot>>;

    static bool IsOutOfLine(const Slot &s) { return s.key[kKeyBytes - 1] == kOutOfLine; }
    static QString *LongKey(const Slot &s)
    {
        QString *text;
        std::memcpy(&text, s.key, sizeof text);
        return text;
    }

    static bool FitsInline(QStringView key)
    {
        if (key.size() > kInline)
            return false;
        char16_t wide = 0;
        for (const QChar c : key)
            wide |= c.unicode();
        return wide < 0x100;
    }
    static void SetKey(Slot &s, QStringView key)
    {
        if (FitsInline(key)) {
            const char16_t *chars = key.utf16();
            for (qsizetype i = 0; i < key.size(); ++i)
                s.key[i] = static_cast<unsigned char>(chars[i]);
            s.key[kKeyBytes - 1] = static_cast<unsigned char>(key.size());
        } else {
            QString *text = new QString(key.toString());
            std::memcpy(s.key, &text, sizeof text);
            s.key[kKeyBytes - 1] = kOutOfLine;
        }
    }
    static void FreeKey(Slot &s)
    {
        if (IsOutOfLine(s))
            delete LongKey(s);
        s.key[kKeyBytes - 1] = 0;
    }
    // Exact: a held byte only equals the same character, so a key with a
    // character beyond Latin-1 never matches an inline key; such a key is
    // held out of line and compared as text.
    static bool SameKey(const Slot &s, QStringView key)
    {
        const unsigned length = s.key[kKeyBytes - 1];
        if (length == kOutOfLine)
            return *LongKey(s) == key;
        if (qsizetype(length) != key.size())
            return false;
        // No stop at the first difference: the hashes matched, so the keys
        // are nearly always the same and every character is read anyway.
        const char16_t *chars = key.utf16();
        char16_t differ = 0;
        for (unsigned i = 0; i < length; ++i)
            differ |= char16_t(chars[i] ^ s.key[i]);
        return differ == 0;
    }

    // A multiply-and-rotate hash over the key's UTF-16 units, eight bytes
    // a step: the keys are short numbers, and the mix at the end spreads
    // them over the low bits the table masks. It starts from the process's
    // random hash seed, as Qt's own hashes do, so keys a peer sends cannot
    // be chosen in advance to pile up in one run of the table.
    //
    // A key that ends in a digit is hashed without that digit, which then
    // names the key's slot among the first ten of a block of sixteen (the
    // low four bits): the numbers the servers hand out one after another,
    // and replay in that order at a login, then sit side by side, ten to a
    // block of five cache lines, where spread at random each would cost a
    // miss of its own in a table of tens of thousands. Found at random they
    // cost what they did. At most ten keys share a block's home slots (one
    // run of numbers), and a block's last six slots take what overflows, so
    // the runs of the table stay about as short as with a hash of the
    // whole key.
    static quint64 Seed()
    {
        static const quint64 seed = quint64(size_t(QHashSeed::globalSeed()));
        return seed;
    }

    static size_t HashOf(QStringView key)
    {
        const char16_t *chars = key.utf16();
        const size_t n = size_t(key.size());
        // A key ending in a digit is hashed without it, and the digit picks
        // the slot within the block of 16 that the rest of the key chooses.
        const unsigned last = n > 0 ? unsigned(chars[n - 1]) - u'0' : 10u;
        const bool grouped = last < 10;
        const auto *p = reinterpret_cast<const unsigned char *>(chars);
        size_t bytes = (grouped ? n - 1 : n) * 2;
        quint64 h = (0x9E3779B97F4A7C15ull ^ Seed()) ^ (n * 2) ^ (grouped ? 0x100 : 0);
        constexpr quint64 kMul = 0x517CC1B727220A95ull;
        for (; bytes >= 8; bytes -= 8, p += 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            h = (std::rotl(h, 5) ^ w) * kMul;
        }
        if (bytes > 0) {
            quint64 w = 0;
            std::memcpy(&w, p, bytes);
            h = (std::rotl(h, 5) ^ w) * kMul;
        }
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 29;
        if (grouped)
            h = (h & ~quint64(15)) | last;
        return size_t(h) | (size_t(1) << (sizeof(size_t) * 8 - 1));
    }

    qsizetype Find(QStringView key) const
    {
        if (m_count == 0)
            return -1;
        const size_t hash = HashOf(key);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &s = m_slots[i];
            if (s.hash == 0)
                return -1;
            if (s.hash == hash && SameKey(s, key))
                return qsizetype(i);
        }
    }

    // Into the first free slot of the key's run (the slot's key moves with
    // it); the table has room.
    void Place(const Slot &slot)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = slot.hash & mask;
        while (m_slots[i].hash != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }

    void Grow()
    {
        Slots old(m_slots.empty() ? 16 : m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot &s : old)
            if (s.hash != 0)
                Place(s);
    }

    void CopyFrom(const TKeyIndex &other)
    {
        m_slots = other.m_slots;
        m_count = other.m_count;
        for (Slot &s : m_slots)
            if (s.hash != 0 && IsOutOfLine(s)) {
                QString *text = new QString(*LongKey(s));
                std::memcpy(s.key, &text, sizeof text);
            }
    }

    // Empties slot at and moves back every later slot of the run that may
    // stand there (its home is not between the hole and itself), so that a
    // search never stops at the hole before reaching its key.
    void RemoveAt(size_t at)
    {
        const size_t mask = m_slots.size() - 1;
        FreeKey(m_slots[at]);
        size_t hole = at;
        for (size_t i = (at + 1) & mask; m_slots[i].hash != 0; i = (i + 1) & mask) {
            const size_t home = m_slots[i].hash & mask;
            // The slot may move to the hole when its home is not in the
            // cyclic range (hole, i].
            const bool stays = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
            if (stays)
                continue;
            m_slots[hole] = m_slots[i];
            hole = i;
        }
        m_slots[hole] = Slot();
        --m_count;
    }

    Slots m_slots; // a power of two in size, at most half full
    qsizetype m_count = 0;
};

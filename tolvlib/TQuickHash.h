#pragma once
// Open-addressing hash table with text or integer keys (one table holds one
// kind, as its caller uses it), linear probing, growing when two thirds full
// and shrinking when under a sixth full; table sizes are primes, never below
// 11, 53 at creation.
//
// Items are borrowed unless the table is created as their owner: an owning
// table passes the items it clears (Clear, UpdateItem over another item,
// destruction) to its dispose routine, `delete` unless one is set.
// DeleteItem never frees: it hands the item back to the caller.
//
// No locks: main-thread use. TThreadsafeQuickHash wraps one with a lock.
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

using THashFunction = int (*)(const QString &key);

// The text hashes, over the UTF-16 code units in 32-bit wrap-around
// arithmetic. BKDR: h = h * 31 + code. PJW and ELF: h = (h << 4) + code,
// with the top four bits folded back in and cleared.
int HashBKDR(const QString &key);
int HashPJW(const QString &key);
int HashELF(const QString &key);

namespace quickhash_detail {
// The table size for a wanted size: the smallest prime not below it (sizes
// above 16801801 as given), at least 11.
int RoundTableSize(int wanted);
// Spreads a key's hash over the table before it picks the first slot. The
// text hashes give near-equal keys ("Row1", "Row2" ...) neighbouring values,
// which under linear probing would grow into one long run of taken slots
// that every probe near it walks through.
inline std::uint32_t SpreadHash(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}
} // namespace quickhash_detail

template <class T>
class TQuickHash
{
public:
    using DisposeRoutine = std::function<void(T *)>;
    using DupRoutine = std::function<T *(const T *)>;

    static constexpr int kInitialSize = 53;

    explicit TQuickHash(bool dataOwner = false) : m_owner(dataOwner) { m_slots.resize(kInitialSize); }
    // A copy of another table's hash function, ignore-case flag, routines and
    // entries. An owning copy duplicates every item with the duplicate
    // routine and refuses (std::logic_error) a source without one, which
    // would leave two owners of each item.
    TQuickHash(const TQuickHash &other, bool dataOwner)
        : m_hash(other.m_hash)
        , m_ignoreCase(other.m_ignoreCase)
        , m_owner(dataOwner)
        , m_dispose(other.m_dispose)
        , m_dup(other.m_dup)
    {
        if (m_owner && !m_dup)
            throw std::logic_error("TQuickHash: an owning copy needs a duplicate routine");
        m_slots.resize(other.m_slots.size());
        for (const Slot &s : other.m_slots) {
            if (s.state != Used)
                continue;
            T *item = m_owner ? m_dup(s.item) : s.item;
            if (s.isInt)
                AddItem(s.intKey, item);
            else
                AddItem(s.textKey, item);
        }
    }
    TQuickHash(const TQuickHash &) = delete;
    TQuickHash &operator=(const TQuickHash &) = delete;
    ~TQuickHash() { Clear(); }

    bool IsDataOwner() const { return m_owner; }
    void SetDisposeData(DisposeRoutine dispose) { m_dispose = std::move(dispose); }
    void SetDupData(DupRoutine dup) { m_dup = std::move(dup); }

    // False when the key exists (its first item stays) or no slot is free.
    bool AddItem(const QString &key, T *item) { return Add(TextKey{key, *this}, item); }
    bool AddItem(int key, T *item) { return Add(IntKey{key}, item); }
    bool Insert(const QString &key, T *item) { return AddItem(key, item); }
    bool Insert(int key, T *item) { return AddItem(key, item); }
    // Replaces the item of an existing key, else inserts; true.
    bool UpdateItem(const QString &key, T *item) { return Update(TextKey{key, *this}, item); }
    bool UpdateItem(int key, T *item) { return Update(IntKey{key}, item); }
    // False when absent. The item is not freed, even by an owning table.
    bool DeleteItem(const QString &key) { return Delete(TextKey{key, *this}); }
    bool DeleteItem(int key) { return Delete(IntKey{key}); }
    T *Examine(const QString &key) const { return Lookup(TextKey{key, *this}); }
    T *Examine(int key) const { return Lookup(IntKey{key}); }
    // True with the key's item; false with nullptr when absent.
    bool Search(const QString &key, T *&item) const { return Find(TextKey{key, *this}, item); }
    bool Search(int key, T *&item) const { return Find(IntKey{key}, item); }

    // From slot position on, the next used slot's item; position is set past
    // it. Start with position 0; false when no used slot remains.
    bool NextItem(T *&item, int &position) const
    {
        for (int i = std::max(position, 0); i < int(m_slots.size()); ++i) {
            if (m_slots[size_t(i)].state == Used) {
                item = m_slots[size_t(i)].item;
                position = i + 1;
                return true;
            }
        }
        item = nullptr;
        position = int(m_slots.size());
        return false;
    }

    void Clear()
    {
        for (Slot &s : m_slots) {
            if (s.state == Used)
                Dispose(s.item);
            s = Slot();
        }
        m_count = 0;
    }
    void Empty() { Clear(); }

    void htlSetHashFunction(THashFunction hash)
    {
        m_hash = hash ? hash : &HashBKDR;
        Rebuild(int(m_slots.size()), true);
    }
    void htlSetIgnoreCase(bool ignoreCase)
    {
        m_ignoreCase = ignoreCase;
        Rebuild(int(m_slots.size()), true);
    }
    void htlSetTableSize(int size) { Rebuild(size, true); }

    int Count() const { return m_count; }
    int TableSize() const { return int(m_slots.size()); }
    bool IgnoreCase() const { return m_ignoreCase; }
    THashFunction HashFunction() const { return m_hash; }

private:
    enum State : std::uint8_t { EmptySlot = 0, DeletedSlot = 1, Used = 2 };
    struct Slot {
        QString textKey;
        int intKey = 0;
        T *item = nullptr;
        State state = EmptySlot;
        bool isInt = false;
    };
    struct TextKey {
        const QString &key;
        const TQuickHash &table;
        int Hash() const { return table.m_hash(table.m_ignoreCase ? key.toUpper() : key); }
        bool Matches(const Slot &s) const
        {
            return !s.isInt && s.textKey.compare(key, table.m_ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        }
        void Fill(Slot &s) const
        {
            s.textKey = key;
            s.isInt = false;
        }
    };
    struct IntKey {
        int key;
        int Hash() const { return int(std::uint32_t(key) ^ 0x55555555u); }
        bool Matches(const Slot &s) const { return s.isInt && s.intKey == key; }
        void Fill(Slot &s) const
        {
            s.intKey = key;
            s.isInt = true;
        }
    };
    struct ProbeResult {
        int hit = -1;   // slot of the key
        int place = -1; // where it would be inserted; -1 when no slot is free
    };

    template <class K>
    ProbeResult Probe(const K &key) const
    {
        ProbeResult r;
        const int size = int(m_slots.size());
        int index = int(quickhash_detail::SpreadHash(std::uint32_t(key.Hash())) % std::uint32_t(size));
        for (int n = 0; n < size; ++n) {
            const Slot &s = m_slots[size_t(index)];
            if (s.state == EmptySlot) {
                if (r.place < 0)
                    r.place = index;
                return r;
            }
            if (s.state == DeletedSlot) {
                if (r.place < 0)
                    r.place = index;
            } else if (key.Matches(s)) {
                r.hit = index;
                return r;
            }
            if (++index == size)
                index = 0;
        }
        return r;
    }

    template <class K>
    bool Add(const K &key, T *item)
    {
        const ProbeResult r = Probe(key);
        if (r.hit >= 0 || r.place < 0)
            return false;
        Place(r.place, key, item);
        const int before = m_count++;
        if (2 * TableSize() < 3 * before + 3)
            Rebuild(2 * TableSize(), false);
        return true;
    }
    template <class K>
    bool Update(const K &key, T *item)
    {
        const ProbeResult r = Probe(key);
        if (r.hit < 0)
            return Add(key, item);
        Slot &s = m_slots[size_t(r.hit)];
        if (s.item != item)
            Dispose(s.item);
        s.item = item;
        return true;
    }
    template <class K>
    bool Delete(const K &key)
    {
        const ProbeResult r = Probe(key);
        if (r.hit < 0)
            return false;
        Slot &s = m_slots[size_t(r.hit)];
        s = Slot();
        s.state = DeletedSlot;
        if (--m_count == 0) {
            for (Slot &e : m_slots)
                e = Slot();
        } else if (TableSize() > 11 && m_count * 6 < TableSize()) {
            Rebuild(TableSize() / 2, false);
        }
        return true;
    }
    template <class K>
    T *Lookup(const K &key) const
    {
        const ProbeResult r = Probe(key);
        return r.hit < 0 ? nullptr : m_slots[size_t(r.hit)].item;
    }
    template <class K>
    bool Find(const K &key, T *&item) const
    {
        const ProbeResult r = Probe(key);
        item = r.hit < 0 ? nullptr : m_slots[size_t(r.hit)].item;
        return r.hit >= 0;
    }
    template <class K>
    void Place(int index, const K &key, T *item)
    {
        Slot &s = m_slots[size_t(index)];
        key.Fill(s);
        s.item = item;
        s.state = Used;
    }
    void Dispose(T *item)
    {
        if (!m_owner || !item)
            return;
        if (m_dispose)
            m_dispose(item);
        else
            delete item;
    }

    // Re-enters every entry into a table of (about) the wanted size. A size
    // too small for the entries is raised so that none is lost; keys that
    // became equal (ignore-case switched on) keep the first entry.
    void Rebuild(int wanted, bool always)
    {
        int size = quickhash_detail::RoundTableSize(wanted);
        if (2 * size < 3 * m_count + 3)
            size = quickhash_detail::RoundTableSize((3 * m_count + 4) / 2);
        if (!always && size == TableSize())
            return;
        if (size == TableSize() && m_count == 0)
            return;
        std::vector<Slot> old(static_cast<size_t>(size));
        old.swap(m_slots);
        m_count = 0;
        for (Slot &s : old) {
            if (s.state != Used)
                continue;
            const ProbeResult r = s.isInt ? Probe(IntKey{s.intKey}) : Probe(TextKey{s.textKey, *this});
            if (r.hit >= 0 || r.place < 0) {
                Dispose(s.item);
                continue;
            }
            m_slots[size_t(r.place)] = std::move(s);
            ++m_count;
        }
    }

    std::vector<Slot> m_slots;
    int m_count = 0;
    THashFunction m_hash = &HashBKDR;
    bool m_ignoreCase = false;
    bool m_owner = false;
    DisposeRoutine m_dispose;
    DupRoutine m_dup;
};

// A TQuickHash behind a lock: take the table with AcquireAccess, give it back
// with ReleaseAccess (or hold a Lock() for a scope).
template <class T>
class TThreadsafeQuickHash
{
public:
    explicit TThreadsafeQuickHash(bool dataOwner = false) : m_table(dataOwner) {}

    TQuickHash<T> &AcquireAccess()
    {
        m_lock.lock();
        return m_table;
    }
    void ReleaseAccess() { m_lock.unlock(); }

    class Locked
    {
    public:
        explicit Locked(TThreadsafeQuickHash &owner) : m_owner(owner), m_table(owner.AcquireAccess()) {}
        ~Locked() { m_owner.ReleaseAccess(); }
        Locked(const Locked &) = delete;
        Locked &operator=(const Locked &) = delete;
        TQuickHash<T> *operator->() const { return &m_table; }
        TQuickHash<T> &operator*() const { return m_table; }

    private:
        TThreadsafeQuickHash &m_owner;
        TQuickHash<T> &m_table;
    };
    Locked Lock() { return Locked(*this); }

private:
    std::recursive_mutex m_lock;
    TQuickHash<T> m_table;
};

#pragma once
// The price items of a subscription manager by symbol, in the order they
// were made. Every received price line looks its item up here, so the
// lookup is built for short symbols: an unseeded hash over the code units
// (the same for a symbol as text and as its ASCII wire bytes, so a line's
// key is found without being decoded) and open addressing with the hash
// kept beside each slot. Items are borrowed; the manager owns them and never
// removes one while it lives.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

template <class T>
class TsubSymbolTable
{
public:
    TsubSymbolTable() { m_slots.resize(kInitialSlots); }

    // Adds the item under its own Key(); a key already held changes nothing.
    void Add(T *item)
    {
        const QString &key = item->Key();
        const std::uint64_t h = Hash(QStringView(key));
        if (Find(h, [&](const T *t) { return t->Key() == key; }))
            return;
        if ((m_order.size() + 1) * 3 > m_slots.size() * 2)
            Grow();
        Place(h, item);
        m_order.push_back(item);
    }
    T *Get(QStringView key) const
    {
        return Find(Hash(key), [&](const T *t) { return QStringView(t->Key()) == key; });
    }
    // The key as it came off the wire; only plain ASCII keys without the
    // byte `reject` are looked up this way (anything else must be decoded
    // or told apart first: ok is false then).
    T *GetAscii(QByteArrayView key, char reject, bool &ok) const
    {
        std::uint64_t h = kSeed;
        for (char c : key) {
            if (static_cast<unsigned char>(c) >= 0x80 || c == reject) {
                ok = false;
                return nullptr;
            }
            h = Mix(h, char16_t(static_cast<unsigned char>(c)));
        }
        ok = true;
        return Find(h, [&](const T *t) {
            const QString &k = t->Key();
            if (k.size() != key.size())
                return false;
            const QChar *u = k.constData();
            for (qsizetype i = 0; i < key.size(); ++i)
                if (u[i].unicode() != char16_t(static_cast<unsigned char>(key[i])))
                    return false;
            return true;
        });
    }
    int Count() const { return int(m_order.size()); }
    T *At(int index) const { return m_order[size_t(index)]; }
    void Clear()
    {
        m_slots.assign(kInitialSlots, Slot());
        m_order.clear();
    }

private:
    static constexpr size_t kInitialSlots = 64;
    static constexpr std::uint64_t kSeed = 0xcbf29ce484222325ull;
    struct Slot {
        std::uint64_t hash = 0;
        T *item = nullptr;
    };
    static std::uint64_t Mix(std::uint64_t h, char16_t c) { return (h ^ c) * 0x100000001b3ull; }
    static std::uint64_t Hash(QStringView key)
    {
        std::uint64_t h = kSeed;
        for (QChar c : key)
            h = Mix(h, c.unicode());
        return h;
    }
    template <class Eq>
    T *Find(std::uint64_t h, Eq eq) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Spread(h) & mask;; i = (i + 1) & mask) {
            const Slot &s = m_slots[i];
            if (!s.item)
                return nullptr;
            if (s.hash == h && eq(s.item))
                return s.item;
        }
    }
    static size_t Spread(std::uint64_t h) { return size_t(h ^ (h >> 29)); }
    void Place(std::uint64_t h, T *item)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = Spread(h) & mask;
        while (m_slots[i].item)
            i = (i + 1) & mask;
        m_slots[i] = Slot{h, item};
    }
    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.size() * 2);
        for (const Slot &s : old)
            if (s.item)
                Place(s.hash, s.item);
    }

    std::vector<Slot> m_slots; // a power of two in size
    std::vector<T *> m_order;
};

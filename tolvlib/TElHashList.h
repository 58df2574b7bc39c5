#pragma once
// Text keys to items, also kept in insertion order, so that callers can look
// up by key and walk the entries by position (order lists, accounts,
// configuration sections, price items, server instances).
//
// Each key is held at most once and a second AddItem under a key stores
// nothing. Items are borrowed: the list never frees them.
//
// Two choices are made at creation and hold for the list's life:
// - keys compare exactly, letter case included, unless the list is made
//   case-insensitive (entitlement names), where "abc" and "ABC" are one key;
// - the order is insertion order, unless the list is made sorted: then
//   positions follow key order (text order of the keys, compared the way
//   the list compares keys), as the order store walks its tables.
//
// A list belongs to one thread at a time: the first position lookup
// (GetIndex, DeleteItem) builds an index of positions, and a sorted list
// places the keys added out of order since its last positional read
// (GetByIndex, GetIndex, deletions) at that read, both also through a const
// reference. So filling a sorted list in any key order costs n log n, not a
// move of the list's tail for each key.
#include "tolvlib/TKeyIndex.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct TElHashListOptions
{
    bool Sorted = false;
    Qt::CaseSensitivity Case = Qt::CaseSensitive;
};

template <class T>
class TElHashList
{
public:
    TElHashList() = default;
    explicit TElHashList(TElHashListOptions options) : m_options(options) {}

    bool Sorted() const { return m_options.Sorted; }
    Qt::CaseSensitivity CaseSensitivity() const { return m_options.Case; }

    // Appends the item under a new key (a sorted list places it by its key);
    // an existing key leaves everything unchanged.
    void AddItem(const QString &key, T *item)
    {
        const QString hashed = HashKey(key);
        if (m_table.Contains(hashed))
            return;
        m_table.InsertNew(hashed, item);
        if (m_options.Sorted) {
            // Keys mostly arrive in rising order (order and trade numbers):
            // those go straight to the end, the others wait to be placed.
            if (m_pending.empty() && (m_keys.empty() || Compare(m_keys.back(), key) < 0)) {
                m_keys.push_back(key);
                m_order.push_back(item);
            } else {
                m_pending.emplace_back(key, item);
            }
        } else {
            m_order.push_back(item);
            NoteAppended(item);
        }
    }
    // As AddItem, at position index (0..Count) of the order; a sorted list
    // keeps key order and places the item by its key. An index out of range
    // raises std::out_of_range and changes nothing.
    void InsertItem(int index, const QString &key, T *item)
    {
        if (index < 0 || index > Count())
            throw std::out_of_range(IndexError(index));
        if (m_options.Sorted) {
            AddItem(key, item);
            return;
        }
        const QString hashed = HashKey(key);
        if (m_table.Contains(hashed))
            return;
        m_table.InsertNew(hashed, item);
        if (index == Count()) {
            m_order.push_back(item);
            NoteAppended(item);
            return;
        }
        m_order.insert(m_order.begin() + index, item);
        m_positionsValid = false;
    }
    T *GetItem(const QString &key) const
    {
        if (m_table.IsEmpty())
            return nullptr;
        // No copy of the key where it is used as it is.
        return m_options.Case == Qt::CaseSensitive ? m_table.Value(key) : m_table.Value(key.toCaseFolded());
    }
    // The item at a 0-based position; std::out_of_range outside 0..Count-1.
    T *GetByIndex(int index) const
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range(IndexError(index));
        PlacePending();
        return m_order[size_t(index)];
    }
    // Position of the key's item in the order (its first occurrence, should
    // the same item be held under two keys of an unsorted list); -1 for an
    // absent key.
    int GetIndex(const QString &key) const
    {
        if (m_options.Sorted)
            return SortedIndex(key);
        T *item = nullptr;
        if (!m_table.Lookup(HashKey(key), item))
            return -1;
        return PositionOf(item);
    }
    // Removes the key and its item from the order (the first occurrence of
    // the item in an unsorted list); an absent key changes nothing.
    void DeleteItem(const QString &key)
    {
        const QString hashed = HashKey(key);
        T *item = nullptr;
        if (!m_table.Lookup(hashed, item))
            return;
        if (m_options.Sorted) {
            PlacePending();
            const int at = SortedIndex(key);
            if (at >= 0) {
                m_order.erase(m_order.begin() + at);
                m_keys.erase(m_keys.begin() + at);
            }
        } else {
            RemoveFromOrder(item);
        }
        m_table.Remove(hashed);
    }
    // Removes every key whose item is in items, in one pass over the list:
    // taking many items one DeleteItem at a time moves the rest of the list
    // for each of them.
    template <class Set>
    void DeleteItems(const Set &items)
    {
        PlacePending();
        if (items.empty() || m_order.empty())
            return;
        m_table.RemoveItemsIf([&items](T *item) { return items.contains(item); });
        size_t kept = 0;
        for (size_t i = 0; i < m_order.size(); ++i) {
            if (items.contains(m_order[i]))
                continue;
            if (kept != i) {
                m_order[kept] = m_order[i];
                if (m_options.Sorted)
                    m_keys[kept] = std::move(m_keys[i]);
            }
            ++kept;
        }
        m_order.resize(kept);
        if (m_options.Sorted)
            m_keys.resize(kept);
        m_positions.clear();
        m_positionsValid = false;
        m_base = 0;
    }
    void Clear()
    {
        m_table.Clear();
        m_order.clear();
        m_keys.clear();
        m_pending.clear();
        m_positions.clear();
        m_positionsValid = false;
        m_base = 0;
    }
    int Count() const { return int(m_order.size() + m_pending.size()); }

    // Kept for callers that set it; the lookup is hashed either way.
    void SetQuickHash(bool on) { m_quickHash = on; }
    bool QuickHash() const { return m_quickHash; }

private:
    static std::string IndexError(int index) { return "List index out of bounds (" + std::to_string(index) + ")"; }

    QString HashKey(const QString &key) const
    {
        return m_options.Case == Qt::CaseSensitive ? key : key.toCaseFolded();
    }
    int Compare(const QString &a, const QString &b) const { return a.compare(b, m_options.Case); }
    // Places the keys a sorted list took out of order: sorted among
    // themselves, then from the largest down each finds its place by a
    // binary search of the keys below the last one placed, and the block
    // above that place moves up once, by the number still waiting. So every
    // key and item moves at most once, and no key is compared but in the
    // searches.
    void PlacePending() const
    {
        if (m_pending.empty())
            return;
        const auto less = [this](const QString &a, const QString &b) { return Compare(a, b) < 0; };
        std::sort(m_pending.begin(), m_pending.end(),
                  [&less](const auto &a, const auto &b) { return less(a.first, b.first); });
        size_t kept = m_keys.size();
        size_t waiting = m_pending.size();
        m_keys.resize(kept + waiting);
        m_order.resize(kept + waiting);
        for (; waiting > 0; --waiting) {
            auto &[key, item] = m_pending[waiting - 1];
            const auto keys = m_keys.begin();
            const size_t at = size_t(std::upper_bound(keys, keys + qsizetype(kept), key, less) - keys);
            std::move_backward(keys + qsizetype(at), keys + qsizetype(kept), keys + qsizetype(kept + waiting));
            std::move_backward(m_order.begin() + qsizetype(at), m_order.begin() + qsizetype(kept),
                               m_order.begin() + qsizetype(kept + waiting));
            m_keys[at + waiting - 1] = std::move(key);
            m_order[at + waiting - 1] = item;
            kept = at;
        }
        m_pending.clear();
    }
    // Unsorted lists answer positions from a table of each item's first
    // position, built on the first lookup and kept while items are appended
    // or taken from either end (queues, growing indexes); an insert or a
    // removal in the middle drops it until the next lookup. Positions are
    // held relative to m_base, so taking the front item moves no entry.
    struct Place
    {
        qint64 Seq = 0; // first position + m_base
        int Count = 0;  // positions holding the item
    };
    void NoteAppended(T *item)
    {
        if (!m_positionsValid)
            return;
        Place &place = m_positions[item];
        if (place.Count++ == 0)
            place.Seq = m_base + qint64(m_order.size()) - 1;
    }
    void EnsurePositions() const
    {
        if (m_positionsValid)
            return;
        m_positions.clear();
        m_positions.reserve(qsizetype(m_order.size()));
        m_base = 0;
        for (size_t i = 0; i < m_order.size(); ++i) {
            Place &place = m_positions[m_order[i]];
            if (place.Count++ == 0)
                place.Seq = qint64(i);
        }
        m_positionsValid = true;
    }
    int PositionOf(T *item) const
    {
        EnsurePositions();
        const auto it = m_positions.constFind(item);
        return it == m_positions.constEnd() ? -1 : int(it->Seq - m_base);
    }
    void RemoveFromOrder(T *item)
    {
        const int at = PositionOf(item);
        if (at < 0)
            return;
        const auto place = m_positions.find(item);
        const bool held = place->Count > 1;
        if (held)
            m_positionsValid = false; // the item's first position moves on
        else
            m_positions.erase(place);
        if (at == 0) {
            m_order.pop_front();
            ++m_base;
        } else if (at == Count() - 1) {
            m_order.pop_back();
        } else {
            m_order.erase(m_order.begin() + at);
            m_positionsValid = false;
        }
    }

    int SortedIndex(const QString &key) const
    {
        PlacePending();
        const auto k = std::lower_bound(m_keys.begin(), m_keys.end(), key,
                                        [this](const QString &a, const QString &b) { return Compare(a, b) < 0; });
        return k != m_keys.end() && Compare(*k, key) == 0 ? int(k - m_keys.begin()) : -1;
    }

    TElHashListOptions m_options;
    TKeyIndex<T> m_table;
    // A sorted list's order and keys change at a const read that places
    // the pending keys.
    mutable std::deque<T *> m_order;
    mutable QHash<const T *, Place> m_positions;
    mutable bool m_positionsValid = false;
    mutable qint64 m_base = 0;
    // The keys in the order's positions; kept by sorted lists only.
    mutable std::vector<QString> m_keys;
    // A sorted list's keys added below its last key, not yet placed.
    mutable std::vector<std::pair<QString, T *>> m_pending;
    bool m_quickHash = false;
};

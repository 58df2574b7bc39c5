#pragma once
// Text keys to items, also kept in insertion order, so that callers can look
// up by key and walk the entries by position (order lists, accounts,
// configuration sections, price items, server instances).
//
// Keys compare exactly, letter case included; each key is held at most once
// and a second AddItem under a key stores nothing. Items are borrowed: the
// list never frees them.
#include <QHash>
#include <QString>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

template <class T>
class TElHashList
{
public:
    TElHashList() = default;

    // Appends the item under a new key; an existing key leaves everything
    // unchanged.
    void AddItem(const QString &key, T *item)
    {
        if (m_table.contains(key))
            return;
        m_table.insert(key, item);
        m_order.push_back(item);
    }
    // As AddItem, at position index (0..Count) of the order. An index out of
    // range raises std::out_of_range and changes nothing.
    void InsertItem(int index, const QString &key, T *item)
    {
        if (index < 0 || index > Count())
            throw std::out_of_range(IndexError(index));
        if (m_table.contains(key))
            return;
        m_table.insert(key, item);
        m_order.insert(m_order.begin() + index, item);
    }
    T *GetItem(const QString &key) const { return m_table.value(key, nullptr); }
    // The item at a 0-based position; std::out_of_range outside 0..Count-1.
    T *GetByIndex(int index) const
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range(IndexError(index));
        return m_order[size_t(index)];
    }
    // Position of the key's item in the order (its first occurrence, should
    // the same item be held under two keys); -1 for an absent key.
    int GetIndex(const QString &key) const
    {
        const auto it = m_table.constFind(key);
        if (it == m_table.constEnd())
            return -1;
        const auto pos = std::find(m_order.begin(), m_order.end(), it.value());
        return pos == m_order.end() ? -1 : int(pos - m_order.begin());
    }
    // Removes the key and the first occurrence of its item from the order;
    // an absent key changes nothing.
    void DeleteItem(const QString &key)
    {
        const auto it = m_table.find(key);
        if (it == m_table.end())
            return;
        const auto pos = std::find(m_order.begin(), m_order.end(), it.value());
        if (pos != m_order.end())
            m_order.erase(pos);
        m_table.erase(it);
    }
    void Clear()
    {
        m_table.clear();
        m_order.clear();
    }
    int Count() const { return int(m_order.size()); }

    // Kept for callers that set it; the lookup is hashed either way.
    void SetQuickHash(bool on) { m_quickHash = on; }
    bool QuickHash() const { return m_quickHash; }

private:
    static std::string IndexError(int index) { return "List index out of bounds (" + std::to_string(index) + ")"; }

    QHash<QString, T *> m_table;
    std::vector<T *> m_order;
    bool m_quickHash = false;
};

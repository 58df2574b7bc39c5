#pragma once
// A keyed list in insertion order (TElHashList) that owns its items: the
// stores of accounts, bank entries, profiles and id records.
#include "tolvlib/TElHashList.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

template <class T>
class TOwnedElHashList
{
public:
    TOwnedElHashList() = default;
    // Sorted or case-insensitive keys (TElHashList.h).
    explicit TOwnedElHashList(TElHashListOptions options) : m_list(options) {}

    // Stores the item under a new key and returns it; under a key already
    // held the held item stays, the new one is freed and the held one is
    // returned.
    T *Add(const QString &key, std::unique_ptr<T> item)
    {
        if (T *held = m_list.GetItem(key))
            return held;
        T *raw = item.get();
        m_list.AddItem(key, raw);
        m_owned.push_back(std::move(item));
        return raw;
    }
    T *GetItem(const QString &key) const { return m_list.GetItem(key); }
    bool Contains(const QString &key) const { return m_list.GetItem(key) != nullptr; }
    // nullptr outside 0..Count-1.
    T *GetByIndex(int index) const { return index >= 0 && index < Count() ? m_list.GetByIndex(index) : nullptr; }
    int Count() const { return m_list.Count(); }
    // Removes the key and hands its item to the caller (nullptr when absent).
    std::unique_ptr<T> Take(const QString &key)
    {
        T *held = m_list.GetItem(key);
        if (!held)
            return nullptr;
        m_list.DeleteItem(key);
        const auto it = std::find_if(m_owned.begin(), m_owned.end(), [held](const auto &p) { return p.get() == held; });
        std::unique_ptr<T> out = std::move(*it);
        m_owned.erase(it);
        return out;
    }
    // Removes the keys of all these items and hands the items to the caller,
    // in one pass however many they are; items the list does not hold are
    // skipped.
    template <class Set>
    std::vector<std::unique_ptr<T>> TakeItems(const Set &items)
    {
        std::vector<std::unique_ptr<T>> out;
        if (items.empty())
            return out;
        m_list.DeleteItems(items);
        const auto kept = std::stable_partition(m_owned.begin(), m_owned.end(),
                                                [&items](const auto &p) { return !items.contains(p.get()); });
        out.reserve(size_t(m_owned.end() - kept));
        for (auto it = kept; it != m_owned.end(); ++it)
            out.push_back(std::move(*it));
        m_owned.erase(kept, m_owned.end());
        return out;
    }
    void Clear()
    {
        m_list.Clear();
        m_owned.clear();
    }
    // The borrowed view, for readers that walk or look up.
    const TElHashList<T> &List() const { return m_list; }

private:
    TElHashList<T> m_list;
    std::vector<std::unique_ptr<T>> m_owned;
};

#pragma once
// The lists a record keeps of other records (trades of an exchange order,
// exchange orders and child work orders of an order): number -> record, in
// the order they were added. The records are borrowed: the order store owns
// them and outlives the lists.
#include <QString>

#include <utility>
#include <vector>

template <class T>
class TRecordList
{
public:
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    const QString &Name(int index) const { return m_items.at(size_t(index)).first; }
    T *Item(int index) const { return m_items.at(size_t(index)).second; }
    // Position of the first entry under name; -1 when there is none.
    int IndexOf(const QString &name) const
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].first == name)
                return int(i);
        return -1;
    }
    T *Find(const QString &name) const
    {
        const int i = IndexOf(name);
        return i < 0 ? nullptr : Item(i);
    }
    // Appends, also under a name that is there already.
    void Add(const QString &name, T *item) { m_items.emplace_back(name, item); }
    void Delete(int index) { m_items.erase(m_items.begin() + index); }
    // Removes every entry whose record pred accepts, in one pass.
    template <class Pred>
    void DeleteIf(Pred pred)
    {
        std::erase_if(m_items, [&pred](const std::pair<QString, T *> &entry) { return pred(entry.second); });
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::pair<QString, T *>> m_items;
};

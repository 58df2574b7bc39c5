#pragma once
// An event of the sectioned edit: handlers registered with the object that
// owns them, removable by that owner, and never called once the owner is
// gone. Handlers may be removed while the event fires.
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

template <typename... Args>
class KnobEvent
{
public:
    using Handler = std::function<void(Args...)>;

    void Add(QObject *owner, Handler handler) { m_entries.push_back({QPointer<QObject>(owner), owner, std::move(handler), false}); }
    void Remove(QObject *owner)
    {
        for (Entry &e : m_entries)
            if (e.key == owner)
                e.removed = true;
        Compact();
    }
    bool Assigned() const
    {
        for (const Entry &e : m_entries)
            if (!e.removed && e.owner)
                return true;
        return false;
    }
    void Fire(Args... args)
    {
        ++m_firing;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            // Copied: a handler may add registrations while it runs.
            Entry e = m_entries[i];
            if (!e.removed && e.owner)
                e.handler(args...);
        }
        --m_firing;
        Compact();
    }

private:
    struct Entry {
        QPointer<QObject> owner;
        const QObject *key;
        Handler handler;
        bool removed;
    };
    void Compact()
    {
        if (m_firing)
            return;
        std::erase_if(m_entries, [](const Entry &e) { return e.removed || !e.owner; });
    }
    std::vector<Entry> m_entries;
    int m_firing = 0;
};

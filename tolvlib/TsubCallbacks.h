#pragma once
// The callback lists of price items and lists. A registration is a handler
// with its owner (and, optionally, a key naming the handler, so that an owner
// with several handlers can take back one). Registrations run in their
// order. While a dispatch runs, a removal only marks the registration (it is
// not called after that) and one added waits for the next dispatch; marked
// ones are dropped when the outermost dispatch ends. A QObject owner is
// watched: once it is destroyed its handlers are never called.
#include "tolvlib/tolvLog.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Names one handler of an owner: a member function or any tag value.
class tolvHandlerKey
{
public:
    tolvHandlerKey() { m_bytes.fill(0); }
    explicit tolvHandlerKey(quintptr tag)
    {
        m_bytes.fill(0);
        std::memcpy(m_bytes.data(), &tag, sizeof tag);
    }
    template <typename M, typename = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    static tolvHandlerKey Of(M method)
    {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        tolvHandlerKey k;
        std::memcpy(k.m_bytes.data(), &method, sizeof(M));
        return k;
    }
    bool operator==(const tolvHandlerKey &o) const { return m_bytes == o.m_bytes; }
    bool IsNull() const { return *this == tolvHandlerKey(); }

private:
    std::array<unsigned char, 16> m_bytes;
};

template <typename Sender>
class TsubCallbackList
{
public:
    using Handler = std::function<void(Sender *)>;

    void Add(const void *owner, bool watchOwner, Handler handler, tolvHandlerKey key)
    {
        auto e = std::make_unique<Entry>();
        e->handler = std::move(handler);
        e->key = key;
        e->owner = owner;
        e->watched = watchOwner;
        if (watchOwner)
            e->watch = static_cast<QObject *>(const_cast<void *>(owner));
        m_entries.push_back(std::move(e));
        // Added during a dispatch: not called in it (the dispatch took its count).
    }

    // The first live registration of this owner (and key, unless the key is
    // null); returns whether one was found.
    bool Delete(const void *owner, tolvHandlerKey key)
    {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const Entry &e = *m_entries[i];
            if (e.deleted || e.owner != owner || (!key.IsNull() && !(e.key == key)))
                continue;
            Remove(i);
            return true;
        }
        return false;
    }

    // Every registration of this owner.
    int DeleteOwner(const void *owner)
    {
        int n = 0;
        for (size_t i = m_entries.size(); i-- > 0;) {
            if (!m_entries[i]->deleted && m_entries[i]->owner == owner) {
                Remove(i);
                ++n;
            }
        }
        return n;
    }

    // Live registrations.
    int Count() const
    {
        int n = 0;
        for (const auto &e : m_entries)
            if (!e->deleted)
                ++n;
        return n;
    }
    bool Dispatching() const { return m_depth > 0; }
    bool RemovalPending() const { return m_removalPending; }

    TsubCallbackList() = default;
    TsubCallbackList(const TsubCallbackList &) = delete;
    TsubCallbackList &operator=(const TsubCallbackList &) = delete;
    ~TsubCallbackList()
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    // Calls the registrations present now, in order. An exception of a
    // handler is logged with the line; with stopOnException the dispatch ends
    // there, else it goes on. When a handler destroys the list (with its
    // sender), the dispatch stops at once and returns false.
    bool Dispatch(Sender *sender, const QByteArray &line, bool stopOnException)
    {
        // A flag on the stack, set by the destructor, tells whether the list
        // outlived each handler; nested dispatches pass it outwards.
        bool destroyed = false;
        bool *const outer = m_destroyed;
        m_destroyed = &destroyed;
        const size_t count = m_entries.size();
        ++m_depth;
        for (size_t i = 0; i < count; ++i) {
            Entry &e = *m_entries[i];
            if (e.deleted)
                continue;
            if (e.watched && e.watch.isNull()) {
                // The owner is gone without taking its registration back.
                Remove(i);
                continue;
            }
            bool failed = false;
            try {
                e.handler(sender);
            } catch (const std::exception &ex) {
                failed = true;
                if (!destroyed)
                    dumpTrace(ex, line);
            } catch (...) {
                failed = true;
                if (!destroyed)
                    dumpTrace(line);
            }
            if (destroyed) {
                if (outer)
                    *outer = true;
                return false; // the list went with its sender
            }
            if (failed && stopOnException)
                break;
        }
        m_destroyed = outer;
        if (--m_depth == 0)
            Compact();
        return true;
    }

private:
    struct Entry {
        Handler handler;
        tolvHandlerKey key;
        const void *owner = nullptr;
        bool watched = false;
        QPointer<QObject> watch;
        bool deleted = false;
    };

    void Remove(size_t i)
    {
        if (m_depth > 0) {
            // The handler may be the one running: it is kept until the compaction.
            m_entries[i]->deleted = true;
            m_removalPending = true;
        } else {
            m_entries.erase(m_entries.begin() + std::ptrdiff_t(i));
        }
    }

    void Compact()
    {
        if (!m_removalPending)
            return;
        std::vector<std::unique_ptr<Entry>> kept;
        kept.reserve(m_entries.size());
        for (auto &e : m_entries)
            if (!e->deleted)
                kept.push_back(std::move(e));
        m_entries.swap(kept);
        m_removalPending = false;
    }

    // Each registration in its own block: one added by a handler never moves
    // the one running. An empty list (most items have no watcher of some
    // kind) costs no allocation.
    std::vector<std::unique_ptr<Entry>> m_entries;
    int m_depth = 0;
    bool *m_destroyed = nullptr; // the innermost running dispatch's flag
    bool m_removalPending = false;
};

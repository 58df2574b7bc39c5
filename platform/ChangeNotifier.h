#pragma once
// The observer mechanism of every model and of the colour palette: a plain
// callback list and any number of named channels, each a list of
// registrations (callback, custom value). A listener registers with its own
// object as the custom value and later removes everything it registered by
// naming that value once.
//
// Listeners register and remove themselves freely, also from inside a
// callback that is running. A list being walked never shifts under the walk:
// a removal made while any fire of that kind of list runs only marks the
// registration, and marked ones are dropped when the outermost fire ends.
// Nesting is counted, so a callback that fires the same list again cannot make
// the outer fire skip or repeat a listener.
//
// A registration made with a QObject owner is never called after that owner
// has been destroyed, even when the owner forgot to remove itself.
//
// Besides the untyped (data, custom) form, channels and the plain list can be
// used typed (platform/NotifyChannel.h): Listen and Fire with a channel kind
// that names its payload type.
#include "platform/NotifyChannel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

// (data, custom): data is what the firer passes, custom the value given at
// registration.
using ChangeNotifyEvent = std::function<void(void *data, void *custom)>;

struct ChangeNotifyRecord
{
    ChangeNotifyEvent Callback;
    void *Custom = nullptr;
    // Removed while a fire of its list ran: never called again, dropped later.
    bool Deleted = false;
    // Set for QObject owners: the record is skipped once the owner is gone.
    QPointer<const QObject> Guard;
    bool Guarded = false;
    // Typed registrations: called only by typed fires of this payload type,
    // with a pointer to the payload; Callback then does nothing.
    std::function<void(const void *payload, void *custom)> TypedCallback;
    const std::type_info *PayloadType = nullptr;
};

class ChangeNotifier
{
public:
    ChangeNotifier();
    virtual ~ChangeNotifier();
    ChangeNotifier(const ChangeNotifier &) = delete;
    ChangeNotifier &operator=(const ChangeNotifier &) = delete;

    // While false, both fire operations do nothing; registrations and
    // removals still work, and nothing is queued.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // No duplicate check: registering twice means two calls per fire.
    virtual void RegisterCallback(ChangeNotifyEvent callback, void *custom, const QObject *guard = nullptr);
    // Removes every plain registration whose custom value matches.
    virtual void RemoveCallback(const void *custom);
    // Creates the channel (names compare without regard to case) on first use.
    virtual void RegisterChannelizedCallback(const QString &channel, ChangeNotifyEvent callback, void *custom,
                                             const QObject *guard = nullptr);
    virtual void RemoveChannelizedCallback(const QString &channel, const void *custom);

    // Owner-and-method form: the owner is the custom value handed back to the
    // method and, when it is a QObject, also the guard.
    template <class T>
    void RegisterCallback(T *owner, void (T::*method)(void *, void *))
    {
        RegisterCallback(Bind(owner, method), static_cast<void *>(owner), GuardOf(owner));
    }
    template <class T>
    void RegisterChannelizedCallback(const QString &channel, T *owner, void (T::*method)(void *, void *))
    {
        RegisterChannelizedCallback(channel, Bind(owner, method), static_cast<void *>(owner), GuardOf(owner));
    }

    // What to do with an exception a listener throws. Without a handler
    // (the default) it ends the fire and reaches the firer; with one, the
    // handler gets its text, the fire goes on with the next listener, and
    // the firer sees nothing. A store whose merge fires many views sets
    // one, so that one faulty view cannot silence the others.
    using ListenerFaultHandler = std::function<void(const QString &what)>;
    void SetListenerFaultHandler(ListenerFaultHandler handler) { m_faultHandler = std::move(handler); }

    void FireEvent(void *data);
    // A channel that has no list calls nothing and is not created.
    virtual void FireChannelizedEvent(const QString &channel, void *data);

    // Typed registration on a channel: fn(const Payload &); custom
    // identifies it for removal, guard as above.
    template <class Payload, class F>
    void Listen(const NotifyChannel<Payload> &channel, void *custom, F &&fn, const QObject *guard = nullptr)
    {
        RegisterTypedChannel(channel.Name(), Typed<Payload>(std::forward<F>(fn)), typeid(Payload), custom, guard);
    }
    // Owner-and-method form: the owner is the custom value and, when it is a
    // QObject, also the guard.
    template <class Payload, class T>
    void Listen(const NotifyChannel<Payload> &channel, T *owner, void (T::*method)(const Payload &))
    {
        Listen(channel, static_cast<void *>(owner), [owner, method](const Payload &p) { (owner->*method)(p); },
               GuardOf(owner));
    }
    template <class Payload, class F>
    void Listen(const NotifyList<Payload> &, void *custom, F &&fn, const QObject *guard = nullptr)
    {
        RegisterTypedPlain(Typed<Payload>(std::forward<F>(fn)), typeid(Payload), custom, guard);
    }
    template <class Payload, class T>
    void Listen(const NotifyList<Payload> &list, T *owner, void (T::*method)(const Payload &))
    {
        Listen(list, static_cast<void *>(owner), [owner, method](const Payload &p) { (owner->*method)(p); },
               GuardOf(owner));
    }
    // Removal is the same as for untyped registrations, by custom value.
    template <class Payload>
    void Remove(const NotifyChannel<Payload> &channel, const void *custom)
    {
        RemoveChannelizedCallback(channel.Name(), custom);
    }
    template <class Payload>
    void Remove(const NotifyList<Payload> &, const void *custom)
    {
        RemoveCallback(custom);
    }

    // Typed fire: typed listeners of the payload type get the payload,
    // untyped ones get `untyped` (by default the payload's untyped form).
    template <class Payload>
    void Fire(const NotifyChannel<Payload> &channel, const Payload &payload)
    {
        Fire(channel, payload, UntypedData(payload));
    }
    template <class Payload>
    void Fire(const NotifyChannel<Payload> &channel, const Payload &payload, void *untyped)
    {
        const TypedData typed{&payload, &typeid(Payload)};
        FireChannel(channel.Name(), untyped, &typed);
    }
    template <class Payload>
    void Fire(const NotifyList<Payload> &list, const Payload &payload)
    {
        Fire(list, payload, UntypedData(payload));
    }
    template <class Payload>
    void Fire(const NotifyList<Payload> &, const Payload &payload, void *untyped)
    {
        const TypedData typed{&payload, &typeid(Payload)};
        FirePlain(untyped, &typed);
    }

    // Drops every plain registration. During a fire they are only marked, so
    // the running walk never calls into freed records.
    void ClearAllCallback();
    // Empties every channel list; the channel names stay.
    void ClearAllChanelCallback();

    // Inspection, for owners and tests: live (unmarked) registrations.
    int CallbackCount() const;
    // True while nothing was ever registered, plain or on a channel.
    bool HasNoRegistrations() const { return m_callbacks.empty() && m_channels.empty(); }
    int ChannelCallbackCount(const QString &channel) const;
    bool HasChannel(const QString &channel) const;

protected:
    // Called after every registration; nothing in the base class.
    virtual void OnRegisterCallback(const ChangeNotifyEvent &callback, void *custom);
    virtual void OnRegisterChannelizedCallback(const QString &channel, const ChangeNotifyEvent &callback,
                                               void *custom);

private:
    using RecordList = std::vector<std::unique_ptr<ChangeNotifyRecord>>;
    using TypedEvent = std::function<void(const void *payload, void *custom)>;
    struct TypedData
    {
        const void *payload;
        const std::type_info *type;
    };

    template <class Payload, class F>
    static TypedEvent Typed(F &&fn)
    {
        return [fn = std::forward<F>(fn)](const void *payload, void *) { fn(*static_cast<const Payload *>(payload)); };
    }
    void RegisterTypedChannel(const QString &channel, TypedEvent callback, const std::type_info &type, void *custom,
                              const QObject *guard);
    void RegisterTypedPlain(TypedEvent callback, const std::type_info &type, void *custom, const QObject *guard);
    void FirePlain(void *data, const TypedData *typed);
    void FireChannel(const QString &channel, void *data, const TypedData *typed);
    struct Channel
    {
        QString name;
        RecordList records;
    };

    template <class T>
    static ChangeNotifyEvent Bind(T *owner, void (T::*method)(void *, void *))
    {
        return [owner, method](void *data, void *custom) { (owner->*method)(data, custom); };
    }
    template <class T>
    static const QObject *GuardOf(T *owner)
    {
        if constexpr (std::is_base_of_v<QObject, T>)
            return owner;
        else
            return nullptr;
    }

    // Appends a record to the channel's list, creating the channel.
    ChangeNotifyRecord *AppendChannelRecord(const QString &channel, void *custom, const QObject *guard,
                                            ChangeNotifyEvent callback = {});
    // The untyped callback of a typed record, harmless if a hook calls it.
    static ChangeNotifyEvent NoUntypedCall();
    static std::unique_ptr<ChangeNotifyRecord> MakeRecord(ChangeNotifyEvent callback, void *custom,
                                                          const QObject *guard);
    // Walks one list; returns false when the notifier was destroyed meanwhile.
    bool Walk(RecordList &list, void *data, const TypedData *typed, bool &marked);
    static void Call(const ChangeNotifyRecord &record, void *data, const TypedData *typed);
    static void Remove(RecordList &list, const void *custom, bool deferred);
    static void Compact(RecordList &list);
    static int LiveCount(const RecordList &list);
    Channel *FindChannel(const QString &channel) const;

    RecordList m_callbacks;
    std::vector<std::unique_ptr<Channel>> m_channels;
    bool m_enabled = true;
    int m_firing = 0;         // nesting depth of fires of the plain list
    int m_channelFiring = 0;  // nesting depth of fires of any channel
    bool m_plainDirty = false;     // marked records wait in the plain list
    bool m_channelsDirty = false;  // ... in some channel list
    ListenerFaultHandler m_faultHandler;
    // Cleared by the destructor, so that a fire whose callback destroys the
    // notifier stops instead of touching freed lists. Made by the first fire.
    // It shares its block with the lists a destructor running inside a fire
    // leaves behind: the record being called stays where it is until that
    // fire has returned, so a callback is called in place, not copied first.
    struct AliveState;
    std::shared_ptr<bool> m_alive;
    AliveState *m_aliveState = nullptr;
    const std::shared_ptr<bool> &Alive();
};

} // namespace platform

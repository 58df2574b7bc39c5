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
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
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

    void FireEvent(void *data);
    // A channel that has no list calls nothing and is not created.
    virtual void FireChannelizedEvent(const QString &channel, void *data);

    // Drops every plain registration. During a fire they are only marked, so
    // the running walk never calls into freed records.
    void ClearAllCallback();
    // Empties every channel list; the channel names stay.
    void ClearAllChanelCallback();

    // Inspection, for owners and tests: live (unmarked) registrations.
    int CallbackCount() const;
    int ChannelCallbackCount(const QString &channel) const;
    bool HasChannel(const QString &channel) const;

protected:
    // Called after every registration; nothing in the base class.
    virtual void OnRegisterCallback(const ChangeNotifyEvent &callback, void *custom);
    virtual void OnRegisterChannelizedCallback(const QString &channel, const ChangeNotifyEvent &callback,
                                               void *custom);

private:
    using RecordList = std::vector<std::unique_ptr<ChangeNotifyRecord>>;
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

    static std::unique_ptr<ChangeNotifyRecord> MakeRecord(ChangeNotifyEvent callback, void *custom,
                                                          const QObject *guard);
    // Walks one list; returns false when the notifier was destroyed meanwhile.
    bool Walk(RecordList &list, void *data, bool &marked);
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
    // Cleared by the destructor, so that a fire whose callback destroys the
    // notifier stops instead of touching freed lists.
    std::shared_ptr<bool> m_alive;
};

} // namespace platform

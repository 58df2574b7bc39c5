#include "platform/ChangeNotifier.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace platform {

namespace {

// Counts one fire of a list kind for as long as it runs, also when a callback
// throws; the outermost fire then drops what was marked meanwhile. When a
// callback destroyed the notifier there is nothing left to count.
class FireScope
{
public:
    FireScope(std::shared_ptr<bool> alive, int &depth, std::function<void()> atOutermostEnd)
        : m_alive(std::move(alive)), m_depth(depth), m_atEnd(std::move(atOutermostEnd))
    {
        ++m_depth;
    }
    ~FireScope()
    {
        if (*m_alive && --m_depth == 0)
            m_atEnd();
    }
    FireScope(const FireScope &) = delete;
    FireScope &operator=(const FireScope &) = delete;

private:
    std::shared_ptr<bool> m_alive;
    int &m_depth;
    std::function<void()> m_atEnd;
};

} // namespace

struct ChangeNotifier::AliveState
{
    bool alive = true;
    // The lists of a notifier destroyed by one of its callbacks: freed with
    // the last fire that still runs.
    RecordList plain;
    std::vector<std::unique_ptr<Channel>> channels;
};

ChangeNotifier::ChangeNotifier() = default;

ChangeNotifier::~ChangeNotifier()
{
    if (!m_alive)
        return;
    *m_alive = false;
    if (m_firing > 0 || m_channelFiring > 0) {
        m_aliveState->plain = std::move(m_callbacks);
        m_aliveState->channels = std::move(m_channels);
    }
}

const std::shared_ptr<bool> &ChangeNotifier::Alive()
{
    // Made on the first fire, not with the notifier: records are notifiers,
    // made by the thousand from pushed lines, and most never fire.
    if (!m_alive) {
        auto state = std::make_shared<AliveState>();
        m_aliveState = state.get();
        m_alive = std::shared_ptr<bool>(state, &state->alive);
    }
    return m_alive;
}

std::unique_ptr<ChangeNotifyRecord> ChangeNotifier::MakeRecord(ChangeNotifyEvent callback, void *custom,
                                                               const QObject *guard)
{
    auto record = std::make_unique<ChangeNotifyRecord>();
    record->Callback = std::move(callback);
    record->Custom = custom;
    record->Guard = guard;
    record->Guarded = guard != nullptr;
    return record;
}

void ChangeNotifier::RegisterCallback(ChangeNotifyEvent callback, void *custom, const QObject *guard)
{
    m_callbacks.push_back(MakeRecord(callback, custom, guard));
    OnRegisterCallback(callback, custom);
}

void ChangeNotifier::RemoveCallback(const void *custom)
{
    Remove(m_callbacks, custom, m_firing > 0);
    if (m_firing > 0)
        m_plainDirty = true;
}

ChangeNotifyRecord *ChangeNotifier::AppendChannelRecord(const QString &channel, void *custom, const QObject *guard,
                                                        ChangeNotifyEvent callback)
{
    Channel *list = FindChannel(channel);
    if (!list) {
        m_channels.push_back(std::make_unique<Channel>());
        list = m_channels.back().get();
        list->name = channel;
    }
    list->records.push_back(MakeRecord(callback ? std::move(callback) : NoUntypedCall(), custom, guard));
    return list->records.back().get();
}

ChangeNotifyEvent ChangeNotifier::NoUntypedCall()
{
    return [](void *, void *) {};
}

void ChangeNotifier::RegisterChannelizedCallback(const QString &channel, ChangeNotifyEvent callback, void *custom,
                                                 const QObject *guard)
{
    AppendChannelRecord(channel, custom, guard, callback);
    OnRegisterChannelizedCallback(channel, callback, custom);
}

void ChangeNotifier::RemoveChannelizedCallback(const QString &channel, const void *custom)
{
    if (Channel *list = FindChannel(channel)) {
        Remove(list->records, custom, m_channelFiring > 0);
        if (m_channelFiring > 0)
            m_channelsDirty = true;
    }
}

void ChangeNotifier::RegisterTypedChannel(const QString &channel, TypedEvent callback, const std::type_info &type,
                                          void *custom, const QObject *guard)
{
    ChangeNotifyRecord *record = AppendChannelRecord(channel, custom, guard);
    record->TypedCallback = std::move(callback);
    record->PayloadType = &type;
    OnRegisterChannelizedCallback(channel, record->Callback, custom);
}

void ChangeNotifier::RegisterTypedPlain(TypedEvent callback, const std::type_info &type, void *custom,
                                        const QObject *guard)
{
    m_callbacks.push_back(MakeRecord(NoUntypedCall(), custom, guard));
    ChangeNotifyRecord *record = m_callbacks.back().get();
    record->TypedCallback = std::move(callback);
    record->PayloadType = &type;
    OnRegisterCallback(record->Callback, custom);
}

void ChangeNotifier::FireEvent(void *data)
{
    FirePlain(data, nullptr);
}

void ChangeNotifier::FirePlain(void *data, const TypedData *typed)
{
    // Nothing to call and nothing marked to compact: a record that nobody
    // listens to fires on every change.
    if (!m_enabled || m_callbacks.empty())
        return;
    FireScope scope(Alive(), m_firing, [this] {
        if (m_plainDirty) {
            Compact(m_callbacks);
            m_plainDirty = false;
        }
    });
    Walk(m_callbacks, data, typed, m_plainDirty);
}

void ChangeNotifier::FireChannelizedEvent(const QString &channel, void *data)
{
    FireChannel(channel, data, nullptr);
}

void ChangeNotifier::FireChannel(const QString &channel, void *data, const TypedData *typed)
{
    if (!m_enabled)
        return;
    Channel *list = FindChannel(channel);
    if (!list)
        return;
    FireScope scope(Alive(), m_channelFiring, [this] {
        if (m_channelsDirty) {
            for (auto &c : m_channels)
                Compact(c->records);
            m_channelsDirty = false;
        }
    });
    Walk(list->records, data, typed, m_channelsDirty);
}

bool ChangeNotifier::Walk(RecordList &list, void *data, const TypedData *typed, bool &marked)
{
    std::shared_ptr<bool> alive = Alive();
    // Re-read the size before every step: a registration appended by a
    // callback is called in this same fire, after all earlier ones. Records
    // are only ever marked while a fire runs, so indexes stay put.
    for (size_t i = 0; i < list.size(); ++i) {
        ChangeNotifyRecord *record = list[i].get();
        if (record->Deleted)
            continue;
        if (record->Guarded && record->Guard.isNull()) {
            record->Deleted = true;
            marked = true;
            continue;
        }
        // The record stays allocated during its call: removal only marks
        // it, and a notifier destroyed meanwhile leaves its lists to the
        // fire (AliveState). A typed listener reads only its own payload
        // type; untyped data could be anything.
        if (record->PayloadType && (!typed || *typed->type != *record->PayloadType))
            continue;
        if (!m_faultHandler) {
            Call(*record, data, typed);
        } else {
            try {
                Call(*record, data, typed);
            } catch (const std::exception &e) {
                if (*alive)
                    m_faultHandler(QString::fromLocal8Bit(e.what()));
            } catch (...) {
                if (*alive)
                    m_faultHandler(QStringLiteral("unknown exception"));
            }
        }
        if (!*alive)
            return false;
    }
    return true;
}

void ChangeNotifier::Call(const ChangeNotifyRecord &record, void *data, const TypedData *typed)
{
    // In place: the record outlives its call even when the callback removes
    // it or destroys the notifier (see AliveState).
    if (record.PayloadType)
        record.TypedCallback(typed->payload, record.Custom);
    else
        record.Callback(data, record.Custom);
}

void ChangeNotifier::Remove(RecordList &list, const void *custom, bool deferred)
{
    if (deferred) {
        for (auto &record : list)
            if (record->Custom == custom)
                record->Deleted = true;
        return;
    }
    list.erase(std::remove_if(list.begin(), list.end(), [custom](const auto &r) { return r->Custom == custom; }),
               list.end());
}

void ChangeNotifier::Compact(RecordList &list)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const auto &r) { return r->Deleted || (r->Guarded && r->Guard.isNull()); }),
               list.end());
}

int ChangeNotifier::LiveCount(const RecordList &list)
{
    return int(std::count_if(list.begin(), list.end(),
                             [](const auto &r) { return !r->Deleted && !(r->Guarded && r->Guard.isNull()); }));
}

void ChangeNotifier::ClearAllCallback()
{
    if (m_firing > 0) {
        for (auto &record : m_callbacks)
            record->Deleted = true;
        m_plainDirty = true;
    } else {
        m_callbacks.clear();
    }
}

void ChangeNotifier::ClearAllChanelCallback()
{
    for (auto &c : m_channels) {
        if (m_channelFiring > 0) {
            for (auto &record : c->records)
                record->Deleted = true;
            m_channelsDirty = true;
        } else {
            c->records.clear();
        }
    }
}

int ChangeNotifier::CallbackCount() const
{
    return LiveCount(m_callbacks);
}

int ChangeNotifier::ChannelCallbackCount(const QString &channel) const
{
    const Channel *list = FindChannel(channel);
    return list ? LiveCount(list->records) : 0;
}

bool ChangeNotifier::HasChannel(const QString &channel) const
{
    return FindChannel(channel) != nullptr;
}

void ChangeNotifier::OnRegisterCallback(const ChangeNotifyEvent &, void *) {}

void ChangeNotifier::OnRegisterChannelizedCallback(const QString &, const ChangeNotifyEvent &, void *) {}

ChangeNotifier::Channel *ChangeNotifier::FindChannel(const QString &channel) const
{
    // Callers nearly always spell a channel as it was registered: an exact
    // match first spares the slow case-folding comparison on every fire.
    for (const auto &c : m_channels)
        if (c->name == channel)
            return c.get();
    // Case folding maps code unit to code unit, so names of other lengths
    // never match.
    for (const auto &c : m_channels)
        if (c->name.size() == channel.size() && c->name.compare(channel, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

} // namespace platform

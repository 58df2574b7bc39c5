#pragma once
// A one-handler event that answers a value: the order action control's
// outgoing events (the sending of a line, the confirmation prompts, the
// order entry control's dialogs) are bound by whoever provides them and
// answer what the control goes on with. As with tolvEvent, a handler is
// registered together with its owner, which takes back exactly its own
// registration; a QObject owner is watched, so a handler never runs into a
// destroyed window. Unbound, Call answers std::nullopt and the caller skips
// the step.
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

template <typename Signature>
class TOrderHook;

template <typename R, typename... Args>
class TOrderHook<R(Args...)>
{
public:
    using Handler = std::function<R(Args...)>;

    void Set(QObject *owner, Handler handler) { Assign(owner, owner, std::move(handler)); }
    void Set(const void *token, Handler handler) { Assign(token, nullptr, std::move(handler)); }

    void Clear() { m_reg.reset(); }
    // Removes the registration only when this owner holds it.
    bool Clear(const void *owner)
    {
        if (!m_reg || m_reg->token != owner)
            return false;
        m_reg.reset();
        return true;
    }

    bool Assigned() const { return m_reg && m_reg->Alive(); }
    explicit operator bool() const { return Assigned(); }
    const void *Owner() const { return Assigned() ? m_reg->token : nullptr; }

    // The handler's answer, or std::nullopt when nothing is bound. The
    // registration is held for the call, so a handler may rebind the hook.
    std::optional<R> Call(Args... args) const
    {
        std::shared_ptr<const Registration> reg = m_reg;
        if (!reg || !reg->Alive())
            return std::nullopt;
        return reg->handler(std::forward<Args>(args)...);
    }

private:
    struct Registration {
        const void *token = nullptr;
        bool watched = false;
        QPointer<QObject> object;
        Handler handler;
        bool Alive() const { return !watched || !object.isNull(); }
    };

    void Assign(const void *token, QObject *object, Handler handler)
    {
        if (!handler) {
            m_reg.reset();
            return;
        }
        auto reg = std::make_shared<Registration>();
        reg->token = token;
        reg->watched = object != nullptr;
        reg->object = object;
        reg->handler = std::move(handler);
        m_reg = std::move(reg);
    }

    std::shared_ptr<const Registration> m_reg;
};

#pragma once
// One-handler events of the line links and the price manager (message,
// connect, message-delay). A handler is registered together with its owner,
// so that the owner can take back exactly its own registration and so that a
// handler never runs into a destroyed owner: a QObject owner is watched with
// a QPointer; any other owner (a plain token) must clear its registration
// before it dies.
//
// An event is a value: copying it copies the registration, so a link can keep
// the handler it replaces and call it after its own.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <typename... Args>
class tolvEvent
{
public:
    using Handler = std::function<void(Args...)>;

    tolvEvent() = default;

    // A QObject owner: the registration lapses when the owner is destroyed.
    void Set(QObject *owner, Handler handler) { Assign(owner, owner, std::move(handler)); }
    // Any other owner, identified by its address.
    void Set(const void *token, Handler handler) { Assign(token, nullptr, std::move(handler)); }

    template <typename T, typename R>
    void Set(T *owner, R (T::*method)(Args...))
    {
        Set(static_cast<std::conditional_t<std::is_base_of_v<QObject, T>, QObject *, const void *>>(owner),
            Handler([owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }));
    }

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

    // Runs the handler when one is registered and its owner lives; returns
    // whether it ran. The registration is held for the duration of the call,
    // so a handler may replace or clear the event it was called through.
    bool operator()(Args... args) const
    {
        std::shared_ptr<const Registration> reg = m_reg;
        if (!reg || !reg->Alive())
            return false;
        reg->handler(std::forward<Args>(args)...);
        return true;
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

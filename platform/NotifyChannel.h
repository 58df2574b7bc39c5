#pragma once
// Typed channels of the change notifier. A channel kind names its payload
// type once; listeners then take that payload instead of casting an untyped
// pointer by convention, and firers can only hand them that type:
//
//     inline const platform::NotifyChannel<const TOrder *> kOrderChanged{"Order"};
//     notifier.Listen(kOrderChanged, this, &View::OnOrder);   // void OnOrder(const TOrder *const &)
//     notifier.Fire(kOrderChanged, order);
//
// Typed registrations live in the same lists as untyped ones and follow
// the same rules: registration order, removal by custom value (the owner)
// with RemoveChannelizedCallback / RemoveCallback, deferred while a fire
// runs. A typed fire also reaches untyped listeners of the channel, with
// the payload's untyped form as data, so code written against the untyped
// interface keeps working; an untyped fire reaches untyped listeners only.
#include <QString>

#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

// A named channel whose fires carry a Payload.
template <class Payload>
class NotifyChannel
{
public:
    using PayloadType = Payload;
    explicit NotifyChannel(QString name) : m_name(std::move(name)) {}
    const QString &Name() const { return m_name; }

private:
    QString m_name;
};

// The plain (unnamed) callback list, typed with its Payload.
template <class Payload>
struct NotifyList
{
    using PayloadType = Payload;
};

namespace detail {
template <class T>
struct IsVariant : std::false_type {};
template <class... Ts>
struct IsVariant<std::variant<Ts...>> : std::true_type {};
} // namespace detail

// The data an untyped listener gets for a payload: the pointer a pointer
// payload is (or a variant of pointers holds), else the payload's address.
template <class Payload>
void *UntypedData(const Payload &payload)
{
    if constexpr (std::is_pointer_v<Payload>)
        return const_cast<void *>(static_cast<const void *>(payload));
    else if constexpr (detail::IsVariant<Payload>::value)
        return std::visit([](const auto &held) { return UntypedData(held); }, payload);
    else
        return const_cast<void *>(static_cast<const void *>(&payload));
}

} // namespace platform

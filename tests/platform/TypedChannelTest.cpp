// Typed channels of the change notifier: payloads by type, living in the
// same lists and under the same rules as the untyped registrations.
#include "platform/ChangeNotifier.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

using platform::ChangeNotifier;
using platform::NotifyChannel;
using platform::NotifyList;

namespace {

struct Order
{
    std::string id;
};

using Change = std::variant<const Order *, int *>;

// The payload is itself a pointer, so untyped listeners can be handed it directly as their data.
const NotifyChannel<const Order *> kOrder{QStringLiteral("Order")};
const NotifyChannel<Change> kMixed{QStringLiteral("Mixed")};
// Has no name: its listeners sit in the plain list, beside those of RegisterCallback.
const NotifyList<std::string> kAll{};

class View
{
public:
    // The parameter is a reference to the payload, here a pointer, hence the const on both sides
    // of the star.
    void OnOrder(const Order *const &order) { seen.push_back(order ? order->id : "null"); }
    std::vector<std::string> seen;
};

TEST(TypedChannelTest, TypedAndUntypedListenersShareTheChannelInRegistrationOrder)
{
    ChangeNotifier n;
    std::vector<std::string> log;
    View view;
    int untypedTag = 0;
    // Registered as "order" and fired as "Order" and "ORDER": channel names ignore case.
    n.RegisterChannelizedCallback(
        QStringLiteral("order"),
        [&](void *data, void *) { log.push_back("untyped:" + static_cast<Order *>(data)->id); }, &untypedTag);
    n.Listen(kOrder, &view, &View::OnOrder);
    n.Listen(kOrder, &log, [&](const Order *const &o) { log.push_back("typed:" + o->id); });

    const Order order{"A1"};
    // One fire reaches both kinds. The untyped listener gets the same address as void *, without
    // its const, so it must only read through it.
    n.Fire(kOrder, &order);
    EXPECT_EQ(log, (std::vector<std::string>{"untyped:A1", "typed:A1"}));
    EXPECT_EQ(view.seen, (std::vector<std::string>{"A1"}));
    EXPECT_EQ(n.ChannelCallbackCount(QStringLiteral("Order")), 3);

    // An untyped fire carries no type: typed listeners are left out.
    log.clear();
    Order other{"B2"};
    n.FireChannelizedEvent(QStringLiteral("ORDER"), &other);
    EXPECT_EQ(log, (std::vector<std::string>{"untyped:B2"}));
    EXPECT_EQ(view.seen.size(), 1u);

    // Removal by the owner, exactly as for untyped registrations.
    n.Remove(kOrder, &view);
    // The untyped removal call also takes out a typed listener, because both kinds are found by
    // channel and owner. Of the three registrations only the untyped one is left.
    n.RemoveChannelizedCallback(QStringLiteral("Order"), &log);
    n.Fire(kOrder, &order);
    EXPECT_EQ(view.seen.size(), 1u);
    EXPECT_EQ(n.ChannelCallbackCount(QStringLiteral("Order")), 1);
}

TEST(TypedChannelTest, VariantPayloadReachesUntypedListenersAsTheHeldPointer)
{
    ChangeNotifier n;
    std::vector<void *> untyped;
    std::vector<std::size_t> kinds;
    n.RegisterChannelizedCallback(QStringLiteral("Mixed"), [&](void *d, void *) { untyped.push_back(d); }, &untyped);
    // The index tells which alternative was fired: 0 for the order, 1 for the number.
    n.Listen(kMixed, &kinds, [&](const Change &c) { kinds.push_back(c.index()); });
    const Order order{"X"};
    int number = 7;
    n.Fire(kMixed, Change(&order));
    n.Fire(kMixed, Change(&number));
    EXPECT_EQ(kinds, (std::vector<std::size_t>{0, 1}));
    // Untyped listeners get the pointer held inside the variant, not the address of the variant,
    // so they need not know that type.
    EXPECT_EQ(untyped, (std::vector<void *>{const_cast<Order *>(&order), &number}));
}

TEST(TypedChannelTest, APayloadOfAnotherTypeUnderTheSameNameIsNotDelivered)
{
    ChangeNotifier n;
    int calls = 0;
    n.Listen(kOrder, &calls, [&](const Order *const &) { ++calls; });
    // Same name, other payload type. Delivery depends on the type as well as the name; otherwise
    // the listener would take the number 5 for an order pointer.
    const NotifyChannel<int> sameName{QStringLiteral("Order")};
    n.Fire(sameName, 5);
    EXPECT_EQ(calls, 0);
}

TEST(TypedChannelTest, PlainListTypedWithExplicitUntypedData)
{
    ChangeNotifier n;
    std::vector<std::string> typed;
    void *untypedSeen = nullptr;
    n.Listen(kAll, &typed, [&](const std::string &s) { typed.push_back(s); });
    n.RegisterCallback([&](void *d, void *) { untypedSeen = d; }, &untypedSeen);
    int marker = 0;
    // A string payload is no pointer, so the fire names separately what untyped listeners receive:
    // they see the marker while typed ones see "hello".
    n.Fire(kAll, std::string("hello"), &marker);
    EXPECT_EQ(typed, (std::vector<std::string>{"hello"}));
    EXPECT_EQ(untypedSeen, &marker);
    n.Remove(kAll, &typed);
    EXPECT_EQ(n.CallbackCount(), 1);
}

TEST(TypedChannelTest, SelfRemovalDuringAFireAndADestroyedOwnerFollowTheUsualRules)
{
    ChangeNotifier n;
    std::vector<std::string> log;
    auto owner = std::make_unique<QObject>();
    // This listener still uses its captures after removing itself, so the notifier must keep the
    // running callback alive until it returns.
    n.Listen(kOrder, &log, [&](const Order *const &) {
        log.push_back("first");
        n.Remove(kOrder, &log);
        owner.reset(); // the guarded listener after it is gone
    });
    // The owner is passed twice: first as the key for removal, then as the object whose lifetime
    // guards the callback. It dies before its turn in the first fire, so "guarded" is never
    // logged.
    n.Listen(kOrder, owner.get(), [&](const Order *const &) { log.push_back("guarded"); }, owner.get());
    n.Listen(kOrder, &n, [&](const Order *const &) { log.push_back("last"); });
    const Order order{"Z"};
    n.Fire(kOrder, &order);
    n.Fire(kOrder, &order);
    // The first fire logs "first" and "last", the second only "last". Changing the list during a
    // fire must not make it skip the listeners that remain.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last", "last"}));
    EXPECT_EQ(n.ChannelCallbackCount(QStringLiteral("Order")), 1);
}

TEST(TypedChannelTest, DisabledNotifierStaysSilentForTypedFires)
{
    ChangeNotifier n;
    int calls = 0;
    n.Listen(kOrder, &calls, [&](const Order *const &) { ++calls; });
    // Registered before the switch-off, so the listener is still there and only the disabled state
    // keeps it from being called.
    n.SetEnabled(false);
    n.Fire(kOrder, static_cast<const Order *>(nullptr));
    EXPECT_EQ(calls, 0);
}

} // namespace

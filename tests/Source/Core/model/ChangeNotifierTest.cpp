// The model notifier as its users see it; the mechanism's finer rules are
// covered with the platform layer.
#include "Source/Core/Events/TChangeNotifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A listener that writes its name to a shared log, so one string shows who was called and in which
// order.
class Recorder
{
public:
    Recorder(std::string &log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // The name is logged before the action runs, so whatever a nested fire logs comes after the
    // name of the listener that caused it.
    void OnChange(void *, void *) { m_log += m_name; if (action) action(); }
    std::function<void()> action;

private:
    // Held by reference: the log has to outlive the recorder, which is why the tests declare it
    // first.
    std::string &m_log;
    std::string m_name;
};

TEST(TChangeNotifierTest, SelfRemovalDuringAFireLeavesTheOthersCalledOnceInOrder)
{
    TChangeNotifier n;
    std::string log;
    Recorder a(log, "a"), b(log, "b"), c(log, "c");
    // Removal is keyed by the listener's address, and here it happens while the notifier is still
    // walking its list.
    b.action = [&] { n.RemoveCallback(&b); };
    for (Recorder *r : {&a, &b, &c})
        n.RegisterCallback(r, &Recorder::OnChange);
    n.FireEvent(nullptr);
    n.FireEvent(nullptr);
    // The first fire gives abc, with c still reached although b left just before it; the second
    // gives ac.
    EXPECT_EQ(log, "abcac");
}

TEST(TChangeNotifierTest, DuplicateRegistrationRunsTwiceAndIsRemovedAtOnce)
{
    TChangeNotifier n;
    std::string log;
    Recorder a(log, "a");
    n.RegisterChannelizedCallback("10", &a, &Recorder::OnChange);
    n.RegisterChannelizedCallback("10", &a, &Recorder::OnChange);
    n.FireChannelizedEvent("10", nullptr);
    // One removal drops both registrations of the same listener, so the second fire adds nothing
    // to aa.
    n.RemoveChannelizedCallback("10", &a);
    n.FireChannelizedEvent("10", nullptr);
    EXPECT_EQ(log, "aa");
}

TEST(TChangeNotifierTest, ChannelNeverRegisteredCallsNothingAndIsNotCreated)
{
    TChangeNotifier n;
    std::string log;
    Recorder a(log, "a");
    n.RegisterCallback(&a, &Recorder::OnChange);
    n.FireChannelizedEvent("4001", nullptr);
    EXPECT_EQ(log, "");
    // Firing on an unknown channel must not create it as a side effect, and the plain listener
    // does not hear channel fires.
    EXPECT_FALSE(n.HasChannel("4001"));
}

TEST(TChangeNotifierTest, DisabledNotifierIsSilentAndNothingIsQueued)
{
    TChangeNotifier n;
    std::string log;
    Recorder a(log, "a");
    n.SetEnabled(false);
    // Registering works while the notifier is disabled; only firing is suppressed.
    n.RegisterCallback(&a, &Recorder::OnChange);
    n.RegisterChannelizedCallback("x", &a, &Recorder::OnChange);
    n.FireEvent(nullptr);
    n.FireChannelizedEvent("x", nullptr);
    EXPECT_EQ(log, "");
    n.SetEnabled(true);
    n.FireEvent(nullptr);
    // A single a comes from the fire after enabling; the two earlier fires are lost, not replayed.
    EXPECT_EQ(log, "a");
}

TEST(TChangeNotifierTest, NestedFireOfTheSameListSkipsNoListener)
{
    // The first listener leaves and fires the list again; both fires reach
    // every remaining listener.
    TChangeNotifier n;
    std::string log;
    Recorder a(log, "a"), b(log, "b"), c(log, "c");
    a.action = [&] {
        // The listener has to leave before firing again, otherwise the nested fire would call it
        // again and recurse without end.
        n.RemoveChannelizedCallback("10", &a);
        log += "[";
        n.FireChannelizedEvent("10", nullptr);
        log += "]";
    };
    for (Recorder *r : {&a, &b, &c})
        n.RegisterChannelizedCallback("10", r, &Recorder::OnChange);
    n.FireChannelizedEvent("10", nullptr);
    // The brackets enclose the nested fire: a is logged, b and c run inside it, then the outer
    // fire goes on to b and c.
    EXPECT_EQ(log, "a[bc]bc");
}

} // namespace

/*
 * Checks the order in which a notifier calls its listeners, what it passes them, and what happens
 * when a listener changes the list, fires again, throws or destroys something during a fire. Tests
 * on the NotifierKinds fixture run twice, on the plain list and on a channel, through its
 * Register, Remove, Fire and Count. Listeners write their names into a shared transcript, so one
 * string shows who ran, how often and in what order. A listener's action runs inside its call and
 * makes the change under test. The remaining tests cover channel names, clearing and the
 * registration hooks.
 */
#include "platform/ChangeNotifier.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using platform::ChangeNotifier;

namespace {

// Listeners that write what they saw into one shared transcript.
struct Transcript
{
    std::string text;
    // The blank is added after the entry, so expected transcripts end in a blank.
    void Add(const std::string &s) { text += s + " "; }
};

// Keeps a reference to the transcript, which must therefore outlive it; the tests declare the
// transcript first.
class Listener
{
public:
    Listener(Transcript &t, std::string name) : m_t(t), m_name(std::move(name)) {}
    void OnChange(void *data, void *custom)
    {
        // Registering an object with a member function passes the object itself as custom, which
        // is also the key for removing it.
        EXPECT_EQ(custom, this);
        // The data is read as a std::string, so a test may pass only the address of one, or null.
        // The entry is written before the action runs, so a listener that throws, fires again or
        // removes itself still appears first.
        m_t.Add(m_name + (data ? "(" + *static_cast<std::string *>(data) + ")" : ""));
        if (action)
            action();
    }
    // Empty unless a test sets it, in which case it runs on each call of this listener.
    std::function<void()> action;

private:
    Transcript &m_t;
    std::string m_name;
};

class HookedNotifier : public ChangeNotifier
{
public:
    // One list for both hooks, so the order across plain and channel registrations shows too. An
    // empty name stands for the plain list.
    std::vector<std::pair<QString, void *>> hooks;

protected:
    void OnRegisterCallback(const platform::ChangeNotifyEvent &cb, void *custom) override
    {
        EXPECT_TRUE(bool(cb));
        hooks.emplace_back(QString(), custom);
    }
    void OnRegisterChannelizedCallback(const QString &channel, const platform::ChangeNotifyEvent &cb,
                                       void *custom) override
    {
        EXPECT_TRUE(bool(cb));
        hooks.emplace_back(channel, custom);
    }
};

// Runs the same scenario on the plain list and on a channel.
class NotifierKinds : public ::testing::TestWithParam<bool>
{
protected:
    bool channel() const { return GetParam(); }
    // Registering, removing and firing spell the channel name in three different cases, so the
    // channel runs also depend on names being matched without regard to case.
    void Register(ChangeNotifier &n, Listener &l)
    {
        if (channel())
            n.RegisterChannelizedCallback("Orders", &l, &Listener::OnChange);
        else
            n.RegisterCallback(&l, &Listener::OnChange);
    }
    // Removal goes by the custom pointer alone; the callback is not given.
    void Remove(ChangeNotifier &n, const void *custom)
    {
        if (channel())
            n.RemoveChannelizedCallback("orders", custom);
        else
            n.RemoveCallback(custom);
    }
    void Fire(ChangeNotifier &n, void *data = nullptr)
    {
        if (channel())
            n.FireChannelizedEvent("ORDERS", data);
        else
            n.FireEvent(data);
    }
    int Count(ChangeNotifier &n) { return channel() ? n.ChannelCallbackCount("Orders") : n.CallbackCount(); }
};

TEST_P(NotifierKinds, CallsInRegistrationOrderWithDataAndCustom)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b");
    Register(n, a);
    Register(n, b);
    // Passed by address, so it has to live until the fire has returned.
    std::string data = "x";
    Fire(n, &data);
    EXPECT_EQ(t.text, "a(x) b(x) ");
}

TEST_P(NotifierKinds, SelfRemovalDuringFireSkipsOnlyThatListener)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b"), c(t, "c");
    // b is in the middle so that a list closing up at once would move c into its place and make
    // the fire miss it. The second fire adds only "a c ", and the count of 2 shows that the entry
    // is really gone after the first.
    b.action = [&] { Remove(n, &b); };
    Register(n, a);
    Register(n, b);
    Register(n, c);
    Fire(n);
    EXPECT_EQ(t.text, "a b c ");
    EXPECT_EQ(Count(n), 2);
    Fire(n);
    EXPECT_EQ(t.text, "a b c a c ");
}

TEST_P(NotifierKinds, RemovingALaterListenerDuringFireStopsItInThatFire)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b"), c(t, "c");
    // b is still waiting for its turn when it is removed, so the fire already running must pass
    // over it.
    a.action = [&] { Remove(n, &b); };
    Register(n, a);
    Register(n, b);
    Register(n, c);
    Fire(n);
    EXPECT_EQ(t.text, "a c ");
}

TEST_P(NotifierKinds, DuplicatesRunTwiceAndOneRemovalDropsBoth)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a");
    Register(n, a);
    Register(n, a);
    Fire(n);
    EXPECT_EQ(t.text, "a a ");
    // Both entries carry the same custom pointer, so a single removal matches both.
    Remove(n, &a);
    Fire(n);
    EXPECT_EQ(t.text, "a a ");
    EXPECT_EQ(Count(n), 0);
}

TEST_P(NotifierKinds, RegistrationDuringFireIsCalledInThatFireAfterTheOthers)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b"), late(t, "late");
    bool once = true;
    a.action = [&] {
        // exchange returns the old value and clears the flag, so late is registered once however
        // often a runs. It goes to the end of the list, and the running fire still reaches it.
        if (std::exchange(once, false))
            Register(n, late);
    };
    Register(n, a);
    Register(n, b);
    Fire(n);
    EXPECT_EQ(t.text, "a b late ");
}

TEST_P(NotifierKinds, NestedFireDoesNotMakeTheOuterFireSkipAListener)
{
    // a removes itself and fires the same list again; the inner fire must not
    // shift the list under the outer one.
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b"), c(t, "c");
    a.action = [&] {
        // The removal comes before the inner fire, so that fire skips a and does not recurse. It
        // writes "b c ", and the outer fire then goes on with its own "b c ".
        Remove(n, &a);
        Fire(n);
    };
    Register(n, a);
    Register(n, b);
    Register(n, c);
    Fire(n);
    EXPECT_EQ(t.text, "a b c b c ");
    EXPECT_EQ(Count(n), 2);
}

TEST_P(NotifierKinds, RemovalAfterANestedFireIsStillDeferred)
{
    // Once the inner fire has ended the outer one still runs: removing an
    // earlier listener then must not shift the list under it either.
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b"), c(t, "c"), d(t, "d");
    // The first flag limits the nesting to one level; the second makes c wait with its removal
    // until the outer fire calls it.
    bool nestedDone = false, inInner = false;
    a.action = [&] {
        if (!nestedDone) {
            nestedDone = inInner = true;
            Fire(n);
            inInner = false;
        }
    };
    c.action = [&] {
        if (nestedDone && !inInner)
            Remove(n, &a);
    };
    Register(n, a);
    Register(n, b);
    Register(n, c);
    Register(n, d);
    Fire(n);
    // The outer fire writes "a", the inner one "a b c d", and the outer then continues with "b c
    // d". If c's removal of a closed the gap at once, d would slide into c's position and the
    // outer fire would miss it.
    EXPECT_EQ(t.text, "a a b c d b c d ");
    EXPECT_EQ(Count(n), 3);
}

TEST_P(NotifierKinds, DisabledNotifierCallsNothingButKeepsRegistrations)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b");
    n.SetEnabled(false);
    Register(n, a);
    Register(n, b);
    // Adding and removing both work while the notifier is disabled; only the calls are held back.
    // The fire made meanwhile is not made up for after enabling.
    Remove(n, &b);
    Fire(n);
    EXPECT_EQ(t.text, "");
    n.SetEnabled(true);
    Fire(n);
    EXPECT_EQ(t.text, "a ");
}

TEST_P(NotifierKinds, RemovingAnUnknownCustomChangesNothing)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a");
    Register(n, a);
    int stranger = 0;
    Remove(n, &stranger);
    // A null custom matches no entry here, so it does not act as a wildcard.
    Remove(n, nullptr);
    Fire(n);
    EXPECT_EQ(t.text, "a ");
}

TEST_P(NotifierKinds, ListenerOwnedByDestroyedQObjectIsNeverCalled)
{
    struct Owner : QObject
    {
        int calls = 0;
        void OnChange(void *, void *) { ++calls; }
    };
    ChangeNotifier n;
    auto first = std::make_unique<Owner>();
    auto second = std::make_unique<Owner>();
    if (channel()) {
        n.RegisterChannelizedCallback("Orders", first.get(), &Owner::OnChange);
        n.RegisterChannelizedCallback("Orders", second.get(), &Owner::OnChange);
    } else {
        n.RegisterCallback(first.get(), &Owner::OnChange);
        n.RegisterCallback(second.get(), &Owner::OnChange);
    }
    // The dead owner's entry is passed over in the next fire, and the count of 1 afterwards shows
    // that it has been dropped from the list.
    first.reset(); // forgot to remove itself
    Fire(n);
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(Count(n), 1);
}

TEST_P(NotifierKinds, OwnerDestroyedByAnEarlierListenerIsNotCalled)
{
    struct Owner : QObject
    {
        // Points to a counter in the test, which can still be read after the owner is gone.
        int *calls;
        explicit Owner(int *c) : calls(c) {}
        void OnChange(void *, void *) { ++*calls; }
    };
    ChangeNotifier n;
    Transcript t;
    Listener killer(t, "killer");
    int calls = 0;
    auto victim = std::make_unique<Owner>(&calls);
    // The owner is alive when the fire starts and dead before its turn, so a check made only at
    // the start of the fire would not be enough.
    killer.action = [&] { victim.reset(); };
    Register(n, killer);
    if (channel())
        n.RegisterChannelizedCallback("Orders", victim.get(), &Owner::OnChange);
    else
        n.RegisterCallback(victim.get(), &Owner::OnChange);
    Fire(n);
    EXPECT_EQ(calls, 0);
}

TEST_P(NotifierKinds, ExceptionLeavesTheFireAndLaterFiresWorkNormally)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b"), c(t, "c");
    bool fail = true;
    b.action = [&] {
        if (std::exchange(fail, false))
            throw std::runtime_error("boom");
    };
    Register(n, a);
    Register(n, b);
    Register(n, c);
    EXPECT_THROW(Fire(n), std::runtime_error);
    EXPECT_EQ(t.text, "a b ");
    // The exception must also end the notifier's record of a running fire, or this removal would
    // still be put off. c was not reached the first time; the second fire runs b without throwing
    // and then c.
    Remove(n, &a); // immediate again: no fire is running
    EXPECT_EQ(Count(n), 2);
    Fire(n);
    EXPECT_EQ(t.text, "a b b c ");
}

TEST_P(NotifierKinds, FaultHandlerTakesAListenersExceptionAndTheFireGoesOn)
{
    ChangeNotifier n;
    QStringList faults;
    // With a handler set, exceptions no longer leave the fire. A std::exception is reported by its
    // what() text; the thrown int has none and is reported as "unknown exception".
    n.SetListenerFaultHandler([&](const QString &what) { faults << what; });
    Transcript t;
    Listener a(t, "a"), b(t, "b"), c(t, "c");
    b.action = [] { throw std::runtime_error("boom"); };
    c.action = [] { throw 7; };
    Register(n, a);
    Register(n, b);
    Register(n, c);
    EXPECT_NO_THROW(Fire(n));
    EXPECT_EQ(t.text, "a b c ");
    EXPECT_EQ(faults, (QStringList{"boom", "unknown exception"}));
    Remove(n, &a); // immediate again: the fire ended normally
    EXPECT_EQ(Count(n), 2);
}

TEST_P(NotifierKinds, NotifierDestroyedByItsOwnListenerStopsTheFire)
{
    auto n = std::make_unique<ChangeNotifier>();
    Transcript t;
    Listener a(t, "a"), b(t, "b");
    // Once this returns, the fire must not touch the notifier again, not even to look for b. The
    // listeners and the transcript belong to the test and stay alive.
    a.action = [&] { n.reset(); };
    Register(*n, a);
    Register(*n, b);
    Fire(*n);
    EXPECT_EQ(t.text, "a ");
}

// The callback is called where it is stored, not copied first: what it
// holds must outlive its own call even when that call destroys the notifier
// (the sanitizers check the read after the reset).
TEST_P(NotifierKinds, ACallbackThatDestroysTheNotifierStillReadsWhatItHolds)
{
    auto n = std::make_unique<ChangeNotifier>();
    std::string seen;
    // The 64 characters are held by value and are too long for the usual small-string buffers, so
    // they sit in heap memory owned by the callback, where a read after release can be detected.
    const auto callback = [&n, &seen, text = std::string(64, 'k')](void *, void *) {
        n.reset();
        seen = text;
    };
    if (channel())
        n->RegisterChannelizedCallback("Orders", callback, nullptr);
    else
        n->RegisterCallback(callback, nullptr);
    Fire(*n);
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(seen, std::string(64, 'k'));
}

// Names the two runs Plain and Channel in the test output instead of numbering them.
INSTANTIATE_TEST_SUITE_P(PlainAndChannel, NotifierKinds, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Channel" : "Plain"; });

TEST(ChangeNotifierTest, FiringAChannelNeverRegisteredCallsNothingAndCreatesNothing)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a");
    n.RegisterCallback(&a, &Listener::OnChange);
    n.RegisterChannelizedCallback("A", &a, &Listener::OnChange);
    n.FireChannelizedEvent("B", nullptr);
    EXPECT_EQ(t.text, "");
    // Firing only looks the name up; a channel comes into being by registration.
    EXPECT_FALSE(n.HasChannel("B"));
}

TEST(ChangeNotifierTest, ChannelsAreSeparateAndNamesIgnoreCase)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b"), p(t, "p");
    n.RegisterChannelizedCallback("Color", &a, &Listener::OnChange);
    n.RegisterChannelizedCallback("Size", &b, &Listener::OnChange);
    n.RegisterCallback(&p, &Listener::OnChange);
    n.FireChannelizedEvent("COLOR", nullptr);
    EXPECT_EQ(t.text, "a ");
    n.RemoveChannelizedCallback("size", &b);
    n.FireChannelizedEvent("Size", nullptr);
    n.FireEvent(nullptr);
    EXPECT_EQ(t.text, "a p ");
}

TEST(ChangeNotifierTest, RemovalFromAnotherChannelDuringAChannelFireTakesEffect)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b");
    // Only channel A is being fired when the entry in B is removed, and the fire of B started from
    // inside it must already find the entry gone.
    a.action = [&] {
        n.RemoveChannelizedCallback("B", &b);
        n.FireChannelizedEvent("B", nullptr);
    };
    n.RegisterChannelizedCallback("A", &a, &Listener::OnChange);
    n.RegisterChannelizedCallback("B", &b, &Listener::OnChange);
    n.FireChannelizedEvent("A", nullptr);
    EXPECT_EQ(t.text, "a ");
    EXPECT_EQ(n.ChannelCallbackCount("B"), 0);
}

TEST(ChangeNotifierTest, ClearAllChannelCallbacksKeepsTheChannelNames)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b");
    n.RegisterChannelizedCallback("A", &a, &Listener::OnChange);
    n.RegisterCallback(&b, &Listener::OnChange);
    n.ClearAllChanelCallback();
    EXPECT_TRUE(n.HasChannel("A"));
    EXPECT_EQ(n.ChannelCallbackCount("A"), 0);
    EXPECT_EQ(n.CallbackCount(), 1); // plain list untouched
    // Joins the emptied channel under its other spelling, so the later fire of "A" reaches b
    // alone.
    n.RegisterChannelizedCallback("a", &b, &Listener::OnChange);
    n.FireChannelizedEvent("A", nullptr);
    EXPECT_EQ(t.text, "b ");
}

TEST(ChangeNotifierTest, ClearAllCallbackDuringAFireStopsTheRestSafely)
{
    ChangeNotifier n;
    Transcript t;
    Listener a(t, "a"), b(t, "b");
    // The list is emptied while the fire is still walking it, so b loses its turn. The second fire
    // shows that nothing comes back afterwards.
    a.action = [&] { n.ClearAllCallback(); };
    n.RegisterCallback(&a, &Listener::OnChange);
    n.RegisterCallback(&b, &Listener::OnChange);
    n.FireEvent(nullptr);
    EXPECT_EQ(t.text, "a ");
    EXPECT_EQ(n.CallbackCount(), 0);
    n.FireEvent(nullptr);
    EXPECT_EQ(t.text, "a ");
}

TEST(ChangeNotifierTest, RegisterHooksSeeEveryRegistration)
{
    HookedNotifier n;
    int custom = 0;
    n.RegisterCallback([](void *, void *) {}, &custom);
    n.RegisterChannelizedCallback("Chan", [](void *, void *) {}, &custom);
    ASSERT_EQ(n.hooks.size(), 2u);
    // The hooks get the custom pointer unchanged and the channel name in the spelling used for
    // registering.
    EXPECT_EQ(n.hooks[0], std::make_pair(QString(), static_cast<void *>(&custom)));
    EXPECT_EQ(n.hooks[1], std::make_pair(QString("Chan"), static_cast<void *>(&custom)));
}

} // namespace

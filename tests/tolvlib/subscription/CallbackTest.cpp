// Callback lists of price items and lists, and the custom notifier: order,
// removal and addition during a dispatch, exceptions, destroyed owners.
#include "tests/support/LogCapture.h"
#include "tolvlib/TCustomNotifier.h"
#include "tolvlib/TsubList.h"

#include <gtest/gtest.h>
#include <stdexcept>

using testsupport::LogCapture;

namespace {

// log has to point at a live list before the first dispatch, because OnData dereferences it
// unchecked. Consumers that share one list show their relative call order in it.
struct Consumer : QObject {
    QStringList *log = nullptr;
    QString name;
    void OnData(TsubItem *) { *log << name; }
};

TEST(ItemCallbacks, RunInRegistrationOrder)
{
    TsubItem item;
    QStringList log;
    Consumer a, b;
    a.log = b.log = &log;
    a.name = QStringLiteral("a");
    b.name = QStringLiteral("b");
    item.AddOnData(&a, &Consumer::OnData);
    item.AddOnData(&b, &Consumer::OnData);
    item.DispatchData("update|X|");
    EXPECT_EQ(log, (QStringList{"a", "b"}));
    // A removal names the owner together with the method, so b's registration of the same method
    // stays and is the one left in the count.
    item.DeleteOnData(&a, &Consumer::OnData);
    log.clear();
    item.DispatchData("update|X|");
    EXPECT_EQ(log, QStringList{"b"});
    EXPECT_EQ(item.CallbackCount(), 1);
}

TEST(ItemCallbacks, RemovedDuringDispatchIsSkippedAddedWaits)
{
    TsubItem item;
    QStringList log;
    QObject first, second, late;
    // This handler edits the callback list while it is being walked. The two removals count at
    // once, so second is skipped in this dispatch, while late is held back until the next one.
    item.AddOnData(&first, [&](TsubItem *i) {
        log << QStringLiteral("first");
        i->DeleteOnData(&first);  // itself
        i->DeleteOnData(&second); // one not yet called
        i->AddOnData(&late, [&](TsubItem *) { log << QStringLiteral("late"); });
    });
    item.AddOnData(&second, [&](TsubItem *) { log << QStringLiteral("second"); });
    item.DispatchData("x");
    EXPECT_EQ(log, QStringList{"first"});
    // Removals made during a dispatch are finished by the time it returns: three registrations
    // minus two removals leave one, the late handler.
    EXPECT_FALSE(item.RemovalPending());
    EXPECT_EQ(item.CallbackCount(), 1);
    log.clear();
    item.DispatchData("x");
    EXPECT_EQ(log, QStringList{"late"});
}

TEST(ItemCallbacks, ExceptionIsLoggedAndTheOthersStillRun)
{
    LogCapture capture;
    TsubItem item;
    QStringList log;
    QObject a, b;
    // The exception is caught inside DispatchData and does not reach the test. Both its text and
    // the dispatched line go to the log, so a failing handler can be matched to its input.
    item.AddOnData(&a, [&](TsubItem *) { throw std::runtime_error("boom"); });
    item.AddOnData(&b, [&](TsubItem *) { log << QStringLiteral("b"); });
    item.DispatchData("update|0005|31|1|");
    EXPECT_EQ(log, QStringList{"b"});
    EXPECT_EQ(capture.Count(QStringLiteral("Exception boom")), 1);
    EXPECT_EQ(capture.Count(QStringLiteral("update|0005|31|1|")), 1);
}

TEST(ItemCallbacks, DestroyedOwnerIsNeverCalled)
{
    TsubItem item;
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    item.AddOnData(owner.get(), [&](TsubItem *) { ++calls; });
    // The owner goes without calling DeleteOnData. Its registration must vanish with it, since the
    // lambda could otherwise run on behalf of a dead object.
    owner.reset();
    item.DispatchData("x");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(item.CallbackCount(), 0);
}

TEST(ItemCallbacks, SameOwnerTwoHandlersRemovedByHandler)
{
    TsubItem item;
    QStringList log;
    Consumer c;
    c.log = &log;
    c.name = QStringLiteral("method");
    item.AddOnData(&c, &Consumer::OnData);
    // A lambda has no method pointer to name it by, so the handler key gives it an identity.
    // Removal needs the same key and leaves the owner's method registration alone.
    item.AddOnData(&c, [&](TsubItem *) { log << QStringLiteral("lambda"); }, tolvHandlerKey(7));
    item.DeleteOnData(&c, tolvHandlerKey(7));
    item.DispatchData("x");
    EXPECT_EQ(log, QStringList{"method"});
    item.DeleteAllOnData(&c);
    EXPECT_EQ(item.CallbackCount(), 0);
}

TEST(ItemCallbacks, StandAloneItemTakesLinesWithoutAServer)
{
    TsubItem item;
    item.processCommand("image|K|1|a|2|b|");
    // An update changes just the ids it names: id 2 goes from b to c, while id 1 keeps the a of
    // the image.
    item.processCommand("update|K|2|c|");
    EXPECT_EQ(item.getValue(1), QStringLiteral("a"));
    EXPECT_EQ(item.getValue(2), QStringLiteral("c"));
    item.CloseSubscription(); // no manager: nothing happens
    EXPECT_EQ(item.State, 0);
}

TEST(ListCallbacks, FirstExceptionEndsTheCompletion)
{
    LogCapture capture;
    TsubList list;
    QStringList log;
    QObject a, b;
    // Unlike an item's data callbacks, completion callbacks stop at the first exception, so b is
    // not called. The list has already taken the page by then and its State is still 1.
    list.AddOnComplete(&a, [&](TsubList *) { throw std::runtime_error("bad page"); });
    list.AddOnComplete(&b, [&](TsubList *) { log << QStringLiteral("b"); });
    list.processDDSMessage("image|G_GROUP|1400|0005|");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(list.State, 1);
    EXPECT_EQ(capture.Count(QStringLiteral("Exception bad page")), 1);
}

TEST(ListCallbacks, FirstExceptionEndsTheRowDispatch)
{
    TsubListData list;
    QStringList log;
    QObject a, b;
    list.AddOnData(&a, [&](TsubItem *) { throw std::runtime_error("bad row"); });
    list.AddOnData(&b, [&](TsubItem *) { log << QStringLiteral("b"); });
    // The key's number picks the row, here 3. The value is stored before the handlers run, so the
    // exception costs b its call but not the row its data.
    list.processDDSMessage("#L_3", "image|#L_3|1|x|");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(list.getData(3)->getValue(1), QStringLiteral("x"));
}

// --- custom notifier ------------------------------------------------------------

TEST(CustomNotifier, FiresInOrderWithCustomPointer)
{
    TCustomNotifier n;
    int a = 1, b = 2, data = 9;
    QList<int> seen;
    // The address given at registration identifies the callback and comes back as the second
    // argument. With data 9 the results are 1 * 10 + 9 = 19 and 2 * 10 + 9 = 29.
    n.RegisterCallback(&a, [&](void *d, void *c) { seen << *static_cast<int *>(c) * 10 + *static_cast<int *>(d); });
    n.RegisterCallback(&b, [&](void *d, void *c) { seen << *static_cast<int *>(c) * 10 + *static_cast<int *>(d); });
    n.FireEvent(&data);
    EXPECT_EQ(seen, (QList<int>{19, 29}));
    n.Enabled = false;
    n.FireEvent(&data);
    EXPECT_EQ(seen.size(), 2);
}

TEST(CustomNotifier, RemovalAndAdditionWhileFiring)
{
    TCustomNotifier n;
    int self = 0, other = 0, added = 0;
    QStringList log;
    // The notifier differs from an item here: a callback added while firing joins the same round
    // instead of waiting for the next.
    n.RegisterCallback(&self, [&](void *, void *) {
        log << QStringLiteral("self");
        n.RemoveCallback(&self);
        n.RegisterCallback(&added, [&](void *, void *) { log << QStringLiteral("added"); });
    });
    n.RegisterCallback(&other, [&](void *, void *) { log << QStringLiteral("other"); });
    n.FireEvent(nullptr);
    // Added after the current position: called in the same firing.
    EXPECT_EQ(log, (QStringList{"self", "other", "added"}));
    log.clear();
    // self removed itself in the first round, so nothing is added again and two callbacks remain.
    n.FireEvent(nullptr);
    EXPECT_EQ(log, (QStringList{"other", "added"}));
    EXPECT_EQ(n.Count(), 2);
    n.ClearAllCallback();
    EXPECT_EQ(n.Count(), 0);
    EXPECT_EQ(TCustomNotifier::GetInstance(), TCustomNotifier::GetInstance());
}

} // namespace

namespace {

// A handler that frees the item (with its callbacks) ends the dispatch,
// also from inside a nested one.
TEST(ItemCallbacks, ItemFreedByAHandlerEndsTheDispatch)
{
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "nested" : "plain");
        auto item = std::make_unique<TsubItem>();
        // The raw pointer is needed because the handler empties item while the call made on the
        // object is still running.
        TsubItem *raw = item.get();
        QObject owner;
        int later = 0;
        bool again = nested;
        item->AddOnData(&owner, [&](TsubItem *) {
            if (again) {
                // Cleared before the inner dispatch, or this handler would recurse without end. In
                // the nested case the inner round frees the item at the second handler, and the
                // outer round must then stop after its first.
                again = false;
                raw->DispatchData("update|K|1|b|");
            }
        });
        item->AddOnData(&owner, [&](TsubItem *) { item.reset(); });
        item->AddOnData(&owner, [&](TsubItem *) { ++later; });
        raw->DispatchData("update|K|1|a|");
        EXPECT_EQ(item, nullptr);
        EXPECT_EQ(later, 0);
    }
}

// While the callbacks run, they can tell which line they run for.
TEST(ItemCallbacks, HandlersSeeTheDispatchedLine)
{
    TsubItem item;
    QObject owner;
    QByteArray seen;
    // The line is copied inside the handler, because DispatchedLine returns null once the dispatch
    // is over.
    item.AddOnData(&owner, [&](TsubItem *s) { seen = s->DispatchedLine() ? *s->DispatchedLine() : "none"; });
    item.DispatchData("update|K|1|a|");
    EXPECT_EQ(seen, "update|K|1|a|");
    EXPECT_EQ(item.DispatchedLine(), nullptr);
    // Invalidation runs the callbacks too, with an empty line rather than a null one; null would
    // have left "none" in seen.
    item.invalidate();
    EXPECT_EQ(seen, QByteArray());
}

// The ids of a line the item applied are there for its callbacks, and only
// for that line.
TEST(ItemCallbacks, HandlersSeeTheIdsOfAnAppliedLine)
{
    TsubItem item;
    QObject owner;
    std::vector<int> seen;
    bool known = false;
    item.AddOnData(&owner, [&](TsubItem *s) {
        const int *ids = nullptr;
        int count = 0;
        known = s->DispatchedIds(ids, count);
        seen = known ? std::vector<int>(ids, ids + count) : std::vector<int>();
    });
    const QByteArray line = "update|K|1|a|3|b|";
    // Applying and dispatching are separate steps here: processCommand stores the values and notes
    // the ids 1 and 3, and DispatchApplied then runs the callbacks with them.
    item.processCommand(line);
    item.DispatchApplied(line);
    EXPECT_TRUE(known);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    // A line dispatched without being applied, or after another was.
    item.DispatchData("update|K|2|c|");
    EXPECT_FALSE(known);
    item.processCommand("update|K|2|c|");
    // The noted ids now belong to this image, so dispatching the older line must report none
    // rather than ids of a different line.
    item.processCommand("image|K|1|a|");
    item.DispatchApplied(line);
    EXPECT_FALSE(known);
    const int *ids = nullptr;
    int count = 0;
    EXPECT_FALSE(item.DispatchedIds(ids, count));
}

} // namespace

// The store's change notices: which listener hears what, for each kind of
// change a line or a removal makes, and the working-close index they keep.
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Orders/store/StoreWorld.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>

using namespace storetest;

namespace {

// Googletest takes ownership of the environment and deletes it, so nothing here may do so.
const auto *g_storeChangeWorld =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=D\n"));

// The switch has no default, so a compiler can warn when an enumerator is added without a text.
// The return after it covers a value outside the enum, and "?" matches no expected line.
QString KindText(TStoreRecordKind kind)
{
    switch (kind) {
    case TStoreRecordKind::Order: return QStringLiteral("order");
    case TStoreRecordKind::ExchOrder: return QStringLiteral("sub");
    case TStoreRecordKind::Trade: return QStringLiteral("trade");
    }
    return QStringLiteral("?");
}

QString WhatText(TStoreChangeKind what)
{
    switch (what) {
    case TStoreChangeKind::New: return QStringLiteral("new");
    case TStoreChangeKind::Updated: return QStringLiteral("updated");
    case TStoreChangeKind::Removed: return QStringLiteral("removed");
    }
    return QStringLiteral("?");
}

// One listener per kind and one of every kind, each writing down
// "kind what number"; the typed accessor must agree with the kind.
struct Listeners {
    // Held by reference, so the store must outlive this object.
    TTOLVOrderList &store;
    QStringList orders, subs, trades, all;

    // The address of each list serves as the owner key of its registration, and the callbacks
    // capture this. The object must therefore stay where it was built: a copy would leave the
    // callbacks writing into the first one.
    explicit Listeners(TTOLVOrderList &s) : store(s)
    {
        store.Listen(&orders, TStoreRecordKind::Order, [this](const TOrderStoreChange &c) { orders << Text(c); });
        store.Listen(&subs, TStoreRecordKind::ExchOrder, [this](const TOrderStoreChange &c) { subs << Text(c); });
        store.Listen(&trades, TStoreRecordKind::Trade, [this](const TOrderStoreChange &c) { trades << Text(c); });
        store.Listen(&all, TStoreKinds::All(), [this](const TOrderStoreChange &c) { all << Text(c); });
    }
    // The callbacks point into this object, so each key is withdrawn before the lists go. A test
    // gets the right order by declaring its Listeners after its Store.
    ~Listeners()
    {
        for (const void *owner : {(const void *)&orders, (const void *)&subs, (const void *)&trades, (const void *)&all})
            store.StopListening(owner);
    }
    // Exactly one accessor may return a record, the one that matches Kind(). Any other combination
    // adds a suffix to the text, so that the comparison in the test fails and shows which notice
    // was wrong.
    static QString Text(const TOrderStoreChange &c)
    {
        const bool typed = (c.Kind() == TStoreRecordKind::Order && c.Order() && !c.ExchOrder() && !c.Trade())
                           || (c.Kind() == TStoreRecordKind::ExchOrder && c.ExchOrder() && !c.Order() && !c.Trade())
                           || (c.Kind() == TStoreRecordKind::Trade && c.Trade() && !c.Order() && !c.ExchOrder());
        return KindText(c.Kind()) + ' ' + WhatText(c.What()) + ' ' + NumberOf(c.Record()) + (typed ? "" : " (untyped!)");
    }
    void Clear()
    {
        orders.clear();
        subs.clear();
        trades.clear();
        all.clear();
    }
};

TEST(StoreChange, EachListenerHearsItsKindsOnly)
{
    // The rows are steps on one store, not separate cases: E1 needs O1, T1 needs E1, and the
    // second line for a number is an update because the first one was kept. The order of zed is
    // expected to reach no listener at all.
    const struct {
        const char *step;
        QByteArray line; // empty: take the order O1 out of the store
        QStringList orders, subs, trades;
    } cases[] = {
        {"new order", OrderLine("O1", "alice"), {"order new O1"}, {}, {}},
        {"order update", OrderLine("O1", "alice", "34|200|"), {"order updated O1"}, {}, {}},
        {"new sub-order", ExchLine("E1", "O1"), {}, {"sub new E1"}, {}},
        {"sub-order update", ExchLine("E1", "O1", "34|200|"), {}, {"sub updated E1"}, {}},
        // A fill: the trade is new and its order's execution time changes.
        {"fill", TradeLine("T1", "E1"), {"order updated O1"}, {}, {"trade new T1"}},
        {"trade correction", TradeLine("T1", "E1", "4|100|"), {"order updated O1"}, {}, {"trade updated T1"}},
        {"another user's order", OrderLine("X1", "zed"), {}, {}, {}},
        {"removal", QByteArray(), {"order removed O1"}, {}, {}},
    };
    Store s;
    Listeners l(s.store);
    // Owns the order after TakeOrder() hands it over, and keeps it alive until the test ends.
    std::unique_ptr<TtolvOrder> taken;
    for (const auto &c : cases) {
        // Clearing before each step limits the lists to the notices of that step.
        l.Clear();
        if (c.line.isEmpty()) {
            taken = s.store.TakeOrder("O1");
            ASSERT_NE(taken, nullptr);
        } else {
            s.Feed(c.line);
        }
        EXPECT_EQ(l.orders, c.orders) << c.step;
        EXPECT_EQ(l.subs, c.subs) << c.step;
        EXPECT_EQ(l.trades, c.trades) << c.step;
        // The listener of every kind hears all of it, in the store's order.
        QStringList merged = l.orders + l.subs + l.trades;
        // The merged list is grouped by kind, while the other has the order in which the notices
        // came. Sorting both compares which notices arrived, repeats included, and leaves their
        // sequence out.
        merged.sort();
        QStringList all = l.all;
        all.sort();
        EXPECT_EQ(all, merged) << c.step;
    }
}

// The three listeners are called in the order of registration, which the first one relies on: it
// withdraws the second while the notice for O1 is still going round.
TEST(StoreChange, RemovedDuringAFireAndGuardedListenersAreNotCalled)
{
    Store s;
    QStringList heard;
    auto guard = std::make_unique<QObject>();
    // Serves both as the owner key, by its address, and as the count of calls.
    int second = 0;
    s.store.Listen(&heard, TStoreRecordKind::Order, [&](const TOrderStoreChange &c) {
        heard << NumberOf(c.Record());
        // This runs again on the second feed, when the key is already gone, so withdrawing an
        // unknown owner has to be harmless.
        s.store.StopListening(&second);
    });
    s.store.Listen(&second, TStoreRecordKind::Order, [&](const TOrderStoreChange &) { ++second; });
    // The QObject is passed twice: first as the owner key and last as the guard whose lifetime
    // limits the listener.
    s.store.Listen(guard.get(), TStoreRecordKind::Order, [&](const TOrderStoreChange &) { heard << "guarded"; },
                   guard.get());
    s.Feed(OrderLine("O1", "alice"));
    EXPECT_EQ(heard, (QStringList{"O1", "guarded"}));
    EXPECT_EQ(second, 0) << "removed by the listener before it";
    // The world's recorder, the first listener and the guarded one.
    EXPECT_EQ(s.store.ListenerCount(TStoreRecordKind::Order), 3);
    // Destroying the guard is enough to silence its listener; StopListening() is not called for
    // it.
    guard.reset();
    heard.clear();
    s.Feed(OrderLine("O1", "alice", "34|100|"));
    EXPECT_EQ(heard, (QStringList{"O1"})) << "the guard is gone";
    s.store.StopListening(&heard);
    EXPECT_EQ(s.store.ListenerCount(TStoreRecordKind::Trade), 1) << "the recorder only";
}

// The index follows every change of a close order: what may still be
// closed is one look-up, whatever the store holds.
TEST(StoreChange, WorkingCloseIndexFollowsTheOrders)
{
    // The sums build up from row to row and cover account AC1 only. Field 11 picks the side (0
    // buy, 1 sell) and 12 with value 2 marks a close. C1 brings 300 and C3 40, making 340; cutting
    // C1 to 100 leaves 140, filling C3 leaves 100, and taking C1 out leaves 0.
    const struct {
        const char *step;
        QByteArray line; // empty: take C1 out of the store
        qint64 buy, sell, all;
    } cases[] = {
        {"working sell close", OrderLine("C1", "alice", "11|1|12|2|4|300|"), 0, 300, 300},
        {"another account", "image|ORD_bob|6|C2|13|bob|0|00005|10|AC2|11|1|4|50|3|45.5|5|1|12|2|", 0, 300, 300},
        {"working buy close", OrderLine("C3", "alice", "11|0|12|2|4|40|"), 40, 300, 340},
        {"held: not working", OrderLine("C4", "alice", "11|1|12|2|4|9|40|32|"), 40, 300, 340},
        {"opening order", OrderLine("C5", "alice", "11|1|12|1|4|9|"), 40, 300, 340},
        {"quantity changed", OrderLine("C1", "alice", "11|1|12|2|4|100|"), 40, 100, 140},
        {"buy close filled", OrderLine("C3", "alice", "11|0|12|2|4|40|5|3|"), 0, 100, 100},
        {"removal", QByteArray(), 0, 0, 0},
    };
    Store s;
    std::unique_ptr<TtolvOrder> taken;
    for (const auto &c : cases) {
        if (c.line.isEmpty())
            taken = s.store.TakeOrder("C1");
        else
            s.Feed(c.line);
        // The look-up key is account plus symbol. C2 has the same symbol under AC2, so its 50 must
        // stay out of these sums and is checked after the loop.
        const TWorkingCloseIndex::Sums sums = s.store.WorkingCloses().Of("AC1", "00005");
        EXPECT_EQ(sums.Buy, c.buy) << c.step;
        EXPECT_EQ(sums.Sell, c.sell) << c.step;
        EXPECT_EQ(sums.All, c.all) << c.step;
    }
    EXPECT_EQ(s.store.WorkingCloses().Of("AC2", "00005").Sell, 50);
    // C2 is still indexed at this point, so the count of 0 shows that clearing the orders clears
    // the index too.
    s.store.clearOrders();
    EXPECT_EQ(s.store.WorkingCloses().Count(), 0);
}

} // namespace

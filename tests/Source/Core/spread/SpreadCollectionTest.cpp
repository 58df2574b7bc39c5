/*
 * Drives TSpreadCollection through a live price feed and checks how a ladder travels from the
 * server to its users. A test asks for a table by id, gets null while the ladder item has no data,
 * then sends field 73 and asks again. The request has to come before the send, because asking is
 * what puts the collection's handlers on the item. TableWatcher sits on the announcement channel,
 * while OnTableReady reports the item itself, so the tests can compare both signals with what
 * GetSpreadTable returns.
 */
#include "Source/Core/Prices/TSpreadCollection.h"
#include "tests/support/PriceFeed.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the tables announced on the collection's channel.
struct TableWatcher
{
    explicit TableWatcher(TSpreadCollection &c) : collection(c)
    {
        // The watcher's address is the registration key and is captured by the lambda, so the
        // watcher must stay in place while registered. The text is copied at each announcement
        // because the table object is reused: after a second ladder, both stored pointers would
        // read the newest text.
        c.RegisterSpreadCallBack(this, [this](void *data, void *) {
            tables.push_back(static_cast<TSpreadTable *>(data));
            if (data)
                texts.push_back(static_cast<TSpreadTable *>(data)->LadderText());
        });
    }
    // Needs the collection to be alive still, so a test declares its watcher after the collection.
    ~TableWatcher() { collection.RemoveSpreadCallBack(this); }
    TSpreadCollection &collection;
    std::vector<TSpreadTable *> tables;
    std::vector<QString> texts;
};

class SpreadCollectionTest : public testsupport::PriceFeed
{
};

TEST_F(SpreadCollectionTest, EmptyIdSubscribesNothing)
{
    TSpreadCollection c;
    EXPECT_EQ(c.GetSpreadTable(QString()), nullptr);
    // Gives a mistaken subscription time to reach the server; without the wait, a count of zero
    // would prove nothing.
    testsupport::Pump(50);
    EXPECT_EQ(server.LineCount(), 0) << server.Transcript().toStdString();
}

TEST_F(SpreadCollectionTest, LadderArrivesAndIsAnnouncedOnce)
{
    TSpreadCollection c;
    TableWatcher w(c);
    std::vector<TsubItem *> ready;
    c.OnTableReady = [&](TsubItem *item) { ready.push_back(item); };

    EXPECT_EQ(c.GetSpreadTable(QStringLiteral("T1")), nullptr);
    ASSERT_TRUE(Opened(QStringLiteral("T1")));
    EXPECT_EQ(c.GetSpreadTable(QStringLiteral("T1")), nullptr); // asked twice: one waiting handler
    TsubItem *item = mgr->symbolOf(QStringLiteral("T1"));
    EXPECT_EQ(item->CallbackCount(), 2); // the keep-open handler and the waiting one

    Send(QStringLiteral("T1"), "image|T1|73|0.25,0.001,0.5,0.005,10,0.01,20,0.02|", 73,
         QStringLiteral("0.25,0.001,0.5,0.005,10,0.01,20,0.02"));
    ASSERT_EQ(w.tables.size(), 1u);
    TSpreadTable *table = c.GetSpreadTable(QStringLiteral("T1"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(w.tables[0], table);
    EXPECT_EQ(table->TableId(), QStringLiteral("T1"));
    EXPECT_EQ(table->BandCount(), 4);
    EXPECT_EQ(ready, std::vector<TsubItem *>{item});
    // Down from 2: the waiting handler goes once the table is built, and the keep-open handler
    // stays.
    EXPECT_EQ(item->CallbackCount(), 1); // the item stays open for good
    EXPECT_EQ(c.TableCount(), 1);
}

TEST_F(SpreadCollectionTest, LaterChangesOfTheLadderAreApplied)
{
    TSpreadCollection c;
    TableWatcher w(c);
    int ready = 0;
    c.OnTableReady = [&](TsubItem *) { ++ready; };
    c.GetSpreadTable(QStringLiteral("T2"));
    ASSERT_TRUE(Opened(QStringLiteral("T2")));
    Send(QStringLiteral("T2"), "image|T2|73|1,0.01|", 73, QStringLiteral("1,0.01"));
    TSpreadTable *table = c.GetSpreadTable(QStringLiteral("T2"));
    ASSERT_NE(table, nullptr);
    EXPECT_DOUBLE_EQ(table->GetDownSpread(5), 0.01);

    // The same table object changes, so borrowers see the new ladder.
    Send(QStringLiteral("T2"), "update|T2|73|1,0.01,5,0.05|", 73, QStringLiteral("1,0.01,5,0.05"));
    EXPECT_EQ(c.GetSpreadTable(QStringLiteral("T2")), table);
    EXPECT_EQ(table->BandCount(), 2);
    EXPECT_DOUBLE_EQ(table->GetDownSpread(5), 0.05);
    EXPECT_EQ(w.texts, (std::vector<QString>{QStringLiteral("1,0.01"), QStringLiteral("1,0.01,5,0.05")}));

    // Another attribute changing leaves the ladder alone and silent.
    Send(QStringLiteral("T2"), "update|T2|25|x|", 25, QStringLiteral("x"));
    // Still the two ladder announcements from above; field 25 added none.
    EXPECT_EQ(w.tables.size(), 2u);
    EXPECT_EQ(ready, 1); // ready is raised for the first build only
}

TEST_F(SpreadCollectionTest, ItemWithDataBuildsAtOnceWithoutAnnouncement)
{
    // Another consumer already holds the ladder item live.
    TsubItem *item = mgr->symbolOf(QStringLiteral("T3"));
    int other = 0;
    item->AddOnData(&other, [&](TsubItem *) { ++other; });
    ASSERT_TRUE(Opened(QStringLiteral("T3")));
    Send(QStringLiteral("T3"), "image|T3|73|0.5,0.005|", 73, QStringLiteral("0.5,0.005"));

    TSpreadCollection c;
    TableWatcher w(c);
    // The item already has its ladder, so the first request returns a table and there is nobody
    // left waiting to be told.
    TSpreadTable *table = c.GetSpreadTable(QStringLiteral("T3"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->BandCount(), 1);
    EXPECT_TRUE(w.tables.empty());
    // The handler refers to the local counter, so it is taken off the item before that counter
    // goes out of scope.
    item->DeleteAllOnData(&other);
}

TEST_F(SpreadCollectionTest, ErrorsKeepWaiting)
{
    TSpreadCollection c;
    TableWatcher w(c);
    c.GetSpreadTable(QStringLiteral("T4"));
    ASSERT_TRUE(Opened(QStringLiteral("T4")));
    TsubItem *item = mgr->symbolOf(QStringLiteral("T4"));
    server.Send("error|T4|25|no such ladder|39|7|");
    // Waiting for the error state makes the null below meaningful: the error has been handled, not
    // merely delayed.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return item->State == -2; }));
    EXPECT_EQ(c.GetSpreadTable(QStringLiteral("T4")), nullptr);
    EXPECT_TRUE(w.tables.empty());
    // A later image still builds it.
    Send(QStringLiteral("T4"), "image|T4|73|abc,0.01|", 73, QStringLiteral("abc,0.01"));
    TSpreadTable *table = c.GetSpreadTable(QStringLiteral("T4"));
    ASSERT_NE(table, nullptr);
    // An unreadable limit is flagged on the table but does not stop it from being built and
    // announced.
    EXPECT_TRUE(table->HasParseError());
    EXPECT_EQ(w.tables.size(), 1u);
}

TEST_F(SpreadCollectionTest, ListenerRemovedDuringTheAnnouncementIsNotCalledAgain)
{
    TSpreadCollection c;
    int once = 0;
    int other = 0;
    // Removes itself while the collection is calling its listeners, so the call loop has to
    // survive a change to the list it walks. The second listener must still hear of both T5 and
    // T6.
    c.RegisterSpreadCallBack(&once, [&](void *, void *) {
        ++once;
        c.RemoveSpreadCallBack(&once); // a one-shot waiter
    });
    c.RegisterSpreadCallBack(&other, [&](void *, void *) { ++other; });
    c.GetSpreadTable(QStringLiteral("T5"));
    c.GetSpreadTable(QStringLiteral("T6"));
    ASSERT_TRUE(Opened(QStringLiteral("T6")));
    Send(QStringLiteral("T5"), "image|T5|73|1,0.01|", 73, QStringLiteral("1,0.01"));
    Send(QStringLiteral("T6"), "image|T6|73|1,0.05|", 73, QStringLiteral("1,0.05"));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(other, 2);
    c.RemoveSpreadCallBack(&other);
}

TEST_F(SpreadCollectionTest, CollectionGoneBeforeItsItems)
{
    auto c = std::make_unique<TSpreadCollection>();
    c->GetSpreadTable(QStringLiteral("T7"));
    ASSERT_TRUE(Opened(QStringLiteral("T7")));
    c.reset();
    // The item drops the handlers of the destroyed collection.
    server.Send("image|T7|73|1,0.01|");
    TsubItem *item = mgr->symbolOf(QStringLiteral("T7"));
    // Once the value is stored, the item has processed the image, which is when a leftover handler
    // would have called into the destroyed collection.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return item->getValue(73) == QStringLiteral("1,0.01"); }));
}

} // namespace

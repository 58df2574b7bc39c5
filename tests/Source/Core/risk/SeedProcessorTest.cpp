// Order-number seeds: asked from a fake trading server over loopback through
// the seed link, and read from the test database's stored procedure, which
// each test creates.
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSeedQueryLink.h"
#include "Source/Core/Database/TdbSeedProcessor.h"
#include "Source/Core/Database/TiTSSeedProcessor.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvServiceClient.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The counter needs neither link nor database, so the processors are made without any. The numbers
// expected are absolute, so a call of getLastGroupID elsewhere in the same process would shift
// them.
TEST(SeedProcessor, GroupCounterStartsAtOneAndGrows)
{
    // The counter is process-wide: only this test moves it.
    TdbSeedProcessor p("seeds");
    const qint32 first = p.getLastGroupID();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(p.getLastGroupID(), 2);
    TiTSSeedProcessor other;
    EXPECT_EQ(other.getLastGroupID(), 3) << "one counter for every processor";
}

// Unlike the product master, no processor is made on first use: without an installed one the
// answer is null. SetInstance takes ownership, and clearing it at the end keeps the first check
// true if the tests are repeated in the same process.
TEST(SeedProcessor, InstanceIsInstalled)
{
    EXPECT_EQ(TSeedProcessor::GetInstance(), nullptr);
    auto p = std::make_unique<TdbSeedProcessor>("seeds");
    TSeedProcessor *raw = p.get();
    TSeedProcessor::SetInstance(std::move(p));
    EXPECT_EQ(TSeedProcessor::GetInstance(), raw);
    TSeedProcessor::SetInstance(nullptr);
    EXPECT_EQ(TSeedProcessor::GetInstance(), nullptr);
}

// The trading server's side of the seed query as the links layer sends it:
// one line out, a "customquery" reply handed over as an attribute object.
class LoopbackSeedLink : public TSeedQueryLink
{
public:
    // The handler is set before Connect, so no line can arrive without one.
    explicit LoopbackSeedLink(quint16 port) : client(nullptr, QStringLiteral("127.0.0.1"), port, false)
    {
        client.OnMessage.Set(&owner, [this](QObject *, const QByteArray &line) {
            // The reply is turned into a line that the attribute object can read by changing its
            // first word: "customquery|1/1|457|GetSeedID|485|K|486|5|" becomes
            // "image|1/1|457|GetSeedID|485|K|486|5|". Other lines, and replies to other queries by
            // id 457, are not passed on.
            if (!line.startsWith("customquery|"))
                return;
            TAttrObject reply;
            reply.processCommand("image|" + line.mid(int(qstrlen("customquery|"))));
            if (reply.getValue(457) == u"GetSeedID")
                FireSeedID(reply);
        });
        client.Connect();
    }
    void QuerySeedID(const QString &key) override
    {
        // Sends and returns at once. The seed comes later, through FireSeedID, when the event loop
        // handles the reply.
        client.SendMessage("ITS|customquery|457|GetSeedID|485|" + key.toUtf8() + "|");
    }
    // Declared before the client, so it outlives the client whose handler is registered under it.
    QObject owner;
    tolvServiceClient client;
};

// Runs a processor against a fake server in the same process. The link is connected and installed
// before the processor is made, and in TearDown the processor goes first, while the link that
// brings its replies is still in place.
class ItsSeeds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        link = std::make_unique<LoopbackSeedLink>(server.Port());
        // Both ends are waited for, because the server can have accepted the connection before the
        // client has noticed it.
        ASSERT_TRUE(server.WaitForConnection());
        ASSERT_TRUE(testsupport::WaitUntil([&] { return link->client.GetIsConnected(); }));
        TSeedQueryLink::SetInstance(link.get());
        processor = std::make_unique<TiTSSeedProcessor>("its");
    }
    void TearDown() override
    {
        processor.reset();
        TSeedQueryLink::SetInstance(nullptr);
    }
    // Waits until the key is cached, so it works for a key that is not cached yet. For one that
    // is, the wait would end at once, before the new seed has arrived.
    void Reply(const QByteArray &key, const QByteArray &seed)
    {
        server.Send("customquery|1/1|457|GetSeedID|485|" + key + "|486|" + seed + "|");
        ASSERT_TRUE(testsupport::WaitUntil([&] { return processor->Seeds.Contains(QString::fromUtf8(key)); }));
    }
    // Counts whole lines, so queries for other keys don't add to it.
    int Queries() const { return int(server.Lines().count("ITS|customquery|457|GetSeedID|485|RVGroupID|")); }

    testsupport::LineServer server;
    std::unique_ptr<LoopbackSeedLink> link;
    std::unique_ptr<TiTSSeedProcessor> processor;
};

// A miss sends the query and answers -1 without waiting, so a caller has to ask again after the
// reply. From then on the cached 731 is returned, and it is not used up by being read.
TEST_F(ItsSeeds, FirstRequestAsksTheServerAndTheReplyAnswersTheNext)
{
    testsupport::LogCapture log;
    EXPECT_EQ(processor->getNextSeedID("RVGroupID", false), -1);
    ASSERT_GE(server.WaitForLine("ITS|customquery|457|GetSeedID|485|RVGroupID|"), 0);
    EXPECT_TRUE(log.Contains("INFO>Get next SeedID by SeedKey=RVGroupID fail and try to reload."));

    Reply("RVGroupID", "731");
    EXPECT_TRUE(log.Contains("INFO>receive seed id info SeedKey=RVGroupID,seedID=731"));
    EXPECT_EQ(processor->getNextSeedID("RVGroupID", false), 731);
    EXPECT_EQ(processor->getNextSeedID("RVGroupID", false), 731);
    // Gives a query that should not have been sent the time to reach the server before the count.
    testsupport::Pump(50);
    EXPECT_EQ(Queries(), 1) << "a cached seed asks nothing";

    // Reload asks again and answers -1 until the reply replaces the seed.
    EXPECT_EQ(processor->getNextSeedID("RVGroupID", true), -1);
    ASSERT_TRUE(server.WaitForLineCount(2));
    server.Send("customquery|1/1|457|GetSeedID|485|RVGroupID|486|732|");
    // The key is already cached, so the wait is for the new number and not for the key.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return processor->Seeds.GetItem("RVGroupID")->SeedID == 732; }));
    EXPECT_EQ(processor->getNextSeedID("RVGroupID", false), 732);
    EXPECT_EQ(processor->Seeds.Count(), 1);
}

// "7x" is not read as 7: the text as a whole must be a number. The failure is stored as -1 under
// the key, which is also what lets Reply finish its wait here.
TEST_F(ItsSeeds, RepliesThatAreNotNumbersCacheMinusOne)
{
    testsupport::LogCapture log;
    Reply("K1", "7x");
    EXPECT_EQ(processor->getNextSeedID("K1", false), -1);
    EXPECT_TRUE(log.Contains("TiTSSeedProcessor.onSeedIDReady:convert string to integer fail"));

    // A reply without a key changes nothing.
    server.Send("customquery|1/1|457|GetSeedID|486|5|");
    // Replies are handled in the order they are sent, so once K2 is cached the reply without a key
    // has been handled too. The count of 2 stands for K1 and K2.
    Reply("K2", "5");
    EXPECT_EQ(processor->Seeds.Count(), 2);
}

// The key is put into the line as it is. "A|486|1" would add a pair of its own and a line break
// would end the line early, so such keys, and the empty one, are answered with -1 and not sent,
// even on a reload.
TEST_F(ItsSeeds, KeysThatWouldBreakTheLineAreNotSent)
{
    EXPECT_EQ(processor->getNextSeedID("", false), -1);
    EXPECT_EQ(processor->getNextSeedID("A|486|1", false), -1);
    EXPECT_EQ(processor->getNextSeedID("A\nB", true), -1);
    // A good key sent last serves as a marker: lines arrive in order, so anything sent for the
    // earlier keys would already be there, and the line count would be more than 1.
    processor->getNextSeedID("ok", true);
    ASSERT_GE(server.WaitForLine("ITS|customquery|457|GetSeedID|485|ok|"), 0);
    EXPECT_EQ(server.LineCount(), 1);
}

// The first processor is destroyed before the second is made, and the link stays the same. The
// reply must then reach the second one and must not call into the first.
TEST_F(ItsSeeds, ADestroyedProcessorNoLongerReceivesReplies)
{
    processor.reset();
    auto second = std::make_unique<TiTSSeedProcessor>();
    TiTSSeedProcessor *raw = second.get();
    processor = std::move(second);
    Reply("K", "3");
    EXPECT_EQ(raw->getNextSeedID("K", false), 3);
}

// Answers any alias with the test connection and keeps the aliases for the tests to check.
class FixedLink : public TDatabaseLink
{
public:
    explicit FixedLink(QSqlDatabase db) : m_db(std::move(db)) {}
    QSqlDatabase GetDatabase(const QString &alias) override
    {
        Aliases << alias;
        return m_db;
    }
    QStringList Aliases;

private:
    QSqlDatabase m_db;
};

// Gives each test its own counter table and procedure, so the seeds start at 1 for every key. The
// link is owned here and uninstalled before it is destroyed.
class DbSeeds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Ok()) << db.Error().toStdString();
        link = std::make_unique<FixedLink>(db.Database());
        TDatabaseLink::SetInstance(link.get());
        // The broker's procedure: the next seed of the key from a counter table.
        ASSERT_TRUE(db.Exec("CREATE TABLE SeedNo (SeedKey varchar(40) PRIMARY KEY, SeedNo integer)"));
        // The first call for a key inserts 1, later calls add one and return the result, so each
        // call that reaches the database is visible as a step in the number. The quotes keep the
        // capitals of the names, which PostgreSQL would otherwise fold to lower case.
        ASSERT_TRUE(db.Exec("CREATE FUNCTION \"sp_GetNextSeedNoOutPut\"(k varchar) RETURNS TABLE(\"SeedNext\" integer) "
                            "AS $$ INSERT INTO SeedNo VALUES (k, 1) ON CONFLICT (SeedKey) "
                            "DO UPDATE SET SeedNo = SeedNo.SeedNo + 1 RETURNING SeedNo $$ LANGUAGE sql"))
            << db.Error().toStdString();
    }
    void TearDown() override { TDatabaseLink::SetInstance(nullptr); }

    testsupport::TestDatabase db;
    std::unique_ptr<FixedLink> link;
};

// Unlike the server's processor, this one has the seed within the same call, also on a reload. The
// number shows when the database was asked: 1 stays 1 while cached, the reload makes it 2, and
// "Other" starts its own count at 1.
TEST_F(DbSeeds, CachedUntilReloadAndReadAtOnce)
{
    testsupport::LogCapture log;
    TdbSeedProcessor p("brokerdb");
    EXPECT_EQ(p.getNextSeedID("RVGroupID", false), 1);
    EXPECT_TRUE(log.Contains("INFO>Get next SeedID by Key=RVGroupID fail and try to reload."));
    EXPECT_TRUE(log.Contains("INFO>load SeedID from DB by SeedKey=RVGroupID"));
    EXPECT_EQ(link->Aliases.value(0), "brokerdb");
    EXPECT_EQ(p.getNextSeedID("RVGroupID", false), 1);
    EXPECT_EQ(p.getNextSeedID("RVGroupID", false), 1);
    EXPECT_EQ(p.getNextSeedID("RVGroupID", true), 2);
    EXPECT_EQ(p.getNextSeedID("RVGroupID", false), 2);
    EXPECT_EQ(p.getNextSeedID("Other", true), 1);
    EXPECT_EQ(p.Seeds.Count(), 2);
}

// Pasted into the statement, this key would end the call and drop the table. The second answer, 2,
// shows that the table is still there and that the whole text was counted as one key.
TEST_F(DbSeeds, KeyIsABoundValue)
{
    TdbSeedProcessor p("brokerdb");
    const QString key = "x'); DROP TABLE SeedNo; --";
    EXPECT_EQ(p.getNextSeedID(key, false), 1);
    EXPECT_EQ(p.getNextSeedID(key, true), 2);
}

// An empty key, a failing call, an answer without rows and a missing link all end in -1. For the
// first two the test also checks that the -1 is kept under the key, so a later request without
// reload finds an entry.
TEST_F(DbSeeds, EmptyKeyAndFailuresAnswerMinusOneAndAreCached)
{
    testsupport::LogCapture log;
    TdbSeedProcessor p("brokerdb");
    EXPECT_EQ(p.getNextSeedID("", false), -1);
    ASSERT_TRUE(p.Seeds.Contains(""));
    EXPECT_EQ(p.Seeds.GetItem("")->SeedID, -1);

    ASSERT_TRUE(db.Exec("DROP FUNCTION \"sp_GetNextSeedNoOutPut\"(varchar)"));
    EXPECT_EQ(p.getNextSeedID("K", false), -1);
    EXPECT_EQ(p.Seeds.GetItem("K")->SeedID, -1);
    EXPECT_TRUE(log.Contains("Get seedid form DB fail, seedidkey:K"));

    // A procedure that answers no row.
    ASSERT_TRUE(db.Exec("CREATE FUNCTION \"sp_GetNextSeedNoOutPut\"(k varchar) RETURNS TABLE(\"SeedNext\" integer) "
                        "AS $$ SELECT 1 WHERE false $$ LANGUAGE sql"));
    // Asked with reload, because "K" already has a -1 in the cache from the failure before.
    EXPECT_EQ(p.getNextSeedID("K", true), -1);

    TDatabaseLink::SetInstance(nullptr);
    log.Clear();
    // A new key, so that the request goes past the cache and meets the missing link.
    EXPECT_EQ(p.getNextSeedID("K2", false), -1);
    EXPECT_TRUE(log.Contains("Get seedid form DB fail, seedidkey:K2"));
}

} // namespace

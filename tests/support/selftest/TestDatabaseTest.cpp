// The test database server is there, each fixture gets a schema of its own,
// and it is gone again afterwards.
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using testsupport::TestDatabase;

TEST(TestDatabase, EachInstanceWorksInItsOwnSchemaAndDropsIt)
{
    // Declared outside the block so that the name of a's schema outlives a and can be looked up
    // once its destructor has run.
    QString first;
    {
        TestDatabase a;
        ASSERT_TRUE(a.Ok()) << a.Error().toStdString();
        TestDatabase b;
        ASSERT_TRUE(b.Ok()) << b.Error().toStdString();
        EXPECT_NE(a.Schema(), b.Schema());
        ASSERT_TRUE(a.Exec("CREATE TABLE probe (id integer)"));
        // The same table name is used twice; this second CREATE would fail if both instances
        // shared one schema.
        ASSERT_TRUE(b.Exec("CREATE TABLE probe (id integer)")) << b.Error().toStdString();

        QSqlQuery q(a.Database());
        ASSERT_TRUE(q.prepare("INSERT INTO probe (id) VALUES (?)"));
        q.addBindValue(7);
        ASSERT_TRUE(q.exec());
        // The row with id 7 went in through a's connection, so a count of 0 here shows that the
        // unqualified name probe means another table for b.
        QSqlQuery count(b.Database());
        ASSERT_TRUE(count.exec("SELECT count(*) FROM probe"));
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.value(0).toInt(), 0);
        first = a.Schema();
    }
    // The catalogue query needs a live connection, and a and b are already destroyed by now.
    TestDatabase c;
    ASSERT_TRUE(c.Ok()) << c.Error().toStdString();
    QSqlQuery q(c.Database());
    ASSERT_TRUE(q.prepare("SELECT count(*) FROM information_schema.schemata WHERE schema_name = ?"));
    q.addBindValue(first);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

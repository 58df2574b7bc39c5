// The database module against real servers: the test PostgreSQL server and
// SQLite files in a temporary folder, configured through an ini file of the
// test's own.
#include "Source/Core/Database/TSqlDialect.h"
#include "Source/Orders/TTolvDM.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture for the module's way from an alias to an open connection: the data map turns the alias
// into a section name, and the ini section gives driver, server and login. Each test fills both,
// calls Make and asks for a database. Nothing is installed as the core's link unless the test does
// so itself.
class TolvDMTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Replaces the whole file. The QFile closes when the function returns, so the content is on
    // disk before a module is made from it.
    void WriteConfig(const QByteArray &content)
    {
        QFile f(ConfigFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    QString ConfigFile() const { return dir.filePath("tolv.ini"); }

    // The lookup reads dataMap through the fixture each time it is asked, so the module must not
    // outlive the test. Keys are put in upper case before the search, so entries have to be
    // inserted in upper case to be found.
    std::unique_ptr<TTolvDM> Make()
    {
        return std::make_unique<TTolvDM>(ConfigFile(), [this](const QString &section, const QString &key) {
            return section == "TOLV_DATAMAP" ? dataMap.value(key.toUpper()) : QString();
        });
    }

    // Builds a section for the test server. Extra lines go at the end and are filled in by the
    // last arg call, so a percent sign in them is not taken for a placeholder.
    static QByteArray PgSection(const QString &name, const QString &extra = QString())
    {
        using testsupport::TestDatabase;
        return QStringLiteral("[%1]\nDriver=PostgreSQL\nHost=%2\nPort=%3\nDSN_Source=%4\nDSN_user=%5\nDSN_password=\n%6\n")
            .arg(name, TestDatabase::Host())
            .arg(TestDatabase::Port())
            .arg(TestDatabase::DatabaseName(), TestDatabase::User(), extra)
            .toUtf8();
    }

    QTemporaryDir dir;
    QHash<QString, QString> dataMap;
};

// Goes the full way from alias to query result on PostgreSQL. The test's schema object is declared
// before the module, so the module and its connection are gone before the schema object is
// destroyed.
TEST_F(TolvDMTest, OpensOneConnectionPerAliasFromTheDataMap)
{
    testsupport::TestDatabase tdb;
    ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
    ASSERT_TRUE(tdb.Exec("CREATE TABLE orsconfig (Exch_dest varchar(20))"));
    ASSERT_TRUE(tdb.Exec("INSERT INTO orsconfig VALUES ('HKEX')"));
    // The module's connection sees the test's schema through the driver
    // options of the section.
    WriteConfig(PgSection("TOLVDB", "ConnectOptions=options='-csearch_path=" + tdb.Schema() + "'"));
    dataMap.insert("TOLVDATA", "TOLVDB");
    auto dm = Make();

    QSqlDatabase db = dm->GetDatabase("tolvdata");
    ASSERT_TRUE(db.isValid());
    ASSERT_TRUE(db.isOpen());
    // The connection is named after the source database with "DB" added, not after the alias, so
    // aliases of one source can share it.
    EXPECT_EQ(db.connectionName(), testsupport::TestDatabase::DatabaseName() + "DB");
    EXPECT_EQ(TSqlDialect::ForDatabase(db).GetKind(), TSqlDialect::PostgreSql);
    // Only TOLVDATA was put in the map. Opening the connection also made the source's own name
    // known as an alias for the same section.
    EXPECT_EQ(dm->DataMapSection(testsupport::TestDatabase::DatabaseName()), "TOLVDB");
    // Later requests, whatever their letter case, share the connection.
    EXPECT_EQ(dm->GetDatabase("TolvData").connectionName(), db.connectionName());

    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("select Exch_dest from orsconfig"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "HKEX");
}

// The section points at a local port where no server is expected to listen, so opening fails. The
// failure must return an invalid database, keep the password out of the log and leave no trace
// that blocks a second try.
TEST_F(TolvDMTest, AFailedConnectionIsLoggedForgottenAndTriedAgain)
{
    WriteConfig("[BROKEN]\nDriver=PostgreSQL\nHost=127.0.0.1\nPort=1\nDSN_Source=nodb\nDSN_user=dealer\n"
                "DSN_password=Secret-42\n");
    dataMap.insert("TOLVDATA", "BROKEN");
    auto dm = Make();
    testsupport::LogCapture log;

    EXPECT_FALSE(dm->GetDatabase("tolvdata").isValid());
    ASSERT_EQ(log.Count("Connect DB Error:"), 1) << log.Lines().join('\n').toStdString();
    EXPECT_FALSE(log.Lines().join('\n').contains("Secret-42"));
    // Qt keeps a connection name registered until it is removed. A failed one left behind could be
    // handed out again instead of a new attempt.
    EXPECT_FALSE(QSqlDatabase::contains("nodbDB"));

    EXPECT_FALSE(dm->GetDatabase("tolvdata").isValid());
    // The capture still holds the first line, so a total of 2 means that the second request really
    // tried to connect.
    EXPECT_EQ(log.Count("Connect DB Error:"), 2);
}

// With an empty ini file and an empty data map there is no section, and the alias itself is taken
// as the data source name. No user may be assumed either; the log has to say that none is
// configured.
TEST_F(TolvDMTest, WithoutASectionTheAliasIsAnOdbcSourceWithItsOwnLogin)
{
    WriteConfig("");
    auto dm = Make();
    testsupport::LogCapture log;
    // No such data source on this machine: the failure is reported, not
    // raised.
    EXPECT_FALSE(dm->GetDatabase("tolvdata").isValid());
    EXPECT_EQ(log.Count("Connect DB Error:"), 1);
    // No built-in login is tried; the log names the alias.
    EXPECT_EQ(log.Count("Database alias tolvdata: no user configured"), 1);
    EXPECT_FALSE(log.Lines().join('\n').contains("\"sa\""));
}

// The alias is a file path and the section gives only a driver, so the path itself becomes the
// database name. SQLite creates the file on opening.
TEST_F(TolvDMTest, ASectionWithoutSourceKeepsTheRequestedAliasAndNoUser)
{
    const QString file = dir.filePath("local.db");
    WriteConfig("[LOCAL]\nDriver=SQLite\n");
    // Upper case only because the fixture's lookup asks that way. The database name must keep the
    // case of the request, or a case-sensitive file system would get another file.
    dataMap.insert(file.toUpper(), "LOCAL");
    auto dm = Make();

    QSqlDatabase db = dm->GetDatabase(file);
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(db.connectionName(), file + "DB");
    EXPECT_EQ(db.databaseName(), file);
    EXPECT_TRUE(db.userName().isEmpty());
    EXPECT_TRUE(db.password().isEmpty());
}

// The second call differs only in the letter case of the alias and must be ignored. Opening the
// connection confirms it: the database is first.db, not second.db.
TEST_F(TolvDMTest, AddDataMapKeepsTheFirstSection)
{
    const QString first = dir.filePath("first.db");
    WriteConfig(QStringLiteral("[FIRST]\nDriver=SQLite\nDSN_Source=%1\n[SECOND]\nDriver=SQLite\nDSN_Source=%2\n")
                    .arg(first, dir.filePath("second.db"))
                    .toUtf8());
    auto dm = Make();
    dm->AddDataMap("seeds", "FIRST");
    dm->AddDataMap("SEEDS", "SECOND");
    EXPECT_EQ(dm->DataMapSection("Seeds"), "FIRST");
    QSqlDatabase db = dm->GetDatabase("seeds");
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(db.databaseName(), first);
}

TEST_F(TolvDMTest, TheModuleIsTheCoreDatabaseLinkWhileInstalled)
{
    const QString file = dir.filePath("link.db");
    WriteConfig(QStringLiteral("[LINK]\nDriver=SQLite\nDSN_Source=%1\n").arg(file).toUtf8());
    dataMap.insert("TOLVDATA", "LINK");
    {
        // The inner block ends the module's life before the checks below. The database returned by
        // the link is a temporary that is gone by then, so no copy is in use when the connection
        // is removed.
        auto dm = Make();
        TDatabaseLink::SetInstance(dm.get());
        EXPECT_TRUE(TDatabaseLink::Database("tolvdata").isOpen());
    }
    // Destroying the module uninstalls it and removes its connections.
    EXPECT_EQ(TDatabaseLink::GetInstance(), nullptr);
    EXPECT_FALSE(QSqlDatabase::contains(file + "DB"));
}

} // namespace

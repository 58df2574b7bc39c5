// The SQL texts that depend on the database product: the SQL Server forms as
// generated text, the PostgreSQL and SQLite forms run against real servers.
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSqlDialect.h"
#include "tests/support/TestDatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct QuoteCase {
    TSqlDialect::Kind kind;
    const char *name;
    const char *quoted;
};

// A dot separates parts, and each part is quoted on its own. A closing quote inside a name is
// doubled, so "x]; DROP TABLE t; --" becomes "[x]]; DROP TABLE t; --]", which is still one name.
TEST(SqlDialect, QuotesIdentifiersSoThatTheyStayOneName)
{
    const QuoteCase cases[] = {
        {TSqlDialect::SqlServer, "User_File", "[User_File]"},
        {TSqlDialect::SqlServer, "dbo.User_File", "[dbo].[User_File]"},
        {TSqlDialect::SqlServer, "x]; DROP TABLE t; --", "[x]]; DROP TABLE t; --]"},
        {TSqlDialect::PostgreSql, "User_File", "\"User_File\""},
        {TSqlDialect::PostgreSql, "public.User_File", "\"public\".\"User_File\""},
        {TSqlDialect::PostgreSql, "a\"b", "\"a\"\"b\""},
        {TSqlDialect::Sqlite, "a\"b", "\"a\"\"b\""},
    };
    for (const QuoteCase &c : cases)
        EXPECT_EQ(TSqlDialect(c.kind).QuoteIdentifier(c.name).toStdString(), c.quoted) << c.name;
}

TEST(SqlDialect, SqlServerFormsAsGeneratedText)
{
    const TSqlDialect d(TSqlDialect::SqlServer);
    EXPECT_EQ(d.TableExistsQuery().toStdString(),
              "SELECT 1 FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME = ?");
    // One placeholder per argument: 2 gives "?, ?", and 0 gives the bare name with nothing after
    // it.
    EXPECT_EQ(d.ProcedureCall("sp_GetSeed", 2).toStdString(), "EXEC [sp_GetSeed] ?, ?");
    EXPECT_EQ(d.ProcedureCall("dbo.sp_Next", 0).toStdString(), "EXEC [dbo].[sp_Next]");
    EXPECT_EQ(TSqlDialect(TSqlDialect::PostgreSql).ProcedureCall("sp_GetSeed", 2).toStdString(),
              "SELECT * FROM \"sp_GetSeed\"(?, ?)");
    // SQLite has no stored procedures, so the text is empty and a caller has to test for that
    // before running it.
    EXPECT_TRUE(TSqlDialect(TSqlDialect::Sqlite).ProcedureCall("p", 1).isEmpty());
    // The catalogue views of SQL Server; table and column are bound values.
    EXPECT_EQ(d.ColumnExistsQuery().toStdString(),
              "SELECT o.[id] AS tid, o.[name] AS tname, c.[colid] AS cid, c.[name] AS cname"
              " FROM syscolumns c INNER JOIN sysobjects o ON c.[id] = o.[id]"
              " AND LTRIM(RTRIM(o.[name])) = LTRIM(RTRIM(?)) AND c.[name] = ?");
}

// Each parameter's type names its cast, so that PostgreSQL finds the function
// whose signature those types make.
TEST(SqlDialect, PostgreSqlOutputCallCastsEachParameterToItsType)
{
    using P = TSqlDialect::ProcedureParameter;
    // The last field marks an output parameter and is true only for h. The SQL Server text puts
    // OUTPUT after that placeholder; the PostgreSQL text gives it a cast like the others and no
    // mark.
    const QList<P> parameters = {
        {"a", QMetaType::QString, false},   {"b", QMetaType::Int, false},  {"c", QMetaType::Double, false},
        {"d", QMetaType::LongLong, false},  {"e", QMetaType::Bool, false}, {"f", QMetaType::QDate, false},
        {"g", QMetaType::QTime, false},     {"h", QMetaType::QDateTime, true},
    };
    EXPECT_EQ(TSqlDialect(TSqlDialect::PostgreSql).OutputProcedureCall("p", parameters).toStdString(),
              "SELECT * FROM \"p\"(CAST(? AS text), CAST(? AS integer), CAST(? AS float8), CAST(? AS bigint), "
              "CAST(? AS boolean), CAST(? AS date), CAST(? AS time), CAST(? AS timestamp))");
    EXPECT_EQ(TSqlDialect(TSqlDialect::SqlServer).OutputProcedureCall("p", parameters).toStdString(),
              "EXEC [p] ?, ?, ?, ?, ?, ?, ?, ? OUTPUT");
}

TEST(SqlDialect, ChosenByDriver)
{
    EXPECT_EQ(TSqlDialect::ForDriver("QODBC").GetKind(), TSqlDialect::SqlServer);
    EXPECT_EQ(TSqlDialect::ForDriver("QPSQL").GetKind(), TSqlDialect::PostgreSql);
    EXPECT_EQ(TSqlDialect::ForDriver("QSQLITE").GetKind(), TSqlDialect::Sqlite);
}

TEST(SqlDialect, PostgreSqlCatalogueAndProcedureCall)
{
    testsupport::TestDatabase tdb;
    ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
    ASSERT_TRUE(tdb.Exec("CREATE TABLE User_File (User_No varchar(20))")) << tdb.Error().toStdString();
    // The function returns a table of one column, so the SELECT * FROM text of ProcedureCall
    // delivers its result as a row.
    ASSERT_TRUE(tdb.Exec("CREATE FUNCTION next_seed(a integer, b integer) RETURNS TABLE(seed integer) "
                         "AS $$ SELECT a + b $$ LANGUAGE sql"))
        << tdb.Error().toStdString();
    const TSqlDialect d = TSqlDialect::ForDatabase(tdb.Database());
    ASSERT_EQ(d.GetKind(), TSqlDialect::PostgreSql);
    EXPECT_TRUE(d.TableExists(tdb.Database(), "User_File"));
    // PostgreSQL folds an unquoted name to lower case, so the table is stored as user_file. The
    // lookup must find it under both spellings.
    EXPECT_TRUE(d.TableExists(tdb.Database(), "user_file"));
    EXPECT_FALSE(d.TableExists(tdb.Database(), "Exch_File"));
    // The name has to be compared as a whole. Pasted into the query text, this one would make the
    // condition true for other tables too.
    EXPECT_FALSE(d.TableExists(tdb.Database(), "User_File' OR '1'='1"));
    QString error;
    EXPECT_TRUE(d.ColumnExists(tdb.Database(), "User_File", "User_No", &error)) << error.toStdString();
    // Blanks round the table name are ignored, and so is the case of both names.
    EXPECT_TRUE(d.ColumnExists(tdb.Database(), " user_file ", "user_no"));
    EXPECT_FALSE(d.ColumnExists(tdb.Database(), "User_File", "Account", &error));
    // The result false alone does not tell an absent column from a failed query; the error text
    // does.
    EXPECT_TRUE(error.isEmpty()) << "absent is no error";
    EXPECT_FALSE(d.ColumnExists(tdb.Database(), "User_File", "x' OR '1'='1"));

    QSqlQuery q(tdb.Database());
    // The text has two placeholders, filled in order with 40 and 2, which the function adds up to
    // 42.
    ASSERT_TRUE(q.prepare(d.ProcedureCall("next_seed", 2)));
    q.addBindValue(40);
    q.addBindValue(2);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 42);
}

TEST(SqlDialect, SqliteCatalogue)
{
    // Declared outside the block, so that the folder outlives the connection to the database file
    // in it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // Qt expects no copy or query of a connection to be left when removeDatabase is called.
        // The inner block ends the life of db before that call.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "dialect_sqlite");
        db.setDatabaseName(dir.filePath("t.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("CREATE TABLE orsconfig (Exch_dest text)");
        const TSqlDialect d = TSqlDialect::ForDatabase(db);
        EXPECT_TRUE(d.TableExists(db, "ORSCONFIG"));
        EXPECT_FALSE(d.TableExists(db, "tradewarn"));
        EXPECT_TRUE(d.ColumnExists(db, "orsconfig", "exch_dest"));
        EXPECT_FALSE(d.ColumnExists(db, "orsconfig", "Account"));
        // A missing table gives the same plain false as a missing column.
        EXPECT_FALSE(d.ColumnExists(db, "nosuch", "Exch_dest"));
        db.close();
    }
    QSqlDatabase::removeDatabase("dialect_sqlite");
}

TEST(DatabaseLink, WithoutLinkGivesAnInvalidConnection)
{
    TDatabaseLink::SetInstance(nullptr);
    // An object comes back even when no link is installed, so a caller has to ask isValid before
    // using it.
    EXPECT_FALSE(TDatabaseLink::Database("tolvdata").isValid());
}

} // namespace

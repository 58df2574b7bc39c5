// The DB-Mode product master against the test PostgreSQL server: the broker's
// margin tables made by the shared fixture scripts in a schema of the test's
// own, read through the database module under the alias "tolvdata".
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/WorkModes/TdbProductMaster.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::TestDatabase;

class DbProductMasterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        QFile f(dir.filePath("tolv.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tdb.SettingsSection(QStringLiteral("BROKERDB")).toUtf8());
        f.close();
        dm = std::make_unique<TTolvDM>(f.fileName(), [](const QString &section, const QString &key) {
            return section == "TOLV_DATAMAP" && key == "TOLVDATA" ? QStringLiteral("BROKERDB") : QString();
        });
        TDatabaseLink::SetInstance(dm.get());
    }
    void TearDown() override
    {
        TDatabaseLink::SetInstance(nullptr);
        dm.reset();
    }
    void Script(const char *name) { ASSERT_TRUE(tdb.ExecScript(name)) << tdb.Error().toStdString(); }
    void Exec(const QString &sql) { ASSERT_TRUE(tdb.Exec(sql)) << tdb.Error().toStdString(); }
    // A row of "margin" (plain layout) or of "accountMargin".
    void Margin(const QString &symbol, int prodType, bool percent, double margin)
    {
        Exec(QString("insert into margin values ('%1', %2, %3, %4)")
                 .arg(symbol)
                 .arg(prodType)
                 .arg(percent ? "true" : "false")
                 .arg(margin));
    }
    void Row(const QString &table, const QString &account, const QString &symbol, int prodType, double margin)
    {
        Exec(QString("insert into %1 values ('%2', '%3', %4, true, %5)")
                 .arg(table, account, symbol)
                 .arg(prodType)
                 .arg(margin));
    }

    QTemporaryDir dir;
    TestDatabase tdb;
    std::unique_ptr<TTolvDM> dm;
};

TEST_F(DbProductMasterTest, PlainTablesAnswerBySymbolAndByAccount)
{
    Script("margin.sql");
    Margin("HSIZ6", 2, true, 15);
    Margin("MHIZ6", 2, false, 3000);
    Margin("MHIZ6", 3, true, 12.5); // several rows: the last one wins
    Row("accountMargin", "A1", "HSIZ6", 4, 20);

    TdbProductMaster master;
    EXPECT_EQ(master.DatabaseAlias, "tolvdata");
    struct Case {
        const char *symbol;
        const char *account; // empty: by symbol
        bool found;
        int prodType;
        bool percent;
        double margin;
        const char *recordAccount; // the record answered: the pair's or the symbol's
    };
    const Case cases[] = {
        {"HSIZ6", "", true, 2, true, 15, ""},
        {"MHIZ6", "", true, 3, true, 12.5, ""},
        {"XXX", "", false, 0, false, 0, ""},
        {"HSIZ6", "A1", true, 4, true, 20, "A1"},
        {"HSIZ6", "A2", true, 2, true, 15, ""},  // no row for the pair: the symbol's record
        {"MHIZ6", "A1", true, 3, true, 12.5, ""}, // ... loaded when needed
        {"YYY", "A1", false, 0, false, 0, ""},
    };
    for (const Case &c : cases) {
        const TProductRecord *r = *c.account ? master.GetProductbySymbolAcct(c.symbol, c.account)
                                             : master.GetProductBySymbol(c.symbol);
        ASSERT_NE(r, nullptr) << c.symbol << " " << c.account;
        EXPECT_TRUE(r->Loaded) << c.symbol << " " << c.account;
        EXPECT_EQ(r->Found, c.found) << c.symbol << " " << c.account;
        EXPECT_EQ(r->Symbol, c.symbol);
        EXPECT_EQ(r->Account, c.recordAccount) << c.symbol << " " << c.account;
        EXPECT_EQ(r->ProdType, c.prodType) << c.symbol << " " << c.account;
        EXPECT_EQ(r->IsPercent, c.percent) << c.symbol << " " << c.account;
        EXPECT_DOUBLE_EQ(r->Margin, c.margin) << c.symbol << " " << c.account;
    }
    EXPECT_EQ(master.TableMode, 0);
    EXPECT_EQ(master.SymbolQuery, "select * from margin where symbol = :symbol");
    EXPECT_EQ(master.AccountQuery, "select * from accountMargin where symbol =:symbol and account=:account");
    EXPECT_TRUE(master.AcctProducts.GetItem("A2_HSIZ6")->Loaded) << "the pair was asked once";
}

// Each symbol and each pair is read once, whatever the answer: rows added
// later are not seen.
TEST_F(DbProductMasterTest, ASecondLookupQueriesNothing)
{
    Script("margin.sql");
    Margin("HSIZ6", 2, true, 15);
    TdbProductMaster master;
    const TProductRecord *bySymbol = master.GetProductBySymbol("HSIZ6");
    const TProductRecord *pair = master.GetProductbySymbolAcct("HSIZ6", "A1");
    const TProductRecord *none = master.GetProductBySymbol("XXX");
    EXPECT_EQ(pair, bySymbol);
    Exec("update margin set margin = 99");
    Row("accountMargin", "A1", "HSIZ6", 4, 20);
    Margin("XXX", 1, true, 7);
    EXPECT_EQ(master.GetProductbySymbolAcct("HSIZ6", "A1"), bySymbol);
    EXPECT_EQ(master.GetProductBySymbol("HSIZ6"), bySymbol);
    EXPECT_DOUBLE_EQ(bySymbol->Margin, 15);
    EXPECT_EQ(master.GetProductBySymbol("XXX"), none);
    EXPECT_FALSE(none->Found);
}

// With an "Account" column in "Margin" every lookup reads "margin": by
// symbol the rows of every account ("***"), by pair the pair's row.
TEST_F(DbProductMasterTest, AMarginTableWithAccountsServesBothLookups)
{
    Script("margin_account.sql");
    Row("Margin", "***", "HSIZ6", 2, 15);
    Row("Margin", "A1", "HSIZ6", 3, 18);
    Row("Margin", "A9", "HSIZ6", 5, 30); // another account: not read by the symbol lookup
    Row("accountMargin", "A2", "HSIZ6", 4, 20);

    TdbProductMaster master;
    EXPECT_DOUBLE_EQ(master.GetProductBySymbol("HSIZ6")->Margin, 15);
    EXPECT_EQ(master.TableMode, 1);
    EXPECT_EQ(master.SymbolQuery, "select * from margin where symbol = :symbol and account = '***'");
    EXPECT_DOUBLE_EQ(master.GetProductbySymbolAcct("HSIZ6", "A1")->Margin, 18);
    EXPECT_EQ(master.AccountQuery, "select * from margin where symbol =:symbol and account=:account");
    EXPECT_EQ(master.GetProductbySymbolAcct("HSIZ6", "A1")->ProdType, 3);
    EXPECT_EQ(master.GetProductbySymbolAcct("HSIZ6", "A2"), master.GetProductBySymbol("HSIZ6"))
        << "accountMargin is not read";
}

// A detection that fails is logged once and leaves the plain statements;
// the statement that failed with it leaves its record unloaded, and the next
// lookup reads it.
TEST_F(DbProductMasterTest, ADetectionErrorKeepsThePlainQueries)
{
    Script("margin_account.sql");
    Row("Margin", "***", "HSIZ6", 2, 15);
    Row("Margin", "A1", "HSIZ6", 3, 18);
    Row("accountMargin", "A2", "HSIZ6", 4, 20);

    // Every statement on the module's connection fails while its transaction
    // is broken.
    QSqlDatabase conn = dm->GetDatabase("tolvdata");
    ASSERT_TRUE(conn.isOpen());
    ASSERT_TRUE(conn.transaction());
    QSqlQuery broken(conn);
    EXPECT_FALSE(broken.exec("select no_such_column from Margin"));

    testsupport::LogCapture log;
    TdbProductMaster master;
    const TProductRecord *r = master.GetProductBySymbol("HSIZ6");
    EXPECT_EQ(log.Count("Error found in table detection: "), 1) << log.Lines().join('\n').toStdString();
    EXPECT_TRUE(log.Contains("Error while loading margin due to ["));
    EXPECT_FALSE(r->Loaded);
    EXPECT_FALSE(r->Found);
    EXPECT_EQ(master.TableMode, 0);
    ASSERT_TRUE(conn.rollback());

    EXPECT_EQ(master.GetProductBySymbol("HSIZ6"), r);
    EXPECT_TRUE(r->Loaded);
    EXPECT_DOUBLE_EQ(r->Margin, 18) << "the plain statement reads every account's row, the last wins";
    EXPECT_DOUBLE_EQ(master.GetProductbySymbolAcct("HSIZ6", "A2")->Margin, 20) << "accountMargin is read";
    EXPECT_EQ(master.SymbolQuery, "select * from margin where symbol = :symbol");
    EXPECT_EQ(log.Count("Error found in table detection: "), 1) << "never detected again";
}

// A failed read (a missing table, a value that is no number) is logged at
// error level, throws nothing and leaves the record unloaded; once the table
// is right, the next lookup reads it.
TEST_F(DbProductMasterTest, AFailedReadLeavesTheRecordForTheNextLookup)
{
    struct Case {
        const char *name;
        const char *before; // statements that make the fault
        const char *after;  // statements that mend it
    };
    const Case cases[] = {
        {"missing table", "", "create table margin (symbol varchar(20), prodtype integer, isPercent boolean, "
                              "margin numeric(14,4)); insert into margin values ('HSIZ6', 2, true, 15)"},
        {"not a number",
         "create table margin (symbol varchar(20), prodtype integer, isPercent boolean, margin varchar(20)); "
         "insert into margin values ('HSIZ6', 2, true, 'abc')",
         "update margin set margin = '15'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec("drop table if exists margin");
        for (const QString &s : QString(c.before).split(';', Qt::SkipEmptyParts))
            Exec(s);
        testsupport::LogCapture log;
        TdbProductMaster master;
        const TProductRecord *r = master.GetProductBySymbol("HSIZ6");
        EXPECT_TRUE(log.Contains("Error while loading margin due to [")) << log.Lines().join('\n').toStdString();
        EXPECT_FALSE(r->Loaded);
        EXPECT_FALSE(r->Found);
        EXPECT_DOUBLE_EQ(r->Margin, 0);
        for (const QString &s : QString(c.after).split(';', Qt::SkipEmptyParts))
            Exec(s);
        EXPECT_EQ(master.GetProductBySymbol("HSIZ6"), r);
        EXPECT_TRUE(r->Loaded);
        EXPECT_TRUE(r->Found);
        EXPECT_DOUBLE_EQ(r->Margin, 15);
    }
}

// Values are bound: a symbol or an account cannot change the statement.
TEST_F(DbProductMasterTest, LookupTextsStayValues)
{
    Script("margin.sql");
    Margin("HSIZ6", 2, true, 15);
    Row("accountMargin", "O''Neil", "HSIZ6", 4, 20);
    testsupport::LogCapture log;
    TdbProductMaster master;
    EXPECT_FALSE(master.GetProductBySymbol("x' or '1'='1")->Found);
    EXPECT_DOUBLE_EQ(master.GetProductbySymbolAcct("HSIZ6", "O'Neil")->Margin, 20);
    EXPECT_FALSE(log.Contains("Error while loading"));
}

TEST(DbProductMasterWithoutDatabase, LogsOnceAndAnswersEmptyRecords)
{
    TDatabaseLink::SetInstance(nullptr);
    testsupport::LogCapture log;
    TdbProductMaster master;
    const TProductRecord *a = master.GetProductBySymbol("HSIZ6");
    const TProductRecord *b = master.GetProductbySymbolAcct("MHIZ6", "A1");
    master.GetProductBySymbol("HSIZ6");
    EXPECT_EQ(log.Count("no connection to tolvdata"), 1) << log.Lines().join('\n').toStdString();
    for (const TProductRecord *r : {a, b}) {
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->Found);
        EXPECT_FALSE(r->Loaded);
        EXPECT_DOUBLE_EQ(r->Margin, 0);
    }
    EXPECT_EQ(b->Symbol, "MHIZ6");
    EXPECT_EQ(master.TableMode, -1) << "detected once a connection is there";
}

} // namespace

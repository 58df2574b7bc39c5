// The product master and the margin ratios read from the broker database
// (the test server, tables made by each test): which ratio a symbol and an
// account resolve to, how loads replace, and that no list item can change
// the query.
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Accounts/TMarginRatioMaster.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The base master never answers null here: a miss creates a record with the key filled in, the
// flags false and the margins 0, and keeps it. A caller therefore has to look at Found, Loaded or
// Valid, not at the pointer, to know whether there is real data.
TEST(ProductMaster, BaseTablesMakeEmptyRecordsOnLookup)
{
    TProductMaster master;
    TProductRecord *p = master.GetProductBySymbol("HSIZ6");
    EXPECT_EQ(p->Symbol, "HSIZ6");
    EXPECT_FALSE(p->Valid);
    EXPECT_FALSE(p->Loaded);
    EXPECT_FALSE(p->Found);
    EXPECT_EQ(p->PendingMargin, 0);
    EXPECT_EQ(p->ShortMargin, 0);
    EXPECT_FALSE(master.OnProductUpdate.Assigned());
    // The second lookup must return the record made by the first one, not another empty one.
    EXPECT_EQ(master.GetProductBySymbol("HSIZ6"), p);
    TProductRecord *a = master.GetProductbySymbolAcct("HSIZ6", "A1");
    EXPECT_EQ(a->Account, "A1");
    EXPECT_EQ(a->Symbol, "HSIZ6");
    // Account records are kept under account, underscore, symbol, so "HSIZ6" for "A1" is found as
    // "A1_HSIZ6".
    EXPECT_EQ(master.AcctProducts.GetItem("A1_HSIZ6"), a);
    EXPECT_EQ(master.AccountGroupOf("A1"), nullptr);
}

// SetInstance takes ownership of what it is given, which is why the raw pointer is taken before
// the move. The instance is shared by the whole process, so the test clears it at the start, to
// see one being made, and at the end, to leave none behind for later tests.
TEST(ProductMaster, InstanceIsMadeOnFirstUseUnlessInstalled)
{
    TProductMaster::SetInstance(nullptr);
    TProductMaster *made = TProductMaster::GetInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(TProductMaster::GetInstance(), made);
    auto ratios = std::make_unique<TMarginRatioMaster>();
    TMarginRatioMaster *raw = ratios.get();
    TProductMaster::SetInstance(std::move(ratios));
    EXPECT_EQ(TProductMaster::GetInstance(), raw);
    TProductMaster::SetInstance(nullptr);
}

// A blank item counts as no item, whether it stands between commas or after the last one. Quotes
// are kept as they are, since the items are not escaped at this stage.
TEST(MarginRatioMaster, ListItemsAreTrimmedAndBlankOnesDropped)
{
    EXPECT_EQ(TMarginRatioMaster::ListItems("A1, ,A2"), (QStringList{"A1", "A2"}));
    EXPECT_EQ(TMarginRatioMaster::ListItems(" A1 ,A2,"), (QStringList{"A1", "A2"}));
    EXPECT_EQ(TMarginRatioMaster::ListItems("O'Neil,B"), (QStringList{"O'Neil", "B"}));
}

// Answers every alias with the one test connection and notes the alias, so a test can check which
// database was asked for.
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

// Installs a link to the test database for the length of one test. TDatabaseLink is given a plain
// pointer while the fixture owns the link, so TearDown has to uninstall it before the members are
// destroyed.
class MarginRatios : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Ok()) << db.Error().toStdString();
        link = std::make_unique<FixedLink>(db.Database());
        TDatabaseLink::SetInstance(link.get());
    }
    void TearDown() override { TDatabaseLink::SetInstance(nullptr); }
    // A failed ASSERT in a helper leaves just the helper: the test is marked as failed but runs on
    // with its next line.
    void Exec(const QString &sql) { ASSERT_TRUE(db.Exec(sql)) << db.Error().toStdString(); }

    // The ratio table under its name, with or without the group type.
    void CreateTables(const QString &ratioTable, bool groupTypes = true)
    {
        Exec("CREATE TABLE AccountGroup (Account varchar(20), GroupID varchar(20), GroupType varchar(10))");
        // The column order matters, because the inserts name no columns. Ratio() supplies six
        // values starting with the group type, so it fits the table with group types; without them
        // a test has to write its own insert.
        Exec("CREATE TABLE " + ratioTable + " (" + (groupTypes ? "GroupType varchar(10), " : "") +
             "Account varchar(20), Symbol varchar(20), ProdType varchar(10), isPercent boolean, Margin numeric(12,4))");
    }
    void Ratio(const QString &table, const QString &groupType, const QString &account, const QString &symbol,
               const QString &prodType, double margin)
    {
        // A null group type is written as SQL NULL, while an empty one would become ''. The texts
        // are pasted in unescaped, so a caller must double any quote itself. The first arg call
        // fills %1 to %5 and leaves %6 for the number.
        Exec(QString("INSERT INTO %1 VALUES (%2, '%3', '%4', '%5', true, %6)")
                 .arg(table, groupType.isNull() ? QString("NULL") : "'" + groupType + "'", account, symbol, prodType)
                 .arg(margin));
    }
    void Group(const QString &account, const QString &group, const QString &type = "MGRP")
    {
        Exec(QString("INSERT INTO AccountGroup VALUES ('%1', '%2', '%3')").arg(account, group, type));
    }
    // Keeps "no entry" apart from a margin of 0: a null record gives nullopt, a found one its
    // margin.
    static std::optional<double> Margin(TMarginRatioMaster &m, const char *symbol, const char *account)
    {
        const TProductRecord *r = m.GetProductbySymbolAcct(symbol, account);
        return r ? std::optional<double>(r->Margin) : std::nullopt;
    }

    // Declared before the link so that it is destroyed after it, as the link holds a copy of the
    // connection.
    testsupport::TestDatabase db;
    std::unique_ptr<FixedLink> link;
};

// The lookup tries the account with the symbol, its group with the symbol, its group with "***",
// and then "***" with the symbol. The first hit wins, so A2 gets 3 for MHI from its group's
// default although a row for all accounts has 5. The margins all differ, which lets the number
// tell which row was taken.
TEST_F(MarginRatios, LookupFallsBackFromAccountToGroupToAllAccounts)
{
    CreateTables("Margin");
    Ratio("Margin", "ACCT", "A1", "HSI", "1", 1);
    Ratio("Margin", "MGRP", "G1", "HSI", "1", 2);
    Ratio("Margin", "MGRP", "G1", "***", "1", 3);
    Ratio("Margin", QString(), "***", "HSI", "1", 4);
    Ratio("Margin", "ACCT", "***", "MHI", "1", 5);
    Group("A1", "G1");
    Group("A2", "G1");
    Group("A4", "G2", "OTHER");

    // Unlike the base class, this master makes no empty record on a miss, so callers must expect
    // null.
    TMarginRatioMaster m;
    EXPECT_EQ(m.GetProductbySymbolAcct("HSI", "A1"), nullptr) << "nothing loaded yet";
    m.LoadAllData();
    // 1 says that the Margin table has an Account column and was read itself; with the older
    // layout tested below the mode is 0.
    EXPECT_EQ(m.TableMode, 1);
    EXPECT_EQ(link->Aliases.value(0), "tolvdata");

    struct Case {
        const char *symbol;
        const char *account;
        std::optional<double> margin;
    };
    const Case cases[] = {
        {"HSI", "A1", 1},            // the account's own
        {"HSI", "A2", 2},            // its group's for the symbol
        {"MHI", "A2", 3},            // its group's default before all accounts
        {"XYZ", "A1", 3},            // the group's default
        {"HSI", "A3", 4},            // no group: all accounts (a null group type reads as ACCT)
        {"MHI", "A3", 5},            //
        {"XYZ", "A3", std::nullopt}, // no entry for all accounts and all symbols
        {"HSI", "A4", 4},            // only margin groups are loaded
    };
    for (const Case &c : cases)
        EXPECT_EQ(Margin(m, c.symbol, c.account), c.margin) << c.symbol << " " << c.account;

    // This is the row that was inserted with a null group type. It also shows the conversion of
    // the product type, from the text "1" in the table to the number 1.
    const TProductRecord *r = m.GetProductbySymbolAcct("HSI", "A3");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GroupType, "ACCT");
    EXPECT_TRUE(r->Loaded);
    EXPECT_TRUE(r->Valid);
    EXPECT_TRUE(r->IsPercent);
    EXPECT_EQ(r->ProdType, 1);
}

// A load for an account also brings in the rows of its group and those for all accounts, since the
// lookup needs them to fall back on. The symbol list narrows the account's own rows but still lets
// the group's "***" row through.
TEST_F(MarginRatios, LoadByAccountsAndSymbolsTakesTheirRowsAndReplaces)
{
    CreateTables("Margin");
    Ratio("Margin", "ACCT", "A1", "HSI", "1", 1);
    Ratio("Margin", "ACCT", "A1", "MHI", "1", 6);
    Ratio("Margin", "ACCT", "B9", "HSI", "1", 7);
    Ratio("Margin", "MGRP", "G1", "***", "1", 3);
    Ratio("Margin", "ACCT", "***", "HSI", "1", 4);
    Group("A1", "G1");
    Group("B9", "G9");

    TMarginRatioMaster m;
    m.LoadDataBy("A1", "HSI");
    EXPECT_EQ(m.AccountGroupOf("A1")->GroupID, "G1");
    EXPECT_EQ(m.AccountGroupOf("B9"), nullptr);
    // Of the five ratio rows, A1 MHI is left out by the symbol and B9 HSI by the account.
    EXPECT_EQ(m.MarginRatios.Count(), 3) << "A1 HSI, G1 ***, *** HSI";
    EXPECT_EQ(Margin(m, "HSI", "A1"), 1);
    EXPECT_EQ(Margin(m, "MHI", "A1"), 3) << "MHI was not asked for";

    Exec("UPDATE Margin SET Margin = 9 WHERE Account = 'A1' AND Symbol = 'HSI'");
    // After the reload this pointer is compared with null and not read through, because the load
    // replaces the records.
    const TProductRecord *before = m.GetProductbySymbolAcct("HSI", "A1");
    // Without a symbol list the account's rows for both symbols come in, which makes four records:
    // A1 HSI, A1 MHI, G1 *** and *** HSI. The margin changed in the database shows up only through
    // this load.
    m.LoadDataBy("A1");
    EXPECT_EQ(Margin(m, "HSI", "A1"), 9) << "a second load replaces";
    EXPECT_EQ(Margin(m, "MHI", "A1"), 6);
    EXPECT_NE(before, nullptr);
    EXPECT_EQ(m.MarginRatios.Count(), 4);
}

// The table is chosen by its columns, not by its presence: Margin exists here but has no Account
// column, so AccountMargin is read and TableMode stays 0.
TEST_F(MarginRatios, WithoutAnAccountColumnInMarginTheAccountTableIsRead)
{
    Exec("CREATE TABLE Margin (Symbol varchar(20), Margin numeric)");
    CreateTables("AccountMargin", false);
    // Five values, as this table was made without the group type. The false must arrive as
    // IsPercent, which the other tests only see as true.
    Exec("INSERT INTO AccountMargin VALUES ('A1', 'HSI', '2', false, 12.5)");
    TMarginRatioMaster m;
    m.LoadDataBy("A1");
    EXPECT_EQ(m.TableMode, 0);
    EXPECT_EQ(Margin(m, "HSI", "A1"), 12.5);
    const TProductRecord *r = m.GetProductbySymbolAcct("HSI", "A1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GroupType, "ACCT") << "a table without group types holds account ratios";
    EXPECT_FALSE(r->IsPercent);
}

// The product type "x1" is no number, so that row is dropped as a whole and the load goes on to
// MHI. HSI then has no entry at all, rather than one with a product type of 0. The log names
// AccountMargin even though the rows come from Margin.
TEST_F(MarginRatios, ABadRowIsLoggedAndSkipped)
{
    CreateTables("Margin");
    Ratio("Margin", "ACCT", "A1", "HSI", "x1", 1);
    Ratio("Margin", "ACCT", "A1", "MHI", "2", 2);
    testsupport::LogCapture log;
    TMarginRatioMaster m;
    m.LoadAllData();
    EXPECT_EQ(log.Count("Error while loading AccountMargin due to ["), 1);
    EXPECT_EQ(Margin(m, "HSI", "A1"), std::nullopt);
    EXPECT_EQ(Margin(m, "MHI", "A1"), 2);
}

// A margin that is no finite number is a bad row too (it would make every
// margin sum of the account one).
TEST_F(MarginRatios, AMarginThatIsNoFiniteNumberIsABadRow)
{
    CreateTables("Margin");
    // numeric(12,4) can't hold an infinity, so the column is changed to a float type before the
    // rows go in.
    Exec("ALTER TABLE Margin ALTER COLUMN Margin TYPE float8");
    Exec("INSERT INTO Margin VALUES ('ACCT', 'A1', 'HSI', '1', true, 'NaN'), ('ACCT', 'A1', 'MHI', '1', true, "
         "'Infinity'), ('ACCT', 'A1', 'HHI', '1', true, 3)");
    testsupport::LogCapture log;
    TMarginRatioMaster m;
    m.LoadAllData();
    // One line for each of the two bad rows; the finite one after them is still loaded.
    EXPECT_EQ(log.Count("Error while loading AccountMargin due to ["), 2);
    EXPECT_EQ(Margin(m, "HSI", "A1"), std::nullopt);
    EXPECT_EQ(Margin(m, "MHI", "A1"), std::nullopt);
    EXPECT_EQ(Margin(m, "HHI", "A1"), 3);
}

// The comma splits the argument into "O'Neil" and "x') OR ('1'='1". Pasted into the query text,
// the second item would close the list and make the condition true for every row, and B1 would
// come back with 9. As a bound value it is just an account name that no row has.
TEST_F(MarginRatios, ListItemsAreBoundValuesAndNeverChangeTheQuery)
{
    CreateTables("Margin");
    // The quote is doubled because the helper pastes the text into its insert; the stored account
    // is O'Neil.
    Ratio("Margin", "ACCT", "O''Neil", "HSI", "1", 8);
    Ratio("Margin", "ACCT", "B1", "HSI", "1", 9);
    testsupport::LogCapture log;
    TMarginRatioMaster m;
    m.LoadDataBy("O'Neil, x') OR ('1'='1", "HSI");
    EXPECT_EQ(Margin(m, "HSI", "O'Neil"), 8);
    EXPECT_EQ(Margin(m, "HSI", "B1"), std::nullopt) << "the text stayed a value";
    // No error was logged either, so the single quote in the first item didn't break the
    // statement.
    EXPECT_FALSE(log.Contains("Error while loading margin ratios"));
}

// Without a database link the load logs the failed table detection and returns. The master remains
// usable and answers null, as it does before a first load.
TEST(MarginRatiosWithoutDatabase, LoadsNothingAndAnswersNil)
{
    // The link is shared by the process, so the test clears it itself instead of relying on what
    // ran before.
    TDatabaseLink::SetInstance(nullptr);
    testsupport::LogCapture log;
    TMarginRatioMaster m;
    m.LoadDataBy("A1", "HSI");
    EXPECT_EQ(m.TableMode, 0);
    EXPECT_TRUE(log.Contains("Error found in table detection: "));
    EXPECT_EQ(m.GetProductbySymbolAcct("HSI", "A1"), nullptr);
}

} // namespace

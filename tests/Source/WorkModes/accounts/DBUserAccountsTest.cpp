// The DB-Mode account model's accounts from the broker database: the
// customer table of the order fixture in a schema of the test's own, read
// through the database module under the alias "tolvdata". The login alice
// may access bob and carol, not dave.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TDBUserAccounts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::TestDatabase;

// Runs TDBUserAccounts against a real customer table and checks which accounts end up in an
// account model. SetUp fills the table, installs a TTolvDM as the database link and logs in alice
// with access to bob and carol. The first two tests go through the model's enumeration, which
// reaches the loader by the UserAccountsSource hook; the other two call Load directly on a fresh
// model. The hook and the model's callbacks record what was asked and entered, so the tests can
// tell a new query from a repeat. TearDown withdraws the global instances before the objects
// behind them go.
class DBUserAccountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        ASSERT_TRUE(tdb.ExecScript("orderdb.sql")) << tdb.Error().toStdString();
        // The rows carry the edge cases: B2 goes in before B1, so code order cannot come from
        // insertion order, B1 is padded with two blanks, and bob also has a blank code. The
        // doubled quote is SQL's way to store O'Neil.
        ASSERT_TRUE(tdb.Exec("insert into Customer_file values ('B2', 'bob'), ('B1  ', 'bob'), ('C1', 'carol'), "
                             "('D1', 'dave'), ('Q1', 'O''Neil'), ('  ', 'bob')"))
            << tdb.Error().toStdString();
        QFile f(dir.filePath("tolv.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tdb.SettingsSection(QStringLiteral("BROKERDB")).toUtf8());
        f.close();
        // This lookup leads from the alias to the settings section: TOLVDATA gives BROKERDB, the
        // section just written to the ini file, and another key gives an empty string.
        dm = std::make_unique<TTolvDM>(f.fileName(), [](const QString &section, const QString &key) {
            return section == "TOLV_DATAMAP" && key == "TOLVDATA" ? QStringLiteral("BROKERDB") : QString();
        });
        // The link gets a raw pointer and dm stays the owner, so TearDown clears the instance
        // before it resets dm.
        TDatabaseLink::SetInstance(dm.get());
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
        TUserProfile::setInstance(TiUserProfile::Create("alice", QString()));
        TUserProfile::GetInstance()->AddAccessableUser("bob");
        TUserProfile::GetInstance()->AddAccessableUser("carol");
        // Each query adds one entry with its users joined by commas, so the size of asked counts
        // the queries and its text shows who was in them.
        model.UserAccountsSource = [this](const QStringList &users) {
            asked << users.join(u',');
            TDBUserAccounts(QStringLiteral("tolvdata")).Load(model, users);
        };
        // The last argument is the key under which TearDown removes the callback again.
        model.RegisterChannelizedCallback(
            "CID_ADDACCT", [this](void *a, void *) { added << static_cast<TAccount *>(a)->AcctId; }, this);
        model.RegisterChannelizedCallback(
            "CID_CUSTOMQUERYEND", [this](void *, void *) { ++ends; }, this);
    }
    void TearDown() override
    {
        model.RemoveChannelizedCallback("CID_ADDACCT", this);
        model.RemoveChannelizedCallback("CID_CUSTOMQUERYEND", this);
        TUserProfile::setInstance(nullptr);
        TUserProfileList::SetInstance(nullptr);
        TDatabaseLink::SetInstance(nullptr);
        dm.reset();
    }

    QTemporaryDir dir;
    TestDatabase tdb;
    std::unique_ptr<TTolvDM> dm;
    TAEAccountModel model;
    QStringList asked, added;
    int ends = 0;
};

} // namespace

// A user's accounts, asked once, come from the customer table in code order;
// each is a normal account of its user and one of the login's own.
TEST_F(DBUserAccountsTest, AUsersAccountsComeFromTheCustomerTable)
{
    QStringList seen;
    // The account flagged as last gets a "!", so "B2!" checks the order and the end flag together.
    model.EnumAccountByUser("bob", true, 0, false, [&](TAccount *a, bool last) { seen << a->AcctId + (last ? "!" : ""); });
    EXPECT_EQ(asked, QStringList{"bob"});
    EXPECT_EQ(seen, (QStringList{"B1", "B2!"}));
    EXPECT_EQ(added, (QStringList{"B1", "B2"}));
    EXPECT_EQ(ends, 1);
    ASSERT_NE(model.GetAccountInfo("B1"), nullptr);
    EXPECT_EQ(model.GetAccountInfo("B1")->UserId, "bob") << "the padded code is trimmed";
    EXPECT_TRUE(model.GetAccountInfo("B1")->IsOwnAccount());
    EXPECT_NE(model.ClientAccounts.GetItem("B2"), nullptr);
    // C1 is in the table too, but belongs to carol, and the query was for bob alone.
    EXPECT_EQ(model.GetAccountInfo("C1"), nullptr);
    // Asked once: a second enumeration reads nothing more.
    model.EnumAccountByUser("bob", false, 0, false, {});
    EXPECT_EQ(asked.size(), 1);
    // A user the login may not access is not asked.
    model.EnumAccountByUser("dave", false, 0, false, {});
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(model.GetAccountInfo("D1"), nullptr);
}

// The login's users in one query, its own included; an account the model
// already holds keeps its user.
TEST_F(DBUserAccountsTest, EveryAccessibleUserInOneQuery)
{
    // C1 is entered by hand with type 3 before the query, while the table also has a C1 row for
    // carol. The type shows later whether that row replaced the account.
    auto known = std::make_unique<TAccount>();
    known->AcctId = "C1";
    known->UserId = "carol";
    known->AcctType = 3;
    model.AddNewAccount(std::move(known));
    // Drops what adding C1 by hand may have reported, so that added holds just what the query
    // enters.
    added.clear();
    QStringList seen;
    model.EnumAccountByUserNMember(false, 0, 0, [&](TAccount *a, bool) { seen << a->AcctId; });
    EXPECT_EQ(asked, QStringList{"alice,bob,carol"});
    EXPECT_EQ(added, (QStringList{"B1", "B2"}));
    EXPECT_EQ(model.GetAccountInfo("C1")->AcctType, 3);
    EXPECT_TRUE(seen.contains("B1") && seen.contains("B2")) << seen.join(u' ').toStdString();
    model.EnumAccountByUserNMember(false, 0, 0, {});
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(DBUserAccountsTest, WhatTheSourceIsGiven)
{
    const TDBUserAccounts source(QStringLiteral("tolvdata"));
    struct Case {
        const char *what;
        QStringList users;
        // The result of Load counts rows read, not accounts entered: bob has three rows, B1, B2
        // and the blank code, but gets two accounts.
        int rows;
        QStringList accounts;
    };
    const Case cases[] = {
        {"nobody", {}, 0, {}},
        {"blank users", {"", " "}, 0, {}},
        {"a quote in a user is a value, not SQL", {"O'Neil"}, 1, {"Q1"}},
        {"a user twice and one without accounts", {"carol", "carol", "zed"}, 1, {"C1"}},
        {"a blank account code is read and skipped", {"bob"}, 3, {"B1", "B2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new model per case keeps the accounts of one case out of the next. Load does not look
        // at the login's access either: O'Neil is not among alice's users, yet Q1 is entered.
        TAEAccountModel fresh;
        EXPECT_EQ(source.Load(fresh, c.users), c.rows);
        QStringList accounts;
        for (int i = 0; i < fresh.Accounts.Count(); ++i)
            accounts << fresh.Accounts.GetByIndex(i)->AcctId;
        EXPECT_EQ(accounts, c.accounts);
    }
}

TEST_F(DBUserAccountsTest, WithoutTheDatabaseNothingIsEnteredAndTheLogSaysWhy)
{
    testsupport::LogCapture log;
    TAEAccountModel fresh;
    // A failure gives -1, which a caller can tell from the 0 of a query that had no users to ask
    // for.
    EXPECT_EQ(TDBUserAccounts(QStringLiteral("nosuchalias")).Load(fresh, {"bob"}), -1);
    EXPECT_EQ(fresh.Accounts.Count(), 0);
    EXPECT_TRUE(log.Contains("Account model: cannot read the users' accounts: ")) << log.Lines().join('\n').toStdString();
    ASSERT_TRUE(tdb.Exec("drop table Customer_file"));
    // Without this the message of the first failure would satisfy the check for the second, where
    // the alias is good but the table is gone.
    log.Clear();
    EXPECT_EQ(TDBUserAccounts(QStringLiteral("tolvdata")).Load(fresh, {"bob"}), -1);
    EXPECT_TRUE(log.Contains("Account model: cannot read the users' accounts: ")) << log.Lines().join('\n').toStdString();
}

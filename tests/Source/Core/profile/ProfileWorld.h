#pragma once
// A world for the account and profile tests: the configuration folders of
// the configuration tests (a main file in the current folder, so that no
// lookup goes to the network), a database link that hands out the test
// server's connection, and every process-wide hook put back afterwards.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "tests/Source/Core/config/ConfigFolders.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>

namespace profiletest {

// Answers every alias with one connection and remembers the aliases asked.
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

class ProfileWorld : public configtest::ConfigFolders
{
protected:
    void SetUp() override
    {
        ConfigFolders::SetUp();
        configtest::Write(MainFile(), "[CLIENT APP]\n");
        Reset();
    }
    void TearDown() override
    {
        Reset();
        link.reset();
        ConfigFolders::TearDown();
    }

    // Installs a link to a fresh schema of the test server.
    void UseTestDatabase()
    {
        db = std::make_unique<testsupport::TestDatabase>();
        ASSERT_TRUE(db->Ok()) << db->Error().toStdString();
        link = std::make_unique<FixedLink>(db->Database());
        TDatabaseLink::SetInstance(link.get());
    }
    void Exec(const QString &sql) { ASSERT_TRUE(db->Exec(sql)) << db->Error().toStdString(); }

    // The broker tables the profile reads, empty.
    void CreateBrokerTables()
    {
        ASSERT_TRUE(db->ExecScript("userprofile.sql")) << db->Error().toStdString();
        Exec("CREATE TABLE RiskMan_file (Attribute varchar(40), Value varchar(200), TargetSystem varchar(10))");
    }

    static void Reset()
    {
        TUserProfileList::SetInstance(nullptr);
        TUserProfile::setInstance(nullptr);
        TDatabaseLink::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
        TiUserProfile::SetSessionEntitlementSource({});
    }

    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<FixedLink> link;
};

} // namespace profiletest

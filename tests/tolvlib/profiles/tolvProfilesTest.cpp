// The risk-profile cache against a real SQLite database made by the test.
#include "tests/support/LogCapture.h"
#include "tolvlib/tolvProfiles.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

const QString kConn = QStringLiteral("riskTest");

class ProfilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConn);
            db.setDatabaseName(dir.filePath(QStringLiteral("risk.db")));
            ASSERT_TRUE(db.open());
        }
        exec("create table Riskman_File (TargetSystem varchar(10), receiverType varchar(10), "
             "receiverID varchar(30), attribute varchar(30), value varchar(30))");
        row("ORD", "10", "ACC1", "MaxQty", "500");
        row("ORD", "10", "ACC1", "Enabled", QVariant());
        row("ORD", "10", "ACC2", "MaxQty", "9");
        row("BAK", "10", "ACC1", "Other", "1");
        row("ORD", "0", "0005", "TickLimit", "3");
        row("ORD", "13", "ACC1", "UserOnly", "u"); // same id, other type
        row("ORD", "13", "alice", "Limit", "7");
        row("ORD", "20", "HKEX", "Open", "Y");
        row("ORD", "ALL", "ALL", "Global", "G");
        row("ORD", "OM2", "OM2", "Global", "second");
        profileRefresh();
        setAllCode(QStringLiteral("ALL"));
        ratios.clear();
        margins.clear();
        initializeProfile(
            kConn, [this](double r) { ratios << r; },
            [this](const QString &id, const QString &v) { margins << id + u'=' + v; });
        log.Clear();
    }
    void TearDown() override
    {
        profileRefresh();
        QSqlDatabase::database(kConn).close();
        QSqlDatabase::removeDatabase(kConn);
    }
    void exec(const char *sql)
    {
        QSqlQuery q(QSqlDatabase::database(kConn));
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql)));
    }
    void row(const char *target, const char *type, const char *id, const char *attr, const QVariant &value)
    {
        QSqlQuery q(QSqlDatabase::database(kConn));
        q.prepare(QStringLiteral("insert into Riskman_File values (?,?,?,?,?)"));
        q.addBindValue(QString::fromUtf8(target));
        q.addBindValue(QString::fromUtf8(type));
        q.addBindValue(QString::fromUtf8(id));
        q.addBindValue(QString::fromUtf8(attr));
        q.addBindValue(value);
        ASSERT_TRUE(q.exec());
    }

    QTemporaryDir dir;
    QList<double> ratios;
    QStringList margins;
    testsupport::LogCapture log;
};

QString ValueOf(tolvProfileRec &p, const char *attr)
{
    QString v;
    return p.getValue(QString::fromUtf8(attr), v) == 2 ? v : QStringLiteral("<none>");
}

} // namespace

// Declared first so that it also holds when the whole program runs in one process.
TEST(ProfilesBeforeInit, AskingBeforeInitializeRaises)
{
    if (tolvProfiles::GetInstance().isInitialized())
        GTEST_SKIP() << "cache already initialised in this process";
    try {
        getClientProfile(QStringLiteral("ACC1"));
        FAIL() << "no exception";
    } catch (const tolvProfileError &e) {
        EXPECT_STREQ(e.what(), "initializeProfile must be called before using tolvProfile.");
    }
}

TEST_F(ProfilesTest, EachKindLoadsItsOwnRowsOfTheOrderSystem)
{
    tolvProfileRec &client = getClientProfile(QStringLiteral("ACC1"));
    EXPECT_EQ(client.Key(), QStringLiteral("ACC1"));
    EXPECT_EQ(client.Lines(), (QStringList{QStringLiteral("Enabled="), QStringLiteral("MaxQty=500")}));
    EXPECT_EQ(ValueOf(client, "Other"), QStringLiteral("<none>"));
    EXPECT_EQ(ValueOf(client, "UserOnly"), QStringLiteral("<none>"));
    EXPECT_EQ(ValueOf(getSecurityProfile(QStringLiteral("0005")), "TickLimit"), QStringLiteral("3"));
    EXPECT_EQ(ValueOf(getUserProfile(QStringLiteral("alice")), "Limit"), QStringLiteral("7"));
    EXPECT_EQ(ValueOf(getUserProfile(QStringLiteral("ACC1")), "UserOnly"), QStringLiteral("u"));
    EXPECT_EQ(ValueOf(getExchProfile(QStringLiteral("HKEX")), "Open"), QStringLiteral("Y"));
    EXPECT_EQ(ValueOf(getOMProfile(), "Global"), QStringLiteral("G"));
    EXPECT_TRUE(getClientProfile(QStringLiteral("NOBODY")).Lines().isEmpty());
}

TEST_F(ProfilesTest, GetValueOfNullAndMissingAttributes)
{
    tolvProfileRec &client = getClientProfile(QStringLiteral("ACC1"));
    QString v = QStringLiteral("junk");
    EXPECT_EQ(client.getValue(QStringLiteral("Enabled"), v), 2);
    EXPECT_TRUE(v.isEmpty());
    v = QStringLiteral("junk");
    EXPECT_EQ(client.getValue(QStringLiteral("Missing"), v), -1);
    EXPECT_TRUE(v.isEmpty());
    client.removeKey(QStringLiteral("MaxQty"));
    EXPECT_EQ(client.Lines(), QStringList{QStringLiteral("Enabled=")});
}

TEST_F(ProfilesTest, ProfilesAreCachedUntilRefresh)
{
    tolvProfileRec *first = &getClientProfile(QStringLiteral("ACC2"));
    exec("update Riskman_File set value='10' where receiverID='ACC2'");
    EXPECT_EQ(&getClientProfile(QStringLiteral("ACC2")), first);
    EXPECT_EQ(ValueOf(getClientProfile(QStringLiteral("ACC2")), "MaxQty"), QStringLiteral("9"));
    profileRefresh();
    EXPECT_EQ(ValueOf(getClientProfile(QStringLiteral("ACC2")), "MaxQty"), QStringLiteral("10"));
}

TEST_F(ProfilesTest, KeysAreBoundNeverPartOfTheStatement)
{
    for (const char *key : {"x' or '1'='1", "ACC1' --", "'; drop table Riskman_File; --"}) {
        EXPECT_TRUE(getClientProfile(QString::fromUtf8(key)).Lines().isEmpty()) << key;
        EXPECT_TRUE(getSecurityProfile(QString::fromUtf8(key)).Lines().isEmpty()) << key;
    }
    profileRefresh();
    EXPECT_EQ(ValueOf(getClientProfile(QStringLiteral("ACC1")), "MaxQty"), QStringLiteral("500"));
}

TEST_F(ProfilesTest, AllCodeSelectsTheOmProfile)
{
    EXPECT_EQ(ValueOf(getOMProfile(), "Global"), QStringLiteral("G"));
    setAllCode(QStringLiteral("OM2"));
    EXPECT_EQ(ValueOf(getOMProfile(), "Global"), QStringLiteral("second"));
}

TEST_F(ProfilesTest, DatabaseErrorsReachTheCallerAndCacheNothing)
{
    exec("alter table Riskman_File rename to Other_File");
    EXPECT_THROW(getClientProfile(QStringLiteral("ACC1")), tolvProfileError);
    exec("alter table Other_File rename to Riskman_File");
    EXPECT_EQ(ValueOf(getClientProfile(QStringLiteral("ACC1")), "MaxQty"), QStringLiteral("500"));
}

TEST_F(ProfilesTest, UnknownConnectionIsAnError)
{
    initializeProfile(QStringLiteral("noSuchConnection"));
    EXPECT_THROW(getUserProfile(QStringLiteral("alice")), tolvProfileError);
}

TEST_F(ProfilesTest, SetAndDeleteChangeTheCachedProfile)
{
    struct Case {
        const char *command, *line, *getter, *key, *attr, *expected;
    } cases[] = {
        {"set", "MaxQty|800|ORD|10|ACC1|", "client", "ACC1", "MaxQty", "800"},
        {"set", "NewAttr|x|ORD|10|ACC1|", "client", "ACC1", "NewAttr", "x"},
        {"del", "MaxQty|0|ORD|10|ACC1|", "client", "ACC1", "MaxQty", "<none>"},
        {"set", "TickLimit|4|ORD|0|0005|", "security", "0005", "TickLimit", "4"},
        {"set", "Limit|8|ORD|13|alice|", "user", "alice", "Limit", "8"},
        {"set", "Open|N|ORD|20|HKEX|", "exch", "HKEX", "Open", "N"},
        {"set", "Open|N|BAK|20|HKEX|", "exch", "HKEX", "Open", "Y"},      // other system: ignored
        {"set", "Global|Z|ORD|99|ALL|", "om", "ALL", "Global", "G"},      // other type: no change
        {"set", "Fresh|1|ORD|10|ACC9|", "client", "ACC9", "Fresh", "1"},  // loads, then changes
    };
    for (const Case &c : cases) {
        profileRefresh();
        processProfile(QString::fromUtf8(c.command), QString::fromUtf8(c.line));
        const QString key = QString::fromUtf8(c.key);
        const QString g = QString::fromUtf8(c.getter);
        tolvProfileRec &p = g == u"client"     ? getClientProfile(key)
                            : g == u"security" ? getSecurityProfile(key)
                            : g == u"user"     ? getUserProfile(key)
                            : g == u"exch"     ? getExchProfile(key)
                                               : getOMProfile();
        EXPECT_EQ(ValueOf(p, c.attr), QString::fromUtf8(c.expected)) << c.command << " " << c.line;
    }
    processProfile(QStringLiteral("set"), QStringLiteral("MaxQty|1|ORD|10|ACC1|"));
    processProfile(QStringLiteral("set"), QStringLiteral("MaxQty|2|ORD|10|ACC1|"));
    EXPECT_EQ(getClientProfile(QStringLiteral("ACC1")).Lines(),
              (QStringList{QStringLiteral("Enabled="), QStringLiteral("MaxQty=2")}));
}

TEST_F(ProfilesTest, MarketRatioMarginAndRefusedLines)
{
    processProfile(QStringLiteral("set"), QStringLiteral("MKTRATIO|1.25|ORD|0|X|"));
    processProfile(QStringLiteral("set"), QStringLiteral("MARGIN|0.3|ORD|0|0005|"));
    processProfile(QStringLiteral("set"), QStringLiteral("MKTRATIO|abc|ORD|0|X|"));
    processProfile(QStringLiteral("set"), QStringLiteral("Limit|1|ORD|xx|alice|"));
    processProfile(QStringLiteral("set"), QStringLiteral("MKTRATIO|2|BAK|0|X|"));
    // No ratio that is not a finite number reaches the owner.
    processProfile(QStringLiteral("set"), QStringLiteral("MKTRATIO|nan|ORD|0|X|"));
    processProfile(QStringLiteral("set"), QStringLiteral("MKTRATIO|inf|ORD|0|X|"));
    EXPECT_EQ(ratios, QList<double>{1.25});
    EXPECT_EQ(margins, QStringList{QStringLiteral("0005=0.3")});
    EXPECT_EQ(log.Lines(), (QStringList{QStringLiteral("Error: Cannot process command:set|MKTRATIO|abc|ORD|0|X|"),
                                  QStringLiteral("Error: Cannot process command:set|Limit|1|ORD|xx|alice|"),
                                  QStringLiteral("Error: Cannot process command:set|MKTRATIO|nan|ORD|0|X|"),
                                  QStringLiteral("Error: Cannot process command:set|MKTRATIO|inf|ORD|0|X|")}));
    // MARGIN for another receiver type is an ordinary attribute of that profile.
    processProfile(QStringLiteral("set"), QStringLiteral("MARGIN|0.5|ORD|10|ACC1|"));
    EXPECT_EQ(ValueOf(getClientProfile(QStringLiteral("ACC1")), "MARGIN"), QStringLiteral("0.5"));
    EXPECT_EQ(margins.size(), 1);
}

TEST(ProfileMsg, TakesTheFirstFiveTokens)
{
    const tolvProfileMsg m = tolvProfileMsg::parse(QStringLiteral("A|V|ORD|10|ACC|extra|"));
    EXPECT_EQ(m.Attribute, u"A");
    EXPECT_EQ(m.Value, u"V");
    EXPECT_EQ(m.TargetSystem, u"ORD");
    EXPECT_EQ(m.ReceiverType, u"10");
    EXPECT_EQ(m.ReceiverId, u"ACC");
    const tolvProfileMsg shortMsg = tolvProfileMsg::parse(QStringLiteral("A|V|"));
    EXPECT_EQ(shortMsg.Value, u"V");
    EXPECT_TRUE(shortMsg.TargetSystem.isEmpty());
}

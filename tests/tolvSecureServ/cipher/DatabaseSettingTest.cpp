#include "tolvSecureServ/DatabaseSetting.h"

#include "platform/IniFile.h"
#include "tolvSecureServ/DesCipher.h"
#include "tolvlib/tolvIniFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace {

// The deployment side of the cipher: what writes a "CIPHER" value.
QString Encipher(const QByteArray &passPhrase, const QByteArray &plain)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(passPhrase.constData(), static_cast<size_t>(passPhrase.size()), digest, &size, EVP_sha1(), nullptr);
    const DesCipher des(QByteArray(reinterpret_cast<const char *>(digest), 8));
    QByteArray iv(8, '\0');
    des.EncryptBlock(reinterpret_cast<unsigned char *>(iv.data()));
    return QString::fromLatin1(passPhrase + des.EncryptCFB8(plain, iv).toBase64());
}

TEST(DatabaseSettingTest, KnownAnswers)
{
    // Computed independently with another DES implementation.
    EXPECT_EQ(DCPDesDecrypt("kO1VG4zA0OK7gT2LJyXL/ZrOdZmEHmV6bg==", "Pa55word"),
              QString("TRADEDB|,|dealer|,|s3cr3t"));
    EXPECT_EQ(DCPDesDecrypt("fyy5faJtT4zvnTS+5gqAlI6C", "zorval01"), QString("src|,|usr|,|pw|,|x"));
    EXPECT_EQ(Encipher("Pa55word", "TRADEDB|,|dealer|,|s3cr3t"),
              QString("Pa55wordkO1VG4zA0OK7gT2LJyXL/ZrOdZmEHmV6bg=="));
}

TEST(DatabaseSettingTest, SplitsIntoAtMostThreeParts)
{
    struct Case { const char *plain, *source, *user, *password; } cases[] = {
        {"TRADEDB|,|dealer|,|s3cr3t", "TRADEDB", "dealer", "s3cr3t"},
        {"src|,|usr|,|pw|,|x", "src", "usr", "pw|,|x"},
        {"src|,|usr", "src", "usr", ""},
        {"src", "src", "", ""},
        {"|,||,|pw", "", "", "pw"},
    };
    for (const Case &c : cases) {
        QString s = "old", u = "old", p = "old";
        DBStringDecrypt(Encipher("k3yphras", c.plain), s, u, p);
        EXPECT_EQ(s, QString(c.source)) << c.plain;
        EXPECT_EQ(u, QString(c.user)) << c.plain;
        EXPECT_EQ(p, QString(c.password)) << c.plain;
    }
}

class DatabaseSettingIniTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    platform::IniFile ini{dir.filePath("tolv.ini")};
};

TEST_F(DatabaseSettingIniTest, CipherValueRoundTrip)
{
    ASSERT_TRUE(ini.WriteString("RiskDB", "CIPHER", Encipher("Pa55word", "RISK|,|risk_user|,|p@ss,w|rd")));
    // Clear keys are not read when a cipher is there.
    ASSERT_TRUE(ini.WriteString("RiskDB", "DSN_source", "ignored"));
    QString s, u, p;
    ASSERT_TRUE(GetDatabaseSetting(ini, s, u, p, "RiskDB"));
    EXPECT_EQ(s, QString("RISK"));
    EXPECT_EQ(u, QString("risk_user"));
    EXPECT_EQ(p, QString("p@ss,w|rd"));
}

TEST_F(DatabaseSettingIniTest, ClearKeys)
{
    ASSERT_TRUE(ini.WriteString("DB", "DSN_source", "TRADE"));
    ASSERT_TRUE(ini.WriteString("DB", "DSN_password", "pw"));
    QString s, u = "old", p;
    ASSERT_TRUE(GetDatabaseSetting(ini, s, u, p, "DB"));
    EXPECT_EQ(s, QString("TRADE"));
    EXPECT_EQ(u, QString());
    EXPECT_EQ(p, QString("pw"));
}

TEST_F(DatabaseSettingIniTest, SectionWithoutKeysLeavesValuesUnchanged)
{
    ASSERT_TRUE(ini.WriteString("Other", "x", "1"));
    QString s = "a", u = "b", p = "c";
    EXPECT_FALSE(GetDatabaseSetting(ini, s, u, p, "DB"));
    EXPECT_FALSE(GetDatabaseSetting(ini, s, u, p, "Other"));
    EXPECT_EQ(s + u + p, QString("abc"));
}

// The form without a file reads the main configuration file, which the
// lookup finds in the current folder first.
class DatabaseSettingMainFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        tolvIniSetDefaultFileName("main.ini");
    }
    void TearDown() override
    {
        tolvIniSetDefaultFileName("tolv.ini");
        QDir::setCurrent(oldCwd);
    }
    QTemporaryDir dir;
    QString oldCwd;
};

TEST_F(DatabaseSettingMainFileTest, ReadsTheSectionOfTheMainFile)
{
    platform::IniFile ini(dir.filePath("main.ini"));
    ASSERT_TRUE(ini.WriteString("RiskDB", "CIPHER", Encipher("Pa55word", "RISK|,|risk_user|,|pw")));
    ASSERT_TRUE(ini.WriteString("DB", "DSN_user", "dealer"));
    QString s, u, p;
    ASSERT_TRUE(GetDatabaseSetting(s, u, p, "RiskDB"));
    EXPECT_EQ(s + "/" + u + "/" + p, QString("RISK/risk_user/pw"));
    ASSERT_TRUE(GetDatabaseSetting(s, u, p, "DB"));
    EXPECT_EQ(s + "/" + u + "/" + p, QString("/dealer/"));
    EXPECT_FALSE(GetDatabaseSetting(s, u, p, "Missing"));
    EXPECT_EQ(u, QString("dealer"));
    EXPECT_EQ(tolvIniFileName(), dir.filePath("main.ini"));
}

} // namespace

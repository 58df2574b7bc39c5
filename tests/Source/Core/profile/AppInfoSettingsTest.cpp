// The installation's branding file: GB18030 text, the [AppInfo] section
// rule, and captions per language with the plain key to fall back on.
#include "tests/Source/Core/config/ConfigFolders.h"

#include "Source/Core/Config/TRV7AppInfoSettings.h"

using configtest::Write;

namespace {

// "交易員" (traditional), "交易员" (simplified), "公司" and the four-byte
// character U+20000, as GB18030 bytes.
const QByteArray kFixture = QByteArray("AppCaption=Before\r\n"
                                       "[appinfo]\r\n"
                                       "  AppCaption = Trader  \r\n"
                                       "AppCaption_CHS=\r\n"
                                       "AppCaption_ZHH=\xbd\xbb\xd2\xd7\x86\x54\r\n"
                                       ";ProductName=commented\r\n"
                                       "ProductName_CHS=\xbd\xbb\xd2\xd7\xd4\xb1\r\n"
                                       "no equals sign\r\n"
                                       "=orphan\r\n"
                                       "[Other]\r\n"
                                       "CompanyName=\xb9\xab\xcb\xbe \x95\x32\x82\x36\n"
                                       "AboutFormCaption=About\r\n"
                                       "AboutFormCaption=About Zorval\r\n");

// Writes the branding file into the test's working folder and builds the configuration that
// supplies the language.
class AppInfoSettings : public configtest::ConfigFolders
{
protected:
    void SetUp() override
    {
        ConfigFolders::SetUp();
        // The bytes go out as they are; converting them from GB18030 is left to the code under
        // test.
        Write(cwd + "/ApplicationInfo.txt", kFixture);
        cfg = Make();
    }
    std::unique_ptr<TUserConfigMgr> cfg;
};

TEST_F(AppInfoSettings, CaptionsPerLanguageFromTheGB18030File)
{
    const TRV7AppInfoSettings info(TRV7AppInfoSettings::FileName(), *cfg);
    // Language 2 reads the _ZHH keys and 3 the _CHS keys. The empty AppCaption_CHS falls back to
    // Trader, while ProductName has no plain line to fall back on, since it is commented out.
    // CompanyName is found although it stands under [Other], and the later of the two about
    // captions wins.
    struct Case {
        const char *language;
        QString caption, product, company, about;
    } cases[] = {
        {"1", "Trader", "", QString::fromUtf8("公司 \U00020000"), "About Zorval"},
        {"2", QString::fromUtf8("交易員"), "", QString::fromUtf8("公司 \U00020000"), "About Zorval"},
        {"3", "Trader", QString::fromUtf8("交易员"), QString::fromUtf8("公司 \U00020000"), "About Zorval"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // The language changes while info already exists, so captions have to be chosen at each
        // call and not when the file is read.
        ASSERT_TRUE(cfg->StoreIniValue("Preference", "Language", c.language));
        EXPECT_EQ(info.GetAppCaption(), c.caption);
        EXPECT_EQ(info.GetProductName(), c.product);
        EXPECT_EQ(info.GetCompanyName(), c.company);
        EXPECT_EQ(info.GetAboutFmCaption(), c.about);
        EXPECT_EQ(info.GetFileDescription(), "");
    }
    // The file has no icon key, so this is the built-in default.
    EXPECT_EQ(info.GetAppIconPath(), ".\\picture\\AppIcon.ico");
    // The line with nothing before its equals sign must not be stored under an empty name.
    EXPECT_EQ(info.Values.IndexOfName(""), -1);
}

TEST_F(AppInfoSettings, AMissingFileLeavesEveryValueEmpty)
{
    const TRV7AppInfoSettings info(cwd + "/none.txt", *cfg);
    EXPECT_EQ(info.Values.Count(), 0);
    EXPECT_EQ(info.GetAppCaption(), "");
    // The icon path is the exception among the getters: it has a default even without a file.
    EXPECT_EQ(info.GetAppIconPath(), ".\\picture\\AppIcon.ico");
}

TEST_F(AppInfoSettings, TheIconPathAsGiven)
{
    TRV7AppInfoSettings info(cwd + "/none.txt", *cfg);
    // Parses text straight into the values, so a given icon path can be tested without writing a
    // file.
    TRV7AppInfoSettings::Parse("[AppInfo]\nAppIconPath=.\\picture\\Broker.ico\n", info.Values);
    EXPECT_EQ(info.GetAppIconPath(), ".\\picture\\Broker.ico");
}

} // namespace

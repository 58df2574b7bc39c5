// How the update check reads what the server offers: the version
// comparison, the size line, the confirmation text and the paths it
// follows.
#include "Source/Views/UpdateView/TUpdateDescription.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

TEST(UpdateVersions, NewerOrNot)
{
    const struct {
        const char *offered, *installed;
        bool newer;
    } cases[] = {
        {"3.0.0.12", "3.0.0.9", true}, {"3.0", "3.0.0.1", false}, {"1.2.0", "1.2", true},
        {"1.2", "1.2.0", false},       {"2.x.1", "2.0.3", false}, {"1.2.10", "1.2.9", true},
        {"7.0.0.1", "7.0.0.1", false}, {"7.0.0.1", "", true},     {"x", "", false},
        {"1.10", "1.9.9", true},       {"0.9", "1.0", false},     {"1 2", "1,1", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TUpdateDescription::IsNewVersion(QString::fromLatin1(c.offered), QString::fromLatin1(c.installed)),
                  c.newer)
            << c.offered << " against " << c.installed;
}

TEST(UpdateVersions, WithoutAnInstalledVersionEveryNumberedOfferIsNew)
{
    testsupport::WorkingFolder here;
    // The folder has no installation file yet, and a missing file gives an empty version, not an
    // error.
    EXPECT_TRUE(TUpdateDescription::InstalledVersion().isEmpty());
    EXPECT_TRUE(TUpdateDescription::IsNewVersion(QStringLiteral("0.0.1"), TUpdateDescription::InstalledVersion()));
    // Written after the first reading, so the version found next shows that the file is read at
    // each call and not remembered.
    ASSERT_TRUE(here.Write(QStringLiteral("installationinfo"), "[Package]\nversion=3.0.0.9\n"));
    EXPECT_EQ(TUpdateDescription::InstalledVersion(), QStringLiteral("3.0.0.9"));
}

TEST(UpdateSize, KilobytesHalvesToEven)
{
    // 1536 bytes are 1.5 KB and go up to 2, 2560 are 2.5 and go down to 2, 3584 are 3.5 and go up
    // to 4. A single byte still gives a line, saying 0 KB, whereas zero or a negative size gives
    // none.
    const struct {
        qint64 size;
        const char *line;
    } cases[] = {
        {0, ""},
        {-5, ""},
        {1536, "The size of updating files is 2 KB!"},
        {2560, "The size of updating files is 2 KB!"},
        {3584, "The size of updating files is 4 KB!"},
        {1, "The size of updating files is 0 KB!"},
        {1024 * 1024, "The size of updating files is 1024 KB!"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TUpdateDescription::SizeLine(c.size), QString::fromLatin1(c.line)) << c.size;
}

TEST(UpdateMemo, NoteSizeAndWarning)
{
    EXPECT_EQ(TUpdateDescription::MemoText(QStringLiteral("Faster order book."), 2560),
              QStringLiteral("Release Note:\r\nFaster order book.\r\n\r\nThe size of updating files is 2 KB!\r\n"
                             "The update process may take you several mins!"));
    // An empty size line keeps its line break, hence three breaks in a row before the warning.
    EXPECT_EQ(TUpdateDescription::MemoText(QString(), 0),
              QStringLiteral("New updated version!\r\n\r\n\r\nThe update process may take you several mins!"));
}

TEST(UpdatePaths, OnlyPathsUnderTheServer)
{
    // A part that is exactly ".." is refused, also between backslashes, while "a..b" is an
    // ordinary name. Doubled slashes and schemes are refused because they could lead to another
    // host. An empty path passes, as an offer may leave the file out.
    const struct {
        const char *path;
        bool safe;
    } cases[] = {
        {"setup/rv7setup.zip", true}, {"notes_en.txt", true},        {"", true},
        {"../x", false},              {"a/../../x", false},          {"a\\..\\x", false},
        {"//other.host/x", false},    {"http://other.host/x", false}, {"file:/etc/passwd", false},
        {"a//b", false},              {"a..b/x", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TUpdateDescription::IsSafePath(QString::fromLatin1(c.path)), c.safe) << c.path;
}

TEST(UpdatePaths, TheUpdaterIsAPlainName)
{
    // The name must not contain a path, a drive or a leading blank. The description's own name,
    // update.ini, is refused in any case, since that is the file the check itself has just
    // downloaded.
    const struct {
        const char *name;
        bool plain;
    } cases[] = {
        {"rv7update", true},   {"Update.exe", true}, {"update.ini", false}, {"UPDATE.INI", false},
        {"", false},           {"..", false},        {"../bin/sh", false},  {"/bin/sh", false},
        {"c:\\x.exe", false},  {" x", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TUpdateDescription::IsPlainProgramName(QString::fromLatin1(c.name)), c.plain) << c.name;
}

TEST(UpdateDescriptionFile, NoteByLanguage)
{
    testsupport::WorkingFolder here;
    ASSERT_TRUE(here.Write(QStringLiteral("update.ini"),
                           "[Update]\nlatestVersion=7.1\nSetupFile=s.zip\nreleaseNote_EN=en.txt\n"
                           "releaseNote_CHT=cht.txt\nreleaseNote_CHS=chs.txt\n"));
    const QString file = here.filePath(QStringLiteral("update.ini"));
    // The second argument picks the language of the note: 1 takes the EN key, 2 CHT and 3 CHS. The
    // version and the package have one key each for all languages.
    EXPECT_EQ(TUpdateDescription::Read(file, 1).ReleaseNote, QStringLiteral("en.txt"));
    EXPECT_EQ(TUpdateDescription::Read(file, 2).ReleaseNote, QStringLiteral("cht.txt"));
    EXPECT_EQ(TUpdateDescription::Read(file, 3).ReleaseNote, QStringLiteral("chs.txt"));
    EXPECT_EQ(TUpdateDescription::Read(file, 1).LatestVersion, QStringLiteral("7.1"));
    EXPECT_EQ(TUpdateDescription::Read(file, 1).SetupFile, QStringLiteral("s.zip"));
}

// The group file: lines to groups, the written file read back, the login's
// file name, and a failed write that keeps the old file.
#include "Source/Views/User/TAccountGroupFile.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using Groups = TAccountGroupText;

// Gives empty bytes for a file that cannot be opened as well as for an empty one, so only a
// comparison with non-empty bytes proves that the file is there.
QByteArray Read(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

TEST(AccountGroupFile, LinesBecomeGroups)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        Groups groups;
    };
    // Expected groups are compared in order, both the groups and the accounts inside them. In the
    // first case "a123" and "A123 " both come out as A123 once case and spaces are evened out, so
    // the group holds one member, not two.
    const Case cases[] = {
        {"case and spaces of the account", "a123,Desk 1\r\nA123 ,Desk 1\r\n", {{"Desk 1", {"A123"}}}},
        {"no comma, nothing after it, nothing before it", "A1\nA1,\n,G\n  \n", {}},
        {"the name runs to the line end", "A1,G,x\n", {{"G,x", {"A1"}}}},
        {"the name keeps its leading space", "A1, G\n", {{" G", {"A1"}}}},
        {"the name is the whole rest, '=' too", "A1,A=B\n", {{"A=B", {"A1"}}}},
        {"groups in order of first appearance", "B1,G2\nA1,G1\nB2,G2\nB1,G2\n", {{"G2", {"B1", "B2"}}, {"G1", {"A1"}}}},
        {"names differ by case", "A1,x\nA2,X\n", {{"x", {"A1"}}, {"X", {"A2"}}}},
        {"no line end at the end", "A1,G", {{"G", {"A1"}}}},
        {"CR LF and LF line ends alike", "A1,G\r\nA2,G\nA3,H\r\n", {{"G", {"A1", "A2"}}, {"H", {"A3"}}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TAccountGroupFile::Parse(c.bytes), c.groups) << c.name;
}

TEST(AccountGroupFile, AWrittenFileReadsBackEqualInTheSystemCodePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The code page is a setting of the whole process, so the old value is kept here and put back
    // at the end for the tests that follow.
    const int saved = platform::SystemCodePage();
    platform::SetSystemCodePage(936);
    // A1 stands in two groups, and "Desk, 2" has a comma of its own: its line is "A1,Desk, 2",
    // which reads back whole because only the first comma splits.
    const Groups groups = {{QString::fromUtf8("客户组"), {"A1", "A2"}}, {"A=B", {"B1"}}, {"Desk, 2", {"A1"}}};
    const QString file = dir.filePath("groups.csv");
    ASSERT_TRUE(TAccountGroupFile::Save(groups, file));
    const QByteArray bytes = Read(file);
    // Looks at the raw bytes, since a load alone would also succeed if both directions used the
    // same wrong encoding. It also pins one line per account, ended by a bare LF.
    EXPECT_TRUE(bytes.startsWith("A1," + platform::FromUnicode(QString::fromUtf8("客户组"), 936) + "\nA2,"));
    Groups back;
    ASSERT_TRUE(TAccountGroupFile::Load(file, back));
    EXPECT_EQ(back, groups);
    platform::SetSystemCodePage(saved);
}

TEST(AccountGroupFile, NothingToWriteLeavesTheFileAndAMissingFileFailsToLoad)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("groups.csv");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("A1,G\r\n");
    old.close();
    // Saving no groups counts as success but does not touch the file, so the old bytes stay, CR LF
    // included.
    EXPECT_TRUE(TAccountGroupFile::Save({}, file));
    EXPECT_EQ(Read(file), "A1,G\r\n");
    Groups groups;
    EXPECT_FALSE(TAccountGroupFile::Load(dir.filePath("none.csv"), groups));
    // Save does not create missing folders; it reports failure.
    EXPECT_FALSE(TAccountGroupFile::Save({{"G", {"A1"}}}, dir.filePath("no/such/folder.csv")));
}

// A name as long as the file system takes (255 bytes) saves and loads like
// a short one, in place of an older file of that name too; one byte more
// fails and leaves nothing in the folder.
TEST(AccountGroupFile, ALongNameSavesAndOneTooLongFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Groups groups = {{"G", {"A1", "A2"}}};
    // With the four bytes of ".csv" the names are 243, 255 and 256 bytes long, so the last is one
    // over the limit.
    for (const int length : {239, 251, 252}) {
        SCOPED_TRACE(length);
        const QString file = dir.filePath(QString(length, u'g') + QStringLiteral(".csv"));
        if (length + 4 <= 255) {
            ASSERT_TRUE(TAccountGroupFile::Save({{"Old", {"B1"}}}, file));
            ASSERT_TRUE(TAccountGroupFile::Save(groups, file));
            Groups back;
            ASSERT_TRUE(TAccountGroupFile::Load(file, back));
            EXPECT_EQ(back, groups);
            // Files with a dot in front are listed too, so that a leftover working file would show
            // up whatever its name.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
            // Empties the folder again, because the too long name expects to find nothing there.
            EXPECT_TRUE(QFile::remove(file));
        } else {
            EXPECT_FALSE(TAccountGroupFile::Save(groups, file));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }
}

TEST(AccountGroupFile, AWriteThatFailsHalfwayKeepsTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("groups.csv");
    const QByteArray oldBytes = "A1,Old\r\n";
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(oldBytes);
    old.close();
    Groups big;
    // 200 groups of two accounts give 400 lines of at least 11 bytes ("A1,Group 0" and LF), over
    // 4400 bytes and so well past the 1024 allowed.
    for (int i = 0; i < 200; ++i)
        big.append({QStringLiteral("Group %1").arg(i), {"A1", "A2"}});
    // Files may grow to 1 KiB only: the new content cannot be written out
    // (even by root, unlike a read-only folder).
    struct rlimit savedLimit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // just returns an error that Save can report.
    auto *savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = savedLimit;
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked only after limit and handler are back, so that the test's own output
    // is not held to 1 KiB.
    const bool saved = TAccountGroupFile::Save(big, file);
    setrlimit(RLIMIT_FSIZE, &savedLimit);
    std::signal(SIGXFSZ, savedHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(file), oldBytes);
}

TEST(AccountGroupFile, TheLoginsFileStaysInTheDocumentsFolder)
{
    EXPECT_EQ(TAccountGroupFile::UserFileName("/docs", "dealer"), "/docs/AccoutGroupConf_dealer.csv");
    // The slash and the backslash each become "_" while the dots stay, so "../x\y" turns into
    // ".._x_y" and cannot lead out of the folder.
    EXPECT_EQ(TAccountGroupFile::UserFileName("/docs", "../x\\y"), "/docs/AccoutGroupConf_.._x_y.csv");
}

// A file saved whole through its new copy: a failure at any step names the
// step and the system's reason and leaves the old file and no copy behind;
// copies a killed save left are found by their names.
#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ReplacementFile;

namespace {

QByteArray Read(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(none)");
}

QStringList Files(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

TEST(ReplacementFile, ACommittedCopyReplacesTheFileAndOneLeftUncommittedGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("map.kbd");
    {
        ReplacementFile save(file);
        ASSERT_TRUE(save.Open());
        ASSERT_TRUE(save.Write("[A]\r\n"));
        ASSERT_TRUE(save.Write("x=1\r\n"));
        EXPECT_EQ(Files(dir).size(), 1);
        ASSERT_TRUE(save.Commit());
        EXPECT_TRUE(save.ErrorString().isEmpty());
    }
    EXPECT_EQ(Read(file), "[A]\r\nx=1\r\n");
    {
        ReplacementFile save(file);
        ASSERT_TRUE(save.Open());
        ASSERT_TRUE(save.Write("half"));
    }
    EXPECT_EQ(Read(file), "[A]\r\nx=1\r\n");
    EXPECT_EQ(Files(dir), QStringList{"map.kbd"});
}

TEST(ReplacementFile, AFailureNamesItsStepAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char *what;
        QString file;
        QString failure;
    };
    const QString tooLong = dir.filePath(QString(256, u'f'));
    const Case cases[] = {
        {"a folder that is not there", dir.filePath("none/map.kbd"),
         "cannot write in " + dir.filePath("none") + ": No such file or directory"},
        {"a name longer than the folder takes", tooLong, "cannot replace " + tooLong + ": File name too long"},
        {"a folder in the file's place", dir.filePath("folder"),
         "cannot replace " + dir.filePath("folder") + ": Is a directory"},
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ReplacementFile save(c.file);
        const bool saved = save.Open() && save.Write("new") && save.Commit();
        EXPECT_FALSE(saved);
        EXPECT_EQ(save.Failure(), c.failure);
        EXPECT_TRUE(c.failure.endsWith(": " + save.ErrorString()));
        EXPECT_FALSE(save.Write("more")) << "nothing after a failure";
        EXPECT_FALSE(save.Commit());
        EXPECT_EQ(Files(dir), QStringList());
    }
}

TEST(ReplacementFile, CopiesAKilledSaveLeftAreFoundByName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("groups.csv");
    for (const char *name : {"groups.csv", "groups.csv.Ab3xY9.new", "groups.csv.Zz0000.new", "groups.csv.Ab3xY.new",
                             "groups.csv.Ab3xY9.tmp", "other.csv.Ab3xY9.new", "groups.csv.lock"}) {
        QFile made(dir.filePath(name));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    QStringList left = ReplacementFile::LeftCopies(file);
    left.sort();
    EXPECT_EQ(left, QStringList({dir.filePath("groups.csv.Ab3xY9.new"), dir.filePath("groups.csv.Zz0000.new")}));
    // A copy beside a long name has the name cut short, as the copy's own.
    const QString longName = dir.filePath(QString(250, u'g') + ".csv");
    ReplacementFile save(longName);
    ASSERT_TRUE(save.Open());
    EXPECT_EQ(ReplacementFile::LeftCopies(longName).size(), 1);
}

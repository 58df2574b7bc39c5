// A file saved whole through its new copy: a failure at any step names the
// step and the system's reason and leaves the old file and no copy behind;
// the copy is on the disk before the rename and the folder after it; a
// replaced file keeps its group; copies a killed save left are found by
// their names.
#include "platform/ReplacementFile.h"
#include "tests/support/FileGroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

bool Make(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

int PermissionBits(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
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

// The copy's content is on the disk before the rename makes it the file,
// and the folder (which holds the rename) after it. A refused sync of the
// copy fails the save like any other step; one of the folder comes after
// the file is saved, and is only told.
TEST(ReplacementFile, TheCopyIsSyncedBeforeTheRenameAndTheFolderAfter)
{
    struct Synced
    {
        QString path;
        bool descriptorIsThePath; // the descriptor handed over is the path's own file
        QByteArray fileThen;      // the file's content when it was synced
        QByteArray pathThen;      // the synced file's own content (a copy)
    };
    struct Case
    {
        const char *what;
        int copyRefusal;   // the errno the copy's sync answers; 0: synced
        int folderRefusal; // the same for the folder
        bool saved;
        const char *failure; // after "cannot sync <copy>: "
        const char *warning; // after "cannot sync <folder>: "
    };
    const Case cases[] = {
        {"both synced", 0, 0, true, "", ""},
        {"the copy's sync refused", EIO, 0, false, "Input/output error", ""},
        {"the copy's sync finding the disk full", ENOSPC, 0, false, "No space left on device", ""},
        {"the folder's sync refused", 0, EIO, true, "", "Input/output error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath("desk.dmlt");
        ASSERT_TRUE(Make(file, "old"));
        std::vector<Synced> synced;
        platform::ScopedDiskSync sync([&](int descriptor, const QString &path) {
            struct stat handed {}, named {};
            const bool same = ::fstat(descriptor, &handed) == 0
                              && ::stat(QFile::encodeName(path).constData(), &named) == 0
                              && handed.st_dev == named.st_dev && handed.st_ino == named.st_ino;
            const bool folder = QFileInfo(path).isDir();
            synced.push_back({path, same, Read(file), folder ? QByteArray() : Read(path)});
            const int refusal = folder ? c.folderRefusal : c.copyRefusal;
            if (refusal != 0)
                return refusal;
            return ::fsync(descriptor) == 0 ? 0 : errno;
        });
        ReplacementFile save(file);
        ASSERT_TRUE(save.Open());
        const QStringList copies = ReplacementFile::LeftCopies(file);
        ASSERT_EQ(copies.size(), 1);
        const QString copy = copies.front();
        ASSERT_TRUE(save.Write("[A]\r\n"));
        ASSERT_TRUE(save.Write("x=1\r\n"));
        EXPECT_TRUE(synced.empty()) << "nothing synced before the commit";
        EXPECT_EQ(save.Commit(), c.saved);

        ASSERT_GE(synced.size(), 1u);
        EXPECT_EQ(synced[0].path, copy);
        EXPECT_TRUE(synced[0].descriptorIsThePath);
        EXPECT_EQ(synced[0].fileThen, "old") << "the copy is synced before the rename";
        EXPECT_EQ(synced[0].pathThen, "[A]\r\nx=1\r\n") << "the copy is synced whole";
        if (c.saved) {
            ASSERT_EQ(synced.size(), 2u);
            EXPECT_EQ(synced[1].path, dir.path());
            EXPECT_TRUE(synced[1].descriptorIsThePath);
            EXPECT_EQ(synced[1].fileThen, "[A]\r\nx=1\r\n") << "the folder is synced after the rename";
            EXPECT_EQ(Read(file), "[A]\r\nx=1\r\n");
            EXPECT_TRUE(save.ErrorString().isEmpty());
            EXPECT_TRUE(save.Failure().isEmpty());
        } else {
            EXPECT_EQ(synced.size(), 1u) << "nothing renamed, no folder synced";
            EXPECT_EQ(Read(file), "old");
            EXPECT_EQ(save.ErrorString(), QString::fromLatin1(c.failure));
            EXPECT_EQ(save.Failure(), "cannot sync " + copy + ": " + QString::fromLatin1(c.failure));
            EXPECT_FALSE(save.Commit()) << "nothing after a failure";
        }
        EXPECT_EQ(save.Warning(),
                  *c.warning ? "cannot sync " + dir.path() + ": " + QString::fromLatin1(c.warning) : QString());
        EXPECT_EQ(Files(dir), QStringList{"desk.dmlt"});
    }
}

// A replaced file keeps its group (a team's file that a member saves over,
// in a folder that does not hand its group to new files), given to the
// copy before it holds a byte; a file saved where there was none has the
// group any new file gets there.
TEST(ReplacementFile, AReplacedFileKeepsItsGroup)
{
    QString why;
    const std::optional<gid_t> team = testsupport::OtherGroup(&why);
    if (!team)
        GTEST_SKIP() << why.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("desk.dmlt");
    ASSERT_TRUE(Make(file, "old"));
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), uid_t(-1), *team), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    {
        ReplacementFile save(file);
        ASSERT_TRUE(save.Open());
        const QStringList copies = ReplacementFile::LeftCopies(file);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(testsupport::GroupOf(copies.front()), team) << "the copy is the group's before it holds a byte";
        EXPECT_EQ(PermissionBits(copies.front()), 0640);
        ASSERT_TRUE(save.Write("new"));
        ASSERT_TRUE(save.Commit());
    }
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(testsupport::GroupOf(file), team);
    EXPECT_EQ(PermissionBits(file), 0640);

    const QString plain = dir.filePath("plain");
    ASSERT_TRUE(Make(plain, "any"));
    const QString fresh = dir.filePath("fresh.dmlt");
    ReplacementFile save(fresh);
    ASSERT_TRUE(save.Open() && save.Write("new") && save.Commit());
    EXPECT_EQ(testsupport::GroupOf(fresh), testsupport::GroupOf(plain));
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

// The files a user saves whole (the desktop, the keyboard map, the account
// groups) keep the permissions and the group of the file they replace, and
// a file saved where there was none gets what any new file gets: 0666 less
// the umask. A save whose content does not reach the disk fails and leaves
// the old file as it was; one whose folder the disk does not sync is saved,
// and the log says so.
#include "Source/App/TDockLayoutFile.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "Source/Views/User/TAccountGroupFile.h"
#include "platform/MessageSeam.h"
#include "platform/ReplacementFile.h"
#include "tests/support/FileGroup.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process's umask for one scope; the old one comes back however the
// scope ends.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : m_saved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_saved); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_saved;
};

// The file's permission bits in octal, as chmod takes them ("644"); "none"
// when there is no file.
std::string ModeOf(const QString &file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return "none";
    return QString::number(st.st_mode & 07777, 8).toStdString();
}

// The message boxes a save shows, answered OK and kept for the checks.
struct ToldBoxes {
    std::vector<QString> told;
    platform::ScopedMessageResponder responder{[this](platform::MessageRequest &request) {
        told.push_back(request.text);
        return int(platform::mrOk);
    }};
};

QByteArray Read(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(none)");
}

QStringList Files(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Each file as the user's save writes it.
struct Writer
{
    const char *name;
    const char *file;
    std::function<bool(const QString &)> save;
};

const std::vector<Writer> &Writers()
{
    static const std::vector<Writer> writers = {
        {"desktop", "DockLayout_DEMO.dmlt",
         [](const QString &file) {
             TDockLayout layout;
             layout.Items.append({QStringLiteral("FormChild1"), QStringLiteral("Order Book"),
                                  QStringLiteral("Order Book"), QByteArray("\x01\x02", 2)});
             layout.HasDockState = true;
             layout.Sites.append({QStringLiteral("FormChild1"), QStringLiteral("Left")});
             return DockLayoutFile::Write(file, layout);
         }},
        {"keyboard map", "VelmoraKDB_DEMO.vkbd",
         [](const QString &file) {
             Rv7ShortcutShares::ShortCutMap() = {QStringLiteral("Ctrl+B=501")};
             const bool saved = Rv7ShortcutShares::SynchronizeSaveKeyboard(file);
             Rv7ShortcutShares::ShortCutMap().clear();
             return saved;
         }},
        {"account groups", "AccoutGroupConf_DEMO.csv",
         [](const QString &file) { return TAccountGroupFile::Save({{QStringLiteral("Desk 1"), {"A1", "A2"}}}, file); }},
    };
    return writers;
}

// An old file of the writer's in the folder, with the given mode.
void MakeOld(const QString &file, mode_t mode)
{
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\n");
    old.close();
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
}

} // namespace

TEST(SavedFile, AReplacedFileKeepsItsModeAndANewOneTakesTheUmask)
{
    struct Case
    {
        const char *what;
        mode_t umask;
        int before; // the file's mode before the save; -1: no file
        int after;
    };
    const Case cases[] = {
        {"new, umask 022", 022, -1, 0644},
        {"new, umask 002", 002, -1, 0664},
        {"new, umask 077", 077, -1, 0600},
        {"0640 under umask 022", 022, 0640, 0640},
        {"0644 under umask 077", 077, 0644, 0644},
        {"0664 under umask 022", 022, 0664, 0664},
        {"0600 under umask 002", 002, 0600, 0600},
    };
    ToldBoxes boxes;
    for (const Writer &writer : Writers()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(writer.name) + ", " + c.what);
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            const QString file = folder.filePath(QLatin1String(writer.file));
            if (c.before >= 0) {
                ASSERT_NO_FATAL_FAILURE(MakeOld(file, mode_t(c.before)));
            }
            bool saved = false;
            {
                ScopedUmask mask(c.umask);
                saved = writer.save(file);
            }
            EXPECT_TRUE(saved);
            EXPECT_EQ(ModeOf(file), QString::number(c.after, 8).toStdString());
            EXPECT_NE(Read(file), QByteArray("old\n"));
            EXPECT_NE(Read(file), QByteArray("(none)"));
            EXPECT_EQ(Files(folder), QStringList{QLatin1String(writer.file)});
        }
    }
    EXPECT_TRUE(boxes.told.empty()) << boxes.told.front().toStdString();
}

// A file of a team's group that a member saves over stays the team's, in a
// folder that does not hand its group to new files.
TEST(SavedFile, AReplacedFileKeepsItsGroup)
{
    QString why;
    const std::optional<gid_t> team = testsupport::OtherGroup(&why);
    if (!team)
        GTEST_SKIP() << why.toStdString();
    ToldBoxes boxes;
    for (const Writer &writer : Writers()) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath(QLatin1String(writer.file));
        ASSERT_NO_FATAL_FAILURE(MakeOld(file, 0640));
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), uid_t(-1), *team), 0);
        EXPECT_TRUE(writer.save(file));
        EXPECT_EQ(testsupport::GroupOf(file), team);
        EXPECT_EQ(ModeOf(file), "640");
        EXPECT_NE(Read(file), QByteArray("old\n"));
        EXPECT_EQ(Files(folder), QStringList{QLatin1String(writer.file)});
    }
    EXPECT_TRUE(boxes.told.empty()) << boxes.told.front().toStdString();
}

// A save whose new content the disk does not take (its sync refused) is a
// failed save: the old file stays as it was and no copy is left.
TEST(SavedFile, ASaveTheDiskRefusesKeepsTheOldFile)
{
    platform::ScopedDiskSync refusing([](int, const QString &path) { return path.endsWith(".new") ? EIO : 0; });
    ToldBoxes boxes;
    for (const Writer &writer : Writers()) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath(QLatin1String(writer.file));
        ASSERT_NO_FATAL_FAILURE(MakeOld(file, 0644));
        EXPECT_FALSE(writer.save(file));
        EXPECT_EQ(Read(file), QByteArray("old\n"));
        EXPECT_EQ(Files(folder), QStringList{QLatin1String(writer.file)});
    }
    // The keyboard map's save tells the user itself; the others leave it to
    // their callers.
    EXPECT_EQ(boxes.told, std::vector<QString>{QStringLiteral("Save file failed!")});
}

// The folder's sync comes after the file is saved: its refusal leaves the
// new file in place and is only logged.
TEST(SavedFile, AFolderTheDiskDoesNotSyncStillSaves)
{
    platform::ScopedDiskSync refusing([](int, const QString &path) { return path.endsWith(".new") ? 0 : EIO; });
    ToldBoxes boxes;
    for (const Writer &writer : Writers()) {
        SCOPED_TRACE(writer.name);
        testsupport::LogCapture log;
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath(QLatin1String(writer.file));
        ASSERT_NO_FATAL_FAILURE(MakeOld(file, 0644));
        EXPECT_TRUE(writer.save(file));
        EXPECT_NE(Read(file), QByteArray("old\n"));
        EXPECT_EQ(Files(folder), QStringList{QLatin1String(writer.file)});
        EXPECT_EQ(log.Count("saved, but cannot sync " + folder.path() + ": Input/output error"), 1)
            << log.Lines().join(u'\n').toStdString();
    }
    EXPECT_TRUE(boxes.told.empty()) << boxes.told.front().toStdString();
}

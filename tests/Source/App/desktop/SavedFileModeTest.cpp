// The files a user saves whole (the desktop, the keyboard map, the account
// groups) keep the permissions of the file they replace, and a file saved
// where there was none gets what any new file gets: 0666 less the umask.
#include "Source/App/TDockLayoutFile.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "Source/Views/User/TAccountGroupFile.h"
#include "platform/MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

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

} // namespace

TEST(SavedFileMode, AReplacedFileKeepsItsModeAndANewOneTakesTheUmask)
{
    struct Writer
    {
        const char *name;
        const char *file;
        std::function<bool(const QString &)> save;
    };
    const Writer writers[] = {
        {"desktop", "desk1.mlt",
         [](const QString &file) {
             TDockLayout layout;
             layout.Items.append({QStringLiteral("FormChild1"), QStringLiteral("Order Book"),
                                  QStringLiteral("Order Book"), QByteArray("\x01\x02", 2)});
             layout.HasDockState = true;
             layout.Sites.append({QStringLiteral("FormChild1"), QStringLiteral("Left")});
             return DockLayoutFile::Write(file, layout);
         }},
        {"keyboard map", "Velmora.kbd",
         [](const QString &file) {
             Rv7ShortcutShares::ShortCutMap() = {QStringLiteral("Ctrl+B=501")};
             const bool saved = Rv7ShortcutShares::SynchronizeSaveKeyboard(file);
             Rv7ShortcutShares::ShortCutMap().clear();
             return saved;
         }},
        {"account groups", "AccoutGroupConf.csv",
         [](const QString &file) { return TAccountGroupFile::Save({{QStringLiteral("Desk 1"), {"A1", "A2"}}}, file); }},
    };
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
    std::vector<QString> told;
    platform::ScopedMessageResponder boxes([&told](platform::MessageRequest &request) {
        told.push_back(request.text);
        return int(platform::mrOk);
    });
    for (const Writer &writer : writers) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(writer.name) + ", " + c.what);
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            const QString file = folder.filePath(QLatin1String(writer.file));
            if (c.before >= 0) {
                QFile old(file);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("old\n");
                old.close();
                ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode_t(c.before)), 0);
            }
            bool saved = false;
            {
                ScopedUmask mask(c.umask);
                saved = writer.save(file);
            }
            EXPECT_TRUE(saved);
            EXPECT_EQ(ModeOf(file), QString::number(c.after, 8).toStdString());
            QFile back(file);
            ASSERT_TRUE(back.open(QIODevice::ReadOnly));
            EXPECT_NE(back.readAll(), QByteArray("old\n"));
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                      QStringList{QLatin1String(writer.file)});
        }
    }
    EXPECT_TRUE(told.empty()) << told.front().toStdString();
}

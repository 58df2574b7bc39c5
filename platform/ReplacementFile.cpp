#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A new copy is "<name>.<six letters or digits>.new".
constexpr int kUniqueLength = 6;
const QString kCopySuffix = QStringLiteral(".new");

QString SystemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString UniquePart()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < kUniqueLength; ++i)
        part += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return part;
}

DiskSync &InstalledSync()
{
    static DiskSync sync;
    return sync;
}

int SyncToDisk(int descriptor, const QString &path)
{
    if (InstalledSync())
        return InstalledSync()(descriptor, path);
    while (::fsync(descriptor) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

} // namespace

DiskSync SetDiskSync(DiskSync sync)
{
    DiskSync old = std::move(InstalledSync());
    InstalledSync() = std::move(sync);
    return old;
}

QString NameBeside(const QString &fileName, const QString &suffix)
{
    const QFileInfo info(fileName);
    QString name = info.fileName();
    while (QFile::encodeName(name).size() > NameBesideBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return QDir(info.absolutePath()).filePath(name + suffix);
}

bool ReplaceWith(const QString &from, const QString &to, QString *error)
{
    errno = 0;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = errno != 0 ? SystemError(errno) : QStringLiteral("the file was not renamed");
    return false;
}

ReplacementFile::ReplacementFile(const QString &fileName) : m_fileName(fileName) {}

ReplacementFile::~ReplacementFile()
{
    if (m_copy.isOpen())
        m_copy.close();
    if (!m_committed && !m_copy.fileName().isEmpty())
        QFile::remove(m_copy.fileName());
}

bool ReplacementFile::Fail(const QString &step, const QString &error)
{
    m_error = error;
    m_failure = step + QStringLiteral(": ") + error;
    // Nothing more can come of this save: its copy goes at once.
    if (m_copy.isOpen())
        m_copy.close();
    if (!m_copy.fileName().isEmpty())
        QFile::remove(m_copy.fileName());
    m_copy.setFileName(QString());
    return false;
}

bool ReplacementFile::Open()
{
    if (!m_error.isEmpty() || m_copy.isOpen())
        return m_error.isEmpty();
    // The mode a replaced file had is the new one's; the copy is made
    // private and given it at once, so that a private file's new content is
    // never readable by others, not even for a moment.
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(m_fileName).constData(), &old) == 0 && S_ISREG(old.st_mode);
    const QFileDevice::Permissions privately = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // A name another save took meanwhile is tried again under another;
    // anything else ends it.
    for (int tries = 0; tries < 100; ++tries) {
        m_copy.setFileName(NameBeside(m_fileName, u'.' + UniquePart() + kCopySuffix));
        const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly;
        const bool opened = replacing ? m_copy.open(mode, privately) : m_copy.open(mode);
        if (opened) {
            // The replaced file's group too (a team's file saved over by one
            // of the team), given before the mode so that the mode never
            // opens the copy to the user's own group. Only a member of that
            // group (or root) may give it; where the system refuses, the
            // copy keeps the group any new file gets, and the save goes on.
            if (replacing) {
                [[maybe_unused]] const int regrouped = ::fchown(m_copy.handle(), uid_t(-1), old.st_gid);
            }
            if (replacing && ::fchmod(m_copy.handle(), old.st_mode & 0777) != 0) {
                const QString error = SystemError(errno);
                return Fail(QStringLiteral("cannot give ") + m_copy.fileName() + QStringLiteral(" the mode of ")
                                + m_fileName,
                            error);
            }
            return true;
        }
        // The name is not ours: it must not go with a failure.
        const bool taken = QFileInfo::exists(m_copy.fileName());
        const QString error = m_copy.errorString();
        m_copy.setFileName(QString());
        if (!taken)
            return Fail(QStringLiteral("cannot write in ") + QFileInfo(m_fileName).absolutePath(), error);
    }
    return Fail(QStringLiteral("cannot write in ") + QFileInfo(m_fileName).absolutePath(),
                QStringLiteral("no free name for a new file"));
}

bool ReplacementFile::Write(const QByteArray &bytes)
{
    if (!m_error.isEmpty())
        return false;
    if (!m_copy.isOpen())
        return Fail(QStringLiteral("cannot write ") + m_fileName, QStringLiteral("the new file is not open"));
    if (m_copy.write(bytes) != bytes.size())
        return Fail(QStringLiteral("cannot write ") + m_copy.fileName(), m_copy.errorString());
    m_written += bytes.size();
    return true;
}

bool ReplacementFile::Commit()
{
    if (!m_error.isEmpty())
        return false;
    if (!m_copy.isOpen())
        return Fail(QStringLiteral("cannot write ") + m_fileName, QStringLiteral("the new file is not open"));
    if (!m_copy.flush())
        return Fail(QStringLiteral("cannot write ") + m_copy.fileName(), m_copy.errorString());
    // On the disk before the rename makes it the file: a file system that
    // may keep the rename and lose the data would leave an empty or short
    // file after a power loss.
    if (const int code = SyncToDisk(m_copy.handle(), m_copy.fileName()); code != 0)
        return Fail(QStringLiteral("cannot sync ") + m_copy.fileName(), SystemError(code));
    m_copy.close();
    if (m_copy.error() != QFileDevice::NoError)
        return Fail(QStringLiteral("cannot write ") + m_copy.fileName(), m_copy.errorString());
    // A short write on a full disk is not always reported as an error:
    // only the whole content replaces the file.
    if (QFileInfo(m_copy.fileName()).size() != m_written)
        return Fail(QStringLiteral("cannot write ") + m_copy.fileName(), QStringLiteral("the file was not written whole"));
    QString error;
    if (!ReplaceWith(m_copy.fileName(), m_fileName, &error))
        return Fail(QStringLiteral("cannot replace ") + m_fileName, error);
    m_committed = true;
    SyncFolder();
    return true;
}

void ReplacementFile::SyncFolder()
{
    // The rename outlasts a power loss once the folder is on the disk. The
    // file is saved either way: after a loss it holds the old content or
    // the new, whole. So a failure here is only told.
    const QString folder = QFileInfo(m_fileName).absolutePath();
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int code = descriptor < 0 ? errno : SyncToDisk(descriptor, folder);
    if (descriptor >= 0)
        ::close(descriptor);
    if (code != 0)
        m_warning = QStringLiteral("cannot sync ") + folder + QStringLiteral(": ") + SystemError(code);
}

QStringList ReplacementFile::LeftCopies(const QString &fileName)
{
    const QFileInfo made(NameBeside(fileName, kCopySuffix));
    const QString prefix = made.fileName().chopped(kCopySuffix.size()) + u'.';
    const QDir folder = made.absoluteDir();
    QStringList left;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.size() == prefix.size() + kUniqueLength + kCopySuffix.size() && name.startsWith(prefix)
            && name.endsWith(kCopySuffix))
            left << folder.filePath(name);
    }
    return left;
}

} // namespace platform

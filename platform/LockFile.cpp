#include "platform/LockFile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <algorithm>
#include <cstdlib>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

using std::chrono::milliseconds;

// Left empty or cut short by a writer that ended, and older than grace.
bool LeftUnwritten(const QString &fileName, milliseconds grace)
{
    const QFileInfo info(fileName);
    if (!info.exists() || !LockFileUnwritten(fileName))
        return false;
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    // A time in the future is a clock that was set back: as old as it is far.
    return std::abs(age) > grace.count();
}

// Removes the lock file unless a live lock holds it: the check the file lock
// itself makes before it removes a stale one. Its file's age alone tells
// nothing (a share's clock may differ from ours), and a file this user may
// not write is another user's: neither is ever taken over.
void RemoveUnheld(const QString &fileName)
{
#ifdef Q_OS_WIN
    // The owner keeps its lock file open without delete sharing: the
    // removal fails for as long as it runs.
    QFile::remove(fileName);
#else
    // The owner holds a native lock on its open file for as long as it runs.
    const QByteArray name = QFile::encodeName(fileName);
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
    ::close(fd);
#endif
}

// Removes a left unwritten lock file. Two copies may find the same one: the
// removal is made under a second lock, and the file checked again under it,
// so that one copy never removes the fresh lock the other has just taken.
void RemoveLeftUnwritten(const QString &fileName, milliseconds grace)
{
    QLockFile guard(fileName + QStringLiteral(".rmlock"));
    // Held for a moment only: older than the grace, its holder has ended.
    guard.setStaleLockTime(std::max(grace, milliseconds(1)));
    if (!guard.tryLock(0))
        return;
    if (LeftUnwritten(fileName, grace))
        RemoveUnheld(fileName);
    guard.unlock();
}

} // namespace

bool LockFileUnwritten(const QString &fileName)
{
    QFile file(fileName);
    // Missing: nothing is left over. Unreadable: another user's lock,
    // whose content cannot be told.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A whole one starts with the writer's process id on a line of its own.
    const QByteArray first = file.readLine(64);
    if (!first.endsWith('\n'))
        return true;
    bool number = false;
    const qint64 pid = first.trimmed().toLongLong(&number);
    return !number || pid <= 0;
}

bool TakeLockFile(QLockFile &lock, LockFileTimes times)
{
    lock.setStaleLockTime(0);
    const QString fileName = lock.fileName();
    const QDeadlineTimer deadline(times.wait);
    milliseconds pause(5);
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError)
            return false;
        if (LeftUnwritten(fileName, times.grace)) {
            RemoveLeftUnwritten(fileName, times.grace);
            // Gone: taken at once, however long the removal took (on a
            // busy machine it may outlast the whole wait). Another copy's
            // lock made meanwhile is new, never left over: the loop
            // comes back here at most once for each left file.
            if (!QFileInfo::exists(fileName))
                continue;
        }
        const auto left = std::chrono::duration_cast<milliseconds>(deadline.remainingTimeAsDuration());
        if (left <= milliseconds(0))
            return false;
        QThread::msleep(ulong(std::min(pause, left).count()));
        pause = std::min(pause * 2, milliseconds(200));
    }
}

} // namespace platform

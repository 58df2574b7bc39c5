#pragma once
// Lock files that serialise one piece of work between running copies of the
// program (QLockFile), taken with a bounded wait, so that a copy that ended
// while holding one never stops the others for good.
//
// A lock whose file names a process that is gone is taken over at once
// (QLockFile's own check). A copy killed between making the lock file and
// writing its process id into it leaves the file empty or cut short: no
// running copy can be named by it, so once it is older than the grace time
// (a live writer fills it within microseconds) it is removed and taken,
// but only when no live lock holds it (the native lock a running owner
// keeps on its file, which QLockFile itself checks before it removes a
// stale lock): a share whose clock differs makes a fresh file look old. A
// file this user cannot read or write (another user's lock) is never taken
// over.
#include <QString>

#include <chrono>

class QLockFile;

namespace platform {

struct LockFileTimes
{
    // How long a lock held by a running copy is waited for.
    std::chrono::milliseconds wait{10000};
    // How old an empty or cut-short lock file must be to count as left.
    std::chrono::milliseconds grace{3000};
};

// Takes lock within times.wait; false when it stayed held or the file
// cannot be made. The lock's stale time is set to 0: only a lock whose
// owner is gone is taken over, however old a live owner's lock may be.
bool TakeLockFile(QLockFile &lock, LockFileTimes times = {});

// Whether the lock file holds no process id a live writer would have put
// there (missing counts as whole: there is nothing left over; so does one
// this user cannot read, whose content cannot be told).
bool LockFileUnwritten(const QString &fileName);

} // namespace platform

#pragma once
// A file saved whole: the new content goes to a file of its own beside the
// old one, which one rename then puts in the old one's place, so a failure
// leaves the old file as it was. The new file's name is the file's own name
// and a suffix; a long name is cut short first, so that a name the file
// system takes for the file itself is never refused for its new copy.
//
// The saved file keeps the permissions of the file it replaces (a desktop
// kept in a team's folder stays readable by the team), and its group where
// the user may give it that group; a file saved where there was none gets
// what any new file gets, 0666 less the umask. The new copy has its final
// group and permissions before it holds a byte.
//
// The copy is on the disk (synced) before the rename puts it in the file's
// place, and the folder is synced after it: after a power loss the file
// holds the old content or the new, never an empty or short one.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Bytes of the file's own name (in the file system's encoding) that a name
// beside it keeps at most: with any suffix of a few characters, and room for
// a writer's own temporary file, it stays well under the 255 bytes file
// systems take.
constexpr int NameBesideBytes = 200;

// A name beside fileName (its lock, say): the folder, the file's name cut
// to NameBesideBytes bytes (never inside a character), and suffix.
QString NameBeside(const QString &fileName, const QString &suffix);

// Puts the file `from` in the place of `to` in one rename. False, with the
// system's reason ("File name too long", "Permission denied", ...).
bool ReplaceWith(const QString &from, const QString &to, QString *error = nullptr);

// Puts what was written to an open file, or a folder's entries, on the disk
// (fsync): gets the open descriptor and the path, answers 0 or the system's
// error number. Every save syncs through the installed one; tests install
// one that refuses, as a failing disk would.
using DiskSync = std::function<int(int descriptor, const QString &path)>;
// Installs a sync (nullptr restores the system's); returns the old one.
DiskSync SetDiskSync(DiskSync sync);

class ScopedDiskSync
{
public:
    explicit ScopedDiskSync(DiskSync sync) : m_saved(SetDiskSync(std::move(sync))) {}
    ~ScopedDiskSync() { SetDiskSync(std::move(m_saved)); }
    ScopedDiskSync(const ScopedDiskSync &) = delete;
    ScopedDiskSync &operator=(const ScopedDiskSync &) = delete;

private:
    DiskSync m_saved;
};

// One save of a file: Open makes the new copy beside it ("<name>.<six
// letters or digits>.new"), Write fills it, Commit checks it on disk, syncs
// it and renames it over the file. A failure removes the copy at once, and the
// steps after it do nothing and return false; a copy never committed goes
// with the object. Either way the file itself is as it was.
class ReplacementFile
{
public:
    explicit ReplacementFile(const QString &fileName);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    bool Open();
    bool Write(const QByteArray &bytes);
    bool Commit();

    // What went wrong in the system's words ("File name too long", "No
    // space left on device"); empty while nothing has.
    const QString &ErrorString() const { return m_error; }
    // The same for a log line, with the step and the file it failed on
    // ("cannot replace <file>: File name too long").
    const QString &Failure() const { return m_failure; }
    // What went wrong after the file was saved, for a log line ("cannot
    // sync <folder>: Input/output error": the rename may not outlast a
    // power loss); empty while nothing has.
    const QString &Warning() const { return m_warning; }

    // The new copies beside fileName that saves killed halfway left behind
    // (their paths). Removing them is the caller's, who alone knows that no
    // save of the file is under way.
    static QStringList LeftCopies(const QString &fileName);

private:
    bool Fail(const QString &step, const QString &error);
    void SyncFolder();

    QString m_fileName;
    QFile m_copy;
    qint64 m_written = 0;
    bool m_committed = false;
    QString m_error;
    QString m_failure;
    QString m_warning;
};

} // namespace platform

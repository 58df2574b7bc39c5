/*
 * Secrets are kept as one "name=base64" line each, and no copy stays in memory: every lookup reads
 * the file again through Load. Write reads all entries, changes one and has Save rewrite the whole
 * file by way of a temporary one. Names match without regard to case throughout. Nothing here
 * locks the file, so of two overlapping writes the later rename decides the content.
 */
#include "platform/SecretStore.h"

#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

// An "=" in a name would move the point where Load splits the line, and a line break would cut the
// entry in two.
bool UsableName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'=') && !name.contains(u'\n') && !name.contains(u'\r');
}

// One write may take only part of the data, so the loop goes on from what was taken; an
// interrupted call is repeated.
bool WriteAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

SecretStore::SecretStore(const QString &fileName) : m_fileName(fileName) {}

QString SecretStore::DefaultFileName(const QString &programName)
{
    return PathJoin(ConfigFolder(), programName + QStringLiteral(".secrets"));
}

QList<SecretStore::Entry> SecretStore::Load() const
{
    QList<Entry> entries;
    const QByteArray path = QFile::encodeName(m_fileName);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return entries;
    // 077 covers the group's and others' bits: a file with mode 0644 leaves 044 here and is set to
    // 0600 before it is read.
    if ((st.st_mode & 077) != 0)
        ::chmod(path.constData(), kFileMode);
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The first "=" is the separator, so base64 padding stays with the value: "user=YQ=="
        // splits at 4 and yields "a". Lines with no "=" or no name are skipped, as is the empty
        // piece after the last newline.
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QString name = QString::fromUtf8(line.left(eq));
        const auto decoded = QByteArray::fromBase64Encoding(line.mid(eq + 1), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            continue;
        // The first of several equal names wins, so callers meet each name once.
        bool known = false;
        for (const Entry &e : entries)
            known = known || e.name.compare(name, Qt::CaseInsensitive) == 0;
        if (!known)
            entries.append({name, QString::fromUtf8(*decoded)});
    }
    return entries;
}

bool SecretStore::Save(const QList<Entry> &entries) const
{
    const QFileInfo info(m_fileName);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    ::chmod(QFile::encodeName(folder).constData(), kFolderMode);

    QByteArray content;
    // Base64 keeps line breaks within a value from ending its line.
    for (const Entry &e : entries)
        content += e.name.toUtf8() + '=' + e.value.toUtf8().toBase64() + '\n';

    // The new content goes to a file that is the owner's alone from its first
    // byte, and replaces the old one in one step.
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray temp = target + ".new";
    ::unlink(temp.constData());
    // O_EXCL refuses an existing file, whose older mode would otherwise stay in force; a leftover
    // from an interrupted save is unlinked just before.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return false;
    // The data is synced before the rename, so that the final name does not come to stand for
    // content still unwritten. The close runs even after a failed write, which frees the
    // descriptor.
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

bool SecretStore::Contains(const QString &name) const
{
    for (const Entry &e : Load())
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString SecretStore::Read(const QString &name) const
{
    for (const Entry &e : Load())
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.value;
    return QString();
}

bool SecretStore::Write(const QString &name, const QString &value)
{
    if (!UsableName(name))
        return false;
    QList<Entry> entries = Load();
    qsizetype at = -1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
            at = i;
    // An empty value deletes the entry; deleting an unknown name succeeds without touching the
    // file.
    if (value.isEmpty()) {
        if (at < 0)
            return true;
        entries.removeAt(at);
    } else if (at < 0) {
        entries.append({name, value});
    } else {
        entries[at].value = value;
    }
    return Save(entries);
}

QStringList SecretStore::Names() const
{
    QStringList names;
    for (const Entry &e : Load())
        names << e.name;
    return names;
}

} // namespace platform

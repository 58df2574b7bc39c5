#pragma once
// Secrets of one user (passwords that settings files must not hold in clear)
// in a file of their own that only the user can read or write: mode 0600 in
// a folder of mode 0700, under the user's config folder, apart from the
// settings files that users export, copy and send around. It needs no running
// service (a desktop keyring does), so it works the same on a desktop, over
// ssh and in a headless test run.
//
// One "name=value" line per secret, the value base64-encoded so that any text
// (blanks, "=", line breaks) comes back exactly as stored. The protection is
// the file's permissions, not the encoding. A file found readable by others
// is narrowed to the owner before it is read.
#include <QString>
#include <QStringList>

namespace platform {

class SecretStore
{
public:
    explicit SecretStore(const QString &fileName);

    // ConfigFolder() + "/" + the program's name + ".secrets".
    static QString DefaultFileName(const QString &programName);

    const QString &FileName() const { return m_fileName; }

    bool Contains(const QString &name) const;
    // Empty when absent or unreadable.
    QString Read(const QString &name) const;
    // An empty value removes the secret. False when the name is unusable
    // (empty, holding "=" or a line break) or the file cannot be written;
    // the file is then as it was.
    bool Write(const QString &name, const QString &value);
    bool Remove(const QString &name) { return Write(name, QString()); }
    QStringList Names() const;

private:
    struct Entry {
        QString name;
        QString value;
    };
    QList<Entry> Load() const;
    bool Save(const QList<Entry> &entries) const;

    QString m_fileName;
};

} // namespace platform

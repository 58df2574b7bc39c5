#pragma once
// A temporary folder that is the current one while it lives, for files the
// code under test looks for in the current folder ("tolvProfile.ini",
// "tolv.ini"). The previous current folder comes back however the test ends.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class WorkingFolder
{
public:
    WorkingFolder() : m_saved(QDir::currentPath())
    {
        if (m_dir.isValid())
            QDir::setCurrent(m_dir.path());
    }
    ~WorkingFolder() { QDir::setCurrent(m_saved); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Writes a file of the folder whole; false when the folder or file failed.
    bool Write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(m_dir.filePath(name));
        return m_dir.isValid() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

private:
    QString m_saved;
    QTemporaryDir m_dir;
};

} // namespace testsupport

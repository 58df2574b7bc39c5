#pragma once
// The real log and dump files of the program, opened in a folder of their
// own while this lives; what a test checks is what a user would find on disk.
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvLogFlush.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class LogFiles
{
public:
    LogFiles() { tolvLogOpen(m_dir.filePath("log/rv7.log"), m_dir.filePath("log/rv7.dump")); }
    ~LogFiles() { tolvLogClose(); }
    LogFiles(const LogFiles &) = delete;
    LogFiles &operator=(const LogFiles &) = delete;

    QString Log() const { return Read("log/rv7.log"); }
    QString Dump() const { return Read("log/rv7.dump"); }
    // Both files, for checks that a text appears in neither.
    QString All() const { return Log() + u'\n' + Dump(); }

private:
    QString Read(const char *name) const
    {
        // What the log has gathered, as a user finds it once it is written.
        tolvLogFlush();
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir m_dir;
};

} // namespace testsupport

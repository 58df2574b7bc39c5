#include "tolvlib/tolvLog.h"

#include "platform/CodePage.h"
#include "tolvlib/TProgramVersionInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace {

struct LogState {
    std::recursive_mutex lock;
    QString logName;
    QString dumpName;
    bool stamp = false;
    QFile log;
    QFile dump;
    bool dumpOpen = false;
    tolvLogSink sink = nullptr;
};

LogState &State()
{
    static LogState *s = new LogState; // lives until the process ends
    return *s;
}

// The log and the dump hold what the user did and what the servers said:
// readable by the user alone, in a folder of their own that nobody else may
// list. A file an earlier version left readable is closed down when it is
// opened again; a folder that already exists may be shared and keeps its mode.
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool OpenPrivate(QFile &file, const QString &name, QIODevice::OpenMode mode)
{
    const QString folder = QFileInfo(name).absolutePath();
    if (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        QDir().mkpath(parent);
        QDir().mkdir(folder, kPrivateFolder);
    }
    file.setFileName(name);
    if (!file.open(mode, kPrivateFile))
        return false;
    file.setPermissions(kPrivateFile);
    return true;
}

void WriteRaw(QFile &f, const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    if (f.write(bytes) == bytes.size())
        f.flush();
}

} // namespace

void tolvLogOpen(const QString &logFileName, const QString &dumpFileName)
{
    LogState &s = State();
    std::lock_guard g(s.lock);
    if (s.log.isOpen())
        s.log.close();
    s.logName = logFileName;
    if (!logFileName.isEmpty()) {
        QFileInfo fi(logFileName);
        const bool today = fi.exists() && fi.lastModified().date() == QDate::currentDate();
        const QIODevice::OpenMode mode = today ? (QIODevice::WriteOnly | QIODevice::Append)
                                               : (QIODevice::WriteOnly | QIODevice::Truncate);
        if (!OpenPrivate(s.log, logFileName, mode | QIODevice::Text))
            s.logName.clear();
    }
    s.dumpName = dumpFileName;
    if (s.dump.isOpen())
        s.dump.close();
    s.dumpOpen = false;
    if (s.log.isOpen()) {
        TProgramVersionInfo v;
        QString product = v.GetVersionString(8);
        if (product.isEmpty())
            product = v.GetVersionString(7);
        QString head = product;
        if (!v.GetVersionString(4).isEmpty())
            head += u'(' + v.GetVersionString(4) + u')';
        head += u' ' + v.GetVersionString(3);
        WriteRaw(s.log, head);
        QString second;
        if (!v.GetVersionString(1).isEmpty())
            second = v.GetVersionString(1) + u' ';
        second += v.GetVersionString(5);
        if (!second.isEmpty())
            WriteRaw(s.log, second);
    }
}

void tolvLogMsg(const QString &text, tolvLogLevel level)
{
    LogState &s = State();
    std::lock_guard g(s.lock);
    if (s.logName.isEmpty() && !s.sink)
        return;
    QString line;
    if (s.stamp)
        line = QDateTime::currentDateTime().toString(QStringLiteral("[yyyyMMdd hh:mm:ss.zzz] "));
    if (level == tolvLogError)
        line += QStringLiteral("Error: ");
    else if (level == tolvLogWarning)
        line += QStringLiteral("Warning: ");
    line += text;
    if (s.sink)
        s.sink(line, level);
    if (s.logName.isEmpty())
        return;
    if (level != tolvLogDump) {
        if (s.log.isOpen())
            WriteRaw(s.log, line);
        return;
    }
    if (s.dumpName.isEmpty())
        return;
    if (!s.dumpOpen) {
        if (!OpenPrivate(s.dump, s.dumpName, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            s.dumpName.clear();
            return;
        }
        s.dumpOpen = true;
    }
    WriteRaw(s.dump, line);
}

void tolvLogMsg(const QByteArray &text, tolvLogLevel level)
{
    tolvLogMsg(platform::ToUnicode(text), level);
}

void tolvLogTimeStamp(bool on)
{
    LogState &s = State();
    std::lock_guard g(s.lock);
    s.stamp = on;
}

void tolvLogClose()
{
    LogState &s = State();
    std::lock_guard g(s.lock);
    s.log.close();
    s.dump.close();
    s.dumpOpen = false;
    s.logName.clear();
    s.dumpName.clear();
}

bool tolvLogIsOpen()
{
    LogState &s = State();
    std::lock_guard g(s.lock);
    return !s.logName.isEmpty() && s.log.isOpen();
}

void tolvLogTrace(const std::exception &e, const QString &text)
{
    tolvLogMsg(QStringLiteral("Exception ") + QString::fromLocal8Bit(e.what()), tolvLogError);
    if (!text.isEmpty())
        tolvLogMsg(text, tolvLogInfo);
}

void dumpTrace(const std::exception &e, const QByteArray &text)
{
    tolvLogTrace(e, platform::ToUnicode(text));
}

void dumpTrace(const QByteArray &text)
{
    tolvLogMsg(QStringLiteral("Exception (unknown)"), tolvLogError);
    if (!text.isEmpty())
        tolvLogMsg(text, tolvLogInfo);
}

void tolvLogSetSink(tolvLogSink sink)
{
    LogState &s = State();
    std::lock_guard g(s.lock);
    s.sink = sink;
}

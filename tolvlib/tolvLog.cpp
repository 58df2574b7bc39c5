#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvLogReach.h"

#include "platform/CodePage.h"
#include "platform/FaultSeam.h"
#include "tolvlib/TProgramVersionInfo.h"
#include "tolvlib/tolvLogFlush.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <mutex>

namespace {

// A line written by itself cost a system call and most of what logging a
// feed line costs; lines are gathered and written in blocks instead (see
// tolvLogFlush.h for when).
constexpr qsizetype kFlushBytes = 64 * 1024;
constexpr std::chrono::milliseconds kFlushDelay{100};

struct LogState {
    std::recursive_mutex lock;
    QString logName;
    QString dumpName;
    bool stamp = false;
    QFile log;
    QFile dump;
    bool dumpOpen = false;
    tolvLogSink sink = nullptr;
    // Whole lines not yet written, in the order logged.
    QByteArray logPending;
    QByteArray dumpPending;
    // When the oldest of them was logged.
    std::chrono::steady_clock::time_point firstPending;
    // The flush timer lives on the application's thread, as its child.
    QPointer<QTimer> timer;
    bool timerPosted = false;
    bool exitHook = false;
};

LogState &TolvLogState()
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

// The line as UTF-8 with its line end. Nearly every line is ASCII and is
// narrowed straight into the block; any other goes through the converter.
void AppendLine(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *to = out.data() + start;
    char16_t high = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        high |= u;
        *to++ = char(u);
    }
    if (high >= 0x80) {
        out.resize(start);
        out += text.toUtf8();
    }
    out += '\n';
}

// The same for single-byte text: ASCII is its own UTF-8 and is copied as it
// is; a Latin-1 character above it takes the converter.
void AppendLine(QByteArray &out, QLatin1StringView text)
{
    const qsizetype start = out.size();
    out.append(text.data(), text.size());
    const auto *from = reinterpret_cast<const unsigned char *>(out.constData() + start);
    unsigned char high = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        high |= from[i];
    if (high >= 0x80) {
        out.resize(start);
        out += QString(text).toUtf8();
    }
    out += '\n';
}

void WritePending(QFile &f, QByteArray &pending)
{
    if (pending.isEmpty())
        return;
    if (f.isOpen() && f.write(pending) == pending.size())
        f.flush();
    // Kept at its size: the next block fills the same buffer.
    pending.resize(0);
}

void FlushLocked(LogState &s)
{
    WritePending(s.log, s.logPending);
    WritePending(s.dump, s.dumpPending);
}

void FlushAtExit()
{
    tolvLogFlush();
}

void StartTimer(LogState &s)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (!s.timer) {
        s.timer = new QTimer(app);
        s.timer->setSingleShot(true);
        QObject::connect(s.timer, &QTimer::timeout, s.timer, [] { tolvLogFlush(); });
    }
    if (!s.timer->isActive())
        s.timer->start(kFlushDelay);
}

// The first unwritten line: the timer that writes it if no other reason
// comes first. A line logged on another thread asks the application's
// thread to start it.
void ScheduleFlush(LogState &s)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (QThread::currentThread() == app->thread()) {
        StartTimer(s);
        return;
    }
    if (s.timerPosted)
        return;
    s.timerPosted = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            LogState &st = TolvLogState();
            std::lock_guard g(st.lock);
            st.timerPosted = false;
            if (!st.logPending.isEmpty() || !st.dumpPending.isEmpty())
                StartTimer(st);
        },
        Qt::QueuedConnection);
}

// Files the line; writes the gathered lines when it is time.
template <class Text>
void Gather(LogState &s, QByteArray &pending, Text line, tolvLogLevel level)
{
    if (!QCoreApplication::instance()) {
        // No event loop to write them later: every line is written at once.
        AppendLine(pending, line);
        FlushLocked(s);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const bool first = s.logPending.isEmpty() && s.dumpPending.isEmpty();
    if (first)
        s.firstPending = now;
    AppendLine(pending, line);
    // An error or warning is on disk at once, with everything before it.
    if (level == tolvLogError || level == tolvLogWarning || pending.size() >= kFlushBytes
        || now - s.firstPending >= kFlushDelay) {
        FlushLocked(s);
        return;
    }
    if (first)
        ScheduleFlush(s);
}

// A misuse that the platform layer notices (a box asked for inside a line
// handler) goes to this log: the platform cannot reach the log itself.
[[maybe_unused]] const bool g_faultLogger = [] {
    platform::SetFaultLogger([](const QString &text) { tolvLogMsg(text, tolvLogError); });
    return true;
}();

} // namespace

void tolvLogOpen(const QString &logFileName, const QString &dumpFileName)
{
    LogState &s = TolvLogState();
    std::lock_guard g(s.lock);
    if (!s.exitHook) {
        s.exitHook = true;
        std::atexit(FlushAtExit);
    }
    FlushLocked(s);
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
        AppendLine(s.logPending, head);
        QString second;
        if (!v.GetVersionString(1).isEmpty())
            second = v.GetVersionString(1) + u' ';
        second += v.GetVersionString(5);
        if (!second.isEmpty())
            AppendLine(s.logPending, second);
        // The heading is on disk as soon as the log is open.
        FlushLocked(s);
    }
}

void tolvLogMsg(const QString &text, tolvLogLevel level)
{
    LogState &s = TolvLogState();
    std::lock_guard g(s.lock);
    if (s.logName.isEmpty() && !s.sink)
        return;
    // Most lines are information without a stamp: the text itself.
    QString built;
    const bool decorated = s.stamp || level == tolvLogError || level == tolvLogWarning;
    if (decorated) {
        if (s.stamp)
            built = QDateTime::currentDateTime().toString(QStringLiteral("[yyyyMMdd hh:mm:ss.zzz] "));
        if (level == tolvLogError)
            built += QStringLiteral("Error: ");
        else if (level == tolvLogWarning)
            built += QStringLiteral("Warning: ");
        built += text;
    }
    const QString &line = decorated ? built : text;
    if (s.sink)
        s.sink(line, level);
    if (s.logName.isEmpty())
        return;
    if (level != tolvLogDump) {
        if (s.log.isOpen())
            Gather(s, s.logPending, QStringView(line), level);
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
    Gather(s, s.dumpPending, QStringView(line), level);
}

void tolvLogFlush()
{
    LogState &s = TolvLogState();
    std::lock_guard g(s.lock);
    FlushLocked(s);
}

void tolvLogMsg(const QByteArray &text, tolvLogLevel level)
{
    tolvLogMsg(platform::ToUnicode(text), level);
}

void tolvLogMsg(QLatin1StringView text, tolvLogLevel level)
{
    LogState &s = TolvLogState();
    std::lock_guard g(s.lock);
    // Every feed item is logged at information level: its bytes go straight
    // into the block, with no wide copy made and narrowed again.
    if (level == tolvLogInfo && !s.sink && !s.stamp) {
        if (!s.logName.isEmpty() && s.log.isOpen())
            Gather(s, s.logPending, text, level);
        return;
    }
    if (s.logName.isEmpty() && !s.sink)
        return;
    tolvLogMsg(QString(text), level);
}

void tolvLogTimeStamp(bool on)
{
    LogState &s = TolvLogState();
    std::lock_guard g(s.lock);
    s.stamp = on;
}

void tolvLogClose()
{
    LogState &s = TolvLogState();
    std::lock_guard g(s.lock);
    FlushLocked(s);
    s.log.close();
    s.dump.close();
    s.dumpOpen = false;
    s.logName.clear();
    s.dumpName.clear();
}

bool tolvLogTakesLines()
{
    LogState &s = TolvLogState();
    std::lock_guard g(s.lock);
    return !s.logName.isEmpty() || s.sink;
}

bool tolvLogIsOpen()
{
    LogState &s = TolvLogState();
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
    LogState &s = TolvLogState();
    std::lock_guard g(s.lock);
    s.sink = sink;
}

/*
 * Runs one host's pings in turn on a worker thread and keeps two process-wide counts of such
 * threads. Start counts a thread as running before launching it; run emits each result and takes
 * that count back as its last step. The object outlives its run until the event loop of its
 * creator's thread deletes it, so the alive count can exceed the running one.
 */
#include "Source/Links/ICMPThread.h"

#include "Source/Links/Tping.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

namespace {

QMutex g_runningLock;
QWaitCondition g_allEnded;
int g_running = 0;
std::atomic<int> g_alive{0};

} // namespace

ICMPThread::ICMPThread(const QString &host, const QString &timeOut, const QString &tag, int count, int port)
    : Host(host)
    , TimeOut(timeOut)
    , Tag(tag)
    , Count(count)
    , Port(port)
{
    ++g_alive;
}

ICMPThread::~ICMPThread()
{
    --g_alive;
}

int ICMPThread::Alive()
{
    return g_alive;
}

ICMPThread *ICMPThread::Start(const QString &host, const QString &timeOut, const QString &tag, int count,
                              QObject *receiver, ResultHandler onResult, int port)
{
    auto *thread = new ICMPThread(host, timeOut, tag, count, port);
    if (receiver && onResult)
        connect(thread, &ICMPThread::Result, receiver, std::move(onResult), Qt::QueuedConnection);
    // Deleted on its creator's thread once it has ended: nothing else holds it.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    {
        // Counted before start(), so a WaitForAll called right after Start already waits for this
        // thread.
        QMutexLocker lock(&g_runningLock);
        ++g_running;
    }
    thread->start();
    return thread;
}

void ICMPThread::run()
{
    if (!Host.isEmpty()) {
        for (int i = 0; i < Count && !isInterruptionRequested(); ++i) {
            Tping ping;
            ping.Host = Host;
            ping.TimeOut = TimeOut;
            ping.Port = Port;
            const int result = ping.pinghost();
            PingResult = result;
            emit Result(Tag, result);
        }
    }
    // Reached with an empty Host too, so a thread that pinged nothing is still counted out.
    QMutexLocker lock(&g_runningLock);
    if (--g_running == 0)
        g_allEnded.wakeAll();
}

int ICMPThread::Running()
{
    QMutexLocker lock(&g_runningLock);
    return g_running;
}

bool ICMPThread::WaitForAll(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&g_runningLock);
    // Wake-ups with threads still running wait again, all against the one deadline.
    while (g_running > 0) {
        if (!g_allEnded.wait(&g_runningLock, deadline))
            return g_running == 0;
    }
    return true;
}

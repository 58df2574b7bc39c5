#include "Source/Links/ICMPThread.h"

#include "Source/Links/Tping.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Standard primitives rather than Qt's: the thread checker sees their
// locking, so a real race on the count would show.
std::mutex g_runningLock;
std::condition_variable g_allEnded;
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
        std::lock_guard lock(g_runningLock);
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
    std::lock_guard lock(g_runningLock);
    if (--g_running == 0)
        g_allEnded.notify_all();
}

int ICMPThread::Running()
{
    std::lock_guard lock(g_runningLock);
    return g_running;
}

bool ICMPThread::WaitForAll(int timeoutMs)
{
    std::unique_lock lock(g_runningLock);
    return g_allEnded.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] { return g_running == 0; });
}

#pragma once
// Pings one host a number of times on a worker thread of its own and hands
// every result to the main thread. The thread frees itself when it ends and
// is never stopped from outside: a window that started it may close first.
// Results travel as a queued signal to the receiver given at the start, so
// a receiver that is gone (or has disconnected) gets nothing.
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class ICMPThread : public QThread
{
    Q_OBJECT
public:
    using ResultHandler = std::function<void(const QString &tag, int result)>;

    // Starts a thread that pings host count times, one echo after the other,
    // and calls onResult (tag, round-trip ms or -1) on receiver's thread
    // after each echo while receiver lives. port is the service port for the
    // timed connect (0: none). Returns the thread, which frees itself.
    static ICMPThread *Start(const QString &host, const QString &timeOut, const QString &tag, int count,
                             QObject *receiver, ResultHandler onResult, int port = 0);

    const QString Host;
    const QString TimeOut;
    const QString Tag;
    const int Count;
    const int Port;
    // Result of the last echo (-1 before the first).
    std::atomic<int> PingResult{-1};

    // Ping threads started and not yet ended, process-wide.
    static int Running();
    // Waits (without running the caller's event loop) until every ping
    // thread has ended or timeoutMs has passed; true when none runs. For the
    // end of the program and for tests.
    static bool WaitForAll(int timeoutMs);
    // Ping threads not yet freed (they are freed by the event loop of the
    // thread that started them, after they end).
    static int Alive();
    ~ICMPThread() override;

signals:
    void Result(const QString &tag, int result);

protected:
    void run() override;

private:
    ICMPThread(const QString &host, const QString &timeOut, const QString &tag, int count, int port);
};

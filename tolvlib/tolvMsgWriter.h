#pragma once
// The send queue of one connection. Lines are queued and handed to the socket
// in batches: the first queued line and every tenth push at once, the rest go
// out when the socket reports that it has written (write-ready). The socket
// is handed at most SendWindow bytes beyond what it still holds; a fuller
// socket counts as "would block", so the queue, its limit and the delay
// report stay ours and observable.
#include "tolvlib/tolvEvent.h"

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QTcpSocket;
class QThread;
class tolvMsgWriter;

// Milliseconds of a monotonic clock: queue ages and idle times of the links.
qint64 tolvNowMs();

// Runs fn later on the thread of context, while context lives; callable from
// any thread. What the caller wrote before posting is visible to fn, also to
// ThreadSanitizer, which cannot see the lock of Qt's own event queue.
void tolvPostToThread(QObject *context, std::function<void()> fn);

// (Sender: the connection; Queue: the writer whose oldest line waited too long)
using tolvMessageDelayEvent = tolvEvent<QObject *, tolvMsgWriter *>;

class tolvMsgWriter
{
public:
    explicit tolvMsgWriter(QTcpSocket *socket);
    virtual ~tolvMsgWriter();
    tolvMsgWriter(const tolvMsgWriter &) = delete;
    tolvMsgWriter &operator=(const tolvMsgWriter &) = delete;

    // Queues text; limit > 0 is the most lines the queue may hold, beyond it
    // the connection is closed (the queue is kept).
    virtual void SendMessage(const QByteArray &text, int limit);
    // As SendMessage with line + CR LF, without making that text first.
    // When stamp is given it receives the line's queue time before anything
    // that may end the connection (and with it, the caller) runs.
    void SendLine(QByteArrayView line, int limit, std::atomic<qint64> *stamp = nullptr);
    // Hands queued lines to the socket until it would block.
    virtual void PushMessage();

    // The queue may be read from any thread; taking lines off it (Pop, a
    // push) belongs to the socket's thread.
    int Count() const;
    QByteArray Peek() const;
    QByteArray Pop();
    // Appends a line without sending.
    void Push(const QByteArray &text);
    // Milliseconds the oldest queued line has waited (0 when none).
    qint64 OldestAge() const;
    // tolvNowMs() as the writer last read it: when the current batch of
    // lines began or the last push ran. Lines take this time when queued,
    // so a busy sender reads the clock once per batch, not once per line.
    qint64 BatchStamp() const { return m_stamp.load(std::memory_order_relaxed); }

    QTcpSocket *Socket = nullptr;
    int DelayThreshold = 5000;
    tolvMessageDelayEvent OnMessageDelay;
    bool Closing = false;
    bool KeepNul = false;
    // Bytes the socket may hold unsent before a send counts as "would block".
    qint64 SendWindow = 1 << 20;

protected:
    // Hands queued bytes (one or more whole lines) to the socket: the number
    // of bytes taken, or a negative number when the socket would block.
    virtual qint64 SendData(const char *data, qint64 size);
    bool ConnectionUp() const;
    QString PeerText() const; // "address:port"
    void CloseConnection();
    // Appends one entry (text, then the tail) and returns the queued count.
    int Enqueue(QByteArrayView text, QByteArrayView tail = {});
    // Logs the limit overflow; true when the connection is to be closed.
    bool OverLimit(int count, int limit) const;
    // The queue lock, taken only when other threads may queue (the
    // thread-safe writer): it guards the queue alone and is never held
    // while the socket or a handler runs, since either may destroy this
    // writer.
    std::unique_lock<std::mutex> QueueGuard() const
    {
        return m_shared ? std::unique_lock<std::mutex>(m_queueLock) : std::unique_lock<std::mutex>();
    }
    bool m_shared = false;
    mutable std::mutex m_queueLock;
    // Lets a push notice that a handler it called destroyed this writer.
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);

private:
    // The queue is one byte buffer with the entries' ends and times beside
    // it: queuing a line copies it once and allocates nothing (the buffer
    // grows and is reused), and a push hands many lines to the socket in
    // one write. Offsets are absolute: m_base is the offset of m_bytes[0].
    struct Span {
        qint64 end;
        qint64 queuedAt;
    };
    qint64 Head() const { return m_base + m_head; }
    qint64 StartOf(size_t entry) const { return entry == 0 ? Head() : m_spans[entry - 1].end; }
    QByteArray EntryData(size_t entry) const;
    void DropFront(size_t entries);
    void Advance(qint64 bytes);
    bool SendCommon(int count, int limit);
    int EnqueueLocked(QByteArrayView text, QByteArrayView tail);

    QByteArray m_bytes;
    qsizetype m_head = 0; // first unsent byte in m_bytes
    qint64 m_base = 0;
    std::deque<Span> m_spans;
    // Read by the client on the main thread while another thread may queue.
    std::atomic<qint64> m_stamp{0};
    int m_plainWriter = -1; // this is a tolvMsgWriter itself: 1, a subclass: 0
};

// A writer whose queueing and pushing may be entered from several threads.
// The socket itself is only touched on its own thread: a send from another
// thread queues the line and asks the socket's thread to push.
class tolvThreadSafeMsgWriter : public tolvMsgWriter
{
public:
    // Made on the socket's thread.
    explicit tolvThreadSafeMsgWriter(QTcpSocket *socket);
    void SendMessage(const QByteArray &text, int limit) override;
    void PushMessage() override;

private:
    bool OnSocketThread() const;
    void PostToSocketThread(bool close);
    // Fixed at construction, so another thread never reads Socket; work
    // posted to m_context dies with this writer.
    QThread *const m_socketThread;
    QObject m_context;
};

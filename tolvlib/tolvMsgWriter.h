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

struct tolvMsgEntry {
    // CR LF is already appended by the sender. Unless keepNul, every NUL byte
    // becomes a blank.
    tolvMsgEntry(const QByteArray &data, bool keepNul);
    QByteArray Data;
    qint64 QueuedAt; // tolvNowMs() at creation
};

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

    QTcpSocket *Socket = nullptr;
    int DelayThreshold = 5000;
    tolvMessageDelayEvent OnMessageDelay;
    bool Closing = false;
    bool KeepNul = false;
    // Bytes the socket may hold unsent before a send counts as "would block".
    qint64 SendWindow = 1 << 20;

protected:
    // Sends one entry's data: the number of bytes taken, or a negative
    // number when the socket would block.
    virtual qint64 SendData(const QByteArray &data);
    bool ConnectionUp() const;
    QString PeerText() const; // "address:port"
    void CloseConnection();
    // Appends under the queue lock; the new number of queued lines.
    int Enqueue(const QByteArray &text);
    // Logs the limit overflow; true when the connection is to be closed.
    bool OverLimit(int count, int limit) const;

    // Guards Queue only: it is never held while the socket or a handler runs,
    // since either may destroy this writer.
    mutable std::mutex m_queueLock;
    std::deque<tolvMsgEntry> Queue;
    // Lets a push notice that a handler it called destroyed this writer.
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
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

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
#include <memory>
#include <mutex>

class QTcpSocket;
class tolvMsgWriter;

// Milliseconds of a monotonic clock: queue ages and idle times of the links.
qint64 tolvNowMs();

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
    using tolvMsgWriter::tolvMsgWriter;
    void SendMessage(const QByteArray &text, int limit) override;
    void PushMessage() override;

private:
    bool OnSocketThread() const;
    void PostToSocketThread(bool close);
    std::recursive_mutex m_lock;
};

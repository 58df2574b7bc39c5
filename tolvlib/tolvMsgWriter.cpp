#include "tolvlib/tolvMsgWriter.h"

#include "tolvlib/tolvLog.h"

#include <QMetaObject>
#include <QTcpSocket>
#include <QThread>
#include <chrono>

qint64 tolvNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// Held while a call is posted, and taken by the call before it reads what it
// carries: the hand-over then goes through a lock ThreadSanitizer sees.
std::mutex &PostLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void tolvPostToThread(QObject *context, std::function<void()> fn)
{
    std::lock_guard guard(PostLock());
    QMetaObject::invokeMethod(
        context,
        [fn = std::move(fn)] {
            { std::lock_guard handedOver(PostLock()); }
            fn();
        },
        Qt::QueuedConnection);
}

tolvMsgEntry::tolvMsgEntry(const QByteArray &data, bool keepNul)
    : Data(data)
    , QueuedAt(tolvNowMs())
{
    if (!keepNul && Data.contains('\0'))
        Data.replace('\0', ' ');
}

tolvMsgWriter::tolvMsgWriter(QTcpSocket *socket)
    : Socket(socket)
{
}

tolvMsgWriter::~tolvMsgWriter() = default;

bool tolvMsgWriter::ConnectionUp() const
{
    return Socket && Socket->state() == QAbstractSocket::ConnectedState;
}

QString tolvMsgWriter::PeerText() const
{
    if (!Socket)
        return QStringLiteral(":0");
    return Socket->peerAddress().toString() + u':' + QString::number(Socket->peerPort());
}

void tolvMsgWriter::CloseConnection()
{
    if (Socket)
        Socket->abort();
}

int tolvMsgWriter::Enqueue(const QByteArray &text)
{
    tolvMsgEntry entry(text, KeepNul);
    std::lock_guard guard(m_queueLock);
    Queue.push_back(std::move(entry));
    return int(Queue.size());
}

bool tolvMsgWriter::OverLimit(int count, int limit) const
{
    if (limit <= 0 || count <= limit)
        return false;
    tolvLogMsg(QStringLiteral("tolvMsgWriter buffer %1 over limit %2").arg(count).arg(limit), tolvLogInfo);
    return true;
}

void tolvMsgWriter::SendMessage(const QByteArray &text, int limit)
{
    const int count = Enqueue(text);
    if (OverLimit(count, limit)) {
        tolvLogMsg(QStringLiteral("Disconnecting %1").arg(PeerText()), tolvLogInfo);
        // The disconnect is reported synchronously and its handler may
        // destroy this writer: nothing may follow the close.
        CloseConnection();
        return;
    }
    if (count % 100 == 0)
        tolvLogMsg(QStringLiteral("%1 %2 messages").arg(PeerText()).arg(count), tolvLogInfo);
    if ((count == 1 || count % 10 == 0) && ConnectionUp())
        PushMessage();
}

qint64 tolvMsgWriter::SendData(const QByteArray &data)
{
    if (!ConnectionUp() || Socket->bytesToWrite() >= SendWindow)
        return -1;
    return Socket->write(data);
}

void tolvMsgWriter::PushMessage()
{
    if (!ConnectionUp())
        return;
    if (DelayThreshold > 0 && OnMessageDelay.Assigned()) {
        bool late;
        {
            std::lock_guard guard(m_queueLock);
            late = !Queue.empty() && Queue.size() < 2000 && tolvNowMs() - Queue.front().QueuedAt > DelayThreshold;
        }
        if (late) {
            std::weak_ptr<char> alive = m_alive;
            OnMessageDelay(Socket, this);
            if (alive.expired() || !ConnectionUp())
                return;
        }
    }
    // Only this thread takes lines off the front; other threads may append
    // meanwhile, so the front is looked at afresh under the lock each time
    // and the socket is written with the lock released.
    while (!Closing) {
        QByteArray data;
        {
            std::lock_guard guard(m_queueLock);
            while (!Queue.empty() && Queue.front().Data.isEmpty())
                Queue.pop_front();
            if (Queue.empty())
                return;
            data = Queue.front().Data;
        }
        qint64 sent;
        try {
            sent = SendData(data);
        } catch (const std::exception &e) {
            dumpTrace(e, data);
            tolvLogMsg(QString::fromLocal8Bit(e.what()), tolvLogError);
            tolvLogMsg(QByteArray("Cannot send message: ") + data, tolvLogError);
            return;
        }
        if (sent < 0)
            return;
        qsizetype left;
        {
            std::lock_guard guard(m_queueLock);
            if (sent < data.size()) {
                Queue.front().Data.remove(0, sent);
                left = qsizetype(Queue.size());
            } else {
                Queue.pop_front();
                left = -1;
            }
        }
        if (left >= 0) {
            tolvLogMsg(QStringLiteral("%1 %2 messages after send").arg(PeerText()).arg(left), tolvLogInfo);
            return;
        }
    }
}

int tolvMsgWriter::Count() const
{
    std::lock_guard guard(m_queueLock);
    return int(Queue.size());
}

QByteArray tolvMsgWriter::Peek() const
{
    std::lock_guard guard(m_queueLock);
    return Queue.empty() ? QByteArray() : Queue.front().Data;
}

QByteArray tolvMsgWriter::Pop()
{
    std::lock_guard guard(m_queueLock);
    if (Queue.empty())
        return QByteArray();
    QByteArray data = std::move(Queue.front().Data);
    Queue.pop_front();
    return data;
}

void tolvMsgWriter::Push(const QByteArray &text)
{
    Enqueue(text);
}

qint64 tolvMsgWriter::OldestAge() const
{
    std::lock_guard guard(m_queueLock);
    return Queue.empty() ? 0 : tolvNowMs() - Queue.front().QueuedAt;
}

// --- thread-safe variant ----------------------------------------------------

tolvThreadSafeMsgWriter::tolvThreadSafeMsgWriter(QTcpSocket *socket)
    : tolvMsgWriter(socket)
    , m_socketThread(socket ? socket->thread() : QThread::currentThread())
{
    m_context.moveToThread(m_socketThread);
}

bool tolvThreadSafeMsgWriter::OnSocketThread() const
{
    return m_socketThread == QThread::currentThread();
}

void tolvThreadSafeMsgWriter::PostToSocketThread(bool close)
{
    // Runs on the socket's thread, and only while this writer lives: a
    // posted call dies with its context object.
    tolvPostToThread(&m_context, [this, close] {
        if (close) {
            tolvLogMsg(QStringLiteral("Disconnecting %1").arg(PeerText()), tolvLogInfo);
            CloseConnection();
        }
        else
            PushMessage();
    });
}

void tolvThreadSafeMsgWriter::SendMessage(const QByteArray &text, int limit)
{
    if (OnSocketThread()) {
        tolvMsgWriter::SendMessage(text, limit);
        return;
    }
    const int count = Enqueue(text);
    if (OverLimit(count, limit)) {
        PostToSocketThread(true);
        return;
    }
    if (count == 1 || count % 10 == 0)
        PostToSocketThread(false);
}

void tolvThreadSafeMsgWriter::PushMessage()
{
    if (!OnSocketThread()) {
        PostToSocketThread(false);
        return;
    }
    tolvMsgWriter::PushMessage();
}

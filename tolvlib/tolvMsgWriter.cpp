#include "tolvlib/tolvMsgWriter.h"

#include "tolvlib/tolvLog.h"

#include <QMetaObject>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <chrono>

qint64 tolvNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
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

void tolvMsgWriter::SendMessage(const QByteArray &text, int limit)
{
    Queue.emplace_back(text, KeepNul);
    const int count = int(Queue.size());
    if (limit > 0 && count > limit) {
        tolvLogMsg(QStringLiteral("tolvMsgWriter buffer %1 over limit %2").arg(count).arg(limit), tolvLogInfo);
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
    if (!ConnectionUp() || Queue.empty())
        return;
    if (DelayThreshold > 0 && OnMessageDelay.Assigned() && Queue.size() < 2000
        && tolvNowMs() - Queue.front().QueuedAt > DelayThreshold) {
        std::weak_ptr<char> alive = m_alive;
        OnMessageDelay(Socket, this);
        if (alive.expired() || !ConnectionUp())
            return;
    }
    while (!Queue.empty() && !Closing) {
        tolvMsgEntry &entry = Queue.front();
        if (entry.Data.isEmpty()) {
            Queue.pop_front();
            continue;
        }
        qint64 sent;
        try {
            sent = SendData(entry.Data);
        } catch (const std::exception &e) {
            dumpTrace(e, entry.Data);
            tolvLogMsg(QString::fromLocal8Bit(e.what()), tolvLogError);
            tolvLogMsg(QByteArray("Cannot send message: ") + entry.Data, tolvLogError);
            return;
        }
        if (sent < 0)
            return;
        if (sent < entry.Data.size()) {
            entry.Data.remove(0, sent);
            tolvLogMsg(QStringLiteral("%1 %2 messages after send").arg(PeerText()).arg(Queue.size()), tolvLogInfo);
            return;
        }
        Queue.pop_front();
    }
}

int tolvMsgWriter::Count() const
{
    return int(Queue.size());
}

QByteArray tolvMsgWriter::Peek() const
{
    return Queue.empty() ? QByteArray() : Queue.front().Data;
}

QByteArray tolvMsgWriter::Pop()
{
    if (Queue.empty())
        return QByteArray();
    QByteArray data = std::move(Queue.front().Data);
    Queue.pop_front();
    return data;
}

void tolvMsgWriter::Push(const QByteArray &text)
{
    Queue.emplace_back(text, KeepNul);
}

qint64 tolvMsgWriter::OldestAge() const
{
    return Queue.empty() ? 0 : tolvNowMs() - Queue.front().QueuedAt;
}

// --- thread-safe variant ----------------------------------------------------

bool tolvThreadSafeMsgWriter::OnSocketThread() const
{
    return !Socket || Socket->thread() == QThread::currentThread();
}

void tolvThreadSafeMsgWriter::PostToSocketThread(bool close)
{
    if (!Socket)
        return;
    std::weak_ptr<char> alive = m_alive;
    QPointer<QTcpSocket> socket = Socket;
    QMetaObject::invokeMethod(
        Socket,
        [this, alive, socket, close] {
            if (alive.expired() || !socket)
                return;
            if (close) {
                tolvLogMsg(QStringLiteral("Disconnecting %1").arg(PeerText()), tolvLogInfo);
                CloseConnection();
            }
            else
                PushMessage();
        },
        Qt::QueuedConnection);
}

void tolvThreadSafeMsgWriter::SendMessage(const QByteArray &text, int limit)
{
    std::unique_lock guard(m_lock);
    if (OnSocketThread()) {
        tolvMsgWriter::SendMessage(text, limit);
        return;
    }
    Queue.emplace_back(text, KeepNul);
    const int count = int(Queue.size());
    if (limit > 0 && count > limit) {
        tolvLogMsg(QStringLiteral("tolvMsgWriter buffer %1 over limit %2").arg(count).arg(limit), tolvLogInfo);
        PostToSocketThread(true);
        return;
    }
    if (count == 1 || count % 10 == 0)
        PostToSocketThread(false);
}

void tolvThreadSafeMsgWriter::PushMessage()
{
    std::unique_lock guard(m_lock);
    if (!OnSocketThread()) {
        PostToSocketThread(false);
        return;
    }
    tolvMsgWriter::PushMessage();
}

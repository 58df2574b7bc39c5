#include "tolvlib/tolvMsgWriter.h"

#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <QMetaObject>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <chrono>
#include <cstring>
#include <typeinfo>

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

int tolvMsgWriter::Enqueue(QByteArrayView text, QByteArrayView tail)
{
    auto guard = QueueGuard();
    return EnqueueLocked(text, tail);
}

bool tolvMsgWriter::OverLimit(int count, int limit) const
{
    if (limit <= 0 || count <= limit)
        return false;
    tolvLogMsg(QStringLiteral("tolvMsgWriter buffer %1 over limit %2").arg(count).arg(limit), tolvLogInfo);
    return true;
}

int tolvMsgWriter::EnqueueLocked(QByteArrayView text, QByteArrayView tail)
{
    // A line joining a queue that already waits takes the batch's time; the
    // first line of a batch reads the clock.
    if (m_spans.empty())
        m_stamp.store(tolvNowMs(), std::memory_order_relaxed);
    const qsizetype from = m_bytes.size();
    m_bytes.append(text);
    if (!tail.isEmpty())
        m_bytes.append(tail);
    if (!KeepNul && std::memchr(m_bytes.constData() + from, 0, size_t(m_bytes.size() - from))) {
        char *d = m_bytes.data();
        for (qsizetype i = from; i < m_bytes.size(); ++i)
            if (d[i] == '\0')
                d[i] = ' ';
    }
    m_spans.push_back(Span{m_base + m_bytes.size(), m_stamp.load(std::memory_order_relaxed)});
    return int(m_spans.size());
}

bool tolvMsgWriter::SendCommon(int count, int limit)
{
    if (OverLimit(count, limit)) {
        tolvLogMsg(QStringLiteral("Disconnecting %1").arg(PeerText()), tolvLogInfo);
        // The disconnect is reported synchronously and its handler may
        // destroy this writer: nothing may follow the close.
        CloseConnection();
        return false;
    }
    if (count % 100 == 0)
        tolvLogMsg(QStringLiteral("%1 %2 messages").arg(PeerText()).arg(count), tolvLogInfo);
    if (!(count == 1 || count % 10 == 0) || !ConnectionUp())
        return false;
    // Bytes of an earlier push still wait in the socket: its write-ready
    // event follows them out and pushes this line too, together with those
    // queued meanwhile, so a busy sender hands the socket whole batches.
    return count != 1 || Socket->bytesToWrite() == 0;
}

void tolvMsgWriter::SendMessage(const QByteArray &text, int limit)
{
    if (SendCommon(Enqueue(text), limit))
        PushMessage();
}

void tolvMsgWriter::SendLine(QByteArrayView line, int limit, std::atomic<qint64> *stamp)
{
    if (m_plainWriter < 0)
        m_plainWriter = typeid(*this) == typeid(tolvMsgWriter) ? 1 : 0;
    if (m_plainWriter == 0) {
        // A subclass may guard or reshape its queue: it gets the whole text.
        QByteArray text;
        text.reserve(line.size() + 2);
        text.append(line).append("\r\n");
        if (stamp)
            stamp->store(tolvNowMs());
        SendMessage(text, limit);
        return;
    }
    const int count = Enqueue(line, "\r\n");
    if (stamp)
        stamp->store(BatchStamp());
    if (SendCommon(count, limit))
        PushMessage();
}

qint64 tolvMsgWriter::SendData(const char *data, qint64 size)
{
    if (!ConnectionUp() || Socket->bytesToWrite() >= SendWindow)
        return -1;
    return Socket->write(data, size);
}

QByteArray tolvMsgWriter::EntryData(size_t entry) const
{
    const qint64 start = StartOf(entry) - m_base;
    return QByteArray(m_bytes.constData() + start, m_spans[entry].end - m_base - start);
}

void tolvMsgWriter::Advance(qint64 bytes)
{
    m_head += qsizetype(bytes);
    if (m_head >= m_bytes.size()) {
        // Everything sent: the buffer is reused from its start.
        m_base += m_bytes.size();
        m_bytes.resize(0);
        m_head = 0;
    } else if (m_head > 65536 && m_head > m_bytes.size() / 2) {
        m_base += m_head;
        m_bytes.remove(0, m_head);
        m_head = 0;
    }
}

void tolvMsgWriter::DropFront(size_t entries)
{
    if (entries == 0)
        return;
    const qint64 end = m_spans[entries - 1].end;
    m_spans.erase(m_spans.begin(), m_spans.begin() + std::ptrdiff_t(entries));
    Advance(end - Head());
}

void tolvMsgWriter::PushMessage()
{
    if (!ConnectionUp())
        return;
    const qint64 now = tolvNowMs();
    m_stamp.store(now, std::memory_order_relaxed);
    if (DelayThreshold > 0 && OnMessageDelay.Assigned()) {
        bool late;
        {
            auto guard = QueueGuard();
            late = !m_spans.empty() && m_spans.size() < 2000 && now - m_spans.front().queuedAt > DelayThreshold;
        }
        if (late) {
            std::weak_ptr<char> alive = m_alive;
            OnMessageDelay(Socket, this);
            if (alive.expired() || !ConnectionUp())
                return;
        }
    }
    // Only this thread takes lines off the front; other threads may append
    // meanwhile (and may move the buffer), so a batch is chosen under the
    // lock and, when others may queue, copied before the socket is written
    // with the lock released.
    while (!Closing) {
        size_t n = 0;
        qint64 size = 0;
        QByteArray copy;
        const char *data = nullptr;
        {
            auto guard = QueueGuard();
            // Empty entries are dropped; then as many whole lines as the
            // socket's window takes go in one write (at least the first).
            size_t skip = 0;
            while (skip < m_spans.size() && m_spans[skip].end == StartOf(skip))
                ++skip;
            DropFront(skip);
            if (m_spans.empty())
                return;
            const qint64 room = Socket ? SendWindow - Socket->bytesToWrite() : 0;
            n = 1;
            while (n < m_spans.size() && m_spans[n].end - Head() <= room)
                ++n;
            size = m_spans[n - 1].end - Head();
            if (m_shared) {
                copy = QByteArray(m_bytes.constData() + m_head, size);
                data = copy.constData();
            } else {
                data = m_bytes.constData() + m_head;
            }
        }
        qint64 sent;
        try {
            sent = SendData(data, size);
        } catch (const std::exception &e) {
            const QByteArray first = tolvMaskSecretLines(Peek());
            dumpTrace(e, first);
            tolvLogMsg(QString::fromLocal8Bit(e.what()), tolvLogError);
            tolvLogMsg(QByteArray("Cannot send message: ") + first, tolvLogError);
            return;
        }
        if (sent < 0)
            return;
        if (sent < size) {
            qsizetype left;
            {
                // Whole lines taken leave the queue; the rest of a line waits.
                auto guard = QueueGuard();
                size_t whole = 0;
                while (whole < n && m_spans[whole].end <= Head() + sent)
                    ++whole;
                m_spans.erase(m_spans.begin(), m_spans.begin() + std::ptrdiff_t(whole));
                Advance(sent);
                left = qsizetype(m_spans.size());
            }
            tolvLogMsg(QStringLiteral("%1 %2 messages after send").arg(PeerText()).arg(left), tolvLogInfo);
            return;
        }
        auto guard = QueueGuard();
        DropFront(n);
    }
}

int tolvMsgWriter::Count() const
{
    auto guard = QueueGuard();
    return int(m_spans.size());
}

QByteArray tolvMsgWriter::Peek() const
{
    auto guard = QueueGuard();
    return m_spans.empty() ? QByteArray() : EntryData(0);
}

QByteArray tolvMsgWriter::Pop()
{
    auto guard = QueueGuard();
    if (m_spans.empty())
        return QByteArray();
    QByteArray data = EntryData(0);
    DropFront(1);
    return data;
}

void tolvMsgWriter::Push(const QByteArray &text)
{
    Enqueue(text);
}

qint64 tolvMsgWriter::OldestAge() const
{
    auto guard = QueueGuard();
    return m_spans.empty() ? 0 : tolvNowMs() - m_spans.front().queuedAt;
}

// --- thread-safe variant ----------------------------------------------------

tolvThreadSafeMsgWriter::tolvThreadSafeMsgWriter(QTcpSocket *socket)
    : tolvMsgWriter(socket)
    , m_socketThread(socket ? socket->thread() : QThread::currentThread())
{
    m_shared = true;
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

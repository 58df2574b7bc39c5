#include "tolvlib/tolvServiceClient.h"

#include "tolvlib/tolvLineDispatch.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSocketError.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

// Counts the socket handlers running, so that a client destroyed inside one
// of them leaves its socket to be deleted once the socket's own signal is done.
struct tolvSocketDispatch {
    explicit tolvSocketDispatch(tolvServiceClient *c)
        : client(c)
    {
        ++c->m_socketDispatch;
    }
    ~tolvSocketDispatch()
    {
        if (client)
            --client->m_socketDispatch;
    }
    bool alive() const { return !client.isNull(); }
    QPointer<tolvServiceClient> client;
};

tolvServiceClient::tolvServiceClient(QObject *owner, const QString &sectionName)
    : tolvService(owner, sectionName)
{
    Init();
}

tolvServiceClient::tolvServiceClient(QObject *owner, const QString &host, int port, bool nodelay)
    : tolvService(owner)
{
    Host = host;
    Port = port;
    ServiceName = QString::number(port);
    NoDelay = nodelay;
    Init();
}

void tolvServiceClient::Init()
{
    InitialSocket();
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setInterval(m_reconnectInterval);
    connect(m_reconnectTimer, &QTimer::timeout, this, &tolvServiceClient::Reconnect);
    m_keepAliveTimer = new QTimer(this);
    m_keepAliveTimer->setInterval(30000);
    connect(m_keepAliveTimer, &QTimer::timeout, this, &tolvServiceClient::KeepAliveTick);
    SetKeepAlive(true);
}

tolvServiceClient::~tolvServiceClient()
{
    m_reconnectTimer->stop();
    m_keepAliveTimer->stop();
    AutoReconnect = false;
    OnMessage.Clear();
    OnConnect.Clear();
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->abort();
    // The reader and writer borrow the socket; they go first.
    m_reader.reset();
    m_writer.reset();
    if (m_socketDispatch > 0) {
        m_socket->setParent(nullptr);
        m_socket->deleteLater();
    } else {
        delete m_socket;
    }
    m_socket = nullptr;
}

bool tolvServiceClient::InitialSocket()
{
    if (m_socket)
        return true;
    try {
        auto *socket = new QTcpSocket(this);
        connect(socket, &QTcpSocket::connected, this, [this, socket] {
            tolvSocketDispatch d(this);
            ConnectEvent(socket, socket);
            // A fresh connection is writable: queued lines go out now.
            if (d.alive())
                WriteEvent(socket, socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            tolvSocketDispatch d(this);
            DisconnectEvent(socket, socket);
        });
        connect(socket, &QTcpSocket::readyRead, this, &tolvServiceClient::OnSocketReadyRead);
        // A feed faster than its handlers fills this much and no more: the
        // socket then stops taking bytes from the network and TCP slows the
        // sender, instead of the backlog growing in memory without bound.
        socket->setReadBufferSize(m_readBufferLimit);
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            tolvSocketDispatch d(this);
            WriteEvent(socket, socket);
        });
        connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            tolvSocketDispatch d(this);
            ErrorEvent(e);
        });
        m_socket = socket;
    } catch (const std::exception &e) {
        dumpTrace(e, QByteArray());
        m_socket = nullptr;
        return false;
    }
    return true;
}

void tolvServiceClient::OpenSocket()
{
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        return;
    m_socket->connectToHost(Host, quint16(Port));
}

void tolvServiceClient::Connect()
{
    m_connecting = true;
    if (!InitialSocket())
        return;
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        // Already up: there is no attempt to wait for.
        m_connecting = false;
        return;
    }
    OpenSocket();
}

tolvMsgWriter *tolvServiceClient::EnsureWriter()
{
    std::lock_guard guard(m_writerLock);
    if (!m_writer) {
        m_writer = CreateMessageWriter(m_socket);
        m_writer->DelayThreshold = DelayThreshold;
        m_writer->OnMessageDelay = m_onMessageDelay;
    }
    return m_writer.get();
}

void tolvServiceClient::SendMessage(const QByteArray &line)
{
    if (!InitialSocket())
        return;
    if (!GetActive() && !m_connecting) {
        m_connecting = true;
        OpenSocket();
    }
    tolvMsgWriter *writer = EnsureWriter();
    // The writer read the clock for this batch; that time is close enough
    // for the idle check and saves a clock read per line. It is taken before
    // the send: a queue over its limit closes the link, and the handler of
    // that loss may destroy this client.
    writer->SendLine(line, QueueLimit, &m_lastActivity);
}

void tolvServiceClient::Close()
{
    if (!m_socket)
        return;
    // An attempt that is closed never completes.
    m_connecting = false;
    m_socket->abort();
}

void tolvServiceClient::ChangeHost(const QString &host, int port)
{
    Host = host;
    Port = port;
}

void tolvServiceClient::ChangeHost(const QString &sectionName)
{
    setName(sectionName);
}

void tolvServiceClient::clearbuffer()
{
    if (m_reader)
        m_reader->clearbuffer();
}

void tolvServiceClient::SetKeepAlive(bool on)
{
    m_keepAlive = on;
    if (on)
        m_keepAliveTimer->start();
    else
        m_keepAliveTimer->stop();
}

void tolvServiceClient::SetReconnectInterval(int ms)
{
    m_reconnectTimer->setInterval(ms);
    m_reconnectInterval = ms;
}

void tolvServiceClient::SetKeepAliveInterval(int ms)
{
    m_keepAliveTimer->setInterval(ms);
}

int tolvServiceClient::KeepAliveInterval() const
{
    return m_keepAliveTimer->interval();
}

QByteArray tolvServiceClient::GetRemoteAddress() const
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return QByteArray();
    return m_socket->peerAddress().toString().toLatin1();
}

QTcpSocket *tolvServiceClient::GetClientSocket() const
{
    return m_socket;
}

bool tolvServiceClient::GetIsConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool tolvServiceClient::GetActive() const
{
    return m_socket && m_socket->state() != QAbstractSocket::UnconnectedState;
}

void tolvServiceClient::SetOnMessageDelay(const tolvMessageDelayEvent &event)
{
    // Under the lock: a first send from another thread copies it into the writer.
    std::lock_guard guard(m_writerLock);
    tolvService::SetOnMessageDelay(event);
    if (m_writer)
        m_writer->OnMessageDelay = event;
}

// --- socket events ----------------------------------------------------------

void tolvServiceClient::OnSocketReadyRead()
{
    m_readPosted = false;
    tolvSocketDispatch d(this);
    NoteBacklog();
    ReadEvent(m_socket, m_socket);
    if (!d.alive() || !m_socket)
        return;
    // Each read event receives at most once; what the socket still holds
    // gets a read event of its own, as a level-triggered socket would give.
    if (m_socket->bytesAvailable() > 0)
        PostReadEvent();
}

void tolvServiceClient::NoteBacklog()
{
    if (!m_socket)
        return;
    const qint64 waiting = m_socket->bytesAvailable();
    const qint64 limit = m_socket->readBufferSize();
    if (limit <= 0)
        return;
    if (!m_fallingBehind && waiting >= limit) {
        m_fallingBehind = true;
        tolvLogMsg(QStringLiteral("Service %1 falling behind: %2 bytes received and not yet handled")
                       .arg(ServiceName)
                       .arg(waiting),
                   tolvLogWarning);
    } else if (m_fallingBehind && waiting < limit / 4) {
        m_fallingBehind = false;
        tolvLogMsg(QStringLiteral("Service %1 caught up").arg(ServiceName), tolvLogInfo);
    }
}

void tolvServiceClient::SetReadBufferLimit(qint64 bytes)
{
    m_readBufferLimit = bytes;
    if (m_socket)
        m_socket->setReadBufferSize(bytes);
}

void tolvServiceClient::DrainReceived(QTcpSocket *socket)
{
    // Lines the socket received before the peer closed are still handed on:
    // the next connect would discard them with the socket's buffer.
    QPointer<tolvServiceClient> self(this);
    for (int rounds = 0; self && socket == m_socket && socket->bytesAvailable() > 0; ++rounds) {
        const qint64 before = socket->bytesAvailable();
        ReadEvent(socket, socket);
        if (!self || socket->bytesAvailable() >= before)
            return; // nothing taken: this reader cannot use the rest
    }
}

void tolvServiceClient::PostReadEvent()
{
    if (m_readPosted)
        return;
    m_readPosted = true;
    QMetaObject::invokeMethod(this, &tolvServiceClient::OnSocketReadyRead, Qt::QueuedConnection);
}

void tolvServiceClient::ReadEvent(QObject * /*sender*/, QTcpSocket *socket)
{
    if (!m_reader) {
        m_reader = CreateMessageReader(socket);
        m_reader->MaxLineLength = MaxLineLength;
    }
    m_lastActivity = tolvNowMs();
    QPointer<tolvServiceClient> self(this);
    bool canRead = true;
    for (;;) {
        const QByteArray line = m_reader->nextMessage(canRead);
        if (line.isEmpty())
            break;
        LineReceived(line);
        if (!self || !m_reader)
            return;
    }
    DropOverlong(*m_reader, socket);
}

void tolvServiceClient::LineReceived(const QByteArray &line)
{
    Guarded(line, [&] {
        tolvLineDispatch dispatch;
        OnMessage(m_socket, line);
    });
}

void tolvServiceClient::WriteEvent(QObject *, QTcpSocket *)
{
    tolvMsgWriter *writer;
    {
        std::lock_guard guard(m_writerLock);
        writer = m_writer.get();
    }
    if (writer)
        writer->PushMessage();
}

void tolvServiceClient::ConnectEvent(QObject * /*sender*/, QTcpSocket *socket)
{
    m_disconnectSeen = false;
    m_connecting = false;
    m_retryCount = 0;
    m_reconnectTimer->stop();
    tolvLogMsg(QStringLiteral("Service %1 Local %2 to Remote %3").arg(ServiceName, LocalText(socket), RemoteText(socket)),
               tolvLogInfo);
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    if (socket->socketOption(QAbstractSocket::KeepAliveOption).toInt() == 0)
        tolvLogMsg("Cannot set Socket KeepAlive", tolvLogError);
    if (NoDelay)
        ApplyNoDelay(socket);
    Guarded(QByteArray(), [&] { OnConnect(m_socket, true); });
}

void tolvServiceClient::DisconnectEvent(QObject * /*sender*/, QTcpSocket *socket)
{
    if (m_disconnectSeen)
        return;
    QPointer<tolvServiceClient> self(this);
    DrainReceived(socket);
    if (!self || m_disconnectSeen)
        return;
    m_fallingBehind = false;
    tolvLogMsg(QStringLiteral("Disconnect %1 Local %2 to Remote %3").arg(ServiceName, LocalText(socket), RemoteText(socket)),
               tolvLogInfo);
    m_disconnectSeen = true;
    m_connecting = false;
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    ArmReconnect();
    try {
        ReportLoss(QStringLiteral("Socket Disconnected error, try to recon: "));
    } catch (const std::exception &e) {
        tolvLogTrace(e, QStringLiteral("Exception in disconnect callback"));
    } catch (...) {
        tolvLogMsg("Exception in disconnect callback", tolvLogError);
    }
}

void tolvServiceClient::ArmReconnect()
{
    if (AutoReconnect && !m_reconnectTimer->isActive()) {
        if (RetryBudget > 0)
            m_reconnectTimer->setInterval(ShortRetryInterval);
        m_reconnectTimer->start();
    }
}

void tolvServiceClient::ReportLoss(const QString &text)
{
    if (!OnConnect.Assigned())
        return;
    if (RetryBudget != 0 && m_retryCount < RetryBudget)
        tolvLogMsg(text + QString::number(m_retryCount), tolvLogWarning);
    else if (RetryBudget > 0)
        m_reconnectTimer->setInterval(m_reconnectInterval);
    OnConnect(m_socket, false);
}

void tolvServiceClient::ErrorEvent(QAbstractSocket::SocketError error)
{
    // A peer's orderly close is a disconnect, not an error: the disconnected
    // signal that follows reports it.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    QPointer<tolvServiceClient> self(this);
    const char *kind = "General";
    if (m_connecting && m_socket->state() != QAbstractSocket::ConnectedState) {
        kind = "Connect";
        m_connecting = false;
        // The failed attempt is closed before the owner hears of it: a
        // handler that runs an event loop (a box) lets the reconnect timer
        // dial again, and a close after it would drop that new connection.
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
        ArmReconnect();
        Guarded(QByteArray(), [&] { ReportLoss(QStringLiteral("Socket Disconnected error, try to reconn: ")); });
        if (!self)
            return;
    }
    tolvLogMsg(QString::fromLatin1(kind) + QStringLiteral(" Socket error ") + QString::number(tolvSocketErrorCode(error)),
               tolvLogWarning);
}

void tolvServiceClient::Reconnect()
{
    if (!AutoReconnect || m_connecting)
        return;
    tolvLogMsg(QStringLiteral("Reconnecting to Server ") + ServiceName, tolvLogInfo);
    ++m_retryCount;
    Connect();
}

void tolvServiceClient::KeepAliveTick()
{
    if (!GetActive() || m_connecting)
        return;
    if (tolvNowMs() - m_lastActivity.load() > m_keepAliveTimer->interval())
        SendMessage("PING|");
}

// --- thread-safe variant ----------------------------------------------------

std::unique_ptr<tolvMsgWriter> tolvThreadSafeServiceClient::CreateMessageWriter(QTcpSocket *socket)
{
    return std::make_unique<tolvThreadSafeMsgWriter>(socket);
}

std::unique_ptr<tolvMsgReader> tolvThreadSafeServiceClient::CreateMessageReader(QTcpSocket *socket)
{
    return std::make_unique<tolvThreadSafeMsgReader>(socket);
}

void tolvThreadSafeServiceClient::SendMessage(const QByteArray &line)
{
    if (QThread::currentThread() == thread()) {
        tolvServiceClient::SendMessage(line);
        return;
    }
    // Another thread queues only; opening the socket is the main thread's.
    m_lastActivity = tolvNowMs();
    EnsureWriter()->SendMessage(WireLine(line), QueueLimit);
    // The call dies with this client.
    tolvPostToThread(this, [this] {
        if (InitialSocket() && !GetActive() && !m_connecting) {
            m_connecting = true;
            OpenSocket();
        }
    });
}

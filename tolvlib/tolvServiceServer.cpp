#include "tolvlib/tolvServiceServer.h"

#include "platform/IniFile.h"
#include "tolvlib/tolvLineDispatch.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSocketError.h"

#include <QHostInfo>
#include <QMetaObject>
#include <QPointer>

struct tolvServerDispatch {
    explicit tolvServerDispatch(tolvServiceServer *s)
        : server(s)
    {
        ++s->m_socketDispatch;
    }
    ~tolvServerDispatch()
    {
        if (server)
            --server->m_socketDispatch;
    }
    bool alive() const { return !server.isNull(); }
    QPointer<tolvServiceServer> server;
};

void tolvClientData::setClose()
{
    if (Reader)
        Reader->Closed = true;
    if (Writer)
        Writer->Closing = true;
}

tolvServiceServer::tolvServiceServer(QObject *owner, const QString &sectionName)
    : tolvService(owner, sectionName)
{
    // The section names the server's own log, if it keeps one.
    const QString dumpFile = ConfigValue(sectionName, QStringLiteral("dumpfile"));
    const QString logFile = ConfigValue(sectionName, QStringLiteral("logfile"));
    if (!logFile.isEmpty())
        tolvLogOpen(logFile, dumpFile);
    StartListening();
}

tolvServiceServer::tolvServiceServer(QObject *owner, int port, bool nodelay)
    : tolvService(owner)
{
    Host = QStringLiteral("localhost");
    Port = port;
    NoDelay = nodelay;
    StartListening();
}

tolvServiceServer::~tolvServiceServer()
{
    OnMessage.Clear();
    OnConnect.Clear();
    const bool inHandler = m_socketDispatch > 0;
    std::vector<QTcpSocket *> sockets;
    for (auto &entry : m_clients)
        sockets.push_back(static_cast<QTcpSocket *>(const_cast<QObject *>(entry.first)));
    m_clients.clear(); // readers and writers borrow the sockets: they go first
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        if (inHandler) {
            socket->setParent(nullptr);
            socket->deleteLater();
        } else {
            delete socket;
        }
    }
    if (m_server) {
        m_server->disconnect(this);
        m_server->close();
    }
}

QHostAddress tolvServiceServer::ListenAddress() const
{
    if (Host.isEmpty() || Host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    QHostAddress address(Host);
    if (!address.isNull())
        return address;
    const QList<QHostAddress> found = QHostInfo::fromName(Host).addresses();
    for (const QHostAddress &a : found)
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a;
    return found.isEmpty() ? QHostAddress() : found.first();
}

void tolvServiceServer::StartListening()
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &tolvServiceServer::OnNewConnection);
    // Bound to the address the service is given, never to every interface.
    const QHostAddress address = ListenAddress();
    if (address.isNull() || !m_server->listen(address, quint16(Port)))
        tolvLogMsg(QStringLiteral("Cannot listen on %1:%2 %3").arg(Host).arg(Port).arg(m_server->errorString()),
                   tolvLogError);
}

void tolvServiceServer::OnNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            tolvServerDispatch d(this);
            clientWriteEvent(socket, socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            tolvServerDispatch d(this);
            clientDisconnectEvent(socket, socket);
        });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError e) {
            tolvServerDispatch d(this);
            clientErrorEvent(socket, e);
        });
        tolvServerDispatch d(this);
        clientConnectEvent(socket, socket);
        if (!d.alive())
            return;
        // Bytes may have arrived with the connection.
        if (socket->bytesAvailable() > 0 && m_clients.count(socket))
            OnReadyRead(socket);
        if (!d.alive())
            return;
    }
}

void tolvServiceServer::OnReadyRead(QTcpSocket *connection)
{
    m_readPosted.removeAll(connection);
    if (!m_clients.count(connection))
        return;
    tolvServerDispatch d(this);
    clientReadEvent(connection, connection);
    if (!d.alive() || !m_clients.count(connection) || connection->bytesAvailable() <= 0)
        return;
    // One receive per read event; what is left gets its own read event.
    if (m_readPosted.contains(connection))
        return;
    m_readPosted.append(connection);
    QPointer<QTcpSocket> guard(connection);
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            if (guard)
                OnReadyRead(guard);
        },
        Qt::QueuedConnection);
}

tolvClientData *tolvServiceServer::ClientData(QObject *connection) const
{
    auto it = m_clients.find(connection);
    return it == m_clients.end() ? nullptr : it->second.get();
}

QList<QTcpSocket *> tolvServiceServer::Connections() const
{
    QList<QTcpSocket *> list;
    for (const auto &entry : m_clients)
        list.append(static_cast<QTcpSocket *>(const_cast<QObject *>(entry.first)));
    return list;
}

void tolvServiceServer::sendMessage(const QByteArray &line, QObject *connection)
{
    tolvClientData *data = ClientData(connection);
    if (!data || data->Closed)
        return;
    // Only a connection of ours has data, so the cast is sound.
    auto *socket = static_cast<QTcpSocket *>(connection);
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (!data->Writer) {
        data->Writer = CreateMessageWriter(socket);
        data->Writer->DelayThreshold = DelayThreshold;
        data->Writer->OnMessageDelay = m_onMessageDelay;
    }
    data->Writer->SendMessage(WireLine(line), QueueLimit);
}

void tolvServiceServer::clientClose(QObject *connection)
{
    if (tolvClientData *data = ClientData(connection))
        data->setClose();
}

void tolvServiceServer::SetOnMessageDelay(const tolvMessageDelayEvent &event)
{
    tolvService::SetOnMessageDelay(event);
    for (auto &entry : m_clients)
        if (entry.second->Writer)
            entry.second->Writer->OnMessageDelay = event;
}

void tolvServiceServer::clientReadEvent(QObject * /*sender*/, QTcpSocket *connection)
{
    tolvClientData *data = ClientData(connection);
    if (!data)
        return;
    if (!data->Reader) {
        data->Reader = CreateMessageReader(connection);
        data->Reader->MaxLineLength = MaxLineLength;
    }
    QPointer<tolvServiceServer> self(this);
    bool canRead = true;
    for (;;) {
        const QByteArray line = data->Reader->nextMessage(canRead);
        if (line.isEmpty())
            break;
        if (line != "PING|") {
            Guarded(line, [&] {
                tolvLineDispatch dispatch;
                OnMessage(connection, line);
            });
            // The handler may have dropped the connection or the server.
            if (!self || ClientData(connection) != data)
                return;
        }
    }
    DropOverlong(*data->Reader, connection);
}

std::unique_ptr<tolvClientData> tolvServiceServer::CreateClientData()
{
    return std::make_unique<tolvClientData>();
}

void tolvServiceServer::clientWriteEvent(QObject *, QTcpSocket *connection)
{
    tolvClientData *data = ClientData(connection);
    if (data && data->Writer)
        data->Writer->PushMessage();
}

void tolvServiceServer::clientConnectEvent(QObject *, QTcpSocket *connection)
{
    tolvLogMsg(QStringLiteral("Connected to Client> Local %1 to Remote %2").arg(LocalText(connection), RemoteText(connection)),
               tolvLogInfo);
    m_clients[connection] = CreateClientData();
    if (NoDelay)
        ApplyNoDelay(connection);
    Guarded(QByteArray(), [&] { OnConnect(connection, true); });
}

void tolvServiceServer::clientDisconnectEvent(QObject *, QTcpSocket *connection)
{
    auto it = m_clients.find(connection);
    if (it == m_clients.end())
        return;
    QPointer<tolvServiceServer> self(this);
    Guarded(QByteArray(), [&] { OnConnect(connection, false); });
    if (!self)
        return;
    it = m_clients.find(connection);
    if (it != m_clients.end()) {
        it->second->Closed = true;
        m_clients.erase(it);
    }
    connection->disconnect(this);
    connection->deleteLater();
}

void tolvServiceServer::clientErrorEvent(QTcpSocket *connection, QAbstractSocket::SocketError error)
{
    const char *kind = "General";
    if (error == QAbstractSocket::RemoteHostClosedError) {
        // A client's orderly close: the disconnected signal reports it.
        return;
    }
    if (connection->state() != QAbstractSocket::ConnectedState) {
        kind = "Disconnect";
        clientDisconnectEvent(connection, connection);
    }
    tolvLogMsg(QString::fromLatin1(kind) + QStringLiteral(" Socket error ") + QString::number(tolvSocketErrorCode(error)),
               tolvLogWarning);
}

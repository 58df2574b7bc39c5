#pragma once
// One listening line port with any number of connections. Each connection
// has its own reader and writer (tolvClientData). Lines that are exactly
// "PING|" (the clients' keep-alive) are not passed on.
#include "tolvlib/tolvService.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <unordered_map>

class tolvClientData
{
public:
    virtual ~tolvClientData() = default;
    // Marks the reader closed and stops the writer.
    void setClose();

    std::unique_ptr<tolvMsgReader> Reader;
    std::unique_ptr<tolvMsgWriter> Writer;
    bool Closed = false;
};

class tolvServiceServer : public tolvService
{
    Q_OBJECT
public:
    // Listens on the host and port of the configured section (throws
    // tolvServiceError); opens the log when the section names a "logfile".
    tolvServiceServer(QObject *owner, const QString &sectionName);
    // Listens on the local host only; port 0 picks a free port.
    tolvServiceServer(QObject *owner, int port, bool nodelay);
    ~tolvServiceServer() override;

    // Queues line + CR LF on an open connection; anything else is ignored.
    virtual void sendMessage(const QByteArray &line, QObject *connection);
    void clientClose(QObject *connection);
    void SetOnMessageDelay(const tolvMessageDelayEvent &event) override;

    bool IsListening() const { return m_server && m_server->isListening(); }
    // The port actually listened on (useful with port 0).
    int ListenPort() const { return m_server ? m_server->serverPort() : 0; }
    QHostAddress ListenAddress() const;
    // The data of an open connection, nullptr for anything else.
    tolvClientData *ClientData(QObject *connection) const;
    QList<QTcpSocket *> Connections() const;

protected:
    // The data attached to each accepted connection; servers that keep more
    // per connection return their own kind.
    virtual std::unique_ptr<tolvClientData> CreateClientData();
    virtual void clientReadEvent(QObject *sender, QTcpSocket *connection);
    virtual void clientConnectEvent(QObject *sender, QTcpSocket *connection);
    void clientWriteEvent(QObject *sender, QTcpSocket *connection);
    void clientDisconnectEvent(QObject *sender, QTcpSocket *connection);
    void clientErrorEvent(QTcpSocket *connection, QAbstractSocket::SocketError error);

private:
    void StartListening();
    void OnNewConnection();
    void OnReadyRead(QTcpSocket *connection);

    QTcpServer *m_server = nullptr; // child of this
    // Keyed by the connection's address, so that any object may be asked about.
    std::unordered_map<const QObject *, std::unique_ptr<tolvClientData>> m_clients;
    QList<QTcpSocket *> m_readPosted;
    int m_socketDispatch = 0;
    friend struct tolvServerDispatch;
};

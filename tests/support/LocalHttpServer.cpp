#include "tests/support/LocalHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

namespace testsupport {

namespace {

QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

QByteArray LocalHttpServer::Request::Header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::OnNewConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    m_server.close();
    if (m_tls)
        m_tls->close();
}

bool LocalHttpServer::Listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

bool LocalHttpServer::ListenTls(const QSslConfiguration &config, quint16 port)
{
    m_tls = std::make_unique<QSslServer>();
    m_tls->setSslConfiguration(config);
    // The handshake is done when a connection is offered.
    connect(m_tls.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_tls->nextPendingConnection())
            Adopt(socket);
    });
    return m_tls->listen(QHostAddress::LocalHost, port);
}

quint16 LocalHttpServer::Port() const { return m_tls ? m_tls->serverPort() : m_server.serverPort(); }

QString LocalHttpServer::HostPort() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }

QString LocalHttpServer::Url(const QString &path) const
{
    return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + HostPort() + path;
}

void LocalHttpServer::SetReply(const QString &path, const Reply &reply) { m_replies.insert(path, reply); }

void LocalHttpServer::SetReply(const QString &path, int status, const QByteArray &body)
{
    Reply r;
    r.status = status;
    r.body = body;
    SetReply(path, r);
}

void LocalHttpServer::ClearReplies() { m_replies.clear(); }

QStringList LocalHttpServer::RequestedTargets() const
{
    QStringList out;
    for (const Request &r : m_requests)
        out << QString::fromLatin1(r.target);
    return out;
}

void LocalHttpServer::OnNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection())
        Adopt(socket);
}

void LocalHttpServer::Adopt(QTcpSocket *socket)
{
    socket->setParent(this);
    m_buffers.insert(socket, QByteArray());
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
    });
    // Bytes that came with the handshake are waiting already.
    if (socket->bytesAvailable() > 0)
        OnReadyRead(socket);
}

void LocalHttpServer::OnReadyRead(QTcpSocket *socket)
{
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    if (buffer.size() < headEnd + 4 + contentLength)
        return; // the body is still on its way
    request.body = buffer.mid(headEnd + 4, contentLength);
    buffer.clear();
    m_requests.append(request);
    if (OnRequest)
        OnRequest(request);
    Answer(socket, request);
}

void LocalHttpServer::Answer(QTcpSocket *socket, const Request &request)
{
    const QString target = QString::fromLatin1(request.target);
    Reply reply;
    if (m_replies.contains(target)) {
        reply = m_replies.value(target);
    } else if (m_replies.contains(target.section(u'?', 0, 0))) {
        reply = m_replies.value(target.section(u'?', 0, 0));
    } else {
        reply.status = 404;
        reply.body = "not found";
    }
    if (reply.delayMs > 0 && reply.mode != Reply::Hang) {
        QTimer::singleShot(reply.delayMs, this, [socket = QPointer<QTcpSocket>(socket), reply] {
            if (socket)
                Send(socket, reply);
        });
        return;
    }
    Send(socket, reply);
}

void LocalHttpServer::Send(QTcpSocket *socket, const Reply &reply)
{
    switch (reply.mode) {
    case Reply::Hang:
        return;
    case Reply::CloseWithoutReply:
        socket->abort();
        return;
    case Reply::Normal:
    case Reply::TruncatedBody:
        break;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ReasonPhrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (reply.mode == Reply::TruncatedBody)
        out += reply.body.left(reply.body.size() / 2);
    else
        out += reply.body;
    socket->write(out);
    socket->disconnectFromHost();
}

} // namespace testsupport

/*
 * Writes raw HTTP requests to a connection opened on demand and passes each reply cut from the
 * stream to LineReceived. CreateMessageReader makes an httpReplyReader, which is what the cast in
 * ReplyReader relies on. A reply handler may delete this client, so both event methods check a
 * QPointer before they touch members again.
 */
#include "Source/Links/httpServiceClient.h"

#include "tolvlib/tolvLog.h"

#include <QPointer>

httpServiceClient::httpServiceClient(QObject *owner, const QString &host, int port, bool nodelay)
    : tolvServiceClient(owner, host, port, nodelay)
{
    SetKeepAlive(false);
}

httpServiceClient::~httpServiceClient() = default;

std::unique_ptr<tolvMsgReader> httpServiceClient::CreateMessageReader(QTcpSocket *socket)
{
    return std::make_unique<httpReplyReader>(socket);
}

httpReplyReader *httpServiceClient::ReplyReader() const
{
    return static_cast<httpReplyReader *>(Reader());
}

httpReply *httpServiceClient::getReply() const
{
    return ReplyReader() ? ReplyReader()->Reply() : nullptr;
}

void httpServiceClient::SendMessage(const QByteArray &request)
{
    if (!InitialSocket())
        return;
    m_lastActivity = tolvNowMs();
    // m_connecting stops further requests from opening the socket again while the first attempt is
    // under way; the writer takes the request either way.
    if (!GetActive() && !m_connecting) {
        m_connecting = true;
        OpenSocket();
    }
    EnsureWriter()->SendMessage(request, 0);
}

void httpServiceClient::DropUnsent()
{
    if (tolvMsgWriter *writer = Writer())
        while (writer->Count() > 0)
            writer->Pop();
}

void httpServiceClient::ReadEvent(QObject *sender, QTcpSocket *socket)
{
    QPointer<httpServiceClient> self(this);
    tolvServiceClient::ReadEvent(sender, socket);
    if (self && ReplyReader() && ReplyReader()->Failed()) {
        tolvLogMsg(QStringLiteral("Cannot read the reply of %1:%2, closing the connection").arg(Host).arg(Port),
                   tolvLogError);
        Close();
    }
}

void httpServiceClient::DisconnectEvent(QObject *sender, QTcpSocket *socket)
{
    if (DisconnectSeen())
        return;
    QPointer<httpServiceClient> self(this);
    const bool readable = socket->isOpen();
    // The peer may send and close before anything was read, so the ordinary read path runs once
    // here for the waiting bytes.
    if (!ReplyReader() && readable && socket->bytesAvailable() > 0) {
        ReadEvent(sender, socket);
        if (!self)
            return;
    }
    if (httpReplyReader *reader = ReplyReader()) {
        // What the peer sent before closing still counts.
        const QByteArray rest = readable ? socket->readAll() : QByteArray();
        if (!rest.isEmpty())
            reader->Feed(rest);
        QByteArray message;
        while (!reader->Failed() && reader->getMessageFromBuffer(message)) {
            LineReceived(message);
            if (!self)
                return;
        }
        // Only the end of the connection shows that a body without a length is complete, so this
        // comes after the loop has taken the replies that can be framed by themselves.
        message = ReplyReader()->Finish();
        if (!message.isEmpty()) {
            LineReceived(message);
            if (!self)
                return;
        }
        // Comes before the base class handles the disconnect, so no half-read reply is left when
        // that code runs.
        if (ReplyReader())
            ReplyReader()->Reset();
    }
    tolvServiceClient::DisconnectEvent(sender, socket);
}

#pragma once
// The HTTP connection under the tunnel: a line client that writes whole
// requests as they are (no CR LF added, no limit) and hands every reply (or
// piece of a chunked reply) to OnMessage as raw text. It never pings.
//
// When the connection ends, a reply whose body runs to the end of the
// connection is delivered first; whatever else was half read is dropped, so
// a new connection always starts between replies. A reply stream that cannot
// be framed closes the connection.
#include "Source/Links/httpReply.h"
#include "tolvlib/tolvServiceClient.h"

class httpServiceClient : public tolvServiceClient
{
    Q_OBJECT
public:
    httpServiceClient(QObject *owner, const QString &host, int port, bool nodelay);
    ~httpServiceClient() override;

    void SendMessage(const QByteArray &request) override;
    // The reply whose raw text was last handed to OnMessage (owned by the
    // reader and reused for the next reply); null before the first.
    httpReply *getReply() const;
    httpReplyReader *ReplyReader() const;
    // Drops requests that were written to the queue but not sent yet.
    void DropUnsent();

protected:
    std::unique_ptr<tolvMsgReader> CreateMessageReader(QTcpSocket *socket) override;
    void ReadEvent(QObject *sender, QTcpSocket *socket) override;
    void DisconnectEvent(QObject *sender, QTcpSocket *socket) override;
};

#pragma once
// The broker's HTTP tunnel as a client behind a proxy sees it: one listener on
// 127.0.0.1 that plays both the HTTP proxy (it takes absolute-URI requests on
// keep-alive connections) and the tunnel server behind it. Requests:
//   connect    /default.htm     req=connect&host=H&port=P
//              opens a TCP connection to H:P; the reply names the new tunnel
//              ("id", or "fromsock" when UseFromsock) with host and port, and
//              "status=failed" when the service refused
//   send       /send.htm        req=send&id=I[&data=D]
//              writes the decoded data to the service; the reply carries what
//              the service sent since the last reply as "pending", and
//              "status=disconnected" once the service has closed
//   disconnect /disconnect.htm  closes the tunnel
// With Secure set every tunnel is a secured one: the tunnel server answers
// the key exchange with the shared test key, takes the client's lines out of
// their payload frames and sends the service's lines back encrypted, holding
// them until a session key is in use.
// Replies can be framed with Content-Length, in chunks, or without a length
// (the connection then ends the body), written in small pieces, marked
// "Proxy-Connection: close", answered with an error status, held back, or
// never answered because the proxy drops the connection.
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/SecureServerSide.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>

class QTcpServer;
class QTcpSocket;

namespace brokersim {

class SimHttpTunnel : public QObject
{
public:
    enum class Framing { ContentLength, Chunked, NoLength };

    struct Request {
        QByteArray method;
        QByteArray target;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray raw;     // the request as it came, byte for byte
        int connection = 0; // 1-based accept count of its connection
        qint64 receivedMs = 0; // when it was read whole, on a steady clock (ms)
        QByteArray Header(const QByteArray &name) const;
        // A body pair, form-decoded; empty when missing.
        QByteArray Form(const QByteArray &name) const;
        bool HasForm(const QByteArray &name) const;
    };

    SimHttpTunnel();
    ~SimHttpTunnel() override;

    bool Listen();
    quint16 Port() const;

    // How replies are shaped.
    Framing ReplyFraming = Framing::ContentLength;
    int ChunkSize = 0;       // bytes per chunk; 0: the whole body in one
    int SplitWrites = 0;     // write each reply in pieces of this many bytes
    bool ProxyClose = false; // "Proxy-Connection: close", then close
    bool UseFromsock = false;
    // Every tunnel runs the secured form.
    bool Secure = false;
    // Key requests go unanswered (a server that never finishes the exchange).
    bool IgnoreKeyRequests = false;
    // Called with each request once it is read whole, before it is answered
    // (what the client was at when it sent the request).
    std::function<void(const Request &)> OnRequest;

    // The next `count` requests are answered with this status and body.
    void FailNext(int status, int count = 1, const QByteArray &body = "<html>proxy error</html>");
    // The next `count` requests are read and the connection dropped unanswered.
    void DropNext(int count = 1);
    // While held, replies are kept back; Release sends them.
    void Hold(bool on);
    void Release();

    const QList<Request> &Requests() const { return m_requests; }
    int RequestCount() const { return int(m_requests.size()); }
    // Requests of one kind ("connect", "send", "disconnect").
    int CountOf(const QByteArray &req) const;
    // Most requests ever waiting for their reply at one time.
    int MaxOutstanding() const { return m_maxOutstanding; }
    int Outstanding() const { return m_outstanding; }
    int AcceptedCount() const { return m_accepted; }
    int OpenTunnels() const;
    // Lines the services' side received through tunnels are theirs to record.

    // Secured tunnels: key offers taken, lines a client sent in clear, the
    // session key of a tunnel, and raw bytes put in front of every open
    // tunnel's next reply data.
    int KeyOffers() const { return m_keyOffers; }
    const QList<QByteArray> &ClearLines() const { return m_clearLines; }
    QByteArray SessionKey(const QByteArray &id) const;
    void InjectPending(const QByteArray &bytes);

    QString Transcript() const { return m_transcript.join(u'\n'); }

    // Standard form encoding (a blank as "+"), used for "pending".
    static QByteArray FormEncode(const QByteArray &bytes);
    static QByteArray FormDecode(const QByteArray &text);

private:
    struct Tunnel {
        QByteArray id;
        QPointer<QTcpSocket> service;
        QByteArray pending;
        bool closed = false;
        SecureLinkState secure;
        QByteArray fromClient;  // secured: bytes not yet cut into messages
        QByteArray fromService; // secured: bytes not yet ended by LF
    };
    struct Connection {
        QByteArray buffer;
        int number = 0;
    };
    void OnNewConnection();
    void OnReadyRead(QTcpSocket *socket);
    void Handle(QTcpSocket *socket, const Request &request);
    void Reply(QTcpSocket *socket, int status, const QByteArray &body);
    void WritePieces(QPointer<QTcpSocket> socket, QByteArray bytes, bool closeAfter);
    QByteArray SendReply(Tunnel &tunnel);
    void FromService(Tunnel &tunnel, const QByteArray &bytes);
    void FromClient(Tunnel &tunnel, const QByteArray &bytes);
    void FlushService(Tunnel &tunnel);

    QTcpServer *m_server = nullptr;
    std::map<QTcpSocket *, Connection> m_connections;
    std::map<QByteArray, Tunnel> m_tunnels;
    QList<Request> m_requests;
    std::deque<std::pair<QPointer<QTcpSocket>, std::function<void()>>> m_held;
    bool m_hold = false;
    int m_failStatus = 0;
    int m_failCount = 0;
    QByteArray m_failBody;
    int m_dropCount = 0;
    int m_outstanding = 0;
    int m_maxOutstanding = 0;
    int m_accepted = 0;
    int m_nextId = 1;
    QStringList m_transcript;
    RsaPrivateKey m_key;
    int m_keyOffers = 0;
    QList<QByteArray> m_clearLines;
};

} // namespace brokersim

#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: serves a canned reply per
// path (status, body, or a broken connection) and records every request.
// It runs on the main thread's event loop, so the code under test must let
// that loop run (as a client with a local event loop or WaitUntil does).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <memory>

class QSslConfiguration;
class QSslServer;
class QTcpSocket;

namespace testsupport {

class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Reply {
        enum Mode {
            Normal,            // status line, headers, body, then close
            Hang,              // read the request, never answer
            CloseWithoutReply, // drop the connection at once
            TruncatedBody,     // announce the body, send half of it, close
        };
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        Mode mode = Normal;
        // The answer is held back this long (to keep a download running).
        int delayMs = 0;
    };
    struct Request {
        QByteArray method;
        QByteArray target; // path and query as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray Header(const QByteArray &name) const;
    };

    explicit LocalHttpServer(QObject *parent = nullptr);
    ~LocalHttpServer() override;

    // Listens on 127.0.0.1 at a free port (or the given one).
    bool Listen(quint16 port = 0);
    // Listens for HTTPS instead, with the configuration's key and
    // certificate (see TestCertificate.h); Url() then starts "https://".
    bool ListenTls(const QSslConfiguration &config, quint16 port = 0);
    quint16 Port() const;
    // "127.0.0.1:port"
    QString HostPort() const;
    // "http://127.0.0.1:port" + path (path starts with "/"), "https://"
    // when listening for HTTPS.
    QString Url(const QString &path) const;

    // The reply for a path ("/a/b.htm"); a query string in the request is
    // matched first with, then without it. Unknown paths get 404.
    void SetReply(const QString &path, const Reply &reply);
    void SetReply(const QString &path, int status, const QByteArray &body);
    void ClearReplies();

    const QList<Request> &Requests() const { return m_requests; }
    int RequestCount() const { return int(m_requests.size()); }
    // Paths (targets) of every request so far, in order.
    QStringList RequestedTargets() const;
    // Told of each request as it is recorded (a served site logs them).
    std::function<void(const Request &)> OnRequest;

private:
    void OnNewConnection();
    void Adopt(QTcpSocket *socket);
    void OnReadyRead(QTcpSocket *socket);
    void Answer(QTcpSocket *socket, const Request &request);
    static void Send(QTcpSocket *socket, const Reply &reply);

    QTcpServer m_server;
    std::unique_ptr<QSslServer> m_tls;
    QHash<QString, Reply> m_replies;
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace testsupport

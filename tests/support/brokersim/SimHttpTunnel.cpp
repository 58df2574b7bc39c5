/*
 * Plays an HTTP proxy on the local host that carries TCP connections inside form posts.
 * OnReadyRead cuts requests out of each connection's bytes, Handle serves them by their "req"
 * field, and Reply frames the answer and passes it to WritePieces. "connect" opens a socket to the
 * named service, "send" writes the client's data to it and brings back what has gathered in the
 * tunnel's pending buffer, and "disconnect" closes it. The service cannot push: its bytes wait for
 * the next "send". With Secure set, FromClient and FlushService translate between the client's
 * frames and the service's plain lines.
 */
#include "tests/support/brokersim/SimHttpTunnel.h"

#include "tests/support/brokersim/SimKeys.h"
#include "tolvSecureServ/SecureFraming.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>

namespace brokersim {

namespace {

int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArray Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

QByteArray Printable(const QByteArray &bytes)
{
    QByteArray out = bytes;
    out.replace("\r\n", "\\r\\n\n    ");
    return out;
}

} // namespace

QByteArray SimHttpTunnel::Request::Header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

// Tells a field sent empty from one not sent, which Form cannot, as both give it an empty result.
bool SimHttpTunnel::Request::HasForm(const QByteArray &name) const
{
    for (const QByteArray &pair : body.split('&'))
        if (pair.startsWith(name + '='))
            return true;
    return false;
}

// The body is split while still encoded, so an ampersand inside a value, sent as %26, does not end
// the field.
QByteArray SimHttpTunnel::Request::Form(const QByteArray &name) const
{
    for (const QByteArray &pair : body.split('&'))
        if (pair.startsWith(name + '='))
            return FormDecode(pair.mid(name.size() + 1));
    return QByteArray();
}

QByteArray SimHttpTunnel::FormEncode(const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (char ch : bytes) {
        // Unsigned, as a negative char would index outside the hex digits for bytes from 0x80 up.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' || c == '_')
            out.append(ch);
        else if (c == ' ')
            out.append('+');
        else
            out.append('%').append(hex[c >> 4]).append(hex[c & 15]);
    }
    return out;
}

// An incomplete or malformed escape is kept as it stands: "a%2Bb+c%" gives "a+b c%".
QByteArray SimHttpTunnel::FormDecode(const QByteArray &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.append(' ');
        } else if (text[i] == '%' && i + 2 < text.size() + 0 && Hex(text[i + 1]) >= 0 && Hex(text[i + 2]) >= 0) {
            out.append(char(Hex(text[i + 1]) * 16 + Hex(text[i + 2])));
            i += 2;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

SimHttpTunnel::SimHttpTunnel()
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &SimHttpTunnel::OnNewConnection);
}

SimHttpTunnel::~SimHttpTunnel()
{
    // Aborting an open socket emits disconnected, whose handler writes to m_tunnels, so it is done
    // while the map still exists.
    for (auto &[id, tunnel] : m_tunnels)
        if (tunnel.service)
            tunnel.service->abort();
}

bool SimHttpTunnel::Listen()
{
    // Port 0 lets the system pick a free port, which Port then reports; a second call while
    // listening changes nothing.
    return m_server->isListening() || m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 SimHttpTunnel::Port() const
{
    return m_server->serverPort();
}

// The next count requests that reach Handle get this status and body before their fields are read,
// so a failed "send" forwards none of its data and takes nothing from pending.
void SimHttpTunnel::FailNext(int status, int count, const QByteArray &body)
{
    m_failStatus = status;
    m_failCount = count;
    m_failBody = body;
}

void SimHttpTunnel::DropNext(int count)
{
    m_dropCount = count;
}

void SimHttpTunnel::Hold(bool on)
{
    // Requests are still carried out while holding is on; only their answers wait, with the body
    // already fixed.
    m_hold = on;
    if (!on)
        Release();
}

// Answers are taken off the queue before they run, and they write directly rather than through
// Reply, so they go out even while holding is still on. Answers to clients that have gone are
// discarded.
void SimHttpTunnel::Release()
{
    while (!m_held.empty()) {
        auto [socket, answer] = std::move(m_held.front());
        m_held.pop_front();
        if (socket)
            answer();
    }
}

int SimHttpTunnel::CountOf(const QByteArray &req) const
{
    int n = 0;
    for (const Request &r : m_requests)
        if (r.Form("req") == req)
            ++n;
    return n;
}

int SimHttpTunnel::OpenTunnels() const
{
    int n = 0;
    for (const auto &[id, tunnel] : m_tunnels)
        if (!tunnel.closed)
            ++n;
    return n;
}

void SimHttpTunnel::OnNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        ++m_accepted;
        m_connections[socket].number = m_accepted;
        m_transcript << QStringLiteral("-- proxy connection %1").arg(m_accepted);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The entry goes at once, while the socket's deletion waits for the event loop because
            // its own signal is still running.
            m_connections.erase(socket);
            socket->deleteLater();
        });
    }
}

// Collects bytes until a whole request, head and body, is there, and serves as many as the buffer
// holds. A partial request stays in the buffer for the next readyRead; a head without
// Content-Length counts as having no body.
void SimHttpTunnel::OnReadyRead(QTcpSocket *socket)
{
    auto found = m_connections.find(socket);
    if (found == m_connections.end())
        return;
    Connection &conn = found->second;
    conn.buffer.append(socket->readAll());
    for (;;) {
        const qsizetype end = conn.buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        const QList<QByteArray> lines = conn.buffer.left(end).split('\n');
        qsizetype length = 0;
        for (int i = 0; i < lines.size(); ++i) {
            QByteArray line = lines[i];
            if (line.endsWith('\r'))
                line.chop(1);
            if (i == 0) {
                const QList<QByteArray> words = line.split(' ');
                request.method = words.value(0);
                request.target = words.value(1);
                continue;
            }
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
            if (line.left(colon).compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = line.mid(colon + 1).trimmed().toLongLong();
        }
        // The blank line takes 4 bytes between head and body: a head of 120 and a body of 30
        // consume 154 bytes, and what follows belongs to the next request.
        if (conn.buffer.size() < end + 4 + length)
            return;
        request.body = conn.buffer.mid(end + 4, length);
        request.raw = conn.buffer.left(end + 4 + length);
        request.connection = conn.number;
        request.receivedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
        conn.buffer.remove(0, end + 4 + length);
        m_requests.append(request);
        m_transcript << QStringLiteral("> %1").arg(QString::fromLatin1(Printable(request.raw)));
        // Called before the drop and fail counters are read, so the callback can still arrange the
        // fate of this very request.
        if (OnRequest)
            OnRequest(request);
        ++m_outstanding;
        m_maxOutstanding = std::max(m_maxOutstanding, m_outstanding);
        if (m_dropCount > 0) {
            --m_dropCount;
            --m_outstanding;
            m_transcript << QStringLiteral("-- proxy drops the connection unanswered");
            socket->abort();
            return;
        }
        Handle(socket, request);
        // Handling may have closed the socket and erased the entry conn refers to, so the loop
        // goes on only if it is still there.
        if (m_connections.find(socket) == m_connections.end())
            return;
    }
}

void SimHttpTunnel::Handle(QTcpSocket *socket, const Request &request)
{
    QPointer<QTcpSocket> client(socket);
    if (m_failCount > 0) {
        --m_failCount;
        Reply(socket, m_failStatus, m_failBody);
        return;
    }
    const QByteArray req = request.Form("req");
    if (req == "connect") {
        const QByteArray host = request.Form("host");
        const QByteArray port = request.Form("port");
        const QByteArray id = "T" + QByteArray::number(m_nextId++);
        Tunnel &tunnel = m_tunnels[id];
        tunnel.id = id;
        auto *service = new QTcpSocket(this);
        tunnel.service = service;
        const QByteArray idKey = UseFromsock ? "fromsock" : "id";
        // errorOccurred can also come after connected, for example when the service hangs up, so
        // the shared flag lets just the first outcome answer the request.
        auto answered = std::make_shared<bool>(false);
        auto answer = [this, client, id, idKey, host, port, answered](bool ok) {
            if (*answered)
                return;
            *answered = true;
            if (!ok)
                m_tunnels[id].closed = true;
            if (client)
                Reply(client, 200, idKey + '=' + id + "&host=" + host + "&port=" + port + "&status=" + (ok ? "connected" : "failed"));
        };
        connect(service, &QTcpSocket::connected, this, [answer] { answer(true); });
        connect(service, &QTcpSocket::errorOccurred, this, [this, id, answer](QAbstractSocket::SocketError) {
            answer(false);
            m_tunnels[id].closed = true;
        });
        connect(service, &QTcpSocket::readyRead, this, [this, id, service] { FromService(m_tunnels[id], service->readAll()); });
        connect(service, &QTcpSocket::disconnected, this, [this, id] { m_tunnels[id].closed = true; });
        service->connectToHost(QString::fromLatin1(host), quint16(port.toInt()));
        return;
    }
    const QByteArray id = request.Form("id");
    auto found = m_tunnels.find(id);
    if (req == "send") {
        if (found == m_tunnels.end()) {
            Reply(socket, 200, "id=" + id + "&status=disconnected");
            return;
        }
        Tunnel &tunnel = found->second;
        const QByteArray data = request.Form("data");
        // An empty data field makes the request a plain poll; data for a closed tunnel is dropped,
        // though the reply still delivers what is pending.
        if (!data.isEmpty() && tunnel.service && !tunnel.closed) {
            if (Secure)
                FromClient(tunnel, data);
            else
                tunnel.service->write(data);
        }
        // Built after the data was handled, so frames FromClient has just queued travel back in
        // this same response.
        Reply(socket, 200, SendReply(tunnel));
        return;
    }
    if (req == "disconnect") {
        if (found != m_tunnels.end()) {
            // The tunnel stays in the map, marked closed, so a later "send" still finds it and can
            // fetch the remaining bytes.
            found->second.closed = true;
            if (found->second.service)
                found->second.service->disconnectFromHost();
        }
        Reply(socket, 200, "id=" + id + "&status=disconnected");
        return;
    }
    Reply(socket, 400, "<html>unknown request</html>");
}

QByteArray SimHttpTunnel::SendReply(Tunnel &tunnel)
{
    QByteArray body = "id=" + tunnel.id;
    if (tunnel.service && tunnel.service->bytesAvailable() > 0)
        FromService(tunnel, tunnel.service->readAll());
    if (!tunnel.pending.isEmpty()) {
        body += "&pending=" + FormEncode(tunnel.pending);
        tunnel.pending.clear();
    }
    body += tunnel.closed ? "&status=disconnected" : "&status=ok";
    return body;
}

QByteArray SimHttpTunnel::SessionKey(const QByteArray &id) const
{
    const auto found = m_tunnels.find(id);
    return found == m_tunnels.end() ? QByteArray() : found->second.secure.SessionKey;
}

// Puts the bytes in front of everything waiting, raw even with Secure set, so the client meets
// them first in its next reply.
void SimHttpTunnel::InjectPending(const QByteArray &bytes)
{
    for (auto &[id, tunnel] : m_tunnels)
        if (!tunnel.closed)
            tunnel.pending.prepend(bytes);
}

void SimHttpTunnel::FromService(Tunnel &tunnel, const QByteArray &bytes)
{
    if (!Secure) {
        tunnel.pending.append(bytes);
        return;
    }
    tunnel.fromService.append(bytes);
    FlushService(tunnel);
}

void SimHttpTunnel::FlushService(Tunnel &tunnel)
{
    // Nothing of the service leaves in clear: it waits for a session key.
    if (!tunnel.secure.Secured)
        return;
    for (;;) {
        // Each complete line becomes one frame ending in a single CR LF, whichever ending it had;
        // "a\nb" gives a frame for "a" and keeps "b" until its line feed comes.
        const qsizetype lf = tunnel.fromService.indexOf('\n');
        if (lf < 0)
            return;
        QByteArray line = tunnel.fromService.left(lf);
        tunnel.fromService.remove(0, lf + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        tunnel.pending.append(PayloadFrame(tunnel.secure.SessionKey, line + "\r\n"));
    }
}

void SimHttpTunnel::FromClient(Tunnel &tunnel, const QByteArray &bytes)
{
    // One key serves every tunnel and is made on first use.
    if (!m_key.IsValid())
        m_key = SharedKey().Make();
    tunnel.fromClient.append(bytes);
    for (;;) {
        QByteArray message;
        qsizetype used = 0;
        const FrameCut cut = CutSecureMessage(tunnel.fromClient, message, used);
        if (cut != FrameCut::Message) {
            if (cut == FrameCut::Nothing)
                tunnel.fromClient.remove(0, used);
            else
                m_transcript << QStringLiteral("-- tunnel %1: unreadable data").arg(QString::fromLatin1(tunnel.id));
            return;
        }
        tunnel.fromClient.remove(0, used);
        // A leading zero byte marks a binary frame; other messages are recorded as clear lines.
        if (message[0] == '\0') {
            const int op = TTOLVBinaryFieldMsg(message).getOpCode();
            m_transcript << QStringLiteral("-- tunnel %1: frame %2").arg(QString::fromLatin1(tunnel.id)).arg(op);
            if (op == SecureOp::KeyRequest && IgnoreKeyRequests)
                continue;
            if (op == SecureOp::KeyOffer)
                ++m_keyOffers;
        } else {
            m_clearLines << message;
        }
        bool secured = false;
        const QByteArray line = ServeSecureMessage(
            m_key, true, tunnel.secure, message, QString::fromLatin1(tunnel.id),
            [&tunnel](const QByteArray &frame) { tunnel.pending.append(frame); }, secured);
        // Lines held back for want of a session key are framed here if this message secured the
        // tunnel, behind any frame it queued itself, so the client reads that frame first.
        FlushService(tunnel);
        if (!line.isEmpty() && tunnel.service)
            tunnel.service->write(line + "\r\n");
    }
}

// The head and framing are put together when the answer runs, so a held reply follows the
// ReplyFraming, ChunkSize and ProxyClose set at release, while its status and body date from the
// request.
void SimHttpTunnel::Reply(QTcpSocket *socket, int status, const QByteArray &body)
{
    QPointer<QTcpSocket> client(socket);
    auto answer = [this, client, status, body] {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n";
        head += "Content-Type: text/html\r\n";
        bool closeAfter = false;
        QByteArray payload;
        switch (ReplyFraming) {
        case Framing::ContentLength:
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
            payload = body;
            break;
        case Framing::Chunked: {
            head += "Transfer-Encoding: chunked\r\n";
            // With ChunkSize 4 a body of 10 bytes goes as chunks of 4, 4 and 2 and then the zero
            // chunk. Without a ChunkSize it is one chunk; the minimum of 1 keeps the step above
            // zero for an empty body.
            const int step = ChunkSize > 0 ? ChunkSize : int(std::max<qsizetype>(1, body.size()));
            for (qsizetype at = 0; at < body.size(); at += step) {
                const QByteArray chunk = body.mid(at, step);
                payload += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
            }
            payload += "0\r\n\r\n";
            break;
        }
        case Framing::NoLength:
            // With no length given, closing the connection is what marks the end of the body.
            head += "Connection: close\r\n";
            payload = body;
            closeAfter = true;
            break;
        }
        if (ProxyClose) {
            head += "Proxy-Connection: close\r\n";
            closeAfter = true;
        }
        const QByteArray bytes = head + "\r\n" + payload;
        --m_outstanding;
        m_transcript << QStringLiteral("< %1").arg(QString::fromLatin1(Printable(bytes)));
        WritePieces(client, bytes, closeAfter);
    };
    if (m_hold) {
        m_held.emplace_back(client, answer);
        return;
    }
    answer();
}

// Sends SplitWrites bytes per turn of the timer: 250 bytes at 100 go as 100, 100 and 50.
// closeAfter travels along and acts after the last piece, since closing sooner would lose the
// rest.
void SimHttpTunnel::WritePieces(QPointer<QTcpSocket> socket, QByteArray bytes, bool closeAfter)
{
    if (!socket)
        return;
    if (SplitWrites <= 0 || bytes.size() <= SplitWrites) {
        socket->write(bytes);
        socket->flush();
        if (closeAfter)
            socket->disconnectFromHost();
        return;
    }
    socket->write(bytes.left(SplitWrites));
    socket->flush();
    const QByteArray rest = bytes.mid(SplitWrites);
    QTimer::singleShot(1, this, [this, socket, rest, closeAfter] { WritePieces(socket, rest, closeAfter); });
}

} // namespace brokersim

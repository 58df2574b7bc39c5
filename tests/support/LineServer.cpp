#include "tests/support/LineServer.h"

#include "tests/support/EventLoop.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {

namespace {

QString Printable(const QByteArray &bytes)
{
    QString out;
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u == '\n')
            out += QStringLiteral("\\n");
        else if (u < 0x20 || u >= 0x7f)
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QLatin1Char(c);
    }
    return out;
}

bool MatchFrom(const QByteArray &p, qsizetype pi, const QByteArray &s, qsizetype si)
{
    static const QByteArray any = "{any}";
    while (pi < p.size()) {
        if (p.mid(pi, any.size()) == any) {
            for (qsizetype k = si; k <= s.size(); ++k)
                if (MatchFrom(p, pi + any.size(), s, k))
                    return true;
            return false;
        }
        if (si >= s.size() || p[pi] != s[si])
            return false;
        ++pi;
        ++si;
    }
    return si == s.size();
}

} // namespace

LineServer::LineServer()
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &LineServer::OnNewConnection);
    Listen();
}

LineServer::~LineServer()
{
    for (auto &s : m_sockets)
        if (s) {
            s->disconnect(this);
            s->abort();
        }
}

bool LineServer::Listen()
{
    if (m_server->isListening())
        return true;
    m_port = m_held.Port();
    const int fd = m_held.OpenListener();
    const bool ok = fd >= 0 && m_server->setSocketDescriptor(fd);
    if (fd >= 0 && !ok)
        ::close(fd);
    if (ok) {
        m_port = m_server->serverPort();
        Note(QStringLiteral("listening on 127.0.0.1:%1").arg(m_port));
    } else {
        Note(QStringLiteral("cannot listen: %1").arg(m_server->errorString()));
    }
    return ok;
}

void LineServer::StopListening()
{
    m_server->close();
    Note(QStringLiteral("listener closed (connects refused)"));
}

bool LineServer::IsListening() const
{
    return m_server->isListening();
}

int LineServer::OpenCount() const
{
    int n = 0;
    for (const auto &s : m_sockets)
        if (s && s->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

bool LineServer::WaitForConnection(int total, int timeoutMs)
{
    return WaitUntil([&] { return m_accepted >= total; }, timeoutMs);
}

bool LineServer::WaitForNoConnection(int timeoutMs)
{
    return WaitUntil([&] { return OpenCount() == 0; }, timeoutMs);
}

void LineServer::OnNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_accepted;
        m_sockets.emplace_back(socket);
        if (!m_reading)
            socket->setReadBufferSize(1);
        Note(QStringLiteral("connection %1 accepted from port %2").arg(m_accepted).arg(socket->peerPort()));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            Note(QStringLiteral("connection closed by client"));
            socket->deleteLater();
        });
        if (socket->bytesAvailable())
            OnReadyRead(socket);
    }
}

void LineServer::SetReading(bool on)
{
    m_reading = on;
    Note(on ? QStringLiteral("peer reads again") : QStringLiteral("peer stops reading"));
    for (auto &s : m_sockets)
        if (s) {
            s->setReadBufferSize(on ? 0 : 1);
            if (on && s->bytesAvailable())
                OnReadyRead(s);
        }
}

void LineServer::OnReadyRead(QTcpSocket *socket)
{
    if (!m_reading)
        return;
    const QByteArray bytes = socket->readAll();
    m_raw += bytes;
    m_partial += bytes;
    qsizetype lf;
    while ((lf = m_partial.indexOf('\n')) >= 0) {
        QByteArray line = m_partial.left(lf);
        m_partial.remove(0, lf + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        m_lines.append(line);
        m_transcript << QStringLiteral("client> ") + Printable(line);
        if (OnClientLine)
            OnClientLine(line);
    }
}

QTcpSocket *LineServer::Newest() const
{
    for (auto it = m_sockets.rbegin(); it != m_sockets.rend(); ++it)
        if (*it && (*it)->state() == QAbstractSocket::ConnectedState)
            return *it;
    return nullptr;
}

void LineServer::Send(const QByteArray &line)
{
    QTcpSocket *s = Newest();
    m_transcript << QStringLiteral("peer> ") + Printable(line) + (s ? QString() : QStringLiteral("   (no connection)"));
    if (s) {
        s->write(line + "\r\n");
        s->flush();
    }
}

void LineServer::SendRaw(const QByteArray &bytes)
{
    QTcpSocket *s = Newest();
    m_transcript << QStringLiteral("peer raw> ") + Printable(bytes) + (s ? QString() : QStringLiteral("   (no connection)"));
    if (s) {
        s->write(bytes);
        s->flush();
    }
}

void LineServer::Drop()
{
    for (auto &s : m_sockets)
        if (s && s->state() != QAbstractSocket::UnconnectedState) {
            s->disconnect(this);
            s->abort();
            s->deleteLater();
        }
    m_partial.clear();
    Note(QStringLiteral("peer dropped the connection"));
}

int LineServer::WaitForLine(const QByteArray &pattern, int from, int timeoutMs)
{
    int found = -1;
    WaitUntil(
        [&] {
            for (int i = from; i < m_lines.size(); ++i)
                if (Matches(pattern, m_lines[i])) {
                    found = i;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

bool LineServer::WaitForLineCount(int count, int timeoutMs)
{
    return WaitUntil([&] { return m_lines.size() >= count; }, timeoutMs);
}

bool LineServer::Matches(const QByteArray &pattern, const QByteArray &line)
{
    return MatchFrom(pattern, 0, line, 0);
}

// --- Scenario ---------------------------------------------------------------

Scenario &Scenario::PeerSends(const QByteArray &line)
{
    m_steps.push_back({Step::Send, line});
    return *this;
}

Scenario &Scenario::PeerSendsRaw(const QByteArray &bytes)
{
    m_steps.push_back({Step::SendRaw, bytes});
    return *this;
}

Scenario &Scenario::ExpectClientLine(const QByteArray &pattern)
{
    m_steps.push_back({Step::Expect, pattern});
    return *this;
}

Scenario &Scenario::ExpectNoClientLine(int ms)
{
    Step s{Step::ExpectNone};
    s.ms = ms;
    m_steps.push_back(s);
    return *this;
}

Scenario &Scenario::WaitForConnect()
{
    m_steps.push_back({Step::Connect});
    return *this;
}

Scenario &Scenario::Drop()
{
    m_steps.push_back({Step::DropAll});
    return *this;
}

Scenario &Scenario::StopListening()
{
    m_steps.push_back({Step::Stop});
    return *this;
}

Scenario &Scenario::Listen()
{
    m_steps.push_back({Step::Start});
    return *this;
}

Scenario &Scenario::Pump(int ms)
{
    Step s{Step::Wait};
    s.ms = ms;
    m_steps.push_back(s);
    return *this;
}

Scenario &Scenario::Do(const QString &what, std::function<void()> action)
{
    Step s{Step::Action};
    s.text = what;
    s.action = std::move(action);
    m_steps.push_back(std::move(s));
    return *this;
}

Scenario &Scenario::ExpectThat(const QString &what, std::function<bool()> pred)
{
    Step s{Step::Check};
    s.text = what;
    s.pred = std::move(pred);
    m_steps.push_back(std::move(s));
    return *this;
}

bool Scenario::Run(LineServer &server, int stepTimeoutMs, int firstLine)
{
    int next = firstLine; // first client line not yet matched
    int connections = server.AcceptedCount();
    auto fail = [&](const QString &why) {
        ADD_FAILURE() << why.toStdString() << "\n--- transcript ---\n" << server.Transcript().toStdString();
        return false;
    };
    for (const Step &step : m_steps) {
        switch (step.kind) {
        case Step::Send:
            server.Send(step.data);
            break;
        case Step::SendRaw:
            server.SendRaw(step.data);
            break;
        case Step::Expect: {
            if (!server.WaitForLineCount(next + 1, stepTimeoutMs))
                return fail(QStringLiteral("expected client line \"%1\", none arrived").arg(QString::fromLatin1(step.data)));
            const QByteArray got = server.Lines().at(next);
            if (!LineServer::Matches(step.data, got))
                return fail(QStringLiteral("expected client line \"%1\", got \"%2\"")
                                .arg(QString::fromLatin1(step.data), QString::fromLatin1(got)));
            ++next;
            break;
        }
        case Step::ExpectNone:
            testsupport::Pump(step.ms);
            if (server.LineCount() > next)
                return fail(QStringLiteral("expected no client line, got \"%1\"")
                                .arg(QString::fromLatin1(server.Lines().at(next))));
            break;
        case Step::Connect:
            ++connections;
            if (!server.WaitForConnection(connections, stepTimeoutMs))
                return fail(QStringLiteral("expected connection %1, none came").arg(connections));
            break;
        case Step::DropAll:
            server.Drop();
            break;
        case Step::Stop:
            server.StopListening();
            break;
        case Step::Start:
            if (!server.Listen())
                return fail(QStringLiteral("cannot listen again"));
            break;
        case Step::Wait:
            testsupport::Pump(step.ms);
            break;
        case Step::Action:
            server.Note(step.text);
            step.action();
            break;
        case Step::Check:
            if (!testsupport::WaitUntil(step.pred, stepTimeoutMs))
                return fail(QStringLiteral("expected: %1").arg(step.text));
            server.Note(QStringLiteral("ok: ") + step.text);
            break;
        }
    }
    return true;
}

} // namespace testsupport

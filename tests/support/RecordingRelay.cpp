#include "tests/support/RecordingRelay.h"

#include <QHostAddress>

namespace testsupport {

RecordingRelay::RecordingRelay(quint16 targetPort) : m_targetPort(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, &RecordingRelay::OnNewConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

RecordingRelay::~RecordingRelay()
{
    for (auto &p : m_pairs) {
        p->client->disconnect(this);
        p->server->disconnect(this);
    }
}

int RecordingRelay::Open() const
{
    int n = 0;
    for (const auto &p : m_pairs)
        n += p->client->state() == QAbstractSocket::ConnectedState;
    return n;
}

void RecordingRelay::OnNewConnection()
{
    while (QTcpSocket *incoming = m_server.nextPendingConnection()) {
        ++m_accepted;
        auto pair = std::make_unique<Pair>();
        pair->client.reset(incoming);
        incoming->setParent(nullptr);
        pair->server = std::make_unique<QTcpSocket>();
        Pair *p = pair.get();
        connect(p->client.get(), &QTcpSocket::readyRead, this, [this, p] { Forward(*p, true); });
        connect(p->server.get(), &QTcpSocket::readyRead, this, [this, p] { Forward(*p, false); });
        connect(p->server.get(), &QTcpSocket::connected, this, [p] {
            p->server->write(p->pendingUp);
            p->pendingUp.clear();
        });
        // A side that goes away takes the other with it.
        connect(p->client.get(), &QTcpSocket::disconnected, this, [p] { p->server->disconnectFromHost(); });
        connect(p->server.get(), &QTcpSocket::disconnected, this, [p] { p->client->disconnectFromHost(); });
        p->server->connectToHost(QHostAddress::LocalHost, m_targetPort);
        m_pairs.push_back(std::move(pair));
    }
}

void RecordingRelay::Forward(Pair &pair, bool up)
{
    QTcpSocket &from = up ? *pair.client : *pair.server;
    QTcpSocket &to = up ? *pair.server : *pair.client;
    const QByteArray bytes = from.readAll();
    (up ? m_up : m_down).append(bytes);
    if (up && to.state() != QAbstractSocket::ConnectedState)
        pair.pendingUp.append(bytes);
    else
        to.write(bytes);
}

void RecordingRelay::InjectToClient(const QByteArray &bytes)
{
    if (m_pairs.empty())
        return;
    m_down.append(bytes);
    m_pairs.back()->client->write(bytes);
}

void RecordingRelay::DropAll()
{
    for (auto &p : m_pairs) {
        p->client->abort();
        p->server->abort();
    }
}

} // namespace testsupport

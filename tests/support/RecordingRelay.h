#pragma once
// A TCP relay on 127.0.0.1 that sits between a client and a server and keeps
// every byte passed in each direction, so that tests can look at exactly
// what travelled on the wire. It can also cut all connections to make the
// client reconnect.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

namespace testsupport {

class RecordingRelay : public QObject
{
public:
    // Listens on a free loopback port and forwards to the target port.
    explicit RecordingRelay(quint16 targetPort);
    ~RecordingRelay() override;

    quint16 Port() const { return m_server.serverPort(); }
    // Everything the clients sent / the server sent, over all connections.
    const QByteArray &ClientToServer() const { return m_up; }
    const QByteArray &ServerToClient() const { return m_down; }
    int Accepted() const { return m_accepted; }
    int Open() const;
    // Aborts every relayed connection on both sides.
    void DropAll();
    // Bytes to the newest client as if the server had sent them (recorded
    // too), e.g. to play a tampering peer.
    void InjectToClient(const QByteArray &bytes);

private:
    struct Pair {
        std::unique_ptr<QTcpSocket> client, server;
        QByteArray pendingUp; // client bytes that arrived before the server link was up
    };
    void OnNewConnection();
    void Forward(Pair &pair, bool up);

    QTcpServer m_server;
    quint16 m_targetPort;
    std::vector<std::unique_ptr<Pair>> m_pairs;
    QByteArray m_up, m_down;
    int m_accepted = 0;
};

} // namespace testsupport

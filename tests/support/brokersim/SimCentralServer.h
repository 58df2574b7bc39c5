#pragma once
// The broker simulator's central data server: the data feed on which each
// order-management server instance announces its services. A client
// attaches first ("session|0|<id>|13|<login>|", answered "verified|"), then
// opens the item "TOLVID_" + instance id and receives an image of that
// instance's announcement: one "service=host:port" value per attribute, from
// 200 up. An instance nobody has announced stays silent; announcing it
// later sends the image to every client that opened it.
#include "tests/support/LineServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>

namespace brokersim {

class SimCentralServer
{
public:
    // Serves on the given line server (it takes over its OnClientLine).
    explicit SimCentralServer(testsupport::LineServer &server);
    ~SimCentralServer();
    SimCentralServer(const SimCentralServer &) = delete;
    SimCentralServer &operator=(const SimCentralServer &) = delete;

    // Sets an instance's announcement: attribute pairs as they travel
    // ("200|ITS=127.0.0.1:7001|201|..."). Clients that opened the instance
    // get the image at once.
    void Announce(const QByteArray &instanceId, const QByteArray &pairs);
    // Items opened so far ("TOLVID_..."), in order, repeats included.
    const QList<QByteArray> &Opened() const { return m_opened; }
    // Attach lines received.
    int Attaches() const { return m_attaches; }

    // The answers to one request line (possibly none).
    QList<QByteArray> Answer(const QByteArray &line);

private:
    QByteArray Image(const QByteArray &key, const QByteArray &pairs) const;

    testsupport::LineServer &m_server;
    QHash<QByteArray, QByteArray> m_announcements; // instance id -> pairs
    QHash<QByteArray, QList<QByteArray>> m_keys;   // symbol -> the keys it was opened under
    QList<QByteArray> m_opened;
    int m_attaches = 0;
};

} // namespace brokersim

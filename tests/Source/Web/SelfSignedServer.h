#pragma once
// An HTTPS server on 127.0.0.1 whose certificate nobody trusts: a key and a
// self-signed certificate made afresh for each server (nothing is kept on
// disk). It answers every request with a small page, so a client that
// accepted the certificate would load it.
#include <QByteArray>
#include <QSslServer>

namespace webtest {

class SelfSignedServer
{
public:
    SelfSignedServer();
    // False when no certificate could be made or no port is free.
    bool Listen();
    quint16 Port() const { return m_server.serverPort(); }
    // Connections whose TLS handshake completed (a page was asked for).
    int Served() const { return m_served; }

private:
    QSslServer m_server;
    int m_served = 0;
};

} // namespace webtest

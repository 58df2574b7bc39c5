#pragma once
// The program's line link: one sender per server. It finds the server
// instance that serves a key through the connection manager and that
// instance's socket for the server ("ITS", "ORD", "ORDDDS"):
// - the trading server's lines pass the session gate of the trading-server
//   client (orderITS): written once the server has accepted the session on
//   that instance, held until then, and dropped after the held-order limit;
// - the order server's lines are written only while its link is active;
// - the order data server's lines are written to its client, which holds
//   them until the attach line is answered.
// A missing instance, socket or client is logged at error level and the line
// dropped. Every line written is logged with its secrets masked.
//
// It keeps no state of its own: everything it reads is the installed
// connection manager's and trading-server client's at the moment of sending.
// Main thread only.
#include "Source/Links/TLineLink.h"

class TSocketInstance;

class TServerLineLink : public TLineLink
{
public:
    // Makes the process-wide link the installed one.
    static void Install();

    Result Send(Server server, const QByteArray &line, const QString &key, bool isAccountKey) override;
    Reach SendToAll(Server server, const QByteArray &line) override;
    bool TradingHostUsable(const QString &key, bool isAccountKey) override;
    QString InstanceOf(const QString &key, bool isAccountKey) override;

    // The socket name of a server; empty for those without one.
    static QString SocketName(Server server);

private:
    // The socket of that name of the key's instance; nullptr after logging
    // which was missing.
    static TSocketInstance *SocketFor(const QString &key, bool isAccountKey, const QString &name);
};

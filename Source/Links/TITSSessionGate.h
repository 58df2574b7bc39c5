#pragma once
// The outgoing side of the trading-server client: where a line goes and
// whether it may go yet. It knows the line client of each server instance
// (or the one client while a single instance is served), sends the verify
// request, and holds every line back until the trading server has accepted
// the session of the line's instance; the verify reply releases what waited
// there, after the summary open and, following a reconnect, a replay of
// every subscription still open.
//
// Order commands are never held for long: one that waits longer than the
// held-order limit ("CLIENT APP" "HeldOrderMaxAge", seconds, default 30) is
// dropped, logged and reported through OnOrderExpired.
//
// It knows nothing of what the lines ask for: callers hand it finished lines
// and, for subscriptions, the kind and topic to remember.
//
// Main thread only.
#include "Source/Core/Text/TOwnedElHashList.h"
#include "Source/Links/TITSHeldLines.h"
#include "Source/Links/TLineLink.h"
#include "Source/Links/TSendMsgBody.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TSocketInstance;
class tolvServiceClient;

class TITSSessionGate
{
public:
    static constexpr int DefaultHeldOrderMaxAgeSeconds = 30;
    static constexpr int HeldLineLimit = TITSHeldLines::HeldLineLimit;
    // Subscriptions remembered for replay: at the limit the closed ones and
    // the custom queries (never replayed) go, and when they are fewer than a
    // tenth of the limit, the oldest open ones up to that tenth (each logged).
    static constexpr int SentRequestLimit = 10000;

    // logName names the one client in the log lines.
    explicit TITSSessionGate(const QString &logName);
    TITSSessionGate(const TITSSessionGate &) = delete;
    TITSSessionGate &operator=(const TITSSessionGate &) = delete;

    // --- the state the trading-server client shows under its own names
    QString LogName;
    // The client of the one server instance (several: the last one made).
    QPointer<tolvServiceClient> ITSClient;
    // The trading server accepted the session on ITSClient.
    bool Verified = false;
    int DisconnectCount = 0;
    // Seconds an order command may wait for the session to be accepted.
    int HeldOrderMaxAgeSeconds = DefaultHeldOrderMaxAgeSeconds;
    // Every subscription ever opened, in the order first opened, for replay.
    TOwnedElHashList<TSendMsgBody> SentRequests;

    // --- server instances
    void AddServer(const QString &instanceId, tolvServiceClient *client);
    tolvServiceClient *Server(const QString &instanceId) const;
    int ServerCount() const { return int(m_servers.size()); }
    // True while one server instance is served (through ITSClient).
    bool Single() const { return m_servers.empty(); }
    // Every registered client still alive, in the order added.
    void ForEachServer(const std::function<void(tolvServiceClient &)> &each) const;

    // --- the session
    // The verify request on the client of that socket.
    void SendVerify(QObject *socket);
    // The verify reply came on that socket: summary open, replay after a
    // reconnect, then every line held for that instance, in order.
    void Accepted(QObject *socket);
    // The link of that socket went down: with one instance the session is
    // no longer accepted; the disconnects are counted.
    void Dropped();
    // Every connect event of that socket, after its own handling: the
    // instance's session is no longer accepted, and the manager learns the
    // socket status.
    void SocketChanged(QObject *socket, bool up);

    // --- sending
    // Routes, sends or holds back, and remembers a subscription (kind and
    // topic given) for replay.
    void Send(const QString &line, const QString &routingId, const QString &account, std::uint8_t kind,
              const QString &topic);
    // An order command of the order layer for the trading socket its (of the
    // instance serving key), byte for byte as given: written at once once
    // the session is accepted there, else held and, being an order, dropped
    // after the held-order limit.
    TLineLink::Result SendOrderLine(const QByteArray &line, TSocketInstance &its, const QString &key,
                                    bool isAccountKey);

    // --- held lines
    QStringList PendingLines() const { return m_held.Single(); }
    QStringList ServerPendingLines(const QString &routingId) const { return m_held.OfKey(routingId); }
    int ServerPendingCount() const { return m_held.RouteCount(); }
    void ExpireHeldOrders() { m_held.Expire(); }
    // Each dropped order command, after its log line; may destroy the gate.
    std::function<void(const QString &)> OnOrderExpired;

    // The "ITS" socket of the first server instance whose client talks
    // through this socket.
    static TSocketInstance *ITSSocketOf(QObject *socket);

private:
    using Held = TITSHeldLines::Line;
    // Writes a line now when the session of its route is accepted, or holds
    // it (with its age) for that route.
    void Release(Held &&held, const QString &routingId, bool accountKey);
    void Remember(const QString &line, const QString &serverId, std::uint8_t kind, const QString &topic);
    void PruneSentRequests();

    std::vector<std::pair<QString, QPointer<tolvServiceClient>>> m_servers;
    // Lines waiting for the session; reads HeldOrderMaxAgeSeconds.
    TITSHeldLines m_held{HeldOrderMaxAgeSeconds};
};

#pragma once
// The broker simulator: scripted peers on 127.0.0.1 standing in for a
// broker's servers, used in-process by tests and by the brokersim program.
// Each service is a line server; a "feed" service also plays the data
// feeds' attach step: it answers the attach line with "verified|" and keeps
// every line a client sent on that connection before attaching as a
// protocol violation (a real feed drops them).
//
// Run() plays a scenario (see SimScript.h) and, when an expectation fails,
// says which and returns the transcript of both sides of every service.
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimCentralServer.h"
#include "tests/support/brokersim/SimFeedTicker.h"
#include "tests/support/brokersim/SimHttpTunnel.h"
#include "tests/support/brokersim/SimOrderBook.h"
#include "tests/support/brokersim/SimScript.h"
#include "tests/support/brokersim/SimSessionServer.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <QByteArray>
#include <QTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace brokersim {

struct SimResult {
    bool ok = false;
    QString failure;    // empty when ok
    QString transcript; // both sides, service by service
};

class BrokerSim
{
public:
    BrokerSim();
    ~BrokerSim();
    BrokerSim(const BrokerSim &) = delete;
    BrokerSim &operator=(const BrokerSim &) = delete;

    // Declares a service (role "lines", "feed", "session", "securesession",
    // "trading", "ordertrading", "central", "ordserver" or "orderfeed") listening on 127.0.0.1 at
    // a free port; the same service again is returned as it is. A
    // "securesession" service is the secured session server (key exchange,
    // then encrypted lines) on a port of its own: Port() and Addresses() give
    // that port, SessionServer() what it received; scenario steps do not
    // reach it.
    testsupport::LineServer &AddService(const QByteArray &name, const QByteArray &role = "lines");
    testsupport::LineServer *Service(const QByteArray &name) const;
    // The session server of a service of role "session" or "securesession",
    // or null.
    SimSessionServer *SessionServer(const QByteArray &name) const;
    // The trading server of a service of role "trading" or "ordertrading"
    // (which serves the book's orders too), or null.
    SimTradingServer *TradingServer(const QByteArray &name) const;
    // The central data server of a service of role "central", or null.
    SimCentralServer *CentralServer(const QByteArray &name) const;
    // The one order book behind every "ordserver" and "orderfeed" service;
    // the number of each order it adds is the capture "order".
    SimOrderBook &Book() { return m_book; }
    // Makes the broker database a DB-Mode client reads at start in db (the
    // order, user-profile, risk and charges tables of tests/support/sql) and writes
    // the book's orders, sub-orders and trades into it, and the accounts of
    // its orders into the customer table; false with *error
    // set when a statement is refused.
    bool CreateDatabase(QSqlDatabase db, QString *error = nullptr) const;
    // The order data feed of a service of role "orderfeed", or null.
    SimOrderFeed *OrderFeed(const QByteArray &name) const;
    quint16 Port(const QByteArray &name) const;
    // "NAME 127.0.0.1:PORT" lines, one per service, in name order, then
    // "HTTPTUNNEL 127.0.0.1:PORT" when the tunnel stands.
    QString Addresses() const;

    // The HTTP proxy and tunnel server in front of the services, listening
    // on 127.0.0.1 from the first call; clients in tunnel mode reach every
    // service through it.
    SimHttpTunnel &HttpTunnel();
    bool HasHttpTunnel() const { return m_tunnel != nullptr; }

    // The price of a feed's item (a stock code may come padded with zeros):
    // its moving last price while a client holds it open live, else the
    // last (3) or previous close (31) of its image; 0 when no feed has it.
    double FeedPrice(const QByteArray &key) const;

    // The value of a tag of a feed's item (a stock code may come padded
    // with zeros), empty when no feed has it.
    QByteArray FeedValue(const QByteArray &key, const QByteArray &tag) const;

    // Told of every order command a trading or order server receives, with
    // the service's name and the line as it arrived.
    std::function<void(const QByteArray &service, const QByteArray &line)> OnOrderCommand;

    // Lines a feed received before the attach line, with the service name.
    const QList<QByteArray> &Violations() const { return m_violations; }
    // Captured placeholders after a run.
    const QHash<QByteArray, QByteArray> &Captures() const { return m_captures; }

    // Plays the steps; each wait is bounded by stepTimeoutMs.
    SimResult Run(const SimScript &script, int stepTimeoutMs = 5000);
    SimResult RunText(const QByteArray &scenario, int stepTimeoutMs = 5000);

    QString Transcript() const;

private:
    struct Entry {
        std::unique_ptr<testsupport::LineServer> server;
        QByteArray role;
        int matched = 0;     // client lines matched by expect steps so far
        int connections = 0; // connections waited for so far
        int attachedOn = -1; // the connection (by accept count) that attached
        std::unique_ptr<SimSessionServer> session;
        std::unique_ptr<SimTradingServer> trading;
        std::unique_ptr<SimCentralServer> central;
        std::unique_ptr<SimOrderServer> orderServer;
        std::unique_ptr<SimOrderFeed> orderFeed;
        // Feeds: group lists by name, answered when opened.
        QHash<QByteArray, QList<QByteArray>> groups;
        // Feeds: item images (attribute pairs) by key, answered when opened.
        QHash<QByteArray, QByteArray> items;
        // Feeds: the updates of the series opened live (step "tick").
        std::unique_ptr<SimFeedTicker> ticker;
        // Feeds: the handles the client holds open, by item key (those of
        // its current connection), so that a new item step reaches them.
        QHash<QByteArray, QList<QByteArray>> held;
    };
    void OnFeedLine(const QByteArray &name, Entry &entry, const QByteArray &line);
    void RunTunnelStep(const SimStep &step);
    // The failure, or empty.
    QString RunNoticeStep(testsupport::LineServer &server, const SimStep &step);
    // The session server of a secured session service; nullptr for any other.
    SimSessionServer *SecureSession(const QByteArray &name) const;
    QByteArray FillPorts(const QByteArray &text) const;

    // Before the services: they refer to it.
    SimOrderBook m_book;
    // Moves one order of the book at every tick ("book churn").
    std::unique_ptr<QTimer> m_churn;
    std::map<QByteArray, Entry> m_services;
    QList<QByteArray> m_violations;
    QHash<QByteArray, QByteArray> m_captures;
    std::unique_ptr<SimHttpTunnel> m_tunnel;
};

} // namespace brokersim

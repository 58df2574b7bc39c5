#pragma once
// The broker simulator's trading server: accepts the session ("ITS|verify|")
// of the users it knows, answers subscriptions with an image of the item,
// answers the product-margin queries from its margin book, echoes a new
// plain order as accepted and then filled, and accepts and records every
// order command the client sends ("ORD|" + verb in the network modes, the
// bare verb as the order server gets it in DB-Mode).
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimChargeBook.h"
#include "tests/support/brokersim/SimMarginBook.h"

#include <QByteArray>
#include <QHash>
#include <QList>

namespace brokersim {

class SimTradingServer
{
public:
    // Serves on the given line server (it takes over its OnClientLine).
    explicit SimTradingServer(testsupport::LineServer &server);
    ~SimTradingServer();
    SimTradingServer(const SimTradingServer &) = delete;
    SimTradingServer &operator=(const SimTradingServer &) = delete;

    // Sessions it accepts: login id -> session id (none: any session).
    void AcceptSession(const QByteArray &login, const QByteArray &session);
    // Whether to answer the verify at all (a silent server keeps lines held).
    bool AnswerVerify = true;
    // Lines of new orders received ("ORD|add|...").
    const QList<QByteArray> &Orders() const { return m_orders; }
    // Every order command received, in order, as it arrived.
    const QList<QByteArray> &Commands() const { return m_commands; }
    // The verb of an order command line ("add", "direct|HKEX|cancel", ...),
    // or empty for a line that is not one.
    static QByteArray CommandVerb(const QByteArray &line);

    // The answer to a custom query of that name (for that user, attribute
    // 13, or for any user when user is empty): one reply line per body (tag
    // and value pairs), sent as "customquery|<i>/<n>|457|<name>|" + body.
    void SetCustomReply(const QByteArray &name, const QByteArray &user, const QList<QByteArray> &bodies);
    // The answers to the margin queries that no custom reply above
    // answers: the demo site's data until a test changes it.
    SimMarginBook Margins = SimMarginBook::Demo();
    // The answers to the charge and risk queries and the data of the
    // product and "attribute" items, where no custom reply above answers:
    // the demo site's data until a test changes it.
    SimChargeBook Charges = SimChargeBook::Demo();
    // Custom query lines received, in order.
    const QList<QByteArray> &CustomQueries() const { return m_queries; }

    // The answers to one request line (possibly none).
    QList<QByteArray> Answer(const QByteArray &line);

private:
    // The charge book's answer to a custom query or an item opened, when it
    // has one (and no custom reply is set for the query).
    bool AnswerFromCharges(const QByteArray &line, QList<QByteArray> &replies);

    testsupport::LineServer &m_server;
    QHash<QByteArray, QByteArray> m_sessions;
    QList<QByteArray> m_orders;
    QList<QByteArray> m_commands;
    QList<QByteArray> m_queries;
    QHash<QByteArray, QList<QByteArray>> m_customReplies; // name + "|" + user
    int m_nextOrder = 1;
};

} // namespace brokersim

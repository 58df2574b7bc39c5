#include "tests/support/brokersim/SimTradingServer.h"

namespace brokersim {

namespace {

QHash<QByteArray, QByteArray> PairsFrom(const QList<QByteArray> &parts, qsizetype first)
{
    QHash<QByteArray, QByteArray> pairs;
    for (qsizetype i = first; i + 1 < parts.size(); i += 2)
        if (!pairs.contains(parts[i]))
            pairs.insert(parts[i], parts[i + 1]);
    return pairs;
}

// The order verbs: the plain ones, and the direct requests behind
// "direct|<exchange>|".
const QList<QByteArray> kVerbs = {"add",   "change",   "schange", "reset",   "cancel",  "cancelExch",
                                  "activate", "reject", "confirm", "unconfirm", "done", "completeManualChange",
                                  "completeopenwork", "bulkcxl", "trdMove", "BANK"};
const QList<QByteArray> kDirectVerbs = {"cancel", "addtrade", "quoterequest", "orderdepth"};

} // namespace

QByteArray SimTradingServer::CommandVerb(const QByteArray &line)
{
    QList<QByteArray> parts = line.split('|');
    if (!parts.isEmpty() && parts.first() == "ORD")
        parts.removeFirst();
    if (parts.size() >= 2 && kVerbs.contains(parts[0]))
        return parts[0];
    if (parts.size() >= 4 && parts[0] == "direct" && !parts[1].isEmpty() && kDirectVerbs.contains(parts[2]))
        return parts[0] + '|' + parts[1] + '|' + parts[2];
    return {};
}

SimTradingServer::SimTradingServer(testsupport::LineServer &server)
    : m_server(server)
{
    m_server.OnClientLine = [this](const QByteArray &line) {
        for (const QByteArray &reply : Answer(line))
            m_server.Send(reply);
    };
}

SimTradingServer::~SimTradingServer()
{
    m_server.OnClientLine = nullptr;
}

void SimTradingServer::AcceptSession(const QByteArray &login, const QByteArray &session)
{
    m_sessions.insert(login, session);
}

void SimTradingServer::SetCustomReply(const QByteArray &name, const QByteArray &user, const QList<QByteArray> &bodies)
{
    m_customReplies.insert(name + '|' + user, bodies);
}

QList<QByteArray> SimTradingServer::Answer(const QByteArray &line)
{
    if (QList<QByteArray> charged; AnswerFromCharges(line, charged))
        return charged;
    const QList<QByteArray> parts = line.split('|');
    if (line.startsWith("ITS|customquery|457|") && parts.size() > 3) {
        m_queries << line;
        const QByteArray name = parts[3];
        const QByteArray user = PairsFrom(parts, 4).value("13");
        auto it = m_customReplies.constFind(name + '|' + user);
        if (it == m_customReplies.constEnd())
            it = m_customReplies.constFind(name + '|');
        QList<QByteArray> rows;
        if (it != m_customReplies.constEnd())
            rows = *it;
        else if (!Margins.Answer(name, PairsFrom(parts, 4), rows))
            return {};
        QList<QByteArray> replies;
        const qsizetype n = rows.size();
        for (qsizetype i = 0; i < n; ++i)
            replies << "customquery|" + QByteArray::number(i + 1) + '/' + QByteArray::number(n) + "|457|" + name +
                           '|' + rows.at(i);
        return replies;
    }
    if (line.startsWith("ITS|verify|")) {
        if (!AnswerVerify)
            return {};
        const auto p = PairsFrom(parts, 2);
        const QByteArray login = p.value("13"), session = p.value("0");
        if (!m_sessions.isEmpty() && m_sessions.value(login) != session)
            return {"error|ITS|39|30|25|Session verify failed|"};
        return {"session|0|" + session + "|13|" + login + "|"};
    }
    if (parts.size() >= 4 && (parts[1] == "open" || parts[1] == "list") && parts[0].endsWith("DDS"))
        return {"image|" + parts[3] + "|"};
    if (!CommandVerb(line).isEmpty())
        m_commands << line;
    if (line.startsWith("ORD|add|")) {
        m_orders << line;
        const auto p = PairsFrom(parts, 2);
        const QByteArray number = "SIM" + QByteArray::number(m_nextOrder++).rightJustified(6, '0');
        const QByteArray user = p.value("13");
        const QByteArray common = "|6|" + number + "|0|" + p.value("0") + "|10|" + p.value("10") + "|11|" +
                                  p.value("11") + "|3|" + p.value("3") + "|4|" + p.value("4") + "|13|" + user +
                                  "|74|" + p.value("74") + "|";
        // Status 1 (pending), then 3 (completed) with the whole quantity filled.
        return {"image|ORD_" + user + common + "5|1|",
                "update|ORD_" + user + common + "5|3|34|" + p.value("4") + "|"};
    }
    return {};
}

bool SimTradingServer::AnswerFromCharges(const QByteArray &line, QList<QByteArray> &replies)
{
    const QList<QByteArray> parts = line.split('|');
    if (line.startsWith("ITS|customquery|457|") && parts.size() > 3) {
        const QByteArray name = parts[3];
        const auto pairs = PairsFrom(parts, 4);
        if (m_customReplies.contains(name + '|' + pairs.value("13")) || m_customReplies.contains(name + '|'))
            return false;
        QList<QByteArray> rows;
        if (!Charges.Answer(name, pairs, rows))
            return false;
        m_queries << line;
        const qsizetype n = rows.size();
        for (qsizetype i = 0; i < n; ++i)
            replies << "customquery|" + QByteArray::number(i + 1) + '/' + QByteArray::number(n) + "|457|" + name +
                           '|' + rows.at(i);
        return true;
    }
    if (parts.size() >= 4 && parts[1] == "open" && parts[0].endsWith("DDS")) {
        const auto it = Charges.Items.constFind(parts[3]);
        if (it == Charges.Items.constEnd())
            return false;
        replies << "image|" + parts[3] + '|' + *it;
        return true;
    }
    return false;
}

} // namespace brokersim

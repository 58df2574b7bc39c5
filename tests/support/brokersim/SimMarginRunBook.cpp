/*
 * Collects the lines of a margin simulation between its begin and end, then replays the trades on
 * copies and stores the resulting balances as the account's simulated image. Answer is a small
 * state machine: m_open and the run id decide whether a line joins the current run or goes to the
 * refused list, and Finish does the booking. Openings of simulated-account topics are noted on the
 * way, as they decide whether the image is sent at once.
 */
#include "tests/support/brokersim/SimMarginRunBook.h"
#include "tests/support/brokersim/SimPairs.h"

#include <QHash>

namespace brokersim {

namespace {

// Tag → value of the pairs from the first on (the first value of a tag).
QHash<QByteArray, QByteArray> Pairs(const QList<QByteArray> &parts, qsizetype first)
{
    // A trailing bar leaves an empty last part, which has no partner and is dropped.
    QHash<QByteArray, QByteArray> pairs;
    for (qsizetype i = first; i + 1 < parts.size(); i += 2)
        if (!pairs.contains(parts[i]))
            pairs.insert(parts[i], parts[i + 1]);
    return pairs;
}

} // namespace

bool SimMarginRunBook::Answer(const QByteArray &line, SimAccountBook &accounts, const SimPositionBook &positions,
                              const Fill &fill, QList<QByteArray> &replies)
{
    const QList<QByteArray> parts = line.split('|');
    // An opening has its topic in the fourth part, behind the handle; a closing has it in the
    // third.
    if (parts.size() >= 4 && parts[0].endsWith("DDS") && parts[3].startsWith("ACCTSIM_")) {
        if (parts[1] == "open")
            m_topics.insert(parts[3]);
        return false;
    }
    if (parts.size() >= 3 && parts[0].endsWith("DDS") && parts[1] == "close" && parts[2].startsWith("ACCTSIM_")) {
        m_topics.remove(parts[2]);
        return false;
    }
    if (!line.startsWith("MAM|"))
        return false;
    const QByteArray verb = parts.value(1);
    if (verb == "beginsim") {
        const auto p = Pairs(parts, 2);
        // A new begin abandons a run that never ended.
        m_current = Run{p.value("455"), p.value("10"), p.value("13"), {}, {}};
        // A begin without a run id opens nothing, so the lines that follow it are refused too.
        m_open = !m_current.id.isEmpty();
        if (!m_open)
            m_refused << line;
        return true;
    }
    if (verb == "simprice" || verb == "simtrade") {
        if (m_open && Pairs(parts, 2).value("455") == m_current.id)
            m_current.orders << line.mid(4);
        else
            m_refused << line;
        return true;
    }
    if (verb == "endsim") {
        if (m_open && Pairs(parts, 2).value("455") == m_current.id)
            Finish(accounts, positions, fill, replies);
        else
            m_refused << line;
        return true;
    }
    m_refused << line;
    return true;
}

void SimMarginRunBook::Finish(SimAccountBook &accounts, const SimPositionBook &positions, const Fill &fill,
                              QList<QByteArray> &replies)
{
    // Closed before the account is looked up, so a run that fails here cannot be ended a second
    // time.
    m_open = false;
    SimAccount *account = nullptr;
    for (SimAccount &a : accounts.Accounts)
        if (a.code == m_current.account)
            account = &a;
    if (!account) {
        m_refused << "endsim|455|" + m_current.id + "|10|" + m_current.account + '|';
        return;
    }
    // What the fills would do, done on copies: the account keeps its own.
    SimAccountBook copy;
    // The copy holds this one account, which is why first() below is the simulated one.
    copy.Accounts = {*account};
    SimPositionBook held;
    for (const SimPosition &p : positions.Positions)
        if (p.account == account->code)
            held.Positions << p;
    for (const QByteArray &order : std::as_const(m_current.orders)) {
        const QList<QByteArray> parts = order.split('|');
        if (parts.value(0) != "simtrade")
            continue;
        QHash<QByteArray, QByteArray> trade = Pairs(parts, 1);
        // Every order of a run is the run's account's.
        trade.insert("10", account->code);
        if (fill)
            fill(copy, held, trade, trade.value("12").toInt());
    }
    QByteArray image = copy.Accounts.first().balances;
    image = WithPair(image, "455", m_current.id);
    image = WithPair(image, "13", m_current.user);
    account->simulated = image;
    m_current.image = image;
    const QByteArray topic = "ACCTSIM_" + account->code;
    if (m_topics.contains(topic))
        replies << SimAccountBook::Image(topic, account->code, image);
    m_runs << m_current;
}

} // namespace brokersim

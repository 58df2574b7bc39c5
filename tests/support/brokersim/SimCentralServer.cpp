/*
 * Answers a client's attach and open lines and pushes announcements to the keys that opened them.
 * Opening and announcing may come in either order: Answer records the key before it looks for an
 * announcement, and Announce stores the pairs before it sends them.
 */
#include "tests/support/brokersim/SimCentralServer.h"

namespace brokersim {

namespace {
const QByteArray kTolvId = QByteArrayLiteral("TOLVID_");
}

SimCentralServer::SimCentralServer(testsupport::LineServer &server)
    : m_server(server)
{
    m_server.OnClientLine = [this](const QByteArray &line) {
        for (const QByteArray &reply : Answer(line))
            m_server.Send(reply);
    };
}

SimCentralServer::~SimCentralServer()
{
    // The callback captures this object, so it must go before the object does; the line server has
    // to outlive both.
    m_server.OnClientLine = nullptr;
}

QByteArray SimCentralServer::Image(const QByteArray &key, const QByteArray &pairs) const
{
    QByteArray line = "image|" + key + '|' + pairs;
    if (!line.endsWith('|'))
        line += '|';
    return line;
}

void SimCentralServer::Announce(const QByteArray &instanceId, const QByteArray &pairs)
{
    m_announcements.insert(instanceId, pairs);
    // One image goes out per recorded key, since a symbol may be open under several.
    for (const QByteArray &key : m_keys.value(kTolvId + instanceId))
        m_server.Send(Image(key, pairs));
}

QList<QByteArray> SimCentralServer::Answer(const QByteArray &line)
{
    const QList<QByteArray> f = line.split('|');
    if (f.value(0) == "session" && f.value(1) == "0") {
        ++m_attaches;
        return {QByteArrayLiteral("verified|")};
    }
    // open|<key>|<symbol>|mode|both|
    if (f.value(0) != "open" || f.size() < 3)
        return {};
    const QByteArray key = f.at(1);
    const QByteArray symbol = f.at(2);
    m_opened << symbol;
    QList<QByteArray> &keys = m_keys[symbol];
    // Reopening under the same key must not double later images, though m_opened still counts it.
    if (!keys.contains(key))
        keys << key;
    if (!symbol.startsWith(kTolvId))
        return {};
    // An unannounced instance gets no reply here; its key is already stored, so Announce reaches
    // it later.
    const auto found = m_announcements.constFind(symbol.mid(kTolvId.size()));
    if (found == m_announcements.constEnd())
        return {};
    return {Image(key, *found)};
}

} // namespace brokersim

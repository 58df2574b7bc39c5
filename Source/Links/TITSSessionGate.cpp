/*
 * Decides for each outgoing trading-server line whether it goes out now or waits until the session
 * is verified. SendVerify presents the session, Accepted opens the gate, and Dropped and
 * SocketChanged close it again. Send and SendOrderLine either pass a line to the client or put it
 * in m_held, from where Accepted releases it. Send also remembers subscriptions in SentRequests,
 * which Accepted replays after a reconnect. With one instance the gate is Verified; with several
 * it is the ITSVerified flag of the instance the route leads to.
 */
#include "Source/Links/TITSSessionGate.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TSocketInstance.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"
#include "tolvlib/tolvServiceClient.h"

#include <QSet>

#include <algorithm>

namespace {

QString Login()
{
    return TRv7BaseSessionModel::GetInstance()->GetLoginID();
}

bool IsOrderCommand(const QString &line)
{
    return line.startsWith(QLatin1String("ORD|"));
}

void SendTo(tolvServiceClient *client, const QString &line)
{
    if (client)
        client->SendMessage(platform::FromUnicode(line));
}

// Original bytes are preferred when the line came with them, so an order goes out exactly as it
// was handed in, without a trip through Unicode and back.
void SendTo(tolvServiceClient *client, const TITSHeldLines::Line &held)
{
    if (client)
        client->SendMessage(held.wire.isEmpty() ? platform::FromUnicode(held.text) : held.wire);
}

// The line as it may be logged: passwords and session ids masked.
QString Logged(const QString &line)
{
    return tolvMaskSecrets(line);
}

QString Logged(const QByteArray &line)
{
    return platform::ToUnicode(tolvMaskSecrets(line));
}

} // namespace

TITSSessionGate::TITSSessionGate(const QString &logName) : LogName(logName)
{
    // OnOrderExpired is read when a line expires, not here, so it may be set or changed after
    // construction. The lambda keeps this object's address.
    m_held.OnExpired = [this](const QString &line) {
        if (OnOrderExpired)
            OnOrderExpired(line);
    };
    // Only a whole number above zero replaces the default; a missing entry, text, 0 or a negative
    // number leaves it as it is.
    int maxAge = 0;
    if (platform::ParseDelphiInt(TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"),
                                                                                   QStringLiteral("HeldOrderMaxAge")),
                                 maxAge)
        && maxAge > 0)
        HeldOrderMaxAgeSeconds = maxAge;
}

// --- server instances ----------------------------------------------------------------

void TITSSessionGate::AddServer(const QString &instanceId, tolvServiceClient *client)
{
    // An id has one entry at most: adding it again drops the old client and puts the new one at
    // the end.
    for (auto it = m_servers.begin(); it != m_servers.end(); ++it)
        if (it->first == instanceId) {
            m_servers.erase(it);
            break;
        }
    m_servers.emplace_back(instanceId, client);
}

tolvServiceClient *TITSSessionGate::Server(const QString &instanceId) const
{
    for (const auto &[id, client] : m_servers)
        if (id == instanceId)
            return client.data();
    return nullptr;
}

// Clients that are gone are skipped. The callback must not call AddServer, which changes the
// container being walked.
void TITSSessionGate::ForEachServer(const std::function<void(tolvServiceClient &)> &each) const
{
    for (const auto &[id, client] : m_servers)
        if (client)
            each(*client);
}

// Matches the client's present socket, so a socket the client has since replaced finds nothing and
// gives null.
TSocketInstance *TITSSessionGate::ITSSocketOf(QObject *socket)
{
    const TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    for (int i = 0; i < manager->Servers.Count(); ++i) {
        TSocketInstance *its = manager->Servers.GetByIndex(i)->GetSocketInstance(QStringLiteral("ITS"));
        if (its && its->Client() && its->Client()->GetClientSocket() == socket)
            return its;
    }
    return nullptr;
}

// --- the session ---------------------------------------------------------------------

void TITSSessionGate::SendVerify(QObject *socket)
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    if (Single()) {
        const QString line = QStringLiteral("ITS|verify|13|%1|0|%2|").arg(session->GetLoginID(), session->GetSessionID());
        // The session id gives the session to whoever holds it: not logged.
        tolvLogMsg(QStringLiteral(">%1|ITS|verify|13|%2|0|****|").arg(LogName, session->GetLoginID()), tolvLogInfo);
        if (ITSClient)
            SendTo(ITSClient, line);
        // With one instance the socket argument plays no part; the line goes to ITSClient whenever
        // there is one.
        return;
    }
    const QString line = QStringLiteral("ITS|verify|13|%1|0|%2|").arg(session->ServerLoginID, session->GetSessionID());
    // Only the client owning this socket gets the line, as each connection is verified by itself.
    // A socket matching no client sends nothing.
    for (const auto &[id, client] : m_servers) {
        if (client && client->GetClientSocket() == socket) {
            tolvLogMsg(QStringLiteral(">[%1]|ITS|verify|13|%2|0|****|")
                           .arg(QString::fromLatin1(client->GetRemoteAddress()), session->ServerLoginID),
                       tolvLogInfo);
            SendTo(client, line);
            return;
        }
    }
}

// The order matters: the summary is opened first, the gate is marked open next, and only then do
// the remembered subscriptions and the held lines follow. Were the gate still closed, Release
// would put them straight back on hold.
void TITSSessionGate::Accepted(QObject *socket)
{
    const QString summary = QStringLiteral("DDS|open|SUMMARY_ITS|SUMMARY_ITS|mode|both|");
    QString verifiedId;
    if (Single()) {
        tolvLogMsg(QStringLiteral("Imm>%1|%2").arg(LogName, summary), tolvLogInfo);
        if (ITSClient)
            SendTo(ITSClient, summary);
    } else if (TSocketInstance *its = ITSSocketOf(socket)) {
        its->ITSVerified = true;
        verifiedId = its->InstanceID;
        tolvLogMsg(QStringLiteral("Imm>%1|%2").arg(verifiedId, summary), tolvLogInfo);
        SendTo(its->Client(), summary);
    }
    Verified = true;

    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    // Before any connection was lost there is nothing to replay: requests made until then were
    // either sent or are still held, and the held ones are released below.
    if (DisconnectCount > 0) {
        for (int i = 0; i < SentRequests.Count(); ++i) {
            const TSendMsgBody *body = SentRequests.GetByIndex(i);
            // Custom queries are one-off and closed topics are no longer wanted, so neither is
            // asked for again.
            if (body->Kind == TSendMsgBody::skCustomQuery || !body->Active)
                continue;
            if (Single()) {
                // Kind 0 and an empty topic make Remember return at once, so SentRequests does not
                // change while it is walked by index.
                Send(body->Msg, QString(), QString(), 0, QString());
            } else {
                const TServerInstance *instance = manager->GetServerInstanceByID(body->ServerID, false);
                // Only subscriptions of the instance just verified are replayed; those of the
                // others wait for their own acceptance.
                if (instance && instance->InstanceID == verifiedId)
                    Send(body->Msg, body->ServerID, QString(), 0, QString());
            }
        }
    }

    // Held while one instance was served: with several now, they go the
    // login's way, as a line without a route does.
    const QString singleRoute = Single() ? QString() : Login();
    // With several instances a line whose login leads to one not yet verified goes back on hold,
    // now under that route.
    for (Held &held : m_held.TakeSingle())
        Release(std::move(held), singleRoute, false);
    // The route is resolved again now rather than when the line was held, so a key assigned to an
    // instance in the meantime is still found. Routes leading elsewhere stay held.
    const auto verified = [&](const TITSHeldLines::Route &route) {
        const TServerInstance *instance = manager->GetServerInstanceByID(route.id, route.accountKey);
        return instance && instance->InstanceID == verifiedId;
    };
    for (auto &[route, lines] : m_held.TakeRoutes(verified))
        for (Held &held : lines)
            Release(std::move(held), route.id, route.accountKey);
}

void TITSSessionGate::Dropped()
{
    // With several instances the flag to clear belongs to one instance, and SocketChanged does
    // that.
    if (Single())
        Verified = false;
    ++DisconnectCount;
}

void TITSSessionGate::SocketChanged(QObject *socket, bool up)
{
    if (!Single()) {
        if (TSocketInstance *its = ITSSocketOf(socket)) {
            // Cleared when the socket comes up as well as when it goes down: a new connection has
            // to be verified before lines may pass.
            its->ITSVerified = false;
            its->SetSocketStatus(up);
        }
    } else if (TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(Login(), true)) {
        if (TSocketInstance *its = instance->GetSocketInstance(QStringLiteral("ITS")))
            its->SetSocketStatus(up);
    }
}

// --- sending -------------------------------------------------------------------------

void TITSSessionGate::Release(Held &&held, const QString &routingId, bool accountKey)
{
    if (Single()) {
        if (Verified) {
            tolvLogMsg(QStringLiteral("Imm>%1|%2").arg(LogName, Logged(held.text)), tolvLogInfo);
            SendTo(ITSClient, held);
        } else {
            tolvLogMsg(QStringLiteral("Pending>%1|%2").arg(LogName, Logged(held.text)), tolvLogInfo);
            m_held.Hold({}, std::move(held));
        }
        return;
    }
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(routingId, accountKey);
    TSocketInstance *its = instance ? instance->GetSocketInstance(QStringLiteral("ITS")) : nullptr;
    const QString id = its ? its->InstanceID : QString();
    if (its && its->Client() && its->ITSVerified) {
        tolvLogMsg(QStringLiteral("Imm>%1|%2").arg(id, Logged(held.text)), tolvLogInfo);
        SendTo(its->Client(), held);
    } else {
        tolvLogMsg(QStringLiteral("Pending>%1|%2").arg(id, Logged(held.text)), tolvLogInfo);
        m_held.Hold({false, routingId, accountKey}, std::move(held));
    }
}

void TITSSessionGate::Send(const QString &line, const QString &routingId, const QString &account,
                           std::uint8_t kind, const QString &topic)
{
    // A known account decides the route over the id passed in: with account A1 owned by U7 and
    // routingId U2, the line goes to U7. An unknown account leaves routingId in force, and when
    // that is empty too the login is used.
    QString routing = routingId;
    if (Single()) {
        routing.clear();
    } else {
        if (!account.isEmpty())
            if (TAccountModel *model = TAccountModel::GetInstance())
                if (const TAccount *found = model->Accounts.GetItem(account))
                    routing = found->UserId;
        if (routing.isEmpty())
            routing = Login();
    }
    // Lines starting with "ORD|" are marked as orders when they are made. Remember runs even if
    // the line was held, since the subscription is wanted either way.
    Release(m_held.Make(line, {}, IsOrderCommand(line)), routing, false);
    Remember(line, routing, kind, topic);
}

TLineLink::Result TITSSessionGate::SendOrderLine(const QByteArray &line, TSocketInstance &its, const QString &key,
                                                 bool isAccountKey)
{
    // Marked as an order whatever its command, and kept with its original bytes. It is not passed
    // to Remember, so a reconnect does not send it a second time.
    Held held = m_held.Make(platform::ToUnicode(line), line, true);
    // With one instance the session gate is this client's own; with several
    // it is that of the instance the key leads to.
    const bool single = Single();
    tolvServiceClient *client = single ? (ITSClient ? ITSClient.data() : its.Client()) : its.Client();
    const bool open = client && (single ? Verified : its.ITSVerified);
    const QString &name = single ? LogName : its.InstanceID;
    if (open) {
        tolvLogMsg(QStringLiteral("Imm>%1|%2").arg(name, Logged(line)), tolvLogInfo);
        SendTo(client, held);
        // Sent means handed to the client; no answer from the server has been seen at this point.
        return TLineLink::Result::Sent;
    }
    tolvLogMsg(QStringLiteral("Pending>%1|%2").arg(name, Logged(line)), tolvLogInfo);
    m_held.Hold({single, single ? QString() : key, isAccountKey}, std::move(held));
    return TLineLink::Result::Held;
}

// --- remembered subscriptions --------------------------------------------------------

void TITSSessionGate::Remember(const QString &line, const QString &serverId, std::uint8_t kind,
                               const QString &topic)
{
    // Lines sent without a kind or a topic, orders for instance, are not remembered.
    if (kind == 0 || topic.isEmpty())
        return;
    QString key;
    // Open and close share a key, so closing finds its own opening: after both for topic X, the
    // entry DDS_X stays with Active false, and a later open sets it true again without adding an
    // entry.
    if (kind == TSendMsgBody::skOpen || kind == TSendMsgBody::skClose)
        key = QStringLiteral("DDS_") + topic;
    else if (kind == TSendMsgBody::skCustomQuery)
        key = QStringLiteral("CQ_") + topic;
    else
        return;
    if (TSendMsgBody *known = SentRequests.GetItem(key)) {
        known->Active = kind != TSendMsgBody::skClose;
        return;
    }
    // Closing a topic that was never remembered leaves nothing to replay, so no entry is made.
    if (kind == TSendMsgBody::skClose)
        return;
    // Pruning comes before the insertion, so the new request cannot be among those dropped.
    if (SentRequests.Count() >= SentRequestLimit)
        PruneSentRequests();
    auto body = std::make_unique<TSendMsgBody>();
    body->Key = key;
    body->Kind = kind;
    body->Topic = topic;
    body->Msg = line;
    body->Active = true;
    body->ServerID = serverId;
    SentRequests.Add(key, std::move(body));
}

void TITSSessionGate::PruneSentRequests()
{
    // Closed subscriptions and custom queries are never replayed: dropping
    // them loses nothing.
    QSet<const TSendMsgBody *> gone;
    for (int i = 0; i < SentRequests.Count(); ++i)
        if (const TSendMsgBody *body = SentRequests.GetByIndex(i);
            !body->Active || body->Kind == TSendMsgBody::skCustomQuery)
            gone.insert(body);
    const qsizetype idle = gone.size();
    // At least a tenth goes, so that a table kept full (topics opened and
    // closed by the thousand) is not walked for every new one. What the
    // closed ones and the queries do not make up is taken from the oldest
    // open subscriptions, which are then no longer opened again after a
    // reconnect.
    const qsizetype tenth = std::max(1, SentRequestLimit / 10);
    // With a limit of 1000 and 30 idle entries, the tenth is 100, so 70 open subscriptions go as
    // well; with 150 idle ones, all 150 go and no open one does. A limit below 10 still frees one
    // place.
    if (idle < tenth) {
        qsizetype drop = tenth - idle;
        for (int i = 0; i < SentRequests.Count() && drop > 0; ++i)
            if (const TSendMsgBody *body = SentRequests.GetByIndex(i); !gone.contains(body)) {
                tolvLogMsg(QStringLiteral("Too many subscriptions remembered: %1 is no longer replayed after a "
                                          "reconnect")
                               .arg(body->Key),
                           tolvLogWarning);
                gone.insert(body);
                --drop;
            }
    }
    tolvLogMsg(QStringLiteral("Remembered requests pruned: %1 closed or custom queries, %2 open subscriptions")
                   .arg(idle)
                   .arg(gone.size() - idle),
               tolvLogInfo);
    SentRequests.TakeItems(gone);
}

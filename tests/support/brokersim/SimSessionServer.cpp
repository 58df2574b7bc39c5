/*
 * Answers pipe-delimited session requests from an in-memory user table. Both constructors route
 * incoming lines through Answer and send its reply unless it is empty: one hooks a line server
 * owned elsewhere, the other owns a secured server whose listener can be stopped and restarted on
 * its port. Answer also changes state: a login stores the session id that verify compares later,
 * and password changes are written to the loaded table, not to the file it came from.
 */
#include "tests/support/brokersim/SimSessionServer.h"

#include "tests/support/brokersim/SimKeys.h"
#include "tolvSecureServ/tolvSecureServer.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace brokersim {

namespace {

// The pairs of a request line after its command, as tag -> value.
QHash<QByteArray, QByteArray> PairsOf(const QByteArray &line)
{
    // The first value of a repeated tag wins. A tag without a value is dropped, as is the empty
    // part after a closing bar: "verify|0|S1|13|bob|" splits into six parts and yields 0=S1 and
    // 13=bob.
    QHash<QByteArray, QByteArray> pairs;
    const QList<QByteArray> parts = line.split('|');
    for (qsizetype i = 1; i + 1 < parts.size(); i += 2)
        if (!pairs.contains(parts[i]))
            pairs.insert(parts[i], parts[i + 1]);
    return pairs;
}

} // namespace

QList<SimUser> ParseSimUsers(const QByteArray &text, QString *error)
{
    QList<SimUser> users;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also removes the carriage return of a CRLF file. Skipped blank and comment
        // lines still advance n, so the reported number matches the file.
        const QByteArray line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split('|');
        // Returns an empty list, so one bad line discards the users parsed before it.
        auto fail = [&](const char *why) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(n + 1).arg(QString::fromLatin1(why));
            return QList<SimUser>();
        };
        // Only the id must be non-empty; "bob|" is accepted with an empty password.
        if (f.size() < 2 || f[0].isEmpty())
            return fail("a user needs at least an id and a password");
        SimUser user;
        user.id = f[0];
        user.password = f[1];
        if (f.size() > 2 && !f[2].isEmpty())
            user.entitlements = f[2].split(',');
        // A missing or empty kind means user, and case does not matter here, unlike in the options
        // below.
        const QByteArray kind = f.size() > 3 ? f[3].trimmed().toLower() : QByteArray("user");
        if (kind != "user" && kind != "account" && !kind.isEmpty())
            return fail("the kind is user or account");
        user.account = kind == "account";
        if (f.size() > 4) {
            for (const QByteArray &option : f[4].split(',')) {
                const QByteArray o = option.trimmed();
                if (o.isEmpty())
                    continue;
                // Commas already separate the options, so a list of instances uses semicolons:
                // "instances=A;B" is stored as "A,B". It does not match the "instance=" test,
                // which needs the equals sign where this one has an "s".
                if (o == "expired")
                    user.expired = true;
                else if (o.startsWith("cash="))
                    user.cashPassword = o.mid(5);
                else if (o.startsWith("instance="))
                    user.instance = o.mid(9);
                else if (o.startsWith("instances="))
                    user.instances = o.mid(10).replace(';', ',');
                else
                    return fail("unknown option");
            }
        }
        users << user;
    }
    // An empty *error is how LoadUsers tells success from failure, since a table without users
    // also returns an empty list.
    if (error)
        error->clear();
    return users;
}

SimSessionServer::SimSessionServer(testsupport::LineServer &server)
    : m_server(&server)
{
    // The handler captures this, so the destructor has to unhook it, and the line server must
    // outlive this object.
    m_server->OnClientLine = [this](const QByteArray &line) {
        const QByteArray reply = Answer(line);
        if (!reply.isEmpty())
            m_server->Send(reply);
    };
}

SimSessionServer::SimSessionServer()
{
    auto secure = std::make_unique<tolvSecureServer>(nullptr, 0, true);
    secure->SetKey(SharedKey().Make());
    // The raw pointer stays valid after the move below, which hands over ownership without moving
    // the server itself.
    tolvSecureServer *raw = secure.get();
    raw->OnMessage.Set(raw, [this, raw](QObject *connection, const QByteArray &line) {
        const QByteArray reply = Answer(line);
        if (!reply.isEmpty())
            raw->sendMessage(reply, connection);
    });
    m_secure = std::move(secure);
}

SimSessionServer::~SimSessionServer()
{
    if (m_server)
        m_server->OnClientLine = nullptr;
}

quint16 SimSessionServer::SecurePort() const
{
    auto *secure = static_cast<tolvSecureServer *>(m_secure.get());
    if (!secure)
        return 0;
    // While its connects are refused it keeps the port it had.
    return secure->IsListening() ? quint16(secure->ListenPort()) : m_securePort;
}

namespace {

// The listener of the secured server (its child).
QTcpServer *SecureListener(QObject *secure)
{
    return secure ? secure->findChild<QTcpServer *>() : nullptr;
}

} // namespace

void SimSessionServer::DropSecure()
{
    auto *secure = static_cast<tolvSecureServer *>(m_secure.get());
    if (!secure)
        return;
    for (QTcpSocket *connection : secure->Connections())
        connection->abort();
}

void SimSessionServer::StopSecure()
{
    if (QTcpServer *listener = SecureListener(m_secure.get()); listener && listener->isListening()) {
        // Read before close(), because a closed listener reports port 0. Connections already
        // accepted stay open; DropSecure ends those.
        m_securePort = listener->serverPort();
        listener->close();
    }
}

bool SimSessionServer::ListenSecure()
{
    QTcpServer *listener = SecureListener(m_secure.get());
    if (!listener)
        return false;
    // Already listening counts as success.
    return listener->isListening() || listener->listen(QHostAddress::LocalHost, m_securePort);
}

void SimSessionServer::SetUsers(const QList<SimUser> &users)
{
    // Replaces the whole table; of two users with the same id the later one stays. Session ids
    // already handed out are kept.
    m_users.clear();
    for (const SimUser &u : users)
        m_users.insert(u.id, u);
}

bool SimSessionServer::LoadUsers(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read ") + fileName;
        return false;
    }
    QString why;
    // The current users are replaced only once the whole file has parsed, so a failed load leaves
    // them as they were.
    const QList<SimUser> users = ParseSimUsers(file.readAll(), &why);
    if (!why.isEmpty()) {
        if (error)
            *error = fileName + QStringLiteral(": ") + why;
        return false;
    }
    SetUsers(users);
    return true;
}

const SimUser *SimSessionServer::User(const QByteArray &id) const
{
    // The pointer refers into m_users, so it must not be kept across SetUsers.
    const auto it = m_users.constFind(id);
    return it == m_users.constEnd() ? nullptr : &it.value();
}

QByteArray SimSessionServer::Error(int code, const QByteArray &text, const QByteArray &extra)
{
    // Error(17, "Invalid cash password", "A1") gives "error|39|17|25|Invalid cash
    // password|74|A1|"; an empty extra leaves out tag 74.
    QByteArray line = "error|39|" + QByteArray::number(code) + "|25|" + text + "|";
    if (!extra.isEmpty())
        line += "74|" + extra + "|";
    return line;
}

QByteArray SimSessionServer::Answer(const QByteArray &line)
{
    m_received << line;
    const QByteArray command = line.left(line.indexOf('|'));
    const QHash<QByteArray, QByteArray> p = PairsOf(line);
    // A non-const find, because the password commands below write through this pointer.
    auto it = m_users.find(p.value("13"));
    SimUser *user = it == m_users.end() ? nullptr : &it.value();
    // Runs before the request takes effect, so the callback still sees the old password and
    // session. A line without tag 13 is traced to its user by searching the sessions for its id.
    if (OnRequest) {
        QByteArray who = p.value("13");
        if (who.isEmpty() && !p.value("0").isEmpty())
            who = m_sessions.key(p.value("0"));
        OnRequest(command, who);
    }

    if (command == "login" || command == "Login") {
        // Checked before expiry, so code 12 is returned only when the password was right.
        if (!user || user->password != p.value("21"))
            return Error(10, "Invalid user id or password");
        if (user->expired)
            return Error(12, "Password expired");
        // The first id is "SIM" followed by 1 padded to 21 digits. A new login overwrites the
        // user's previous id, which verify then refuses.
        const QByteArray session = "SIM" + QByteArray::number(m_nextSession++).rightJustified(21, '0');
        m_sessions.insert(user->id, session);
        QByteArray reply = "session|0|" + session + "|13|" + user->id + "|22|" + (user->account ? "1" : "0") + "|";
        if (!user->instance.isEmpty())
            reply += "77|" + user->instance + "|";
        if (!user->instances.isEmpty())
            reply += "78|" + user->instances + "|";
        // Entitlements take consecutive tags from 200: "X,Y" in the table becomes "200|X|201|Y|".
        for (int i = 0; i < user->entitlements.size(); ++i)
            reply += QByteArray::number(200 + i) + "|" + user->entitlements[i] + "|";
        return reply;
    }
    if (command == "password") {
        if (!user || user->password != p.value("21"))
            return Error(11, "Invalid old password");
        // Needs no session, so an expired user can change the password and then log in.
        user->password = p.value("25");
        user->expired = false;
        return "password|13|" + user->id + "|";
    }
    if (command == "cashpassword") {
        // Tag 74 of the request is echoed in the refusal as well as in the success reply.
        if (!user || user->cashPassword != p.value("21"))
            return Error(17, "Invalid cash password", p.value("74"));
        user->cashPassword = p.value("25");
        return "cashpassword|13|" + user->id + "|74|" + p.value("74") + "|";
    }
    if (command == "verify") {
        if (!user || m_sessions.value(user->id) != p.value("0"))
            return Error(20, "Session invalid");
        return "session|0|" + p.value("0") + "|13|" + user->id + "|";
    }
    // logout and anything else: no answer.
    return QByteArray();
}

} // namespace brokersim

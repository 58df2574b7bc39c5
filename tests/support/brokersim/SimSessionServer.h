#pragma once
// The broker simulator's session server: answers the login, re-login,
// password, cash-password, verify and logout lines of the client from a
// small user table, with the server's error codes.
//
// User table file, one user a line ("#" starts a comment):
//   id|password|entitlements|kind|options
// entitlements is a comma list; kind is "user" (reply tag 22 = 0) or
// "account" (22 = 1); options is a comma list of "expired" (the login is
// refused with code 12 until the password is changed), "cash=<password>",
// "instance=<id>" (reply tag 77) and "instances=<id>;<id>" (tag 78).
#include "tests/support/LineServer.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>
#include <QHash>
#include <QList>
#include <QString>

namespace brokersim {

struct SimUser {
    QByteArray id;
    QByteArray password;
    QList<QByteArray> entitlements;
    bool account = false;
    bool expired = false;
    QByteArray cashPassword;
    QByteArray instance;
    QByteArray instances;
};

// Reads a user table; a faulty line is named in *error ("line N: ...") and
// the table read so far is returned empty.
QList<SimUser> ParseSimUsers(const QByteArray &text, QString *error = nullptr);


// The session server's answers; it serves a plain line server or a secured
// one (RSA key exchange, then DES-encrypted lines, as the real one).
class SimSessionServer
{
public:
    // Serves on the given line server (it takes over its OnClientLine).
    explicit SimSessionServer(testsupport::LineServer &server);
    // Serves secured lines on a server of its own on 127.0.0.1.
    SimSessionServer();
    ~SimSessionServer();
    SimSessionServer(const SimSessionServer &) = delete;
    SimSessionServer &operator=(const SimSessionServer &) = delete;
    // The secured server's port (0 for a plain one).
    quint16 SecurePort() const;
    // The secured server's link, as a plain service's line server has it:
    // DropSecure closes every connection, StopSecure refuses connects from
    // now on, ListenSecure takes them again on the same port (false when
    // it cannot). A plain session server is left alone (its line server is
    // the service's).
    void DropSecure();
    void StopSecure();
    bool ListenSecure();

    void SetUsers(const QList<SimUser> &users);
    bool LoadUsers(const QString &fileName, QString *error = nullptr);
    const SimUser *User(const QByteArray &id) const;
    // The session id handed out to a user by the last accepted login.
    QByteArray SessionOf(const QByteArray &id) const { return m_sessions.value(id); }
    // The answer to one request line; empty when it gets none.
    QByteArray Answer(const QByteArray &line);
    // Every request line answered so far, in arrival order.
    const QList<QByteArray> &Received() const { return m_received; }
    // Called with the verb and the user of every request (the user of a
    // logout is the one its session id was handed to; empty when unknown).
    std::function<void(const QByteArray &verb, const QByteArray &user)> OnRequest;

private:
    static QByteArray Error(int code, const QByteArray &text, const QByteArray &extra = QByteArray());

    testsupport::LineServer *m_server = nullptr;
    std::unique_ptr<QObject> m_secure; // the secured server
    quint16 m_securePort = 0;           // its port while connects are refused
    QHash<QByteArray, SimUser> m_users;
    QHash<QByteArray, QByteArray> m_sessions; // user id -> session id
    int m_nextSession = 1;
    QList<QByteArray> m_received;
};

} // namespace brokersim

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

class SimSessionServer
{
public:
    // Serves on the given line server (it takes over its OnClientLine).
    explicit SimSessionServer(testsupport::LineServer &server);

    void SetUsers(const QList<SimUser> &users);
    bool LoadUsers(const QString &fileName, QString *error = nullptr);
    const SimUser *User(const QByteArray &id) const;
    // The session id handed out to a user by the last accepted login.
    QByteArray SessionOf(const QByteArray &id) const { return m_sessions.value(id); }
    // Answer to each request, for tests that want to look.
    void Answer(const QByteArray &line);

private:
    void Reply(const QByteArray &line);
    void Error(int code, const QByteArray &text, const QByteArray &extra = QByteArray());

    testsupport::LineServer &m_server;
    QHash<QByteArray, SimUser> m_users;
    QHash<QByteArray, QByteArray> m_sessions; // user id -> session id
    int m_nextSession = 1;
};

} // namespace brokersim

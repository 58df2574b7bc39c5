#pragma once
// A line client that attaches itself to a client's session: on every connect
// it first writes "session|0|<id>|13|<user>|", ahead of any line queued
// while the connection was down.
#include "tolvlib/tolvServiceClient.h"

class tolvServiceSession : public tolvServiceClient
{
    Q_OBJECT
public:
    tolvServiceSession(QObject *owner, const QString &sectionName, const QString &sessionId, const QString &user);
    tolvServiceSession(QObject *owner, const QString &host, int port, const QString &sessionId, const QString &user,
                       bool nodelay);

    // The attach line itself, "session|0|<id>|13|<user>|" in the system code
    // page: every socket that attaches to a session sends this one.
    static QByteArray AttachLine(const QString &sessionId, const QString &user);

    QString SessionId;
    QString User;

protected:
    void ConnectEvent(QObject *sender, QTcpSocket *socket) override;
};

#include "tolvlib/tolvServiceSession.h"

#include "platform/CodePage.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

tolvServiceSession::tolvServiceSession(QObject *owner, const QString &sectionName, const QString &sessionId,
                                       const QString &user)
    : tolvServiceClient(owner, sectionName)
    , SessionId(sessionId)
    , User(user)
{
}

tolvServiceSession::tolvServiceSession(QObject *owner, const QString &host, int port, const QString &sessionId,
                                       const QString &user, bool nodelay)
    : tolvServiceClient(owner, host, port, nodelay)
    , SessionId(sessionId)
    , User(user)
{
}

QByteArray tolvServiceSession::AttachLine(const QString &sessionId, const QString &user)
{
    return "session|0|" + platform::FromUnicode(sessionId) + "|13|" + platform::FromUnicode(user) + '|';
}

void tolvServiceSession::ConnectEvent(QObject *sender, QTcpSocket *socket)
{
    const QByteArray line = AttachLine(SessionId, User);
    tolvLogMsg(QByteArray("Verify: ") + tolvMaskSecrets(line), tolvLogInfo);
    // Straight into the socket: the queued lines must follow it.
    if (socket)
        socket->write(line + "\r\n");
    tolvServiceClient::ConnectEvent(sender, socket);
}

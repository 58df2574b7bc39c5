#pragma once
// One service socket of a server instance: its address, its last known
// connection state and the line client that serves it (borrowed: whoever
// made the client owns it; a destroyed client simply leaves the socket
// without one). A socket that attaches to the user's session sends the
// attach line after every connect.
#include "tolvlib/tolvEvent.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include "tolvlib/tolvServiceClient.h"

class TSocketInstance : public QObject
{
    Q_OBJECT
public:
    TSocketInstance(const QString &instanceId, bool noDelay, const QString &serverName, int port, const QString &host,
                    const QString &name, QObject *parent = nullptr);
    ~TSocketInstance() override;

    // Takes the client for this socket and follows its connect notifications.
    void AssignedSocket(tolvServiceClient *client);
    tolvServiceClient *Client() const { return m_client.data(); }
    // New address; the client, when there is one, is re-pointed too (an
    // open connection stays until the client next connects).
    void ChangeHost(const QString &host, const QString &serverName, int port);
    void SetSocketStatus(bool connected);
    // Sends the attach line with the session's ids.
    void Verify();
    void Verify(const QString &sessionId, const QString &loginId);
    void SetIsNeedVerify(bool flag);
    void SocketOnConnect(QObject *sender, bool connected);

    QString InstanceID;
    QString Name;
    QString ServerName;
    QString Host;
    // Shown instead of the address when addresses are masked; empty leaves
    // the bare server name.
    QString Alias;
    int Port = 0;
    bool Connected = false;
    bool IsNeedVerify = false;
    bool NoDelay = false;
    // Set and cleared only by the trading-server client.
    bool ITSVerified = false;
    // Whether the server behind this socket reports a normal host; normal
    // until it says otherwise. The message sender refuses order lines for
    // an instance whose trading socket reports otherwise.
    bool HostStatus = true;
    // Called with this socket when its connection state changed.
    tolvEvent<TSocketInstance *> OnStatus;

private:
    QPointer<tolvServiceClient> m_client;
};

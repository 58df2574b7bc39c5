/*
 * Keeps one socket's address and connection state in step with a borrowed line client. A connect
 * notice enters at SocketOnConnect, which records the state, attaches to the user's session where
 * that is wanted and then calls OnStatus. Address and flag changes run the other way, from here to
 * the client.
 */
#include "Source/Links/TSocketInstance.h"

#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TolvServiceClient.h"
#include "platform/CodePage.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceSession.h"

TSocketInstance::TSocketInstance(const QString &instanceId, bool noDelay, const QString &serverName, int port,
                                 const QString &host, const QString &name, QObject *parent)
    : QObject(parent)
    , InstanceID(instanceId)
    , Name(name)
    , ServerName(serverName)
    , Host(host)
    , Port(port)
    , NoDelay(noDelay)
{
}

TSocketInstance::~TSocketInstance()
{
    // The client may outlive this object, so it must not keep a handler pointing here.
    if (m_client)
        m_client->OnConnect.Clear(this);
}

void TSocketInstance::AssignedSocket(tolvServiceClient *client)
{
    // Without this the former client would go on reporting into this socket.
    if (m_client && m_client != client)
        m_client->OnConnect.Clear(this);
    m_client = client;
    if (client)
        client->OnConnect.Set(this, &TSocketInstance::SocketOnConnect);
}

void TSocketInstance::ChangeHost(const QString &host, const QString &serverName, int port)
{
    Host = host;
    ServerName = serverName;
    Port = port;
    if (m_client)
        m_client->ChangeHost(host, port);
}

void TSocketInstance::SetSocketStatus(bool connected)
{
    Connected = connected;
    if (connected && IsNeedVerify)
        Verify();
}

void TSocketInstance::Verify()
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    Verify(session->GetSessionID(), session->ServerLoginID);
}

void TSocketInstance::Verify(const QString &sessionId, const QString &loginId)
{
    // Both overloads end here, so a direct Verify() also sends nothing while the flag is off.
    if (!IsNeedVerify || !m_client)
        return;
    m_client->SendMessage(tolvServiceSession::AttachLine(sessionId, loginId));
    // Read again after the send: the QPointer is null if the client has gone, and the port is then
    // logged as 0.
    const QTcpSocket *socket = m_client ? m_client->GetClientSocket() : nullptr;
    const int localPort = socket && m_client->GetIsConnected() ? socket->localPort() : 0;
    // The session id opens the user's session to anyone who has it: it
    // never reaches the log.
    tolvLogMsg(QStringLiteral(">Verify(%1)|session|0|****|13|%2|").arg(localPort).arg(loginId), tolvLogInfo);
}

void TSocketInstance::SetIsNeedVerify(bool flag)
{
    IsNeedVerify = flag;
    if (auto *verified = qobject_cast<TRv7TolvServiceClient *>(m_client.data()))
        verified->IsNeedVerify = flag;
}

void TSocketInstance::SocketOnConnect(QObject *sender, bool connected)
{
    // A notice from any socket but the client's present one says nothing about this connection.
    if (!m_client || sender != m_client->GetClientSocket())
        return;
    SetSocketStatus(connected);
    OnStatus(this);
}

/*
 * Routes a text line to the socket of the server instance that serves an account or user. Send
 * maps the server to a socket name, finds the instance and its socket, and then either hands the
 * line to orderITS or writes it to the socket's own client. SendToAll walks the instances instead
 * and reports which ones got the line. Lines are masked before they are logged, because they can
 * carry passwords.
 */
#include "Source/Links/TServerLineLink.h"

#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TSocketInstance.h"
#include "Source/Links/orderITS.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"
#include "tolvlib/tolvServiceClient.h"

#include "platform/CodePage.h"

void TServerLineLink::Install()
{
    // A function-local static lives until the program ends, so the installed pointer stays valid;
    // a second call installs the same object again.
    static TServerLineLink link;
    SetInstance(&link);
}

QString TServerLineLink::SocketName(Server server)
{
    switch (server) {
    case OrdDDS: return QStringLiteral("ORDDDS");
    case ORD: return QStringLiteral("ORD");
    case ITS: return QStringLiteral("ITS");
    default: return QString();
    }
}

TSocketInstance *TServerLineLink::SocketFor(const QString &key, bool isAccountKey, const QString &name)
{
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(key, isAccountKey);
    if (!instance) {
        tolvLogMsg(QStringLiteral("Account %1 can not get the Server Instance!").arg(key), tolvLogError);
        return nullptr;
    }
    TSocketInstance *socket = instance->GetSocketInstance(name);
    if (!socket)
        tolvLogMsg(QStringLiteral("Account %1 can not get the %2 socket!").arg(key, name), tolvLogError);
    return socket;
}

TLineLink::Result TServerLineLink::Send(Server server, const QByteArray &line, const QString &key, bool isAccountKey)
{
    const QString name = SocketName(server);
    if (name.isEmpty())
        return Result::NoServer;
    TSocketInstance *socket = SocketFor(key, isAccountKey, name);
    // SocketFor returns null for both a missing instance and a missing socket, so the instance is
    // looked up again to tell the two apart in the result.
    if (!socket)
        return TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(key, isAccountKey) ? Result::NoSocket
                                                                                              : Result::NoInstance;
    if (server == ITS) {
        orderITS *its = orderITS::GetInstance();
        if (!its) {
            tolvLogMsg(QStringLiteral("No trading-server client, line not sent: ") + platform::ToUnicode(tolvMaskPasswords(line)),
                       tolvLogError);
            return Result::NoServer;
        }
        // Either client will do: the socket's own or the one orderITS holds. Only when both are
        // missing is the line refused here; otherwise SendOrderLine decides its fate.
        if (!socket->Client() && !its->ITSClient) {
            tolvLogMsg(QStringLiteral("Account %1 can not use the %2 socket: it has no line client").arg(key, name),
                       tolvLogError);
            return Result::NoClient;
        }
        return its->SendOrderLine(line, *socket, key, isAccountKey);
    }
    tolvServiceClient *client = socket->Client();
    if (!client) {
        tolvLogMsg(QStringLiteral("Account %1 can not use the %2 socket: it has no line client").arg(key, name),
                   tolvLogError);
        return Result::NoClient;
    }
    // Only the order server's line is refused on an inactive link. An order data line goes on to
    // its client even then.
    if (server == ORD && !client->GetActive()) {
        tolvLogMsg(QStringLiteral("Account %1: the %2 link is down, the line is not sent").arg(key, name), tolvLogError);
        return Result::LinkDown;
    }
    client->SendMessage(line);
    tolvLogMsg(QStringLiteral("->%1|").arg(name) + platform::ToUnicode(tolvMaskPasswords(line)), tolvLogInfo);
    return Result::Sent;
}

TLineLink::Reach TServerLineLink::SendToAll(Server server, const QByteArray &line)
{
    Reach reach;
    const QString name = SocketName(server);
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    // No server of that kind can take a line for all: every instance missed.
    const bool sendable = !name.isEmpty() && server != ITS;
    for (int i = 0; i < manager->GetServerInsCount(); ++i) {
        // A null entry is left out of both lists, so their sizes together can be less than the
        // server count.
        TServerInstance *instance = manager->Servers.GetByIndex(i);
        if (!instance)
            continue;
        TSocketInstance *socket = sendable ? instance->GetSocketInstance(name) : nullptr;
        if (!socket || !socket->Client()) {
            reach.missed << instance->InstanceID;
            continue;
        }
        socket->Client()->SendMessage(line);
        tolvLogMsg(QStringLiteral("->%1|").arg(name) + platform::ToUnicode(tolvMaskPasswords(line)), tolvLogInfo);
        reach.reached << instance->InstanceID;
    }
    return reach;
}

QString TServerLineLink::InstanceOf(const QString &key, bool isAccountKey)
{
    if (TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(key, isAccountKey))
        return instance->InstanceID;
    tolvLogMsg(QStringLiteral("No server instance serves %1 %2").arg(isAccountKey ? "account" : "user", key),
               tolvLogError);
    return QString();
}

bool TServerLineLink::TradingHostUsable(const QString &key, bool isAccountKey)
{
    // With no instance listed there is nothing to trade on, so the answer is no before any lookup.
    if (TRv7BaseSessionModel::GetInstance()->InstanceList.isEmpty())
        return false;
    // Several instances: only the key's own trading link counts, and an
    // instance without one is let through.
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(key, isAccountKey);
    TSocketInstance *its = instance ? instance->GetSocketInstance(QStringLiteral("ITS")) : nullptr;
    // A trading socket that exists must have both flags set; a connected socket whose HostStatus
    // is false still counts as unusable.
    return !its || (its->HostStatus && its->Connected);
}

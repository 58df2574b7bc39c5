#pragma once
// One order-management server instance and its service sockets by name.
#include "Source/Links/TSocketInstance.h"
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

#include <functional>

class TServerInstance
{
public:
    explicit TServerInstance(const QString &instanceId) : InstanceID(instanceId) {}

    // Registers a socket, or re-points the one of that name when its
    // address differs; an empty name does nothing. Returns the socket.
    TSocketInstance *AddNewServer(const QString &name, const QString &host, int port, const QString &serverName,
                                  bool noDelay, bool needVerify);
    TSocketInstance *GetSocketInstance(const QString &name) const { return Sockets.GetItem(name); }
    int GetSocketCount() const { return Sockets.Count(); }

    // Called with a socket of this instance whose connection state changed.
    std::function<void(TSocketInstance *)> OnSocketStatus;

    QString InstanceID;
    TOwnedElHashList<TSocketInstance> Sockets;
};

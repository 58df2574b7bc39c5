/*
 * Keeps one socket for each name and passes state changes of the sockets on to the instance's own
 * hook.
 */
#include "Source/Links/TServerInstance.h"

TSocketInstance *TServerInstance::AddNewServer(const QString &name, const QString &host, int port,
                                               const QString &serverName, bool noDelay, bool needVerify)
{
    if (name.isEmpty())
        return nullptr;
    TSocketInstance *socket = Sockets.GetItem(name);
    if (!socket) {
        auto made = std::make_unique<TSocketInstance>(InstanceID, noDelay, serverName, port, host, name);
        made->SetIsNeedVerify(needVerify);
        // The hook is looked up when the state changes, so OnSocketStatus may be set after the
        // sockets were added.
        made->OnStatus.Set(made.get(), [this](TSocketInstance *s) {
            if (OnSocketStatus)
                OnSocketStatus(s);
        });
        return Sockets.Add(name, std::move(made));
    }
    if (socket->Host == host && socket->Port == port && socket->ServerName == serverName)
        return socket;
    socket->ChangeHost(host, serverName, port);
    return socket;
}

#pragma once
// The registry of the order-management server instances and their service
// sockets, the mapping of user and account ids to the instance that serves
// them, and the factory of line clients by network mode and encryption.
#include "Source/Core/Text/TOwnedElHashList.h"
#include "Source/Links/TServerInstance.h"
#include "platform/OutsideLibrary.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class tolvServiceClient;

// The instance that serves a user or account id.
class TTolvID
{
public:
    explicit TTolvID(const QString &instanceId) : InstanceID(instanceId) {}
    QString InstanceID;
};

class TRv7ConnectionManager
{
public:
    // The process-wide manager, made on first use.
    static TRv7ConnectionManager *GetInstance();
    // Replaces the process-wide manager and takes ownership of it.
    static void SetInstance(std::unique_ptr<TRv7ConnectionManager> manager);

    TRv7ConnectionManager();
    ~TRv7ConnectionManager();
    TRv7ConnectionManager(const TRv7ConnectionManager &) = delete;
    TRv7ConnectionManager &operator=(const TRv7ConnectionManager &) = delete;

    TServerInstance *AddServerInstance(const QString &instanceId);
    int GetServerInsCount() const { return Servers.Count(); }
    TServerInstance *GetServerInstance(const QString &instanceId) const { return Servers.GetItem(instanceId); }

    static QString MappingUserID(const QString &id, bool account);
    void AddTolvId(const QString &id, bool account, const QString &instanceId);
    // The instance serving the id (asked once, then remembered, even when
    // empty); null when none does.
    TServerInstance *GetServerInstanceByID(const QString &id, bool account, int extra = 0);
    QString GetInstanceIDOfUser(const QString &id, bool account, int extra) const;

    // The login-assignment library, from the program's folder only.
    void LoadDLL(const QString &libraryName);
    bool HasLoginAssignment() const { return m_getUserInstanceId != nullptr; }

    // The line client of the network mode for an explicit address or a
    // configuration section; the caller owns it.
    std::unique_ptr<tolvServiceClient> GetTolvServiceClient(const QString &host, int port, bool noDelay,
                                                            bool encrypt) const;
    std::unique_ptr<tolvServiceClient> GetTolvServiceClient(const QString &section, bool encrypt) const;
    std::unique_ptr<tolvServiceClient> GetTolvServiceSession(const QString &host, int port, bool noDelay) const;

    // -1 all up (or no name), 1 some up, 2 none up; text "%1 of %2 Connected"
    // in the chosen language.
    void GetConnectedState(const QString &name, int &state, QString &text) const;
    bool SwitchConnectionTo(TSocketInstance *socket, const QString &host, int port);
    static void FreeSocket(tolvServiceClient *client);
    void FreeAllSocket();
    void ProcessServerConnectEvent(TSocketInstance *sender);

    TOwnedElHashList<TServerInstance> Servers;
    TOwnedElHashList<TTolvID> TolvIDs;

    // Filled by the main window; borrowed.
    TSocketInstance *ITSSocket = nullptr;
    TSocketInstance *PRCDDSSocket = nullptr;
    TSocketInstance *ORDDEPDDSSocket = nullptr;
    TSocketInstance *StockPriceDDSSocket = nullptr;
    TSocketInstance *FuturePriceDDSSocket = nullptr;

    // Called with the socket whose connection state changed.
    std::function<void(TSocketInstance *)> OnServerConnect;

private:
    using GetUserInstanceIDProc = int (*)(const char *id, int account, int extra, const char **instanceId);
    using LoginAssignInitProc = int (*)(int, int);
    using LoginAssignUnInitProc = int (*)();

    // The work mode is i-Mode or AE-Mode and the caller wants encryption.
    bool Encrypted(bool encrypt) const;
    bool TunnelMode() const;

    GetUserInstanceIDProc m_getUserInstanceId = nullptr;
    LoginAssignInitProc m_loginAssignInit = nullptr;
    LoginAssignUnInitProc m_loginAssignUnInit = nullptr;
};

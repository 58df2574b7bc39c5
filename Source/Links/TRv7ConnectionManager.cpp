/*
 * Keeps the server instances with their sockets, finds the instance that serves an id, and makes
 * the line clients. A lookup goes from GetServerInstanceByID to the remembered ids, and for a new
 * id on to GetInstanceIDOfUser, which asks the session model or the login-assignment library.
 * Because the first answer is remembered, even an empty one, LoadDLL has to run before the first
 * lookup that needs the library. Socket state changes travel the other way, from an instance
 * through ProcessServerConnectEvent to OnServerConnect. The network type and work mode are read
 * anew for each client made.
 */
#include "Source/Links/TRv7ConnectionManager.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TolvServiceClient.h"
#include "Source/Links/ThtcService.h"
#include "platform/CodePage.h"
#include "tolvSecureServ/tolvSecureClient.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>

namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// files' globals are set up.
std::unique_ptr<TRv7ConnectionManager> &Installed()
{
    static std::unique_ptr<TRv7ConnectionManager> manager;
    return manager;
}

bool InstanceLoginOn()
{
    return TRv7ApplicationProfile::GetInstance()->InstanceLogin;
}

} // namespace

TRv7ConnectionManager *TRv7ConnectionManager::GetInstance()
{
    // This also makes a fresh manager after SetInstance was given null.
    if (!Installed())
        Installed() = std::make_unique<TRv7ConnectionManager>();
    return Installed().get();
}

void TRv7ConnectionManager::SetInstance(std::unique_ptr<TRv7ConnectionManager> manager)
{
    // The previous manager's sockets may still be referenced by clients and
    // views of the run that is ending: it is kept alive, not freed.
    static std::vector<std::unique_ptr<TRv7ConnectionManager>> retired;
    if (Installed())
        retired.push_back(std::move(Installed()));
    Installed() = std::move(manager);
}

TRv7ConnectionManager::TRv7ConnectionManager() = default;

TRv7ConnectionManager::~TRv7ConnectionManager()
{
    // Set only when LoadDLL found all three functions, so the library's end call is made only
    // after its start call.
    if (m_loginAssignUnInit)
        m_loginAssignUnInit();
}

TServerInstance *TRv7ConnectionManager::AddServerInstance(const QString &instanceId)
{
    // A known id returns the instance already held, so pointers to it stay valid and its sockets
    // are kept.
    if (TServerInstance *held = Servers.GetItem(instanceId))
        return held;
    auto instance = std::make_unique<TServerInstance>(instanceId);
    // The handler captures this manager, which owns the instance and cannot be copied, so the
    // pointer stays right while the instance lives in the list.
    instance->OnSocketStatus = [this](TSocketInstance *s) { ProcessServerConnectEvent(s); };
    return Servers.Add(instanceId, std::move(instance));
}

QString TRv7ConnectionManager::MappingUserID(const QString &id, bool account)
{
    // The prefix keeps a user and an account with the same text apart: "100" becomes "U_100" or
    // "A_100".
    return (account ? QStringLiteral("A_") : QStringLiteral("U_")) + id;
}

void TRv7ConnectionManager::AddTolvId(const QString &id, bool account, const QString &instanceId)
{
    const QString key = MappingUserID(id, account);
    // A known id is changed in place, so the latest assignment wins over a remembered one.
    if (TTolvID *held = TolvIDs.GetItem(key))
        held->InstanceID = instanceId;
    else
        TolvIDs.Add(key, std::make_unique<TTolvID>(instanceId));
}

TServerInstance *TRv7ConnectionManager::GetServerInstanceByID(const QString &id, bool account, int extra)
{
    QString userId = id;
    // In DB-Mode the id passed in is ignored and the logged-in user's id is looked up instead, so
    // a lookup before login would remember an answer for whatever login id is held then.
    if (Rv7ConnectionMode() == cmDBMode)
        userId = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    QString instanceId;
    if (const TTolvID *known = TolvIDs.GetItem(MappingUserID(userId, account))) {
        instanceId = known->InstanceID;
    } else {
        // extra matters only for this first question; it is not part of the key, so later calls
        // get the remembered answer whatever extra they pass.
        instanceId = GetInstanceIDOfUser(userId, account, extra);
        AddTolvId(userId, account, instanceId);
    }
    // Only the instance id is remembered, not the pointer, so an instance added to Servers later
    // is still found.
    return instanceId.isEmpty() ? nullptr : Servers.GetItem(instanceId);
}

QString TRv7ConnectionManager::GetInstanceIDOfUser(const QString &id, bool account, int extra) const
{
    // With instance login on, the session's own instance answers for every id, even an empty one,
    // and the library is not asked.
    if (InstanceLoginOn())
        return TRv7BaseSessionModel::GetInstance()->InstanceID;
    if (id.isEmpty() || !m_getUserInstanceId)
        return QString();
    // Kept in a named variable so that the buffer lives until the library call has returned.
    const QByteArray bytes = platform::FromUnicode(id);
    const char *answer = nullptr;
    m_getUserInstanceId(bytes.constData(), account ? 1 : 0, extra, &answer);
    // The text belongs to the library, so it is copied into a QString at once; an answer left null
    // means that no instance is known.
    return answer ? platform::ToUnicode(QByteArrayView(answer)) : QString();
}

void TRv7ConnectionManager::LoadDLL(const QString &libraryName)
{
    if (libraryName.isEmpty())
        return;
    platform::OutsideLibrary library;
    if (!library.Load(libraryName))
        return; // ignored: ids then resolve without it
    auto get = library.ResolveAs<GetUserInstanceIDProc>("GetUserInstanceID");
    auto init = library.ResolveAs<LoginAssignInitProc>("LoginAssignInit");
    auto uninit = library.ResolveAs<LoginAssignUnInitProc>("LoginAssignUnInit");
    // All three functions or none: a partial library is dropped with the local variable, and the
    // members keep their earlier values.
    if (!get || !init || !uninit) {
        tolvLogMsg("Load DLL Failed", tolvLogInfo);
        return;
    }
    // The library stays loaded until the process ends: its answers (and the
    // text it hands back) may be used after this manager is gone.
    static std::vector<platform::OutsideLibrary> kept;
    // Moved out of the local variable, whose end would otherwise close the library while the
    // function pointers are still in use.
    kept.push_back(std::move(library));
    m_getUserInstanceId = get;
    m_loginAssignInit = init;
    m_loginAssignUnInit = uninit;
    m_loginAssignInit(0, 0);
}

bool TRv7ConnectionManager::Encrypted(bool encrypt) const
{
    const int mode = Rv7ConnectionMode();
    // In any other work mode the caller's wish for encryption has no effect.
    return encrypt && (mode == cmIMode || mode == cmAEMode);
}

bool TRv7ConnectionManager::TunnelMode() const
{
    return TUserConfigMgr::GetInstance()->NetworkType.toUpper() == QLatin1String("T");
}

std::unique_ptr<tolvServiceClient> TRv7ConnectionManager::GetTolvServiceClient(const QString &host, int port,
                                                                               bool noDelay, bool encrypt) const
{
    // The tunnel is tested first because its client handles encryption through its own Secure
    // flag; only outside the tunnel does encryption choose a different class.
    if (TunnelMode()) {
        auto client = std::make_unique<ThtcService>(host, port, noDelay);
        client->SetMode(2);
        client->Secure = Encrypted(encrypt);
        return client;
    }
    if (Encrypted(encrypt)) {
        auto client = std::make_unique<tolvSecureClient>(nullptr, host, port, noDelay);
        client->setSecurity(true);
        return client;
    }
    return std::make_unique<TRv7TolvServiceClient>(nullptr, host, port, noDelay);
}

std::unique_ptr<tolvServiceClient> TRv7ConnectionManager::GetTolvServiceClient(const QString &section,
                                                                               bool encrypt) const
{
    try {
        if (TunnelMode()) {
            auto client = std::make_unique<ThtcService>(section);
            client->SetMode(2);
            client->Secure = Encrypted(encrypt);
            return client;
        }
        if (Encrypted(encrypt)) {
            auto client = std::make_unique<tolvSecureClient>(nullptr, section);
            client->setSecurity(true);
            return client;
        }
        return std::make_unique<TRv7TolvServiceClient>(nullptr, section);
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Create Socket Error:") + section + u',' + QString::fromLocal8Bit(e.what()),
                   tolvLogInfo);
        return std::make_unique<TRv7TolvServiceClient>(nullptr, QStringLiteral("0.0.0.0"), 0, false);
    }
}

std::unique_ptr<tolvServiceClient> TRv7ConnectionManager::GetTolvServiceSession(const QString &host, int port,
                                                                                bool noDelay) const
{
    // Only the network type chooses the class here; the work mode plays no part.
    if (TunnelMode()) {
        auto client = std::make_unique<ThtcServiceSession>(host, port, noDelay);
        client->SetMode(2);
        return client;
    }
    return std::make_unique<TRv7tolvServiceSession>(nullptr, host, port, noDelay);
}

void TRv7ConnectionManager::GetConnectedState(const QString &name, int &state, QString &text) const
{
    // Stays -1 unless a count below changes it, so -1 covers both an empty name and all instances
    // up.
    state = -1;
    if (name.isEmpty()) {
        text.clear();
        return;
    }
    int up = 0;
    const int total = Servers.Count();
    for (int i = 0; i < total; ++i) {
        // An instance that has no socket of this name still counts in total, and so counts as
        // down.
        const TSocketInstance *socket = Servers.GetByIndex(i)->GetSocketInstance(name);
        if (socket && socket->Client() && socket->Client()->GetActive())
            ++up;
    }
    // With three instances and two up, state is 1 and the text says 2 of 3; with no instances at
    // all, state is 2 and the text says 0 of 0.
    if (up == 0)
        state = 2;
    else if (up < total)
        state = 1;
    // The link panel's text, in the chosen language.
    text = QCoreApplication::translate("TRv7ConnectionManager", "%1 of %2 Connected").arg(up).arg(total);
}

bool TRv7ConnectionManager::SwitchConnectionTo(TSocketInstance *socket, const QString &host, int port)
{
    if (!socket)
        return false;
    // An empty host or a port of 0 keeps the current value, so either can be changed alone.
    const QString newHost = host.isEmpty() ? socket->Host : host;
    const int newPort = port != 0 ? port : socket->Port;
    // The same address, compared without case, leaves the running line untouched. The result is
    // false here too, so false does not always mean a failure.
    if (socket->Host.compare(newHost, Qt::CaseInsensitive) == 0 && socket->Port == newPort)
        return false;
    bool done = false;
    try {
        // The old line is closed before the address changes, and the client is fetched again
        // afterwards, so Connect goes to whichever client the socket holds by then.
        if (tolvServiceClient *client = socket->Client())
            client->Close();
        socket->ChangeHost(newHost, socket->ServerName, newPort);
        if (tolvServiceClient *client = socket->Client())
            client->Connect();
        tolvLogMsg(QStringLiteral("Change Host[%1] to %2:%3").arg(socket->Name, newHost).arg(newPort), tolvLogInfo);
        // Reached only when no step threw; after an exception the old line may already be closed
        // although the result is false.
        done = true;
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Switch Connection Failed:%1").arg(QString::fromLocal8Bit(e.what())),
                   tolvLogError);
    }
    return done;
}

void TRv7ConnectionManager::FreeSocket(tolvServiceClient *client)
{
    if (!client)
        return;
    // Nothing is deleted here: the client stays with its owner. Keep-alive, reconnecting and the
    // handlers are switched off before Close, so that closing neither brings the line back nor
    // calls into listeners that are going away.
    client->SetKeepAlive(false);
    client->AutoReconnect = false;
    client->OnMessage.Clear();
    client->OnConnect.Clear();
    client->Close();
}

void TRv7ConnectionManager::FreeAllSocket()
{
    // These slots are borrowed and may be unset; a slot without a client is covered by the null
    // test in FreeSocket.
    for (TSocketInstance *slot : {ITSSocket, PRCDDSSocket, ORDDEPDDSSocket, StockPriceDDSSocket, FuturePriceDDSSocket})
        if (slot)
            FreeSocket(slot->Client());
    for (int i = 0; i < Servers.Count(); ++i) {
        const TServerInstance *instance = Servers.GetByIndex(i);
        for (int k = 0; k < instance->Sockets.Count(); ++k)
            FreeSocket(instance->Sockets.GetByIndex(k)->Client());
    }
}

void TRv7ConnectionManager::ProcessServerConnectEvent(TSocketInstance *sender)
{
    // Calling an empty std::function throws, so the event is dropped while no handler is set.
    if (OnServerConnect)
        OnServerConnect(sender);
}

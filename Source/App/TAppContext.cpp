/*
 * Carries the start from the login window to the point where the addresses of the services are
 * known. FormCreate runs the login phase; hosts and ports then come either from configuration
 * sections or from announcements on a central data server. PendingInstances holds the keys still
 * awaited, and a data callback removes them until the nested wait can end. Callbacks may arrive
 * while FormCreate is inside the login's Exec or that wait, and they reach it through LoginForm,
 * m_waitLoop and Terminated. The subscription manager borrows the central client, so it is created
 * after the client and destroyed before it.
 */
#include "Source/App/TAppContext.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TolvServiceClient.h"
#include "Source/Links/TSecurityLink.h"
#include "platform/MessageSeam.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvNestedWait.h"
#include "tolvlib/tolvServiceClient.h"
#include "tolvlib/tolvServiceSession.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QString kTolvIdPrefix = QStringLiteral("TOLVID_");
const QString kDefaultTolvId = QStringLiteral("DefaultTOLVID");
const QString kClientApp = QStringLiteral("CLIENT APP");

QString Tr(const char *text)
{
    // The context string is part of the lookup key, so translations of these texts must be filed
    // under TAppContext.
    return QCoreApplication::translate("TAppContext", text);
}

void Warn(const QString &text)
{
    platform::MessageRequest request;
    request.text = text;
    request.type = platform::MsgDlgType::Warning;
    request.buttons = platform::mbOK;
    platform::ShowMessageRequest(request);
}

bool SecurityLinkMode()
{
    // Only the first letter counts, in either case; an empty NetworkType means no security link.
    return TUserConfigMgr::GetInstance()->NetworkType.startsWith(u'S', Qt::CaseInsensitive);
}

} // namespace

TAppContext::TAppContext(LoginPhaseFactory loginPhase, QObject *parent)
    : QObject(parent), m_loginPhase(std::move(loginPhase))
{
    bool ok = false;
    const int seconds = TUserConfigMgr::GetInstance()->GetStrValue(kClientApp, QStringLiteral("InstanceWaitTimeout"))
                            .trimmed()
                            .toInt(&ok);
    // The setting is in seconds and the field in milliseconds: 30 gives 30000. Missing,
    // non-numeric, zero or negative text leaves the default wait unchanged.
    if (ok && seconds > 0)
        InstanceWaitMs = seconds * 1000;
}

TAppContext::~TAppContext()
{
    if (CentralSubMgr) {
        // The handlers point at this object, so they are taken off the items before it goes.
        for (int i = 0; i < CentralSubMgr->ItemCount(); ++i)
            CentralSubMgr->ItemAt(i)->DeleteAllOnData(this);
    }
    InstanceItem = nullptr;
    // The link is closed only when the login did not succeed; after a successful one it stays up
    // beyond this object, because forwarded services may still run over it.
    if (SecurityLinkMode() && !LoggedIn)
        TSecurityLink::GetInstance()->Disconnect();
    // The manager borrows the client: it goes first.
    CentralSubMgr.reset();
    CentralClient.reset();
}

// Returns true only when the user is logged in and nothing has abandoned the start. Servers that
// fail to answer in time do not stop it: the user is warned and the result is still true. A
// TStartUpError from reading a service section passes through to the caller.
bool TAppContext::FormCreate()
{
    PendingInstances.clear();
    std::unique_ptr<TLoginPhase> login = m_loginPhase ? m_loginPhase(MaxLoginTries, this) : nullptr;
    if (!login) {
        Terminated = true;
        return false;
    }
    // Published for the duration of Exec, so that Abandon can abort the window and an announcement
    // can trigger its instance login.
    LoginForm = login.get();
    login->OnInstanceLogin = [this] { processInstanceLogin(); };
    const TLoginPhase::Result result = login->Exec();
    bool rememberMe = false;
    // Abandon may have run inside Exec; in that case the result is ignored, even if it is Ok.
    if (!Terminated) {
        if (result == TLoginPhase::Ok) {
            rememberMe = login->RememberMe();
            LoggedIn = true;
        } else if (login->LastErrorCode() == TLoginPhase::PasswordExpiredCode && OnPasswordChange
                   && OnPasswordChange()) {
            // An expired password still counts as a login once the change callback reports
            // success. Without a callback, or when it returns false, the start is abandoned.
            rememberMe = login->RememberMe();
            LoggedIn = true;
        } else {
            Terminated = true;
        }
    }
    // Cleared before the window is destroyed, so a later callback cannot reach it through the raw
    // pointer.
    LoginForm = nullptr;
    login.reset();
    if (!LoggedIn) {
        Terminated = true;
        return false;
    }

    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // With an instance login the connection manager and subscriptions were already set up by
    // processInstanceLogin during Exec; running this as well would replace that manager.
    if (!profile->InstanceLogin)
        InitTOLVInstance(profile->OldSettingsMode);

    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // An empty string is stored when the box is not ticked, which also wipes an ID remembered
    // earlier.
    config->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("RememberID"),
                          rememberMe ? TRv7BaseSessionModel::GetInstance()->GetLoginID() : QString());
    if (OnColorUpdate)
        OnColorUpdate();

    // The order of the tests matters: nothing pending means no wait at all, and the last test
    // keeps an abandoned start from being reported as a timeout.
    if (!PendingInstances.isEmpty() && !WaitForInstances(InstanceWaitMs) && !Terminated) {
        WaitTimedOut = true;
        tolvLogMsg(QStringLiteral("TOLV servers did not answer in time: ") + PendingInstances.join(u','),
                   tolvLogError);
        Warn(Tr("Some TOLV servers did not answer: %1").arg(PendingInstances.join(QStringLiteral(", "))));
    }
    return !Terminated;
}

// Returns whether nothing is pending any more, not why the wait ended. Abandon also empties the
// list, so the caller has to check Terminated separately.
bool TAppContext::WaitForInstances(int timeoutMs)
{
    if (PendingInstances.isEmpty() || Terminated)
        return PendingInstances.isEmpty();
    tolvNestedWait wait(timeoutMs);
    // The outer wait is remembered and put back, so nested calls each leave m_waitLoop pointing at
    // the wait that is still running.
    tolvNestedWait *outer = m_waitLoop;
    m_waitLoop = &wait;
    wait.Run();
    m_waitLoop = outer;
    return PendingInstances.isEmpty();
}

void TAppContext::RemovePending(const QString &key)
{
    // Quits only when this very call removed the last key; a repeated announcement removes nothing
    // and so cannot end a wait.
    if (PendingInstances.removeAll(key) > 0 && PendingInstances.isEmpty() && m_waitLoop)
        m_waitLoop->Quit();
}

void TAppContext::Abandon()
{
    // Set before the wait and the login window are released, so the code that resumes in
    // FormCreate already sees the start as abandoned.
    Terminated = true;
    PendingInstances.clear();
    if (m_waitLoop)
        m_waitLoop->Quit();
    if (LoginForm)
        LoginForm->Abort();
}

// Chooses where the addresses come from. Old settings, the SupportZonedex switch or a network mode
// take them from the configuration and return with nothing pending, so FormCreate does not wait.
// Otherwise the central server is asked and one key stays pending until it answers.
void TAppContext::InitTOLVInstance(bool oldSettings)
{
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();

    profile->InstanceMode = 0;
    PendingInstances.clear();
    // A fresh manager drops the instances and IDs of the previous one, so the pointer must be
    // fetched again after this line.
    TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    manager->LoadDLL(profile->getValue(kClientApp, QStringLiteral("LoginAssignDLL")));

    const bool zonedex = config->GetBooleanValue(kClientApp, QStringLiteral("SupportZonedex"));
    const int mode = Rv7ConnectionMode();
    const bool networkMode = mode == cmIMode || mode == cmAEMode;
    const QString loginId = session->GetLoginID();

    if (oldSettings || zonedex || networkMode) {
        if (session->InstanceID.isEmpty())
            session->InstanceID = kDefaultTolvId;
        TServerInstance *instance = manager->AddServerInstance(session->InstanceID);
        manager->AddTolvId(loginId, true, session->InstanceID);
        // A plain network mode gets only the true mapping. TAEModeFactory::Build looks the login
        // up with false before it dials the feeds.
        if (oldSettings || zonedex)
            manager->AddTolvId(loginId, false, session->InstanceID);
        if (networkMode) {
            AddSocketFromSection(instance, QStringLiteral("PRCDDS"), config->GetPRCDDSSection(), true);
            AddSocketFromSection(instance, QStringLiteral("ORDDEPDDS"), config->GetDepthDDSSection(), true);
            AddSocketFromSection(instance, QStringLiteral("ITS"), config->GetITSSection(), false);
        } else if (mode == cmDBMode) {
            AddSocketFromSection(instance, QStringLiteral("ORD"), config->GetORDSection(), false);
            AddSocketFromSection(instance, QStringLiteral("ORDDDS"), config->GetORDDDSSection(), true);
            AddSocketFromSection(instance, QStringLiteral("ACCTDDS"), config->GetACCTDDSSection(), true);
            TKeyStringList *simulation = config->GetSections(config->GetSIMSection());
            // A missing simulation section is tolerated: getHostFromSection throws on an empty
            // section, so placeholder lines are added and MARGIN is registered with port 0.
            if (simulation->IsEmpty()) {
                simulation->Add(QStringLiteral("host=0.0.0.0"));
                simulation->Add(QStringLiteral("port=0"));
            }
            AddSocketFromSection(instance, QStringLiteral("MARGIN"), config->GetSIMSection(), false);
        }
        return;
    }

    // Every instance announces its services on the central data server.
    StartCentral(true);
    manager->AddTolvId(loginId, true, session->InstanceID);
    manager->AddTolvId(loginId, false, session->InstanceID);
    SubscribeInstance(session->InstanceID);
}

void TAppContext::AddSocketFromSection(TServerInstance *instance, const QString &name, const QString &section,
                                       bool attach)
{
    QString host;
    int port = 0;
    QString serverName;
    bool noDelay = false;
    getHostFromSection(section, host, port, serverName, noDelay);
    TSocketInstance *socket = instance->AddNewServer(name, host, port, serverName, noDelay, attach);
    // The alias is read from the section directly, since getHostFromSection does not return it.
    if (socket)
        socket->Alias = TUserConfigMgr::GetInstance()->GetSections(section)->Values(QStringLiteral("Alias")).trimmed();
}

// Must run before SubscribeInstance, which takes its items from CentralSubMgr. Automatic
// reconnection is asked for after a login but not during an instance login, where a failed
// connection abandons the start.
void TAppContext::StartCentral(bool autoReconnect)
{
    // A second instance login replaces the first connection.
    if (CentralSubMgr) {
        for (int i = 0; i < CentralSubMgr->ItemCount(); ++i)
            CentralSubMgr->ItemAt(i)->DeleteAllOnData(this);
    }
    InstanceItem = nullptr;
    CentralSubMgr.reset();
    CentralClient.reset();

    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    CentralClient = TRv7ConnectionManager::GetInstance()->GetTolvServiceClient(config->GetDDSSection(), false);
    // The handler and the flags are set before Connect, so the first connection result is not
    // missed.
    CentralClient->OnConnect.Set(this, &TAppContext::ServerOnConnect);
    if (auto *verified = qobject_cast<TRv7TolvServiceClient *>(CentralClient.get()))
        verified->IsNeedVerify = true;
    CentralClient->AutoReconnect = autoReconnect;
    CentralClient->Connect();

    CentralSubMgr = std::make_unique<TsubMgr>(CentralClient.get());
    // Items keep their values when the connection drops, so a short interruption does not look
    // like emptied data.
    CentralSubMgr->InvalidateOnDisconnect = false;
    CentralSubMgr->Prefix = TsubMgr::ProcessPrefix();
}

void TAppContext::SubscribeInstance(const QString &instanceId)
{
    TRv7ConnectionManager::GetInstance()->AddServerInstance(instanceId);
    const QString key = kTolvIdPrefix + instanceId;
    // Added once and before the handler is attached, so an early answer finds its key. For id A1
    // the key is TOLVID_A1.
    if (!PendingInstances.contains(key))
        PendingInstances << key;
    InstanceItem = CentralSubMgr->symbolOf(key);
    // Removing first leaves a single handler even when the same instance is subscribed twice.
    InstanceItem->DeleteOnData(this, &TAppContext::HandleResponseTOLVInstance);
    InstanceItem->AddOnData(this, &TAppContext::HandleResponseTOLVInstance);
}

// Runs from the login window while FormCreate is still inside Exec. It subscribes each listed
// instance, or just the session's own when the list is empty: "A1, B2" gives A1 and B2.
void TAppContext::processInstanceLogin()
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    StartCentral(false);
    manager->AddTolvId(session->GetLoginID(), true, session->InstanceID);
    manager->AddTolvId(session->GetLoginID(), false, session->InstanceID);
    const QString list = session->InstanceList.isEmpty() ? session->InstanceID : session->InstanceList;
    for (const QString &id : list.split(u',', Qt::SkipEmptyParts)) {
        // Connecting or subscribing may lead to Abandon; no further keys are then put on the list
        // it emptied.
        if (Terminated)
            return;
        SubscribeInstance(id.trimmed());
    }
}

void TAppContext::ServerOnConnect(QObject *sender, bool connected)
{
    // Accepts the client or its socket as sender; a signal from anything else, such as a
    // connection already replaced, is ignored.
    if (!CentralClient || !sender
        || (sender != CentralClient.get() && sender != static_cast<QObject *>(CentralClient->GetClientSocket())))
        return;
    // Before the login a failed connection ends the start. After it, the same event only schedules
    // another attempt.
    if (!connected && !LoggedIn) {
        tolvLogMsg("Open Central DDS failed!", tolvLogInfo);
        PendingInstances.clear();
        Warn(Tr("Can not initialize TOLV Servers!"));
        Abandon();
        return;
    }
    if (!connected) {
        // The announcements still awaited come once the connection is back
        // (the attach goes out again on the connect). A pause keeps a dead
        // server from being dialled in a tight loop.
        QTimer::singleShot(CentralRetryMs, this, [this] {
            if (CentralClient && !CentralClient->GetIsConnected() && !CentralClient->Connecting())
                CentralClient->Connect();
        });
        return;
    }
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // Sent on each successful connect, because a new connection has to be attached to the session
    // again.
    CentralClient->SendMessage(tolvServiceSession::AttachLine(session->GetSessionID(), session->ServerLoginID));
    const QTcpSocket *socket = CentralClient->GetClientSocket();
    // The log line carries asterisks in place of the session ID, which must not reach the log.
    tolvLogMsg(QStringLiteral(">Verify(%1)|session|0|****|13|%2|")
                   .arg(socket ? socket->localPort() : 0)
                   .arg(session->ServerLoginID),
               tolvLogInfo);
}

// Turns one announcement into service entries of its instance. An instance counts as answered even
// if no field could be parsed, so bad data does not hold up the start.
void TAppContext::HandleResponseTOLVInstance(TsubItem *sender)
{
    if (!sender)
        return;
    const QString symbol = sender->Key();
    const QString id = getTOLVIDFromSymbol(symbol);
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->AddServerInstance(id);
    for (int i = 0; i < sender->Count(); ++i) {
        const attrValue &attr = sender->Item(i);
        // Fields with an Id below 200 are not read as service entries.
        if (attr.Id < 200)
            continue;
        QString service, host;
        int port = 0;
        if (analyseHostString(attr.Value, service, host, port))
            instance->AddNewServer(service, host, port, QString(), false, false);
    }
    // Done after the services are registered, because removing the last key lets the waiting
    // FormCreate continue.
    RemovePending(symbol);

    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // Only the session's own instance triggers the login, only without an instance list, and only
    // while the login window is open.
    if (id == session->InstanceID && session->InstanceList.isEmpty() && LoginForm && !m_instanceLoginSent) {
        // Once: a repeated announcement must not log in again.
        m_instanceLoginSent = true;
        LoginForm->DoInstanceLogin();
    }
}

// Reads one service section and throws TStartUpError if it is empty, has no host or has a port
// that is not a number. The port is checked only for being an integer, so 0 passes.
void TAppContext::getHostFromSection(const QString &section, QString &host, int &port, QString &serverName,
                                     bool &noDelay)
{
    host = QStringLiteral("0.0.0.0");
    serverName.clear();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const TKeyStringList *lines = config->GetSections(section);
    if (lines->IsEmpty())
        throw TStartUpError(Tr("Cannot find section %1 in configuration file").arg(section));
    host = lines->Values(QStringLiteral("host"));
    if (host.isEmpty())
        throw TStartUpError(Tr("Cannot get host name of service %1").arg(section));
    if (!getIntFromString(lines->Values(QStringLiteral("port")), port))
        throw TStartUpError(Tr("Cannot get port number of service %1").arg(section));
    serverName = lines->Values(QStringLiteral("ServerName"));
    noDelay = lines->Values(QStringLiteral("nodelay")).startsWith(u'Y', Qt::CaseInsensitive);
    if (SecurityLinkMode()) {
        // Over the security link the real host goes to the forwarder and callers get the local
        // machine with the same port number.
        TSecurityLink::GetInstance()->forwardMapping(host, QString::number(port));
        host = QStringLiteral("127.0.0.1");
    }
}

// Splits service=host:port at the first equals sign and the first colon after it. "ORD=hostA:8100"
// gives ORD, hostA and 8100; "ORD=hostA" fails for lack of a colon. The outputs are written only
// on success.
bool TAppContext::analyseHostString(const QString &value, QString &service, QString &host, int &port)
{
    const int equals = value.indexOf(u'=');
    if (equals < 0)
        return false;
    const QString rest = value.mid(equals + 1);
    const int colon = rest.indexOf(u':');
    if (colon < 0)
        return false;
    int number = 0;
    if (!getIntFromString(rest.mid(colon + 1).trimmed(), number))
        return false;
    service = value.left(equals).trimmed();
    host = rest.left(colon).trimmed();
    port = number;
    return true;
}

QString TAppContext::getTOLVIDFromSymbol(const QString &symbol)
{
    const int at = symbol.indexOf(kTolvIdPrefix);
    // The prefix may stand anywhere: "X.TOLVID_A1" gives A1. A symbol without it is returned
    // whole.
    return at < 0 ? symbol : symbol.mid(at + kTolvIdPrefix.size());
}

bool TAppContext::getIntFromString(const QString &text, int &value)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    // On failure value keeps what the caller put there.
    if (ok)
        value = number;
    return ok;
}

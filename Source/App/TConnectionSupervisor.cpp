/*
 * Opens the program's server links once the user is logged in and reduces their ups and downs to
 * one question: may the user trade now. ConnectNetWork builds the links to the trading server and
 * its feeds; ConnectDB builds those of DB-Mode and sets m_dbMode, which steers the shared code
 * afterwards. Connect events pass through a handler per link to ServerOnConnect, which tells
 * listeners, updates the status bar and moves TradingLinkUp together with the order actions. The
 * first connect of a feed also triggers the start-up subscriptions, so a feed's subscription
 * manager must exist before its client is dialled.
 */
#include "Source/App/TConnectionSupervisor.h"

#include "Source/App/TMainStatusBar.h"
#include "Source/App/TServerNotices.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Accounts/TVedizErezozi.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSeedProcessor.h"
#include "Source/Core/Database/TdbSeedProcessor.h"
#include "Source/Core/Database/TiTSSeedProcessor.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Prices/TPriceLink.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TITSPriceLink.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/Views/System/TServerStateCallbackItem.h"
#include "Source/WorkModes/TrvSubMgr.h"
#include "platform/IniFile.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QTimer>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");

QString AppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(kClientApp, key);
}

// A whole decimal number, else the default.
int NumberOr(const QString &text, int fallback, bool *ok = nullptr)
{
    // toInt gives 0 for bad text, so the parsed flag is what tells a real 0 from a failure. " 12 "
    // gives 12; "12s" and an empty text give the fallback with ok set to false.
    bool parsed = false;
    const int value = text.trimmed().toInt(&parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : fallback;
}

// ConnectDB registers the database under this alias and then looks it up by the same alias to see
// whether it opened.
const QString kDatabaseAlias = QStringLiteral("TOLVDATA");
const QString kDatabaseSection = QStringLiteral("TOLV_DATABASE");
const QString kSeedDatabase = QStringLiteral("tolvdata");

// The sockets whose lines attach to the user's session and whose feed
// managers the models look up by feed key.
bool IsDataDistribution(const QString &socketName)
{
    return socketName == QLatin1String("ORDDDS") || socketName == QLatin1String("PRCDDS")
           || socketName == QLatin1String("ORDDEPDDS") || socketName == QLatin1String("ACCTDDS");
}

// The id of the instance the login is mapped to, or empty without a session or a mapping. It is
// read afresh on each call, so it follows the login if the mapping changes. ConnectDB also hands
// this function to the price link as its reader.
QString LoginInstanceId()
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    if (!session)
        return QString();
    TServerInstance *instance =
        TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(session->GetLoginID(), false);
    return instance ? instance->InstanceID : QString();
}

// A feed socket of its own, outside every server instance, with the
// address of the configuration section its line client was made from.
std::unique_ptr<TSocketInstance> SectionSocket(const QString &name, const QString &section)
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile();
    // A port that is absent or not a number becomes 0 and the socket object is still made. It
    // carries the address and state for reports; the line itself belongs to a client made
    // separately from the same section.
    bool ok = false;
    const int port = ini->ReadString(section, QStringLiteral("port")).trimmed().toInt(&ok);
    return std::make_unique<TSocketInstance>(QString(), false, ini->ReadString(section, QStringLiteral("servername")),
                                             ok ? port : 0, ini->ReadString(section, QStringLiteral("host")), name);
}

} // namespace

// Turns the configured texts into usable numbers, so a bad setting never stops the start. The
// caller supplies the lookup, which keeps the rules here independent of where the values are
// stored.
TReconnectSettings TReconnectSettings::Read(const std::function<QString(const QString &)> &value)
{
    TReconnectSettings s;
    bool ok = false;
    int n = NumberOr(value(QStringLiteral("SilentReconCount")), 1, &ok);
    // Zero is accepted and means no quick retries; a negative or unreadable count falls back to 1.
    s.SilentReconCount = ok && n >= 0 ? n : 1;
    const QString silent = value(QStringLiteral("SilentReconInterval"));
    n = NumberOr(silent, 1000, &ok);
    // 1000 is both the default and the floor: "250" and "abc" each give 1000, while "2500" stays
    // 2500.
    s.SilentReconInterval = ok && n >= 1000 ? n : 1000;
    const QString normal = value(QStringLiteral("NormalReconInterval"));
    // An absent value and a bad one differ here. Empty gives 60000, but a value that is present
    // and either unreadable or below 30000 gives 30000: "5000" becomes 30000 and "45000" is kept.
    if (normal.isEmpty()) {
        s.NormalReconInterval = 60000;
    } else {
        n = NumberOr(normal, 30000, &ok);
        s.NormalReconInterval = ok && n >= 30000 ? n : 30000;
    }
    return s;
}

QString TReconnectSettings::LogLine() const
{
    return QStringLiteral("--Reconn Value:..SilentReconCount: %1, SilentReconInterval: %2 NormalReconInterval:%3")
        .arg(SilentReconCount)
        .arg(SilentReconInterval)
        .arg(NormalReconInterval);
}

namespace {

// The feeds retry quickly a few times, then at the normal pace.
void ApplyReconnect(tolvServiceClient &client, const TReconnectSettings &s)
{
    // ConnectNetWork applies these to the price and depth clients; the trading server's clients
    // are wired without them.
    client.RetryBudget = s.SilentReconCount;
    client.ShortRetryInterval = s.SilentReconInterval;
    client.SetReconnectInterval(s.NormalReconInterval);
}

} // namespace

// Only stores its collaborators. Nothing is dialled and no global is installed until
// ConnectNetWork or ConnectDB runs.
TConnectionSupervisor::TConnectionSupervisor(TMainStatusBar &statusBar, TServerNotices &notices, Host host,
                                             QObject *parent)
    : QObject(parent), m_statusBar(statusBar), m_notices(notices), m_host(std::move(host))
{
}

// Withdraws the process-wide pointers that lead into this object before its members go. The
// trading server, the profile and the exchange list are withdrawn only if they are still the ones
// installed from here, so a replacement set by someone else stays in place.
TConnectionSupervisor::~TConnectionSupervisor()
{
    // The start-up subscriptions' services hold items of the feed managers
    // that go with the supervisor.
    if (m_startSubscribed) {
        TMarketStatusControl::SetInstance(nullptr);
        TCurrencyProcessor::SetInstance(nullptr);
    }
    // DB-Mode: the feed managers go after everything that reads them.
    ReleaseDBLinks();
    // Undoes ConnectNetWork in reverse: the price link that works through the trading server is
    // uninstalled first, then the trading server instance itself.
    if (m_its && orderITS::GetInstance() == m_its.get()) {
        TITSPriceLink::Uninstall();
        orderITS::SetInstance(nullptr);
    }
    if (UserProfile())
        TUserProfile::setInstance(nullptr);
    // The configuration manager may hold the address of this object's ExchangeList, which would
    // dangle once the supervisor is gone.
    if (TUserConfigMgr::GetInstance()->ExchangeList == &ExchangeList)
        TUserConfigMgr::GetInstance()->ExchangeList = nullptr;
}

// The profile installed by a connect method, or null once another has taken its place. The stored
// pointer is compared and not followed, so a profile already freed with its list is not read here.
TUserProfile *TConnectionSupervisor::UserProfile() const
{
    // The list may have been replaced since (and its profiles freed with it).
    return m_userProfile && TUserProfile::IsInstalled() && TUserProfile::GetInstance() == m_userProfile ? m_userProfile
                                                                                                     : nullptr;
}

// A vital socket missing from the user's instance ends the start: the
// window cannot trade without it. The log keeps the English text, the user
// reads the chosen language.
bool TConnectionSupervisor::Refuse(const TResourceText &text)
{
    // The untranslated key serves as the stored error and the log text, while the box shows the
    // fetched translation. The result is false in every case, so a connect method can return this
    // call directly.
    m_error = QString::fromUtf8(text.Key);
    tolvLogMsg(m_error, tolvLogError);
    RV7MessageDlg(text.Fetch(), TMsgDlgType::Warning, platform::mbOK, 0);
    return false;
}

// Clears the verified mark on the trading socket of the user's own instance. Without such a
// socket, as before ConnectNetWork has looked one up, it does nothing.
void TConnectionSupervisor::MarkTradingUnverified()
{
    if (m_itsSocket)
        m_itsSocket->ITSVerified = false;
}

// Dials the feeds that ConnectNetWork builds but leaves undialled in AE-Mode. Clients not made yet
// are skipped. With CustomView there is no depth line of its own to dial, because the price line
// carries the depth data too.
void TConnectionSupervisor::ConnectFeeds()
{
    if (m_priceClient)
        m_priceClient->Connect();
    if (!TRv7ApplicationProfile::GetInstance()->CustomView && m_depthClient)
        m_depthClient->Connect();
}

// Builds the links in dependency order: profile, instance, trading server, price feed, depth feed,
// subscription managers, then the feeds' dialling. It needs an installed session. It returns false
// only when a required socket is missing, and by then the user profile is already installed, which
// the destructor takes back.
bool TConnectionSupervisor::ConnectNetWork(const Codes &codes)
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString login = session->GetLoginID();
    // The other users' profiles come from the trading server: a list of the
    // database kind would make each from queries on a database this mode
    // never opens.
    if (!dynamic_cast<TiUserProfileList *>(TiUserProfileList::GetInstance())
        && TUserProfileList::GetInstance()->GetUserListCount() == 0)
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
    // The login's profile is the list's entry of the login: the trading
    // server's member replies fill the profile of their user from the list,
    // and the views read the installed one, so the two must be one.
    m_userProfile = TUserProfileList::GetInstance()->AddUserProfile(
        std::make_unique<TiUserProfile>(login, session->GetPassword()));
    TUserProfile::setInstance(m_userProfile);
    session->OperatorCode = codes.NetworkOperator;

    // Here ok matters more than the fallback: a missing or unreadable "sessionTimer" leaves the
    // session's interval untouched, whereas a configured 0 is passed on.
    bool ok = false;
    const int verifyMinutes = NumberOr(AppValue(QStringLiteral("sessionTimer")), 0, &ok);
    if (ok)
        session->SetVerifyInterval(verifyMinutes);

    Reconnect = TReconnectSettings::Read(&AppValue);
    tolvLogMsg(Reconnect.LogLine(), tolvLogInfo);
    const bool encrypt = strToBool(AppValue(QStringLiteral("EncryptSocket")));

    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    TServerInstance *instance = manager->GetServerInstanceByID(login, false);
    // A login without an instance gets one under the session's id, or "DefaultTOLVID" if the
    // session has none. The AddTolvId mapping is what lets later lookups by login, such as
    // LoginInstanceId, find it.
    if (!instance) {
        const QString id = session->InstanceID.isEmpty() ? QStringLiteral("DefaultTOLVID") : session->InstanceID;
        instance = manager->GetServerInstance(id);
        if (!instance)
            instance = manager->AddServerInstance(id);
        manager->AddTolvId(login, false, id);
    }

    // The trading server: one per instance when the session names several.
    const bool severalInstances = !session->InstanceList.isEmpty();
    // With a single instance the trading socket is required. When the session lists several, the
    // user's own instance may lack one, since another instance's line can then stand for the
    // trading server.
    m_itsSocket = instance->GetSocketInstance(QStringLiteral("ITS"));
    if (!severalInstances && !m_itsSocket)
        return Refuse(Rv7ResourceLabel::CanNotWorkWithoutITS);
    m_priceSocket = instance->GetSocketInstance(QStringLiteral("PRCDDS"));
    if (!m_priceSocket)
        return Refuse(Rv7ResourceLabel::CanNotWorkWithoutPriceDDS);

    // No summary name: "SUMMARY_ITS" is the trading server's heartbeat, which
    // a summary name of "ITS" would take for the session's summary.
    m_its = std::make_unique<orderITS>(this, QStringLiteral("ITS"), QString());
    // The handlers are attached before any client is dialled, so the first connect, heartbeat or
    // disconnect already finds them.
    m_its->OnSessionDisconnect.Set(this, [this](const TResponceObject &reason) { ProcessSessionDisconnect(reason.Code); });
    m_its->OnITSVerifyFailed.Set(this, [this](QObject *) { HandleITSVerifyFailed(); });
    m_its->OnStatus.Set(this, [this](QObject *sender) { ITSOnConnect(sender); });
    m_its->OnHeartBeat.Set(this, [this](QObject *sender, int value) { processITSHeartBeat(sender, value); });
    orderITS *its = m_its.get();
    // AE-Mode: the trading server asks the member list first; the feeds are
    // dialled by the AE factory once it has come.
    const bool aeMode = TRv7ApplicationProfile::GetInstance()->ConnectionMode == TRv7ApplicationProfile::AEMode;
    // Makes one trading line: the client is tied to its socket, its messages and connect events go
    // to the shared orderITS, and ownership moves into m_itsClients. The returned raw pointer
    // stays valid as long as that vector holds the client. The lambda captures locals by reference
    // and so must not outlive this method; the handlers it installs copy the orderITS pointer
    // instead.
    auto wire = [&](TSocketInstance *socket) {
        std::unique_ptr<tolvServiceClient> client =
            manager->GetTolvServiceClient(socket->Host, socket->Port, socket->NoDelay, encrypt);
        socket->AssignedSocket(client.get());
        client->OnMessage.Set(its, [its](QObject *s, const QByteArray &line) { its->processITSMessage(s, line); });
        if (aeMode)
            client->OnConnect.Set(its, [its](QObject *s, bool up) { its->ITSConnected(s, up); });
        else
            client->OnConnect.Set(its, [its](QObject *s, bool up) { its->connected(s, up); });
        client->SetKeepAlive(true);
        tolvServiceClient *raw = client.get();
        m_itsClients.push_back(std::move(client));
        return raw;
    };
    // One line per instance that has an "ITS" socket; instances without one are passed over. With
    // three instances of which two have the socket, m_itsClients ends up with two entries, and
    // ITSOnConnect then counts the trading server as up only when both are connected.
    if (severalInstances) {
        for (int i = 0; i < manager->Servers.Count(); ++i) {
            TServerInstance *each = manager->Servers.GetByIndex(i);
            TSocketInstance *socket = each->GetSocketInstance(QStringLiteral("ITS"));
            if (!socket)
                continue;
            tolvServiceClient *client = wire(socket);
            m_its->AddITSServer(each->InstanceID, client);
            manager->ITSSocket = socket;
            if (socket == m_itsSocket)
                m_itsClient = client;
        }
        // When the user's own instance has no trading line, the first one wired takes the role. If
        // none was wired, m_itsClient stays null and ITSOnConnect ignores connect events.
        if (!m_itsClient && !m_itsClients.empty())
            m_itsClient = m_itsClients.front().get();
    } else {
        m_itsClient = wire(m_itsSocket);
        m_its->ITSClient = m_itsClient;
        manager->ITSSocket = m_itsSocket;
    }
    orderITS::SetInstance(its);
    // The market status, the currency ratios and the views that follow
    // "EXCH_STATUS" take their items through the trading server.
    TITSPriceLink::Install();
    // Dialled only after the whole list is complete and orderITS is installed, because the connect
    // handlers walk m_itsClients and other code reaches the trading server through its global
    // instance.
    for (const auto &client : m_itsClients)
        client->Connect();

    // The price feed.
    m_priceClient =
        manager->GetTolvServiceClient(m_priceSocket->Host, m_priceSocket->Port, m_priceSocket->NoDelay, encrypt);
    manager->PRCDDSSocket = m_priceSocket;
    m_priceSocket->AssignedSocket(m_priceClient.get());
    m_priceSocket->SetIsNeedVerify(true);
    // The socket object hears of the change first, so that whatever PriceDDSOnConnect sets off
    // finds the socket's state already updated.
    m_priceClient->OnConnect.Set(this, [this](QObject *sender, bool up) {
        if (m_priceSocket)
            m_priceSocket->SocketOnConnect(sender, up);
        PriceDDSOnConnect(sender, up);
    });
    m_priceClient->SetKeepAlive(true);
    ApplyReconnect(*m_priceClient, Reconnect);

    // The depth feed; with the QTX view the price feed serves depth too.
    const bool qtxView = TRv7ApplicationProfile::GetInstance()->CustomView;
    // The client that will carry depth data: the depth line, the price line with the QTX view, or
    // null when the instance has no "ORDDEPDDS" socket. Null does not refuse the start; there is
    // then no depth manager, and DownServices lists "DepthDDS" as down.
    tolvServiceClient *depthClient = nullptr;
    if (!qtxView) {
        m_depthSocket = instance->GetSocketInstance(QStringLiteral("ORDDEPDDS"));
        if (m_depthSocket) {
            m_depthClient =
                manager->GetTolvServiceSession(m_depthSocket->Host, m_depthSocket->Port, m_depthSocket->NoDelay);
            manager->ORDDEPDDSSocket = m_depthSocket;
            m_depthSocket->AssignedSocket(m_depthClient.get());
            m_depthSocket->SetIsNeedVerify(true);
            m_depthClient->OnConnect.Set(this, [this](QObject *sender, bool up) {
                if (m_depthSocket)
                    m_depthSocket->SocketOnConnect(sender, up);
                DepthDDSOnConnect(sender, up);
            });
            m_depthClient->SetKeepAlive(true);
            ApplyReconnect(*m_depthClient, Reconnect);
            depthClient = m_depthClient.get();
        }
    } else {
        // The instance gets a depth entry with the price feed's address, so a lookup by
        // "ORDDEPDDS" still succeeds although no second line is opened. The connection manager's
        // depth socket is the price socket itself.
        m_depthSocket = instance->AddNewServer(QStringLiteral("ORDDEPDDS"), m_priceSocket->Host, m_priceSocket->Port,
                                               m_priceSocket->ServerName, m_priceSocket->NoDelay, true);
        manager->ORDDEPDDSSocket = m_priceSocket;
        depthClient = m_priceClient.get();
    }

    if (depthClient) {
        m_depthSubMgr = std::make_unique<TsubMgr>(depthClient);
        m_depthSubMgr->InvalidateOnDisconnect = false;
        m_depthSubMgr->WaitVerified = true;
        m_depthSubMgr->Prefix = TsubMgr::ProcessPrefix();
    }
    // Made last: the price manager is the process's default manager.
    m_priceSubMgr = std::make_unique<TsubMgr>(m_priceClient.get());
    m_priceSubMgr->InvalidateOnDisconnect = false;
    m_priceSubMgr->Prefix = TsubMgr::ProcessPrefix();
    // The setting is inverted: a true "EntitlePriceDDS" switches the wait for verification off for
    // prices, while the depth manager above waits in any case.
    m_priceSubMgr->WaitVerified = !strToBool(AppValue(QStringLiteral("EntitlePriceDDS")));

    // Dialling comes after both managers exist, because the first price connect runs
    // PriceDDSSubscriptionInit, which uses m_priceSubMgr at once. In AE-Mode the dialling is left
    // to ConnectFeeds.
    if (!aeMode) {
        m_priceClient->Connect();
        if (m_depthClient)
            m_depthClient->Connect();
    }

    TSeedProcessor::SetInstance(std::make_unique<TiTSSeedProcessor>(QStringLiteral("tolvdata")));
    // Either entitlement is enough to ask for a group seed id at the start. The returned value is
    // not kept here.
    if (session->CheckEntitlement(QStringLiteral("OEStop")) || session->CheckEntitlement(QStringLiteral("OETrailStop")))
        TSeedProcessor::GetInstance()->getNextSeedID(codes.GroupSeedIDKey, true);
    return true;
}

// --- Connect states.

void TConnectionSupervisor::PriceDDSOnConnect(QObject *sender, bool connected)
{
    // Events from a socket other than the price client's current one are dropped, so they cannot
    // change the counters or the panel.
    if (!m_priceClient || sender != m_priceClient->GetClientSocket())
        return;
    if (connected) {
        // Both counters go up on a connect and back to 0 in ServerOnConnect when "DDS" goes down.
        // Connect, loss and reconnect therefore read 1, 0, 1.
        ++PriceFeedConnects;
        ++PriceFeedFirstConnects;
        // Once per start: a reconnect re-opens the manager's items itself.
        if (!m_startSubscribed) {
            // Set before the subscriptions run, so a connect event arriving during them does not
            // start them again. The destructor reads the same flag to know that the market status
            // and currency services need removing.
            m_startSubscribed = true;
            DDSSubscriptionInit();
            PriceDDSSubscriptionInit();
        }
    }
    ReportSocket(m_priceClient.get(), m_priceSocket, QStringLiteral("DDS"), 2, connected);
}

void TConnectionSupervisor::DepthDDSOnConnect(QObject *sender, bool connected)
{
    // With the QTX view there is no depth client, so this returns at once and the shared line is
    // reported as "DDS" alone.
    if (!m_depthClient || sender != m_depthClient->GetClientSocket())
        return;
    ReportSocket(m_depthClient.get(), m_depthSocket, QStringLiteral("DepthDDS"), 3, connected);
}

void TConnectionSupervisor::ITSOnConnect(QObject *)
{
    if (!m_itsClient)
        return;
    // The sender does not matter: every trading line is looked at again on each event. With two
    // servers of which one is down, the result is down, even if the event was the other one
    // connecting.
    bool up = true;
    for (const auto &client : m_itsClients)
        up = up && client->GetIsConnected();
    QString text = up ? tr("Connected") : tr("Disconnected");
    // With more than one line a plain "Connected" would hide which server is missing, so the
    // connection manager's combined text replaces it.
    if (m_itsClients.size() > 1) {
        int state = 0;
        TRv7ConnectionManager::GetInstance()->GetConnectedState(QStringLiteral("ITS"), state, text);
    }
    // The panel of the trading server exists only with the QTX view.
    const int panel = TRv7ApplicationProfile::GetInstance()->CustomView ? 3 : 4;
    ServerOnConnect(up, m_itsSocket, QStringLiteral("ITS"), text, panel);
}

// Chooses the panel text for a link that has its own client: the remote address when connected, or
// "Connected" when addresses are masked or the address is unknown. For a lost link the text stays
// empty, because ServerOnConnect sets its own.
void TConnectionSupervisor::ReportSocket(tolvServiceClient *client, TSocketInstance *socket, const QString &service, int panel,
                             bool connected)
{
    QString text;
    if (connected) {
        const QByteArray address = client->GetRemoteAddress();
        text = TRv7ApplicationProfile::GetInstance()->MaskAddress || address.isEmpty()
                   ? tr("Connected")
                   : QString::fromLatin1(address);
    }
    ServerOnConnect(connected, socket, service, text, panel);
}

// The common end of the connect handlers in both modes. Listeners hear of a change first, then the
// trading state is worked out, and the status panel is painted last. A panel of 0 means the
// service has no place in the status bar.
void TConnectionSupervisor::ServerOnConnect(bool connected, TSocketInstance *socket, const QString &service, QString text,
                                int panel)
{
    DispatchServerState(socket, connected);
    // The margin engine and the risk server only show their state.
    if (service == QLatin1String("MarginM") || service == QLatin1String("RISKMAN")) {
        if (panel > 0)
            m_statusBar.UpdateStatusPanel(panel, service, connected, text);
        return;
    }
    if (connected) {
        if (!TRv7ApplicationProfile::GetInstance()->MaskAddress && text.isEmpty())
            text = tr("Connected");
        m_statusBar.modifyStatusBarColor();
        // This must run before the DB-Mode test below, which asks whether TradingLinkUp is still
        // false after this link's return. If the price feed comes back while the order feed is
        // down, it stays false and the notice is due; if it was the last one missing, no notice
        // appears.
        resetIsNewConnectStatus();
        // DB-Mode: a link came back while another is still down; the
        // models only recover with a new start.
        if (m_dbMode && !TradingLinkUp && !m_reconnectNoticeOpen && service != QLatin1String("StockPriceDDS")
            && service != QLatin1String("FuturePriceDDS")) {
            // Raised before the box is queued and lowered after it closes, so several links
            // returning together lead to one notice.
            m_reconnectNoticeOpen = true;
            // Boxes of a link's state open from the event loop, never inside
            // the link's own connect handler.
            QTimer::singleShot(0, this, [this] {
                m_notices.RunNotice(tr("Server is ready to connect. Please restart Velmora"),
                          TMsgDlgType::Information, platform::mbOK);
                m_reconnectNoticeOpen = false;
            });
        }
    } else {
        m_statusBar.modifyStatusBarColor();
        // Raising and lowering are not symmetrical. Losing the depth feed alone does not stop
        // trading, but once another loss has lowered TradingLinkUp, the depth feed must also be up
        // before resetIsNewConnectStatus raises it again, unless the QTX view is on.
        if (TradingLinkUp && service != QStringLiteral("DepthDDS") && service != QStringLiteral("RISKMAN")) {
            TradingLinkUp = false;
            SetOrderActionsLinkUp(false);
        }
        // "DDS" is the price feed's name outside DB-Mode. DB-Mode reports it as "PriceDDS" and
        // resets the counters in its own handlers.
        if (service == QStringLiteral("DDS")) {
            PriceFeedConnects = 0;
            PriceFeedFirstConnects = 0;
        }
        m_notices.ReportServiceDown(service);
        text = tr("Disconnected");
        // With "PopupExit" on, a lost link also offers to close the program. m_restartAsked holds
        // back further questions until this one is answered, so several links dropping together
        // ask once.
        if (strToBool(AppValue(QStringLiteral("PopupExit"))) && !m_restartAsked) {
            m_restartAsked = true;
            QTimer::singleShot(0, this, [this] {
                const int answer = m_notices.RunNotice(tr("Server is ready to connect. Please restart Velmora"),
                                             TMsgDlgType::Confirmation, platform::mbYes | platform::mbNo);
                m_restartAsked = false;
                if (answer == platform::mrYes && m_host.CloseWindow)
                    m_host.CloseWindow();
            });
        }
    }
    if (panel > 0)
        m_statusBar.UpdateStatusPanel(panel, service, connected, text);
}

// Only ever raises the trading state; ServerOnConnect lowers it. One returning link is not enough,
// since the list of down services must be empty.
void TConnectionSupervisor::resetIsNewConnectStatus()
{
    if (checkSocketsStatus()) {
        TradingLinkUp = true;
        SetOrderActionsLinkUp(true);
    }
}

bool TConnectionSupervisor::checkSocketsStatus(bool verified) const
{
    return DownServices(verified).isEmpty();
}

// The services trading still lacks, by their display names; empty means ready. With verified set,
// a connected link also counts as down until its manager or the trading server is verified.
// DB-Mode ignores that argument and judges by connections alone.
QStringList TConnectionSupervisor::DownServices(bool verified) const
{
    if (m_dbMode)
        return DBDownServices();
    QStringList down;
    if (!m_priceClient || !m_priceClient->GetIsConnected() || (verified && (!m_priceSubMgr || !m_priceSubMgr->Verified)))
        down << QStringLiteral("DDS");
    // Starts from whether there are lines at all, because an empty list would otherwise pass the
    // loop below and count as up.
    bool itsUp = !m_itsClients.empty();
    for (const auto &client : m_itsClients)
        itsUp = itsUp && client->GetIsConnected();
    if (!itsUp || (verified && !(m_its && m_its->Verified)))
        down << QStringLiteral("ITS");
    if (!TRv7ApplicationProfile::GetInstance()->CustomView
        && (!m_depthClient || !m_depthClient->GetIsConnected()
            || (verified && (!m_depthSubMgr || !m_depthSubMgr->Verified))))
        down << QStringLiteral("DepthDDS");
    return down;
}

// --- Start-up subscriptions.

void TConnectionSupervisor::DDSSubscriptionInit()
{
    // The market status service is replaced by a new one before the exchange list and the currency
    // ratios are subscribed. DB-Mode reaches this from the order feed's first connect, the other
    // modes from the price feed's.
    TMarketStatusControl::SetInstance(std::make_unique<TMarketStatusControl>());
    subscrbeMarketList();
    TCurrencyProcessor::GetInstance()->InitialSubscribe();
}

// Takes the exchange list from the login instance's order feed in DB-Mode and from the trading
// server otherwise. If that source is absent or gives no list, the method ends quietly and
// ExchangeList stays as it was.
void TConnectionSupervisor::subscrbeMarketList()
{
    if (m_dbMode) {
        TsubMgr *feed = UserFeedManager(QStringLiteral("ORDDDS"));
        m_marketList = feed ? feed->listDataOf(QStringLiteral("EXCHANGEMKTDATA"), true) : nullptr;
    } else if (m_its) {
        m_marketList = m_its->SubscribeList(QStringLiteral("EXCHANGEMKTDATA"));
    }
    if (!m_marketList)
        return;
    m_marketList->AddOnData(this, [this](TsubItem *) { HandleMarketListUpdate(m_marketList); });
    // State 1 is treated as a list that is already complete: its rows are read at once instead of
    // waiting for a completion that may have passed. Otherwise the completion handler reads them.
    if (m_marketList->State == 1)
        HandleMarketListUpdate(m_marketList);
    else
        m_marketList->AddOnComplete(this, [this](TsubList *) { HandleMarketListUpdate(m_marketList); });
}

// Merges the rows into ExchangeList, which only grows here. Column 0 names the exchange, with the
// row's key as the substitute when it is empty. As known names are skipped, this may run on each
// data event: with "SEHK" known, the rows "SEHK" and "HKFE" add one name and send one update, and
// a repeat sends none.
void TConnectionSupervisor::HandleMarketListUpdate(TsubListData *list)
{
    if (!list)
        return;
    bool added = false;
    for (TsubItem *row : list->Rows()) {
        QString key = row->getValue(0);
        if (key.isEmpty())
            key = row->Key();
        if (!key.isEmpty() && !ExchangeList.contains(key)) {
            ExchangeList << key;
            added = true;
        }
    }
    if (added)
        TRv7EventMgr::GetInstance()->DispatchExchangeListUpdate(&ExchangeList);
}

// Asks for the symbol list and the spread tables once the price line is up. m_priceSubMgr must
// already exist, which both connect methods ensure by making it before they dial the price client.
void TConnectionSupervisor::PriceDDSSubscriptionInit()
{
    QStringList preload = AppValue(QStringLiteral("preloadlist")).split(u',', Qt::SkipEmptyParts);
    QString exchange = TUserConfigMgr::GetInstance()->GetStrValue(kClientApp, QStringLiteral("QTXExchange"));
    if (exchange.isEmpty())
        exchange = QStringLiteral("QTX");
    m_symbolList = m_priceSubMgr->listOf(exchange, true);
    if (m_symbolList) {
        if (m_symbolList->State == 1)
            ProcessMarketSymbols(m_symbolList);
        else
            m_symbolList->AddOnComplete(this, [this](TsubList *list) { ProcessMarketSymbols(list); });
    }
    if (!TRv7ApplicationProfile::GetInstance()->CustomView && m_dbMode) {
        preload << QStringLiteral("SPREAD_SEHK_1") << QStringLiteral("SPREAD_SEHK_2");
    } else if (!TRv7ApplicationProfile::GetInstance()->CustomView) {
        for (const char *number : {"34", "16", "20", "48", "49", "50", "51", "27", "38"})
            preload << QStringLiteral("SPREAD_HKFE_") + QLatin1String(number);
    }
    TSpreadCollection *spreads = TSpreadCollection::GetInstance();
    // The configured names and the fixed ones of the mode are treated alike. Names are trimmed
    // here, so "A, ,B" yields A and B. A table not available yet puts its name into
    // PendingSpreads, where a name listed twice counts once.
    for (const QString &raw : preload) {
        const QString name = raw.trimmed();
        if (!name.isEmpty() && !spreads->GetSpreadTable(name))
            PendingSpreads.insert(name);
    }
    // The null item marks the first call: it installs the table hook if names are pending and
    // otherwise goes straight to clearing it.
    processSpreadUpdate(nullptr);
}

void TConnectionSupervisor::ProcessMarketSymbols(TsubList *list)
{
    if (!list)
        return;
    // Taken off first so that a later completion of the same list does not add the symbols to the
    // history again.
    list->DeleteOnComplete(this);
    QStringList symbols;
    for (const QString &symbol : list->Strings) {
        if (!symbol.trimmed().isEmpty())
            symbols << symbol;
    }
    AddToSymbolHistory(symbols);
}

// Counts down the spread tables still awaited. With A and B pending, the first call, with null,
// installs the hook; A's arrival leaves B and changes nothing else; B's arrival empties the set
// and has the hook removed.
void TConnectionSupervisor::processSpreadUpdate(TsubItem *item)
{
    if (item)
        PendingSpreads.remove(item->Key());
    TSpreadCollection *spreads = TSpreadCollection::GetInstance();
    if (PendingSpreads.isEmpty()) {
        // Not from inside the callback that is running now.
        QMetaObject::invokeMethod(
            spreads, [spreads] { spreads->OnTableReady = nullptr; }, Qt::QueuedConnection);
    } else if (!item) {
        // The spread collection is a shared object and can outlive the supervisor, so its hook
        // holds a guarded pointer and does nothing once the supervisor is gone.
        QPointer<TConnectionSupervisor> self(this);
        spreads->OnTableReady = [self](TsubItem *ready) {
            if (self)
                self->processSpreadUpdate(ready);
        };
    }
}

// --- The trading server's own events.

void TConnectionSupervisor::ProcessSessionDisconnect(int reason)
{
    // Only the wording depends on the code: 50, 51 and 52 have their own texts and other values
    // share the general one. Each of them forces the end of the session.
    QString text;
    switch (reason) {
    case 50: text = tr("Someone else is using your account!"); break;
    case 51: text = tr("Your session has expired!"); break;
    case 52: text = tr("Your session has been terminated!"); break;
    default: text = tr("SSM server is disconnected!"); break;
    }
    m_notices.ForceEnd(text);
}

void TConnectionSupervisor::HandleITSVerifyFailed()
{
    m_notices.ForceEnd(tr("Your session is invalid!"));
}

// Prepares for an intended end: the trading server's status and session-end events no longer reach
// this object, and its lines and the two feeds stop reconnecting. The connections themselves are
// not closed here.
void TConnectionSupervisor::HandleITSDDSDisconnect()
{
    if (m_its) {
        m_its->OnStatus.Clear(this);
        m_its->OnSessionDisconnect.Clear(this);
    }
    std::vector<tolvServiceClient *> clients{m_priceClient.get(), m_depthClient.get()};
    for (const auto &client : m_itsClients)
        clients.push_back(client.get());
    for (tolvServiceClient *client : clients) {
        if (client) {
            client->SetKeepAlive(false);
            client->AutoReconnect = false;
        }
    }
}

// --- Server states and the heartbeat.

void TConnectionSupervisor::DispatchServerState(TSocketInstance *socket, bool connected)
{
    // A link without a socket entry has no name or address to show, so listeners are not told of
    // it.
    if (!socket)
        return;
    // The item lives on the stack, so a listener must copy what it needs and not keep the pointer.
    TServerStateCallbackItem item;
    item.Name = socket->ServerName.isEmpty() ? socket->Name : socket->ServerName;
    if (TRv7ApplicationProfile::GetInstance()->MaskAddress)
        item.Alias = socket->Alias;
    item.Address = QStringLiteral("%1:%2").arg(socket->Host).arg(socket->Port);
    // Here 0 means up and 1 means down, the reverse of the flag passed in.
    item.Status = connected ? 0 : 1;
    TRv7EventMgr::GetInstance()->DispatchServerStateUpdate(&item);
}

// --- Heartbeat.

void TConnectionSupervisor::processITSHeartBeat(QObject *sender, int value)
{
    // Updates the beating server's own state first and then derives the overall one, which needs
    // the new value. A beat value of 1 means normal; anything else does not.
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    // The socket that beat keeps its own host state (the message sender
    // asks it per instance).
    for (int i = 0; i < manager->Servers.Count(); ++i) {
        TSocketInstance *socket = manager->Servers.GetByIndex(i)->GetSocketInstance(QStringLiteral("ITS"));
        if (socket && socket->Client() && sender && socket->Client()->GetClientSocket() == sender)
            socket->HostStatus = value == 1;
    }
    bool normal = true;
    // With several lines, one bad server makes the whole state abnormal. If the second server
    // beats 0, a following 1 from the first leaves the result false until the second beats 1
    // again. With a single line the beat decides alone.
    if (m_itsClients.size() > 1) {
        for (int i = 0; i < manager->Servers.Count(); ++i) {
            TSocketInstance *socket = manager->Servers.GetByIndex(i)->GetSocketInstance(QStringLiteral("ITS"));
            if (socket)
                normal = normal && socket->HostStatus;
        }
    } else {
        normal = value == 1;
    }
    // Compared before the new value is stored. The order actions receive the state on each beat,
    // but listeners and the status bar are touched only when it changes, which keeps regular beats
    // from causing repaints.
    const bool changed = normal != HostStatusNormal;
    HostStatusNormal = normal;
    if (TOrderActionControl *actions = m_host.OrderActions ? m_host.OrderActions() : nullptr)
        actions->SetHostStatusNormal(normal);
    if (changed) {
        TRv7EventMgr::GetInstance()->DispatchServerStateHeartBeatUpdate(nullptr);
        m_statusBar.modifyStatusBarColor();
    }
}


// The host may have no callback set, or the callback may have no order actions to give; both cases
// are passed over.
void TConnectionSupervisor::SetOrderActionsLinkUp(bool up)
{
    if (TOrderActionControl *actions = m_host.OrderActions ? m_host.OrderActions() : nullptr)
        actions->SetTradingLinkUp(up);
}

// --- DB-Mode.

QString TConnectionSupervisor::DBServiceName(const QString &socketName)
{
    // These display names are compared literally in ServerOnConnect, so a changed spelling here
    // changes how a link is treated there. Both margin sockets share "MarginM". A socket not in
    // the table gives an empty name, and RVServerOnConnect then uses the socket's own.
    static const QHash<QString, QString> names{
        {QStringLiteral("PRCDDS"), QStringLiteral("PriceDDS")},
        {QStringLiteral("ORDDEPDDS"), QStringLiteral("DepthDDS")},
        {QStringLiteral("ACCTDDS"), QStringLiteral("AcctDDS")},
        {QStringLiteral("ORDDDS"), QStringLiteral("OrdDDS")},
        {QStringLiteral("ORD"), QStringLiteral("ORD")},
        {QStringLiteral("MARGIN"), QStringLiteral("MarginM")},
        {QStringLiteral("MARGINCALL"), QStringLiteral("MarginM")},
        {QStringLiteral("RISKMAN"), QStringLiteral("RISKMAN")},
        {QStringLiteral("STOCKPRCDDS"), QStringLiteral("StockPriceDDS")},
        {QStringLiteral("FUTUREPRCDDS"), QStringLiteral("FuturePriceDDS")},
        {QStringLiteral("BOAPI"), QStringLiteral("BOAPI")},
    };
    return names.value(socketName);
}

// Opens the database first and gives up if that fails, before any line is made. Then come the
// profile, the price and depth feeds, and a client for the sockets of each server instance. Lost
// links do not make it return false; they are reported later through the connect handlers.
bool TConnectionSupervisor::ConnectDB(const Codes &codes)
{
    // Set before anything can fail, so the destructor's ReleaseDBLinks also runs its clean-up
    // after a refused start.
    m_dbMode = true;
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString login = session->GetLoginID();

    m_tolvDM = std::make_unique<TTolvDM>();
    m_tolvDM->AddDataMap(kDatabaseAlias, kDatabaseSection);
    TDatabaseLink::SetInstance(m_tolvDM.get());
    // Every model of this mode reads the database: without it the window
    // would show an empty order book as if the user had no orders.
    if (!m_tolvDM->GetDatabase(kDatabaseAlias).isOpen()) {
        m_error = QStringLiteral("Cannot open the database %1: %2").arg(kDatabaseAlias, m_tolvDM->LastError());
        tolvLogMsg(m_error, tolvLogError);
        RV7MessageDlg(tr("Cannot open the database %1: %2").arg(kDatabaseAlias, m_tolvDM->LastError()),
                      TMsgDlgType::Error, platform::mbOK, 0);
        return false;
    }
    // Here the supervisor owns the profile itself, whereas ConnectNetWork leaves it to the profile
    // list.
    m_dbProfile = std::make_unique<TUserProfile>(login, session->GetPassword());
    m_userProfile = m_dbProfile.get();
    TUserProfile::setInstance(m_userProfile);
    session->OperatorCode = codes.DBOperator;
    TWorkModePriceLink::SetLoginInstanceReader(&LoginInstanceId);

    // The DB-Mode servers speak plain lines only.
    if (strToBool(AppValue(QStringLiteral("EncryptSocket"))))
        tolvLogMsg(QStringLiteral("EncryptSocket does not apply in DB-Mode: its sockets stay unencrypted."),
                   tolvLogInfo);

    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    // Installed before the first socket is dialled, so no connect goes unreported. The callback
    // holds this object's address, and ReleaseDBLinks removes it.
    manager->OnServerConnect = [this](TSocketInstance *socket) { RVServerOnConnect(socket); };
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();

    // The price feed.
    m_priceClient = manager->GetTolvServiceClient(config->GetPRCDDSSection(), false);
    m_dbPriceSocket = SectionSocket(QStringLiteral("PRCDDS"), config->GetPRCDDSSection());
    m_priceSocket = m_dbPriceSocket.get();
    manager->PRCDDSSocket = m_priceSocket;
    m_priceSocket->AssignedSocket(m_priceClient.get());
    m_priceSocket->SetIsNeedVerify(true);
    // The price socket has its own handler because its first connect starts subscriptions. A
    // socket without a client passes a null sender, which RVPriceDDSOnConnect drops.
    m_priceSocket->OnStatus.Set(this, [this](TSocketInstance *socket) {
        tolvServiceClient *client = socket->Client();
        RVPriceDDSOnConnect(client ? client->GetClientSocket() : nullptr, socket->Connected);
    });

    // The depth feed.
    m_depthClient = manager->GetTolvServiceClient(config->GetDepthDDSSection(), false);
    m_dbDepthSocket = SectionSocket(QStringLiteral("ORDDEPDDS"), config->GetDepthDDSSection());
    m_depthSocket = m_dbDepthSocket.get();
    manager->ORDDEPDDSSocket = m_depthSocket;
    m_depthSocket->AssignedSocket(m_depthClient.get());
    m_depthSocket->SetIsNeedVerify(true);
    m_depthSocket->OnStatus.Set(this, [this](TSocketInstance *socket) { RVServerOnConnect(socket); });
    m_depthSubMgr = std::make_unique<TsubMgr>(m_depthClient.get());
    m_depthSubMgr->InvalidateOnDisconnect = false;
    m_depthSubMgr->Prefix = TsubMgr::ProcessPrefix();

    // Every socket of every instance; the margin engine only for who may
    // simulate.
    const bool marginSim = session->CheckEntitlement(QStringLiteral("MarginSim"));
    TMsgSenderControl *sender = TMsgSenderControl::GetInstance();
    for (int i = 0; i < manager->Servers.Count(); ++i) {
        TServerInstance *instance = manager->Servers.GetByIndex(i);
        for (int k = 0; k < instance->Sockets.Count(); ++k) {
            TSocketInstance *socket = instance->Sockets.GetByIndex(k);
            // Without the "MarginSim" entitlement the margin socket gets no client at all, so it
            // never connects or reports a state.
            if (socket->Name == QLatin1String("MARGIN") && !marginSim)
                continue;
            std::unique_ptr<tolvServiceClient> client =
                manager->GetTolvServiceClient(socket->Host, socket->Port, socket->NoDelay, false);
            socket->AssignedSocket(client.get());
            socket->SetIsNeedVerify(IsDataDistribution(socket->Name));
            if (IsDataDistribution(socket->Name)) {
                auto feed = std::make_unique<TrvSubMgr>(client.get());
                feed->InvalidateOnDisconnect = false;
                // The instance id and socket name keep the managers' prefixes apart: a process
                // prefix P with instance T1 and "ORDDDS" gives "P_T1_ORDDDS".
                feed->Prefix = QStringLiteral("%1_%2_%3").arg(TsubMgr::ProcessPrefix(), instance->InstanceID, socket->Name);
                // Registered under the key that UserFeedManager builds again to find the login's
                // feed. This has to happen before the dialling below, as the order feed's first
                // connect looks the manager up.
                sender->AddSubMgr(TSubMgrTable::FeedKey(instance->InstanceID, socket->Name), feed.get());
                m_dbSubMgrs.push_back(std::move(feed));
            }
            client->Connect();
            // Moving the unique_ptr leaves the client at the same address, so the raw pointers
            // held by its socket and feed manager remain valid.
            m_dbClients.push_back(std::move(client));
        }
    }

    // Made last: the price manager is the process's default manager.
    m_priceSubMgr = std::make_unique<TsubMgr>(m_priceClient.get());
    m_priceSubMgr->InvalidateOnDisconnect = false;
    m_priceSubMgr->Prefix = TsubMgr::ProcessPrefix();
    // Dialled after m_priceSubMgr is made, since the first connect subscribes through it.
    m_priceClient->Connect();
    m_depthClient->Connect();

    TSeedProcessor::SetInstance(std::make_unique<TdbSeedProcessor>(kSeedDatabase));
    return true;
}

// --- Connect states.

void TConnectionSupervisor::RVPriceDDSOnConnect(QObject *sender, bool connected)
{
    // The price feed's handler in DB-Mode. It starts only the symbol list and the spread tables;
    // market status and currencies wait for the order feed, which is why it has a flag separate
    // from m_startSubscribed.
    if (!m_priceClient || !sender || sender != m_priceClient->GetClientSocket())
        return;
    if (connected) {
        ++PriceFeedConnects;
        ++PriceFeedFirstConnects;
        // Once per start: a reconnect re-opens the manager's items itself.
        if (!m_dbPriceSubscribed) {
            m_dbPriceSubscribed = true;
            PriceDDSSubscriptionInit();
        }
    } else {
        // ServerOnConnect resets these counters for "DDS" only, and this feed is reported as
        // "PriceDDS", so the reset is done here.
        PriceFeedConnects = 0;
        PriceFeedFirstConnects = 0;
    }
    ReportSocket(m_priceClient.get(), m_priceSocket, QStringLiteral("PriceDDS"), 2, connected);
}

// Handles the DB-Mode sockets apart from the price feed. Any instance's change is reported, but
// the state fields and the start-up subscriptions follow the login's own instance.
void TConnectionSupervisor::RVServerOnConnect(TSocketInstance *socket)
{
    if (!socket)
        return;
    const bool connected = socket->Connected;
    QString service = DBServiceName(socket->Name);
    if (service.isEmpty())
        service = socket->Name;
    const bool own = socket == m_depthSocket || socket->InstanceID == LoginInstanceId();

    if (socket->Name == QLatin1String("ORDDDS")) {
        if (own)
            OrdDDSState = connected ? 1 : 0;
        if (connected) {
            // The feed manager re-opens its lists after a reconnect: the
            // store subscribes once per instance.
            if (m_host.OrderFeedUp && !m_orderFeedsSubscribed.contains(socket->InstanceID)
                && m_host.OrderFeedUp(socket))
                m_orderFeedsSubscribed.insert(socket->InstanceID);
            // The login's order feed carries the exchange list, so its first connect is the moment
            // to subscribe. The flag is set beforehand, so a later reconnect does not do it again.
            if (own && !m_dbOrderSubscribed) {
                m_dbOrderSubscribed = true;
                DBSubscriptionInit();
            }
        } else if (own) {
            PriceFeedConnects = 0;
            PriceFeedFirstConnects = 0;
        }
    } else if (own && socket->Name == QLatin1String("ORD")) {
        ORDState = connected ? 1 : 0;
    } else if (own && socket->Name == QLatin1String("ACCTDDS")) {
        AcctDDSState = connected ? 1 : 0;
    }

    int panel = 0;
    QString text;
    // Only the depth feed has a panel among these sockets. When connected it goes through
    // ReportSocket to show its address; when lost it takes the common path below, still with panel
    // 3.
    if (socket == m_depthSocket) {
        panel = 3;
        tolvServiceClient *client = socket->Client();
        if (connected && client) {
            ReportSocket(client, socket, service, panel, connected);
            return;
        }
    }
    ServerOnConnect(connected, socket, service, text, panel);
}

// DB-Mode needs prices, depth unless the QTX view is on, and the order and order data sockets of
// the login's instance. An account or margin socket that is down does not hold up trading.
QStringList TConnectionSupervisor::DBDownServices() const
{
    QStringList down;
    if (!m_priceClient || !m_priceClient->GetIsConnected())
        down << QStringLiteral("PriceDDS");
    if (!TRv7ApplicationProfile::GetInstance()->CustomView && (!m_depthClient || !m_depthClient->GetIsConnected()))
        down << QStringLiteral("DepthDDS");
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstance(LoginInstanceId());
    for (const char *name : {"ORD", "ORDDDS"}) {
        // A missing instance or socket counts as down, so a login without a mapped instance is not
        // reported as ready.
        TSocketInstance *socket = instance ? instance->GetSocketInstance(QLatin1String(name)) : nullptr;
        if (!socket || !socket->Connected)
            down << DBServiceName(QLatin1String(name));
    }
    return down;
}

// --- Start-up subscriptions on the order data feed.

TsubMgr *TConnectionSupervisor::UserFeedManager(const QString &socketName) const
{
    // Null when the login has no instance, so callers have to check the result before they
    // subscribe.
    const QString instance = LoginInstanceId();
    if (instance.isEmpty())
        return nullptr;
    return TSubMgrTable::GetInstance()->Examine(TSubMgrTable::FeedKey(instance, socketName));
}

void TConnectionSupervisor::DBSubscriptionInit()
{
    DDSSubscriptionInit();
    // Tells the destructor that the market status and currency services were set up and must go
    // before the feed managers.
    m_startSubscribed = true;
    if (TRv7ApplicationProfile::GetInstance()->CustomView)
        return;
    if (TsubMgr *feed = UserFeedManager(QStringLiteral("ORDDDS"))) {
        feed->symbolOf(QStringLiteral("HKD"));
        feed->symbolOf(QStringLiteral("HKD="));
    }
}

// Detaches DB-Mode from the shared objects before freeing its links. The connect callback goes
// first, so that closing lines cannot call back into a supervisor being destroyed, and the shared
// socket pointers are cleared only if they still point to this object's sockets.
void TConnectionSupervisor::ReleaseDBLinks()
{
    if (!m_dbMode)
        return;
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    manager->OnServerConnect = nullptr;
    if (manager->PRCDDSSocket == m_dbPriceSocket.get())
        manager->PRCDDSSocket = nullptr;
    if (manager->ORDDEPDDSSocket == m_dbDepthSocket.get())
        manager->ORDDEPDDSSocket = nullptr;
    TWorkModePriceLink::SetLoginInstanceReader({});
    // The feed managers were made on raw client pointers, so they are destroyed before the
    // clients.
    m_dbSubMgrs.clear();
    m_dbClients.clear();
}

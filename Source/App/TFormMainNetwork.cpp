// The main window's server connections: the trading server, the price feed
// and the depth feed of the user's instance, their connect states and the
// subscriptions the first price-feed connect starts.
#include "Source/App/TFormMain.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Accounts/TVedizErezozi.h"
#include "Source/Core/Database/TSeedProcessor.h"
#include "Source/Core/Database/TiTSSeedProcessor.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/orderITS.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

#include <QPointer>
#include <QTimer>
#include <QTcpSocket>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");

QString AppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(kClientApp, key);
}

// A whole decimal number, else the default.
int NumberOr(const QString &text, int fallback, bool *ok = nullptr)
{
    // The whole trimmed text has to be a number: " 15 " gives 15, while "15s" and "1.5" give the
    // fallback. Through ok a caller can tell a parsed number from a fallback of the same value.
    bool parsed = false;
    const int value = text.trimmed().toInt(&parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : fallback;
}

} // namespace

// The reader is passed in, so the parsing does not depend on where the values are kept;
// ConnectNetWork hands over AppValue. A bad value does not fail the start, it is replaced by a
// default.
TReconnectSettings TReconnectSettings::Read(const std::function<QString(const QString &)> &value)
{
    TReconnectSettings s;
    bool ok = false;
    int n = NumberOr(value(QStringLiteral("SilentReconCount")), 1, &ok);
    // Zero is kept as a valid count; a negative number or unreadable text becomes 1.
    s.SilentReconCount = ok && n >= 0 ? n : 1;
    const QString silent = value(QStringLiteral("SilentReconInterval"));
    n = NumberOr(silent, 1000, &ok);
    // 1000 is both the default and the floor: "500" becomes 1000, "2500" stays as it is, and there
    // is no upper limit.
    s.SilentReconInterval = ok && n >= 1000 ? n : 1000;
    const QString normal = value(QStringLiteral("NormalReconInterval"));
    // A missing value and a bad one end differently. Missing gives 60000, while "20000" and "abc"
    // both give the floor of 30000; "45000" stays 45000.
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
    // Only the price and depth feeds are set up through here; ConnectNetWork does not apply these
    // values to the trading server clients.
    client.RetryBudget = s.SilentReconCount;
    client.ShortRetryInterval = s.SilentReconInterval;
    client.SetReconnectInterval(s.NormalReconInterval);
}

// A vital socket missing from the user's instance ends the start: the
// window cannot trade without it.
bool Refuse(TFormMain &form, const QString &text)
{
    // The reason is stored on the form before the box opens and holds up the start. The result is
    // always false, so ConnectNetWork can return it directly.
    form.StartupError = text;
    tolvLogMsg(text, tolvLogError);
    RV7MessageDlg(text, TMsgDlgType::Warning, platform::mbOK, 0);
    return false;
}

} // namespace

// Works in a fixed order: settings, server instance, trading server, feeds, subscription managers,
// and last the dialling of the feeds. False comes only from a needed ITS or PRCDDS socket that is
// missing, before any client is made. True does not mean that the links are up; the connect
// handlers report that.
bool TFormMain::ConnectNetWork()
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString login = session->GetLoginID();
    m_userProfile = std::make_unique<TiUserProfile>(login, session->GetPassword());
    TUserProfile::setInstance(m_userProfile.get());
    session->OperatorCode = Settings.IRVOverrideOP;

    bool ok = false;
    const int verifyMinutes = NumberOr(AppValue(QStringLiteral("sessionTimer")), 0, &ok);
    // A missing or unreadable sessionTimer leaves the session's interval alone; a parsed number, 0
    // included, is passed on.
    if (ok)
        session->SetVerifyInterval(verifyMinutes);

    Reconnect = TReconnectSettings::Read(&AppValue);
    tolvLogMsg(Reconnect.LogLine(), tolvLogInfo);
    const bool encrypt = strToBool(AppValue(QStringLiteral("EncryptSocket")));

    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    TServerInstance *instance = manager->GetServerInstanceByID(login, false);
    if (!instance) {
        // A login without an instance gets one: the session's InstanceID, or the default id when
        // the session names none. The instance is added if the manager does not know that id yet.
        const QString id = session->InstanceID.isEmpty() ? QStringLiteral("DefaultTOLVID") : session->InstanceID;
        instance = manager->GetServerInstance(id);
        if (!instance)
            instance = manager->AddServerInstance(id);
        manager->AddTolvId(login, false, id);
    }

    // The trading server: one per instance when the session names several.
    const bool severalInstances = !session->InstanceList.isEmpty();
    m_itsSocket = instance->GetSocketInstance(QStringLiteral("ITS"));
    // With several instances a missing ITS socket is no refusal here, because the loop further
    // down takes the socket of each server that has one.
    if (!severalInstances && !m_itsSocket)
        return Refuse(*this, QStringLiteral("Can not work without ITS"));
    m_priceSocket = instance->GetSocketInstance(QStringLiteral("PRCDDS"));
    if (!m_priceSocket)
        return Refuse(*this, QStringLiteral("Can not work without price DDS"));

    // No summary name: "SUMMARY_ITS" is the trading server's heartbeat, which
    // a summary name of "ITS" would take for the session's summary.
    m_its = std::make_unique<orderITS>(this, QStringLiteral("ITS"), QString());
    m_its->OnSessionDisconnect.Set(this, [this](const TResponceObject &reason) { ProcessSessionDisconnect(reason.Code); });
    m_its->OnITSVerifyFailed.Set(this, [this](QObject *) { HandleITSVerifyFailed(); });
    m_its->OnStatus.Set(this, [this](QObject *sender) { ITSOnConnect(sender); });
    orderITS *its = m_its.get();
    // AE-Mode: the trading server asks the member list first; the feeds are
    // dialled by the AE factory once it has come.
    const bool aeMode = TRv7ApplicationProfile::GetInstance()->ConnectionMode == TRv7ApplicationProfile::AEMode;
    // Makes and wires one trading server client without dialling it, so that all of them can be
    // registered first. m_itsClients owns the client; the returned pointer is for use only. In
    // AE-Mode a connect goes to ITSConnected instead of connected.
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
    if (severalInstances) {
        // Servers without an ITS socket are skipped. The client whose socket belongs to the
        // login's own instance becomes m_itsClient.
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
        // The login's own instance may have no ITS socket; the first client made then takes its
        // place. With no client at all m_itsClient stays null and ITSOnConnect returns at once.
        if (!m_itsClient && !m_itsClients.empty())
            m_itsClient = m_itsClients.front().get();
    } else {
        m_itsClient = wire(m_itsSocket);
        m_its->ITSClient = m_itsClient;
        manager->ITSSocket = m_itsSocket;
    }
    orderITS::SetInstance(its);
    // Dialling starts only when the client list is complete and orderITS is the shared instance.
    // ITSOnConnect judges the link over the whole list, so a connect seen halfway would be judged
    // on part of the servers.
    for (const auto &client : m_itsClients)
        client->Connect();

    // The price feed.
    m_priceClient =
        manager->GetTolvServiceClient(m_priceSocket->Host, m_priceSocket->Port, m_priceSocket->NoDelay, encrypt);
    manager->PRCDDSSocket = m_priceSocket;
    m_priceSocket->AssignedSocket(m_priceClient.get());
    m_priceSocket->SetIsNeedVerify(true);
    m_priceClient->OnConnect.Set(this, [this](QObject *sender, bool up) {
        if (m_priceSocket)
            m_priceSocket->SocketOnConnect(sender, up);
        PriceDDSOnConnect(sender, up);
    });
    m_priceClient->SetKeepAlive(true);
    ApplyReconnect(*m_priceClient, Reconnect);

    // The depth feed; with the QTX view the price feed serves depth too.
    const bool qtxView = TRv7ApplicationProfile::GetInstance()->CustomView;
    tolvServiceClient *depthClient = nullptr;
    if (!qtxView) {
        // This feed is optional here: without the socket neither a depth client nor a depth
        // manager is made, and the start goes on.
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
        // No second connection is opened: the depth entry copies the price feed's host and port,
        // and the price client carries both. m_depthClient stays null, so DepthDDSOnConnect
        // reports nothing, and DownServices leaves depth out for this view.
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
    // The setting works in reverse: with EntitlePriceDDS on, the price manager does not wait for
    // verification. The depth manager waits in either case.
    m_priceSubMgr->WaitVerified = !strToBool(AppValue(QStringLiteral("EntitlePriceDDS")));

    // In AE-Mode the feeds stay wired but undialled. The dialling comes after the managers are
    // made because the first price connect subscribes through m_priceSubMgr.
    if (!aeMode) {
        m_priceClient->Connect();
        if (m_depthClient)
            m_depthClient->Connect();
    }

    TSeedProcessor::SetInstance(std::make_unique<TiTSSeedProcessor>(QStringLiteral("tolvdata")));
    // The processor has to be installed before this, as it is used right away. The seed id is
    // fetched only for a login with at least one of the two entitlements.
    if (session->CheckEntitlement(QStringLiteral("OEStop")) || session->CheckEntitlement(QStringLiteral("OETrailStop")))
        TSeedProcessor::GetInstance()->getNextSeedID(Settings.GroupSeedIDKey, true);
    return true;
}

// --- Connect states.

void TFormMain::PriceDDSOnConnect(QObject *sender, bool connected)
{
    // An event counts only when it comes from this client's own socket; others are dropped before
    // they touch the counters or the subscriptions.
    if (!m_priceClient || sender != m_priceClient->GetClientSocket())
        return;
    if (connected) {
        ++PriceFeedConnects;
        ++PriceFeedFirstConnects;
        // Once per start: a reconnect re-opens the manager's items itself.
        if (!m_startSubscribed) {
            m_startSubscribed = true;
            DDSSubscriptionInit();
            PriceDDSSubscriptionInit();
        }
    }
    ReportSocket(m_priceClient.get(), m_priceSocket, QStringLiteral("DDS"), 2, connected);
}

void TFormMain::DepthDDSOnConnect(QObject *sender, bool connected)
{
    if (!m_depthClient || sender != m_depthClient->GetClientSocket())
        return;
    ReportSocket(m_depthClient.get(), m_depthSocket, QStringLiteral("DepthDDS"), 3, connected);
}

void TFormMain::ITSOnConnect(QObject *)
{
    if (!m_itsClient)
        return;
    // The trading server counts as up only when all its clients are connected: with two servers
    // and one of them down, the link is reported as down.
    bool up = true;
    for (const auto &client : m_itsClients)
        up = up && client->GetIsConnected();
    QString text = up ? QStringLiteral("Connected") : QStringLiteral("Disconnected");
    if (m_itsClients.size() > 1) {
        int state = 0;
        // The manager's text reaches the panel only while all clients are up; on a drop
        // ServerOnConnect replaces it with "Disconnected".
        TRv7ConnectionManager::GetInstance()->GetConnectedState(QStringLiteral("ITS"), state, text);
    }
    // The panel of the trading server exists only with the QTX view.
    const int panel = TRv7ApplicationProfile::GetInstance()->CustomView ? 3 : 4;
    ServerOnConnect(up, m_itsSocket, QStringLiteral("ITS"), text, panel);
}

void TFormMain::ReportSocket(tolvServiceClient *client, TSocketInstance *socket, const QString &service, int panel,
                             bool connected)
{
    // Stays empty on a drop, since ServerOnConnect writes "Disconnected" itself. While connected
    // the remote address is shown, unless it is masked or not known.
    QString text;
    if (connected) {
        const QByteArray address = client->GetRemoteAddress();
        text = TRv7ApplicationProfile::GetInstance()->MaskAddress || address.isEmpty()
                   ? QStringLiteral("Connected")
                   : QString::fromLatin1(address);
    }
    ServerOnConnect(connected, socket, service, text, panel);
}

// The link changes of the price feed, the depth feed and the trading server all end here. MarginM
// and RISKMAN leave early, so they cannot change TradingLinkUp or open a box. A panel number of 0
// or less means that no status panel is updated.
void TFormMain::ServerOnConnect(bool connected, TSocketInstance *socket, const QString &service, QString text,
                                int panel)
{
    DispatchServerState(socket, connected);
    // The margin engine and the risk server only show their state.
    if (service == QLatin1String("MarginM") || service == QLatin1String("RISKMAN")) {
        if (panel > 0)
            UpdateStatusPanel(panel, service, connected, text);
        return;
    }
    if (connected) {
        if (!TRv7ApplicationProfile::GetInstance()->MaskAddress && text.isEmpty())
            text = QStringLiteral("Connected");
        modifyStatusBarColor();
        // Has to run before the DB-Mode test: it raises TradingLinkUp if this was the last link
        // missing, and then no restart notice is due.
        resetIsNewConnectStatus();
        // DB-Mode: a link came back while another is still down; the
        // models only recover with a new start.
        if (m_dbMode && !TradingLinkUp && !m_reconnectNoticeOpen && service != QLatin1String("StockPriceDDS")
            && service != QLatin1String("FuturePriceDDS")) {
            // Holds back further notices until the open one is closed, so several links coming
            // back together give one box.
            m_reconnectNoticeOpen = true;
            // Boxes of a link's state open from the event loop, never inside
            // the link's own connect handler.
            QTimer::singleShot(0, this, [this] {
                RunNotice(QStringLiteral("Server is ready to connect. Please restart Velmora"),
                          TMsgDlgType::Information, platform::mbOK);
                m_reconnectNoticeOpen = false;
            });
        }
    } else {
        modifyStatusBarColor();
        // Losing the depth feed alone does not take the trading link down, although without the
        // QTX view depth has to be up before resetIsNewConnectStatus raises it. The order actions
        // are told only when the link goes from up to down.
        if (TradingLinkUp && service != QStringLiteral("DepthDDS") && service != QStringLiteral("RISKMAN")) {
            TradingLinkUp = false;
            SetOrderActionsLinkUp(false);
        }
        if (service == QStringLiteral("DDS")) {
            PriceFeedConnects = 0;
            PriceFeedFirstConnects = 0;
        }
        ReportServiceDown(service);
        text = QStringLiteral("Disconnected");
        // One question at a time: several links dropping together ask once. The timer is bound to
        // the form, so it does not fire if the form is destroyed first.
        if (strToBool(AppValue(QStringLiteral("PopupExit"))) && !m_restartAsked) {
            m_restartAsked = true;
            QTimer::singleShot(0, this, [this] {
                const int answer = RunNotice(QStringLiteral("Server is ready to connect. Please restart Velmora"),
                                             TMsgDlgType::Confirmation, platform::mbYes | platform::mbNo);
                m_restartAsked = false;
                if (answer == platform::mrYes)
                    close();
            });
        }
    }
    if (panel > 0)
        UpdateStatusPanel(panel, service, connected, text);
}

// Only raises the link. If a service is still down TradingLinkUp keeps its value; the lowering is
// done in ServerOnConnect.
void TFormMain::resetIsNewConnectStatus()
{
    if (checkSocketsStatus()) {
        TradingLinkUp = true;
        SetOrderActionsLinkUp(true);
    }
}

bool TFormMain::checkSocketsStatus(bool verified) const
{
    return DownServices(verified).isEmpty();
}

// Lists the services that are down, by the names ServerOnConnect knows; an empty list means all
// are up. With verified true a connected link also has to be verified. Outside DB-Mode, with price
// and depth up and one of two trading servers down, the result is just "ITS".
QStringList TFormMain::DownServices(bool verified) const
{
    if (m_dbMode)
        return DBDownServices();
    QStringList down;
    if (!m_priceClient || !m_priceClient->GetIsConnected() || (verified && (!m_priceSubMgr || !m_priceSubMgr->Verified)))
        down << QStringLiteral("DDS");
    // Starts from the list having clients at all; otherwise the loop would find nothing down and
    // count a missing trading server as up.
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

void TFormMain::DDSSubscriptionInit()
{
    TMarketStatusControl::SetInstance(std::make_unique<TMarketStatusControl>());
    subscrbeMarketList();
    TCurrencyProcessor::GetInstance()->InitialSubscribe();
}

void TFormMain::subscrbeMarketList()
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
    // With State 1 the rows are read at once; in any other state the first full reading waits for
    // the list to complete.
    if (m_marketList->State == 1)
        HandleMarketListUpdate(m_marketList);
    else
        m_marketList->AddOnComplete(this, [this](TsubList *) { HandleMarketListUpdate(m_marketList); });
}

// Goes through all rows at each update and only adds, so a row that goes away stays in
// ExchangeList. With "A" known and rows "A" and "B", "B" is appended and one event goes out; the
// same rows again send none.
void TFormMain::HandleMarketListUpdate(TsubListData *list)
{
    if (!list)
        return;
    bool added = false;
    for (TsubItem *row : list->Rows()) {
        // The first field is preferred and the row's key is the fallback; a row with neither is
        // skipped.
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

void TFormMain::PriceDDSSubscriptionInit()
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
    // DB-Mode adds two SEHK names, the other modes nine HKFE names such as SPREAD_HKFE_34. With
    // the QTX view only the names from preloadlist are used.
    if (!TRv7ApplicationProfile::GetInstance()->CustomView && m_dbMode) {
        preload << QStringLiteral("SPREAD_SEHK_1") << QStringLiteral("SPREAD_SEHK_2");
    } else if (!TRv7ApplicationProfile::GetInstance()->CustomView) {
        for (const char *number : {"34", "16", "20", "48", "49", "50", "51", "27", "38"})
            preload << QStringLiteral("SPREAD_HKFE_") + QLatin1String(number);
    }
    TSpreadCollection *spreads = TSpreadCollection::GetInstance();
    for (const QString &raw : preload) {
        const QString name = raw.trimmed();
        // A table that is already there is not waited for, so only the missing ones keep the ready
        // callback in place.
        if (!name.isEmpty() && !spreads->GetSpreadTable(name))
            PendingSpreads.insert(name);
    }
    processSpreadUpdate(nullptr);
}

void TFormMain::ProcessMarketSymbols(TsubList *list)
{
    if (!list)
        return;
    // The form's completion handler is removed so that a later completion does not add the symbols
    // a second time.
    list->DeleteOnComplete(this);
    QStringList symbols;
    for (const QString &symbol : list->Strings) {
        if (!symbol.trimmed().isEmpty())
            symbols << symbol;
    }
    AddToSymbolHistory(symbols);
}

// Has two roles. A null item is the setup call and installs the callback if names are pending; a
// ready table is struck off PendingSpreads. With A and B pending, A's arrival leaves the callback
// in place, and B's arrival empties the set and queues the removal.
void TFormMain::processSpreadUpdate(TsubItem *item)
{
    if (item)
        PendingSpreads.remove(item->Key());
    TSpreadCollection *spreads = TSpreadCollection::GetInstance();
    if (PendingSpreads.isEmpty()) {
        // Not from inside the callback that is running now.
        QMetaObject::invokeMethod(
            spreads, [spreads] { spreads->OnTableReady = nullptr; }, Qt::QueuedConnection);
    } else if (!item) {
        // The callback sits in the shared collection and could be called after the form is gone,
        // so it holds a QPointer, which turns null, instead of a bare this.
        QPointer<TFormMain> self(this);
        spreads->OnTableReady = [self](TsubItem *ready) {
            if (self)
                self->processSpreadUpdate(ready);
        };
    }
}

// --- The trading server's own events.

void TFormMain::ProcessSessionDisconnect(int reason)
{
    QString text;
    // Codes 50 to 52 have their own text and any other code gets the default; whatever the reason,
    // ForceEnd is called.
    switch (reason) {
    case 50: text = QStringLiteral("Someone else is using your account!"); break;
    case 51: text = QStringLiteral("Your session has expired!"); break;
    case 52: text = QStringLiteral("Your session has been terminated!"); break;
    default: text = QStringLiteral("SSM server is disconnected!"); break;
    }
    ForceEnd(text);
}

void TFormMain::HandleITSVerifyFailed()
{
    ForceEnd(QStringLiteral("Your session is invalid!"));
}

// Keeps the links from coming back but closes none of them itself. The handlers go first, so that
// later changes of the trading server no longer reach ProcessSessionDisconnect or ITSOnConnect.
void TFormMain::HandleITSDDSDisconnect()
{
    if (m_its) {
        m_its->OnStatus.Clear(this);
        m_its->OnSessionDisconnect.Clear(this);
    }
    // These pointers own nothing, and some may be null, as the depth client is with the QTX view;
    // hence the test in the loop.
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

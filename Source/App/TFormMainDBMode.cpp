// The DB-Mode start: the broker database, the price and depth feeds of the
// configured sections, every service socket of every server instance, and
// the models that read the database and the order data feeds.
#include "Source/App/TFormMain.h"

#include "Source/Core/Accounts/TMarginRatioMaster.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Accounts/TVedizErezozi.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TdbSeedProcessor.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TPriceLink.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Core/Prices/TcomfeeCalculator.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Orders/TAlerter.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TDBCTFDataModel.h"
#include "Source/WorkModes/TDBPosCallPortfolio.h"
#include "Source/WorkModes/TDBRiskManModel.h"
#include "Source/WorkModes/TMarvoProductMaster.h"
#include "Source/WorkModes/TdbProductMaster.h"
#include "Source/WorkModes/TrvSubMgr.h"
#include "Source/WorkModes/dbTolvCharge.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

#include <QGuiApplication>
#include <QSqlDatabase>

#include <stdexcept>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kDatabaseAlias = QStringLiteral("TOLVDATA");
const QString kDatabaseSection = QStringLiteral("TOLV_DATABASE");
const QString kSeedDatabase = QStringLiteral("tolvdata");

QString AppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(kClientApp, key);
}

// The sockets whose lines attach to the user's session and whose feed
// managers the models look up by feed key.
bool IsDataDistribution(const QString &socketName)
{
    return socketName == QLatin1String("ORDDDS") || socketName == QLatin1String("PRCDDS")
           || socketName == QLatin1String("ORDDEPDDS") || socketName == QLatin1String("ACCTDDS");
}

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
    bool ok = false;
    const int port = ini->ReadString(section, QStringLiteral("port")).trimmed().toInt(&ok);
    return std::make_unique<TSocketInstance>(QString(), false, ini->ReadString(section, QStringLiteral("servername")),
                                             ok ? port : 0, ini->ReadString(section, QStringLiteral("host")), name);
}

} // namespace

QString TFormMain::DBServiceName(const QString &socketName)
{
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

bool TFormMain::StartDBMode()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    m_dbMode = true;
    tolvLogMsg(QStringLiteral("!!!Work in DB-Mode!!!"), tolvLogInfo);
    QGuiApplication::setApplicationDisplayName(login + QStringLiteral("-HalvexSys Velmora"));
    setWindowTitle(QStringLiteral("%1-%2").arg(login, QStringLiteral("HalvexSys Velmora")));
    if (!ConnectDB() || !InitialModelofDBMode())
        return false;
    InitialOthers();
    return true;
}

bool TFormMain::ConnectDB()
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const QString login = session->GetLoginID();

    m_tolvDM = std::make_unique<TTolvDM>();
    m_tolvDM->AddDataMap(kDatabaseAlias, kDatabaseSection);
    TDatabaseLink::SetInstance(m_tolvDM.get());
    // Every model of this mode reads the database: without it the window
    // would show an empty order book as if the user had no orders.
    if (!m_tolvDM->GetDatabase(kDatabaseAlias).isOpen()) {
        StartupError = QStringLiteral("Cannot open the database %1: %2").arg(kDatabaseAlias, m_tolvDM->LastError());
        tolvLogMsg(StartupError, tolvLogError);
        RV7MessageDlg(StartupError, TMsgDlgType::Error, platform::mbOK, 0);
        return false;
    }
    m_userProfile = std::make_unique<TUserProfile>(login, session->GetPassword());
    TUserProfile::setInstance(m_userProfile.get());
    session->OperatorCode = Settings.RVOverrideOP;
    TWorkModePriceLink::SetLoginInstanceReader(&LoginInstanceId);

    // The DB-Mode servers speak plain lines only.
    if (strToBool(AppValue(QStringLiteral("EncryptSocket"))))
        tolvLogMsg(QStringLiteral("EncryptSocket does not apply in DB-Mode: its sockets stay unencrypted."),
                   tolvLogInfo);

    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    manager->OnServerConnect = [this](TSocketInstance *socket) { RVServerOnConnect(socket); };
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();

    // The price feed.
    m_priceClient = manager->GetTolvServiceClient(config->GetPRCDDSSection(), false);
    m_dbPriceSocket = SectionSocket(QStringLiteral("PRCDDS"), config->GetPRCDDSSection());
    m_priceSocket = m_dbPriceSocket.get();
    manager->PRCDDSSocket = m_priceSocket;
    m_priceSocket->AssignedSocket(m_priceClient.get());
    m_priceSocket->SetIsNeedVerify(true);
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
            if (socket->Name == QLatin1String("MARGIN") && !marginSim)
                continue;
            std::unique_ptr<tolvServiceClient> client =
                manager->GetTolvServiceClient(socket->Host, socket->Port, socket->NoDelay, false);
            socket->AssignedSocket(client.get());
            socket->SetIsNeedVerify(IsDataDistribution(socket->Name));
            if (IsDataDistribution(socket->Name)) {
                auto feed = std::make_unique<TrvSubMgr>(client.get());
                feed->InvalidateOnDisconnect = false;
                feed->Prefix = QStringLiteral("%1_%2_%3").arg(TsubMgr::ProcessPrefix(), instance->InstanceID, socket->Name);
                sender->AddSubMgr(TSubMgrTable::FeedKey(instance->InstanceID, socket->Name), feed.get());
                m_dbSubMgrs.push_back(std::move(feed));
            }
            client->Connect();
            m_dbClients.push_back(std::move(client));
        }
    }

    // Made last: the price manager is the process's default manager.
    m_priceSubMgr = std::make_unique<TsubMgr>(m_priceClient.get());
    m_priceSubMgr->InvalidateOnDisconnect = false;
    m_priceSubMgr->Prefix = TsubMgr::ProcessPrefix();
    m_priceClient->Connect();
    m_depthClient->Connect();

    TSeedProcessor::SetInstance(std::make_unique<TdbSeedProcessor>(kSeedDatabase));
    return true;
}

bool TFormMain::InitialModelofDBMode()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    const bool built = BuildModels([&](const std::function<void(const char *)> &creating) {
        creating("TAEAccountModel");
        m_accounts = std::make_unique<TAEAccountModel>();
        m_accounts->ModelText1 = login;
        TAccountModel::SetInstance(m_accounts.get());

        creating("TDBRiskManModel");
        auto risk = std::make_unique<TDBRiskManModel>();
        risk->DatabaseAlias = kSeedDatabase;
        TRiskManModel::SetInstance(std::move(risk));

        const QString master = ProductMasterClass(TRv7ApplicationProfile::DBMode,
                                                  AppValue(QStringLiteral("positionView")),
                                                  AppValue(QStringLiteral("MarginRatioMode")));
        if (master == QLatin1String("TMarvoProductMaster")) {
            creating("TMarvoProductMaster");
            TProductMaster::SetInstance(std::make_unique<TMarvoProductMaster>(kSeedDatabase));
        } else if (master == QLatin1String("TMarginRatioMaster")) {
            creating("TMarginRatioMaster");
            auto ratios = std::make_unique<TMarginRatioMaster>();
            ratios->LoadAllData();
            TProductMaster::SetInstance(std::move(ratios));
        } else {
            creating("TdbProductMaster");
            auto products = std::make_unique<TdbProductMaster>();
            products->DatabaseAlias = kSeedDatabase;
            TProductMaster::SetInstance(std::move(products));
        }

        creating("TTOLVOrderList");
        m_orders = std::make_unique<TTOLVOrderList>();
        TTOLVOrderList::setInstance(m_orders.get());
        m_orders->recoverFromDB();
        TTOLVOrderBaseList::SetInstance(m_orders.get());
        m_orders->RegisterUpdateNewOrder(this, [](void *data, void *custom) {
            TRv7MainControl::GetInstance()->HandleOBAutoFocus(data, custom);
        });

        creating("dbTolvCharge");
        m_charges = std::make_unique<dbTolvCharge>();
        tolvCharge::SetInstance(m_charges.get());
        m_comfee = std::make_unique<TcomfeeCalculator>(m_charges.get());
        m_comfee->ComFeeCalculate = Settings.ComFeeCalculate;
        TcomfeeCalculator::SetInstance(m_comfee.get());

        creating("TQTXPortfolioList");
        auto portfolios = std::make_unique<TQTXPortfolioList>(TGlobalSelection::GetInstance());
        portfolios->JustCalcCurrentAcct =
            TPortfolioList::JustCalcFromSetting(AppValue(QStringLiteral("justCalcCurrentAcct_portfolios")));
        TPortfolioList::SetInstance(std::move(portfolios));

        // No margin simulation in this mode.
        CreateOrderActionModels(creating, false, login);
        TAlerter *alerter = m_alerter.get();
        m_orders->RegisterManualTrade(alerter, [alerter](void *data, void *) {
            alerter->receiveMessage(TTOLVOrderBaseList::RecordOf(data), TAlerter::akManualTrade);
        });
        alerter->SetMFTSUser(login);

        InstallTurnoverModels(
            creating, "TDBPosCallPortfolio", [] { return std::make_unique<TDBPosCallPortfolio>(); },
            "TDBCTFDataModel", [] { return std::make_unique<TDBCTFDataModel>(); });

        PVAcctInfoMode = PVAcctInfoModeOf(AppValue(QStringLiteral("PVAcctInfoMode")));
        if (PVAcctInfoMode > 0) {
            m_orders->RegisterCallback([this](void *data, void *custom) { HandleLoadAccountInfo4CBTL(data, custom); },
                                       this, this);
            TGlobalSelection::GetInstance()->Listen(
                TGlobalSelection::Channel(10), this,
                [this](const TSelectionChange &) { HandleLoadAccountInfo4CBTL(nullptr, this); }, this);
            m_accountInfoRegistered = true;
        }
    });
    return built;
}

// --- Connect states.

void TFormMain::RVPriceDDSOnConnect(QObject *sender, bool connected)
{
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
        PriceFeedConnects = 0;
        PriceFeedFirstConnects = 0;
    }
    ReportSocket(m_priceClient.get(), m_priceSocket, QStringLiteral("PriceDDS"), 2, connected);
}

void TFormMain::RVServerOnConnect(TSocketInstance *socket)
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
            if (m_orders && !m_orderFeedsSubscribed.contains(socket->InstanceID)) {
                m_orderFeedsSubscribed.insert(socket->InstanceID);
                m_orders->subscribeUpdate(socket);
            }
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

QStringList TFormMain::DBDownServices() const
{
    QStringList down;
    if (!m_priceClient || !m_priceClient->GetIsConnected())
        down << QStringLiteral("PriceDDS");
    if (!TRv7ApplicationProfile::GetInstance()->CustomView && (!m_depthClient || !m_depthClient->GetIsConnected()))
        down << QStringLiteral("DepthDDS");
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstance(LoginInstanceId());
    for (const char *name : {"ORD", "ORDDDS"}) {
        TSocketInstance *socket = instance ? instance->GetSocketInstance(QLatin1String(name)) : nullptr;
        if (!socket || !socket->Connected)
            down << DBServiceName(QLatin1String(name));
    }
    return down;
}

// --- Start-up subscriptions on the order data feed.

TsubMgr *TFormMain::UserFeedManager(const QString &socketName) const
{
    const QString instance = LoginInstanceId();
    if (instance.isEmpty())
        return nullptr;
    return TSubMgrTable::GetInstance()->Examine(TSubMgrTable::FeedKey(instance, socketName));
}

void TFormMain::DBSubscriptionInit()
{
    DDSSubscriptionInit();
    m_startSubscribed = true;
    if (TRv7ApplicationProfile::GetInstance()->CustomView)
        return;
    if (TsubMgr *feed = UserFeedManager(QStringLiteral("ORDDDS"))) {
        feed->symbolOf(QStringLiteral("HKD"));
        feed->symbolOf(QStringLiteral("HKD="));
    }
}

// --- Account information of the selected account.

void TFormMain::HandleLoadAccountInfo4CBTL(void *data, void *custom)
{
    Q_UNUSED(custom);
    const QString selected = TGlobalSelection::GetInstance()->getValue(10);
    if (!data) {
        if (!selected.isEmpty())
            LoadAccountInfo4CBTL(selected);
        return;
    }
    const TtolvTrade *trade = TTOLVOrderBaseList::TradeOf(data);
    if (!trade)
        return;
    if (selected.isEmpty() || trade->Account == selected)
        LoadAccountInfo4CBTL(trade->Account);
}

void TFormMain::LoadAccountInfo4CBTL(const QString &account)
{
    // The account-level information of this broker edition is not kept by
    // the client; the hook stays for editions that do.
    Q_UNUSED(account);
}

// --- Release.

void TFormMain::ReleaseDBModeModels()
{
    if (m_orders && m_alerter)
        m_orders->RemoveManualTradeCallback(m_alerter.get());
    if (m_accountInfoRegistered) {
        if (m_orders)
            m_orders->RemoveCallback(this);
        TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(10), this);
        m_accountInfoRegistered = false;
    }
    ReleaseTurnoverModels();
}

void TFormMain::ReleaseDBLinks()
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
    m_dbSubMgrs.clear();
    m_dbClients.clear();
    if (m_userProfile && TUserProfile::IsInstalled() && TUserProfile::GetInstance() == m_userProfile.get())
        TUserProfile::setInstance(nullptr);
}

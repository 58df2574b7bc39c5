#pragma once
// The main window's server connections: it opens the service sockets the
// work mode needs (the trading server, the price and depth feeds of the
// user's instance in i-Mode and AE-Mode; the database, the configured feeds
// and every socket of every instance in DB-Mode), wires them to the
// trading-server client and the feed subscription managers, and follows
// their state: it records it in the connection manager, reports it to the
// server-state view and the status bar, keeps the order actions' trading
// link and host state current, subscribes the start-up items on the first
// price-feed connect, and has the notices ask the user to restart when a
// vital service goes down.
//
// The sockets' own verification and reconnection are the line clients' and
// the connection manager's. The main window owns the supervisor; the links
// it makes live until it goes, after the models that read them.
// Main thread only.
#include "Source/Core/Text/TResourceText.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class orderITS;
class TMainStatusBar;
class TOrderActionControl;
class TServerNotices;
class TSocketInstance;
class TsubItem;
class TsubList;
class TsubListData;
class TsubMgr;
class TTolvDM;
class TUserProfile;
class tolvServiceClient;

// The reconnect settings of the feeds, clamped to what the servers bear.
struct TReconnectSettings {
    int SilentReconCount = 1;
    int SilentReconInterval = 1000;
    int NormalReconInterval = 60000;
    // Reads "CLIENT APP" through the reader (key → text).
    static TReconnectSettings Read(const std::function<QString(const QString &)> &value);
    QString LogLine() const;
};

class TConnectionSupervisor : public QObject
{
    Q_OBJECT
public:
    // What the supervisor asks of the rest of the main window.
    struct Host
    {
        // The installed order action control (null before the models).
        std::function<TOrderActionControl *()> OrderActions;
        // DB-Mode: an instance's order-data feed came up; true once the
        // order store has subscribed its orders on it.
        std::function<bool(TSocketInstance *socket)> OrderFeedUp;
        // The user agreed to restart: the main window closes.
        std::function<void()> CloseWindow;
    };

    TConnectionSupervisor(TMainStatusBar &statusBar, TServerNotices &notices, Host host, QObject *parent = nullptr);
    ~TConnectionSupervisor() override;

    // The operator codes and the group seed key of the main window's
    // settings.
    struct Codes
    {
        QString NetworkOperator; // IRVOverrideOP
        QString DBOperator;      // RVOverrideOP
        QString GroupSeedIDKey;
    };

    // i-Mode and AE-Mode. False (Error() set, message shown) when a vital
    // socket is not configured.
    bool ConnectNetWork(const Codes &codes);
    // DB-Mode. False (Error() set, the driver's text shown) when the
    // database cannot be opened: no DB-Mode window trades without its order
    // store.
    bool ConnectDB(const Codes &codes);
    // Why the last connect failed.
    const QString &Error() const { return m_error; }
    // AE-Mode dials the feeds once the member list is there.
    void ConnectFeeds();
    // The close: every later line to the trading server is only queued.
    void MarkTradingUnverified();

    TReconnectSettings Reconnect;
    int PriceFeedConnects = 0;
    int PriceFeedFirstConnects = 0;
    bool TradingLinkUp = true;
    bool HostStatusNormal = true;
    // Spread tables asked for at start-up that have not arrived.
    QSet<QString> PendingSpreads;
    QStringList ExchangeList;
    // DB-Mode: the last states of the order-data feed, the order server and
    // the account feed of the user's instance (-1 unknown, 0 down, 1 up).
    int OrdDDSState = -1;
    int ORDState = -1;
    int AcctDDSState = -1;

    void PriceDDSOnConnect(QObject *sender, bool connected);
    void DepthDDSOnConnect(QObject *sender, bool connected);
    void ITSOnConnect(QObject *sender);
    void ServerOnConnect(bool connected, TSocketInstance *socket, const QString &service, QString text, int panel);
    void RVPriceDDSOnConnect(QObject *sender, bool connected);
    // The connect state of a socket of a server instance changed.
    void RVServerOnConnect(TSocketInstance *socket);
    // The service name a DB-Mode socket shows ("ORDDDS" → "OrdDDS"); empty
    // for a socket the window does not name.
    static QString DBServiceName(const QString &socketName);
    // The server-state event of the socket (nothing without one).
    void DispatchServerState(TSocketInstance *socket, bool connected);
    // value: the trading server's host state, 1 when normal.
    void processITSHeartBeat(QObject *sender, int value);

    void DDSSubscriptionInit();
    void PriceDDSSubscriptionInit();
    void subscrbeMarketList();
    void HandleMarketListUpdate(TsubListData *list);
    void ProcessMarketSymbols(TsubList *list);
    void processSpreadUpdate(TsubItem *item);
    void ProcessSessionDisconnect(int reason);
    void HandleITSVerifyFailed();
    void HandleITSDDSDisconnect();
    // Every vital link is connected (and, when asked, verified).
    bool checkSocketsStatus(bool verified = false) const;
    // The names of the vital services that are down.
    QStringList DownServices(bool verified = false) const;
    void resetIsNewConnectStatus();

    orderITS *ITSClient() const { return m_its.get(); }
    tolvServiceClient *PriceClient() const { return m_priceClient.get(); }
    tolvServiceClient *DepthClient() const { return m_depthClient.get(); }
    TsubMgr *PriceSubMgr() const { return m_priceSubMgr.get(); }
    TsubMgr *DepthSubMgr() const { return m_depthSubMgr.get(); }
    // The login's profile while it is the installed one.
    TUserProfile *UserProfile() const;
    // The DB-Mode price-feed socket made from the price-feed section.
    TSocketInstance *DBPriceSocket() const { return m_dbPriceSocket.get(); }
    // The ordinary feed manager of a socket of the user's instance (DB-Mode).
    TsubMgr *UserFeedManager(const QString &socketName) const;

private:
    bool Refuse(const TResourceText &text);
    void SetOrderActionsLinkUp(bool up);
    void ReportSocket(tolvServiceClient *client, TSocketInstance *socket, const QString &service, int panel,
                      bool connected);
    void DBSubscriptionInit();
    QStringList DBDownServices() const;
    void ReleaseDBLinks();

    TMainStatusBar &m_statusBar;
    TServerNotices &m_notices;
    Host m_host;
    QString m_error;
    bool m_startSubscribed = false;
    bool m_restartAsked = false;

    // The DB-Mode database module; declared first so that it goes after
    // every link that reads through it.
    std::unique_ptr<TTolvDM> m_tolvDM;
    // The trading-server clients, one per instance that has the socket;
    // m_itsClient is the user's own instance's.
    std::vector<std::unique_ptr<tolvServiceClient>> m_itsClients;
    tolvServiceClient *m_itsClient = nullptr;
    std::unique_ptr<tolvServiceClient> m_priceClient;
    std::unique_ptr<tolvServiceClient> m_depthClient;
    std::unique_ptr<orderITS> m_its;
    std::unique_ptr<TsubMgr> m_depthSubMgr;
    std::unique_ptr<TsubMgr> m_priceSubMgr;
    TSocketInstance *m_itsSocket = nullptr;
    TSocketInstance *m_priceSocket = nullptr;
    TSocketInstance *m_depthSocket = nullptr;
    TsubListData *m_marketList = nullptr;
    TsubList *m_symbolList = nullptr;
    // The login's profile: in i-Mode and AE-Mode the profile list's entry of
    // the login (the list owns it), in DB-Mode m_dbProfile.
    TUserProfile *m_userProfile = nullptr;
    std::unique_ptr<TUserProfile> m_dbProfile;

    // DB-Mode.
    bool m_dbMode = false;
    bool m_dbPriceSubscribed = false;
    bool m_dbOrderSubscribed = false;
    bool m_reconnectNoticeOpen = false;
    QSet<QString> m_orderFeedsSubscribed;
    std::unique_ptr<TSocketInstance> m_dbPriceSocket;
    std::unique_ptr<TSocketInstance> m_dbDepthSocket;
    std::vector<std::unique_ptr<tolvServiceClient>> m_dbClients;
    std::vector<std::unique_ptr<TsubMgr>> m_dbSubMgrs;
};

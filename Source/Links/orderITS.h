#pragma once
// The one object that speaks to the trading server in i-Mode and AE-Mode.
// It owns no socket: the connection manager owns the trading-server line
// client of each server instance, and this object writes into those
// clients and handles their lines and connect events. Every query,
// subscription and order command goes through sendITSMessage, which routes
// it to the server instance of its user, holds it back until the trading
// server has accepted the session there, and remembers subscriptions so
// that they are opened again after a reconnect.
//
// Order commands are never held for long: one that waits longer than the
// held-order limit ("CLIENT APP" "HeldOrderMaxAge", seconds, default 30) is
// dropped, logged and reported through OnHeldOrderExpired, so that a user
// never has an order go out long after an outage without knowing.
//
// The work is done by parts: the session gate (TITSSessionGate: routing,
// verify, held lines and their expiry, replay) and the inbound dispatcher
// (TITSInboundDispatcher: reading a line and routing it to the handler of
// its kind), both owned, and the line builders (TITSSubscriptionLines,
// TITSQueryLines). This object keeps the data start, the requests, the
// handlers and the events, and shows the gate's state under its own field
// names.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Text/TOwnedElHashList.h"
#include "Source/Links/TITSSessionGate.h"
#include "Source/Links/TLineLink.h"
#include "Source/Links/TResponceObject.h"
#include "Source/Links/TSendMsgBody.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/tolvEvent.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class LineParser;
class QTcpSocket;
class TexchOrder;
class TtolvOrder;
class TtolvSEHKManuTrade;
class TtolvTrade;
class TITSInboundDispatcher;
class TSeedQueryLink;
class TSocketInstance;
class tolvServiceClient;

// An account's balance image or update (key "ACCT_<account>", no
// currency), as typed listeners of "CID_ACCOUNTINFOUPDATE" get it. A
// listener that stores the values by tag reads the pairs straight from the
// line; the attribute object untyped listeners get is read from the line
// only when someone asks for it. Valid for the fire only.
class TAccountInfoNotice
{
public:
    TAccountInfoNotice(const QByteArray *line, QString keyAccount, std::function<const TAttrObject &()> attributes)
        : m_line(line), m_keyAccount(std::move(keyAccount)), m_attributes(std::move(attributes))
    {
    }
    // The line as received ("image|ACCT_A1|10|A1|185|...|"); null when the
    // notice did not come from a line of that form: then only Attributes.
    const QByteArray *Line() const { return m_line; }
    // The account the key names; a non-empty tag 10 of the line names it
    // instead.
    const QString &KeyAccount() const { return m_keyAccount; }
    // The line's attributes with tag 10 filled from the key when the line
    // leaves it empty: read on the first call, the same object afterwards.
    // Raises EInvalidAttrId for a line whose pairs cannot be read.
    const TAttrObject &Attributes() const { return m_attributes(); }

private:
    const QByteArray *m_line;
    QString m_keyAccount;
    std::function<const TAttrObject &()> m_attributes;
};

class orderITS : public QObject, public TChangeNotifier
{
    Q_OBJECT
    // First, so that the fields below that name its state refer to a gate
    // already made.
    TITSSessionGate m_gate;

public:
    static constexpr int DefaultHeldOrderMaxAgeSeconds = TITSSessionGate::DefaultHeldOrderMaxAgeSeconds;
    // Lines other than order commands held for one server while the session
    // is not accepted: past the limit the oldest tenth of them is dropped
    // (and logged). Order commands are never dropped here; they expire.
    static constexpr int HeldLineLimit = TITSSessionGate::HeldLineLimit;
    static constexpr int SentRequestLimit = TITSSessionGate::SentRequestLimit;

    // Every reply line of the announcement query, whole and as the server
    // sent it, cut at "|"; the parser lives for the fire only.
    static inline const TNotifyChannel<const LineParser *> AnnouncementReplyChannel{
        QStringLiteral("CID_ANNOUNCEMENTUPDATE")};
    // An error line of a custom query that names its request (74); the
    // record lives for the fire only.
    static inline const TNotifyChannel<const TAttrObject *> CustomQueryErrorChannel{
        QStringLiteral("CID_CUSTOMQUERYERROR")};
    // Balance images and updates of accounts: typed listeners get the
    // notice, untyped ones (RegisterAccountInfoUpdate) the TAttrObject.
    static inline const TNotifyChannel<TAccountInfoNotice> AccountInfoChannel{
        QStringLiteral("CID_ACCOUNTINFOUPDATE")};

    // An untyped registration on the balance channel is noted, so that the
    // attribute object it takes is read only while one is there.
    using TChangeNotifier::RegisterChannelizedCallback;
    void RegisterChannelizedCallback(const QString &channel, TChangeNotifyEvent callback, void *custom,
                                     const QObject *guard = nullptr) override;
    void RemoveChannelizedCallback(const QString &channel, const void *custom) override;

    // The installed instance (borrowed), or null (DB-Mode).
    static orderITS *GetInstance();
    static void SetInstance(orderITS *instance);

    orderITS(QObject *owner, const QString &logName, const QString &summaryName);
    ~orderITS() override;

    // --- wiring
    void AddITSServer(const QString &instanceId, tolvServiceClient *client);
    bool status(const QString & = QString()) const { return Status; }
    // Connect handlers: i-Mode (and AE-Mode once the member list came), and
    // AE-Mode until then.
    void connected(QObject *sender, bool up);
    void ITSConnected(QObject *sender, bool up);
    void initITS(QObject *socket);
    void verifySession(QObject *socket);
    void verifySuccess(QObject *socket);
    void initITSData();
    void InitAEITS();
    void InitAEITSData();
    void initConfig();

    // --- sending
    void sendITSMessage(const QString &line, const QString &routingId, const QString &account, std::uint8_t kind,
                        const QString &topic);
    // An order command of the order layer for the trading socket its (of the
    // instance serving key): written at once once the trading server has
    // accepted the session there, else held like any line and, being an
    // order, dropped after the held-order limit. The line goes out byte for
    // byte as given. Sent or Held.
    TLineLink::Result SendOrderLine(const QByteArray &line, TSocketInstance &its, const QString &key,
                                    bool isAccountKey);

    // --- requests
    void SubscribeAccountGroup(const QString &group);
    bool SubscribeAccountInfo(const QString &account);
    bool QueryAccount();
    void SubscribeAccountPosition(const QString &account);
    void SubscribeAccountPositionWithoutUpdate(const QString &account);
    bool SubscribeAccountSimInfo(const QString &account);
    void SubscribeAcctDeviceMsg();
    TsubItem *SubscribeItemByITS(const QString &key);
    TsubItem *SubscribeSymbol(const QString &key);
    TsubListData *SubscribeList(const QString &name);
    void SubscribeGroupAccounts(const QString &item, const QString &routingId);
    void subscribeOrderByUser(const QString &user);
    void subscribeOrderByAccount(const QString &account);
    void subscribeExchange(const QString &exchange);
    void SendSubscribeExchange(const QString &exchange);
    void subscribeSUBERROR(const QString &key);
    void SubscribeErrorByUser(const QString &user);
    void SubscribeCutlossFailbyUser(const QString &user);
    void SubscribeCMPTradeByUser(const QString &user);
    void SubscribeMemberSortMsg(const QString &key);
    void SubscribeMemberStatisticMsg(const QString &key);
    void UnSubscribeAccountInfo(const QString &account);
    void UnSubscribeAccountPosition(const QString &account);
    void UnSubscribeAccountSimInfo(const QString &account);
    void UnSubscribeCutlossFailbyUser(const QString &user);
    void UnSubscribeOrderByUser(const QString &user);
    void BODqueryposition(const QString &account);
    // Asks again for the sub-orders and trades of some accounts or users; the
    // lists travel quoted ("'A1','A2'"). Returns whether both queries went out.
    bool RecoverSubOrderNTradeByAccount(const QStringList &accounts);
    bool RecoverSubOrderNTradeByUser(const QStringList &users);

    // --- account channels
    void RegisterAccountInfoUpdate(TChangeNotifyEvent callback, void *custom);
    void FireAccountInfoUpdate(TAttrObject *attributes);
    void FireAccountCurrencyUpdate(TAttrObject *attributes);

    // --- inbound: the lines of a trading-server client
    // Every line of a trading-server client; an exception is logged and the
    // line dropped.
    void processITSMessage(QObject *sender, const QByteArray &line);
    void processCommand(QObject *sender, const QByteArray &line);
    // A data line: command, item key, then tag and value pairs.
    void processDDSMessage(QObject *sender, const QByteArray &line);
    // The line as it may be logged: passwords and session ids masked by
    // command and tag, as every logged line is.
    static QString GenLogMsg(const QByteArray &line);
    static QString GenLogMsg(const QString &line);

    void processSummaryMessage(const QByteArray &line);
    void processITSHeartBeat(QObject *sender, const QByteArray &line);
    void processAcctDeviceMsg(QObject *sender, const QByteArray &line);
    void processOrder(const QByteArray &line);
    void processAcctOrder(const QByteArray &line);
    void processExchOrder(const QByteArray &line);
    void processTrade(const QByteArray &line);
    void processCMPTrade(const QByteArray &line);
    void processOrderError(const QByteArray &line);
    void processSubOrderError(const QByteArray &line);
    void processComm(const QByteArray &line);
    void processAccountPosition(const QByteArray &line);
    void processAccountInfo(const QByteArray &line, const QByteArray &key);
    void processAccountGroup(const QByteArray &line);
    void processGroupAccounts(const QByteArray &line);
    void processMemberStatisticMsg(const QByteArray &line);
    void processQueryAccount(const QByteArray &line);
    void processQueryPosition(const QByteArray &line);
    void processBODQueryPosition(const QByteArray &line, const QByteArray &progress);
    void processGeneralErr(const QByteArray &line);
    void processSettlement(const QByteArray &line);
    void processDisconnect(const QByteArray &rest);

    // --- custom queries and their replies
    // Each sends one line "ITS|customquery|457|<name>|" + tag and value
    // pairs and returns whether it went out (or waits for the session). The
    // values are encoded for the line ("|" and "," escaped); a value with a
    // control character (a line break would cut the line) is refused with a
    // logged error, and nothing is sent. Marked "not in QTX": nothing is sent
    // when the application profile's custom view is QTX.
    bool CustomQueryAccountSubOrders(const QString &account); // not in QTX
    bool CustomQueryAccountTrades(const QString &account);    // not in QTX
    bool CustomQueryUserAccounts(const QString &user);        // not in QTX
    bool CustomQueryUserCircleMembers(const QString &user);
    bool CustomQueryCurrencyInfo(); // not in QTX
    bool CustomQueryUserMembers();
    bool CustomQueryUserSubOrders(const QString &user);
    bool CustomQueryUserTrades(const QString &user);
    bool QueryPosCallByAccount(const QString &account);
    bool QueryPosCallBySymbol(const QString &symbol, const QString &user);
    bool QueryRiskManAttributeValue(const QString &a, const QString &b, const QString &c, const QString &d);
    bool QueryAccountBankList(const QString &account);
    bool QueryClosePosDate(const QString &a, const QString &b, const QString &c, const QString &d, const QString &e,
                           const QString &f);
    bool QueryClosingDate(const QString &a, const QString &b, const QString &c, int n);
    bool QueryCommission(const QString &account, const QString &side);
    bool QueryCTFAllData(const QString &a, const QString &b, const QString &c);
    bool QueryFee(const QString &account);
    bool LoadAcGrpFile();
    bool LoadMargParaFile();
    bool LoadProdGrpFile();
    bool QueryMarginRatio(const QString &symbol);
    bool QueryMarginBySymbolAcct(const QString &symbol, const QString &account);
    bool QueryMoreAcctInfo(const QString &account);
    // The sub-accounts a master login may trade; the rows come to
    // OnMasterAccounts.
    bool QueryMasterAccounts(const QString &login);
    bool QuerySeedID(const QString &key);
    bool QuerySystemAnnouncement(const QString &a, const QString &b, const QString &c, const QString &d,
                                 const QString &e, const QString &f);
    // List forms: one query for several users or accounts. The account and
    // sub-order/trade lists travel quoted ("'A1','A2'"), the user accounts
    // list plain ("U1,U2"). Nothing is sent for an empty list.
    bool CustomQueryAccountSubOrders(const QStringList &accounts); // not in QTX
    bool CustomQueryAccountTrades(const QStringList &accounts);    // not in QTX
    bool CustomQueryUserAccounts(const QStringList &users);        // not in QTX
    bool CustomQueryUserSubOrders(const QStringList &users);
    bool CustomQueryUserTrades(const QStringList &users);
    // The position calls of a product over several users: the users travel
    // inside the quotes of the server's own statement ("U1','U2','U3"; one
    // user alone: "U1"). Nothing is sent when no user is left.
    bool QueryPosCallBySymbol(const QString &symbol, const QStringList &users);
    // The day's trades of a status: exchange destinations to keep and
    // accounts to leave out travel as plain lists ("HKEX,SHFE"; empty: no
    // filter).
    bool QueryCTFAllData(const QString &status, const QStringList &exchanges, const QStringList &accounts);
    // The line a query would send, or an empty text when a value is refused
    // (TITSQueryLines builds every query line).
    static QString CustomQueryLine(const QString &name, const std::vector<std::pair<QString, QString>> &pairs);
    // A list value for a query line: the items joined by ",", each between
    // single quotes when quoted. An item holding "|", ",", "'" or a control
    // character would change the list or the line: it is left out with an
    // error log. Empty items are left out silently.
    static QString CustomQueryList(const QStringList &items, bool quoted);

    // One reply line: "image|" + progress + "|" + pairs, attribute 457 the
    // query name.
    void ProcessCustomQuery(const QByteArray &reply, const QByteArray &progress);
    // Whether a progress text ("2/3") marks the last line of an answer.
    static bool IsLastMessage(const QByteArray &progress);
    void ProcessQueryMembers(const TAttrObject &attrs);
    void ProcessQueryCircleMembers(const TAttrObject &attrs, const QByteArray &line);
    void ProcessQueryCurrencyInfo(const TAttrObject &attrs, bool last);


    // --- events
    // A record handed to an event belongs to the receiver (the CALC order
    // excepted: it is only lent). An attribute object lives for the call
    // only; a receiver that keeps data copies it. "last" tells whether a
    // reply line closes its answer.
    using Attrs = const TAttrObject &;
    tolvEvent<TtolvOrder *> OnComm;
    tolvEvent<QObject *> OnStatus;
    tolvEvent<const TResponceObject &> OnSessionDisconnect;
    tolvEvent<std::unique_ptr<TtolvOrder>> OnOrder;
    tolvEvent<std::unique_ptr<TtolvOrder>> OnAcctOrder;
    tolvEvent<std::unique_ptr<TexchOrder>> OnExchOrder;
    tolvEvent<std::unique_ptr<TtolvTrade>> OnTrade;
    tolvEvent<Attrs> OnQueryPosition;
    tolvEvent<Attrs, bool> OnBODQueryPosition;
    tolvEvent<Attrs, bool> OnUnavailableStock;
    tolvEvent<Attrs, const QByteArray &> OnQueryMoreAcctInfo;
    tolvEvent<Attrs> OnQueryMarginRatio;
    tolvEvent<Attrs> OnQueryRiskManAcctStatus;
    tolvEvent<Attrs> OnQueryRiskManAttributeValue;
    tolvEvent<std::unique_ptr<TexchOrder>> OnSubOrderError;
    tolvEvent<std::unique_ptr<TtolvOrder>> OnOrderError;
    tolvEvent<Attrs> OnGeneralErr;
    tolvEvent<QObject *> OnITSVerifyFailed;
    tolvEvent<std::unique_ptr<TtolvTrade>> OnCMPTrade;
    tolvEvent<const QString &> OnSettlement;
    tolvEvent<Attrs> OnSeedID;
    tolvEvent<QObject *> OnQueryMembers;
    tolvEvent<Attrs, const QByteArray &> OnUserAccounts;
    tolvEvent<Attrs> OnUserAccountsEnd;
    tolvEvent<std::unique_ptr<TexchOrder>> OnManualExchOrder;
    tolvEvent<std::unique_ptr<TtolvSEHKManuTrade>> OnManualTrade;
    tolvEvent<std::unique_ptr<TtolvTrade>, bool> OnCTFAllData;
    tolvEvent<Attrs> OnCommission;
    tolvEvent<Attrs> OnFee;
    tolvEvent<Attrs, bool> OnPosCallBySymbol;
    tolvEvent<Attrs, bool> OnPosCallByAccount;
    tolvEvent<Attrs, bool> OnMultiplyCurrency;
    tolvEvent<Attrs> OnMarginBySymbolAcct;
    tolvEvent<Attrs, bool> OnAcctShortCut;
    tolvEvent<Attrs, bool> OnCurrencyBal;
    tolvEvent<Attrs, bool> OnTOLVGroupMembers;
    tolvEvent<Attrs, bool> OnTOLVAccountMarginRatio;
    tolvEvent<QObject *> OnCurrencyInfo;
    tolvEvent<Attrs, bool> OnHistoryOrders;
    tolvEvent<Attrs, bool> OnHistorySubOrders;
    tolvEvent<Attrs, bool> OnHistoryTrades;
    tolvEvent<Attrs, bool> OnCustomerOpenMultiplyBalance;
    tolvEvent<Attrs> OnCustomerPSL;
    tolvEvent<Attrs, bool> OnCustomerInvesID;
    tolvEvent<Attrs, bool> OnAcGrpFile;
    tolvEvent<Attrs, bool> OnProdGrpFile;
    tolvEvent<Attrs, bool> OnMargParaFile;
    tolvEvent<Attrs, bool> OnForwardPosition;
    tolvEvent<Attrs> OnMarginFreezeAcct;
    tolvEvent<Attrs> OnAllAcctRiskManAttrValue;
    tolvEvent<Attrs> OnClosingDate;
    tolvEvent<Attrs> OnClosePosDate;
    tolvEvent<Attrs> OnCustomAccountBalance;
    tolvEvent<Attrs, const QByteArray &> OnMasterAccounts;
    tolvEvent<Attrs> OnAccountPosition;
    tolvEvent<QObject *, const QByteArray &> OnAccountGroup;
    tolvEvent<QObject *, const QByteArray &> OnGroupAccounts;
    tolvEvent<Attrs, const QByteArray &, bool> OnAccountBankList;
    tolvEvent<QObject *, int> OnHeartBeat;
    tolvEvent<QObject *, const QByteArray &> OnAcctDeviceMsg;
    tolvEvent<QObject *, const QByteArray &> OnCutLossFail;
    tolvEvent<QObject *, const QByteArray &> OnCustomSort;
    // An order command held back longer than the limit: it was not sent.
    tolvEvent<const QString &> OnHeldOrderExpired;

    // --- state (the session gate's under the names of this object)
    QString &LogName = m_gate.LogName;
    QPointer<tolvServiceClient> &ITSClient = m_gate.ITSClient;
    bool &Verified = m_gate.Verified;
    int &DisconnectCount = m_gate.DisconnectCount;
    TOwnedElHashList<TSendMsgBody> &SentRequests = m_gate.SentRequests;
    // Seconds an order command may wait for the session to be accepted.
    int &HeldOrderMaxAgeSeconds = m_gate.HeldOrderMaxAgeSeconds;

    QString SummaryName;
    std::unique_ptr<TAttrObject> Summary;
    QString ItemPrefix = QStringLiteral("ORS");
    bool Status = false;
    bool DataReady = false;
    bool SupportADDS = false;
    bool ISErrSubOrder = false;
    bool SubscribeCMPTrade = false;
    bool SupportMultiLang = false;
    int CodePage = 0;
    bool AEInitialised = false;
    QString AcctDeviceText;
    QStringList Exchanges;
    std::set<QString> WaitingUsers, WaitingAccounts, WaitingExchanges;
    TOwnedElHashList<TsubItem> Items;
    TOwnedElHashList<TsubListData> ListItems;

    // Lines held back (one server instance), and per routing id.
    QStringList PendingLines() const { return m_gate.PendingLines(); }
    QStringList ServerPendingLines(const QString &routingId) const { return m_gate.ServerPendingLines(routingId); }
    int ServerPendingCount() const { return m_gate.ServerPendingCount(); }
    int ITSServerCount() const { return m_gate.ServerCount(); }
    tolvServiceClient *ITSServer(const QString &instanceId) const { return m_gate.Server(instanceId); }

    // Drops and reports held order commands older than the limit (runs on
    // a timer while lines are held; public for tests with a short limit).
    void ExpireHeldOrders() { m_gate.ExpireHeldOrders(); }

private:
    // The custom values of the untyped registrations on the balance channel
    // (a registration whose guard died meanwhile still counts).
    std::vector<const void *> m_untypedAccountInfo;
    bool HasUntypedAccountInfoListener() const;

    QString Prefixed(const QString &line) const;
    bool IsIMode() const;
    bool IsAEMode() const;
    bool CustomViewQTX() const;
    // The core's seed queries go out through this client: it is installed as
    // the seed link while no other is, and seed replies reach it through
    // OnSeedID.
    void InstallSeedLink();
    void UninstallSeedLink();
    // Sends a query line built by TITSQueryLines; an empty line (refused, or
    // a list form without items) sends nothing and answers false.
    bool SendQueryLine(const QString &line);
    void EnsureCircleAccount(const QString &id, int type, const QString &owner);

    std::unique_ptr<TITSInboundDispatcher> m_dispatch;
    std::unique_ptr<TSeedQueryLink> m_seedLink;
};

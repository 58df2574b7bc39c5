#include "Source/Links/orderITS.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Database/TSeedQueryLink.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TOrderListLink.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

#include <QSet>

#include <algorithm>

namespace {

orderITS *g_instance = nullptr;

bool StartsWithY(const QString &v)
{
    return !v.isEmpty() && (v.at(0) == u'Y' || v.at(0) == u'y');
}

QString AppValue(const char *key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), QString::fromLatin1(key));
}

QString Login()
{
    return TRv7BaseSessionModel::GetInstance()->GetLoginID();
}

bool IsOrderCommand(const QString &line)
{
    return line.startsWith(QLatin1String("ORD|"));
}

} // namespace

orderITS *orderITS::GetInstance()
{
    return g_instance;
}

void orderITS::SetInstance(orderITS *instance)
{
    g_instance = instance;
}

orderITS::orderITS(QObject *owner, const QString &logName, const QString &summaryName)
    : QObject(owner)
    , LogName(logName)
    , SummaryName(summaryName)
{
    m_held.OnExpired = [this](const QString &line) { OnHeldOrderExpired(line); };
    initConfig();
    SupportADDS = StartsWithY(AppValue("SupportADDS"));
    SupportMultiLang = StartsWithY(AppValue("SupportMultiLang"));
    int codePage = 0;
    CodePage = platform::ParseDelphiInt(AppValue("CodePage"), codePage) ? codePage : 0;
    int maxAge = 0;
    if (platform::ParseDelphiInt(AppValue("HeldOrderMaxAge"), maxAge) && maxAge > 0)
        HeldOrderMaxAgeSeconds = maxAge;
    InstallSeedLink();
}

orderITS::~orderITS()
{
    if (g_instance == this)
        g_instance = nullptr;
    UninstallSeedLink();
    for (auto &[id, client] : m_servers)
        if (client) {
            client->OnMessage.Clear(this);
            client->OnConnect.Clear(this);
        }
}

void orderITS::initConfig()
{
    ISErrSubOrder = StartsWithY(AppValue("ISErrSubOrder"));
    SubscribeCMPTrade = StartsWithY(AppValue("SubscribeCMPTrade"));
}

bool orderITS::IsIMode() const
{
    return Rv7ConnectionMode() == cmIMode;
}

bool orderITS::IsAEMode() const
{
    return Rv7ConnectionMode() == cmAEMode;
}

bool orderITS::CustomViewQTX() const
{
    return TRv7ApplicationProfile::GetInstance()->CustomView;
}

// --- wiring ------------------------------------------------------------------------

void orderITS::AddITSServer(const QString &instanceId, tolvServiceClient *client)
{
    for (auto it = m_servers.begin(); it != m_servers.end(); ++it)
        if (it->first == instanceId) {
            m_servers.erase(it);
            break;
        }
    m_servers.emplace_back(instanceId, client);
}

tolvServiceClient *orderITS::ITSServer(const QString &instanceId) const
{
    for (const auto &[id, client] : m_servers)
        if (id == instanceId)
            return client.data();
    return nullptr;
}

TSocketInstance *orderITS::ITSSocketOf(QObject *socket) const
{
    const TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    for (int i = 0; i < manager->Servers.Count(); ++i) {
        TSocketInstance *its = manager->Servers.GetByIndex(i)->GetSocketInstance(QStringLiteral("ITS"));
        if (its && its->Client() && its->Client()->GetClientSocket() == socket)
            return its;
    }
    return nullptr;
}

void orderITS::connected(QObject *sender, bool up)
{
    QPointer<orderITS> self(this);
    ITSConnected(sender, up);
    if (self)
        OnStatus(this);
}

void orderITS::ITSConnected(QObject *sender, bool up)
{
    Status = up;
    if (up) {
        initITS(sender);
        if (IsAEMode())
            InitAEITS();
    } else {
        if (m_servers.empty()) {
            DataReady = false;
            Verified = false;
            Exchanges.clear();
        }
        ++DisconnectCount;
    }
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    if (!m_servers.empty()) {
        if (TSocketInstance *its = ITSSocketOf(sender)) {
            its->ITSVerified = false;
            its->SetSocketStatus(up);
        }
    } else if (TServerInstance *instance = manager->GetServerInstanceByID(Login(), true)) {
        if (TSocketInstance *its = instance->GetSocketInstance(QStringLiteral("ITS")))
            its->SetSocketStatus(up);
    }
}

void orderITS::initITS(QObject *socket)
{
    verifySession(socket);
    CustomQueryCurrencyInfo();
    SubscribeAcctDeviceMsg();
}

void orderITS::verifySession(QObject *socket)
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    if (m_servers.empty()) {
        const QString line = QStringLiteral("ITS|verify|13|%1|0|%2|").arg(session->GetLoginID(), session->GetSessionID());
        // The session id gives the session to whoever holds it: not logged.
        tolvLogMsg(QStringLiteral(">%1|ITS|verify|13|%2|0|****|").arg(LogName, session->GetLoginID()), tolvLogInfo);
        if (ITSClient)
            SendTo(ITSClient, line);
        if (IsIMode())
            if (TOrderListLink *list = TOrderListLink::GetInstance())
                list->subscribeUpdate(TRv7ConnectionManager::GetInstance()->ITSSocket);
        return;
    }
    const QString line = QStringLiteral("ITS|verify|13|%1|0|%2|").arg(session->ServerLoginID, session->GetSessionID());
    for (const auto &[id, client] : m_servers) {
        if (client && client->GetClientSocket() == socket) {
            tolvLogMsg(QStringLiteral(">[%1]|ITS|verify|13|%2|0|****|")
                           .arg(QString::fromLatin1(client->GetRemoteAddress()), session->ServerLoginID),
                       tolvLogInfo);
            SendTo(client, line);
            return;
        }
    }
}

void orderITS::verifySuccess(QObject *socket)
{
    const QString summary = QStringLiteral("DDS|open|SUMMARY_ITS|SUMMARY_ITS|mode|both|");
    QString verifiedId;
    if (m_servers.empty()) {
        tolvLogMsg(QStringLiteral("Imm>%1|%2").arg(LogName, summary), tolvLogInfo);
        if (ITSClient)
            SendTo(ITSClient, summary);
    } else if (TSocketInstance *its = ITSSocketOf(socket)) {
        its->ITSVerified = true;
        verifiedId = its->InstanceID;
        tolvLogMsg(QStringLiteral("Imm>%1|%2").arg(verifiedId, summary), tolvLogInfo);
        SendTo(its->Client(), summary);
    }
    Verified = true;

    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    if (DisconnectCount > 0) {
        for (int i = 0; i < SentRequests.Count(); ++i) {
            const TSendMsgBody *body = SentRequests.GetByIndex(i);
            if (body->Kind == TSendMsgBody::skCustomQuery || !body->Active)
                continue;
            if (m_servers.empty()) {
                sendITSMessage(body->Msg, QString(), QString(), 0, QString());
            } else {
                const TServerInstance *instance = manager->GetServerInstanceByID(body->ServerID, false);
                if (instance && instance->InstanceID == verifiedId)
                    sendITSMessage(body->Msg, body->ServerID, QString(), 0, QString());
            }
        }
    }

    // Held while one instance was served: with several now, they go the
    // login's way, as a line without a route does.
    const QString singleRoute = m_servers.empty() ? QString() : Login();
    for (Held &held : m_held.TakeSingle())
        Release(std::move(held), singleRoute, false);
    const auto verified = [&](const TITSHeldLines::Route &route) {
        const TServerInstance *instance = manager->GetServerInstanceByID(route.id, route.accountKey);
        return instance && instance->InstanceID == verifiedId;
    };
    for (auto &[route, lines] : m_held.TakeRoutes(verified))
        for (Held &held : lines)
            Release(std::move(held), route.id, route.accountKey);
}

void orderITS::initITSData()
{
    if (DataReady)
        return;
    DataReady = true;
    const std::set<QString> users = std::exchange(WaitingUsers, {});
    for (const QString &user : users)
        subscribeOrderByUser(user);
    const std::set<QString> accounts = std::exchange(WaitingAccounts, {});
    for (const QString &account : accounts)
        subscribeOrderByAccount(account);
    const std::set<QString> exchanges = std::exchange(WaitingExchanges, {});
    for (const QString &exchange : exchanges)
        SendSubscribeExchange(exchange);
    QueryAccount();
    if (!IsAEMode() && !CustomViewQTX()) {
        BODqueryposition(QString());
        sendITSMessage(QStringLiteral("ITS|querysuborder|"), QString(), QString(), 0, QString());
        sendITSMessage(QStringLiteral("ITS|querytrade|"), QString(), QString(), 0, QString());
    }
}

void orderITS::InitAEITS()
{
    if (AEInitialised)
        return;
    AEInitialised = true;
    CustomQueryUserMembers();
    if (CustomViewQTX())
        CustomQueryUserCircleMembers(Login());
}

void orderITS::InitAEITSData()
{
    if (DataReady)
        return;
    DataReady = true;
    if (TOrderListLink *list = TOrderListLink::GetInstance())
        list->subscribeUpdate(TRv7ConnectionManager::GetInstance()->ITSSocket);
}

// --- sending -----------------------------------------------------------------------

void orderITS::SendTo(tolvServiceClient *client, const QString &line)
{
    if (client)
        client->SendMessage(platform::FromUnicode(line));
}

void orderITS::SendTo(tolvServiceClient *client, const Held &held)
{
    if (client)
        client->SendMessage(held.wire.isEmpty() ? platform::FromUnicode(held.text) : held.wire);
}

void orderITS::Release(Held &&held, const QString &routingId, bool accountKey)
{
    if (m_servers.empty()) {
        if (Verified) {
            tolvLogMsg(QStringLiteral("Imm>%1|%2").arg(LogName, GenLogMsg(held.text)), tolvLogInfo);
            SendTo(ITSClient, held);
        } else {
            tolvLogMsg(QStringLiteral("Pending>%1|%2").arg(LogName, GenLogMsg(held.text)), tolvLogInfo);
            m_held.Hold({}, std::move(held));
        }
        return;
    }
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(routingId, accountKey);
    TSocketInstance *its = instance ? instance->GetSocketInstance(QStringLiteral("ITS")) : nullptr;
    const QString id = its ? its->InstanceID : QString();
    if (its && its->Client() && its->ITSVerified) {
        tolvLogMsg(QStringLiteral("Imm>%1|%2").arg(id, GenLogMsg(held.text)), tolvLogInfo);
        SendTo(its->Client(), held);
    } else {
        tolvLogMsg(QStringLiteral("Pending>%1|%2").arg(id, GenLogMsg(held.text)), tolvLogInfo);
        m_held.Hold({false, routingId, accountKey}, std::move(held));
    }
}

void orderITS::sendITSMessage(const QString &line, const QString &routingId, const QString &account,
                              std::uint8_t kind, const QString &topic)
{
    QString routing = routingId;
    if (m_servers.empty()) {
        routing.clear();
    } else {
        if (!account.isEmpty())
            if (TAccountModel *model = TAccountModel::GetInstance())
                if (const TAccount *found = model->Accounts.GetItem(account))
                    routing = found->UserId;
        if (routing.isEmpty())
            routing = Login();
    }
    Release(m_held.Make(line, {}, IsOrderCommand(line)), routing, false);
    Remember(line, routing, kind, topic);
}

TLineLink::Result orderITS::SendOrderLine(const QByteArray &line, TSocketInstance &its, const QString &key,
                                          bool isAccountKey)
{
    Held held = m_held.Make(platform::ToUnicode(line), line, true);
    // With one instance the session gate is this client's own; with several
    // it is that of the instance the key leads to.
    const bool single = m_servers.empty();
    tolvServiceClient *client = single ? (ITSClient ? ITSClient.data() : its.Client()) : its.Client();
    const bool open = client && (single ? Verified : its.ITSVerified);
    const QString &name = single ? LogName : its.InstanceID;
    if (open) {
        tolvLogMsg(QStringLiteral("Imm>%1|%2").arg(name, GenLogMsg(line)), tolvLogInfo);
        SendTo(client, held);
        return TLineLink::Result::Sent;
    }
    tolvLogMsg(QStringLiteral("Pending>%1|%2").arg(name, GenLogMsg(line)), tolvLogInfo);
    m_held.Hold({single, single ? QString() : key, isAccountKey}, std::move(held));
    return TLineLink::Result::Held;
}

void orderITS::Remember(const QString &line, const QString &serverId, std::uint8_t kind, const QString &topic)
{
    if (kind == 0 || topic.isEmpty())
        return;
    QString key;
    if (kind == TSendMsgBody::skOpen || kind == TSendMsgBody::skClose)
        key = QStringLiteral("DDS_") + topic;
    else if (kind == TSendMsgBody::skCustomQuery)
        key = QStringLiteral("CQ_") + topic;
    else
        return;
    if (TSendMsgBody *known = SentRequests.GetItem(key)) {
        known->Active = kind != TSendMsgBody::skClose;
        return;
    }
    if (kind == TSendMsgBody::skClose)
        return;
    if (SentRequests.Count() >= SentRequestLimit)
        PruneSentRequests();
    auto body = std::make_unique<TSendMsgBody>();
    body->Key = key;
    body->Kind = kind;
    body->Topic = topic;
    body->Msg = line;
    body->Active = true;
    body->ServerID = serverId;
    SentRequests.Add(key, std::move(body));
}

void orderITS::PruneSentRequests()
{
    // Closed subscriptions and custom queries are never replayed: dropping
    // them loses nothing.
    QSet<const TSendMsgBody *> gone;
    for (int i = 0; i < SentRequests.Count(); ++i)
        if (const TSendMsgBody *body = SentRequests.GetByIndex(i);
            !body->Active || body->Kind == TSendMsgBody::skCustomQuery)
            gone.insert(body);
    const qsizetype idle = gone.size();
    // At least a tenth goes, so that a table kept full (topics opened and
    // closed by the thousand) is not walked for every new one. What the
    // closed ones and the queries do not make up is taken from the oldest
    // open subscriptions, which are then no longer opened again after a
    // reconnect.
    const qsizetype tenth = std::max(1, SentRequestLimit / 10);
    if (idle < tenth) {
        qsizetype drop = tenth - idle;
        for (int i = 0; i < SentRequests.Count() && drop > 0; ++i)
            if (const TSendMsgBody *body = SentRequests.GetByIndex(i); !gone.contains(body)) {
                tolvLogMsg(QStringLiteral("Too many subscriptions remembered: %1 is no longer replayed after a "
                                          "reconnect")
                               .arg(body->Key),
                           tolvLogWarning);
                gone.insert(body);
                --drop;
            }
    }
    tolvLogMsg(QStringLiteral("Remembered requests pruned: %1 closed or custom queries, %2 open subscriptions")
                   .arg(idle)
                   .arg(gone.size() - idle),
               tolvLogInfo);
    SentRequests.TakeItems(gone);
}

void orderITS::ExpireHeldOrders()
{
    m_held.Expire();
}

QStringList orderITS::PendingLines() const
{
    return m_held.Single();
}

QStringList orderITS::ServerPendingLines(const QString &routingId) const
{
    return m_held.OfKey(routingId);
}

void orderITS::addOrder(TtolvOrder &order)
{
    order.User = Login();
    order.OrderSource = QStringLiteral("A");
    QString error;
    if (!order.SetUserRef(QStringLiteral("%1").arg(OrderSeq, 5, 10, QLatin1Char('0')), &error))
        tolvLogMsg(QStringLiteral("Order reference refused: ") + error, tolvLogError);
    ++OrderSeq;
    sendITSMessage(QStringLiteral("ORD|add|") + order.DDSImageMessage(), QString(), QString(), 0, QString());
}

// --- requests ----------------------------------------------------------------------

QString orderITS::Prefixed(const QString &line) const
{
    return SupportADDS ? QStringLiteral("A") + line : line;
}

void orderITS::SubscribeAccountGroup(const QString &group)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|list|GROUP_%1|GROUP_%1|mode|both|").arg(group)), group, QString(),
                   TSendMsgBody::skOpen, QStringLiteral("GROUP_") + group);
}

bool orderITS::SubscribeAccountInfo(const QString &account)
{
    const QString line = Prefixed(QStringLiteral("DDS|open|ACCT_%1|ACCT_%1|mode|both|").arg(account));
    if (IsIMode())
        sendITSMessage(line, QString(), account, 0, QString());
    else
        sendITSMessage(line, QString(), account, TSendMsgBody::skOpen, QStringLiteral("ACCT_") + account);
    return true;
}

bool orderITS::QueryAccount()
{
    TUserProfile *profile = TUserProfile::GetInstance();
    return SubscribeAccountInfo(profile ? profile->UserId : QString());
}

void orderITS::SubscribeAccountPosition(const QString &account)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|list|ACCTPOS_%1|ACCTPOS_%1|mode|both|").arg(account)), QString(),
                   account, TSendMsgBody::skOpen, QStringLiteral("ACCTPOS_") + account);
}

void orderITS::SubscribeAccountPositionWithoutUpdate(const QString &account)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|list|ACCTPOS_%1|ACCTPOS_%1|mode|image|").arg(account)), QString(),
                   account, 0, QString());
}

bool orderITS::SubscribeAccountSimInfo(const QString &account)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|open|ACCTSIM_%1|ACCTSIM_%1|mode|both|").arg(account)), QString(),
                   account, TSendMsgBody::skOpen, QStringLiteral("ACCTSIM_") + account);
    return true;
}

void orderITS::SubscribeAcctDeviceMsg()
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|open|ACCT_DEVICE|ACCT_DEVICE|mode|both|")), QString(), QString(), 0,
                   QString());
}

TsubItem *orderITS::SubscribeItemByITS(const QString &key)
{
    if (TsubItem *held = Items.GetItem(key))
        return held;
    auto item = std::make_unique<TsubItem>();
    item->SetKey(key);
    TsubItem *raw = Items.Add(key, std::move(item));
    sendITSMessage(Prefixed(QStringLiteral("DDS|open|%1|%1|mode|both|").arg(key)), QString(), QString(),
                   TSendMsgBody::skOpen, key);
    return raw;
}

TsubItem *orderITS::SubscribeSymbol(const QString &key)
{
    if (TsubItem *held = Items.GetItem(key))
        return held;
    auto item = std::make_unique<TsubItem>();
    item->SetKey(key);
    TsubItem *raw = Items.Add(key, std::move(item));
    sendITSMessage(QStringLiteral("DDS|open|%1|%1|mode|both|").arg(key), QString(), QString(), TSendMsgBody::skOpen,
                   key);
    return raw;
}

TsubListData *orderITS::SubscribeList(const QString &name)
{
    if (TsubListData *held = ListItems.GetItem(name))
        return held;
    auto list = std::make_unique<TsubListData>();
    list->Name = name;
    TsubListData *raw = ListItems.Add(name, std::move(list));
    sendITSMessage(QStringLiteral("DDS|list|%1|%1|mode|both|").arg(name), QString(), QString(), TSendMsgBody::skOpen,
                   name);
    return raw;
}

void orderITS::SubscribeGroupAccounts(const QString &item, const QString &routingId)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|list|%1|%1|mode|both|").arg(item)), routingId, QString(), 0,
                   QString());
}

void orderITS::subscribeOrderByUser(const QString &user)
{
    if (!DataReady) {
        WaitingUsers.insert(user);
        return;
    }
    sendITSMessage(QStringLiteral("DDS|list|ORD_%1|ORD_%1|mode|both|").arg(user), user, QString(),
                   TSendMsgBody::skOpen, QStringLiteral("ORD_") + user);
}

void orderITS::subscribeOrderByAccount(const QString &account)
{
    if (!DataReady) {
        WaitingAccounts.insert(account);
        return;
    }
    sendITSMessage(QStringLiteral("DDS|list|ORDA_%1|ORDA_%1|mode|both|").arg(account), QString(), account,
                   TSendMsgBody::skOpen, QStringLiteral("ORDA_") + account);
}

void orderITS::subscribeExchange(const QString &exchange)
{
    if (Exchanges.contains(exchange)) {
        tolvLogMsg(QStringLiteral("Exchange:%1 has been subscribe.").arg(exchange), tolvLogInfo);
        return;
    }
    Exchanges << exchange;
    if (DataReady)
        SendSubscribeExchange(exchange);
    else
        WaitingExchanges.insert(exchange);
}

void orderITS::SendSubscribeExchange(const QString &exchange)
{
    if (!CustomViewQTX()) {
        for (const char *topic : {"SUMMARY_", "SUBORDER_", "TRADE_"})
            sendITSMessage(QStringLiteral("DDS|open|%1%2|%1%2|mode|both|").arg(QLatin1String(topic), exchange),
                           QString(), QString(), 0, QString());
    }
    if (ISErrSubOrder)
        subscribeSUBERROR(exchange);
}

void orderITS::subscribeSUBERROR(const QString &key)
{
    if (!DataReady)
        return;
    const QString line = QStringLiteral("DDS|open|SUBERROR_%1|SUBERROR_%1|mode|both|").arg(key);
    if (IsIMode())
        sendITSMessage(line, QString(), QString(), 0, QString());
    else
        sendITSMessage(line, QString(), QString(), TSendMsgBody::skOpen, QStringLiteral("SUBERROR_") + key);
}

void orderITS::SubscribeErrorByUser(const QString &user)
{
    sendITSMessage(QStringLiteral("DDS|open|ERRORD_%1|ERRORD_%1|mode|both|").arg(user), user, QString(),
                   TSendMsgBody::skOpen, QStringLiteral("ERRORD_") + user);
}

void orderITS::SubscribeCutlossFailbyUser(const QString &user)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|list|cutlossfail_%1|cutlossfail_%1|mode|both|").arg(user)), user,
                   QString(), TSendMsgBody::skOpen, QStringLiteral("cutlossfail_") + user);
}

void orderITS::SubscribeCMPTradeByUser(const QString &user)
{
    if (user.isEmpty() || Exchanges.isEmpty() || CustomViewQTX())
        return;
    for (const QString &exchange : Exchanges) {
        if (exchange.trimmed().isEmpty())
            continue;
        sendITSMessage(QStringLiteral("DDS|open|CMPTRD_%1_%2|CMPTRD_%1_%2|mode|both|").arg(exchange, user), QString(),
                       QString(), 0, QString());
    }
}

void orderITS::SubscribeMemberSortMsg(const QString &key)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|open|%1|customsort_%1|mode|both|").arg(key)), key, QString(), 0,
                   QString());
}

void orderITS::SubscribeMemberStatisticMsg(const QString &key)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|open|%1|STATISTIC_%1|mode|both|").arg(key)), key, QString(), 0,
                   QString());
}

void orderITS::UnSubscribeAccountInfo(const QString &account)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|close|ACCT_%1|").arg(account)), QString(), account,
                   TSendMsgBody::skClose, QStringLiteral("ACCT_") + account);
}

void orderITS::UnSubscribeAccountPosition(const QString &account)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|close|ACCTPOS_%1|").arg(account)), QString(), account,
                   TSendMsgBody::skClose, QStringLiteral("ACCTPOS_") + account);
}

void orderITS::UnSubscribeAccountSimInfo(const QString &account)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|close|ACCTSIM_%1|").arg(account)), QString(), account,
                   TSendMsgBody::skClose, QStringLiteral("ACCTSIM_") + account);
}

void orderITS::UnSubscribeCutlossFailbyUser(const QString &user)
{
    sendITSMessage(Prefixed(QStringLiteral("DDS|close|cutlossfail_%1|").arg(user)), user, QString(),
                   TSendMsgBody::skClose, QStringLiteral("cutlossfail_") + user);
}

void orderITS::UnSubscribeOrderByUser(const QString &user)
{
    if (!DataReady) {
        WaitingUsers.erase(user);
        return;
    }
    sendITSMessage(QStringLiteral("DDS|close|ORD_%1|").arg(user), user, QString(), TSendMsgBody::skClose,
                   QStringLiteral("ORD_") + user);
}

void orderITS::BODqueryposition(const QString &account)
{
    const QString line =
        account.isEmpty() ? QStringLiteral("ITS|boddata|") : QStringLiteral("ITS|boddata|10|%1|").arg(account);
    sendITSMessage(line, QString(), QString(), 0, QString());
}

bool orderITS::RecoverSubOrderNTradeByAccount(const QStringList &accounts)
{
    const bool subOrders = CustomQueryAccountSubOrders(accounts);
    return CustomQueryAccountTrades(accounts) && subOrders;
}

bool orderITS::RecoverSubOrderNTradeByUser(const QStringList &users)
{
    const bool subOrders = CustomQueryUserSubOrders(users);
    return CustomQueryUserTrades(users) && subOrders;
}

// --- account channels --------------------------------------------------------------

void orderITS::RegisterAccountInfoUpdate(TChangeNotifyEvent callback, void *custom)
{
    RegisterChannelizedCallback(QStringLiteral("CID_ACCOUNTINFOUPDATE"), std::move(callback), custom);
}

void orderITS::FireAccountInfoUpdate(TAttrObject *attributes)
{
    FireChannelizedEvent(QStringLiteral("CID_ACCOUNTINFOUPDATE"), attributes);
}

void orderITS::FireAccountCurrencyUpdate(TAttrObject *attributes)
{
    FireChannelizedEvent(QStringLiteral("CID_ACCOUNTCURRENCYUPDATE"), attributes);
}

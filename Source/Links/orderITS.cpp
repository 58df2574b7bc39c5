#include "Source/Links/orderITS.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Database/TSeedQueryLink.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TITSInboundDispatcher.h"
#include "Source/Links/TITSSubscriptionLines.h"
#include "Source/Links/TOrderListLink.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

namespace {

using Lines = TITSSubscriptionLines;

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
    , m_gate(logName)
    , SummaryName(summaryName)
    , m_dispatch(std::make_unique<TITSInboundDispatcher>(*this))
{
    m_gate.OnOrderExpired = [this](const QString &line) { OnHeldOrderExpired(line); };
    initConfig();
    SupportADDS = StartsWithY(AppValue("SupportADDS"));
    SupportMultiLang = StartsWithY(AppValue("SupportMultiLang"));
    int codePage = 0;
    CodePage = platform::ParseDelphiInt(AppValue("CodePage"), codePage) ? codePage : 0;
    InstallSeedLink();
}

orderITS::~orderITS()
{
    if (g_instance == this)
        g_instance = nullptr;
    UninstallSeedLink();
    m_gate.ForEachServer([this](tolvServiceClient &client) {
        client.OnMessage.Clear(this);
        client.OnConnect.Clear(this);
    });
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
    m_gate.AddServer(instanceId, client);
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
        if (m_gate.Single()) {
            DataReady = false;
            Exchanges.clear();
        }
        m_gate.Dropped();
    }
    m_gate.SocketChanged(sender, up);
}

void orderITS::initITS(QObject *socket)
{
    verifySession(socket);
    CustomQueryCurrencyInfo();
    SubscribeAcctDeviceMsg();
}

void orderITS::verifySession(QObject *socket)
{
    const bool single = m_gate.Single();
    m_gate.SendVerify(socket);
    if (single && IsIMode())
        if (TOrderListLink *list = TOrderListLink::GetInstance())
            list->subscribeUpdate(TRv7ConnectionManager::GetInstance()->ITSSocket);
}

void orderITS::verifySuccess(QObject *socket)
{
    m_gate.Accepted(socket);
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

void orderITS::sendITSMessage(const QString &line, const QString &routingId, const QString &account,
                              std::uint8_t kind, const QString &topic)
{
    m_gate.Send(line, routingId, account, kind, topic);
}

TLineLink::Result orderITS::SendOrderLine(const QByteArray &line, TSocketInstance &its, const QString &key,
                                          bool isAccountKey)
{
    return m_gate.SendOrderLine(line, its, key, isAccountKey);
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
    return Lines::Adds(line, SupportADDS);
}

void orderITS::SubscribeAccountGroup(const QString &group)
{
    const QString topic = QStringLiteral("GROUP_") + group;
    sendITSMessage(Prefixed(Lines::List(topic)), group, QString(), TSendMsgBody::skOpen, topic);
}

bool orderITS::SubscribeAccountInfo(const QString &account)
{
    const QString topic = QStringLiteral("ACCT_") + account;
    const QString line = Prefixed(Lines::Open(topic));
    if (IsIMode())
        sendITSMessage(line, QString(), account, 0, QString());
    else
        sendITSMessage(line, QString(), account, TSendMsgBody::skOpen, topic);
    return true;
}

bool orderITS::QueryAccount()
{
    TUserProfile *profile = TUserProfile::GetInstance();
    return SubscribeAccountInfo(profile ? profile->UserId : QString());
}

void orderITS::SubscribeAccountPosition(const QString &account)
{
    const QString topic = QStringLiteral("ACCTPOS_") + account;
    sendITSMessage(Prefixed(Lines::List(topic)), QString(), account, TSendMsgBody::skOpen, topic);
}

void orderITS::SubscribeAccountPositionWithoutUpdate(const QString &account)
{
    sendITSMessage(Prefixed(Lines::List(QStringLiteral("ACCTPOS_") + account, QStringLiteral("image"))), QString(),
                   account, 0, QString());
}

bool orderITS::SubscribeAccountSimInfo(const QString &account)
{
    const QString topic = QStringLiteral("ACCTSIM_") + account;
    sendITSMessage(Prefixed(Lines::Open(topic)), QString(), account, TSendMsgBody::skOpen, topic);
    return true;
}

void orderITS::SubscribeAcctDeviceMsg()
{
    sendITSMessage(Prefixed(Lines::Open(QStringLiteral("ACCT_DEVICE"))), QString(), QString(), 0, QString());
}

TsubItem *orderITS::SubscribeItemByITS(const QString &key)
{
    if (TsubItem *held = Items.GetItem(key))
        return held;
    auto item = std::make_unique<TsubItem>();
    item->SetKey(key);
    TsubItem *raw = Items.Add(key, std::move(item));
    sendITSMessage(Prefixed(Lines::Open(key)), QString(), QString(), TSendMsgBody::skOpen, key);
    return raw;
}

TsubItem *orderITS::SubscribeSymbol(const QString &key)
{
    if (TsubItem *held = Items.GetItem(key))
        return held;
    auto item = std::make_unique<TsubItem>();
    item->SetKey(key);
    TsubItem *raw = Items.Add(key, std::move(item));
    sendITSMessage(Lines::Open(key), QString(), QString(), TSendMsgBody::skOpen, key);
    return raw;
}

TsubListData *orderITS::SubscribeList(const QString &name)
{
    if (TsubListData *held = ListItems.GetItem(name))
        return held;
    auto list = std::make_unique<TsubListData>();
    list->Name = name;
    TsubListData *raw = ListItems.Add(name, std::move(list));
    sendITSMessage(Lines::List(name), QString(), QString(), TSendMsgBody::skOpen, name);
    return raw;
}

void orderITS::SubscribeGroupAccounts(const QString &item, const QString &routingId)
{
    sendITSMessage(Prefixed(Lines::List(item)), routingId, QString(), 0, QString());
}

void orderITS::subscribeOrderByUser(const QString &user)
{
    if (!DataReady) {
        WaitingUsers.insert(user);
        return;
    }
    const QString topic = QStringLiteral("ORD_") + user;
    sendITSMessage(Lines::List(topic), user, QString(), TSendMsgBody::skOpen, topic);
}

void orderITS::subscribeOrderByAccount(const QString &account)
{
    if (!DataReady) {
        WaitingAccounts.insert(account);
        return;
    }
    const QString topic = QStringLiteral("ORDA_") + account;
    sendITSMessage(Lines::List(topic), QString(), account, TSendMsgBody::skOpen, topic);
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
            sendITSMessage(Lines::Open(QLatin1String(topic) + exchange), QString(), QString(), 0, QString());
    }
    if (ISErrSubOrder)
        subscribeSUBERROR(exchange);
}

void orderITS::subscribeSUBERROR(const QString &key)
{
    if (!DataReady)
        return;
    const QString topic = QStringLiteral("SUBERROR_") + key;
    if (IsIMode())
        sendITSMessage(Lines::Open(topic), QString(), QString(), 0, QString());
    else
        sendITSMessage(Lines::Open(topic), QString(), QString(), TSendMsgBody::skOpen, topic);
}

void orderITS::SubscribeErrorByUser(const QString &user)
{
    const QString topic = QStringLiteral("ERRORD_") + user;
    sendITSMessage(Lines::Open(topic), user, QString(), TSendMsgBody::skOpen, topic);
}

void orderITS::SubscribeCutlossFailbyUser(const QString &user)
{
    const QString topic = QStringLiteral("cutlossfail_") + user;
    sendITSMessage(Prefixed(Lines::List(topic)), user, QString(), TSendMsgBody::skOpen, topic);
}

void orderITS::SubscribeCMPTradeByUser(const QString &user)
{
    if (user.isEmpty() || Exchanges.isEmpty() || CustomViewQTX())
        return;
    for (const QString &exchange : Exchanges) {
        if (exchange.trimmed().isEmpty())
            continue;
        sendITSMessage(Lines::Open(QStringLiteral("CMPTRD_%1_%2").arg(exchange, user)), QString(), QString(), 0,
                       QString());
    }
}

void orderITS::SubscribeMemberSortMsg(const QString &key)
{
    sendITSMessage(Prefixed(Lines::Open(key, QStringLiteral("customsort_") + key)), key, QString(), 0, QString());
}

void orderITS::SubscribeMemberStatisticMsg(const QString &key)
{
    sendITSMessage(Prefixed(Lines::Open(key, QStringLiteral("STATISTIC_") + key)), key, QString(), 0, QString());
}

void orderITS::UnSubscribeAccountInfo(const QString &account)
{
    const QString topic = QStringLiteral("ACCT_") + account;
    sendITSMessage(Prefixed(Lines::Close(topic)), QString(), account, TSendMsgBody::skClose, topic);
}

void orderITS::UnSubscribeAccountPosition(const QString &account)
{
    const QString topic = QStringLiteral("ACCTPOS_") + account;
    sendITSMessage(Prefixed(Lines::Close(topic)), QString(), account, TSendMsgBody::skClose, topic);
}

void orderITS::UnSubscribeAccountSimInfo(const QString &account)
{
    const QString topic = QStringLiteral("ACCTSIM_") + account;
    sendITSMessage(Prefixed(Lines::Close(topic)), QString(), account, TSendMsgBody::skClose, topic);
}

void orderITS::UnSubscribeCutlossFailbyUser(const QString &user)
{
    const QString topic = QStringLiteral("cutlossfail_") + user;
    sendITSMessage(Prefixed(Lines::Close(topic)), user, QString(), TSendMsgBody::skClose, topic);
}

void orderITS::UnSubscribeOrderByUser(const QString &user)
{
    if (!DataReady) {
        WaitingUsers.erase(user);
        return;
    }
    const QString topic = QStringLiteral("ORD_") + user;
    sendITSMessage(Lines::Close(topic), user, QString(), TSendMsgBody::skClose, topic);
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

void orderITS::RegisterChannelizedCallback(const QString &channel, TChangeNotifyEvent callback, void *custom,
                                           const QObject *guard)
{
    if (channel.compare(AccountInfoChannel.Name(), Qt::CaseInsensitive) == 0)
        m_untypedAccountInfo.push_back(custom);
    TChangeNotifier::RegisterChannelizedCallback(channel, std::move(callback), custom, guard);
}

void orderITS::RemoveChannelizedCallback(const QString &channel, const void *custom)
{
    if (channel.compare(AccountInfoChannel.Name(), Qt::CaseInsensitive) == 0)
        std::erase(m_untypedAccountInfo, custom);
    TChangeNotifier::RemoveChannelizedCallback(channel, custom);
}

bool orderITS::HasUntypedAccountInfoListener() const
{
    return !m_untypedAccountInfo.empty();
}

void orderITS::RegisterAccountInfoUpdate(TChangeNotifyEvent callback, void *custom)
{
    RegisterChannelizedCallback(QStringLiteral("CID_ACCOUNTINFOUPDATE"), std::move(callback), custom);
}

void orderITS::FireAccountInfoUpdate(TAttrObject *attributes)
{
    if (!attributes) {
        FireChannelizedEvent(AccountInfoChannel.Name(), attributes);
        return;
    }
    const TAccountInfoNotice notice(nullptr, QString(), [attributes]() -> const TAttrObject & { return *attributes; });
    Fire(AccountInfoChannel, notice, attributes);
}

void orderITS::FireAccountCurrencyUpdate(TAttrObject *attributes)
{
    FireChannelizedEvent(QStringLiteral("CID_ACCOUNTCURRENCYUPDATE"), attributes);
}

/*
 * Talks to the trading server: request methods build subscription and query lines and send them
 * through m_gate, while inbound lines go to m_dispatch, which routes them to the process handlers
 * that fire events and channels. A connect sends the verification, the currency query and the
 * device subscription. Order and exchange subscriptions wait in the Waiting sets until initITSData
 * sets DataReady and sends them; in AE mode the members reply leads to InitAEITSData instead.
 * Listeners may delete this object, so methods that go on working after an event check a QPointer
 * first.
 */
#include "Source/Links/orderITS.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Database/TSeedQueryLink.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Links/TITSInboundDispatcher.h"
#include "Source/Links/TITSQueryLines.h"
#include "Source/Links/TITSSubscriptionLines.h"
#include "Source/Links/TOrderListLink.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TSocketInstance.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"
#include "tolvlib/tolvServiceClient.h"

#include <QCoreApplication>
#include <QTimer>

#include <exception>
#include <optional>

namespace {

using Lines = TITSSubscriptionLines;

// The server instance of the trading-server socket the data flow starts on.
QString TradingInstanceID()
{
    // With no trading-server socket configured the id is empty rather than an error.
    const TSocketInstance *its = TRv7ConnectionManager::GetInstance()->ITSSocket;
    return its ? its->InstanceID : QString();
}

// Does not own the object. It is set through SetInstance and cleared by the destructor of the
// instance it points to.
orderITS *g_instance = nullptr;

// Looks at the first letter only: "Y", "yes" and "Yup" switch a setting on, while an empty text or
// anything else leaves it off.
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
    // The bare this needs no guard, because m_gate is a member and cannot outlive the object.
    m_gate.OnOrderExpired = [this](const QString &line) { OnHeldOrderExpired(line); };
    initConfig();
    SupportADDS = StartsWithY(AppValue("SupportADDS"));
    SupportMultiLang = StartsWithY(AppValue("SupportMultiLang"));
    int codePage = 0;
    // A setting that does not parse as a number gives 0, whatever the failed parse left in
    // codePage.
    CodePage = platform::ParseDelphiInt(AppValue("CodePage"), codePage) ? codePage : 0;
    InstallSeedLink();
}

orderITS::~orderITS()
{
    // Another instance may have been registered in the meantime; its registration must survive
    // this one's end.
    if (g_instance == this)
        g_instance = nullptr;
    UninstallSeedLink();
    // The clients are not deleted here and may live on, so handlers that were registered under
    // this have to be taken off them, or the next line or connection change would call into a
    // destroyed object.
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
    // Handlers reached from ITSConnected may delete this object, and OnStatus is a member, so it
    // is fired only when the object is still there.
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
        // With a single server a drop ends the data session. Clearing DataReady makes later order
        // subscriptions wait and lets initITSData do its work again after the next connect;
        // clearing Exchanges lets the same exchanges be subscribed anew. With several servers the
        // others may still be up, so both are kept.
        if (m_gate.Single()) {
            DataReady = false;
            Exchanges.clear();
        }
        m_gate.Dropped();
    }
    // The gate hears of the change last: on a connect, the verification and the first requests
    // have been handed to it by then.
    m_gate.SocketChanged(sender, up);
}

void orderITS::initITS(QObject *socket)
{
    // The verification goes to the gate ahead of the two requests below, which are handed over
    // without waiting here for the server's answer.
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
            list->subscribeUpdate(TradingInstanceID());
}

void orderITS::verifySuccess(QObject *socket)
{
    m_gate.Accepted(socket);
}

void orderITS::initITSData()
{
    // Runs once per data session: a second call does nothing until a drop of the single server has
    // cleared DataReady.
    if (DataReady)
        return;
    // Must be set before the loops below. subscribeOrderByUser and subscribeOrderByAccount look at
    // it, and would put each entry back into its waiting set instead of sending it.
    DataReady = true;
    // The set is emptied into a local copy first, so nothing that happens during the sends can
    // change the set being walked, and no entry is sent again by a later run.
    const std::set<QString> users = std::exchange(WaitingUsers, {});
    for (const QString &user : users)
        subscribeOrderByUser(user);
    const std::set<QString> accounts = std::exchange(WaitingAccounts, {});
    for (const QString &account : accounts)
        subscribeOrderByAccount(account);
    const std::set<QString> exchanges = std::exchange(WaitingExchanges, {});
    // Sent directly and not through subscribeExchange, which would find the name already in
    // Exchanges and turn it away as a repeat.
    for (const QString &exchange : exchanges)
        SendSubscribeExchange(exchange);
    QueryAccount();
    // The overall start data, sub-orders and trades are asked for here without an account or user;
    // AE mode and the custom view skip these three requests.
    if (!IsAEMode() && !CustomViewQTX()) {
        BODqueryposition(QString());
        sendITSMessage(QStringLiteral("ITS|querysuborder|"), QString(), QString(), 0, QString());
        sendITSMessage(QStringLiteral("ITS|querytrade|"), QString(), QString(), 0, QString());
    }
}

void orderITS::InitAEITS()
{
    // Not cleared on a drop, unlike DataReady, so a reconnect does not repeat the members queries.
    if (AEInitialised)
        return;
    AEInitialised = true;
    CustomQueryUserMembers();
    // The circle rows (the login's member firm, its own and hedge accounts,
    // the members it looks after) belong to the "QTX" edition; elsewhere the
    // member list of the login comes with the members query alone, and a
    // server of another edition need not know the circle query.
    if (CustomViewQTX())
        CustomQueryUserCircleMembers(Login());
}

void orderITS::InitAEITSData()
{
    // The AE counterpart of initITSData, reached from ProcessQueryMembers. It opens the data
    // session and starts the order list, but sends none of the account or exchange requests made
    // there.
    if (DataReady)
        return;
    DataReady = true;
    if (TOrderListLink *list = TOrderListLink::GetInstance())
        list->subscribeUpdate(TradingInstanceID());
}

// --- sending -----------------------------------------------------------------------

void orderITS::sendITSMessage(const QString &line, const QString &routingId, const QString &account,
                              std::uint8_t kind, const QString &topic)
{
    // The request methods below send through here. They pass either skOpen or skClose together
    // with the topic concerned, or kind 0 with an empty topic; routingId and account are
    // alternatives, and many requests leave both empty.
    m_gate.Send(line, routingId, account, kind, topic);
}

TLineLink::Result orderITS::SendOrderLine(const QByteArray &line, TSocketInstance &its, const QString &key,
                                          bool isAccountKey)
{
    return m_gate.SendOrderLine(line, its, key, isAccountKey);
}

// --- requests ----------------------------------------------------------------------

QString orderITS::Prefixed(const QString &line) const
{
    // For the lines whose form depends on the SupportADDS setting. Order, symbol, list and
    // exchange subscriptions are sent without it, so check which kind a new request belongs to.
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
    // The user's own id takes the place of an account: a UserId of "U1" opens "ACCT_U1". Without a
    // profile the topic is just "ACCT_".
    return SubscribeAccountInfo(profile ? profile->UserId : QString());
}

void orderITS::SubscribeAccountPosition(const QString &account)
{
    const QString topic = QStringLiteral("ACCTPOS_") + account;
    sendITSMessage(Prefixed(Lines::List(topic)), QString(), account, TSendMsgBody::skOpen, topic);
}

void orderITS::SubscribeAccountPositionWithoutUpdate(const QString &account)
{
    // Same item as SubscribeAccountPosition, but with the extra "image" argument and with kind 0,
    // so the gate is given no opened topic for it.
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
    // A key that is already held is answered from Items and sends nothing, so callers may ask for
    // the same item repeatedly.
    if (TsubItem *held = Items.GetItem(key))
        return held;
    auto item = std::make_unique<TsubItem>();
    item->SetKey(key);
    // Items takes ownership; the caller gets a borrowed pointer that is good for as long as Items
    // keeps the entry. Adding comes before sending, so the item can be found by the time anything
    // arrives for it.
    TsubItem *raw = Items.Add(key, std::move(item));
    sendITSMessage(Prefixed(Lines::Open(key)), QString(), QString(), TSendMsgBody::skOpen, key);
    return raw;
}

TsubItem *orderITS::SubscribeSymbol(const QString &key)
{
    // Shares Items with SubscribeItemByITS but sends the line without the ADDS form. Whichever of
    // the two is called first for a key decides the form that is sent.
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
    // Works like the item subscriptions, but with its own collection, so a list and an item may
    // have the same name.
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
    // Before the data session starts the user is only noted. The set folds repeated requests into
    // one, and initITSData calls back here once DataReady is set.
    if (!DataReady) {
        WaitingUsers.insert(user);
        return;
    }
    const QString topic = QStringLiteral("ORD_") + user;
    sendITSMessage(Lines::List(topic), user, QString(), TSendMsgBody::skOpen, topic);
}

void orderITS::subscribeOrderByAccount(const QString &account)
{
    // Parked in the same way as a user's orders, in a set of its own because account and user
    // travel in different arguments of the send.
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
    // Noted at once, whether the lines go out now or later, so a second request is turned away
    // even while the first is still waiting. SubscribeCMPTradeByUser also walks this list.
    Exchanges << exchange;
    if (DataReady)
        SendSubscribeExchange(exchange);
    else
        WaitingExchanges.insert(exchange);
}

void orderITS::SendSubscribeExchange(const QString &exchange)
{
    if (!CustomViewQTX()) {
        // Exchange "X1" opens "SUMMARY_X1", "SUBORDER_X1" and "TRADE_X1". The custom view leaves
        // these out, yet the error topic below depends on its own setting alone.
        for (const char *topic : {"SUMMARY_", "SUBORDER_", "TRADE_"})
            sendITSMessage(Lines::Open(QLatin1String(topic) + exchange), QString(), QString(), 0, QString());
    }
    if (ISErrSubOrder)
        subscribeSUBERROR(exchange);
}

void orderITS::subscribeSUBERROR(const QString &key)
{
    // Nothing is parked here, unlike for orders: a request made too early is dropped. The
    // exchanges' error topics are not lost by that, because SendSubscribeExchange runs only once
    // DataReady is set.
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
    // One line per exchange known at this moment, for example "CMPTRD_X1_U7". Exchanges added
    // later are not covered until this is called again.
    for (const QString &exchange : Exchanges) {
        if (exchange.trimmed().isEmpty())
            continue;
        // Both arguments are given in one arg call, which replaces the markers in a single pass; a
        // "%2" inside an exchange name would therefore stay as it is.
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
    // The topic has to be spelled exactly as in SubscribeAccountInfo, since it is what ties the
    // close to the earlier open. The same holds for the other unsubscribe methods.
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
    // While the data session has not started, the request sits in the waiting set, so taking it
    // out is enough and no close line is sent.
    if (!DataReady) {
        WaitingUsers.erase(user);
        return;
    }
    const QString topic = QStringLiteral("ORD_") + user;
    sendITSMessage(Lines::Close(topic), user, QString(), TSendMsgBody::skClose, topic);
}

void orderITS::BODqueryposition(const QString &account)
{
    // An empty account asks without naming one; account "A1" gives "ITS|boddata|10|A1|". The
    // account stands in the line only and is not passed on as an argument of the send.
    const QString line =
        account.isEmpty() ? QStringLiteral("ITS|boddata|") : QStringLiteral("ITS|boddata|10|%1|").arg(account);
    sendITSMessage(line, QString(), QString(), 0, QString());
}

bool orderITS::RecoverSubOrderNTradeByAccount(const QStringList &accounts)
{
    // Kept in a variable so that both queries go out: the trades query stands on the left of the
    // && and is therefore sent even when the sub-order query returned false. The result is true
    // only when both were sent.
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
    // Remembers who wants the attribute object of an account image. processAccountInfo asks this
    // list whether it has to build that object before it fires; the channel name is matched
    // without regard to case.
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
    // Without an attribute object there is nothing a typed notice could offer, so the channel is
    // fired by name with the null pointer.
    if (!attributes) {
        FireChannelizedEvent(AccountInfoChannel.Name(), attributes);
        return;
    }
    // The notice carries neither a raw line nor an account, so a typed listener has to fetch its
    // values through the function. That function refers to the caller's object, which must stay
    // alive until Fire returns.
    const TAccountInfoNotice notice(nullptr, QString(), [attributes]() -> const TAttrObject & { return *attributes; });
    Fire(AccountInfoChannel, notice, attributes);
}

void orderITS::FireAccountCurrencyUpdate(TAttrObject *attributes)
{
    FireChannelizedEvent(QStringLiteral("CID_ACCOUNTCURRENCYUPDATE"), attributes);
}

// ====================================================================================
// The named one-off queries of the trading server (their lines are built by
// TITSQueryLines) and the replies handled by the client itself; the inbound
// dispatcher routes each reply by the query name in attribute 457, and its
// progress text ("2/3") tells whether more lines follow.
// ====================================================================================

namespace {

// Gives an empty id when there is no session, where Login above expects one to exist.
QString LoginId()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->GetLoginID() : QString();
}

TUserProfile *ProfileOf(const QString &user)
{
    TUserProfileList *list = TUserProfileList::GetInstance();
    return list ? list->GetUserProfile(user) : nullptr;
}

// Lets code that knows only TSeedQueryLink send its seed query through this client; an empty key
// is ignored. It holds a plain reference, so it has to be withdrawn before the client goes, which
// the destructor does through UninstallSeedLink.
class ITSSeedLink : public TSeedQueryLink
{
public:
    explicit ITSSeedLink(orderITS &its) : m_its(its) {}
    void QuerySeedID(const QString &key) override
    {
        if (!key.isEmpty())
            m_its.QuerySeedID(key);
    }

private:
    orderITS &m_its;
};

} // namespace

void orderITS::InstallSeedLink()
{
    // A link that is already installed stays in charge. m_seedLink is then null, and that is how
    // UninstallSeedLink knows there is nothing to undo.
    if (TSeedQueryLink::GetInstance())
        return;
    m_seedLink = std::make_unique<ITSSeedLink>(*this);
    TSeedQueryLink *link = m_seedLink.get();
    // Replies travel back through OnSeedID to whoever listens on the link. The raw pointer serves
    // as handler key and as capture, so the handler must be cleared before the link is destroyed.
    OnSeedID.Set(link, [link](const TAttrObject &reply) { link->FireSeedID(reply); });
    TSeedQueryLink::SetInstance(link);
}

void orderITS::UninstallSeedLink()
{
    if (!m_seedLink)
        return;
    // Withdrawn only while it is still the installed one, so a link set by someone else in the
    // meantime is not removed.
    if (TSeedQueryLink::GetInstance() == m_seedLink.get())
        TSeedQueryLink::SetInstance(nullptr);
    OnSeedID.Clear(m_seedLink.get());
    m_seedLink.reset();
}

// --- queries: the lines are built by TITSQueryLines --------------------------------

QString orderITS::CustomQueryLine(const QString &name, const std::vector<std::pair<QString, QString>> &pairs)
{
    return TITSQueryLines::Line(name, pairs);
}

QString orderITS::CustomQueryList(const QStringList &items, bool quoted)
{
    return TITSQueryLines::List(items, quoted);
}

bool orderITS::SendQueryLine(const QString &line)
{
    // An empty line means the builder produced no query: nothing is sent and the caller sees
    // false. True says only that the line was handed over, not that the server answered.
    if (line.isEmpty())
        return false;
    sendITSMessage(line, QString(), QString(), 0, QString());
    return true;
}

bool orderITS::CustomQueryAccountSubOrders(const QStringList &accounts)
{
    // In the custom view this returns false before a line is built. The check is repeated in the
    // account, user-accounts and currency queries, but not in the sub-order and trade queries by
    // user.
    return !CustomViewQTX() && SendQueryLine(TITSQueryLines::AccountSubOrders(accounts));
}

bool orderITS::CustomQueryAccountTrades(const QStringList &accounts)
{
    return !CustomViewQTX() && SendQueryLine(TITSQueryLines::AccountTrades(accounts));
}

bool orderITS::CustomQueryUserAccounts(const QStringList &users)
{
    return !CustomViewQTX() && SendQueryLine(TITSQueryLines::UserAccounts(users));
}

bool orderITS::CustomQueryUserSubOrders(const QStringList &users)
{
    return SendQueryLine(TITSQueryLines::UserSubOrders(users));
}

bool orderITS::CustomQueryUserTrades(const QStringList &users)
{
    return SendQueryLine(TITSQueryLines::UserTrades(users));
}

bool orderITS::CustomQueryAccountSubOrders(const QString &account)
{
    return !CustomViewQTX() && SendQueryLine(TITSQueryLines::AccountSubOrders(account));
}

bool orderITS::CustomQueryAccountTrades(const QString &account)
{
    return !CustomViewQTX() && SendQueryLine(TITSQueryLines::AccountTrades(account));
}

bool orderITS::CustomQueryUserAccounts(const QString &user)
{
    return !CustomViewQTX() && SendQueryLine(TITSQueryLines::UserAccounts(user));
}

bool orderITS::CustomQueryUserCircleMembers(const QString &user)
{
    // Marked first, so that a member listed twice is asked for once.
    if (TUserProfile *profile = ProfileOf(user))
        profile->IsCircleMembersAsked = true;
    return SendQueryLine(TITSQueryLines::UserCircleMembers(user));
}

bool orderITS::CustomQueryCurrencyInfo()
{
    return !CustomViewQTX() && SendQueryLine(TITSQueryLines::CurrencyInfo());
}

bool orderITS::CustomQueryUserMembers()
{
    // The installed profile's id is preferred; the login id serves while no profile is installed.
    const QString user = TUserProfile::IsInstalled() ? TUserProfile::GetInstance()->UserId : LoginId();
    return SendQueryLine(TITSQueryLines::UserMembers(user));
}

bool orderITS::CustomQueryUserSubOrders(const QString &user)
{
    return SendQueryLine(TITSQueryLines::UserSubOrders(user));
}

bool orderITS::CustomQueryUserTrades(const QString &user)
{
    return SendQueryLine(TITSQueryLines::UserTrades(user));
}

bool orderITS::QueryPosCallByAccount(const QString &account)
{
    return SendQueryLine(TITSQueryLines::PosCallByAccount(account));
}

bool orderITS::QueryPosCallBySymbol(const QString &symbol, const QString &user)
{
    return SendQueryLine(TITSQueryLines::PosCallBySymbol(symbol, user));
}

bool orderITS::QueryRiskManAttributeValue(const QString &a, const QString &b, const QString &c, const QString &d)
{
    return SendQueryLine(TITSQueryLines::RiskManAttributeValue(a, b, c, d));
}

bool orderITS::QueryAccountBankList(const QString &account)
{
    return SendQueryLine(TITSQueryLines::AccountBankList(account));
}

bool orderITS::QueryClosePosDate(const QString &a, const QString &b, const QString &c, const QString &d,
                                 const QString &e, const QString &f)
{
    return SendQueryLine(TITSQueryLines::ClosePosDate(a, b, c, d, e, f));
}

bool orderITS::QueryClosingDate(const QString &a, const QString &b, const QString &c, int n)
{
    return SendQueryLine(TITSQueryLines::ClosingDate(a, b, c, n));
}

bool orderITS::QueryCommission(const QString &account, const QString &side)
{
    return SendQueryLine(TITSQueryLines::Commission(account, side));
}

bool orderITS::QueryCTFAllData(const QString &a, const QString &b, const QString &c)
{
    return SendQueryLine(TITSQueryLines::CTFAllData(a, b, c));
}

bool orderITS::QueryPosCallBySymbol(const QString &symbol, const QStringList &users)
{
    return SendQueryLine(TITSQueryLines::PosCallBySymbol(symbol, users));
}

bool orderITS::QueryCTFAllData(const QString &status, const QStringList &exchanges, const QStringList &accounts)
{
    return SendQueryLine(TITSQueryLines::CTFAllData(status, exchanges, accounts));
}

bool orderITS::QueryFee(const QString &account)
{
    return SendQueryLine(TITSQueryLines::Fee(account));
}

bool orderITS::LoadAcGrpFile()
{
    return SendQueryLine(TITSQueryLines::AcGrpFile());
}

bool orderITS::LoadMargParaFile()
{
    return SendQueryLine(TITSQueryLines::MargParaFile());
}

bool orderITS::LoadProdGrpFile()
{
    return SendQueryLine(TITSQueryLines::ProdGrpFile());
}

bool orderITS::QueryMarginRatio(const QString &symbol)
{
    return SendQueryLine(TITSQueryLines::MarginRatio(symbol));
}

bool orderITS::QueryMarginBySymbolAcct(const QString &symbol, const QString &account)
{
    return SendQueryLine(TITSQueryLines::MarginBySymbolAcct(symbol, account));
}

bool orderITS::QueryMoreAcctInfo(const QString &account)
{
    return SendQueryLine(TITSQueryLines::MoreAcctInfo(account));
}

bool orderITS::QueryMasterAccounts(const QString &login)
{
    return SendQueryLine(TITSQueryLines::MasterAccounts(login));
}

bool orderITS::QuerySeedID(const QString &key)
{
    return SendQueryLine(TITSQueryLines::SeedID(key));
}

bool orderITS::QuerySystemAnnouncement(const QString &a, const QString &b, const QString &c, const QString &d,
                                       const QString &e, const QString &f)
{
    QString userRef;
    if (TUserProfile::IsInstalled()) {
        const TUserProfile *me = TUserProfile::GetInstance();
        const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
        // Either of two roles makes the user count as a branch, which decides whether the branch
        // reference or the user's own one is sent. Without a session the user's own is taken, and
        // without an installed profile the reference stays empty.
        const bool branch = session
                            && (session->CheckEntitlement(QStringLiteral("ROLE.BRANCH"))
                                || session->CheckEntitlement(QStringLiteral("ROLE.INTERBROKER")));
        userRef = branch ? me->BranchUserRefValue : me->UserRefValue;
    }
    return SendQueryLine(
        TITSQueryLines::SystemAnnouncement(a, b, c, d, e, f, userRef, Rv7ConnectionMode() == cmIMode));
}

// --- replies -------------------------------------------------------------------------

bool orderITS::IsLastMessage(const QByteArray &progress)
{
    const qsizetype slash = progress.indexOf('/');
    // A reply without progress text is complete in itself, so empty counts as last, while any
    // other text without a slash does not.
    if (slash < 0)
        return progress.isEmpty();
    // Compares the two halves as text: "3/3" is the last line, "2/3" is not, and "03/3" would not
    // be either.
    return progress.left(slash).compare(progress.mid(slash + 1), Qt::CaseInsensitive) == 0;
}

void orderITS::ProcessCustomQuery(const QByteArray &reply, const QByteArray &progress)
{
    m_dispatch->CustomQueryReply(reply, progress);
}

// --- the replies handled here --------------------------------------------------------

void orderITS::ProcessQueryMembers(const TAttrObject &attrs)
{
    const QString members = attrs.getValue(201);
    if (TUserProfile::IsInstalled())
        if (auto *me = dynamic_cast<TiUserProfile *>(TUserProfile::GetInstance())) {
            me->setDummyAccount(attrs.getValue(10));
            // Worked on as a copy, because replace changes the string in place and members is
            // still needed with its original separators below.
            QString list = members;
            me->SetMemberList(list.replace(u',', QStringLiteral("\r\n")));
        }
    QStringList ids;
    // Line breaks and commas both separate ids here: "A1, B2\r\nC3" gives "A1", "B2" and "C3"
    // after trimming.
    if (!members.isEmpty())
        for (const QString &id : QString(members).replace(QStringLiteral("\r\n"), QStringLiteral(",")).split(u','))
            ids << id.trimmed();
    QStringList names = attrs.getValue(202).split(u',');
    // Drops the empty entry a closing comma leaves behind: "N1,N2," splits into three parts and
    // ends up as two. An empty text splits into one empty part and ends up as none.
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    // Names belong to ids by position only, so with differing counts none is assigned rather than
    // shifting them onto the wrong users. Ids without a profile are passed over.
    if (!ids.isEmpty() && ids.size() == names.size())
        for (qsizetype n = 0; n < ids.size(); ++n)
            if (!ids[n].isEmpty())
                if (TUserProfile *p = ProfileOf(ids[n]))
                    p->FullName = names[n];
    // Done after the loop, so for the user in tag 13 the name in tag 200 replaces one taken from
    // the list.
    if (TUserProfile *p = ProfileOf(attrs.getValue(13)))
        p->FullName = attrs.getValue(200);
    QPointer<orderITS> self(this);
    OnQueryMembers(this);
    if (!self)
        return;
    OnStatus(this);
    if (!self)
        return;
    // Follows both events, so their listeners have run with the member data in place before the
    // data session opens and the order list subscribes.
    InitAEITSData();
    // From here on the connection changes of each client lead to connected. The handler is
    // registered under this, which is the key the destructor clears.
    auto rebind = [this](tolvServiceClient *client) {
        if (client)
            client->OnConnect.Set(this, [this](QObject *s, bool up) { connected(s, up); });
    };
    if (m_gate.Single())
        rebind(ITSClient.data());
    else
        m_gate.ForEachServer([&rebind](tolvServiceClient &client) { rebind(&client); });
}

void orderITS::EnsureCircleAccount(const QString &id, int type, const QString &owner)
{
    TAccountModel *model = TAccountModel::GetInstance();
    if (!model)
        return;
    TUserProfile *ownerProfile = ProfileOf(owner);
    const QString display = ownerProfile ? ownerProfile->FullName : QString();
    // For an account the model already holds only the display name is refreshed; its type and
    // owner are left as they were.
    if (TAccount *known = model->GetAccountInfo(id)) {
        known->DisplayAcctName = display;
        return;
    }
    auto account = std::make_unique<TAccount>();
    account->AcctId = id;
    account->UserId = owner;
    account->DisplayAcctName = display;
    account->AcctType = type;
    // The model takes ownership of the new account. Its display name is empty when the owner has
    // no profile.
    model->AddNewAccount(std::move(account));
}

void orderITS::ProcessQueryCircleMembers(const TAttrObject &attrs, const QByteArray &line)
{
    const QString user = attrs.getValue(13);
    if (user.isEmpty())
        return;
    QByteArray rawName;
    // The name is cut from the raw line because it is decoded with a code page of its own further
    // down. Each marker is five bytes long: with "|201|" at 10 and "|202|" at 20, the name is the
    // five bytes from 15 to 19.
    const qsizetype from = line.indexOf("|201|");
    const qsizetype to = from < 0 ? -1 : line.indexOf("|202|", from + 5);
    if (from >= 0 && to >= 0)
        rawName = line.mid(from + 5, to - from - 5).trimmed();
    else
        rawName = platform::FromUnicode(attrs.getValue(201).trimmed());
    const QString name = platform::ToUnicode(rawName, 54936);
    auto value = [&attrs](int id) { return attrs.getValue(id).trimmed(); };
    const QString a200 = value(200), a202 = value(202), a203 = value(203), a204 = value(204), a205 = value(205),
                  a206 = value(206), a207 = value(207), a208 = value(208), a209 = value(209), a210 = value(210);

    TUserProfile *profile = ProfileOf(user);
    // A reply about a user without a profile is dropped whole: no account is filed and no event
    // fires.
    if (!profile)
        return;
    profile->FullName = name;
    profile->UserRefValue = a202;
    profile->BranchUserRefValue = a203;
    // 202 names the user who holds this user's member accounts (the owner
    // they are filed under below): the member the user belongs to, the user
    // itself for a member.
    profile->MemberId = a202;
    profile->CircleValue208 = a208;
    profile->CircleValue210 = a210;
    // Stops the member loop, in this and in later replies, from querying this user again.
    profile->IsLoadedUser = true;
    if (!a208.isEmpty())
        if (TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance())
            manager->AddTolvId(user, false, a208);
    const bool mine = user == LoginId();
    if (!a205.isEmpty()) {
        profile->SelfAccount = a205;
        bool ok = false;
        const int type = a209.toInt(&ok);
        // Type 3 is used when tag 209 is not a number. The account is filed under the user named
        // in tag 202, not under the user the reply is about.
        EnsureCircleAccount(a205, ok ? type : 3, a202);
    }
    QPointer<orderITS> self(this);
    if (!a206.isEmpty()) {
        profile->SecondAccount = a206;
        EnsureCircleAccount(a206, 2, a202);
        // Told for the login's own circle only, and before tag 207 is looked at, so a listener
        // sees the account of tag 206 in SecondAccount.
        if (mine)
            FireChannelizedEvent(QStringLiteral("CID_HEDGEACCOUNTBACK"), profile);
        if (!self)
            return;
    }
    if (!a207.isEmpty()) {
        // When 206 and 207 are both filled, both accounts are filed, with types 2 and 8, and
        // SecondAccount ends up holding the one from 207.
        profile->SecondAccount = a207;
        EnsureCircleAccount(a207, 8, a202);
    }
    if (!a204.isEmpty()) {
        bool ok = false;
        const int v = a204.toInt(&ok);
        profile->CircleValue204 = ok ? v : 0;
    }
    if (mine) {
        FireChannelizedEvent(QStringLiteral("CID_SELFACCOUNTBACK"), profile);
        if (!self)
            return;
    }
    if (!a200.isEmpty()) {
        TUserProfile *me = TUserProfile::IsInstalled() ? TUserProfile::GetInstance() : nullptr;
        TUserProfileList *list = TUserProfileList::GetInstance();
        // Each member not yet loaded gets a circle query of its own, and its reply comes back to
        // this method, so the circle is walked level by level. It ends because loaded or already
        // asked members, and those without a profile, are skipped.
        for (const QString &raw : a200.split(u',')) {
            const QString member = raw.trimmed();
            if (member.isEmpty())
                continue;
            if (me)
                me->AddAccessableUser(member);
            // Asked once: the mark is set when the query goes out, so a
            // member listed by several circles is not asked again.
            TUserProfile *known = list ? list->GetUserProfile(member) : nullptr;
            if (known && !known->IsLoadedUser && !known->IsCircleMembersAsked)
                CustomQueryUserCircleMembers(member);
        }
    }
    // Fired for every user with a profile once all values are stored and the queries for further
    // members have gone out.
    FireChannelizedEvent(QStringLiteral("CID_USERPROFILEBACK"), profile);
}

void orderITS::ProcessQueryCurrencyInfo(const TAttrObject &attrs, bool last)
{
    const QString name = attrs.getValue(200);
    const QString value = attrs.getValue(201);
    if (TUserConfigMgr *config = TUserConfigMgr::GetInstance()) {
        // An empty base currency falls back to "HKD"; the two lists are passed on even when they
        // are empty.
        if (name == QLatin1String("TOLVBaseCurrency"))
            config->BaseCurrency = value.isEmpty() ? QStringLiteral("HKD") : value;
        else if (name.compare(QLatin1String("TradeAbleCur"), Qt::CaseSensitive) == 0)
            config->SetMultiCurrencyList(value);
        else if (name.compare(QLatin1String("UnConvertCur"), Qt::CaseSensitive) == 0)
            config->SetAloneCurrencyList(value);
    }
    // The currency settings come as one name and value per line, so listeners are told only after
    // the last of them, and even when there is no configuration object to store them in.
    if (last)
        OnCurrencyInfo(this);
}

// ====================================================================================
// The handlers of the trading-server client's inbound lines: the inbound
// dispatcher (TITSInboundDispatcher) routes each line here by its kind, and
// each handler turns it into a record for an event, or an attribute object
// for an event or a channel.
// ====================================================================================

namespace {

// The rest of the line after its first "|" (empty when there is none),
// without a copy: valid while the line lives.
QByteArray AfterFirstBar(const QByteArray &line)
{
    const qsizetype bar = line.indexOf('|');
    return bar < 0 ? QByteArray() : QByteArray::fromRawData(line.constData() + bar + 1, line.size() - bar - 1);
}

TAttrObject Parsed(const QByteArray &line)
{
    TAttrObject attrs;
    attrs.processCommand(line);
    return attrs;
}

// The record an account image is read into. Images come one per account and
// name the same tags, so one record is kept from image to image: each image
// refreshes the texts of the one before in place (an image replaces every
// value, whatever the record held) instead of building some forty new ones.
// Any other command, and a line read while the kept record is being handed
// out, gets a record of its own.
class AccountRecord
{
public:
    explicit AccountRecord(const QByteArray &line)
        : m_kept(!Busy() && line.startsWith("image|")), m_attrs(m_kept ? Kept() : m_own)
    {
        if (!m_kept) {
            m_attrs.processCommand(line);
            return;
        }
        // Marked before the parsing, so an image read while this one is in use, for instance from
        // a listener, gets its own record and cannot overwrite the values being read.
        Busy() = true;
        // The kept record still has the key of the image before; without this it could show up
        // under another account.
        m_attrs.SetKey(QString());
        try {
            m_attrs.processCommand(line);
        } catch (...) {
            // The destructor does not run for an object whose constructor throws, so the mark is
            // taken back by hand. Otherwise the kept record would count as busy for good.
            Busy() = false;
            throw;
        }
    }
    ~AccountRecord()
    {
        if (m_kept)
            Busy() = false;
    }
    // A copy would release the busy mark a second time, and its reference would still point at the
    // first object's record.
    AccountRecord(const AccountRecord &) = delete;
    AccountRecord &operator=(const AccountRecord &) = delete;
    TAttrObject &operator*() { return m_attrs; }

private:
    static TAttrObject &Kept()
    {
        static TAttrObject kept;
        return kept;
    }
    // A plain flag without a lock: it guards against nested use on one thread, not against use
    // from several.
    static bool &Busy()
    {
        static bool busy = false;
        return busy;
    }
    // The order of these members matters. They are initialised as declared, and m_attrs is bound
    // by looking at m_kept and may refer to m_own.
    bool m_kept;
    TAttrObject m_own;
    TAttrObject &m_attrs;
};

int IntOr(const QString &text, int fallback)
{
    // Blanks around the number are accepted, so " 12 " gives 12; "12x", an empty text and a number
    // too large for int give the fallback.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Builds the record of a data line (command, key, pairs) and hands it over
// only when someone listens.
template <class Record, class Event>
void HandOver(const Event &event, const QByteArray &line)
{
    if (!event.Assigned())
        return;
    event(Record::CreateFromCommand(AfterFirstBar(line)));
}

} // namespace

// --- command dispatch ---------------------------------------------------------------

void orderITS::processITSMessage(QObject *sender, const QByteArray &line)
{
    m_dispatch->Line(sender, line);
}

void orderITS::processCommand(QObject *sender, const QByteArray &line)
{
    m_dispatch->Command(sender, line);
}

void orderITS::processDDSMessage(QObject *sender, const QByteArray &line)
{
    m_dispatch->DataLine(sender, line);
}

// --- records ------------------------------------------------------------------------

void orderITS::processOrder(const QByteArray &line)
{
    HandOver<TtolvOrder>(OnOrder, line);
}

void orderITS::processAcctOrder(const QByteArray &line)
{
    HandOver<TtolvOrder>(OnAcctOrder, line);
}

void orderITS::processOrderError(const QByteArray &line)
{
    HandOver<TtolvOrder>(OnOrderError, line);
}

void orderITS::processTrade(const QByteArray &line)
{
    HandOver<TtolvTrade>(OnTrade, line);
}

void orderITS::processCMPTrade(const QByteArray &line)
{
    HandOver<TtolvTrade>(OnCMPTrade, line);
}

void orderITS::processSubOrderError(const QByteArray &line)
{
    HandOver<TexchOrder>(OnSubOrderError, line);
}

void orderITS::processExchOrder(const QByteArray &line)
{
    if (!OnExchOrder.Assigned())
        return;
    std::unique_ptr<TexchOrder> order = TexchOrder::CreateFromCommand(AfterFirstBar(line));
    // Outside AE mode a login that is not a master sees only orders where it is the user or the
    // account; others are dropped silently. AE mode and master logins get every order.
    if (!IsAEMode() && !TRv7ApplicationProfile::GetInstance()->GetIsMasterLogin()) {
        const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
        const QString login = session ? session->GetLoginID() : QString();
        if (order->User != login && order->Account != login)
            return;
    }
    OnExchOrder(std::move(order));
}

void orderITS::processComm(const QByteArray &line)
{
    // Built even without a listener; it is only lent to one.
    std::unique_ptr<TtolvOrder> order = TtolvOrder::CreateFromCommand(AfterFirstBar(line));
    OnComm(order.get());
}

// --- attribute pushes ---------------------------------------------------------------

void orderITS::processSummaryMessage(const QByteArray &line)
{
    // Made with the first summary line and then kept: later lines are read into the same object,
    // which OnStatus listeners can look at.
    if (!Summary)
        Summary = std::make_unique<TAttrObject>();
    Summary->processCommand(line);
    OnStatus(this);
}

void orderITS::processITSHeartBeat(QObject *sender, const QByteArray &line)
{
    if (!OnHeartBeat.Assigned())
        return;
    // A heartbeat without a usable number in tag 5 is passed on as 1.
    OnHeartBeat(sender, IntOr(Parsed(line).getValue(5), 1));
}

void orderITS::processAcctDeviceMsg(QObject *sender, const QByteArray &line)
{
    AcctDeviceText = Parsed(line).getValue(25);
    // The stored text follows each line, even an empty one, but listeners hear only of a text with
    // content.
    if (!AcctDeviceText.isEmpty())
        OnAcctDeviceMsg(sender, platform::FromUnicode(AcctDeviceText));
}

void orderITS::processAccountInfo(const QByteArray &line, const QByteArray &key)
{
    const bool sim = key.startsWith("ACCTSIM_");
    QByteArrayView split; // account or account + "_" + currency
    bool any = false;
    if (sim) {
        // Skips the eight bytes of "ACCTSIM_", so "ACCTSIM_A1_USD" leaves "A1_USD".
        split = QByteArrayView(key).sliced(8);
        any = true;
    } else {
        // "ACCT_M*_" has eight bytes but only seven are cut, which leaves its last "_" for the
        // search below: "ACCT_M*_A1" becomes "_A1" and then "A1". An ordinary "ACCT_A1" is cut at
        // its own first "_" and gives "A1" too.
        const QByteArrayView k = key.startsWith("ACCT_M*_") ? QByteArrayView(key).sliced(7) : QByteArrayView(key);
        if (const qsizetype us = k.indexOf('_'); us >= 0) {
            split = k.sliced(us + 1);
            any = true;
        }
    }
    QString account, currency;
    if (any) {
        // The first "_" parts account and currency: "A1_USD" gives "A1" and "USD", while "A1"
        // alone leaves the currency empty and so counts as the account's overall balance.
        const qsizetype us = split.indexOf('_');
        account = platform::ToUnicode(us < 0 ? split : split.first(us));
        if (us >= 0)
            currency = platform::ToUnicode(split.sliced(us + 1));
    }
    // The attribute object of the line, keyed, tag 10 (and 23) filled from
    // the key where the line leaves them empty.
    const auto fill = [&](TAttrObject &attrs) {
        attrs.SetKey(platform::ToUnicode(key));
        // Values from the line take precedence; the key only fills gaps. This has to run after the
        // line was parsed, since an image replaces the values of the record.
        if (attrs.getValue(10).isEmpty() && !account.isEmpty())
            attrs.setValue(10, account);
        if (!currency.isEmpty() && attrs.getValue(23).isEmpty())
            attrs.setValue(23, currency);
    };
    // Simulated and per-currency images go to channels that take the attribute object directly, so
    // it is always built here. Only the overall balance of a real account goes on to the typed
    // notice below.
    if (sim || !currency.isEmpty()) {
        // Stays in scope until the channel has been fired, which keeps the shared record marked as
        // busy while listeners read it.
        AccountRecord record(line);
        TAttrObject &attrs = *record;
        fill(attrs);
        if (sim)
            FireChannelizedEvent(currency.isEmpty() ? QStringLiteral("CID_ACCOUNTSIMUPDATE")
                                                    : QStringLiteral("CID_ACCOUNTCURRENCYSIMUPDATE"),
                                 &attrs);
        else
            FireAccountCurrencyUpdate(&attrs);
        return;
    }
    // A balance image of one account: a typed listener (the account model)
    // stores the values straight from the line, so the attribute object is
    // read only for a listener that asks for it.
    struct Lazy {
        const QByteArray &line;
        const decltype(fill) &filler;
        std::optional<AccountRecord> record;
        TAttrObject &Get()
        {
            // The line is parsed at the first request and at most once, however many listeners
            // ask; a typed listener that reads the raw line itself never causes it.
            if (!record) {
                record.emplace(line);
                filler(**record);
            }
            return **record;
        }
    } lazy{line, fill, std::nullopt};
    // One pointer: the notice's function keeps it without an allocation.
    const TAccountInfoNotice notice(&line, account, [&lazy]() -> const TAttrObject & { return lazy.Get(); });
    // Untyped listeners receive a pointer rather than a function, so for them the object has to
    // exist before firing. Everything the notice refers to lives on this stack frame, so a
    // listener must not keep it.
    TAttrObject *untyped = HasUntypedAccountInfoListener() ? &lazy.Get() : nullptr;
    Fire(AccountInfoChannel, notice, untyped);
}

void orderITS::processQueryAccount(const QByteArray &line)
{
    AccountRecord record(line);
    FireAccountInfoUpdate(&*record);
}

void orderITS::processAccountPosition(const QByteArray &line)
{
    if (OnAccountPosition.Assigned())
        OnAccountPosition(Parsed(line));
}

void orderITS::processQueryPosition(const QByteArray &line)
{
    if (OnQueryPosition.Assigned())
        OnQueryPosition(Parsed(line));
}

void orderITS::processBODQueryPosition(const QByteArray &line, const QByteArray &progress)
{
    if (OnBODQueryPosition.Assigned())
        OnBODQueryPosition(Parsed(line), IsLastMessage(progress));
}

void orderITS::processMemberStatisticMsg(const QByteArray &line)
{
    // Kept in a variable because the channel takes a pointer; the object is gone once the
    // listeners have returned.
    TAttrObject attrs = Parsed(line);
    FireChannelizedEvent(QStringLiteral("CID_USERSTATISTICMSG"), &attrs);
}

void orderITS::processAccountGroup(const QByteArray &line)
{
    // Handed on unparsed, as are the group accounts below; reading the line is up to the listener.
    OnAccountGroup(this, line);
}

void orderITS::processGroupAccounts(const QByteArray &line)
{
    OnGroupAccounts(this, line);
}

void orderITS::processSettlement(const QByteArray &line)
{
    if (OnSettlement.Assigned())
        OnSettlement(platform::ToUnicode(line));
}

// --- errors and the forced end ------------------------------------------------------

namespace {

// Error code 21: the box and the end, posted to the event loop once however
// many such lines arrive.
void PostSessionInvalid(orderITS &its)
{
    // Not inside the read loop: the box's own loop would handle the link's
    // later lines under it, and a second code 21 would stack a second box.
    // The posted end is a child timer of this client, so a second code 21
    // finds it, and it goes with the client.
    static const QString kEndTimer = QStringLiteral("SessionInvalidEnd");
    if (its.findChild<QTimer *>(kEndTimer, Qt::FindDirectChildrenOnly)) {
        tolvLogMsg(QStringLiteral("Session invalid again: the program is closing already"), tolvLogInfo);
        return;
    }
    // A child of the client and not deleted when it fires, so the search above also finds it while
    // the message box is open.
    auto *end = new QTimer(&its);
    end->setObjectName(kEndTimer);
    end->setSingleShot(true);
    QObject::connect(end, &QTimer::timeout, &its, [] {
        RV7MessageDlg(QCoreApplication::translate("orderITS", "Session invalid,the program will be closed"),
                      TMsgDlgType::Information, platform::mbOK, 0);
        // The session ended by the server's word: the exit code says so.
        Rv7Terminate(2);
    });
    // Zero delay means the timer fires when control is back in the event loop, after the current
    // read has finished.
    end->start(0);
}

} // namespace

void orderITS::processGeneralErr(const QByteArray &line)
{
    // A query error names the view that asked (74) and goes to it alone,
    // whether or not anyone takes general errors. Without that listener
    // nothing else is read: the other error lines are left to their records.
    const bool general = OnGeneralErr.Assigned();
    // A plain text search spares parsing every error line when nobody takes general errors; it is
    // wider than the exact test on tag 9 below, which makes the decision.
    if (!general && !line.toUpper().contains("CUSTOMQUERY"))
        return;
    TAttrObject attrs;
    try {
        attrs = Parsed(line);
    } catch (const std::exception &) {
        // A line that cannot be parsed is an error only for a general listener; when it was read
        // merely to look for a query error it is dropped.
        if (general)
            throw;
        return;
    }
    const QString code = attrs.getValue(39);
    // Code 30 is kept out of this branch, so a failed verification is not delivered to a view as
    // the error of its query.
    if (code != QLatin1String("30")
        && attrs.getValue(9).compare(QLatin1String("CUSTOMQUERY"), Qt::CaseInsensitive) == 0
        && !attrs.getValue(74).trimmed().isEmpty()) {
        const TAttrObject *error = &attrs;
        Fire(CustomQueryErrorChannel, error);
        return;
    }
    if (!general)
        return;
    // Codes 30 and 21 have ways of their own and do not reach OnGeneralErr, yet they are acted on
    // only while that event has a listener, because of the return above.
    if (code == QLatin1String("30")) {
        OnITSVerifyFailed(this);
        return;
    }
    if (code == QLatin1String("21")) {
        PostSessionInvalid(*this);
        return;
    }
    OnGeneralErr(attrs);
}

void orderITS::processDisconnect(const QByteArray &rest)
{
    if (!OnSessionDisconnect.Assigned())
        return;
    // The prefix supplies the command and key that stand before the pairs, so a rest of
    // "39|5|25|bye|" can be read by tag like an ordinary line.
    const TAttrObject attrs = Parsed("image|1|" + rest);
    // Tag 25 gives the text and tag 39 the code, with 0 when the code is missing or not a number.
    const TResponceObject response(6, false, attrs.getValue(25), IntOr(attrs.getValue(39), 0));
    OnSessionDisconnect(response);
}

// --- log masking --------------------------------------------------------------------

QString orderITS::GenLogMsg(const QString &line)
{
    return tolvMaskSecrets(line);
}

QString orderITS::GenLogMsg(const QByteArray &line)
{
    // Masking works on the raw bytes first, so only the masked text is converted for the log.
    return platform::ToUnicode(tolvMaskSecrets(line));
}

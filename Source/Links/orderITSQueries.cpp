// The named one-off queries of the trading server (their lines are built by
// TITSQueryLines) and the replies handled by the client itself; the inbound
// dispatcher routes each reply by the query name in attribute 457, and its
// progress text ("2/3") tells whether more lines follow.
#include "Source/Links/orderITS.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Database/TSeedQueryLink.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TITSInboundDispatcher.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TITSQueryLines.h"
#include "platform/CodePage.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

#include <exception>

namespace {

// Empty when no session model exists yet, so callers can compare or send the result without a null
// test.
QString LoginId()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->GetLoginID() : QString();
}

// Null when there is no profile list. Callers also test the result for a user the list doesn't
// hold, and then skip the update rather than create a profile.
TUserProfile *ProfileOf(const QString &user)
{
    TUserProfileList *list = TUserProfileList::GetInstance();
    return list ? list->GetUserProfile(user) : nullptr;
}

// Adapter through which code that knows only TSeedQueryLink asks for a seed id. It keeps a
// reference to the orderITS, so it must not outlive it; m_seedLink owns it, and UninstallSeedLink
// takes it down.
class ITSSeedLink : public TSeedQueryLink
{
public:
    explicit ITSSeedLink(orderITS &its) : m_its(its) {}
    void QuerySeedID(const QString &key) override
    {
        // An empty key is dropped here, before a query line is built.
        if (!key.isEmpty())
            m_its.QuerySeedID(key);
    }

private:
    orderITS &m_its;
};

} // namespace

void orderITS::InstallSeedLink()
{
    // A link that is already registered stays, whether it is this object's or another's. A second
    // call therefore doesn't replace m_seedLink while the OnSeedID handler still holds its raw
    // pointer.
    if (TSeedQueryLink::GetInstance())
        return;
    m_seedLink = std::make_unique<ITSSeedLink>(*this);
    TSeedQueryLink *link = m_seedLink.get();
    // The link's address is also the handler's key, and UninstallSeedLink must clear OnSeedID with
    // the same address.
    OnSeedID.Set(link, [link](const TAttrObject &reply) { link->FireSeedID(reply); });
    TSeedQueryLink::SetInstance(link);
}

void orderITS::UninstallSeedLink()
{
    if (!m_seedLink)
        return;
    // Only this object's own link is unregistered; one set by someone else stays in place. The
    // order matters: registration and handler both hold the raw pointer, so both go before reset()
    // destroys the link.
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

// Common exit of the queries below. An empty line means there is nothing to ask and gives false;
// true says only that the line was handed to sendITSMessage, not that the server answered.
bool orderITS::SendQueryLine(const QString &line)
{
    if (line.isEmpty())
        return false;
    sendITSMessage(line, QString(), QString(), 0, QString());
    return true;
}

bool orderITS::CustomQueryAccountSubOrders(const QStringList &accounts)
{
    // CustomViewQTX() is tested first, so in that view no line is built and the caller gets false,
    // as with an empty line. The user sub-order, user trade and circle queries don't have this
    // gate.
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

// ProcessQueryCircleMembers calls this again for members whose profiles aren't loaded, so one
// request can walk through nested circles. The mark ends that walk when two circles list each
// other. A user without a profile is asked for too, but leaves no mark.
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
    // The installed profile's id comes first; the login id stands in before a profile is
    // installed.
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
    // Stays empty when no profile is installed, and the query then goes out with an empty user
    // reference.
    QString userRef;
    if (TUserProfile::IsInstalled()) {
        const TUserProfile *me = TUserProfile::GetInstance();
        const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
        // Either entitlement is enough to send the branch reference instead of the user's own.
        // Without a session neither can be checked, so the user's own reference is used.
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
    // Compares the parts on both sides of the slash as text: "3/3" is the last message, "2/3"
    // isn't. An empty progress text counts as a single, complete reply, while text without a
    // slash, such as "3", doesn't count as last.
    const qsizetype slash = progress.indexOf('/');
    if (slash < 0)
        return progress.isEmpty();
    return progress.left(slash).compare(progress.mid(slash + 1), Qt::CaseInsensitive) == 0;
}

void orderITS::ProcessCustomQuery(const QByteArray &reply, const QByteArray &progress)
{
    m_dispatch->CustomQueryReply(reply, progress);
}

// --- the replies handled here --------------------------------------------------------

void orderITS::ProcessQueryMembers(const TAttrObject &attrs)
{
    // Attribute 201 lists the member ids and 202 their names in the same order; 13 and 200 are one
    // further user and that user's name.
    const QString members = attrs.getValue(201);
    if (TUserProfile::IsInstalled())
        if (auto *me = dynamic_cast<TiUserProfile *>(TUserProfile::GetInstance())) {
            me->setDummyAccount(attrs.getValue(10));
            // A copy, because QString::replace changes the string in place and the untouched
            // members text is split further down.
            QString list = members;
            me->SetMemberList(list.replace(u',', QStringLiteral("\r\n")));
        }
    QStringList ids;
    // Splitting an empty string gives one empty item, not none, so an empty list is kept out here.
    // Both separators are accepted: line breaks are turned into commas before the split.
    if (!members.isEmpty())
        for (const QString &id : QString(members).replace(QStringLiteral("\r\n"), QStringLiteral(",")).split(u','))
            ids << id.trimmed();
    // A closing comma leaves one empty name at the end. For "Ann,Bob," the split gives three
    // items, and dropping the last makes the count match two ids.
    QStringList names = attrs.getValue(202).split(u',');
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    // Names belong to ids by position alone. If the counts differ, no name is assigned, since a
    // shifted list would put names on the wrong users.
    if (!ids.isEmpty() && ids.size() == names.size())
        for (qsizetype n = 0; n < ids.size(); ++n)
            if (!ids[n].isEmpty())
                if (TUserProfile *p = ProfileOf(ids[n]))
                    p->FullName = names[n];
    // Runs after the loop, so for this user the name in attribute 200 wins over one from the list.
    if (TUserProfile *p = ProfileOf(attrs.getValue(13)))
        p->FullName = attrs.getValue(200);
    // The handlers of both events may destroy this object. The guarded pointer turns null then,
    // and members must not be touched after that.
    QPointer<orderITS> self(this);
    OnQueryMembers(this);
    if (!self)
        return;
    OnStatus(this);
    if (!self)
        return;
    InitAEITSData();
    // Points a client's OnConnect at this object's connected(). A null client is skipped, which
    // covers ITSClient not being set in the single-server case.
    auto rebind = [this](tolvServiceClient *client) {
        if (client)
            client->OnConnect.Set(this, [this](QObject *s, bool up) { connected(s, up); });
    };
    if (m_gate.Single())
        rebind(ITSClient.data());
    else
        m_gate.ForEachServer([&rebind](tolvServiceClient &client) { rebind(&client); });
}

// Makes sure the account model holds this account. A known account gets only a new display name
// and keeps its owner and type; an unknown one is created with all four values. The display name
// is empty when the owner has no profile.
void orderITS::EnsureCircleAccount(const QString &id, int type, const QString &owner)
{
    TAccountModel *model = TAccountModel::GetInstance();
    if (!model)
        return;
    TUserProfile *ownerProfile = ProfileOf(owner);
    const QString display = ownerProfile ? ownerProfile->FullName : QString();
    if (TAccount *known = model->GetAccountInfo(id)) {
        known->DisplayAcctName = display;
        return;
    }
    auto account = std::make_unique<TAccount>();
    account->AcctId = id;
    account->UserId = owner;
    account->DisplayAcctName = display;
    account->AcctType = type;
    // The model takes over ownership, so the pointer must not be used after this call.
    model->AddNewAccount(std::move(account));
}

void orderITS::ProcessQueryCircleMembers(const TAttrObject &attrs, const QByteArray &line)
{
    const QString user = attrs.getValue(13);
    if (user.isEmpty())
        return;
    QByteArray rawName;
    // The name is cut from the raw line so that its original bytes can be decoded below. In
    // "|201|Ann|202|" from is 0 and to is 8, so three bytes are taken from position 5. An empty
    // name gives to = from + 5 and length 0.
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
    // A reply for a user without a profile changes nothing: no account is added and no event
    // fires.
    if (!profile)
        return;
    profile->FullName = name;
    profile->UserRefValue = a202;
    profile->BranchUserRefValue = a203;
    profile->CircleValue208 = a208;
    profile->CircleValue210 = a210;
    // Stops the member loop of other replies from asking for this user again.
    profile->IsLoadedUser = true;
    if (!a208.isEmpty())
        if (TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance())
            manager->AddTolvId(user, false, a208);
    // The hedge and self account events fire only for the login user's own reply;
    // CID_USERPROFILEBACK at the end fires for other users too.
    const bool mine = user == LoginId();
    if (!a205.isEmpty()) {
        profile->SelfAccount = a205;
        bool ok = false;
        const int type = a209.toInt(&ok);
        // The owner passed on is attribute 202, not the user in 13, so the display name is looked
        // up under that id. A type that is missing or not a number becomes 3.
        EnsureCircleAccount(a205, ok ? type : 3, a202);
    }
    QPointer<orderITS> self(this);
    if (!a206.isEmpty()) {
        profile->SecondAccount = a206;
        EnsureCircleAccount(a206, 2, a202);
        if (mine)
            FireChannelizedEvent(QStringLiteral("CID_HEDGEACCOUNTBACK"), profile);
        // An event handler may have destroyed this object; the profile and the calls below are
        // used only if it still exists.
        if (!self)
            return;
    }
    if (!a207.isEmpty()) {
        // When 206 and 207 are both filled, SecondAccount ends up as the one from 207, though
        // EnsureCircleAccount has run for both, with types 2 and 8.
        profile->SecondAccount = a207;
        EnsureCircleAccount(a207, 8, a202);
    }
    if (!a204.isEmpty()) {
        // Text that isn't a number resets the value to 0, while an empty attribute leaves the
        // earlier value alone.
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
        for (const QString &raw : a200.split(u',')) {
            const QString member = raw.trimmed();
            if (member.isEmpty())
                continue;
            // Access is granted to the installed profile for each listed member, including those
            // the profile list doesn't know.
            if (me)
                me->AddAccessableUser(member);
            // Asked once: the mark is set when the query goes out, so a
            // member listed by several circles is not asked again.
            TUserProfile *known = list ? list->GetUserProfile(member) : nullptr;
            if (known && !known->IsLoadedUser && !known->IsCircleMembersAsked)
                CustomQueryUserCircleMembers(member);
        }
    }
    // Fired last, after the accounts and members are in place. Nothing of this object is used
    // afterwards, so no guard test follows.
    FireChannelizedEvent(QStringLiteral("CID_USERPROFILEBACK"), profile);
}

void orderITS::ProcessQueryCurrencyInfo(const TAttrObject &attrs, bool last)
{
    // One reply line carries one setting, its name in 200 and its value in 201. Names other than
    // the three below are ignored.
    const QString name = attrs.getValue(200);
    const QString value = attrs.getValue(201);
    if (TUserConfigMgr *config = TUserConfigMgr::GetInstance()) {
        // An empty base currency becomes HKD, so that BaseCurrency isn't left blank by this reply.
        if (name == QLatin1String("TOLVBaseCurrency"))
            config->BaseCurrency = value.isEmpty() ? QStringLiteral("HKD") : value;
        else if (name.compare(QLatin1String("TradeAbleCur"), Qt::CaseSensitive) == 0)
            config->SetMultiCurrencyList(value);
        else if (name.compare(QLatin1String("UnConvertCur"), Qt::CaseSensitive) == 0)
            config->SetAloneCurrencyList(value);
    }
    // Listeners are told once, after the last line, so they don't read a half-filled set of
    // currency settings. The event fires even when there is no config manager.
    if (last)
        OnCurrencyInfo(this);
}

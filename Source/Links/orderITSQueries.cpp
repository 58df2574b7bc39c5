// The named one-off queries of the trading server and their replies: each
// reply line names its query in attribute 457 and tells by its progress
// text ("2/3") whether more lines follow.
#include "Source/Links/orderITS.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Database/TSeedQueryLink.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TITSQueryLines.h"
#include "platform/CodePage.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

#include <exception>

namespace {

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

QByteArray AfterFirstBar(const QByteArray &line)
{
    const qsizetype bar = line.indexOf('|');
    return bar < 0 ? QByteArray() : line.mid(bar + 1);
}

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
    if (TSeedQueryLink::GetInstance())
        return;
    m_seedLink = std::make_unique<ITSSeedLink>(*this);
    TSeedQueryLink *link = m_seedLink.get();
    OnSeedID.Set(link, [link](const TAttrObject &reply) { link->FireSeedID(reply); });
    TSeedQueryLink::SetInstance(link);
}

void orderITS::UninstallSeedLink()
{
    if (!m_seedLink)
        return;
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
    if (line.isEmpty())
        return false;
    sendITSMessage(line, QString(), QString(), 0, QString());
    return true;
}

bool orderITS::CustomQueryAccountSubOrders(const QStringList &accounts)
{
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
    if (slash < 0)
        return progress.isEmpty();
    return progress.left(slash).compare(progress.mid(slash + 1), Qt::CaseInsensitive) == 0;
}

QString orderITS::DecodeReply(const QByteArray &line) const
{
    if (SupportMultiLang)
        return DeCodeChinese(line, 54936);
    if (CodePage >= 1)
        return DeCodeChinese(line, CodePage);
    return platform::ToUnicode(line);
}

void orderITS::ProcessCustomQuery(const QByteArray &reply, const QByteArray &progress)
{
    TAttrObject attrs;
    QString decoded;
    try {
        try {
            attrs.processCommand(reply);
        } catch (const EInvalidAttrId &e) {
            // A double-byte name whose trail byte is "|" cuts the pairs on
            // a single-byte system. What came before it stands, and the
            // receivers that read names cut them from the line itself:
            // dropping the reply would lose the whole record.
            tolvLogMsg(QString::fromUtf8(e.what()) + QStringLiteral(" ProcessCustomQuery reads the msg in part: ") +
                           GenLogMsg(reply),
                       tolvLogWarning);
        }
        decoded = DecodeReply(reply);
    } catch (const std::exception &e) {
        tolvLogMsg(QString::fromUtf8(e.what()) + QStringLiteral(" ProcessCustomQuery get exception by the msg: ") +
                       GenLogMsg(reply),
                   tolvLogError);
        return;
    }
    const bool last = IsLastMessage(progress);
    const QString name = attrs.getValue(457);
    const QByteArray records = platform::FromUnicode(decoded);

    using Handler = void (*)(orderITS &, TAttrObject &, const QByteArray &reply, const QByteArray &records,
                             const QByteArray &progress, bool last);
    struct Entry {
        const char *name;
        Handler handler;
    };
    // The first five names compare exactly, every later one ignoring case.
    static const Entry table[] = {
        {"GetMoreAcctInfo",
         [](orderITS &i, TAttrObject &a, const QByteArray &r, const QByteArray &, const QByteArray &, bool) {
             i.OnQueryMoreAcctInfo(a, r);
             if (i.SubscribeCMPTrade)
                 i.SubscribeCMPTradeByUser(a.getValue(13));
         }},
        {"LoadRiskManAcctStatus",
         [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &, bool) {
             i.OnQueryRiskManAcctStatus(a);
         }},
        {"LoadRiskManAttributeValue",
         [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &, bool) {
             i.OnQueryRiskManAttributeValue(a);
         }},
        {"GetSeedID", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &,
                         bool) { i.OnSeedID(a); }},
        {"GetMarginRatio", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &,
                              bool) { i.OnQueryMarginRatio(a); }},
        {"LoadUserMembers", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool) { i.ProcessQueryMembers(a); }},
        {"LoadCurrencyInfo", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                const QByteArray &, bool last) { i.ProcessQueryCurrencyInfo(a, last); }},
        {"LoadUserAccounts",
         [](orderITS &i, TAttrObject &a, const QByteArray &r, const QByteArray &, const QByteArray &, bool last) {
             QPointer<orderITS> self(&i);
             i.OnUserAccounts(a, r);
             if (self && last)
                 i.OnUserAccountsEnd(a);
         }},
        {"LoadUserSubOrders", [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d,
                                 const QByteArray &, bool) { i.processExchOrder(d); }},
        {"LoadUserTrades", [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d,
                              const QByteArray &, bool) { i.processTrade(d); }},
        {"LoadBODPosition", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool last) { i.OnBODQueryPosition(a, last); }},
        {"LoadUnavailableStock", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                    const QByteArray &, bool last) { i.OnUnavailableStock(a, last); }},
        {"LoadManualSubOrders",
         [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d, const QByteArray &, bool) {
             if (i.OnManualExchOrder.Assigned())
                 i.OnManualExchOrder(TexchOrder::CreateFromCommand(AfterFirstBar(d)));
         }},
        {"LoadManualTrades",
         [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d, const QByteArray &, bool) {
             if (i.OnManualTrade.Assigned())
                 i.OnManualTrade(TtolvSEHKManuTrade::CreateFromCommand(AfterFirstBar(d)));
         }},
        {"LoadCTFAllData",
         [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d, const QByteArray &, bool last) {
             if (i.OnCTFAllData.Assigned())
                 i.OnCTFAllData(TtolvTrade::CreateFromCommand(AfterFirstBar(d)), last);
         }},
        {"LoadCommission", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &,
                              bool) { i.OnCommission(a); }},
        {"LoadFee", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &,
                       bool) { i.OnFee(a); }},
        {"LoadPosCallBySymbol", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                   const QByteArray &, bool last) { i.OnPosCallBySymbol(a, last); }},
        {"LoadPosCallByAccount", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                    const QByteArray &, bool last) { i.OnPosCallByAccount(a, last); }},
        {"LoadMultiplyCurrency", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                    const QByteArray &, bool last) { i.OnMultiplyCurrency(a, last); }},
        {"GetMarginBySymbolAcct", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                     const QByteArray &, bool) { i.OnMarginBySymbolAcct(a); }},
        {"LoadAcctShortCut", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                const QByteArray &, bool last) { i.OnAcctShortCut(a, last); }},
        {"LoadCurrencyBal", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool last) { i.OnCurrencyBal(a, last); }},
        {"LoadTOLVGroupMembers", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                    const QByteArray &, bool last) { i.OnTOLVGroupMembers(a, last); }},
        {"LoadTOLVAccountMarginRatio", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                          const QByteArray &, bool last) { i.OnTOLVAccountMarginRatio(a, last); }},
        {"LoadHistoryOrders", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                 const QByteArray &, bool last) { i.OnHistoryOrders(a, last); }},
        {"LoadHistorySubOrders", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                    const QByteArray &, bool last) { i.OnHistorySubOrders(a, last); }},
        {"LoadHistoryTrades", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                 const QByteArray &, bool last) { i.OnHistoryTrades(a, last); }},
        {"LoadAcGrpFile", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &,
                             bool last) { i.OnAcGrpFile(a, last); }},
        {"LoadProdGrpFile", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool last) { i.OnProdGrpFile(a, last); }},
        {"LoadMargParaFile", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                const QByteArray &, bool last) { i.OnMargParaFile(a, last); }},
        {"LoadCustomerOpenMultiplyBalance",
         [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &, bool last) {
             i.OnCustomerOpenMultiplyBalance(a, last);
         }},
        {"LoadCustomerPSL", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool) { i.OnCustomerPSL(a); }},
        {"LoadCustomerInvesID", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                   const QByteArray &, bool last) { i.OnCustomerInvesID(a, last); }},
        {"LoadForwardPosition", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                   const QByteArray &, bool last) { i.OnForwardPosition(a, last); }},
        {"LoadMarginFreezeAcctByUser", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                          const QByteArray &, bool) { i.OnMarginFreezeAcct(a); }},
        {"LoadAllAcctRiskManAttrValueByUser", [](orderITS &i, TAttrObject &a, const QByteArray &,
                                                 const QByteArray &, const QByteArray &,
                                                 bool) { i.OnAllAcctRiskManAttrValue(a); }},
        {"LoadClosingDate", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool) { i.OnClosingDate(a); }},
        {"LoadClosePosDate", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                const QByteArray &, bool) { i.OnClosePosDate(a); }},
        {"LoadCustomAccountBalance", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                        const QByteArray &, bool) { i.OnCustomAccountBalance(a); }},
        {"LoadMasterAccounts",
         [](orderITS &i, TAttrObject &a, const QByteArray &r, const QByteArray &, const QByteArray &, bool last) {
             if (!i.OnMasterAccounts.Assigned())
                 return;
             QPointer<orderITS> self(&i);
             i.OnMasterAccounts(a, r);
             if (self && last)
                 i.FireChannelizedEvent(QStringLiteral("CID_MASTERSUBACCOUNTLOADED"), &a);
         }},
        {"LoadAccountSubOrders", [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d,
                                    const QByteArray &, bool) { i.processExchOrder(d); }},
        {"LoadAccountTrades", [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d,
                                 const QByteArray &, bool) { i.processTrade(d); }},
        {"LoadUserCircleMembers", [](orderITS &i, TAttrObject &a, const QByteArray &r, const QByteArray &,
                                     const QByteArray &, bool) { i.ProcessQueryCircleMembers(a, r); }},
        {"LoadAccountBankList", [](orderITS &i, TAttrObject &a, const QByteArray &r, const QByteArray &,
                                   const QByteArray &, bool last) { i.OnAccountBankList(a, r, last); }},
        // The raw line: its texts are GB18030 whatever the system code
        // page, and the model decodes them itself.
        {"LoadAnnouncement",
         [](orderITS &i, TAttrObject &, const QByteArray &r, const QByteArray &, const QByteArray &, bool) {
             const LineParser tokens(r, false, "|");
             i.Fire(AnnouncementReplyChannel, &tokens);
         }},
        {"LoadCashInOutHistory",
         [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &p, bool) {
             a.setValue(405, platform::ToUnicode(p));
             i.FireChannelizedEvent(QStringLiteral("CID_CASHINOUTHISTORY"), &a);
         }},
        {"LoadQTXHistoryOrders",
         [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &p, bool last) {
             a.setValue(405, platform::ToUnicode(p));
             i.OnHistoryOrders(a, last);
         }},
    };
    try {
        int index = 0;
        for (const Entry &entry : table) {
            const bool exact = index++ < 5;
            if (name.compare(QLatin1String(entry.name), exact ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
                entry.handler(*this, attrs, reply, records, progress, last);
                break;
            }
        }
    } catch (const std::exception &e) {
        tolvLogMsg(QString::fromUtf8(e.what()) + QStringLiteral(" ProcessCustomQuery get exception by the msg: ") +
                       GenLogMsg(decoded),
                   tolvLogError);
    }
}

// --- the replies handled here --------------------------------------------------------

void orderITS::ProcessQueryMembers(const TAttrObject &attrs)
{
    const QString members = attrs.getValue(201);
    if (TUserProfile::IsInstalled())
        if (auto *me = dynamic_cast<TiUserProfile *>(TUserProfile::GetInstance())) {
            me->setDummyAccount(attrs.getValue(10));
            QString list = members;
            me->SetMemberList(list.replace(u',', QStringLiteral("\r\n")));
        }
    QStringList ids;
    if (!members.isEmpty())
        for (const QString &id : QString(members).replace(QStringLiteral("\r\n"), QStringLiteral(",")).split(u','))
            ids << id.trimmed();
    QStringList names = attrs.getValue(202).split(u',');
    if (!names.isEmpty() && names.last().isEmpty())
        names.removeLast();
    if (!ids.isEmpty() && ids.size() == names.size())
        for (qsizetype n = 0; n < ids.size(); ++n)
            if (!ids[n].isEmpty())
                if (TUserProfile *p = ProfileOf(ids[n]))
                    p->FullName = names[n];
    if (TUserProfile *p = ProfileOf(attrs.getValue(13)))
        p->FullName = attrs.getValue(200);
    QPointer<orderITS> self(this);
    OnQueryMembers(this);
    if (!self)
        return;
    OnStatus(this);
    if (!self)
        return;
    InitAEITSData();
    auto rebind = [this](tolvServiceClient *client) {
        if (client)
            client->OnConnect.Set(this, [this](QObject *s, bool up) { connected(s, up); });
    };
    if (m_servers.empty())
        rebind(ITSClient.data());
    else
        for (auto &[id, client] : m_servers)
            rebind(client.data());
}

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
    model->AddNewAccount(std::move(account));
}

void orderITS::ProcessQueryCircleMembers(const TAttrObject &attrs, const QByteArray &line)
{
    const QString user = attrs.getValue(13);
    if (user.isEmpty())
        return;
    QByteArray rawName;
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
    if (!profile)
        return;
    profile->FullName = name;
    profile->UserRefValue = a202;
    profile->BranchUserRefValue = a203;
    profile->CircleValue208 = a208;
    profile->CircleValue210 = a210;
    profile->IsLoadedUser = true;
    if (!a208.isEmpty())
        if (TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance())
            manager->AddTolvId(user, false, a208);
    const bool mine = user == LoginId();
    if (!a205.isEmpty()) {
        profile->SelfAccount = a205;
        bool ok = false;
        const int type = a209.toInt(&ok);
        EnsureCircleAccount(a205, ok ? type : 3, a202);
    }
    QPointer<orderITS> self(this);
    if (!a206.isEmpty()) {
        profile->SecondAccount = a206;
        EnsureCircleAccount(a206, 2, a202);
        if (mine)
            FireChannelizedEvent(QStringLiteral("CID_HEDGEACCOUNTBACK"), profile);
        if (!self)
            return;
    }
    if (!a207.isEmpty()) {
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
    FireChannelizedEvent(QStringLiteral("CID_USERPROFILEBACK"), profile);
}

void orderITS::ProcessQueryCurrencyInfo(const TAttrObject &attrs, bool last)
{
    const QString name = attrs.getValue(200);
    const QString value = attrs.getValue(201);
    if (TUserConfigMgr *config = TUserConfigMgr::GetInstance()) {
        if (name == QLatin1String("TOLVBaseCurrency"))
            config->BaseCurrency = value.isEmpty() ? QStringLiteral("HKD") : value;
        else if (name.compare(QLatin1String("TradeAbleCur"), Qt::CaseSensitive) == 0)
            config->SetMultiCurrencyList(value);
        else if (name.compare(QLatin1String("UnConvertCur"), Qt::CaseSensitive) == 0)
            config->SetAloneCurrencyList(value);
    }
    if (last)
        OnCurrencyInfo(this);
}

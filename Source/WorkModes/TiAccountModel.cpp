/*
 * Keeps the login's account, and a master's sub-accounts, up to date from the trading server. The
 * constructor puts the login's account in the table, asks for its details and installs the reply
 * handlers. Every details reply passes through HandleQueryMoreAcctInfo; the login's own reply also
 * sets the login type, and a change to master requests the sub-accounts, whose rows add accounts
 * that ask for their details the same way. Changes in the shown lists switch balance
 * subscriptions, and balance images end in BalanceUpdate. Accounts owns the account objects, while
 * UserAccounts holds lists that point to them.
 */
#include "Source/WorkModes/TiAccountModel.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAccountReplies.h"
#include "platform/CodePage.h"

#include <variant>

using namespace accountreplies;

namespace {

// The shown-accounts list of the selection, and its aggregated sub-accounts.
constexpr int kShownAccounts = 10;
constexpr int kAggregatedAccounts = 4004;

} // namespace

// The login's account goes into Accounts before anything is asked about it, because the reply
// handlers drop replies for accounts they cannot find there. Without an installed user profile
// LoginUserId stays empty and serves as the key as it is.
TiAccountModel::TiAccountModel(orderITS *client)
    : m_its(client)
{
    if (TUserProfile::IsInstalled())
        LoginUserId = TUserProfile::GetInstance()->UserId;
    auto own = std::make_unique<TAccount>();
    own->AcctId = LoginUserId;
    own->UserId = LoginUserId;
    own->SetOwnAccount(true);
    // Only the flag is set here, with no SubscribeAccountInfo call. SubscribeSingleAccount and
    // UnSubscribeSingleAccount both skip the login, so neither of them changes this flag later.
    own->SetSubscribed(true);
    TAccount *account = Accounts.Add(LoginUserId, std::move(own));
    QueryMoreAcctInfo(LoginUserId);
    // The flag records that the bank list was asked for, not that its rows have arrived.
    if (!(account->LoadFlags & TAccount::lfBankListLoaded)) {
        LoadBankList(LoginUserId);
        account->LoadFlags |= TAccount::lfBankListLoaded;
    }
    TAccountList *list = UserAccounts.Add(LoginUserId, std::make_unique<TAccountList>());
    list->AddItem(LoginUserId, account);
    // The views put the accounts they show into the shown-accounts lists;
    // an account of the table that joins one is subscribed, one that leaves
    // is closed again (a master shows its sub-accounts this way).
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    // Both lists share one handler. A change that carries something other than a TListObject
    // pointer is ignored. The const_cast only fits the void pointer parameter; AccountListChange
    // reads the entry as const again.
    for (int key : {kShownAccounts, kAggregatedAccounts})
        selection->Listen(TGlobalSelection::Channel(key), this, [this](const TSelectionChange &change) {
            if (const auto *entry = std::get_if<const TListObject *>(&change))
                AccountListChange(const_cast<TListObject *>(*entry), this);
        });
    if (!m_its)
        return;
    m_its->RegisterAccountInfoUpdate([this](void *data, void *custom) { BalanceUpdate_CB(data, custom); }, this);
    m_its->OnAccountBankList.Set(this, [this](const TAttrObject &reply, const QByteArray &line, bool last) {
        HandleQueryBankList(reply, line, last);
    });
    m_its->OnAcctDeviceMsg.Set(this, [this](QObject *, const QByteArray &list) { processAcctDeviceMsg(nullptr, list); });
    // A device text the client already holds is processed at once, converted to the byte form the
    // handler takes, since the handler is there for messages still to come.
    if (!m_its->AcctDeviceText.isEmpty())
        processAcctDeviceMsg(nullptr, platform::FromUnicode(m_its->AcctDeviceText));
}

// The callbacks capture this, so each must be taken off before the object goes. m_its is a
// QPointer and reads as null if the client was destroyed first. OnMasterAccounts is cleared too,
// although it is set only once the login has become a master.
TiAccountModel::~TiAccountModel()
{
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    for (int key : {kShownAccounts, kAggregatedAccounts})
        selection->RemoveChannelizedCallback(QString::number(key), this);
    if (m_its) {
        m_its->RemoveChannelizedCallback(QStringLiteral("CID_ACCOUNTINFOUPDATE"), this);
        m_its->OnAccountBankList.Clear(this);
        m_its->OnAcctDeviceMsg.Clear(this);
        m_its->OnQueryMoreAcctInfo.Clear(this);
        m_its->OnMasterAccounts.Clear(this);
    }
}

void TiAccountModel::EnumAccountByUser(const QString &userId, bool last, int, bool, const TAccountEnumCallback &callback)
{
    if (!callback)
        return;
    const TAccountList *list = GetUserAccountList(userId);
    if (!list)
        return;
    // The callback's flag is true only for the final account, and only when the caller said this
    // is its last batch: three accounts with last = true give false, false, true. An empty list
    // makes no call at all, so the caller gets no end mark from it.
    const int count = list->Count();
    for (int i = 0; i < count; ++i)
        callback(list->GetByIndex(i), last && i == count - 1);
}

void TiAccountModel::EnumAccountByUserNMember(bool last, int kind, int, const TAccountEnumCallback &callback)
{
    EnumAccountByUser(LoginUserId, last, kind, false, callback);
}

void TiAccountModel::GetMoreAcctInfo(const QString &) {}

TAccount *TiAccountModel::GetAccountInfo(const QString &acctId)
{
    // Brings the login's account back if it is missing. For any other id this is a plain lookup,
    // which gives null when the id is unknown.
    SynchronizeDataSet(false);
    return Accounts.GetItem(acctId);
}

void TiAccountModel::AccountChange(void *, void *) {}

void TiAccountModel::AccountListChange(void *data, void *)
{
    const auto *entry = static_cast<const TListObject *>(data);
    if (!entry)
        return;
    if (entry->State == TListObject::lsRemoved) {
        // An account that has left a list but is still the selection's current value under key 10
        // keeps its subscription.
        if (entry->Value != TGlobalSelection::GetInstance()->getValue(10))
            UnSubscribeSingleAccount(entry->Value);
    } else if (entry->State == TListObject::lsAdded) {
        SubscribeSingleAccount(entry->Value);
    }
}

void TiAccountModel::LoadBankList(const QString &acctId)
{
    if (m_its)
        m_its->QueryAccountBankList(acctId);
}

void TiAccountModel::SubscribeSingleAccount(const QString &acctId)
{
    if (acctId.isEmpty() || acctId == LoginUserId || !m_its)
        return;
    TAccount *account = Accounts.GetItem(acctId);
    if (!account)
        return;
    // The flag keeps an account that joins both lists from being subscribed twice.
    if (!account->IsSubscribed())
        m_its->SubscribeAccountInfo(acctId);
    account->SetSubscribed(true);
}

void TiAccountModel::UnSubscribeSingleAccount(const QString &acctId)
{
    if (acctId.isEmpty() || acctId == LoginUserId)
        return;
    TAccount *account = Accounts.GetItem(acctId);
    if (!account)
        return;
    if (account->IsSubscribed() && m_its)
        m_its->UnSubscribeAccountInfo(acctId);
    // The flags are cleared even without a client. InfoReceived goes back to false because the
    // balances are no longer refreshed; the next BalanceUpdate sets it again.
    account->SetSubscribed(false);
    account->SetInfoReceived(false);
}

void TiAccountModel::SynchronizeDataSet(bool force)
{
    TAccount *own = Accounts.GetItem(LoginUserId);
    if (own && !force)
        return;
    // An existing account is reused even when forced, so the pointer held in UserAccounts stays
    // valid.
    if (!own)
        own = Accounts.Add(LoginUserId, std::make_unique<TAccount>());
    own->AcctId = LoginUserId;
    own->UserId = LoginUserId;
    QueryMoreAcctInfo(LoginUserId);
}

void TiAccountModel::QueryMoreAcctInfo(const QString &acctId)
{
    if (!m_its)
        return;
    // The handler is set before the request is sent, so that no reply can come without one.
    m_its->OnQueryMoreAcctInfo.Set(this, [this](const TAttrObject &reply, const QByteArray &line) {
        HandleQueryMoreAcctInfo(reply, line);
    });
    m_its->QueryMoreAcctInfo(acctId);
}

void TiAccountModel::HandleQueryMoreAcctInfo(const TAttrObject &parsed, const QByteArray &line)
{
    // The two names are obtained as bytes, with the raw line at hand, and become text only through
    // DecodeName. The other fields are read from reply, not from parsed.
    const TAttrObject reply = PairsWithoutNames(line, parsed, {{201, 11}, {208, 209}});
    const QByteArray name = NameOf(line, parsed, 201, 11);
    const QByteArray chinese = NameOf(line, parsed, 208, 209);
    const QString acctId = reply.getValue(10);
    const QString user = reply.getValue(13);
    // Only the login's own details are the user's; a sub-account's name
    // and texts stay with that account.
    const bool own = acctId == LoginUserId;
    TUserProfile *profile = own && TUserProfile::IsInstalled() ? TUserProfile::GetInstance() : nullptr;
    if (profile) {
        if (!chinese.isEmpty())
            profile->FullName = DecodeName(chinese);
        profile->SetAcctDetailTexts(reply);
    }
    TAccount *account = Accounts.GetItem(acctId);
    if (!account)
        return;
    account->SetOwnAccount(true);
    account->SecondUserId() = user;
    account->AcctName = name;
    account->DisplayAcctName = DecodeName(name);
    ToInteger(reply.getValue(11), account->Value32);
    ToInteger(reply.getValue(14), account->Value33);
    // An empty tag 12 keeps the earlier text, whereas Text25 below takes tag 207 even when it is
    // empty.
    if (const QString t = reply.getValue(12); !t.isEmpty())
        account->Text24 = t;
    // Tag 206 is the type of that account's own logins (master,
    // sub-account); the master trades a sub-account as a plain account of
    // its own, which the account boxes take.
    if (own)
        ToInteger(reply.getValue(206), account->AcctType);
    account->Text25 = reply.getValue(207);
    // The login's own type decides what the session is (master, sub-account
    // or plain); another account's details must not change it.
    if (own) {
        // The login's reply ends here, so the two events below are fired for other accounts only.
        SetLoginType(reply.getValue(206));
        return;
    }
    // A sub-account's details may come while a view shows it: the view
    // shows its name and user now (and the row its name needs).
    FireEvent(account);
    FireChannelizedEvent(QStringLiteral("CID_ITSQUERYBACK"), account);
}

void TiAccountModel::SetLoginType(const QString &text)
{
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // Read before LoginType is overwritten, so that only the step from non-master to master sends
    // the query. When a master's details arrive a second time, wasMaster is already true and the
    // sub-accounts are not asked for again.
    const bool wasMaster = profile->GetIsMasterLogin();
    ToInteger(text, profile->LoginType);
    if (profile->GetIsMasterLogin() && !wasMaster && m_its) {
        m_its->OnMasterAccounts.Set(this, [this](const TAttrObject &row, const QByteArray &) { AddSubAccount(row); });
        m_its->QueryMasterAccounts(LoginUserId);
    }
}

void TiAccountModel::AddSubAccount(const TAttrObject &row)
{
    const QString acctId = row.getValue(10).trimmed();
    // A repeated row, or one naming the login itself, leaves the existing account untouched.
    if (acctId.isEmpty() || Accounts.GetItem(acctId))
        return;
    auto fresh = std::make_unique<TAccount>();
    fresh->AcctId = acctId;
    fresh->UserId = LoginUserId;
    // Marked as the login's own, so that the order store keeps its records.
    fresh->SetOwnAccount(true);
    // Must come before QueryMoreAcctInfo, whose reply is dropped when the account is not in the
    // table.
    TAccount *account = Accounts.Add(acctId, std::move(fresh));
    if (TAccountList *list = UserAccounts.GetItem(LoginUserId))
        list->AddItem(acctId, account);
    // Its name and user, as its own login has them.
    QueryMoreAcctInfo(acctId);
    // A view may show it already (a saved desktop, a typed code).
    const TGlobalSelection *selection = TGlobalSelection::GetInstance();
    // If the view listed the account before this row came, SubscribeSingleAccount found no such
    // account and did nothing, so the subscription is made up for here.
    if (selection->IsInDataList(kShownAccounts, acctId) || selection->IsInDataList(kAggregatedAccounts, acctId))
        SubscribeSingleAccount(acctId);
}

void TiAccountModel::HandleQueryBankList(const TAttrObject &, const QByteArray &line, bool last)
{
    const BankRow row = ParseBankRow(line);
    TAccount *account = Accounts.GetItem(row.account);
    if (account) {
        // Banks are keyed by their code, so a list that is loaded again refreshes the entries
        // instead of doubling them.
        TBankInfo *bank = account->BankList.GetItem(row.code);
        if (!bank)
            bank = account->BankList.Add(row.code, std::make_unique<TBankInfo>());
        FillBank(*bank, row);
    }
    // The end is announced even when the last row names an unknown account. The listener then gets
    // a null account and must allow for it.
    if (last)
        FireChannelizedEvent(QStringLiteral("CID_QUERYBANKLISTEND"), account);
}

void TiAccountModel::BalanceUpdate_CB(void *data, void *)
{
    if (data)
        BalanceUpdate(*static_cast<const TAttrObject *>(data));
}

void TiAccountModel::BalanceUpdate(const TAttrObject &image)
{
    QString acctId = image.getValue(10);
    // An image without an account number belongs to the login.
    if (acctId.isEmpty())
        acctId = LoginUserId;
    TAccount *account = Accounts.GetItem(acctId);
    if (!account)
        return;
    // The flag and the balances are both in place before the events fire, so listeners can read
    // the account directly.
    account->SetInfoReceived(true);
    ApplyBalanceImage(*this, image, *account);
    FireEvent(account);
    // Fired for each image that finds its account; no ratio is compared here, so the decision to
    // alert lies with the listener.
    FireChannelizedEvent(QStringLiteral("CID_RISKRATIOALERT"), account);
}

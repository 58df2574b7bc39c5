/*
 * Keeps the table of trading accounts and decides which of them have a balance subscription at the
 * trading server. Account rows enter through SynchronizeDataSet or AddNewAccount, and entries of
 * the selection's lists 10 and 4006 start and end subscriptions. Balance notices then fill the
 * subscribed accounts and are passed on as events. Accounts owns the account objects, while the
 * per-user lists and ClientAccounts point to the same ones. The subscribed flag on an account
 * keeps a request from being sent twice, so it has to change together with the request.
 */
#include "Source/WorkModes/TAEAccountModel.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountFields.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAccountReplies.h"
#include "platform/CodePage.h"

#include <variant>

using namespace accountreplies;

namespace {

// The destructor removes the selection listeners by these texts. They must equal what
// TGlobalSelection::Channel gives for 10, 4006 and 4009, or a listener stays behind.
const QString kSelected = QStringLiteral("10");
const QString kMonitored = QStringLiteral("4006");
const QString kCutLossUsers = QStringLiteral("4009");

} // namespace

TAEAccountModel::TAEAccountModel(orderITS *client)
    : m_its(client)
{
    if (TUserProfile::IsInstalled())
        LoginUserId = TUserProfile::GetInstance()->UserId;
    const QString follow =
        TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), QLatin1String(FollowKey));
    // Following is on unless the setting starts with N or n, so an empty text leaves it on.
    FollowCurrentAccount = !(follow.startsWith(u'N') || follow.startsWith(u'n'));
    // The selection's channel 10 carries both the selected account (its
    // values) and the shown-accounts list (a list entry): only the typed
    // form tells them apart.
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    if (FollowCurrentAccount)
        selection->Listen(TGlobalSelection::Channel(10), this, [this](const TSelectionChange &change) {
            if (const auto *entry = std::get_if<const TListObject *>(&change))
                AccountListChange(const_cast<TListObject *>(*entry), this);
            else if (const auto *values = std::get_if<const TAttrObject *>(&change))
                AccountChange(const_cast<TAttrObject *>(*values), this);
        });
    selection->Listen(TGlobalSelection::Channel(4006), this, [this](const TSelectionChange &change) {
        if (const auto *entry = std::get_if<const TListObject *>(&change))
            AccountMonListChange(const_cast<TListObject *>(*entry), this);
    });
    selection->Listen(TGlobalSelection::Channel(4009), this, [this](const TSelectionChange &change) {
        if (const auto *entry = std::get_if<const TListObject *>(&change))
            CutLossFailChange(const_cast<TListObject *>(*entry), this);
    });
    // Without a client the selection listeners above stay registered; the handlers they reach test
    // m_its themselves before using it.
    if (!m_its)
        return;
    m_its->Listen(orderITS::AccountInfoChannel, this,
                  [this](const TAccountInfoNotice &notice) { BalanceNotice(notice); });
    m_its->OnUserAccounts.Set(this, [this](const TAttrObject &reply, const QByteArray &line) {
        SynchronizeDataSet(reply, line);
    });
    m_its->OnUserAccountsEnd.Set(this, [this](const TAttrObject &reply) { OnQueryAccountEnd(reply); });
    m_its->RegisterChannelizedCallback(
        QStringLiteral("CID_SELFACCOUNTBACK"), [this](void *data, void *custom) { UpdateSelfAccount(data, custom); },
        this);
    m_its->OnAccountBankList.Set(this, [this](const TAttrObject &reply, const QByteArray &line, bool last) {
        HandleQueryBankList(reply, line, last);
    });
    m_its->OnAcctDeviceMsg.Set(this, [this](QObject *, const QByteArray &list) { processAcctDeviceMsg(nullptr, list); });
    m_its->OnCutLossFail.Set(this, [this](QObject *, const QByteArray &line) { HandleCutLossMessage(line); });
    // The client may hold device text from before the handler above was set, so that text is
    // processed at once.
    if (!m_its->AcctDeviceText.isEmpty())
        processAcctDeviceMsg(nullptr, platform::FromUnicode(m_its->AcctDeviceText));
}

// The callbacks set in the constructor capture this, and both the selection and the client can
// outlive the model, so a callback left registered would run on a destroyed object.
TAEAccountModel::~TAEAccountModel()
{
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    for (const QString &channel : {kSelected, kMonitored, kCutLossUsers})
        selection->RemoveChannelizedCallback(channel, this);
    if (m_its) {
        m_its->RemoveChannelizedCallback(QStringLiteral("CID_ACCOUNTINFOUPDATE"), this);
        m_its->RemoveChannelizedCallback(QStringLiteral("CID_SELFACCOUNTBACK"), this);
        m_its->OnUserAccounts.Clear(this);
        m_its->OnUserAccountsEnd.Clear(this);
        m_its->OnAccountBankList.Clear(this);
        m_its->OnAcctDeviceMsg.Clear(this);
        m_its->OnCutLossFail.Clear(this);
    }
}

// With no profile installed no user is accessible, which makes the callers drop the rows and
// balances they are handling.
bool TAEAccountModel::IsAccessible(const QString &userId)
{
    return TUserProfile::IsInstalled() && TUserProfile::GetInstance()->isAccessableUser(userId);
}

// An entry on either list is reason enough to keep an account subscribed. The selected value of
// channel 10 is not looked at here; callers that need it compare it themselves.
bool TAEAccountModel::IsSelectedOrShown(const QString &acctId)
{
    const TGlobalSelection *selection = TGlobalSelection::GetInstance();
    return selection->IsInDataList(10, acctId) || selection->IsInDataList(4006, acctId);
}

// The flag is true for the final account of the list, and only if the caller passed last: three
// accounts with last set give false, false, true. An empty list makes no call, so the callback
// cannot count on seeing the flag.
void TAEAccountModel::Enumerate(const TAccountList &list, bool last, const TAccountEnumCallback &callback)
{
    const int count = list.Count();
    for (int i = 0; i < count; ++i)
        callback(list.GetByIndex(i), last && i == count - 1);
}

void TAEAccountModel::EnumAccountByUser(const QString &userId, bool last, int, bool requery,
                                        const TAccountEnumCallback &callback)
{
    if (!IsAccessible(userId))
        return;
    TCustomRecord *record = TUserProfile::GetInstance()->AccessibleUsers.GetItem(userId);
    TAccountList *list = GetUserAccountList(userId);
    // The server is asked on the first call for a user, when no list exists yet, or on requery.
    // Otherwise the list at hand is enough.
    if (!list || requery || !(record->Flags & kAccountsAsked)) {
        if (!list)
            list = UserAccounts.Add(userId, std::make_unique<TAccountList>());
        // Marked before the request goes out, so another call made while the reply is pending does
        // not ask again.
        record->Flags |= kAccountsAsked;
        if (m_its)
            m_its->CustomQueryUserAccounts(userId);
        else if (UserAccountsSource)
            UserAccountsSource({userId});
    }
    // Passes on what the list holds at this moment, which may be nothing while a query is under
    // way. Rows that come later are announced by SynchronizeDataSet as CID_ACCTQUERYADD.
    if (callback)
        Enumerate(*list, last, callback);
}

void TAEAccountModel::EnumAccountByUserNMember(bool last, int, int, const TAccountEnumCallback &callback)
{
    if (TUserProfile::IsInstalled()) {
        const TCustomRecordTable &users = TUserProfile::GetInstance()->GetAccessableUser();
        // Users not asked about before are collected first, so that one request covers them all
        // instead of one request per user.
        QStringList unasked;
        for (int i = 0; i < users.Count(); ++i) {
            TCustomRecord *record = users.GetByIndex(i);
            if (record->Flags & kAccountsAsked)
                continue;
            record->Flags |= kAccountsAsked;
            unasked << record->Id;
        }
        if (!unasked.isEmpty() && m_its)
            m_its->CustomQueryUserAccounts(unasked);
        else if (!unasked.isEmpty() && UserAccountsSource)
            UserAccountsSource(unasked);
    }
    if (!callback)
        return;
    for (int i = 0; i < UserAccounts.Count(); ++i)
        Enumerate(*UserAccounts.GetByIndex(i), last, callback);
}

void TAEAccountModel::GetMoreAcctInfo(const QString &) {}

TAccount *TAEAccountModel::GetAccountInfo(const QString &acctId)
{
    return Accounts.GetItem(acctId);
}

void TAEAccountModel::SubscribeSingleAccount(const QString &acctId)
{
    if (acctId.isEmpty() || !m_its)
        return;
    TAccount *account = Accounts.GetItem(acctId);
    if (!account)
        return;
    // The request is sent only when the flag goes from false to true, so an account named by
    // several sources is subscribed once.
    if (!account->IsSubscribed())
        m_its->SubscribeAccountInfo(acctId);
    account->SetSubscribed(true);
}

// Both flags are cleared even without a client. With the received flag gone, the account counts as
// having no balance until BalanceAccount sets it again on the next notice.
void TAEAccountModel::Unsubscribe(TAccount &account)
{
    if (account.IsSubscribed() && m_its)
        m_its->UnSubscribeAccountInfo(account.AcctId);
    account.SetSubscribed(false);
    account.SetInfoReceived(false);
}

void TAEAccountModel::UnSubscribeSingleAccount(const QString &acctId)
{
    // The self account is spared whoever asks, because its balance updates also drive
    // CID_RISKRATIOALERT in BalanceStored.
    if (acctId.isEmpty() || acctId == SelfAccount)
        return;
    if (TAccount *account = Accounts.GetItem(acctId))
        Unsubscribe(*account);
}

void TAEAccountModel::SubscribeAcctInfo(const QString &)
{
    if (!m_its)
        return;
    for (int i = 0; i < Accounts.Count(); ++i) {
        TAccount *account = Accounts.GetByIndex(i);
        if (account->AcctId.isEmpty() || account->IsSubscribed() || !isValidateAcctID(account->AcctId))
            continue;
        m_its->SubscribeAccountInfo(account->AcctId);
        account->SetSubscribed(true);
    }
}

void TAEAccountModel::UnsubscribeAcctInfo(bool keepSelected)
{
    const QString selected = TGlobalSelection::GetInstance()->getValue(10);
    for (int i = 0; i < Accounts.Count(); ++i) {
        TAccount *account = Accounts.GetByIndex(i);
        const QString &id = account->AcctId;
        if (id.isEmpty() || id == SelfAccount || !isValidateAcctID(id))
            continue;
        // With keepSelected, three kinds of account survive: the selected one, those on list 10
        // and those on list 4006. Without it only the self account and codes that fail validation
        // are passed over.
        if (keepSelected && (id == selected || IsSelectedOrShown(id)))
            continue;
        Unsubscribe(*account);
    }
}

// Moves the subscription from the old current account to the newly selected one. An account not in
// the table yet is ignored and CurrentAccount stays as it was; SynchronizeDataSet calls again once
// the row of that account arrives.
void TAEAccountModel::AccountChange(void *data, void *)
{
    if (!FollowCurrentAccount || !data)
        return;
    const QString acctId = static_cast<const TAttrObject *>(data)->getValue(10);
    TAccount *account = Accounts.GetItem(acctId);
    if (!account || acctId == CurrentAccount || !m_its)
        return;
    // The old account loses its subscription only if nothing else needs it. Going from A to B with
    // A still on list 4006 leaves A subscribed, as a monitor is showing it.
    if (!CurrentAccount.isEmpty() && !IsSelectedOrShown(CurrentAccount) && CurrentAccount != SelfAccount)
        if (TAccount *previous = Accounts.GetItem(CurrentAccount))
            Unsubscribe(*previous);
    if (!account->IsSubscribed())
        m_its->SubscribeAccountInfo(acctId);
    CurrentAccount = acctId;
    account->SetSubscribed(true);
}

void TAEAccountModel::AccountListChange(void *data, void *)
{
    const auto *entry = static_cast<const TListObject *>(data);
    if (!entry)
        return;
    if (entry->State == TListObject::lsRemoved) {
        // The current account keeps its subscription when its list entry goes; AccountChange
        // decides about it when the selection moves on.
        if (entry->Value != CurrentAccount)
            UnSubscribeSingleAccount(entry->Value);
    } else if (entry->State == TListObject::lsAdded) {
        SubscribeSingleAccount(entry->Value);
    }
}

void TAEAccountModel::AccountMonListChange(void *data, void *custom)
{
    // The fund monitors put their accounts on list 4006, so an entry there starts and ends the
    // balance feed by the same rule as an entry on list 10.
    AccountListChange(data, custom);
}

// The entries of list 4009 are user codes, not accounts, so the subscription is made per user and
// the account table is not consulted.
void TAEAccountModel::CutLossFailChange(void *data, void *)
{
    const auto *entry = static_cast<const TListObject *>(data);
    if (!entry || !m_its)
        return;
    if (entry->State == TListObject::lsRemoved)
        m_its->UnSubscribeCutlossFailbyUser(entry->Value);
    else if (entry->State == TListObject::lsAdded)
        m_its->SubscribeCutlossFailbyUser(entry->Value);
}

void TAEAccountModel::SynchronizeDataSet(const TAttrObject &parsed, const QByteArray &line)
{
    // The name pair 203 and 204 is left out here and read from the raw line by NameOf below, since
    // AcctName keeps the bytes and DisplayAcctName the decoded text.
    const TAttrObject reply = PairsWithoutNames(line, parsed, {{203, 204}});
    const QString acctId = reply.getValue(10);
    const QString user = reply.getValue(13);
    // A row of a user the login may not access is not stored, and a subscription its account may
    // still have is ended.
    if (!IsAccessible(user)) {
        UnSubscribeSingleAccount(acctId);
        return;
    }
    TAccount *account = Accounts.GetItem(acctId);
    // A known account is filled again in place rather than replaced, so the pointers in the user
    // lists and those held by listeners stay valid.
    if (!account) {
        account = Accounts.Add(acctId, std::make_unique<TAccount>());
        TAccountList *list = GetUserAccountList(user);
        if (!list)
            list = UserAccounts.Add(user, std::make_unique<TAccountList>());
        list->AddItem(acctId, account);
    }
    account->AcctId = acctId;
    account->UserId = user;
    const QByteArray name = NameOf(line, parsed, 203, 204);
    account->AcctName = name;
    account->DisplayAcctName = DecodeName(name);
    account->DisplayChineseName = account->DisplayAcctName;
    // The position in this array is the index in ListBalances: tag 212 goes to ListBalances[2].
    // Tag 211 is missing because it is an integer and goes to Value32 below.
    const int balanceTags[] = {209, 210, 212, 213};
    for (size_t i = 0; i < std::size(balanceTags); ++i)
        ToNumber(reply.getValue(balanceTags[i]), account->ListBalances[i]);
    ToInteger(reply.getValue(211), account->Value32);
    ToInteger(reply.getValue(214), account->Value33);
    ToInteger(reply.getValue(218), account->AcctType);
    account->Text11 = reply.getValue(215);
    account->Text12 = reply.getValue(216);
    account->Text13 = reply.getValue(219);
    account->SetOwnAccount(true);

    const QString selected = TGlobalSelection::GetInstance()->getValue(10);
    const bool isSelected = acctId == selected;
    // The selection may have named this account before its row came, and AccountChange ignored it
    // then. Now that the account is in the table the change is replayed, with the reply standing
    // in for the selection values, as both carry the code under tag 10.
    if (isSelected && FollowCurrentAccount && !account->IsSubscribed())
        AccountChange(const_cast<TAttrObject *>(&reply), this);
    // Fired after all fields are set, so listeners see the complete row. Every accepted row gives
    // CID_ACCTQUERYADD, but only a selected or shown account gives CID_ITSQUERYBACK as well.
    FireChannelizedEvent(QStringLiteral("CID_ACCTQUERYADD"), account);
    if (isSelected || IsSelectedOrShown(acctId))
        FireChannelizedEvent(QStringLiteral("CID_ITSQUERYBACK"), account);
}

void TAEAccountModel::OnQueryAccountEnd(const TAttrObject &reply)
{
    // The end is announced even if the reply names no known account; the listeners then get a null
    // pointer.
    FireChannelizedEvent(QStringLiteral("CID_CUSTOMQUERYEND"), Accounts.GetItem(reply.getValue(10)));
}

void TAEAccountModel::UpdateSelfAccount(void *data, void *)
{
    if (!data || !TUserProfile::IsInstalled())
        return;
    const TUserProfile *profile = TUserProfile::GetInstance();
    // SecondAccount serves when the profile names no self account. The member is set before
    // subscribing, so the account is already exempt in UnSubscribeSingleAccount.
    SelfAccount = profile->SelfAccount.isEmpty() ? profile->SecondAccount : profile->SelfAccount;
    SubscribeSingleAccount(SelfAccount);
    if (TAccount *account = Accounts.GetItem(SelfAccount))
        account->GetBankList();
}

void TAEAccountModel::LoadBankList(const QString &acctId)
{
    if (m_its)
        m_its->QueryAccountBankList(acctId);
}

void TAEAccountModel::HandleQueryBankList(const TAttrObject &, const QByteArray &line, bool last)
{
    const BankRow row = ParseBankRow(line);
    TAccount *account = Accounts.GetItem(row.account);
    if (account) {
        // Banks are keyed by their code: a repeated query refreshes the entry in place and adds no
        // second one.
        TBankInfo *bank = account->BankList.GetItem(row.code);
        if (!bank)
            bank = account->BankList.Add(row.code, std::make_unique<TBankInfo>());
        FillBank(*bank, row);
    }
    // The closing event goes out even when the last row names an unknown account, with a null
    // pointer, so that a waiting listener still learns the list has ended.
    if (last)
        FireChannelizedEvent(QStringLiteral("CID_QUERYBANKLISTEND"), account);
}

void TAEAccountModel::HandleCutLossMessage(const QByteArray &line)
{
    TAttrObject message;
    try {
        message.processCommand(line);
    } catch (const EInvalidAttrId &) {
        // The pairs read before the bad one stay.
    }
    TAccount *account = Accounts.GetItem(message.getValue(10).trimmed());
    if (!account)
        return;
    int state = 0;
    // Text that is not a number stores 0, here and for the value below, so that nothing of an
    // earlier message remains.
    account->CutLossState() = ToInteger(message.getValue(5), state) ? state : 0;
    account->CutLossTime() = message.getValue(33);
    double value = 0;
    account->CutLossValue() = ToNumber(message.getValue(3), value) ? value : 0;
    FireChannelizedEvent(QStringLiteral("CID_CUTLOSSFAIL"), account);
}

void TAEAccountModel::BalanceUpdate_CB(void *data, void *)
{
    if (data)
        BalanceUpdate(*static_cast<const TAttrObject *>(data));
}

// The common gate of both balance paths: it answers nullptr when nothing may be stored, and
// callers must stop then. It marks the balance as received before the values are written, which
// goes unnoticed because the events follow only in BalanceStored.
TAccount *TAEAccountModel::BalanceAccount(TAccount *account)
{
    if (!account)
        return nullptr;
    // Access can end while a subscription runs. The first balance that arrives afterwards ends the
    // subscription and is dropped.
    if (!IsAccessible(account->UserId)) {
        UnSubscribeSingleAccount(account->AcctId);
        return nullptr;
    }
    account->SetInfoReceived(true);
    return account;
}

// Must come after the values are stored, since the listeners read them from the account itself.
void TAEAccountModel::BalanceStored(TAccount &account)
{
    FireEvent(&account);
    if (account.AcctId == SelfAccount)
        FireChannelizedEvent(QStringLiteral("CID_RISKRATIOALERT"), &account);
}

// The path by parsed attributes, used when a notice has no raw line or BalanceLine cannot read it.
void TAEAccountModel::BalanceUpdate(const TAttrObject &image)
{
    TAccount *account = BalanceAccount(Accounts.GetItem(image.getValue(10)));
    if (!account)
        return;
    ApplyBalanceImage(*this, image, *account);
    BalanceStored(*account);
}

namespace {

// Asks for the lines of the account's balance fields ahead of their use.
void FetchBalanceFields(const TAccount &account)
{
#if defined(__GNUC__)
    // The argument 1 announces a write. A prefetch is only a hint: it reads no value and changes
    // no result, so the list affects speed alone.
    for (const void *field : {static_cast<const void *>(&account.UserId), static_cast<const void *>(&account.Amount1),
                              static_cast<const void *>(&account.Amount10), static_cast<const void *>(&account.Amount15),
                              static_cast<const void *>(&account.Amount23), static_cast<const void *>(&account.Mark29),
                              static_cast<const void *>(&account.Amount700)})
        __builtin_prefetch(field, 1);
#else
    (void)account;
#endif
}

} // namespace

// Stores one balance notice, reading the raw line directly where it can and falling back to the
// parsed attributes otherwise. The account lookup is started early on a guess and checked once the
// line is read.
void TAEAccountModel::BalanceNotice(const TAccountInfoNotice &notice)
{
    // Kept from line to line: its reading leaves nothing to free.
    static BalanceLine line;
    if (!notice.Line()) {
        BalanceUpdate(notice.Attributes());
        return;
    }
    const QByteArray &bytes = *notice.Line();
    // A line nearly always names its account first: it is looked up before
    // the values are read, and the lines of the fields they fill are fetched
    // meanwhile; among many accounts they are seldom in the cache.
    const QByteArrayView lead = BalanceLine::LeadingAccount(bytes);
    // The key names the same account nearly always: its text serves then.
    const QString leadCode = lead.isEmpty() || QLatin1StringView(lead) == notice.KeyAccount()
        ? notice.KeyAccount()
        : accountfields::ValueText(lead);
    TAccount *found = Accounts.GetItem(leadCode);
    if (found)
        FetchBalanceFields(*found);
    // Nothing has been written to the account yet, so the other path can start afresh without
    // leaving a half-filled balance.
    if (!line.Read(bytes)) {
        BalanceUpdate(notice.Attributes());
        return;
    }
    const QByteArrayView code = line.Account();
    // The account from the full reading decides. If it equals the early one, the first lookup
    // stands; if the line began with another field, lead is empty while code is "A1", and the
    // account is looked up again. A line naming no account belongs to that of the notice's key.
    if (code != lead)
        found = Accounts.GetItem(code.isEmpty() ? notice.KeyAccount() : accountfields::ValueText(code));
    TAccount *account = BalanceAccount(found);
    if (!account)
        return;
    // The static line is last used here. A listener called from BalanceStored may therefore bring
    // in another notice that overwrites it.
    line.Apply(*this, *account, notice.KeyAccount());
    BalanceStored(*account);
}

void TAEAccountModel::AddNewAccount(std::unique_ptr<TAccount> account)
{
    // For a code already in the table the known account stays, the passed one is destroyed on
    // return, and no event is fired.
    if (!account || Accounts.Contains(account->AcctId))
        return;
    // Copied first, because account is empty after the move and the code is still needed below.
    const QString id = account->AcctId;
    TAccount *stored = Accounts.Add(id, std::move(account));
    // Only accounts of type 0 enter ClientAccounts and their user's list. Others are found through
    // Accounts alone, yet are announced by CID_ADDACCT all the same.
    if (stored->AcctType == 0) {
        ClientAccounts.AddItem(id, stored);
        TAccountList *list = UserAccounts.GetItem(stored->UserId);
        if (!list)
            list = UserAccounts.Add(stored->UserId, std::make_unique<TAccountList>());
        if (!list->GetItem(id))
            list->AddItem(id, stored);
    }
    FireChannelizedEvent(QStringLiteral("CID_ADDACCT"), stored);
}

/*
 * Keeps one simulated account per account code and lays the server's simulated values over a copy
 * of the real account. A lookup makes the copy and opens its feed item; each accepted image then
 * passes through AccountUpdate and ApplyImage, which copy the real account again, apply the image
 * and fire the event. FollowCurrentAccount chooses between two modes: AccountChange moves the
 * subscription from one account to the next, or SubscribeAcctInfo opens all known valid accounts.
 * Both modes register callbacks through Follow, and the managers noted by Remember let the
 * destructor take those callbacks back.
 */
#include "Source/WorkModes/TSimAccountModel.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TServerInstance.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/WorkModes/TAccountReplies.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <algorithm>

namespace {

TSimAccountModel *g_simModel = nullptr;

} // namespace

TSimAccountModel *TSimAccountModel::GetInstance()
{
    return g_simModel;
}

void TSimAccountModel::SetInstance(TSimAccountModel *model)
{
    g_simModel = model;
}

TSimAccountModel::TSimAccountModel()
{
    // Following stays on unless the setting starts with "N" or "n": "No" and "n" turn it off,
    // "Yes" and an empty value keep it on.
    const QString follow = TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"),
                                                                          QStringLiteral("JustSubscribeCurrentAcct"));
    FollowCurrentAccount = !(follow.startsWith(u'N') || follow.startsWith(u'n'));
}

TSimAccountModel::~TSimAccountModel()
{
    // Only the installed model clears the pointer, so destroying another instance leaves the
    // installed one in place.
    if (g_simModel == this)
        g_simModel = nullptr;
    // The feed items outlive this model: take every data callback back.
    for (const QPointer<TsubMgr> &manager : m_managers)
        if (manager)
            for (int i = 0; i < manager->ItemCount(); ++i)
                manager->ItemAt(i)->DeleteAllOnData(this);
}

void TSimAccountModel::EnumAccountByUser(const QString &, bool, int, bool, const TAccountEnumCallback &) {}
void TSimAccountModel::EnumAccountByUserNMember(bool, int, int, const TAccountEnumCallback &) {}
void TSimAccountModel::GetMoreAcctInfo(const QString &) {}

TAccount *TSimAccountModel::SetAccountValue(TAccount *simulated, const QString &acctId)
{
    TAccountModel *real = TAccountModel::GetInstance();
    // The test against this prevents endless recursion: GetAccountInfo calls this method for an
    // unknown code, and would call itself again if this model were also the installed account
    // model.
    const TAccount *source = real && real != this ? real->GetAccountInfo(acctId) : nullptr;
    if (!source || !simulated)
        return nullptr;
    simulated->assign(*source);
    return simulated;
}

TAccount *TSimAccountModel::GetAccountInfo(const QString &acctId)
{
    if (acctId.isEmpty() || acctId.contains(u'%'))
        return nullptr;
    // A known account is not copied again here. Its values change only if AccountChange opens its
    // item and finds an image there.
    if (TAccount *known = Accounts.GetItem(acctId)) {
        if (FollowCurrentAccount)
            AccountChange(known, this);
        return known;
    }
    // The copy is filled before it enters Accounts, so a code the real model refuses leaves no
    // entry behind.
    auto fresh = std::make_unique<TAccount>();
    fresh->AcctId = acctId;
    if (!SetAccountValue(fresh.get(), acctId))
        return nullptr; // the real model does not know it: no simulated copy
    // Adding must come before either way of subscribing: AccountChange accepts only the pointer
    // Accounts holds for the code, and SubscribeAcctInfo walks Accounts.
    TAccount *account = Accounts.Add(acctId, std::move(fresh));
    if (FollowCurrentAccount)
        AccountChange(account, this);
    else
        SubscribeAcctInfo(QStringLiteral("ACCTSIM_"));
    // Subscribing can apply an image at once and run listeners, so the result is looked up again
    // instead of taken from the earlier pointer.
    return Accounts.GetItem(acctId);
}

TsubMgr *TSimAccountModel::FeedManagerOf(const QString &acctId)
{
    // Resolves account code to server instance to feed manager. The answer is nullptr without a
    // connection manager or an instance, and callers then leave the account as it is.
    TRv7ConnectionManager *connections = TRv7ConnectionManager::GetInstance();
    TServerInstance *instance = connections ? connections->GetServerInstanceByID(acctId, true) : nullptr;
    if (!instance)
        return nullptr;
    return TSubMgrTable::GetInstance()->Examine(TSubMgrTable::FeedKey(instance->InstanceID, QStringLiteral("ACCTDDS")));
}

TsubItem *TSimAccountModel::ItemOf(TsubMgr *manager, const QString &acctId) const
{
    // With the default prefix, account " A1 " gives the topic "ACCTSIM_A1". Unsubscribing builds
    // the same text, so both sides must keep trimming the code alike.
    return manager ? manager->symbolOf(TopicPrefix + acctId.trimmed()) : nullptr;
}

void TSimAccountModel::Follow(TsubMgr *manager, TAccount &account)
{
    TsubItem *item = ItemOf(manager, account.AcctId);
    if (!item)
        return;
    Remember(manager);
    item->AddOnData(this, &TSimAccountModel::AccountUpdate);
    // An image the item already holds is applied by hand, without waiting for the next callback.
    // AccountUpdate still drops a state other than 1.
    if (item->State != 0)
        AccountUpdate(item);
    SubscribeAcctMultiCurrencyInfo(manager, account.AcctId);
}

void TSimAccountModel::Remember(TsubMgr *manager)
{
    // Each manager is listed once however many accounts share it. The QPointer turns null when a
    // manager is destroyed, which lets the destructor skip it.
    if (std::find(m_managers.begin(), m_managers.end(), manager) == m_managers.end())
        m_managers.emplace_back(manager);
}

void TSimAccountModel::SubscribeAcctInfo(const QString &prefix)
{
    TopicPrefix = prefix.isEmpty() ? QStringLiteral("ACCTSIM_") : prefix;
    for (int i = 0; i < Accounts.Count(); ++i) {
        TAccount *account = Accounts.GetByIndex(i);
        if (account->AcctId.isEmpty() || account->IsSubscribed() || !isValidateAcctID(account->AcctId))
            continue;
        // An account whose manager cannot be found yet keeps its flag unset, so a later call tries
        // it again.
        TsubMgr *manager = FeedManagerOf(account->AcctId);
        if (!manager)
            continue;
        Follow(manager, *account);
        account->SetSubscribed(true);
    }
}

void TSimAccountModel::UnsubscribeAcctInfo(bool)
{
    for (int i = 0; i < Accounts.Count(); ++i) {
        TAccount *account = Accounts.GetByIndex(i);
        if (!isValidateAcctID(account->AcctId))
            continue;
        TsubMgr *manager = FeedManagerOf(account->AcctId);
        if (!manager)
            continue;
        // The item is found by the current TopicPrefix, so the prefix must still be the one used
        // when subscribing.
        if (TsubItem *item = manager->FindItem(TopicPrefix + account->AcctId.trimmed()))
            item->DeleteOnData(this, &TSimAccountModel::AccountUpdate);
        UnSubscribeAcctMultiCurrencyInfo(manager, account->AcctId);
        // Clearing the flag is what allows SubscribeAcctInfo or AccountChange to open the account
        // again.
        account->SetSubscribed(false);
    }
}

void TSimAccountModel::AccountChange(void *data, void *)
{
    auto *account = static_cast<TAccount *>(data);
    // The pointer comparison refuses a real TAccount with the same code, as only the simulated
    // object held in Accounts may be followed. Choosing the current account again changes nothing.
    if (!FollowCurrentAccount || !account || Accounts.GetItem(account->AcctId) != account
        || account->AcctId == CurrentSimAccount)
        return;
    // The new account's manager is resolved before the old subscription is dropped, so when it is
    // missing the previous account stays followed.
    TsubMgr *manager = FeedManagerOf(account->AcctId);
    if (!manager)
        return;
    if (!CurrentSimAccount.isEmpty()) {
        if (TsubMgr *old = FeedManagerOf(CurrentSimAccount)) {
            if (TsubItem *item = old->FindItem(TopicPrefix + CurrentSimAccount.trimmed()))
                item->DeleteOnData(this, &TSimAccountModel::AccountUpdate);
            UnSubscribeAcctMultiCurrencyInfo(old, CurrentSimAccount);
        }
        if (TAccount *previous = Accounts.GetItem(CurrentSimAccount))
            previous->SetSubscribed(false);
    }
    // An account that is already subscribed is not followed a second time; it only becomes the
    // current one.
    if (!account->IsSubscribed())
        Follow(manager, *account);
    CurrentSimAccount = account->AcctId;
    account->SetSubscribed(true);
}

void TSimAccountModel::AccountUpdate(TsubItem *item)
{
    if (!item || item->State != 1)
        return;
    if (tolvLogIsOpen())
        tolvLogMsg(QStringLiteral("DDS>|") + item->getAttrValueList(), tolvLogDump);
    if (TAccount *account = ApplyImage(*item))
        FireEvent(account);
}

TAccount *TSimAccountModel::ApplyImage(const TAttrObject &image)
{
    const QString acctId = image.getValue(10);
    if (acctId.isEmpty())
        return nullptr;
    // The real copy comes first and the image goes on top. In the reverse order the copy would
    // overwrite the simulated values just received.
    TAccount *account = Accounts.GetItem(acctId);
    if (!account) {
        auto fresh = std::make_unique<TAccount>();
        fresh->AcctId = acctId;
        // Accounts the real model does not know never get a simulated copy.
        if (!SetAccountValue(fresh.get(), acctId))
            return nullptr;
        account = Accounts.Add(acctId, std::move(fresh));
    } else if (!SetAccountValue(account, acctId)) {
        return nullptr;
    }
    accountreplies::ApplyBalanceImage(*this, image, *account);
    return account;
}

void TSimAccountModel::SubscribeAcctMultiCurrencyInfo(TsubMgr *manager, const QString &acctId)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (!manager || config->MultiCurrencyList.size() <= 1)
        return;
    // While no currencies are loaded, no item is opened; the account code is only noted in
    // Subscriptions, once even after repeated calls.
    if (TCurrencyProcessor::GetInstance()->Currencies.Count() == 0) {
        if (!Subscriptions.contains(acctId))
            Subscriptions << acctId;
        return;
    }
    for (const QString &currency : config->MultiCurrencyList) {
        if (currency.trimmed().isEmpty())
            continue;
        // Account "A1" with currency "USD" gives "ACCTSIM_A1_USD". The currency is used untrimmed
        // both here and when unsubscribing, so the two names match.
        TsubItem *item = manager->symbolOf(TopicPrefix + acctId.trimmed() + u'_' + currency);
        Remember(manager);
        item->AddOnData(this, &TSimAccountModel::AccountCurrencyUpdate);
        if (item->State != 0)
            AccountCurrencyUpdate(item);
    }
}

void TSimAccountModel::UnSubscribeAcctMultiCurrencyInfo(TsubMgr *manager, const QString &acctId)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (!manager || config->MultiCurrencyList.size() <= 1)
        return;
    for (const QString &currency : config->MultiCurrencyList)
        if (TsubItem *item = manager->FindItem(TopicPrefix + acctId.trimmed() + u'_' + currency))
            item->DeleteOnData(this, &TSimAccountModel::AccountCurrencyUpdate);
    Subscriptions.removeAll(acctId);
}

void TSimAccountModel::AccountCurrencyUpdate(TsubItem *) {}

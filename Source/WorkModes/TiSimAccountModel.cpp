/*
 * Manages the subscriptions to simulated account updates and applies the images that arrive.
 * Subscriptions are made either for all valid accounts at once or for the current account alone,
 * and both ways share each account's subscribed flag, which prevents double requests. Updates come
 * in on one client channel, are stored in the account and are then passed to this model's
 * listeners.
 */
#include "Source/WorkModes/TiSimAccountModel.h"

#include "Source/Links/orderITS.h"

namespace {

const QString kSimUpdate = QStringLiteral("CID_ACCOUNTSIMUPDATE");

} // namespace

TiSimAccountModel::TiSimAccountModel(orderITS *client)
    : m_its(client)
{
    if (m_its)
        m_its->RegisterChannelizedCallback(
            kSimUpdate, [this](void *data, void *custom) { AccountSimUpdate(data, custom); }, this);
}

TiSimAccountModel::~TiSimAccountModel()
{
    if (m_its)
        m_its->RemoveChannelizedCallback(kSimUpdate, this);
}

void TiSimAccountModel::SubscribeAcctInfo(const QString &)
{
    if (!m_its)
        return;
    for (int i = 0; i < Accounts.Count(); ++i) {
        TAccount *account = Accounts.GetByIndex(i);
        // Accounts already subscribed are skipped, so a repeated call only picks up the new ones.
        if (account->AcctId.isEmpty() || account->IsSubscribed() || !isValidateAcctID(account->AcctId))
            continue;
        m_its->SubscribeAccountSimInfo(account->AcctId);
        account->SetSubscribed(true);
    }
}

void TiSimAccountModel::UnsubscribeAcctInfo(bool)
{
    if (!m_its)
        return;
    for (int i = 0; i < Accounts.Count(); ++i) {
        TAccount *account = Accounts.GetByIndex(i);
        if (account->AcctId.isEmpty() || !account->IsSubscribed() || !isValidateAcctID(account->AcctId))
            continue;
        m_its->UnSubscribeAccountSimInfo(account->AcctId);
        account->SetSubscribed(false);
    }
}

void TiSimAccountModel::AccountChange(void *data, void *)
{
    auto *account = static_cast<TAccount *>(data);
    // The pointer itself is compared, so an account object from another table is refused even if
    // its id matches. Choosing the current account again changes nothing.
    if (!FollowCurrentAccount || !account || !m_its || Accounts.GetItem(account->AcctId) != account
        || account->AcctId == CurrentSimAccount)
        return;
    // The previous account is released first and its flag cleared, so that it can be subscribed
    // again when it is next chosen.
    if (!CurrentSimAccount.isEmpty()) {
        m_its->UnSubscribeAccountSimInfo(CurrentSimAccount);
        if (TAccount *previous = Accounts.GetItem(CurrentSimAccount))
            previous->SetSubscribed(false);
    }
    // An account that SubscribeAcctInfo has already subscribed needs no second request but still
    // becomes the current one.
    if (!account->IsSubscribed())
        m_its->SubscribeAccountSimInfo(account->AcctId);
    CurrentSimAccount = account->AcctId;
    account->SetSubscribed(true);
}

void TiSimAccountModel::AccountSimUpdate(void *data, void *)
{
    if (!data)
        return;
    const auto &image = *static_cast<const TAttrObject *>(data);
    TAccount *account = ApplyImage(image);
    if (!account)
        return;
    // Both fields are written before FireEvent, so listeners see the complete update.
    account->SimUser() = image.getValue(13);
    account->SimReference() = image.getValue(455);
    FireEvent(account);
}

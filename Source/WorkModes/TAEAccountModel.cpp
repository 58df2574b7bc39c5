#include "Source/WorkModes/TAEAccountModel.h"

#include "Source/Core/Accounts/TAccount.h"

void TAEAccountModel::Enumerate(const TAccountList &list, bool last, const TAccountEnumCallback &callback)
{
    const int count = list.Count();
    for (int i = 0; i < count; ++i)
        callback(list.GetByIndex(i), last && i == count - 1);
}

void TAEAccountModel::EnumAccountByUser(const QString &userId, bool last, int, bool, const TAccountEnumCallback &callback)
{
    if (!callback)
        return;
    if (const TAccountList *list = GetUserAccountList(userId))
        Enumerate(*list, last, callback);
}

void TAEAccountModel::EnumAccountByUserNMember(bool last, int, int, const TAccountEnumCallback &callback)
{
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

void TAEAccountModel::AddNewAccount(std::unique_ptr<TAccount> account)
{
    if (!account || Accounts.Contains(account->AcctId))
        return;
    const QString id = account->AcctId;
    TAccount *stored = Accounts.Add(id, std::move(account));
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

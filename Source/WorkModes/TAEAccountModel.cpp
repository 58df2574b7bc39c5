#include "Source/WorkModes/TAEAccountModel.h"

#include "Source/Core/Accounts/TAccount.h"

void TAEAccountModel::EnumAccountByUser(const QString &userId, bool, const TAccountEnumCallback &callback)
{
    if (!callback)
        return;
    const TAccountList *list = GetUserAccountList(userId);
    const int count = list ? list->Count() : 0;
    for (int i = 0; i < count; ++i)
        callback(list->GetByIndex(i), i == count - 1);
}

void TAEAccountModel::EnumAccountByUserNMember(const QString &userId, bool flag, const TAccountEnumCallback &callback)
{
    EnumAccountByUser(userId, flag, callback);
}

void TAEAccountModel::GetMoreAcctInfo(const QString &) {}

void TAEAccountModel::GetAccountInfo(const QString &) {}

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

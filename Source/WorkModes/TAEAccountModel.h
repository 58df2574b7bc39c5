#pragma once
// The account model of AE-Mode (and DB-Mode): many users and accounts under
// one login. Accounts arrive from the trading server's replies and are
// registered here; the model owns them from then on.
//
// So far it holds the accounts it is given and enumerates them; the
// subscriptions that follow the user's selections come with the rest of
// the work-mode models.
#include "Source/Core/Accounts/TAccountModel.h"

class TAEAccountModel : public TAccountModel
{
public:
    TAEAccountModel() = default;

    // Every account of the user, in the order registered; the callback's
    // second argument marks the last one.
    void EnumAccountByUser(const QString &userId, bool flag, const TAccountEnumCallback &callback) override;
    void EnumAccountByUserNMember(const QString &userId, bool flag, const TAccountEnumCallback &callback) override;
    void GetMoreAcctInfo(const QString &acctId) override;
    void GetAccountInfo(const QString &acctId) override;
    // Stores an account whose code is new (a known code keeps the stored
    // account, and the new one is freed); an account of type 0 also joins
    // the client accounts and its user's account list. A new account is
    // announced on "CID_ADDACCT".
    void AddNewAccount(std::unique_ptr<TAccount> account) override;

    QString SelfAccount;
};

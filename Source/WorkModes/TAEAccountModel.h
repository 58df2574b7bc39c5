#pragma once
// The account model of AE-Mode (and DB-Mode): many users and accounts under
// one login. Accounts arrive from the trading server's replies and are
// registered here; the model owns them from then on.
//
// So far it holds the accounts it is given, answers them by code and
// enumerates them; the per-user account queries and the subscriptions that
// follow the user's selections come with the rest of the work-mode models.
#include "Source/Core/Accounts/TAccountModel.h"

class TAEAccountModel : public TAccountModel
{
public:
    TAEAccountModel() = default;

    // Every account of the user, in the order registered; with `last` set
    // the final call is marked.
    void EnumAccountByUser(const QString &userId, bool last, int kind, bool requery,
                           const TAccountEnumCallback &callback) override;
    // Every account of every user list, list by list; with `last` set the
    // final call of each list is marked.
    void EnumAccountByUserNMember(bool last, int kind, int option, const TAccountEnumCallback &callback) override;
    void GetMoreAcctInfo(const QString &acctId) override;
    // The account from the table; nothing is asked of the server.
    TAccount *GetAccountInfo(const QString &acctId) override;
    // Stores an account whose code is new (a known code keeps the stored
    // account, and the new one is freed); an account of type 0 also joins
    // the client accounts and its user's account list. A new account is
    // announced on "CID_ADDACCT".
    void AddNewAccount(std::unique_ptr<TAccount> account) override;

    QString SelfAccount;

private:
    static void Enumerate(const TAccountList &list, bool last, const TAccountEnumCallback &callback);
};

#pragma once
// The account model of AE-Mode (and DB-Mode): many users and accounts under
// one login. The accounts of each user come from the trading server's
// user-accounts query, balances from per-account subscriptions that follow
// the user's selections (the selected account, the shown and the monitored
// account lists), cut-loss failures from per-user lists. Accounts arriving
// by other roads are registered here too; the model owns them all.
//
// DB-Mode runs this model without a trading-server client: the requests to
// the server are skipped there, and a user's accounts are asked of the
// source the work mode gives (UserAccountsSource: the broker database).
#include "Source/Core/Accounts/TAccountModel.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class TAccountInfoNotice;
class TAttrObject;
class orderITS;

class TAEAccountModel : public TAccountModel
{
public:
    // Key of the follow switch ("CLIENT APP"): off when it starts with N.
    static constexpr const char *FollowKey = "JustSubscribeCurrentAcct";

    // The client is borrowed and may be null (DB-Mode) or go away.
    explicit TAEAccountModel(orderITS *client = nullptr);
    ~TAEAccountModel() override;

    // Only for a user the login may access: asks the user's accounts when
    // not asked yet (or when requery is set), then calls back with the
    // accounts already known; later arrivals come on "CID_ACCTQUERYADD".
    // With `last` set the final call is marked.
    void EnumAccountByUser(const QString &userId, bool last, int kind, bool requery,
                           const TAccountEnumCallback &callback) override;
    // Asks the accounts of every accessible user not asked yet, in one
    // query, then calls back with every account of every user list; with
    // `last` set the final call of each list is marked.
    void EnumAccountByUserNMember(bool last, int kind, int option, const TAccountEnumCallback &callback) override;
    void GetMoreAcctInfo(const QString &acctId) override;
    // The account from the table; nothing is asked of the server.
    TAccount *GetAccountInfo(const QString &acctId) override;
    // Opens the balance feed of every known account not yet subscribed.
    void SubscribeAcctInfo(const QString &acctId) override;
    // Closes the balance feeds, the self account's excepted; with
    // keepSelected also the selected, shown and monitored accounts'.
    void UnsubscribeAcctInfo(bool keepSelected) override;
    // data: a TAttrObject whose tag 10 is the account to follow (the
    // selection's values, or a user-accounts reply row).
    void AccountChange(void *data, void *custom) override;
    // data: the TListObject of a selection list change.
    void AccountListChange(void *data, void *custom) override;
    void AccountMonListChange(void *data, void *custom) override;
    // Stores an account whose code is new (a known code keeps the stored
    // account, and the new one is freed); an account of type 0 also joins
    // the client accounts and its user's account list. A new account is
    // announced on "CID_ADDACCT".
    void AddNewAccount(std::unique_ptr<TAccount> account) override;
    void LoadBankList(const QString &acctId) override;

    void SubscribeSingleAccount(const QString &acctId);
    void UnSubscribeSingleAccount(const QString &acctId);
    // data: the TListObject of a change of the cut-loss user list (4009).
    void CutLossFailChange(void *data, void *custom);
    // One row of a user-accounts reply.
    void SynchronizeDataSet(const TAttrObject &reply, const QByteArray &line);
    void OnQueryAccountEnd(const TAttrObject &reply);
    // data: the user profile that came back for the login (nothing for none).
    void UpdateSelfAccount(void *data, void *custom);
    void HandleQueryBankList(const TAttrObject &reply, const QByteArray &line, bool last);
    void HandleCutLossMessage(const QByteArray &line);
    // data: a TAttrObject, an "ACCT_" image or update.
    void BalanceUpdate_CB(void *data, void *custom);
    void BalanceUpdate(const TAttrObject &image);
    // A balance image or update as the client announces it: the values are
    // stored straight from the line where that gives what BalanceUpdate
    // gives, otherwise through the line's attributes.
    void BalanceNotice(const TAccountInfoNotice &notice);

    // Without a trading-server client, where the user-accounts query goes
    // (DB-Mode: the broker database's customer table); it enters the
    // accounts it finds before it returns.
    std::function<void(const QStringList &users)> UserAccountsSource;

    QString LoginUserId;
    QString SelfAccount;
    QString CurrentAccount;
    bool FollowCurrentAccount = true;

private:
    // Mark of an accessible user whose accounts were asked for.
    static constexpr qint32 kAccountsAsked = 0x1;

    static void Enumerate(const TAccountList &list, bool last, const TAccountEnumCallback &callback);
    static bool IsAccessible(const QString &userId);
    static bool IsSelectedOrShown(const QString &acctId);
    void Unsubscribe(TAccount &account);
    // The account of a balance line (null: unknown) ready for its values:
    // null (nothing to store) also when its user is not accessible, after
    // closing its feed.
    TAccount *BalanceAccount(TAccount *account);
    // After the values: the announcements of a balance line.
    void BalanceStored(TAccount &account);

    QPointer<orderITS> m_its;
};

#pragma once
// The account model of i-Mode: the login is one account. Its details,
// balances and bank list come from the trading-server client, on whose
// replies this model installs its handlers. The type in the login's
// details is the session's login type; only a master login asks for more
// accounts (its sub-accounts), which it then holds as its own, with their
// details; a sub-account a view shows (the shown-accounts lists of the
// selection) has its balances subscribed while it is shown.
#include "Source/Core/Accounts/TAccountModel.h"

#include <QPointer>

class TAttrObject;
class orderITS;

class TiAccountModel : public TAccountModel
{
public:
    // The client is borrowed; without one (it may be gone later) nothing is
    // asked of the server.
    explicit TiAccountModel(orderITS *client);
    ~TiAccountModel() override;

    // The accounts of that user's list (of the login's list), in order; no
    // query is sent.
    void EnumAccountByUser(const QString &userId, bool last, int kind, bool requery,
                           const TAccountEnumCallback &callback) override;
    void EnumAccountByUserNMember(bool last, int kind, int option, const TAccountEnumCallback &callback) override;
    void GetMoreAcctInfo(const QString &acctId) override;
    TAccount *GetAccountInfo(const QString &acctId) override;
    // The login follows no selection.
    void AccountChange(void *data, void *custom) override;
    // data: the TListObject of a selection list change.
    void AccountListChange(void *data, void *custom) override;
    void LoadBankList(const QString &acctId) override;

    void SubscribeSingleAccount(const QString &acctId);
    void UnSubscribeSingleAccount(const QString &acctId);
    // Makes sure the login's account exists; asks its details again when
    // it was missing or when forced.
    void SynchronizeDataSet(bool force);
    void QueryMoreAcctInfo(const QString &acctId);
    void HandleQueryMoreAcctInfo(const TAttrObject &reply, const QByteArray &line);
    void HandleQueryBankList(const TAttrObject &reply, const QByteArray &line, bool last);
    // data: a TAttrObject, an "ACCT_" image or update.
    void BalanceUpdate_CB(void *data, void *custom);
    void BalanceUpdate(const TAttrObject &image);

    QString LoginUserId;

private:
    // Stores the login's type (when a number) in the application profile;
    // a login that has just become a master asks for its sub-accounts.
    void SetLoginType(const QString &text);
    void AddSubAccount(const TAttrObject &row);

    QPointer<orderITS> m_its;
};

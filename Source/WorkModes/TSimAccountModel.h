#pragma once
// The simulated-account model of the margin simulation: one account per
// account code that starts, at every image, as a copy of the real account
// (from the installed account model) and takes the simulated values the
// server publishes under "ACCTSIM_" + account on top. This base reads those
// items from the account data feed ("ACCTDDS") of the account's server
// instance; TiSimAccountModel reads them through the trading-server client.
//
// It is not the installed account model: it has an instance of its own,
// empty until the main window installs one.
#include "Source/Core/Accounts/TAccountModel.h"

#include <QPointer>

#include <vector>

class TAttrObject;
class TsubItem;
class TsubMgr;

class TSimAccountModel : public TAccountModel
{
public:
    static TSimAccountModel *GetInstance();
    // Borrowed: the installer keeps the model alive while it is installed.
    static void SetInstance(TSimAccountModel *model);

    TSimAccountModel();
    ~TSimAccountModel() override;

    void EnumAccountByUser(const QString &userId, bool last, int kind, bool requery,
                           const TAccountEnumCallback &callback) override;
    void EnumAccountByUserNMember(bool last, int kind, int option, const TAccountEnumCallback &callback) override;
    void GetMoreAcctInfo(const QString &acctId) override;
    // None for an empty code, a code holding "%" or an account the real
    // model does not know. A new account is copied from the real one and
    // followed (or, without following, every known account subscribed).
    TAccount *GetAccountInfo(const QString &acctId) override;
    // The prefix of the items (empty: "ACCTSIM_"); subscribes every valid
    // account not subscribed yet.
    void SubscribeAcctInfo(const QString &prefix) override;
    void UnsubscribeAcctInfo(bool keepSelected) override;
    // data: the simulated TAccount to follow.
    void AccountChange(void *data, void *custom) override;
    using TAccountModel::AccountUpdate;
    // A feed item's image.
    void AccountUpdate(TsubItem *item);

    // Copies the real account into the simulated one; nullptr (and the
    // simulated one unchanged) when the real model does not know the code.
    TAccount *SetAccountValue(TAccount *simulated, const QString &acctId);
    void SubscribeAcctMultiCurrencyInfo(TsubMgr *manager, const QString &acctId);
    void UnSubscribeAcctMultiCurrencyInfo(TsubMgr *manager, const QString &acctId);
    // The per-currency items stay open; their values are not used.
    void AccountCurrencyUpdate(TsubItem *item);

    QString TopicPrefix = QStringLiteral("ACCTSIM_");
    QString CurrentSimAccount;
    bool FollowCurrentAccount = true;

protected:
    // The image update core: the account of tag 10, copied again from the
    // real one, then the image's values; nullptr when the real model does
    // not know the account (nothing fires then).
    TAccount *ApplyImage(const TAttrObject &image);
    // The "ACCTDDS" feed manager of the account's server instance.
    static TsubMgr *FeedManagerOf(const QString &acctId);

private:
    TsubItem *ItemOf(TsubMgr *manager, const QString &acctId) const;
    void Follow(TsubMgr *manager, TAccount &account);
    void Remember(TsubMgr *manager);

    // The feed managers whose items got a callback of this model.
    std::vector<QPointer<TsubMgr>> m_managers;
};

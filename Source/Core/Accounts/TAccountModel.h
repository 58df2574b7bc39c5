#pragma once
// The process-wide container of the accounts the login may see, and the
// base of the work-mode account models, which fill it from the trading
// server or the database and override its virtual operations. The main
// window makes one work-mode model and installs it; every other part sees
// only this interface. Main thread only.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TAccountModel : public TChangeNotifier
{
public:
    // (account, last) for each account of an enumeration.
    using TAccountEnumCallback = std::function<void(TAccount *account, bool last)>;
    // One user's accounts, borrowed from Accounts.
    using TAccountList = TElHashList<TAccount>;

    // The installed model, nullptr before the main window installed one.
    static TAccountModel *GetInstance();
    // Borrowed: the installer keeps the model alive while it is installed.
    static void SetInstance(TAccountModel *model);

    TAccountModel();
    ~TAccountModel() override;

    // True when Accounts holds the code.
    bool isValidateAcctID(const QString &acctId) const;
    // The user's account list, or nullptr.
    TAccountList *GetUserAccountList(const QString &userId) const;

    // Device list "tag:name,tag:name" in device order: sets DeviceTags (-1 for
    // a tag that is not an integer, 0 for an entry without ":"), DeviceNames
    // and the size of every account's DeviceStatus.
    virtual void processAcctDeviceMsg(void *ignored, const QByteArray &deviceList);
    // The enumerations call back (account, last) once per account; with
    // `last` set the final call of a user's list says so. `kind` and
    // `option` belong to the signature the work-mode models share and are
    // theirs to read; `requery` asks the model to fetch the user's accounts
    // again where it fetches them at all.
    virtual void EnumAccountByUser(const QString &userId, bool last, int kind, bool requery,
                                   const TAccountEnumCallback &callback) = 0;
    // The accounts of the login's own user and of every user it may access.
    virtual void EnumAccountByUserNMember(bool last, int kind, int option, const TAccountEnumCallback &callback) = 0;
    virtual void GetMoreAcctInfo(const QString &acctId) = 0;
    // The account, or nullptr when the model does not know it (borrowed).
    virtual TAccount *GetAccountInfo(const QString &acctId) = 0;
    virtual void SubscribeAcctInfo(const QString &acctId);
    virtual void SubscribeAcctCutLossInfo(const QString &acctId);
    // Stops the live feed of the subscribed accounts; with `keepSelected`
    // the accounts the user has selected or monitors keep theirs.
    virtual void UnsubscribeAcctInfo(bool keepSelected);
    virtual void UnSubscribeAcctCutLossInfo(const QString &acctId);
    virtual void SubscribeBankBalance(const QString &acctId);
    virtual void AccountUpdate();
    // Handlers of the shared account selections (data, custom) as their
    // channels call them: the selected account, and the selected and the
    // monitored account lists.
    virtual void AccountChange(void *data, void *custom);
    virtual void AccountListChange(void *data, void *custom);
    virtual void AccountMonListChange(void *data, void *custom);
    // Stores one tagged value into the account (see the tag table in the
    // source) and the device status it may carry; a tag or value that does
    // not convert is logged and skipped.
    virtual void UpdateField(const QString &tag, const QString &value, TAccount *account);
    // Registers a new account; the base does nothing (the account is freed).
    virtual void AddNewAccount(std::unique_ptr<TAccount> account);
    virtual void LoadBankList(const QString &acctId);

    // The user whose accounts the enumerations are asked for.
    virtual void setCurrentUserID(const QString &userId) { CurrentUserId = userId; }
    // The account's custom information, or nullptr (borrowed from
    // CustomAccountInfos).
    virtual TCustomAccountInfo *GetCustomAccountInfo(const QString &acctId) const;
    // Stores the user's shortcut code for the account; false when the code
    // is taken. The base stores nothing and refuses.
    virtual bool UpdateAcctShortCut(const QString &userId, const QString &acctId, const QString &shortcut);
    // Removes the user's shortcut for the account; the base does nothing.
    virtual void RemoveAcctShortCut(const QString &userId, const QString &acctId);

    QString ModelText1;
    // Account code → account, owned.
    TOwnedElHashList<TAccount> Accounts;
    // User id → that user's accounts.
    TOwnedElHashList<TAccountList> UserAccounts;
    // Account code → account of type 0, borrowed from Accounts.
    TElHashList<TAccount> ClientAccounts;
    QStringList Subscriptions;
    int ModelValue = 0;
    QString ModelText2;
    TElHashList<TAccount> ModelList;
    // Device names joined with ",".
    QString DeviceNames;
    // The tag carrying each device's status, in device order.
    std::vector<int> DeviceTags{0};
    QString CurrentUserId;
    // Account code -> custom information, owned.
    TOwnedElHashList<TCustomAccountInfo> CustomAccountInfos;
    // The user's own groups of accounts, by group name.
    TOwnedElHashList<TCustomAccountGroup> CustomAccountGroups;
};

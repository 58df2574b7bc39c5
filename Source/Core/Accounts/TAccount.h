#pragma once
// One account the login may see or act for: its texts, the numeric values
// the servers send by tag, its bank list and the on-line status of its
// devices. Accounts live in the account model (TAccountModel), which owns
// them; everyone else borrows.
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

enum TAccountStringField {
    afNull,
    afAcctId,
    afUserId,
    afFirstName,
    afLastName,
    afAcctName,
    afChineseName,
    afDayPhone,
    afHomePhone,
    afMobile,
    afFax,
    afEmail,
    afShortCut,
    afClientID,
    afNationalID,
    afGender,
    afDisplayAcctName,
    afDisplayChineseName,
    afUserName,
    afType,
};

// One bank link of an account, filled by the work-mode models from a
// bank-list reply.
class TBankInfo
{
public:
    QString BankID;      // 20
    QString BankAcct;    // 452, the bank account number
    QString BankName;    // 21, the name shown
    QString MerchantID;  // 1450
    // 75: a short code of the bank's link ("ABC" is served by the bank's own
    // pages); may be empty.
    QString BankChannel;
};

class TAccount
{
public:
    enum : int { lfBankListLoaded = 0x2 };

    // The defaults below; DeviceStatus gets one entry per device tag of the
    // installed account model (one entry without a model).
    TAccount();
    TAccount(const TAccount &) = delete;
    TAccount &operator=(const TAccount &) = delete;

    // Copies every field but the bank list and Mark29 (LoadFlags too).
    void assign(const TAccount &other);

    // The bank list; the first call asks the installed model to load it.
    TOwnedElHashList<TBankInfo> &GetBankList();

    // The text of a field; fields the account does not carry are empty.
    void GetFieldValue(TAccountStringField field, QString &text) const;
    QString GetFieldValue(TAccountStringField field) const;
    // "Online" when the device's entry (name before ":", letter case
    // ignored) has "1" right after the ":", else "Offline".
    void GetDeviceStatus(const QString &deviceName, QString &text) const;
    QString GetDeviceStatus(const QString &deviceName) const;

    // The text of an account type: "Member Hedge Account" (2) ... "Normal
    // Account" for any type without a text of its own.
    static QString AccountTypeText(int acctType);

    // The marks and values the work-mode account models keep on an account,
    // under the names they are known by. The subscription marks live in
    // Mark29, which assign leaves alone: a copy made from another account
    // keeps its own subscription state.
    // Its details came from this login's own queries.
    bool IsOwnAccount() const { return Flag20; }
    void SetOwnAccount(bool on) { Flag20 = on; }
    // Its live balance subscription is open.
    bool IsSubscribed() const { return Mark29[0] != 0; }
    void SetSubscribed(bool on) { Mark29[0] = on ? 1 : 0; }
    // At least one balance image arrived.
    bool IsInfoReceived() const { return Mark29[1] != 0; }
    void SetInfoReceived(bool on) { Mark29[1] = on ? 1 : 0; }
    // The user code the i-Mode detail reply gives (tag 13).
    QString &SecondUserId() { return Text3; }
    const QString &SecondUserId() const { return Text3; }
    // The last cut-loss failure: state (2, 4 or 5), time text, asset value.
    int &CutLossState() { return Value30; }
    int CutLossState() const { return Value30; }
    QString &CutLossTime() { return Text31; }
    const QString &CutLossTime() const { return Text31; }
    double &CutLossValue() { return Amount5; }
    double CutLossValue() const { return Amount5; }
    // Of a simulated account: the simulating user (tag 13) and the
    // simulation reference (tag 455).
    QString &SimUser() { return Text27; }
    const QString &SimUser() const { return Text27; }
    QString &SimReference() { return Text28; }
    const QString &SimReference() const { return Text28; }

    int LoadFlags = 0;
    TOwnedElHashList<TBankInfo> BankList;
    // The current user's shortcut code for the account (afShortCut).
    QString ShortCut;
    QString AcctId;
    QString UserId;
    QString Text3;
    int AcctType = 0;
    QString Text5;
    // In the servers' code page.
    QByteArray AcctName;
    QString DisplayAcctName;
    QString DisplayChineseName;
    double Amount1 = 0, Amount2 = 0, Amount3 = 0, Amount4 = 0, Amount5 = 0, Amount6 = 0, Amount7 = 0, Amount8 = 0,
           Amount9 = 0, Amount10 = 0;
    QString Text11, Text12, Text13;
    int Value14 = 2;
    double Amount15 = 0, Amount16 = 0, Amount17 = 0, Amount18 = 0, Amount19 = 0;
    bool Flag20 = false;
    double Amount21 = 0, Amount22 = 0, Amount23 = 0;
    QString Text24, Text25;
    // One "device:flag" entry per device of the model's device list.
    QStringList DeviceStatus;
    QString Text27, Text28;
    std::array<char, 2> Mark29{};
    int Value30 = 0;
    QString Text31;
    int Value32 = 0, Value33 = 0;
    QString Text3324;
    double Amount700 = 0;
    // The account group of the trading server that named the account.
    QString GroupId;
    // The four balances of the user-accounts reply (tags 209, 210, 212 and
    // 213, in that order); no feed tag carries them.
    std::array<double, 4> ListBalances{};
};

// A user-defined group of accounts; the accounts are borrowed from the model.
class TCustomAccountGroup
{
public:
    QString Name;
    TElHashList<TAccount> Accounts;
};

// Custom information of an account: texts by name (names compare without
// regard to case), such as the broker's client-ID field "field07".
class TCustomAccountInfo
{
public:
    // Empty when nothing is stored under the name.
    QString GetValue(const QString &name) const { return m_values.value(name.toCaseFolded()); }
    void SetValue(const QString &name, const QString &value) { m_values.insert(name.toCaseFolded(), value); }

private:
    QHash<QString, QString> m_values;
};

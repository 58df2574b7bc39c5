/*
 * Builds and copies accounts and turns their stored values into text for display. The installed
 * account model decides how many device entries a new account gets, and it is asked for the bank
 * list on first use. Text look-ups go through GetFieldValue, which also draws on the user
 * profiles, while GetDeviceStatus reads the "name:flag" entries that the tagged-value code stores.
 */
#include "Source/Core/Accounts/TAccount.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "platform/CodePage.h"

#include <QCoreApplication>

TAccount::TAccount()
{
    // The entries start empty, so each device reads as "Offline" until a status text is stored.
    // Status texts are stored by position, which is why the count has to follow the model's device
    // tags.
    const TAccountModel *model = TAccountModel::GetInstance();
    const int devices = model ? int(model->DeviceTags.size()) : 1;
    for (int i = 0; i < devices; ++i)
        DeviceStatus << QString();
}

// Copy construction and assignment are deleted, so this list is the one way to copy: a new field
// must be added here by hand.
void TAccount::assign(const TAccount &o)
{
    LoadFlags = o.LoadFlags;
    ShortCut = o.ShortCut;
    AcctId = o.AcctId;
    UserId = o.UserId;
    Text3 = o.Text3;
    AcctType = o.AcctType;
    Text5 = o.Text5;
    AcctName = o.AcctName;
    DisplayAcctName = o.DisplayAcctName;
    DisplayChineseName = o.DisplayChineseName;
    Amount1 = o.Amount1;
    Amount2 = o.Amount2;
    Amount3 = o.Amount3;
    Amount4 = o.Amount4;
    Amount5 = o.Amount5;
    Amount6 = o.Amount6;
    Amount7 = o.Amount7;
    Amount8 = o.Amount8;
    Amount9 = o.Amount9;
    Amount10 = o.Amount10;
    Text11 = o.Text11;
    Text12 = o.Text12;
    Text13 = o.Text13;
    Value14 = o.Value14;
    Amount15 = o.Amount15;
    Amount16 = o.Amount16;
    Amount17 = o.Amount17;
    Amount18 = o.Amount18;
    Amount19 = o.Amount19;
    Flag20 = o.Flag20;
    Amount21 = o.Amount21;
    Amount22 = o.Amount22;
    Amount23 = o.Amount23;
    Text24 = o.Text24;
    Text25 = o.Text25;
    // Replaces the whole list, so the entry count becomes that of the source too.
    DeviceStatus = o.DeviceStatus;
    Text27 = o.Text27;
    Text28 = o.Text28;
    Value30 = o.Value30;
    Text31 = o.Text31;
    Value32 = o.Value32;
    Value33 = o.Value33;
    Text3324 = o.Text3324;
    Amount700 = o.Amount700;
    GroupId = o.GroupId;
    ListBalances = o.ListBalances;
}

TOwnedElHashList<TBankInfo> &TAccount::GetBankList()
{
    if (!(LoadFlags & lfBankListLoaded)) {
        // Set first, so that a model that reads the list while loading it
        // does not load it again.
        LoadFlags |= lfBankListLoaded;
        if (TAccountModel *model = TAccountModel::GetInstance())
            model->LoadBankList(AcctId);
    }
    // A reference to the member itself, so entries the model adds later show up through it.
    return BankList;
}

QString TAccount::AccountTypeText(int acctType)
{
    const char *text = "Normal Account";
    switch (acctType) {
    case 2: text = QT_TRANSLATE_NOOP("AccountModel", "Member Hedge Account"); break;
    case 3: text = QT_TRANSLATE_NOOP("AccountModel", "Member Trading Account"); break;
    case 4: text = QT_TRANSLATE_NOOP("AccountModel", "Market Marker Account"); break;
    case 5: text = QT_TRANSLATE_NOOP("AccountModel", "Agent Account"); break;
    case 6: text = QT_TRANSLATE_NOOP("AccountModel", "Register Member Account"); break;
    case 8: text = QT_TRANSLATE_NOOP("AccountModel", "Senior Hedge Account"); break;
    default: text = QT_TRANSLATE_NOOP("AccountModel", "Normal Account"); break;
    }
    // The macro only marks the literals for the translation tools; the look-up happens here, and
    // its context must match theirs. Without a translation the English text comes back.
    return QCoreApplication::translate("AccountModel", text);
}

void TAccount::GetFieldValue(TAccountStringField field, QString &text) const
{
    // Fields that reach the default case, such as afEmail, rely on this to come out empty.
    text.clear();
    switch (field) {
    case afAcctId: text = AcctId; break;
    case afUserId: text = UserId; break;
    case afShortCut: text = ShortCut; break;
    // The name is held as received bytes, so it needs decoding; the other texts are already
    // Unicode.
    case afAcctName: text = platform::ToUnicode(AcctName); break;
    case afDisplayAcctName: text = DisplayAcctName; break;
    case afDisplayChineseName: text = DisplayChineseName; break;
    case afUserName:
        // An i-Mode login is the account itself: its name is the login's.
        if (Rv7ConnectionMode() == cmIMode) {
            text = TUserProfile::GetInstance()->FullName;
        } else if (const TUserProfile *profile = TUserProfileList::GetInstance()->GetUserProfile(UserId)) {
            // Without a profile for UserId the text stays empty.
            text = profile->FullName;
        }
        break;
    case afType: text = AccountTypeText(AcctType); break;
    default: break;
    }
}

QString TAccount::GetFieldValue(TAccountStringField field) const
{
    QString text;
    GetFieldValue(field, text);
    return text;
}

void TAccount::GetDeviceStatus(const QString &deviceName, QString &text) const
{
    text = QStringLiteral("Offline");
    for (const QString &entry : DeviceStatus) {
        const int colon = entry.indexOf(QLatin1Char(':'));
        // Entries without a colon, such as the initial empty ones, name no device.
        if (colon < 0 || entry.left(colon).compare(deviceName, Qt::CaseInsensitive) != 0)
            continue;
        // For "Phone:1" and device "phone" the colon is at 5 and the character at 6 is "1", giving
        // "Online". Any other flag lets the search go on, so "PC:0" followed by "PC:1" still gives
        // "Online".
        if (entry.mid(colon + 1, 1) == QLatin1String("1")) {
            text = QStringLiteral("Online");
            return;
        }
    }
}

QString TAccount::GetDeviceStatus(const QString &deviceName) const
{
    QString text;
    GetDeviceStatus(deviceName, text);
    return text;
}

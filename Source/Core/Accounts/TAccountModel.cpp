/*
 * Keeps the pointer to the installed account model and gives the behaviour account models share:
 * look-ups by id, the device list and the storing of tagged values. A device list message sets the
 * tags and resizes the status entries of the accounts; UpdateField then relies on those tags,
 * through accountfields::Store, to find a device's entry. The subscription, shortcut and loading
 * methods do nothing here.
 */
#include "Source/Core/Accounts/TAccountModel.h"

#include "Source/Core/Accounts/TAccountFields.h"
#include "tolvlib/tolvLog.h"

#include <QLocale>

namespace {

// Not owned: installing another model does not delete the earlier one.
TAccountModel *g_model = nullptr;

// Decimal integer (no hexadecimal). A tag is nearly always a few plain
// digits, read here; anything else takes the full reading.
bool ToInt(const QString &text, int &out)
{
    const qsizetype n = text.size();
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    if (n > 0 && n <= 9) {
        int v = 0;
        qsizetype i = 0;
        for (; i < n; ++i) {
            // A character below "0" wraps round to a huge unsigned value, so one comparison
            // rejects both sides of the digit range.
            const unsigned d = unsigned(text[i].unicode()) - unsigned('0');
            if (d > 9)
                break;
            v = v * 10 + int(d);
        }
        if (i == n) {
            out = v;
            return true;
        }
    }
    bool ok = false;
    // Reached by texts such as "-5", which stop the loop above at the sign.
    out = QLocale::c().toInt(text, &ok);
    return ok;
}


} // namespace

TAccountModel *TAccountModel::GetInstance()
{
    return g_model;
}

void TAccountModel::SetInstance(TAccountModel *model)
{
    g_model = model;
}

TAccountModel::TAccountModel() = default;

TCustomAccountInfo *TAccountModel::GetCustomAccountInfo(const QString &acctId) const
{
    return CustomAccountInfos.GetItem(acctId);
}

bool TAccountModel::UpdateAcctShortCut(const QString &, const QString &, const QString &)
{
    return false;
}

void TAccountModel::RemoveAcctShortCut(const QString &, const QString &) {}

TAccountModel::~TAccountModel()
{
    // Only the installed model clears the pointer, so destroying one that was already replaced
    // leaves its successor in place.
    if (g_model == this)
        g_model = nullptr;
    // Borrowers first, then the accounts.
    CustomAccountGroups.Clear();
    ModelList.Clear();
    ClientAccounts.Clear();
    UserAccounts.Clear();
    Accounts.Clear();
}

bool TAccountModel::isValidateAcctID(const QString &acctId) const
{
    return Accounts.Contains(acctId);
}

TAccountModel::TAccountList *TAccountModel::GetUserAccountList(const QString &userId) const
{
    return UserAccounts.GetItem(userId);
}

void TAccountModel::processAcctDeviceMsg(void *, const QByteArray &deviceList)
{
    // Splitting an empty string would give one empty entry, hence the separate case for no
    // devices.
    const QStringList entries = deviceList.isEmpty()
        ? QStringList()
        : QString::fromLatin1(deviceList).split(QLatin1Char(','));
    DeviceNames.clear();
    // "601:Phone,602:PC" gives the tags {601, 602} and the names "Phone,PC". An entry without a
    // colon keeps tag 0 and adds no name, so that the tags stay in step with the status entries.
    DeviceTags.assign(size_t(entries.size()), 0);
    for (int i = 0; i < Accounts.Count(); ++i) {
        QStringList &status = Accounts.GetByIndex(i)->DeviceStatus;
        // Growing or cutting at the end keeps the status texts of the positions that remain.
        while (status.size() < entries.size())
            status << QString();
        while (status.size() > entries.size())
            status.removeLast();
    }
    QStringList names;
    for (int i = 0; i < entries.size(); ++i) {
        const int colon = entries[i].indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        int tag = 0;
        // An unreadable tag becomes -1 and still holds its position.
        DeviceTags[size_t(i)] = ToInt(entries[i].left(colon), tag) ? tag : -1;
        names << entries[i].mid(colon + 1);
    }
    DeviceNames = names.join(QLatin1Char(','));
}

namespace {

void LogInvalid(const QString &value, const QString &tagText)
{
    // Every balance image names its account (tag 10, no number), so this
    // runs once per image: the text is joined in one allocation rather
    // than formatted through the place markers.
    static const QLatin1StringView head("Account Update Info: Invalid value["), middle("] in attribute [");
    QString text;
    // The extra one is for the closing bracket.
    text.reserve(head.size() + value.size() + middle.size() + tagText.size() + 1);
    text.append(head).append(value).append(middle).append(tagText).append(u']');
    tolvLogMsg(text, tolvLogInfo);
}

} // namespace

void TAccountModel::UpdateField(const QString &tagText, const QString &value, TAccount *account)
{
    if (!account)
        return;
    int tag = 0;
    // A tag that is no integer never reaches Store. Tag "185" with "12.5" sets Amount1; with "abc"
    // it keeps Amount1 and logs.
    if (!ToInt(tagText, tag) || !accountfields::Store(tag, value, *account))
        LogInvalid(value, tagText);
}

void TAccountModel::SubscribeAcctInfo(const QString &) {}
void TAccountModel::SubscribeAcctCutLossInfo(const QString &) {}
void TAccountModel::UnsubscribeAcctInfo(bool) {}
void TAccountModel::UnSubscribeAcctCutLossInfo(const QString &) {}
void TAccountModel::SubscribeBankBalance(const QString &) {}
void TAccountModel::AccountUpdate() {}
void TAccountModel::AccountChange(void *, void *) {}
void TAccountModel::AccountListChange(void *, void *) {}
void TAccountModel::AccountMonListChange(void *, void *) {}
// Ownership comes in with the pointer and nothing keeps it here, so the account is destroyed when
// the call ends.
void TAccountModel::AddNewAccount(std::unique_ptr<TAccount>) {}
// With this version TAccount::GetBankList returns the list as it stands.
void TAccountModel::LoadBankList(const QString &) {}

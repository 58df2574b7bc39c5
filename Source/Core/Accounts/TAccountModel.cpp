#include "Source/Core/Accounts/TAccountModel.h"

#include "tolvlib/tolvLog.h"

#include <QLocale>

namespace {

TAccountModel *g_model = nullptr;

// Strict decimal integer (no blanks, no hexadecimal).
bool ToInt(const QString &text, int &out)
{
    bool ok = false;
    out = QLocale::c().toInt(text, &ok);
    return ok;
}

// "." is the decimal separator whatever the locale.
bool ToFloat(const QString &text, double &out)
{
    bool ok = false;
    out = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

double *AmountOfTag(TAccount &a, int tag)
{
    switch (tag) {
    case 185: case 471: return &a.Amount1;
    case 155: case 472: return &a.Amount2;
    case 186: case 473: return &a.Amount3;
    case 156: case 474: return &a.Amount4;
    case 604: return &a.Amount6;
    case 606: return &a.Amount7;
    case 605: return &a.Amount8;
    case 607: return &a.Amount9;
    case 446: return &a.Amount10;
    case 894: return &a.Amount15;
    case 895: return &a.Amount16;
    case 3310: return &a.Amount17;
    case 1502: return &a.Amount18;
    case 1503: return &a.Amount19;
    case 3320: return &a.Amount21;
    case 3321: return &a.Amount22;
    case 3322: return &a.Amount23;
    case 700: return &a.Amount700;
    default: return nullptr;
    }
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
    const QStringList entries = deviceList.isEmpty()
        ? QStringList()
        : QString::fromLatin1(deviceList).split(QLatin1Char(','));
    DeviceNames.clear();
    DeviceTags.assign(size_t(entries.size()), 0);
    for (int i = 0; i < Accounts.Count(); ++i) {
        QStringList &status = Accounts.GetByIndex(i)->DeviceStatus;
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
        DeviceTags[size_t(i)] = ToInt(entries[i].left(colon), tag) ? tag : -1;
        names << entries[i].mid(colon + 1);
    }
    DeviceNames = names.join(QLatin1Char(','));
}

void TAccountModel::UpdateField(const QString &tagText, const QString &value, TAccount *account)
{
    if (!account)
        return;
    int tag = 0;
    const bool tagOk = ToInt(tagText, tag);
    bool valueOk = true;
    if (tagOk) {
        if (tag == 3324) {
            account->Text3324 = value;
        } else {
            double number = 0;
            valueOk = ToFloat(value, number);
            if (double *field = AmountOfTag(*account, tag); field && valueOk)
                *field = number;
        }
        if (const TAccountModel *model = GetInstance()) {
            for (size_t i = 0; i < model->DeviceTags.size(); ++i) {
                if (model->DeviceTags[i] != tag)
                    continue;
                if (qsizetype(i) < account->DeviceStatus.size())
                    account->DeviceStatus[qsizetype(i)] = value;
                break;
            }
        }
    }
    if (!tagOk || !valueOk)
        tolvLogMsg(QStringLiteral("Account Update Info: Invalid value[%1] in attribute [%2]").arg(value, tagText),
                   tolvLogInfo);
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
void TAccountModel::AddNewAccount(std::unique_ptr<TAccount>) {}
void TAccountModel::LoadBankList(const QString &) {}

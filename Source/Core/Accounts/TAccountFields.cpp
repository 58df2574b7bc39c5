#include "Source/Core/Accounts/TAccountFields.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "platform/NumberParse.h"

namespace accountfields {

namespace {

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

bool Store(int tag, const QString &value, TAccount &account)
{
    bool valueOk = true;
    if (tag == 3324) {
        account.Text3324 = value;
    } else {
        // The platform's reading of wire numbers, not the locale's: a
        // balance image has some forty of them.
        double number = 0;
        valueOk = platform::TryParseDouble(QStringView(value), number);
        if (double *field = AmountOfTag(account, tag); field && valueOk)
            *field = number;
    }
    if (const TAccountModel *model = TAccountModel::GetInstance()) {
        for (size_t i = 0; i < model->DeviceTags.size(); ++i) {
            if (model->DeviceTags[i] != tag)
                continue;
            if (qsizetype(i) < account.DeviceStatus.size())
                account.DeviceStatus[qsizetype(i)] = value;
            break;
        }
    }
    return valueOk;
}

} // namespace accountfields

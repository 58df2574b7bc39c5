/*
 * Writes tagged balance values into an account. A value arrives as text or as raw bytes; bytes are
 * first tried as a number and then go to StoreRead, which a caller that has already read the
 * number can use directly. Each path fills the amount or text the tag names, then separately the
 * status of the device listed under that tag. The result tells whether the value was readable, not
 * whether the tag was known.
 */
#include "Source/Core/Accounts/TAccountFields.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "platform/CodePage.h"
#include "platform/NumberParse.h"

namespace accountfields {

namespace {

inline double *AmountOfTag(TAccount &a, int tag)
{
    switch (tag) {
    // Two tags may share an amount: 185 and 471 both fill Amount1, so the value stored last stays.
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

// The device whose status the tag carries: its position in the device
// tags (the first equal entry) when the account has an entry there, else -1.
qsizetype DeviceOfTag(int tag, const TAccount &account, const std::vector<int> *deviceTags)
{
    if (!deviceTags)
        return -1;
    const std::vector<int> &tags = *deviceTags;
    // Tags and status entries match by position. With tags {601, 602}, tag 602 gives 1, but only
    // if the account has two entries; the size check keeps the index in range.
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == tag)
            return qsizetype(i) < account.DeviceStatus.size() ? qsizetype(i) : -1;
    return -1;
}

qsizetype DeviceOfTag(int tag, const TAccount &account)
{
    return DeviceOfTag(tag, account, InstalledDeviceTags());
}

} // namespace

bool ReadNumber(QByteArrayView text, double &out)
{
    bool plain = false;
    const char *e = text.data() + text.size();
    // "12.50" is read here as 1250 / 100. "1e5" stops at the "e" and takes the full reading below.
    // The short reading may already have written out by then, so out counts only when the result
    // is true.
    if (ReadPlainNumber(text.data(), e, out, plain) == e && plain)
        return true;
    return platform::TryParseDouble(text, out);
}

QString ValueText(QByteArrayView value)
{
    // Plain ASCII bytes mean the same in Latin-1, so decoding is needed only from the first byte
    // of 0x80 up. The cast matters where char is signed.
    for (char c : value)
        if (static_cast<unsigned char>(c) >= 0x80)
            return platform::ToUnicode(value);
    return QString::fromLatin1(value);
}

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
    // Done even when the value is no number: an entry such as "Phone:1" is stored although the
    // result is false.
    if (const qsizetype device = DeviceOfTag(tag, account); device >= 0)
        account.DeviceStatus[device] = value;
    return valueOk;
}

bool Store(int tag, QByteArrayView value, TAccount &account)
{
    double number = 0;
    // Tag 3324 skips the number reading; StoreRead ignores isNumber for it.
    const bool isNumber = tag != 3324 && ReadNumber(value, number);
    return StoreRead(tag, value, isNumber, number, account);
}

const std::vector<int> *InstalledDeviceTags()
{
    const TAccountModel *model = TAccountModel::GetInstance();
    // Points into the model, so it must not be kept beyond the model's life.
    return model ? &model->DeviceTags : nullptr;
}

bool StoreRead(int tag, QByteArrayView value, bool isNumber, double number, TAccount &account)
{
    return StoreRead(tag, value, isNumber, number, account, InstalledDeviceTags());
}

bool StoreRead(int tag, QByteArrayView value, bool isNumber, double number, TAccount &account,
               const std::vector<int> *deviceTags)
{
    bool valueOk = true;
    if (tag == 3324) {
        account.Text3324 = ValueText(value);
    } else {
        valueOk = isNumber;
        // An unreadable value leaves the earlier amount in place, and number is not looked at.
        if (double *field = AmountOfTag(account, tag); field && valueOk)
            *field = number;
    }
    if (const qsizetype device = DeviceOfTag(tag, account, deviceTags); device >= 0)
        account.DeviceStatus[device] = ValueText(value);
    return valueOk;
}

} // namespace accountfields

#include "Source/WorkModes/TAccountReplies.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountFields.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TAttrObject.h"

#include <QLocale>

namespace accountreplies {

namespace {

QByteArray Marker(int tag)
{
    return '|' + QByteArray::number(tag) + '|';
}

QByteArray TrimTrailingBlanks(QByteArray bytes)
{
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\t'))
        bytes.chop(1);
    return bytes;
}

} // namespace

bool CutBetween(const QByteArray &line, QByteArrayView open, QByteArrayView close, QByteArray &out)
{
    const qsizetype start = line.indexOf(open);
    if (start < 0)
        return false;
    const qsizetype from = start + open.size();
    const qsizetype end = line.indexOf(close, from);
    if (end < 0)
        return false;
    out = line.mid(from, end - from).trimmed();
    return true;
}

QByteArray NameOf(const QByteArray &line, const TAttrObject &reply, int openTag, int closeTag)
{
    QByteArray name;
    if (CutBetween(line, Marker(openTag), Marker(closeTag), name))
        return name;
    return TrimTrailingBlanks(platform::FromUnicode(reply.getValue(openTag)));
}

TAttrObject PairsWithoutNames(const QByteArray &line, const TAttrObject &reply,
                              std::initializer_list<std::pair<int, int>> names)
{
    QByteArray cut = line;
    bool any = false;
    for (const auto &[open, close] : names) {
        const QByteArray openMarker = Marker(open), closeMarker = Marker(close);
        const qsizetype start = cut.indexOf(openMarker);
        if (start < 0)
            continue;
        const qsizetype from = start + openMarker.size();
        const qsizetype end = cut.indexOf(closeMarker, from);
        if (end < 0)
            continue;
        // "|203|name|204|" becomes "|203||204|": the name's pair stays, empty.
        cut.remove(from, end - from);
        any = true;
    }
    if (!any)
        return reply;
    TAttrObject pairs;
    try {
        pairs.processCommand(cut);
    } catch (const EInvalidAttrId &) {
        // The pairs read before the bad one stay.
    }
    return pairs;
}

QString DecodeName(QByteArrayView name)
{
    return platform::ToUnicode(name, NameCodePage);
}

bool ToNumber(const QString &text, double &out)
{
    return platform::TryParseDouble(QStringView(text), out);
}

bool ToInteger(const QString &text, int &out)
{
    bool ok = false;
    const int v = QLocale::c().toInt(text.trimmed(), &ok);
    if (ok)
        out = v;
    return ok;
}

void ApplyBalanceImage(TAccountModel &model, const TAttrObject &image, TAccount &account)
{
    const int count = image.Count();
    for (int i = 0; i < count; ++i) {
        // An id filed under its plain decimal text needs no second reading.
        const attrValue &item = image.Item(i);
        if (!image.PlainId(i) || !accountfields::Store(item.Id, item.Value, account))
            model.UpdateField(QString::fromLatin1(image.IdText(i)), item.Value, &account);
    }
    double equity = 0;
    const QString *given = image.findValue(1503);
    if (given && ToNumber(*given, equity))
        account.Amount19 = equity;
    else
        account.Amount19 = account.Amount9 + account.Amount4;
}

BankRow ParseBankRow(const QByteArray &line)
{
    BankRow row;
    LineParser parser(line, true, "|");
    QByteArray token;
    for (int skip = 0; skip < 2; ++skip)
        if (!parser.Next(token))
            return row;
    QByteArray tagText, value;
    while (parser.Next(tagText) && parser.Next(value)) {
        bool ok = false;
        int tag = tagText.trimmed().toInt(&ok);
        if (!ok)
            tag = -1;
        const QByteArray trimmed = value.trimmed();
        switch (tag) {
        case 10: row.account = platform::ToUnicode(trimmed); break;
        case 20: row.code = platform::ToUnicode(trimmed); break;
        case 21: row.name = trimmed; break;
        case 452: row.tag452 = platform::ToUnicode(trimmed); break;
        case 1450: row.tag1450 = platform::ToUnicode(trimmed); break;
        case 75: row.tag75 = platform::ToUnicode(trimmed); break;
        default: break;
        }
    }
    return row;
}

void FillBank(TBankInfo &bank, const BankRow &row)
{
    bank.BankID = row.code;
    bank.BankAcct = row.tag452;
    bank.BankName = DecodeName(row.name).trimmed();
    bank.MerchantID = row.tag1450;
    bank.BankChannel = row.tag75;
}

} // namespace accountreplies

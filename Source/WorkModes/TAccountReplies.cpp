#include "Source/WorkModes/TAccountReplies.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountFields.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLogReach.h"

#include <QLocale>

#include <algorithm>
#include <cstring>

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

namespace {

// 471 to 474 fill the fields of 185, 155, 186 and 156: the attribute object
// applies its values in the order of their id texts, so these come last.
bool SecondOfField(int tag)
{
    return tag >= 471 && tag <= 474;
}

} // namespace

QByteArrayView BalanceLine::LeadingAccount(const QByteArray &line)
{
    // "command|key|10|account|"
    qsizetype at = 0;
    for (int skip = 0; skip < 2; ++skip) {
        const qsizetype bar = line.indexOf('|', at);
        if (bar < 0)
            return {};
        at = bar + 1;
    }
    if (!QByteArrayView(line).sliced(at).startsWith("10|"))
        return {};
    at += 3;
    const qsizetype bar = line.indexOf('|', at);
    return bar < 0 ? QByteArrayView() : QByteArrayView(line.constData() + at, bar - at);
}

bool BalanceLine::Read(const QByteArray &line)
{
    m_count = 0;
    m_account = QByteArrayView();
    m_namesAccount = false;
    const char *const data = line.constData();
    const qsizetype size = line.size();
    // On a double-byte system the line parser takes a lead byte and the
    // byte after it together; a line of plain ASCII cuts the same either
    // way, and any other is left to the attribute object.
    if (platform::IsDBCSSystem())
        for (qsizetype i = 0; i < size; ++i)
            if (static_cast<unsigned char>(data[i]) >= 0x80)
                return false;
    // Tokens as the line parser cuts them: each closed by "|", and after a
    // closing "|" at the end one more, empty, token.
    qsizetype pos = size == 0 ? -1 : 0;
    const auto next = [&](QByteArrayView &token) {
        if (pos < 0)
            return false;
        const char *from = data + pos;
        const auto *bar = static_cast<const char *>(std::memchr(from, '|', size_t(size - pos)));
        if (!bar) {
            token = QByteArrayView(from, data + size - from);
            pos = -1;
        } else {
            token = QByteArrayView(from, bar - from);
            pos = bar - data + 1;
        }
        return true;
    };
    QByteArrayView word, key;
    if (!next(word) || !next(key))
        return false;
    if (word != QByteArrayView("image") && word != QByteArrayView("update"))
        return false;
    // Each id once: the attribute object would keep only the last value of
    // an id named twice.
    quint64 small[64] = {};
    const char *const end = data + size;
    while (pos >= 0) {
        // The id: its digits read as they are passed.
        const char *const idFrom = data + pos;
        unsigned long long id = 0;
        int idDigits = 0;
        const char *idEnd = accountfields::detail::ReadShortDigits(idFrom, end, id, idDigits);
        if (idEnd != end && *idEnd != '|') {
            idDigits = -1; // not a plain id
            idEnd = static_cast<const char *>(std::memchr(idEnd, '|', size_t(end - idEnd)));
            if (!idEnd)
                idEnd = end;
        }
        if (idEnd == end)
            break; // an id without a value: left out, as the parser leaves it
        // The value: its number read while its end is found.
        const char *from = idEnd + 1;
        double number = 0;
        bool plain = false;
        const char *stop = accountfields::ReadPlainNumber(from, end, number, plain);
        if (stop != end && *stop != '|') {
            plain = false;
            stop = static_cast<const char *>(std::memchr(stop, '|', size_t(end - stop)));
            if (!stop)
                stop = end;
        }
        const QByteArrayView value(from, stop - from);
        pos = stop == end ? -1 : stop - data + 1;
        // Plain decimal text of a non-negative id, as the attribute object
        // files it without a second reading: digits only, no leading zero,
        // within int.
        if (idDigits <= 0 || idDigits > 10 || (idDigits > 1 && *idFrom == '0') || id > 0x7FFFFFFF
            || m_count == kMaxPairs)
            return false;
        const int tag = int(id);
        if (tag < 4096) {
            quint64 &bits = small[tag >> 6];
            const quint64 bit = quint64(1) << (tag & 63);
            if (bits & bit)
                return false;
            bits |= bit;
        } else {
            for (int i = 0; i < m_count; ++i)
                if (m_pairs[i].tag == tag)
                    return false;
        }
        if (tag == 10) {
            m_account = value;
            m_namesAccount = true;
        }
        m_pairs[m_count++] = {tag, value, plain, number};
    }
    return true;
}

void BalanceLine::Apply(TAccountModel &model, TAccount &account, const QString &keyAccount) const
{
    // A value that did not convert (a text such as the account code) goes
    // on to UpdateField for its message.
    const auto storeText = [&](int tag, const QString &value) {
        if (!accountfields::Store(tag, value, account))
            model.UpdateField(QString::number(tag), value, &account);
    };
    // The attribute object holds the key's account as tag 10 where the line
    // leaves that empty.
    const bool keyFills = !keyAccount.isEmpty() && m_account.isEmpty();
    bool equitySet = false;
    const std::vector<int> *devices = accountfields::InstalledDeviceTags();
    // A number whose tag lies outside the device tags' range only fills
    // its amount, if any.
    int firstDevice = 1, lastDevice = 0;
    if (devices && !devices->empty()) {
        const auto [low, high] = std::minmax_element(devices->begin(), devices->end());
        firstDevice = *low;
        lastDevice = *high;
    }
    const auto store = [&](const Pair &p) {
        if (p.tag == 10 && keyFills) {
            storeText(10, keyAccount);
            return;
        }
        if (p.isNumber && (p.tag < firstDevice || p.tag > lastDevice) && p.tag != 3324) {
            if (double *field = accountfields::AmountOfTag(account, p.tag)) {
                *field = p.number;
                equitySet = equitySet || p.tag == 1503;
            }
            return;
        }
        // A value not in the plain form is read again the way Store reads it.
        double number = p.number;
        const bool isNumber = p.tag != 3324 && (p.isNumber || platform::TryParseDouble(p.value, number));
        if (accountfields::StoreRead(p.tag, p.value, isNumber, number, account, devices))
            equitySet = equitySet || p.tag == 1503;
        else if (tolvLogTakesLines())
            // The value stays as it was (a text such as the account code):
            // UpdateField only logs it.
            model.UpdateField(QString::number(p.tag), accountfields::ValueText(p.value), &account);
    };
    // Where two ids fill one field the attribute object's order holds: the
    // text order of the ids, which puts 471..474 after their partners.
    for (int i = 0; i < m_count; ++i)
        if (!SecondOfField(m_pairs[i].tag))
            store(m_pairs[i]);
    for (int i = 0; i < m_count; ++i)
        if (SecondOfField(m_pairs[i].tag))
            store(m_pairs[i]);
    if (keyFills && !m_namesAccount)
        storeText(10, keyAccount);
    // A numeric 1503 stands as stored; without one the net equity is
    // 607 + 474.
    if (!equitySet)
        account.Amount19 = account.Amount9 + account.Amount4;
}

namespace {

// Where the value of the row's tag 21 begins in the line, -1 when the row
// has none. The pairs before it are codes, plain bytes.
qsizetype BankNameStart(const QByteArray &line)
{
    LineParser parser(line, true, "|");
    QByteArray token;
    for (int skip = 0; skip < 2; ++skip)
        if (!parser.Next(token))
            return -1;
    while (parser.Next(token)) {
        bool ok = false;
        if (token.trimmed().toInt(&ok) == 21 && ok)
            return parser.HasMore() ? parser.Position() - 1 : -1;
        if (!parser.Next(token))
            break;
    }
    return -1;
}

} // namespace

BankRow ParseBankRow(const QByteArray &line)
{
    BankRow row;
    // The bank's name is GB18030, whose trail bytes may be "|": split with
    // the rest on a single-byte system it would end there and shift every
    // pair after it. As the account names are, it is cut from the raw line
    // up to the bank account's tag that follows it, and the pairs are read
    // without its bytes.
    QByteArray pairs = line;
    bool nameCut = false;
    if (const qsizetype from = BankNameStart(line); from >= 0) {
        if (const qsizetype end = line.indexOf("|452|", from); end >= 0) {
            row.name = line.mid(from, end - from).trimmed();
            pairs = line.left(from) + line.mid(end);
            nameCut = true;
        }
    }
    LineParser parser(pairs, true, "|");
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
        case 21:
            if (!nameCut)
                row.name = trimmed;
            break;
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

/*
 * Turns a filter's key and typed value into a comparison form once, then tests orders, exchange
 * orders and trades against it. The constructor maps the key to a kind and fills just the fields
 * which that kind reads: sets, prefixes, words, a start time, a number or instruction items. The
 * match functions switch on the same kind, so a new kind needs both its preparation and its
 * comparison. Exact, prefix and remark comparisons ignore letter case by folding both sides alike.
 * Matching changes nothing in the condition, and the caller applies any negation to the result.
 */
#include "Source/Orders/TFilterCondition.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "tolvlib/tolvPriceText.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace {

// Translations are keyed by context, so the side words must keep this one to be found.
QString Tr(const char *text)
{
    return QCoreApplication::translate("TFilterControl", text);
}

// The order sources a filter may name in either language: the texts
// TtolvOrder::GetOrderSource shows, under the same translation context.
constexpr const char *kSourceNames[] = {
    "Auto Force Close Order", "Sysytem Order",        "Internet Order",
    "Mobile Order",           "Manual Hedge Order",   "Manual Force Close Order",
    "Client Order",           "Cash In/Out Order",    "Cash Adjustment Order",
};

const QString kBalanceTexts[] = {QStringLiteral("Insufficient trading balance"),
                                 QStringLiteral("Insufficient balance")};
const QString kPositionTexts[] = {QStringLiteral("Insufficient stock position"),
                                  QStringLiteral("Insufficient close position")};

// Letter case counts here, unlike for the typed values: the needles are looked for exactly as
// written.
bool HoldsAny(const QString &text, const QString (&needles)[2])
{
    return text.contains(needles[0]) || text.contains(needles[1]);
}

// The value upper-cased, blanks removed, cut at commas.
QSet<QString> ExactPieces(const QString &value)
{
    // Blanks go from inside a piece as well: "ab c, d" becomes the pieces "ABC" and "D".
    QString v = value.toUpper();
    v.remove(u' ');
    const QStringList pieces = v.split(u',');
    return QSet<QString>(pieces.begin(), pieces.end());
}

// An unreadable text stays distinct from 0, because the product and approval kinds treat the two
// differently.
std::optional<qint32> WholeNumber(const QString &text)
{
    bool ok = false;
    const qint32 v = text.toInt(&ok);
    return ok ? std::optional<qint32>(v) : std::nullopt;
}

// Text that is no number reads as 0, and a mask of 0 asks for no bits, so HasAllBits then holds
// for every order.
qint64 NumberOrZero(const QString &text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? v : 0;
}

// Each asked bit must be set: flags 6 hold 2 and 6 but not 3. The flags are widened with their
// sign, so bit 31 is still found with the positive mask 2147483648.
bool HasAllBits(qint32 flags, qint64 bits)
{
    return (qint64(flags) & bits) == bits;
}

bool HasSplitMarker(const QString &ref, bool withSecondLeg)
{
    // "SPT:0" or "SPT:1" (or "SPT:2") anywhere in the text. Asked for every
    // order of a full load, so one plain pass over the characters.
    const QChar *text = ref.constData();
    // The last start leaves room for five characters; for a shorter text it is negative and the
    // loop does not run. In "XSPT:1" the last start is 1, which is where the marker is found.
    for (qsizetype i = 0, last = ref.size() - 5; i <= last; ++i) {
        if (text[i] != u'S' || text[i + 1] != u'P' || text[i + 2] != u'T' || text[i + 3] != u':')
            continue;
        const QChar leg = text[i + 4];
        if (leg == u'0' || leg == u'1' || (withSecondLeg && leg == u'2'))
            return true;
    }
    return false;
}

} // namespace

TFilterCondition::TFilterCondition(const QString &key, const QString &value) : m_key(key), m_value(value)
{
    // Keys are looked up with their letter case; one that is not listed gets None, which
    // MatchOrder answers with false.
    static const QHash<QString, TKind> kinds{
        {QStringLiteral("RSymbol"), TKind::Symbol},           {QStringLiteral("RAccount"), TKind::Account},
        {QStringLiteral("REXE_Time"), TKind::ExeTime},        {QStringLiteral("ROrder_Side"), TKind::Side},
        {QStringLiteral("RUser"), TKind::User},               {QStringLiteral("ROrder_Source"), TKind::Source},
        {QStringLiteral("RRemark"), TKind::Remark},           {QStringLiteral("RDummyApproval"), TKind::Approval},
        {QStringLiteral("RApproval_ID"), TKind::ApprovalId},  {QStringLiteral("RAllocate"), TKind::Allocate},
        {QStringLiteral("RRef_ID"), TKind::RefId},            {QStringLiteral("ROrder_No"), TKind::OrderNo},
        {QStringLiteral("Date"), TKind::Date},                {QStringLiteral("RDest_Broker"), TKind::DestBroker},
        {QStringLiteral("RProduct"), TKind::Product},         {QStringLiteral("RExchange"), TKind::Exchange},
        {QStringLiteral("ROrder_Instruct"), TKind::Instruct},
    };
    m_kind = kinds.value(key, TKind::None);
    // A blank condition is settled without a comparison, so nothing is prepared for it.
    if (IsBlank())
        return;

    switch (m_kind) {
    // Orders are matched by prefix against the converted symbols, exchange orders and trades
    // against the exact pieces, so both forms are kept.
    case TKind::Symbol:
        for (const QString &piece : platform::FromCommaText(value))
            m_prefixes << Convertsymbol(piece.trimmed()).toUpper();
        m_exact = ExactPieces(value);
        break;
    case TKind::Account:
    case TKind::User:
    case TKind::ApprovalId:
    case TKind::OrderNo:
    case TKind::DestBroker:
    case TKind::Exchange:
        m_exact = ExactPieces(value);
        break;
    case TKind::RefId:
        // Encoded first, so a comma of the value is part of its one piece.
        m_exact = ExactPieces(TOLVHttpEncode(value));
        break;
    case TKind::Side:
        for (const QString &piece : platform::FromCommaText(value))
            m_sides.insert(convertBS(piece.trimmed()));
        break;
    case TKind::Remark:
        for (const QString &piece : platform::FromCommaText(TOLVHttpEncode(value)))
            m_words << piece.trimmed().toLower();
        break;
    case TKind::ExeTime:
    case TKind::Date: {
        QStringList pieces = platform::FromCommaText(value);
        // Sorting as text puts the earliest first, because the patterns have a fixed width with
        // the largest unit in front: "10:00:00,09:30:00" starts at 09:30:00. Later pieces set no
        // end.
        std::sort(pieces.begin(), pieces.end());
        m_noStartPieces = pieces.isEmpty();
        QDateTime start;
        // An unreadable start leaves m_start empty, and AtOrAfter then passes each row that has a
        // text.
        if (!pieces.isEmpty() && ReadDateTime(pieces.first(), start))
            m_start = start;
        break;
    }
    case TKind::Source:
        for (const QString &piece : value.trimmed().split(u',')) {
            bool known = false;
            for (const char *name : kSourceNames) {
                const QString english = QString::fromLatin1(name);
                const QString shown = QCoreApplication::translate("TtolvOrder", name);
                // A name in either language adds both forms, so a filter saved under one language
                // still matches what rows show under the other. The search goes on after a hit,
                // since two names could share a translation.
                if (piece.compare(english, Qt::CaseInsensitive) == 0 || piece.compare(shown, Qt::CaseInsensitive) == 0) {
                    m_exact << english.toUpper() << shown.toUpper();
                    known = true;
                }
            }
            // A text that is no listed name is still kept and compared as typed, letter case
            // aside.
            if (!known)
                m_exact << piece.toUpper();
        }
        break;
    case TKind::Product:
    case TKind::Approval:
        m_number = WholeNumber(value);
        // Without a number the value is read as reason words, which MatchApproval compares with
        // limit, position and price.
        if (m_kind == TKind::Approval && !m_number)
            for (const QString &piece : platform::FromCommaText(value))
                m_words << piece.toLower();
        break;
    case TKind::Instruct: {
        // The second character is the operator and the items start at the third, parted by "_":
        // "x&8_16" gives an all-tests code with the items 8 and 16.
        m_allTests = value.size() > 1 && value.at(1) == u'&';
        QString items = value.mid(2);
        items.replace(u'_', u',');
        m_items = platform::FromCommaText(items);
        break;
    }
    case TKind::Allocate:
    case TKind::None:
        break;
    }
}

// The first letter is looked at last and wins when it is B, S, D or W in either case; the tests
// before it settle the digits and the translated words. "sell" gives 1 by its S, "0" gives 0, and
// an empty or unknown text gives -1.
int TFilterCondition::convertBS(const QString &text)
{
    int side = -1;
    if (text == QLatin1String("1") || text == Tr("Sell") || text == Tr("Deposit"))
        side = 1;
    if (text == QLatin1String("0") || text == Tr("Buy") || text == Tr("Withdraw"))
        side = 0;
    if (!text.isEmpty()) {
        switch (text.at(0).toUpper().unicode()) {
        case u'B': side = 0; break;
        case u'S': side = 1; break;
        case u'D': side = 1; break;
        case u'W': side = 0; break;
        default: break;
        }
    }
    return side;
}

QString TFilterCondition::getFFilterValue(const QString &text)
{
    QString v = text;
    return v.replace(u'~', u',');
}

bool TFilterCondition::ReadDateTime(const QString &text, QDateTime &result)
{
    // Built on the first call and shared by later ones. Minutes are written nn in these patterns,
    // because mm is the month.
    static const platform::FormatSettings fs = [] {
        platform::FormatSettings s = platform::DefaultFormatSettings();
        s.DateSeparator = u'-';
        s.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
        s.TimeSeparator = u':';
        s.ShortTimeFormat = QStringLiteral("hh:nn:ss");
        s.LongTimeFormat = QStringLiteral("hh:nn:ss");
        return s;
    }();
    return platform::TryStrToDateTime(text, result, fs);
}

// Leg 2 does not count here, though it does for an allocation filter.
bool TFilterCondition::IsSplitLeg(const TtolvOrder &order)
{
    return HasSplitMarker(order.UserRef, false);
}

bool TFilterCondition::InExact(const QString &field) const
{
    return m_exact.contains(field.toUpper());
}

// One matching prefix is enough: a prepared prefix "AB" takes both "ABC" and "ab1".
bool TFilterCondition::InSymbolPrefixes(const QString &symbol) const
{
    const QString upper = symbol.toUpper();
    return std::any_of(m_prefixes.cbegin(), m_prefixes.cend(), [&](const QString &p) { return upper.startsWith(p); });
}

bool TFilterCondition::InSides(int side) const
{
    return m_sides.contains(side);
}

// One word found anywhere in the remark is enough.
bool TFilterCondition::InRemarkWords(const QString &remark) const
{
    const QString lower = remark.toLower();
    return std::any_of(m_words.cbegin(), m_words.cend(), [&](const QString &w) { return lower.contains(w); });
}

// A row without a text fails outright. With no usable start, or a row text that cannot be read,
// the row passes, so doubt shows a row instead of hiding it. A row equal to the start passes too.
bool TFilterCondition::AtOrAfter(const QString &rowText) const
{
    if (rowText.isEmpty())
        return false;
    if (m_noStartPieces || !m_start)
        return true;
    QDateTime row;
    if (!ReadDateTime(rowText, row))
        return true;
    return row >= *m_start;
}

bool TFilterCondition::InSources(const QString &source) const
{
    return m_exact.contains(source.toUpper());
}

// An account that is unknown or of type 0 is matched by its own code. Others are matched by user
// id, and types 2 and 3 also by that id with their suffix: for user id "abc" of type 2, both "abc"
// and "abc(h)" match.
bool TFilterCondition::MatchAccount(const TtolvOrder &order) const
{
    TAccountModel *model = TAccountModel::GetInstance();
    const TAccount *account = model ? model->GetAccountInfo(order.Account) : nullptr;
    if (!account || account->AcctType == 0)
        return InExact(order.Account);
    if (InExact(account->UserId))
        return true;
    if (account->AcctType == 2)
        return InExact(account->UserId + QLatin1String("(H)"));
    if (account->AcctType == 3)
        return InExact(account->UserId + QLatin1String("(T)"));
    return false;
}

// One item is a masked comparison on OrderFlags and needs the "&" operator. Two items test
// OrderFlags and OrderFlags2, unless the first is -1 or -2, which sends the second to OrderFlags2
// or OrderFlags3 alone. No items, or more than two, match nothing.
bool TFilterCondition::MatchInstruct(const TtolvOrder &order) const
{
    if (m_items.size() == 1) {
        if (!m_allTests)
            return false;
        const QString &item = m_items.first();
        // "3=1" looks at the bits of value 1 and 2 and wants only the first of them set, so flags
        // 5 match and flags 7 do not. Without "=" the whole mask must be set.
        const qsizetype eq = item.indexOf(u'=');
        const qint64 mask = NumberOrZero(eq < 0 ? item : item.left(eq));
        const qint64 expected = eq < 0 ? mask : NumberOrZero(item.mid(eq + 1));
        return (qint64(order.OrderFlags) & mask) == expected;
    }
    if (m_items.size() != 2)
        return false;
    const qint64 a = NumberOrZero(m_items.at(0));
    const QString &second = m_items.at(1);
    if (a == -1) {
        // "!" asks that the bits are not all set, so an order with one of two still passes. An
        // unreadable number passes as well.
        if (second.startsWith(u'!')) {
            bool ok = false;
            const qint64 n = second.mid(1).toLongLong(&ok);
            return !ok || !HasAllBits(order.OrderFlags2, n);
        }
        return HasAllBits(order.OrderFlags2, NumberOrZero(second));
    }
    const qint64 b = NumberOrZero(second);
    if (a == -2)
        return HasAllBits(order.OrderFlags3, b);
    // For the items 8 and 16, "&" needs 8 in OrderFlags and 16 in OrderFlags2; another operator
    // accepts either.
    const bool first = HasAllBits(order.OrderFlags, a);
    const bool other = HasAllBits(order.OrderFlags2, b);
    return m_allTests ? first && other : first || other;
}

bool TFilterCondition::MatchApproval(const TtolvOrder &order, const TApprovalBounds &bounds) const
{
    const QString &message = order.Remark;
    const bool balance = HoldsAny(message, kBalanceTexts);
    const bool position = HoldsAny(message, kPositionTexts);
    // Status 5 with neither text counts as a price reason, so price never comes together with the
    // other two.
    const bool price = order.Status == 5 && !balance && !position;
    if (!m_number) {
        return std::any_of(m_words.cbegin(), m_words.cend(), [&](const QString &w) {
            return (w == QLatin1String("limit") && balance) || (w == QLatin1String("position") && position)
                   || (w == QLatin1String("price") && price);
        });
    }
    // The low three bits choose the reasons: 1 balance, 2 position, 4 price. Number 3 accepts
    // balance or position, so a position remark gives 3 & 2, which is not zero. With none chosen
    // both masks become 7 and the reason side holds for every order.
    int reasonMask = *m_number & 7;
    int reasonMet = (balance ? 1 : 0) | (position ? 2 : 0) | (price ? 4 : 0);
    if (reasonMask == 0)
        reasonMask = reasonMet = 7;
    int limitMask = *m_number & 0x38;
    int limitMet = 0;
    if (limitMask == 0) {
        limitMask = limitMet = 0x38;
    } else {
        // Which amount of an order stands against the user's bounds is not
        // settled; every order counts as an amount of 0.
        const double amount = 0;
        const bool lower = bounds.Lower >= 0;
        const bool upper = bounds.Upper >= 0;
        if (lower && amount < bounds.Lower)
            limitMet |= 0x8;
        if (upper && amount > bounds.Upper)
            limitMet |= 0x20;
        const bool within = (lower && upper) ? (amount > bounds.Lower && amount < bounds.Upper)
                            : lower          ? amount >= bounds.Lower
                            : upper          ? amount <= bounds.Upper
                                             : true;
        if (within)
            limitMet |= 0x10;
    }
    // Choices within a group are alternatives, but both groups must hold.
    return (reasonMask & reasonMet) != 0 && (limitMask & limitMet) != 0;
}

// Value "1" decides only orders with a split marker, leg 2 included; the rest go on to MatchOrder,
// which answers false for this key. Another non-empty value decides each order.
bool TFilterCondition::DecidesAllocation(const TtolvOrder &order) const
{
    if (m_kind != TKind::Allocate || m_value.isEmpty())
        return false;
    if (m_value == QLatin1String("1"))
        return HasSplitMarker(order.UserRef, true);
    return true;
}

bool TFilterCondition::MatchOrder(const TtolvOrder &order, const TApprovalBounds &bounds) const
{
    switch (m_kind) {
    case TKind::Symbol: return InSymbolPrefixes(order.GetSymbol());
    case TKind::Account: return MatchAccount(order);
    case TKind::ExeTime: return AtOrAfter(order.ExeTime);
    case TKind::Side: return InSides(order.Side);
    case TKind::User: {
        if (InExact(order.User))
            return true;
        // GetDealer is asked only when the order has options. An empty dealer is no match, even
        // where a stray comma left an empty piece in the list.
        const QString dealer = order.OptionList.isEmpty() ? QString() : order.GetDealer();
        return !dealer.isEmpty() && InExact(dealer);
    }
    case TKind::Source: return InSources(order.GetOrderSource());
    case TKind::Remark: return InRemarkWords(order.GetRemark());
    case TKind::Approval: return MatchApproval(order, bounds);
    case TKind::ApprovalId: return InExact(order.ApprovalID);
    case TKind::RefId: return InExact(order.UserRef);
    case TKind::OrderNo: return InExact(order.TolvOrderNo);
    case TKind::Date: return AtOrAfter(order.OrderDate);
    case TKind::DestBroker: return InExact(order.GetDestBroker());
    case TKind::Product: {
        // A value that is no number sets no limit on the product, while a symbol without a product
        // record does not match.
        if (!m_number)
            return true;
        const TProductRecord *product = TProductMaster::GetInstance()->GetProductBySymbol(order.GetSymbol());
        return product && product->ProdType == *m_number;
    }
    case TKind::Exchange: return InExact(order.Exch);
    case TKind::Instruct: return MatchInstruct(order);
    case TKind::Allocate:
    case TKind::None: return false;
    }
    return false;
}

bool TFilterCondition::MatchExchOrder(const TexchOrder &exchOrder) const
{
    if (IsBlank())
        return true;
    // Keys outside these cases match nothing, so a filter on the remark, for instance, hides
    // exchange orders.
    switch (m_kind) {
    case TKind::Symbol: return InExact(exchOrder.GetSymbol());
    case TKind::Account: return InExact(exchOrder.Account);
    case TKind::ExeTime: {
        QString time = exchOrder.OrderTime;
        if (time.size() > 4)
            time.remove(4, 1);
        if (time.size() > 2)
            time.remove(2, 1);
        return AtOrAfter(time);
    }
    case TKind::Side: return InSides(exchOrder.Side);
    case TKind::User: return InExact(exchOrder.User);
    default: return false;
    }
}

bool TFilterCondition::MatchTrade(const TtolvTrade &trade) const
{
    if (IsBlank())
        return true;
    // There is no time case for trades, so a filter with a start time hides them.
    switch (m_kind) {
    case TKind::Symbol: return InExact(trade.GetSymbol());
    case TKind::Account: return InExact(trade.Account);
    case TKind::Side: return InSides(trade.Side);
    case TKind::User: return InExact(trade.User);
    default: return false;
    }
}

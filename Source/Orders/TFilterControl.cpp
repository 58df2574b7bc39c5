/*
 * Decides which rows of an order book are shown, from one filter text that can be read and written
 * back. fromString cuts the text with parse, and select derives what the row tests use: the status
 * bits, the sense and the prepared condition. isVisible first asks whether the row's status bit is
 * admitted, then applies the single condition or the multi filter's list, as FIsMultiFilter says.
 * That switch and the list are set inside parse itself, while the single condition passes through
 * select. Orders get the full rules; exchange orders and trades get reduced ones without negation.
 */
#include "Source/Orders/TFilterControl.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TOrderActionLines.h"
#include "platform/CommaText.h"

#include <utility>

namespace {

// As a filter state this turns the order conditions round; another state leaves them positive.
const QString kNotEqual = QStringLiteral("<>");

// The status bit each state admits; none for the account kinds and Split.
// A done order (bit 15) also shows among the completed ones: the filter bar
// offers no Done box, and a stored text that chose Comp always showed them.
quint32 StatusBits(TFilterType type)
{
    // For plain statuses the bit position is the status number plus one, which gives -1 a place:
    // bit 0 is number -1 and bit 2 is number 1. PassesStates and isVisible must count the same
    // way.
    switch (type) {
    case ftInactive: return 1u << 6;
    case ftComplete: return (1u << 4) | (1u << 15);
    case ftCancel: return 1u << 5;
    case ftPartial: return 1u << 3;
    case ftPend: return 1u << 2;
    case ftConfirm: return 1u << 8;
    case ftReject: return 1u << 0;
    case ftQueueing: return 1u << 9;
    case ftPartCancel: return 1u << 10;
    case ftPartialReject: return 1u << 11;
    case ftAppr: return 1u << 12;
    case ftSord: return 1u << 13;
    case ftAlloc: return 1u << 14;
    case ftDone: return 1u << 15;
    case ftSplit:
    case ftMember:
    case ftClient: return 0;
    }
    return 0;
}

QString NameOf(const QString &item)
{
    return TFilterControl::ItemName(item);
}

QString ValueOf(const QString &item)
{
    return TFilterControl::ItemValue(item);
}

// The last item of that name (letter case ignored), -1 when none. The
// field condition comes first in the text and may carry any name; the
// switches written after it are the ones that count.
qsizetype LastNamed(const QStringList &items, const QString &name)
{
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (NameOf(items.at(i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The ";" that ends the quoted items: the first outside double quotes, so a
// value may hold one; a text whose quotes never close falls back to the
// first ";" at all.
qsizetype ItemsEnd(const QString &text)
{
    // A doubled quote inside an item flips the state twice, so the scan stays inside that item.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (c == u';' && !quoted)
            return i;
    }
    return text.indexOf(u';');
}

// A quote within a quoted item is written twice, or it would end the item early.
QString Quoted(QString text)
{
    return text.replace(u'"', QLatin1String("\"\""));
}

QStringList CutMultiFilter(const QString &text)
{
    // split gives at least one piece even for an empty text, so last() has something to return.
    // Only one trailing empty line goes per call.
    QStringList lines = text.trimmed().split(u',');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString JoinMultiFilter(const QStringList &lines)
{
    // Leading empty lines are dropped and inner ones stay; a list of nothing but empty lines joins
    // to an empty text.
    qsizetype first = 0;
    while (first < lines.size() && lines.at(first).isEmpty())
        ++first;
    return lines.mid(first).join(u',');
}

} // namespace

QString TFilterControl::ItemName(const QString &item)
{
    // An item without "=" is all name, and its value is empty.
    const qsizetype eq = item.indexOf(u'=');
    return eq < 0 ? item : item.left(eq);
}

QString TFilterControl::ItemValue(const QString &item)
{
    // The cut is at the first "=", so a value may hold others: "ROrder_Instruct=x&3=1" has the
    // value "x&3=1".
    const qsizetype eq = item.indexOf(u'=');
    return eq < 0 ? QString() : item.mid(eq + 1);
}

QString TFilterControl::DefaultFilterText()
{
    // Nothing stands before the ";", so there are no items: the condition is blank and the multi
    // filter is off.
    return QStringLiteral(";INAC,COMP,CANC,PART,PEND,SPLI,CONF,REJE,QUEU,PARTCANC,APPR,SORD,MEMBER,CLIENT,");
}

TFilterControl::TFilterControl()
{
    // Without the risk model the bounds keep their defaults.
    if (TRiskManModel::GetInstance()) {
        TUserRiskManModel reader;
        const QString user = orderactions::LoginUser();
        FApprovalBounds.Lower = reader.GetApprovalLimitLowerBound(user);
        FApprovalBounds.Upper = reader.GetApprovalLimitUpperBound(user);
    }
    fromString(DefaultFilterText());
    if (TUserProfile::IsInstalled())
        FInstructList = TUserProfile::GetInstance()->LoadCustomSetting(QStringLiteral("InstructFilter"));
}

void TFilterControl::fromString(const QString &text)
{
    FFilterText = text;
    TFilterTypes types;
    // These must start empty, because parse leaves key and value alone when the text has a ";" but
    // no items before it.
    QString key, value, state;
    parse(text, types, key, value, state);
    select(types, key, value, state);
}

QString TFilterControl::toString() const
{
    QString t;
    // The condition is written first because parse takes its key and value from the first item,
    // whatever its name.
    t += QLatin1Char('"') + Quoted(FFilterField) + QLatin1Char('=') + Quoted(FFilterValue) + QLatin1String("\",");
    t += QLatin1String("\"FilterState=") + Quoted(FFilterState) + QLatin1String("\",");
    t += FIsMultiFilter ? QLatin1String("\"FIsMultiFilter=True\",") : QLatin1String("\"FIsMultiFilter=False\",");
    t += QLatin1String("\"MultiFilterState=") + Quoted(FMultiFilterState) + QLatin1String("\",");
    t += QLatin1String("\"MultiFilter=") + Quoted(GetMultiFilter()) + QLatin1String("\";");
    for (int i = 0; i < kFilterTypeCount; ++i) {
        const auto type = TFilterType(i);
        if (type != ftSplit && FFilterTypes.contains(type))
            t += FilterTypeCode(type) + u',';
    }
    // With no type chosen the text ends in ";" and nothing is cut.
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}

void TFilterControl::parse(const QString &text, TFilterTypes &types, QString &key, QString &value, QString &state)
{
    QString codes = text;
    const qsizetype end = ItemsEnd(text);
    if (end >= 0) {
        QStringList items = platform::FromCommaText(text.left(end));
        // The lookup ignores letter case, so it finds the "FIsMultiFilter" that toString writes. A
        // missing switch reads as off.
        const qsizetype multi = LastNamed(items, QStringLiteral("FisMultiFilter"));
        FIsMultiFilter = multi >= 0 && ValueOf(items.at(multi)).trimmed() == QLatin1String("True");
        const qsizetype multiState = LastNamed(items, QStringLiteral("MultiFilterState"));
        FMultiFilterState = multiState >= 0 ? ValueOf(items.at(multiState)) : QString();
        const qsizetype lines = LastNamed(items, QStringLiteral("MultiFilter"));
        SetMultiFilter(lines >= 0 ? ValueOf(items.at(lines)) : QString());
        // Taken out so that the lines cannot be read as the condition when they stand first. The
        // state is looked up only afterwards, since the removal shifts the positions.
        if (lines >= 0)
            items.removeAt(lines);
        if (!items.isEmpty()) {
            key = NameOf(items.first());
            value = ValueOf(items.first());
        }
        const qsizetype filterState = LastNamed(items, QStringLiteral("FilterState"));
        state = filterState >= 0 ? ValueOf(items.at(filterState)) : QString();
        codes = text.mid(end + 1);
    } else {
        key.clear();
        value.clear();
        state.clear();
    }
    for (const QString &code : codes.split(u','))
        types |= getFilterType(code);
}

TFilterTypes TFilterControl::getFilterType(const QString &code)
{
    // A code must match in full and in letter case. An unknown one gives an empty set, which adds
    // nothing to the types in parse, and Split is never read from a code.
    for (int i = 0; i < kFilterTypeCount; ++i) {
        const auto type = TFilterType(i);
        if (type != ftSplit && code == FilterTypeCode(type))
            return type;
    }
    return {};
}

void TFilterControl::select(TFilterTypes types, const QString &key, const QString &value, const QString &state)
{
    FFilterTypes = types;
    FFilterField = key;
    FFilterValue = value;
    FFilterState = state;
    // Only "<>" is negative; an empty state counts as positive.
    FPositive = state != kNotEqual;
    // Rebuilt from zero, so that no bit of an earlier selection survives.
    FStatusSet = 0;
    for (int i = 0; i < kFilterTypeCount; ++i)
        if (types.contains(TFilterType(i)))
            FStatusSet |= StatusBits(TFilterType(i));
    m_condition = TFilterCondition(key, value);
}

void TFilterControl::SetMultiFilter(const QString &text)
{
    // Written lines must read back as the same lines: blanks at the ends and
    // empty lines at either end do not survive a write and a read, so they
    // go now.
    QStringList lines = CutMultiFilter(text);
    // Runs until a write and a read change nothing: "A=1,," is first cut to "A=1" and an empty
    // line, then to "A=1" alone. A round that differs only removes text, so the loop ends.
    for (;;) {
        QStringList again = CutMultiFilter(JoinMultiFilter(lines));
        if (again == lines)
            break;
        lines = std::move(again);
    }
    // The lines keep their "~" for writing back, while the conditions get commas: "RAccount=A~B"
    // is tested against A and B. Both lists must change together.
    FMultiFilter = lines;
    m_multi.clear();
    m_multi.reserve(size_t(lines.size()));
    for (const QString &line : std::as_const(lines))
        m_multi.emplace_back(NameOf(line), TFilterCondition::getFFilterValue(ValueOf(line)));
}

QString TFilterControl::GetMultiFilter() const
{
    return JoinMultiFilter(FMultiFilter);
}

bool TFilterControl::InStatusSet(int bit) const
{
    // The range is checked before the shift, which is undefined for a negative count or one of 32
    // and more.
    return bit >= 0 && bit < 32 && (FStatusSet & (1u << bit)) != 0;
}

bool TFilterControl::PassesStates(const TtolvOrder &order) const
{
    // The tests run from special to general and the first hit gives the one bit. A status 4 order
    // with a fill and this flag clear takes bit 10, so it shows under ftPartCancel and not under
    // its plain display status.
    const bool unconfirmed = (order.ProgressFlags & 0x1) == 0;
    int bit;
    if (order.Status == 4 && order.FillQty > 0 && unconfirmed)
        bit = 10;
    else if (order.Status == -1 && order.FillQty > 0 && unconfirmed)
        bit = 11;
    else if ((order.OrderFlags & 7) == 7 && (order.OrderFlags2 & 0x20000000) == 0)
        bit = 14;
    else
        bit = order.GetDisplayStatusNumber(FOpenEndShowComp) + 1;
    bool passes = InStatusSet(bit);
    // A second chance under bit 12 for orders of status 5, and for those of status 1 or 2 with the
    // low bit of OrderFlags2 clear and only part of the quantity queued: 40 out of 100 counts, 0
    // or 100 does not.
    if (!passes && FApprovalFilter) {
        const bool waiting = order.Status == 5
                             || ((order.OrderFlags2 & 0x1) == 0 && (order.Status == 1 || order.Status == 2)
                                 && order.QueueQty > 0 && order.QueueQty < order.Quantity);
        passes = waiting && InStatusSet(12);
    }
    if (!passes)
        return false;
    TAccountModel *model = TAccountModel::GetInstance();
    // Accounts of type 0 need the client type chosen, other accounts the member type. An order
    // whose account is unknown is held back by neither.
    if (const TAccount *account = model ? model->GetAccountInfo(order.Account) : nullptr)
        return FFilterTypes.contains(account->AcctType == 0 ? ftClient : ftMember);
    return true;
}

bool TFilterControl::isVisible(const TPublishedRecord *row) const
{
    // Asked for every order of a full load: only client orders are of that
    // class, so the class spares the cast's search of the hierarchy.
    const auto *order = row && row->recordClass() == TRecordClass::ClientOrder ? static_cast<const TtolvOrder *>(row)
                                                                             : dynamic_cast<const TtolvOrder *>(row);
    if (order) {
        if (!PassesStates(*order))
            return false;
        return FIsMultiFilter ? filtercondMulti(*order) : filtercond(*order);
    }
    if (const auto *exchOrder = dynamic_cast<const TexchOrder *>(row)) {
        // A filled status 4 takes bit 10 as it does for orders, but no progress flag is asked
        // here.
        const int bit = exchOrder->Status == 4 && exchOrder->FillQty > 0 ? 10 : exchOrder->statusNumber() + 1;
        if (!InStatusSet(bit))
            return false;
        return FIsMultiFilter ? filtercondMulti(*exchOrder) : filtercond(*exchOrder);
    }
    if (const auto *trade = dynamic_cast<const TtolvTrade *>(row)) {
        if (!InStatusSet(trade->Status + 1))
            return false;
        return FIsMultiFilter ? filtercondMulti(*trade) : filtercond(*trade);
    }
    // Also reached for a null row, since each cast then gives null.
    return false;
}

bool TFilterControl::Decide(const TtolvOrder &order, const TFilterCondition &condition, bool positive) const
{
    // The answer for a decided order is the sense itself. With value "1", a marked order shows
    // under a positive filter, and an unmarked one, which matches nothing below, shows under "<>".
    if (condition.DecidesAllocation(order))
        return positive;
    // A blank condition ignores the sense: it passes everything but split legs 0 and 1.
    if (condition.IsBlank())
        return !TFilterCondition::IsSplitLeg(order);
    const bool match = condition.MatchOrder(order, FApprovalBounds);
    return positive ? match : !match;
}

bool TFilterControl::filtercond(const TtolvOrder &order) const
{
    // Tested before the sense is applied, so "<>" cannot bring these orders back.
    if (order.OrderFlags2 & 0x100)
        return false;
    return Decide(order, m_condition, FPositive);
}

bool TFilterControl::filtercond(const TexchOrder &exchOrder) const
{
    return m_condition.MatchExchOrder(exchOrder);
}

bool TFilterControl::filtercond(const TtolvTrade &trade) const
{
    return m_condition.MatchTrade(trade);
}

bool TFilterControl::filtercondMulti(const TtolvOrder &order) const
{
    if (order.OrderFlags2 & 0x100)
        return false;
    bool result = !TFilterCondition::IsSplitLeg(order);
    for (const TFilterCondition &condition : m_multi) {
        if (!result)
            break;
        // Each line is tried as positive and all must hold; the sense is applied once, to the
        // joined result.
        result = Decide(order, condition, true);
    }
    // "<>" negates the lines as a whole, so an ordinary order passes when at least one line fails.
    // An empty list is left alone, or "<>" would hide every ordinary order.
    if (!m_multi.empty() && FMultiFilterState == kNotEqual)
        result = !result;
    return result;
}

bool TFilterControl::filtercondMulti(const TexchOrder &exchOrder) const
{
    // An empty list passes every row, and the multi filter's "<>" is not applied here.
    bool result = true;
    for (const TFilterCondition &condition : m_multi) {
        if (!result)
            break;
        result = condition.MatchExchOrder(exchOrder);
    }
    return result;
}

bool TFilterControl::filtercondMulti(const TtolvTrade &trade) const
{
    bool result = true;
    for (const TFilterCondition &condition : m_multi) {
        if (!result)
            break;
        result = condition.MatchTrade(trade);
    }
    return result;
}

void TFilterControl::GetInstructName(const QString &code, int &index, QString &name) const
{
    index = -1;
    name.clear();
    // The first character is dropped and "_" becomes a comma, so "x&8_16" is looked up as "&8,16".
    QString wanted = code.mid(1);
    wanted.replace(u'_', u',');
    for (qsizetype i = 0; i < FInstructList.size(); ++i) {
        const QString &line = FInstructList.at(i);
        // The loop runs on after a hit, so of lines with equal values the last is reported. Index
        // -1 with an empty name means none was found.
        if (ValueOf(line) == wanted) {
            index = int(i);
            name = NameOf(line);
        }
    }
}

/*
 * Turns a field id, a property name or a numeric tag into one three-way comparison of two
 * order-book records. An order's field id becomes a rule, and the rule's kind sends the pair to a
 * tag switch, a name lookup or, failing those, the formatter's texts. Exchange orders take a
 * shorter path through the shared name table, and trades have a table of their own. A tag belongs
 * to its switch: 3 is the order price for orders but the fill price for trades. The comparisons
 * share the language, the open-end switch and a formatter made on first need.
 */
#include "Source/Orders/TOrderCompare.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TExchOrderLookup.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Prices/TFormatter.h"
#include "platform/CodePage.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QHash>

#include <algorithm>

namespace {

// Quantities may be 64-bit: their difference need not fit the result.
template <class T>
int Sign(T a, T b)
{
    // Both arguments deduce the same T, so a pair of different types does not compile instead of
    // being converted silently.
    return a < b ? -1 : (b < a ? 1 : 0);
}

int OrderCompareText(const QString &a, const QString &b)
{
    // QString::compare promises only a sign, so Sign brings the result to -1, 0 or 1. "B" against
    // "a" gives -1, because the code unit 0x42 lies below 0x61.
    return Sign(QString::compare(a, b, Qt::CaseSensitive), 0);
}

// Exchange-order numbers sort by length first: the shorter is padded with
// blanks on the left.
int PaddedText(const QString &a, const QString &b)
{
    // "9" against "10" gets width 2 and becomes " 9" against "10"; the blank lies below "1", so 9
    // stands first, where plain text would put "10" first. rightJustified does not cut the longer
    // text.
    const qsizetype width = std::max(a.size(), b.size());
    return OrderCompareText(a.rightJustified(width, u' '), b.rightJustified(width, u' '));
}

QString OwnerOrderNo(const TtolvTrade &trade)
{
    // The trade carries just the exchange order's number, so the owning order's number is looked
    // up through it. Without a lookup or a match the text is empty, which sorts before every other
    // text and equal to another unknown.
    TExchOrderLookup *lookup = TExchOrderLookup::GetInstance();
    const TexchOrder *exchOrder = lookup ? lookup->getExchOrder(trade.ExchNo) : nullptr;
    return exchOrder ? exchOrder->TolvOrderNo : QString();
}

QString AccountName(const QString &acctId)
{
    // Nothing is cached here: each comparison looks the account up again, so a changed name counts
    // from the next comparison on.
    TAccountModel *model = TAccountModel::GetInstance();
    const TAccount *account = model ? model->GetAccountInfo(acctId) : nullptr;
    return account ? account->GetFieldValue(afAcctName) : QString();
}

QString UserName(const QString &userId)
{
    TUserProfileList *list = TUserProfileList::GetInstance();
    const TUserProfile *profile = list ? list->GetUserProfile(userId) : nullptr;
    return profile ? profile->FullName : QString();
}

} // namespace

TOrderCompare &TOrderCompare::Instance()
{
    // The setting is read once, on the first call, and m_language has no setter, so a later change
    // of the language does not reach this instance. The configuration manager must exist by then,
    // as its pointer is used unchecked.
    static TOrderCompare instance(
        TUserConfigMgr::GetInstance()->GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language")));
    return instance;
}

TOrderCompare::TOrderCompare(int language) : m_language(language) {}

// Defined here because the unique_ptr must see the complete TFormatter to delete it, and the
// header only declares that class.
TOrderCompare::~TOrderCompare() = default;

TFormatter &TOrderCompare::Formatter()
{
    // Made when a field first needs formatted texts, then kept for the comparer's life, so the
    // reference returned stays valid between calls.
    if (!m_formatter)
        m_formatter = std::make_unique<TFormatter>();
    return *m_formatter;
}

QString TOrderCompare::SymbolName(const QString &symbol) const
{
    TsubMgr *manager = TsubMgr::last();
    // An empty symbol is not looked up at all; it ends with an empty name, as an unknown symbol
    // does.
    const TsubItem *item = manager && !symbol.isEmpty() ? manager->symbolOf(symbol) : nullptr;
    if (!item)
        return QString();
    QString name;
    // The two Chinese names pass through platform::FromUnicode and are decoded with code page 936
    // (simplified) or 950 (traditional). Every language value other than 2 and 3 takes field 10 as
    // it stands.
    if (m_language == 3)
        name = DeCodeChinese(platform::FromUnicode(item->getValue(505)), 936);
    else if (m_language == 2)
        name = DeCodeChinese(platform::FromUnicode(item->getValue(36)), 950);
    else
        name = item->getValue(10);
    // An item without a name in the chosen language sorts by field 21 instead, so it does not
    // gather with the unknown symbols at the top.
    return name.isEmpty() ? item->getValue(21) : name;
}

namespace {

// The rule of an upper-cased field name shared by orders and exchange
// orders; false for a name without one (its formatted texts compare).
bool ExchRuleOf(const QString &name, TOrderCompare::TRule &rule)
{
    // The keys are upper case and lack the id's first character, so callers must bring names to
    // that form first. Each tag must have a case in ExchOrderCompare, or the field compares as
    // equal.
    static const QHash<QString, int> tags{
        {QStringLiteral("USER"), 13},       {QStringLiteral("ACCOUNT"), 10},    {QStringLiteral("ORDER_NO"), 6},
        {QStringLiteral("SYMBOL"), 0},      {QStringLiteral("SIDE"), 11},       {QStringLiteral("QTY"), 4},
        {QStringLiteral("STATUS"), 5},      {QStringLiteral("EXE_TIME"), 33},   {QStringLiteral("ORDER_TIME"), 501},
        {QStringLiteral("FILL_QTY"), 34},   {QStringLiteral("FILL_PRICE"), 42}, {QStringLiteral("REMARK"), 25},
        {QStringLiteral("REF_NO"), 15},     {QStringLiteral("BROKERID"), 45},   {QStringLiteral("QUEU_QTY"), 122},
        {QStringLiteral("PRICE"), 3},
    };
    const auto tag = tags.constFind(name);
    if (tag != tags.cend()) {
        rule.Kind = TOrderCompare::TRule::ExchTag;
        rule.Tag = tag.value();
        return true;
    }
    // The two name fields get a kind of their own and no tag, because the text compared is looked
    // up by the record's account or user id.
    if (name == QLatin1String("ACCOUNT_NAME")) {
        rule.Kind = TOrderCompare::TRule::AcctName;
        return true;
    }
    if (name == QLatin1String("USER_NAME")) {
        rule.Kind = TOrderCompare::TRule::UserName;
        return true;
    }
    // The rule is left untouched here, so the caller's values stay in force.
    return false;
}

} // namespace

TOrderCompare::TRule TOrderCompare::RuleOf(const QString &fieldId)
{
    TRule rule;
    rule.FieldId = fieldId;
    // "RRemain" becomes "REMAIN" and gets OrderTag 35. FieldId keeps the original spelling, since
    // the formatter is given the id and not this name.
    const QString name = fieldId.mid(1).toUpper();
    if (name == QLatin1String("REMAIN")) {
        rule.Kind = TRule::OrderTag;
        rule.Tag = 35;
    } else if (name == QLatin1String("ORDER_SOURCE")) {
        rule.Kind = TRule::OrderTag;
        rule.Tag = 400;
    } else if (name == QLatin1String("EXE_TIME")) {
        // Must be tested before ExchRuleOf, whose table also knows EXE_TIME but gives it tag 33,
        // and that compares ExchTime instead of the order's ExeTime.
        rule.Kind = TRule::ExeTime;
    } else if (name == QLatin1String("SYMBOL_NAME")) {
        rule.Kind = TRule::SymbolName;
    } else if (!ExchRuleOf(name, rule)) {
        rule.Kind = TRule::Formatted;
    }
    return rule;
}

bool TOrderCompare::ComparesNumber(const TRule &rule)
{
    // These tags must match the cases that OrderCompare and ExchOrderCompare decide by Sign on
    // numbers. A tag added here also needs a case in NumberOf; otherwise each order yields 0 and
    // all look equal.
    switch (rule.Kind) {
    case TRule::OrderTag: return rule.Tag == 35;
    case TRule::ExchTag:
        switch (rule.Tag) {
        case 3:
        case 4:
        case 34:
        case 42:
        case 122: return true;
        default: return false;
        }
    default: return false;
    }
}

long double TOrderCompare::NumberOf(const TtolvOrder *order, const TRule &rule)
{
    // The tag is not examined for this kind, so ask ComparesNumber first: order source, tag 400,
    // would also yield the remaining quantity.
    if (rule.Kind == TRule::OrderTag)
        return order->GetRemainingQty();
    switch (rule.Tag) {
    case 3: return order->Price;
    case 4: return order->Quantity;
    case 34: return order->FillQty;
    case 42: return order->AvgPrice;
    case 122: return order->CalculateQueuQty();
    default: return 0;
    }
}

int TOrderCompare::OrderCompare(TtolvOrder *a, TtolvOrder *b, const QString &fieldId)
{
    return OrderCompare(a, b, RuleOf(fieldId));
}

int TOrderCompare::OrderCompare(TtolvOrder *a, TtolvOrder *b, const TRule &rule)
{
    // Every kind is listed and there is no default, so a compiler that checks enum switches can
    // report a new kind. Formatted leaves the switch for the texts below.
    switch (rule.Kind) {
    case TRule::OrderTag: return OrderCompare(a, b, rule.Tag);
    case TRule::ExchTag: return ExchOrderCompare(a, b, rule.Tag);
    case TRule::ExeTime: return OrderCompareText(a->ExeTime, b->ExeTime);
    case TRule::SymbolName: return OrderCompareText(SymbolName(a->GetSymbol()), SymbolName(b->GetSymbol()));
    case TRule::AcctName: return CompareAcctName(a, b);
    case TRule::UserName: return CompareUserName(a, b);
    case TRule::Formatted: break;
    }
    // Numbers that reach this point compare as text, so "10" stands before "9"; a field that needs
    // numeric order must have a tag.
    TFormatter &formatter = Formatter();
    return OrderCompareText(formatter.OrderFormat(a, rule.FieldId), formatter.OrderFormat(b, rule.FieldId));
}

int TOrderCompare::OrderCompare(TtolvOrder *a, TtolvOrder *b, int tag)
{
    // Knows just the tags RuleOf pairs with OrderTag. Tag 3, a price in ExchOrderCompare, compares
    // as equal here.
    switch (tag) {
    case 35: return Sign(a->GetRemainingQty(), b->GetRemainingQty());
    case 400: return OrderCompareText(a->OrderSource, b->OrderSource);
    default: return 0;
    }
}

int TOrderCompare::ExchOrderCompare(TexchOrder *a, TexchOrder *b, const QString &fieldId)
{
    TRule rule;
    // RuleOf is bypassed, so the order-only rules do not apply: "RExe_Time" compares ExchTime by
    // tag 33, and "RRemain" compares formatted texts.
    if (ExchRuleOf(fieldId.mid(1).toUpper(), rule)) {
        if (rule.Kind == TRule::ExchTag)
            return ExchOrderCompare(a, b, rule.Tag);
        if (rule.Kind == TRule::AcctName)
            return CompareAcctName(a, b);
        // ExchRuleOf sets three kinds, so UserName is the one left.
        return CompareUserName(a, b);
    }
    TFormatter &formatter = Formatter();
    return OrderCompareText(formatter.OrderFormat(a, fieldId), formatter.OrderFormat(b, fieldId));
}

int TOrderCompare::ExchOrderCompare(TexchOrder *a, TexchOrder *b, int tag)
{
    switch (tag) {
    case 0: return OrderCompareText(a->GetSymbol(), b->GetSymbol());
    case 3: return Sign(a->Price, b->Price);
    case 4: return Sign(a->Quantity, b->Quantity);
    case 5: {
        const auto *orderA = dynamic_cast<const TtolvOrder *>(a);
        const auto *orderB = dynamic_cast<const TtolvOrder *>(b);
        // The display text, which depends on the open-end switch, is used only when both records
        // are orders. A mixed pair falls back to statusMessage on both sides, so that like is
        // compared with like.
        if (orderA && orderB)
            return OrderCompareText(orderA->GetDisplayStatusMessage(m_openEndShowComp),
                        orderB->GetDisplayStatusMessage(m_openEndShowComp));
        return OrderCompareText(a->statusMessage(), b->statusMessage());
    }
    case 6: return OrderCompareText(a->TolvOrderNo, b->TolvOrderNo);
    // No field name leads to this tag; it is reached by number alone.
    case 7: return PaddedText(a->OrderNo, b->OrderNo);
    case 10: return OrderCompareText(a->Account, b->Account);
    case 11:
    // Sides compare by their text here, whereas TradeCompare uses the stored value, so the two can
    // order sides differently.
    case 1000000: return OrderCompareText(a->GetBuySellText(), b->GetBuySellText());
    case 13: return OrderCompareText(a->User, b->User);
    case 15: return OrderCompareText(a->RefNo, b->RefNo);
    case 25: return OrderCompareText(a->GetRemark(), b->GetRemark());
    case 33: return OrderCompareText(a->ExchTime, b->ExchTime);
    case 34: return Sign(a->FillQty, b->FillQty);
    case 42: return Sign(a->AvgPrice, b->AvgPrice);
    case 45: return OrderCompareText(a->CounterParty, b->CounterParty);
    case 122: return Sign(a->CalculateQueuQty(), b->CalculateQueuQty());
    case 501: return OrderCompareText(a->OrderTime, b->OrderTime);
    default: return 0;
    }
}

int TOrderCompare::TradeCompare(TtolvTrade *a, TtolvTrade *b, int tag)
{
    switch (tag) {
    case 0: return OrderCompareText(a->GetSymbol(), b->GetSymbol());
    case 3: return Sign(a->FillPrice, b->FillPrice);
    case 4: return Sign(a->FillQty, b->FillQty);
    case 5: return OrderCompareText(a->statusMessage(), b->statusMessage());
    case 6: return OrderCompareText(OwnerOrderNo(*a), OwnerOrderNo(*b));
    // Not padded, unlike tag 7 of exchange orders: "10" stands before "9".
    case 7: return OrderCompareText(a->ExchNo, b->ExchNo);
    case 8: return OrderCompareText(a->TradeNo, b->TradeNo);
    case 10: return OrderCompareText(a->Account, b->Account);
    case 11: return Sign(a->Side, b->Side);
    case 13: return OrderCompareText(a->User, b->User);
    case 20: return OrderCompareText(a->Exch, b->Exch);
    case 25: return OrderCompareText(a->Remark, b->Remark);
    case 33: return OrderCompareText(a->ExeTime, b->ExeTime);
    case 43: return Sign(a->TradeType, b->TradeType);
    case 44: return Sign(a->Value44, b->Value44);
    case 45: return OrderCompareText(a->BrokerID, b->BrokerID);
    case 46: return Sign(a->PrincipalType, b->PrincipalType);
    case 78: return OrderCompareText(a->Text78, b->Text78);
    case 101: return Sign(a->ShortSellType, b->ShortSellType);
    default: return 0;
    }
}

int TOrderCompare::TradeCompareProp(TtolvTrade *a, TtolvTrade *b, const QString &propName)
{
    // Names match exactly, the leading R and the letter case included, so "rside" finds nothing
    // and gives 0. "ROrder_No" leads to tag 8, the trade number, and not to the owner's order
    // number under tag 6.
    static const QHash<QString, int> tags{
        {QStringLiteral("RUser"), 13},       {QStringLiteral("RAccount"), 10},   {QStringLiteral("ROrder_No"), 8},
        {QStringLiteral("RSymbol"), 0},      {QStringLiteral("RSide"), 11},      {QStringLiteral("RFill_Qty"), 4},
        {QStringLiteral("RFill_Price"), 3},  {QStringLiteral("RStatus"), 5},     {QStringLiteral("RBrokerID"), 45},
        {QStringLiteral("RExe_Time"), 33},   {QStringLiteral("RRemark"), 25},    {QStringLiteral("RExch"), 20},
        {QStringLiteral("RPrincipal"), 46},  {QStringLiteral("RTradeType"), 43}, {QStringLiteral("RShortsell"), 101},
        // Hedge types are not compared.
        {QStringLiteral("RHedge"), 47},
    };
    const auto tag = tags.constFind(propName);
    return tag == tags.cend() ? 0 : TradeCompare(a, b, tag.value());
}

int TOrderCompare::CompareAcctName(TexchOrder *a, TexchOrder *b)
{
    // Different accounts that bear the same name compare as equal; the ids do not break the tie.
    return OrderCompareText(AccountName(a->Account), AccountName(b->Account));
}

int TOrderCompare::CompareUserName(TexchOrder *a, TexchOrder *b)
{
    return OrderCompareText(UserName(a->User), UserName(b->User));
}

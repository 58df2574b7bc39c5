/*
 * Keeps one exchange order as a flat set of fields filled from tag/value pairs, and turns it back
 * into a line, into display texts and into named properties. A whole line is stored by ReadPairs
 * and a single pair by ReadField, both through one field table. Copying, moving, swapping and
 * clearing share a second list of fields, so a new field has to be considered for both. Trades
 * hang beside the fields as borrowed pointers, and the filled and queued quantities are worked out
 * from them on request. Looked-up option positions are cached with a shared copy of OptionList.
 */
#include "Source/Core/Records/TexchOrder.h"

#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "platform/BlockPool.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>
#include <utility>

// Defined here, in one library, so that every library and program that makes
// or frees a record reaches the one pool.
void *TexchOrder::operator new(std::size_t bytes)
{
    return platform::TPooledRecord<TexchOrder>::Allocate(bytes);
}

void TexchOrder::operator delete(void *block, std::size_t bytes) noexcept
{
    platform::TPooledRecord<TexchOrder>::Free(block, bytes);
}

namespace {

// The context is spelled out here because the callers are plain literals; translations are looked
// up under this name and the literal.
QString Tr(const char *text) { return QCoreApplication::translate("TexchOrder", text); }

} // namespace

TexchOrder::TexchOrder()
    : TDDSRecord("Invalid value[%1] in attribute [%2]")
{
    // Zero as plain bytes (0.0 is all zero bits): g++ writes each extended
    // zero with an x87 store and reads it back for the next one, and that
    // read waits for the store to land, as ten-byte stores are not forwarded.
    // Five such waits in a row cost more than setting all other members.
    for (TPrice *price : {&Price, &StopPrice, &AvgPrice, &Price493, &Price494})
        std::memset(static_cast<void *>(price), 0, sizeof(TPrice));
}

TexchOrder::~TexchOrder()
{
    // The cache goes first: it holds a second reference to OptionList's data, which would
    // otherwise still be shared when the list is released below.
    ForgetPassOption();
    DDSReleaseTexts({&SymbolEngName, &SymbolChiName, &TolvOrderNo, &OrderNo, &RefNo, &Symbol, &Account, &User,
                     &CounterParty, &Remark, &ExchTime, &OrderTime, &OrderDate, &SymbolAttr23, &Exch, &BrokerID,
                     &UserRef, &Runner, &LastModTime, &Text191});
    DDSReleaseTextLists({&OptionList});
}

// The caller owns the result, which is not null even for a line without usable pairs: a value that
// does not convert is logged, and its field keeps what the constructor gave it.
std::unique_ptr<TexchOrder> TexchOrder::CreateFromCommand(const QByteArray &line)
{
    auto order = std::make_unique<TexchOrder>();
    order->ApplyCommand(line);
    return order;
}

std::unique_ptr<TexchOrder> TexchOrder::CreateFromCommand(const QString &line)
{
    return CreateFromCommand(platform::FromUnicode(line));
}

namespace {

// Behind the class's own Fields(): a function of this file is called (and
// its table's guard read) in line from ReadField, not through the library's
// symbol table.
const TDDSFieldTable<TexchOrder> &ExchFields()
{
    // Built once, on the first call. The slot of a tag packs the kind and the place in the field
    // list: Symbol is the first entry, so tag 0 gets 0x0001, and Price is the second with kind 2,
    // so tag 3 gets 0x0202. Places start at 1, which keeps a text entry (kind 0) different from an
    // unused slot. The highest tag, 1119, makes the index 1120 slots long.
    static const TDDSFieldTable<TexchOrder> table = [] {
        using R = TexchOrder;
        TDDSFieldTable<R> t;
        t.AddText(0, &R::Symbol);
        t.AddPrice(3, &R::Price);
        // Tags 4 and 34 are quantities and not integers so that a negative value is refused: it is
        // logged and the earlier quantity stays.
        t.AddQuantity(4, &R::Quantity);
        t.AddInteger(5, &R::Status);
        t.AddText(6, &R::TolvOrderNo);
        t.AddText(7, &R::OrderNo);
        t.AddText(10, &R::Account);
        t.AddInteger(11, &R::Side);
        t.AddInteger(12, &R::OpenClose);
        t.AddText(13, &R::User);
        t.AddText(15, &R::RefNo);
        t.AddText(20, &R::Exch);
        t.AddText(25, &R::Remark);
        t.AddText(33, &R::ExchTime);
        t.AddQuantity(34, &R::FillQty);
        t.AddInteger(35, &R::Value35);
        t.AddInteger(39, &R::Value39);
        t.AddInteger(40, &R::OrderFlags);
        t.AddPrice(41, &R::StopPrice);
        t.AddPrice(42, &R::AvgPrice);
        t.AddInteger(43, &R::Value43);
        t.AddInteger(44, &R::Value44);
        t.AddText(45, &R::CounterParty);
        t.AddInteger(46, &R::PrincipalType);
        t.AddInteger(47, &R::HedgeType);
        t.AddInteger(48, &R::Value48);
        t.AddText(74, &R::UserRef);
        t.AddText(78, &R::BrokerID);
        t.AddInteger(101, &R::ShortSellType);
        t.AddText(191, &R::Text191);
        t.AddText(418, &R::Runner);
        t.AddInteger(464, &R::Value464);
        t.AddCommaText(487, &R::OptionList);
        t.AddInteger(489, &R::OrderFlags2);
        t.AddInteger(490, &R::OrderFlags3);
        t.AddInteger(491, &R::OrderFlags4);
        t.AddInteger(492, &R::Value492);
        t.AddPrice(493, &R::Price493);
        t.AddPrice(494, &R::Price494);
        t.AddText(501, &R::OrderTime);
        t.AddInteger(1105, &R::Value1105);
        t.AddInteger(1106, &R::Value1106);
        t.AddInteger(1107, &R::Value1107);
        t.AddInteger(1108, &R::Value1108);
        t.AddText(1119, &R::LastModTime);
        return t;
    }();
    return table;
}

} // namespace

const TDDSFieldTable<TexchOrder> &TexchOrder::Fields()
{
    return ExchFields();
}

// Serves single pairs from updateField. A received line does not come through here for this table,
// as it has no custom entries and ApplyFields stores the other kinds itself.
TFieldRead TexchOrder::ReadField(int tag, QByteArrayView value)
{
    return StoreField(ExchFields(), *this, tag, value);
}

// The walk uses this class's own table directly. A subclass that adds tags therefore has to
// override this method as well as ReadField; with ReadField alone, its new tags would be passed
// over as unknown whenever a whole line is applied.
void TexchOrder::ReadPairs(const QByteArray &line)
{
    ApplyFields(ExchFields(), *this, line);
}

// Symbol, quantity, price, filled quantity, tag 35 and the closing tag 502 are written whatever
// they hold; other fields go out only when they differ from their unset value. An omitted tag says
// nothing to a reader that merges the line: a field that went back to empty or 0 here keeps its
// old value there.
QString TexchOrder::DDSImageMessage() const
{
    QString line;
    line.reserve(160);
    if (!TolvOrderNo.isEmpty())
        DDSAddString(line, 6, TolvOrderNo);
    if (!OrderNo.isEmpty())
        DDSAddString(line, 7, OrderNo);
    DDSAddString(line, 0, Symbol);
    if (!Account.isEmpty())
        DDSAddString(line, 10, Account);
    // 0 is BUY, so only a negative side counts as unset and is left out.
    if (Side >= 0)
        DDSAddInteger(line, 11, Side);
    if (!User.isEmpty())
        DDSAddString(line, 13, User);
    DDSAddInteger(line, 4, Quantity);
    DDSAddDouble(line, 3, double(Price));
    if (!RefNo.isEmpty())
        DDSAddString(line, 15, RefNo);
    if (Status != 0)
        DDSAddInteger(line, 5, Status);
    if (Value39 != 0)
        DDSAddInteger(line, 39, Value39);
    if (Value464 != 0)
        DDSAddInteger(line, 464, Value464);
    if (!ExchTime.isEmpty())
        DDSAddString(line, 33, ExchTime);
    if (!OrderTime.isEmpty())
        DDSAddString(line, 501, OrderTime);
    if (!Remark.isEmpty())
        DDSAddString(line, 25, Remark);
    DDSAddInteger(line, 34, FillQty);
    DDSAddInteger(line, 35, Value35);
    // Tag 48 depends on the status and not on its own value: a cancelled order sends it even when
    // it is 0.
    if (Status == 4)
        DDSAddInteger(line, 48, Value48);
    const std::pair<int, qint32> words[] = {
        {40, OrderFlags}, {489, OrderFlags2}, {490, OrderFlags3}, {491, OrderFlags4}, {492, Value492}};
    for (const auto &[tag, v] : words)
        if (v != 0)
            DDSAddInteger(line, tag, v);
    const std::pair<int, TPrice> prices[] = {{41, StopPrice}, {42, AvgPrice}, {493, Price493}, {494, Price494}};
    for (const auto &[tag, v] : prices)
        if (v != 0)
            DDSAddDouble(line, tag, double(v));
    if (OpenClose > 0)
        DDSAddInteger(line, 12, OpenClose);
    const std::pair<int, qint32> types[] = {{47, HedgeType}, {46, PrincipalType}, {101, ShortSellType}};
    for (const auto &[tag, v] : types)
        if (v != 0)
            DDSAddInteger(line, tag, v);
    if (!CounterParty.isEmpty())
        DDSAddString(line, 45, CounterParty);
    if (!Exch.isEmpty())
        DDSAddString(line, 20, Exch);
    if (!BrokerID.isEmpty())
        DDSAddString(line, 78, BrokerID);
    const std::pair<int, qint32> carried[] = {{1105, Value1105}, {1106, Value1106}, {1107, Value1107}, {1108, Value1108}};
    for (const auto &[tag, v] : carried)
        if (v != 0)
            DDSAddInteger(line, tag, v);
    // For tags 44 and 43 a zero is a value to send; only a negative number is left out, unlike the
    // words above.
    if (Value44 >= 0)
        DDSAddInteger(line, 44, Value44);
    if (Value43 >= 0)
        DDSAddInteger(line, 43, Value43);
    if (!UserRef.isEmpty())
        DDSAddString(line, 74, UserRef);
    if (!Runner.isEmpty())
        DDSAddString(line, 418, Runner);
    if (!OptionList.isEmpty())
        DDSAddString(line, 487, platform::ToCommaText(OptionList));
    if (!Text191.isEmpty())
        DDSAddString(line, 191, Text191);
    // The field table has no entry for 502, so an order that reads this line back ignores the tag.
    DDSAddString(line, 502, QStringLiteral("TRADE"));
    return line;
}

void TexchOrder::reset()
{
    for (QString *text : {&TolvOrderNo, &OrderNo, &RefNo, &Symbol, &Account, &User, &CounterParty, &Remark,
                          &ExchTime, &OrderTime, &OrderDate, &SymbolAttr23, &Exch, &BrokerID, &UserRef, &Runner,
                          &LastModTime, &Text191})
        text->clear();
    for (qint32 *v : {&Status, &OrderFlags, &OrderFlags2, &OrderFlags3, &OrderFlags4, &Value492, &HedgeType,
                      &PrincipalType, &ShortSellType, &Value35, &Value48, &Value1105, &Value1106, &Value1107,
                      &Value1108, &OpenClose, &Value39, &Value464})
        *v = 0;
    Quantity = 0;
    FillQty = 0;
    for (TPrice *v : {&Price, &StopPrice, &AvgPrice, &Price493, &Price494})
        *v = 0;
    // Not 0 like the other numbers, because 0 would turn an empty order into a BUY.
    Side = -1;
    ForgetPassOption();
    OptionList.clear();
    // Frees the list only; the trades in it are borrowed and live on.
    Trades.reset();
}

namespace {

// Every field assign copies, handed pairwise to op (to, from): one list
// for the copy and the move.
template <class From, class Op>
void TexchOrderFields(TexchOrder &to, From &from, Op op)
{
    // A field missing here is left untouched by assign, take, swapFields and clearFields. Value35,
    // the English and Chinese symbol names and the two trade lists are not in the list and stay
    // with their record; isBare tests for them.
    op(to.TolvOrderNo, from.TolvOrderNo);
    op(to.OrderNo, from.OrderNo);
    op(to.RefNo, from.RefNo);
    op(to.Symbol, from.Symbol);
    op(to.Account, from.Account);
    op(to.User, from.User);
    op(to.Price, from.Price);
    op(to.Quantity, from.Quantity);
    op(to.Side, from.Side);
    op(to.Status, from.Status);
    op(to.OrderFlags, from.OrderFlags);
    op(to.OrderFlags2, from.OrderFlags2);
    op(to.OrderFlags3, from.OrderFlags3);
    op(to.OrderFlags4, from.OrderFlags4);
    op(to.Value492, from.Value492);
    op(to.HedgeType, from.HedgeType);
    op(to.PrincipalType, from.PrincipalType);
    op(to.ShortSellType, from.ShortSellType);
    op(to.CounterParty, from.CounterParty);
    op(to.Remark, from.Remark);
    op(to.FillQty, from.FillQty);
    op(to.Value48, from.Value48);
    op(to.ExchTime, from.ExchTime);
    op(to.OrderTime, from.OrderTime);
    op(to.OrderDate, from.OrderDate);
    op(to.SymbolAttr23, from.SymbolAttr23);
    op(to.StopPrice, from.StopPrice);
    op(to.AvgPrice, from.AvgPrice);
    op(to.Price493, from.Price493);
    op(to.Price494, from.Price494);
    op(to.Value1105, from.Value1105);
    op(to.Value1106, from.Value1106);
    op(to.Value1107, from.Value1107);
    op(to.Value1108, from.Value1108);
    op(to.OpenClose, from.OpenClose);
    op(to.Value39, from.Value39);
    op(to.Value464, from.Value464);
    op(to.Exch, from.Exch);
    op(to.BrokerID, from.BrokerID);
    op(to.Value43, from.Value43);
    op(to.Value44, from.Value44);
    op(to.UserRef, from.UserRef);
    op(to.Runner, from.Runner);
    op(to.LastModTime, from.LastModTime);
    op(to.OptionList, from.OptionList);
    op(to.Text191, from.Text191);
}

} // namespace

// Copies the listed fields only, so this record keeps its own trades, listeners and symbol names.
// Texts and the option list are shared with other until one side changes them, which makes the
// copy cheap.
void TexchOrder::assign(const TexchOrder &other)
{
    if (&other == this)
        return;
    ForgetPassOption();
    TexchOrderFields(*this, other, [](auto &a, const auto &b) { a = b; });
}

// Afterwards other is no order to read any more: its numbers still stand while its texts were
// moved away. Clear it, fill it anew or drop it.
void TexchOrder::take(TexchOrder &other)
{
    if (&other == this)
        return;
    // Both caches are dropped because both option lists are about to change, and a cached
    // reference would keep the old data shared.
    ForgetPassOption();
    other.ForgetPassOption();
    TexchOrderFields(*this, other, [](auto &a, auto &b) { a = std::move(b); });
}

void TexchOrder::swapFields(TexchOrder &other)
{
    if (&other == this)
        return;
    // The options that leave either record go back to the pool with it.
    ForgetPassOption();
    other.ForgetPassOption();
    TexchOrderFields(*this, other, [](auto &a, auto &b) { DDSSwapField(a, b); });
}

// The record is passed as both sides of the pairwise walk, and the clearer looks only at the
// first. Side is set after the walk, since it needs -1 where a plain zero would mean BUY.
void TexchOrder::clearFields()
{
    ForgetPassOption();
    DDSFieldClearer clear;
    TexchOrderFields(*this, *this, [&clear](auto &field, const auto &) { clear(field); });
    Side = -1;
}

// True when the record holds nothing that the shared field list would leave behind: no names, no
// Value35 and no trade lists, even empty ones. Listeners and a pending name wait count too,
// because they are tied to this very object; the wait's callback holds its address. For such a
// record, moving or swapping the listed fields loses none of these.
bool TexchOrder::isBare() const
{
    return SymbolEngName.isEmpty() && SymbolChiName.isEmpty() && Value35 == 0 && !Trades && !CMPTrades
           && HasNoRegistrations() && Enabled() && !m_names.Waiting();
}

int TexchOrder::statusNumber() const
{
    return Status;
}

// Status 0 gives an empty text, while a code without a case, such as 6, gives the unknown text.
QString TexchOrder::statusMessage() const
{
    switch (Status) {
    case -1: return Tr("Reje");
    case 0: return QString();
    case 1: return Tr("Pend");
    case 2: return Tr("Part");
    case 3: return Tr("Comp");
    case 4: return Tr("Canc");
    case 5: return Tr("Inac");
    case 7: return Tr("Conf");
    default: return Tr("Unkn");
    }
}

// The same codes as statusMessage, but in fixed English words that do not follow the program's
// language, so that the text overload below can turn them back into numbers.
QString TexchOrder::RawStatus(int code) const
{
    switch (code) {
    case -1: return QStringLiteral("Reje");
    case 0: return QString();
    case 1: return QStringLiteral("Pend");
    case 2: return QStringLiteral("Part");
    case 3: return QStringLiteral("Comp");
    case 4: return QStringLiteral("Canc");
    case 5: return QStringLiteral("Inac");
    case 7: return QStringLiteral("Conf");
    default: return QStringLiteral("Unknown");
    }
}

int TexchOrder::RawStatus(const QString &text) const
{
    // Only the first four characters count, and their case matters: "Pending" is cut to "Pend" and
    // gives 1, "pending" gives 0. The word for an unknown code is cut to "Unkn", which is not in
    // the list, so it comes back as 0, just like an empty text.
    const QStringView head = QStringView(text).left(4);
    if (head.isEmpty())
        return 0;
    static const std::pair<const char16_t *, int> codes[] = {
        {u"Reje", -1}, {u"Pend", 1}, {u"Part", 2}, {u"Comp", 3}, {u"Canc", 4}, {u"Inac", 5}, {u"Conf", 7}};
    for (const auto &[word, code] : codes)
        if (head == QStringView(word))
            return code;
    return 0;
}

QString TexchOrder::GetBuySellText() const
{
    switch (Side) {
    case 0: return Tr("BUY");
    case 1: return Tr("SELL");
    default: return Tr("UNKNOWN");
    }
}

QString TexchOrder::GetRemark() const
{
    return Remark;
}

// Adds up the completed trades on the order's side, then converts the sum for a combination symbol
// from units of one leg to units of the combination. With symbol A/B, ratios 1:2 and trades of 6
// in B, the leg is at place 1, its ratio is 2 and the result is 6 / 2 = 3.
TQuantity TexchOrder::CalculateFillQty() const
{
    TQuantity total = 0;
    QString leg;
    bool legSet = false;
    if (Trades) {
        for (const auto &[number, trade] : *Trades) {
            if (trade->Status != 3 || trade->Side != Side)
                continue;
            // The first trade that counts picks the leg, and trades in other symbols are skipped.
            // Adding up both legs of a combination would count the same fill twice.
            if (!legSet) {
                leg = trade->Symbol;
                legSet = true;
            }
            if (trade->Symbol == leg)
                total += trade->FillQty;
        }
    }
    // A symbol without a slash has no ratio, so the sum is already the answer.
    if (!Symbol.contains(u'/'))
        return total;
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return total;
    const TsubItem *item = mgr->SymbolOfStatic(Symbol);
    const QString ratios = item ? item->getValue(543) : QString();
    // Without a loaded item or its ratio text the sum is returned undivided. The result for a
    // combination can therefore change once the item's data are there.
    if (!item || (item->State != 1 && item->State != 3) || ratios.isEmpty())
        return total;
    const QStringList parts = Symbol.split(u'/');
    const QStringList ratio = ratios.split(u':');
    // An exact match is preferred; failing that, the first part contained in the trade's symbol is
    // taken, so a part ABC matches a trade in ABCX. Empty parts are skipped because any text
    // contains the empty text.
    int at = int(parts.indexOf(leg));
    if (at < 0)
        for (int i = 0; i < parts.size() && at < 0; ++i)
            if (!parts[i].isEmpty() && leg.contains(parts[i]))
                at = i;
    int r = 0;
    // Ratios may carry a sign, and the absolute value keeps the filled quantity positive: both 2
    // and -2 divide by 2. A ratio that is missing, not a number or 0 leaves the sum as it is,
    // which also rules out a division by zero.
    if (at >= 0 && at < ratio.size() && platform::TryStrToInt(ratio[at].toLatin1(), r) && r != 0)
        total /= std::abs(r);
    return total;
}

// Only pending (1) and partly filled (2) orders have anything queued. The filled part comes from
// the trades and not from the FillQty field: an order for 10 with completed trades of 4 has 6
// queued, and 0 once its status is 4.
TQuantity TexchOrder::CalculateQueuQty() const
{
    return Status == 1 || Status == 2 ? Quantity - CalculateFillQty() : 0;
}

void TexchOrder::NotifierUpdate()
{
    FireEvent(this);
}

QString TexchOrder::GetOrderOptionInfo() const
{
    QString text;
    // The tiny threshold stands for "has a price" without an exact comparison of floating-point
    // numbers; a negative price counts as none.
    if (OrderFlags & 0x200)
        text += Price >= 0.0000001L ? Tr("ALO;") : Tr("AO;");
    // 0x800 says that there is a stop price, and two further bits choose its label. 0x800000 is
    // tested first and wins when both are set; with neither, the label is STP.
    if (OrderFlags & 0x800) {
        const QString stop = platform::FormatFixed(double(StopPrice), 3);
        if (OrderFlags & 0x800000)
            text += QStringLiteral("STU:%1;").arg(stop);
        else if (!(OrderFlags & 0x1000000))
            text += QStringLiteral("STP:%1;").arg(stop);
        else
            text += QStringLiteral("STD:%1;").arg(stop);
    }
    switch (PrincipalType) {
    case 12: text += Tr("House;"); break;
    case 13: text += Tr("RT;"); break;
    case 1: text += Tr("Speculation;"); break;
    case 2: text += Tr("Arbitrage;"); break;
    case 3: text += Tr("Hedge;"); break;
    default: break;
    }
    if (OrderFlags & 0x100)
        text += Tr("FOK;");
    if (OrderFlags & 0x80)
        text += Tr("FAK;");
    text += UserRef;
    // The low five bits are one number, not separate flags, so they are compared as a whole: 0x203
    // gives 3 and is marked odd, 0x213 gives 19 and is not.
    if ((OrderFlags & 0x1f) == 3)
        text += Tr("Odd;");
    return text;
}

QString TexchOrder::getengname()
{
    if (!SymbolEngName.isEmpty())
        return SymbolEngName;
    // An empty answer may mean that the name is still on its way: Ask then has registered for the
    // item's first data, and AssignName fires the record's event when they come. A name read from
    // an item that already has data is returned without being stored, so the next call asks again.
    const TsubItem *item = m_names.Ask(Symbol, [this](TsubItem *s) { AssignName(s); });
    return item ? TSymbolNameWait::EnglishName(item) : QString();
}

QString TexchOrder::getchiname()
{
    if (!SymbolChiName.isEmpty())
        return SymbolChiName;
    // Shares the one registration with getengname. Whichever method asks first wins, which does no
    // harm because both callbacks run AssignName, and that fills both names.
    const TsubItem *item = m_names.Ask(Symbol, [this](TsubItem *s) { AssignName(s); });
    return item ? TSymbolNameWait::ChineseName(item) : QString();
}

void TexchOrder::AssignName(TsubItem *item)
{
    SymbolChiName = TSymbolNameWait::ChineseName(item);
    SymbolEngName = TSymbolNameWait::EnglishName(item);
    SymbolAttr23 = item->getValue(23);
    // Fired last, so that a listener reading the names from inside the event finds the new values
    // in the fields.
    FireEvent(this);
}

TtolvTrade *TexchOrder::addTrade(TtolvTrade *trade)
{
    // The list is made with the first trade; until then the null pointer means no trades, which
    // isBare and CalculateFillQty test for.
    if (!Trades)
        Trades = std::make_unique<TRecordList<TtolvTrade>>();
    // A trade number is kept once, so a trade reported again is not counted twice in the filled
    // quantity. The caller gets its own pointer back even when an earlier trade under that number
    // stays in the list.
    if (Trades->IndexOf(trade->TradeNo) < 0)
        Trades->Add(trade->TradeNo, trade);
    return trade;
}

TtolvTrade *TexchOrder::addCMPTrade(TtolvTrade *trade)
{
    if (!CMPTrades)
        CMPTrades = std::make_unique<TRecordList<TtolvTrade>>();
    // Appended without a look at the number, unlike addTrade, so one number can occur several
    // times here.
    CMPTrades->Add(trade->TradeNo, trade);
    return trade;
}

namespace {

// True means refused. An empty fault is the sign that the text passed, and error may be null when
// the caller does not want the reason.
bool Refuse(const QString &fault, QString *error)
{
    if (fault.isEmpty())
        return false;
    if (error)
        *error = fault;
    return true;
}

} // namespace

bool TexchOrder::SetRemark(const QString &text, QString *error)
{
    // Encoded before the check, because the encoded form is what is kept and sent. On a refusal
    // the earlier remark stays as it was.
    const QString stored = TOLVHttpEncode(text);
    if (Refuse(CommandTextFault(QStringLiteral("The remark"), stored), error))
        return false;
    Remark = stored;
    return true;
}

bool TexchOrder::SetUserRef(const QString &text, QString *error)
{
    const QString stored = TOLVHttpEncode(text);
    if (Refuse(CommandTextFault(QStringLiteral("The user reference"), stored), error))
        return false;
    UserRef = stored;
    return true;
}

bool TexchOrder::SetRunner(const QString &text, QString *error)
{
    // Checked and stored as given, without the encoding that the remark and the user reference
    // get.
    if (Refuse(CommandTextFault(QStringLiteral("The runner"), text), error))
        return false;
    Runner = text;
    return true;
}

bool TexchOrder::SetOption(const QString &name, const QString &value, QString *error)
{
    // The first "=" of an entry ends its name, so a name must not contain one, while a value may.
    // Refuse answers true for the fault built here, hence the negation: the caller gets false.
    if (name.isEmpty() || name.contains(u'='))
        return !Refuse(QStringLiteral("The option name [%1] must not be empty or contain \"=\"").arg(name), error);
    if (Refuse(CommandTextFault(QStringLiteral("The option %1").arg(name), name + value), error))
        return false;
    // The comma text the options travel in ends at a NUL and drops other
    // control characters outside quotes; none of them belongs in an option.
    for (QChar c : name + value)
        if (c.unicode() < u' ')
            return !Refuse(QStringLiteral("The option %1 must not contain control characters").arg(name), error);
    // Unshared, the list is changed in place rather than copied first.
    ForgetPassOption();
    for (qsizetype i = 0; i < OptionList.size(); ++i) {
        const QString &e = OptionList[i];
        const qsizetype eq = e.indexOf(u'=');
        // Names match without regard to case and the entry keeps its own spelling: setting DLR to
        // 2 over "dlr=1" leaves "dlr=2". An empty value removes the entry.
        if (eq >= 0 && QStringView(e).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            if (value.isEmpty())
                OptionList.removeAt(i);
            else
                OptionList[i] = e.left(eq + 1) + value;
            // Leaving at once matters after a removal, when e no longer refers to a valid entry.
            return true;
        }
    }
    // Clearing an option that is not there changes nothing and still counts as success.
    if (!value.isEmpty())
        OptionList.append(name + u'=' + value);
    return true;
}

namespace {

// The place of the first entry name=... of options, names compared without
// regard to case; -1 when there is none.
qsizetype OptionAt(const QStringList &options, QStringView name)
{
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString &e = options.at(i);
        const qsizetype eq = e.indexOf(u'=');
        if (eq >= 0 && QStringView(e).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString OptionEntryValue(const QString &entry)
{
    // Cut at the first "=", so "DLR=a=b" gives "a=b". The entry must contain one, which the
    // look-ups make sure of.
    return entry.mid(entry.indexOf(u'=') + 1);
}

} // namespace

QString TexchOrder::OptionValue(const QString &name) const
{
    const qsizetype at = OptionAt(OptionList, name);
    return at < 0 ? QString() : OptionEntryValue(OptionList.at(at));
}

// Writes the cache from a const method, so reading the options of one record from two threads at
// once needs a lock outside.
void TexchOrder::KeepOptionPlaces() const
{
    // Comparing the data address is enough to notice a change. The cached copy shares the list's
    // buffer, so a write to OptionList has to move to a new buffer first, and the old address
    // cannot be reused while the copy holds it.
    if (m_passAt != kPassUnread && m_passOptions.constData() == OptionList.constData()
        && m_passOptions.size() == OptionList.size())
        return;
    m_passOptions = OptionList;
    // "None found" differs from "unread", so a list without these names is not searched again on
    // the next call. Only m_passAt tells whether the cache is filled; m_dealerAt follows it.
    m_passAt = kNoPass;
    m_dealerAt = kNoPass;
    // The first entry of each name, as OptionAt finds it; each entry read once.
    for (qsizetype i = 0; i < OptionList.size() && (m_passAt == kNoPass || m_dealerAt == kNoPass); ++i) {
        const QString &e = OptionList.at(i);
        const qsizetype eq = e.indexOf(u'=');
        if (eq < 0)
            continue;
        const QStringView name = QStringView(e).left(eq);
        if (m_passAt == kNoPass && name.compare(u"PASS", Qt::CaseInsensitive) == 0)
            m_passAt = i;
        else if (m_dealerAt == kNoPass && name.compare(u"DLR", Qt::CaseInsensitive) == 0)
            m_dealerAt = i;
    }
}

QString TexchOrder::PassOption() const
{
    // Returning early keeps orders without options from building a cache.
    if (OptionList.isEmpty())
        return QString();
    KeepOptionPlaces();
    return m_passAt == kNoPass ? QString() : OptionEntryValue(OptionList.at(m_passAt));
}

QString TexchOrder::DealerOption() const
{
    if (OptionList.isEmpty())
        return QString();
    KeepOptionPlaces();
    return m_dealerAt == kNoPass ? QString() : OptionEntryValue(OptionList.at(m_dealerAt));
}

void TexchOrder::ForgetPassOption() const
{
    // Nothing is held while the places are unread. Otherwise the shared copy is let go, so that
    // the next change to OptionList can work in place.
    if (m_passAt == kPassUnread)
        return;
    m_passOptions = QStringList();
    m_passAt = kPassUnread;
    m_dealerAt = kNoPass;
}

// The names that order views and the formatter read. A W, C or R name may answer the same field,
// as the three prices do, or another form of it: WOrder_Side is the number and RSide the text.
// ROrder_Time answers ExchTime, not OrderTime. The queued quantity is summed from the trades at
// each read.
const TPropertyTable<TexchOrder> &TexchOrder::Properties()
{
    static const TPropertyTable<TexchOrder> table = [] {
        using R = TexchOrder;
        // Prices are narrowed to double, the kind that readers of a floating-point property
        // expect.
        const auto price = [](TPrice p) { return QVariant(double(p)); };
        TPropertyTable<R> t;
        // The getters take a record that is not const because reading a name can register a wait
        // for its data.
        t.add(QStringLiteral("RSymbolEng"), [](R &r) { return QVariant(r.getengname()); })
            .add(QStringLiteral("RSymbolChi"), [](R &r) { return QVariant(r.getchiname()); })
            .add(QStringLiteral("RTolvOrder_No"), [](R &r) { return QVariant(r.TolvOrderNo); })
            .add(QStringLiteral("ROrder_No"), [](R &r) { return QVariant(r.OrderNo); })
            .add(QStringLiteral("Rref_no"), [](R &r) { return QVariant(r.RefNo); })
            .add(QStringLiteral("WSymbol"), [](R &r) { return QVariant(r.Symbol); })
            .add(QStringLiteral("RSymbol"), [](R &r) { return QVariant(r.GetSymbol()); })
            .add(QStringLiteral("WAccount"), [](R &r) { return QVariant(r.Account); })
            .add(QStringLiteral("RAccount"), [](R &r) { return QVariant(r.Account); })
            .add(QStringLiteral("RUser"), [](R &r) { return QVariant(r.User); })
            .add(QStringLiteral("WPrice"), [price](R &r) { return price(r.Price); })
            .add(QStringLiteral("CPrice"), [price](R &r) { return price(r.Price); })
            .add(QStringLiteral("RPrice"), [price](R &r) { return price(r.Price); })
            .add(QStringLiteral("WQuantity"), [](R &r) { return QVariant(qlonglong(r.Quantity)); })
            .add(QStringLiteral("CQuantity"), [](R &r) { return QVariant(qlonglong(r.Quantity)); })
            .add(QStringLiteral("RQty"), [](R &r) { return QVariant(qlonglong(r.Quantity)); })
            .add(QStringLiteral("WOrder_Side"), [](R &r) { return QVariant(int(r.Side)); })
            .add(QStringLiteral("RSide"), [](R &r) { return QVariant(r.GetBuySellText()); })
            .add(QStringLiteral("RStatus"), [](R &r) { return QVariant(r.statusMessage()); })
            .add(QStringLiteral("RCounterParty"), [](R &r) { return QVariant(r.CounterParty); })
            .add(QStringLiteral("RRemark"), [](R &r) { return QVariant(r.GetRemark()); })
            .add(QStringLiteral("ROrder_Time"), [](R &r) { return QVariant(r.ExchTime); })
            .add(QStringLiteral("RExch"), [](R &r) { return QVariant(r.Exch); })
            .add(QStringLiteral("RBrokerID"), [](R &r) { return QVariant(r.BrokerID); })
            .add(QStringLiteral("RUser_Ref"), [](R &r) { return QVariant(r.UserRef); })
            .add(QStringLiteral("RRunner"), [](R &r) { return QVariant(r.Runner); })
            .add(QStringLiteral("RLast_MOD_Time"), [](R &r) { return QVariant(r.LastModTime); })
            .add(QStringLiteral("RBuyQty"), [](R &r) { return QVariant(qlonglong(r.getBuyQty())); })
            .add(QStringLiteral("RSellQty"), [](R &r) { return QVariant(qlonglong(r.getSellQty())); })
            .add(QStringLiteral("RBuyQueuQty"), [](R &r) { return QVariant(qlonglong(r.getBuyQueuQty())); })
            .add(QStringLiteral("RSellQueuQty"), [](R &r) { return QVariant(qlonglong(r.getSellQueuQty())); })
            .add(QStringLiteral("RQueu_Qty"), [](R &r) { return QVariant(qlonglong(r.CalculateQueuQty())); })
            .add(QStringLiteral("ROrderOptionInfo"), [](R &r) { return QVariant(r.GetOrderOptionInfo()); });
        return t;
    }();
    return table;
}

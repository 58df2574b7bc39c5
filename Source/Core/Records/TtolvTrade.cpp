/*
 * Builds trade records from tag/value lines, copies, moves, swaps and clears their fields, and
 * turns their codes into display text. CreateFromCommand makes a trade with default values and
 * hands the line to ApplyCommand, while ReadField decides which member a tag fills. The field
 * operations share the one list in TtolvTradeFields, which leaves out the two cached symbol names.
 * Those names come from m_names, at once or later through AssignName, which then fires the trade's
 * callbacks. Properties publishes the members and texts by name, and the manual trade adds to that
 * table whether it is booked.
 */
#include "Source/Core/Records/TtolvTrade.h"

#include "Source/Core/Records/TExchOrderLookup.h"
#include "Source/Core/Records/TexchOrder.h"
#include "platform/BlockPool.h"
#include "platform/CodePage.h"
#include "tolvlib/TsubItem.h"

#include <QCoreApplication>

#include <utility>

// Defined here, in one library, so that every library and program that makes
// or frees a record reaches the one pool.
void *TtolvTrade::operator new(std::size_t bytes)
{
    // The manual trade inherits this operator, so bytes can be larger than a TtolvTrade; the size
    // is passed on for that reason.
    return platform::TPooledRecord<TtolvTrade>::Allocate(bytes);
}

void TtolvTrade::operator delete(void *block, std::size_t bytes) noexcept
{
    // The destructor is virtual, so a delete through a base pointer still gives the size of the
    // real type, the same one Allocate was given.
    platform::TPooledRecord<TtolvTrade>::Free(block, bytes);
}

namespace {

// The context is that of the exchange orders, so both records share one set of translations. A
// text not found under it is shown as written here.
QString TtolvTradeTr(const char *text) { return QCoreApplication::translate("TexchOrder", text); }

} // namespace

TtolvTrade::TtolvTrade()
    : TDDSRecord("Invalid value[%1] in attribute id [%2]")
{
}

TtolvTrade::~TtolvTrade()
{
    // The list holds the two cached names and every text member of the record; a new text member
    // has to be added here as well as to TtolvTradeFields.
    DDSReleaseTexts({&SymbolEngName, &SymbolChiName, &ExchNo, &TradeNo, &Symbol, &Account, &User, &BrokerID,
                     &Remark, &ExeTime, &Exch, &Text78, &Text160, &TolvOrderNo, &Runner, &Text176});
}

std::unique_ptr<TtolvTrade> TtolvTrade::CreateFromCommand(const QByteArray &line)
{
    // Members whose tags are absent from the line keep their defaults, such as Side -1. The result
    // is never null, and the caller owns it.
    auto trade = std::make_unique<TtolvTrade>();
    trade->ApplyCommand(line);
    return trade;
}

std::unique_ptr<TtolvTrade> TtolvTrade::CreateFromCommand(const QString &line)
{
    // Fields are read from bytes, so the text is converted first and then takes the same path as a
    // byte line.
    return CreateFromCommand(platform::FromUnicode(line));
}

TFieldRead TtolvTrade::ReadField(int tag, QByteArrayView value)
{
    // Text160, Flag164 and Text176 have no tag here; within this record's own code they only
    // travel between trades. A tag without a case changes nothing and is reported as Unknown.
    switch (tag) {
    case 0: return StoreText(value, Symbol);
    case 3: return DDSStorePrice(value, FillPrice);
    case 4: return DDSStoreQuantity(value, FillQty);
    case 5: return DDSStoreInteger(value, Status);
    case 6: return StoreText(value, TolvOrderNo);
    case 7: return StoreText(value, ExchNo);
    case 8: return StoreText(value, TradeNo);
    case 10: return StoreText(value, Account);
    case 11: return DDSStoreInteger(value, Side);
    case 13: return StoreText(value, User);
    case 20: return StoreText(value, Exch);
    case 25: return StoreText(value, Remark);
    case 33: return StoreText(value, ExeTime);
    case 43: return DDSStoreInteger(value, TradeType);
    case 44: return DDSStoreInteger(value, Value44);
    case 45: return StoreText(value, BrokerID);
    case 46: return DDSStoreInteger(value, PrincipalType);
    case 47: return DDSStoreInteger(value, HedgeType);
    case 78: return StoreText(value, Text78);
    case 101: return DDSStoreInteger(value, ShortSellType);
    case 418: return StoreText(value, Runner);
    default: return TFieldRead::Unknown;
    }
}

namespace {

// Every field assign copies, handed pairwise to op (to, from): one list
// for the copy and the move.
template <class From, class Op>
void TtolvTradeFields(TtolvTrade &to, From &from, Op op)
{
    // A member missing from this list is skipped by assign, take, swapFields and clearFields
    // alike. SymbolEngName and SymbolChiName are left out on purpose: they are cached lookups, not
    // data of the line.
    op(to.ExchNo, from.ExchNo);
    op(to.TradeNo, from.TradeNo);
    op(to.Symbol, from.Symbol);
    op(to.Account, from.Account);
    op(to.User, from.User);
    op(to.FillPrice, from.FillPrice);
    op(to.FillQty, from.FillQty);
    op(to.Side, from.Side);
    op(to.HedgeType, from.HedgeType);
    op(to.PrincipalType, from.PrincipalType);
    op(to.ShortSellType, from.ShortSellType);
    op(to.BrokerID, from.BrokerID);
    op(to.TradeType, from.TradeType);
    op(to.Value44, from.Value44);
    op(to.Status, from.Status);
    op(to.Remark, from.Remark);
    op(to.ExeTime, from.ExeTime);
    op(to.Exch, from.Exch);
    op(to.Text78, from.Text78);
    op(to.Text160, from.Text160);
    op(to.Flag164, from.Flag164);
    op(to.TolvOrderNo, from.TolvOrderNo);
    op(to.Runner, from.Runner);
    op(to.Text176, from.Text176);
}

} // namespace

void TtolvTrade::assign(const TtolvTrade &other)
{
    if (&other == this)
        return;
    // Only data is copied: callbacks registered on either trade stay where they are, and none is
    // fired from here.
    TtolvTradeFields(*this, other, [](auto &a, const auto &b) { a = b; });
}

void TtolvTrade::take(TtolvTrade &other)
{
    if (&other == this)
        return;
    // Numbers are merely copied by a move, so other keeps its price, quantity and codes while its
    // texts are given up.
    TtolvTradeFields(*this, other, [](auto &a, auto &b) { a = std::move(b); });
}

void TtolvTrade::swapFields(TtolvTrade &other)
{
    if (&other == this)
        return;
    TtolvTradeFields(*this, other, [](auto &a, auto &b) { DDSSwapField(a, b); });
}

void TtolvTrade::clearFields()
{
    DDSFieldClearer clear;
    // The trade stands in for both sides of the pair, as clearing needs only the first.
    TtolvTradeFields(*this, *this, [&clear](auto &field, const auto &) { clear(field); });
    // This has to follow the walk, which clears Side too. A new trade holds -1, whereas 0 would
    // read as BUY and make getBuyQty count the fill.
    Side = -1;
}

bool TtolvTrade::isBare() const
{
    // Checks just what clearFields leaves untouched: cached names, registrations, the enabled
    // state and a pending name request. The data fields are not looked at, so true alone does not
    // mean that they are empty.
    return SymbolEngName.isEmpty() && SymbolChiName.isEmpty() && HasNoRegistrations() && Enabled()
           && !m_names.Waiting();
}

QString TtolvTrade::GetBuySellText() const
{
    switch (Side) {
    case 0: return TtolvTradeTr("BUY");
    case 1: return TtolvTradeTr("SELL");
    default: return TtolvTradeTr("UNKNOWN");
    }
}

QString TtolvTrade::statusMessage() const
{
    // Codes 2 and 7 have words in RawStatus but show as "Unkn" here.
    switch (Status) {
    case -1: return TtolvTradeTr("Reje");
    case 0: return QString();
    case 1: return TtolvTradeTr("Pend");
    case 3: return TtolvTradeTr("Comp");
    case 4: return TtolvTradeTr("Canc");
    case 5: return TtolvTradeTr("Inac");
    default: return TtolvTradeTr("Unkn");
    }
}

QString TtolvTrade::RawStatus(int code) const
{
    // These words are not translated, so they stay the same in every language and RawStatus(text)
    // can read them back.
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

int TtolvTrade::RawStatus(const QString &text) const
{
    // Only the first four characters count, and case matters: "Pending" gives 1, "pend" gives 0.
    // An unlisted word, like an empty text, gives 0, so code 9 becomes "Unknown" and comes back as
    // 0.
    const QStringView head = QStringView(text).left(4);
    static const std::pair<const char16_t *, int> codes[] = {
        {u"Reje", -1}, {u"Pend", 1}, {u"Part", 2}, {u"Comp", 3}, {u"Canc", 4}, {u"Inac", 5}, {u"Conf", 7}};
    for (const auto &[word, code] : codes)
        if (head == QStringView(word))
            return code;
    return 0;
}

QString TtolvTrade::getHedge() const
{
    switch (HedgeType) {
    case 1: return TtolvTradeTr("N.H.");
    case 2: return TtolvTradeTr("O.H.");
    case 3: return TtolvTradeTr("L.H.");
    default: return QString();
    }
}

QString TtolvTrade::getPrincipal() const
{
    // A new trade has type 0 and therefore shows "U".
    switch (PrincipalType) {
    case 11: return TtolvTradeTr("C");
    case 12: return TtolvTradeTr("H");
    case 13: return TtolvTradeTr("RT");
    default: return TtolvTradeTr("U");
    }
}

QString TtolvTrade::getShortSell() const
{
    switch (ShortSellType) {
    case 0: return TtolvTradeTr("N");
    case 1: return TtolvTradeTr("S.S.");
    case 2: return TtolvTradeTr("M.S.S");
    case 3: return TtolvTradeTr("C.S.S");
    default: return QString();
    }
}

QString TtolvTrade::getTradeType() const
{
    switch (TradeType) {
    case 0: return QString();
    case 1: return TtolvTradeTr("O.Lot");
    case 2: return TtolvTradeTr("Manu");
    case 3: return TtolvTradeTr("PO");
    case 4: return TtolvTradeTr("OS");
    default: return TtolvTradeTr("U");
    }
}

QString TtolvTrade::getengname()
{
    if (!SymbolEngName.isEmpty())
        return SymbolEngName;
    // Without an item the name is empty for now, and AssignName fills it in later. A name found at
    // once is returned without being stored by this method.
    const TsubItem *item = m_names.Ask(Symbol, [this](TsubItem *s) { AssignName(s); });
    return item ? TSymbolNameWait::EnglishName(item) : QString();
}

QString TtolvTrade::getchiname()
{
    if (!SymbolChiName.isEmpty())
        return SymbolChiName;
    const TsubItem *item = m_names.Ask(Symbol, [this](TsubItem *s) { AssignName(s); });
    return item ? TSymbolNameWait::ChineseName(item) : QString();
}

void TtolvTrade::AssignName(TsubItem *item)
{
    // Both names are stored before the event fires, so a callback that calls getengname or
    // getchiname finds them there.
    SymbolChiName = TSymbolNameWait::ChineseName(item);
    SymbolEngName = TSymbolNameWait::EnglishName(item);
    FireEvent(this);
}

std::unique_ptr<TtolvSEHKManuTrade> TtolvSEHKManuTrade::CreateFromCommand(const QByteArray &line)
{
    // The derived type must be created here for recordClass and readProperty to answer as a manual
    // trade.
    auto trade = std::make_unique<TtolvSEHKManuTrade>();
    trade->ApplyCommand(line);
    return trade;
}

bool TtolvSEHKManuTrade::isBookedTrade() const
{
    TExchOrderLookup *orders = TExchOrderLookup::GetInstance();
    if (!orders)
        return false;
    // The order is looked up anew on each call, so the answer can change as orders arrive. It is
    // the order's TolvOrderNo that counts, not the trade's own.
    const TexchOrder *order = orders->getExchOrder(ExchNo);
    return order && !order->TolvOrderNo.isEmpty();
}

const TPropertyTable<TtolvTrade> &TtolvTrade::Properties()
{
    // Built once, on first use. Readers find a property by its exact name, and reading
    // "RSymbolEng" or "RSymbolChi" can start a name request, which is why the getters take a
    // non-const record.
    static const TPropertyTable<TtolvTrade> table = [] {
        using R = TtolvTrade;
        TPropertyTable<R> t;
        t.add(QStringLiteral("RSymbolEng"), [](R &r) { return QVariant(r.getengname()); })
            .add(QStringLiteral("RSymbolChi"), [](R &r) { return QVariant(r.getchiname()); })
            .add(QStringLiteral("RExch_No"), [](R &r) { return QVariant(r.ExchNo); })
            .add(QStringLiteral("ROrder_No"), [](R &r) { return QVariant(r.TradeNo); })
            .add(QStringLiteral("RSymbol"), [](R &r) { return QVariant(r.GetSymbol()); })
            .add(QStringLiteral("RAccount"), [](R &r) { return QVariant(r.Account); })
            .add(QStringLiteral("RUser"), [](R &r) { return QVariant(r.User); })
            .add(QStringLiteral("RFill_Price"), [](R &r) { return QVariant(double(r.FillPrice)); })
            .add(QStringLiteral("RFill_Qty"), [](R &r) { return QVariant(qlonglong(r.FillQty)); })
            .add(QStringLiteral("RSide"), [](R &r) { return QVariant(r.GetBuySellText()); })
            .add(QStringLiteral("RHedge"), [](R &r) { return QVariant(r.getHedge()); })
            .add(QStringLiteral("RPrincipal"), [](R &r) { return QVariant(r.getPrincipal()); })
            .add(QStringLiteral("RShortsell"), [](R &r) { return QVariant(r.getShortSell()); })
            .add(QStringLiteral("RBrokerID"), [](R &r) { return QVariant(r.BrokerID); })
            .add(QStringLiteral("RTradeType"), [](R &r) { return QVariant(r.getTradeType()); })
            .add(QStringLiteral("RStatus"), [](R &r) { return QVariant(r.statusMessage()); })
            .add(QStringLiteral("RRemark"), [](R &r) { return QVariant(r.Remark); })
            .add(QStringLiteral("REXE_Time"), [](R &r) { return QVariant(r.ExeTime); })
            .add(QStringLiteral("RExch"), [](R &r) { return QVariant(r.Exch); })
            .add(QStringLiteral("RRunner"), [](R &r) { return QVariant(r.Runner); })
            .add(QStringLiteral("RBuyQty"), [](R &r) { return QVariant(qlonglong(r.getBuyQty())); })
            .add(QStringLiteral("RSellQty"), [](R &r) { return QVariant(qlonglong(r.getSellQty())); });
        return t;
    }();
    return table;
}

const TPropertyTable<TtolvSEHKManuTrade> &TtolvSEHKManuTrade::Properties()
{
    static const TPropertyTable<TtolvSEHKManuTrade> table = [] {
        // Starts from the base trade's entries, so a property added there appears here too.
        TPropertyTable<TtolvSEHKManuTrade> t(TtolvTrade::Properties());
        t.add(QStringLiteral("RBooked"), [](TtolvSEHKManuTrade &r) { return QVariant(r.isBookedTrade()); });
        return t;
    }();
    return table;
}

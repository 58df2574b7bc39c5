/*
 * Turns tagged text lines into client-order records and back, and derives the quantities, statuses
 * and remarks shown for them. A single tag table, built on the exchange order's, serves both the
 * field-by-field and the whole-line reading, while writing the image follows its own fixed
 * sequence. Copy, move, swap and clear all walk one shared field list, so a new field needs a
 * place there as well as in the tag table. Display texts and open quantities are computed on
 * demand from the stored status, flag words, option entries and the lists of related orders. Those
 * lists hold pointers to other records, so an order has to be taken off them before it is freed.
 */
#include "Source/Core/Records/TtolvOrder.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"

#include "platform/BlockPool.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

// Defined here, in one library, so that every library and program that makes
// or frees a record reaches the one pool.
void *TtolvOrder::operator new(std::size_t bytes)
{
    return platform::TPooledRecord<TtolvOrder>::Allocate(bytes);
}

void TtolvOrder::operator delete(void *block, std::size_t bytes) noexcept
{
    platform::TPooledRecord<TtolvOrder>::Free(block, bytes);
}

namespace {


// Every translated text here is looked up under the one context "TtolvOrder", from members and
// free functions alike. Qt hands the source text back when no translation is loaded.
QString TtolvOrderTr(const char *text) { return QCoreApplication::translate("TtolvOrder", text); }

// An order in one of these statuses counts by its fill, not its quantity, in ChildOutQty, and has
// nothing available in getAvailableQty. GetRemainingQty keeps its own shorter list, without 3.
bool Finished(int status) { return status == 3 || status == 4 || status == 7 || status == -1; }

// The value under name in a list of name=value entries, names compared
// without regard to case; found tells an entry with an empty value from none.
QString ValueOf(const QStringList &entries, const QString &name, bool *found = nullptr)
{
    // The first matching entry wins, and entries without an equals sign are passed over. Only the
    // first sign splits, so "a=b=c" looked up as "A" gives "b=c".
    for (const QString &e : entries) {
        const qsizetype eq = e.indexOf(u'=');
        if (eq >= 0 && QStringView(e).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return e.mid(eq + 1);
        }
    }
    if (found)
        *found = false;
    return QString();
}

bool ReadInteger(const QString &text, int &value)
{
    // The converted bytes are a temporary that lives until the end of this full expression, which
    // is long enough for the view on them.
    return platform::TryStrToInt(QByteArrayView(platform::FromUnicode(text)), value);
}

} // namespace

TtolvOrder::TtolvOrder() = default;

TtolvOrder::~TtolvOrder()
{
    DDSReleaseTexts({&OrderSource, &BasketID, &WaveID, &Text457, &ApprovalID, &RejectID, &LastUser, &ExeTime,
                     &Text485, &SysRefValue, &GoodTillDate, &Text488, &Currency, &Text187, &Text402, &Text405,
                     &Text406, &AlgoCommand, &TradeNo, &Text454, &GroupNum, &BankAcctId});
    DDSReleaseTextLists({&GoodTillInfo});
}

std::unique_ptr<TtolvOrder> TtolvOrder::CreateFromCommand(const QByteArray &line)
{
    // make_unique picks up the class's own operator new, so the record comes from the pool. The
    // caller owns it and gets an object even for an empty line; a null test says nothing about
    // whether the line held usable fields.
    auto order = std::make_unique<TtolvOrder>();
    order->ApplyCommand(line);
    return order;
}

std::unique_ptr<TtolvOrder> TtolvOrder::CreateFromCommand(const QString &line)
{
    // Converted to bytes first, so that both overloads parse by the same route.
    return CreateFromCommand(platform::FromUnicode(line));
}

namespace {

// Behind the class's own Fields(): a function of this file is called (and
// its table's guard read) in line from ReadField, not through the library's
// symbol table.
const TDDSFieldTable<TtolvOrder> &OrderFields()
{
    // Built once, on the first call, and only read afterwards; the language guarantees that
    // concurrent first calls still build it once.
    static const TDDSFieldTable<TtolvOrder> table = [] {
        using R = TtolvOrder;
        // Starts as a copy of the exchange order's table, so a lookup in this one table covers the
        // inherited tags too.
        TDDSFieldTable<R> t(TexchOrder::Fields());
        t.AddText(8, &R::TradeNo);
        t.AddText(23, &R::Currency);
        t.AddQuantity(122, &R::QueueQty);
        t.AddText(187, &R::Text187);
        t.AddText(400, &R::OrderSource);
        t.AddText(402, &R::Text402);
        t.AddText(405, &R::Text405);
        t.AddText(406, &R::Text406);
        t.AddText(440, &R::AlgoCommand);
        t.AddInteger(442, &R::ProgressFlags);
        t.AddText(454, &R::Text454);
        t.AddText(455, &R::BasketID);
        t.AddText(456, &R::WaveID);
        t.AddText(457, &R::Text457);
        t.AddText(460, &R::ApprovalID);
        t.AddText(462, &R::RejectID);
        t.AddText(463, &R::LastUser);
        t.AddText(485, &R::Text485);
        t.AddText(486, &R::SysRefValue);
        t.AddText(488, &R::Text488);
        t.AddText(495, &R::GoodTillDate);
        t.AddCommaText(1304, &R::GoodTillInfo);
        // Registered without a member to store into, since ReadField deals with this tag before it
        // turns to the table.
        t.AddCustom(42); // the exchange order's average and the fill price
        return t;
    }();
    return table;
}

} // namespace

const TDDSFieldTable<TtolvOrder> &TtolvOrder::Fields()
{
    return OrderFields();
}

// Tag 42 has two destinations and is handled by hand; every other tag goes through the table.
TFieldRead TtolvOrder::ReadField(int tag, QByteArrayView value)
{
    if (tag == 42) {
        // Both tables hold 42 (and 191): the exchange-order field is set too.
        double price = 0;
        // The number is read into a local first, so a value that does not convert leaves both
        // FillPrice and AvgPrice as they were.
        if (!DDSReadDouble(value, price))
            return TFieldRead::Invalid;
        FillPrice = price;
        AvgPrice = price;
        return TFieldRead::Stored;
    }
    return StoreField(OrderFields(), *this, tag, value);
}

void TtolvOrder::ReadPairs(const QByteArray &line)
{
    // Hands over the order's own table; with the exchange order's table the order-level tags would
    // not be found.
    ApplyFields(OrderFields(), *this, line);
}

// Only fields that carry something are added: a text when it is not empty, the progress flags when
// not zero, the queued quantity when positive. Tags 8, 402, 405, 406, 454, 460 and 462 can be read
// through the table but are not added by this method.
QString TtolvOrder::DDSImageMessage() const
{
    QString line = TexchOrder::DDSImageMessage();
    // Pairs of tag and pointer to the member, added in the order listed. GoodTillInfo goes between
    // the two groups because it is a list and has to be joined into comma text first.
    const std::pair<int, const QString *> first[] = {{400, &OrderSource}, {23, &Currency}, {455, &BasketID},
                                                     {456, &WaveID},      {457, &Text457},  {485, &Text485},
                                                     {486, &SysRefValue}};
    for (const auto &[tag, text] : first)
        if (!text->isEmpty())
            DDSAddString(line, tag, *text);
    if (!GoodTillInfo.isEmpty())
        DDSAddString(line, 1304, platform::ToCommaText(GoodTillInfo));
    // The currency goes out a second time here, as the servers have always
    // received it.
    const std::pair<int, const QString *> second[] = {{495, &GoodTillDate}, {488, &Text488}, {23, &Currency},
                                                      {463, &LastUser},     {187, &Text187}, {440, &AlgoCommand}};
    for (const auto &[tag, text] : second)
        if (!text->isEmpty())
            DDSAddString(line, tag, *text);
    if (ProgressFlags != 0)
        DDSAddInteger(line, 442, ProgressFlags);
    if (QueueQty > 0)
        DDSAddInteger(line, 122, QueueQty);
    return line;
}

void TtolvOrder::reset()
{
    TexchOrder::reset();
    for (QString *text : {&OrderSource, &BasketID, &WaveID, &Text457, &ApprovalID, &RejectID, &LastUser, &Text485,
                          &SysRefValue, &GoodTillDate, &Text488, &Currency, &Text187, &AlgoCommand})
        text->clear();
    Text402 = Text405 = Text406 = QStringLiteral("0");
    FillPrice = 0;
    ProgressFlags = 0;
    QueueQty = 0;
    ChangeMark = false;
    GoodTillInfo.clear();
}

namespace {

// Every field assign copies, handed pairwise to op (to, from): one list
// for the copy and the move.
template <class From, class Op>
void TtolvOrderFields(TtolvOrder &to, From &from, Op op)
{
    // swapFields and clearFields run through this list too. A field left out is silently skipped
    // by all four operations, as ChangeMark, ExeTime and the three order lists are. From is
    // deduced as const for the copy and as non-const for the move and the swap, which lets those
    // two change the source.
    op(to.OrderSource, from.OrderSource);
    op(to.BasketID, from.BasketID);
    op(to.WaveID, from.WaveID);
    op(to.Text457, from.Text457);
    op(to.FillPrice, from.FillPrice);
    op(to.ApprovalID, from.ApprovalID);
    op(to.RejectID, from.RejectID);
    op(to.LastUser, from.LastUser);
    op(to.Text485, from.Text485);
    op(to.SysRefValue, from.SysRefValue);
    op(to.GoodTillInfo, from.GoodTillInfo);
    op(to.GoodTillDate, from.GoodTillDate);
    op(to.Text488, from.Text488);
    op(to.Currency, from.Currency);
    op(to.Text187, from.Text187);
    op(to.Text402, from.Text402);
    op(to.Text405, from.Text405);
    op(to.Text406, from.Text406);
    op(to.AlgoCommand, from.AlgoCommand);
    op(to.ProgressFlags, from.ProgressFlags);
    op(to.QueueQty, from.QueueQty);
    op(to.TradeNo, from.TradeNo);
    op(to.Text454, from.Text454);
    op(to.Grouped, from.Grouped);
    op(to.GroupMark, from.GroupMark);
    op(to.GroupNum, from.GroupNum);
    op(to.OAOMark, from.OAOMark);
    op(to.CMPTradeQty, from.CMPTradeQty);
    op(to.CMPTradeAvgPrice, from.CMPTradeAvgPrice);
    op(to.CMPTradeStatus, from.CMPTradeStatus);
    op(to.BankAcctId, from.BankAcctId);
}

} // namespace

void TtolvOrder::assign(const TtolvOrder &other)
{
    if (&other == this)
        return;
    TexchOrder::assign(other);
    TtolvOrderFields(*this, other, [](auto &a, const auto &b) { a = b; });
}

// Moving a plain number only copies it, so other keeps its prices, quantities and marks from this
// list while its texts are given up. Its ChangeMark, ExeTime and order lists are not touched here.
void TtolvOrder::take(TtolvOrder &other)
{
    if (&other == this)
        return;
    TexchOrder::take(other);
    TtolvOrderFields(*this, other, [](auto &a, auto &b) { a = std::move(b); });
}

void TtolvOrder::swapFields(TtolvOrder &other)
{
    // With one object on both sides there is nothing to exchange, so the base and the field list
    // are not run at all.
    if (&other == this)
        return;
    TexchOrder::swapFields(other);
    TtolvOrderFields(*this, other, [](auto &a, auto &b) { DDSSwapField(a, b); });
}

// The record is passed as both sides of the pairwise list and the second side is ignored. One
// clearer object, captured by reference, sees all the fields. This reaches fields that reset
// leaves alone, such as TradeNo, Text454, GroupNum and the company-trade tally.
void TtolvOrder::clearFields()
{
    TexchOrder::clearFields();
    DDSFieldClearer clear;
    TtolvOrderFields(*this, *this, [&clear](auto &field, const auto &) { clear(field); });
}

// Tests just those order-level members that clearFields does not reach. The lists are tested by
// pointer, not by count: once a list has been created the order is no longer bare, even after its
// last entry is removed.
bool TtolvOrder::isBare() const
{
    return TexchOrder::isBare() && !ChangeMark && ExeTime.isEmpty() && !ChildWorkOrders && !ExchOrders
           && !GroupSubOrders;
}

// Code 8 is derived on the way out and Status itself stays 1. For example, Status 1 with a
// QueueQty of 500 reads as 8 here and as "Queu" in statusMessage; with a QueueQty of 0 both give
// the exchange order's answer.
int TtolvOrder::statusNumber() const
{
    const int status = TexchOrder::statusNumber();
    return status == 1 && CalculateQueuQty() > 0 ? 8 : status;
}

QString TtolvOrder::statusMessage() const
{
    if (Status == 1 && CalculateQueuQty() > 0)
        return TtolvOrderTr("Queu");
    return TexchOrder::statusMessage();
}

int TtolvOrder::RawStatus(const QString &text) const
{
    // The way back from statusMessage: the queued text maps to the stored status 1, not to the
    // derived 8.
    if (text.startsWith(QLatin1String("Queu")))
        return 1;
    return TexchOrder::RawStatus(text);
}

// A cash order comes in two shapes, and the side has the opposite meaning in each. Side 1 with
// Quantity 1 and Price 500 is a deposit, and so is Side 0 with Quantity 500 and Price 0; swapping
// the side makes either a withdrawal. Other mixes, such as Quantity 1 with no price, fall through
// to the ordinary buy/sell text.
QString TtolvOrder::GetBuySellText() const
{
    if (OrderFlags & 0x8000) {
        const bool priced = Price != 0;
        if ((Side == 1 && Quantity == 1 && priced) || (Side == 0 && Quantity != 1 && !priced))
            return TtolvOrderTr("DEPOSIT");
        if ((Side == 0 && Quantity == 1 && priced) || (Side == 1 && Quantity != 1 && !priced))
            return TtolvOrderTr("WITHDRAW");
    }
    return TexchOrder::GetBuySellText();
}

// The tests run from weakest to strongest and the last one that holds decides. ProgressFlags 0x9
// gives 14, since the done bit overwrites the 7 set by the confirmed bit.
int TtolvOrder::GetDisplayStatusNumber(bool adjust) const
{
    int status = statusNumber();
    if (adjust && (OrderFlags2 & 0x800000) && status == 2 && FillQty == Quantity)
        status = 3;
    if (ProgressFlags & 0x1)
        status = 7;
    if (ProgressFlags & 0x8)
        status = 14;
    return status;
}

QString TtolvOrder::GetDisplayStatusMessage(bool adjust) const
{
    QString text = statusMessage();
    // The same condition as in GetDisplayStatusNumber; the two have to change together, or the
    // number and the text of a filled open-end order would disagree.
    if (adjust && (OrderFlags2 & 0x800000) && statusNumber() == 2 && FillQty == Quantity)
        text = TtolvOrderTr("Comp");
    if (ProgressFlags & 0x1)
        text = TtolvOrderTr("Conf");
    if (ProgressFlags & 0x8)
        text = TtolvOrderTr("Done");
    // Allocation is tested last and so wins over the other texts. It has no number of its own:
    // ProgressFlags 0x3 shows "Alloc" here while GetDisplayStatusNumber returns 7.
    if (ProgressFlags & 0x2)
        text = TtolvOrderTr("Alloc");
    return text;
}

TQuantity TtolvOrder::GetRemainingQty() const
{
    // These statuses leave nothing to fill whatever the quantities say. Status 3 is not among them
    // and takes the subtraction below.
    if (Status == 4 || Status == 7 || Status == -1)
        return 0;
    // Held at zero when more was filled than ordered: 100 ordered and 120 filled gives 0, not -20.
    return std::max<TQuantity>(Quantity - FillQty, 0);
}

// A live child ties up its whole quantity, a finished one only what it filled. A live child of 300
// with 100 filled and a finished child of 200 with 50 filled make 300 + 50 = 350. Without a child
// list the sum is 0.
TQuantity TtolvOrder::ChildOutQty() const
{
    TQuantity sum = 0;
    if (ChildWorkOrders)
        for (const auto &[number, child] : *ChildWorkOrders)
            sum += Finished(child->Status) ? child->FillQty : child->Quantity;
    return sum;
}

// Nothing is available unless bit 0x1 of OrderFlags2 is set and the order is unfinished. With bit
// 0x10000000 the children decide: 1000 ordered less 350 out in children leaves 650. Without it the
// order's own figures do: 1000 less 200 filled less 300 queued leaves 500.
TQuantity TtolvOrder::getAvailableQty() const
{
    if (!(OrderFlags2 & 0x1) || Finished(Status))
        return 0;
    const TQuantity available =
        (OrderFlags2 & 0x10000000) ? Quantity - ChildOutQty() : Quantity - FillQty - CalculateQueuQty();
    return std::max<TQuantity>(available, 0);
}

TQuantity TtolvOrder::GetWorkOrderOutQty() const
{
    // Chooses by the same bit as getAvailableQty and gives the amount subtracted there, but
    // without the status test or the limit at zero.
    return (OrderFlags2 & 0x10000000) ? ChildOutQty() : CalculateQueuQty() + FillQty;
}

// Needs both flag bits; without them quantity is not written. Callers have to check the result
// before using it, since an "xq" option that is not an integer gives false as well.
bool TtolvOrder::GetChangeDownQty(int &quantity) const
{
    if ((OrderFlags2 & 0x40000000) && (OrderFlags2 & 0x10000000))
        return ReadInteger(OptionValue(QStringLiteral("xq")), quantity);
    return false;
}

// The order passed in is returned in either case, even when the list already holds another object
// under that number and keeps it. AddGroupSubOrder differs there, returning the stored one. The
// argument is dereferenced and must not be null.
TexchOrder *TtolvOrder::addExchOrder(TexchOrder *exchOrder)
{
    if (!ExchOrders)
        ExchOrders = std::make_unique<TRecordList<TexchOrder>>();
    if (ExchOrders->IndexOf(exchOrder->OrderNo) < 0)
        ExchOrders->Add(exchOrder->OrderNo, exchOrder);
    return exchOrder;
}

// Matches by object, not by number, so a different record with the same number stays. The loop
// ends right after the deletion, before the shifted positions could matter.
bool TtolvOrder::RemoveExchOrder(const TexchOrder *exchOrder)
{
    if (!ExchOrders)
        return false;
    for (int i = 0; i < ExchOrders->Count(); ++i)
        if (ExchOrders->Item(i) == exchOrder) {
            ExchOrders->Delete(i);
            return true;
        }
    return false;
}

// Callers have to go on with the returned pointer: when the number is already present it may be
// another object than the one passed in, which is then not stored.
TtolvOrder *TtolvOrder::AddGroupSubOrder(TtolvOrder *order)
{
    if (!GroupSubOrders)
        GroupSubOrders = std::make_unique<TElHashList<TtolvOrder>>();
    if (TtolvOrder *stored = GroupSubOrders->GetItem(order->TolvOrderNo))
        return stored;
    GroupSubOrders->AddItem(order->TolvOrderNo, order);
    return order;
}

void TtolvOrder::AddChildWorkOrder(TtolvOrder *order)
{
    // Bit 0x20000000 marks a child work order; anything else is ignored without notice.
    if (!(order->OrderFlags2 & 0x20000000))
        return;
    if (!ChildWorkOrders)
        ChildWorkOrders = std::make_unique<TRecordList<TtolvOrder>>();
    // The old entry goes first, so each number appears once and a newer object under the same
    // number replaces the earlier pointer.
    const int at = ChildWorkOrders->IndexOf(order->TolvOrderNo);
    if (at >= 0)
        ChildWorkOrders->Delete(at);
    ChildWorkOrders->Add(order->TolvOrderNo, order);
}

// Reads the number of the order to be dropped, so the order must still be alive. Exchange orders
// are not covered; RemoveExchOrder takes those off.
void TtolvOrder::ForgetOrder(const TtolvOrder *order)
{
    if (!order)
        return;
    // Walks from the end, because a deletion shifts only the entries after it and those have been
    // visited already.
    if (ChildWorkOrders)
        for (int i = ChildWorkOrders->Count() - 1; i >= 0; --i)
            if (ChildWorkOrders->Item(i) == order)
                ChildWorkOrders->Delete(i);
    // The lookup goes by number, and the pointer is then compared so that another order stored
    // under the same number is not removed by mistake.
    if (GroupSubOrders && GroupSubOrders->GetItem(order->TolvOrderNo) == order)
        GroupSubOrders->DeleteItem(order->TolvOrderNo);
}

void TtolvOrder::ForgetOrders(const QSet<const TtolvOrder *> &orders)
{
    if (ChildWorkOrders)
        ChildWorkOrders->DeleteIf([&orders](const TtolvOrder *child) { return orders.contains(child); });
    // The members to drop are gathered first and removed in one call afterwards, so the positions
    // do not move while the list is being walked.
    if (GroupSubOrders && GroupSubOrders->Count() > 0) {
        // Group members are few; the set may be the thousands of orders a
        // user takes with him.
        QSet<TtolvOrder *> members;
        for (int i = 0; i < GroupSubOrders->Count(); ++i)
            if (TtolvOrder *member = GroupSubOrders->GetByIndex(i); orders.contains(member))
                members.insert(member);
        GroupSubOrders->DeleteItems(members);
    }
}

// Only the first two "#" signs split, and the third part keeps any later ones: "A#B#C#D" gives
// "A", "B" and "C#D". A part that is not there comes back empty, so "A#B" has no third part. An
// index other than 0 or 1 is treated as the third.
QString TtolvOrder::BBActionPart(int index) const
{
    const QString value = OptionValue(QStringLiteral("BBAction"));
    const qsizetype first = value.indexOf(u'#');
    if (index == 0)
        return first < 0 ? value : value.left(first);
    if (first < 0)
        return QString();
    const qsizetype second = value.indexOf(u'#', first + 1);
    if (index == 1)
        return second < 0 ? value.mid(first + 1) : value.mid(first + 1, second - first - 1);
    return second < 0 ? QString() : value.mid(second + 1);
}

QString TtolvOrder::GetBBAction() const { return BBActionPart(0); }
QString TtolvOrder::GetCDMRemark() const { return BBActionPart(1); }
QString TtolvOrder::GetUUID() const { return BBActionPart(2); }

QString TtolvOrder::GetCutLossRemark() const
{
    const QStringList parts = OptionValue(QStringLiteral("CutLoss")).split(u'@');
    // The first part is not used and further parts are ignored: "x@5@10" gives "CutLoss:5@10;".
    // The size is tested before the parts are indexed, and an empty second or third part
    // suppresses the whole remark.
    if (parts.size() < 3 || parts[1].isEmpty() || parts[2].isEmpty())
        return QString();
    return QStringLiteral("CutLoss:%1@%2;").arg(parts[1], parts[2]);
}

// Shows all three figures in every case, with 0.0 as the fallback for one that is absent or not a
// number. "STOPGAIN=1234.5" alone gives "STOPGAIN:1,234.5 STOPLOSS:0 TOLER:0".
QString TtolvOrder::GetBBOCloseRemark() const
{
    const QStringList entries = platform::FromCommaText(AlgoCommand);
    auto number = [&](const char *name) {
        const double v = platform::ParseDouble(QStringView(ValueOf(entries, QLatin1String(name)).trimmed()), 0.0);
        return platform::FormatFloat(QStringLiteral("#,##0.###"), v);
    };
    return QStringLiteral("STOPGAIN:%1 STOPLOSS:%2 TOLER:%3").arg(number("STOPGAIN"), number("STOPLOSS"), number("TOLER"));
}

QString TtolvOrder::GetAlgoCmdRemark() const
{
    if (!(OrderFlags2 & 0x8000000) || AlgoCommand.isEmpty())
        return QString();
    // Works on a copy with semicolons and colons turned into commas, so that the comma-text reader
    // splits at all three. "TRIGGER=10;TRAIL=5:IsPercent=TRUE" becomes "TRIGGER: 10;TRAIL: 5%;".
    QString text = AlgoCommand;
    text.replace(u';', u',').replace(u':', u',');
    const QStringList entries = platform::FromCommaText(text);
    QString remark;
    bool found = false;
    const QString trigger = ValueOf(entries, QStringLiteral("TRIGGER"), &found);
    // Decided by presence, not by content: an entry with an empty value still shows its label.
    if (found)
        remark += QStringLiteral("TRIGGER: %1;").arg(trigger);
    const QString trail = ValueOf(entries, QStringLiteral("TRAIL"), &found);
    if (found) {
        // IsPercent only qualifies the trail figure and is not looked at when there is no TRAIL
        // entry.
        const bool percent = ValueOf(entries, QStringLiteral("IsPercent")).compare(QLatin1String("TRUE"),
                                                                                   Qt::CaseInsensitive) == 0;
        remark += QStringLiteral("TRAIL: %1%2;").arg(trail, percent ? QStringLiteral("%") : QString());
    }
    const QString toler = ValueOf(entries, QStringLiteral("TOLER"), &found);
    if (found)
        remark += QStringLiteral("TOLER: %1;").arg(toler);
    return remark;
}

// Has two sources. With an empty GoodTillInfo the pieces are cut out of the GTC option; otherwise
// the price and quantity come from the list. Without bit 0x100000 in OrderFlags the result is
// empty, whatever the fields hold.
QString TtolvOrder::GetGTCRemark() const
{
    if (!(OrderFlags & 0x100000))
        return QString();
    if (GoodTillInfo.isEmpty()) {
        QString text = GoodTillDate.isEmpty() ? QString() : u'[' + GoodTillDate + u']';
        // The options are joined back into one text because the pieces are found by position.
        // Without a GTC option only the bracketed date, if there is one, is returned.
        const QString options = platform::ToCommaText(OptionList);
        const qsizetype at = options.indexOf(QLatin1String("GTC"));
        if (at < 0)
            return text;
        // GTC=<date-time>_<original order number>_<original quantity>
        const QString gtc = options.mid(at);
        // For "GTC=D_778_500,BRK=9" the equals sign and the first underscore enclose the date-time
        // "D", the next underscore ends the order number "778", and the comma ends the quantity
        // "500".
        const qsizetype eq = gtc.indexOf(u'=');
        const qsizetype us = gtc.indexOf(u'_');
        const QString dateTime = eq >= 0 && us > eq ? gtc.mid(eq + 1, us - eq - 1) : QString();
        const QString rest = us >= 0 ? gtc.mid(us + 1) : QString();
        const qsizetype us2 = rest.indexOf(u'_');
        const QString orderNo = us2 >= 0 ? rest.left(us2) : rest;
        const QString tail = us2 >= 0 ? rest.mid(us2 + 1) : QString();
        const qsizetype comma = tail.indexOf(u',');
        const QString qty = comma >= 0 ? tail.left(comma) : QString();
        text += TtolvOrderTr(";date_time") + u'[' + dateTime + u']';
        text += TtolvOrderTr(";original order number") + u'[' + orderNo + u']';
        text += TtolvOrderTr(";original qty") + u'[' + qty + u']';
        return text;
    }
    // value() gives an empty text for a position the list does not have, so a list with one entry
    // is no error here.
    const QString priceEntry = GoodTillInfo.value(0);
    const QString qtyEntry = GoodTillInfo.value(1);
    int qty = 0;
    // A quantity that is not an integer is shown as received.
    const QString qtyText =
        ReadInteger(qtyEntry, qty) ? platform::FormatFloat(QStringLiteral("#,##0"), qty) : qtyEntry;
    QString priceText;
    double base = double(Price);
    bool priced = true;
    // With KeepGTCOriginalPrice off the entry is not even parsed and base stays at the current
    // Price. With it on, a successful parse puts the original price into base, and an entry that
    // does not convert is shown as it stands, without the multiplier.
    if (KeepGTCOriginalPrice && !platform::TryParseDouble(QStringView(priceEntry), base)) {
        priceText = priceEntry;
        priced = false;
    }
    if (priced) {
        // The price is scaled by the instrument's field 1504 only when a manager exists, the
        // symbol is found with a State other than 0 and the field is a number; otherwise it stays
        // unscaled. A base of 2.5 with a multiplier of 100 and a quantity of 3000 shows as
        // "[250X3,000]".
        if (TsubMgr *mgr = TsubMgr::last()) {
            const TsubItem *item = mgr->SymbolOfStatic(Symbol);
            double multiplier = 0;
            if (item && item->State != 0 && platform::TryParseDouble(QStringView(item->getValue(1504)), multiplier))
                base *= multiplier;
        }
        priceText = platform::FormatFloat(QStringLiteral("#,##0.#########"), base);
    }
    if (GoodTillDate.isEmpty())
        return u'[' + priceText + u'X' + qtyText + u']';
    return u'[' + GoodTillDate + u';' + priceText + u'X' + qtyText + u']';
}

// Maps the one-letter source codes to texts; a code without a mapping is returned unchanged.
QString TtolvOrder::GetOrderSource() const
{
    if (OrderSource == QLatin1String("M"))
        return TtolvOrderTr("Auto Force Close Order");
    if (OrderSource == QLatin1String("F"))
        return TtolvOrderTr("Sysytem Order");
    if (OrderSource == QLatin1String("I"))
        return TtolvOrderTr("Internet Order");
    if (OrderSource == QLatin1String("P"))
        return TtolvOrderTr("Mobile Order");
    if (OrderSource == QLatin1String("E")) {
        // Tested before the force-close flag, so a hedge order that carries both shows as a hedge.
        if (HedgeType == 2)
            return TtolvOrderTr("Manual Hedge Order");
        if (OrderFlags4 & 0x800)
            return TtolvOrderTr("Manual Force Close Order");
        return TtolvOrderTr("Client Order");
    }
    // Without bit 0x1 in OrderFlags3 the source "S" falls through and is shown as the bare letter.
    if (OrderSource == QLatin1String("S") && (OrderFlags3 & 0x1))
        return (OrderFlags & 0x40000) ? TtolvOrderTr("Cash Adjustment Order") : TtolvOrderTr("Cash In/Out Order");
    return OrderSource;
}

QString TtolvOrder::GetRemark() const
{
    QString r;
    // The five lowest bits are compared as one number, not tested singly: 1 and 3 have texts
    // below. For flags 0x23 this is 3, and bit 0x20 is handled separately as "Manual;".
    const int low = OrderFlags & 0x1f;
    if (OrderFlags & 0x20)
        r += TtolvOrderTr("Manual;");
    // The price is held against a tiny threshold instead of zero, so anything below 0.0000001
    // counts as no price.
    if (OrderFlags & 0x200)
        r += Price >= 0.0000001L ? TtolvOrderTr("ALO;") : TtolvOrderTr("AO;");
    if (OrderFlags & 0x400)
        r += TtolvOrderTr("Enhanced;");
    if (low == 3)
        r += (OrderFlags & 0x20000) ? TtolvOrderTr("OddTrd;") : TtolvOrderTr("Odd;");
    if (OrderFlags & 0x100)
        r += TtolvOrderTr("FOK;");
    if (OrderFlags & 0x80)
        r += TtolvOrderTr("FAK;");
    // The prefix depends on whether an expiry date is present, and the bracketed details take the
    // place of %1. GetGTCRemark tests the same flag bit, so it does not return early here.
    if (OrderFlags & 0x100000)
        r += (GoodTillDate.isEmpty() ? TtolvOrderTr("GTC%1;") : TtolvOrderTr("GTD%1;")).arg(GetGTCRemark());
    if (OrderFlags2 & 0x800000)
        r += TtolvOrderTr("Open End;");
    if (OrderFlags & 0x8000000)
        r += TtolvOrderTr("APP;");
    if ((OrderFlags & 0x20000) && (OrderFlags & 0x40000))
        r += TtolvOrderTr("BookTrd;");
    if (OrderFlags2 & 0x100)
        r += TtolvOrderTr("Void;");
    if (low == 1)
        r += TtolvOrderTr("MO;");
    if ((OrderFlags & 0x20000) && (OrderFlags & 0x80000))
        r += TtolvOrderTr("ManuTrd;");
    // The two flags come before OpenClose, so at most one open or close text is added; an
    // OpenClose outside 1 to 4 adds none.
    if (OrderFlags4 & 0x800)
        r += TtolvOrderTr("Force Close");
    else if (OrderFlags4 & 0x1000)
        r += TtolvOrderTr("Cut Loss Close");
    else
        switch (OpenClose) {
        case 1: r += TtolvOrderTr("Open;"); break;
        case 2: r += TtolvOrderTr("Close;"); break;
        case 3: r += TtolvOrderTr("Force Close"); break;
        case 4: r += TtolvOrderTr("Close Today;"); break;
        default: break;
        }
    if (OrderFlags3 & 0x40000)
        r += TtolvOrderTr("LateTrd;");
    if (OrderFlags2 & 0x4000)
        r += TtolvOrderTr("CD Order;");
    if (OrderFlags2 & 0x8000000)
        r += GetAlgoCmdRemark();
    if (OrderFlags3 & 0x4000)
        r += TtolvOrderTr("MOO") + u';';
    // Added only if the remark built so far does not already contain the letters.
    if ((OrderFlags3 & 0x8000) && !r.contains(QLatin1String("MOC")))
        r += TtolvOrderTr("MOC") + u';';
    // The order's own alert is looked at first and the children only if it has none. The loop
    // stops at the first child with an alert, so the text appears once however many there are.
    // ProgressFlags must equal 4 exactly; an alert combined with another bit does not count.
    if (ProgressFlags == 4) {
        r += TtolvOrderTr("Order Alert;");
    } else if ((OrderFlags2 & 0x10000000) && ChildWorkOrders) {
        for (const auto &[number, child] : *ChildWorkOrders)
            if (child->ProgressFlags == 4) {
                r += TtolvOrderTr("Order Alert;");
                break;
            }
    }
    if (ProgressFlags & 0x8)
        r += TtolvOrderTr("Done for day;");
    if (OrderFlags3 & 0x200)
        r += TtolvOrderTr("T+1;");
    r += GetCutLossRemark();
    return r;
}

bool IsFMSOrder(const TexchOrder *order)
{
    // A null order gives false, so callers need no test of their own.
    return order && (order->OrderFlags4 & 0x8);
}

bool IsSIOrder(const TexchOrder *order)
{
    // Either of the two lowest bits is enough; null gives false here too. GetOrderSource looks at
    // the lower one alone.
    return order && (order->OrderFlags3 & 0x3);
}

// Built once on first use and shared by all orders. Each entry is a function run on the order at
// the time of reading, so derived values such as the remaining quantity are current and not stored
// copies.
const TPropertyTable<TtolvOrder> &TtolvOrder::Properties()
{
    static const TPropertyTable<TtolvOrder> table = [] {
        using R = TtolvOrder;
        // The exchange order's properties are copied in first, so the table also answers for the
        // names not declared below. Quantities are converted to qlonglong so that QVariant holds
        // them as a plain 64-bit integer.
        TPropertyTable<R> t(TexchOrder::Properties());
        // The child work orders are a list object, not a value a cell can show.
        t.add(QStringLiteral("ROrder_No"), [](R &r) { return QVariant(r.TolvOrderNo); })
            .add(QStringLiteral("RFill_Qty"), [](R &r) { return QVariant(qlonglong(r.FillQty)); })
            .add(QStringLiteral("RFill_Price"), [](R &r) { return QVariant(r.FillPrice); })
            .add(QStringLiteral("RRemain"), [](R &r) { return QVariant(qlonglong(r.GetRemainingQty())); })
            .add(QStringLiteral("ROrder_Time"), [](R &r) { return QVariant(r.OrderTime); })
            .add(QStringLiteral("ROrder_Date"), [](R &r) { return QVariant(r.OrderDate); })
            .add(QStringLiteral("ROrder_Source"), [](R &r) { return QVariant(r.GetOrderSource()); })
            .add(QStringLiteral("RApproval_ID"), [](R &r) { return QVariant(r.ApprovalID); })
            .add(QStringLiteral("RReject_ID"), [](R &r) { return QVariant(r.RejectID); })
            .add(QStringLiteral("RLast_User"), [](R &r) { return QVariant(r.LastUser); })
            .add(QStringLiteral("RCurrency"), [](R &r) { return QVariant(r.Currency); })
            .add(QStringLiteral("REXE_Time"), [](R &r) { return QVariant(r.ExeTime); })
            .add(QStringLiteral("RRef_ID"), [](R &r) { return QVariant(r.UserRef); })
            .add(QStringLiteral("RSysRefValue"), [](R &r) { return QVariant(r.SysRefValue); })
            .add(QStringLiteral("RInvestor_ID"), [](R &r) { return QVariant(r.getInvestorID()); })
            .add(QStringLiteral("RBB_ACTION"), [](R &r) { return QVariant(r.GetBBAction()); })
            .add(QStringLiteral("RCDMRemark"), [](R &r) { return QVariant(r.GetCDMRemark()); })
            .add(QStringLiteral("RBASKET_ID"), [](R &r) { return QVariant(r.BasketID); })
            .add(QStringLiteral("RWAVE_ID"), [](R &r) { return QVariant(r.WaveID); })
            .add(QStringLiteral("RUUID"), [](R &r) { return QVariant(r.GetUUID()); })
            .add(QStringLiteral("ROriginalOrdNum"), [](R &r) { return QVariant(r.GetOriginalOrderNum()); })
            .add(QStringLiteral("RAlgoCommand"), [](R &r) { return QVariant(r.AlgoCommand); })
            .add(QStringLiteral("RCutLossRemark"), [](R &r) { return QVariant(r.GetCutLossRemark()); })
            .add(QStringLiteral("RDealer"), [](R &r) { return QVariant(r.GetDealer()); })
            .add(QStringLiteral("RAvailableQty"), [](R &r) { return QVariant(qlonglong(r.getAvailableQty())); })
            .add(QStringLiteral("RDestBroker"), [](R &r) { return QVariant(r.GetDestBroker()); })
            .add(QStringLiteral("RTrade_No"), [](R &r) { return QVariant(r.TradeNo); });
        return t;
    }();
    return table;
}

/*
 * Prepares order records in two ways. Marking changes the caller's order in place: MarkNewOrder
 * runs the symbol, short-sell and compliance steps in a fixed order and stops at the first option
 * that cannot be set. The deriving functions leave their source untouched and return a fresh
 * record, either a full assign with a few fields overwritten or a blank record with chosen fields
 * filled in. Quantities are taken as given or computed without a check, so a result of 0 has to be
 * caught by the caller.
 */
#include "Source/Orders/TOrderRecordBuilder.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Prices/Rv7SymbolInfo.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TOrderActionSettings.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QDate>

using namespace orderactions;

namespace {

// Flag bits of the order record.
constexpr qint32 kMarketOrder = 0x1;       // tag 40
// Equal in value to kMarketOrder, but this bit is tested in OrderFlags2 while the market bit lives
// in OrderFlags, so the two must not be swapped.
constexpr qint32 kWorkOrder = 0x1;         // tag 489
// Belongs to OrderFlags3.
constexpr qint32 kComplianceCheck = 0x100; // tag 490

} // namespace

// The initialiser goes by position, so its order must match the member order of Values; three
// neighbouring bools would swap without a compile error.
TOrderRecordBuilder::Values TOrderRecordBuilder::Values::Of(const TOrderActionSettings &settings)
{
    return Values{settings.Desk, settings.DoOrdRequest, settings.CoverShortSell, settings.NeedComplianceCheck};
}

TOrderRecordBuilder::TOrderRecordBuilder(Values values)
    : m_values(std::move(values))
{
}

// --- new orders ----------------------------------------------------------------------------

bool TOrderRecordBuilder::MarkNewOrder(TtolvOrder &order, bool requestAndMaster, const QString &user) const
{
    // A false return does not undo anything: the order keeps the marks made up to that point.
    if (requestAndMaster) {
        // The three request bits end in one state, 0x400 set and the other two cleared, whatever
        // they were before: 0x1801 becomes 0x401.
        if (m_values.doOrdRequest)
            order.OrderFlags2 = (order.OrderFlags2 & ~(0x800 | 0x1000)) | 0x400;
        // An order for the user's own account gets no "Master" option, even under a master login.
        if (TRv7ApplicationProfile::GetInstance()->GetIsMasterLogin() && order.Account != user) {
            QString error;
            if (!order.SetOption(QStringLiteral("Master"), user, &error)) {
                tolvLogMsg(QStringLiteral("Order not sent: ") + error, tolvLogError);
                return false;
            }
        }
    }
    // An empty desk setting leaves whatever desk text the order already has.
    if (!m_values.desk.isEmpty())
        order.Text488 = m_values.desk;
    Convert3Msymbol(order);
    CoverBuyShortSell(order);
    AddComplianceCheck(order);
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // Both the work-order bit and the profile switch are needed for the workstation options; any
    // other order is complete here.
    if (!(order.OrderFlags2 & kWorkOrder) || !profile->AppendWorkOrderMacIP)
        return true;
    QString error;
    // The chain stops at the first option that fails, so error holds that option's message for the
    // log line below.
    if (order.SetOption(QStringLiteral("IP"), profile->NetInfo.IPAddress(), &error) &&
        order.SetOption(QStringLiteral("MAC"), profile->NetInfo.MacAddress(), &error) &&
        order.SetOption(QStringLiteral("FM"), order.User, &error))
        return true;
    tolvLogMsg(QStringLiteral("Order not sent: ") + error, tolvLogError);
    return false;
}

// Every early return leaves the symbol as it was, so an order that cannot be converted still goes
// on under its 3M name.
void TOrderRecordBuilder::Convert3Msymbol(TtolvOrder &order)
{
    if (!order.Symbol.contains(QLatin1String("3M")))
        return;
    TsubMgr *manager = TsubMgr::last();
    TsubItem *item = manager ? manager->SymbolOfStatic(order.Symbol) : nullptr;
    // "3M" may occur anywhere in a symbol, so the exchange in field 20 decides whether this really
    // is an LME one.
    if (!item || item->Count() == 0 || item->getValue(20).compare(QLatin1String("LME"), Qt::CaseInsensitive) != 0)
        return;
    const QString promptText = item->getValue(29).trimmed();
    if (promptText.isEmpty())
        return;
    const QDate prompt = QDate::fromString(promptText, QStringLiteral("yyyy/MM/dd"));
    if (!prompt.isValid()) {
        tolvLogMsg(QStringLiteral("3M symbol %1 kept: prompt date %2 is not a date").arg(order.Symbol, promptText),
                   tolvLogInfo);
        return;
    }
    // A prompt date of 2025/03/19 appends 250319 to the series.
    order.Symbol = GetSeries(order.Symbol, item) + prompt.toString(QStringLiteral("yyMMdd"));
}

void TOrderRecordBuilder::CoverBuyShortSell(TtolvOrder &order) const
{
    // Only a buy (side 0) of type 3 is reset to 0; sells and other types pass through.
    if (!m_values.coverShortSell && order.Side == 0 && order.ShortSellType == 3)
        order.ShortSellType = 0;
}

void TOrderRecordBuilder::AddComplianceCheck(TtolvOrder &order) const
{
    if (m_values.needComplianceCheck)
        order.OrderFlags3 |= kComplianceCheck;
}

// Built by assign, so the open part differs from the close part only in quantity and open/close
// mark; unlike CopyOf it does not clear the order number.
std::unique_ptr<TtolvOrder> TOrderRecordBuilder::OpenPart(const TtolvOrder &closePart, qint64 quantity)
{
    auto open = std::make_unique<TtolvOrder>();
    open->assign(closePart);
    open->Quantity = quantity;
    open->OpenClose = 1;
    return open;
}

// --- orders derived from existing ones -------------------------------------------------------

std::unique_ptr<TtolvOrder> TOrderRecordBuilder::CopyOf(const TtolvOrder &source, bool withGroupMembers)
{
    auto copy = std::make_unique<TtolvOrder>();
    copy->assign(source);
    // Without this the copy would carry the source's number and could be taken for the same order.
    copy->TolvOrderNo.clear();
    if (withGroupMembers)
        if (const TElHashList<TtolvOrder> *members = source.groupSubOrderList())
            for (int i = 0; i < members->Count(); ++i)
                if (TtolvOrder *member = members->GetByIndex(i))
                    copy->AddGroupSubOrder(member);
    return copy;
}

// With quantity 10 and 4 filled the copy asks for 6; a fully filled source gives 0.
std::unique_ptr<TtolvOrder> TOrderRecordBuilder::Remainder(const TtolvOrder &source)
{
    auto copy = CopyOf(source, false);
    copy->Quantity = source.Quantity - source.FillQty;
    return copy;
}

std::unique_ptr<TtolvOrder> TOrderRecordBuilder::FilledOtherSide(const TtolvOrder &source)
{
    auto copy = CopyOf(source, false);
    copy->Quantity = source.FillQty;
    // Subtracting from 1 swaps 0 and 1 but would turn a side of 2 into -1, hence the test.
    if (copy->Side == 0 || copy->Side == 1)
        copy->Side = 1 - copy->Side;
    return copy;
}

std::unique_ptr<TtolvOrder> TOrderRecordBuilder::CopyForEntry(const TtolvOrder &source, bool remainder, bool fullCopy)
{
    // The two switches are independent: fullCopy decides on group members and the style mark,
    // remainder only on the quantity.
    auto copy = CopyOf(source, fullCopy);
    if (remainder)
        copy->Quantity = source.Quantity - source.FillQty;
    if (!copy->SetOption(QStringLiteral("CopySource"), QStringLiteral("OrderBook")))
        return nullptr;
    if (fullCopy && !copy->SetOption(QStringLiteral("CopyStyle"), QStringLiteral("FullCopy")))
        return nullptr;
    return copy;
}

// Starts from a blank record instead of a copy, so flags, remarks and options of the filled order
// are not carried over.
std::unique_ptr<TtolvOrder> TOrderRecordBuilder::ReverseOfFilled(const TtolvOrder &order)
{
    auto reverse = std::make_unique<TtolvOrder>();
    reverse->Symbol = order.Symbol;
    reverse->Price = order.Price;
    reverse->User = order.User;
    reverse->Account = order.Account;
    reverse->Exch = order.Exch;
    reverse->OrderSource = order.OrderSource;
    reverse->Quantity = order.FillQty;
    // Every side other than 0 becomes a buy, whereas FilledOtherSide keeps a side that is neither
    // 0 nor 1.
    reverse->Side = order.Side != 0 ? 0 : 1;
    return reverse;
}

std::unique_ptr<TtolvOrder> TOrderRecordBuilder::OddLotSlice(const TtolvOrder &workOrder, qint64 quantity)
{
    auto slice = std::make_unique<TtolvOrder>();
    slice->Symbol = workOrder.Symbol;
    slice->Side = workOrder.Side;
    slice->Price = workOrder.Price;
    // The slice stays tied to its work order by this number, and it inherits the OrderFlags2 bits
    // with 0x4000000 added.
    slice->TolvOrderNo = workOrder.TolvOrderNo;
    slice->Quantity = quantity;
    slice->OrderFlags2 = workOrder.OrderFlags2 | 0x4000000;
    slice->Exch = workOrder.Exch;
    slice->Account = workOrder.Account;
    return slice;
}

std::unique_ptr<TtolvOrder> TOrderRecordBuilder::AtPrice(const TtolvOrder &order, double price)
{
    auto moved = std::make_unique<TtolvOrder>();
    moved->assign(order);
    moved->Price = price;
    return moved;
}

std::unique_ptr<TtolvOrder> TOrderRecordBuilder::CloseOrder(const QString &account, const TPositionDataClass &position,
                                                            int side, qint64 quantity, const QString &popupId)
{
    auto order = std::make_unique<TtolvOrder>();
    order->Account = account;
    order->Symbol = position.Symbol;
    // The price is 0 because the market flag set next makes this an order without a limit.
    order->Price = 0;
    order->OrderFlags |= kMarketOrder;
    order->OrderSource = OperatorCode();
    order->OpenClose = 2;
    order->User = LoginUser();
    // If the symbol has no item, Exch keeps its initial value and the order is still returned.
    if (TsubMgr *manager = TsubMgr::last())
        if (TsubItem *item = manager->symbolOf(position.Symbol))
            order->Exch = item->getValue(20);
    if (!order->SetOption(QStringLiteral("PopupID"), popupId))
        return nullptr;
    order->Quantity = quantity;
    // Used as passed: the caller must already have turned the position's side into the closing
    // side.
    order->Side = side;
    return order;
}

void TOrderRecordBuilder::ApplyErrorChoice(TtolvOrder &order, int choice)
{
    switch (choice) {
    // The 0x1 set here is the market bit, so the order is resubmitted as a market order, with its
    // error and remark wiped.
    case 1:
        order.Value39 = 0;
        order.Remark.clear();
        order.OrderFlags |= 0x1 | 0x2;
        order.Status = 0;
        break;
    case 2:
        order.Value39 = 0;
        order.Remark.clear();
        order.Status = 6;
        break;
    // Differs from choice 2 in keeping the remark and using status 5; choice 4 also keeps the
    // error value.
    case 3:
        order.Value39 = 0;
        order.Status = 5;
        break;
    case 4: order.Status = 5; break;
    case 5: order.OrderFlags2 |= 0x40; break;
    // Choice 0 and unknown values change nothing.
    default: break;
    }
}

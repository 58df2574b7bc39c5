// The change family of the order action control: the price and quantity
// change with and without checks, the one-spread steps, the reference and
// state change, the system reference, the reset and the reverse.
#include "Source/Orders/TOrderActionControl.h"

#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <algorithm>

using namespace orderactions;

namespace {

constexpr int kYesNo = platform::mbYes | platform::mbNo;

// Auction orders without a price on "SEHK" keep their price.
bool AuctionPriceLocked(const TtolvOrder &stored, const TtolvOrder &changed)
{
    // The exchange is matched on its first four characters, whatever their case, so longer codes
    // that begin with SEHK count too. A stored price of 0 changed to 250 is locked, while a
    // quantity change that leaves the price at 0 passes.
    return (stored.OrderFlags & 0x200) && stored.Price == 0 && changed.Price != stored.Price &&
           stored.Exch.left(4).compare(QLatin1String("SEHK"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The lot-size check has to run first, because TemplateApplied() is read for its outcome. With a
// template applied the separate quantity and price checks are skipped; without one both must pass,
// quantity before price.
bool TOrderActionControl::ValidateChangedOrder(TtolvOrder *order)
{
    if (!order || !ValidateOrderLotSizePrice(order, true))
        return false;
    // A lot-size template that applied replaces the quantity and price limits.
    return TemplateApplied() || (ValidateOrderQty(order, true) && ValidateOrderPrice(order, true));
}

// Compares the edited order with the one stored under the same number, then runs the general
// validation. The order must not be null, since its number is read before ValidateChangedOrder
// gets to its own null test. The flag governs only the log line: the auction refusal shows its box
// either way.
bool TOrderActionControl::PassesChangeChecks(TtolvOrder *order, bool logAuction)
{
    const TtolvOrder *stored = OrderList ? OrderList->getOrderByOrderNum(order->TolvOrderNo) : nullptr;
    // An order that is not in the list, or a missing list, fails here without a box or a log line.
    if (!stored)
        return false;
    // An auction order of SEHK entered without a price keeps it.
    if (AuctionPriceLocked(*stored, *order)) {
        RV7MessageDlg(Text("Change price not allowed for AO order."), platform::MsgDlgType::Error, platform::mbOK, 0);
        if (logAuction)
            tolvLogMsg(QStringLiteral("AO order without price info,change order failed"), tolvLogInfo);
        return false;
    }
    return ValidateChangedOrder(order);
}

// The full path of a change: the optional down check, the user's confirmation, validation against
// the stored order, building the line, then sending. Each step can stop the change, and nothing is
// logged as a change or sent before the line exists.
bool TOrderActionControl::ChangeOrder(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    if (m_settings.ChangeDownCheck && !ChangeDownChecking(order))
        return false;
    if (GetIsChangeWarning()) {
        const QString text = Text("Change this order?\r\n") +
                             Fill(QStringLiteral("%s, %s @ %d"),
                                  {order->TolvOrderNo, order->Symbol, QString::number(order->Quantity)});
        // Side + 1 turns side 0 into 1 and side 1 into 2. That keeps 0 free for questions tied to
        // no side, as the reverse and the multi-order questions pass it.
        if (!Ask(text, order->Side + 1))
            return false;
    }
    if (!PassesChangeChecks(order, true))
        return false;
    const auto line = Built("Change", [&] { return m_commands.Change(*order, true); });
    if (!line)
        return false;
    tolvLogMsg(QStringLiteral("Change order %1").arg(order->TolvOrderNo), tolvLogInfo);
    const bool sent = SendChangeOrCancel(*line, order, true);
    // The order is noted only when the send reports success, so a change that failed to go out
    // leaves no mark of a submission.
    if (sent)
        NoteSubmitted(order);
    return sent;
}

// Runs none of the down check, the question or the validation of ChangeOrder, the auction price
// lock included. A caller that needs any of them must do it first; ChangeOneSpread asks its own
// question and then comes here.
bool TOrderActionControl::ChangeOrderNoCheck(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    return BuildAndSend("Change", QStringLiteral("Change order %1").arg(order->TolvOrderNo),
                        [&] { return m_commands.ChangeWithoutChecks(*order); });
}

bool TOrderActionControl::ChangeOrderState(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    // An order whose reference is exactly SPT:0 is changed without a question. It still goes
    // through the checks below.
    if (order->UserRef != QLatin1String("SPT:0")) {
        const QString text =
            Fill(Text("Change this order reference?\r\nOrder : %s\r\nAccount : %s\r\nSymbol : %s\r\nSide : %s\r\n"
                      "New reference : %s"),
                 {order->TolvOrderNo, order->Account, order->Symbol,
                  Formatter().OrderFormat(order, QStringLiteral("RSide")),
                  Formatter().OrderFormat(order, QStringLiteral("RRef_ID"))}) +
            CurrencyLine(order->Currency, order->Symbol);
        if (!Ask(text, order->Side + 1))
            return false;
    }
    // The quantity and price checks apply to a reference change as well, so an order that fails
    // them cannot get a new reference. Passing false keeps an auction refusal out of the log,
    // though its box still appears.
    if (!PassesChangeChecks(order, false))
        return false;
    return BuildAndSend("Reference change", QStringLiteral("Change reference of order %1").arg(order->TolvOrderNo),
                        [&] { return m_commands.ChangeReference(*order); });
}

// Sends without a question or validation. The line comes from a static builder method, so it does
// not depend on the state of m_commands.
bool TOrderActionControl::ChangeOrdSysRef(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    return BuildAndSend("System reference change",
                        QStringLiteral("Change system reference of order %1").arg(order->TolvOrderNo),
                        [&] { return TOrderCommandBuilder::ChangeSystemReference(*order); });
}

void TOrderActionControl::ResetOrder(TtolvOrder *order)
{
    if (!order)
        return;
    // Built before the question, so that the user is not asked to confirm a reset for which no
    // line can be made.
    const auto line = Built("Reset", [&] { return m_commands.Reset(*order); });
    if (!line)
        return;
    // The question goes through the handler rather than Ask. With no handler assigned the reset
    // goes ahead unasked, and a handler that gives no answer is judged as answer 0.
    if (OnResetMsgDlg.Assigned() &&
        !Confirmed(OnResetMsgDlg.Call(Text("Reset this order?"), platform::MsgDlgType::Confirmation, kYesNo, 0, false)
                       .value_or(0)))
        return;
    tolvLogMsg(QStringLiteral("Reset order %1").arg(order->TolvOrderNo), tolvLogInfo);
    SendOrderLine(*line);
}

// Moves the price by one step of the symbol's spread table and sends the result as an unchecked
// change. The user is asked only when both the caller and the OrderBookActionWarn setting want it.
bool TOrderActionControl::ChangeOneSpread(TtolvOrder *order, bool up, bool ask)
{
    if (!order)
        return false;
    TsubMgr *prices = TsubMgr::last();
    TsubItem *item = prices ? prices->SymbolOfStatic(order->Symbol) : nullptr;
    // Attribute 73 of the price item selects the table. A missing price manager, an unknown
    // symbol, an item in state 0 and a missing table all end in the same box below.
    TSpreadTable *table =
        item && item->State != 0 ? TSpreadCollection::GetInstance()->GetSpreadTable(item->getValue(73)) : nullptr;
    if (!table) {
        RV7MessageDlg(Fill(Text("Order %s: Change Order Failed. Can not get spread. "), {order->TolvOrderNo}),
                      platform::MsgDlgType::Information, platform::mbOK, 0);
        return false;
    }
    const double price = double(order->Price);
    // Up and down are looked up separately because the step can differ on the two sides of a
    // price. If the table gives 0.05 up and 0.01 down at 10.00, the new price is 10.05 or 9.99.
    const double moved = up ? price + table->GetUpSpread(price) : price - table->GetDownSpread(price);
    // The new price goes on a copy, so the stored order keeps its old price if the user declines.
    // The copy lives only until this function returns.
    const auto copy = TOrderRecordBuilder::AtPrice(*order, moved);
    if (ask && m_settings.OrderBookActionWarn) {
        const QString text = Fill(up ? Text("Change Order %s by one Spread Up") : Text("Change Order %s by one Spread down"),
                                  {order->TolvOrderNo});
        if (!Ask(text, order->Side + 1))
            return false;
    }
    return ChangeOrderNoCheck(this, copy.get());
}

// The NoCheck pair never asks, even with OrderBookActionWarn on. All four handlers drop the
// result, so a missing spread table shows only through its box.
void TOrderActionControl::OnOrdAdd(void *, TtolvOrder *order) { ChangeOneSpread(order, true, true); }
void TOrderActionControl::OnOrdAddNoCheck(void *, TtolvOrder *order) { ChangeOneSpread(order, true, false); }
void TOrderActionControl::OnOrdDed(void *, TtolvOrder *order) { ChangeOneSpread(order, false, true); }
void TOrderActionControl::OnOrdDedNoCheck(void *, TtolvOrder *order) { ChangeOneSpread(order, false, false); }

// --- the reverse -------------------------------------------------------------

void TOrderActionControl::OnOrdRevs(void *sender, TtolvOrder *order)
{
    if (!order)
        return;
    if (m_settings.OrderBookActionWarn &&
        !Ask(Fill(Text("Revsers Order %s"), {order->TolvOrderNo}), 0))
        return;
    OnOrdRevsNoCheck(sender, order);
}

void TOrderActionControl::OnOrdRevsNoCheck(void *sender, TtolvOrder *order)
{
    if (!order)
        return;
    // When the order does not allow the cancel (action 48) there is no cancel to wait for, so the
    // reverse is placed at once from the quantity filled so far.
    if (!OrderAllowsAction(order, 48)) {
        DoOrdRevs(order);
        return;
    }
    // Waits for the cancel: the reverse is placed once the order is
    // reported cancelled, for what was filled by then.
    const QString number = order->TolvOrderNo;
    // Registered before the cancel is sent, so that a report arriving during the send already
    // finds the reverse waiting. The number was copied beforehand because the order may change or
    // go while the action runs.
    m_reverses.Wait(*order, OrderList);
    // Without a sent cancel the entry must go, or a later, unrelated cancellation of this order
    // could set off the reverse.
    if (!TakeOrderAction(sender, number, 48)) {
        m_reverses.Drop(number);
        tolvLogMsg(QStringLiteral("Reverse of order %1 dropped: its cancel was not sent").arg(number), tolvLogInfo);
    }
}

// Feeds store changes to the waiting reverses that OnOrdRevsNoCheck registered. Removals are left
// out, so an entry does not advance on the order's disappearance from the store.
void TOrderActionControl::OrdRevs(const TOrderStoreChange &change)
{
    if (change.What() != TStoreChangeKind::Removed)
        m_reverses.Update(change.Order());
}

QStringList TOrderActionControl::PendingReverses() const
{
    return m_reverses.Numbers();
}

// Reverses only the filled part: an order for 1000 with 400 filled gives a reverse for 400. With
// nothing filled it logs and places no order.
void TOrderActionControl::DoOrdRevs(TtolvOrder *order)
{
    if (!order || order->FillQty <= 0) {
        if (order)
            tolvLogMsg(QStringLiteral("Order %1 not reversed: nothing filled").arg(order->TolvOrderNo), tolvLogInfo);
        return;
    }
    const auto reverse = TOrderRecordBuilder::ReverseOfFilled(*order);
    tolvLogMsg(QStringLiteral("Reverse order %1 for %2").arg(order->TolvOrderNo).arg(reverse->Quantity), tolvLogInfo);
    AddOrderNoCheck(this, reverse.get());
}

// Follows the steps of ChangeOrder with a more detailed question, and sends two lines instead of
// one.
bool TOrderActionControl::FmsChangeOrder(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    if (m_settings.ChangeDownCheck && !ChangeDownChecking(order))
        return false;
    if (GetIsChangeWarning()) {
        TsubMgr *manager = TsubMgr::last();
        TsubItem *item = manager ? manager->SymbolOfStatic(order->Symbol) : nullptr;
        bool isNumber = false;
        int productType = item ? item->getValue(22).toInt(&isNumber) : 0;
        // A missing item or a type that is not a number counts as type 0, so the question then
        // includes the total amount.
        if (!isNumber)
            productType = 0;
        const int remain = getRemainQtyB4Changing(order);
        // The remaining quantity is shown even when nothing remains.
        const QString remainText = remain == 0 ? QStringLiteral("0") : Formatter().IntegerFormat(remain);
        // Widening the quantity first makes the whole product a long double. The total covers the
        // full new quantity, not the remaining one: 2000 at 12.5 gives 25000.
        const QString total = Formatter().FloatFormat(2, false, (long double)order->Quantity * order->Price);
        // The pattern and the values grow side by side, and Fill matches them purely by position.
        // A line added to one without its value at the same place in the other shifts every later
        // value.
        QString pattern = Text("Change this order?\r\n") + Text("Order : %s\r\n") + Text("Account : %s\r\n") +
                          Text("Symbol : %s\r\n") + Text("Side : %s\r\n") + Text("New Qty : %s\r\n");
        QStringList values = {order->TolvOrderNo,
                              order->Account,
                              order->Symbol,
                              Formatter().OrderFormat(order, QStringLiteral("RSide")),
                              Formatter().OrderFormat(order, QStringLiteral("RQty"))};
        // The futures types 2 and 3, and type 9, get neither the remaining quantity nor the total
        // amount.
        const bool plainProduct = productType == 2 || productType == 3 || productType == 9;
        if (!plainProduct && (m_settings.ChangeOrdUseOutQty || m_settings.ShowRemainingQty)) {
            pattern += Text("Remain Qty : %s\r\n");
            values << remainText;
        }
        pattern += Text("New Price : %s\r\n");
        values << Formatter().OrderFormat(order, QStringLiteral("RPrice"));
        if (!plainProduct) {
            pattern += Text("New Total Amount: %s ") + QStringLiteral("\r\n");
            values << total;
        }
        pattern += Text("Option : %s");
        values << Formatter().OrderFormat(order, QStringLiteral("RRemark"));
        const QString text = Fill(pattern, values) + CurrencyLine(order->Currency, order->Symbol);
        if (!Ask(text, order->Side + 1))
            return false;
    }
    if (!PassesChangeChecks(order, true))
        return false;
    // The change itself, then the order's combined-order flags stated
    // again, so that the servers keep the order in its combination.
    const auto change = Built("Change", [&] { return m_commands.Change(*order, false); });
    if (!change)
        return false;
    // Both lines are built before either is sent, so a failure here leaves no change sent without
    // its flags.
    const auto flags = Built("Change", [&] { return TOrderCommandBuilder::CombinedFlags(*order); });
    if (!flags)
        return false;
    tolvLogMsg(QStringLiteral("Combined order change %1").arg(order->TolvOrderNo), tolvLogInfo);
    // A held change keeps its place in the held table: the flags line,
    // which changes nothing by itself, goes straight out.
    const bool sent = SendChangeOrCancel(*change, order, true);
    SendOrderLine(*flags);
    // The flags line has gone out whatever the change reported; only the submission note and the
    // return value follow the change's own result.
    if (sent)
        NoteSubmitted(order);
    return sent;
}

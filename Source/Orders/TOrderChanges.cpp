/*
 * Carries out the actions on orders that already exist: it asks and checks through the control as
 * the kind of action needs, has the command line built, and sends it through the control. A
 * refused question, a failed check or a line that cannot be built ends the action before that line
 * goes out. The one-spread steps work on a copy of the order at the new price and then join the
 * unchecked change. A reverse is placed at once or waits in m_reverses until store changes report
 * the cancel; both ways end in DoOrdRevs. Those waiting reverses are the only state kept between
 * calls.
 */
#include "Source/Orders/TOrderChanges.h"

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

// Used by the reset question alone; the other yes/no questions here go through the control's Ask.
constexpr int kYesNo = platform::mbYes | platform::mbNo;

} // namespace

// Only the reference is stored, so the control must outlive this object. The callback of
// m_reverses captures this, so the object must also stay where it is; the deleted copy operations
// see to that.
TOrderChanges::TOrderChanges(TOrderActionControl &control)
    : m_control(control)
{
}

TOrderChanges::~TOrderChanges() = default;

// True means that the change was sent. The steps run in a fixed order: change-down check,
// question, change checks, build, send; the first that fails returns false and the later ones do
// not run.
bool TOrderChanges::ChangeOrder(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    // With the setting off, the short circuit skips ChangeDownChecking altogether.
    if (m_control.m_settings.ChangeDownCheck && !m_control.ChangeDownChecking(order))
        return false;
    if (m_control.GetIsChangeWarning()) {
        const QString text = Text("Change this order?\r\n") +
                             Fill(QStringLiteral("%s, %s @ %d"),
                                  {order->TolvOrderNo, order->Symbol, QString::number(order->Quantity)});
        if (!m_control.Ask(text, order->Side + 1))
            return false;
    }
    if (!m_control.PassesChangeChecks(order, true))
        return false;
    // Built before the log entry, so a line that could not be built leaves no "Change order"
    // message behind.
    const auto line = m_control.Built("Change", [&] { return m_control.m_commands.Change(*order, true); });
    if (!line)
        return false;
    tolvLogMsg(QStringLiteral("Change order %1").arg(order->TolvOrderNo), tolvLogInfo);
    const bool sent = m_control.SendChangeOrCancel(*line, order, true);
    // Noted only after a successful send, so a failed one does not mark the order as submitted.
    if (sent)
        m_control.NoteSubmitted(order);
    return sent;
}

// The null test is the only check made here. The one-spread steps end in this change, with a copy
// of the order that carries the new price.
bool TOrderChanges::ChangeOrderNoCheck(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    return m_control.BuildAndSend("Change", QStringLiteral("Change order %1").arg(order->TolvOrderNo),
                        [&] { return m_control.m_commands.ChangeWithoutChecks(*order); });
}

bool TOrderChanges::ChangeOrderState(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    // Only an exact "SPT:0" skips the question. The change checks below still apply to such an
    // order.
    if (order->UserRef != QLatin1String("SPT:0")) {
        const QString text =
            Fill(Text("Change this order reference?\r\nOrder : %s\r\nAccount : %s\r\nSymbol : %s\r\nSide : %s\r\n"
                      "New reference : %s"),
                 {order->TolvOrderNo, order->Account, order->Symbol,
                  m_control.Formatter().OrderFormat(order, QStringLiteral("RSide")),
                  m_control.Formatter().OrderFormat(order, QStringLiteral("RRef_ID"))}) +
            m_control.CurrencyLine(order->Currency, order->Symbol);
        if (!m_control.Ask(text, order->Side + 1))
            return false;
    }
    // The second argument is false here and true for the price and quantity changes, which share
    // the same check function.
    if (!m_control.PassesChangeChecks(order, false))
        return false;
    return m_control.BuildAndSend("Reference change",
                                  QStringLiteral("Change reference of order %1").arg(order->TolvOrderNo),
                                  [&] { return m_control.m_commands.ChangeReference(*order); });
}

bool TOrderChanges::ChangeOrdSysRef(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    return m_control.BuildAndSend("System reference change",
                        QStringLiteral("Change system reference of order %1").arg(order->TolvOrderNo),
                        [&] { return TOrderCommandBuilder::ChangeSystemReference(*order); });
}

// The line is built before the user is asked, so nobody confirms a reset that cannot be written.
void TOrderChanges::ResetOrder(TtolvOrder *order)
{
    if (!order)
        return;
    const auto line = m_control.Built("Reset", [&] { return m_control.m_commands.Reset(*order); });
    if (!line)
        return;
    // Without an assigned handler the reset goes out unasked. A handler that yields no value
    // counts as answer 0, which Confirmed then judges like a button.
    if (m_control.OnResetMsgDlg.Assigned() &&
        !m_control.Confirmed(m_control.OnResetMsgDlg
                                 .Call(Text("Reset this order?"), platform::MsgDlgType::Confirmation, kYesNo, 0, false)
                                 .value_or(0)))
        return;
    tolvLogMsg(QStringLiteral("Reset order %1").arg(order->TolvOrderNo), tolvLogInfo);
    m_control.SendOrderLine(*line);
}

// Moves the price by one step of the symbol's spread table and sends the result as an unchecked
// change. With a price of 10.00, an up spread of 0.05 gives 10.05 and a down spread of 0.02 gives
// 9.98. The two spreads are looked up separately because the step can depend on the direction.
bool TOrderChanges::ChangeOneSpread(TtolvOrder *order, bool up, bool ask)
{
    if (!order)
        return false;
    TsubMgr *prices = TsubMgr::last();
    TsubItem *item = prices ? prices->SymbolOfStatic(order->Symbol) : nullptr;
    // A missing manager, an unknown symbol, an item in state 0 and a table that is not found all
    // leave table null and end in the one message below.
    TSpreadTable *table =
        item && item->State != 0 ? TSpreadCollection::GetInstance()->GetSpreadTable(item->getValue(73)) : nullptr;
    if (!table) {
        RV7MessageDlg(Fill(Text("Order %s: Change Order Failed. Can not get spread. "), {order->TolvOrderNo}),
                      platform::MsgDlgType::Information, platform::mbOK, 0);
        return false;
    }
    const double price = double(order->Price);
    const double moved = up ? price + table->GetUpSpread(price) : price - table->GetDownSpread(price);
    // The new price goes on a copy, so the order passed in keeps its price if the user declines or
    // the send fails.
    const auto copy = TOrderRecordBuilder::AtPrice(*order, moved);
    // Both must hold: the caller wants a question and the setting allows it. The NoCheck handlers
    // pass ask as false and so never show it.
    if (ask && m_control.m_settings.OrderBookActionWarn) {
        const QString text =
            Fill(up ? Text("Change Order %s by one Spread Up") : Text("Change Order %s by one Spread down"),
                 {order->TolvOrderNo});
        if (!m_control.Ask(text, order->Side + 1))
            return false;
    }
    return m_control.ChangeOrderNoCheck(&m_control, copy.get());
}

// The four handlers differ only in direction and in whether a question may be asked. They return
// nothing, so a failed send is not reported to their caller.
void TOrderChanges::OnOrdAdd(void *, TtolvOrder *order) { ChangeOneSpread(order, true, true); }

void TOrderChanges::OnOrdAddNoCheck(void *, TtolvOrder *order) { ChangeOneSpread(order, true, false); }

void TOrderChanges::OnOrdDed(void *, TtolvOrder *order) { ChangeOneSpread(order, false, true); }

void TOrderChanges::OnOrdDedNoCheck(void *, TtolvOrder *order) { ChangeOneSpread(order, false, false); }

// --- the reverse -------------------------------------------------------------

void TOrderChanges::OnOrdRevs(void *sender, TtolvOrder *order)
{
    if (!order)
        return;
    // The setting decides whether to ask; with it off, the reverse starts at once.
    if (m_control.m_settings.OrderBookActionWarn &&
        !m_control.Ask(Fill(Text("Revsers Order %s"), {order->TolvOrderNo}), 0))
        return;
    m_control.OnOrdRevsNoCheck(sender, order);
}

void TOrderChanges::OnOrdRevsNoCheck(void *sender, TtolvOrder *order)
{
    if (!order)
        return;
    // When the order does not allow action 48 there is no cancel to wait for, so what is filled is
    // reversed directly. The same code is used for the cancel below.
    if (!m_control.OrderAllowsAction(order, 48)) {
        DoOrdRevs(order);
        return;
    }
    // Waits for the cancel: the reverse is placed once the order is
    // reported cancelled, for what was filled by then.
    const QString number = order->TolvOrderNo;
    // Registered before the cancel is requested, so that a report arriving during that call
    // already finds the reverse waiting. If the cancel is not sent, the entry is dropped again;
    // otherwise a later, unrelated cancel could set off the reverse.
    m_reverses.Wait(*order, m_control.OrderList);
    if (!m_control.TakeOrderAction(sender, number, 48)) {
        m_reverses.Drop(number);
        tolvLogMsg(QStringLiteral("Reverse of order %1 dropped: its cancel was not sent").arg(number), tolvLogInfo);
    }
}

// Feeds store changes to the waiting reverses, which call DoOrdRevs when one is due. Removals are
// not passed on.
void TOrderChanges::OrdRevs(const TOrderStoreChange &change)
{
    if (change.What() != TStoreChangeKind::Removed)
        m_reverses.Update(change.Order());
}

QStringList TOrderChanges::PendingReverses() const
{
    return m_reverses.Numbers();
}

// Reached directly from OnOrdRevsNoCheck and as the callback of m_reverses. Only filled quantity
// can be reversed: an order with FillQty 0 is logged and nothing is placed.
void TOrderChanges::DoOrdRevs(TtolvOrder *order)
{
    if (!order || order->FillQty <= 0) {
        if (order)
            tolvLogMsg(QStringLiteral("Order %1 not reversed: nothing filled").arg(order->TolvOrderNo), tolvLogInfo);
        return;
    }
    const auto reverse = TOrderRecordBuilder::ReverseOfFilled(*order);
    tolvLogMsg(QStringLiteral("Reverse order %1 for %2").arg(order->TolvOrderNo).arg(reverse->Quantity), tolvLogInfo);
    m_control.AddOrderNoCheck(&m_control, reverse.get());
}

// Follows the same order of steps as ChangeOrder, but with a fuller question and two lines to
// build instead of one.
bool TOrderChanges::FmsChangeOrder(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    if (m_control.m_settings.ChangeDownCheck && !m_control.ChangeDownChecking(order))
        return false;
    if (m_control.GetIsChangeWarning()) {
        TsubMgr *manager = TsubMgr::last();
        TsubItem *item = manager ? manager->SymbolOfStatic(order->Symbol) : nullptr;
        bool isNumber = false;
        int productType = item ? item->getValue(22).toInt(&isNumber) : 0;
        // Covers both a missing item and a value 22 that is not a number. Type 0 is not a plain
        // product, so the fuller question is shown.
        if (!isNumber)
            productType = 0;
        const int remain = m_control.getRemainQtyB4Changing(order);
        // The remaining quantity is shown even when nothing remains.
        const QString remainText = remain == 0 ? QStringLiteral("0") : m_control.Formatter().IntegerFormat(remain);
        // The cast makes the product floating point: 2000000 at 1500 gives 3000000000, which a
        // 32-bit integer could not hold.
        const QString total = m_control.Formatter().FloatFormat(2, false, (long double)order->Quantity * order->Price);
        // The pattern and the values grow together and must stay in step, one %s for each value in
        // the same order. Five are set here; a plain product ends with seven, another with eight,
        // or nine when the remaining quantity is shown.
        QString pattern = Text("Change this order?\r\n") + Text("Order : %s\r\n") + Text("Account : %s\r\n") +
                          Text("Symbol : %s\r\n") + Text("Side : %s\r\n") + Text("New Qty : %s\r\n");
        QStringList values = {order->TolvOrderNo,
                              order->Account,
                              order->Symbol,
                              m_control.Formatter().OrderFormat(order, QStringLiteral("RSide")),
                              m_control.Formatter().OrderFormat(order, QStringLiteral("RQty"))};
        const bool plainProduct = productType == 2 || productType == 3 || productType == 9;
        if (!plainProduct && (m_control.m_settings.ChangeOrdUseOutQty || m_control.m_settings.ShowRemainingQty)) {
            pattern += Text("Remain Qty : %s\r\n");
            values << remainText;
        }
        pattern += Text("New Price : %s\r\n");
        values << m_control.Formatter().OrderFormat(order, QStringLiteral("RPrice"));
        if (!plainProduct) {
            pattern += Text("New Total Amount: %s ") + QStringLiteral("\r\n");
            values << total;
        }
        pattern += Text("Option : %s");
        values << m_control.Formatter().OrderFormat(order, QStringLiteral("RRemark"));
        const QString text = Fill(pattern, values) + m_control.CurrencyLine(order->Currency, order->Symbol);
        if (!m_control.Ask(text, order->Side + 1))
            return false;
    }
    if (!m_control.PassesChangeChecks(order, true))
        return false;
    // The change itself, then the order's combined-order flags stated
    // again, so that the servers keep the order in its combination.
    const auto change = m_control.Built("Change", [&] { return m_control.m_commands.Change(*order, false); });
    if (!change)
        return false;
    // Both lines are built before either is sent, so a fault in the flags line also holds back the
    // change.
    const auto flags = m_control.Built("Change", [&] { return TOrderCommandBuilder::CombinedFlags(*order); });
    if (!flags)
        return false;
    tolvLogMsg(QStringLiteral("Combined order change %1").arg(order->TolvOrderNo), tolvLogInfo);
    // A held change keeps its place in the held table: the flags line,
    // which changes nothing by itself, goes straight out.
    const bool sent = m_control.SendChangeOrCancel(*change, order, true);
    m_control.SendOrderLine(*flags);
    if (sent)
        m_control.NoteSubmitted(order);
    return sent;
}

/*
 * Takes a cancel from the request, through a question where the preferences want one, to a line
 * built and sent by the control. The asking functions hand on to ones that do not ask, and the
 * group, account and multi-selection paths use the latter so that the user is not questioned order
 * by order. Steps between them go through the control's functions of the same names. A question
 * can outlive the order it is about, so the client order cancels keep the number before asking and
 * look the order up again afterwards.
 */
#include "Source/Orders/TOrderCancels.h"

#include "Source/Orders/TOrderActionControl.h"
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

using namespace orderactions;

namespace {

// Null for a missing store or an empty number, so an order without a number never counts as
// stored.
TtolvOrder *Stored(TTOLVOrderList *store, const QString &orderNo)
{
    return store && !orderNo.isEmpty() ? store->getOrderByOrderNum(orderNo) : nullptr;
}

} // namespace

TOrderCancels::TOrderCancels(TOrderActionControl &control)
    : m_control(control)
{
}

bool TOrderCancels::AskCancel(TtolvOrder *order, bool asWorkOrder)
{
    // The parent warning counts only for orders with the 0x10000000 bit; the general one counts
    // for every order. With neither on, the answer is yes without a question.
    const bool parentWork = order->OrderFlags2 & 0x10000000;
    const bool warn = m_control.GetIsCancelWarning() || (parentWork && m_control.GetIsParentCancelWarning());
    if (!warn)
        return true;
    QString orderText = order->TolvOrderNo;
    QString accountText = order->Account;
    // Only the plain cancel rewrites the names shown. A gain leg of group "G12" reads "G12(Gain
    // Order)"; a work order keeps its own number and account.
    if (!asWorkOrder) {
        if (order->Grouped && IsGainLeg(*order))
            orderText = Fill(QStringLiteral("%s(Gain Order)"), {order->GroupNum});
        else if (order->Grouped && IsLossLeg(*order))
            orderText = Fill(QStringLiteral("%s(Loss Order)"), {order->GroupNum});
        // An account the model knows with a non-zero AcctType is shown by its UserId. Without a
        // model or a match the account text stays as it is on the order.
        if (TAccountModel *accounts = TAccountModel::GetInstance())
            if (const TAccount *known = order->Account.isEmpty() ? nullptr : accounts->GetAccountInfo(order->Account))
                if (known->AcctType != 0)
                    accountText = known->UserId;
    }
    const QString currency = m_control.CurrencyLine(order->Currency, order->Symbol);
    const QString text = Fill(Text("Cancel this order?\r\nOrder : %s\r\nAccount : %s\r\nSymbol : %s\r\nSide : %s"),
                              {orderText, accountText, order->Symbol,
                               m_control.Formatter().OrderFormat(order, QStringLiteral("RSide"))}) +
                         currency;
    return m_control.Ask(text, order->Side + 1);
}

bool TOrderCancels::AskExchCancel(TexchOrder *exchOrder)
{
    // Exchange orders follow this one preference, not the cancel warnings that AskCancel reads.
    // Switched off, it means yes.
    if (!TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"),
                                                         QStringLiteral("ConfirmationPlaceOrd")))
        return true;
    const QString text =
        Fill(Text("Cancel this exchange?\r\nExch : %s\r\nAccount : %s\r\nSymbol : %s\r\nSide : %s"),
             {exchOrder->OrderNo, exchOrder->Account, exchOrder->Symbol,
              m_control.Formatter().OrderFormat(exchOrder, QStringLiteral("RSide"))}) +
        m_control.CurrencyLine(exchOrder->SymbolAttr23, exchOrder->Symbol);
    return m_control.Ask(text, exchOrder->Side + 1);
}

void TOrderCancels::CancelOrder(void *sender, TtolvOrder *order)
{
    if (!order)
        return;
    // The question's loop may let the store free the order (a reload, a
    // change of the user filter): a stored order is found again by its
    // number after the answer, and nothing is sent when it is gone.
    const QString number = order->TolvOrderNo;
    // Compares the record itself, not just the number: a copy carrying a stored order's number is
    // not the store's own, so it is used as passed and not looked up again.
    const bool stored = Stored(m_control.OrderList, number) == order;
    if (!AskCancel(order, false))
        return;
    // The old pointer must not be read between the question and this line. After a reload the
    // lookup may give a new record under the same number, and the cancel then goes to that one.
    if (stored && !(order = Stored(m_control.OrderList, number))) {
        tolvLogMsg(QStringLiteral("Cancel of order %1 not sent: it left the order list").arg(number), tolvLogInfo);
        return;
    }
    m_control.CancelOrderNoCheck(sender, order);
}

bool TOrderCancels::CancelOrderNoCheck(void *sender, TtolvOrder *order)
{
    if (!order)
        return false;
    // With CancelParent on, an order with bit 0x1 is refused before a line is built. Group members
    // meet the same test, as each comes through here by itself.
    if (m_control.m_settings.CancelParent && (order->OrderFlags2 & 0x1)) {
        tolvLogMsg(
            QStringLiteral("Cancel of work order %1 not sent: parents cancel their work").arg(order->TolvOrderNo),
            tolvLogInfo);
        return false;
    }
    // A group gets no line of its own; its live members are cancelled one by one. No members, or
    // none live, gives false.
    if (order->GroupMark) {
        bool sent = false;
        if (const TElHashList<TtolvOrder> *members = order->groupSubOrderList())
            for (int i = 0; i < members->Count(); ++i) {
                TtolvOrder *member = members->GetByIndex(i);
                // The call stands before "|| sent" so that a success does not stop the rest from
                // being tried. Answers of false, true, false leave sent true.
                if (member && IsLive(member->Status))
                    sent = m_control.CancelOrderNoCheck(sender, member) || sent;
            }
        return sent;
    }
    const auto line = m_control.Built("Cancel", [&] { return m_control.m_commands.Cancel(*order); });
    if (!line)
        return false;
    tolvLogMsg(QStringLiteral("Cancel order %1").arg(order->TolvOrderNo), tolvLogInfo);
    const bool sent = m_control.SendChangeOrCancel(*line, order, false);
    // Noted as submitted only once the line has gone out.
    if (sent)
        m_control.NoteSubmitted(order);
    return sent;
}

void TOrderCancels::CancelWorkOrder(void *sender, TtolvOrder *order)
{
    if (!order)
        return;
    // Found again after the question, as CancelOrder does.
    const QString number = order->TolvOrderNo;
    // Same identity test as in CancelOrder, and taken before the question for the same reason.
    const bool stored = Stored(m_control.OrderList, number) == order;
    if (!AskCancel(order, true))
        return;
    if (stored && !(order = Stored(m_control.OrderList, number))) {
        tolvLogMsg(QStringLiteral("Cancel of work order %1 not sent: it left the order list").arg(number),
                   tolvLogInfo);
        return;
    }
    // The order itself gets no cancel line on either branch: a parent passes the cancel to its
    // live child orders, any other order to its live exchange orders.
    if (order->OrderFlags2 & 0x10000000) {
        // Collected before the first cancel, so that a change to the child list while sending
        // cannot upset the walk over it.
        std::vector<TtolvOrder *> children;
        if (const TRecordList<TtolvOrder> *list = order->GetChildWorkOrderList())
            for (const auto &[number, child] : *list)
                if (child && IsLive(child->Status))
                    children.push_back(child);
        for (TtolvOrder *child : children)
            m_control.CancelOrderNoCheck(&m_control, child);
        return;
    }
    std::vector<TexchOrder *> exchOrders;
    if (const TRecordList<TexchOrder> *list = order->exchOrderList())
        for (const auto &[number, exchOrder] : *list)
            if (exchOrder && IsLive(exchOrder->Status))
                exchOrders.push_back(exchOrder);
    for (TexchOrder *exchOrder : exchOrders)
        m_control.CancelNoExchOrder(sender, exchOrder);
}

bool TOrderCancels::CancelExchorder(void *sender, TexchOrder *exchOrder)
{
    // A null order and a refused question both answer false, with nothing sent.
    if (!exchOrder || !AskExchCancel(exchOrder))
        return false;
    return m_control.CancelNoExchOrder(sender, exchOrder);
}

bool TOrderCancels::CancelNoExchOrder(void *, TexchOrder *exchOrder)
{
    if (!exchOrder)
        return false;
    // The owning client order is looked up by number and may be null when the store does not hold
    // it; the builder gets it either way.
    const auto line = m_control.Built("Exchange cancel", [&] {
        return m_control.m_commands.CancelAtExchange(*exchOrder, Stored(m_control.OrderList, exchOrder->TolvOrderNo));
    });
    if (!line)
        return false;
    tolvLogMsg(QStringLiteral("Cancel exchange order %1").arg(exchOrder->OrderNo), tolvLogInfo);
    const bool sent = m_control.SendOrderLine(*line);
    // The client order is noted as submitted only when the exchange order belongs to a user other
    // than the one logged in.
    if (sent && exchOrder->User != LoginUser())
        m_control.AddSubmittedOrder(exchOrder->TolvOrderNo);
    return sent;
}

bool TOrderCancels::CancelNonWorkExchOrder(TexchOrder *exchOrder)
{
    // A refused question sends nothing, and says so.
    if (!exchOrder || !AskExchCancel(exchOrder))
        return false;
    // Looked up after the question, so the builder gets the store's present record or null. This
    // path builds with CancelExchOrder, where CancelNoExchOrder uses CancelAtExchange.
    const TtolvOrder *owner = Stored(m_control.OrderList, exchOrder->TolvOrderNo);
    const QString what =
        QStringLiteral("Cancel exchange order %1 of %2").arg(exchOrder->OrderNo, exchOrder->TolvOrderNo);
    return m_control.BuildAndSend("Exchange cancel", what,
                                  [&] { return m_control.m_commands.CancelExchOrder(*exchOrder, owner); });
}

void TOrderCancels::CancelStopOrder(TtolvOrder *order)
{
    // Asks nothing; an order that is null or not working is left without a line.
    if (!order || !IsWorking(order->Status))
        return;
    m_control.BuildAndSend("Cancel", QStringLiteral("Cancel stop order %1").arg(order->TolvOrderNo),
                 [&] { return m_control.m_commands.CancelStopLeg(*order); });
}

void TOrderCancels::CancelAccountOrders(void *sender, const QString &account)
{
    // An empty account is turned away, since it would otherwise match the orders that have no
    // account.
    if (account.isEmpty() || !m_control.OrderList)
        return;
    // Gathered first: a cancel must not shift the walk.
    std::vector<TtolvOrder *> orders;
    for (int i = 0; i < m_control.OrderList->getOrderCount(); ++i) {
        TtolvOrder *order = m_control.OrderList->getOrderByIndex(i);
        // Group records are passed over, and only status 1 or 5 counts here: of three orders at
        // status 1, 2 and 5, two are cancelled.
        if (order && order->Account == account && !order->GroupMark && (order->Status == 1 || order->Status == 5))
            orders.push_back(order);
    }
    tolvLogMsg(QStringLiteral("Cancel %1 orders of account %2").arg(orders.size()).arg(account), tolvLogInfo);
    for (TtolvOrder *order : orders)
        m_control.CancelOrderNoCheck(sender, order);
}

bool TOrderCancels::CancelAllOrder(void *sender, const QStringList &orderNumbers)
{
    if (orderNumbers.isEmpty())
        return false;
    QString collected;
    // This pass sends nothing. It lists the orders that allow action 48 for the question, and ends
    // the call with false when there are none.
    for (const QString &number : orderNumbers)
        if (m_control.OrderAllowsAction(Stored(m_control.OrderList, number), 48))
            collected += number + QStringLiteral("\r\n");
    if (collected.isEmpty())
        return false;
    if (m_control.GetIsCancelAllWarning()) {
        // Only a yes goes on: a box closed any other way cancels nothing.
        if (!m_control.Ask(Text("Cancel all the orders?\r\n") + collected, 0, m_control.m_settings.PWDFAllOrder))
            return false;
    }
    // Goes over the whole selection, not just the numbers listed: with three selected and one
    // listed, three reach TakeOrderAction. Code 48 leads to CancelOrderNoCheck, so no order brings
    // up a question of its own. The answer is true once all are handed on, whatever was sent.
    for (const QString &number : orderNumbers)
        m_control.TakeOrderAction(sender, number, 48);
    return true;
}

bool TOrderCancels::ActivateAllOrder(void *sender, const QStringList &orderNumbers)
{
    // Each number is tried with action code 8, and the inactivation below does the same with code
    // 1.
    return m_control.ActOnEachAllowing(sender, orderNumbers, 8, "Activate");
}

bool TOrderCancels::InactiveAllOrder(void *sender, const QStringList &orderNumbers)
{
    return m_control.ActOnEachAllowing(sender, orderNumbers, 1, "Inactivate");
}

bool TOrderCancels::OnMutiSelectCancel(const QStringList *selection, TtolvOrder *)
{
    // Without a selection the answer is false. Otherwise the control stands in as the sender, and
    // CancelAllOrder puts its one question for the whole list.
    return selection ? m_control.CancelAllOrder(&m_control, *selection) : false;
}

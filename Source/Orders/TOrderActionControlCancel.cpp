// The cancel family of the order action control: a client order with or
// without a question, the outstanding work of an order, one exchange order,
// every live order of an account and a multi-selection; and the order
// book's cancel entry the multi-selection goes through.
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

// Gives null for a missing store, an empty number or an unknown one, so callers need a single null
// test. The cancel methods also use it to see whether a pointer is still the stored order.
TtolvOrder *Stored(TTOLVOrderList *store, const QString &orderNo)
{
    return store && !orderNo.isEmpty() ? store->getOrderByOrderNum(orderNo) : nullptr;
}

} // namespace

// Gives an empty string when multi-currency is off. Otherwise the text starts with its own line
// break, so callers append it straight to the question.
QString TOrderActionControl::CurrencyLine(const QString &currency, const QString &symbol) const
{
    if (!TUserConfigMgr::GetInstance()->IsMultiCurrency)
        return QString();
    QString value = currency;
    // An order without a currency takes field 23 of the symbol's price item. Without a price
    // manager the line is dropped, but without an item it still appears, with an empty value.
    if (value.isEmpty()) {
        TsubMgr *prices = TsubMgr::last();
        if (!prices)
            return QString();
        if (TsubItem *item = prices->SymbolOfStatic(symbol))
            value = item->getValue(23);
    }
    return QStringLiteral("\r\n") + Fill(Text("Currency : %s"), {value});
}

// Only a queued order, under both settings, goes through HoldOrSend; isChange tells it which kind
// of line it holds. Everything else is sent at once.
bool TOrderActionControl::SendChangeOrCancel(const TOrderLine &line, TtolvOrder *order, bool isChange)
{
    if (m_settings.MarvoEdition() && m_settings.PendOrder && isQueuOrder(order))
        return HoldOrSend(line, order, isChange);
    return SendOrderLine(line);
}

// Call it only with a real order and after a successful send, since the pointer is not tested.
void TOrderActionControl::NoteSubmitted(const TtolvOrder *order)
{
    // Another user's work order: the alerter must treat its replies as ours.
    if ((order->OrderFlags2 & 0x1) && order->User != LoginUser())
        AddSubmittedOrder(order->TolvOrderNo);
}

// True means go on, which is also the answer when no warning is switched on. A parent order asks
// if either the general or the parent warning is on.
bool TOrderActionControl::AskCancel(TtolvOrder *order, bool asWorkOrder)
{
    const bool parentWork = order->OrderFlags2 & 0x10000000;
    const bool warn = GetIsCancelWarning() || (parentWork && GetIsParentCancelWarning());
    if (!warn)
        return true;
    QString orderText = order->TolvOrderNo;
    QString accountText = order->Account;
    // For a single leg of a group the question shows the group's number with the kind of leg, and
    // for accounts of a non-zero type the user id instead of the account. A work-order question
    // keeps the plain numbers.
    if (!asWorkOrder) {
        if (order->Grouped && IsGainLeg(*order))
            orderText = Fill(QStringLiteral("%s(Gain Order)"), {order->GroupNum});
        else if (order->Grouped && IsLossLeg(*order))
            orderText = Fill(QStringLiteral("%s(Loss Order)"), {order->GroupNum});
        if (TAccountModel *accounts = TAccountModel::GetInstance())
            if (const TAccount *known = order->Account.isEmpty() ? nullptr : accounts->GetAccountInfo(order->Account))
                if (known->AcctType != 0)
                    accountText = known->UserId;
    }
    const QString currency = CurrencyLine(order->Currency, order->Symbol);
    const QString text =
        Fill(Text("Cancel this order?\r\nOrder : %s\r\nAccount : %s\r\nSymbol : %s\r\nSide : %s"),
             {orderText, accountText, order->Symbol, Formatter().OrderFormat(order, QStringLiteral("RSide"))}) +
        currency;
    // The side is passed shifted by one, so side 0 becomes 1 and stays distinct from the 0 that
    // CancelAllOrder passes for a question over many orders.
    return Ask(text, order->Side + 1);
}

// Follows the user's "ConfirmationPlaceOrd" preference, not the cancel warnings AskCancel uses.
// With it off the answer is yes without a question.
bool TOrderActionControl::AskExchCancel(TexchOrder *exchOrder)
{
    if (!TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"),
                                                         QStringLiteral("ConfirmationPlaceOrd")))
        return true;
    const QString text =
        Fill(Text("Cancel this exchange?\r\nExch : %s\r\nAccount : %s\r\nSymbol : %s\r\nSide : %s"),
             {exchOrder->OrderNo, exchOrder->Account, exchOrder->Symbol,
              Formatter().OrderFormat(exchOrder, QStringLiteral("RSide"))}) +
        CurrencyLine(exchOrder->SymbolAttr23, exchOrder->Symbol);
    return Ask(text, exchOrder->Side + 1);
}

void TOrderActionControl::CancelOrder(void *sender, TtolvOrder *order)
{
    if (!order)
        return;
    // The question's loop may let the store free the order (a reload, a
    // change of the user filter): a stored order is found again by its
    // number after the answer, and nothing is sent when it is gone.
    const QString number = order->TolvOrderNo;
    // Remembers whether the pointer came from the list. An order that did not, such as a copy,
    // cannot be found again by number and is used as it is.
    const bool stored = Stored(OrderList, number) == order;
    if (!AskCancel(order, false))
        return;
    // The assignment inside the condition matters: from here on order is the pointer looked up
    // after the answer, and the old one must not be used.
    if (stored && !(order = Stored(OrderList, number))) {
        tolvLogMsg(QStringLiteral("Cancel of order %1 not sent: it left the order list").arg(number), tolvLogInfo);
        return;
    }
    CancelOrderNoCheck(sender, order);
}

// Sends without a question and returns whether at least one line went out.
bool TOrderActionControl::CancelOrderNoCheck(void *sender, TtolvOrder *order)
{
    if (!order)
        return false;
    // Under this setting work orders are not cancelled on their own; the false result tells the
    // caller that nothing was sent.
    if (m_settings.CancelParent && (order->OrderFlags2 & 0x1)) {
        tolvLogMsg(QStringLiteral("Cancel of work order %1 not sent: parents cancel their work").arg(order->TolvOrderNo),
                   tolvLogInfo);
        return false;
    }
    // A group mark gets no line of its own; each live member is cancelled through this same
    // method, so members pass the work-order test too.
    if (order->GroupMark) {
        bool sent = false;
        if (const TElHashList<TtolvOrder> *members = order->groupSubOrderList())
            for (int i = 0; i < members->Count(); ++i) {
                TtolvOrder *member = members->GetByIndex(i);
                if (member && IsLive(member->Status))
                    sent = CancelOrderNoCheck(sender, member) || sent;
            }
        return sent;
    }
    const auto line = Built("Cancel", [&] { return m_commands.Cancel(*order); });
    if (!line)
        return false;
    tolvLogMsg(QStringLiteral("Cancel order %1").arg(order->TolvOrderNo), tolvLogInfo);
    // The order is noted as submitted only after a successful send, so a failed cancel leaves no
    // entry behind.
    const bool sent = SendChangeOrCancel(*line, order, false);
    if (sent)
        NoteSubmitted(order);
    return sent;
}

// Cancels what was worked out of the order, not the order itself: a parent's live child work
// orders, or for other orders the live exchange orders.
void TOrderActionControl::CancelWorkOrder(void *sender, TtolvOrder *order)
{
    if (!order)
        return;
    // Found again after the question, as CancelOrder does.
    const QString number = order->TolvOrderNo;
    const bool stored = Stored(OrderList, number) == order;
    if (!AskCancel(order, true))
        return;
    if (stored && !(order = Stored(OrderList, number))) {
        tolvLogMsg(QStringLiteral("Cancel of work order %1 not sent: it left the order list").arg(number),
                   tolvLogInfo);
        return;
    }
    if (order->OrderFlags2 & 0x10000000) {
        // The live children are collected before the first cancel, so that a change to the child
        // list during sending cannot disturb the walk.
        std::vector<TtolvOrder *> children;
        if (const TRecordList<TtolvOrder> *list = order->GetChildWorkOrderList())
            for (const auto &[number, child] : *list)
                if (child && IsLive(child->Status))
                    children.push_back(child);
        for (TtolvOrder *child : children)
            CancelOrderNoCheck(this, child);
        return;
    }
    // Collected first for the same reason as the children. One question has covered them all, so
    // each goes out through the variant that does not ask.
    std::vector<TexchOrder *> exchOrders;
    if (const TRecordList<TexchOrder> *list = order->exchOrderList())
        for (const auto &[number, exchOrder] : *list)
            if (exchOrder && IsLive(exchOrder->Status))
                exchOrders.push_back(exchOrder);
    for (TexchOrder *exchOrder : exchOrders)
        CancelNoExchOrder(sender, exchOrder);
}

// The asking form of CancelNoExchOrder; false can mean a refused question as well as a failed
// send.
bool TOrderActionControl::CancelExchorder(void *sender, TexchOrder *exchOrder)
{
    if (!exchOrder || !AskExchCancel(exchOrder))
        return false;
    return CancelNoExchOrder(sender, exchOrder);
}

bool TOrderActionControl::CancelNoExchOrder(void *, TexchOrder *exchOrder)
{
    if (!exchOrder)
        return false;
    // The owning order is looked up when the line is built and may be null if the list does not
    // hold it.
    const auto line = Built("Exchange cancel", [&] {
        return m_commands.CancelAtExchange(*exchOrder, Stored(OrderList, exchOrder->TolvOrderNo));
    });
    if (!line)
        return false;
    tolvLogMsg(QStringLiteral("Cancel exchange order %1").arg(exchOrder->OrderNo), tolvLogInfo);
    const bool sent = SendOrderLine(*line);
    // The number noted is that of the owning order, not of the exchange order, and only when
    // another user entered the exchange order.
    if (sent && exchOrder->User != LoginUser())
        AddSubmittedOrder(exchOrder->TolvOrderNo);
    return sent;
}

bool TOrderActionControl::CancelNonWorkExchOrder(TexchOrder *exchOrder)
{
    // A refused question sends nothing, and says so.
    if (!exchOrder || !AskExchCancel(exchOrder))
        return false;
    const TtolvOrder *owner = Stored(OrderList, exchOrder->TolvOrderNo);
    const QString what =
        QStringLiteral("Cancel exchange order %1 of %2").arg(exchOrder->OrderNo, exchOrder->TolvOrderNo);
    // Uses the CancelExchOrder command, whereas CancelNoExchOrder uses CancelAtExchange; the two
    // are not interchangeable.
    return BuildAndSend("Exchange cancel", what, [&] { return m_commands.CancelExchOrder(*exchOrder, owner); });
}

// Asks no question and quietly does nothing unless the order is working.
void TOrderActionControl::CancelStopOrder(TtolvOrder *order)
{
    if (!order || !IsWorking(order->Status))
        return;
    BuildAndSend("Cancel", QStringLiteral("Cancel stop order %1").arg(order->TolvOrderNo),
                 [&] { return m_commands.CancelStopLeg(*order); });
}

void TOrderActionControl::CancelAccountOrders(void *sender, const QString &account)
{
    if (account.isEmpty() || !OrderList)
        return;
    // Gathered first: a cancel must not shift the walk.
    std::vector<TtolvOrder *> orders;
    for (int i = 0; i < OrderList->getOrderCount(); ++i) {
        TtolvOrder *order = OrderList->getOrderByIndex(i);
        // Group marks are left out because CancelOrderNoCheck would walk their members, and a
        // member that is listed itself would then be cancelled twice.
        if (order && order->Account == account && !order->GroupMark && (order->Status == 1 || order->Status == 5))
            orders.push_back(order);
    }
    tolvLogMsg(QStringLiteral("Cancel %1 orders of account %2").arg(orders.size()).arg(account), tolvLogInfo);
    for (TtolvOrder *order : orders)
        CancelOrderNoCheck(sender, order);
}

// Walks the numbers twice: first to list the orders that allow 48 for the question, then to act.
// True means the second walk was made, not that every order was cancelled.
bool TOrderActionControl::CancelAllOrder(void *sender, const QStringList &orderNumbers)
{
    if (orderNumbers.isEmpty())
        return false;
    QString collected;
    for (const QString &number : orderNumbers)
        if (OrderAllowsAction(Stored(OrderList, number), 48))
            collected += number + QStringLiteral("\r\n");
    if (collected.isEmpty())
        return false;
    if (GetIsCancelAllWarning()) {
        // Only a yes goes on: a box closed any other way cancels nothing.
        if (!Ask(Text("Cancel all the orders?\r\n") + collected, 0, m_settings.PWDFAllOrder))
            return false;
    }
    // Goes over all numbers again, not just the listed ones, because TakeOrderAction repeats the
    // check on the state after the question. With three selected and two allowing, the question
    // names two and the third is refused in the log.
    for (const QString &number : orderNumbers)
        TakeOrderAction(sender, number, 48);
    return true;
}

// The allowing orders are fixed before the first action, but TakeOrderAction checks each again,
// since an earlier action may have changed a later order. Returns whether any order allowed the
// code at the start.
bool TOrderActionControl::ActOnEachAllowing(void *sender, const QStringList &orderNumbers, int code, const char *what)
{
    QStringList allowing;
    for (const QString &number : orderNumbers)
        if (OrderAllowsAction(Stored(OrderList, number), code))
            allowing << number;
    tolvLogMsg(QStringLiteral("%1 all: %2 of %3 orders allow it").arg(QLatin1String(what)).arg(allowing.size()).arg(orderNumbers.size()),
               tolvLogInfo);
    for (const QString &number : std::as_const(allowing))
        TakeOrderAction(sender, number, code);
    return !allowing.isEmpty();
}

bool TOrderActionControl::ActivateAllOrder(void *sender, const QStringList &orderNumbers)
{
    // getOrderActions never grants 8, and FilterEntitlement withdraws it from every login, so as
    // long as that holds no order qualifies and the result is false.
    return ActOnEachAllowing(sender, orderNumbers, 8, "Activate");
}

bool TOrderActionControl::InactiveAllOrder(void *sender, const QStringList &orderNumbers)
{
    // Code 1 is withdrawn in the same way as 8, so this too finds no allowing order.
    return ActOnEachAllowing(sender, orderNumbers, 1, "Inactivate");
}

bool TOrderActionControl::OnMutiSelectCancel(const QStringList *selection, TtolvOrder *)
{
    // Passes this object as sender, not the selection, so SelectionOf does not redirect the single
    // cancels to another order of the selection.
    return selection ? CancelAllOrder(this, *selection) : false;
}

bool TOrderActionControl::OrderAllowsAction(TtolvOrder *order, int code)
{
    // An empty set is made only to ask its size; the range test must come before test(), as in
    // Allows.
    return order && code >= 0 && code < int(TOrderActionSet().size()) && getOrderActions(order).test(size_t(code));
}

// Takes a number rather than a pointer, so a loop over many orders looks each one up afresh, after
// whatever the earlier actions did to the list.
bool TOrderActionControl::TakeOrderAction(void *sender, const QString &orderNo, int code)
{
    TtolvOrder *order = Stored(OrderList, orderNo);
    if (!order) {
        RV7MessageDlg(Text("that a row is not selected"), platform::MsgDlgType::Warning, platform::mbOK, 0);
        return false;
    }
    if (!OrderAllowsAction(order, code)) {
        tolvLogMsg(QStringLiteral("Actions Checking failed,OnActionTake Exit"), tolvLogInfo);
        return false;
    }
    // The order entry repeats the allowed-action check and adds the high-touch and sub-account
    // checks. It returns true for its refusals too, so true here does not prove that the action
    // was carried out.
    return OnActionTaken(sender, order, code);
}

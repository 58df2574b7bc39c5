// The order action control's allowed actions and the entries of its
// dispatch: which codes an order allows now, which the login may use, the
// two entries the order book, the price alerts and the position monitor
// call and the checks before a code is carried out (the operations are
// TOrderActionTable's), and the high-touch checks and alert flags of work
// and combined orders.
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TFmsOrderModel.h"
#include "Source/Orders/TOrderActionTable.h"
#include "Source/Orders/TOrderCommandBuilder.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/DDSLine.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>

#include <initializer_list>
#include <memory>

using namespace orderactions;

namespace {

// While no combined-order model is installed the combined alerts are left
// alone, and the log says so.
bool CombinedModelMissing(const TtolvOrder &order)
{
    // The test is made on every call and nothing is remembered, so a model installed later is
    // picked up by the next alert action.
    if (TFmsOrderModel::GetInstance())
        return false;
    tolvLogMsg(QStringLiteral("Combined alert of order %1 left: no combined-order model").arg(order.TolvOrderNo),
               tolvLogInfo);
    return true;
}

// The name goes through fromLatin1, so entitlement names passed here must stay plain Latin-1
// literals such as "ORDCancel".
bool Entitled(const char *name)
{
    return TRv7BaseSessionModel::GetInstance()->CheckEntitlement(QString::fromLatin1(name));
}

// Codes are used directly as bit positions, so a listed code must be below the set's size; Allows
// is the place where codes from outside are range-checked.
void Add(TOrderActionSet &set, std::initializer_list<int> codes)
{
    for (int code : codes)
        set.set(size_t(code));
}

void Remove(TOrderActionSet &set, std::initializer_list<int> codes)
{
    for (int code : codes)
        set.reset(size_t(code));
}

// A negative code or one past the end of the set counts as not allowed and never reaches test(),
// so callers may pass whatever code they were given.
bool Allows(const TOrderActionSet &set, int code)
{
    return code >= 0 && code < int(set.size()) && set.test(size_t(code));
}

bool Working(int status)
{
    return status == 1 || status == 2;
}

void Warn(const QString &text)
{
    RV7MessageDlg(text, platform::MsgDlgType::Warning, platform::mbOK, 0);
}

// A refused code leaves only this log line and no message box, unlike the refusals that go through
// Warn.
void Refused()
{
    tolvLogMsg(QStringLiteral("Actions Checking failed,OnActionTake Exit"), tolvLogInfo);
}

// The order-request mode of the application profile (DB-Mode only).
bool OrderRequestMode()
{
    return TRv7ApplicationProfile::GetInstance()->ReceiveOrdReq;
}

} // namespace

// --- allowed actions ----------------------------------------------------------------------

TOrderActionSet TOrderActionControl::FilterEntitlement(TOrderActionSet &actions) const
{
    // Activation, approval, rejection, confirmation and bulk cancel are
    // withdrawn from every login.
    Remove(actions, {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 50, 56, 57, 58, 67, 68, 70, 71, 74, 75, 80, 81,
                     83, 84});
    // Each missing right only takes codes away. Nothing in this method adds one, so the order of
    // these three blocks does not matter.
    if (!Entitled("ORDReset"))
        Remove(actions, {5});
    // The spread changes (35, 36, 61, 62) are changes of the order.
    if (!Entitled("ORDChange"))
        Remove(actions, {6, 19, 79, 35, 36, 61, 62});
    // 24, 48 and 59 cancel as surely as 7 does, only without a question.
    if (!Entitled("ORDCancel"))
        Remove(actions, {7, 18, 51, 82, 24, 48, 59});
    // The argument itself has been stripped by now; the return value is there so the call can
    // stand inside an expression, as in getOrderActions.
    return actions;
}

// The set is built in stages whose order matters: codes by status and flags, then the removals
// that overrule them, then the mask of AllowedActions and entitlements, and last the codes that no
// mask may take away. A code added at the wrong stage escapes a removal or is lost to one.
TOrderActionSet TOrderActionControl::getOrderActions(const TtolvOrder *order) const
{
    TOrderActionSet s;
    if (!order) {
        tolvLogMsg(QStringLiteral("Order is null,GetOrderActions failed"), tolvLogInfo);
        return s;
    }
    // An FMS order of another user gets the empty set at once, without even the codes that are
    // added for other orders at the end.
    const bool fms = IsFMSOrder(order);
    if (fms && order->User != LoginUser())
        return s;
    const int status = order->Status;
    const bool si = IsSIOrder(order);

    Add(s, {59, 34, 60});
    if (Working(status))
        Add(s, {35, 36, 61, 62});
    // 69 needs four things together: the work-order bit 0x1, status 1 or 2, a slice quantity above
    // zero, and bit 0x40000 clear. That last bit is the one OnAlertAction sets and clears, so an
    // order with its alert on does not offer 69.
    if ((order->OrderFlags2 & 0x1) && Working(status) && GetWorkOrderSilceQty(order) > 0 &&
        !(order->OrderFlags2 & 0x40000))
        Add(s, {69});
    // Status 4 offers 49 only when something was filled: FillQty 100 gives it, FillQty 0 does not.
    // Status 5 can be cancelled (7, 48, 51) but gets none of the change codes 6, 19 and 79.
    switch (status) {
    case 4:
        if (order->FillQty > 0)
            Add(s, {49});
        break;
    case 1:
    case 2:
        Add(s, {5, 7, 47, 48, 51, 52});
        if (!IsBBOrder(*order))
            Add(s, {6, 19, 79});
        if (si)
            Add(s, {82});
        break;
    case 3: Add(s, {49}); break;
    case 5:
        if (si)
            Add(s, {82});
        Add(s, {5, 7, 48, 51});
        break;
    default: break;
    }
    Add(s, {24});
    // A booked order that is not yet allocated keeps only what follows.
    if ((order->ProgressFlags & 0x1) && !(order->ProgressFlags & 0x2))
        s.reset();
    // Comes after the switch because it takes back what the switch granted: with bit 0x8 set, an
    // order at status 1 loses its reset, change and cancel codes of this list but keeps 47, 51 and
    // 52.
    if (order->ProgressFlags & 0x8)
        Remove(s, {5, 6, 7, 19, 24, 48, 69, 79, 82});
    // GetChangeDownQty fills changeDown when it returns true. With a changeDown of 300, an out
    // quantity of 500 gives 77, while 300 or less gives 76; the two never appear together.
    int changeDown = 0;
    if (order->GetChangeDownQty(changeDown))
        Add(s, {order->GetWorkOrderOutQty() > changeDown ? 77 : 76});
    // For an FMS order 78 comes in and 6 and 19 go out; 79 is not touched here.
    if (fms) {
        Remove(s, {6, 19});
        Add(s, {78});
    }

    // Bracket legs still working: 85 (to market) and, unless trailing, 86.
    bool markA = false, markB = false;
    // For a group mark the legs are found among the members. One working bracket leg is enough for
    // the marks, and the trailing bit 0x400000 is read from the group order, not from the leg.
    if (order->GroupMark) {
        const TtolvOrder *mainLeg = nullptr;
        if (const TElHashList<TtolvOrder> *members = order->groupSubOrderList())
            for (int i = 0; i < members->Count(); ++i) {
                const TtolvOrder *member = members->GetByIndex(i);
                if (!member)
                    continue;
                if (IsBracketLeg(*member)) {
                    if (IsWorking(member->Status)) {
                        markA = true;
                        if (!(order->OrderFlags3 & 0x400000))
                            markB = true;
                    }
                } else {
                    mainLeg = member;
                }
            }
        // The bracket codes wait for the main leg: while it has any status but 3, both marks are
        // dropped even if a leg works. A group without a main leg keeps its marks.
        if (mainLeg && mainLeg->Status != 3)
            markA = markB = false;
    } else if (IsBracketLeg(*order) && IsWorking(status)) {
        markA = true;
        markB = !(order->OrderFlags3 & 0x400000);
    }
    // 85 and 86 are added before the mask below, so AllowedActions can still take them away.
    if (markA)
        Add(s, {85});
    if (markB)
        Add(s, {86});

    // FilterEntitlement strips its argument in place, so it gets a copy. The code survives only if
    // it is in s, in AllowedActions and among what the login may use.
    TOrderActionSet entitled = s;
    s &= AllowedActions & FilterEntitlement(entitled);
    // The reverses of a live order cancel it first.
    if (IsWorking(status) && !Entitled("ORDCancel"))
        Remove(s, {34, 60});
    // Added after the mask on purpose of order: neither AllowedActions, the entitlements nor the
    // reset for booked orders can remove these codes. Moving the line up would subject them to all
    // three.
    Add(s, {29, 30, 37, 41, 42, 43, 46, 54, 55});
    // For such an order 48 and 82 are granted together and removed together above, so this takes
    // effect when AllowedActions lacks 82: 48 then goes with it.
    if (si && !s.test(82))
        s.reset(48);
    return s;
}

// --- dispatch -----------------------------------------------------------------------------

const QStringList *TOrderActionControl::SelectionOf(const void *sender) const
{
    // The sender is compared by address and never dereferenced, so any pointer may be asked about.
    // An address that is not registered at the moment gives null.
    for (const QStringList *selection : m_selections)
        if (selection == sender)
            return selection;
    return nullptr;
}

// Registers the selection for the length of the call, so that code further down, which only sees
// an untyped sender, can recognise it through SelectionOf.
bool TOrderActionControl::OnActionTaken(const QStringList &selection, const QString &orderId, int code)
{
    m_selections.push_back(&selection);
    // The destructor unregisters on every way out, an exception included. Nested calls push and
    // pop in reverse order, so pop_back removes this call's own entry.
    struct Pop {
        std::vector<const QStringList *> &list;
        ~Pop() { list.pop_back(); }
    } pop{m_selections};
    // The cast to void pointer also picks the overload: it leads to the entry taking a sender and
    // an order number.
    return OnActionTaken(static_cast<void *>(const_cast<QStringList *>(&selection)), orderId, code);
}

bool TOrderActionControl::OnActionTaken(void *sender, const QString &orderId, int code)
{
    // Codes the table knows by number are dispatched before any order is looked up, so they work
    // without a stored order and skip the allowed-action checks below.
    if (TOrderActionTable::Find(TOrderActionTargetKind::Number, code)) {
        TOrderActionTarget target{TOrderActionTargetKind::Number, code, sender};
        target.number = orderId;
        return TOrderActionTable::Dispatch(*this, target);
    }
    QString number = orderId;
    // In a multi-selection the first order that allows the code replaces the one passed in. If A
    // is filled and B works, a cancel with code 7 goes to B. When none allows it the given number
    // stays, and the order entry refuses it.
    if (const QStringList *selection = SelectionOf(sender); selection && OrderList)
        for (const QString &entry : *selection) {
            const TtolvOrder *listed = OrderList->getOrderByOrderNum(entry);
            if (listed && Allows(getOrderActions(listed), code)) {
                number = listed->TolvOrderNo;
                break;
            }
        }
    TtolvOrder *order = OrderList ? OrderList->getOrderByOrderNum(number) : nullptr;
    if (!order) {
        Warn(Text("that a row is not selected"));
        return true;
    }
    return OnActionTaken(sender, order, code);
}

// True means refused, and the user has then been told. A null order, a login that is no
// sub-account login, or the setting that permits such changes gives false.
bool TOrderActionControl::SubAccountRefuses(const TtolvOrder *order, int code) const
{
    if (!order || m_settings.SubACChangeOrderbyMaster || !TRv7ApplicationProfile::GetInstance()->GetIsSubAcctLogin())
        return false;
    switch (code) {
    case 6: case 7: case 20: case 21: case 22: case 23: break;
    default: return false;
    }
    // An empty Master option must be ruled out first: a missing answer from the callback also
    // becomes an empty string, and the two would otherwise match and refuse the order.
    const QString master = order->OptionValue(QStringLiteral("Master"));
    if (master.isEmpty() || master != OnMasterAccountOf.Call(order->Account).value_or(QString()))
        return false;
    Warn(Text("Can not change/cancel order placed by master account"));
    return true;
}

// The high-touch check runs before the allowed-action check, so its message reaches the user where
// the second check would only log. Refusals return true too, so the result does not tell whether
// anything was done.
bool TOrderActionControl::OnActionTaken(void *sender, TtolvOrder *order, int code)
{
    if (!order)
        return true;
    if (OrderRequestMode() && !HighTouchDealerChecking(order, code))
        return true;
    if (!Allows(getOrderActions(order), code)) {
        Refused();
        return true;
    }
    // Of the codes SubAccountRefuses knows, only 6 and 7 are asked about here; the exchange-order
    // entry passes it every code.
    if (code == 6 || code == 7)
        if (SubAccountRefuses(order, code))
            return true;
    tolvLogMsg(QStringLiteral("Action %1 on order %2").arg(code).arg(order->TolvOrderNo), tolvLogInfo);
    TOrderActionTarget target{TOrderActionTargetKind::Order, code, sender};
    target.order = order;
    return TOrderActionTable::Dispatch(*this, target);
}

bool TOrderActionControl::OnActionTaken(void *sender, TexchOrder *exchOrder, int code)
{
    if (!exchOrder)
        return true;
    // The parent may be null when the list does not hold it. The high-touch check is then skipped,
    // and SubAccountRefuses answers false for a null order.
    TtolvOrder *parent = OrderList ? OrderList->getOrderByOrderNum(exchOrder->TolvOrderNo) : nullptr;
    if (OrderRequestMode() && parent && !HighTouchDealerChecking(parent, code))
        return true;
    if (SubAccountRefuses(parent, code))
        return true;
    const bool cancel = code == 7 || code == 20 || code == 23;
    // A cancel at the exchange needs the same right as a cancel of the order.
    if (cancel && !Entitled("ORDCancel")) {
        tolvLogMsg(QStringLiteral("Cancel of exchange order %1 refused: the login may not cancel")
                       .arg(exchOrder->OrderNo),
                   tolvLogInfo);
        return true;
    }
    tolvLogMsg(QStringLiteral("Action %1 on exchange order %2").arg(code).arg(exchOrder->OrderNo), tolvLogInfo);
    TOrderActionTarget target{TOrderActionTargetKind::ExchOrder, code, sender};
    target.exchOrder = exchOrder;
    target.parent = parent;
    return TOrderActionTable::Dispatch(*this, target);
}

bool TOrderActionControl::OnActionTaken(void *sender, const QStringList &orderNumbers, int code)
{
    // The target keeps only a pointer to the caller's list, which must therefore outlive Dispatch.
    // No order is checked here; CancelAllOrder and ActOnEachAllowing test each number themselves.
    TOrderActionTarget target{TOrderActionTargetKind::Selection, code, sender};
    target.orderNumbers = &orderNumbers;
    return TOrderActionTable::Dispatch(*this, target);
}

// --- high-touch orders --------------------------------------------------------------------

bool TOrderActionControl::IsDMAOrder(const TexchOrder *order)
{
    // Neither high-touch bit may be set. Null is neither a DMA nor a high-touch order, so the two
    // tests are opposites only for a real order.
    return order && !(order->OrderFlags2 & (0x10000000 | 0x20000000));
}

bool TOrderActionControl::IsHighTouchOrder(const TexchOrder *order)
{
    return order && (order->OrderFlags2 & (0x10000000 | 0x20000000));
}

bool TOrderActionControl::isInFinalStatus(const TtolvOrder *order)
{
    // Status 3 or 4 alone is not enough: with progress bit 0x8 set the order does not count as
    // final.
    return order && (order->Status == 3 || order->Status == 4) && !(order->ProgressFlags & 0x8);
}

// In effect only a DMA order passes. Every high-touch order gets false, and the branches below
// merely choose the message; a final order, or a parent with a code not listed, is refused without
// one.
bool TOrderActionControl::HighTouchDealerChecking(const TtolvOrder *order, int code) const
{
    if (!order)
        return false;
    if (IsDMAOrder(order))
        return true;
    if (isInFinalStatus(order))
        return false;
    // Past the DMA test at least one of the two bits is set, so an order that is not a parent here
    // carries 0x20000000.
    const bool parent = order->OrderFlags2 & 0x10000000;
    const QString user = LoginUser();
    if (parent && (code == 29 || code == 30 || code == 58 || code == 69)) {
        Warn(Text("You are not the trader for order[%1],Please contact the trader.").arg(order->TolvOrderNo));
        tolvLogMsg(QStringLiteral("User[%1] cannot work parent order[%2]. OnActionTake Exit")
                       .arg(user, order->TolvOrderNo),
                   tolvLogInfo);
    } else if (parent && (code == 6 || code == 7)) {
        Warn(Text("Trader can not operate parent order[%1]").arg(order->TolvOrderNo));
        tolvLogMsg(QStringLiteral("User[%1] cannot operate parent order[%2]. OnActionTake Exit")
                       .arg(user, order->TolvOrderNo),
                   tolvLogInfo);
    } else if (!parent) {
        Warn(Text("You cannot access this level of order,Please contact your Dealer.\r\nOrder(s):%1")
                 .arg(order->TolvOrderNo));
        tolvLogMsg(QStringLiteral("Sales can not operate other orders"), tolvLogInfo);
    }
    return false;
}

// --- alert flags --------------------------------------------------------------------------

bool TOrderActionControl::SendAlertFlags(const TtolvOrder &order, qint32 flags489, const qint32 *flags491)
{
    // A null flags491 leaves the second flag field out of the line, which differs from sending it
    // as zero. If no line could be built, nothing is sent and the result is false.
    const auto line =
        Built("Alert change", [&] {
            return TOrderCommandBuilder::StateFlags(order, flags489,
                                                    flags491 ? std::optional<qint32>(*flags491) : std::nullopt);
        });
    return line && SendOrderLine(*line);
}

// Clears the alert of each child that has it. OnAlertAction calls back into this method for the
// child, so the clearing also goes down through children that are parents themselves.
bool TOrderActionControl::RemoveChildOrderAlert(TtolvOrder *order)
{
    if (!order || !(order->OrderFlags2 & 0x10000000))
        return false;
    if (const TRecordList<TtolvOrder> *children = order->GetChildWorkOrderList())
        for (const auto &[number, child] : *children)
            if (child && (child->OrderFlags2 & 0x40000))
                OnAlertAction(this, child, false);
    return true;
}

bool TOrderActionControl::OnAlertAction(void *, TtolvOrder *order, bool setAlert)
{
    if (!order)
        return true;
    // Runs for setting as well as clearing: a parent's children lose their alerts in both cases.
    RemoveChildOrderAlert(order);
    // Clearing clears: an order without the alert stays without it.
    const qint32 flags = setAlert ? (order->OrderFlags2 | 0x40000) : (order->OrderFlags2 & ~0x40000);
    tolvLogMsg(QStringLiteral("%1 alert of order %2").arg(setAlert ? "Set" : "Clear", order->TolvOrderNo),
               tolvLogInfo);
    // The new value is only sent; the stored order's flags are not changed here. Flags of 0x40001
    // go out as 0x1 on a clear.
    SendAlertFlags(*order, flags, nullptr);
    if (order->OrderFlags2 & 0x1)
        AddSubmittedOrder(order->TolvOrderNo);
    return true;
}

void TOrderActionControl::OnInactiveFmsAlert(void *, TtolvOrder *order)
{
    if (!order)
        return;
    // Bit 0x10 marks the side of the combination: with it the children are cleared first and then
    // the order, without it only the order.
    if (order->OrderFlags4 & 0x10)
        RemoveCombineParentOrdAlert(order);
    else
        RemoveCombineChildOrdAlert(order);
}

bool TOrderActionControl::RemoveCombineChildOrdAlert(TtolvOrder *order)
{
    if (!order || CombinedModelMissing(*order))
        return true;
    // A child carries its alert in two fields, 0x40000 in one and 0x40 in the other, and both are
    // cleared in a single line.
    const qint32 flags489 = order->OrderFlags2 & ~0x40000;
    const qint32 flags491 = order->OrderFlags4 & ~0x40;
    SendAlertFlags(*order, flags489, &flags491);
    // Called whether or not the line went out.
    OnManualCancel.Call(order);
    return true;
}

bool TOrderActionControl::RemoveCombineParentOrdAlert(TtolvOrder *order)
{
    if (!order || CombinedModelMissing(*order))
        return true;
    // Only children with 0x40 set get a line of their own. The parent's line follows theirs and
    // leaves the second flag field out.
    for (TtolvOrder *child : CombineChildren(*order))
        if (child && (child->OrderFlags4 & 0x40))
            RemoveCombineChildOrdAlert(child);
    SendAlertFlags(*order, order->OrderFlags2 & ~0x40000, nullptr);
    return true;
}

QList<TtolvOrder *> TOrderActionControl::CombineChildren(const TtolvOrder &parent) const
{
    QList<TtolvOrder *> children;
    const TFmsOrderModel *model = TFmsOrderModel::GetInstance();
    const TFmsChildOrders *group = model ? model->GetFmsChildOrds(&parent) : nullptr;
    // The model knows the children by number only. Numbers the order list does not hold are
    // skipped, so the result may be shorter than the group, and without a model or list it is
    // empty.
    if (group && OrderList)
        for (const QString &number : group->OrderNumbers)
            if (TtolvOrder *child = OrderList->getOrderByOrderNum(number))
                children << child;
    return children;
}

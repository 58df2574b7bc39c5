// The order action control's allowed actions and its dispatch: which codes
// an order allows now, which the login may use, the two entries the order
// book, the price alerts and the position monitor call, the checks before a
// code is carried out, and the high-touch checks and alert flags of work
// and combined orders.
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TFmsOrderModel.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/DDSLine.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>

#include <initializer_list>
#include <map>
#include <memory>

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("TOrderActionControl", text);
}

QString LoggedInUser()
{
    if (TUserProfile::IsInstalled())
        return TUserProfile::GetInstance()->UserId;
    return TRv7BaseSessionModel::GetInstance()->GetLoginID();
}

bool Entitled(const char *name)
{
    return TRv7BaseSessionModel::GetInstance()->CheckEntitlement(QString::fromLatin1(name));
}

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

bool Allows(const TOrderActionSet &set, int code)
{
    return code >= 0 && code < int(set.size()) && set.test(size_t(code));
}

bool Working(int status)
{
    return status == 1 || status == 2;
}

bool WorkingOrInactive(int status)
{
    return status == 1 || status == 2 || status == 5;
}

// A bracket order of the buy-back kind.
bool IsBBOrder(const TtolvOrder &order)
{
    return (order.OrderFlags2 & 0x8000000) && order.AlgoCommand.contains(QLatin1String("BBO:BBOGroup="));
}

bool IsBracketLeg(const TtolvOrder &order)
{
    return order.OrderFlags3 & (0x80000 | 0x100000);
}

void Warn(const QString &text)
{
    RV7MessageDlg(text, platform::MsgDlgType::Warning, platform::mbOK, 0);
}

void Refused()
{
    tolvLogMsg(QStringLiteral("Actions Checking failed,OnActionTake Exit"), tolvLogInfo);
}

// An action whose operation is not part of this control yet: said in the
// log and reported as not done.

// --- the operations by code -----------------------------------------------------------
//
// The one place where a code meets the operation that carries it out. The
// codes of the "awaiting" tables are offered and checked like the others,
// but their operations (named as they will be) join the control with its
// cancel, change, reset and reverse actions, held lines and bracket legs,
// and with its bulk reference changes and position closing: each moves
// from its awaiting table into the operation table beside it as it lands.

using TOrderOp = bool (*)(TOrderActionControl &control, void *sender, TtolvOrder *order, int code);

// A new order from the source (all fields) without its number; the
// dispatch owns it and frees it after the call.
std::unique_ptr<TtolvOrder> CopyOf(const TtolvOrder &source, bool withGroupMembers)
{
    auto copy = std::make_unique<TtolvOrder>();
    copy->assign(source);
    copy->TolvOrderNo.clear();
    if (withGroupMembers)
        if (const TElHashList<TtolvOrder> *members = source.groupSubOrderList())
            for (int i = 0; i < members->Count(); ++i)
                if (TtolvOrder *member = members->GetByIndex(i))
                    copy->AddGroupSubOrder(member);
    return copy;
}

bool MarkCopy(TtolvOrder &copy, bool fullCopy)
{
    if (!copy.SetOption(QStringLiteral("CopySource"), QStringLiteral("OrderBook")))
        return false;
    return !fullCopy || copy.SetOption(QStringLiteral("CopyStyle"), QStringLiteral("FullCopy"));
}

bool NoEffect(TOrderActionControl &, void *, TtolvOrder *, int)
{
    return true;
}

// The shapes of the operations a code can stand for; the table below
// names, for each code, the shape and the member that carries it out.
using C = TOrderActionControl;

// An operation that answers nothing: the action counts as taken.
template <void (C::*Operation)(void *, TtolvOrder *)>
bool Act(C &c, void *sender, TtolvOrder *order, int)
{
    (c.*Operation)(sender, order);
    return true;
}

// The same with the control itself as the sender.
template <void (C::*Operation)(void *, TtolvOrder *)>
bool ActAsControl(C &c, void *, TtolvOrder *order, int)
{
    (c.*Operation)(&c, order);
    return true;
}

// An operation whose answer is the dispatch's.
template <bool (C::*Operation)(void *, TtolvOrder *)>
bool Answer(C &c, void *sender, TtolvOrder *order, int)
{
    return (c.*Operation)(sender, order);
}

// One of the control's events, raised with the control as sender; unbound,
// the action counts as taken.
template <C::TOrderEvent C::*Event>
bool Raise(C &c, void *, TtolvOrder *order, int)
{
    return (c.*Event).Call(&c, order).value_or(true);
}

bool ChangeDown(C &c, void *sender, TtolvOrder *order, int code)
{
    return c.ChangeDownOrder(sender, order, code);
}

bool Reset(C &c, void *, TtolvOrder *order, int)
{
    c.ResetOrder(order);
    return true;
}

bool SetAlert(C &c, void *, TtolvOrder *order, int)
{
    return c.OnAlertAction(&c, order, true);
}

bool ClearAlert(C &c, void *, TtolvOrder *order, int)
{
    if (IsFMSOrder(order)) {
        c.OnInactiveFmsAlert(&c, order);
        return true;
    }
    return c.OnAlertAction(&c, order, false);
}

bool SliceOddLot(C &c, void *, TtolvOrder *order, int)
{
    c.WorkOddLot(order);
    return true;
}

bool CancelSelection(C &c, void *sender, TtolvOrder *order, int)
{
    return c.OnMutiSelectCancel(c.SelectionOf(sender), order);
}

// The filled part on the other side, to order entry as a reverse.
bool ReverseFilled(C &c, void *, TtolvOrder *order, int)
{
    if (!c.OnReverseOrder.Assigned() || order->FillQty <= 0)
        return true;
    auto copy = CopyOf(*order, false);
    copy->Quantity = order->FillQty;
    if (copy->Side == 0 || copy->Side == 1)
        copy->Side = 1 - copy->Side;
    return c.OnReverseOrder.Call(&c, copy.get()).value_or(true);
}

// The unfilled part, to order entry as a replacement.
bool ReplaceRemainder(C &c, void *, TtolvOrder *order, int)
{
    if (!c.OnReplaceOrder.Assigned())
        return true;
    auto copy = CopyOf(*order, false);
    copy->Quantity = order->Quantity - order->FillQty;
    return c.OnReplaceOrder.Call(&c, copy.get()).value_or(true);
}

// A copy to order entry: the whole order or its unfilled part, with or
// without the group's members and the full-copy mark.
template <bool Remainder, bool FullCopy>
bool CopyToEntry(C &c, void *, TtolvOrder *order, int)
{
    if (!c.OnCopyOrder.Assigned())
        return true;
    auto copy = CopyOf(*order, FullCopy);
    if (Remainder)
        copy->Quantity = order->Quantity - order->FillQty;
    if (!MarkCopy(*copy, FullCopy))
        return false;
    // A partial copy with nothing left to order is not offered.
    if (Remainder && !FullCopy && copy->Quantity <= 0)
        return true;
    return c.OnCopyOrder.Call(&c, copy.get()).value_or(true);
}

const std::map<int, TOrderOp> &OrderOperations()
{
    static const std::map<int, TOrderOp> table = {
        {5, Reset},
        {6, Raise<&C::OnChangeOrder>},
        {7, Act<&C::CancelOrder>},
        {19, Raise<&C::OnChangeOrderQty>},
        {24, Act<&C::CancelWorkOrder>},
        {29, SetAlert},
        {30, ClearAlert},
        {34, Act<&C::OnOrdRevsNoCheck>},
        {35, Act<&C::OnOrdAddNoCheck>},
        {36, Act<&C::OnOrdDedNoCheck>},
        {37, Answer<&C::SellAllPos>},
        {41, Act<&C::OnMultiSelectEditCustomInfo>},
        {42, NoEffect},
        {43, ActAsControl<&C::BulkChangeRefNoCheck>},
        {46, ReverseFilled},
        {47, ReplaceRemainder},
        {48, Answer<&C::CancelOrderNoCheck>},
        {49, Answer<&C::ChangeOrderState>},
        {51, CopyToEntry<true, true>},
        {52, NoEffect},
        {54, CopyToEntry<true, false>},
        {55, CopyToEntry<false, true>},
        {59, CancelSelection},
        {60, Act<&C::OnOrdRevs>},
        {61, Act<&C::OnOrdAdd>},
        {62, Act<&C::OnOrdDed>},
        {69, SliceOddLot},
        {76, ChangeDown},
        {77, ChangeDown},
        {78, Act<&C::OnInactiveFmsAlert>},
        {79, Answer<&C::FmsChangeOrder>},
        {82, Act<&C::CancelOrder>},
        {85, Act<&C::ChangeStopToMarketOrder>},
        {86, NoEffect},
    };
    return table;
}

// The codes that address an exchange order at the order book's entry.
bool AddressesExchOrder(int code)
{
    switch (code) {
    case 20: case 21: case 22: case 23: case 39: case 44: case 63: return true;
    default: return false;
    }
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
    if (!Entitled("ORDReset"))
        Remove(actions, {5});
    // The spread changes (35, 36, 61, 62) are changes of the order.
    if (!Entitled("ORDChange"))
        Remove(actions, {6, 19, 79, 35, 36, 61, 62});
    // 24, 48 and 59 cancel as surely as 7 does, only without a question.
    if (!Entitled("ORDCancel"))
        Remove(actions, {7, 18, 51, 82, 24, 48, 59});
    return actions;
}

TOrderActionSet TOrderActionControl::getOrderActions(const TtolvOrder *order) const
{
    TOrderActionSet s;
    if (!order) {
        tolvLogMsg(QStringLiteral("Order is null,GetOrderActions failed"), tolvLogInfo);
        return s;
    }
    const bool fms = IsFMSOrder(order);
    if (fms && order->User != LoggedInUser())
        return s;
    const int status = order->Status;
    const bool si = IsSIOrder(order);

    Add(s, {59, 34, 60});
    if (Working(status))
        Add(s, {35, 36, 61, 62});
    if ((order->OrderFlags2 & 0x1) && Working(status) && GetWorkOrderSilceQty(order) > 0 &&
        !(order->OrderFlags2 & 0x40000))
        Add(s, {69});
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
    if (order->ProgressFlags & 0x8)
        Remove(s, {5, 6, 7, 19, 24, 48, 69, 79, 82});
    int changeDown = 0;
    if (order->GetChangeDownQty(changeDown))
        Add(s, {order->GetWorkOrderOutQty() > changeDown ? 77 : 76});
    if (fms) {
        Remove(s, {6, 19});
        Add(s, {78});
    }

    // Bracket legs still working: 85 (to market) and, unless trailing, 86.
    bool markA = false, markB = false;
    if (order->GroupMark) {
        const TtolvOrder *mainLeg = nullptr;
        if (const TElHashList<TtolvOrder> *members = order->groupSubOrderList())
            for (int i = 0; i < members->Count(); ++i) {
                const TtolvOrder *member = members->GetByIndex(i);
                if (!member)
                    continue;
                if (IsBracketLeg(*member)) {
                    if (WorkingOrInactive(member->Status)) {
                        markA = true;
                        if (!(order->OrderFlags3 & 0x400000))
                            markB = true;
                    }
                } else {
                    mainLeg = member;
                }
            }
        if (mainLeg && mainLeg->Status != 3)
            markA = markB = false;
    } else if (IsBracketLeg(*order) && WorkingOrInactive(status)) {
        markA = true;
        markB = !(order->OrderFlags3 & 0x400000);
    }
    if (markA)
        Add(s, {85});
    if (markB)
        Add(s, {86});

    TOrderActionSet entitled = s;
    s &= AllowedActions & FilterEntitlement(entitled);
    // The reverses of a live order cancel it first.
    if (WorkingOrInactive(status) && !Entitled("ORDCancel"))
        Remove(s, {34, 60});
    Add(s, {29, 30, 37, 41, 42, 43, 46, 54, 55});
    if (si && !s.test(82))
        s.reset(48);
    return s;
}

// --- dispatch -----------------------------------------------------------------------------

const QStringList *TOrderActionControl::SelectionOf(const void *sender) const
{
    for (const QStringList *selection : m_selections)
        if (selection == sender)
            return selection;
    return nullptr;
}

bool TOrderActionControl::OnActionTaken(const QStringList &selection, const QString &orderId, int code)
{
    m_selections.push_back(&selection);
    struct Pop {
        std::vector<const QStringList *> &list;
        ~Pop() { list.pop_back(); }
    } pop{m_selections};
    return OnActionTaken(static_cast<void *>(const_cast<QStringList *>(&selection)), orderId, code);
}

bool TOrderActionControl::OnActionTaken(void *sender, const QString &orderId, int code)
{
    if (AddressesExchOrder(code)) {
        TexchOrder *exchOrder = OrderList ? OrderList->getExchOrder(orderId) : nullptr;
        if (!exchOrder)
            return true;
        return OnActionTaken(static_cast<void *>(this), exchOrder, code);
    }
    if (code == 38 || code == 40)
        return true;
    if (code == 45) {
        OnAmendTrade.Call(this, orderId);
        return true;
    }
    QString number = orderId;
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
        Warn(Tr("that a row is not selected"));
        return true;
    }
    return OnActionTaken(sender, order, code);
}

bool TOrderActionControl::SubAccountRefuses(const TtolvOrder *order, int code) const
{
    if (!order || m_settings.SubACChangeOrderbyMaster || !TRv7ApplicationProfile::GetInstance()->GetIsSubAcctLogin())
        return false;
    switch (code) {
    case 6: case 7: case 20: case 21: case 22: case 23: break;
    default: return false;
    }
    const QString master = order->OptionValue(QStringLiteral("Master"));
    if (master.isEmpty() || master != OnMasterAccountOf.Call(order->Account).value_or(QString()))
        return false;
    Warn(Tr("Can not change/cancel order placed by master account"));
    return true;
}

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
    if (code == 6 || code == 7)
        if (SubAccountRefuses(order, code))
            return true;
    return DispatchOrderCode(sender, order, code);
}

bool TOrderActionControl::DispatchOrderCode(void *sender, TtolvOrder *order, int code)
{
    tolvLogMsg(QStringLiteral("Action %1 on order %2").arg(code).arg(order->TolvOrderNo), tolvLogInfo);
    const auto &operations = OrderOperations();
    if (const auto op = operations.find(code); op != operations.end())
        return op->second(*this, sender, order, code);
    return true;
}

bool TOrderActionControl::OnActionTaken(void *, TexchOrder *exchOrder, int code)
{
    if (!exchOrder)
        return true;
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
    switch (code) {
    case 44: return OnAmendExchOrder.Call(this, exchOrder).value_or(true);
    case 39: return true;
    default: break;
    }
    if (!Working(exchOrder->Status))
        return true;
    if (code == 21)
        return OnChangeExch.Call(this, exchOrder).value_or(true);
    if (code == 20)
        return !parent || (parent->OrderFlags2 & 0x1) || CancelNonWorkExchOrder(exchOrder);
    if (code == 7 || code == 23)
        return CancelExchorder(this, exchOrder);
    return true;
}

bool TOrderActionControl::OnActionTaken(void *sender, const QStringList &orderNumbers, int code)
{
    switch (code) {
    case 16: return ActivateAllOrder(sender, orderNumbers);
    case 17: return InactiveAllOrder(sender, orderNumbers);
    case 18: return CancelAllOrder(sender, orderNumbers);
    case 31: return ReverseAllOrder(sender, orderNumbers);
    case 32: return CHSAAllOrder(sender, orderNumbers);
    case 33: return CHSDAllOrder(sender, orderNumbers);
    case 42: return BulkAllOrder(sender, orderNumbers);
    default: return true;
    }
}

// --- high-touch orders --------------------------------------------------------------------

bool TOrderActionControl::IsDMAOrder(const TexchOrder *order)
{
    return order && !(order->OrderFlags2 & (0x10000000 | 0x20000000));
}

bool TOrderActionControl::IsHighTouchOrder(const TexchOrder *order)
{
    return order && (order->OrderFlags2 & (0x10000000 | 0x20000000));
}

bool TOrderActionControl::isInFinalStatus(const TtolvOrder *order)
{
    return order && (order->Status == 3 || order->Status == 4) && !(order->ProgressFlags & 0x8);
}

bool TOrderActionControl::HighTouchDealerChecking(const TtolvOrder *order, int code) const
{
    if (!order)
        return false;
    if (IsDMAOrder(order))
        return true;
    if (isInFinalStatus(order))
        return false;
    const bool parent = order->OrderFlags2 & 0x10000000;
    const QString user = LoggedInUser();
    if (parent && (code == 29 || code == 30 || code == 58 || code == 69)) {
        Warn(Tr("You are not the trader for order[%1],Please contact the trader.").arg(order->TolvOrderNo));
        tolvLogMsg(QStringLiteral("User[%1] cannot work parent order[%2]. OnActionTake Exit")
                       .arg(user, order->TolvOrderNo),
                   tolvLogInfo);
    } else if (parent && (code == 6 || code == 7)) {
        Warn(Tr("Trader can not operate parent order[%1]").arg(order->TolvOrderNo));
        tolvLogMsg(QStringLiteral("User[%1] cannot operate parent order[%2]. OnActionTake Exit")
                       .arg(user, order->TolvOrderNo),
                   tolvLogInfo);
    } else if (!parent) {
        Warn(Tr("You cannot access this level of order,Please contact your Dealer.\r\nOrder(s):%1")
                 .arg(order->TolvOrderNo));
        tolvLogMsg(QStringLiteral("Sales can not operate other orders"), tolvLogInfo);
    }
    return false;
}

// --- alert flags --------------------------------------------------------------------------

bool TOrderActionControl::SendAlertFlags(const TtolvOrder &order, qint32 flags489, const qint32 *flags491)
{
    try {
        TOrderLine line(QStringLiteral("schange|"));
        DDSAddString(line, 6, order.TolvOrderNo);
        DDSAddString(line, 13, LoggedInUser());
        DDSAddInteger(line, 489, flags489);
        if (flags491)
            DDSAddInteger(line, 491, *flags491);
        return SendOrderLine(line);
    } catch (const ECommandText &e) {
        tolvLogMsg(QStringLiteral("Alert change not sent: ") + QString::fromUtf8(e.what()), tolvLogError);
        return false;
    }
}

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
    RemoveChildOrderAlert(order);
    // Clearing clears: an order without the alert stays without it.
    const qint32 flags = setAlert ? (order->OrderFlags2 | 0x40000) : (order->OrderFlags2 & ~0x40000);
    tolvLogMsg(QStringLiteral("%1 alert of order %2").arg(setAlert ? "Set" : "Clear", order->TolvOrderNo),
               tolvLogInfo);
    SendAlertFlags(*order, flags, nullptr);
    if (order->OrderFlags2 & 0x1)
        AddSubmittedOrder(order->TolvOrderNo);
    return true;
}

void TOrderActionControl::OnInactiveFmsAlert(void *, TtolvOrder *order)
{
    if (!order)
        return;
    if (order->OrderFlags4 & 0x10)
        RemoveCombineParentOrdAlert(order);
    else
        RemoveCombineChildOrdAlert(order);
}

bool TOrderActionControl::RemoveCombineChildOrdAlert(TtolvOrder *order)
{
    if (!order)
        return true;
    if (!TFmsOrderModel::GetInstance()) {
        tolvLogMsg(QStringLiteral("Combined alert of order %1 left: no combined-order model").arg(order->TolvOrderNo),
                   tolvLogInfo);
        return true;
    }
    const qint32 flags489 = order->OrderFlags2 & ~0x40000;
    const qint32 flags491 = order->OrderFlags4 & ~0x40;
    SendAlertFlags(*order, flags489, &flags491);
    OnManualCancel.Call(order);
    return true;
}

bool TOrderActionControl::RemoveCombineParentOrdAlert(TtolvOrder *order)
{
    if (!order)
        return true;
    if (!TFmsOrderModel::GetInstance()) {
        tolvLogMsg(QStringLiteral("Combined alert of order %1 left: no combined-order model").arg(order->TolvOrderNo),
                   tolvLogInfo);
        return true;
    }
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
    if (group && OrderList)
        for (const QString &number : group->OrderNumbers)
            if (TtolvOrder *child = OrderList->getOrderByOrderNum(number))
                children << child;
    return children;
}

#include "Source/Orders/TOrderActionTable.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderRecordBuilder.h"
#include "Source/Orders/TTOLVOrderList.h"

#include <algorithm>
#include <iterator>

namespace {

using C = TOrderActionControl;
using T = TOrderActionTarget;
using Kind = TOrderActionTargetKind;

// --- the shapes of the operations ---------------------------------------------------------

bool NoEffect(C &, const T &)
{
    return true;
}

// An operation on a client order that answers nothing: the action counts
// as taken.
template <void (C::*Operation)(void *, TtolvOrder *)>
bool Act(C &c, const T &t)
{
    (c.*Operation)(t.sender, t.order);
    return true;
}

// The same with the control itself as the sender.
template <void (C::*Operation)(void *, TtolvOrder *)>
bool ActAsControl(C &c, const T &t)
{
    (c.*Operation)(&c, t.order);
    return true;
}

// An operation whose answer is the dispatch's.
template <bool (C::*Operation)(void *, TtolvOrder *)>
bool Answer(C &c, const T &t)
{
    return (c.*Operation)(t.sender, t.order);
}

// One of the control's events, raised with the control as sender; unbound,
// the action counts as taken.
template <C::TOrderEvent C::*Event>
bool Raise(C &c, const T &t)
{
    return (c.*Event).Call(&c, t.order).value_or(true);
}

// An operation on the order numbers of a multi-selection.
template <bool (C::*Operation)(void *, const QStringList &)>
bool OnSelection(C &c, const T &t)
{
    return (c.*Operation)(t.sender, *t.orderNumbers);
}

// --- client orders ---------------------------------------------------------------------------

bool ChangeDown(C &c, const T &t)
{
    return c.ChangeDownOrder(t.sender, t.order, t.code);
}

bool Reset(C &c, const T &t)
{
    c.ResetOrder(t.order);
    return true;
}

bool SetAlert(C &c, const T &t)
{
    return c.OnAlertAction(&c, t.order, true);
}

bool ClearAlert(C &c, const T &t)
{
    if (IsFMSOrder(t.order)) {
        c.OnInactiveFmsAlert(&c, t.order);
        return true;
    }
    return c.OnAlertAction(&c, t.order, false);
}

bool SliceOddLot(C &c, const T &t)
{
    c.WorkOddLot(t.order);
    return true;
}

bool CancelSelection(C &c, const T &t)
{
    return c.OnMutiSelectCancel(c.SelectionOf(t.sender), t.order);
}

// The filled part on the other side, to order entry as a reverse.
bool ReverseFilled(C &c, const T &t)
{
    if (!c.OnReverseOrder.Assigned() || t.order->FillQty <= 0)
        return true;
    const auto copy = TOrderRecordBuilder::FilledOtherSide(*t.order);
    return c.OnReverseOrder.Call(&c, copy.get()).value_or(true);
}

// The unfilled part, to order entry as a replacement.
bool ReplaceRemainder(C &c, const T &t)
{
    if (!c.OnReplaceOrder.Assigned())
        return true;
    const auto copy = TOrderRecordBuilder::Remainder(*t.order);
    return c.OnReplaceOrder.Call(&c, copy.get()).value_or(true);
}

// A copy to order entry: the whole order or its unfilled part, with or
// without the group's members and the full-copy mark.
template <bool Remainder, bool FullCopy>
bool CopyToEntry(C &c, const T &t)
{
    if (!c.OnCopyOrder.Assigned())
        return true;
    const auto copy = TOrderRecordBuilder::CopyForEntry(*t.order, Remainder, FullCopy);
    if (!copy)
        return false;
    // A partial copy with nothing left to order is not offered.
    if (Remainder && !FullCopy && copy->Quantity <= 0)
        return true;
    return c.OnCopyOrder.Call(&c, copy.get()).value_or(true);
}

// --- exchange orders and numbers -----------------------------------------------------------

bool AmendExchOrder(C &c, const T &t)
{
    return c.OnAmendExchOrder.Call(&c, t.exchOrder).value_or(true);
}

bool ChangeExch(C &c, const T &t)
{
    return c.OnChangeExch.Call(&c, t.exchOrder).value_or(true);
}

// A work order's exchange orders are cancelled through the work order.
bool CancelNonWorkExch(C &c, const T &t)
{
    return !t.parent || (t.parent->OrderFlags2 & 0x1) || c.CancelNonWorkExchOrder(t.exchOrder);
}

bool CancelExch(C &c, const T &t)
{
    return c.CancelExchorder(&c, t.exchOrder);
}

// The order book names an exchange order by its number: found, it is
// acted on with the control as sender; not found, nothing happens.
bool ExchOrderOfNumber(C &c, const T &t)
{
    TexchOrder *exchOrder = c.OrderList ? c.OrderList->getExchOrder(t.number) : nullptr;
    if (!exchOrder)
        return true;
    return c.OnActionTaken(static_cast<void *>(&c), exchOrder, t.code);
}

bool AmendTrade(C &c, const T &t)
{
    c.OnAmendTrade.Call(&c, t.number);
    return true;
}

// --- the table -----------------------------------------------------------------------------

using Entry = TOrderActionTable::Entry;

const Entry kEntries[] = {
    // At the order book's entry, before any client order is looked up.
    {Kind::Number, 20, ExchOrderOfNumber},
    {Kind::Number, 21, ExchOrderOfNumber},
    {Kind::Number, 22, ExchOrderOfNumber},
    {Kind::Number, 23, ExchOrderOfNumber},
    {Kind::Number, 38, NoEffect},
    {Kind::Number, 39, ExchOrderOfNumber},
    {Kind::Number, 40, NoEffect},
    {Kind::Number, 44, ExchOrderOfNumber},
    {Kind::Number, 45, AmendTrade},
    {Kind::Number, 63, ExchOrderOfNumber},

    {Kind::Order, 5, Reset},
    {Kind::Order, 6, Raise<&C::OnChangeOrder>},
    {Kind::Order, 7, Act<&C::CancelOrder>},
    {Kind::Order, 19, Raise<&C::OnChangeOrderQty>},
    {Kind::Order, 24, Act<&C::CancelWorkOrder>},
    {Kind::Order, 29, SetAlert},
    {Kind::Order, 30, ClearAlert},
    {Kind::Order, 34, Act<&C::OnOrdRevsNoCheck>},
    {Kind::Order, 35, Act<&C::OnOrdAddNoCheck>},
    {Kind::Order, 36, Act<&C::OnOrdDedNoCheck>},
    {Kind::Order, 37, Answer<&C::SellAllPos>},
    {Kind::Order, 41, Act<&C::OnMultiSelectEditCustomInfo>},
    {Kind::Order, 42, NoEffect},
    {Kind::Order, 43, ActAsControl<&C::BulkChangeRefNoCheck>},
    {Kind::Order, 46, ReverseFilled},
    {Kind::Order, 47, ReplaceRemainder},
    {Kind::Order, 48, Answer<&C::CancelOrderNoCheck>},
    {Kind::Order, 49, Answer<&C::ChangeOrderState>},
    {Kind::Order, 51, CopyToEntry<true, true>},
    {Kind::Order, 52, NoEffect},
    {Kind::Order, 54, CopyToEntry<true, false>},
    {Kind::Order, 55, CopyToEntry<false, true>},
    {Kind::Order, 59, CancelSelection},
    {Kind::Order, 60, Act<&C::OnOrdRevs>},
    {Kind::Order, 61, Act<&C::OnOrdAdd>},
    {Kind::Order, 62, Act<&C::OnOrdDed>},
    {Kind::Order, 69, SliceOddLot},
    {Kind::Order, 76, ChangeDown},
    {Kind::Order, 77, ChangeDown},
    {Kind::Order, 78, Act<&C::OnInactiveFmsAlert>},
    {Kind::Order, 79, Answer<&C::FmsChangeOrder>},
    {Kind::Order, 82, Act<&C::CancelOrder>},
    {Kind::Order, 85, Act<&C::ChangeStopToMarketOrder>},
    {Kind::Order, 86, NoEffect},

    {Kind::ExchOrder, 7, CancelExch, true},
    {Kind::ExchOrder, 20, CancelNonWorkExch, true},
    {Kind::ExchOrder, 21, ChangeExch, true},
    {Kind::ExchOrder, 23, CancelExch, true},
    {Kind::ExchOrder, 39, NoEffect},
    {Kind::ExchOrder, 44, AmendExchOrder},

    // Activation and inactivation are never allowed (codes 8 and 1), so
    // both end without effect.
    {Kind::Selection, 16, OnSelection<&C::ActivateAllOrder>},
    {Kind::Selection, 17, OnSelection<&C::InactiveAllOrder>},
    {Kind::Selection, 18, OnSelection<&C::CancelAllOrder>},
    {Kind::Selection, 31, OnSelection<&C::ReverseAllOrder>},
    {Kind::Selection, 32, OnSelection<&C::CHSAAllOrder>},
    {Kind::Selection, 33, OnSelection<&C::CHSDAllOrder>},
    {Kind::Selection, 42, OnSelection<&C::BulkAllOrder>},
};

bool Working(int status)
{
    return status == 1 || status == 2;
}

} // namespace

const TOrderActionTable::Entry *TOrderActionTable::Find(TOrderActionTargetKind kind, int code)
{
    const auto found = std::find_if(std::begin(kEntries), std::end(kEntries),
                                    [&](const Entry &entry) { return entry.kind == kind && entry.code == code; });
    return found == std::end(kEntries) ? nullptr : found;
}

bool TOrderActionTable::Dispatch(TOrderActionControl &control, const TOrderActionTarget &target)
{
    const Entry *entry = Find(target.kind, target.code);
    if (!entry)
        return true;
    if (entry->whileWorking && !(target.exchOrder && Working(target.exchOrder->Status)))
        return true;
    return entry->operation(control, target);
}

/*
 * Works on every added or changed record of the order list. An order of the login user is sent by
 * its flag bits to the parent, child or uncombine step, an exchange order to the trade booking
 * step. Children are filed by "combineRef" and parents by "combineKey", and the steps find the
 * other side through that shared value. Their decisions leave as state change lines through the
 * line finisher, or as cancels and bookings through the order action control. When a parent is
 * found cancelled before the list has reloaded, its children's cancels wait for
 * DoCancelAfterReload.
 */
#include "Source/Orders/TFmsOrderModel.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Records/DDSLine.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TOrderCommandBuilder.h"
#include "Source/Orders/TOrderLineFinisher.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "platform/CodePage.h"

#include <utility>
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

namespace {

// Returns the pointer by reference, so that reading, installing and uninstalling all go through
// this one variable.
TFmsOrderModel *&Installed()
{
    static TFmsOrderModel *model = nullptr;
    return model;
}

// A flag word the servers would read as "unchanged" when it is 0.
qint32 WireFlags(qint32 flags)
{
    // Clearing the last set bit gives such a 0: 0x40 & ~0x40 is sent as 0x80000000.
    return flags == 0 ? static_cast<qint32>(0x80000000u) : flags;
}

// The statuses in which ProcessChild leaves a child alone even though its fill equals its
// allocation.
bool IsFinal(int status)
{
    return status == 4 || status == -1 || status == 3 || status == 14 || status == 7 || status == 5;
}

} // namespace

TFmsOrderModel::TFmsOrderModel(TTOLVOrderBaseList &list) : m_list(list)
{
    // The callback captures this, so the destructor has to stop the listening.
    m_list.Listen(this, TStoreRecordKind::Order | TStoreRecordKind::ExchOrder,
                  [this](const TOrderStoreChange &change) { receiveMessage(change); });
    // On a list that is already loaded no callback is registered, and ProcessParent cancels at
    // once instead of queueing.
    if (!m_list.Reloaded) {
        m_waitingForReload = true;
        m_list.RegisterReload(this, [this](void *, void *) { DoCancelAfterReload(); });
    }
}

TFmsOrderModel::~TFmsOrderModel()
{
    // Another model may have been installed in the meantime; that one stays installed.
    if (Installed() == this)
        Installed() = nullptr;
    m_list.StopListening(this);
    if (m_waitingForReload)
        m_list.RemoveReloadCallBack(this);
}

TFmsOrderModel *TFmsOrderModel::GetInstance()
{
    return Installed();
}

void TFmsOrderModel::SetInstance(TFmsOrderModel *model)
{
    Installed() = model;
}

// The caller owns the model and the installed pointer only borrows it: dropping the returned value
// destroys the model and uninstalls it.
std::unique_ptr<TFmsOrderModel> InstallFmsOrderModel(TTOLVOrderBaseList &list)
{
    auto model = std::make_unique<TFmsOrderModel>(list);
    TFmsOrderModel::SetInstance(model.get());
    return model;
}

// An empty number gives nullptr without a search. Callers rely on this, since a missing option or
// an unknown key in m_parents arrives here as an empty string.
TtolvOrder *TFmsOrderModel::Stored(const QString &orderNo) const
{
    return orderNo.isEmpty() ? nullptr : m_list.getOrderByOrderNum(orderNo);
}

const TFmsChildOrders *TFmsOrderModel::GetFmsChildOrds(const TtolvOrder *parent) const
{
    if (!parent)
        return nullptr;
    // Uses find rather than the index operator, so that asking for an unknown key creates no empty
    // group.
    const auto found = m_children.find(parent->OptionValue(QStringLiteral("combineKey")));
    return found == m_children.end() ? nullptr : found->second.get();
}

// Goes from the reference to the filed order number and from there to the stored order, which must
// still be a parent under the same reference.
TtolvOrder *TFmsOrderModel::GetFmsParentOrd(const TtolvOrder *child) const
{
    if (!child)
        return nullptr;
    const QString ref = child->OptionValue(QStringLiteral("combineRef"));
    TtolvOrder *parent = Stored(m_parents.value(ref));
    // The order may have changed since it was filed as the parent.
    if (!parent || !(parent->OrderFlags4 & kParent) || parent->OptionValue(QStringLiteral("combineKey")) != ref)
        return nullptr;
    return parent;
}

bool TFmsOrderModel::IsFMSExch(const TexchOrder *subOrder) const
{
    if (!subOrder)
        return false;
    const TtolvOrder *order = Stored(subOrder->TolvOrderNo);
    return order && !order->BasketID.isEmpty() && IsFMSOrder(order);
}

// Without an order action control the answer is false, so callers that ask here first cancel
// nothing.
bool TFmsOrderModel::CanCancelOrder(TtolvOrder *order) const
{
    TOrderActionControl *control = TOrderActionControl::GetInstance();
    return order && control && control->getOrderActions(order).test(48);
}

TFmsChildOrders &TFmsOrderModel::GroupOf(const QString &combineRef)
{
    // The index operator adds a null pointer for a new reference, which is filled below before it
    // is dereferenced. As the map holds pointers, a group stays at its address while others are
    // added.
    std::unique_ptr<TFmsChildOrders> &group = m_children[combineRef];
    if (!group) {
        group = std::make_unique<TFmsChildOrders>();
        group->CombineRef = combineRef;
    }
    return *group;
}

void TFmsOrderModel::receiveMessage(const TOrderStoreChange &change)
{
    // The tables may keep the number of a removed order; Stored then gives nullptr for it and the
    // users of the tables skip it.
    if (change.What() == TStoreChangeKind::Removed)
        return;
    const QString own = orderactions::LoginUser();
    if (TtolvOrder *order = change.Order()) {
        // Orders of other kinds or other users are neither filed in the tables nor worked on.
        if (!IsFMSOrder(order) || order->User != own)
            return;
        // The order of the tests matters, as an order can carry several bits: 0x50 is handled as a
        // parent, 0x60 as a child that is combined, and only 0x40 without the other two reaches
        // ProcessUncombine.
        if (order->OrderFlags4 & kParent)
            ProcessParent(order);
        else if (order->OrderFlags4 & kChild)
            ProcessChild(order);
        else if (order->OrderFlags4 & kCombined)
            ProcessUncombine(order);
        return;
    }
    if (TexchOrder *subOrder = change.ExchOrder()) {
        if (subOrder->User == own && IsFMSExch(subOrder))
            ProcessSubOrder(subOrder);
    }
}

void TFmsOrderModel::ProcessChild(TtolvOrder *child)
{
    TFmsChildOrders &group = GroupOf(child->OptionValue(QStringLiteral("combineRef")));
    // Each update of a child comes through here, so the test keeps its number in the group once.
    if (!group.OrderNumbers.contains(child->TolvOrderNo))
        group.OrderNumbers << child->TolvOrderNo;

    // A cancelled child loses its combined bit, for example 0x60 becomes 0x20. Any other combined
    // child has its parent marked as state change pending.
    if (child->OrderFlags4 & kCombined) {
        if (child->Status == 4) {
            SendStateChange(*child, std::nullopt, child->OrderFlags4 & ~kCombined);
        } else if (TtolvOrder *parent = GetFmsParentOrd(child)) {
            // A parent that already carries the bit gets no further line, however many child
            // updates follow.
            if (!(parent->OrderFlags2 & kStateChangePending))
                SendStateChange(*parent, parent->OrderFlags2 | kStateChangePending, std::nullopt);
        }
        ManualCancel(child);
    }

    // A child filled up to what was allocated to it has nothing left to do.
    if (child->FillQty > 0 && child->FillQty < child->Quantity && !IsFinal(child->Status)) {
        // A missing or unreadable AllocationQty counts as 0 and cannot match, because FillQty is
        // above 0 here. With 300 filled of 1000, an allocation of 300 cancels the rest, while 500
        // or none leaves the child working.
        bool isNumber = false;
        int allocated = child->OptionValue(QStringLiteral("AllocationQty")).toInt(&isNumber);
        if (!isNumber)
            allocated = 0;
        if (allocated == child->FillQty)
            CancelNoCheck(child, "child order filled up to its allocation");
    }
}

void TFmsOrderModel::ProcessParent(TtolvOrder *parent)
{
    const QString key = parent->OptionValue(QStringLiteral("combineKey"));
    // The first parent of a key keeps it while it is still that parent.
    const TtolvOrder *filed = Stored(m_parents.value(key));
    // This order takes over the key when the filed one has left the store, lost its parent bit or
    // moved to another key.
    if (!filed || !(filed->OrderFlags4 & kParent) || filed->OptionValue(QStringLiteral("combineKey")) != key)
        m_parents.insert(key, parent->TolvOrderNo);

    if (const TFmsChildOrders *group = GetFmsChildOrds(parent)) {
        // The walk sends lines and may cancel: copy the numbers first.
        const QStringList numbers = group->OrderNumbers;
        for (const QString &number : numbers) {
            TtolvOrder *child = Stored(number);
            if (!child)
                continue;
            // The number was filed while the order had the child bit. If the bit has gone since,
            // it is put back, and nothing else is done for this child in this pass.
            if (!(child->OrderFlags4 & kChild)) {
                SendStateChange(*child, std::nullopt, child->OrderFlags4 | kChild);
                continue;
            }
            // Before the reload the parent's number is queued, not the child's, and only once even
            // if several children qualify. DoCancelAfterReload then walks the whole group again.
            if (parent->Status == 4 && parent->FillQty == 0 && CanCancelOrder(child)) {
                if (m_list.Reloaded)
                    CancelNoCheck(child, "parent order cancelled unfilled");
                else if (!m_pendingCancel.contains(parent->TolvOrderNo))
                    m_pendingCancel << parent->TolvOrderNo;
            } else if ((parent->OrderFlags4 & kParentCombinePending) && (child->OrderFlags4 & kCombined) &&
                       child->Status != 4) {
                // One line clears both pending marks of the parent: 0x40000 in tag 489 and 0x80 in
                // tag 491, so 0x90 becomes 0x10.
                SendStateChange(*parent, parent->OrderFlags2 & ~kStateChangePending,
                                parent->OrderFlags4 & ~kParentCombinePending);
            }
        }
    }

    // The option holds an order number, which is looked up directly and need not belong to the
    // parent's group.
    if (TtolvOrder *named = Stored(parent->OptionValue(QStringLiteral("ManualCancel"))))
        if (CanCancelOrder(named))
            CancelNoCheck(named, "named by its parent's manual cancel");

    // A cancelled parent does not keep the state change pending mark.
    if (parent->Status == 4 && (parent->OrderFlags2 & kStateChangePending))
        SendStateChange(*parent, parent->OrderFlags2 & ~kStateChangePending, std::nullopt);
}

// Handles an order that is combined but neither parent nor child. While it is not cancelled, it is
// marked as state change pending once; updates that already carry the bit send nothing more.
void TFmsOrderModel::ProcessUncombine(TtolvOrder *order)
{
    if (order->Status == 4) {
        if (TOrderActionControl *control = TOrderActionControl::GetInstance()) {
            tolvLogMsg(QStringLiteral("Combined order %1 cancelled: its alert is taken off").arg(order->TolvOrderNo),
                       tolvLogInfo);
            control->OnActionTaken(control, order, 78);
        }
    } else if (!(order->OrderFlags2 & kStateChangePending)) {
        SendStateChange(*order, order->OrderFlags2 | kStateChangePending, std::nullopt);
    }
    ManualCancel(order);
}

void TFmsOrderModel::ProcessSubOrder(TexchOrder *subOrder)
{
    if (subOrder->Status == 3)
        return;
    TtolvOrder *order = Stored(subOrder->TolvOrderNo);
    // A manual trade on a child's exchange order is booked, unless the
    // allocator placed it.
    if (!order || order->UserRef.contains(QLatin1String("AutoAllocator")) || !(order->OrderFlags4 & kChild))
        return;
    if (TOrderActionControl *control = TOrderActionControl::GetInstance()) {
        tolvLogMsg(QStringLiteral("Combined child %1: trade booked for exchange order %2")
                       .arg(order->TolvOrderNo, subOrder->OrderNo),
                   tolvLogInfo);
        control->MFTSAmendExchOrder(control, subOrder);
    }
}

void TFmsOrderModel::DoCancelAfterReload()
{
    // The callback serves one reload only. Clearing the flag also keeps the destructor from
    // removing it a second time.
    if (m_waitingForReload) {
        m_list.RemoveReloadCallBack(this);
        m_waitingForReload = false;
    }
    // The member is emptied before the walk, so a parent queued during the cancels goes into a
    // fresh list and does not disturb this one.
    const QStringList pending = std::exchange(m_pendingCancel, {});
    for (const QString &number : pending) {
        TtolvOrder *parent = Stored(number);
        // The reload may have brought a newer state, so the parent must still be cancelled and
        // unfilled.
        if (!parent || parent->Status != 4 || parent->FillQty != 0)
            continue;
        const TFmsChildOrders *group = GetFmsChildOrds(parent);
        if (!group)
            continue;
        const QStringList children = group->OrderNumbers;
        for (const QString &childNo : children)
            if (TtolvOrder *child = Stored(childNo); child && CanCancelOrder(child))
                CancelNoCheck(child, "parent order cancelled unfilled before the reload");
    }
}

// Only sends: the stored order's flags are not touched here, so later tests see the old bits until
// the list brings an update.
void TFmsOrderModel::SendStateChange(const TtolvOrder &order, std::optional<qint32> flags489,
                                     std::optional<qint32> flags491)
{
    try {
        // A word that was not given stays out of the line; a given 0 goes through WireFlags.
        const auto wire = [](std::optional<qint32> flags) {
            return flags ? std::optional<qint32>(WireFlags(*flags)) : std::nullopt;
        };
        const QString line = TOrderCommandBuilder::StateFlags(order, wire(flags489), wire(flags491)).text;
        tolvLogMsg(QStringLiteral("Combined order %1: state change ").arg(order.TolvOrderNo) + line, tolvLogInfo);
        // The account is left empty, so SendLine takes it from the stored order.
        SendLine(line, QString(), order.TolvOrderNo);
    } catch (const ECommandText &e) {
        // A line that cannot be built is logged and dropped, and the caller goes on with its
        // remaining orders.
        tolvLogMsg(QStringLiteral("Combined order state change not sent: ") + QString::fromUtf8(e.what()),
                   tolvLogError);
    }
}

// Asks nothing itself. Callers test CanCancelOrder first, except the allocation case in
// ProcessChild, which goes by IsFinal. The reason text goes to the log only.
void TFmsOrderModel::CancelNoCheck(TtolvOrder *order, const char *why)
{
    TOrderActionControl *control = TOrderActionControl::GetInstance();
    if (!control)
        return;
    tolvLogMsg(QStringLiteral("Combined order %1 cancelled: %2").arg(order->TolvOrderNo, QLatin1String(why)),
               tolvLogInfo);
    control->CancelOrderNoCheck(control, order);
}

// Passes the order to the event manager and cancels nothing itself; without an event manager it
// does nothing.
void TFmsOrderModel::ManualCancel(TtolvOrder *order)
{
    if (TRv7EventMgr *events = TRv7EventMgr::GetInstance())
        events->DispatchManualCxl(order);
}

bool TFmsOrderModel::SendCommandToORD(const QString &input)
{
    // The route is the line's account, else that of the stored order it
    // names; a line from elsewhere is read for them.
    const QString closed = input.endsWith(QLatin1Char('|')) ? input : input + QLatin1Char('|');
    // The parsed order is used only for its account and order number; the text itself is sent as
    // it came, apart from the closing bar.
    const std::unique_ptr<TtolvOrder> lineOrder = TtolvOrder::CreateFromCommand(platform::FromUnicode(closed));
    return SendLine(closed, lineOrder->Account, lineOrder->TolvOrderNo);
}

bool TFmsOrderModel::SendLine(const QString &text, const QString &account, const QString &orderNo)
{
    QString key = account;
    // When neither the caller nor the store knows an account, the key stays empty and the line
    // still goes to the finisher.
    if (key.isEmpty())
        if (const TtolvOrder *stored = Stored(orderNo))
            key = stored->Account;
    TOrderLineFinisher::Line line;
    line.text = text;
    line.what = QStringLiteral("Combined order line");
    line.network = {key, true};
    line.db = {key, true};
    return TOrderLineFinisher::Send(line, OnSendMessage);
}

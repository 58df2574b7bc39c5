// The reference change of a multi-selection: the user edits the reference
// once in the order entry's editor, confirms one question, and one
// "schange|" line goes out per selected order.
#include "Source/Orders/TOrderActionControl.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTOLVOrderList.h"

void TOrderActionControl::OnMultiSelectEditCustomInfo(void *sender, TtolvOrder *order)
{
    const QStringList *selection = SelectionOf(sender);
    if (!selection)
        return;
    // The editor works on its own copy of the numbers.
    QStringList numbers = *selection;
    m_bulkRefConfirmed = false;
    OnBulkChangeOrderRef.Call(&numbers, order);
    if (m_bulkRefConfirmed)
        OnActionTaken(this, numbers, 42);
    m_bulkRefConfirmed = false;
}

bool TOrderActionControl::ChangeAllOrderStat(void *, const TtolvOrder *templateOrder)
{
    if (templateOrder) {
        m_bulkSysRefName = templateOrder->Text485;
        m_bulkSysRefValue = templateOrder->SysRefValue;
        m_bulkUserRef = templateOrder->UserRef;
    }
    m_bulkRefConfirmed = true;
    return true;
}

bool TOrderActionControl::BulkAllOrder(void *sender, const QStringList &numbers)
{
    // One question covers the selection, whatever "SelectedActionWarn" says.
    return SelectionAction(sender, numbers, QT_TRANSLATE_NOOP("TOrderActionControl", "Change all orders reference?\r\n"),
                           43, true);
}

void TOrderActionControl::BulkChangeAllOrderState(void *, TtolvOrder *order)
{
    if (!order)
        return;
    order->Text485 = m_bulkSysRefName;
    order->SysRefValue = m_bulkSysRefValue;
    order->UserRef = m_bulkUserRef;
}

void TOrderActionControl::BulkChangeRefNoCheck(void *sender, TtolvOrder *order)
{
    if (!order || !OrderList)
        return;
    // The auction-order rule and the change checks, as for a state change.
    if (!PassesChangeChecks(order, false))
        return;
    // The stored order changes when the server's update comes, not before:
    // the new references go into a copy that only renders the line.
    TtolvOrder changed;
    changed.assign(*order);
    BulkChangeAllOrderState(sender, &changed);
    if (const auto line = Built("Reference change", [&] { return m_commands.ChangeReference(changed); }))
        SendOrderLine(*line);
}

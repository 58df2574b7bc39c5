/*
 * Runs an action over a selection of order numbers. For a reference change ChangeAllOrderStat
 * stores the editor's answer in the m_bulk fields, and it is later written into a copy of each
 * order to render that order's line. The other actions, and the question before a reference
 * change, share SelectionAction, which asks once at most and then reports a code for every number.
 */
#include "Source/Orders/TSelectionActions.h"

#include "Source/Orders/TOrderActionControl.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTOLVOrderList.h"

#include "Source/Orders/TOrderActionLines.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTOLVOrderList.h"

using namespace orderactions;

TSelectionActions::TSelectionActions(TOrderActionControl &control)
    : m_control(control)
{
}

void TSelectionActions::OnMultiSelectEditCustomInfo(void *sender, TtolvOrder *order)
{
    const QStringList *selection = m_control.SelectionOf(sender);
    if (!selection)
        return;
    // The editor works on its own copy of the numbers.
    QStringList numbers = *selection;
    // Cleared first so that an old confirmation cannot count. The event must run the editor to its
    // end: the flag is read as soon as Call returns, and ChangeAllOrderStat has to have set it by
    // then.
    m_bulkRefConfirmed = false;
    m_control.OnBulkChangeOrderRef.Call(&numbers, order);
    if (m_bulkRefConfirmed)
        m_control.OnActionTaken(&m_control, numbers, 42);
    m_bulkRefConfirmed = false;
}

bool TSelectionActions::ChangeAllOrderStat(void *, const TtolvOrder *templateOrder)
{
    // With no template the references remembered earlier stay in place, yet the change still
    // counts as confirmed.
    if (templateOrder) {
        m_bulkSysRefName = templateOrder->Text485;
        m_bulkSysRefValue = templateOrder->SysRefValue;
        m_bulkUserRef = templateOrder->UserRef;
    }
    m_bulkRefConfirmed = true;
    return true;
}

bool TSelectionActions::BulkAllOrder(void *sender, const QStringList &numbers)
{
    // One question covers the selection, whatever "SelectedActionWarn" says.
    return SelectionAction(sender, numbers,
                           QT_TRANSLATE_NOOP("TOrderActionControl", "Change all orders reference?\r\n"), 43, true);
}

void TSelectionActions::BulkChangeAllOrderState(void *, TtolvOrder *order)
{
    if (!order)
        return;
    // Writes straight into the order it is given, which is why BulkChangeRefNoCheck passes a copy.
    order->Text485 = m_bulkSysRefName;
    order->SysRefValue = m_bulkSysRefValue;
    order->UserRef = m_bulkUserRef;
}

void TSelectionActions::BulkChangeRefNoCheck(void *sender, TtolvOrder *order)
{
    if (!order || !m_control.OrderList)
        return;
    // The auction-order rule and the change checks, as for a state change.
    if (!m_control.PassesChangeChecks(order, false))
        return;
    // The stored order changes when the server's update comes, not before:
    // the new references go into a copy that only renders the line.
    TtolvOrder changed;
    changed.assign(*order);
    m_control.BulkChangeAllOrderState(sender, &changed);
    // An empty result from Built means no line is sent.
    if (const auto line =
            m_control.Built("Reference change", [&] { return m_control.m_commands.ChangeReference(changed); }))
        m_control.SendOrderLine(*line);
}

bool TSelectionActions::SelectionAction(void *sender, const QStringList &numbers, const char *question, int code,
                                          bool ask)
{
    // True means the codes were reported, not that the orders changed; an empty selection gives
    // false without a question.
    if (numbers.isEmpty())
        return false;
    if (ask) {
        QString text = Text(question);
        for (const QString &number : numbers)
            text += number + QStringLiteral("\r\n");
        if (!m_control.Ask(text, 0))
            return false;
    }
    for (const QString &number : numbers)
        m_control.OnActionTaken(sender, number, code);
    return true;
}

bool TSelectionActions::ReverseAllOrder(void *sender, const QStringList &numbers)
{
    // The question appears only when SelectedActionWarn is on; otherwise code 34 is reported for
    // the whole selection at once.
    return SelectionAction(sender, numbers, QT_TRANSLATE_NOOP("TOrderActionControl", "Reverse all the Orders?\r\n"), 34,
                           m_control.m_settings.SelectedActionWarn);
}

bool TSelectionActions::CHSAAllOrder(void *sender, const QStringList &numbers)
{
    return SelectionAction(sender, numbers,
                           QT_TRANSLATE_NOOP("TOrderActionControl", "Change all the Orders by one spread up?\r\n"), 35,
                           m_control.m_settings.SelectedActionWarn);
}

bool TSelectionActions::CHSDAllOrder(void *sender, const QStringList &numbers)
{
    return SelectionAction(sender, numbers,
                           QT_TRANSLATE_NOOP("TOrderActionControl", "Change all the Orders by one spread down?\r\n"),
                           36, m_control.m_settings.SelectedActionWarn);
}

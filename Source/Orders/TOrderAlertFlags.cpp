/*
 * Works out the new flag words of an order whose alert is set or cleared and sends them as a line
 * through the control; nothing here writes the flags back to the order record. Steps that lead
 * from one operation to another go through the control's functions of the same names, not straight
 * to this class. On both the work-order and the combined path the children's lines go out before
 * the parent's. The combined path needs an installed combined-order model, and without one it
 * logs, sends nothing and still answers true.
 */
#include "Source/Orders/TOrderAlertFlags.h"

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
    if (TFmsOrderModel::GetInstance())
        return false;
    tolvLogMsg(QStringLiteral("Combined alert of order %1 left: no combined-order model").arg(order.TolvOrderNo),
               tolvLogInfo);
    return true;
}

} // namespace

TOrderAlertFlags::TOrderAlertFlags(TOrderActionControl &control)
    : m_control(control)
{
}

// True only when the line was both built and sent. A null flags491 hands the builder no 491 word
// at all, while a pointer to 0 hands it a real 0.
bool TOrderAlertFlags::SendAlertFlags(const TtolvOrder &order, qint32 flags489, const qint32 *flags491)
{
    const auto line =
        m_control.Built("Alert change", [&] {
            return TOrderCommandBuilder::StateFlags(order, flags489,
                                                    flags491 ? std::optional<qint32>(*flags491) : std::nullopt);
        });
    return line && m_control.SendOrderLine(*line);
}

bool TOrderAlertFlags::RemoveChildOrderAlert(TtolvOrder *order)
{
    // Only an order with the 0x10000000 bit has children to clear; for any other the answer is
    // false. A parent answers true even when no child carried the alert.
    if (!order || !(order->OrderFlags2 & 0x10000000))
        return false;
    if (const TRecordList<TtolvOrder> *children = order->GetChildWorkOrderList())
        for (const auto &[number, child] : *children)
            if (child && (child->OrderFlags2 & 0x40000))
                m_control.OnAlertAction(&m_control, child, false);
    return true;
}

bool TOrderAlertFlags::OnAlertAction(void *, TtolvOrder *order, bool setAlert)
{
    if (!order)
        return true;
    // Runs for setting as well as clearing. Each child with the alert comes back through
    // OnAlertAction, so a child that is itself a parent clears its own children first.
    m_control.RemoveChildOrderAlert(order);
    // Clearing clears: an order without the alert stays without it.
    const qint32 flags = setAlert ? (order->OrderFlags2 | 0x40000) : (order->OrderFlags2 & ~0x40000);
    tolvLogMsg(QStringLiteral("%1 alert of order %2").arg(setAlert ? "Set" : "Clear", order->TolvOrderNo),
               tolvLogInfo);
    // Only bit 0x40000 changes: a word of 0x40001 goes out as 0x1 on clearing and as 0x40001 on
    // setting.
    SendAlertFlags(*order, flags, nullptr);
    if (order->OrderFlags2 & 0x1)
        m_control.AddSubmittedOrder(order->TolvOrderNo);
    return true;
}

void TOrderAlertFlags::OnInactiveFmsAlert(void *, TtolvOrder *order)
{
    if (!order)
        return;
    // Bit 0x10 of OrderFlags4 marks the parent of a combination; an order without it is cleared as
    // a child.
    if (order->OrderFlags4 & 0x10)
        m_control.RemoveCombineParentOrdAlert(order);
    else
        m_control.RemoveCombineChildOrdAlert(order);
}

bool TOrderAlertFlags::RemoveCombineChildOrdAlert(TtolvOrder *order)
{
    if (!order || CombinedModelMissing(*order))
        return true;
    // A child loses one bit in each word: 0x40001 becomes 0x1 and, in OrderFlags4, 0x48 becomes
    // 0x8.
    const qint32 flags489 = order->OrderFlags2 & ~0x40000;
    const qint32 flags491 = order->OrderFlags4 & ~0x40;
    SendAlertFlags(*order, flags489, &flags491);
    m_control.OnManualCancel.Call(order);
    return true;
}

bool TOrderAlertFlags::RemoveCombineParentOrdAlert(TtolvOrder *order)
{
    if (!order || CombinedModelMissing(*order))
        return true;
    // Children without the 0x40 bit get no line. The parent's own line carries no 491 word.
    for (TtolvOrder *child : CombineChildren(*order))
        if (child && (child->OrderFlags4 & 0x40))
            m_control.RemoveCombineChildOrdAlert(child);
    SendAlertFlags(*order, order->OrderFlags2 & ~0x40000, nullptr);
    return true;
}

QList<TtolvOrder *> TOrderAlertFlags::CombineChildren(const TtolvOrder &parent) const
{
    // Stays empty without a model, a group or an order list; numbers the store does not know are
    // left out.
    QList<TtolvOrder *> children;
    const TFmsOrderModel *model = TFmsOrderModel::GetInstance();
    const TFmsChildOrders *group = model ? model->GetFmsChildOrds(&parent) : nullptr;
    if (group && m_control.OrderList)
        for (const QString &number : group->OrderNumbers)
            if (TtolvOrder *child = m_control.OrderList->getOrderByOrderNum(number))
                children << child;
    return children;
}

#include "Source/Orders/TWorkOrderCommands.h"

#include "Source/Orders/TOrderActionControl.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <memory>

namespace {

// The symbol's lot size from its static price data. Anything that is not
// a whole number of at least 1 (no data, no number, 0) counts as 1, so
// that the remainder is never divided by 0.
int LotSize(const QString &symbol)
{
    TsubMgr *manager = TsubMgr::last();
    const TsubItem *item = manager ? manager->SymbolOfStatic(symbol) : nullptr;
    if (!item)
        return 1;
    bool ok = false;
    const int lot = item->getValue(24).trimmed().toInt(&ok);
    return ok && lot >= 1 ? lot : 1;
}

// The verbs the order server takes from this client through
// SendCommandToORD; "direct|" is followed by the exchange and one of its
// own verbs.
bool StartsWithOrderVerb(const QString &line)
{
    static const char *const verbs[] = {"add|",    "change|",    "schange|",
                                        "reset|",  "cancel|",    "cancelExch|",
                                        "trdMove|", "completeManualChange|"};
    for (const char *verb : verbs)
        if (line.startsWith(QLatin1String(verb)))
            return true;
    if (!line.startsWith(QLatin1String("direct|")))
        return false;
    const QString exchange = line.section(QLatin1Char('|'), 1, 1);
    const QString verb = line.section(QLatin1Char('|'), 2, 2);
    if (exchange.isEmpty() || line.count(QLatin1Char('|')) < 3)
        return false;
    return verb == QLatin1String("cancel") || verb == QLatin1String("addtrade") ||
           verb == QLatin1String("quoterequest") || verb == QLatin1String("orderdepth");
}

} // namespace

TWorkOrderCommands::TWorkOrderCommands(TOrderActionControl &control)
    : m_control(control)
{
}

qint64 TWorkOrderCommands::GetWorkOrderSilceQty(const TtolvOrder *order)
{
    return order ? order->Quantity - order->GetWorkOrderOutQty() : 0;
}

bool TWorkOrderCommands::WorkOddLot(TtolvOrder *order)
{
    if (!order)
        return false;
    const qint64 remainder = m_control.GetWorkOrderSilceQty(order);
    if (remainder <= 0)
        return false;
    const qint64 odd = remainder % LotSize(order->Symbol);
    if (odd == 0)
        return false;
    const auto slice = TOrderRecordBuilder::OddLotSlice(*order, odd);
    tolvLogMsg(QStringLiteral("Odd lot %1 of work order %2 offered as a slice").arg(odd).arg(order->TolvOrderNo),
               tolvLogInfo);
    m_control.OnSliceWorkOrder.Call(&m_control, slice.get());
    return true;
}

bool TWorkOrderCommands::ChangeDownChecking(const TtolvOrder *changed) const
{
    if (!changed || !m_control.OrderList)
        return true;
    const TtolvOrder *stored = m_control.OrderList->getOrderByOrderNum(changed->TolvOrderNo);
    if (!stored || stored->OrderSource != QLatin1String("D") || !(stored->OrderFlags2 & 0x10000000))
        return true;
    const TQuantity out = stored->GetWorkOrderOutQty();
    if (changed->Quantity >= out)
        return true;
    tolvLogMsg(QStringLiteral("Change of work order %1 refused: %2 is below the quantity out %3")
                   .arg(stored->TolvOrderNo)
                   .arg(changed->Quantity)
                   .arg(out),
               tolvLogInfo);
    if (m_control.GetIsChangeWarning())
        RV7MessageDlg(orderactions::Text("Change failed,minimum quantity:%1").arg(out), platform::MsgDlgType::Warning,
                      platform::mbOK, 0);
    return false;
}

bool TWorkOrderCommands::ChangeDownOrder(void *, TtolvOrder *order, int code)
{
    if (!order)
        return false;
    const int direction = code == 76 ? 1 : code == 77 ? -1 : 0;
    const auto line =
        m_control.Built("Change-down", [&] { return m_control.m_commands.ChangeDown(*order, direction); });
    return line && m_control.SendOrderLine(*line);
}

bool TWorkOrderCommands::TradeMovement(const QString &reference, const QString &orderNo)
{
    const TtolvOrder *order = m_control.OrderList ? m_control.OrderList->getOrderByOrderNum(orderNo) : nullptr;
    if (!order) {
        // Its user is what the server files the move under: without the
        // order there is none to give.
        tolvLogMsg(QStringLiteral("Trade %1 not moved: order %2 is not in the order list").arg(reference, orderNo),
                   tolvLogError);
        return false;
    }
    const auto line =
        m_control.Built("Trade move", [&] { return TOrderCommandBuilder::TradeMove(reference, orderNo, order->User); });
    return line && m_control.SendOrderLine(*line);
}

bool TWorkOrderCommands::EdtMsg(void *, const QString &line)
{
    // One command line, as the order book builds it: a second line inside
    // it would reach the server as a command of its own.
    if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')) || !StartsWithOrderVerb(line)) {
        tolvLogMsg(QStringLiteral("Edited line refused, not an order command line: ") + tolvMaskSecrets(line),
                   tolvLogError);
        return false;
    }
    return m_control.SendCommandToORD(line, false);
}

int TWorkOrderCommands::getRemainQtyB4Changing(const TtolvOrder *order) const
{
    if (!order || !m_control.OrderList)
        return 0;
    const TtolvOrder *stored = m_control.OrderList->getOrderByOrderNum(order->TolvOrderNo);
    return stored ? stored->GetRemainingQty() : 0;
}

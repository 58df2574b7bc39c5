/*
 * Decides whether a change or cancel line goes out at once or waits for the main market of "SEHK"
 * to open. HoldOrSend asks for the market status and either sends through the control or puts the
 * line in the held tables; the first line held also starts the listening to market statuses. When
 * the opening is reported, OnReceiveMarketStatus empties the tables and sends the lines whose
 * orders have not ended. Lines handed in as text first get their routing facts from FromText.
 */
#include "Source/Orders/TMarvoLineHolder.h"

#include "Source/Orders/TOrderActionControl.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "platform/DateTimeFormat.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <QCoreApplication>

namespace {

const QString kMarket = QStringLiteral("SEHK");
const QString kMainBoard = QStringLiteral("MAIN");

bool IsFinal(int status)
{
    return status == 3 || status == 4 || status == -1;
}

} // namespace

namespace {

// A line handed in as text: what routes it is read from it.
TOrderLine FromText(const QString &text)
{
    TOrderLine line(text);
    // Read as it will go, its last field closed.
    line.facts = TOrderLineFacts::FromLine(text.endsWith(QLatin1Char('|')) ? text : text + QLatin1Char('|'));
    return line;
}

} // namespace

TMarvoLineHolder::TMarvoLineHolder(TOrderActionControl &control)
    : m_control(control)
{
}

TMarvoLineHolder::~TMarvoLineHolder() = default;

bool TMarvoLineHolder::HandleOrderForMarvo(const QString &line, TtolvOrder *order, bool isChange)
{
    return order && HoldOrSend(FromText(line), order, isChange);
}

bool TMarvoLineHolder::HoldOrSend(const TOrderLine &line, TtolvOrder *order, bool isChange)
{
    if (!order)
        return false;
    const int status = TMarketStatusControl::GetInstance()->GetMarketStatus(kMarket, kMainBoard);
    bool hold = false;
    // Statuses 5 and 8 hold both kinds, 10 holds only changes, and 0 holds only inside the
    // configured store time; with another status the line is sent now.
    switch (status) {
    case 0: hold = m_control.IsStoreOrderTime(); break;
    case 5:
    case 8: hold = true; break;
    case 10:
        // The exchange takes cancels now but not changes.
        hold = isChange;
        // A change held earlier must not follow at the opening once the cancel has gone out.
        if (!isChange)
            m_control.RemoveChangeList(order->TolvOrderNo);
        break;
    default: break;
    }
    if (!hold)
        return m_control.SendOrderLine(line);
    HoldLine(line, order, isChange);
    return true;
}

void TMarvoLineHolder::StorePendOrder(const QString &line, TtolvOrder *order, bool isChange)
{
    if (order)
        HoldLine(FromText(line), order, isChange);
}

void TMarvoLineHolder::HoldLine(const TOrderLine &line, TtolvOrder *order, bool isChange)
{
    if (!order)
        return;
    // The newest line wins over a held one of the other kind. With both kept, a cancel followed by
    // a change would still go out after it, since the release takes the changes first.
    if (isChange)
        m_control.RemoveCancelList(order->TolvOrderNo);
    else
        m_control.RemoveChangeList(order->TolvOrderNo);
    HoldInList(line, order, isChange);
    tolvLogMsg(QStringLiteral("%1 of order %2 held until %3 opens")
                   .arg(isChange ? QStringLiteral("Change") : QStringLiteral("Cancel"), order->TolvOrderNo, kMarket),
               tolvLogInfo);
}

// Unlike StorePendOrder, this leaves a held cancel of the same order in place.
void TMarvoLineHolder::AddChangeList(TtolvOrder *order, const QString &line)
{
    HoldInList(FromText(line), order, true);
}

void TMarvoLineHolder::AddCancelList(TtolvOrder *order, const QString &line)
{
    HoldInList(FromText(line), order, false);
}

void TMarvoLineHolder::HoldInList(const TOrderLine &line, TtolvOrder *order, bool isChange)
{
    if (!order)
        return;
    if (isChange)
        m_heldLines->AddChange(*order, line);
    else
        m_heldLines->AddCancel(*order, line);
    // The captured this stays valid for the callback, because the held tables guard it and this
    // object owns them. Calls after the first add no second listener.
    m_heldLines->ListenToMarketStatus(TMarketStatusControl::GetInstance(), [this](const TMarketStatusObj *status) {
        m_control.OnReceiveMarketStatus(nullptr, status);
    });
}

void TMarvoLineHolder::RemoveChangeList(const QString &orderNo)
{
    if (m_heldLines->RemoveChange(orderNo))
        tolvLogMsg(QStringLiteral("Held change of order %1 dropped").arg(orderNo), tolvLogInfo);
}

void TMarvoLineHolder::RemoveCancelList(const QString &orderNo)
{
    if (m_heldLines->RemoveCancel(orderNo))
        tolvLogMsg(QStringLiteral("Held cancel of order %1 dropped").arg(orderNo), tolvLogInfo);
}

// Both ends count as inside: with 09:00:00 to 09:30:00, a line is held at 09:30:00 but not at
// 09:30:01. If either time cannot be read there is no window, and status 0 then sends.
bool TMarvoLineHolder::IsStoreOrderTime() const
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile();
    QTime start, end;
    if (!platform::TryStrToTime(ini->ReadString(QStringLiteral("CLIENT APP"), QStringLiteral("StartTime")), start) ||
        !platform::TryStrToTime(ini->ReadString(QStringLiteral("CLIENT APP"), QStringLiteral("EndTime")), end))
        return false;
    const QTime now = m_control.Clock();
    return start <= now && now <= end;
}

bool TMarvoLineHolder::isQueuOrder(const TtolvOrder *order) const
{
    if (!order || !m_control.OrderList || order->TolvOrderNo.isEmpty())
        return false;
    // The status comes from the order list's record, not from the order passed in. It is compared
    // as translated text, so the context and source text here must match those the record uses.
    const TtolvOrder *stored = m_control.OrderList->getOrderByOrderNum(order->TolvOrderNo);
    // The record's own text of a queued order.
    return stored && stored->statusMessage() == QCoreApplication::translate("TtolvOrder", "Queu");
}

void TMarvoLineHolder::OnReceiveMarketStatus(void *, const TMarketStatusObj *status)
{
    // Only the opening of the "SEHK" main market: another exchange opening
    // says nothing about whether "SEHK" takes amendments again.
    if (!status || status->SubMarket != kMainBoard || status->Market.isEmpty() || status->Status != 1 ||
        status->Market.compare(kMarket, Qt::CaseInsensitive) != 0)
        return;
    if (m_heldLines->IsEmpty())
        return;
    // TakeAll empties the tables before the first send, so a line held again during the loop waits
    // for a later opening and is not walked here.
    for (const THeldOrderLines::Held &held : m_heldLines->TakeAll()) {
        // An order that ended while its line waited has nothing to amend.
        const TtolvOrder *stored = m_control.OrderList && !held.orderNo.isEmpty()
                                       ? m_control.OrderList->getOrderByOrderNum(held.orderNo)
                                       : nullptr;
        // An order the list does not know still gets its line sent.
        if (stored && IsFinal(stored->Status)) {
            tolvLogMsg(QStringLiteral("Held line of order %1 dropped: the order ended in status %2")
                           .arg(held.orderNo)
                           .arg(stored->Status),
                       tolvLogInfo);
            continue;
        }
        tolvLogMsg(QStringLiteral("Held line of order %1 released: ").arg(held.orderNo) + tolvMaskSecrets(held.line),
                   tolvLogInfo);
        m_control.SendOrderLine(held.line, false, held.facts);
    }
}

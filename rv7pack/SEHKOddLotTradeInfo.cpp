/*
 * Offers an order's RefNo and CounterParty as properties and adds no state of its own, so a
 * setter's change is in the order at once and no sync step is needed.
 */
#include "rv7pack/SEHKOddLotTradeInfo.h"

#include "Source/Core/Records/TtolvOrder.h"

namespace rv7pack {

SEHKOddLotTradeInfo::SEHKOddLotTradeInfo(TtolvOrder *order) : TmarketInfo(order) {}

std::unique_ptr<TmarketInfo> SEHKOddLotTradeInfo::createObject(TtolvOrder *order) const
{
    return std::make_unique<SEHKOddLotTradeInfo>(order);
}

std::unique_ptr<TmarketInfo> SEHKOddLotTradeInfo::deepCopy(const TmarketInfo *source, TtolvOrder *order) const
{
    // The cast gives null for a null source as well as for one of another class, and both leave
    // the target order untouched.
    const auto *from = qobject_cast<const SEHKOddLotTradeInfo *>(source);
    if (!from)
        return nullptr;
    auto copy = std::make_unique<SEHKOddLotTradeInfo>(order);
    order->RefNo = from->m_order->RefNo;
    order->CounterParty = from->m_order->CounterParty;
    return copy;
}

QString SEHKOddLotTradeInfo::GetRefNum() const
{
    return m_order->RefNo;
}

void SEHKOddLotTradeInfo::SetRefNum(const QString &value)
{
    m_order->RefNo = value;
}

QString SEHKOddLotTradeInfo::GetBroker() const
{
    return m_order->CounterParty;
}

void SEHKOddLotTradeInfo::SetBroker(const QString &value)
{
    m_order->CounterParty = value;
}

} // namespace rv7pack

/*
 * Keeps an order's on/off features as booleans beside its packed OrderFlags. Construction reads
 * them in through syncIn, and syncOut merges them back into the flags. The stop price skips this
 * round trip: its getter and setter work on the order itself.
 */
#include "rv7pack/DefaultInfo.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "rv7pack/TEntitlement.h"

namespace rv7pack {

using namespace OrderFeatureBits;

DefaultInfo::DefaultInfo(TtolvOrder *order) : TmarketInfo(order)
{
    // The members' false defaults are already in place here, so the flags alone decide each
    // feature. The order must not be null, since syncIn reads it at once.
    syncIn();
}

void DefaultInfo::syncIn()
{
    const qint32 flags = m_order->OrderFlags;
    if (flags & BitManual)
        Manual = true;
    if (flags & BitFAK)
        FAK = true;
    if (flags & BitFOK)
        FOK = true;
    if (flags & BitStopLimit)
        StopLimit = true;
}

void DefaultInfo::syncOut()
{
    qint32 &flags = m_order->OrderFlags;
    if (Manual)
        flags |= BitManual;
    if (FAK)
        flags |= BitFAK;
    if (FOK)
        flags |= BitFOK;
    if (StopLimit)
        flags |= BitStopLimit;
}

std::unique_ptr<TmarketInfo> DefaultInfo::createObject(TtolvOrder *order) const
{
    return std::make_unique<DefaultInfo>(order);
}

std::unique_ptr<TmarketInfo> DefaultInfo::deepCopy(const TmarketInfo *source, TtolvOrder *order) const
{
    const auto *from = qobject_cast<const DefaultInfo *>(source);
    if (!from)
        return nullptr;
    // The copy starts from the target order's flags, which is where its StopLimit comes from. The
    // values below replace what was read, false ones included.
    auto copy = std::make_unique<DefaultInfo>(order);
    copy->Manual = from->Manual;
    copy->FOK = from->FOK;
    copy->FAK = from->FAK;
    return copy;
}

bool DefaultInfo::isEntitle(const QString &name, const TEntitlement &entitlements) const
{
    return EntitleByTable(name, entitlements,
                          {{"WStop_Price", "OEStopL"},
                           {"WSTOP_LIMIT", "OEStopL"},
                           {"WManual", nullptr},
                           {"WFOK", "OEFOK"},
                           {"WFAK", "OEFAK"}});
}

double DefaultInfo::getStoppx() const
{
    return double(m_order->StopPrice);
}

void DefaultInfo::setStoppx(double price)
{
    m_order->StopPrice = price;
}

} // namespace rv7pack

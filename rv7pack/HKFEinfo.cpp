/*
 * Splits an order's features over two stores. The on/off ones are members that syncIn fills from
 * OrderFlags and syncOut merges back; the stop price, open/close and principal type go straight to
 * the order through their accessors. A changed member therefore reaches the order at the next
 * syncOut, a changed price at once.
 */
#include "rv7pack/HKFEinfo.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "rv7pack/TEntitlement.h"

namespace rv7pack {

using namespace OrderFeatureBits;

HKFEinfo::HKFEinfo(TtolvOrder *order) : TmarketInfo(order)
{
    syncIn();
}

void HKFEinfo::syncIn()
{
    const qint32 flags = m_order->OrderFlags;
    if (flags & BitManual)
        Manual = true;
    if (flags & BitFAK)
        FAK = true;
    if (flags & BitFOK)
        FOK = true;
    if (flags & BitAO)
        AO = true;
    if (flags & BitStopLimit)
        StopLimit = true;
}

void HKFEinfo::syncOut()
{
    // A reference, so each OR lands in the order itself and the other bits survive. A false member
    // clears nothing: a flag already set stays set.
    qint32 &flags = m_order->OrderFlags;
    if (Manual)
        flags |= BitManual;
    if (FAK)
        flags |= BitFAK;
    if (FOK)
        flags |= BitFOK;
    if (AO)
        flags |= BitAO;
    if (StopLimit)
        flags |= BitStopLimit;
}

std::unique_ptr<TmarketInfo> HKFEinfo::createObject(TtolvOrder *order) const
{
    return std::make_unique<HKFEinfo>(order);
}

std::unique_ptr<TmarketInfo> HKFEinfo::deepCopy(const TmarketInfo *source, TtolvOrder *order) const
{
    const auto *from = qobject_cast<const HKFEinfo *>(source);
    if (!from)
        return nullptr;
    auto copy = std::make_unique<HKFEinfo>(order);
    // These three have no member in the copy, so they are written to the target order right here,
    // without waiting for syncOut.
    order->StopPrice = from->m_order->StopPrice;
    order->OpenClose = from->m_order->OpenClose;
    order->PrincipalType = from->m_order->PrincipalType;
    copy->AO = from->AO;
    copy->Manual = from->Manual;
    copy->FOK = from->FOK;
    copy->FAK = from->FAK;
    return copy;
}

bool HKFEinfo::isEntitle(const QString &name, const TEntitlement &entitlements) const
{
    // The W keys repeat the header's writable property names, so renaming a property means
    // renaming its row too.
    return EntitleByTable(name, entitlements,
                          {{"", "HKFETrade"},
                           {"WStop_Price", "OEStopL"},
                           {"WSTOP_LIMIT", "OEStopL"},
                           {"WManual", nullptr},
                           {"WFOK", "OEFOK"},
                           {"WFAK", "OEFAK"},
                           {"WAO", "OEAO"},
                           {"WOpen_Close", "OEOpenC"},
                           {"WPrincipal_Type", "OEPrin"}});
}

double HKFEinfo::getStoppx() const
{
    return double(m_order->StopPrice);
}

void HKFEinfo::setStoppx(double price)
{
    m_order->StopPrice = price;
}

int HKFEinfo::getOC() const
{
    return m_order->OpenClose;
}

void HKFEinfo::setOC(int value)
{
    m_order->OpenClose = value;
}

int HKFEinfo::getPrinType() const
{
    return m_order->PrincipalType;
}

void HKFEinfo::setPrinType(int value)
{
    m_order->PrincipalType = value;
}

} // namespace rv7pack

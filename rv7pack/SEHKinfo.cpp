/*
 * Carries an order's features as booleans drawn from three places: single bits of OrderFlags, a
 * type code in the OrderTypeMask part of those flags, and ShortSellType. syncIn fills the members
 * when the object is made; syncOut writes them back, using the order's Side to choose the
 * short-sell code. The stop price stays in the order and needs neither.
 */
#include "rv7pack/SEHKinfo.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "rv7pack/TEntitlement.h"

namespace rv7pack {

using namespace OrderFeatureBits;

SEHKinfo::SEHKinfo(TtolvOrder *order) : TmarketInfo(order)
{
    syncIn();
}

void SEHKinfo::syncIn()
{
    const qint32 flags = m_order->OrderFlags;
    // Market order and odd lot are values of this masked code, so they are compared whole below.
    // Testing their bits could take one type for another, since codes share bits.
    const qint32 orderType = flags & OrderTypeMask;
    if (flags & BitManual)
        Manual = true;
    if (flags & BitFAK)
        FAK = true;
    if (flags & BitFOK)
        FOK = true;
    if (flags & BitAO)
        AO = true;
    if (flags & BitEnhancedOrder)
        EnhancedOrder = true;
    if (flags & BitGoodTillWeek)
        GoodtillWeek = true;
    if (orderType == MarketOrderType)
        Marketorder = true;
    // Any nonzero code counts as a short sale; the member does not keep which code it was.
    if (m_order->ShortSellType != 0)
        ShortSell = true;
    if (flags & BitStopLimit)
        StopLimit = true;
    if (orderType == OddLotType)
        Oddlot = true;
}

void SEHKinfo::syncOut()
{
    qint32 &flags = m_order->OrderFlags;
    if (Manual)
        flags |= BitManual;
    if (FAK)
        flags |= BitFAK;
    if (FOK)
        flags |= BitFOK;
    if (AO)
        flags |= BitAO;
    if (EnhancedOrder)
        flags |= BitEnhancedOrder;
    if (GoodtillWeek)
        flags |= BitGoodTillWeek;
    // The order type is one code, not a set of bits: adding 1 or 3 to
    // another code would make a third type (2 | 1 is an odd lot).
    if (Marketorder)
        flags = (flags & ~OrderTypeMask) | MarketOrderType;
    // Side 0 gives code 3 and side 1 gives code 1; another side leaves ShortSellType as it is.
    // Side must therefore be set before syncOut runs.
    if (ShortSell) {
        if (m_order->Side == 0)
            m_order->ShortSellType = 3;
        else if (m_order->Side == 1)
            m_order->ShortSellType = 1;
    }
    // Replaces the whole type code after the market-order step, so odd lot wins when both are set.
    if (Oddlot)
        flags = (flags & ~OrderTypeMask) | OddLotType;
    if (StopLimit)
        flags |= BitStopLimit;
}

std::unique_ptr<TmarketInfo> SEHKinfo::createObject(TtolvOrder *order) const
{
    return std::make_unique<SEHKinfo>(order);
}

std::unique_ptr<TmarketInfo> SEHKinfo::deepCopy(const TmarketInfo *source, TtolvOrder *order) const
{
    const auto *from = qobject_cast<const SEHKinfo *>(source);
    if (!from)
        return nullptr;
    // The constructor has already read the target order's flags. The assignments below overwrite
    // those features, while StopLimit and the stop price remain the target's.
    auto copy = std::make_unique<SEHKinfo>(order);
    copy->Manual = from->Manual;
    copy->Oddlot = from->Oddlot;
    copy->ShortSell = from->ShortSell;
    copy->FOK = from->FOK;
    copy->FAK = from->FAK;
    copy->AO = from->AO;
    copy->EnhancedOrder = from->EnhancedOrder;
    copy->GoodtillWeek = from->GoodtillWeek;
    copy->Marketorder = from->Marketorder;
    return copy;
}

bool SEHKinfo::isEntitle(const QString &name, const TEntitlement &entitlements) const
{
    return EntitleByTable(name, entitlements,
                          {{"", "SEHKTrade"},
                           {"WStop_Price", "OEStopL"},
                           {"WSTOP_LIMIT", "OEStopL"},
                           {"WManual", nullptr},
                           {"WFOK", "OEFOK"},
                           {"WFAK", "OEFAK"},
                           {"WAO", "OEAO"},
                           {"WOddlot", "OEOddLot"},
                           {"WShort_Sell", "OEShortS"},
                           {"WEnhancedOrder", "OEEnhanced"},
                           {"WGoodtillWeek", "OEGoodtillWeek"},
                           {"WMarketorder", "OEMarketOrder"}});
}

double SEHKinfo::getStoppx() const
{
    return double(m_order->StopPrice);
}

void SEHKinfo::setStoppx(double price)
{
    m_order->StopPrice = price;
}

} // namespace rv7pack

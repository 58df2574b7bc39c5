/*
 * Chooses the class that describes an order's market and returns an object already filled from the
 * order, so a caller need not run syncIn itself. The entitlement lookup that the market classes
 * share is here too.
 */
#include "rv7pack/TmarketInfo.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "rv7pack/TEntitlement.h"
#include "rv7pack/DefaultInfo.h"
#include "rv7pack/HKFEinfo.h"
#include "rv7pack/SEHKOddLotTradeInfo.h"
#include "rv7pack/SEHKinfo.h"

namespace rv7pack {

bool GobalMarket = false;

TmarketInfo::TmarketInfo(TtolvOrder *order) : m_order(order) {}

TmarketInfo::~TmarketInfo() = default;

bool TmarketInfo::EntitleByTable(const QString &name, const TEntitlement &entitlements,
                                 std::initializer_list<EntitleRow> rows)
{
    for (const EntitleRow &row : rows) {
        // The first row of the name decides; a later row of the same name is not reached.
        if (name != QLatin1String(row.Name))
            continue;
        return !row.Key || entitlements.isEntitledCheck(QLatin1String(row.Key));
    }
    return false;
}

std::unique_ptr<TmarketInfo> MarketInfoFactory(TtolvOrder *order)
{
    using namespace OrderFeatureBits;
    std::unique_ptr<TmarketInfo> info;
    const QString &exchange = order->Exch;
    if (exchange == QLatin1String("SEHK")) {
        constexpr qint32 oddLotTrade = BitOddLotTrade | 0x2 | 0x1;
        // All three bits must be set: flags 0x20003 match, while 0x20001 falls through to
        // SEHKinfo. Other bits are ignored.
        if ((order->OrderFlags & oddLotTrade) == oddLotTrade)
            info = std::make_unique<SEHKOddLotTradeInfo>(order);
        else
            info = std::make_unique<SEHKinfo>(order);
    } else if (exchange == QLatin1String("HKFE")) {
        info = std::make_unique<HKFEinfo>(order);
    } else if (GobalMarket) {
        info = std::make_unique<SEHKinfo>(order);
    } else {
        info = std::make_unique<DefaultInfo>(order);
    }
    // Run here because a pure virtual method cannot be dispatched to the derived class from the
    // base constructor.
    info->syncIn();
    return info;
}

} // namespace rv7pack

/*
 * Turns the fields a price click prepared into a heap-allocated client order, deletes it when
 * asked, and reads the order number.
 */
#include "Source/Core/Bus/TtolvOrderEventRecords.h"

#include "Source/Core/Records/TtolvOrder.h"

#include <memory>

TtolvOrder *TtolvOrderEventRecords::NewCopyOrder(const TCopyPriceOrder &fields)
{
    auto order = std::make_unique<TtolvOrder>();
    order->Symbol = fields.Symbol;
    order->Exch = fields.Exch;
    order->Side = fields.Side;
    // An unset price or quantity leaves the record's initial value, while Side is copied even when
    // -1.
    if (fields.HasPrice)
        order->Price = fields.Price;
    if (fields.HasQty)
        order->Quantity = fields.Qty;
    // Handed to the bus, which gives it back through FreeOrder.
    return order.release();
}

void TtolvOrderEventRecords::FreeOrder(TtolvOrder *order)
{
    std::unique_ptr<TtolvOrder> owned(order);
}

QString TtolvOrderEventRecords::OrderNumber(const TtolvOrder *order) const
{
    return order ? order->TolvOrderNo : QString();
}

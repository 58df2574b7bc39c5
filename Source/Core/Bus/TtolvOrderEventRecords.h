#pragma once
// The event bus's order records: client orders (TtolvOrder). The bus uses
// them unless another maker is installed.
#include "Source/Core/Bus/TRv7EventMgr.h"

class TtolvOrderEventRecords : public TEventOrderRecords
{
public:
    // A new client order with the click's symbol, exchange and side, and
    // its price and quantity where the click set them.
    TtolvOrder *NewCopyOrder(const TCopyPriceOrder &fields) override;
    void FreeOrder(TtolvOrder *order) override;
    // The client order number.
    QString OrderNumber(const TtolvOrder *order) const override;
};

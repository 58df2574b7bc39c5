#pragma once
// The alerter of i-Mode, where one user trades the own account over the
// trading server. Besides the trading server's general errors (as in
// AE-Mode), the completed-order window and sound and the order error
// windows go by this session's operator code and the login's own account,
// and a done trade plays the trade sound when "CompTradeSound" is on.
//
// Each record reaches dispatchOrder and dispatchTrade once: the plain
// alerter's routing sends ordinary orders and every trade there, and this
// alerter adds only the orders that routing sends elsewhere (those of the
// alert control and of the MFTS channel), so no sound is checked or played
// twice. Boxes open after the running handler, in arrival order, through
// the plain alerter's queue. Main thread only.
#include "Source/Orders/TAlerter.h"

class TAttrObject;

class TiAlerter : public TAlerter
{
public:
    explicit TiAlerter(TOrderSettingReader reader = {}, QObject *parent = nullptr);

    void receiveMessage(TPublishedRecord *data, std::uint8_t kind) override;
    void dispatchOrder(TtolvOrder *order) override;
    void dispatchTrade(TtolvTrade *trade) override;
    // As the AE-Mode alerter's.
    void processGeneralErr(const TAttrObject &message);

private:
    void CompletedOrderSound(const TtolvOrder &order);
};

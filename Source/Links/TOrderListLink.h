#pragma once
// What the trading-server client needs of the work mode's order list (which
// lives in the order layer above): starting the list's order, exchange-order
// and trade subscriptions. The order list installs itself here.
class TSocketInstance;

class TOrderListLink
{
public:
    virtual ~TOrderListLink() = default;
    // Subscribes the orders of the list's users, then the exchange orders
    // and trades of its exchanges, over the trading-server socket.
    virtual void subscribeUpdate(TSocketInstance *socket) = 0;

    // The installed order list (borrowed), or null before one is installed.
    static TOrderListLink *GetInstance();
    static void SetInstance(TOrderListLink *list);
};

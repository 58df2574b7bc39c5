#pragma once
// What the trading-server client needs of the work mode's order list (which
// lives in the order layer above): starting the list's order, exchange-order
// and trade subscriptions. The order list installs itself here.
#include <QString>

class TOrderListLink
{
public:
    virtual ~TOrderListLink() = default;
    // Subscribes the orders of the list's users, then the exchange orders
    // and trades of its exchanges. instanceId names the server instance
    // whose data link came up (its order data feed in DB-Mode, its trading
    // server in the network modes); the list finds that instance's feeds
    // by it in the table of feed managers, never through a socket.
    virtual void subscribeUpdate(const QString &instanceId) = 0;

    // The installed order list (borrowed), or null before one is installed.
    static TOrderListLink *GetInstance();
    static void SetInstance(TOrderListLink *list);
};

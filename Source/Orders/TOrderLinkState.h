#pragma once
// What the message sender asks of the order action control before it puts a
// line on a trading socket: whether the trading server reports normal host
// status and whether the trading link is connected. The order action control
// implements it: the sender asks the installed control (the main window keeps
// its flags up to date); with no control installed the sender treats both as
// false and checks every line against the session's instances.
class TOrderLinkState
{
public:
    virtual ~TOrderLinkState() = default;
    virtual bool HostStatusNormal() const = 0;
    virtual bool TradingLinkUp() const = 0;
};

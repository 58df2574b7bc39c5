#pragma once
// The system alert control of i-Mode and AE-Mode: errors arrive through the
// trading-server client's events, broadcasts and sub-order errors are
// opened through the trading server, announcements on the price feed.
#include "Source/WorkModes/TAlertControl.h"

class TAttrObject;
class TPositionDataClass;
class TexchOrder;
class orderITS;

class TiAlertControl : public TAlertControl
{
public:
    // its: the trading-server client (default: the installed one).
    explicit TiAlertControl(orderITS *its = nullptr);
    ~TiAlertControl() override;

    void SubscribeBroadCastMsgReply() override;
    void SubscribeError() override;
    void OnReceiveError(TsubItem *item) override;
    void OnExchangeListReceived(TsubList *list) override;
    void SubscribeBroadCastMsg() override;
    void OnReceiveOrderError(std::unique_ptr<TtolvOrder> order);
    void OnReceiveSubOrderError(std::unique_ptr<TexchOrder> order);
    void OnGeneralErr(const TAttrObject &message);
    // A position of the synthetic member: its symbol's hedge and client
    // positions compared.
    void SelfPositionUpdate(const TPositionDataClass *position);

    orderITS *ITS = nullptr;

private:
    // The registrations of the base's handlers are the base's.
    TAlertControl *Self();

    TsubItem *m_broadcast = nullptr;
    TsubItem *m_reply = nullptr;
    TsubItem *m_announcement = nullptr;
    bool m_listensToOrders = false;
    bool m_listensToPositions = false;
};

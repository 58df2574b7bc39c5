#pragma once
// The order list of AE-Mode: several users under one login over the trading
// server. It is fed like the i-Mode list, but subscribes the orders of every
// user the login may see (each user once, marked in the user table), follows
// the users a multi-instance login filters in and out, keeps the sub-orders
// and trades of its users or of the orders they run, and asks once, at the
// first sub-order or trade, for those written before it listened.
//
// A user filtered out takes the orders he runs with him: they leave the
// store, the views are told on "CID_REFRESHORDERLIST" and only then are
// the orders freed, since a view may hold them until it re-filters.
//
// Main thread only.
#include "Source/WorkModes/TiTOLVOrderList.h"

class TListObject;

class TAETOLVOrderList : public TiTOLVOrderList
{
public:
    // The flag of a user record whose orders are subscribed.
    static constexpr qint32 kOrdersSubscribed = 16;
    static const QString RefreshOrderListChannel; // "CID_REFRESHORDERLIST"

    // As the i-Mode list, plus: the client's announced users
    // ("CID_USERPROFILEBACK") and, for a multi-instance login, the user
    // filter (selection list 4008).
    explicit TAETOLVOrderList(TOrderListSettingReader reader = {}, orderITS *client = nullptr);
    ~TAETOLVOrderList() override;

    // The users' orders, then the exchanges.
    void subscribeUpdate(const QString &instanceId) override;
    // Each user of the user table not yet subscribed (none for a
    // multi-instance login, whose filter picks its users).
    void SubscribeTOLVOrder(const QString &instanceId) override;
    void OnExchangeListReceived(TsubItem *row) override;
    void OnExchangeListReceived(TsubList *) override {}
    // Asks for the sub-orders and trades of every user the login may see;
    // the orders stay.
    void recoverFromNetwork() override;

    void OnEXCHOrderReceived(TsubItem *item) override;
    void OnEXCHOrderReceived(std::unique_ptr<TexchOrder> exchOrder) override;
    void OnTOLVTradeReceived(TsubItem *item) override;
    void OnTOLVTradeReceived(std::unique_ptr<TtolvTrade> trade) override;

    // Channel handlers (data, custom): a user profile the client announced,
    // and a change of the user filter (a TListObject).
    void AddNewUser(void *data, void *custom);
    void FilterUserChange(const TListObject &change);

    // The login may use several server instances.
    static bool MultiInstanceLogin();

private:
    bool MaySubscribeUsers() const;
    void SubscribeUser(const QString &userId);
    void RecoverOnFirstData();
    bool Mine(const QString &user, const QString &runner) const { return isMyUser(user) || isMyUser(runner); }

    bool m_filterWired = false;
};

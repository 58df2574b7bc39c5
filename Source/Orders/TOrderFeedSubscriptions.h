#pragma once
// The order store's subscriptions on the order data feed (DB-Mode): the
// users' order lists on the feed of the given server instance, the login
// instance's exchange list and, per exchange code, the sub-order, trade and
// company-trade items. What arrives goes to the store's feed handlers
// (TTOLVOrderList), which the work-mode lists may replace; each new
// exchange code goes through the store's per-exchange steps, which they may
// replace too.
//
// The feed of an instance is the feed manager registered under the
// instance's order data key (TSubMgrTable); the login's instance is the one
// the installed line link (TLineLink) names for it. A missing manager or
// instance ends the step with an error in the log that names it.
//
// Owned by the store it subscribes for, which it borrows. It registers under
// the store as owner, remembers where, and takes every registration back
// when told or when it goes; a feed manager that went first is skipped.
// Main thread only.
#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class TTOLVOrderList;
class TsubList;
class TsubMgr;

class TOrderFeedSubscriptions
{
public:
    explicit TOrderFeedSubscriptions(TTOLVOrderList &store);
    ~TOrderFeedSubscriptions();
    TOrderFeedSubscriptions(const TOrderFeedSubscriptions &) = delete;
    TOrderFeedSubscriptions &operator=(const TOrderFeedSubscriptions &) = delete;

    // "ORD_" + user, a list per user, on the feed of that server instance;
    // the rows a list already holds are handed over at once.
    void SubscribeUserOrders(const QString &instanceId, const QStringList &users);
    // The login instance's "EXCHANGE" list: read now when it is complete or
    // holds codes, else once it completes.
    void SubscribeExchangeList();
    // Each exchange code of the list not seen before, once: sub-orders,
    // trades and, when the store says so, company trades.
    void ExchangeListReceived(TsubList *list);
    void SubscribeSubOrders(const QString &exchange); // "SUBORDER_" + exchange
    void SubscribeTrades(const QString &exchange);    // "TRADE_" + exchange
    // "CMPTRD_" + exchange + "_" + user, an item per user.
    void SubscribeCompanyTrades(const QString &exchange, const QStringList &users);
    // Exchange codes subscribed so far, in the order they came.
    const QStringList &Exchanges() const { return m_exchanges; }
    // Takes every registration back.
    void Drop();

private:
    enum class Kind { Item, List, ListData };
    struct Registration {
        QPointer<TsubMgr> manager;
        QString key;
        Kind kind;
    };
    // The feed manager of the login's server instance; nullptr after
    // logging what was missing.
    TsubMgr *LoginFeedManager(const QString &step);
    void Registered(TsubMgr *manager, const QString &key, Kind kind);
    // The registrations' owner: the store, on whose behalf they are made.
    const void *Owner() const;

    TTOLVOrderList &m_store;
    std::vector<Registration> m_feeds;
    QStringList m_exchanges;
};

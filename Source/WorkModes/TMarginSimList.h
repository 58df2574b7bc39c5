#pragma once
// The live orders of the login's users that the margin simulation windows
// start from: the rows of each user's "ORD_" list on the subscription
// manager made last, one stored order per order number (sorted by number).
// A stored order takes every later row of its number; a change of its
// quantity, price, status or text sets its change mark. Each new or changed
// order is announced to the plain callbacks.
//
// The users are the login profile's member list and the login user, sorted,
// each once. The list lives with its window and takes its feed callbacks
// back when it goes.
//
// Main thread only.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class TsubItem;
class TsubMgr;
class TtolvOrder;

class TMarginSimList : public TChangeNotifier
{
public:
    explicit TMarginSimList(QObject *owner = nullptr);
    ~TMarginSimList() override;
    TMarginSimList(const TMarginSimList &) = delete;
    TMarginSimList &operator=(const TMarginSimList &) = delete;

    virtual int getOrderCount() const { return m_orders.Count(); }
    // Opens "ORD_" + user on the manager made last for every user and
    // takes the rows already there; nothing without a manager.
    virtual void SubscribeTOLVOrder();
    // A row of an order list (one with an error code below 0 is skipped).
    virtual void OnTOLVOrderReceived(TsubItem *item);

    void clearOrders();
    // The stored order, or nullptr after logging "Cannot find order of " +
    // number.
    TtolvOrder *getOrderByOrderNum(const QString &number) const;
    // Stores a new order (its change mark set) or hands the update to the
    // stored order of that number; answers the stored order. An order
    // without a number is not stored (nullptr).
    TtolvOrder *AddOrder(std::unique_ptr<TtolvOrder> order);
    // nullptr outside 0..count-1.
    TtolvOrder *getOrderByIndex(int index) const { return m_orders.GetByIndex(index); }
    // A stored order's own change: announced again.
    void orderUpdate(void *data, void *custom);

    const QStringList &Users() const { return m_users; }

    // The hypothetical orders a simulation window collects go in under keys
    // of its own (not order numbers); a key already held keeps its order
    // and answers nullptr.
    TtolvOrder *AddOrderAs(const QString &key, std::unique_ptr<TtolvOrder> order);
    // The orders in table order, for the margin action control.
    const TElHashList<TtolvOrder> &OrderTable() const { return m_orders.List(); }

private:
    void Forget();

    TOwnedElHashList<TtolvOrder> m_orders{TElHashListOptions{true, Qt::CaseSensitive}};
    QStringList m_users;
    QPointer<TsubMgr> m_manager;
    // The lists this list's callback sits on.
    QStringList m_lists;
};

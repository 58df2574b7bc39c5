#pragma once
// The order list of i-Mode: one user over the trading server. The trading-
// server client hands it typed records (orders of the user's and of the
// master login's account topics, sub-orders, trades, company trades) and the
// rows of its "EXCHANGE" list; the list merges them into the store and fires
// the store's notifications. Unlike the DB-Mode feed it applies no user
// filter, keeps no previous state and looks for no takeover: what the
// trading server sends for this login is this login's.
//
// A master login also follows its sub-accounts: once the client announces
// them ("CID_MASTERSUBACCOUNTLOADED", registered by the main window), their
// order and error topics are opened and their sub-orders and trades asked
// for again, as soon as the exchange list is complete.
//
// Re-entrance: a listener that shows a modal box runs a nested event loop
// while the trading server's lines keep arriving. A record that arrives
// while the store is calling its listeners waits, in arrival order, until
// that fire has returned, as the store's own pipelines do.
//
// Main thread only.
#include "Source/Orders/TTOLVOrderList.h"

#include <QPointer>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class orderITS;

class TiTOLVOrderList : public TTOLVOrderList
{
public:
    // Takes the installed trading-server client unless one is given; the
    // client may go before the list (then every step that needs it is
    // skipped). Turns SafeOrderMode on.
    explicit TiTOLVOrderList(TOrderListSettingReader reader = {}, orderITS *client = nullptr);
    ~TiTOLVOrderList() override;

    orderITS *Client() const { return m_client.data(); }

    // Only the exchanges: the trading server pushes the user's orders
    // without a subscription of the list's own.
    void subscribeUpdate(const QString &instanceId) override;
    // The client's "EXCHANGE" list: its rows as they come when it is still
    // empty, else the rows it holds.
    void SubscribeExchangeOrderTrade() override;
    // A row of the exchange list: first the recovery that waited for it,
    // then the exchange's topics.
    virtual void OnExchangeListReceived(TsubItem *row);
    // Group lists are the DB-Mode feed's; nothing here.
    void OnExchangeListReceived(TsubList *) override {}
    virtual void SubscribeITSExchange(const QString &exchange);
    // Empties the store and marks it reloaded.
    void recoverFromNetwork() override;

    // Feed items and typed records alike.
    void OnTOLVOrderReceived(TsubItem *item) override;
    virtual void OnTOLVOrderReceived(std::unique_ptr<TtolvOrder> order);
    void OnEXCHOrderReceived(TsubItem *item) override;
    virtual void OnEXCHOrderReceived(std::unique_ptr<TexchOrder> exchOrder);
    void OnTOLVTradeReceived(TsubItem *item) override;
    virtual void OnTOLVTradeReceived(std::unique_ptr<TtolvTrade> trade);

    // A master login: the account model holds the account with its
    // own-account mark; otherwise the account is the login's id.
    bool isMyAccount(const QString &account) const;
    // The sub-accounts of a master login were announced.
    void MasterSubAccountLoaded(void *data, void *custom) override;

    // Accounts whose sub-orders and trades wait for the exchange list.
    const QStringList &PendingRecoveryAccounts() const { return m_pendingRecovery; }

protected:
    // Empty order numbers and (with the template filter) template orders
    // are dropped; the rest is merged and fired, a new typed record also on
    // "NEWORDER". Returns the stored order or nullptr.
    TtolvOrder *MergeOrder(std::unique_ptr<TtolvOrder> order, bool announceNew);
    // Whether the client's exchange list has come in whole.
    bool ExchangeListComplete() const;
    // Runs work now, or, while the store is firing, once the fire has
    // returned; true when it ran now. The work of a record that waits owns
    // the record.
    bool RunOrWait(std::function<void()> work);
    template <class Record, class Handler>
    bool Waits(std::unique_ptr<Record> &record, Handler handler)
    {
        if (!IsFiring())
            return false;
        auto held = std::make_shared<std::unique_ptr<Record>>(std::move(record));
        RunOrWait([held, handler] { handler(std::move(*held)); });
        return true;
    }
    // Runs what waited, once no fire is running.
    void RunWaiting();
    static QString LoginId();

    QPointer<orderITS> m_client;

private:
    void Wire();
    void Unwire();

    QStringList m_pendingRecovery;
    std::deque<std::function<void()>> m_waiting;
    bool m_runningWaiting = false;
};

#pragma once
// The DB-Mode order list that follows the account the user selects: each
// selected account's orders come from its server instance's order data
// feed ("ORDA_" + account), its sub-orders and trades from the feed's
// exchange items, and its history from the order database. At most
// "RecentListCount" accounts are followed; the oldest is let go first (its
// list closed, its feed's exchange items released once no followed account
// uses that feed), its orders stay in the store. An account whose feed is
// not connected, or that comes before the exchange list, waits and is
// followed when the exchange list arrives. The users' inactive and flagged
// orders come from their "ORD_" (or "ORDN_") lists.
//
// The feeds' managers are the main window's, found in the message sender
// under each line's feed key; the list never makes one.
//
// Main thread only.
#include "Source/Orders/TTOLVOrderList.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class TsubMgr;

// One followed account and the feed that serves it.
class TRecentAccountItem
{
public:
    TRecentAccountItem(const QString &account, const QString &feedKey) : Account(account), FeedKey(feedKey) {}
    QString Account;
    QString FeedKey;
};

class TsTOLVOrderList : public TTOLVOrderList
{
public:
    static constexpr int DefaultRecentListCount = 10;

    // Reads "RecentListCount" and follows the account selected now and
    // every account selected later (selection value 10).
    explicit TsTOLVOrderList(TOrderListSettingReader reader = {});
    ~TsTOLVOrderList() override;

    // The selection channel's handler: the values, attribute 10 the account.
    void UpdateAccount(const TAttrObject *values);
    void HandleUpdateAccount(const QString &account);
    void AddAccount(const QString &account, const QString &feedKey);
    void DeleteFirstAccount();
    bool isMyValidAccount(const QString &account) const { return m_recent.Contains(account); }

    // The users' order lists, the login's exchange list, then the accounts
    // recorded for the feed of that server instance.
    void subscribeUpdate(const QString &instanceId) override;
    void SubscribeInacTOLVOrder(const QString &instanceId);
    void SubscribeTOLVOrderBy(const QString &account, TsubMgr *manager);
    void SubscribeSubOrderAndTradeByExch(const QString &exchange, TsubMgr *manager, const QString &key);
    void UnsubscribeSubOrderAndTradeByExch(const QString &exchange, TsubMgr *manager, const QString &key);

    // New exchange codes, then every waiting account.
    void OnExchangeListReceived(TsubList *list) override;
    // The account lists' rows: only followed accounts.
    void OnTOLVOrderReceived(TsubItem *item) override;
    // The users' lists: every row with UseORDN, else only inactive (5) or
    // flagged (0x40 of tag 40) orders.
    void OnTOLVInacOrderReceived(TsubItem *item);
    // An item of an account not followed is dropped when its tag 43 is "0".
    void OnEXCHOrderReceived(TsubItem *item) override;
    void OnTOLVTradeReceived(TsubItem *item) override;

    // The followed accounts' history (with SafeOrderMode), after emptying
    // the store; nothing without followed accounts.
    void recoverFromDB() override;
    // One account's history, into the store as it is; then the reloaded
    // flag and "CID_SuperModeOrder".
    void recoverFromDBVia(const QString &account);
    // The followed accounts' orders again.
    void reloadTolvOrder() override;
    // Sub-orders and trades come with each account's history.
    void reloadExchTradeFromDB() override {}

    // Followed accounts, oldest first.
    QStringList RecentAccounts() const;
    int RecentLimit() const { return m_limit; }
    const QStringList &PendingAccounts() const { return m_pending; }
    const QStringList &Exchanges() const { return m_exchangeCodes; }
    // Accounts followed over a feed, by feed key (empty when none).
    QStringList AccountsOf(const QString &feedKey) const;
    const QStringList &ExchangeSubscriptions() const { return m_exchangeSubscriptions; }

    // "UseORDN": the users' lists are "ORDN_" + user and every row counts.
    bool UseORDN = false;

private:
    // Where the list registered, so that it can take its handlers back.
    struct Registration {
        QPointer<TsubMgr> manager;
        QString key;
        bool list;
    };
    void Registered(TsubMgr *manager, const QString &key, bool list);
    static TsubMgr *Manager(const QString &feedKey);
    static QString FeedKeyOf(const QString &instanceId);

    TOwnedElHashList<TRecentAccountItem> m_recent;
    TOwnedElHashList<QStringList> m_accountsByFeed;
    QStringList m_pending;
    QStringList m_exchangeCodes;
    QStringList m_exchangeSubscriptions;
    std::vector<Registration> m_registrations;
    int m_limit = DefaultRecentListCount;
};

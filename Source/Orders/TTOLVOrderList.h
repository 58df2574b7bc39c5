#pragma once
// The live store of the client's orders, sub-orders (exchange orders) and
// trades. Every update for one of them, from the order feed, the trading
// server or the database, is merged here: the store keeps exactly one
// object per order, sub-order and trade number, links sub-orders to their
// order and trades to their sub-order, keeps linked group orders and parent
// work orders in step, and then tells its listeners in a fixed order
// (TTOLVOrderBaseList.h).
//
// Ownership: the store owns every object in its tables: orders (group
// orders too), sub-orders, trades, company trades, and the zero-quantity
// copies of trades whose sub-order moved to another order. A merge takes the
// incoming record and returns the stored object, which readers borrow and
// never free; the orphan lists borrow from the tables. The "original" a
// last-state listener sees lives for that call only.
//
// Re-entrance: a listener that shows a modal box runs a nested event loop
// while lines keep arriving. A pipeline run that starts while the store is
// calling its listeners is queued and run, in arrival order, once the merge
// that was firing has returned; it returns nullptr. Work done between fires
// of one merge (the recovery a new order triggers) is not queued.
//
// Main thread only.
#include "Source/Core/Records/DDSItemValues.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "tolvlib/TsubMgr.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

class TOrderFeedSubscriptions;

class TTOLVOrderList : public TTOLVOrderBaseList
{
public:
    // Reads the settings (TTOLVOrderBaseList) and fills the user table from
    // the installed user profile: its member list and its own id.
    explicit TTOLVOrderList(TOrderListSettingReader reader = {});
    ~TTOLVOrderList() override;

    // The store's own process-wide reference, which the trading-server client
    // reads; the main window sets it together with the base's. Cleared when
    // the installed store goes.
    static TTOLVOrderList *getInstance();
    static void setInstance(TTOLVOrderList *list);

    // --- reads. A number that is not stored is logged at error level
    // ("Cannot find order of " + number ...) and gives nullptr.
    TtolvOrder *getOrderByOrderNum(const QString &orderNo) override;
    TexchOrder *getExchOrder(const QString &exchOrderNo) override;
    TtolvTrade *getTradeByTradeNum(const QString &tradeNo) override;
    int getOrderCount() const override { return m_orders.Count(); }
    int getExchOrderCount() const override { return m_exchOrders.Count(); }
    int getTradeCount() const override { return m_trades.Count(); }
    int getCMPTradeCount() const override { return m_cmpTrades.Count(); }
    // By position in number order; nullptr outside the table.
    TtolvOrder *getOrderByIndex(int index) const override { return m_orders.GetByIndex(index); }
    TexchOrder *getExchOrderByIndex(int index) const override { return m_exchOrders.GetByIndex(index); }
    TtolvTrade *getTradeByIndex(int index) const override { return m_trades.GetByIndex(index); }
    TtolvTrade *getCMPTradeByIndex(int index) const override { return m_cmpTrades.GetByIndex(index); }
    int getMFTSReqCount() const override { return 0; }
    TtolvOrder *getMFTSReqByIndex(int) const override { return nullptr; }
    TtolvOrder *getMFTSReqByOrderNum(const QString &) const override { return nullptr; }
    bool isMyUser(const QString &userId) const { return m_users.Contains(userId); }
    // Fires the plain callbacks with the stored order of a client order.
    void orderUpdate(TPublishedRecord *object) override;
    void getDisplayCMPOrders(TElHashList<TtolvOrder> *table) override;
    // Zero-quantity copies of trades whose sub-order moved, by trade number.
    const TElHashList<TtolvTrade> &movedTrades() const { return m_movedTrades.List(); }
    int orphanExchOrderCount() const { return m_orphanExchOrders.Count(); }
    int orphanTradeCount() const { return m_orphanTrades.Count(); }

    // --- the loaders' factories and sinks
    static std::unique_ptr<TtolvOrder> createOrder();
    static std::unique_ptr<TexchOrder> createExchOrder();
    static std::unique_ptr<TtolvTrade> createTrade();
    virtual TtolvOrder *loadOrder(std::unique_ptr<TtolvOrder> order) { return AddOrder(std::move(order)); }
    virtual TexchOrder *loadExchOrder(std::unique_ptr<TexchOrder> exchOrder) { return AddExchOrder(std::move(exchOrder)); }
    virtual TtolvTrade *loadTrade(std::unique_ptr<TtolvTrade> trade) { return AddTrade(std::move(trade)); }

    // --- merges: the record becomes the stored object or is copied into
    // it; the stored object is returned.
    TtolvOrder *AddOrder(std::unique_ptr<TtolvOrder> order);
    virtual TexchOrder *AddExchOrder(std::unique_ptr<TexchOrder> exchOrder);
    virtual TtolvTrade *AddTrade(std::unique_ptr<TtolvTrade> trade);

    // --- pipelines: ownership and filters, merge, then the fires. Each
    // returns the stored object, or nullptr when the record was dropped or
    // queued (see the top of this file).
    virtual TtolvOrder *ProcessTOLVOrderReceived(std::unique_ptr<TtolvOrder> order);
    TexchOrder *ProcessExchOrderReceived(std::unique_ptr<TexchOrder> exchOrder);
    TtolvTrade *ProcessTradeReceived(std::unique_ptr<TtolvTrade> trade);
    // A trade of a "CMPTRD" item: the company trades.
    TtolvTrade *ProcessCMPTradeReceived(std::unique_ptr<TtolvTrade> trade);
    // The same three pipelines for a received line (a leading word, then the
    // tag/value pairs), as if the record built from it were handed over. A
    // line is read into a record the store keeps for the purpose; for a
    // number the store holds, the stored record and that one then exchange
    // their values, and the one read keeps the state before for the
    // last-state listeners. Nothing is allocated or freed per line but for
    // a new number, whose record becomes the stored one.
    TtolvOrder *ProcessTOLVOrderLine(const QByteArray &line);
    TexchOrder *ProcessExchOrderLine(const QByteArray &line);
    TtolvTrade *ProcessTradeLine(const QByteArray &line);

    // The order's and its parent's execution time from a trade; false when
    // the trade's sub-order or its order is not stored.
    bool ExecTimeUpdate(const TtolvTrade &trade);
    // Only the parent part of ExecTimeUpdate.
    void ExecTimeUpdate4lv(const TtolvTrade &trade);

    // The runner of the order of a sub-order or trade: the order's runner,
    // else its "PASS" option; empty when the order is unknown.
    QString GetRunnerByExchOrderNum(const QString &orderNo);
    QString GetRunnerByTradeExchNum(const QString &exchOrderNo);

    // Frees every order, sub-order, trade, company trade and moved-trade
    // copy, and empties the orphan and missing-number lists.
    void clearOrders();
    // Takes the order out of the table and off every other order's child
    // work orders and group members, and hands it to the caller (nullptr
    // when it is not stored). Its sub-orders stay in the store. Views may
    // still hold it: the caller frees it only after telling them.
    std::unique_ptr<TtolvOrder> TakeOrder(const QString &orderNo);
    // As TakeOrder for each number; numbers not stored are skipped. The
    // orders come in the order they entered the store.
    std::vector<std::unique_ptr<TtolvOrder>> TakeOrders(const QStringList &orderNos);
    // As TakeOrders for every order the runner runs (group orders too),
    // found through the store's index of orders by runner: the cost is that
    // of the orders taken, not of the store.
    std::vector<std::unique_ptr<TtolvOrder>> TakeRunnerOrders(const QString &runner);
    // Frees orders a take handed over, once nobody holds them any more, and
    // empties the vector. A user's orders were mostly last read long ago:
    // each record is fetched a few records ahead of the one being freed, so
    // that thousands of them cost the reads in flight together, not one
    // wait after another.
    static void FreeTaken(std::vector<std::unique_ptr<TtolvOrder>> &orders);

    // --- the order feed (DB-Mode): the subscriptions are the part
    // TOrderFeedSubscriptions (owned); these steps hand on to it, and the
    // work-mode lists replace them.
    // subscribeUpdate: SubscribeTOLVOrder, then SubscribeExchangeOrderTrade.
    void subscribeUpdate(const QString &instanceId) override;
    // "ORD_" + user, a list per user of the user table, on the order data
    // feed of that server instance.
    virtual void SubscribeTOLVOrder(const QString &instanceId);
    // The login instance's "EXCHANGE" list; each new exchange code is
    // subscribed once.
    virtual void SubscribeExchangeOrderTrade();
    virtual void SubscribeEXCHOrderByExchange(const QString &exchange);   // "SUBORDER_" + exchange
    virtual void SubscribeTOLVTradeByExchange(const QString &exchange);   // "TRADE_" + exchange
    virtual void SubscribeCompanyTradeByExchange(const QString &exchange); // "CMPTRD_" + exchange + "_" + user
    virtual void OnExchangeListReceived(TsubList *list);
    // The feed handlers: an item in error (or invalidated) brings nothing;
    // otherwise its text is logged as "DDS>|" + text and merged. The first
    // sub-order or trade item first reloads sub-orders and trades from the
    // database.
    virtual void OnTOLVOrderReceived(TsubItem *item);
    virtual void OnEXCHOrderReceived(TsubItem *item);
    virtual void OnTOLVTradeReceived(TsubItem *item);
    // Exchange codes subscribed so far, in the order they came.
    const QStringList &exchangeList() const;

    // --- database recovery and reloads (TOrderLoader). The loading flag is
    // raised while recoverFromDB and reloadExchTradeFromDB run.
    void recoverFromDB() override;
    void reloadExchTradeFromDB() override;
    void reloadTolvOrder() override;
    void recoverFromNetwork() override {}
    void recoverFromWeb() override {}
    // A copy of the order goes through the order pipeline.
    virtual void reloadOrder(const TtolvOrder *order);
    // The sub-order pipeline without move handling or recovery (another
    // user's sub-order is dropped); then the order's listeners see it.
    virtual void reloadExchOrder(std::unique_ptr<TexchOrder> exchOrder);
    // The trade pipeline up to the plain fire (another user's trade is
    // dropped); then the sub-order and its order pass again.
    virtual void reloadTrade(std::unique_ptr<TtolvTrade> trade);

    // The application profile's order-request mode ("ReceiveOrdReq" in
    // DB-Mode), taken at creation: dealers' changes of known orders are
    // watched (TRANSFERTRADER, TAKEOWNER).
    bool OrderRequests = false;

    // Order numbers whose sub-orders, and sub-order numbers whose trades,
    // arrived for another user while "ReceiveOrderMode" is 1; nullptr before
    // the first.
    const TElHashList<TCustomRecord> *missingOrders() const { return m_missingOrders.get(); }
    const TElHashList<TCustomRecord> *missingExchOrders() const { return m_missingExchOrders.get(); }

protected:
    // The loads of missing sub-orders and trades once their order or
    // sub-order entered the store ("ReceiveOrderMode" 1).
    virtual void procMissExchOrdNTradeByOrder(TtolvOrder *order);
    virtual void procMissTradeByExchOrder(TexchOrder *exchOrder);
    void addToExtraExchOrderList(const TexchOrder &exchOrder);
    void addToExtraTradeList(const TtolvTrade &trade);

private:
    // A pipeline run that waits for the firing merge to return.
    struct Queued;
    // A feed record or a reloaded one.
    enum class Pipeline { Feed, Reload };
    // known: the stored order of the order's number, when the line pipeline
    // found it (nullptr: looked up).
    TtolvOrder *RunOrder(std::unique_ptr<TtolvOrder> order, TtolvOrder *known);
    TexchOrder *RunExchOrder(std::unique_ptr<TexchOrder> exchOrder, Pipeline pipeline);
    TtolvTrade *RunTrade(std::unique_ptr<TtolvTrade> trade, Pipeline pipeline);
    QStringList UserIds() const;
    // Runs what waits, once no merge is running.
    void RunQueued();

    // The merges behind AddOrder, AddExchOrder and AddTrade. stored is the
    // record of the update's number (nullptr: new); before, when given,
    // receives a record of the same class holding the stored state before
    // the merge, as a new record holds it otherwise (the update record
    // itself where nothing else sets it apart).
    TtolvOrder *MergeOrder(std::unique_ptr<TtolvOrder> update, TtolvOrder *stored,
                           std::unique_ptr<TtolvOrder> *before);
    TexchOrder *MergeExchOrder(std::unique_ptr<TexchOrder> update, TexchOrder *stored,
                               std::unique_ptr<TexchOrder> *before);
    // The sub-order a trade names and that sub-order's order (either
    // nullptr when not stored).
    struct TradeParents {
        const TexchOrder *exchOrder = nullptr;
        TtolvOrder *order = nullptr;
    };
    TradeParents FindTradeParents(const QString &exchNo) const;
    // parents, when given, are the update's, found for its line.
    TtolvTrade *MergeTrade(std::unique_ptr<TtolvTrade> update, TtolvTrade *stored,
                           std::unique_ptr<TtolvTrade> *before, const TradeParents *parents = nullptr);
    // ExecTimeUpdate for the trade's order, already found (nullptr: none).
    bool ExecTimeUpdate(const TtolvTrade &trade, TtolvOrder *order);
    // A received record that was merged or dropped: emptied and kept for the
    // next line when nothing but its fields was ever set, else freed.
    void Recycle(std::unique_ptr<TtolvOrder> record);
    void Recycle(std::unique_ptr<TexchOrder> record);
    void Recycle(std::unique_ptr<TtolvTrade> record);

    TtolvOrder *DoProcessOrder(std::unique_ptr<TtolvOrder> order, TtolvOrder *found = nullptr);
    TexchOrder *DoProcessExchOrder(std::unique_ptr<TexchOrder> exchOrder, Pipeline pipeline = Pipeline::Feed);
    TtolvTrade *DoProcessTrade(std::unique_ptr<TtolvTrade> trade, Pipeline pipeline = Pipeline::Feed);
    TtolvTrade *DoProcessCMPTrade(std::unique_ptr<TtolvTrade> trade);

    bool Owned(const QString &user, const QString &runner) const { return isMyUser(user) || isMyUser(runner); }
    bool TraderChanged(const TtolvOrder &update, const TtolvOrder &stored) const;
    bool ParentUpdated(const TtolvOrder &update, const TtolvOrder &stored);
    void TakeOverCheck(TtolvOrder &update, const TtolvOrder &stored);
    void AttachToParent(TtolvOrder *order);
    // Takes the stored orders of the set (TakeOrders); unindexed: their
    // runners' entries are already out of the runner index.
    std::vector<std::unique_ptr<TtolvOrder>> TakeOrderSet(const QSet<const TtolvOrder *> &leaving, bool unindexed);
    // The runner index: an order entered it under its runner, or its runner
    // changed from was.
    void IndexRunner(const TtolvOrder *order);
    void RunnerChanged(const TtolvOrder *order, const QString &was);
    void AdoptOrphanExchOrders(TtolvOrder *order);
    void MoveExchOrder(TexchOrder *exchOrder);
    // The group part of AddOrder; stored is nullptr for a new order.
    void GroupUpdate(TtolvOrder &update, TtolvOrder *stored);
    void ApplyGroupStatus(TtolvOrder &group);
    TtolvOrder *FindQuiet(const QString &orderNo) const { return m_orders.GetItem(orderNo); }

    // Every stored order by its runner, kept by the merges that add an
    // order or change its runner and by the takes.
    QHash<QString, QSet<const TtolvOrder *>> m_byRunner;
    // The stored orders that were given child work orders or group members:
    // an order taken out is forgotten by these only.
    QSet<TtolvOrder *> m_holders;

    // Sorted by number, duplicates ignored; borrowed from the tables.
    TElHashList<TexchOrder> m_orphanExchOrders{kSorted};
    TElHashList<TtolvTrade> m_orphanTrades{kSorted};
    // The orphan trades by the number of the sub-order they wait for, so a
    // new sub-order takes its trades without a walk of all that wait.
    QHash<QString, QList<TtolvTrade *>> m_orphanTradesByExch;
    TOwnedElHashList<TtolvTrade> m_movedTrades;
    std::unique_ptr<TElHashList<TCustomRecord>> m_missingOrders;
    std::unique_ptr<TElHashList<TCustomRecord>> m_missingExchOrders;
    bool m_cmpGateOpen = false;

    std::unique_ptr<TOrderFeedSubscriptions> m_feed;
    // The feed handlers' rendering of the item at hand, its buffer reused.
    TDDSItemText m_feedText;
    // The records the line pipelines read lines into (Recycle).
    std::unique_ptr<TtolvOrder> m_spareOrder;
    std::unique_ptr<TexchOrder> m_spareExchOrder;
    std::unique_ptr<TtolvTrade> m_spareTrade;
    // The numbers a line pipeline looks up before reading its line (the
    // record's own, and the order's or sub-order's it names), their buffers
    // reused.
    QString m_peekKey;
    QString m_peekOrderKey;

    std::deque<std::unique_ptr<Queued>> m_queued;
    int m_mergeDepth = 0;
    bool m_draining = false;
};

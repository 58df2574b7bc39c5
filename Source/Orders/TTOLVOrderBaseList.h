#pragma once
// The face of the client's order list: the one object through which views,
// the alerter and the order actions reach the session's orders, sub-orders
// (exchange orders) and trades. The order store (TTOLVOrderList) implements
// the reads; this class owns what the store drives when something changes:
//
// - the change notices (TOrderStoreChange): the record's kind, the stored
//   record and whether it is new, updated or removed, to listeners of that
//   kind only; they take the place of the notifier base's untyped plain
//   list, which the store does not offer;
// - the named channels of the notifier base, fired with the stored object;
// - the last-state layer, whose listeners get the new state together with a
//   copy of the state before the change (nullptr for a new object), plain or
//   per channel ("ALLTRADE", "ALLEXCH");
// - the named order channels "NEWORDER" ... "CID_SuperModeOrder".
//
// Listeners run synchronously, in registration order, on the main thread. A
// listener may remove itself or others while being called; a removed one is
// never called again, and one added during a fire is called in that fire
// when it lands behind the running one. An exception a listener throws is
// logged at error level and the fire goes on with the next listener: one
// faulty view must not silence the others in the middle of a merge.
//
// It also reads once, at creation, the "CLIENT APP" settings that steer how
// the store receives and recovers orders.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Records/TExchOrderLookup.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/TOrderListLink.h"
#include "Source/Orders/TOrderStoreChange.h"
#include "Source/Orders/TWorkingCloseIndex.h"
#include "tolvlib/TElHashList.h"

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TPublishedRecord;

// (data, original, custom): data is the stored object in its new state,
// original a separate object of the same class with the state before the
// change, or nullptr for a new object. The original lives for the call only.
using TLastNotifyEvent = std::function<void(TPublishedRecord *data, TPublishedRecord *original, void *custom)>;

struct TLastNotifyRecord
{
    TLastNotifyEvent Callback;
    void *Custom = nullptr;
    // Removed while its list was being fired: skipped, dropped by a later walk.
    bool Deleted = false;
};

// One "CLIENT APP" setting; empty when it is not set.
using TOrderListSettingReader = std::function<QString(const QString &key)>;

class TTOLVOrderBaseList : public TChangeNotifier, public TExchOrderLookup, public TOrderListLink
{
public:
    // Names of the order channels.
    static const QString NewOrderChannel;          // "NEWORDER"
    static const QString UpdateParentOrderChannel; // "UPDATEPARENTORDER"
    static const QString TransferTraderChannel;    // "TRANSFERTRADER"
    static const QString TakeOwnerChannel;         // "TAKEOWNER"
    static const QString AllTradeChannel;          // "ALLTRADE"
    static const QString AllExchChannel;           // "ALLEXCH"
    static const QString CMPTradeChannel;          // "CMPTRADE"
    static const QString ManualTradeChannel;       // "CID_ManualTrade"
    static const QString ReloadChannel;            // "CID_Reload"
    static const QString AccountOrderChannel;      // "CID_SuperModeOrder"

    // Reads the settings through reader, by default the application
    // profile's "CLIENT APP" section.
    explicit TTOLVOrderBaseList(TOrderListSettingReader reader = {});
    ~TTOLVOrderBaseList() override;

    // The installed order list (borrowed), nullptr until the main window
    // installs one; callers handle nullptr. Installing also makes the list
    // the records' exchange-order lookup and the trading-server client's
    // order list; a list that goes away uninstalls itself from all three.
    static TTOLVOrderBaseList *GetInstance();
    static void SetInstance(TTOLVOrderBaseList *list);

    // --- reads (the store implements them)
    virtual TtolvOrder *getOrderByOrderNum(const QString &orderNo) = 0;
    TexchOrder *getExchOrder(const QString &exchOrderNo) override = 0;
    virtual TtolvTrade *getTradeByTradeNum(const QString &tradeNo) = 0;
    virtual int getOrderCount() const = 0;
    virtual TtolvOrder *getOrderByIndex(int index) const = 0;
    virtual int getExchOrderCount() const = 0;
    virtual TexchOrder *getExchOrderByIndex(int index) const = 0;
    virtual int getTradeCount() const = 0;
    virtual int getCMPTradeCount() const = 0;
    virtual TtolvTrade *getTradeByIndex(int index) const = 0;
    virtual TtolvTrade *getCMPTradeByIndex(int index) const = 0;
    virtual int getMFTSReqCount() const = 0;
    virtual TtolvOrder *getMFTSReqByIndex(int index) const = 0;
    virtual TtolvOrder *getMFTSReqByOrderNum(const QString &orderNo) const = 0;
    // The sub-order table, sorted by sub-order number.
    const TElHashList<TexchOrder> &getExchNumList() const { return m_exchOrders.List(); }
    virtual void orderUpdate(TPublishedRecord *object) = 0;

    // --- the last-state layer
    void RegisterLastCallback(void *custom, TLastNotifyEvent callback);
    void RemoveLastCallback(const void *custom);
    void RegisterLastChannelizedCallback(const QString &channel, void *custom, TLastNotifyEvent callback);
    void RemoveLastChannelizedCallback(const QString &channel, const void *custom);
    void FireWithOriginal(TPublishedRecord *data, TPublishedRecord *original);
    void FireWithOriginalChannelized(const QString &channel, TPublishedRecord *data, TPublishedRecord *original);
    int LastCallbackCount() const;
    int LastChannelCallbackCount(const QString &channel) const;
    // Whether a fire of the layer (of the channel) would call anybody: a
    // merge keeps the state before only then.
    bool HasLastListeners() const;
    bool HasLastChannelListeners(const QString &channel) const;

    // --- order channels. The plain layer and the channels of the notifier
    // base take (data, custom) callbacks. The data of every record fire is
    // the record as a TPublishedRecord pointer (an order, sub-order or trade
    // alike, told apart by recordClass() or the helpers below); "CID_Reload"
    // and "CID_SuperModeOrder" fire with nullptr.
    static void *RecordData(TPublishedRecord *record) { return record; }
    static TPublishedRecord *RecordOf(void *data) { return static_cast<TPublishedRecord *>(data); }
    static TtolvOrder *OrderOf(void *data) { return dynamic_cast<TtolvOrder *>(RecordOf(data)); }
    static TexchOrder *ExchOrderOf(void *data) { return dynamic_cast<TexchOrder *>(RecordOf(data)); }
    static TtolvTrade *TradeOf(void *data) { return dynamic_cast<TtolvTrade *>(RecordOf(data)); }
    // A record as the one of the three it is (the others null): by the class
    // it names, so a line of the feed costs no walk of the class tree; a
    // cast only for a record that names no class of its own.
    struct TRecordKind {
        TtolvOrder *Order = nullptr;
        TexchOrder *ExchOrder = nullptr;
        TtolvTrade *Trade = nullptr;
    };
    static TRecordKind KindOf(TPublishedRecord *record)
    {
        TRecordKind kind;
        if (!record)
            return kind;
        switch (record->recordClass()) {
        case TRecordClass::ClientOrder: kind.Order = static_cast<TtolvOrder *>(record); break;
        case TRecordClass::Trade:
        case TRecordClass::ManualTrade: kind.Trade = static_cast<TtolvTrade *>(record); break;
        case TRecordClass::ExchangeOrder: kind.ExchOrder = static_cast<TexchOrder *>(record); break;
        case TRecordClass::Other:
            if (!(kind.Order = dynamic_cast<TtolvOrder *>(record)) && !(kind.Trade = dynamic_cast<TtolvTrade *>(record)))
                kind.ExchOrder = dynamic_cast<TexchOrder *>(record);
            break;
        }
        return kind;
    }
    void RegisterUpdateNewOrder(void *custom, TChangeNotifyEvent callback);
    void RemoveUpdateNewOrderCallback(const void *custom);
    void FireUpdateNewOrder(TtolvOrder *order);
    void RegisterUpdateParentOrder(void *custom, TChangeNotifyEvent callback);
    void RemoveUpdateParentOrderCallback(const void *custom);
    void FireUpdateParentOrder(TtolvOrder *order);
    void FireTransferTrader(TtolvOrder *order);
    void RegisterTakenOwnership(void *custom, TChangeNotifyEvent callback);
    void RemoveTakenOwnershipCallback(const void *custom);
    void FireTakeOwnership(TtolvOrder *update);
    void FireAllTrade(TtolvTrade *trade);
    void FireAllExch(TexchOrder *exchOrder);
    void RegisterCMPTrade(void *custom, TChangeNotifyEvent callback);
    void RemoveCMPTradeCallback(const void *custom);
    void FireCMPTradeForOrder(TtolvOrder *order);
    void RegisterManualTrade(void *custom, TChangeNotifyEvent callback);
    void RemoveManualTradeCallback(const void *custom);
    void FireManualTrade(TtolvTrade *trade);
    void RegisterReload(void *custom, TChangeNotifyEvent callback);
    void RemoveReloadCallBack(const void *custom);
    void FireReload();
    void RegisterAccountOrderCallBack(void *custom, TChangeNotifyEvent callback);
    void RemoveAccountOrderCallBack(const void *custom);
    void FireAccountOrder();
    void FireAllTradeWithOriginal(TtolvTrade *trade, TtolvTrade *original);
    void FireAllExchWithOriginal(TexchOrder *exchOrder, TexchOrder *original);

    // --- change notices. A listener names the kinds it takes; owner
    // identifies its registrations for StopListening, and a registration
    // with a guard is never called once the guard is gone. Listeners of a
    // kind run in registration order, as the other layers do.
    void Listen(const void *owner, TStoreKinds kinds, TOrderStoreListener listener, const QObject *guard = nullptr);
    void StopListening(const void *owner);
    int ListenerCount(TStoreRecordKind kind) const;
    // Tells the listeners of the change's kind; nothing while the
    // notifier's Enabled switch is off. An order's change also re-reads it
    // into the working-close index first, so listeners read it current.
    void FireChange(const TOrderStoreChange &change);
    // An updated record of any kind (told apart by its class).
    void FireEvent(TPublishedRecord *record);
    void FireChannelizedEvent(const QString &channel, void *data) override;

    // The store's working close orders by account and symbol.
    const TWorkingCloseIndex &WorkingCloses() const { return m_workingCloses; }

    // The i-Mode list overrides it.
    virtual void MasterSubAccountLoaded(void *data, void *custom);

    // --- recovery and feeds (the store and the work-mode lists fill these)
    virtual void recoverFromDB() = 0;
    void subscribeUpdate(const QString &instanceId) override = 0;
    virtual void recoverFromNetwork() = 0;
    virtual void recoverFromWeb() = 0;
    virtual void reloadExchTradeFromDB() = 0;
    virtual void reloadTolvOrder() = 0;
    // Fills table (when given) with the orders whose company trades exceed
    // their fill.
    virtual void getDisplayCMPOrders(TElHashList<TtolvOrder> *table) = 0;

    // --- settings and state
    // "SubscribeCMPTrade": also subscribe company trades per exchange.
    bool SubscribeCMPTrade = false;
    // "SafeOrderMode": the store loads orders from the database when it
    // recovers.
    bool SafeOrderMode = false;
    // "ReceiveOrderMode": 1 recovers missing sub-orders and trades from the
    // database; any other value is off.
    std::int32_t ReceiveOrderMode = 0;
    // "CustomerType" beginning with G: drop "TEMPLATE" orders.
    bool TemplateFilter = false;
    // Set once sub-orders and trades were reloaded after the first feed data.
    bool Reloaded = false;
    // A database recovery or reload is running; views may skip changes.
    bool Loading = false;
    // The database loads ask for every order, not only the user table's.
    bool LoadAll = false;
    // True until the first sub-order or trade arrives from the order feed.
    bool FirstData = true;

    // True while the store is calling its listeners (any layer).
    bool IsFiring() const { return m_fireDepth > 0; }

protected:
    // A store fire: counts the depth so that the store can tell a merge
    // that starts inside a listener (a modal box's event loop) from one
    // that starts afresh.
    class FireScope
    {
    public:
        explicit FireScope(TTOLVOrderBaseList &list) : m_list(list) { ++m_list.m_fireDepth; }
        ~FireScope() { --m_list.m_fireDepth; }
        FireScope(const FireScope &) = delete;
        FireScope &operator=(const FireScope &) = delete;

    private:
        TTOLVOrderBaseList &m_list;
    };

    // The tables the store fills and empties, sorted by number; they own
    // the records.
    static constexpr TElHashListOptions kSorted{true, Qt::CaseSensitive};
    TOwnedElHashList<TtolvOrder> m_orders{kSorted};
    TOwnedElHashList<TexchOrder> m_exchOrders{kSorted};
    TOwnedElHashList<TtolvTrade> m_trades{kSorted};
    TOwnedElHashList<TtolvTrade> m_cmpTrades{kSorted};

    // The users whose orders belong to this client: user id -> record.
    TCustomRecordTable m_users;

    TWorkingCloseIndex m_workingCloses;

    // Whether any listener takes changes of the kind: the store then fetches
    // a changed record's published part (what a listener reads first) while
    // it merges.
    bool HasChangeListeners(TStoreRecordKind kind) const { return !m_changes[size_t(KindSlot(kind))].empty(); }

private:
    // The store announces records through change notices only: the
    // notifier base's untyped plain list is not for its listeners.
    using TChangeNotifier::RegisterCallback;
    using TChangeNotifier::RemoveCallback;
    using TChangeNotifier::CallbackCount;

    struct ChangeRecord {
        TOrderStoreListener Listener;
        const void *Owner = nullptr;
        QPointer<const QObject> Guard;
        bool Guarded = false;
        bool Deleted = false;
    };
    using ChangeList = std::vector<std::unique_ptr<ChangeRecord>>;
    static int KindSlot(TStoreRecordKind kind) { return kind == TStoreRecordKind::Order ? 0 : kind == TStoreRecordKind::ExchOrder ? 1 : 2; }
    std::array<ChangeList, 3> m_changes;
    int m_changeFiring = 0;
    // A record was marked during a fire: the outermost fire drops it.
    bool m_changesMarked = false;

    using LastList = std::vector<std::unique_ptr<TLastNotifyRecord>>;
    struct LastChannel
    {
        QString name;
        LastList records;
    };
    void ReadSettings(const TOrderListSettingReader &reader);
    void WalkLast(LastList &list, int depth, TPublishedRecord *data, TPublishedRecord *original);
    static void MarkOrErase(LastList &list, const void *custom, bool deferred);
    LastChannel *FindLastChannel(const QString &name);
    const LastChannel *FindLastChannel(const QString &name) const;

    LastList m_last;
    std::vector<std::unique_ptr<LastChannel>> m_lastChannels;
    int m_lastFiring = 0;
    int m_lastChannelFiring = 0;
    int m_fireDepth = 0;
};

// The request-order list the store asks when a dealer took over an order.
// Nothing installs one in this system; the store handles its absence.
class TTOLVReqOrderBaseList : public TChangeNotifier
{
public:
    TTOLVReqOrderBaseList() = default;

    static TTOLVReqOrderBaseList *GetInstance();
    static void SetInstance(TTOLVReqOrderBaseList *list);

    // The members of a trader group as comma text.
    virtual void GetTraderGroupMembers(const QString &groupId, QString &members) = 0;
    // True for a non-empty id that is a key of a non-empty trader table.
    virtual bool IsTrader(const QString &userId) const;
    virtual bool InGroup(const QString &text) const;

    // User id -> record.
    TCustomRecordTable Traders;
    bool allUser = false;
};

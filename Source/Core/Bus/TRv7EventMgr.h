#pragma once
// The application event bus: one notifier whose named channels carry the
// events views, the main window, the preference view and the order actions
// exchange (preference, colour and language changes, shortcut and
// server-state changes, order copies, alert orders and their windows). A
// listener registers on a channel name with RegisterChannelizedCallback and
// removes itself by its custom value when it closes; a firer calls one of the
// Dispatch operations, each of which fires its channel.
//
// The bus also turns every price click published by the price-click
// dispatcher into a prepared client order, fired as a copy or show request.
#include "Source/Core/Events/TChangeNotifier.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TsubItem;
class TtolvOrder;
class TSpreadCollection;

// Payload of some channels. An item the bus builds lives only for the
// duration of the fire: listeners copy what they need.
class TDispatchItem
{
public:
    QString Text;           // an order number, a function name or an event text
    std::int32_t Value = 0; // a shortcut key code where used
    bool Flag = false;
    TtolvOrder *Order = nullptr; // not owned
};

// What a price click prepares for order entry.
struct TCopyPriceOrder
{
    QString Symbol;
    QString Exch;
    bool HasPrice = false; // a price is set only when its text was a number
    double Price = 0;
    bool HasQty = false;
    std::int32_t Qty = 0;
    std::int32_t Side = -1; // 0 buy, 1 sell, -1 not set
};

// How the bus makes and reads the client order records it fires. By default
// client orders (TtolvOrderEventRecords); with none installed a price click
// prepares its order but fires nothing, and alert orders carry no order
// number.
class TEventOrderRecords
{
public:
    virtual ~TEventOrderRecords() = default;
    // An empty order with the prepared fields set; freed by FreeOrder.
    virtual TtolvOrder *NewCopyOrder(const TCopyPriceOrder &fields) = 0;
    virtual void FreeOrder(TtolvOrder *order) = 0;
    virtual QString OrderNumber(const TtolvOrder *order) const = 0;
};

// Reads one setting; empty when it is not set. "Preference" is the merged
// user section, "CLIENT APP" the deployment section.
using TEventSettingReader = std::function<QString(const QString &section, const QString &key)>;

class TRv7EventMgr;

// The price-click dispatcher belongs to the price-frames package, above this
// layer: the layer that links it installs how a bus joins it when the bus is
// made and leaves it when the bus is freed. Without a hub a bus hears no
// clicks.
struct TPriceClickHub
{
    std::function<void(TRv7EventMgr *bus)> join;
    std::function<void(TRv7EventMgr *bus)> leave;
};

class TRv7EventMgr : public TChangeNotifier
{
public:
    enum : std::uint8_t {
        cpsNotSet = 0, // copied orders carry a quantity only for the best levels
        cpsLot = 1,    // "L": the lot size
        cpsNone = 2,   // "N": no quantity
        cpsSum = 3,    // "S": the depth summed down to the clicked level
    };

    // Created on first use, never freed. Reads its settings through the
    // reader installed with SetSettingReader, else the user configuration.
    static TRv7EventMgr *GetInstance();
    // Replaces the user configuration as the source of settings (tests).
    static void SetSettingReader(TEventSettingReader reader);
    // Replaces the process's order records (nullptr: none).
    static void SetOrderRecords(std::unique_ptr<TEventOrderRecords> records);
    // Installs how buses made from now on join the price-click dispatcher.
    static void SetPriceClickHub(TPriceClickHub hub);

    // Joins the price-click dispatcher through the installed hub, then reads
    // the settings.
    explicit TRv7EventMgr(TEventSettingReader reader = {});
    ~TRv7EventMgr() override;

    // The channel on which the preference view tells the market price
    // windows that the copy-price preferences changed; both sides name it
    // through this constant.
    static inline const QString CopyPriceChannel{QStringLiteral("CID_COPYPRICEVELMORA")};

    std::uint8_t CopyPriceStyle() const { return m_copyPriceStyle; }
    // Exchange codes whose copied price is stepped on the spread table, and
    // those whose copied price is read from a depth field.
    const QStringList &MarketsBySpread() const { return m_marketsBySpread; }
    const QStringList &MarketsByField() const { return m_marketsByField; }

    void InitializeSetting();
    // Rereads "CopyPriceStyle"; the preference view calls it after saving.
    void HandleCopyPriceStyleUpdate(void *data = nullptr);

    // The ladders copied prices are stepped on (default: the process's).
    void SetSpreadCollection(TSpreadCollection *spreads) { m_spreads = spreads; }
    // Order records for this bus (default: those installed process-wide).
    void SetOrderRecordsOf(TEventOrderRecords *records) { m_records = records; }

    // The price-click handler.
    void HandleLibCopyPrice(TsubItem *item, int attr, bool isShowOrder);
    // The order a click prepares (no symbol: an empty symbol).
    TCopyPriceOrder PrepareCopyOrder(TsubItem *item, int attr, bool isShowOrder) const;
    std::int32_t getOrderQty(TsubItem *item, int attr) const;

    // --- dispatch operations, one channel each ---
    void DispatchAcctInfoStyleUpdate(void *data);
    void DispatchAcctPreferenceUpdate(void *data);
    // Fired only with an item whose Flag is set.
    void DispatchAddOrderAfterCalcResult(TDispatchItem *item);
    // "CID_REMOVEALERTHANDLE" when remove is set, else "CID_ADDALERTHANDLE".
    void DispatchAlertFormHandle(void *handle, bool remove);
    void DispatchExchangeListUpdate(void *data);
    // By kind (exact letters): "FixAlertOrder", "SalesAlertOrder",
    // "AllocateAlertOrder", "CombineAlertOrder", "ManualTradeAlert"; any other
    // kind or no order fires nothing.
    void DispatchAlertOrder(TtolvOrder *order, const QString &kind, bool flag);
    void DispatchCloseExpandForm(void *data);
    void DispatchClosePosModelUpdate(void *data);
    void DispatchColorUpdate(void *data);
    // No order fires nothing and answers false.
    bool DispatchCopyOrder(void *sender, TtolvOrder *order);
    void DispatchApplyNewAcctGroup(void *data);
    void DispatchFlashUpdate(void *data);
    void DispatchlangUpdate(void *data);
    void DispatchManualCxl(void *data);
    void DispatchMessagePopupPrefUpdate(void *data);
    void DispatchMktDataColorStyleUpdate(void *data);
    void DispatchMktQtyGrpBtnUpdate(void *data);
    void DispatchUpdateShortCutKey(TDispatchItem *item);
    void DispathEntrySymbolChange(void *data);
    void DispathLMEPosPrfUpdate(void *data);
    void DispathSimulationOrder(void *data);
    void DispatchPLCostUpdate(void *data);
    void DispatchQtySizeUpdate(void *data);
    void DispatchReplyBroadcastMsg(void *data);
    // No data fires nothing and answers false.
    bool DispatchReverseOReplaceOrd(void *sender, void *data);
    void DispatchSendBroadcastMsg(void *data);
    void DispatchServerStateHeartBeatUpdate(void *data);
    void DispatchServerStateUpdate(void *data);
    void DispatchHeartbeatUpdate(void *data);
    void DispatchShowCashClienInMCWUpdate(void *data);
    void DispatchShowAllMCRecordInMMUpdate(void *data);
    // No order fires nothing and answers false.
    bool DispatchShowOrder(void *sender, TtolvOrder *order);
    void DispatchSoundUpdate(void *data);
    void DispatchSpecialBrokerIDUpdate(void *data);
    void DispatchSwitchServerUpdate(void *data);
    void DispatchCopyPriceVelmoraUpdate(void *data);
    void DispatchDataPrecisionUpdate(void *data);
    void DispatchOBAutoFilterUpdate(void *data);
    void DispatchOBChildOrdPreUpdate(void *data);
    void DispatchOBCommPrefUpdate(void *data);
    void DispatchOnFormShown(void *data);
    void DispatchOnOrderEventHistory(TtolvOrder *order, const QString &text);
    void DispatchOrderEntryPrefUpdate(void *data);
    void DispatchOtherSettingUpdate(void *data);

private:
    QString Setting(const QString &section, const QString &key) const;
    TEventOrderRecords *Records() const;
    TSpreadCollection *Spreads() const;

    std::uint8_t m_copyPriceStyle = cpsNotSet;
    QStringList m_marketsBySpread;
    QStringList m_marketsByField;
    TEventSettingReader m_reader;
    TSpreadCollection *m_spreads = nullptr;
    TEventOrderRecords *m_records = nullptr;
};

// The side a click on the attribute asks for: 1 sell, 0 buy, -1 not set.
std::int32_t getOrderType(int attr);

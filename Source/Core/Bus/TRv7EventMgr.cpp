/*
 * Turns a click on a market data field into an order handed to listeners, and gives the rest of
 * the program named methods for firing events on string channels. A click enters at
 * HandleLibCopyPrice, which has PrepareCopyOrder work out price, quantity and side from the
 * attribute number, has the record maker build an order, fires it and frees it. The copy style and
 * the two market lists are cached from settings and steer that calculation. The setting reader,
 * click hub and record maker are process-wide and can be replaced; a manager may also carry its
 * own records and spread tables.
 */
#include "Source/Core/Bus/TRv7EventMgr.h"

#include "Source/Core/Bus/TtolvOrderEventRecords.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "platform/CommaText.h"
#include "platform/IniFile.h"
#include "platform/NumberParse.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvLog.h"

#include <limits>

namespace {

constexpr int kBidAttr = 1;      // best bid price
constexpr int kAskAttr = 2;      // best ask price
constexpr int kExchAttr = 20;    // exchange code
constexpr int kLotAttr = 24;     // lot size
constexpr int kLadderAttr = 73;  // spread table id
constexpr int kBidQtyAttr = 16;  // quantity at the best bid
constexpr int kAskQtyAttr = 19;  // quantity at the best ask
// Slot of the global selection that receives the symbol of each price click.
constexpr int kSelectedSymbol = 0;

// A function-local static is built on first use, so a reader can be installed during start-up
// without depending on the order in which globals are initialised.
TEventSettingReader &ProcessReader()
{
    static TEventSettingReader reader;
    return reader;
}

// Starts with a TtolvOrderEventRecords, so clicks can make orders without any set-up;
// SetOrderRecords may swap it or empty it.
std::unique_ptr<TEventOrderRecords> &ProcessRecords()
{
    static std::unique_ptr<TEventOrderRecords> records = std::make_unique<TtolvOrderEventRecords>();
    return records;
}

bool In(int id, int from, int to)
{
    return id >= from && id <= to;
}

// Exchange codes match without regard to case, so "sehk" in a setting counts as SEHK.
bool ContainsMarket(const QStringList &list, const QString &exch)
{
    return list.contains(exch, Qt::CaseInsensitive);
}

// The item's attribute as an integer; 0 when it does not read as one.
std::int64_t IntOf(const TsubItem *item, int attr, bool *ok = nullptr)
{
    // The result is widened to 64 bits so that callers can add several attributes without
    // overflowing; ClampQty narrows the total at the end.
    int value = 0;
    const bool read = platform::ParseDelphiInt(item->getValue(attr), value);
    if (ok)
        *ok = read;
    return read ? value : 0;
}

// The sum of attributes from..to, each only when it reads as an integer.
std::int64_t SumOf(const TsubItem *item, int from, int to)
{
    std::int64_t sum = 0;
    for (int id = from; id <= to; ++id)
        sum += IntOf(item, id);
    return sum;
}

// Saturates instead of wrapping: a summed depth of 3,000,000,000 becomes 2,147,483,647 rather than
// a negative quantity.
std::int32_t ClampQty(std::int64_t qty)
{
    if (qty > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (qty < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(qty);
}

} // namespace

// --- creation and settings -------------------------------------------------------

TRv7EventMgr *TRv7EventMgr::GetInstance()
{
    // Deliberately never freed: views unregister from it while the program
    // shuts down.
    static TRv7EventMgr *instance = new TRv7EventMgr([](const QString &section, const QString &key) {
        // The process reader is looked up at each call, so one installed after the manager exists
        // is used from the next read on. Values already cached in members stay until
        // InitializeSetting or HandleCopyPriceStyleUpdate runs again.
        const TEventSettingReader &reader = ProcessReader();
        return reader ? reader(section, key) : TUserConfigMgr::GetInstance()->GetStrValue(section, key);
    });
    return instance;
}

void TRv7EventMgr::SetSettingReader(TEventSettingReader reader)
{
    ProcessReader() = std::move(reader);
}

namespace {

TPriceClickHub &ProcessHub()
{
    static TPriceClickHub hub;
    return hub;
}

} // namespace

// Join is called only from the constructor, so setting a hub does not join managers that already
// exist. The destructor calls the leave of whichever hub is installed at that moment.
void TRv7EventMgr::SetPriceClickHub(TPriceClickHub hub)
{
    ProcessHub() = std::move(hub);
}

// The previous maker is freed here, so nothing may still be using it. Null is accepted: clicks
// then log a warning and make no order.
void TRv7EventMgr::SetOrderRecords(std::unique_ptr<TEventOrderRecords> records)
{
    ProcessRecords() = std::move(records);
}

TRv7EventMgr::TRv7EventMgr(TEventSettingReader reader) : m_reader(std::move(reader))
{
    // The hub receives the manager before its settings are read, so a join function should only
    // note the pointer and not send clicks through it yet.
    if (ProcessHub().join)
        ProcessHub().join(this);
    InitializeSetting();
}

TRv7EventMgr::~TRv7EventMgr()
{
    // Leaves the hub before the callbacks are cleared, so that the hub can drop its pointer while
    // the object is still whole.
    if (ProcessHub().leave)
        ProcessHub().leave(this);
    ClearAllCallback();
    ClearAllChanelCallback();
}

QString TRv7EventMgr::Setting(const QString &section, const QString &key) const
{
    return m_reader ? m_reader(section, key) : QString();
}

// A maker set on this manager wins over the process-wide one. The result can be null when neither
// exists, so callers check it.
TEventOrderRecords *TRv7EventMgr::Records() const
{
    return m_records ? m_records : ProcessRecords().get();
}

TSpreadCollection *TRv7EventMgr::Spreads() const
{
    return m_spreads ? m_spreads : TSpreadCollection::GetInstance();
}

void TRv7EventMgr::InitializeSetting()
{
    // The argument is not used by the handler, so null serves for the first read of the copy
    // style.
    HandleCopyPriceStyleUpdate(nullptr);
    const QString bySpread = Setting(QStringLiteral("CLIENT APP"), QStringLiteral("MktListForPriceBySpread"));
    // An empty setting leaves the list as it stands. SEHK is then added if absent, so a setting of
    // "ABC" gives ABC and SEHK, and running this again adds no duplicate.
    if (!bySpread.isEmpty())
        m_marketsBySpread = platform::FromCommaText(bySpread);
    if (!ContainsMarket(m_marketsBySpread, QStringLiteral("SEHK")))
        m_marketsBySpread << QStringLiteral("SEHK");
    const QString byField = Setting(QStringLiteral("CLIENT APP"), QStringLiteral("MktListForPriceByField"));
    if (!byField.isEmpty())
        m_marketsByField = platform::FromCommaText(byField);
    // HKFE is likewise always in the by-field list. An exchange named in both lists is priced by
    // spread, because PrepareCopyOrder tests that list first.
    if (!ContainsMarket(m_marketsByField, QStringLiteral("HKFE")))
        m_marketsByField << QStringLiteral("HKFE");
}

void TRv7EventMgr::HandleCopyPriceStyleUpdate(void *)
{
    const QString style = Setting(QStringLiteral("Preference"), QStringLiteral("CopyPriceStyle"));
    // Only the first letter counts, in either case: "lot" and "L" both select cpsLot. An empty
    // setting gives a null character, which matches none of the letters and ends as cpsNotSet.
    const QChar first = style.isEmpty() ? QChar() : style.at(0).toUpper();
    if (first == u'N')
        m_copyPriceStyle = cpsNone;
    else if (first == u'L')
        m_copyPriceStyle = cpsLot;
    else if (first == u'S')
        m_copyPriceStyle = cpsSum;
    else
        m_copyPriceStyle = cpsNotSet;
}

// --- price clicks ---------------------------------------------------------------

std::int32_t getOrderType(int attr)
{
    // Attributes on the bid side give 1, those on the ask side 0 and anything else -1. For example
    // 53 gives 1 and 63 gives 0, while 3 and 60 give -1. A new depth attribute has to be added
    // here as well as in getOrderQty and PrepareCopyOrder, or its clicks carry no side.
    if (attr == 1 || attr == 16 || In(attr, 51, 59) || In(attr, 81, 84) || In(attr, 3136, 3140)
        || In(attr, 3155, 3159) || In(attr, 3180, 3184))
        return 1;
    if (attr == 2 || attr == 19 || In(attr, 61, 69) || In(attr, 91, 94) || In(attr, 3146, 3150)
        || In(attr, 3165, 3169) || In(attr, 3190, 3194))
        return 0;
    return -1;
}

// The copy style chooses the source: cpsLot takes the lot size whatever was clicked, cpsNone gives
// 0, cpsSum adds up depth, and cpsNotSet reads the clicked attribute itself as a number. A null
// item gives 0.
std::int32_t TRv7EventMgr::getOrderQty(TsubItem *item, int attr) const
{
    if (!item)
        return 0;
    switch (m_copyPriceStyle) {
    case cpsLot:
        return ClampQty(IntOf(item, kLotAttr));
    case cpsNone:
        return 0;
    // Leaves the switch for the summing code below, the only style that gets there.
    case cpsSum:
        break;
    default:
        return ClampQty(IntOf(item, attr));
    }
    // The depth summed from the best level down to the clicked one. A best
    // level that does not read as a number counts as 0.
    const std::int64_t bid = IntOf(item, kBidQtyAttr);
    const std::int64_t ask = IntOf(item, kAskQtyAttr);
    std::int64_t qty = 0;
    // Attributes 51 to 54 hold levels one to four below the best, 3155 to 3159 the next five; 56
    // to 59 and 3136 to 3140 map onto the same levels by the offsets -5 and +19. With a best bid
    // quantity of 100, 200 in 51 and 300 in 52, a click on 52 or 57 gives 600. A click on 3138
    // adds 51 to 54 and then 3155 to 3157. The ask side mirrors this from 61 and 3165. An
    // attribute outside these ranges leaves 0.
    if (attr == 16 || attr == 55)
        qty = bid;
    else if (attr == 19 || attr == 65)
        qty = ask;
    else if (In(attr, 51, 54))
        qty = bid + SumOf(item, 51, attr);
    else if (In(attr, 56, 59))
        qty = bid + SumOf(item, 51, attr - 5);
    else if (In(attr, 61, 64))
        qty = ask + SumOf(item, 61, attr);
    else if (In(attr, 66, 69))
        qty = ask + SumOf(item, 61, attr - 5);
    else if (In(attr, 3155, 3159))
        qty = bid + SumOf(item, 51, 54) + SumOf(item, 3155, attr);
    else if (In(attr, 3136, 3140))
        qty = bid + SumOf(item, 51, 54) + SumOf(item, 3155, attr + 19);
    else if (In(attr, 3165, 3169))
        qty = ask + SumOf(item, 61, 64) + SumOf(item, 3165, attr);
    else if (In(attr, 3146, 3150))
        qty = ask + SumOf(item, 61, 64) + SumOf(item, 3165, attr + 19);
    return ClampQty(qty);
}

// Builds the order fields without side effects. HasPrice and HasQty tell whether Price and Qty
// were filled in, so a reader must test them rather than compare the values with zero. A null item
// returns the fields at their defaults.
TCopyPriceOrder TRv7EventMgr::PrepareCopyOrder(TsubItem *item, int attr, bool isShowOrder) const
{
    TCopyPriceOrder order;
    if (!item)
        return order;
    order.Symbol = item->Key();
    order.Exch = item->getValue(kExchAttr);

    // Text that does not parse as a number leaves Price and HasPrice untouched, so the order goes
    // out without a price instead of with a zero.
    auto setPrice = [&](int priceAttr) {
        double price = 0;
        if (platform::TryParseDouble(QStringView(item->getValue(priceAttr)), price)) {
            order.Price = price;
            order.HasPrice = true;
        }
    };
    // HasQty is set even when the quantity works out as 0, for instance for a click on 16 under
    // cpsNone.
    auto setQty = [&] {
        order.Qty = getOrderQty(item, attr);
        order.HasQty = true;
    };
    // Outside the best quantities 16 and 19, a quantity is copied only under these two styles;
    // otherwise the click supplies just the price.
    const bool lotOrSum = m_copyPriceStyle == cpsLot || m_copyPriceStyle == cpsSum;
    // A level below the best: stepped on the spread table for the exchanges
    // that price that way, read from a depth field for the others.
    auto stepOrField = [&](int baseAttr, int ticks, int fieldAttr) {
        // There is no fallback between the two ways: when the spread table is missing or the best
        // price does not parse, a by-spread exchange gets no price, even if the depth field holds
        // one. An exchange in neither list gets none either.
        if (ContainsMarket(m_marketsBySpread, order.Exch)) {
            TSpreadTable *table = Spreads()->GetSpreadTable(item->getValue(kLadderAttr));
            double base = 0;
            if (table && platform::TryParseDouble(QStringView(item->getValue(baseAttr)), base)) {
                // The callers pass a negative tick count on the bid side and a positive one on the
                // ask side, measured from the best price rather than from the neighbouring level.
                order.Price = table->GetNextPrice(base, ticks);
                order.HasPrice = true;
            }
        } else if (ContainsMarket(m_marketsByField, order.Exch)) {
            setPrice(fieldAttr);
        }
    };

    // These attributes are used directly as the price. Quantity is added for cpsLot only, since
    // under cpsSum getOrderQty has no branch for them and would give 0.
    if (attr == 1 || attr == 2 || attr == 3 || In(attr, 81, 84) || In(attr, 91, 94) || attr == 1001
        || In(attr, 3180, 3184) || In(attr, 3190, 3194)) {
        setPrice(attr);
        if (m_copyPriceStyle == cpsLot)
            setQty();
    } else if (attr == 16 || attr == 55) {
        // Both 16 and 55 take their price from the best bid. A click on 16 always brings a
        // quantity, one on 55 only under the lot or sum style.
        setPrice(kBidAttr);
        if (attr == 16 || lotOrSum)
            setQty();
    } else if (attr == 19 || attr == 65) {
        // The ask counterpart, with 19 and 65 in place of 16 and 55.
        setPrice(kAskAttr);
        if (attr == 19 || lotOrSum)
            setQty();
    } else if (In(attr, 51, 69) || In(attr, 3136, 3140) || In(attr, 3146, 3150) || In(attr, 3155, 3159)
               || In(attr, 3165, 3169)) {
        // The tick count is the level's distance from the best price, the third argument the
        // attribute holding that level's price. Attribute 53 steps -(53 - 50) = -3 ticks from the
        // best bid or reads 83; 58 steps the same -3 or reads 58 itself. The deeper block carries
        // on where 54 stops at -4: 3155 steps -5 or reads 3180, and 3159 steps -9 or reads 3184.
        // The ask side uses the same distances with positive counts.
        if (In(attr, 51, 54))
            stepOrField(kBidAttr, -(attr - 50), attr + 30);
        else if (In(attr, 61, 64))
            stepOrField(kAskAttr, attr - 60, attr + 30);
        else if (In(attr, 56, 59))
            stepOrField(kBidAttr, -(attr - 55), attr);
        else if (In(attr, 66, 69))
            stepOrField(kAskAttr, attr - 65, attr);
        else if (In(attr, 3136, 3140))
            stepOrField(kBidAttr, -(attr - 3131), attr);
        else if (In(attr, 3146, 3150))
            stepOrField(kAskAttr, attr - 3141, attr);
        else if (In(attr, 3155, 3159))
            stepOrField(kBidAttr, -(attr - 3150), attr + 25);
        else if (In(attr, 3165, 3169))
            stepOrField(kAskAttr, attr - 3160, attr + 25);
        // 60 lies in the range but names no level: neither price nor quantity.
        if (attr != 60 && lotOrSum)
            setQty();
    }
    // A plain copy carries -1, so the side is passed on only when the click is meant to show an
    // order.
    order.Side = isShowOrder ? getOrderType(attr) : -1;
    return order;
}

// Runs the whole click: publish the symbol, calculate the fields, make the order, fire it, free
// it. An item without a key is ignored, as there would be no symbol to select or trade.
void TRv7EventMgr::HandleLibCopyPrice(TsubItem *item, int attr, bool isShowOrder)
{
    if (!item || item->Key().isEmpty())
        return;
    // Done before the record maker is checked, so the selected symbol follows the click even when
    // no order can be made.
    TGlobalSelection::GetInstance()->setValue(kSelectedSymbol, item->Key());
    const TCopyPriceOrder fields = PrepareCopyOrder(item, attr, isShowOrder);
    TEventOrderRecords *records = Records();
    if (!records) {
        tolvLogMsg(QStringLiteral("Price click on %1: no order record maker installed").arg(fields.Symbol),
                   tolvLogWarning);
        return;
    }
    // The maker may return null, in which case nothing is fired and there is nothing to free.
    TtolvOrder *order = records->NewCopyOrder(fields);
    if (!order)
        return;
    // Freed however the listeners leave the fire.
    struct Release {
        // Holds the maker that created the order, so the same one frees it, including when a
        // listener throws. Listeners therefore must not keep the order pointer once the event is
        // over; they have to copy what they need.
        TEventOrderRecords *records;
        TtolvOrder *order;
        ~Release() { records->FreeOrder(order); }
    } release{records, order};
    // The two channels carry the same kind of record; the flag decides which set of listeners gets
    // it, and has already decided whether Side is filled in.
    if (isShowOrder)
        DispatchShowOrder(this, order);
    else
        DispatchCopyOrder(this, order);
}

// --- dispatch operations ----------------------------------------------------------

void TRv7EventMgr::DispatchAcctInfoStyleUpdate(void *data)
{
    // The payload travels as an untyped pointer here and in the methods below, so a listener must
    // cast it to the type that channel's sender passes. Channel names are plain strings and have
    // to match exactly on both sides.
    FireChannelizedEvent(QStringLiteral("CID_ACCTINFOSTYLE"), data);
}

void TRv7EventMgr::DispatchAcctPreferenceUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_ACCTPREFERENCE"), data);
}

void TRv7EventMgr::DispatchAddOrderAfterCalcResult(TDispatchItem *item)
{
    // Only an item with Flag set is announced; a null or unflagged one is dropped silently.
    if (item && item->Flag)
        FireChannelizedEvent(QStringLiteral("CID_ADDORDAFTERCALCRESULT"), item);
}

void TRv7EventMgr::DispatchAlertFormHandle(void *handle, bool remove)
{
    // Adding and removing use separate channels, so a listener that tracks handles needs to
    // register for both.
    FireChannelizedEvent(remove ? QStringLiteral("CID_REMOVEALERTHANDLE") : QStringLiteral("CID_ADDALERTHANDLE"),
                         handle);
}

void TRv7EventMgr::DispatchExchangeListUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_EXCHANGELISTUPDATE"), data);
}

// Maps the kind to its own channel and sends the order together with its number and the flag. The
// match is exact and case-sensitive; an unknown kind or a null order fires nothing.
void TRv7EventMgr::DispatchAlertOrder(TtolvOrder *order, const QString &kind, bool flag)
{
    if (!order)
        return;
    QString channel;
    if (kind == u"FixAlertOrder")
        channel = QStringLiteral("CID_FIXALERTORDER");
    else if (kind == u"SalesAlertOrder")
        channel = QStringLiteral("CID_SALESALERTORDER");
    else if (kind == u"AllocateAlertOrder")
        channel = QStringLiteral("CID_ALLOCATEALERTORDER");
    else if (kind == u"CombineAlertOrder")
        channel = QStringLiteral("CID_COMBINEALERTORDER");
    else if (kind == u"ManualTradeAlert")
        channel = QStringLiteral("CID_MANUALTRADEALERT");
    else
        return;
    // The item lives on the stack, so listeners may use it only during the event and must copy
    // what they want to keep.
    TDispatchItem item;
    item.Order = order;
    // Without a record maker the event still goes out, with Text left at its default.
    if (const TEventOrderRecords *records = Records())
        item.Text = records->OrderNumber(order);
    item.Flag = flag;
    FireChannelizedEvent(channel, &item);
}

void TRv7EventMgr::DispatchCloseExpandForm(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_CLOSEEXPANDFORM"), data);
}

void TRv7EventMgr::DispatchClosePosModelUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_CLOSEPOSMODEL"), data);
}

void TRv7EventMgr::DispatchColorUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_COLORUPDATE"), data);
}

// False means only that the order was null; true says the event was fired, not that anyone handled
// it. The first parameter is unused. The order stays with the caller, which frees it after the
// fire in the click path.
bool TRv7EventMgr::DispatchCopyOrder(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    FireChannelizedEvent(QStringLiteral("CID_COPYORDER"), order);
    return true;
}

void TRv7EventMgr::DispatchApplyNewAcctGroup(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_APPLYACCTGROUP"), data);
}

void TRv7EventMgr::DispatchFlashUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_FLASHUPDATE"), data);
}

void TRv7EventMgr::DispatchlangUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_LANGUPDATE"), data);
}

void TRv7EventMgr::DispatchManualCxl(void *data)
{
    // The channel name differs from the method name, so search for the string when looking for its
    // listeners.
    FireChannelizedEvent(QStringLiteral("CID_FMSMANUALCXL"), data);
}

void TRv7EventMgr::DispatchMessagePopupPrefUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_MESSAGEPOPUPPREF"), data);
}

void TRv7EventMgr::DispatchMktDataColorStyleUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_MKTDATACOLORSTYLECHANGE"), data);
}

void TRv7EventMgr::DispatchMktQtyGrpBtnUpdate(void *data)
{
    // This channel has no CID_ prefix, unlike its neighbours; a listener registered with the
    // prefix would not be reached.
    FireChannelizedEvent(QStringLiteral("MKTQTYGRPBTN"), data);
}

void TRv7EventMgr::DispatchUpdateShortCutKey(TDispatchItem *item)
{
    // Passes the item on unchecked, so unlike the listeners of CID_ADDORDAFTERCALCRESULT, those
    // here have to allow for null and for an unset Flag.
    FireChannelizedEvent(QStringLiteral("CID_UPDATESHORTCUTKEY"), item);
}

void TRv7EventMgr::DispathEntrySymbolChange(void *data)
{
    // The spelling of the channel string is part of the contract: changing it here alone would cut
    // off listeners registered under it.
    FireChannelizedEvent(QStringLiteral("CID_ENTRIYSYMBOLCHANGE"), data);
}

void TRv7EventMgr::DispathLMEPosPrfUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_LMEPOSPRFUPDATE"), data);
}

void TRv7EventMgr::DispathSimulationOrder(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_SIMULATIONORDER"), data);
}

void TRv7EventMgr::DispatchPLCostUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_PLCOSTUPDATE"), data);
}

void TRv7EventMgr::DispatchQtySizeUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_QTYSIZEUPDATE"), data);
}

void TRv7EventMgr::DispatchReplyBroadcastMsg(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_REPLYBROADCASTMSG"), data);
}

// Null data is refused with false and fires nothing. The first parameter is unused, as in
// DispatchCopyOrder.
bool TRv7EventMgr::DispatchReverseOReplaceOrd(void *, void *data)
{
    if (!data)
        return false;
    FireChannelizedEvent(QStringLiteral("CID_REVERSEOREPLACE"), data);
    return true;
}

void TRv7EventMgr::DispatchSendBroadcastMsg(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_SENDBROADCASTMSG"), data);
}

void TRv7EventMgr::DispatchServerStateHeartBeatUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_SERVERSTATEHEARTBEAT"), data);
}

void TRv7EventMgr::DispatchServerStateUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_SERVERSTATE"), data);
}

void TRv7EventMgr::DispatchHeartbeatUpdate(void *data)
{
    // A separate channel from CID_SERVERSTATEHEARTBEAT; listening to one does not bring the events
    // of the other.
    FireChannelizedEvent(QStringLiteral("CID_HEARTBEATMON"), data);
}

void TRv7EventMgr::DispatchShowCashClienInMCWUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_SHOWCASHCLIENTINMCW"), data);
}

void TRv7EventMgr::DispatchShowAllMCRecordInMMUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_MMSHOWALLMCRECORD"), data);
}

// The counterpart of DispatchCopyOrder for clicks that show an order, with the same null rule and
// the same meaning of the result.
bool TRv7EventMgr::DispatchShowOrder(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    FireChannelizedEvent(QStringLiteral("CID_SHOWORDER"), order);
    return true;
}

void TRv7EventMgr::DispatchSoundUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_SOUNDUPDATE"), data);
}

void TRv7EventMgr::DispatchSpecialBrokerIDUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_SPECIALBROKERID"), data);
}

void TRv7EventMgr::DispatchSwitchServerUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_SWITCHSERVERUPDATE"), data);
}

void TRv7EventMgr::DispatchCopyPriceVelmoraUpdate(void *data)
{
    // Uses the class's shared channel constant instead of a literal, so code that registers
    // through the constant stays in step if its value changes.
    FireChannelizedEvent(CopyPriceChannel, data);
}

void TRv7EventMgr::DispatchDataPrecisionUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_DATAPRECISION"), data);
}

void TRv7EventMgr::DispatchOBAutoFilterUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_OBAUTOFILTERPREF"), data);
}

void TRv7EventMgr::DispatchOBChildOrdPreUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_OBCHILDORDPREF"), data);
}

void TRv7EventMgr::DispatchOBCommPrefUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_OBCOMMPREF"), data);
}

void TRv7EventMgr::DispatchOnFormShown(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_FORMSHOWN"), data);
}

void TRv7EventMgr::DispatchOnOrderEventHistory(TtolvOrder *order, const QString &text)
{
    // Unlike DispatchAlertOrder this forwards a null order too, so listeners must check Order. The
    // item is again a local that ends with this call, and Flag keeps its default.
    TDispatchItem item;
    item.Order = order;
    item.Text = text;
    FireChannelizedEvent(QStringLiteral("CID_ORDEREVENTHISTORY"), &item);
}

void TRv7EventMgr::DispatchOrderEntryPrefUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_ORDERENTRYPREF"), data);
}

void TRv7EventMgr::DispatchOtherSettingUpdate(void *data)
{
    FireChannelizedEvent(QStringLiteral("CID_OTHERSETTINGUPDATE"), data);
}

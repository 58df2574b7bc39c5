/*
 * Keeps one price object per symbol in a process-wide table and feeds it from a subscription item.
 * priceOf finds or makes the object, then subscribes it live or for a single image; the item's
 * handlers lead to PriceUpdate, which copies attributes into fields, sets Dirty where valuation is
 * affected and notifies listeners. Market status arrives separately from the status control.
 * Nothing is subscribed until subscriptions are enabled and a manager exists, so an object can
 * exist with no item and default values.
 */
#include "Source/Core/Prices/TPriceClass.h"

#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "tolvlib/TElHashList.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QSet>

#include <memory>
#include <vector>

namespace {

// Names the two item handlers of a price object.
const tolvHandlerKey kLiveKey(quintptr(1));
const tolvHandlerKey kStaticKey(quintptr(2));

// The vector owns the objects and the index only points at them. Growth of the vector moves the
// owning pointers but leaves the TPriceClass addresses already handed out intact.
struct ClassState
{
    TElHashList<TPriceClass> index;
    std::vector<std::unique_ptr<TPriceClass>> owned;
    bool subscriptionEnabled = false;
    bool optionsPLPrice = false;
    std::function<QString()> baseCurrency;
};

ClassState &state()
{
    // Price objects are handed out as plain pointers for the whole run, so
    // the table is never torn down, not even at exit.
    static ClassState *s = new ClassState;
    return *s;
}

bool itemInError(const TsubItem *item)
{
    return item->ErrorCode != 0 || item->State == -2;
}

int stampDutyOf(const QString &text)
{
    if (text.compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0)
        return 1;
    if (text == QStringLiteral("N"))
        return 2;
    return 0;
}

} // namespace

// Having an object does not imply a subscription: when subscribePrice had to give up, the next
// request tries again. A static request leaves Subscribed false, so later requests subscribe again
// until a live one holds.
TPriceClass *TPriceClass::priceOf(const QString &symbol, bool isStatic)
{
    ClassState &s = state();
    TPriceClass *price = s.index.GetItem(symbol);
    if (!price) {
        auto made = std::make_unique<TPriceClass>(symbol);
        price = made.get();
        s.owned.push_back(std::move(made));
        s.index.AddItem(symbol, price);
    }
    price->ListenToMarketStatus();
    if (!price->HoldsLiveSubscription())
        price->subscribePrice(isStatic);
    return price;
}

TPriceClass *TPriceClass::Find(const QString &symbol)
{
    return state().index.GetItem(symbol);
}

int TPriceClass::PriceCount()
{
    return state().index.Count();
}

QString TPriceClass::baseCurrency()
{
    if (state().baseCurrency)
        return state().baseCurrency();
    return TUserConfigMgr::GetInstance()->BaseCurrency;
}

void TPriceClass::SetBaseCurrencyReader(std::function<QString()> reader)
{
    state().baseCurrency = std::move(reader);
}

bool TPriceClass::PriceSubscriptionEnabled()
{
    return state().subscriptionEnabled;
}

void TPriceClass::SetPriceSubscriptionEnabled(bool enabled)
{
    state().subscriptionEnabled = enabled;
}

bool TPriceClass::OptionsPLPrice()
{
    return state().optionsPLPrice;
}

void TPriceClass::SetOptionsPLPrice(bool on)
{
    state().optionsPLPrice = on;
}

void TPriceClass::resetDirtyBit()
{
    for (const auto &price : state().owned)
        price->Dirty = false;
}

// Wanted is scratch state for one sweep: marked from the list, compared with the held
// subscription, then cleared. With A and B live and the list naming B and C, A is unsubscribed, B
// stays as it is and C is subscribed if its object exists.
void TPriceClass::resetSubscribeSymbol(const QStringList &symbols)
{
    ClassState &s = state();
    for (const QString &symbol : symbols)
        if (TPriceClass *price = s.index.GetItem(symbol))
            price->Wanted = true;
    // By position: a subscription may make price objects of its own.
    for (size_t i = 0; i < s.owned.size(); ++i) {
        TPriceClass *price = s.owned[i].get();
        if (!price->Symbol.endsWith(u'=')) {
            const bool live = price->HoldsLiveSubscription();
            if (live && !price->Wanted)
                price->unSubscribePrice();
            else if (!live && price->Wanted)
                price->subscribePrice(false);
        }
        price->Wanted = false;
    }
}

TPriceClass::TPriceClass(const QString &symbol) : Symbol(symbol)
{
    ListenToMarketStatus();
}

TPriceClass::~TPriceClass()
{
    DropMarketStatus();
    ReleaseItem();
}

// Repeated calls cost only a comparison while the control is unchanged. Once the listener was
// dropped on purpose, m_statusDropped stops it from being registered again.
void TPriceClass::ListenToMarketStatus()
{
    if (m_statusDropped)
        return;
    TMarketStatusControl *control = TMarketStatusControl::GetInstance();
    if (control == m_statusControl)
        return;
    // A control installed after this object was made: follow the new one.
    DropMarketStatus();
    // DropMarketStatus has just set this mark; left set, it would block every later change of
    // control.
    m_statusDropped = false;
    control->Notifier().Listen(TMarketStatusControl::MarketStatusChannel, this,
                               [this](const TMarketStatusObj *status) { MarketStatusUpdate(status); });
    m_statusControl = control;
}

void TPriceClass::DropMarketStatus()
{
    if (m_statusControl)
        m_statusControl->Notifier().Remove(TMarketStatusControl::MarketStatusChannel, this);
    m_statusControl = nullptr;
    m_statusDropped = true;
}

// The item belongs to its manager, so it is touched only while the QPointer still shows that
// manager alive. After that m_item dangles and is merely forgotten.
void TPriceClass::ReleaseItem()
{
    if (m_item && m_itemMgr)
        m_item->DeleteAllOnData(&m_owner);
    m_item = nullptr;
    m_itemMgr = nullptr;
    Subscribed = false;
}

TsubItem *TPriceClass::Item() const
{
    return m_itemMgr ? m_item : nullptr;
}

// Subscribed stays true when a manager vanishes, so the item is checked too. The false result is
// what makes priceOf and the sweep subscribe on the new manager.
bool TPriceClass::HoldsLiveSubscription() const
{
    return Subscribed && Item() != nullptr;
}

void TPriceClass::subscribePrice(bool isStatic)
{
    if (!PriceSubscriptionEnabled())
        return;
    TsubMgr *manager = TsubMgr::last();
    if (!manager)
        return;
    if (m_itemMgr != manager)
        ReleaseItem(); // items of another (or a vanished) manager
    if (isStatic) {
        TsubItem *item = manager->SymbolOfStatic(Symbol);
        m_item = item;
        // Item and manager are stored before PriceUpdate runs, because the listeners it fires may
        // ask Item() for the state.
        m_itemMgr = manager;
        if (item->State == 0) {
            item->DeleteOnData(&m_owner, kStaticKey);
            item->AddOnData(&m_owner, [this](TsubItem *sender) { StaticPriceUpdate(sender); }, kStaticKey);
        } else if (item->State == 1 || item->State == 3) {
            PriceUpdate(item);
        }
        return;
    }
    TsubItem *item = manager->symbolOf(Symbol);
    m_item = item;
    m_itemMgr = manager;
    if (item->State == 1)
        PriceUpdate(item);
    item->DeleteOnData(&m_owner, kLiveKey);
    item->AddOnData(&m_owner, [this](TsubItem *sender) { PriceUpdate(sender); }, kLiveKey);
    Subscribed = true;
}

// Only the live handler goes; a pending static one has its own key and stays. m_item is kept too,
// so Item() still gives the last item.
void TPriceClass::unSubscribePrice()
{
    if (TsubItem *item = Item())
        item->DeleteOnData(&m_owner, kLiveKey);
    Subscribed = false;
}

void TPriceClass::StaticPriceUpdate(TsubItem *sender)
{
    sender->DeleteOnData(&m_owner, kStaticKey);
    PriceUpdate(sender);
}

// An item in error or in state 0 leaves the fields at their last values, but PriceUpdated still
// fires so that listeners can look at the item's state.
void TPriceClass::PriceUpdate(TsubItem *sender)
{
    if (!itemInError(sender) && sender->State != 0) {
        ListenToMarketStatus();
        const int productType = sender->getValue(22).toInt();
        const double refPrice = sender->getDoubleValue(31);
        const double lastPrice = sender->getDoubleValue(3);
        const double bidPrice = sender->getDoubleValue(1);
        const double askPrice = sender->getDoubleValue(2);
        const QString marketCode = sender->getValue(20);
        const QString currency = sender->getValue(23).left(3);
        const QString statusText = sender->getValue(5);

        // Compared with the old fields, so this has to come before the assignments below.
        if (productType != ProductType || refPrice != RefPrice || lastPrice != LastPrice || currency != Currency
            || statusText != StatusText)
            Dirty = true;
        if (OptionsPLPrice() && (bidPrice != BidPrice || askPrice != AskPrice))
            Dirty = true;
        if (productType == 3) {
            const int status = TMarketStatusControl::GetInstance()->GetMarketStatus(marketCode);
            if (status != MarketStatus)
                Dirty = true;
            MarketStatus = status;
        }
        const int stampDuty = stampDutyOf(sender->getValue(403));
        const bool stampChanged = stampDuty != StampDuty;

        ProductType = productType;
        RefPrice = refPrice;
        LastPrice = lastPrice;
        BidPrice = bidPrice;
        AskPrice = askPrice;
        MarketCode = marketCode;
        Currency = currency;
        StatusText = statusText;
        StampDuty = stampDuty;
        if (!Currency.isEmpty() && Currency != baseCurrency())
            TCurrencyProcessor::GetInstance()->GetCurrencys(Currency); // subscribes its ratio
        // Fired after the fields are stored, so a listener reading StampDuty gets the new value.
        if (stampChanged)
            Fire(StampDutyChannel, this);
    }
    Fire(PriceUpdated, this);
}

// While the product type is still 0, the listener stays and MarketStatus is recorded without
// setting Dirty. With MarketCode "AB_C", only a status for market "AB" is taken.
void TPriceClass::MarketStatusUpdate(const TMarketStatusObj *status)
{
    if (ProductType > 0 && ProductType != 3) {
        // Only products of type 3 are valued by their market's status.
        DropMarketStatus();
        return;
    }
    // The control files markets by the code before the first "_".
    const QString market = MarketCode.section(u'_', 0, 0);
    if (!status || status->Market != market || status->Status == MarketStatus)
        return;
    MarketStatus = status->Status;
    if (ProductType == 3)
        Dirty = true;
}

// With a ratio of 7.8, 100 becomes 780. A missing ratio gives nullopt rather than the unconverted
// value, so callers must handle that case themselves.
std::optional<double> TPriceClass::inBaseCurrency(double value) const
{
    if (Currency.isEmpty() || Currency == baseCurrency())
        return value;
    const TCurrencyData *data = TCurrencyProcessor::GetInstance()->GetCurrencys(Currency);
    if (data->HasRatio())
        return value * data->Ratio;
    tolvLogMsg(QStringLiteral("FX Rate of %1 not found").arg(Currency), tolvLogError);
    return std::nullopt;
}

// An item in state 3 does not count as valid, although inBaseCurrency can still convert with the
// currency it delivered.
bool TPriceClass::isValid() const
{
    const TsubItem *item = Item();
    if (!item || itemInError(item) || item->State != 1)
        return false;
    if (Currency != baseCurrency())
        return TCurrencyProcessor::GetInstance()->GetCurrencys(Currency)->HasRatio();
    return true;
}

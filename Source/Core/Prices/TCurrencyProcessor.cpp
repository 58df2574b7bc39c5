/*
 * Keeps one record per currency code and feeds its ratio from a price item. New codes reach
 * AddCurrency from the constructor, lookups, the server's topic or an item's own data; it stores
 * the record and, if asked, has SubscribeRatio hook RatioUpdate to the item. RatioUpdate then
 * writes the record and tells the listeners about a change. The "CURRENCY" topic itself is watched
 * only after InitialSubscribe.
 */
#include "Source/Core/Prices/TCurrencyProcessor.h"

#include "Source/Core/Prices/TPriceChargeSource.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "tolvlib/TsubItem.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kCurrencyTopic = QStringLiteral("CURRENCY");
// Ratios this close to zero are taken as no ratio.
constexpr double kZeroRatio = 1e-7;

std::unique_ptr<TCurrencyProcessor> &instance()
{
    static std::unique_ptr<TCurrencyProcessor> p;
    return p;
}

TCurrencyProcessor::SettingReader &settingReader()
{
    static TCurrencyProcessor::SettingReader r;
    return r;
}

// An installed reader replaces the user configuration completely; an empty answer from it is not
// looked up again there.
QString setting(const QString &section, const QString &key)
{
    if (settingReader())
        return settingReader()(section, key);
    return TUserConfigMgr::GetInstance()->GetStrValue(section, key);
}

// The item's ratio (attribute 3) and whether it is usable: a finite number
// clearly above zero.
std::pair<double, bool> ratioOf(const TsubItem *item)
{
    const double value = item->getDoubleValue(3);
    // isfinite also stops NaN, which would pass the comparison because every comparison with it is
    // false. 7.8 gives {7.8, true}, while 0 gives the neutral {1.0, false}.
    if (!std::isfinite(value) || value <= kZeroRatio)
        return {1.0, false};
    return {value, true};
}

bool itemInError(const TsubItem *item)
{
    return item->ErrorCode != 0 || item->State == -2;
}

} // namespace

TCurrencyProcessor *TCurrencyProcessor::GetInstance()
{
    if (!instance()) {
        // The instance is stored before Install runs, so a GetInstance call made from there would
        // find it and not build a second one.
        instance() = std::make_unique<TCurrencyProcessor>();
        // The fee calculation values amounts by these ratios too.
        TPriceChargeSource::Install();
    }
    return instance().get();
}

// The previous processor is destroyed here and unhooks itself from the feed, so pointers taken
// from it, its currency records included, must not be used afterwards.
void TCurrencyProcessor::SetInstance(std::unique_ptr<TCurrencyProcessor> processor)
{
    instance() = std::move(processor);
}

void TCurrencyProcessor::SetSettingReader(SettingReader reader)
{
    settingReader() = std::move(reader);
}

TCurrencyProcessor::TCurrencyProcessor(const QStringList &initial)
    : TCurrencyProcessor(initial, TWorkModePriceLink::ForWorkMode())
{
}

// The link has to be in place before the body runs, because each code added there subscribes its
// ratio at once.
TCurrencyProcessor::TCurrencyProcessor(const QStringList &initial, std::unique_ptr<TPriceLink> link)
    : m_link(std::move(link))
{
    AddCashSymbolList(initial);
    QStringList preset = setting(QStringLiteral("CLIENT APP"), QStringLiteral("PreSubcribeCurrency"))
                             .split(u',', Qt::SkipEmptyParts);
    if (preset.isEmpty())
        preset << QStringLiteral("HKD");
    AddCashSymbolList(preset);
}

TCurrencyProcessor::~TCurrencyProcessor()
{
    // The items belong to the feed: once the link is dead they may not be touched, so callbacks
    // are removed only while it is alive.
    if (HasLink()) {
        m_link->UnwatchList(kCurrencyTopic, this);
        for (TsubItem *item : m_ratioItems)
            item->DeleteOnData(this, &TCurrencyProcessor::RatioUpdate);
    }
    // The list only points at records owned by m_owned, which is destroyed before the list, so its
    // pointers are dropped first.
    Currencies.Clear();
}

void TCurrencyProcessor::InitialSubscribe()
{
    if (!HasLink()) {
        m_ratioItems.clear(); // they went with the old feed
        m_link = TWorkModePriceLink::ForWorkMode();
        if (!HasLink())
            return;
    }
    m_link->WatchList(kCurrencyTopic, this, [this](const QStringList &codes) { OnReceiveCurrencyList(codes); });
    // Codes added while there was no link get their item here. For those already subscribed,
    // SubscribeRatio replaces the callback, so none is doubled.
    for (int i = 0; i < Currencies.Count(); ++i)
        SubscribeRatio(Currencies.GetByIndex(i)->CurrencyCode);
}

TCurrencyData *TCurrencyProcessor::FindCurrency(const QString &code) const
{
    return Currencies.GetItem(code.trimmed());
}

// The pointer stays good for the processor's lifetime, as records are not removed before the
// destructor. An empty code gives the one shared DefaultCurrency, so writing to it would show for
// every caller with an empty code.
TCurrencyData *TCurrencyProcessor::GetCurrencys(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return &DefaultCurrency;
    if (TCurrencyData *data = Currencies.GetItem(trimmed))
        return data;
    return AddCurrency(trimmed, SubscribeOnAdd);
}

void TCurrencyProcessor::AddCashSymbol(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty() || Currencies.GetItem(trimmed))
        return;
    AddCurrency(trimmed, SubscribeOnAdd);
}

void TCurrencyProcessor::AddCashSymbolList(const QStringList &codes)
{
    for (const QString &code : codes)
        AddCashSymbol(code);
}

// Expects a trimmed code that is not yet listed; the callers check both. The record enters the
// list before the subscription because SubscribeRatio looks it up by code.
TCurrencyData *TCurrencyProcessor::AddCurrency(const QString &code, bool subscribe)
{
    auto data = std::make_unique<TCurrencyData>();
    data->CurrencyCode = code;
    TCurrencyData *added = data.get();
    m_owned.push_back(std::move(data));
    Currencies.AddItem(code, added);
    if (subscribe)
        SubscribeRatio(code);
    return added;
}

void TCurrencyProcessor::RegisterRatioUpdate(void *custom, TChangeNotifyEvent callback, const QObject *guard)
{
    m_notifier.RegisterChannelizedCallback(RatioUpdateChannel.Name(), std::move(callback), custom, guard);
}

void TCurrencyProcessor::RemoveRatioUpdate(const void *custom)
{
    m_notifier.RemoveChannelizedCallback(RatioUpdateChannel.Name(), custom);
}

void TCurrencyProcessor::FireRatioUpdate(const TCurrencyData *data)
{
    m_notifier.Fire(RatioUpdateChannel, data);
}

void TCurrencyProcessor::SubscribeRatio(const QString &code)
{
    TCurrencyData *data = Currencies.GetItem(code);
    if (!data || !HasLink())
        return;
    TsubItem *item = m_link->SymbolOf(RatioSymbol(code));
    if (!item)
        return;
    // Never registered twice on one item, however often it is subscribed.
    item->DeleteOnData(this, &TCurrencyProcessor::RatioUpdate);
    item->AddOnData(this, &TCurrencyProcessor::RatioUpdate);
    if (std::find(m_ratioItems.begin(), m_ratioItems.end(), item) == m_ratioItems.end())
        m_ratioItems.push_back(item);
    // The item may already be live, so its ratio is taken now and not with the next data. No event
    // is fired for it.
    data->RatioState = item->State;
    if (item->State == 1 && !itemInError(item)) {
        const auto [ratio, valid] = ratioOf(item);
        data->Ratio = ratio;
        data->RatioValid = valid;
    }
}

void TCurrencyProcessor::RatioUpdate(TsubItem *sender)
{
    if (!itemInError(sender) && sender->State == 1) {
        QString name = sender->getValue(0);
        if (name.isEmpty())
            name = sender->Key();
        // Drops the closing "=" of the item name, so "USD=" becomes "USD".
        const QString code = name.chopped(name.isEmpty() ? 0 : 1).trimmed();
        if (code.isEmpty())
            return;
        TCurrencyData *data = Currencies.GetItem(code);
        if (!data) {
            // The item calling is already listened on: no second subscription.
            data = AddCurrency(code, false);
            // Remembered so that the destructor also removes the callback from this item.
            if (std::find(m_ratioItems.begin(), m_ratioItems.end(), sender) == m_ratioItems.end())
                m_ratioItems.push_back(sender);
        }
        data->RatioState = 1;
        const auto [ratio, valid] = ratioOf(sender);
        // Data that repeats the same ratio and validity fires nothing, which spares the listeners
        // needless recalculation.
        if (ratio != data->Ratio || valid != data->RatioValid) {
            data->Ratio = ratio;
            data->RatioValid = valid;
            FireRatioUpdate(data);
        }
        return;
    }
    // Without live data the name in attribute 0 is not used; the item's key identifies the
    // currency.
    const QString key = sender->Key();
    if (key.isEmpty())
        return;
    if (TCurrencyData *data = Currencies.GetItem(key.chopped(1).trimmed())) {
        // The last ratio is kept, but no longer counts until the item is live again.
        const bool had = data->HasRatio();
        data->RatioState = sender->State;
        if (had)
            FireRatioUpdate(data);
    }
}

// Currencies holds all known codes, CurrencyList just the announced ones: a preset "HKD" is
// missing from CurrencyList until the server names it. A repeated announcement adds nothing.
void TCurrencyProcessor::OnReceiveCurrencyList(const QStringList &codes)
{
    for (const QString &code : codes) {
        const QString trimmed = code.trimmed();
        if (trimmed.isEmpty())
            continue;
        AddCashSymbol(trimmed);
        if (!CurrencyList.contains(trimmed))
            CurrencyList.append(trimmed);
    }
}

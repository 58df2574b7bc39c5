/*
 * Turns the updates of one status item into two tables of latest statuses, one by market and one
 * by market and sub-market, and fires a channel for each entry it sets. The constructor applies
 * what the item already holds and then hooks its data callback, which the destructor takes off
 * again. The tables hold plain pointers; m_owned owns the entries and keeps them as long as the
 * control lives.
 */
#include "Source/Core/Prices/TMarketStatusControl.h"

#include "tolvlib/TsubItem.h"

#include <algorithm>

namespace {

std::unique_ptr<TMarketStatusControl> &marketStatusControlInstance()
{
    static std::unique_ptr<TMarketStatusControl> c;
    return c;
}

// "ABC_1" gives "ABC", and text without "_" comes back whole. "_1" gives empty text, which
// OnMktStatusUpdate drops.
QString marketPart(const QString &text)
{
    const qsizetype us = text.indexOf(u'_');
    return us < 0 ? text : text.left(us);
}

} // namespace

TMarketStatusControl *TMarketStatusControl::GetInstance()
{
    if (!marketStatusControlInstance())
        marketStatusControlInstance() = std::make_unique<TMarketStatusControl>();
    return marketStatusControlInstance().get();
}

TMarketStatusControl *TMarketStatusControl::Installed()
{
    return marketStatusControlInstance().get();
}

void TMarketStatusControl::SetInstance(std::unique_ptr<TMarketStatusControl> control)
{
    marketStatusControlInstance() = std::move(control);
}

TMarketStatusControl::TMarketStatusControl() : TMarketStatusControl(TWorkModePriceLink::ForWorkMode()) {}

TMarketStatusControl::TMarketStatusControl(std::unique_ptr<TPriceLink> link) : m_link(std::move(link))
{
    if (!HasLink())
        return;
    m_item = m_link->SymbolOf(StatusItemName);
    if (!m_item)
        return;
    // An item already in state 1 is applied at once, without waiting for its next update.
    if (m_item->State == 1)
        OnMktStatusUpdate(m_item);
    m_item->AddOnData(this, &TMarketStatusControl::OnMktStatusUpdate);
}

TMarketStatusControl::~TMarketStatusControl()
{
    // Listeners go first, so none is called while the control is being taken down. The tables are
    // emptied while m_owned still holds the entries they point to.
    m_notifier.ClearAllChanelCallback();
    if (m_item && HasLink())
        m_item->DeleteOnData(this, &TMarketStatusControl::OnMktStatusUpdate);
    Markets.Clear();
    SubMarkets.Clear();
}

void TMarketStatusControl::Remember(const TsubItem &report)
{
    // Reports are told apart by the uncut attribute 20, ignoring case. "ABC_1" and "ABC_2"
    // therefore keep two reports, although both set the one market entry "ABC".
    const QString exchange = report.getValue(20);
    const QString subMarket = report.getValue(75);
    const auto found = std::find_if(m_reports.begin(), m_reports.end(), [&](const std::unique_ptr<TsubItem> &r) {
        return r->getValue(20).compare(exchange, Qt::CaseInsensitive) == 0
               && r->getValue(75).compare(subMarket, Qt::CaseInsensitive) == 0;
    });
    // A known pair is overwritten in place, which keeps the order of first arrival and the address
    // of its copy.
    TsubItem *copy = found != m_reports.end() ? found->get() : m_reports.emplace_back(std::make_unique<TsubItem>()).get();
    // Only the values: the copy has no manager and no callbacks of its own.
    static_cast<TAttrObject &>(*copy) = static_cast<const TAttrObject &>(report);
    copy->State = 1;
}

int TMarketStatusControl::GetMarketStatus(const QString &market) const
{
    const TMarketStatusObj *entry = Markets.GetItem(marketPart(market));
    return entry ? entry->Status : -1;
}

int TMarketStatusControl::GetMarketStatus(const QString &market, const QString &subMarket) const
{
    // Trimmed before the cut, then joined in the key form OnMktStatusUpdate stores: " ABC_1 " with
    // " X " looks up "ABC_X".
    const QString m = marketPart(market.trimmed());
    const QString sub = subMarket.trimmed();
    if (sub.isEmpty())
        return GetMarketStatus(m);
    const TMarketStatusObj *entry = SubMarkets.GetItem(m + u'_' + sub);
    return entry ? entry->Status : -1;
}

void TMarketStatusControl::RegisterMarketStatusCallback(void *custom, TChangeNotifyEvent callback,
                                                        const QObject *guard)
{
    m_notifier.RegisterChannelizedCallback(MarketStatusChannel.Name(), std::move(callback), custom, guard);
}

void TMarketStatusControl::RemoveMarketStatusCallback(const void *custom)
{
    m_notifier.RemoveChannelizedCallback(MarketStatusChannel.Name(), custom);
}

void TMarketStatusControl::RegisterSubMarketStatusCallback(void *custom, TChangeNotifyEvent callback,
                                                           const QObject *guard)
{
    m_notifier.RegisterChannelizedCallback(SubMarketStatusChannel.Name(), std::move(callback), custom, guard);
}

void TMarketStatusControl::RemoveSubMarketStatusCallback(const void *custom)
{
    m_notifier.RemoveChannelizedCallback(SubMarketStatusChannel.Name(), custom);
}

TMarketStatusObj *TMarketStatusControl::Entry(TElHashList<TMarketStatusObj> &table, const QString &key,
                                              const QString &market, const QString &subMarket)
{
    // An entry found is returned as it stands; market and subMarket are used only when a new one
    // is made.
    if (TMarketStatusObj *entry = table.GetItem(key))
        return entry;
    auto made = std::make_unique<TMarketStatusObj>();
    made->Market = market;
    made->SubMarket = subMarket;
    TMarketStatusObj *entry = made.get();
    m_owned.push_back(std::move(made));
    table.AddItem(key, entry);
    return entry;
}

void TMarketStatusControl::OnMktStatusUpdate(TsubItem *sender)
{
    // In other states the last known statuses stay as they are.
    if (sender->State != 1)
        return;
    const QString market = marketPart(sender->getValue(20));
    if (market.isEmpty())
        return;
    // Kept before the status is parsed, so a report without a numeric status is stored too, and
    // listeners fired below already find this report in Reports().
    Remember(*sender);
    bool parsed = false;
    const int status = sender->getValue(5).toInt(&parsed);
    const QString subMarket = sender->getValue(75);

    // The entry is made even when the status does not parse, and then reads -1 until one does.
    // Attribute 20 "ABC_1", status 3 and sub-market "X" set both "ABC" and "ABC_X" to 3.
    TMarketStatusObj *entry = Entry(Markets, market, market, QString());
    if (parsed) {
        entry->Status = status;
        m_notifier.Fire(MarketStatusChannel, static_cast<const TMarketStatusObj *>(entry));
    }
    if (!subMarket.isEmpty()) {
        TMarketStatusObj *sub = Entry(SubMarkets, market + u'_' + subMarket, market, subMarket);
        if (parsed) {
            sub->Status = status;
            m_notifier.Fire(SubMarketStatusChannel, static_cast<const TMarketStatusObj *>(sub));
        }
    }
}

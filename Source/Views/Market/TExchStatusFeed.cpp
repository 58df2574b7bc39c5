#include "Source/Views/Market/TExchStatusFeed.h"

#include "Source/Core/Prices/TMarketStatusControl.h"
#include "tolvlib/TsubItem.h"

namespace {

// Names the feed's handler, so that removing it leaves the owner's other
// handlers on the item alone.
const tolvHandlerKey kFeedKey(quintptr(0x45584348u));

} // namespace

TExchStatusFeed::TExchStatusFeed(QObject *owner, std::function<void(TsubItem *)> handler)
    : m_owner(owner), m_link(TWorkModePriceLink::ForWorkMode())
{
    if (!m_link || !m_link->IsAlive())
        return;
    m_item = m_link->SymbolOf(ItemName);
    if (!m_item)
        return;
    if (m_item->State == 1) {
        // The item holds the latest report only; the market status control,
        // on the same item since the login, has the others.
        const TMarketStatusControl *control = TMarketStatusControl::Installed();
        if (control && control->StatusItem() == m_item)
            for (const std::unique_ptr<TsubItem> &report : control->Reports())
                handler(report.get());
        handler(m_item);
    }
    m_item->AddOnData(owner, std::move(handler), kFeedKey);
}

TExchStatusFeed::~TExchStatusFeed()
{
    if (TsubItem *item = Item())
        item->DeleteOnData(static_cast<const void *>(m_owner), kFeedKey);
}

TsubItem *TExchStatusFeed::Item() const
{
    return m_item && m_link && m_link->IsAlive() ? m_item : nullptr;
}

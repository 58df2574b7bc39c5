#pragma once
// The exchange-status item "EXCH_STATUS" as the clocks and the exchange
// status view follow it: taken from the work mode's price link (DB-Mode the
// login instance's order data manager, i-Mode and AE-Mode the trading
// server), its data callback registered with the view as owner and removed
// when the feed goes. Without a link there is no item and nothing is called.
//
// Main thread only.
#include "Source/Core/Prices/TPriceLink.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class TsubItem;

class TExchStatusFeed
{
public:
    static inline const QString ItemName = QStringLiteral("EXCH_STATUS");

    // Subscribes the item; runs the handler at once when the item already
    // holds live data (first for each exchange's last report that the
    // installed market status control kept from the same item), then on each
    // of its updates.
    TExchStatusFeed(QObject *owner, std::function<void(TsubItem *)> handler);
    ~TExchStatusFeed();
    TExchStatusFeed(const TExchStatusFeed &) = delete;
    TExchStatusFeed &operator=(const TExchStatusFeed &) = delete;

    // nullptr without a link, or once the feed behind it has gone.
    TsubItem *Item() const;

private:
    const QObject *m_owner = nullptr;
    std::unique_ptr<TPriceLink> m_link;
    TsubItem *m_item = nullptr;
};

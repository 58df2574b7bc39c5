#pragma once
// Where an option chain's list is scrolled: when a month is shown, to the
// strikes near the price of the underlyer's reference contract (the middle
// until that price is known, or without one); on the underlying contract's
// first price, to the row of the strike nearest it, which is selected.
#include "tickpanes/BorrowedSub.h"
#include "tolvlib/TsubCallbacks.h"

#include <QObject>
#include <QString>

class TOptionChainMonths;
class TOptionsPriceFr;
class TsubItem;

class TOptionChainScroll
{
public:
    // Borrows the list and the chain, whose shown month it scrolls; the
    // callback on the reference contract is registered with owner under key.
    TOptionChainScroll(QObject *owner, tolvHandlerKey key, TOptionsPriceFr *list, const TOptionChainMonths &chain);
    ~TOptionChainScroll();
    TOptionChainScroll(const TOptionChainScroll &) = delete;
    TOptionChainScroll &operator=(const TOptionChainScroll &) = delete;

    // Scrolls towards the reference contract of an underlyer (as its box
    // shows it), whose static record ("UND_" + underlyer) names it.
    void startNearest(const QString &underlyer);
    void dropNearest();
    QString nearestSymbol() const { return m_nearestSymbol; }

    // The next price of the underlying contract picks the row.
    void armPriceScroll() { m_pricePending = true; }
    bool pricePending() const { return m_pricePending; }
    void priceScroll(TsubItem *underlying);

private:
    void nearestData(TsubItem *item);
    bool rowsTallerThanList() const;
    int visibleRows() const;
    void middleScroll();
    void nearestScroll(TsubItem *item);

    QObject *m_owner;
    tolvHandlerKey m_key;
    TOptionsPriceFr *m_list;
    const TOptionChainMonths &m_chain;
    QString m_nearestSymbol;
    bool m_pricePending = false;
    TBorrowedSub<TsubItem> m_nearest;
};

#pragma once
// The position monitor's display list: which sides of which positions of a
// portfolio show, in the grid's order, with what each side may still close.
//
// A position on a market that nets off (its price item's exchange not in
// the non-net-off list) shows one net row; any other shows its long and its
// short side, each only when it holds or held a quantity (and, with zero
// totals hidden, only when it holds one now). Rows go by the symbol's sort
// key (price item value 142), then by symbol, long before net before short.
//
// The builder borrows the portfolio, the price items and the working close
// sums. It keeps the order of the symbols it last saw: a portfolio's
// symbols seldom change between two prints, so a print sorts numbers, and
// compares symbol texts only when a symbol it has not ranked shows.
#include "Source/Orders/TWorkingCloseIndex.h"
#include "Source/Views/Account/TPositionMonModel.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TPortfolioClass;
class TPositionDataClass;
class TsubItem;
class TsubMgr;

class TPositionMonRows
{
public:
    struct TInputs {
        // Price items by symbol (subscribed when not yet); none without it.
        TsubMgr *Prices = nullptr;
        // Working close orders of the account by symbol; none when null.
        const QHash<QString, TWorkingCloseIndex::Sums> *Pending = nullptr;
        bool HideZeroTotalQty = false;
        QStringList NonNetOffMarkets;
        // Called once for every position that shows, with its price item
        // (nullptr without one), before the rows are ordered.
        std::function<void(TPositionDataClass &, TsubItem *)> Shown;
    };

    std::vector<TPositionMonRow> Build(const TPortfolioClass &portfolio, const TInputs &inputs);

    // How often the symbols were ranked again (their texts sorted).
    int Rankings() const { return m_rankings; }

private:
    struct TRanked {
        QString Symbol; // shares the position's text while it is unchanged
        int Rank = 0;
    };
    // The symbols' order by position record; a record whose symbol text is
    // no longer the one ranked counts as unranked.
    QHash<const TPositionDataClass *, TRanked> m_ranks;
    int m_rankings = 0;
};

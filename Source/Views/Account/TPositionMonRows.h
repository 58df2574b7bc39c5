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
// sums. It keeps the places it last gave the positions: a portfolio's
// symbols and their sort keys seldom change between two prints, so a print
// sorts numbers, and compares texts only when a symbol or a sort key it has
// not ranked shows.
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

    // How often the positions were ranked again (their texts sorted).
    int Rankings() const { return m_rankings; }

private:
    struct TRanked {
        // Share the position's symbol and the item's sort key while unchanged.
        QString Symbol;
        QString Key;
        int Rank = 0;
    };
    // The places by position record, from the last ranking; a record whose
    // symbol or sort key is no longer the text ranked counts as unranked.
    QHash<const TPositionDataClass *, TRanked> m_ranks;
    int m_rankings = 0;
};

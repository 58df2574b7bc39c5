/*
 * Finds a P&L entry by symbol or account and adds a new one on a miss, with ownership staying in
 * the list.
 */
#include "Source/WorkModes/TPLPortfolio.h"

TPLPositionData *TPLPortfolio::PositionOf(const QString &symbol)
{
    if (TPLPositionData *held = Positions.GetItem(symbol))
        return held;
    return Positions.Add(symbol, std::make_unique<TPLPositionData>(symbol));
}

TPLPortfolio *TPLPortfolioList::PortfolioOf(const QString &account)
{
    if (TPLPortfolio *held = Portfolios.GetItem(account))
        return held;
    return Portfolios.Add(account, std::make_unique<TPLPortfolio>(account));
}

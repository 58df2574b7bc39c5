/*
 * Adds up profit and loss and position values at two levels: over the positions of one account,
 * and over the accounts of a list. Three private templates walk a list, put each entry to the
 * inherited filter and add the value a lambda picks; the two CalcAll routines fill a TPLTotals in
 * one pass instead. The overall sums read the figures stored in each TPLPortfolio and do not go
 * down to its positions, so those fields have to be current first.
 */
#include "Source/WorkModes/TPLFilterRule.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Prices/TPriceClass.h"

namespace {

// Neither pointer owns its rule. The slots are separate, so installing a day-trade rule leaves the
// plain rule in place.
TPLFilterRule *g_plRule = nullptr;
TDayTradePLFilterRule *g_dayTradeRule = nullptr;

// A value in the base currency: a position without a price object has no
// currency of its own; one whose currency has no usable ratio counts
// nothing (the price object logs the missing ratio).
double InBase(const TPositionDataClass &position, double value)
{
    if (!position.Price)
        return value;
    return position.Price->inBaseCurrency(value).value_or(0);
}

} // namespace

TPLFilterRule *TPLFilterRule::GetInstance()
{
    return g_plRule;
}

void TPLFilterRule::SetInstance(TPLFilterRule *rule)
{
    g_plRule = rule;
}

TPLFilterRule::TPLFilterRule(QObject *owner)
    : TfilterRule(owner)
{
}

TPLFilterRule::~TPLFilterRule()
{
    // Only the installed rule clears the slot: destroying one that SetInstance has already
    // replaced must not remove its successor.
    if (g_plRule == this)
        g_plRule = nullptr;
}

template <class F>
double TPLFilterRule::SumPositions(const TPLPortfolio *portfolio, F value) const
{
    double sum = 0;
    if (!portfolio)
        return sum;
    for (int i = 0; i < portfolio->PositionCount(); ++i) {
        const TPLPositionData *position = portfolio->PositionAt(i);
        if (FilterPLPositionData(position))
            sum += value(*position);
    }
    return sum;
}

template <class F>
double TPLFilterRule::SumPortfolioPositions(const TPortfolioClass *portfolio, F value) const
{
    double sum = 0;
    if (!portfolio)
        return sum;
    for (int i = 0; i < portfolio->Positions.Count(); ++i) {
        const TPositionDataClass *position = portfolio->Positions.GetByIndex(i);
        if (FilterPositionData(position))
            sum += value(*position);
    }
    return sum;
}

template <class F>
double TPLFilterRule::SumPortfolios(const TPLPortfolioList *list, F value) const
{
    double sum = 0;
    if (!list)
        return sum;
    for (int i = 0; i < list->PortfolioCount(); ++i) {
        const TPLPortfolio *portfolio = list->PortfolioAt(i);
        if (FilterPLPortfolio(portfolio))
            sum += value(*portfolio);
    }
    return sum;
}

// These base versions answer 0 without looking at the position or storing anything in it; the sums
// below work from the fields the positions already hold.
double TPLFilterRule::CalcInitPL(TPLPositionData *) { return 0; }
double TPLFilterRule::CalcExecPL(TPLPositionData *) { return 0; }
double TPLFilterRule::CalcRealPL(TPLPositionData *) { return 0; }
void TPLFilterRule::BulkCalcExecRealUnrealPL() {}

double TPLFilterRule::CalcUnRealPL(TPLPortfolio *portfolio)
{
    if (!portfolio)
        return 0;
    // With InitPL 100, ExecPL 50 and RealPL 30 the result is 100 + 50 - 30 = 120. The portfolio's
    // own three fields are used, not its positions, so they must be set before the call.
    portfolio->UnrealPL = portfolio->InitPL + portfolio->ExecPL - portfolio->RealPL;
    return portfolio->UnrealPL;
}

double TPLFilterRule::CalcTotalInitPL(const TPLPortfolio *portfolio)
{
    return SumPositions(portfolio, [](const TPLPositionData &p) { return p.InitPL; });
}

double TPLFilterRule::CalcTotalExecPL(const TPLPortfolio *portfolio)
{
    return SumPositions(portfolio, [](const TPLPositionData &p) { return p.ExecPL; });
}

double TPLFilterRule::CalcTotalRealPL(const TPLPortfolio *portfolio)
{
    return SumPositions(portfolio, [](const TPLPositionData &p) { return p.RealPL; });
}

double TPLFilterRule::CalcTotalUnRealPL(const TPLPortfolio *portfolio)
{
    return SumPositions(portfolio, [](const TPLPositionData &p) { return p.UnrealPL; });
}

double TPLFilterRule::CalcTotalBuyValue(const TPortfolioClass *portfolio)
{
    return SumPortfolioPositions(portfolio, [](const TPositionDataClass &p) { return p.PosInt3 * p.PosValue1; });
}

double TPLFilterRule::CalcTotalSellValue(const TPortfolioClass *portfolio)
{
    return SumPortfolioPositions(portfolio, [](const TPositionDataClass &p) { return p.PosInt4 * p.PosValue2; });
}

double TPLFilterRule::CalcTotalMktValue(const TPortfolioClass *portfolio)
{
    // Long 10 at 5 and short 4 at 6 give 50 - 24 = 26. The quantities are LongQty and ShortQty,
    // whereas CalcAllTotalValues works from PosInt3 and PosInt4, so the two market values can
    // differ.
    return SumPortfolioPositions(portfolio, [](const TPositionDataClass &p) {
        return p.LongQty * p.PosValue1 - p.ShortQty * p.PosValue2;
    });
}

double TPLFilterRule::CalcOverallInitPL(const TPLPortfolioList *list)
{
    return SumPortfolios(list, [](const TPLPortfolio &p) { return p.InitPL; });
}

double TPLFilterRule::CalcOverallExecPL(const TPLPortfolioList *list)
{
    return SumPortfolios(list, [](const TPLPortfolio &p) { return p.ExecPL; });
}

double TPLFilterRule::CalcOverallRealPL(const TPLPortfolioList *list)
{
    return SumPortfolios(list, [](const TPLPortfolio &p) { return p.RealPL; });
}

double TPLFilterRule::CalcOverallUnRealPL(const TPLPortfolioList *list)
{
    return SumPortfolios(list, [](const TPLPortfolio &p) { return p.UnrealPL; });
}

double TPLFilterRule::CalcOverallBuyValue(const TPLPortfolioList *list)
{
    return SumPortfolios(list, [](const TPLPortfolio &p) { return p.BuyValue; });
}

double TPLFilterRule::CalcOverallSellValue(const TPLPortfolioList *list)
{
    return SumPortfolios(list, [](const TPLPortfolio &p) { return p.SellValue; });
}

double TPLFilterRule::CalcOverallMktValue(const TPLPortfolioList *list)
{
    return SumPortfolios(list, [](const TPLPortfolio &p) { return p.MktValue; });
}

void TPLFilterRule::CalcAllOverallValues(const TPLPortfolioList *list, TPLTotals &totals)
{
    // Reset before the null test, so that a caller who reuses a TPLTotals gets zeros and not the
    // figures of an earlier call.
    totals = TPLTotals();
    if (!list)
        return;
    for (int i = 0; i < list->PortfolioCount(); ++i) {
        const TPLPortfolio *p = list->PortfolioAt(i);
        if (!FilterPLPortfolio(p))
            continue;
        totals.InitPL += p->InitPL;
        totals.ExecPL += p->ExecPL;
        totals.RealPL += p->RealPL;
        totals.UnrealPL += p->UnrealPL;
        totals.BuyValue += p->BuyValue;
        totals.SellValue += p->SellValue;
        totals.MktValue += p->MktValue;
    }
}

void TPLFilterRule::CalcAllTotalValues(TPLPortfolio *plPortfolio, const TPortfolioClass *portfolio, TPLTotals &totals)
{
    totals = TPLTotals();
    if (!plPortfolio)
        return;
    // These six fields live in the portfolio and are added to below; without the reset each
    // further call would count the same positions again.
    plPortfolio->RealGain = plPortfolio->RealLoss = 0;
    plPortfolio->UnrealGain = plPortfolio->UnrealLoss = 0;
    plPortfolio->SORealPL = plPortfolio->SOUnrealPL = 0;
    for (int i = 0; i < plPortfolio->PositionCount(); ++i) {
        const TPLPositionData *p = plPortfolio->PositionAt(i);
        if (!FilterPLPositionData(p))
            continue;
        // P&L figures are added as they stand, without the conversion the buy and sell values get
        // further down. Losses keep their sign: realised figures of 50, -20 and 0 leave RealGain
        // at 50 and RealLoss at -20.
        totals.InitPL += p->InitPL;
        totals.ExecPL += p->ExecPL;
        totals.RealPL += p->RealPL;
        totals.UnrealPL += p->UnrealPL;
        (p->RealPL > 0 ? plPortfolio->RealGain : plPortfolio->RealLoss) += p->RealPL;
        (p->UnrealPL > 0 ? plPortfolio->UnrealGain : plPortfolio->UnrealLoss) += p->UnrealPL;
        // An empty UnderlyingCodes switches the split off and also spares the price lookup.
        // Otherwise the first three characters of the symbol are the key: with only ABC listed, a
        // type 3 symbol ABC12 is passed over and XYZ12 is added to both SO sums.
        if (!UnderlyingCodes.isEmpty() && TPriceClass::priceOf(p->Symbol)->ProductType == 3 &&
            !UnderlyingCodes.contains(p->Symbol.left(3))) {
            plPortfolio->SORealPL += p->RealPL;
            plPortfolio->SOUnrealPL += p->UnrealPL;
        }
    }
    if (!portfolio)
        return;
    for (int i = 0; i < portfolio->Positions.Count(); ++i) {
        const TPositionDataClass *p = portfolio->Positions.GetByIndex(i);
        if (!FilterPositionData(p))
            continue;
        // Each position is converted before it is added, since positions may be in different
        // currencies. Without a price object, 100 at 5 bought and 40 at 6 sold give 500, 240 and a
        // market value of 260.
        const double buy = InBase(*p, p->PosInt3 * p->PosValue1);
        const double sell = InBase(*p, p->PosInt4 * p->PosValue2);
        totals.BuyValue += buy;
        totals.SellValue += sell;
        totals.MktValue += buy - sell;
    }
}

TDayTradePLFilterRule *TDayTradePLFilterRule::GetInstance()
{
    return g_dayTradeRule;
}

void TDayTradePLFilterRule::SetInstance(TDayTradePLFilterRule *rule)
{
    g_dayTradeRule = rule;
}

TDayTradePLFilterRule::TDayTradePLFilterRule(QObject *owner)
    : TPLFilterRule(owner)
{
}

TDayTradePLFilterRule::~TDayTradePLFilterRule()
{
    if (g_dayTradeRule == this)
        g_dayTradeRule = nullptr;
}

// The base answers 0 as well; the override keeps day trades at 0 even if the base calculation
// changes.
double TDayTradePLFilterRule::CalcInitPL(TPLPositionData *)
{
    return 0;
}

/*
 * Decides by product type and excluded symbol which positions count, and drives the recalculation
 * of the P&L portfolios the rule owns. PortfolioUpdate_CB recalculates a single portfolio, while
 * RefreshAllData walks the list and then renews the overall figures. Both run their hook first and
 * fire on a channel only when the rule was made with an owner. The figures come from the virtual
 * CalcAllTotalValues and CalcAllOverallValues, which a derived rule overrides.
 */
#include "Source/WorkModes/TfilterRule.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TPriceClass.h"

TfilterRule::TfilterRule(QObject *owner)
    : m_canFire(owner != nullptr)
{
}

TfilterRule::~TfilterRule() = default;

void TfilterRule::AddFilterUpperBound(const QString &, const QString &) {}
void TfilterRule::AddFilterLowerBound(const QString &, const QString &) {}
void TfilterRule::AddFilterSet(const QString &, const QString &) {}
void TfilterRule::ClearFilter() {}

void TfilterRule::AddProductType(int type)
{
    // The bitset has positions 0 to 55 and set() throws outside them, so 56 or -1 must be dropped
    // here.
    if (type >= 0 && type <= kMaxProductType)
        m_productTypes.set(size_t(type));
}

bool TfilterRule::PassesType(int type, const QString &symbol) const
{
    // The range is checked before test(), which would throw. With only type 3 added, 3 passes
    // while 4 and 60 are refused; with no types added, 60 passes too. The exclusion table applies
    // in either case.
    if (m_productTypes.any() && (type < 0 || type > kMaxProductType || !m_productTypes.test(size_t(type))))
        return false;
    return !m_excluded.contains(symbol);
}

bool TfilterRule::FilterPortfolio(const TPortfolioClass *) const
{
    return true;
}

bool TfilterRule::FilterPositionData(const TPositionDataClass *position) const
{
    if (!position)
        return false;
    // A position without a price object counts as type 0, so it passes a non-empty type set only
    // if 0 was added.
    return PassesType(position->Price ? position->Price->ProductType : 0, position->Symbol);
}

bool TfilterRule::FilterPLPortfolio(const TPLPortfolio *) const
{
    return true;
}

bool TfilterRule::FilterPLPositionData(const TPLPositionData *position) const
{
    if (!position)
        return false;
    // The type is asked only when a type set narrows: asking makes the
    // symbol's price object.
    const int type = m_productTypes.any() ? TPriceClass::priceOf(position->Symbol)->ProductType : 0;
    // Without a type set the type passed is a mere 0, which PassesType does not look at; only the
    // exclusion decides then.
    return PassesType(type, position->Symbol);
}

// --- portfolio flow ----------------------------------------------------------------------

void TfilterRule::PortfolioUpdate_CB(void *data, void *)
{
    // The cast is unchecked, so callers must pass a TPortfolioClass pointer or null.
    auto *portfolio = static_cast<TPortfolioClass *>(data);
    if (!portfolio)
        return;
    // Calculation comes first so that the hook and the listeners see new figures. Both are also
    // told about a portfolio the filter refused, and the overall totals are not renewed here.
    CalcPortfolioData(portfolio);
    OnPortfolioCalculated(portfolio);
    if (m_canFire)
        Fire(PortfolioUpdateChannel, portfolio, portfolio);
}

void TfilterRule::CalcPortfolioData(TPortfolioClass *portfolio)
{
    if (!portfolio || !FilterPortfolio(portfolio))
        return;
    // Asked for only after the filter, because this call makes a missing P&L portfolio and a
    // refused account should not gain one here.
    TPLPortfolio *pl = m_plPortfolios.PortfolioOf(portfolio->Account);
    // The totals start at zero and all seven are written back, so a figure the override leaves
    // alone becomes 0 instead of keeping its old value.
    TPLTotals totals;
    CalcAllTotalValues(pl, portfolio, totals);
    pl->InitPL = totals.InitPL;
    pl->ExecPL = totals.ExecPL;
    pl->RealPL = totals.RealPL;
    pl->UnrealPL = totals.UnrealPL;
    pl->BuyValue = totals.BuyValue;
    pl->SellValue = totals.SellValue;
    pl->MktValue = totals.MktValue;
}

void TfilterRule::CalcPortfolioListData()
{
    TPLTotals totals;
    CalcAllOverallValues(&m_plPortfolios, totals);
    m_plPortfolios.InitPL = totals.InitPL;
    m_plPortfolios.ExecPL = totals.ExecPL;
    m_plPortfolios.RealPL = totals.RealPL;
    m_plPortfolios.UnrealPL = totals.UnrealPL;
    m_plPortfolios.BuyValue = totals.BuyValue;
    m_plPortfolios.SellValue = totals.SellValue;
    m_plPortfolios.MktValue = totals.MktValue;
}

void TfilterRule::RefreshAllData(TPortfolioList *list)
{
    // Goes through the virtual two-argument form, so a derived rule that overrides that one is
    // reached from here as well.
    RefreshAllData(list, true);
}

void TfilterRule::RefreshAllData(TPortfolioList *list, bool selectedOnly)
{
    if (!list)
        list = TPortfolioList::GetInstance();
    // Without any list the walk is skipped, but the overall figures, the hook and the announcement
    // still follow.
    if (list) {
        const QString selected =
            selectedOnly ? TGlobalSelection::GetInstance()->getValue(TPortfolioList::kAccountKey) : QString();
        for (int i = 0; i < list->Portfolios.Count(); ++i) {
            TPortfolioClass *portfolio = list->Portfolios.GetByIndex(i);
            // This test comes before the account comparison. With portfolios A, B and C, B refused
            // and C selected, the walk ends at B and C is not recalculated.
            if (!FilterPortfolio(portfolio))
                break;
            if (!selectedOnly || portfolio->Account == selected)
                CalcPortfolioData(portfolio);
        }
    }
    // Runs after the walk because the overall figures are taken from the P&L portfolios it has
    // just filled.
    CalcPortfolioListData();
    OnReload();
    if (m_canFire)
        FireChannelizedEvent(ReloadAllChannel, nullptr);
}

// --- calculations: none in the base ---------------------------------------------------------

double TfilterRule::CalcInitPL(TPLPositionData *) { return 0; }
double TfilterRule::CalcExecPL(TPLPositionData *) { return 0; }
double TfilterRule::CalcRealPL(TPLPositionData *) { return 0; }
void TfilterRule::BulkCalcExecRealUnrealPL() {}
double TfilterRule::CalcUnRealPL(TPLPortfolio *) { return 0; }
// The portfolio flow above does not call these single-figure methods; overriding them alone leaves
// the stored figures at 0.
double TfilterRule::CalcTotalInitPL(const TPLPortfolio *) { return 0; }
double TfilterRule::CalcTotalExecPL(const TPLPortfolio *) { return 0; }
double TfilterRule::CalcTotalRealPL(const TPLPortfolio *) { return 0; }
double TfilterRule::CalcTotalUnRealPL(const TPLPortfolio *) { return 0; }
double TfilterRule::CalcTotalBuyValue(const TPortfolioClass *) { return 0; }
double TfilterRule::CalcTotalSellValue(const TPortfolioClass *) { return 0; }
double TfilterRule::CalcTotalMktValue(const TPortfolioClass *) { return 0; }
double TfilterRule::CalcOverallInitPL(const TPLPortfolioList *) { return 0; }
double TfilterRule::CalcOverallExecPL(const TPLPortfolioList *) { return 0; }
double TfilterRule::CalcOverallRealPL(const TPLPortfolioList *) { return 0; }
double TfilterRule::CalcOverallUnRealPL(const TPLPortfolioList *) { return 0; }
double TfilterRule::CalcOverallBuyValue(const TPLPortfolioList *) { return 0; }
double TfilterRule::CalcOverallSellValue(const TPLPortfolioList *) { return 0; }
double TfilterRule::CalcOverallMktValue(const TPLPortfolioList *) { return 0; }
// Receives zeroed totals from CalcPortfolioListData, so doing nothing stores 0 in all the overall
// figures.
void TfilterRule::CalcAllOverallValues(const TPLPortfolioList *, TPLTotals &) {}
// An override gets the P&L portfolio as writable and the source portfolio as const, and returns
// its results through totals.
void TfilterRule::CalcAllTotalValues(TPLPortfolio *, const TPortfolioClass *, TPLTotals &) {}
